// lumenvera-cli commentary, xref and compare, on the real modules and on a small
// program folder made for the cases the real ones do not have.
#include "engine/bible.h"
#include "tests/study/made_module.h"
#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <ostream>
#include <vector>

// Lives in the global namespace because GoogleTest finds PrintTo by argument-dependent lookup, and
// QString is declared there. With it a failed comparison shows the text in quotes rather than a
// dump of the string as a container. Being static, it can be defined again in another test file
// without a clash at link time.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Empty parts are skipped, so the newline ending the last row does not count as one more row:
// "a\nb\n" gives two entries. The row counts below rely on this.
QStringList Lines(const QString& out)
{
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Section -1 is what follows the last slash, and a path without a slash comes back whole. A path
// ending in a slash would give an empty string, which the caller's assertion on the folder name
// would catch.
QString Folder(const QString& relative)
{
    return relative.section(QLatin1Char('/'), -1);
}

// ---- the real modules ----------------------------------------------------------------

TEST(CliReference, CommentaryOfAVerseIsTheEntryCoveringIt)
{
    LV_REQUIRE_SHARED_DATA();
    const QString bible = testsupport::StrongsBible();
    const QString commentary = Folder(testsupport::Commentary());
    const QString name = testsupport::ModuleName(testsupport::Commentary());
    ASSERT_FALSE(commentary.isEmpty());
    // One run of the command: the options are appended after the bible and the reference. Both
    // text fields are matched against output whose whitespace has been collapsed, so they must be
    // written with single spaces.
    struct Case {
        QString reference;
        QStringList options;
        const char* contains;
        const char* notContains;  // the neighbouring entry
    };
    // the commentary's third chapter of John has two entries, from verse 1 and from 22
    const std::vector<Case> cases = {
        {QStringLiteral("Jn 3:16"), {}, "Christ's discourse with Nicodemus", "Verses 22-36"},
        {QStringLiteral("Jn 3"), {}, "Christ's discourse with Nicodemus", "Verses 22-36"},  // verse 1
        {QStringLiteral("Jn 3:21"), {}, "Christ's discourse with Nicodemus", "Verses 22-36"},
        {QStringLiteral("Jn 3:22"), {}, "Verses 22-36 John was fully satisfied", "Nicodemus"},
        {QStringLiteral("Jn 3:36"), {}, "Verses 22-36 John was fully satisfied", "Nicodemus"},
        {QStringLiteral("Jn 3:16"),
         {QStringLiteral("--commentary"), commentary.toUpper()},
         "Christ's discourse with Nicodemus",
         "Verses 22-36"},
        {QStringLiteral("Jn 3:22"),
         {QStringLiteral("--commentary"), name.toLower()},
         "Verses 22-36 John was fully satisfied",
         "Nicodemus"},
    };
    // John 3:1, 3:16 and 3:21 must all land in the entry starting at verse 1, while 3:22 and 3:36
    // belong to the one starting at verse 22. The pairs 21/22 and 1/36 test both edges of each
    // entry.
    for (const Case& c : cases) {
        const TCliRun r = RunCli(QStringList{QStringLiteral("commentary"), bible, c.reference} + c.options);
        const std::string what = (c.reference + QLatin1Char(' ') + c.options.join(QLatin1Char(' '))).toStdString();
        // A failed ASSERT leaves the whole test, so later cases do not run. The EXPECT checks
        // after it report and go on.
        ASSERT_EQ(r.code, 0) << what << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        // The first line is the commentary's full name even when the option gave its folder in
        // capitals or its name in lower case, so the lookup must ignore case and accept either
        // form.
        EXPECT_EQ(r.out.section(QLatin1Char('\n'), 0, 0), name) << what;
        // (an entry's heading may stand on a line of its own)
        const QString text = r.out.section(QLatin1Char('\n'), 1).simplified();
        // The text has been through simplified(), which turns line breaks and runs of spaces into
        // one space. "Verses 22-36" on a line of its own followed by "John was" therefore still
        // matches the expected phrase.
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.contains))) << what << "\n" << text.left(300).toStdString();
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.notContains))) << what;
        EXPECT_FALSE(text.contains(QLatin1Char('<'))) << "markup left: " << text.left(300).toStdString();
    }
}

