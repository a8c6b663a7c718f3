/*
 * Turns what the reader typed and ticked into a search request, and the hits into HTML pages of
 * results. SearchRequestOf gathers the query, the option bits and the words to mark; ResultLine
 * takes such words and builds the line of one hit, with FoundMarkBefore and FoundMarkAfter around
 * the matches. ResultsPageHtml joins the lines of a single page with links to the others, and
 * there the marks become font tags in the chosen colour. No result is kept between calls, so the
 * caller supplies the lines again for each page.
 */
#include "navigation/search_results.h"

#include "engine/passage_command.h"
#include "engine/string_procs.h"
#include "platform/code_page.h"

#include <QRegularExpression>
#include <algorithm>

using engine::TBookSet;
using engine::TrimText;

namespace navigation {

namespace {

bool IsQueryPunctuation(QChar c)
{
    return c == u'.' || c == u',' || c == u';' || c == u'?' || c == u'"';
}

// Blanks take the place of the punctuation instead of closing the gap, so "faith,hope" still gives
// two words.
QString PunctuationToBlanks(QString text)
{
    for (QChar& c : text)
        if (IsQueryPunctuation(c))
            c = u' ';
    return text;
}

// Book b is bit b - 1 of the set. Both ends are cut to the size of the set, and a range whose
// first book lies after its last, such as 67 to 66, gives an empty set.
TBookSet BookRange(int first, int last)
{
    TBookSet set;
    for (int b = std::max(first, 1); b <= std::min(last, int(set.size())); ++b)
        set.set(std::size_t(b - 1));
    return set;
}

// The verse number at the start of a verse, and the blanks after it.
QString WithoutLeadingNumber(const QString& text)
{
    // Only the digits 0 to 9 count, so "16 For God" becomes "For God" and a text without a number
    // is just trimmed.
    qsizetype n = 0;
    while (n < text.size() && text.at(n) >= u'0' && text.at(n) <= u'9')
        ++n;
    return TrimText(text.mid(n));
}

// A phrase whose words have Strong's numbers between them in the shown text: the
// whole stretch from the first word to the last is marked.
bool MarkPhraseAcrossNumbers(QString& text, const QString& phrase, bool caseSensitive)
{
    const QStringList words = phrase.split(u' ', Qt::SkipEmptyParts);
    // A single word has no gap that a number could stand in, so there is nothing to try.
    if (words.size() < 2)
        return false;
    QStringList parts;
    // Escaped so that a typed bracket or star is matched as itself and not read as part of the
    // pattern.
    for (const QString& w : words)
        parts << QRegularExpression::escape(w);
    // Between two words the pattern accepts blanks with any count of numbers among them: "God
    // created" matches "God 12 created" and also "God 12 34 created". The outer group captures the
    // whole stretch, so the replacement keeps the text's own letters and numbers.
    QRegularExpression re(QLatin1Char('(') + parts.join(QStringLiteral("(?:\\s+\\d+)*\\s+")) + QLatin1Char(')'));
    if (!caseSensitive)
        re.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    if (!text.contains(re))
        return false;
    const QString before = QString::fromLatin1(FoundMarkBefore);
    const QString after = QString::fromLatin1(FoundMarkAfter);
    text.replace(re, before + QStringLiteral("\\1") + after);
    return true;
}

}  // namespace

// ---- query, words, options ---------------------------------------------------------------

QString SearchQuery(const QString& typed, bool reverse)
{
    QString query = TrimText(typed);
    if (reverse)
        query = engine::ReverseText(query);
    // The second trim is needed because punctuation at either end has just become a blank:
    // "faith." turns into "faith " and then "faith".
    return TrimText(PunctuationToBlanks(query));
}

QStringList SearchWordsOf(const QString& typed, bool exactPhrase)
{
    QStringList words;
    QString rest = TrimText(PunctuationToBlanks(typed));
    if (exactPhrase) {
        if (!rest.isEmpty())
            words << rest;
        return words;
    }
    // The loop ends because CutFirstWord takes each word out of rest.
    while (!rest.isEmpty()) {
        const QString word = engine::CutFirstWord(rest);
        if (!word.isEmpty())
            words << word;
    }
    return words;
}

// Four of the boxes name the strict choice while their bits name the loose one, so a bit is set
// when its box is clear. With no box ticked the result is PartsOfWords, AllWords, AnyOrder and
// IgnoreCase together.
engine::TSearchOptions SearchOptionsOf(const TSearchBoxes& boxes)
{
    engine::TSearchOptions o = 0;
    if (!boxes.WholeWords)
        o |= engine::PartsOfWords;
    if (!boxes.AtLeastOneWord)
        o |= engine::AllWords;
    if (!boxes.InOrder)
        o |= engine::AnyOrder;
    if (!boxes.CaseSensitive)
        o |= engine::IgnoreCase;
    if (boxes.IgnoreAccents)
        o |= engine::IgnoreAccents;
    // Comes last because it has to take away PartsOfWords, which a clear WholeWords box may have
    // set above.
    if (boxes.ExactPhrase) {
        o |= engine::ExactPhrase;
        o &= engine::TSearchOptions(~engine::PartsOfWords);
    }
    return o;
}

TSearchRequest SearchRequestOf(const engine::TBible& module, const QString& typed, const TSearchBoxes& boxes,
                               const engine::TBookSet& books, bool strongsShown)
{
    // a right-to-left module shown without Arabic support keeps its text turned round
    const bool reverse = module.BiDiMode == QLatin1String("RL") && !module.ArabicSupport;
    TSearchRequest r;
    r.Typed = typed;
    r.Query = SearchQuery(typed, reverse);
    r.Options = SearchOptionsOf(boxes);
    r.Books = books;
    // The words keep the typed letter order even when Query is reversed, since ResultLine turns
    // the stored text round before it marks them.
    r.Words = SearchWordsOf(typed, boxes.ExactPhrase);
    r.LineOptions.StrongsShown = strongsShown;
    r.LineOptions.CaseSensitive = boxes.CaseSensitive;
    r.LineOptions.IgnoreAccents = boxes.IgnoreAccents;
    r.LineOptions.ArabicSupport = module.ArabicSupport;
    return r;
}

int ResultsPageSizeOf(const QString& entry)
{
    const QString e = TrimText(entry);
    if (e == QLatin1String("*"))
        return AllResultsPageSize;
    bool ok = false;
    const int n = e.toInt(&ok);
    // Text that is no number, zero and negative numbers all give 50.
    return ok && n > 0 ? n : 50;
}

// ---- search ranges --------------------------------------------------------------------------

QList<TSearchRange> SearchRanges(const engine::TBibleDescriptor& module,
                                 const std::function<QString(const QString&)>& text)
{
    QList<TSearchRange> ranges;
    // Capped so that the index into FullName below stays within MaxBooks.
    const int books = std::min(module.BookQty, engine::TBibleDescriptor::MaxBooks);
    if (module.Bible && module.OldTestament && module.NewTestament) {
        struct Named {
            const char* key;
            int first;
            int last;
        };
        // The numbers suppose the 66-book order, with the Old Testament in 1 to 39 and the New in
        // 40 to 66. The last five groups split the same 66 books without gap or overlap.
        static const Named named[] = {
            {"SearchWholeBible", 1, 66}, {"SearchOT", 1, 39},  {"SearchNT", 40, 66}, {"SearchPT", 1, 5},
            {"SearchHP", 6, 22},         {"SearchPR", 23, 39}, {"SearchGA", 40, 44}, {"SearchER", 45, 66},
        };
        for (const Named& n : named)
            ranges.append(TSearchRange{text(QString::fromLatin1(n.key)), BookRange(n.first, n.last)});
        if (module.Apocrypha)
            ranges.append(TSearchRange{text(QStringLiteral("SearchAP")), BookRange(67, books)});
    } else {
        ranges.append(TSearchRange{text(QStringLiteral("SearchAllBooks")), BookRange(1, books)});
    }
    for (int b = 1; b <= books; ++b)
        ranges.append(TSearchRange{module.FullName[std::size_t(b)], BookRange(b, b)});
    return ranges;
}

// ---- result lines -------------------------------------------------------------------------------

namespace {

// Matches are looked for in folded copies, but the pieces are cut from s at the same positions, so
// the reader's capitals and accents survive.
bool MarkWideWords(QString& s, const QString& word, const QString& before, const QString& after, bool caseSensitive,
                   bool ignoreAccents)
{
    QString text = s;
    QString w = word;
    if (!caseSensitive) {
        text = text.toCaseFolded();
        w = w.toCaseFolded();
    }
    if (ignoreAccents) {
        text = platform::FoldAccents(text);
        w = platform::FoldAccents(w);
    }
    // Positions carry over only while both texts have the same length. If folding made 10
    // characters into 11, a match at 7 could point at another letter of s, so the comparison goes
    // back to the exact text and word.
    if (text.size() != s.size()) {
        text = s;
        w = word;
    }
    qsizetype at = text.indexOf(w);
    // An empty word would be found at 0 again and again without moving on, so it is refused before
    // the loop.
    if (w.isEmpty() || at < 0)
        return false;
    QString out;
    qsizetype from = 0;
    while (at >= 0) {
        out += s.mid(from, at - from) + before + s.mid(at, w.size()) + after;
        from = at + w.size();
        at = text.indexOf(w, from);
    }
    s = out + s.mid(from);
    return true;
}

}  // namespace

bool MarkWords(QByteArray& s, const QByteArray& word, const QByteArray& before, const QByteArray& after,
               bool caseSensitive, int codePage, bool ignoreAccents)
{
    // Guards the loop below, which moves on by the length of the word.
    if (word.isEmpty())
        return false;
    if (!platform::IsSingleByteCodePage(codePage)) {
        // letters of several bytes: compared as wide text, where a letter without its
        // case or accents keeps its length
        QString wide = platform::Decode(s, codePage);
        if (!MarkWideWords(wide, platform::Decode(word, codePage), QString::fromLatin1(before),
                           QString::fromLatin1(after), caseSensitive, ignoreAccents))
            return false;
        // Written back only after a match, so s is unchanged when the function returns false.
        s = platform::Encode(wide, codePage);
        return true;
    }
    QByteArray text = s;
    QByteArray w = word;
    if (!caseSensitive) {
        text = platform::LowerBytes(text, codePage);
        w = platform::LowerBytes(w, codePage);
    }
    if (ignoreAccents) {
        text = platform::FoldAccentBytes(text, codePage);
        w = platform::FoldAccentBytes(w, codePage);
    }
    // positions are found in the copies: a code page whose lower case (or letters
    // without accents) change the length compares as it is
    if (text.size() != s.size()) {
        text = s;
        w = word;
    }
    qsizetype at = text.indexOf(w);
    if (at < 0)
        return false;
    QByteArray out;
    out.reserve(s.size() + 16);
    qsizetype from = 0;
    // Matches do not overlap, as the search resumes after the last one: "aa" in "aaa" is marked
    // once, at 0, and the third letter is copied as the tail.
    while (at >= 0) {
        out += s.mid(from, at - from);
        out += before;
        out += s.mid(at, w.size());
        out += after;
        from = at + w.size();
        at = text.indexOf(w, from);
    }
    out += s.mid(from);
    s = out;
    return true;
}

// Collects the text inside and outside the braces separately: "{a}b" gives "b", while "{abc}"
// gives "abc" so that the line does not come out empty. The flag does not count depth; the first
// closing brace ends the group.
QString TextOutsideBraces(const QString& s)
{
    QString outside;
    QString inside;
    bool inGroup = false;
    for (const QChar c : s) {
        if (c == u'{') {
            inGroup = true;
        } else if (c == u'}') {
            inGroup = false;
        } else if (inGroup) {
            inside.append(c);
        } else {
            outside.append(c);
        }
    }
    return outside.isEmpty() ? inside : outside;
}

QString ResultLine(const engine::TBible& module, int book, int chapter, int verse, const QByteArray& verseText,
                   const QStringList& words, const TResultLineOptions& options)
{
    const int codePage = module.TextCodePage();
    // The order of the steps counts. Tags go first, so that a verse number wrapped in them stands
    // at the front of the text when WithoutLeadingNumber looks for it.
    QString text = engine::FilterTags(platform::Decode(verseText, codePage), QString());
    if (module.StrongNumbers && !options.StrongsShown)
        text = engine::StripStrongs(text);
    text = WithoutLeadingNumber(text);
    if (module.BiDiMode == QLatin1String("RL")) {
        // Braces are dealt with before the text is turned round, because afterwards each closing
        // brace would come ahead of its opening one.
        text = TextOutsideBraces(text);
        if (!options.ArabicSupport)
            text = engine::ReverseText(text);
    }

    // the words are marked in the module's own code page, where the hit's letters are
    // the module's letters whatever the system's code page
    QByteArray marked = platform::Encode(text, codePage);
    const bool strongsInText = module.StrongNumbers && options.StrongsShown;
    QStringList acrossNumbers;
    for (const QString& word : words) {
        const QByteArray w = platform::Encode(word, codePage);
        // MarkWords runs for each word; only when it finds nothing, and the numbers are in the
        // text, is the word kept for the second pass.
        if (!MarkWords(marked, w, FoundMarkBefore, FoundMarkAfter, options.CaseSensitive, codePage,
                       options.IgnoreAccents) &&
            strongsInText)
            acrossNumbers << word;
    }
    // The second pass uses a regular expression, which works on the decoded text and not on bytes.
    text = platform::Decode(marked, codePage);
    for (const QString& phrase : acrossNumbers)
        MarkPhraseAcrossNumbers(text, phrase, options.CaseSensitive);

    const engine::TPassageCommand link{
        .Module = module.ShortPath, .Book = book, .Chapter = chapter, .Verse = verse, .Verse2 = 0};
    // All four values go into one arg call, which fills the places in a single pass, so a "%1"
    // inside the verse text is left as it is.
    return QStringLiteral("<a href=\"%1\">%2</a> <font face=\"%3\">%4</font><br>")
        .arg(link.Format(), module.ShortPassageSignature(book, chapter, verse, verse), module.DesiredFontName, text);
}

// ---- result pages ----------------------------------------------------------------------------------

int ResultsPageCount(int count, int pageSize)
{
    if (count <= 0 || pageSize <= 0)
        return 0;
    // Rounds up: with 50 to a page, 100 hits give 149 / 50 = 2 pages and 101 hits give 150 / 50 =
    // 3.
    return (count + pageSize - 1) / pageSize;
}

QString ResultsPageLinks(int count, int pageSize, int page)
{
    QString links;
    const int pages = ResultsPageCount(count, pageSize);
    // Adds one page as its range of hits. With 120 hits, 50 to a page, page 3 reads 101-120, the
    // last page ending at the count. The page shown is plain text; the others link to their bare
    // page number.
    const auto item = [&](int i) {
        const int from = (i - 1) * pageSize + 1;
        const int to = i == pages ? count : i * pageSize;
        if (i == page)
            links += QStringLiteral("%1-%2 ").arg(from).arg(to);
        else
            links += QStringLiteral("<a href=\"%1\">%2-%3</a> ").arg(i).arg(from).arg(to);
    };
    if (pages <= kAllPageLinks) {
        for (int i = 1; i <= pages; ++i)
            item(i);
        return links;
    }
    // many pages: first, previous, the pages around the one shown, next, last
    const int low = std::clamp(page - kPagesAround, 1, pages);
    const int high = std::clamp(page + kPagesAround, 1, pages);
    if (page > 1)
        links += QStringLiteral("<a href=\"%1\">&laquo;</a> ").arg(page - 1);
    if (low > 1)
        item(1);
    // With low at 2, page 1 directly precedes the window and no dots are needed; from 3 on at
    // least one page is left out. The end of the row mirrors this with pages - 1.
    if (low > 2)
        links += QStringLiteral("&hellip; ");
    for (int i = low; i <= high; ++i)
        item(i);
    if (high < pages - 1)
        links += QStringLiteral("&hellip; ");
    if (high < pages)
        item(pages);
    if (page < pages)
        links += QStringLiteral("<a href=\"%1\">&raquo;</a> ").arg(page + 1);
    return links;
}

std::optional<QString> ResultsPageHtml(const QStringList& results, const TResultsPageRequest& request)
{
    // Adapts a ready list to the version below, which asks for lines by index.
    return ResultsPageHtml(
        int(results.size()), [&results](int k) { return results.at(k); }, request);
}

std::optional<QString> ResultsPageHtml(int count, const std::function<QString(int index)>& lineAt,
                                       const TResultsPageRequest& request)
{
    const int n = count;
    // A size of zero or less becomes 1, so the page always has room for a line and the links have
    // a valid divisor.
    const int size = std::max(request.PageSize, 1);
    const int page = request.Page;
    if (n == 0 && page == 1) {
        // the query searched, and that it found nothing, in place of the last results
        return QStringLiteral("<b>\"<font face=\"%1\">%2</font>\"</b> (0) <p>\n%3\n<a name=\"%4\"><p>")
            .arg(request.FontName, request.Query.toHtmlEscaped(), request.NothingFound.toHtmlEscaped(),
                 EndOfResultsAnchor);
    }
    // No value means there is no such page. With 100 hits and 50 to a page, page 2 passes since
    // 100 is above 50, while page 3 fails at 100 <= 100. The product is taken in 64 bits because a
    // large page number could overflow an int.
    if (n == 0 || page < 1 || qint64(n) <= qint64(page - 1) * size)
        return std::nullopt;

    const QString links = ResultsPageLinks(n, size, page);
    QStringList lines;
    lines << QStringLiteral("<b>\"<font face=\"%1\">%2</font>\"</b> (%3) <p>")
                 .arg(request.FontName, request.Query.toHtmlEscaped())
                 .arg(n);
    lines << links;
    const int first = (page - 1) * size;
    const int last = std::min(page * size, n);
    // lineAt is called just for the hits of this page, so a caller can build lines on demand. Page
    // 2 of 120 hits at 50 each asks for indexes 50 to 99 and numbers them 51 to 100.
    for (int k = first; k < last; ++k)
        lines << QStringLiteral("<font size=-1>%1.</font> ").arg(k + 1) + lineAt(k);
    lines << QStringLiteral("<a name=\"%1\"><p>").arg(EndOfResultsAnchor) + links + QStringLiteral("<br><p>");

    QString html = lines.join(QLatin1Char('\n'));
    // Done on the joined page, so the lines themselves carry no colour and can be reused when it
    // changes.
    html.replace(QString::fromLatin1(FoundMarkBefore), QStringLiteral("<font color=%1>").arg(request.FoundColor));
    html.replace(QString::fromLatin1(FoundMarkAfter), QStringLiteral("</font>"));
    return html;
}

TPageTurn PageTurnOnKey(int key, bool atEdge, int page)
{
    if (!atEdge)
        return {};
    // The page after is not checked against the last one here; ResultsPageHtml returns no value
    // for a page past the end.
    if (key == Qt::Key_PageDown)
        return {page + 1, false};
    if (key == Qt::Key_PageUp && page > 1)
        return {page - 1, true};
    return {};
}

}  // namespace navigation

namespace navigation {

// Gives the position counted from 1, with 0 for no match, while from is the number of characters
// to skip. The last result can thus be passed back to continue: "abc" in "abcabc" gives 1 from 0,
// then 4 from 1, then 0 from 4.
int FindInPageForward(const QString& source, const QString& what, int from)
{
    if (what.isEmpty() || from < 0)
        return 0;
    const qsizetype at = source.toLower().indexOf(what.toLower(), from);
    return at < 0 ? 0 : int(at) + 1;
}

int FindInPageBackward(const QString& source, const QString& what, int from)
{
    if (what.isEmpty() || from <= 1)
        return 0;
    // Only the text before position from, counted from 1, is searched, so a match has to end ahead
    // of it: in "abcabc", from 4 leaves "abc" and gives 1. The last match in that part is the
    // nearest one going back.
    const qsizetype at = source.left(from - 1).toLower().lastIndexOf(what.toLower());
    return at < 0 ? 0 : int(at) + 1;
}

}  // namespace navigation
