/*
 * Converts between RTF bytes and the paragraph-and-run model, in both directions. WriteRtf builds
 * the body first and collects the fonts and colours it meets, because their tables come ahead of
 * the body in the output. ReadRtf makes one pass with a Reader: braces push and pop a format
 * state, control words change the state on top, and text bytes wait in a buffer. Flush decodes
 * that buffer under the state it was gathered in, so it has to run before the format or the group
 * changes. AppendText then turns the decoded text into runs.
 */
#include "platform/rtf.h"

#include "platform/code_page.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace platform {

// Fields that have no effect are left out of the comparison: Color counts only when HasColor is
// set, FontCharset only when a font is named. Two default-font runs with different charsets are
// therefore equal, and the reader merges them.
bool TRtfRun::SameFormat(const TRtfRun& o) const
{
    return Bold == o.Bold && Italic == o.Italic && Underline == o.Underline && HasColor == o.HasColor &&
           (!HasColor || Color == o.Color) && FontName == o.FontName &&
           (FontName.isEmpty() || FontCharset == o.FontCharset) && FontSize == o.FontSize;
}

QString TRtfParagraph::PlainText() const
{
    QString text;
    for (const TRtfRun& run : Runs)
        text += run.Text;
    return text;
}

// A run may itself hold "\n" for a line break, so the joined text does not tell a line break from
// a paragraph end.
QString TRtfDocument::PlainText() const
{
    QStringList lines;
    for (const TRtfParagraph& p : Paragraphs)
        lines.append(p.PlainText());
    return lines.join(QLatin1Char('\n'));
}

// Input shorter than the five-byte mark, or made of blanks alone, gives false, since mid() then
// returns fewer bytes than the mark has.
bool LooksLikeRtf(const QByteArray& bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() &&
           (bytes.at(i) == ' ' || bytes.at(i) == '\t' || bytes.at(i) == '\r' || bytes.at(i) == '\n'))
        ++i;
    return bytes.mid(i, 5) == QByteArrayLiteral("{\\rtf");
}

TRtfDocument PlainTextDocument(const QString& text)
{
    QString normal = text;
    // CR LF has to be folded before a lone CR; the other way round each CR LF would become two
    // line ends and add an empty paragraph.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    TRtfDocument doc;
    QStringList lines = normal.split(QLatin1Char('\n'));
    // A final line end closes the last line and does not open another: "a\r\nb\r\n" splits into
    // "a", "b" and "", and the last is dropped. Empty text splits into one empty line, which
    // stays, so the document then has one paragraph without runs.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : std::as_const(lines)) {
        TRtfParagraph p;
        if (!line.isEmpty()) {
            TRtfRun run;
            run.Text = line;
            p.Runs.append(run);
        }
        doc.Paragraphs.append(p);
    }
    return doc;
}

// ---- writer -------------------------------------------------------------------------

namespace {

// Writes text so that no character of it can be taken for RTF syntax. The result is 7-bit, so it
// does not depend on the code page named in the header.
void AppendEscaped(QByteArray& out, const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else if (u >= 0x80) {
            out += "\\u";
            out += QByteArray::number(u > 32767 ? int(u) - 65536 : int(u));
            out += '?';
        }
        // other control characters have no place in the text
    }
}

// One entry of the font table. The same name with another charset is a separate entry, because
// \fcharset belongs to the entry and not to the run.
struct FontKey {
    QString name;
    int charset;
};

}  // namespace