// The verse is picked from the library at run time, not fixed here, so the expected row count, the
// span and the verse numbers are all derived from the sample's own reference string.
TEST(CliReference, CrossReferencesOfAVerseWithTheirText)
{
    LV_REQUIRE_SHARED_DATA();
    const QString bible = testsupport::StrongsBible();
    // a verse whose references include a range, as the library lists it ("Ge 8:13-19; Ps 116:7")
    const testsupport::TXRefSample sample = testsupport::XRefVerseWithRange();
    // Book doubles as the sign that a sample was found: 0 means none. It has to be checked before
    // it is used as an index into the book names below.
    ASSERT_GT(sample.Book, 0) << "the cross-reference library holds no range";
    // The second space-separated word of the book's entry serves as the abbreviation typed on the
    // command line. The number indexes the list directly, with no subtraction of one.
    const QString reference = QStringLiteral("%1 %2:%3")
                                  .arg(engine::TBible::EnglishBookNames()[sample.Book].section(QLatin1Char(' '), 1, 1))
                                  .arg(sample.Chapter)
                                  .arg(sample.Verse);
    const TCliRun r = RunCli({QStringLiteral("xref"), bible, reference});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QStringList lines = Lines(r.out);
    // one line a passage: "Ge 8:13-19" is one, "Lu 17:26,32" two
    ASSERT_EQ(lines.size(), testsupport::XRefPassageCount(sample.References))
        << reference.toStdString() << " = " << sample.References.toStdString() << "\n"
        << r.out.toStdString();
    static const QRegularExpression number(QStringLiteral("\\d+"));
    // Captures the first and last verse of a range within one chapter: "Ge 8:13-19" gives 13 and
    // 19. "Ps 116:7" does not match, and then no number at all is accepted in the text.
    static const QRegularExpression rangeAtEnd(QStringLiteral(":(\\d+)-(\\d+)$"));
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Must be fatal, since fields[1] is read right after it. It also shows that the verse text
        // itself holds no tab.
        ASSERT_EQ(fields.size(), 2) << line.toStdString();
        EXPECT_FALSE(fields[1].isEmpty()) << line.toStdString();
        EXPECT_FALSE(fields[1].contains(QLatin1Char('<'))) << line.toStdString();
        // no Strong's numbers: the only numbers are those of a range's verses after its first
        const QRegularExpressionMatch verses = rangeAtEnd.match(fields[0]);
        // Every run of digits in the text is tried. For verses 13-19 the numbers 14 to 19 pass and
        // 13 fails, because the first verse is printed without its number. A leftover Strong's
        // number normally falls outside such a narrow span.
        for (auto it = number.globalMatch(fields[1]); it.hasNext();) {
            const int n = it.next().captured(0).toInt();
            EXPECT_TRUE(verses.hasMatch() && n > verses.captured(1).toInt() && n <= verses.captured(2).toInt())
                << "a number left: " << n << " in " << line.toStdString();
        }
    }
    // a range keeps its verses, each after the first introduced by its number
    const QRegularExpressionMatch range =
        QRegularExpression(QStringLiteral("(\\d+):(\\d+)-(\\d+)")).match(sample.References);
    // The first range in the sample, chapter included but without the book, such as "8:13-19". The
    // expression is not anchored, so it may stand anywhere in the reference string.
    const QString span = range.captured(0);
    // The tab after the span forces it to end the reference field. Otherwise a span "8:13-1" would
    // also pick the row of "8:13-19".
    const QStringList ranged =
        lines.filter(QRegularExpression(QRegularExpression::escape(span) + QStringLiteral("\t")));
    ASSERT_EQ(ranged.size(), 1) << span.toStdString() << "\n" << r.out.toStdString();
    const QString text = ranged[0].section(QLatin1Char('\t'), 1);
    EXPECT_FALSE(text.at(0).isDigit()) << text.toStdString();
    // Starts one after the first verse: 8:13-19 needs " 14 " up to " 19 ". The spaces on both
    // sides keep a number from being found inside a longer one.
    for (int v = range.captured(2).toInt() + 1; v <= range.captured(3).toInt(); ++v)
        EXPECT_TRUE(text.contains(QStringLiteral(" %1 ").arg(v))) << v << ": " << text.toStdString();

    // a verse the library has nothing for
    const int without = testsupport::XRefVerseWithoutReferences();
    ASSERT_GT(without, 0);
    // Having no references is a normal answer for a verse: exit code 0 and nothing on either
    // stream. A script can tell it from a failure by the code alone.
    const TCliRun none = RunCli({QStringLiteral("xref"), bible, QStringLiteral("Gen 1:%1").arg(without)});
    EXPECT_EQ(none.code, 0) << none.err.toStdString();
    EXPECT_TRUE(none.out.isEmpty()) << none.out.toStdString();
    EXPECT_TRUE(none.err.isEmpty()) << none.err.toStdString();
}

