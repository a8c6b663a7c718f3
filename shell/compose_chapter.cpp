#include "shell/compose_chapter.h"

#include "engine/string_procs.h"
#include "engine/verse_text.h"
#include "platform/text_file.h"
#include "shell/catalogue.h"
#include "personal/memo_key.h"

#include <QStringBuilder>
#include <algorithm>
#include <optional>
#include <utility>

using engine::PartAfterSeparator;
using engine::RestoreFootnoteMarks;
using engine::ShowStrongs;
using engine::SplitVerse;
using engine::StripStrongs;
using engine::TBible;
using engine::TSortedStringList;
using engine::TVerseText;
using engine::WideReplaceInText;
using personal::FindMemo;
using personal::MemoKey;

namespace shell {

const QString BuiltInPageTemplate = QStringLiteral(
    "<h1>%HEAD%</h1>\r\n\r\n<font size=+1>\r\n%TEXT%\r\n</font>\r\n\r\n"
    "<A NAME=\"#endofchapterNMFHJAHSTDGF123\">"
    "<BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR>");

namespace {

// A verse of the second module without its number; its Strong's numbers are left out
// where it has them, and the other digits of its text stay.
QString SatelliteText(const TBible& second, const QString& line)
{
    if (second.StrongNumbers)
        return StripStrongs(line);
    QString text = line;
    return engine::WideSplitLeadingNumber(text, QString()).isEmpty() ? line : QLatin1Char(' ') + text;
}

const QString kTableStart =
    QStringLiteral("<table width=100% border=0 cellspacing=3 cellpadding=0><tr><td valign=top width=50%>");
const QString kEmptySecondColumn = QStringLiteral("</td><td valign=top width=50%></td></tr></table><p>");
const QString kCrLf = QStringLiteral("\r\n");

QString JoinLines(const QStringList& lines)
{
    QString out;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    out.reserve(size);
    for (const QString& line : lines) {
        out += line;
        out += kCrLf;
    }
    return out;
}

// ---- the parallel module ------------------------------------------------------------

// Loads the module checked in SatelliteMenu into SecondBook; false when it is not in
// the catalogue or cannot be loaded.
bool LoadSatellite(TSession& state)
{
    const TModuleEntry* module = state.Catalogue.FindByName(SatelliteChoice(state));
    if (!module)
        return false;
    try {
        state.SecondBook.LoadIniFile(ResolveModuleFile(state, module->ShortPath + QStringLiteral("\\setup.ini")));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The second column of a two-column page: for each verse of main's open chapter the
// verse of second that matches it through the common numbering. Once a chapter of
// second cannot be read the column stays empty.
class SatelliteColumn {
public:
    SatelliteColumn(const TBible& main, TBible& second, bool shown)
        : m_main(main), m_second(second), m_shown(shown), m_font(second.DesiredFontName)
    {
    }

    // What follows the cell of verse v of main: the cell of its satellite verse (or
    // an empty one) and the end of the row.
    QString RestOfRow(int v)
    {
        const std::optional<std::pair<int, int>> at = SatelliteVerse(v);
        if (!at)
            return kEmptySecondColumn;
        const auto [chapter, w] = *at;
        return QStringLiteral("</td><td valign=top width=50%><font size=1>") % QString::number(chapter) %
               QLatin1Char(':') % QString::number(w) % QStringLiteral("</font> <font face=") % m_font %
               QLatin1Char('>') % SatelliteText(m_second, m_second.Lines.at(w - 1)) %
               QStringLiteral("</font></td></tr></table><p>");
    }

private:
    // (chapter, verse) of second matching verse v of main, its chapter open in second;
    // nullopt when there is no such verse.
    std::optional<std::pair<int, int>> SatelliteVerse(int v)
    {
        if (!m_shown)
            return std::nullopt;
        int cb = 1, cc = 1, cv = 1;
        m_main.ModuleToCommon(m_main.CurBook, m_main.CurChapter, v, cb, cc, cv);
        int sb = 1, sc = 1, sv = 1;
        m_second.CommonToModule(cb, cc, cv, sb, sc, sv);
        try {
            if (!m_opened || m_second.CurBook != sb || m_second.CurChapter != sc) {
                m_opened = true;
                m_second.OpenChapter(sb, sc);
            }
        } catch (const std::exception&) {
            m_shown = false;
            return std::nullopt;
        }
        const int w = std::max(sv, 1);
        if (w > m_second.Lines.size())
            return std::nullopt;
        return std::make_pair(sc, w);
    }

    const TBible& m_main;
    TBible& m_second;
    bool m_shown;
    bool m_opened = false;
    const QString m_font;
};

// The row above the two columns of a parallel page: the name of each translation.
QString ColumnNames(const TBible& main, const TBible& second)
{
    const auto cell = [](const TBible& b) -> QString {
        return QStringLiteral("<th align=left valign=bottom width=50%><font face=") % b.DesiredFontName %
               QLatin1Char('>') % b.BibleName.toHtmlEscaped() % QStringLiteral("</font></th>");
    };
    return QStringLiteral("<table width=100% border=0 cellspacing=3 cellpadding=0><tr>") % cell(main) % cell(second) %
           QStringLiteral("</tr></table><p>");
}

// ---- one verse ------------------------------------------------------------------------

// How the verses of the page are shown.
struct VerseStyle {
    bool Bible = true;  // numbers are links to their verse
    bool RightToLeft = false;
    bool ModuleHasStrongs = false;
    bool StrongsShown = false;
};

// One verse entry as the page shows it.
struct PageVerse {
    QString Number;        // the printed number ("" when none)
    QString Text;          // footnote links in place of the notes, Strong's numbers as shown
    QString HeadingNotes;  // links of a note standing before the first numbered verse
};

QString FootnoteLink(const QString& n)
{
    return QStringLiteral("<a href=\"#footnote_") % n % QStringLiteral("\"><sup>[") % n % QStringLiteral("]</sup></a>");
}

QString FootnoteEntry(const QString& n, int anchor, const QString& note)
{
    return QStringLiteral("<a name=\"footnote_") % n % QStringLiteral("\"></a><a href=\"#") % QString::number(anchor) %
           QStringLiteral("\"><sup>[") % n % QStringLiteral("]</sup></a>") % note % QStringLiteral("<br/>");
}

// Renders the verses of one page in turn: footnotes are numbered through the page and
// listed in Footnotes(); each entry there links back to the anchor of its verse.
class VerseRenderer {
public:
    explicit VerseRenderer(const VerseStyle& style) : m_style(style) {}

    PageVerse Render(const QString& entry, int anchor)
    {
        TVerseText verse = SplitVerse(entry, m_style.RightToLeft);
        PageVerse out;
        out.Number = verse.Number;
        if (!out.Number.isEmpty())
            m_numberSeen = true;

        QStringList marks;
        for (const QString& note : std::as_const(verse.Notes)) {
            const QString n = QString::number(m_footnotes.size() + 1);
            m_footnotes.append(FootnoteEntry(n, anchor, note));
            marks.append(FootnoteLink(n));
        }

        // a note of the heading, in front of the first verse
        if (!m_numberSeen && !marks.empty()) {
            qsizetype probe = 0;
            const QString restored = RestoreFootnoteMarks(verse.Text, marks, probe);
            if (restored.startsWith(QStringLiteral("<a href"))) {
                out.HeadingNotes = restored;
                verse.Text.clear();
            }
        }

        if (m_style.Bible && !out.Number.isEmpty())
            out.Number = QStringLiteral("<a href=\"verse ") % out.Number % QStringLiteral("\"><sup>") % out.Number %
                         QStringLiteral("</sup></a>");

        qsizetype nextMark = 0;
        out.Text = RestoreFootnoteMarks(ShowStrongs(verse.Text, m_style.ModuleHasStrongs, m_style.StrongsShown), marks,
                                        nextMark);
        return out;
    }

    const QStringList& Footnotes() const { return m_footnotes; }

private:
    VerseStyle m_style;
    QStringList m_footnotes;  // entry n-1 is footnote n
    bool m_numberSeen = false;
};

// The anchored block of a verse. A blank follows a printed verse number in both
// layouts, so that the number does not touch the first word of the verse.
QString VerseBlock(int anchor, const QString& number, const QString& text, bool twoColumns)
{
    const bool blank = twoColumns || !number.isEmpty();
    return kCrLf % QStringLiteral("<a name=\"") % QString::number(anchor) % QStringLiteral("\">") % number %
           (blank ? QStringLiteral(" <F>") : QStringLiteral("<F>")) % text % QStringLiteral("</F>");
}

// A verse of the one-column layout: blanks in front of the verse go in front of its
// number.
QString OneColumnVerse(int anchor, PageVerse verse, const QString& verseBreak)
{
    while (verse.Text.startsWith(QStringLiteral("&nbsp;"))) {
        verse.Text.remove(0, 6);
        verse.Number.prepend(QStringLiteral("&nbsp;"));
    }
    return VerseBlock(anchor, verse.Number, verse.Text, false) + verseBreak;
}

// The memo of a verse in the memo colour; "" when the verse has none.
QString VerseMemo(const TSortedStringList& memos, const QString& key, const QString& color)
{
    const int i = FindMemo(memos, key);
    if (i < 0)
        return {};
    return QStringLiteral("<font color=") % color % QLatin1Char('>') % PartAfterSeparator(memos[i]) %
           QStringLiteral("</font>");
}

// ---- the page -------------------------------------------------------------------------

// The heading: the book's name alone for a book of one chapter or the chapter
// labelled 0, otherwise the passage (the chapter, or the range when verse2 is given);
// in HTML names when the book has one.
QString PageHeading(const TBible& main, int book, int chapter, int verse, int verse2)
{
    const bool htmlNames = !main.HTMLName[book].isEmpty();
    if (verse2 == 0 && (main.ChapterQty[book] == 1 || (main.ChapterZero && chapter == 1)))
        return htmlNames ? main.HTMLName[book] : main.FullName[book];
    const int v = verse2 != 0 ? verse : 1;
    return htmlNames ? main.HTMLPassageSignature(book, chapter, v, verse2)
                     : main.FullPassageSignature(book, chapter, v, verse2);
}

// The verses between two rules, then the footnote list.
QString PageText(const QString& verses, const QStringList& footnotes)
{
    QString text = QStringLiteral("<hr/>\r\n") % verses % QStringLiteral("\r\n<hr/>");
    for (const QString& note : footnotes) {
        text += note;
        text += kCrLf;
    }
    return text;
}

// The page template with its lines ended by CR LF, "%HEAD%" and "%TEXT%" filled in and
// the verse font marks turned into fonts of the given face.
QString FillPageTemplate(const QString& pageTemplate, const QString& heading, const QString& text,
                         const QString& fontName)
{
    QString html = JoinLines(platform::SplitLines(pageTemplate));
    WideReplaceInText(html, QStringLiteral("%HEAD%"), heading, false);
    WideReplaceInText(html, QStringLiteral("%TEXT%"), text, false);
    WideReplaceInText(html, QStringLiteral("<F>"), QStringLiteral("<font face=\"") + fontName + QStringLiteral("\">"),
                      true);
    WideReplaceInText(html, QStringLiteral("</F>"), QStringLiteral("</font>"), true);
    return html;
}

}  // namespace

void CorrectChapterNumbers(const TBible& main, int& book, int& chapter)
{
    book = std::clamp(book, 1, std::max(main.BookQty, 1));
    if (chapter < 0)
        chapter = 1;
    if (chapter > main.ChapterQty[book])
        chapter = main.ChapterQty[book];
}

void CorrectVerseNumbers(int verseQty, int& verse, int& verse2)
{
    if (verse > verseQty || verse < 1)
        verse = 1;
    if (verse2 > verseQty || verse2 < verse)
        verse2 = 0;
}

void OpenPassage(TBible& main, int& book, int& chapter, int& verse, int& verse2)
{
    CorrectChapterNumbers(main, book, chapter);
    try {
        main.OpenChapter(book, chapter);
    } catch (const std::exception&) {
        main.OpenChapter(1, 1);  // an error here reaches the caller
        book = 1;
        chapter = 1;
        verse = 1;
        verse2 = 0;
    }
    CorrectVerseNumbers(main.VerseQty, verse, verse2);
}

bool SatelliteFits(const TBible& main, const TBible& second, int book, int chapter)
{
    if (main.ChapterZero && chapter == 1)
        return false;
    if (book < 40 && main.OldTestament && !second.OldTestament)
        return false;
    // a module of 27 books is the New Testament alone
    if ((book > 39 || (book > 0 && main.BookQty == 27)) && main.NewTestament && !second.NewTestament)
        return false;
    return true;
}

QString PassageSignatureLine(const TSession& state, int book, int chapter, int verse, int verse2)
{
    const TBible& bible = state.MainBook;
    QString line = bible.BibleShortName + QLatin1Char(' ') + bible.FullPassageSignature(book, chapter, verse, verse2);
    if (!bible.Copyright.isEmpty())
        line += QStringLiteral("; \u00A9 ") + bible.Copyright;
    else
        line += QStringLiteral("; ") + state.Text(QStringLiteral("PublicDomainText"));
    return line;
}

TComposedPage ComposeChapter(TSession& state, int& book, int& chapter, int& verse, int& verse2)
{
    TComposedPage page;
    TBible& main = state.MainBook;
    if (main.BookQty == 0)
        return page;

    OpenPassage(main, book, chapter, verse, verse2);

    const bool twoColumns = main.Bible && SatelliteWanted(state);
    const bool satellite = twoColumns && LoadSatellite(state) && SatelliteFits(main, state.SecondBook, book, chapter);

    QString heading = PageHeading(main, book, chapter, verse, verse2);
    const QString title = QStringLiteral("<title>") + heading + QStringLiteral("</title>");

    const int first = verse2 >= 1 ? verse : 1;
    const int last = verse2 != 0 ? verse2 : main.VerseQty;
    state.FirstShownVerse = first;
    state.LastShownVerse = last;

    const QString verseBreak = main.NoForcedLineBreaks ? QString()
                               : main.Bible            ? QStringLiteral("<BR>")
                                                       : QStringLiteral("<P>");
    VerseRenderer renderer({main.Bible, main.BiDiMode == QStringLiteral("RL"), main.StrongNumbers, state.StrongsShown});
    SatelliteColumn column(main, state.SecondBook, satellite);

    QString verses;
    verses.reserve(64 * 1024);
    if (satellite)
        verses += ColumnNames(main, state.SecondBook) + kCrLf;
    for (int v = first; v <= last; ++v) {
        PageVerse shown = renderer.Render(v - 1 < main.Lines.size() ? main.Lines.at(v - 1) : QString(), v);
        heading += shown.HeadingNotes;
        if (!twoColumns) {
            verses += OneColumnVerse(v, std::move(shown), verseBreak);
        } else {
            verses += kTableStart;
            verses += VerseBlock(v, shown.Number, shown.Text, true);
            verses += column.RestOfRow(v);
            verses += kCrLf;
        }
        if (state.MemosShown) {
            const QString memo =
                VerseMemo(state.MemoList, MemoKey(main, main.CurBook, main.CurChapter, v), state.Settings.SelTextColor);
            if (!memo.isEmpty())
                verses += memo + verseBreak;
        }
    }

    const QString font = main.DesiredFontName.isEmpty() ? state.Settings.DefFontName : main.DesiredFontName;
    page.Html = title + FillPageTemplate(state.PageTemplate, heading, PageText(verses, renderer.Footnotes()), font);
    state.PageSource = platform::SplitLines(page.Html);

    page.Composed = true;
    page.BaseFolder = main.Path;
    page.Charset = main.DesiredFontCharset == -1 ? state.Settings.Charset : main.DesiredFontCharset;
    page.JumpToAnchor = verse2 == 0 && verse > 1 ? verse : 0;

    state.CurrentVerse = verse;

    const QString line = PassageSignatureLine(state, book, chapter, verse, verse2);
    page.TitleHint = line + QStringLiteral("   ");
    page.TitleCaption = page.TitleHint.size() >= 83 ? page.TitleHint.left(80) + QStringLiteral("...") : page.TitleHint;
    page.CopyrightHint = line;
    return page;
}

}  // namespace shell