QByteArray WriteRtf(const TRtfDocument& document)
{
    std::vector<FontKey> fonts;
    // Returns the number used in \fN, which is the position in the font table. Entries must keep
    // their order once given out, since the body already refers to them.
    auto fontIndex = [&fonts](const QString& name, int charset) {
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i].name == name && fonts[i].charset == charset)
                return int(i);
        fonts.push_back({name, charset});
        return int(fonts.size() - 1);
    };
    std::vector<std::uint32_t> colors;
    auto colorIndex = [&colors](std::uint32_t color) {
        for (size_t i = 0; i < colors.size(); ++i)
            if (colors[i] == color)
                return int(i) + 1;  // entry 0 is the automatic colour
        colors.push_back(color);
        return int(colors.size());
    };

    // Each run becomes a group of its own, so its format ends at the closing brace and no word is
    // needed to switch it off. A bold "Hi" gives {\b Hi}.
    QByteArray body;
    for (const TRtfParagraph& p : document.Paragraphs) {
        for (const TRtfRun& run : p.Runs) {
            if (run.Text.isEmpty())
                continue;
            QByteArray controls;
            if (!run.FontName.isEmpty())
                controls += "\\f" + QByteArray::number(fontIndex(run.FontName, run.FontCharset));
            // \fs counts half points, so 12 points are written as \fs24. A size of 0 writes
            // nothing and leaves the reader at its default.
            if (run.FontSize > 0)
                controls += "\\fs" + QByteArray::number(run.FontSize * 2);
            if (run.Bold)
                controls += "\\b";
            if (run.Italic)
                controls += "\\i";
            if (run.Underline)
                controls += "\\ul";
            // The mask drops the top byte, so colours that differ only there share one table
            // entry.
            if (run.HasColor)
                controls += "\\cf" + QByteArray::number(colorIndex(run.Color & 0xFFFFFF));
            body += '{';
            body += controls;
            // The space ends the last control word; without it "\b" before the text "1x" would
            // read as \b1. It belongs to the word and not to the text, so a run without controls
            // must not get one.
            if (!controls.isEmpty())
                body += ' ';
            AppendEscaped(body, run.Text);
            body += '}';
        }
        body += "\\par\r\n";
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    // \deff0 in the header refers to font 0, so the table gets an entry even when no run names a
    // font.
    if (fonts.empty())
        fonts.push_back({QStringLiteral("Times New Roman"), 1});
    for (size_t i = 0; i < fonts.size(); ++i) {
        out +=
            "{\\f" + QByteArray::number(qsizetype(i)) + "\\fnil\\fcharset" + QByteArray::number(fonts[i].charset) + ' ';
        AppendEscaped(out, fonts[i].name);
        out += ";}";
    }
    out += '}';
    if (!colors.empty()) {
        // The lone ";" is the empty entry 0, the automatic colour, which is why colorIndex counts
        // from 1. The bytes go out lowest first: 0x0000FF becomes \red255\green0\blue0.
        out += "{\\colortbl;";
        for (const std::uint32_t c : colors)
            out += "\\red" + QByteArray::number(c & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF) + "\\blue" +
                   QByteArray::number((c >> 16) & 0xFF) + ';';
        out += '}';
    }
    out += "\r\n\\pard\\plain\r\n";
    out += body;
    out += "}\r\n";
    return out;
}

// ---- reader -------------------------------------------------------------------------

