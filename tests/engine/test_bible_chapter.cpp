// Reading chapters out of book files (the fixture module tests/fixtures/modules/tiny).
#include "engine/bible.h"
#include "engine/errors.h"
#include "test_bible_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>

using biblestest::CodePageScope;
using biblestest::TinyModule;
using biblestest::WriteModule;

using namespace engine;

namespace {

QString NotFound(const QString& ini, int book, int chapter)
{
    return QStringLiteral("TBible.OpenChapter: Passage not found.\r\n\r\nIniFile = %1\r\nBook=%2 Chapter=%3")
        .arg(ini, QString::number(book), QString::number(chapter));
}

// Runs OpenChapter and gives back the message of its error ("" when there is none).
QString OpenError(TBible& bible, int book, int chapter)
{
    try {
        bible.OpenChapter(book, chapter);
    } catch (const ELumenveraError& e) {
        return e.Message();
    }
    return QString();
}

}  // namespace

TEST(BibleChapter, VersesOfEachChapter)
{
    struct Case {
        int chapter;
        QStringList filtered;
        QStringList raw;
    };
    const Case cases[] = {
        // a verse running over three lines; tags outside the list go, their text stays
        {1,
         {QStringLiteral("1 In the <b>beginning</b> red words."),
          QStringLiteral("2 A verse that runs on over three lines."),
          QStringLiteral("3 Kept <ol type=\"I\"><li>item</li></ol> and dropped <br/>.")},
         {QStringLiteral("<p>1 In the <b>beginning</b> <font color=\"red\">red</font> words."),
          QStringLiteral("<p>2 A verse that runs on over three lines."),
          QStringLiteral("<p>3 Kept <ol type=\"I\"><li>item</li></ol> and <a href=\"x\">dropped</a> <br/><br>.")}},
        // headings between the chapter line and the first verse are not verses
        {2,
         {QStringLiteral("1 After the headings."), QStringLiteral("2 Second verse.")},
         {QStringLiteral("<p>1 After the headings."), QStringLiteral("<p>2 Second verse.")}},
        // a tag that runs from one verse into the next is one tag: dropped, the two
        // verses become one
        {3,
         {QStringLiteral("1 Ends with a tag that 2 size=\"2\"> runs into the next verse."), QStringLiteral("3 Third.")},
         {QStringLiteral("<p>1 Ends with a tag that <font"),
          QStringLiteral("<p>2 size=\"2\"> runs into the next verse."), QStringLiteral("<p>3 Third.")}},
        // two verse marks on one line make one verse; a line with both marks ends
        // the chapter
        {4,
         {QStringLiteral("1 Only verse of chapter four. 1a a second mark on the same line")},
         {QStringLiteral("<p>1 Only verse of chapter four. <p>1a a second mark on the same line")}},
        // the chapter line itself is no verse, though it carries a verse mark
        {5, {QStringLiteral("2 Verse under chapter five.")}, {QStringLiteral("<p>2 Verse under chapter five.")}},
    };
    TBible bible;
    bible.LoadIniFile(TinyModule());
    for (const Case& c : cases) {
        bible.Filtered = true;
        bible.OpenChapter(1, c.chapter);
        EXPECT_EQ(bible.Lines, c.filtered) << "chapter " << c.chapter;
        EXPECT_EQ(bible.VerseQty, c.filtered.size()) << "chapter " << c.chapter;
        EXPECT_EQ(bible.CurBook, 1);
        EXPECT_EQ(bible.CurChapter, c.chapter);

        bible.Filtered = false;
        bible.OpenChapter(1, c.chapter);
        EXPECT_EQ(bible.Lines, c.raw) << "chapter " << c.chapter << " unfiltered";
        EXPECT_EQ(bible.VerseQty, c.raw.size()) << "chapter " << c.chapter;
    }
}

TEST(BibleChapter, FileLinesHoldTheWholeBook)
{
    TBible bible;
    bible.LoadIniFile(TinyModule());
    bible.OpenChapter(1, 2);
    ASSERT_EQ(bible.FileLines.size(), 24);
    EXPECT_EQ(bible.FileLines.first(), QStringLiteral("<html><body>"));
    EXPECT_EQ(bible.FileLines.last(), QStringLiteral("</body></html>"));
}

