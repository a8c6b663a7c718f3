#include "shell/compose_chapter.h"

#include "engine/string_procs.h"
#include "engine/verse_text.h"
#include "platform/text_file.h"
#include "shell/catalogue.h"
#include "personal/memo_key.h"

#include <QStringBuilder>
#include <algorithm>
#include <utility>

const QString BuiltInPageTemplate = QStringLiteral(
    "<h1>%HEAD%</h1>\r\n\r\n<font size=+1>\r\n%TEXT%\r\n</font>\r\n\r\n"
    "<A NAME=\"#endofchapterNMFHJAHSTDGF123\">"
    "<BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR>");

namespace {

const QString kTableStart = QStringLiteral(
    "<table width=100% border=0 cellspacing=3 cellpadding=0><tr><td valign=top width=50%>");
const QString kEmptySecondColumn = QStringLiteral("</td><td valign=top width=50%></td></tr></table><p>");
const QString kCrLf = QStringLiteral("\r\n");
// A blank follows a printed verse number in both layouts, so that the number does not
// touch the first word of the verse.
QString VerseBlock(int ordinal, const QString& number, const QString& text, bool twoColumns)
{
    const bool blank = twoColumns || !number.isEmpty();
    return kCrLf % QStringLiteral("<a name=\"") % QString::number(ordinal) % QStringLiteral("\">") % number
           % (blank ? QStringLiteral(" <F>") : QStringLiteral("<F>")) % text % QStringLiteral("</F>");
}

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

}  // namespace

QString PassageSignatureLine(const AppState& state, int book, int chapter, int verse, int verse2)
{
    const TBible& bible = state.MainBook;
    QString line = bible.BibleShortName + QLatin1Char(' ') + bible.FullPassageSignature(book, chapter, verse, verse2);
    if (!bible.Copyright.isEmpty())
        line += QStringLiteral("; \u00A9 ") + bible.Copyright;
    else
        line += QStringLiteral("; ") + state.Text(QStringLiteral("PublicDomainText"));
    return line;
}

