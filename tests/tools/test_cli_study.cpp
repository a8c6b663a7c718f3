// lumenvera-cli lookup and strong on the real dictionary and lexicons.
#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <ostream>
#include <vector>

// In the global namespace, beside QString, so that GoogleTest's lookup finds it and prints
// readable text when a comparison fails.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

TCliRun Cli(const QString& programPath, const QStringList& args)
{
    return RunCliIn(programPath, args);
}

// Covers both commands in one table, successes and failures together. On success the first line is
// the source's name and the headword. On failure the output stays empty and the message goes to
// the error stream.
TEST(CliStudy, LookupAndStrong)
{
    LV_REQUIRE_SHARED_DATA();
    const QString program = testsupport::SharedProgramDir();
    const QString hebrew = testsupport::LexiconName(true);
    const QString greek = testsupport::LexiconName(false);
    struct Case {
        QStringList args;
        QString firstLine;     // "" : a failure
        const char* contains;  // in the output, or in the message of a failure
        int code;
    };
    // The form of the number picks the lexicon. H or a leading zero means Hebrew, and G or a plain
    // number means Greek, so "07225" and "H7225" find the same article while "7225" fails.
    // Articles are headed with five digits: 26 is shown as 00026. A number with no article is code
    // 1, but a word that is no number is code 2, like a missing argument.
    const std::vector<Case> cases = {
        {{QStringLiteral("lookup"), QStringLiteral("aaron")},
         "Nave's Topical Bible: aaron",
         "Lineage of Ex 6:16-20",
         0},
        // in no dictionary: the headword the dictionary page would select
        {{QStringLiteral("lookup"), QStringLiteral("created")}, "Nave's Topical Bible: CREATION", "", 0},
        {{QStringLiteral("strong"), QStringLiteral("07225")}, hebrew + QStringLiteral(": 07225"), "ray-sheeth", 0},
        {{QStringLiteral("strong"), QStringLiteral("H7225")}, hebrew + QStringLiteral(": 07225"), "ray-sheeth", 0},
        {{QStringLiteral("strong"), QStringLiteral("G26")}, greek + QStringLiteral(": 00026"), "ag-ah'-pay", 0},
        {{QStringLiteral("strong"), QStringLiteral("26")}, greek + QStringLiteral(": 00026"), "ag-ah'-pay", 0},
        {{QStringLiteral("strong"), QStringLiteral("7225")}, "", "no article for 7225", 1},  // no Greek 7225
        {{QStringLiteral("strong"), QStringLiteral("love")}, "", "not a Strong's number", 2},
        {{QStringLiteral("strong")}, "", "strong needs one NUMBER", 2},
        {{QStringLiteral("lookup")}, "", "lookup needs one WORD", 2},
    };
    for (const Case& c : cases) {
        // Every row runs on the shared program folder, as both commands take their dictionaries
        // and lexicons from there, not from an argument.
        const TCliRun r = Cli(program, c.args);
        const QString what = c.args.join(QLatin1Char(' '));
        EXPECT_EQ(r.code, c.code) << what.toStdString() << "\n" << r.err.toStdString();
        if (c.code == 0) {
            EXPECT_EQ(r.out.section(QLatin1Char('\n'), 0, 0), c.firstLine) << what.toStdString();
            EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.contains))) << r.out.left(300).toStdString();
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        } else {
            EXPECT_TRUE(r.out.isEmpty()) << what.toStdString();
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.contains))) << r.err.toStdString();
        }
    }
}

TEST(CliStudy, AProgramFolderWithoutDictionariesOrLexicons)
{
    // A valid temporary directory with nothing in it, so both commands have a folder to look in
    // but no files to find.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TCliRun lookup = Cli(dir.path(), {QStringLiteral("lookup"), QStringLiteral("grace")});
    EXPECT_EQ(lookup.code, 1);
    EXPECT_TRUE(lookup.err.contains(QStringLiteral("no dictionaries"))) << lookup.err.toStdString();
    const TCliRun strong = Cli(dir.path(), {QStringLiteral("strong"), QStringLiteral("H1")});
    EXPECT_EQ(strong.code, 1);
    // H1 asks for the Hebrew lexicon, so the message has to name the file pattern that was looked
    // for. Both parts are checked separately because the folder's path, which differs on each run,
    // may stand between them.
    EXPECT_TRUE(strong.err.contains(QStringLiteral("Error in "))) << strong.err.toStdString();
    EXPECT_TRUE(strong.err.contains(QStringLiteral("hebrew.*"))) << strong.err.toStdString();
}

}  // namespace