// A book is decoded once: another chapter of it, the same one again, or a second module
// opening the same file share the lines already made; a file whose bytes changed is
// read anew, whatever its size and time say.
TEST(BibleChapter, TheSameBookFileIsDecodedOnceAndShared)
{
    const QByteArray first = "<h4>1\n<p>1 old one\n<h4>2\n<p>1 old two\n";
    const QByteArray same = "<h4>1\n<p>1 new one\n<h4>2\n<p>1 new two\n";  // the same size
    ASSERT_EQ(first.size(), same.size());
    const QByteArray descriptor =
        "ChapterSign = <h4>\r\nVerseSign = <p>\r\nBookQty = 2\r\n"
        "PathName = a.htm\r\nChapterQty = 2\r\nPathName = b.htm\r\nChapterQty = 1\r\n";
    enum class Between { Nothing, RewrittenSameSizeAndTime, OtherBook, OtherModule };
    struct Case {
        const char* what;
        Between between;
        const char* chapterTwo;
        bool shared;  // the lines of the first opening serve again
    };
    const Case cases[] = {
        {"nothing changed", Between::Nothing, "<p>1 old two", true},
        {"rewritten, size and time kept", Between::RewrittenSameSizeAndTime, "<p>1 new two", false},
        {"another book opened in between", Between::OtherBook, "<p>1 old two", false},
        {"another module opened the same file", Between::OtherModule, "<p>1 old two", true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        TBible bible;
        bible.LoadIniFile(
            WriteModule(dir, QStringLiteral("m"), descriptor,
                        {{QStringLiteral("a.htm"), first}, {QStringLiteral("b.htm"), "<h4>1\n<p>1 b\n"}}));
        bible.Filtered = false;
        bible.OpenChapter(1, 1);
        ASSERT_EQ(bible.Lines, QStringList{QStringLiteral("<p>1 old one")}) << c.what;
        const QStringList read = bible.FileLines;

        const QString file = bible.BookFilePath(1);
        switch (c.between) {
            case Between::Nothing: break;
            case Between::RewrittenSameSizeAndTime: {
                const QDateTime time = QFileInfo(file).lastModified();
                ASSERT_TRUE(testsupport::WriteFile(file, same));
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
                break;
            }
            case Between::OtherBook: bible.OpenChapter(2, 1); break;
            case Between::OtherModule: {
                TBible other;
                other.LoadIniFile(bible.IniFile);
                other.OpenChapter(1, 2);
                EXPECT_EQ(other.FileLines.constData(), read.constData()) << c.what;
                break;
            }
        }
        bible.OpenChapter(1, 2);
        EXPECT_EQ(bible.Lines, QStringList{QString::fromLatin1(c.chapterTwo)}) << c.what;
        EXPECT_EQ(bible.FileLines.constData() == read.constData(), c.shared) << c.what;
        EXPECT_EQ(bible.FileLines.size(), 4) << c.what;  // the whole book, as ever
    }
}

TEST(BibleChapter, ChapterWithoutVerses)
{
    TBible bible;
    bible.LoadIniFile(TinyModule());
    bible.OpenChapter(1, 1);

    // chapter 6 exists but holds no verse line: an error, though the chapter was found
    EXPECT_EQ(OpenError(bible, 1, 6), NotFound(bible.IniFile, 1, 6));
    EXPECT_TRUE(bible.Lines.isEmpty());
    EXPECT_EQ(bible.VerseQty, 0);
    EXPECT_EQ(bible.CurChapter, 6);

    // chapter 7 does not exist: the open chapter's numbers stay
    bible.OpenChapter(1, 2);
    EXPECT_EQ(OpenError(bible, 1, 7), NotFound(bible.IniFile, 1, 7));
    EXPECT_TRUE(bible.Lines.isEmpty());
    EXPECT_EQ(bible.VerseQty, 0);
    EXPECT_EQ(bible.CurBook, 1);
    EXPECT_EQ(bible.CurChapter, 2);
}

// Numbers a caller should not pass end in the documented error, never in a crash.
TEST(BibleChapter, OutOfRangeNumbers)
{
    struct Case {
        int book;
        int chapter;
    };
    const Case cases[] = {
        {1, 0}, {1, -1},  {1, INT_MIN}, {1, INT_MAX}, {0, 1},       {-1, 1},
        {4, 1}, {256, 1}, {257, 1},     {INT_MAX, 1}, {INT_MIN, 1}, {INT_MIN, INT_MIN},
    };
    TBible bible;
    bible.LoadIniFile(TinyModule());
    for (const Case& c : cases) {
        EXPECT_EQ(OpenError(bible, c.book, c.chapter), NotFound(bible.IniFile, c.book, c.chapter))
            << c.book << " " << c.chapter;
        EXPECT_EQ(bible.VerseQty, 0);
        EXPECT_TRUE(bible.Lines.isEmpty());
    }
}

TEST(BibleChapter, BookFilesFoundIgnoringCaseAndBackslashes)
{
    TBible bible;
    bible.LoadIniFile(TinyModule());
    // "Book1.HTM" names book1.htm, "sub\Second.htm" names Sub/second.htm
    EXPECT_EQ(bible.BookFilePath(1), bible.Path + QStringLiteral("book1.htm"));
    EXPECT_EQ(bible.BookFilePath(2), bible.Path + QStringLiteral("Sub/second.htm"));
    bible.OpenChapter(2, 1);
    EXPECT_EQ(bible.Lines, QStringList{QStringLiteral("1 The second book.")});
}

// A book named outside the module's folder is no book of the module.
TEST(BibleChapter, BookOutsideTheModuleFolderIsNotRead)
{
    TBible bible;
    bible.LoadIniFile(TinyModule());
    ASSERT_TRUE(QFileInfo::exists(bible.Path + QStringLiteral("../outside.htm")));
    EXPECT_TRUE(bible.BookFilePath(3).isEmpty());
    // the error names the file as the descriptor gives it
    const QString outside = QStringLiteral("Cannot open file \"%1\": it lies outside the module folder");
    EXPECT_EQ(OpenError(bible, 3, 1), outside.arg(bible.Path + QStringLiteral("../outside.htm")));
    EXPECT_TRUE(bible.FileLines.isEmpty());
    EXPECT_TRUE(bible.Lines.isEmpty());

    const struct {
        const char* name;
        QString named;
    } cases[] = {
        {"/etc/hostname", QStringLiteral("/etc/hostname")},
        {"\\etc\\hostname", QStringLiteral("/etc/hostname")},
        {"sub/../../outside.htm", bible.Path + QStringLiteral("sub/../../outside.htm")},
    };
    for (const auto& c : cases) {
        bible.PathName[3] = QLatin1String(c.name);
        EXPECT_TRUE(bible.BookFilePath(3).isEmpty()) << c.name;
        EXPECT_EQ(OpenError(bible, 3, 1), outside.arg(c.named)) << c.name;
    }
}

TEST(BibleChapter, EmptyMarkersFindNothing)
{
    TBible bible;
    bible.LoadIniFile(TinyModule());
    bible.ChapterSign.clear();
    EXPECT_EQ(OpenError(bible, 1, 1), NotFound(bible.IniFile, 1, 1));
    bible.LoadIniFile(TinyModule());
    bible.VerseSign.clear();
    EXPECT_EQ(OpenError(bible, 1, 1), NotFound(bible.IniFile, 1, 1));
}

TEST(BibleChapter, MissingOrEmptyBookFile)
{
    QTemporaryDir dir;
    TBible bible;
    bible.LoadIniFile(WriteModule(
        dir, QStringLiteral("m"),
        "ChapterSign = <h4>\r\nVerseSign = <p>\r\nBookQty = 3\r\n"
        "PathName = missing.htm\r\nChapterQty = 1\r\n"
        "PathName = empty.htm\r\nChapterQty = 1\r\n"
        "PathName = folder\r\nChapterQty = 1\r\n",
        {{QStringLiteral("empty.htm"), QByteArray()}, {QStringLiteral("folder/x.htm"), QByteArray("<h4>\n<p>1 x\n")}}));
    // a file that cannot be read is named; a file that can be read but holds no verse
    // is a passage that is not there
    const QString cannotOpen = QStringLiteral("Cannot open file \"%1\"");
    const QString expected[] = {
        cannotOpen.arg(bible.Path + QStringLiteral("missing.htm")),
        NotFound(bible.IniFile, 2, 1),
        cannotOpen.arg(bible.Path + QStringLiteral("folder")),
    };
    for (int book = 1; book <= 3; ++book) {
        bible.CurBook = 7;
        EXPECT_EQ(OpenError(bible, book, 1), expected[book - 1]) << book;
        EXPECT_TRUE(bible.FileLines.isEmpty()) << book;
        EXPECT_TRUE(bible.Lines.isEmpty()) << book;
        EXPECT_EQ(bible.VerseQty, 0) << book;
        EXPECT_EQ(bible.CurBook, 7) << book;
    }
    // a book number without a file name has no passage
    EXPECT_EQ(OpenError(bible, 4, 1), NotFound(bible.IniFile, 4, 1));
}

TEST(BibleChapter, BookFileEncodings)
{
    CodePageScope cp(1252);
    const QString verse = QStringLiteral("<p>1 Caf\u00E9 na\u00EFve");
    const QString text = QStringLiteral("<h4>One</h4>\r\n") + verse + QStringLiteral("\r\n");
    const QByteArray encodings[] = {
        platform::Encode(text, 1252),
        QByteArray("\xEF\xBB\xBF") + text.toUtf8(),
        QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2),
    };
    QTemporaryDir dir;
    for (const QByteArray& bytes : encodings) {
        TBible bible;
        bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"),
                                      "ChapterSign = <h4>\r\nVerseSign = <p>\r\nBookQty = 1\r\n"
                                      "PathName = b.htm\r\nChapterQty = 1\r\n",
                                      {{QStringLiteral("b.htm"), bytes}}));
        bible.Filtered = false;
        bible.OpenChapter(1, 1);
        EXPECT_EQ(bible.Lines, QStringList{verse}) << bytes.left(3).toHex().constData();
    }
}