TEST(CliReference, CompareAVerseInEveryTranslation)
{
    LV_REQUIRE_SHARED_DATA();
    const QString kjv = testsupport::StrongsBible();
    const QString web = testsupport::PlainBible();
    ASSERT_FALSE(web.isEmpty());
    // every translation, in the order of their names after the one that reads the reference
    QStringList bibles = testsupport::Bibles();
    // Sorted by full name without regard to case, although the rows show short names. Sorting by
    // the short names could give another order than the one expected of the command.
    std::sort(bibles.begin(), bibles.end(), [](const QString& a, const QString& b) {
        return testsupport::ModuleName(a).compare(testsupport::ModuleName(b), Qt::CaseInsensitive) < 0;
    });
    // Builds the expected first column. With bibles A, B, C in name order and B reading the
    // reference, the result is B, A, C.
    const auto order = [&](const QString& first) {
        QStringList names{testsupport::ShortName(first)};
        // The reading module already heads the list and is skipped here. The comparison is on the
        // path strings, so the paths passed in must be spelled as they are in bibles.
        for (const QString& b : bibles)
            if (b != first)
                names << testsupport::ShortName(b);
        return names;
    };
    struct Case {
        QStringList options;
        QString first;  // the module that reads the reference
    };
    // without --module: the first Bible by name that reads the reference
    const std::vector<Case> cases = {
        {{}, bibles.first()},
        {{QStringLiteral("--module"), kjv}, kjv},
        {{QStringLiteral("--module"), web.toUpper()}, web},
    };
    // The same verse is asked for each time. Only the module reading the reference changes, and
    // with it the row that comes first.
    for (const Case& c : cases) {
        const TCliRun r = RunCli(QStringList{QStringLiteral("compare"), QStringLiteral("Jn 3:16")} + c.options);
        const std::string what = c.options.join(QLatin1Char(' ')).toStdString();
        ASSERT_EQ(r.code, 0) << what << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        const QStringList lines = Lines(r.out);
        QStringList shortNames;
        for (const QString& line : lines) {
            const QStringList row = line.split(QLatin1Char('\t'));
            // A row is short name, reference and text. The check is fatal because all three fields
            // are indexed below.
            ASSERT_EQ(row.size(), 3) << line.toStdString();
            shortNames << row[0];
            // Only the chapter and verse are compared, since each module writes the book's name in
            // its own way.
            EXPECT_TRUE(row[1].endsWith(QStringLiteral("3:16"))) << line.toStdString();
            // The verse has no figures in its words, so a digit here would be a verse number, a
            // Strong's number or a note mark that was not removed.
            EXPECT_FALSE(row[2].contains(QRegularExpression(QStringLiteral("\\d")))) << row[2].toStdString();
            // the English translations in their words
            if (row[0] == testsupport::ShortName(kjv) || row[0] == testsupport::ShortName(web)) {
                // A paragraph sign before the first word is accepted but not required, as the
                // modules may differ in keeping it.
                EXPECT_TRUE(row[2].startsWith(QStringLiteral("For God so loved the world")) ||
                            row[2].startsWith(QStringLiteral("¶ For God so loved the world")))
                    << row[2].toStdString();
            }
            // the web's footnote on "only born" is not part of the verse
            if (row[0] == testsupport::ShortName(web)) {
                // The words on both sides of "born" are matched as one phrase, so a note left in
                // between them would break the match.
                EXPECT_TRUE(row[2].contains(QStringLiteral("his only born Son, that whoever"))) << row[2].toStdString();
            }
        }
        // Comparing the whole list catches a missing translation, an extra one and a wrong order
        // in one step.
        EXPECT_EQ(shortNames, order(c.first)) << what << "\n" << r.out.toStdString();
    }
}

