/*
 * Turns verses, comments and dictionary articles written in OSIS, TEI, ThML, GBF or plain text
 * into HTML, and collects the Bible references of verses and comments. Walk splits the source into
 * tags and decoded text and hands them to a builder: VerseBuilder for verses, CommentBuilder for
 * comments and articles. Both builders keep a stack of open elements and depth counters to follow
 * nested and dropped content, and tidy blanks and breaks once the input has ended. The remaining
 * functions parse and format references, and encode or shorten finished text.
 */
#include "tools/import/markup.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "tools/import/book_table.h"

namespace lvimport {

// Orders by book, chapter, verse and range end. FormatReferences needs this order to bring
// duplicates together and to join verses of one chapter.
bool Passage::operator<(const Passage& o) const
{
    if (book != o.book)
        return book < o.book;
    if (chapter != o.chapter)
        return chapter < o.chapter;
    if (verse != o.verse)
        return verse < o.verse;
    return verse2 < o.verse2;
}

// Case and outer blanks do not matter. An empty or unknown type is treated as plain text, whose
// "<" is then escaped and not read as a tag.
Markup MarkupForSourceType(const QString& sourceType)
{
    const QString t = sourceType.trimmed().toLower();
    if (t == QLatin1String("osis"))
        return Markup::Osis;
    if (t == QLatin1String("tei"))
        return Markup::Tei;
    if (t == QLatin1String("thml"))
        return Markup::ThML;
    if (t == QLatin1String("gbf"))
        return Markup::Gbf;
    return Markup::Plain;
}

// Used on raw text alone, so the order of the tests decides when vocabularies overlap: a text
// holding both <w> and <b> is taken as OSIS, since ThML is tried last.
Markup GuessMarkup(const QString& raw)
{
    if (!raw.contains(QLatin1Char('<')))
        return Markup::Plain;
    // The character after the name keeps a short name from matching a longer one, as "l" would in
    // "<list>". The patterns are case-sensitive.
    static const QRegularExpression tei(QStringLiteral("<(entryFree|orth|def|superEntry)[\\s>/]"));
    static const QRegularExpression osis(
        QStringLiteral("<(w|note|transChange|divineName|reference|title|q|l|lg|milestone)[\\s>/]"));
    static const QRegularExpression thml(QStringLiteral("<(scripRef|sync|b|i|br|p|font|div|span|a)[\\s>/]"));
    static const QRegularExpression gbf(QStringLiteral("<(W[HG]\\d+|RF|FI|FB|CM|CL|TS)>"));
    if (raw.contains(tei))
        return Markup::Tei;
    if (raw.contains(gbf))
        return Markup::Gbf;
    if (raw.contains(osis))
        return Markup::Osis;
    if (raw.contains(thml))
        return Markup::ThML;
    return Markup::Plain;
}

namespace {

// ---------------------------------------------------------------- tokens

struct Tag {
    QString name;  // as written, without "/"
    bool closing = false;
    bool empty = false;  // <x/>
    QHash<QString, QString> attrs;
    QString attr(const char* key) const { return attrs.value(QLatin1String(key)); }
    bool has(const char* key) const { return attrs.contains(QLatin1String(key)); }
};

// Reads what stands between "<" and ">". For w lemma="strong:H0430"/ it gives the name "w", empty
// set, and one attribute. Names keep their case here; the builders lower them where the markup
// allows it.
Tag ParseTag(QStringView body)
{
    Tag t;
    int i = 0;
    const int n = body.size();
    if (i < n && body[i] == QLatin1Char('/')) {
        t.closing = true;
        ++i;
    }
    int end = n;
    while (end > i && body[end - 1].isSpace())
        --end;
    // The slash is cut off before the attributes are read, so it ends up neither in the name nor
    // in an unquoted last value.
    if (end > i && body[end - 1] == QLatin1Char('/')) {
        t.empty = true;
        --end;
    }
    int s = i;
    while (i < end && !body[i].isSpace())
        ++i;
    t.name = body.mid(s, i - s).toString();
    // Each round consumes at least one character, even for a stray "=", which gives an empty key
    // whose value is read and dropped. An attribute without "=" is stored with an empty value, so
    // has() still finds it.
    while (i < end) {
        while (i < end && body[i].isSpace())
            ++i;
        s = i;
        while (i < end && body[i] != QLatin1Char('=') && !body[i].isSpace())
            ++i;
        const QString key = body.mid(s, i - s).toString();
        while (i < end && body[i].isSpace())
            ++i;
        QString value;
        if (i < end && body[i] == QLatin1Char('=')) {
            ++i;
            while (i < end && body[i].isSpace())
                ++i;
            if (i < end && (body[i] == QLatin1Char('"') || body[i] == QLatin1Char('\''))) {
                const QChar q = body[i++];
                s = i;
                // Blanks and "=" inside quotes belong to the value. A missing end quote lets the
                // value run to the end of the tag.
                while (i < end && body[i] != q)
                    ++i;
                value = body.mid(s, i - s).toString();
                if (i < end)
                    ++i;
            } else {
                s = i;
                while (i < end && !body[i].isSpace())
                    ++i;
                value = body.mid(s, i - s).toString();
            }
        }
        // A repeated attribute replaces the earlier one.
        if (!key.isEmpty())
            t.attrs.insert(key, value);
    }
    return t;
}

// Numeric character references and the quote entities become characters; &amp;, &lt;
// and &gt; stay, since the result is HTML again.
QString DecodeEntities(QStringView text)
{
    if (!text.contains(QLatin1Char('&')))
        return text.toString();
    QString out;
    out.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != QLatin1Char('&')) {
            out += c;
            ++i;
            continue;
        }
        const int semi = text.indexOf(QLatin1Char(';'), i);
        // A semicolon more than 10 characters on is taken to belong to the sentence and not to an
        // entity, so the "&" is a bare one and is escaped: "R & D" becomes "R &amp; D".
        if (semi < 0 || semi - i > 10) {
            out += QLatin1String("&amp;");
            ++i;
            continue;
        }
        const QStringView name = text.mid(i + 1, semi - i - 1);
        bool handled = true;
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            uint code = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'))
                            ? name.mid(2).toUInt(&ok, 16)
                            : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF) {
                // A number may also name a markup character. "&#60;" has to come out as "&lt;", or
                // the decoded text would open a tag in the resulting HTML.
                if (code == '<')
                    out += QLatin1String("&lt;");
                else if (code == '>')
                    out += QLatin1String("&gt;");
                else if (code == '&')
                    out += QLatin1String("&amp;");
                else {
                    const char32_t ch = code;
                    out += QString::fromUcs4(&ch, 1);
                }
            } else {
                // Zero, numbers beyond Unicode and malformed digits are left as written, with the
                // "&" escaped: "&#0;" becomes "&amp;#0;".
                handled = false;
            }
        } else if (name == QLatin1String("quot")) {
            out += QLatin1Char('"');
        } else if (name == QLatin1String("apos")) {
            out += QLatin1Char('\'');
        } else if (name == QLatin1String("nbsp")) {
            out += QChar(0x00A0);
        } else if (name == QLatin1String("amp") || name == QLatin1String("lt") || name == QLatin1String("gt")) {
            out += text.mid(i, semi - i + 1);
        } else {
            static const QHash<QString, char16_t> named = {
                {QStringLiteral("mdash"), 0x2014},  {QStringLiteral("ndash"), 0x2013},
                {QStringLiteral("lsquo"), 0x2018},  {QStringLiteral("rsquo"), 0x2019},
                {QStringLiteral("ldquo"), 0x201C},  {QStringLiteral("rdquo"), 0x201D},
                {QStringLiteral("hellip"), 0x2026}, {QStringLiteral("para"), 0x00B6},
                {QStringLiteral("sect"), 0x00A7},   {QStringLiteral("middot"), 0x00B7},
            };
            const auto it = named.constFind(name.toString());
            if (it != named.constEnd())
                out += QChar(*it);
            else
                handled = false;
        }
        // When the name is not known, the loop moves on by the "&" alone and the rest is copied as
        // ordinary text.
        if (handled) {
            i = semi + 1;
        } else {
            out += QLatin1String("&amp;");
            ++i;
        }
    }
    return out;
}

