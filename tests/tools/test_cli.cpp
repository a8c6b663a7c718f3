// lumenvera-cli run as a program, on the real modules and on broken input.
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <ostream>
#include <vector>

// readable failure messages
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The defaults describe a crashed run, so a program that does not start or finish in time fails
// the checks on status or code without further care.
struct Result {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out;
    QString err;
};

Result RunCli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(LV_CLI_PATH), args);
    Result r;
    // False also when the program could not be started. After kill, the second wait lets the
    // process end before the QProcess is destroyed, which must not happen to a running one.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // The exit code means something only when status is NormalExit, so both are handed to the
    // tests.
    r.status = p.exitStatus();
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QStringList Lines(const QString& text)
{
    // Text that ends in a line break splits into one empty string too many: "a\nb\n" gives three
    // parts and two lines. Only that one is dropped, so a blank line before it still counts, and
    // empty output gives an empty list.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString Program()
{
    return testsupport::SharedProgramDir();
}

// Arguments naming modules by role ("kjv": the Bible with Strong's numbers, "web": the
// one without) with the folder names of the program folder.
QStringList ByRole(QStringList args)
{
    // Only whole arguments in exactly this spelling are replaced, so queries and references pass
    // unchanged. "KJV" gives the folder name in capitals, which checks that the program finds a
    // module whatever the letter case.
    for (QString& a : args) {
        if (a == QLatin1String("kjv"))
            a = testsupport::StrongsBible();
        else if (a == QLatin1String("KJV"))
            a = testsupport::StrongsBible().toUpper();
        else if (a == QLatin1String("web"))
            a = testsupport::PlainBible();
    }
    return args;
}

TEST(Cli, HelpPrintsUsage)
{
    const Result r = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(r.status, QProcess::NormalExit);
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage:")));
    for (const char* command : {"modules", "read MODULE REFERENCE", "search MODULE QUERY", "dict FILE.idx WORD"})
        EXPECT_TRUE(r.out.contains(QLatin1String(command))) << command;
}

TEST(Cli, ModulesOfTheRealProgramFolder)
{
    LV_REQUIRE_SHARED_DATA();
    const Result r = RunCli({QStringLiteral("--program-path"), Program(), QStringLiteral("modules")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // one line a Bible, by folder: folder, short name, name, kind
    QString expected;
    // The lines are built from the descriptors in the order Bibles gives, by folder name without
    // regard to case. The comparison is with the whole output, so the program has to list in that
    // order too, and the folder may hold no module of another kind.
    for (const QString& bible : testsupport::Bibles())
        expected += QStringLiteral("%1\t%2\t%3\tBible\n")
                        .arg(bible, testsupport::ShortName(bible), testsupport::ModuleName(bible));
    EXPECT_EQ(r.out, expected);
    // The exact counts further down depend on the texts, so the two roles have to be filled by
    // these modules.
    EXPECT_TRUE(r.out.contains(testsupport::StrongsBible() + QStringLiteral("\tKJV\t")));
    EXPECT_TRUE(r.out.contains(testsupport::PlainBible() + QStringLiteral("\tWEB\t")));
    EXPECT_TRUE(r.err.isEmpty());
}

TEST(Cli, ModulesDefaultsToTheExecutablesFolder)
{
    // the tool's own build folder holds no module
    const Result r = RunCli({QStringLiteral("modules")});
    // A folder without modules is an empty list, not an error.
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.isEmpty());
}

struct OutputCase {
    QStringList args;
    // The number of output lines; -1 leaves it unchecked.
    int lines;
    QString first;  // the first line begins with it
    QString last;   // the last line, exactly ("" = not checked)
};

TEST(Cli, ReadSearchAndDictOnRealData)
{
    LV_REQUIRE_SHARED_DATA();
    const QString greek = Program() + QStringLiteral("/Strongs/greek.idx");
    // Dictionary leaves the extension off, and the dict command wants the index file itself.
    const QString naves = Program() + testsupport::Dictionary() + QStringLiteral(".idx");
    // A search prints one line for each verse found, with the reference, a tab and the text, and
    // then the count on a line of its own. Two verses make 3 lines with "2" as the last, 1196
    // verses make 1197, and a search without a find prints "0" alone, which is then both first and
    // last line. The counts belong to the real texts and change if those are replaced.
    const std::vector<OutputCase> cases = {
        {{"read", "kjv", "Jn 3:16-18"},
         3,
         QString::fromUtf8("16 \u00b6 For 1063 God 2316 so 3779 loved 25 the world"),
         ""},
        // a whole chapter; notes are left out of the plain text
        {{"read", "KJV", "Ps 23"},
         6,
         "1 A Psalm 4210 of David 1732. The LORD 3068 is my shepherd 7462",
         "6 Surely goodness 2896 and mercy 2617 shall follow 7291 me all the days 3117 of my life 2416: and I will "
         "dwell 3427 in the house 1004 of the LORD 3068 for ever 753."},
        {{"read", "web", "Gen 1:1"}, 1, "1 In the beginning", ""},
        {{"search", "kjv", "melchizedek"}, 3, "Gen.14:18\t18 And Melchizedek 4442 king 4428 of Salem", "2"},
        {{"search", "kjv", "in the beginning", "--phrase", "--books", "43"},
         3,
         "John 1:1\t1 In 1722 the beginning 746",
         "2"},
        {{"search", "kjv", "god", "--books", "40-66"}, 1197, "Matt.1:23\t", "1196"},
        {{"search", "kjv", "LORD", "--case"}, 5550, "", "5549"},
        {{"search", "kjv", "son god", "--order"}, 140, "", "139"},
        {{"search", "kjv", "Melchizedek Melchisedec", "--any"}, 12, "", "11"},
        {{"search", "kjv", "beginning", "--parts"}, 109, "", "108"},
        {{"search", "kjv", "zzzz"}, 1, "0", "0"},
        // the verses' own text: no markup (the words of Christ are in red), no verse numbers
        {{"search", "kjv", "font"}, 1, "0", "0"},
        {{"search", "kjv", "firebrick", "--parts"}, 1, "0", "0"},
        {{"search", "kjv", "25"}, 110, "", "109"},
        // a Strong's number with its letter: the number in its testament
        {{"search", "kjv", "H430", "--books", "1"}, -1, "Gen.1:1\t", ""},
        {{"search", "kjv", "G26", "--books", "1"}, 1, "0", "0"},
        // articles as plain text: markup breaks become lines, character references letters
        {{"dict", greek, "00001"}, 3, QString::fromUtf8("\u0391 A al'-fah"), ""},
        {{"dict", naves, "Aaron"}, -1, "AARON", ""},
    };
    for (const OutputCase& c : cases) {
        // The roles are turned into folder names only for the run; what keeps the words of the
        // table, so a failure can be matched to its row.
        const Result r = RunCli(QStringList{QStringLiteral("--program-path"), Program()} + ByRole(c.args));
        const QString what = c.args.join(QLatin1Char(' '));
        EXPECT_EQ(r.status, QProcess::NormalExit) << what.toStdString();
        EXPECT_EQ(r.code, 0) << what.toStdString() << ": " << r.err.toStdString();
        const QStringList lines = Lines(r.out);
        if (c.lines >= 0) {
            EXPECT_EQ(lines.size(), c.lines) << what.toStdString();
        }
        ASSERT_FALSE(lines.isEmpty()) << what.toStdString();
        EXPECT_TRUE(lines.first().startsWith(c.first)) << what.toStdString() << ": " << lines.first().toStdString();
        if (!c.last.isEmpty()) {
            EXPECT_EQ(lines.last(), c.last) << what.toStdString();
        }
    }
}

// The command line reads a query as the window's search page does: the punctuation
// the page drops finds what the plain words find.
TEST(Cli, SearchReadsTheQueryAsTheWindowDoes)
{
    LV_REQUIRE_SHARED_DATA();
    struct Case {
        QStringList typed;
        QStringList plain;
    };
    // Each pair gives the query with punctuation and without: "son; god?" in quotes has to find
    // what son god finds. The options stand in both, so a pair differs only in punctuation.
    const std::vector<Case> cases = {
        {{"living, water"}, {"living water"}},
        {{"love."}, {"love"}},
        {{"\"son; god?\"", "--order"}, {"son god", "--order"}},
        {{"in the beginning,", "--phrase"}, {"in the beginning", "--phrase"}},
        {{"H430;", "--books", "1"}, {"H430", "--books", "1"}},
    };
    for (const Case& c : cases) {
        const QString what = c.typed.join(QLatin1Char(' '));
        // Runs one search and returns its last line, the number of verses found. Only the counts
        // are compared, not the verses.
        const auto last = [](const QStringList& args) {
            const Result r = RunCli(QStringList{QStringLiteral("--program-path"), Program(), QStringLiteral("search")} +
                                    ByRole(QStringList{QStringLiteral("kjv")}) + args);
            const QStringList lines = Lines(r.out);
            return lines.isEmpty() ? QString() : lines.last();
        };
        const QString plain = last(c.plain);
        // Two searches that both find nothing would agree as well, so the plain one has to find
        // something.
        EXPECT_NE(plain, QStringLiteral("0")) << what.toStdString();
        EXPECT_EQ(last(c.typed), plain) << what.toStdString();
    }
    // nothing left to search: nothing found
    const Result r = RunCli(QStringList{QStringLiteral("--program-path"), Program(), QStringLiteral("search")} +
                            ByRole(QStringList{QStringLiteral("kjv")}) + QStringList{QStringLiteral(" ,.; ")});
    // A query of nothing but punctuation is valid and finds 0 verses.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Lines(r.out), QStringList{QStringLiteral("0")});
}

TEST(Cli, SearchOfTheFixtureModule)
{
    // The module comes with the fixtures, so this runs without the real modules.
    const Result r = RunCli({QStringLiteral("--program-path"), testsupport::FixturesDir() + QStringLiteral("/search"),
                             QStringLiteral("search"), QStringLiteral("basic"), QStringLiteral("note")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // markup gone, the footnote left out
    EXPECT_EQ(r.out, QStringLiteral("Fi 1:4\t4 Plain text after the note\n1\n"));
}

TEST(Cli, ReadCountsChaptersAsTheModuleShowsThem)
{
    // a module whose first chapter is shown as chapter 0
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each chapter begins at an h4 heading and each verse at a paragraph mark, as the two signs
    // say. ChapterQty counts the chapters in the file, so with ChapterZero the two are shown as 0
    // and 1.
    ASSERT_TRUE(
        testsupport::WriteFile(dir.path() + QStringLiteral("/zero/setup.ini"),
                               "BibleName = Zero\r\nChapterZero = Y\r\nChapterSign = <h4>\r\nVerseSign = <p>\r\n"
                               "BookQty = 1\r\nPathName = book.htm\r\nFullName = Book\r\nShortName = Bk\r\n"
                               "ChapterQty = 2\r\n"));
    ASSERT_TRUE(
        testsupport::WriteFile(dir.path() + QStringLiteral("/zero/book.htm"),
                               "<h4>Prologue</h4>\n<p>1 first <b>of</b> all\n<h4>One</h4>\n<p>1 then\n<p>2 more\n"));
    struct Case {
        const char* reference;
        QString out;
    };
    // A range may run past the end: 1:1-5 gives the two verses there are.
    const std::vector<Case> cases = {
        {"Bk 0", "1 first of all\n"},
        {"Bk 1", "1 then\n2 more\n"},
        {"Bk 1:2", "2 more\n"},
        {"Bk 1:1-5", "1 then\n2 more\n"},
    };
    for (const Case& c : cases) {
        const Result r = RunCli({QStringLiteral("--program-path"), dir.path(), QStringLiteral("read"),
                                 QStringLiteral("zero"), QString::fromUtf8(c.reference)});
        EXPECT_EQ(r.code, 0) << c.reference << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.reference;
    }
    // The second and last chapter is shown as 1, so 2 does not exist although ChapterQty is 2.
    const Result beyond = RunCli({QStringLiteral("--program-path"), dir.path(), QStringLiteral("read"),
                                  QStringLiteral("zero"), QStringLiteral("Bk 2")});
    EXPECT_NE(beyond.code, 0);
    EXPECT_TRUE(beyond.err.contains(QStringLiteral("no such chapter"))) << beyond.err.toStdString();
}

// What "read" shows of a verse is what the search looked at: both leave out the
// footnotes by the same rule.
TEST(Cli, ReadShowsTheVerseTheSearchFinds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(testsupport::WriteFile(dir.path() + QStringLiteral("/notes/setup.ini"),
                                       "BibleName = Notes\r\nChapterSign = <h4>\r\nVerseSign = <p>\r\n"
                                       "BookQty = 1\r\nPathName = book.htm\r\nFullName = Book\r\nShortName = Bk\r\n"
                                       "ChapterQty = 1\r\n"));
    // In verse 1 a closing mark comes before the note, and third is kept; in verse 2 both notes
    // are well formed, and both are dropped.
    ASSERT_TRUE(testsupport::WriteFile(dir.path() + QStringLiteral("/notes/book.htm"),
                                       "<h4>One</h4>\n"
                                       "<p>1 first</n> second <n>third</n> end\n"
                                       "<p>2 a<n>hidden</n> b<n>also hidden</n> c\n"));
    // Both commands get the same module and differ only in command and last argument, a reference
    // for read and a word for search.
    const auto run = [&dir](const char* command, const char* what) {
        return RunCli({QStringLiteral("--program-path"), dir.path(), QLatin1String(command), QStringLiteral("notes"),
                       QLatin1String(what)});
    };
    struct Case {
        const char* command;
        const char* what;
        QString out;
    };
    // A find repeats the verse just as read prints it, after the reference and a tab, so the pairs
    // can be compared by eye: third is found in the text read shows, hidden is in neither.
    const std::vector<Case> cases = {
        // a closing mark before the note: the note stays, for the search and for reading
        {"read", "Bk 1:1", "1 first second third end\n"},
        {"search", "third", "Bk 1:1\t1 first second third end\n1\n"},
        {"read", "Bk 1:2", "2 a b c\n"},
        {"search", "hidden", "0\n"},
    };
    for (const Case& c : cases) {
        const Result r = run(c.command, c.what);
        EXPECT_EQ(r.code, 0) << c.command << " " << c.what << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.command << " " << c.what;
    }
}

// A module is named by its folder, else by the short name or the name of a module of
// the program folder, letter case ignored; a folder name goes before a short name.
TEST(Cli, AModuleIsNamedByFolderShortNameOrName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes a module of one book, one chapter and one verse. The verse text differs from module
    // to module, so the output tells which one answered. WriteFile makes the folders, and the
    // result is false if either file fails.
    const auto module = [&dir](const char* folder, const char* name, const char* shortName, const char* verse) {
        return testsupport::WriteFile(
                   dir.path() + QLatin1Char('/') + QLatin1String(folder) + QStringLiteral("/setup.ini"),
                   QByteArray("BibleName = ") + name + "\r\nBibleShortName = " + shortName +
                       "\r\nChapterSign = <h4>\r\nVerseSign = <p>\r\nBookQty = 1\r\n"
                       "PathName = book.htm\r\nFullName = Book\r\nShortName = Bk\r\nChapterQty = 1\r\n") &&
               testsupport::WriteFile(
                   dir.path() + QLatin1Char('/') + QLatin1String(folder) + QStringLiteral("/book.htm"),
                   QByteArray("<h4>One</h4>\n<p>1 ") + verse + "\n");
    };
    ASSERT_TRUE(module("First", "First Sample", "FS", "of the first"));
    // This folder name equals the short name FS of the first module when case is ignored, which
    // makes the clash the rule has to settle.
    ASSERT_TRUE(module("fs", "Other Sample", "OS", "of the other"));
    // a commentary is no module of the tool
    ASSERT_TRUE(module("Commentaries/notes", "Notes", "NT", "a note"));
    struct Case {
        const char* module;
        const char* verse;  // nullptr: an unknown module
    };
    // Whole names count, not beginnings: Firs is unknown. Commentaries is a real folder but has no
    // setup.ini of its own, and the module one level below it is found neither by its folder name
    // nor by its short name.
    const std::vector<Case> cases = {
        {"first", "1 of the first\n"},
        {"FIRST", "1 of the first\n"},
        {"fs", "1 of the other\n"},  // the folder, not the short name of First
        {"os", "1 of the other\n"},
        {"first sample", "1 of the first\n"},
        {"Other Sample", "1 of the other\n"},
        {"Firs", nullptr},
        {"notes", nullptr},
        {"NT", nullptr},
        {"Commentaries", nullptr},
    };
    for (const Case& c : cases) {
        const Result r = RunCli({QStringLiteral("--program-path"), dir.path(), QStringLiteral("read"),
                                 QString::fromUtf8(c.module), QStringLiteral("Bk 1:1")});
        if (c.verse) {
            EXPECT_EQ(r.code, 0) << c.module << ": " << r.err.toStdString();
            EXPECT_EQ(r.out, QString::fromUtf8(c.verse)) << c.module;
        } else {
            EXPECT_NE(r.code, 0) << c.module;
            EXPECT_TRUE(r.err.contains(QStringLiteral("unknown module"))) << c.module << ": " << r.err.toStdString();
        }
    }
    const Result listed = RunCli({QStringLiteral("--program-path"), dir.path(), QStringLiteral("modules")});
    // The list is in folder order and leaves the commentary out.
    EXPECT_EQ(listed.out, QStringLiteral("First\tFS\tFirst Sample\tBible\nfs\tOS\tOther Sample\tBible\n"));
}

struct ErrorCase {
    QStringList args;
    QString says;  // the message contains it
};

TEST(Cli, ErrorsAreOneLineAndAFailingExitCode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tmp = dir.path();
    // a module whose descriptor has a bad number, dictionaries with broken index files
    ASSERT_TRUE(
        testsupport::WriteFile(tmp + QStringLiteral("/bad/setup.ini"), "BibleName = Bad\r\nBookQty = many\r\n"));
    // An index gives its name, then a word and the offset of its article on the next line. Here
    // abc stands where the number should be.
    ASSERT_TRUE(testsupport::WriteFile(tmp + QStringLiteral("/dict/bad.idx"), "Bad\r\nword\r\nabc\r\n"));
    // The article file is there, so the error has to come from the index and not from a missing
    // file.
    ASSERT_TRUE(testsupport::WriteFile(tmp + QStringLiteral("/dict/bad.htm"), "text"));
    ASSERT_TRUE(testsupport::WriteFile(tmp + QStringLiteral("/dict/empty.idx"), ""));
    ASSERT_TRUE(testsupport::WriteFile(tmp + QStringLiteral("/dict/empty.htm"), "text"));
    // No lonely.htm is made: the index is good and the article file is what fails.
    ASSERT_TRUE(testsupport::WriteFile(tmp + QStringLiteral("/dict/lonely.idx"), "Lonely\r\nword\r\n0\r\n"));
    // an index that is no index: control bytes where the offset should be
    ASSERT_TRUE(testsupport::WriteFile(tmp + QStringLiteral("/dict/garbage.idx"),
                                       QByteArray("Garbage\r\nword\r\n\x01\x02\x1B[31mred\x7F\x08\x00z\r\n", 31)));
    ASSERT_TRUE(testsupport::WriteFile(tmp + QStringLiteral("/dict/garbage.htm"), "text"));
    const QString fixtures = testsupport::FixturesDir() + QStringLiteral("/search");
    // Any program folder will do for the unknown module, so the fixtures serve when there are no
    // real modules and the test need not be skipped.
    const QString program = Program().isEmpty() ? fixtures : Program();

    // The first cases are about the arguments alone: read with only kjv lacks a reference whether
    // or not that module exists. The control bytes of the garbage index have to come out spelled,
    // byte 1 as \x01, so that they cannot act on a terminal.
    const std::vector<ErrorCase> cases = {
        {{}, "no command"},
        {{"frobnicate"}, "unknown command"},
        {{"modules", "extra"}, "no arguments"},
        {{"read", "kjv"}, "MODULE and REFERENCE"},
        {{"--program-path"}, "needs a folder"},
        {{"--program-path", tmp + "/nowhere", "modules"}, "program folder not found"},
        {{"--program-path", program, "read", "nomodule", "Jn 1:1"}, "unknown module"},
        {{"--program-path", fixtures, "read", "basic", "Xyz 1:1"}, "reference not understood"},
        {{"--program-path", fixtures, "read", "basic", "Fi x:1"}, "reference not understood"},
        {{"--program-path", fixtures, "read", "basic", "Fi 9"}, "no such chapter"},
        {{"--program-path", fixtures, "read", "basic", "Fi 1:99"}, "no such verse"},
        {{"--program-path", tmp, "read", "bad", "Fi 1"}, "'many' is not a valid integer value"},
        {{"--program-path", fixtures, "search", "basic", "light", "--books", "70-80"}, "books"},
        {{"--program-path", fixtures, "search", "basic", "light", "--books", "x"}, "--books"},
        {{"--program-path", fixtures, "search", "basic", "light", "--books", "3-1"}, "--books"},
        {{"--program-path", fixtures, "search", "basic", "light", "--books"}, "--books"},
        {{"--program-path", fixtures, "search", "basic", "light", "--parts", "--phrase"}, "cannot be combined"},
        {{"--program-path", fixtures, "search", "basic", "light", "--bogus"}, "unknown option --bogus"},
        {{"--program-path", fixtures, "search", "basic"}, "MODULE and QUERY"},
        {{"--program-path", fixtures, "modules", "--parts"}, "search only"},
        {{"--program-path", fixtures, "search", "broken", "light"}, "absent.htm"},
        {{"--program-path", fixtures, "read", "broken", "Ab 1"}, "absent.htm"},
        {{"dict", tmp + "/dict/garbage.idx", "word"},
         "'\\x01\\x02\\x1B[31mred\\x7F\\x08\\x00z' is not a valid integer value"},
        {{"dict", tmp + "/dict/none.idx", "word"}, "not found"},
        {{"dict", tmp + "/dict/bad.idx", "word"}, "'abc' is not a valid integer value"},
        {{"dict", tmp + "/dict/empty.idx", "word"}, "List index out of bounds"},
        {{"dict", tmp + "/dict/lonely.idx", "word"}, "article file not found"},
        {{"dict", fixtures + "/basic/setup.ini", "word"}, "article file not found"},
    };
    for (const ErrorCase& c : cases) {
        const Result r = RunCli(c.args);
        const std::string what = c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.status, QProcess::NormalExit) << what;
        EXPECT_NE(r.code, 0) << what;
        // Stricter than the check before it, which the -1 of an unfinished run would pass.
        EXPECT_GT(r.code, 0) << what;
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("lumenvera-cli: "))) << what << ": " << r.err.toStdString();
        // One line break in all: the message is a single line, with no usage text after it.
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << what << ": " << r.err.toStdString();
        // nothing but visible text before the line break
        for (const QChar ch : r.err.chopped(r.err.endsWith(QLatin1Char('\n')) ? 1 : 0))
            EXPECT_TRUE(ch.isPrint()) << what << ": character " << int(ch.unicode());
    }
}

TEST(Cli, ModulesSkipsABrokenDescriptorAndGoesOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(testsupport::WriteFile(dir.path() + QStringLiteral("/bad/setup.ini"), "BookQty = many\r\n"));
    // The capitals check that the descriptor is found whatever its letter case. "Bible = N" makes
    // the module a book in the list.
    ASSERT_TRUE(testsupport::WriteFile(dir.path() + QStringLiteral("/Good/SETUP.INI"),
                                       "BibleName = Good one\r\nBibleShortName = G\r\nBible = N\r\n"));
    ASSERT_TRUE(testsupport::WriteFile(dir.path() + QStringLiteral("/plain/readme.txt"), "no module"));
    const Result r = RunCli({QStringLiteral("--program-path"), dir.path(), QStringLiteral("modules")});
    // The broken module costs only its own line: the good one is listed, the warning goes to
    // standard error and the run still succeeds.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringLiteral("Good\tG\tGood one\tbook\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("bad"))) << r.err.toStdString();
}

}  // namespace