TEST(CliReference, CompareAPsalmInAModuleOfAnotherNumbering)
{
    LV_REQUIRE_SHARED_DATA();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Psalms counted with their titles, beside a copy of the Bible in English numbering
    ASSERT_FALSE(testsupport::MakeModule(dir.path() + QStringLiteral("/english"), testsupport::StrongsBible(), {}, 1,
                                         {QStringLiteral("19_psalms.htm")})
                     .isEmpty());
    // This module is declared with EnglishPsalms = N, so the same psalm has a lower number in it:
    // what the English numbering calls 51 is 50 here. The names KJV and WEB in the rows come from
    // the two source Bibles.
    ASSERT_FALSE(
        testsupport::MakeModule(dir.path() + QStringLiteral("/common"), testsupport::PlainBible(),
                                {{"EnglishPsalms = Y", "EnglishPsalms = N"}, {"ChapterQty = 16", "ChapterQty = 17"}}, 1,
                                {QStringLiteral("19_psalms.htm")})
            .isEmpty());
    struct Case {
        const char* module;
        const char* reference;
        QStringList expected;  // short name and signature of each row
    };
    // Verse 3 of psalm 51 pairs with 50:5, two verses further on, and the second case asks for the
    // same pair from the other side. Psalm 51:1 pairs with 50:1, not 50:3, so the shift is not
    // applied blindly at the start. The module given by --module has the first row each time.
    const std::vector<Case> cases = {
        {"english", "Ps 51:3", {QStringLiteral("KJV\tPs.51:3"), QStringLiteral("WEB\tPs.50:5")}},
        {"common", "Ps 50:5", {QStringLiteral("WEB\tPs.50:5"), QStringLiteral("KJV\tPs.51:3")}},
        {"english", "Ps 51:1", {QStringLiteral("KJV\tPs.51:1"), QStringLiteral("WEB\tPs.50:1")}},
    };
    // Filled by the "Ps 51:3" case and read by the "Ps 50:5" case, so those two must stay in this
    // order. Reversed, the second would be compared with strings not yet set.
    QString english3, common5;  // the texts of Ps 51:3 / 50:5 as each run gives them
    for (const Case& c : cases) {
        const TCliRun r = RunCliIn(dir.path(), {QStringLiteral("compare"), QString::fromUtf8(c.reference),
                                                QStringLiteral("--module"), QString::fromUtf8(c.module)});
        ASSERT_EQ(r.code, 0) << c.reference << "\n" << r.err.toStdString();
        const QStringList lines = Lines(r.out);
        // Fatal, because the rows are indexed below, both in the loop and as lines[0] and
        // lines[1].
        ASSERT_EQ(lines.size(), c.expected.size()) << r.out.toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Sections 0 to 1 return the first two fields with the tab between them, which is the
            // form of the expected strings.
            EXPECT_EQ(lines[i].section(QLatin1Char('\t'), 0, 1), c.expected[i]) << lines[i].toStdString();
            EXPECT_FALSE(lines[i].section(QLatin1Char('\t'), 2).isEmpty()) << lines[i].toStdString();
        }
        // Wrapped in a QByteArray so that the characters are compared. Two plain char pointers
        // would be compared by address.
        if (QByteArray(c.reference) == "Ps 51:3") {
            english3 = lines[0].section(QLatin1Char('\t'), 2);
            common5 = lines[1].section(QLatin1Char('\t'), 2);
        } else if (QByteArray(c.reference) == "Ps 50:5") {
            // The rows have changed places, since the other module now reads the reference. Row 0
            // must repeat what was row 1, and row 1 what was row 0.
            EXPECT_EQ(lines[0].section(QLatin1Char('\t'), 2), common5);
            EXPECT_EQ(lines[1].section(QLatin1Char('\t'), 2), english3);
        }
    }
    // Agreement between the two runs alone would also hold if both returned the same wrong verse,
    // so the text is tied to words from the verse itself.
    EXPECT_TRUE(english3.contains(QStringLiteral("acknowledge my transgressions"))) << english3.toStdString();
}

