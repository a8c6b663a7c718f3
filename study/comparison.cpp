/*
 * Builds a table showing one verse in several translations. ComposeComparison puts the main
 * translation's row first, then loads each other descriptor in turn into the one object second,
 * converts the verse's address and opens the chapter there. ComparisonRow reads from whatever
 * chapter its module has open, so it must run after OpenChapter and before the next load.
 * ComparisonRowHtml turns the finished rows into links and text.
 */
#include "study/comparison.h"

#include "engine/bible.h"
#include "engine/errors.h"
#include "engine/passage_command.h"
#include "engine/string_procs.h"

namespace study {

TComparisonRow ComparisonRow(const engine::TBible& module, int verse, bool strongsShown)
{
    TComparisonRow row;
    row.ShortPath = module.ShortPath;
    row.Book = module.CurBook;
    row.Chapter = module.CurChapter;
    row.Verse = verse;
    row.BibleShortName = module.BibleShortName;
    row.Signature = module.ShortPassageSignature(row.Book, row.Chapter, verse, verse);
    row.FontName = module.DesiredFontName;
    // Verse 1 is at index 0. A verse outside the chapter leaves Text empty, while the row keeps
    // its reference.
    if (verse >= 1 && verse <= module.Lines.size()) {
        QString text = module.Lines.at(verse - 1);
        engine::WideSplitLeadingNumber(text, QString());
        row.Text = strongsShown || !module.StrongNumbers ? text : engine::StripStrongs(text);
    }
    return row;
}

QString ComparisonRowHtml(const TComparisonRow& row)
{
    const engine::TPassageCommand link{
        .Module = row.ShortPath, .Book = row.Book, .Chapter = row.Chapter, .Verse = row.Verse, .Verse2 = 0};
    return QStringLiteral(
               "<tr><td valign=top><a href=\"%1\">%2&nbsp;%3</a>&nbsp;</td>"
               "<td valign=top><font face=\"%4\">%5</font></td>")
        .arg(link.Format(), row.BibleShortName, row.Signature, row.FontName, row.Text);
}

std::optional<TComparison> ComposeComparison(const engine::TBible& mainBook, engine::TBible& second, int verse,
                                             const QStringList& descriptors, bool strongsShown)
{
    if (!mainBook.Bible)
        return std::nullopt;
    TComparison result;
    result.Rows << ComparisonRow(mainBook, verse, strongsShown);
    // Books 1 to 39 of the main module count as the Old Testament; the tests below depend on this
    // order of books.
    const bool oldTestamentBook = mainBook.CurBook < 40;
    for (const QString& descriptor : descriptors) {
        if (descriptor == mainBook.IniFile)
            continue;
        second.LoadIniFile(descriptor);
        if (oldTestamentBook && mainBook.OldTestament && !second.OldTestament)
            continue;
        if (!oldTestamentBook && mainBook.NewTestament && !second.NewTestament)
            continue;
        int cb = 0, cc = 0, cv = 0;
        mainBook.ModuleToCommon(mainBook.CurBook, mainBook.CurChapter, verse, cb, cc, cv);
        int b = 0, c = 0, v = 0;
        second.CommonToModule(cb, cc, cv, b, c, v);
        try {
            second.OpenChapter(b, c);
        } catch (const engine::ELumenveraError&) {
            continue;
        }
        // A chapter shorter than v is left out here; ComparisonRow would otherwise give a row with
        // a reference but no text.
        if (second.Lines.size() < v)
            continue;
        result.Rows << ComparisonRow(second, v, strongsShown);
    }
    // Rows has at least the main row, so first() is valid and the loop below starts at 1.
    result.Lines << QStringLiteral("<font size=+1><table>") << ComparisonRowHtml(result.Rows.first())
                 << QStringLiteral("<tr><td></td><td><hr width=100%></td></tr>");
    for (qsizetype i = 1; i < result.Rows.size(); ++i)
        result.Lines << ComparisonRowHtml(result.Rows.at(i));
    result.Lines << QStringLiteral("</table>");
    return result;
}

}  // namespace study
