// TBible: reading one chapter of a book file.
#include "engine/bible.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/text_file.h"

#include <optional>

namespace engine {

void TBible::OpenChapter(int book, int chapter)
{
    Lines.clear();

    FileLines.clear();
    VerseQty = 0;
    // A book of the module has a file; one that cannot be read is reported by name.
    if (book >= 1 && book <= MaxBooks && !PathName[book].isEmpty())
        FileLines = platform::SplitLines(platform::DecodeText(ReadBookFile(book), TextCodePage()));

    // Both markers are needed to find anything: an empty marker marks no line.
    const bool markers = !ChapterSign.isEmpty() && !VerseSign.isEmpty();
    const qsizetype count = FileLines.size();

    if (markers && chapter >= 1 && count > 0) {
        qsizetype i = -1;
        int chaptersSeen = 0;
        do {
            ++i;
            if (FileLines.at(i).contains(ChapterSign))
                ++chaptersSeen;
        } while (chaptersSeen != chapter && i < count - 1);

        if (chaptersSeen == chapter) {
            for (++i; i < count; ++i) {
                const QString& line = FileLines.at(i);
                if (line.contains(ChapterSign))
                    break;
                if (line.contains(VerseSign)) {
                    Lines.append(line);
                } else if (!Lines.isEmpty()) {
                    QString& last = Lines.last();
                    last += QLatin1Char(' ');
                    last += line;
                }
            }
            CurBook = book;
            CurChapter = chapter;
        }
    }

    if (BiDiMode == QLatin1String("RL") && !ArabicSupport) {
        for (QString& line : Lines)
            line = ReverseRuns(line);
    }

    if (Filtered && !Lines.isEmpty()) {
        // The verses go through the filter as one text, so a tag that runs on from
        // one verse into the next is one tag.
        qsizetype total = 0;
        for (const QString& line : std::as_const(Lines))
            total += line.size() + 2;
        QString joined;
        joined.reserve(total);
        for (const QString& line : std::as_const(Lines)) {
            joined += line;
            joined += QLatin1String("\r\n");
        }
        Lines = platform::SplitLines(FilterTags(joined, m_htmlFilter));
    }

    VerseQty = int(Lines.size());

    if (Lines.isEmpty())
        throw ELumenveraError(
            QStringLiteral("TBible.OpenChapter: Passage not found.\r\n\r\nIniFile = %1\r\nBook=%2 Chapter=%3")
                .arg(IniFile, QString::number(book), QString::number(chapter)));
}

}  // namespace engine
