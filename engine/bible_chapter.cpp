// TBible: reading one chapter of a book file.
#include "engine/bible.h"
#include "engine/bible_held_book.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/text_file.h"

#include <QDateTime>
#include <QFileInfo>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace engine {

namespace {

// The book file that a module's FileLines was read from by OpenChapter, as it was
// then: a chapter of the same book is taken from FileLines again while the file is
// unchanged and FileLines still holds what was read (Lines shares its data).
struct THeldBook {
    int Book = 0;
    QString File;
    qint64 Size = -1;
    qint64 Modified = 0;  // ms since the epoch
    int CodePage = 0;
    QStringList Lines;
};

std::mutex g_heldMutex;
std::unordered_map<const TBible*, THeldBook>& HeldBooks()
{
    static std::unordered_map<const TBible*, THeldBook> held;
    return held;
}

// FileLines for book: kept from the last OpenChapter of this module, else read.
void ReadFileLines(TBible& bible, int book)
{
    const QString file = bible.BookFilePath(book);
    const QFileInfo info(file);
    const qint64 size = file.isEmpty() ? -1 : info.size();
    const qint64 modified = file.isEmpty() ? 0 : info.lastModified().toMSecsSinceEpoch();
    const int codePage = bible.TextCodePage();
    {
        const std::lock_guard<std::mutex> lock(g_heldMutex);
        auto it = HeldBooks().find(&bible);
        if (it != HeldBooks().end()) {
            const THeldBook& h = it->second;
            // the same chapter shown again, or another of the same book: no second read
            if (!file.isEmpty() && h.Book == book && h.File == file && h.Size == size && h.Modified == modified &&
                h.CodePage == codePage && !h.Lines.isEmpty() && h.Lines.constData() == bible.FileLines.constData())
                return;
            HeldBooks().erase(it);
        }
    }

    bible.FileLines.clear();
    // one copy at a time: the bytes go once decoded, the text once split
    QString text = platform::DecodeText(bible.ReadBookFile(book), codePage);
    bible.FileLines = platform::SplitLines(text);
    text = QString();
    if (file.isEmpty())
        return;
    const std::lock_guard<std::mutex> lock(g_heldMutex);
    HeldBooks()[&bible] = THeldBook{book, file, size, modified, codePage, bible.FileLines};
}

}  // namespace

void ForgetHeldBook(const TBible& bible)
{
    const std::lock_guard<std::mutex> lock(g_heldMutex);
    HeldBooks().erase(&bible);
}

void TBible::OpenChapter(int book, int chapter)
{
    Lines.clear();
    VerseQty = 0;
    // A book of the module has a file; one that cannot be read is reported by name.
    if (book >= 1 && book <= MaxBooks && !PathName[book].isEmpty())
        ReadFileLines(*this, book);
    else
        FileLines.clear();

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