// Walks raw markup, calling onTag for every tag and onText for the (entity-decoded)
// text between tags. A "<" without a later ">" is taken as text.
template <typename TagFn, typename TextFn>
void Walk(const QString& raw, TagFn onTag, TextFn onText)
{
    int i = 0;
    const int n = raw.size();
    while (i < n) {
        if (raw[i] == QLatin1Char('<')) {
            const int close = raw.indexOf(QLatin1Char('>'), i + 1);
            // With no ">" left there can be no further tag, so the whole rest is delivered as text
            // and the walk ends.
            if (close < 0) {
                onText(QStringLiteral("&lt;") + DecodeEntities(QStringView(raw).mid(i + 1)));
                return;
            }
            const QStringView body = QStringView(raw).mid(i + 1, close - i - 1);
            // Comments, declarations and processing instructions are skipped without a call.
            if (!body.startsWith(QLatin1Char('!')) && !body.startsWith(QLatin1Char('?')))
                onTag(ParseTag(body));
            i = close + 1;
        } else {
            int next = raw.indexOf(QLatin1Char('<'), i);
            if (next < 0)
                next = n;
            onText(DecodeEntities(QStringView(raw).mid(i, next - i)));
            i = next;
        }
    }
}

// A run of white space becomes one blank, written when the next character comes; blanks at the
// start and end therefore vanish. No-break spaces are kept.
QString CollapseSpaces(const QString& s)
{
    QString out;
    out.reserve(s.size());
    bool space = false;
    for (QChar c : s) {
        if (c.isSpace() && c != QChar(0x00A0)) {
            space = true;
            continue;
        }
        if (space && !out.isEmpty())
            out += QLatin1Char(' ');
        space = false;
        out += c;
    }
    return out;
}

// Removes digit characters; with wholeWords, drops every word that holds one.
QString WithoutDigits(const QString& text, bool wholeWords)
{
    bool any = false;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            any = true;
    if (!any)
        return text;
    if (!wholeWords) {
        QString out;
        for (QChar c : text)
            if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                out += c;
        return out;
    }
    QString out;
    int i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            // White space around a dropped word is kept, so two blanks may meet; Finish collapses
            // them.
            out += text[i++];
            continue;
        }
        int j = i;
        bool digit = false;
        while (j < text.size() && !text[j].isSpace()) {
            if (text[j] >= QLatin1Char('0') && text[j] <= QLatin1Char('9'))
                digit = true;
            ++j;
        }
        if (!digit)
            out += QStringView(text).mid(i, j - i);
        i = j;
    }
    return out;
}

// "strong:H0430 strong:H0853" (or "H0430", "G25") -> {"430", "853"}
QStringList StrongNumbers(const QString& value)
{
    QStringList numbers;
    static const QRegularExpression separators(QStringLiteral("[\\s|]+"));
    const QStringList parts = value.split(separators, Qt::SkipEmptyParts);
    for (QString p : parts) {
        // Text before the last colon names the source of the lemma. An entry from another list is
        // skipped, while a bare "H0430" has no prefix and is accepted.
        const int colon = p.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0) {
            const QString prefix = p.left(colon).toLower();
            if (!prefix.startsWith(QLatin1String("strong")) && !prefix.isEmpty() && prefix != QLatin1String("x-strong"))
                continue;
            p = p.mid(colon + 1);
        }
        if (p.isEmpty() || (p[0] != QLatin1Char('H') && p[0] != QLatin1Char('G') && p[0] != QLatin1Char('h') &&
                            p[0] != QLatin1Char('g')))
            continue;
        // Stops at the first character that is no digit, so "G2532a" gives "2532". Converting to a
        // number and back drops leading zeros; a lone "H" or a zero gives nothing. The letter H or
        // G is not kept.
        int k = 1;
        while (k < p.size() && p[k].isDigit())
            ++k;
        bool ok = false;
        const int number = p.mid(1, k - 1).toInt(&ok);
        if (ok && number > 0)
            numbers << QString::number(number);
    }
    return numbers;
}

// Character markers of USFM left in some texts ("\\nd LORD\\+nd*") go; their text stays.
QString WithoutUsfm(const QString& text)
{
    if (!text.contains(QLatin1Char('\\')))
        return text;
    static const QRegularExpression closing(QStringLiteral("\\\\\\+?[a-z]+[0-9]*\\*"));
    static const QRegularExpression opening(QStringLiteral("\\\\\\+?[a-z]+[0-9]* ?"));
    QString s = text;
    // End markers go first. The opening pattern also matches the start of "\+nd*" and would leave
    // the "*" behind. In "\nd LORD\+nd*" the first step leaves "\nd LORD" and the second "LORD".
    s.remove(closing);
    s.remove(opening);
    return s;
}

const QRegularExpression& GbfStrongs()
{
    static const QRegularExpression re(QStringLiteral("^W([HG])(\\d+)$"));
    return re;
}

// ---------------------------------------------------------------- verses

class VerseBuilder {
public:
    VerseBuilder(Markup markup, bool strongs, const QStringList& openRuns)
        : markup_(markup), strongs_(strongs), redMilestone_(!openRuns.isEmpty()), redIds_(openRuns)
    {
    }

    // The ids of runs still open, to be handed to the builder of the following verse.
    const QStringList& OpenRuns() const { return redIds_; }

    // An opening or empty tag ends the stretch in which following letters may still belong to the
    // numbered word; end tags do not. GBF is sent off before the names are lowered, since its case
    // tells start from end.
    void Tag(const lvimport::Tag& t)
    {
        if (!t.closing)
            afterWord_ = false;
        if (markup_ == Markup::Gbf)
            return GbfTag(t);
        const QString name = t.name.toLower();
        if (t.closing)
            return Close(name);
        if (t.empty)
            return Empty(name, t);
        Open(name, t);
    }