namespace {

// Where the text of a group goes: into the document, nowhere, or into one of the two tables.
enum class Destination { Text, Skip, FontTable, ColorTable };

// The state a group can change. '{' copies it and '}' drops the copy, so a change made inside a
// group ends with that group, and an inner group starts with the destination of the outer one.
struct GroupState {
    Destination dest = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;  // index in the colour table; 0: automatic
    int font = -1;  // font number; -1: the default font
    int halfPoints = 0;
    int uc = 1;  // characters that stand in for a \uN
};

// A font as the font table gives it. Charset 1 means that the font names no character set, and the
// document's code page then applies.
struct FontEntry {
    QString name;
    int charset = 1;
};

// A colour table entry; set stays false when no component was given, as for the automatic colour,
// and AppendText then leaves the run without a colour.
struct ColorEntry {
    bool set = false;
    std::uint32_t value = 0;
};

// Groups nested deeper than this are read as part of the group that holds them.
constexpr size_t kMaxDepth = 4096;
// Letters past this length are consumed but not kept. The words the reader knows are all shorter,
// so a cut word cannot match one of them.
constexpr int kMaxWordLength = 32;

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Words that open a group whose content is not document text. The match is exact and
// case-sensitive, so a new destination must be listed here in full unless files mark it with \*.
bool IsSkippedDestination(const QByteArray& word)
{
    static const char* const kWords[] = {"pict",
                                         "info",
                                         "stylesheet",
                                         "header",
                                         "headerl",
                                         "headerr",
                                         "headerf",
                                         "footer",
                                         "footerl",
                                         "footerr",
                                         "footerf",
                                         "footnote",
                                         "annotation",
                                         "object",
                                         "objdata",
                                         "fldinst",
                                         "themedata",
                                         "colorschememapping",
                                         "latentstyles",
                                         "datastore",
                                         "xmlnstbl",
                                         "listtable",
                                         "listoverridetable",
                                         "rsidtbl",
                                         "generator",
                                         "bkmkstart",
                                         "bkmkend",
                                         "atnid",
                                         "atnauthor",
                                         "xe",
                                         "tc",
                                         "txe",
                                         "rxe",
                                         "filetbl",
                                         "revtbl",
                                         "userprops",
                                         "docvar",
                                         "nonshppict",
                                         "shp",
                                         "shpinst",
                                         "template",
                                         "printim",
                                         "blipuid",
                                         "comment",
                                         "title",
                                         "subject",
                                         "author",
                                         "operator",
                                         "keywords",
                                         "doccomm",
                                         "company",
                                         "buptim",
                                         "creatim",
                                         "revtim",
                                         "mmathPr",
                                         "pgdsctbl",
                                         "listtext",
                                         "pnseclvl",
                                         "falt",
                                         "panose",
                                         "fontemb",
                                         "fontfile",
                                         "private"};
    for (const char* w : kWords)
        if (word == w)
            return true;
    return false;
}

class Reader {
public:
    // The bottom state stands for text outside any group and is never popped, so State() has an
    // element even when the input has too many '}'. The bytes are held by reference and must
    // outlive the reader.
    explicit Reader(const QByteArray& bytes) : m_in(bytes) { m_stack.push_back(GroupState()); }

    TRtfDocument Read()
    {
        const qsizetype n = m_in.size();
        while (m_pos < n) {
            const char c = m_in.at(m_pos++);
            if (c == '{') {
                Flush();
                m_skipChars = 0;
                if (m_stack.size() < kMaxDepth)
                    m_stack.push_back(m_stack.back());
                else
                    ++m_overflow;
            } else if (c == '}') {
                // The text has to be decoded while the inner state is still on top; after the pop
                // it would get the format and the code page of the outer group.
                Flush();
                m_skipChars = 0;
                // Braces that were too deep to push are only counted, and as many closing braces
                // are used up here before a real pop, so the outer groups still end at the right
                // place.
                if (m_overflow > 0)
                    --m_overflow;
                else if (m_stack.size() > 1)
                    PopGroup();
            } else if (c == '\\') {
                ControlWord();
            } else if (c == '\r' || c == '\n') {
                // line ends in the file are not part of the text
            } else if (c == '\t') {
                Char(QLatin1Char('\t'));
            } else if (static_cast<unsigned char>(c) < 0x20) {
                // a stray control byte
            } else {
                Byte(c);
            }
        }
        Flush();
        // \par has already stored the paragraphs it ended. What is left is stored only if it has
        // runs, so "a\par" gives one paragraph and "a\par b" gives two, while empty paragraphs in
        // between are kept.
        if (!m_paragraph.Runs.isEmpty())
            m_doc.Paragraphs.append(m_paragraph);
        return m_doc;
    }

private:
    GroupState& State() { return m_stack.back(); }

    // Leaving the font table throws away a name that no ";" has ended, so it cannot run into the
    // next table. Groups inside the table keep the buffer.
    void PopGroup()
    {
        const Destination was = State().dest;
        m_stack.pop_back();
        if (was == Destination::FontTable && State().dest != Destination::FontTable)
            m_fontNameBuffer.clear();
    }