// Exit code 1 is for a well-formed command that names something not found or not understood, such
// as a module, a verse or a commentary. Code 2 is for a command formed wrongly: an argument too
// few or too many, an option without its value, or an option given to a command that does not take
// it.
TEST(CliReference, Errors)
{
    LV_REQUIRE_SHARED_DATA();
    const QString kjv = testsupport::StrongsBible();
    const QString nosuch = QStringLiteral("no-such-module");
    struct Case {
        QStringList args;
        int code;
        const char* message;
    };
    // Where a module is given, it is the real Bible unless the module is what is being tested, so
    // that each row has one fault and one possible message. A surplus argument gets the same
    // message as a missing one: xref with two references still says what it needs. Compare takes
    // its module only through --module, so a module placed before the reference counts as a second
    // argument.
    const std::vector<Case> cases = {
        {{QStringLiteral("commentary"), nosuch, QStringLiteral("Jn 3:16")}, 1, "unknown module \"no-such-module\""},
        {{QStringLiteral("xref"), nosuch, QStringLiteral("Jn 3:16")}, 1, "unknown module \"no-such-module\""},
        {{QStringLiteral("compare"), QStringLiteral("Jn 3:16"), QStringLiteral("--module"), nosuch},
         1,
         "unknown module \"no-such-module\""},
        {{QStringLiteral("commentary"), kjv, QStringLiteral("Xyz 3:16")}, 1, "reference not understood: \"Xyz 3:16\""},
        {{QStringLiteral("xref"), kjv, QStringLiteral("Xyz 3:16")}, 1, "reference not understood: \"Xyz 3:16\""},
        {{QStringLiteral("compare"), QStringLiteral("Xyz 3:16")}, 1, "reference not understood: \"Xyz 3:16\""},
        {{QStringLiteral("compare"), QStringLiteral("Xyz 3:16"), QStringLiteral("--module"), kjv},
         1,
         "reference not understood: \"Xyz 3:16\""},
        {{QStringLiteral("xref"), kjv, QStringLiteral("Jn 3:99")}, 1, "no such verse"},
        {{QStringLiteral("compare"), QStringLiteral("Jn 30:1")}, 1, "no such chapter"},
        {{QStringLiteral("commentary"), kjv, QStringLiteral("Jn 3:16"), QStringLiteral("--commentary"),
          QStringLiteral("no-such-commentary")},
         1,
         "unknown commentary \"no-such-commentary\""},
        {{QStringLiteral("commentary"), kjv}, 2, "commentary needs MODULE and REFERENCE"},
        {{QStringLiteral("commentary")}, 2, "commentary needs MODULE and REFERENCE"},
        {{QStringLiteral("xref"), kjv}, 2, "xref needs MODULE and REFERENCE"},
        {{QStringLiteral("xref"), kjv, QStringLiteral("Jn 3:16"), QStringLiteral("Jn 3:17")},
         2,
         "xref needs MODULE and REFERENCE"},
        {{QStringLiteral("compare")}, 2, "compare needs one REFERENCE"},
        {{QStringLiteral("compare"), kjv, QStringLiteral("Jn 3:16")}, 2, "compare needs one REFERENCE"},
        {{QStringLiteral("commentary"), kjv, QStringLiteral("Jn 3:16"), QStringLiteral("--commentary")},
         2,
         "--commentary needs a name"},
        {{QStringLiteral("compare"), QStringLiteral("Jn 3:16"), QStringLiteral("--module")},
         2,
         "--module needs a module"},
        {{QStringLiteral("xref"), kjv, QStringLiteral("Jn 3:16"), QStringLiteral("--module"), kjv},
         2,
         "--module is an option of compare only"},
        {{QStringLiteral("read"), kjv, QStringLiteral("Jn 3:16"), QStringLiteral("--commentary"),
          QStringLiteral("mhcc")},
         2,
         "--commentary is an option of commentary only"},
    };
    for (const Case& c : cases) {
        const TCliRun r = RunCli(c.args);
        const std::string what = c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.code, c.code) << what << "\n" << r.err.toStdString();
        // Errors go to the error stream only, so output piped to another program never contains
        // them.
        EXPECT_TRUE(r.out.isEmpty()) << what << "\n" << r.out.left(300).toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << what << "\n" << r.err.toStdString();
        // Exactly one line end means one message and nothing more, such as a usage text printed
        // after it.
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << what << "\n" << r.err.toStdString();
    }
}

// ---- a program folder made for the cases ---------------------------------------------------