    void Text(const QString& text)
    {
        // Captured before digits are removed and even inside dropped content, because a reference
        // needs its chapter and verse numbers.
        if (capture_ > 0)
            captured_ += text;
        if (suppress_ > 0)
            return;
        // Inside a note whole words with digits go, in the verse itself just the digits; without
        // Strong's numbers digits stay.
        QString t = strongs_ ? WithoutDigits(WithoutUsfm(text), notes_ > 0) : WithoutUsfm(text);
        if (t.isEmpty())
            return;
        // For "He tha</w>t he" out_ ends in "tha 2443" when "t he" arrives. The "t" is inserted at
        // numbersAt_, which gives "that 2443", and " he" goes on through the steps below. After a
        // note numbersAt_ is -1, so no letters are moved across it.
        if (pendingSpace_ && afterWord_ && t[0].isLetter() && numbersAt_ > 0 && out_[numbersAt_ - 1].isLetter()) {
            // a word whose last letters stand after its end tag ("He tha</w>t"): the
            // letters go before the numbers
            int k = 0;
            while (k < t.size() && t[k].isLetter())
                ++k;
            out_.insert(numbersAt_, t.left(k));
            t = t.mid(k);
        }
        if (t.isEmpty())
            return;
        // A word directly after numbers or a note needs a blank, punctuation does not: "430" and
        // "created" become "430 created", "430" and "," become "430,".
        if (pendingSpace_ && t[0].isLetterOrNumber())
            out_ += QLatin1Char(' ');
        pendingSpace_ = false;
        // Text inside a note and blank text leave the red markup as it is; it changes with the
        // next visible words of the verse.
        if (notes_ == 0 && !t.trimmed().isEmpty()) {
            if ((redOpen_ > 0 || redMilestone_) && !redShown_) {
                // the blank before the first red word stays outside the red markup
                int k = 0;
                while (k < t.size() && t[k].isSpace())
                    ++k;
                out_ += t.left(k);
                t = t.mid(k);
            }
            ShowRed();
        }
        out_ += t;
    }

    // Closes what the verse left open, as an element may begin in one verse and end in another,
    // then tidies the blanks. The builder is not meant to be fed after this.
    Converted Finish()
    {
        while (!stack_.isEmpty())
            Close(stack_.last().name);
        if (redShown_)
            out_ += QLatin1String("</font>");
        Converted c;
        c.redLetters = redUsed_;
        // Collapsed first, so that one blank at most stands at a tag, then again because moving
        // blanks out of tags can double them. "<i> a </i> b" ends as "<i>a</i> b". Blanks at the
        // edges of a note are dropped and not moved.
        QString s = CollapseSpaces(out_);
        s.replace(QLatin1String(" </font>"), QLatin1String("</font> "));
        s.replace(QLatin1String("<n> "), QLatin1String("<n>"));
        s.replace(QLatin1String(" </n>"), QLatin1String("</n>"));
        s.replace(QLatin1String(" </i>"), QLatin1String("</i> "));
        s.replace(QLatin1String("<i> "), QLatin1String(" <i>"));
        s = CollapseSpaces(s).trimmed();
        // A heading at the end of a verse leaves its break behind; 5 is the length of "<br/>".
        while (s.endsWith(QLatin1String("<br/>")))
            s = s.chopped(5).trimmed();
        c.html = s;
        c.osisRefs = osisRefs_;
        c.textRefs = textRefs_;
        return c;
    }

private:
    // An open element with what has to be undone or written when it closes. outStart is used for
    // notes and points at their "<n>" in out_; numbers are held until the word has ended.
    struct Open_ {
        QString name;
        QString close;  // appended on close
        bool suppress = false;
        bool note = false;
        bool capture = false;
        bool spaceAfter = false;
        bool red = false;  // words of Christ
        int outStart = 0;
        QStringList numbers;
    };

    static bool OfChrist(const lvimport::Tag& t)
    {
        return t.attr("who").compare(QLatin1String("Jesus"), Qt::CaseInsensitive) == 0;
    }

    // The red markup follows the words: it opens and closes where text is written, so
    // it never encloses only markup, and notes stay whole inside or outside it.
    void ShowRed()
    {
        const bool wanted = redOpen_ > 0 || redMilestone_;
        if (wanted == redShown_)
            return;
        out_ += wanted ? QLatin1String(kRedLetters) : QLatin1String("</font>");
        redShown_ = wanted;
        // Stays set once red text was written, and becomes redLetters of the result.
        redUsed_ = redUsed_ || wanted;
    }

    // Raises the counters that Close lowers again. Red is the exception: the caller raises
    // redOpen_ itself.
    void Push(Open_ o)
    {
        if (o.suppress)
            ++suppress_;
        if (o.note)
            ++notes_;
        // A capturing element inside another adds to the same text; the outermost one clears it.
        if (o.capture) {
            ++capture_;
            if (capture_ == 1)
                captured_.clear();
        }
        stack_ << o;
    }

    // Ends the innermost element of that name and everything opened inside it. For "<i><b>x</i>"
    // the <b> is closed first, and a later "</b>" finds no match and is ignored.
    void Close(const QString& name)
    {
        int k = stack_.size() - 1;
        while (k >= 0 && stack_[k].name != name)
            --k;
        if (k < 0)
            return;  // a stray end tag
        // name may refer to a string inside stack_, as Finish passes it, so it must not be read
        // once elements are taken off.
        while (stack_.size() > k) {
            Open_ o = stack_.takeLast();
            if (o.suppress)
                --suppress_;
            // suppress_ has been lowered already, so a dropped note separates words as well: with
            // a cross-reference note between "word" and "next" the result is "word next".
            if (o.spaceAfter && suppress_ == 0) {
                // the text after a note is a word of its own
                pendingSpace_ = true;
                numbersAt_ = -1;
            }
            // The reference is recorded when the outermost capturing element ends; blank text
            // gives none.
            if (o.capture) {
                --capture_;
                if (capture_ == 0 && !captured_.trimmed().isEmpty())
                    textRefs_ << captured_.trimmed();
            }
            if (o.note) {
                --notes_;
                if (suppress_ == 0) {
                    // Skips the 3 characters of "<n>". A note with nothing but tags in it, for
                    // instance because its content was dropped, is cut from out_ together with its
                    // start tag.
                    const QString inner = out_.mid(o.outStart + 3);
                    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
                    if (QString(inner).remove(tags).trimmed().isEmpty())
                        out_.truncate(o.outStart);
                    else {
                        out_ += QLatin1String("</n>");
                        numbersAt_ = -1;
                        pendingSpace_ = true;
                    }
                }
                // Notes have written their own end tag by now and carry no numbers or red.
                continue;
            }
            if (o.red)
                --redOpen_;
            if (suppress_ > 0)
                continue;
            // The numbers follow the word directly, before any closing text.
            if (!o.numbers.isEmpty())
                Numbers(o.numbers);
            out_ += o.close;
        }
    }