    // one piece of text: a byte in the current code page or a character
    void Byte(char c)
    {
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        const Destination dest = State().dest;
        if (dest == Destination::Skip)
            return;
        if (dest == Destination::ColorTable) {
            // A ";" ends the entry, also an empty one: ";\red255;" stores an unset entry 0 and
            // then entry 1 with the value 0x0000FF, so \cf1 is red.
            if (c == ';') {
                m_colors.push_back(m_color);
                m_color = ColorEntry();
            }
            return;
        }
        if (dest == Destination::FontTable && c == ';') {
            // The ";" ends a font name that may have come in several pieces. Flush puts the last
            // bytes into the buffer before the name is taken from it.
            Flush();
            FontEntry& entry = m_fonts[m_fontNumber];
            entry.name = m_fontNameBuffer.trimmed();
            m_fontNameBuffer.clear();
            return;
        }
        // The byte is only stored, because a lone byte may be half a character. Decoding waits for
        // the next Flush.
        m_bytes += c;
    }

    void Char(QChar c)
    {
        // Bytes gathered earlier come before this character, so they are decoded first to keep the
        // order of the text.
        Flush();
        const Destination dest = State().dest;
        if (dest == Destination::Text)
            AppendText(QString(c));
        else if (dest == Destination::FontTable)
            m_fontNameBuffer += c;
    }

    // The bytes gathered so far, decoded together (a character of a multi-byte code
    // page may come as two \'hh).
    void Flush()
    {
        if (m_bytes.isEmpty())
            return;
        const QString text = Decode(m_bytes, CodePage());
        m_bytes.clear();
        if (State().dest == Destination::Text)
            AppendText(text);
        else if (State().dest == Destination::FontTable)
            m_fontNameBuffer += text;
    }

    // In document text the charset of the current font decides, since \'hh bytes are coded in it.
    // Charsets 0 and 1, an unknown font and the font names themselves use the document's code
    // page, 1252 until \ansicpg changes it.
    int CodePage() const
    {
        const GroupState& s = m_stack.back();
        if (s.dest == Destination::Text && s.font >= 0) {
            const auto it = m_fonts.constFind(s.font);
            if (it != m_fonts.constEnd() && it->charset > 1)
                return CodePageForCharset(it->charset);
        }
        return m_codePage;
    }

    void AppendText(const QString& text)
    {
        if (text.isEmpty())
            return;
        const GroupState& s = m_stack.back();
        TRtfRun run;
        run.Bold = s.bold;
        run.Italic = s.italic;
        run.Underline = s.underline;
        // Font and colour numbers are looked up at the moment the text is added, so a table counts
        // only for text that follows it. A number that is not in the table gives the default
        // colour or font.
        if (s.color > 0 && size_t(s.color) < m_colors.size() && m_colors[size_t(s.color)].set) {
            run.HasColor = true;
            run.Color = m_colors[size_t(s.color)].value;
        }
        if (s.font >= 0) {
            const auto it = m_fonts.constFind(s.font);
            if (it != m_fonts.constEnd()) {
                run.FontName = it->name;
                run.FontCharset = it->charset;
            }
        }
        // The model has whole points, and half points are rounded up: \fs23 gives 12 and \fs25
        // gives 13.
        run.FontSize = s.halfPoints > 0 ? (s.halfPoints + 1) / 2 : 0;
        if (!m_paragraph.Runs.isEmpty() && m_paragraph.Runs.last().SameFormat(run)) {
            m_paragraph.Runs.last().Text += text;
        } else {
            run.Text = text;
            m_paragraph.Runs.append(run);
        }
    }

    // The paragraph is stored even without runs, which is how blank lines survive. The destination
    // is checked here because a backslash at a line end also leads here from inside a table or a
    // skipped group.
    void Paragraph()
    {
        Flush();
        if (State().dest != Destination::Text)
            return;
        m_doc.Paragraphs.append(m_paragraph);
        m_paragraph = TRtfParagraph();
    }

