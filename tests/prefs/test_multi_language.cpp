/*
 * Checks a store of "key = value" lines, from loading a file through lookups and edits to saving
 * it. LoadIniFile decodes the file into Strings and keeps the path in FileName; the lookups and
 * WriteValue then work on Strings, and SaveIniFile writes them back under the kept name. That is
 * why the lookup tests can fill Strings by hand, while the saving tests load a path first, even
 * one with no file behind it yet. The file tests work in temporary folders of their own, so they
 * leave nothing behind for each other.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "engine/errors.h"
#include "prefs/multi_language.h"
#include "tests/support/test_support.h"

using namespace engine;
using namespace prefs;

namespace {

// Puts the lines straight into Strings, past any decoding, so a failing lookup test points at the
// parsing and not at the file reading. FileName stays empty.
TMultiLanguage WithLines(const QStringList& lines)
{
    TMultiLanguage ml;
    ml.Strings = lines;
    return ml;
}

// utf16() gives the code units in the machine's own byte order, so the bytes match the FF FE mark
// on a little-endian machine. The length is doubled because size() counts 16-bit units, not bytes.
QByteArray Utf16LeWithBom(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

// Splits each unit by shifting, high byte first, so the result does not depend on the machine:
// U+041E becomes 04 1E.
QByteArray Utf16BeWithBom(const QString& text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

}  // namespace

// The comma is the separator that SplitItems uses until a caller sets another one.
TEST(MultiLanguageTest, CreatedEmpty)
{
    TMultiLanguage ml;
    EXPECT_TRUE(ml.Strings.isEmpty());
    EXPECT_TRUE(ml.FileName.isEmpty());
    EXPECT_EQ(ml.Separator, QStringLiteral(","));
}

TEST(MultiLanguageTest, ReadsKeysAndValues)
{
    // Each line shows one parsing rule. The order matters for "Twice": the first line with a key
    // wins, so swapping the two would change the answer. "TwoEquals" is split at its first "="
    // only, and the rest belongs to the value.
    const TMultiLanguage ml = WithLines({
        QStringLiteral("Plain=value"),
        QStringLiteral("   Spaced   =   spaced value   "),
        QStringLiteral("Tabbed\t=\ttab value\t"),
        QStringLiteral("TwoEquals = a = b"),
        QStringLiteral("Empty ="),
        QStringLiteral("NoEquals"),
        QStringLiteral("Twice = first"),
        QStringLiteral("Twice = second"),
        QStringLiteral("lower = small"),
        QStringLiteral("Кириллица = текст"),
    });
    struct Case {
        const char* key;
        QString expected;
    };
    // ReadValue answers a missing key with the key itself, so "Lower" and " Plain" coming back
    // unchanged mean "not found". "Empty" and "NoEquals" are found and give an empty text instead.
    const Case cases[] = {
        {"Plain", QStringLiteral("value")},
        {"Spaced", QStringLiteral("spaced value")},
        {"Tabbed", QStringLiteral("tab value")},
        {"TwoEquals", QStringLiteral("a = b")},
        {"Empty", QString()},
        {"NoEquals", QString()},  // the whole line is its key, the value is empty
        {"Twice", QStringLiteral("first")},
        {"Lower", QStringLiteral("Lower")},  // keys keep their case: missing, so the key
        {"Missing", QStringLiteral("Missing")},
        {"Кириллица", QStringLiteral("текст")},
        {" Plain", QStringLiteral(" Plain")},  // the key asked for is not trimmed
    };
    for (const Case& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        EXPECT_EQ(ml.ReadValue(key), c.expected) << c.key;
    }
    // The default stands in only for a key that is missing. A key with an empty value counts as
    // present, so "Empty" gives an empty text and not "dflt".
    EXPECT_EQ(ml.ReadValueDef(QStringLiteral("Missing"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(ml.ReadValueDef(QStringLiteral("Empty"), QStringLiteral("dflt")), QString());
    EXPECT_TRUE(ml.HasKey(QStringLiteral("Empty")));
    EXPECT_FALSE(ml.HasKey(QStringLiteral("Missing")));
}

// A line whose first visible character is "=", with a blank or nothing after it, continues the
// value above. Its trimmed text is joined on with one blank, and the first line of another shape
// ends the value.
TEST(MultiLanguageTest, ContinuationLines)
{
    struct Case {
        const char* name;
        QStringList lines;
        QString expected;
    };
    // In the bare equals case the value grows as "one", then a blank plus nothing, then a blank
    // plus "two", which leaves two blanks in the middle. "=three" is no continuation because no
    // blank follows its "=".
    const Case cases[] = {
        {"two continuations",
         {QStringLiteral("K = one"), QStringLiteral("= two"), QStringLiteral("  =   three  "),
          QStringLiteral("Next = x")},
         QStringLiteral("one two three")},
        {"equals without blank ends it",
         {QStringLiteral("K = one"), QStringLiteral("= two"), QStringLiteral("=three")},
         QStringLiteral("one two")},
        {"empty line ends it", {QStringLiteral("K = one"), QString(), QStringLiteral("= two")}, QStringLiteral("one")},
        {"bare equals adds a blank",
         {QStringLiteral("K = one"), QStringLiteral("="), QStringLiteral("= two")},
         QStringLiteral("one  two")},
        {"continuation keeps later equals",
         {QStringLiteral("K = a"), QStringLiteral("= b = c")},
         QStringLiteral("a b = c")},
        {"continuation at end of file", {QStringLiteral("K = a"), QStringLiteral("= b")}, QStringLiteral("a b")},
    };
    for (const Case& c : cases) {
        const TMultiLanguage ml = WithLines(c.lines);
        EXPECT_EQ(ml.ReadValue(QStringLiteral("K")), c.expected) << c.name;
        // Both lookups must join continuations alike; the default "d" would show up here if the
        // key were not found.
        EXPECT_EQ(ml.ReadValueDef(QStringLiteral("K"), QStringLiteral("d")), c.expected) << c.name;
    }
}

// A section runs from its bracketed line to the next bracketed line or the end of the file. Blanks
// around the brackets do not count, as "  [Two]  " shows, and continuation lines work inside a
// section too.
TEST(MultiLanguageTest, SectionValues)
{
    const TMultiLanguage ml = WithLines({
        QStringLiteral("Key = outside"),
        QStringLiteral("[One]"),
        QStringLiteral("Key = in one"),
        QStringLiteral("= continued"),
        QStringLiteral("OnlyOne = 1"),
        QStringLiteral("  [Two]  "),
        QStringLiteral("Key = in two"),
        QStringLiteral("[Three]"),
        QStringLiteral("Other = x"),
        QStringLiteral("[Four]"),
    });
    struct Case {
        const char* section;
        const char* key;
        QString expected;
    };
    // "def" is no value in the file, so it can only come from the fallback. "Three" has no "Key"
    // of its own and must not pick one up from a neighbouring section.
    const Case cases[] = {
        {"One", "Key", QStringLiteral("in one continued")},
        {"Two", "Key", QStringLiteral("in two")},
        {"Two", "OnlyOne", QStringLiteral("def")},  // belongs to another section
        {"Three", "Key", QStringLiteral("def")},    // next section line ends the search
        {"Four", "Key", QStringLiteral("def")},     // end of file ends it
        {"Five", "Key", QStringLiteral("def")},     // missing section
        {"one", "Key", QStringLiteral("def")},      // section names keep their case
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ml.ReadSectionValue(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("def")),
                  c.expected)
            << c.section << "/" << c.key;
    }
    // plain lookups ignore sections
    EXPECT_EQ(ml.ReadValue(QStringLiteral("Other")), QStringLiteral("x"));
    // The first "Key" line of the whole file lies before any section, so the plain lookup gives
    // that one and neither of the later two.
    EXPECT_EQ(ml.ReadValue(QStringLiteral("Key")), QStringLiteral("outside"));
}

// WriteValue returns true when it replaced an existing line and false when it had to append one.
// The result tells which of the two happened, not whether the call worked.
TEST(MultiLanguageTest, WriteValueReplacesOrAppends)
{
    TMultiLanguage ml = WithLines({
        QStringLiteral("; a comment line"),
        QStringLiteral("  A  =  old"),
        QStringLiteral(""),
        QStringLiteral("A = second"),
        QStringLiteral("C = long"),
        QStringLiteral("= tail"),
    });
    // Only the first "A" line is rewritten, in the plain form "A = new" without its old extra
    // blanks. The second one stays, and lookups never reach it.
    EXPECT_TRUE(ml.WriteValue(QStringLiteral("A"), QStringLiteral("new")));
    EXPECT_FALSE(ml.WriteValue(QStringLiteral("B"), QStringLiteral("added")));
    EXPECT_TRUE(ml.WriteValue(QStringLiteral("C"), QStringLiteral("short")));
    // An empty value is still written as a line, "E = " with its closing blank, so the key exists
    // afterwards.
    EXPECT_FALSE(ml.WriteValue(QStringLiteral("E"), QString()));
    const QStringList expected = {
        QStringLiteral("; a comment line"), QStringLiteral("A = new"),   QStringLiteral(""),
        QStringLiteral("A = second"),       QStringLiteral("C = short"), QStringLiteral("= tail"),
        QStringLiteral("B = added"),        QStringLiteral("E = "),
    };
    // The whole list is compared, so comments, empty lines and the order of untouched lines must
    // survive the edits, with new keys at the end in the order they were written.
    EXPECT_EQ(ml.Strings, expected);
    EXPECT_EQ(ml.ReadValue(QStringLiteral("A")), QStringLiteral("new"));
    // the old continuation line joins the new value
    EXPECT_EQ(ml.ReadValue(QStringLiteral("C")), QStringLiteral("short tail"));
    EXPECT_EQ(ml.ReadValueDef(QStringLiteral("E"), QStringLiteral("d")), QString());
}

TEST(MultiLanguageTest, LoadsEveryEncoding)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Cyrillic and Greek stand in one text, so a file decoded through a single 8-bit code page
    // could not pass.
    const QString text = QStringLiteral("Caption = Открыть\r\nHint = Ελληνικά\r\n");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The same text is stored under three byte-order marks; the mark alone tells the loader which
    // encoding to use.
    const Case cases[] = {
        {"utf16le", Utf16LeWithBom(text)},
        {"utf16be", Utf16BeWithBom(text)},
        {"utf8", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".lng"));
        ASSERT_TRUE(testsupport::WriteFile(path, c.bytes));
        TMultiLanguage ml;
        ml.LoadIniFile(path);
        EXPECT_EQ(ml.FileName, path) << c.name;
        // The CR LF after the last line must not add an empty third line.
        EXPECT_EQ(ml.Strings.size(), 2) << c.name;
        EXPECT_EQ(ml.ReadValue(QStringLiteral("Caption")), QStringLiteral("Открыть")) << c.name;
        EXPECT_EQ(ml.ReadValue(QStringLiteral("Hint")), QStringLiteral("Ελληνικά")) << c.name;
    }
    // without a byte-order mark the file is 8-bit text; ASCII reads the same in every code page
    const QString plain = dir.filePath(QStringLiteral("plain.ini"));
    // Mixes LF, CR LF and a lone CR, and leaves the last line unended. It must split into "A=1",
    // "B = 2", "= 3" and "C=4", so B reads as "2 3" by continuation.
    ASSERT_TRUE(testsupport::WriteFile(plain, QByteArray("A=1\nB = 2\r\n= 3\rC=4")));
    TMultiLanguage ml;
    ml.LoadIniFile(plain);
    EXPECT_EQ(ml.ReadValue(QStringLiteral("B")), QStringLiteral("2 3"));
    EXPECT_EQ(ml.ReadValue(QStringLiteral("C")), QStringLiteral("4"));
}

// A missing file is no error: the lines loaded before stay, but FileName already moves to the new
// path, so a later save would go there and not to the first file.
TEST(MultiLanguageTest, MissingFileKeepsEarlierLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first.lng"));
    ASSERT_TRUE(testsupport::WriteFile(first, QByteArray("Key = kept\r\n")));
    TMultiLanguage ml;
    ml.LoadIniFile(first);
    const QString gone = dir.filePath(QStringLiteral("gone.lng"));
    ml.LoadIniFile(gone);
    EXPECT_EQ(ml.FileName, gone);
    EXPECT_EQ(ml.ReadValue(QStringLiteral("Key")), QStringLiteral("kept"));
    // a folder of that name is not a file either
    ml.LoadIniFile(dir.path());
    EXPECT_EQ(ml.ReadValue(QStringLiteral("Key")), QStringLiteral("kept"));
}

// Needs a case-sensitive file system, where "Russian.lng" and "russian.lng" are different files.
// FileName keeps the name as it was asked for, even though the lines came from the file spelled
// otherwise.
TEST(MultiLanguageTest, FileNameLetterCaseDoesNotCount)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(testsupport::WriteFile(dir.filePath(QStringLiteral("russian.lng")), QByteArray("Charset = 204\r\n")));
    TMultiLanguage ml;
    const QString asNamed = dir.path() + QStringLiteral("/Russian.lng");
    ml.LoadIniFile(asNamed);
    EXPECT_EQ(ml.FileName, asNamed);
    EXPECT_EQ(ml.ReadValue(QStringLiteral("Charset")), QStringLiteral("204"));
    // saving goes back to the same file
    ml.WriteValue(QStringLiteral("Charset"), QStringLiteral("161"));
    EXPECT_EQ(ml.SaveIniFile(), platform::TWriteResult::Ok);
    // No second file under the asked-for spelling may appear. Otherwise the folder would hold two
    // files differing only in case, and the next load could read the old one.
    EXPECT_FALSE(QFileInfo::exists(asNamed));
    TMultiLanguage again;
    again.LoadIniFile(dir.filePath(QStringLiteral("russian.lng")));
    EXPECT_EQ(again.ReadValue(QStringLiteral("Charset")), QStringLiteral("161"));
}

TEST(MultiLanguageTest, UnreadableFileRaisesAndClears)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString path = dir.filePath(QStringLiteral("locked.lng"));
    ASSERT_TRUE(testsupport::WriteFile(path, QByteArray("Key = value\r\n")));
    // An empty permission set takes away every right, but a user such as root can still open the
    // file, which is why the probe below is needed.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly)) {
        // permissions do not stop this user: take a file that exists but gives a
        // read error from its first byte
        path = QStringLiteral("/proc/self/mem");
        QFile mem(path);
        // readAll() runs before error() is asked, since opening this file can succeed and only the
        // read fails. Where it cannot be opened, or reads without an error, the test is skipped
        // instead of failing.
        if (!mem.open(QIODevice::ReadOnly) || (mem.readAll(), mem.error() == QFileDevice::NoError))
            GTEST_SKIP() << "no unreadable file at hand";
    }

    TMultiLanguage ml;
    // An old line is put in first, so that the check for empty Strings proves the failed load
    // cleared it. This differs from a missing file, which leaves the earlier lines alone.
    ml.Strings = {QStringLiteral("Old = line")};
    try {
        ml.LoadIniFile(path);
        FAIL() << "no error raised";
    } catch (const ELumenveraError& e) {
        // The message ends with the path as it was passed in, so the reader can tell which file
        // failed.
        EXPECT_EQ(e.Message(), QStringLiteral("TMultiLanguage.LoadIniFile: Error loading file ") + path);
    }
    EXPECT_TRUE(ml.Strings.isEmpty());
    // The new name is kept although loading failed.
    EXPECT_EQ(ml.FileName, path);
}

// Whatever encoding was loaded, the saved bytes are UTF-16 little-endian with a mark, and CR LF
// follows each line, the last one too. The comparison is byte for byte, so a change of format
// shows even if it would still load.
TEST(MultiLanguageTest, SaveWritesUtf16WithCrLf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("setup.ini"));
    TMultiLanguage ml;
    ml.LoadIniFile(path);  // no file yet: nothing loaded, the name is kept for saving
    ml.WriteValue(QStringLiteral("DefFontName"), QStringLiteral("Times New Roman"));
    ml.WriteValue(QStringLiteral("Name"), QStringLiteral("Ωμέγα"));
    EXPECT_EQ(ml.SaveIniFile(), platform::TWriteResult::Ok);
    EXPECT_EQ(testsupport::ReadFile(path),
              Utf16LeWithBom(QStringLiteral("DefFontName = Times New Roman\r\nName = Ωμέγα\r\n")));

    TMultiLanguage again;
    again.LoadIniFile(path);
    // Loading the saved file gives back the same lines, without an empty one from the closing line
    // end.
    EXPECT_EQ(again.Strings, ml.Strings);
}

// A write-protected file is reported as ReadOnly, a result of its own, so a caller can tell it
// from other failures. The edit stays in Strings while the bytes on disk remain unchanged.
TEST(MultiLanguageTest, SaveNeverWritesReadOnlyFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("setup.ini"));
    const QByteArray original("A = 1\r\n");
    ASSERT_TRUE(testsupport::WriteFile(path, original));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));

    TMultiLanguage ml;
    ml.LoadIniFile(path);
    ml.WriteValue(QStringLiteral("A"), QStringLiteral("2"));
    EXPECT_EQ(ml.SaveIniFile(), platform::TWriteResult::ReadOnly);
    EXPECT_EQ(testsupport::ReadFile(path), original);

    // No file was ever loaded here, so FileName is empty and there is nowhere to save; that gives
    // Failed, not ReadOnly.
    TMultiLanguage unnamed;
    unnamed.WriteValue(QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(unnamed.SaveIniFile(), platform::TWriteResult::Failed);
}

// Pieces are trimmed, and an empty piece at the start or in the middle is kept, so the items after
// it hold their positions. Only an empty or blank last piece is dropped: "a,b,  " gives two items,
// while "a,,b" gives three.
TEST(MultiLanguageTest, SplitsItems)
{
    struct Case {
        const char* name;
        QString separator;
        QString text;
        QStringList expected;
    };
    // The separator is matched as a whole string, so "||" leaves the single "|" in "b|c" alone. An
    // empty separator never splits, and the text comes back as one item.
    const Case cases[] = {
        {"blanks around names",
         QStringLiteral(","),
         QStringLiteral(" One , Two ,Three"),
         {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}},
        {"two separators in a row",
         QStringLiteral(","),
         QStringLiteral("a,,b"),
         {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"trailing separator", QStringLiteral(","), QStringLiteral("a,b,"), {QStringLiteral("a"), QStringLiteral("b")}},
        {"trailing blank piece",
         QStringLiteral(","),
         QStringLiteral("a,b,  "),
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"leading separator", QStringLiteral(","), QStringLiteral(",a"), {QString(), QStringLiteral("a")}},
        {"single item", QStringLiteral(","), QStringLiteral("  only  "), {QStringLiteral("only")}},
        {"empty text", QStringLiteral(","), QString(), {}},
        {"longer separator",
         QStringLiteral("||"),
         QStringLiteral("a||b|c"),
         {QStringLiteral("a"), QStringLiteral("b|c")}},
        {"empty separator", QString(), QStringLiteral("a,b"), {QStringLiteral("a,b")}},
        {"wide text stays",
         QStringLiteral(","),
         QStringLiteral("Бытие, Исход"),
         {QStringLiteral("Бытие"), QStringLiteral("Исход")}},
    };
    for (const Case& c : cases) {
        TMultiLanguage ml;
        ml.Separator = c.separator;
        EXPECT_EQ(ml.SplitItems(c.text), c.expected) << c.name;
    }
}

// CodePage names the 8-bit set that texts are limited to. Without the key CodePage() gives 0 and
// PropertyText passes the text on unchanged.
TEST(MultiLanguageTest, CodePageKey)
{
    const QString mixed = QStringLiteral("Файл Ωμέγα");
    TMultiLanguage none;
    EXPECT_FALSE(none.HasCodePage());
    EXPECT_EQ(none.CodePage(), 0);
    EXPECT_EQ(none.PropertyText(mixed), mixed);

    // a code page keeps what it holds; other characters become "?"
    TMultiLanguage cyr = WithLines({QStringLiteral("CodePage = 1251")});
    EXPECT_TRUE(cyr.HasCodePage());
    EXPECT_EQ(cyr.CodePage(), 1251);
    // Each character outside the code page becomes one "?": the four Cyrillic letters and the
    // blank stay, and the five Greek letters turn into five marks.
    EXPECT_EQ(cyr.PropertyText(mixed), QStringLiteral("Файл ?????"));
    cyr.Separator = QStringLiteral(";");
    EXPECT_EQ(cyr.SplitItems(QStringLiteral("Да; Ναι")), (QStringList{QStringLiteral("Да"), QStringLiteral("???")}));

    const TMultiLanguage bad = WithLines({QStringLiteral("CodePage = cyrillic")});
    // A value that is no number raises only when it is asked for, and PropertyText raises too
    // because it needs the code page first.
    EXPECT_THROW(bad.CodePage(), EConvertError);
    EXPECT_THROW(bad.PropertyText(mixed), EConvertError);
}

// Lines that cannot be read as "key = value" are set aside one by one, with their
// numbers; every other line keeps its place and its meaning.
TEST(MultiLanguageTest, SetsAsideTheLinesThatCannotBeRead)
{
    struct Case {
        QString line;
        bool broken;
    };
    const Case cases[] = {
        {QStringLiteral("MainForm.miView.Caption = &View"), false},
        {QStringLiteral("MainForm.miFile.Caption &File"), true},  // no "="
        {QStringLiteral("MainForm.miEdit.Caption: Edit"), true},
        {QStringLiteral("   = a continued value"), false},
        {QString(), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("; a comment without equals"), false},
        {QStringLiteral("# another comment"), false},
        {QStringLiteral("[Section]"), false},
        {QStringLiteral("Charset = 204"), false},
        {QStringLiteral("Charset = cyrillic"), true},  // a number is wanted
        {QStringLiteral("CodePage = 12x"), true},
        {QStringLiteral("CodePage=1251"), false},
        {QStringLiteral("Other = not a number"), false},  // a text key
        {QStringLiteral("Key == two equals"), false},
    };
    QStringList lines;
    for (const Case& c : cases)
        lines << c.line;
    TMultiLanguage ml = WithLines(lines);
    // The list names the keys whose values must be numbers. "Other = not a number" passes because
    // its key is not in it, while "CodePage = 12x" fails despite its leading digits.
    const QList<TBrokenLine> broken = ml.SetAsideBrokenLines({QStringLiteral("Charset"), QStringLiteral("CodePage")});

    QList<int> expected;
    for (int i = 0; i < int(std::size(cases)); ++i)
        if (cases[i].broken)
            expected << i + 1;
    QList<int> found;
    for (const TBrokenLine& b : broken) {
        found << b.Line;
        // Text holds the line as it was before it was set aside. Line counts from 1, hence the
        // step back by one for the table.
        EXPECT_EQ(b.Text, cases[b.Line - 1].line);
    }
    EXPECT_EQ(found, expected);
    // Broken lines are emptied, not removed, so later lines keep their numbers. This check stops
    // the test at once, as the loop below indexes both lists by the same position.
    ASSERT_EQ(ml.Strings.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(ml.Strings[i], cases[i].broken ? QString() : lines[i]) << i;
    // the key of a line without "=" no longer reads as an empty text
    EXPECT_FALSE(ml.HasKey(QStringLiteral("MainForm.miFile.Caption &File")));
    EXPECT_EQ(ml.ReadValue(QStringLiteral("Charset")), QStringLiteral("204"));
    EXPECT_EQ(ml.CodePage(), 1251);
    // a second look finds nothing more
    EXPECT_TRUE(ml.SetAsideBrokenLines({QStringLiteral("Charset")}).isEmpty());
}