// The shell fixtures' program folder (the Bible "Alpha" has Genesis 1-3 and Obadiah;
// "Beta" is a book) with a commentary on Genesis 1-2 whose entries begin at verses 1
// and 5 of chapter 1 and at verse 2 of chapter 2 (after an empty entry at verse 1), and
// a cross-reference file of Genesis.
class CliReferenceMade : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so each one gets a fresh copy and cannot disturb the
    // shared fixtures. A failed ASSERT here is fatal, and GoogleTest then leaves out the test
    // body.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The slash at the end is needed: the paths below are made by appending to this string
        // without a separator.
        m_program = m_dir.path() + QStringLiteral("/program/");
        ASSERT_TRUE(testsupport::CopyFolder(testsupport::FixturesDir() + QStringLiteral("program_shell"), m_program));
        const QString notes = m_program + QStringLiteral("Commentaries/Notes/");
        // One book of two chapters is declared, which is what leaves Genesis 3 and Obadiah without
        // a commentary. ChapterSign and VerseSign name the tags that start chapters and entries in
        // the page written next.
        ASSERT_TRUE(testsupport::WriteFile(notes + QStringLiteral("setup.ini"),
                                           "BibleName = Fixture Notes\r\nBibleShortName = FXN\r\nBible = Y\r\n"
                                           "ChapterSign = <h4>\r\nVerseSign = <p>\r\nBookQty = 1\r\n"
                                           "PathName = n_gen.htm\r\nFullName = Genesis\r\nShortName = Gen\r\n"
                                           "ChapterQty = 2\r\n"));
        ASSERT_TRUE(
            testsupport::WriteFile(notes + QStringLiteral("n_gen.htm"),
                                   "<h4>Genesis 1\r\n<p>1 <b>Verses 1-4</b><br>On the first verses.\r\n"
                                   "<p>5 From the fifth.\r\n"
                                   "<h4>Genesis 2\r\n<p>1 <br>\r\n<p>2 From the second verse of chapter two.\r\n"));
        // A section is a chapter and a key is a verse. Verse 1 has a range and a single verse,
        // verse 2 has no key, and verse 3 points to chapter 9, which the Bible does not have.
        ASSERT_TRUE(testsupport::WriteFile(m_program + QStringLiteral("TSK/01_genesis.ini"),
                                           "[1]\r\n1 = Ge 1:3-5; Ge 2:1\r\n3 = Ge 9:9\r\n"));
    }
    TCliRun Cli(const QStringList& args) { return RunCliIn(m_program, args); }

    // Removes the folder when the fixture object is destroyed, so m_program is valid only as long
    // as this member.
    QTemporaryDir m_dir;
    QString m_program;
};

TEST_F(CliReferenceMade, CommentaryLeavesOutWhatNoEntryCovers)
{
    struct Case {
        const char* reference;
        const char* out;  // "": no commentary covers it
    };
    // A verse without an entry of its own takes the nearest earlier one in its chapter: 1:4 gets
    // the entry of 1, and 1:8 that of 5. A chapter alone is read as its verse 1. The search does
    // not go back into the chapter before, so 2:1 does not get the entry of 1:5.
    const Case cases[] = {
        {"Gen 1:1", "Fixture Notes\n1 Verses 1-4 On the first verses.\n"},
        {"Gen 1", "Fixture Notes\n1 Verses 1-4 On the first verses.\n"},
        {"Gen 1:4", "Fixture Notes\n1 Verses 1-4 On the first verses.\n"},
        {"Gen 1:5", "Fixture Notes\n5 From the fifth.\n"},
        {"Gen 1:8", "Fixture Notes\n5 From the fifth.\n"},
        {"Gen 2:1", ""},  // its chapter's entry at verse 1 holds nothing but its number
        {"Gen 2:2", "Fixture Notes\n2 From the second verse of chapter two.\n"},
        // no chapter 3 and no Obadiah: not the first chapter the window falls back to
        {"Gen 3:2", ""},
        {"Obad 1:2", ""},
    };
    for (const Case& c : cases) {
        const QString reference = QString::fromUtf8(c.reference);
        // Each reference is run twice, first over whatever commentaries the folder has and then
        // with this one named. With a single commentary the output must be the same. The name is
        // given in lower case while the folder is "Notes".
        for (const QStringList& options :
             {QStringList{}, QStringList{QStringLiteral("--commentary"), QStringLiteral("notes")}}) {
            const TCliRun r =
                Cli(QStringList{QStringLiteral("commentary"), QStringLiteral("Alpha"), reference} + options);
            const std::string what = (reference + QLatin1Char(' ') + options.join(QLatin1Char(' '))).toStdString();
            EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << what;
            if (*c.out) {
                EXPECT_EQ(r.code, 0) << what << "\n" << r.err.toStdString();
                EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
            } else {
                EXPECT_EQ(r.code, 1) << what;
                // The wording depends on how the commentary was chosen. Without the option the
                // message speaks of all commentaries, and with it the message gives the
                // commentary's full name, not the folder name typed.
                const QString expected = options.isEmpty()
                                             ? QStringLiteral("no commentary covers \"%1\"").arg(reference)
                                             : QStringLiteral("Fixture Notes does not cover \"%1\"").arg(reference);
                EXPECT_TRUE(r.err.contains(expected)) << what << "\n" << r.err.toStdString();
            }
        }
    }
}

