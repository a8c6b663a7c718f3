// lumenvera-cli copy: the copy options from the command line, on the real modules.
#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <ostream>

// Runs the command-line program's copy command as a separate process and checks its standard
// output, standard error and exit code. Most tests go through Copy, which swaps a short module
// word for the test Bible's real name and hands the arguments to RunCli; the tests for another
// command and for the usage text start the program themselves. Tables of cases pair arguments with
// the exact text, or the piece of a message, that must come back. PrintTo lets GoogleTest show a
// QString in a failed comparison as quoted, readable text.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// "kjv" as the module stands for the Bible with Strong's numbers, "web" for the one
// without, whatever their folders are called.
TCliRun Copy(QStringList args)
{
    // (written in capitals, the folder's name is given in capitals)
    if (!args.isEmpty() && args[0] == QLatin1String("kjv"))
        args[0] = testsupport::StrongsBible();
    else if (!args.isEmpty() && args[0] == QLatin1String("web"))
        args[0] = testsupport::PlainBible();
    else if (!args.isEmpty() && args[0] == QLatin1String("WEB"))
        args[0] = testsupport::PlainBible().toUpper();
    // Only the first argument is swapped, and only on an exact match, so "nosuch" and "../web"
    // reach the program as written and can test its refusals. An empty list is left alone and runs
    // a bare "copy".
    return RunCli(QStringList{QStringLiteral("copy")} + args);
}

const char* const kV16 =
    "For God so loved the world, that he gave his only born Son, that whoever believes in him should not "
    "perish, but have eternal life.";
// The escaped bytes are the UTF-8 form of a curly apostrophe, so the text has to be read with
// QString::fromUtf8. The "t" after them is no hex digit and so ends the last escape; a letter from
// a to f there would be taken into it.
const char* const kV17 =
    "For God didn\xE2\x80\x99t send his Son into the world to judge the world, but that the world should be "
    "saved through him.";

}  // namespace

TEST(CliCopy, OneFlagPerCopyOption)
{
    LV_REQUIRE_SHARED_DATA();
    const QString v16 = QString::fromUtf8(kV16);
    const QString v17 = QString::fromUtf8(kV17);
    struct Case {
        QStringList args;
        QString out;
    };
    // Outputs are compared whole, blanks and line ends included. With no flags, Jn 3:16-17 gives a
    // numbered line per verse and then "(John 3:16,17)". With short-begin the reference stands
    // before each verse in place of its number. With --no-line-breaks a blank goes before each
    // verse instead of a line end after it, hence the leading blank in " 16 ". The last case gives
    // --strongs and then --no-strongs: the later flag wins.
    const Case cases[] = {
        // the options a first start has
        {{"web", "Jn 3:16-17"}, "16 " + v16 + "\n17 " + v17 + "\n(John 3:16,17)\n"},
        {{"WEB", "John 3:16", "--no-verse-numbers", "--reference=none"}, v16 + "\n"},
        {{"web", "Jn 3:16-17", "--reference=short-begin", "--module-name"},
         "WEB John 3:16 " + v16 + "\nWEB John 3:17 " + v17 + "\n"},
        {{"web", "Jn 3:16-17", "--reference=full-end", "--no-line-breaks", "--module-name"},
         " 16 " + v16 + " 17 " + v17 + " (WEB John 3:16,17)\n"},
        {{"web", "Jn 3:16", "--no-verse-numbers", "--reference=short-end", "--line-breaks", "--no-module-name"},
         v16 + "\n(John 3:16)\n"},
        // Strong's numbers hidden unless asked for
        {{"kjv", "Jn 3:16", "--reference=none", "--no-verse-numbers"},
         QString::fromUtf8("\xC2\xB6 For God so loved the world, that he gave his only begotten Son, that whosoever "
                           "believeth in him should not perish, but have everlasting life.\n")},
        {{"kjv", "Jn 3:16", "--reference=none", "--no-verse-numbers", "--strongs", "--no-strongs"},
         QString::fromUtf8("\xC2\xB6 For God so loved the world, that he gave his only begotten Son, that whosoever "
                           "believeth in him should not perish, but have everlasting life.\n")},
    };
    for (const Case& c : cases) {
        const TCliRun r = Copy(c.args);
        // The label shows the arguments as the table has them, before Copy puts in the real module
        // name.
        EXPECT_EQ(r.code, 0) << c.args.join(QLatin1Char(' ')).toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.isEmpty());
    }
    // Here the numbers do show, each after its word: "For" is followed by 1063 and "God" by 2316.
    // A fragment is enough, as the verse without them is compared in full above.
    const TCliRun strongs = Copy({QStringLiteral("kjv"), QStringLiteral("Jn 3:16"), QStringLiteral("--strongs")});
    EXPECT_TRUE(strongs.out.contains(QStringLiteral("For 1063 God 2316"))) << strongs.out.toStdString();
}