    void ControlWord()
    {
        const qsizetype n = m_in.size();
        // A backslash as the last byte of the input is dropped.
        if (m_pos >= n)
            return;
        const char c = m_in.at(m_pos);
        if (!IsLetter(c)) {
            ++m_pos;
            ControlSymbol(c);
            return;
        }
        QByteArray word;
        while (m_pos < n && IsLetter(m_in.at(m_pos))) {
            if (word.size() < kMaxWordLength)
                word += m_in.at(m_pos);
            ++m_pos;
        }
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        // The "-" is a sign only when a digit follows; otherwise it is left in place and read as
        // text.
        if (m_pos < n && m_in.at(m_pos) == '-' && m_pos + 1 < n && IsDigit(m_in.at(m_pos + 1))) {
            negative = true;
            ++m_pos;
        }
        while (m_pos < n && IsDigit(m_in.at(m_pos))) {
            hasParam = true;
            // The cap keeps the product from overflowing on long digit strings, and the clamp
            // below then brings the value into the range of int.
            param = std::min(param * 10 + (m_in.at(m_pos) - '0'), 1LL << 31);
            ++m_pos;
        }
        // One space belongs to the control word as its end; a second one is text.
        if (m_pos < n && m_in.at(m_pos) == ' ')
            ++m_pos;
        const int value = int(std::clamp(negative ? -param : param, -(1LL << 30), 1LL << 30));
        Word(word, hasParam, value);
    }

    void ControlSymbol(char c)
    {
        switch (c) {
            case '\'': {
                int value = 0, digits = 0;
                // Both digits are needed: \'e9 gives 14 * 16 + 9 = 233, while \'e before another
                // character is consumed and gives nothing. Byte() then counts it against a pending
                // fallback.
                while (digits < 2 && m_pos < m_in.size() && HexValue(m_in.at(m_pos)) >= 0) {
                    value = value * 16 + HexValue(m_in.at(m_pos));
                    ++m_pos;
                    ++digits;
                }
                if (digits == 2)
                    Byte(char(value));
                return;
            }
            case '\\':
            case '{':
            case '}': Byte(c); return;
            case '~': Unicode(0x00A0); return;
            case '_': Unicode(0x2011); return;
            case '*':
                // The group is skipped to its end whatever word follows, apart from \fonttbl and
                // \colortbl, which set a destination of their own. The pop brings the outer
                // destination back.
                Flush();
                State().dest = Destination::Skip;
                return;
            case '\r':
            case '\n': Paragraph(); return;
            default: return;  // "\-", "\|", "\:" and unknown symbols
        }
    }

    // A character given by number, counting against the fallback to skip.
    void Unicode(int code)
    {
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        Char(QChar(char16_t(code)));
    }