    // Writes " 430" after the word and remembers where that blank stands, so that late letters can
    // be put in front. The blank behind the numbers waits in pendingSpace_, since punctuation may
    // follow.
    void Numbers(const QStringList& numbers)
    {
        if (suppress_ == 0 && !numbers.isEmpty()) {
            numbersAt_ = out_.size();
            afterWord_ = true;
            out_ += QLatin1Char(' ') + numbers.join(QLatin1Char(' '));
            pendingSpace_ = true;
        }
    }

    QStringList WordNumbers(const lvimport::Tag& t) const
    {
        if (!strongs_ || notes_ > 0)
            return {};
        // lemma comes first; savlm is read when lemma yields no Strong's number. Words in notes
        // get none.
        QStringList n = StrongNumbers(t.attr("lemma"));
        if (n.isEmpty())
            n = StrongNumbers(t.attr("savlm"));
        return n;
    }

    // Elements that separate words. A verse is one running text, so they become a blank and not a
    // line break.
    static bool IsBreak(const QString& name)
    {
        static const QStringList breaks = {
            QStringLiteral("lb"),   QStringLiteral("l"),       QStringLiteral("lg"),    QStringLiteral("p"),
            QStringLiteral("div"),  QStringLiteral("chapter"), QStringLiteral("verse"), QStringLiteral("milestone"),
            QStringLiteral("br"),   QStringLiteral("list"),    QStringLiteral("item"),  QStringLiteral("row"),
            QStringLiteral("cell"), QStringLiteral("table")};
        return breaks.contains(name);
    }

    void Empty(const QString& name, const lvimport::Tag& t)
    {
        // A word element without text still brings its numbers, which land after the text written
        // so far.
        if (name == QLatin1String("w"))
            return Numbers(WordNumbers(t));
        if (name == QLatin1String("div")) {
            // matter that is not Scripture (a glossary or preface at the end or start of
            // a book) between the milestones of its division
            static const QStringList skipped = {QStringLiteral("glossary"), QStringLiteral("front"),
                                                QStringLiteral("back"),     QStringLiteral("introduction"),
                                                QStringLiteral("preface"),  QStringLiteral("x-glossary")};
            // The name holds the id, so an ordinary "</div>" does not end the dropped part; the
            // matching eID does, and Finish does so at the end of the verse.
            if (t.has("sID") && skipped.contains(t.attr("type").toLower())) {
                Open_ o;
                o.name = QStringLiteral("div#") + t.attr("sID");
                o.suppress = true;
                Push(o);
                return;
            }
            if (t.has("eID")) {
                // Close changes the list being walked, so the loop is left at once.
                for (const Open_& o : stack_)
                    if (o.name == QStringLiteral("div#") + t.attr("eID"))
                        return Close(o.name);
            }
        }
        // The number stands in value, as in <sync type="Strongs" value="H430"/>, and applies to
        // the word just written.
        if (name == QLatin1String("sync")) {
            if (strongs_ && notes_ == 0 && t.attr("type").compare(QLatin1String("strongs"), Qt::CaseInsensitive) == 0)
                Numbers(StrongNumbers(t.attr("value")));
            return;
        }
        if (name == QLatin1String("q") || (name == QLatin1String("milestone") && t.has("marker"))) {
            // quotation milestones: the words of Christ run from the start to the end mark
            if (name == QLatin1String("q") && t.has("sID") && OfChrist(t)) {
                // The start id is kept, because an end mark carries no speaker: it counts as an
                // end of red text just when its eID is in the list. Other quotations are not
                // recorded and leave the red state alone.
                redIds_ << t.attr("sID");
                redMilestone_ = true;
            } else if (name == QLatin1String("q") && t.has("eID") && redIds_.removeAll(t.attr("eID")) > 0) {
                redMilestone_ = !redIds_.isEmpty();
            }
            // The run is followed even inside dropped content; there its quotation mark is not
            // written.
            if (suppress_ == 0)
                out_ += t.attr("marker");
            return;
        }
        // Nothing to show, but the reference is recorded.
        if (name == QLatin1String("reference") && t.has("osisRef")) {
            osisRefs_ << t.attr("osisRef");
            return;
        }
        if (IsBreak(name) && suppress_ == 0)
            out_ += QLatin1Char(' ');
    }

    void Open(const QString& name, const lvimport::Tag& t)
    {
        Open_ o;
        o.name = name;
        if (name == QLatin1String("w")) {
            o.numbers = WordNumbers(t);
        } else if (name == QLatin1String("note")) {
            const QString type = t.attr("type").toLower();
            o.spaceAfter = true;
            // A note inside a visible note adds no mark of its own and its text joins the outer
            // note. Inside dropped content it is dropped as well.
            if (suppress_ > 0 || notes_ > 0) {
                o.suppress = notes_ > 0 ? false : true;
            } else if (type == QLatin1String("crossreference") || type.startsWith(QLatin1String("x-strongs")) ||
                       type == QLatin1String("x-morph")) {
                // Hides the text of the note. References inside it are still collected, since
                // neither osisRefs_ nor the capturing looks at suppress_.
                o.suppress = true;
            } else {
                o.note = true;
                // Taken before "<n>" is written, so Close can cut the note off from here.
                o.outStart = out_.size();
                out_ += QLatin1String("<n>");
            }
        } else if (name == QLatin1String("reference") || name == QLatin1String("scripref")) {
            const QString type = t.attr("type").toLower();
            const QString ref = name == QLatin1String("scripref") ? t.attr("passage") : t.attr("osisRef");
            if (type == QLatin1String("annotateref") || t.attr("subType") == QLatin1String("x-origin")) {
                o.suppress = true;
            } else if (!ref.isEmpty()) {
                // With an attribute the reference is taken from there and the element's text is
                // simply shown. Without one the text itself is captured as the reference.
                if (name == QLatin1String("scripref"))
                    textRefs_ << ref;
                else
                    osisRefs_ << ref;
            } else {
                o.capture = true;
            }
        } else if (name == QLatin1String("title")) {
            // A canonical title belongs to the text and runs on as plain words. Another heading is
            // set in bold on a line of its own: "The Creation" gives "<b>The Creation</b><br/> ".
            if (t.attr("canonical") == QLatin1String("true") || t.attr("type") == QLatin1String("psalm")) {
                o.close = QStringLiteral(" ");
            } else if (suppress_ == 0) {
                out_ += QLatin1String("<b>");
                o.close = QStringLiteral("</b><br/> ");
            }
        } else if (name == QLatin1String("transchange")) {
            if (t.attr("type") == QLatin1String("added") && suppress_ == 0) {
                // The waiting blank is written before the tag; left to Text it would fall inside
                // the italics.
                if (pendingSpace_)
                    out_ += QLatin1Char(' ');
                pendingSpace_ = false;
                out_ += QLatin1String("<i>");
                o.close = QStringLiteral("</i>");
            }
        } else if (name == QLatin1String("hi")) {
            // The two attributes are searched as one string, and the first match wins: "bold
            // italic" gives bold.
            const QString type = (t.attr("type") + t.attr("rend")).toLower();
            QString tag;
            if (type.contains(QLatin1String("bold")))
                tag = QStringLiteral("b");
            else if (type.contains(QLatin1String("italic")))
                tag = QStringLiteral("i");
            else if (type.contains(QLatin1String("underline")))
                tag = QStringLiteral("u");
            else if (type.contains(QLatin1String("super")))
                tag = QStringLiteral("sup");
            if (!tag.isEmpty() && suppress_ == 0) {
                out_ += QLatin1Char('<') + tag + QLatin1Char('>');
                o.close = QLatin1String("</") + tag + QLatin1Char('>');
            }
        } else if (name == QLatin1String("b") || name == QLatin1String("i") || name == QLatin1String("u") ||
                   name == QLatin1String("sup")) {
            if (suppress_ == 0) {
                out_ += QLatin1Char('<') + name + QLatin1Char('>');
                o.close = QLatin1String("</") + name + QLatin1Char('>');
            }
        } else if (name == QLatin1String("speaker")) {
            if (suppress_ == 0) {
                if (pendingSpace_)
                    out_ += QLatin1Char(' ');
                pendingSpace_ = false;
                out_ += QLatin1String(" <i>");
                o.close = QStringLiteral("</i> ");
            }
        } else if (name == QLatin1String("q")) {
            // The mark is written on both sides of the quotation; without a marker attribute
            // nothing is added. The red colour is left to the words inside.
            if (suppress_ == 0)
                out_ += t.attr("marker");
            o.close = t.attr("marker");
            o.red = OfChrist(t);
        } else if (name == QLatin1String("wj")) {
            o.red = true;
        } else if (name == QLatin1String("figure") || name == QLatin1String("index") ||
                   name == QLatin1String("rdggroup") || name == QLatin1String("head") ||
                   name == QLatin1String("script") || name == QLatin1String("style")) {
            o.suppress = true;
        } else if (IsBreak(name)) {
            if (suppress_ == 0)
                out_ += QLatin1Char(' ');
            o.close = QStringLiteral(" ");
        }
        // Balanced by Close; Push does not count red.
        if (o.red)
            ++redOpen_;
        Push(o);
    }