TEST_F(CliReferenceMade, CrossReferencesFromTheLibraryFile)
{
    struct Case {
        const char* reference;
        int code;
        const char* out;
    };
    // "Ge 1:3-5; Ge 2:1" becomes two rows, with the book written as "Gen", not as in the file. The
    // first verse of the range stands bare and 4 and 5 precede theirs. A passage the Bible lacks
    // is dropped without an error, whereas a book with no file is a failure with code 1.
    const Case cases[] = {
        // the text without Strong's numbers; a range with its later verses numbered
        {"Gen 1:1", 0, "Gen 1:3-5\tThird verse. 4 Fourth verse. 5 Fifth verse.\nGen 2:1\tIndented verse.\n"},
        {"Gen 1:2", 0, ""},   // nothing for the verse
        {"Gen 1:3", 0, ""},   // a chapter the Bible lacks
        {"Obad 1:1", 1, ""},  // no file for the book
    };
    for (const Case& c : cases) {
        const TCliRun r = Cli({QStringLiteral("xref"), QStringLiteral("Alpha"), QString::fromUtf8(c.reference)});
        EXPECT_EQ(r.code, c.code) << c.reference << "\n" << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.reference;
        if (c.code != 0) {
            EXPECT_TRUE(r.err.contains(QStringLiteral("no cross-references"))) << r.err.toStdString();
        }
    }
}

TEST_F(CliReferenceMade, OnlyBiblesHaveCommentariesCrossReferencesAndComparisons)
{
    const QString book = QStringLiteral("Beta");
    const QString reference = QStringLiteral("Tr 1:1");
    // The module is passed in the place each command expects it: before the reference for
    // commentary and xref, and through --module for compare.
    for (const QStringList& args :
         {QStringList{QStringLiteral("commentary"), book, reference},
          QStringList{QStringLiteral("xref"), book, reference},
          QStringList{QStringLiteral("compare"), reference, QStringLiteral("--module"), book}}) {
        const TCliRun r = Cli(args);
        EXPECT_EQ(r.code, 1) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // The module exists, so the message must say what is wrong with its kind, not that it is
        // unknown.
        EXPECT_TRUE(r.err.contains(QStringLiteral("Beta is not a Bible"))) << r.err.toStdString();
    }
}

TEST(CliReference, AProgramFolderWithoutCommentaries)
{
    LV_REQUIRE_SHARED_DATA();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Only the John file is asked for, which is enough to resolve the reference. The command then
    // fails for want of commentaries, not because the verse is missing.
    ASSERT_FALSE(testsupport::MakeModule(dir.path() + QStringLiteral("/english"), testsupport::StrongsBible(), {}, 1,
                                         {QStringLiteral("43_john.htm")})
                     .isEmpty());
    const TCliRun r =
        RunCliIn(dir.path(), {QStringLiteral("commentary"), QStringLiteral("english"), QStringLiteral("Jn 3:16")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.isEmpty());
    // A different message from "no commentary covers", which is for a folder that has commentaries
    // but none for the verse.
    EXPECT_TRUE(r.err.contains(QStringLiteral("no commentaries in"))) << r.err.toStdString();
}

}  // namespace