    void Word(const QByteArray& w, bool hasParam, int value)
    {
        GroupState& s = State();
        // a control word stands for one character of the fallback of \uN
        if (m_skipChars > 0 && w != "bin") {
            // \bin is exempt because its raw bytes have to be jumped over even inside a fallback.
            --m_skipChars;
            return;
        }
        if (w == "bin") {
            Flush();
            // The raw bytes may contain braces and backslashes, so they are jumped over before any
            // destination is looked at; reading them would upset the group stack. A length past
            // the end of the input stops at the end.
            const qsizetype skip = hasParam && value > 0 ? qsizetype(value) : 0;
            m_pos = std::min(m_in.size(), m_pos + skip);
            return;
        }
        if (w == "u") {
            if (!hasParam)
                return;
            // Undoes the signed form: -1279 + 65536 = 64257, U+FB01. A code outside 16 bits adds
            // no character, but its fallback is still skipped.
            const int code = value < 0 ? value + 65536 : value;
            if (code >= 0 && code <= 0xFFFF)
                Char(QChar(char16_t(code)));
            m_skipChars = std::max(0, s.uc);
            return;
        }
        if (w == "uc") {
            s.uc = hasParam ? std::clamp(value, 0, 16) : 1;
            return;
        }
        if (w == "fonttbl") {
            Flush();
            s.dest = Destination::FontTable;
            return;
        }
        if (w == "colortbl") {
            Flush();
            s.dest = Destination::ColorTable;
            // The table starts afresh, so the numbers of a second colour table do not continue
            // those of a first.
            m_colors.clear();
            m_color = ColorEntry();
            return;
        }
        if (IsSkippedDestination(w)) {
            Flush();
            s.dest = Destination::Skip;
            return;
        }
        if (s.dest == Destination::FontTable) {
            if (w == "f") {
                // \f begins a new entry here, while in document text it selects a font. The entry
                // is made at once, so the number is known even if no name follows.
                Flush();
                m_fontNumber = value;
                m_fontNameBuffer.clear();
                if (!m_fonts.contains(m_fontNumber))
                    m_fonts.insert(m_fontNumber, FontEntry());
            } else if (w == "fcharset") {
                m_fonts[m_fontNumber].charset = value;
            }
            return;
        }
        if (s.dest == Destination::ColorTable) {
            // Each component replaces its own byte only, so the three may come in any order and a
            // missing one stays 0.
            const std::uint32_t part = std::uint32_t(std::clamp(value, 0, 255));
            if (w == "red") {
                m_color.value = (m_color.value & 0xFFFF00) | part;
                m_color.set = true;
            } else if (w == "green") {
                m_color.value = (m_color.value & 0xFF00FF) | (part << 8);
                m_color.set = true;
            } else if (w == "blue") {
                m_color.value = (m_color.value & 0x00FFFF) | (part << 16);
                m_color.set = true;
            }
            return;
        }
        if (w == "ansicpg") {
            if (value > 0)
                m_codePage = value;
            return;
        }
        if (s.dest == Destination::Skip)
            return;

        // A switch without a number turns the format on, and so does any number but 0: \b and \b1
        // set bold, \b0 clears it.
        const bool on = !hasParam || value != 0;
        if (w == "par" || w == "sect" || w == "page" || w == "row") {
            Paragraph();
        } else if (w == "line") {
            Char(QLatin1Char('\n'));
        } else if (w == "tab" || w == "cell") {
            Char(QLatin1Char('\t'));
        } else if (w == "emdash") {
            Char(QChar(0x2014));
        } else if (w == "endash") {
            Char(QChar(0x2013));
        } else if (w == "bullet") {
            Char(QChar(0x2022));
        } else if (w == "lquote") {
            Char(QChar(0x2018));
        } else if (w == "rquote") {
            Char(QChar(0x2019));
        } else if (w == "ldblquote") {
            Char(QChar(0x201C));
        } else if (w == "rdblquote") {
            Char(QChar(0x201D));
        } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
            Char(QLatin1Char(' '));
        } else {
            // Flushing for unknown words too may split text that keeps its format; AppendText
            // joins the pieces again into one run.
            Flush();  // the format changes from here
            if (w == "b")
                s.bold = on;
            else if (w == "i")
                s.italic = on;
            else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulwave" ||
                     w == "ulth")
                s.underline = on;
            else if (w == "ulnone")
                s.underline = false;
            else if (w == "cf")
                s.color = std::max(0, value);
            else if (w == "f")
                s.font = hasParam ? value : -1;
            else if (w == "fs")
                s.halfPoints = hasParam ? std::max(0, value) : 0;
            else if (w == "plain") {
                s.bold = s.italic = s.underline = false;
                s.color = 0;
                s.font = -1;
                s.halfPoints = 0;
            }
            // every other word is left out
        }
    }

    const QByteArray& m_in;
    qsizetype m_pos = 0;
    std::vector<GroupState> m_stack;
    size_t m_overflow = 0;
    int m_skipChars = 0;
    int m_codePage = 1252;
    QByteArray m_bytes;

    QHash<int, FontEntry> m_fonts;
    int m_fontNumber = 0;
    QString m_fontNameBuffer;
    std::vector<ColorEntry> m_colors;
    ColorEntry m_color;

    TRtfDocument m_doc;
    TRtfParagraph m_paragraph;
};

}  // namespace

TRtfDocument ReadRtf(const QByteArray& bytes)
{
    return Reader(bytes).Read();
}

}  // namespace platform