    // GBF tells start from end by the case of the last letter: "FI" opens italics and "Fi" closes
    // them. Elements are stored under the opening name, which is the one passed to Close.
    void GbfTag(const lvimport::Tag& t)
    {
        const QString& n = t.name;
        const auto m = GbfStrongs().match(n);
        if (m.hasMatch()) {
            // Numbers stand behind their word as separate tags, as in "God<WH0430>"; toInt drops
            // the leading zero, giving "God 430".
            if (strongs_ && notes_ == 0)
                Numbers({QString::number(m.captured(2).toInt())});
            return;
        }
        if (n == QLatin1String("RF")) {
            Open_ o;
            o.name = QStringLiteral("RF");
            o.note = true;
            o.outStart = out_.size();
            out_ += QLatin1String("<n>");
            Push(o);
        } else if (n == QLatin1String("Rf")) {
            Close(QStringLiteral("RF"));
        } else if (n == QLatin1String("FI") || n == QLatin1String("FB") || n == QLatin1String("FU")) {
            const QString tag = n == QLatin1String("FI")   ? QStringLiteral("i")
                                : n == QLatin1String("FB") ? QStringLiteral("b")
                                                           : QStringLiteral("u");
            Open_ o;
            o.name = n;
            if (suppress_ == 0)
                out_ += QLatin1Char('<') + tag + QLatin1Char('>');
            o.close = QLatin1String("</") + tag + QLatin1Char('>');
            Push(o);
        } else if (n == QLatin1String("Fi") || n == QLatin1String("Fb") || n == QLatin1String("Fu")) {
            // "Fi" becomes "FI", the name it was pushed under.
            Close(n.toUpper());
        } else if (n == QLatin1String("TS")) {
            // Titles are dropped here, while headings of the other markups are shown in bold.
            Open_ o;
            o.name = n;
            o.suppress = true;
            Push(o);
        } else if (n == QLatin1String("Ts")) {
            Close(QStringLiteral("TS"));
        } else if (n == QLatin1String("FR")) {
            Open_ o;
            o.name = n;
            o.red = true;
            // Raised by hand as in Open, because Close lowers it for a red element.
            ++redOpen_;
            Push(o);
        } else if (n == QLatin1String("Fr")) {
            Close(QStringLiteral("FR"));
        } else if (n == QLatin1String("CM") || n == QLatin1String("CL")) {
            if (suppress_ == 0)
                out_ += QLatin1Char(' ');
        }
    }

    Markup markup_;
    bool strongs_;
    QString out_;
    QList<Open_> stack_;
    // The counters hold depths and not flags, since dropped elements, notes and captures can each
    // contain another; the effect ends when the count is back at 0.
    int suppress_ = 0;
    int notes_ = 0;
    int capture_ = 0;
    bool pendingSpace_ = false;  // Strong's numbers or a note were just written
    int numbersAt_ = -1;         // where the last numbers begin
    bool afterWord_ = false;     // nothing but end tags since them
    bool redMilestone_ = false;  // inside a milestone run of words of Christ
    QStringList redIds_;         // start marks of the runs open
    int redOpen_ = 0;            // open elements holding words of Christ
    bool redShown_ = false;      // the red markup is open in out_
    bool redUsed_ = false;
    // The text of the capturing element now open, digits included.
    QString captured_;
    QStringList osisRefs_;
    QStringList textRefs_;
};

// ---------------------------------------------------------------- commentaries and articles

// Runs of breaks (with blanks between them) become one; none at either end.
QString TidyBreaks(QString s, const QString& br)
{
    // Breaks travel as the character 1, which is no white space and so survives the collapsing.
    // "a", break, blank, break, "b" becomes "a", one break, "b", and the mark is replaced by br at
    // the very end.
    s = CollapseSpaces(s);
    static const QRegularExpression runs(QStringLiteral("(\\s*\x01\\s*)+"));
    s.replace(runs, QStringLiteral("\x01"));
    while (s.startsWith(QChar(1)))
        s.remove(0, 1);
    while (s.endsWith(QChar(1)))
        s.chop(1);
    s.replace(QChar(1), br);
    return s.trimmed();
}