// Bytes that are no text at all still give the error or some verses, nothing worse.
TEST(BibleChapter, GarbageBookFile)
{
    QByteArray garbage;
    quint32 seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage += char(seed >> 24);
    }
    garbage += "\n<h4>\n<p>1 <unclosed tag\n\xFF\xFE";
    QTemporaryDir dir;
    TBible bible;
    bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"),
                                  "ChapterSign = <h4>\r\nVerseSign = <p>\r\nBookQty = 1\r\nPathName = g.htm\r\n"
                                  "ChapterQty = 5\r\nBiDiMode = RL\r\n",
                                  {{QStringLiteral("g.htm"), garbage}}));
    bible.ArabicSupport = false;
    for (int chapter = 1; chapter <= 5; ++chapter) {
        try {
            bible.OpenChapter(1, chapter);
            EXPECT_EQ(bible.VerseQty, bible.Lines.size());
        } catch (const ELumenveraError&) {
            EXPECT_EQ(bible.VerseQty, 0);
        }
    }
}

// The filter keeps the module's own tags as well as the built-in ones.
TEST(BibleChapter, ModuleTagList)
{
    QTemporaryDir dir;
    TBible bible;
    bible.LoadIniFile(
        WriteModule(dir, QStringLiteral("m"),
                    "ChapterSign = <h4>\r\nVerseSign = <p>\r\nHTMLFilter = <p><font>\r\nBookQty = 1\r\n"
                    "PathName = b.htm\r\nChapterQty = 1\r\n",
                    {{QStringLiteral("b.htm"), "<h4>One</h4>\n<p>1 <font size=\"2\">x</font> <a href=\"y\">y</a>\n"}}));
    bible.OpenChapter(1, 1);
    // an end tag passes only when it is listed itself
    EXPECT_EQ(bible.Lines, QStringList{QStringLiteral("<p>1 <font size=\"2\">x y")});
}