TEST(CliCopy, FontParamsGiveTheRichTextWithTheModulesFont)
{
    LV_REQUIRE_SHARED_DATA();
    const TCliRun r = Copy({QStringLiteral("web"), QStringLiteral("Jn 3:16"), QStringLiteral("--font-params")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("{\\rtf1"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Times New Roman;")));
    // RTF counts font sizes in half points, so \fs24 is 12 point. The blank after it ends the
    // control word, and the 16 that follows is the verse number, which is on by default.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\\fs24 16 For God so loved")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("(John 3:16)")));
}

TEST(CliCopy, ErrorsGoToStderrWithAnExitCode)
{
    LV_REQUIRE_SHARED_DATA();
    struct Case {
        QStringList args;
        int code;
        const char* message;
    };
    // Code 2 stands for a command line that is wrong in itself: a missing or extra argument, or an
    // unknown value for an option. Code 1 stands for a well-formed one whose module, book, chapter
    // or verse can't be found.
    const Case cases[] = {
        {{"web"}, 2, "copy needs MODULE and REFERENCE"},
        {{"web", "Jn 3:16", "extra"}, 2, "copy needs MODULE and REFERENCE"},
        {{"web", "Jn 3:16", "--reference=middle"}, 2, "--reference takes"},
        {{"nosuch", "Jn 3:16"}, 1, "unknown module \"nosuch\""},
        {{"../web", "Jn 3:16"}, 1, "unknown module"},
        {{"web", "Nowhere 3:16"}, 1, "reference not understood"},
        {{"web", "Jn 99:1"}, 1, "no such chapter"},
        {{"web", "Jn 3:99"}, 1, "no such verse"},
    };
    for (const Case& c : cases) {
        const TCliRun r = Copy(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(QLatin1Char(' ')).toStdString();
        // A refused copy must leave standard output empty, so that a script reading it never takes
        // an error message for verse text.
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("lumenvera-cli: ")));
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
    // a copy option given to another command
    QProcess p;
    // Started directly because Copy would put "copy" in front. The module word is therefore passed
    // on as it stands, and the expected refusal is about the option, not the module.
    p.start(QStringLiteral(LV_CLI_PATH),
            {QStringLiteral("--program-path"), testsupport::SharedProgramDir(), QStringLiteral("read"),
             QStringLiteral("web"), QStringLiteral("Jn 3:16"), QStringLiteral("--module-name")});
    // Waits up to two minutes. ASSERT leaves the test if the program didn't start or finish, as
    // the exit code read below would then mean nothing.
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("option of copy only")));
}

TEST(CliCopy, TheUsageNamesTheCommandAndItsOptions)
{
    QProcess p;
    // Asking for help needs neither a program path nor a module, so this test runs without the
    // shared data the others require.
    p.start(QStringLiteral(LV_CLI_PATH), {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString usage = QString::fromUtf8(p.readAllStandardOutput());
    // Each piece is looked for separately, so the layout and order of the usage text may change,
    // but not these spellings. The bracketed form stands for both flags of a pair, such as
    // --strongs and --no-strongs.
    for (const char* text : {"copy MODULE REFERENCE", "--[no-]verse-numbers", "--reference=", "--[no-]line-breaks",
                             "--[no-]module-name", "--[no-]font-params", "--[no-]strongs", "dict FILE.idx WORD"})
        EXPECT_TRUE(usage.contains(QLatin1String(text))) << text;
}