// The headword a dictionary's cross-link names ("Nave:FAITH IN CHRIST" -> "FAITH IN
// CHRIST"), as HTML for an attribute; "" for a link into a Strong's lexicon or one
// that names nothing.
QString ArticleLinkHeadword(const QString& target)
{
    // With no colon this is -1, and the whole target from position 0 is the headword.
    const qsizetype colon = target.indexOf(QLatin1Char(':'));
    if (colon >= 0 && target.left(colon).startsWith(QLatin1String("strongs"), Qt::CaseInsensitive))
        return {};
    // the attribute as HTML text: entities read, what is bare escaped, quotes too
    return DecodeEntities(target.mid(colon + 1).simplified())
        .replace(QLatin1Char('"'), QLatin1String("&quot;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

// The html without the marks of references given as text (and without the text to
// read of those that show another).
QString WithoutReferenceMarks(QString html)
{
    // A marked reference is start, optional source text and separator, shown text, end. With "Joh
    // 3:16" as source and "3:16" shown, "3:16" remains. The search resumes at the same position,
    // because the text behind the mark has moved up.
    for (qsizetype start = html.indexOf(kRefStart); start >= 0; start = html.indexOf(kRefStart, start)) {
        const qsizetype split = html.indexOf(kRefSource, start);
        const qsizetype end = html.indexOf(kRefEnd, start);
        // A separator beyond the end mark belongs to a later reference, so then just the start
        // mark goes.
        if (split >= 0 && (end < 0 || split < end))
            html.remove(start, split - start + 1);
        else
            html.remove(start, 1);
    }
    html.remove(kRefEnd);
    return html;
}

// The reference an osisRef attribute that is no OSIS reference names, as text for
// the reference parser: without a module in front ("Scofield:Joh 1:1" -> "Joh 1:1").
QString TextOfReferenceAttribute(const QString& ref)
{
    const qsizetype colon = ref.indexOf(QLatin1Char(':'));
    // In "Joh 1:1" the part before the colon holds a blank and a digit, so it is no module name
    // and the text stays whole.
    if (colon > 0) {
        const QString before = ref.left(colon);
        bool word = true;
        for (const QChar c : before)
            word = word && c.isLetter();
        if (word)
            return ref.mid(colon + 1).trimmed();
    }
    return ref.trimmed();
}

// Builds the HTML of a comment or, with article set, of a dictionary article. It writes no
// Strong's numbers of its own and no red text. Breaks are collected as the character 1 and
// references given as text are put between marks; Html turns the breaks into tags and leaves the
// marks in.
class CommentBuilder {
public:
    explicit CommentBuilder(bool article) : article_(article) {}

    void Tag(const lvimport::Tag& t)
    {
        const QString name = t.name.toLower();
        if (t.closing)
            return Close(name);
        if (t.empty) {
            // An empty element is not pushed, so it leaves at most a break and a recorded
            // reference.
            if (IsBlock(name) && suppress_ == 0)
                out_ += QChar(1);
            if (name == QLatin1String("reference") && t.has("osisRef"))
                osisRefs_ << t.attr("osisRef");
            return;
        }
        // tag is written as an element around the content, open and close are ready text, and
        // block puts a break on both sides.
        Open_ o;
        o.name = name;
        if (name == QLatin1String("hi")) {
            const QString type = (t.attr("type") + t.attr("rend")).toLower();
            if (type.contains(QLatin1String("bold")))
                o.tag = QStringLiteral("b");
            else if (type.contains(QLatin1String("italic")))
                o.tag = QStringLiteral("i");
            else if (type.contains(QLatin1String("underline")))
                o.tag = QStringLiteral("u");
            else if (type.contains(QLatin1String("super")))
                o.tag = QStringLiteral("sup");
        } else if (name == QLatin1String("b") || name == QLatin1String("i") || name == QLatin1String("u") ||
                   name == QLatin1String("sup") || name == QLatin1String("sub")) {
            o.tag = name;
        } else if (name == QLatin1String("title") || name == QLatin1String("head")) {
            o.tag = QStringLiteral("b");
            o.breakAfter = true;
        } else if (name == QLatin1String("orth")) {
            // This form of the headword is left out; other forms are set in bold.
            if (t.attr("type") == QLatin1String("writing"))
                o.suppress = true;
            else
                o.tag = QStringLiteral("b");
        } else if (name == QLatin1String("pron")) {
            o.tag = QStringLiteral("i");
        } else if (name == QLatin1String("transchange") && t.attr("type") == QLatin1String("added")) {
            o.tag = QStringLiteral("i");
        } else if (name == QLatin1String("ref") && !t.has("osisRef")) {
            // a link to another article of the same dictionary ("See FAITH IN CHRIST")
            // looks that headword up; the numbers of a lexicon stay their text (the
            // lexicon page reads them itself)
            const QString headword = ArticleLinkHeadword(t.attr("target"));
            if (!headword.isEmpty()) {
                // Both values go in with one arg call, so a "%" in the headword is not taken for a
                // placeholder.
                o.open = QStringLiteral("<a href=\"%1%2\">").arg(kWordLinkPrefix, headword);
                o.close = QStringLiteral("</a>");
            }
        } else if (name == QLatin1String("reference") || name == QLatin1String("scripref") ||
                   name == QLatin1String("ref")) {
            const QString type = t.attr("type").toLower();
            if (type == QLatin1String("annotateref") || t.attr("subType") == QLatin1String("x-origin")) {
                o.suppress = true;
            } else {
                const QString ref = name == QLatin1String("scripref") ? t.attr("passage") : t.attr("osisRef");
                // The passage of a scripRef is free text and is not tried as an OSIS reference; it
                // is collected below and the element's own text stays as it is.
                const QList<Passage> ps = name == QLatin1String("scripref") ? QList<Passage>() : ParseOsisRef(ref);
                if (name == QLatin1String("scripref") && !ref.isEmpty()) {
                    textRefs_ << ref;
                } else if (!ps.isEmpty()) {
                    // a passage is a link the reader follows, in a comment as in an article
                    osisRefs_ << ref;
                    // One link can lead to one place, so it takes the first passage: "Gen.1.1
                    // Gen.1.3" links to the first verse of the chapter. The full attribute is
                    // still collected.
                    o.open = QStringLiteral("<a href=\"%1\">").arg(PassageLinkTarget(ps.first()));
                    o.close = QStringLiteral("</a>");
                } else if (!ref.isEmpty()) {
                    // an osisRef that is no OSIS reference ("mr 16:15 mr 16:16",
                    // "Scofield:Joh 1:1"): read as a text reference, the text being the
                    // attribute (the reference's own text may leave the book out: "66:22")
                    const QString source = TextOfReferenceAttribute(ref);
                    textRefs_ << source;
                    // The source is placed before the shown text for LinkTextReferences to read;
                    // it has to be removed before display, which WithoutReferenceMarks does.
                    o.open = kRefStart + source + kRefSource;
                    o.close = QString(kRefEnd);
                } else {
                    // a reference given as text: marked, so that the importer can make
                    // it a link once the text is placed
                    o.capture = true;
                    captured_.clear();
                    o.open = QString(kRefStart);
                    o.close = QString(kRefEnd);
                }
            }
        } else if (name == QLatin1String("note") && !article_) {
            // Notes inside a comment are dropped; in an article they are part of the text.
            o.suppress = true;
        } else if (name == QLatin1String("figure") || name == QLatin1String("index") ||
                   name == QLatin1String("script") || name == QLatin1String("style") || name == QLatin1String("sync")) {
            o.suppress = true;
        } else if (name == QLatin1String("cell") || name == QLatin1String("td")) {
            // Blanks keep neighbouring columns from running together.
            o.open = QStringLiteral(" ");
            o.close = QStringLiteral(" ");
        } else if (IsBlock(name)) {
            o.block = true;
        }
        // Counted before anything is written, so a dropped element leaves no start tag. Close
        // skips its end tag in turn.
        if (o.suppress)
            ++suppress_;
        if (suppress_ == 0) {
            if (o.block)
                out_ += QChar(1);
            if (!o.tag.isEmpty())
                out_ += QLatin1Char('<') + o.tag + QLatin1Char('>');
            out_ += o.open;
        }
        stack_ << o;
    }

    void Text(const QString& text)
    {
        if (!stack_.isEmpty() && stack_.last().capture)
            captured_ += text;
        if (suppress_ == 0)
            out_ += text;
    }

    // Ends the input: closes what is open, then tidies. The reference marks are still in the
    // result, and the callers have to resolve or remove them.
    QString Html()
    {
        while (!stack_.isEmpty())
            Close(stack_.last().name);
        QString s = out_;
        // Content dropped inside <b></b> would leave an empty pair in the page.
        for (const char* tag : {"b", "i", "u", "sup", "sub"}) {
            // empty pairs left by dropped content
            s.remove(QStringLiteral("<%1></%1>").arg(QLatin1String(tag)));
        }
        // Articles are written with "<br>", comments with "<br/>".
        return TidyBreaks(s, article_ ? QStringLiteral("<br>") : QStringLiteral("<br/>"));
    }

    QStringList osisRefs_;
    QStringList textRefs_;

private:
    struct Open_ {
        QString name, tag, open, close;
        bool suppress = false, block = false, breakAfter = false, capture = false;
    };

    // Elements that begin and end a line. TidyBreaks later merges the breaks of nested blocks, so
    // a <p> inside a <div> gives one break and not two.
    static bool IsBlock(const QString& name)
    {
        static const QStringList blocks = {QStringLiteral("lb"),    QStringLiteral("br"),    QStringLiteral("p"),
                                           QStringLiteral("div"),   QStringLiteral("l"),     QStringLiteral("lg"),
                                           QStringLiteral("list"),  QStringLiteral("item"),  QStringLiteral("row"),
                                           QStringLiteral("table"), QStringLiteral("sense"), QStringLiteral("entry")};
        return blocks.contains(name);
    }

    void Close(const QString& name)
    {
        int k = stack_.size() - 1;
        while (k >= 0 && stack_[k].name != name)
            --k;
        if (k < 0)
            return;
        // Works from the innermost element outwards, writing in the reverse order of Tag: closing
        // text, end tag, break. As in VerseBuilder, name is not read after the first removal.
        while (stack_.size() > k) {
            Open_ o = stack_.takeLast();
            if (o.capture && !captured_.trimmed().isEmpty())
                textRefs_ << captured_.trimmed();
            if (o.suppress) {
                --suppress_;
                continue;
            }
            if (suppress_ > 0)
                continue;
            out_ += o.close;
            if (!o.tag.isEmpty())
                out_ += QLatin1String("</") + o.tag + QLatin1Char('>');
            if (o.breakAfter || o.block)
                out_ += QChar(1);
        }
    }

    bool article_;
    QString out_;
    QList<Open_> stack_;
    int suppress_ = 0;
    QString captured_;
};

QString EscapePlain(const QString& text)
{
    // Escapes "<", ">" and "&". Quotes are turned back, since they need escaping in attributes and
    // this text goes between tags.
    QString s = text.toHtmlEscaped();
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    return s;
}

}  // namespace

Converted ConvertVerse(const QString& raw, Markup markup, bool strongs, QStringList* openRuns)
{
    // Plain text has no tags and so no notes, references or red runs; openRuns stays untouched.
    // Digits can be removed after escaping because the escapes written here contain none.
    if (markup == Markup::Plain) {
        Converted c;
        c.html = CollapseSpaces(strongs ? WithoutDigits(EscapePlain(raw), false) : EscapePlain(raw)).trimmed();
        return c;
    }
    // openRuns is both input and output: pass the same list for consecutive verses, and a
    // quotation begun in one stays red in the next. With a null pointer the verse stands by
    // itself.
    VerseBuilder b(markup, strongs, openRuns ? *openRuns : QStringList());
    Walk(
        raw, [&](const Tag& t) { b.Tag(t); }, [&](const QString& s) { b.Text(s); });
    if (openRuns)
        *openRuns = b.OpenRuns();
    return b.Finish();
}

Converted ConvertComment(const QString& raw, Markup markup)
{
    Converted c;
    if (markup == Markup::Plain) {
        QString s = EscapePlain(raw);
        // Line ends must become break marks before TidyBreaks, which would collapse them to
        // blanks. A carriage return next to one is swallowed as white space.
        s.replace(QLatin1Char('\n'), QChar(1));
        c.html = TidyBreaks(s, QStringLiteral("<br/>"));
        return c;
    }
    CommentBuilder b(false);
    Walk(
        raw, [&](const Tag& t) { b.Tag(t); }, [&](const QString& s) { b.Text(s); });
    // The html may still hold reference marks; LinkTextReferences makes links of them and clears
    // them away.
    c.html = b.Html();
    c.osisRefs = b.osisRefs_;
    c.textRefs = b.textRefs_;
    return c;
}

// Asks target for the link of each marked reference. An empty answer leaves the shown text
// unlinked, so a reference that cannot be read costs no text.
QString LinkTextReferences(const QString& html, const std::function<QString(const QString&)>& target)
{
    QString out;
    int at = 0;
    while (true) {
        const int start = int(html.indexOf(kRefStart, at));
        if (start < 0)
            break;
        const int end = int(html.indexOf(kRefEnd, start + 1));
        // A start without an end is not linked; the rest is copied as it is, and the final pass
        // removes the loose mark.
        if (end < 0)
            break;
        out += html.mid(at, start - at);
        QString text = html.mid(start + 1, end - start - 1);
        // the reference to read may stand apart from the text shown
        QString source = text;
        if (const qsizetype split = text.indexOf(kRefSource); split >= 0) {
            source = text.left(split);
            text = text.mid(split + 1);
        }
        // Text with tags in it is no readable reference, so target is not asked and the text is
        // shown with its markup.
        const QString to = source.contains(QLatin1Char('<')) ? QString() : target(source);
        out += to.isEmpty() ? text : QStringLiteral("<a href=\"%1\">%2</a>").arg(to, text);
        at = end + 1;
    }
    out += html.mid(at);
    return WithoutReferenceMarks(out);
}

QString ConvertArticle(const QString& raw, Markup markup)
{
    if (markup == Markup::Plain) {
        QString s = EscapePlain(raw);
        s.replace(QLatin1Char('\n'), QChar(1));
        return TidyBreaks(s, QStringLiteral("<br>"));
    }
    CommentBuilder b(true);
    Walk(
        raw, [&](const Tag& t) { b.Tag(t); }, [&](const QString& s) { b.Text(s); });
    // Articles have no later linking step, so the marks are removed here. References given as text
    // stay text, while those with a valid osisRef are links already.
    return WithoutReferenceMarks(b.Html());
}

QList<Passage> ParseOsisRef(const QString& osisRef)
{
    QList<Passage> out;
    const QStringList items = osisRef.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts);
    // Reads one end of a reference. "Bible:Gen.1.1!a" loses the work name and the part after "!",
    // leaving Gen, 1 and 1. Missing parts become 0; a part that is no number or an unknown book
    // makes it fail.
    auto parsePoint = [](QString s, int* book, int* chapter, int* verse) {
        const int colon = s.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            s = s.mid(colon + 1);  // "Bible:Gen.1.1"
        const int grain = s.indexOf(QRegularExpression(QStringLiteral("[!@]")));
        if (grain >= 0)
            s.truncate(grain);
        const QStringList parts = s.split(QLatin1Char('.'));
        *book = BookByOsis(parts.value(0));
        bool ok = true;
        *chapter = parts.size() > 1 ? parts[1].toInt(&ok) : 0;
        if (!ok)
            return false;
        *verse = parts.size() > 2 ? parts[2].toInt(&ok) : 0;
        return ok && *book > 0;
    };
    for (const QString& item : items) {
        const QStringList ends = item.split(QLatin1Char('-'));
        Passage p;
        // An item that cannot be read, or one naming a book alone, is left out and the others are
        // still used.
        if (!parsePoint(ends[0], &p.book, &p.chapter, &p.verse) || p.chapter <= 0)
            continue;
        // A reference to a whole chapter points to its first verse.
        if (p.verse <= 0)
            p.verse = 1;
        if (ends.size() > 1) {
            int b = 0, c = 0, v = 0;
            // "Gen.1.1-Gen.1.3" sets verse2 to 3. A range that ends in another chapter or book, or
            // not after its start, keeps the first verse alone.
            if (parsePoint(ends[1], &b, &c, &v) && b == p.book && c == p.chapter && v > p.verse)
                p.verse2 = v;
        }
        out << p;
    }
    return out;
}

QString PassageLinkTarget(const Passage& p)
{
    QString s = QStringLiteral("%1 %2:%3").arg(LinkName(p.book)).arg(p.chapter).arg(p.verse);
    // The end is added for a real range, giving for example "3:16-18" after the book's name.
    if (p.verse2 > p.verse)
        s += QStringLiteral("-%1").arg(p.verse2);
    return s;
}

QString FormatReferences(QList<Passage> refs)
{
    // An end not beyond the start says the same as none. Setting it to 0 before sorting lets
    // unique see such entries as equal. The list is a copy, so the caller's order stays.
    for (Passage& p : refs)
        if (p.verse2 <= p.verse)
            p.verse2 = 0;
    std::sort(refs.begin(), refs.end());
    refs.erase(std::unique(refs.begin(), refs.end()), refs.end());
    QString out;
    const Passage* prev = nullptr;
    for (const Passage& p : refs) {
        const BookInfo* b = BookAt(p.book);
        if (!b || p.chapter <= 0 || p.verse <= 0)
            continue;
        const QString verses = p.verse2 ? QStringLiteral("%1-%2").arg(p.verse).arg(p.verse2) : QString::number(p.verse);
        // Verses of one chapter are joined by commas: 1:1, 1:3-5 and 2:1 of one book give the name
        // with "1:1,3-5", then "; " and the name again with "2:1". Skipped entries do not become
        // prev, so they do not affect the joining.
        if (prev && prev->book == p.book && prev->chapter == p.chapter) {
            out += QLatin1Char(',') + verses;
        } else {
            if (!out.isEmpty())
                out += QLatin1String("; ");
            out += QStringLiteral("%1 %2:%3").arg(QLatin1String(b->refName)).arg(p.chapter).arg(verses);
        }
        prev = &p;
    }
    return out;
}

QByteArray EncodeWindows1252(const QString& text)
{
    // the characters of bytes 0x80 to 0x9F (0 where the code page has none)
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // Turns the table around once, on first use. U+2019 stands at index 18 and so becomes byte
    // 0x92.
    static const QHash<char16_t, char> reverse = [] {
        QHash<char16_t, char> h;
        for (int i = 0; i < 32; ++i)
            if (high[i])
                h.insert(high[i], char(0x80 + i));
        return h;
    }();
    QByteArray out;
    out.reserve(text.size());
    // Full code points and not UTF-16 units, so a character beyond U+FFFF becomes one reference
    // and not two halves.
    const QList<uint> codes = text.toUcs4();
    for (uint c : codes) {
        // ASCII and 0xA0 to 0xFF have the same value in the code page. The code points 0x80 to
        // 0x9F do not, and go on to the lookup.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += char(c);
            continue;
        }
        // Without the range test the cast would cut U+12019 down to U+2019 and find a wrong byte.
        // What the page lacks is written as a reference: Hebrew alef, U+05D0, becomes "&#1488;".
        const auto it = c <= 0xFFFF ? reverse.constFind(char16_t(c)) : reverse.constEnd();
        if (it != reverse.constEnd())
            out += *it;
        else
            out += "&#" + QByteArray::number(c) + ';';
    }
    return out;
}

