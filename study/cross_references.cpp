/*
 * Looks up the references listed for one verse and renders each passage with a link.
 * ComposeCrossReferences loads the main module's descriptor into second, finds the book's file
 * with CrossReferenceFile, writes the head from the verse itself, then works through the list.
 * Each reference is parsed as an English address, converted to the module's numbering, clipped to
 * its chapter and read with PlainVerse. second moves from chapter to chapter meanwhile, so what
 * the head needs is read before the loop.
 */
#include "study/cross_references.h"

#include "engine/bible.h"
#include "engine/errors.h"
#include "engine/links_parser.h"
#include "engine/passage_command.h"
#include "engine/string_procs.h"
#include "platform/code_page.h"
#include "platform/paths.h"
#include "engine/key_value_file.h"

#include <QDir>
#include <QRegularExpression>

namespace study {

QString CrossReferenceFile(const QString& programPath, int englishBook)
{
    const QString folder = platform::ResolveCaseInsensitive(programPath, QStringLiteral("TSK"));
    // An empty path would make QDir list the current directory.
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    // Book 5 gives a pattern starting with 05_, as the number is padded to two digits.
    const QRegularExpression pattern(QStringLiteral("^%1_.*\\.ini$").arg(englishBook, 2, 10, QLatin1Char('0')),
                                     QRegularExpression::CaseInsensitiveOption);
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names)
        if (pattern.match(name).hasMatch())
            return dir.filePath(name);
    return {};
}

namespace {

// An entry of Lines without its leading number and without digits.
QString PlainVerse(const QString& entry, QString* number = nullptr)
{
    QString text = entry;
    const QString n = engine::WideSplitLeadingNumber(text, QString());
    if (number)
        *number = n;
    return engine::StripStrongs(text);
}

// The largest chapter or verse number a reference can name: no module has a book
// of more chapters or a chapter of more verses.
constexpr int kLargestNumber = 9999;

bool Holdable(int number)
{
    return number >= 0 && number <= kLargestNumber;
}

}  // namespace

std::optional<TCrossReferencePage> ComposeCrossReferences(const engine::TBible& mainBook, engine::TBible& second,
                                                          const QString& programPath, int verse)
{
    if (verse <= 0)
        verse = 1;
    // Passages are opened in second, so the chapter open in mainBook stays as it is.
    second.LoadIniFile(mainBook.IniFile);
    int eb = 0, ec = 0, ev = 0;
    mainBook.ModuleToEnglish(mainBook.CurBook, mainBook.CurChapter, verse, eb, ec, ev);
    const QString file = CrossReferenceFile(programPath, eb);
    if (file.isEmpty())
        return std::nullopt;
    engine::TKeyValueFile library;
    library.LoadIniFile(file);

    TCrossReferencePage page;
    second.OpenChapter(mainBook.CurBook, mainBook.CurChapter);
    // A verse beyond the end shows the last one; a chapter without lines gives 0 and an empty
    // text.
    page.Verse = std::min<int>(verse, int(second.Lines.size()));
    page.VerseText = page.Verse > 0 ? PlainVerse(second.Lines.at(page.Verse - 1)) : QString();
    const engine::TPassageCommand head{.Module = mainBook.ShortPath,
                                       .Book = mainBook.CurBook,
                                       .Chapter = mainBook.CurChapter,
                                       .Verse = page.Verse,
                                       .Numbers = 3};
    QString html =
        QStringLiteral("<a name=%1><a href=\"%2\">%3</a><br><font face=\"%4\">%5</font><p>")
            .arg(QString::number(page.Verse), head.Format(),
                 mainBook.ShortPassageSignature(mainBook.CurBook, mainBook.CurChapter, page.Verse, page.Verse),
                 mainBook.DesiredFontName, page.VerseText);

    const QString list = library.ReadSectionValue(QString::number(ec), QString::number(ev), QString());
    // A verse without references still gets a page, with dots in place of the list.
    if (list.isEmpty()) {
        html += QStringLiteral("<b>.............</b>");
    } else {
        QStringList refs;
        // The list is passed as bytes, so the code page must match the toUtf8 encoding.
        engine::ParseReferenceList(list.toUtf8(), refs, platform::Utf8CodePage);
        for (const QString& ref : refs) {
            int b0 = 0, c0 = 0, f0 = 0, l0 = 0;
            if (!second.ParseEnglishAddress(ref, b0, c0, f0, l0))
                continue;
            // numbers no module holds are no reference (and would overflow below)
            if (!Holdable(c0) || !Holdable(f0) || !Holdable(l0))
                continue;
            int cb = 0, cc = 0, cv = 0;
            engine::TBible::EnglishToCommon(b0, c0, f0, cb, cc, cv);
            int b = 0, c = 0, f = 0;
            if (!second.CommonToModule(cb, cc, cv, b, c, f))
                continue;
            // Only the first verse was converted; the last moves by the same shift: 3 to 5 with f
            // 4 becomes 4 to 6. This must be computed before f is raised from 0: 1 to 3 with f 0
            // gives 1 to 2.
            int l = l0 + (f - f0);
            if (f == 0)
                f = 1;
            // An l0 of 0 can land here: f0 3 and f 4 give l 1, raised to 4, a single verse.
            if (l < f)
                l = f;
            try {
                second.OpenChapter(b, c);
            } catch (const engine::ELumenveraError&) {
                continue;
            }
            const int count = int(second.Lines.size());
            if (count < f)
                continue;
            // A range running past the chapter is cut: 20 to 30 in a chapter of 25 verses reads 20
            // to 25, so at() does not run past the end of Lines.
            l = std::min(l, count);
            QString text;
            for (int v = f; v <= l; ++v) {
                QString n;
                const QString plain = PlainVerse(second.Lines.at(v - 1), &n);
                text += QLatin1Char(' ') + n + QLatin1Char(' ') + plain;
            }
            text = text.trimmed();
            // Trimming puts the first verse's number at the front, where it is split off; the
            // numbers of later verses stay inside the text.
            engine::WideSplitLeadingNumber(text, QString());

            TCrossReference r;
            r.Book = b;
            r.Chapter = c;
            r.First = f;
            r.Last = l;
            r.Signature = second.ShortPassageSignature(b, c, f, l);
            r.Text = text;
            const engine::TPassageCommand link{
                .Module = mainBook.ShortPath, .Book = b, .Chapter = c, .Verse = f, .Verse2 = f == l ? 0 : l};
            html += QStringLiteral("<a href=\"%1\">%2</a> <font face=\"%3\">%4</font><br>")
                        .arg(link.Format(), r.Signature, mainBook.DesiredFontName, text);
            page.References << r;
        }
    }
    page.Lines << html << QStringLiteral("</font><br><br>");
    return page;
}

}  // namespace study
