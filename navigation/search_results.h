#pragma once
// The search page's logic without a window: the query as it is searched, the options
// and the book set the page's controls give, one result line per hit with the found
// words marked, and the result pages with the links between them.
//
// Found words are marked with "<*>" and "</*>" in the result lines; a result page
// turns the marks into coloured text.
#include "engine/bible.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace navigation {

// The marks around a found word in a result line.
inline const QByteArray FoundMarkBefore = QByteArrayLiteral("<*>");
inline const QByteArray FoundMarkAfter = QByteArrayLiteral("</*>");

// Hits per page for "*" in the page-size box.
inline constexpr int AllResultsPageSize = 50000;

// ---- query, words, options -------------------------------------------------------------

// The query searched for the text typed: trimmed, reversed for a right-to-left module
// shown without Arabic support, every ".", ",", ";", "?" and double quote made a blank,
// trimmed again. "" when nothing is left to search.
QString SearchQuery(const QString& typed, bool reverse);

// The words to mark in the hits: the typed words (punctuation as in SearchQuery
// dropped), or the whole trimmed phrase as one entry for an exact phrase.
QStringList SearchWordsOf(const QString& typed, bool exactPhrase);

// The check boxes of the search page. Each box's checked state says the opposite of
// the engine's option of the same subject (a checked "whole words" box means no
// PartsOfWords, and so on).
struct TSearchBoxes {
    bool AtLeastOneWord = false;  // CBAll
    bool InOrder = false;         // CBPhrase
    bool WholeWords = false;      // CBParts
    bool CaseSensitive = false;   // CBCase
    bool ExactPhrase = false;     // CBExactPhrase
    bool IgnoreAccents = false;   // CBAccents
};
// The engine's options for the boxes; ExactPhrase never goes with PartsOfWords.
engine::TSearchOptions SearchOptionsOf(const TSearchBoxes& boxes);

// The hits per page of an entry of the page-size box ("50" … "300", "*"); 50 for an
// entry that is not a number.
int ResultsPageSizeOf(const QString& entry);

// ---- search ranges -------------------------------------------------------------------------

struct TSearchRange {
    QString Caption;
    engine::TBookSet Books;
};
// The ranges of the range box for a module: for a Bible with both testaments the
// named ranges (whole Bible, the testaments, their parts, the Apocrypha when the
// module has them), otherwise "all books"; then every book alone. text gives the
// interface text of a key ("SearchWholeBible", …).
QList<TSearchRange> SearchRanges(const engine::TBibleDescriptor& module,
                                 const std::function<QString(const QString&)>& text);

// ---- result lines ----------------------------------------------------------------------------

// Marks every occurrence of word in s (8-bit text of codePage), left to right and
// without overlap: before, the occurrence in s's own letters, after. Without
// caseSensitive the letters are compared lower-cased in codePage; with ignoreAccents
// they are compared without their accents. False (s unchanged) when word does not occur.
bool MarkWords(QByteArray& s, const QByteArray& word, const QByteArray& before, const QByteArray& after,
               bool caseSensitive, int codePage, bool ignoreAccents = false);

// The characters of s outside braces when there are any, else those inside; the
// braces themselves never ("}" outside a group is dropped).
QString TextOutsideBraces(const QString& s);

// What a result line needs to know besides the hit.
struct TResultLineOptions {
    bool StrongsShown = false;   // Strong's numbers stay in the text
    bool CaseSensitive = false;  // found words are compared with their case
    bool IgnoreAccents = false;  // found words are compared without their accents
    bool ArabicSupport = false;  // right-to-left text is shown as it is stored
};

// One result line for a hit (verseText: the verse as the engine reports it, 8-bit
// text of the module's code page, TextCodePage): a link to the verse with its short reference, then
// the verse text without markup and verse number, without Strong's numbers unless
// they are shown, with the words marked.
QString ResultLine(const engine::TBible& module, int book, int chapter, int verse, const QByteArray& verseText,
                   const QStringList& words, const TResultLineOptions& options);

// ---- the search as Find starts it --------------------------------------------------------------

// A search as it was asked for: what is searched, and what heads and marks its results.
// The window's search page and the command line both make it with SearchRequestOf, so
// one query means one search wherever it is typed.
struct TSearchRequest {
    QString Typed;  // the text typed (the results' heading)
    QString Query;  // what is searched (SearchQuery of Typed); "" when nothing is left
    engine::TSearchOptions Options = 0;
    engine::TBookSet Books;
    QStringList Words;  // the words marked in the result lines
    TResultLineOptions LineOptions;
};
// The search of typed in module with the search page's boxes over books; strongsShown:
// the result lines keep Strong's numbers.
TSearchRequest SearchRequestOf(const engine::TBible& module, const QString& typed, const TSearchBoxes& boxes,
                               const engine::TBookSet& books, bool strongsShown);

// ---- result pages -----------------------------------------------------------------------------

// Number of pages for count hits at pageSize a page.
int ResultsPageCount(int count, int pageSize);
// Up to this many pages each get a link; beyond it the links are the first page, the
// previous, the pages within kPagesAround of the one shown, the next and the last.
inline constexpr int kAllPageLinks = 9;
inline constexpr int kPagesAround = 2;
// The links between the pages: "from-to " for the page shown, a link to the others.
QString ResultsPageLinks(int count, int pageSize, int page);

struct TResultsPageRequest {
    QString Query;       // the text of the query box
    QString FontName;    // the module's font
    QString FoundColor;  // colour of found words ("#RRGGBB")
    int PageSize = 50;
    int Page = 1;
    QString NothingFound = QStringLiteral("Nothing found.");  // the line of an empty result
};
// The HTML of one result page; for no results, the first page says that nothing was
// found. None for a page that lies beyond the last.
std::optional<QString> ResultsPageHtml(const QStringList& results, const TResultsPageRequest& request);
// The same for count hits whose result lines lineAt gives (asked only for the lines of
// the page).
std::optional<QString> ResultsPageHtml(int count, const std::function<QString(int index)>& lineAt,
                                       const TResultsPageRequest& request);

// The anchor at the end of every result page.
inline const QString EndOfResultsAnchor = QStringLiteral("endofsearchresults");

// Page Down at the end and Page Up at the top of the result view turn the page.
struct TPageTurn {
    int Page = 0;        // the page to show (0: none)
    bool ToEnd = false;  // show it scrolled to its end
};
// key: Qt::Key_PageDown or Qt::Key_PageUp (other keys turn nothing); atEdge: the view
// did not scroll on the key (it stands at its end or its top).
TPageTurn PageTurnOnKey(int key, bool atEdge, int page);

}  // namespace navigation

namespace navigation {

// Find in page: the next occurrence of what in source after position from (1-based
// positions; 0: from the top), letter case ignored. The position of the hit, 0 when
// there is none.
int FindInPageForward(const QString& source, const QString& what, int from);
// The last occurrence of what before position from (0: none; the caller starts a
// new round from the top).
int FindInPageBackward(const QString& source, const QString& what, int from);

}  // namespace navigation