// The tags are ASCII and pass unchanged; other characters become decimal references, "é" for
// example "&#233;". The result reads the same whatever ASCII-based encoding a reader assumes.
QByteArray EncodeAsciiHtml(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    const QList<uint> codes = text.toUcs4();
    for (uint c : codes) {
        if (c < 0x80)
            out += char(c);
        else
            out += "&#" + QByteArray::number(c) + ';';
    }
    return out;
}

// Joins heading and body and ends them with a line end, shortening the body if the total would
// pass limit, which counts bytes. The heading is not shortened. cut may be null.
QByteArray FitArticle(const QByteArray& heading, const QByteArray& body, int limit, bool* cut)
{
    static const QByteArray tail = "\r\n";
    static const QByteArray more = " &#8230;";
    if (cut)
        *cut = false;
    if (heading.size() + body.size() + tail.size() <= limit)
        return heading + body + tail;
    if (cut)
        *cut = true;
    // Room for the body once heading, line end and the 8 bytes of the ellipsis are taken off: a
    // limit of 100 and a heading of 20 leave 70.
    const int room = limit - heading.size() - tail.size() - more.size();
    // The last length at which the body can be cut without splitting a tag or a character
    // reference. With "ab<i>cd" and room for 4 it stops at 2, before the "<", and the half tag is
    // left out.
    int safe = 0;
    bool inTag = false, inRef = false;
    for (int i = 0; i < body.size() && i < room; ++i) {
        const char c = body[i];
        if (inTag) {
            if (c == '>') {
                inTag = false;
                safe = i + 1;
            }
        } else if (inRef) {
            if (c == ';') {
                inRef = false;
                safe = i + 1;
            }
        } else if (c == '<') {
            inTag = true;
            safe = i;
        } else if (c == '&') {
            inRef = true;
            safe = i;
        } else if (c == ' ') {
            // Cut before the blank, as the ellipsis brings its own.
            safe = i;
        } else if (i + 1 <= room) {
            safe = i + 1;
        }
    }
    return heading + body.left(qMax(0, safe)) + more + tail;
}

}  // namespace lvimport