ComposedPage ComposeChapter(AppState& state, int& book, int& chapter, int& verse, int& verse2)
{
    ComposedPage page;
    TBible& main = state.MainBook;
    TBible& second = state.SecondBook;
    if (main.BookQty == 0)
        return page;

    // correct the arguments
    book = std::clamp(book, 1, main.BookQty);
    if (chapter < 0)
        chapter = 1;
    if (chapter > main.ChapterQty[book])
        chapter = main.ChapterQty[book];

    try {
        main.OpenChapter(book, chapter);
    } catch (const std::exception&) {
        main.OpenChapter(1, 1);  // an error here reaches the caller
        book = 1;
        chapter = 1;
        verse = 1;
        verse2 = 0;
    }

    // the parallel module
    const bool twoColumns = main.Bible && SatelliteWanted(state);
    bool satellite = false;
    if (twoColumns) {
        const QString prefix = SatelliteChoice(state) + QStringLiteral(" $$$");
        for (const QString& ref : state.ModuleRefs) {
            if (!ref.startsWith(prefix))
                continue;
            const int p = ref.indexOf(QStringLiteral(" $$$ "));
            const QString folder = p < 0 ? QString() : ref.mid(p + 5);
            try {
                second.LoadIniFile(ResolveModuleFile(state, folder + QStringLiteral("\\setup.ini")));
                satellite = true;
            } catch (const std::exception&) {
                satellite = false;
            }
            break;
        }
        if (satellite) {
            if (main.CurBook < 40 && main.OldTestament && !second.OldTestament)
                satellite = false;
            if (main.CurBook > 39 && main.NewTestament && !second.NewTestament)
                satellite = false;
        }
    }

    // correct the verses against the chapter
    if (verse > main.VerseQty)
        verse = 1;
    if (verse2 > main.VerseQty || verse2 < verse)
        verse2 = 0;

    const QString verseBreak = main.NoForcedLineBreaks ? QString()
                               : main.Bible          ? QStringLiteral("<BR>")
                                                     : QStringLiteral("<P>");

    // heading and title
    const bool htmlNames = !main.HTMLName[book].isEmpty();
    auto signature = [&](int v, int v2) {
        return htmlNames ? main.HTMLPassageSignature(book, chapter, v, v2)
                         : main.FullPassageSignature(book, chapter, v, v2);
    };
    QString heading;
    if (verse2 != 0)
        heading = signature(verse, verse2);
    else if (main.ChapterQty[book] == 1 || (main.ChapterZero && chapter == 1))
        heading = htmlNames ? main.HTMLName[book] : main.FullName[book];
    else
        heading = signature(1, 0);
    const QString title = QStringLiteral("<title>") + heading + QStringLiteral("</title>");

    // the verses shown
    if (verse == 0)
        verse = 1;
    const int first = verse2 >= 1 ? verse : 1;
    const int last = verse2 != 0 ? verse2 : main.VerseQty;
    state.FirstShownVerse = first;
    state.LastShownVerse = last;

    if (satellite) {
        if (main.ChapterZero && chapter == 1)
            satellite = false;
        if (main.OldTestament && book < 40 && !second.OldTestament)
            satellite = false;
        if (main.NewTestament && ((book > 0 && main.BookQty == 27) || (book > 39 && main.BookQty >= 66))
            && !second.NewTestament)
            satellite = false;
    }
    bool satelliteOpened = false;

    const QString secondFont = second.DesiredFontName;
    QStringList footnotes;  // entry n-1 is footnote n
    int noteNumber = 0;
    bool printedNumberSeen = false;

    QString text;
    text.reserve(64 * 1024);
    for (int v = first; v <= last; ++v) {
        TVerseText verse = SplitVerse(v - 1 < main.Lines.size() ? main.Lines.at(v - 1) : QString(),
                                      main.BiDiMode == QStringLiteral("RL"));
        QString& s = verse.Text;
        QString number = verse.Number;
        if (!number.isEmpty())
            printedNumberSeen = true;

        // footnotes: the note goes to the list below the verses, a numbered mark stays
        QStringList marks;
        for (const QString& note : std::as_const(verse.Notes)) {
            ++noteNumber;
            const QString n = QString::number(noteNumber);
            footnotes.append(QStringLiteral("<a name=\"footnote_") % n % QStringLiteral("\"></a><a href=\"#")
                             % QString::number(v) % QStringLiteral("\"><sup>[") % n % QStringLiteral("]</sup></a>")
                             % note % QStringLiteral("<br/>"));
            marks.append(QStringLiteral("<a href=\"#footnote_") % n % QStringLiteral("\"><sup>[") % n
                         % QStringLiteral("]</sup></a>"));
        }
        qsizetype nextMark = 0;

        // a note of the heading, in front of the first verse
        if (!printedNumberSeen && !marks.empty()) {
            qsizetype probe = 0;
            const QString restored = RestoreFootnoteMarks(s, marks, probe);
            if (restored.startsWith(QStringLiteral("<a href"))) {
                heading += restored;
                s.clear();
            }
        }

        if (main.Bible && !number.isEmpty())
            number = QStringLiteral("<a href=\"verse ") % number % QStringLiteral("\"><sup>") % number
                     % QStringLiteral("</sup></a>");

        s = RestoreFootnoteMarks(ShowStrongs(s, main.StrongNumbers, state.StrongsShown), marks, nextMark);

        if (!twoColumns) {
            while (s.startsWith(QStringLiteral("&nbsp;"))) {
                s.remove(0, 6);
                number.prepend(QStringLiteral("&nbsp;"));
            }
            text += VerseBlock(v, number, s, false);
            text += verseBreak;
        } else {
            bool withText = false;
            int secondChapter = 0, w = 0;
            if (satellite) {
                int cb = 1, cc = 1, cv = 1;
                main.ModuleToCommon(main.CurBook, main.CurChapter, v, cb, cc, cv);
                int sb = 1, sc = 1, sv = 1;
                second.CommonToModule(cb, cc, cv, sb, sc, sv);
                try {
                    if (!satelliteOpened || second.CurBook != sb || second.CurChapter != sc) {
                        satelliteOpened = true;
                        second.OpenChapter(sb, sc);
                    }
                    secondChapter = sc;
                    w = std::max(sv, 1);
                    withText = w <= second.Lines.size();
                } catch (const std::exception&) {
                    satellite = false;
                }
            }
            text += kTableStart;
            text += VerseBlock(v, number, s, true);
            if (withText) {
                text += QStringLiteral("</td><td valign=top width=50%><font size=1>") % QString::number(secondChapter)
                        % QLatin1Char(':') % QString::number(w) % QStringLiteral("</font> <font face=")
                        % secondFont % QLatin1Char('>') % StripStrongs(second.Lines.at(w - 1))
                        % QStringLiteral("</font></td></tr></table><p>");
            } else {
                text += kEmptySecondColumn;
            }
            text += kCrLf;
        }

        if (state.MemosShown) {
            const int i = FindMemo(state.MemoList, MemoKey(main, main.CurBook, main.CurChapter, v));
            if (i >= 0) {
                text += QStringLiteral("<font color=") % state.Settings.SelTextColor % QLatin1Char('>')
                        % PartAfterSeparator(state.MemoList[i]) % QStringLiteral("</font>");
                text += verseBreak;
            }
        }
    }

    text = QStringLiteral("<hr/>\r\n") % text % QStringLiteral("\r\n<hr/>");
    for (const QString& note : footnotes) {
        text += note;
        text += kCrLf;
    }

    QString html = JoinLines(platform::SplitLines(state.PageTemplate));
    WideReplaceInText(html, QStringLiteral("%HEAD%"), heading, false);
    WideReplaceInText(html, QStringLiteral("%TEXT%"), text, false);

    const QString font = main.DesiredFontName.isEmpty() ? state.Settings.DefFontName : main.DesiredFontName;
    WideReplaceInText(html, QStringLiteral("<F>"), QStringLiteral("<font face=\"") + font + QStringLiteral("\">"),
                      true);
    WideReplaceInText(html, QStringLiteral("</F>"), QStringLiteral("</font>"), true);

    page.Html = title + html;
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