// Right-to-left text is turned around by hand only where the system cannot show it.
TEST(BibleChapter, RightToLeftModules)
{
    struct Case {
        const char* bidi;
        bool arabicSupport;
        QString expected;
    };
    const QString turned = QStringLiteral("<b>\u05D2 1</b>(\u05D0 \u05D1)");
    const QString asWritten = QStringLiteral("<b>1 \u05D2</b>(\u05D1 \u05D0)");
    const Case cases[] = {
        {"RL", false, turned},
        {"RL", true, asWritten},
        {"LR", false, asWritten},
        {"rl", false, asWritten},  // the mark is exact
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        TBible bible;
        bible.LoadIniFile(WriteModule(
            dir, QStringLiteral("m"),
            QByteArray("ChapterSign = <h4>\r\nVerseSign = <b>\r\nBookQty = 1\r\nPathName = b.htm\r\nChapterQty = 1\r\n"
                       "BiDiMode = ") +
                c.bidi + "\r\n",
            {{QStringLiteral("b.htm"), QByteArray("\xEF\xBB\xBF<h4>One</h4>\n") + asWritten.toUtf8() + "\n"}}));
        bible.ArabicSupport = c.arabicSupport;
        bible.OpenChapter(1, 1);
        EXPECT_EQ(bible.Lines, QStringList{c.expected}) << c.bidi << " " << c.arabicSupport;
    }
}
