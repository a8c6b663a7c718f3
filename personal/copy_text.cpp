/*
 * Turns a range of verses of the open chapter into clipboard text, and that text into RTF.
 * CopiedVerse cleans one verse, BuildCopyText adds numbers or references and joins the verses, and
 * tags and surplus blanks go only from the joined text. BuildCopyRtf relies on the CR LF between
 * lines to find its paragraphs.
 */
#include "personal/copy_text.h"

#include "engine/bible.h"
#include "engine/string_procs.h"
#include "engine/verse_text.h"
#include "platform/rtf.h"

using engine::FilterTags;
using engine::FootnoteMark;
using engine::SplitVerse;
using engine::StripStrongs;
using engine::TBible;
using engine::TrimText;
using engine::TVerseText;
using engine::WideReplaceInText;

namespace personal {

namespace {

// The text of a verse as the page takes it apart, without number and notes. Strong's
// numbers that are shown stay as the module writes them ("world 2889,"), not spaced out
// as the links of the page.
QString CopiedVerse(const TBible& bible, int verse, bool strongsShown)
{
    // An empty verse still gets its number and line break in BuildCopyText.
    if (verse < 1 || verse > bible.Lines.size())
        return QString();
    TVerseText parts = SplitVerse(bible.Lines.at(verse - 1), false);
    parts.Text.remove(FootnoteMark);
    if (bible.StrongNumbers && !strongsShown)
        parts.Text = StripStrongs(parts.Text);
    return TrimText(parts.Text);
}

}  // namespace

QString BuildCopyText(const TBible& bible, int first, int last, const TCopyOptions& options, bool strongsShown)
{
    const int b = bible.CurBook;
    const int c = bible.CurChapter;
    const QString moduleName = bible.BibleShortName + QLatin1Char(' ');
    const QString crLf = QStringLiteral("\r\n");

    QString result;
    for (int v = first; v <= last; ++v) {
        QString t = CopiedVerse(bible, v, strongsShown);
        if (options.CopyVerseNumbers) {
            // ShortEachVerse takes the place of the plain number, "Gen1:3 text" and not "3 text",
            // so it shows only with CopyVerseNumbers on. The module name goes only with a
            // reference.
            if (options.AddReference && options.Reference == TCopyReference::ShortEachVerse) {
                t = bible.ShortPassageSignature(b, c, v, v) + QLatin1Char(' ') + t;
                if (options.AddModuleName)
                    t = moduleName + t;
            } else {
                t = QString::number(v) + QLatin1Char(' ') + t;
            }
        }
        if (options.AddLineBreaks)
            result += t + crLf;
        else
            result += QLatin1Char(' ') + t;
    }

    if (options.AddReference && options.Reference != TCopyReference::ShortEachVerse) {
        // With line breaks on, the text already ends in CR LF and the reference gets its own line;
        // otherwise a blank must part it from the last verse.
        result += options.AddLineBreaks ? QStringLiteral("(") : QStringLiteral(" (");
        if (options.AddModuleName)
            result += moduleName;
        result += options.Reference == TCopyReference::ShortAtEnd ? bible.ShortPassageSignature(b, c, first, last)
                                                                  : bible.FullPassageSignature(b, c, first, last);
        result += QLatin1Char(')');
    }

    result = FilterTags(result, QString());
    // The loop adds no CR LF in this mode, so this catches those inside the verses themselves.
    if (!options.AddLineBreaks)
        WideReplaceInText(result, crLf, QStringLiteral(" "), true);
    // A run of 8 blanks shrinks to 4, 2 and 1; a run of 9 goes to 5, 3 and 2, so longer runs can
    // leave more than one.
    for (int pass = 0; pass < 3; ++pass)
        WideReplaceInText(result, QStringLiteral("  "), QStringLiteral(" "), true);
    return result;
}

TCopyFont CopyFont(const TBible& bible, const QString& viewFontName, int viewFontSize, int charset)
{
    TCopyFont font;
    font.Name = bible.DesiredFontName.isEmpty() ? viewFontName : bible.DesiredFontName;
    font.Size = viewFontSize;
    font.Charset = bible.DesiredFontCharset == -1 ? charset : bible.DesiredFontCharset;
    return font;
}

QByteArray BuildCopyRtf(const QString& text, const TCopyFont& font)
{
    platform::TRtfDocument doc;
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // "a\r\nb\r\n" splits into a, b and an empty piece, which would become a blank paragraph. The
    // size check keeps the single empty line of an empty text.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : std::as_const(lines)) {
        platform::TRtfRun run;
        run.Text = line;
        run.FontName = font.Name;
        run.FontCharset = font.Charset;
        run.FontSize = font.Size;
        platform::TRtfParagraph paragraph;
        paragraph.Runs.append(run);
        doc.Paragraphs.append(paragraph);
    }
    return platform::WriteRtf(doc);
}

}  // namespace personal
