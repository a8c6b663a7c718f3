// TBible: reading one chapter of a book file.
#include "engine/bible.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/text_file.h"

#include <QHash>
#include <mutex>
#include <optional>

namespace engine {

namespace {

// The book file decoded last and its lines. A module that opens a chapter of a file
// with the same bytes (another chapter of the book on screen, the page composed again,
// the window's module after a check of the same module) takes these lines and shares
// them: the book is decoded and split once, and held once.
struct THeldBook {
    QString File;
    int CodePage = 0;
    qsizetype Size = -1;
    size_t Hash = 0;
    QStringList Lines;
};

std::mutex g_heldMutex;
THeldBook& HeldBook()
{
    static THeldBook held;
    return held;
}

// FileLines for book: the lines held when the file still has the bytes they came from.
void ReadFileLines(TBible& bible, int book)
{
    bible.FileLines.clear();
    QByteArray bytes = bible.ReadBookFile(book);
    const QString file = bible.BookFilePath(book);
    const int codePage = bible.TextCodePage();
    const size_t hash = qHash(QByteArrayView(bytes));
    const qsizetype size = bytes.size();
    {
        const std::lock_guard<std::mutex> lock(g_heldMutex);
        const THeldBook& h = HeldBook();
        if (h.File == file && h.CodePage == codePage && h.Size == size && h.Hash == hash) {
            bible.FileLines = h.Lines;
            return;
        }
    }
    // one copy at a time: the bytes go once decoded, the text once split
    QString text = platform::DecodeText(bytes, codePage);
    bytes = QByteArray();
    bible.FileLines = platform::SplitLines(text);
    text = QString();
    const std::lock_guard<std::mutex> lock(g_heldMutex);
    // the book decoded before is let go (unless a module still holds it)
    HeldBook() = THeldBook{file, codePage, size, hash, bible.FileLines};
}

}  // namespace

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
