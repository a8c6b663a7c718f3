// The module descriptor: keys, defaults, books, the alphabet table and errors.
#include "engine/bible.h"
#include "engine/bible_descriptor.h"
#include "engine/errors.h"
#include "test_bible_support.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>

using biblestest::CodePageScope;
using biblestest::WriteModule;

using namespace engine;

namespace {

// Checks how descriptor text becomes the state of a TBible. Typically a test writes a descriptor
// into a temporary folder with WriteModule, loads it with LoadIniFile and compares the public
// fields; ParseOfTextAlone runs the parser without a file. Alphabets and unmarked text depend on
// the system code page, so tests that compare encoded bytes set it through CodePageScope first.
// Failed loads run over a module loaded before, whose values have to survive. The text below gives
// each key a value other than its default, so a key that is not read shows up as a default.
const QByteArray FullDescriptor =
    "BibleName = Full Module\r\n"
    "BibleShortName = FM\r\n"
    "Copyright = (c) nobody\r\n"
    "Bible = N\r\n"
    "OldTestament = N\r\n"
    "NewTestament = N\r\n"
    "Apocrypha = Y\r\n"
    "ChapterZero = Y\r\n"
    "EnglishPsalms = Y\r\n"
    "StrongNumbers = Y\r\n"
    "NoForcedLineBreaks = Y\r\n"
    "HTMLFilter = <p><font>\r\n"
    "Alphabet = AB\r\n"
    "DesiredFontName = Some Face\r\n"
    "DesiredFontCharset = 0\r\n"
    "CodePage = 1252\r\n"
    "BiDiMode = RL\r\n"
    "ChapterSign = <h4>\r\n"
    "VerseSign = <p>\r\n"
    "SoundDirectory = Sounds\\Full\r\n"
    "StrongsDirectory = Strongs\\Full\r\n"
    "BookQty = 2\r\n"
    "PathName = one.htm\r\n"
    "FullName = Book One\r\n"
    "ShortName = One. One O\r\n"
    "ChapterQty = 3\r\n"
    "HTMLName = <b>One</b>\r\n"
    "PathName = two.htm\r\n"
    "FullName = Book Two\r\n"
    "ShortName = Two\r\n"
    "ChapterQty = 4\r\n"
    "HTMLName = <b>Two</b>\r\n";

}  // namespace

TEST(BibleDescriptor, BuiltInTagListAndAlphabet)
{
    // The exact length catches a changed or dropped tag in the middle of the list, which the
    // checks of its start and end would miss.
    EXPECT_EQ(TBible::DefaultHTMLFilter.size(), 207);
    EXPECT_TRUE(TBible::DefaultHTMLFilter.startsWith(QStringLiteral("<b></b><i></i><u></u><h1></h1>")));
    EXPECT_TRUE(TBible::DefaultHTMLFilter.contains(
        QStringLiteral("<br/><ol><ol type=\"I\"><ol type=\"1\"><ol type=\"i\"></ol>")));
    EXPECT_TRUE(TBible::DefaultHTMLFilter.endsWith(QStringLiteral("<sup></sup><dd></dd><dt></dt><dl></dl>")));
    // 26 Latin and 33 Russian letters, each in both cases: 52 + 66 = 118. Digits are not part of
    // it; a load appends them.
    EXPECT_EQ(TBible::DefaultAlphabetLetters.size(), 118);
}

// The default alphabet is the Latin letters and the Russian ones as far as the system
// code page holds them; a letter it cannot hold is left out, never turned into "?".
TEST(BibleDescriptor, DefaultAlphabetFollowsTheSystemCodePage)
{
    const QByteArray latin("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // windows-1251: А..Я are C0..DF, а..я E0..FF, Ё A8, ё B8
    QByteArray cp1251;
    // The alphabet is compared byte by byte, so order counts. Ё lies outside the run C0..DF and
    // has to be put in by hand right after Е (C5), its place in the Russian alphabet.
    for (int c = 0xC0; c <= 0xDF; ++c) {
        cp1251 += char(c);
        if (c == 0xC5)
            cp1251 += char(0xA8);
    }
    for (int c = 0xE0; c <= 0xFF; ++c) {
        cp1251 += char(c);
        if (c == 0xE5)
            cp1251 += char(0xB8);
    }
    // cp866: А..Я 80..9F, а..п A0..AF, р..я E0..EF, Ё F0, ё F1
    QByteArray cp866;
    for (int c = 0x80; c <= 0x9F; ++c) {
        cp866 += char(c);
        if (c == 0x85)
            cp866 += char(0xF0);
    }
    for (int c = 0xA0; c <= 0xAF; ++c) {
        cp866 += char(c);
        if (c == 0xA5)
            cp866 += char(0xF1);
    }
    // In cp866 the small letters are not contiguous: after п (AF) come box-drawing characters, and
    // р to я go on at E0. Hence two loops for the small letters.
    for (int c = 0xE0; c <= 0xEF; ++c)
        cp866 += char(c);
    struct Case {
        int codePage;
        QByteArray expected;
    };
    // 1252, 1250 and 1253 have no Cyrillic letters, so only the 52 Latin ones remain. 1251 and 866
    // hold all 66 Russian letters, but as different bytes.
    const Case cases[] = {
        {1252, latin}, {1250, latin}, {1253, latin}, {1251, latin + cp1251}, {866, latin + cp866},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        CodePageScope cp(c.codePage);
        // Asked anew under each code page: a result kept from an earlier case would fail the next
        // one that differs.
        const QByteArray alphabet = TBible::DefaultAlphabet();
        EXPECT_EQ(alphabet, c.expected);
        EXPECT_FALSE(alphabet.contains('?'));

        QTemporaryDir dir;
        TBible bible;
        // A new instance already holds the default alphabet, without digits; the load below
        // replaces it with the same letters plus "0123456789".
        EXPECT_EQ(bible.Alphabet, alphabet);
        bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"), "BibleName = x\r\n"));
        EXPECT_EQ(bible.Alphabet, alphabet + "0123456789");
        // 32 is the blank: the table turns a byte outside the alphabet into a word separator. Had
        // unencodable letters become "?", this entry would be 63 instead.
        EXPECT_EQ(bible.AlphabetTable['?'], 32);
    }
}

TEST(BibleDescriptor, ReadsEveryKey)
{
    CodePageScope cp(1252);
    QTemporaryDir dir;
    const QString ini = WriteModule(dir, QStringLiteral("full"), FullDescriptor);
    TBible bible;
    bible.LoadIniFile(ini);

    EXPECT_EQ(bible.IniFile, ini);
    // Path is the folder of the descriptor with a closing slash, so a file name can be appended
    // directly; ShortPath is the last folder name alone.
    EXPECT_EQ(bible.Path, dir.path() + QStringLiteral("/full/"));
    EXPECT_EQ(bible.ShortPath, QStringLiteral("full"));
    EXPECT_EQ(bible.BibleName, QStringLiteral("Full Module"));
    EXPECT_EQ(bible.BibleShortName, QStringLiteral("FM"));
    EXPECT_EQ(bible.Copyright, QStringLiteral("(c) nobody"));
    EXPECT_FALSE(bible.Bible);
    EXPECT_FALSE(bible.OldTestament);
    EXPECT_FALSE(bible.NewTestament);
    EXPECT_TRUE(bible.Apocrypha);
    EXPECT_TRUE(bible.ChapterZero);
    EXPECT_TRUE(bible.EnglishPsalms);
    EXPECT_TRUE(bible.StrongNumbers);
    EXPECT_TRUE(bible.NoForcedLineBreaks);
    EXPECT_TRUE(bible.Filtered);
    // The module's own tags are added behind the built-in list and never replace it.
    EXPECT_EQ(bible.HTMLFilter(), TBible::DefaultHTMLFilter + QStringLiteral("<p><font>"));
    // The digits are appended to the descriptor's letters too, not just to the default alphabet.
    EXPECT_EQ(bible.Alphabet, QByteArray("AB0123456789"));
    EXPECT_EQ(bible.DesiredFontName, QStringLiteral("Some Face"));
    // An explicit 0 has to be kept and not taken for a missing value, which would give 204.
    EXPECT_EQ(bible.DesiredFontCharset, 0);
    EXPECT_EQ(bible.CodePage, 1252);
    EXPECT_EQ(bible.BiDiMode, QStringLiteral("RL"));
    EXPECT_EQ(bible.ChapterSign, QStringLiteral("<h4>"));
    EXPECT_EQ(bible.VerseSign, QStringLiteral("<p>"));
    EXPECT_EQ(bible.SoundDirectory, QStringLiteral("Sounds\\Full"));
    EXPECT_EQ(bible.StrongsDirectory, QStringLiteral("Strongs\\Full"));
    EXPECT_EQ(bible.BookQty, 2);

    EXPECT_EQ(bible.PathName[1], QStringLiteral("one.htm"));
    EXPECT_EQ(bible.FullName[1], QStringLiteral("Book One"));
    EXPECT_EQ(bible.ShortNames[1], QStringLiteral("One. One O"));
    // ShortNames keeps the whole list, ShortName just the part before the first blank: "One. One
    // O" gives "One.".
    EXPECT_EQ(bible.ShortName[1], QStringLiteral("One."));
    EXPECT_EQ(bible.ChapterQty[1], 3);
    EXPECT_EQ(bible.HTMLName[1], QStringLiteral("<b>One</b>"));
    EXPECT_EQ(bible.PathName[2], QStringLiteral("two.htm"));
    EXPECT_EQ(bible.ShortName[2], QStringLiteral("Two"));
    EXPECT_EQ(bible.ChapterQty[2], 4);
    // Books count from 1, in the order of their PathName lines; an entry beyond the last such line
    // stays empty.
    EXPECT_TRUE(bible.PathName[3].isEmpty());
}

// A second load replaces everything the first one put there, also values that the
// second descriptor does not mention.
TEST(BibleDescriptor, EachLoadStartsFromTheDefaults)
{
    CodePageScope cp(1252);
    QTemporaryDir dir;
    TBible bible;
    bible.LoadIniFile(WriteModule(dir, QStringLiteral("full"), FullDescriptor));
    // Besides descriptor values, the instance carries reading state: loaded lines, the current
    // book and chapter, the filter switch and the search flag. These are changed by hand so that
    // the load has something to reset.
    bible.Lines << QStringLiteral("left over");
    bible.FileLines << QStringLiteral("left over");
    bible.CurBook = 2;
    bible.CurChapter = 3;
    bible.Filtered = false;
    bible.SearchStopped = true;

    bible.LoadIniFile(WriteModule(dir, QStringLiteral("Bare"), "BibleName = Bare\r\n"));

    EXPECT_EQ(bible.BibleName, QStringLiteral("Bare"));
    // The folder is written as "Bare"; ShortPath is held in lower case.
    EXPECT_EQ(bible.ShortPath, QStringLiteral("bare"));
    EXPECT_TRUE(bible.BibleShortName.isEmpty());
    EXPECT_TRUE(bible.Copyright.isEmpty());
    EXPECT_TRUE(bible.Bible);
    EXPECT_TRUE(bible.OldTestament);
    EXPECT_TRUE(bible.NewTestament);
    EXPECT_FALSE(bible.Apocrypha);
    EXPECT_FALSE(bible.ChapterZero);
    EXPECT_FALSE(bible.EnglishPsalms);
    EXPECT_FALSE(bible.StrongNumbers);
    EXPECT_FALSE(bible.NoForcedLineBreaks);
    EXPECT_TRUE(bible.Filtered);
    EXPECT_EQ(bible.HTMLFilter(), TBible::DefaultHTMLFilter);
    EXPECT_EQ(bible.Alphabet, TBible::DefaultAlphabet() + "0123456789");
    EXPECT_TRUE(bible.DesiredFontName.isEmpty());
    EXPECT_EQ(bible.DesiredFontCharset, 204);
    // With no CodePage line the field reads 1250 although the system code page here is 1252. The
    // page the text is really read in comes from TextCodePage(), which falls back to the system's.
    EXPECT_EQ(bible.CodePage, 1250);
    EXPECT_EQ(bible.BiDiMode, QStringLiteral("LR"));
    EXPECT_TRUE(bible.ChapterSign.isEmpty());
    EXPECT_TRUE(bible.VerseSign.isEmpty());
    EXPECT_TRUE(bible.SoundDirectory.isEmpty());
    EXPECT_TRUE(bible.StrongsDirectory.isEmpty());
    EXPECT_EQ(bible.BookQty, 0);
    // The position goes back to book 1, chapter 1 even though this module has no books, so CurBook
    // alone does not prove that a book exists.
    EXPECT_EQ(bible.CurBook, 1);
    EXPECT_EQ(bible.CurChapter, 1);
    EXPECT_FALSE(bible.SearchStopped);
    EXPECT_TRUE(bible.Lines.isEmpty());
    EXPECT_TRUE(bible.FileLines.isEmpty());
    // Index 256 is valid, since books count from 1 to MaxBooks; the full range is checked so that
    // no book of the first module lingers behind the new ones.
    for (int n = 1; n <= TBible::MaxBooks; ++n) {
        EXPECT_TRUE(bible.PathName[n].isEmpty()) << n;
        EXPECT_TRUE(bible.FullName[n].isEmpty()) << n;
        EXPECT_TRUE(bible.ShortNames[n].isEmpty()) << n;
        EXPECT_TRUE(bible.ShortName[n].isEmpty()) << n;
        EXPECT_TRUE(bible.HTMLName[n].isEmpty()) << n;
        EXPECT_EQ(bible.ChapterQty[n], 0) << n;
    }
}

TEST(BibleDescriptor, OnlyALoneYIsTrue)
{
    struct Case {
        const char* value;
        bool expected;
    };
    // Blanks and tabs around the value are dropped and case is ignored, but the whole value has to
    // be the one letter: "yes" and "Y Y" start with it and still count as false.
    const Case cases[] = {
        {"Y", true},     {"y", true},  {"  Y\t", true}, {"yes", false}, {"1", false},
        {"true", false}, {"N", false}, {"Y Y", false},  {"Ý", false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        TBible bible;
        // Two keys with opposite defaults are set to the same value. ChapterZero is false by
        // default and Bible true, so for each case one of them has to change, and a key that was
        // not read cannot pass unnoticed.
        bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"),
                                      QByteArray("ChapterZero = ") + c.value + "\r\nBible=" + c.value + "\r\n"));
        EXPECT_EQ(bible.ChapterZero, c.expected) << c.value;
        EXPECT_EQ(bible.Bible, c.expected) << c.value;
    }
}

TEST(BibleDescriptor, LineRules)
{
    QTemporaryDir dir;
    TBible bible;
    // Lines are applied in order, so a later non-empty value replaces an earlier one, and book
    // keys go to the book opened by the last non-empty PathName. The first two lines come before
    // any PathName and have no book to go to.
    bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"),
                                  "FullName = before any book\r\n"
                                  "ChapterQty = 7\r\n"
                                  "BibleName = First\r\n"
                                  "BibleName = Second = with an equals sign\r\n"
                                  "BibleName =\r\n"                 // empty value: ignored
                                  "biblename = lower-case key\r\n"  // keys are exact
                                  "Copyright\r\n"                   // no "=": ignored
                                  "  BibleShortName\t=\t  Short  \r\n"
                                  "Unknown = whatever\r\n"
                                  "BookQty = 2\r\n"
                                  "PathName = a.htm\r\n"
                                  "FullName =\r\n"
                                  "ChapterQty = 2\r\n"
                                  "ShortName = Aa. Aa\r\n"  // last key of its book
                                  "PathName =\r\n"          // empty: starts no book
                                  "PathName = b.htm\r\n"
                                  "ShortName =   Bb   Bbb\r\n"
                                  "FullName = Bee"));  // no line break at the end
    // The line is split at its first "=" alone; further ones belong to the value. The empty and
    // the lower-case line after it leave the value as it was.
    EXPECT_EQ(bible.BibleName, QStringLiteral("Second = with an equals sign"));
    EXPECT_EQ(bible.BibleShortName, QStringLiteral("Short"));
    EXPECT_TRUE(bible.Copyright.isEmpty());
    // Entry 0 belongs to no book, and book keys ahead of the first PathName must not end up there.
    EXPECT_TRUE(bible.FullName[0].isEmpty());
    EXPECT_EQ(bible.ChapterQty[0], 0);
    EXPECT_EQ(bible.PathName[1], QStringLiteral("a.htm"));
    EXPECT_TRUE(bible.FullName[1].isEmpty());
    EXPECT_EQ(bible.ChapterQty[1], 2);
    EXPECT_EQ(bible.ShortName[1], QStringLiteral("Aa."));
    // The empty PathName between the two books took no number; otherwise b.htm would be book 3.
    EXPECT_EQ(bible.PathName[2], QStringLiteral("b.htm"));
    // Blanks are trimmed at both ends but kept inside the value; the short name still ends at the
    // first of them.
    EXPECT_EQ(bible.ShortNames[2], QStringLiteral("Bb   Bbb"));
    EXPECT_EQ(bible.ShortName[2], QStringLiteral("Bb"));
    EXPECT_EQ(bible.FullName[2], QStringLiteral("Bee"));
}

// The number of books is what BookQty says, not the number of PathName lines.
TEST(BibleDescriptor, BookQtyDecidesTheNumberOfBooks)
{
    QTemporaryDir dir;
    QByteArray five;
    for (int n = 1; n <= 5; ++n)
        five += "PathName = b" + QByteArray::number(n) + ".htm\r\nChapterQty = " + QByteArray::number(n) + "\r\n";

    TBible bible;
    bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"), "BookQty = 3\r\n" + five));
    EXPECT_EQ(bible.BookQty, 3);
    // Books 4 and 5 are stored although BookQty is 3. Code that walks the books has to stop at
    // BookQty, not at the first empty PathName.
    EXPECT_EQ(bible.PathName[5], QStringLiteral("b5.htm"));
    EXPECT_EQ(bible.ChapterQty[5], 5);

    bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"), five));
    // Without a BookQty line the module counts as having no books, however many PathName lines it
    // holds.
    EXPECT_EQ(bible.BookQty, 0);
}

// The book arrays hold 256 books: more PathName lines and a larger BookQty stay
// within them.
TEST(BibleDescriptor, MoreBooksThanTheArraysHold)
{
    QTemporaryDir dir;
    // The quantity is limited to the range 0 to MaxBooks: 1000 becomes 256 here, and -4 becomes 0
    // below.
    QByteArray many = "BookQty = 1000\r\n";
    for (int n = 1; n <= 300; ++n)
        many += "PathName = b" + QByteArray::number(n) + ".htm\r\nFullName = Book " + QByteArray::number(n) +
                "\r\nChapterQty = 1\r\n";
    TBible bible;
    bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"), many));
    EXPECT_EQ(bible.BookQty, TBible::MaxBooks);
    // Books 257 to 300 are dropped whole. If their FullName lines still went to the last open
    // book, this entry would read "Book 300".
    EXPECT_EQ(bible.FullName[256], QStringLiteral("Book 256"));
    EXPECT_TRUE(bible.FullName[0].isEmpty());

    bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"), "BookQty = -4\r\n"));
    EXPECT_EQ(bible.BookQty, 0);
}

TEST(BibleDescriptor, ModuleTagsFollowTheBuiltInList)
{
    QTemporaryDir dir;
    TBible bible;
    bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"), "HTMLFilter = <p>\r\nHTMLFilter = <font><a>\r\n"));
    // A repeated HTMLFilter key replaces the earlier value like any other key, so <p> is gone and
    // the two lines are not joined.
    EXPECT_EQ(bible.HTMLFilter(), TBible::DefaultHTMLFilter + QStringLiteral("<font><a>"));
    // SetHTMLFilter replaces the module's part alone; an empty string leaves the built-in list by
    // itself.
    bible.SetHTMLFilter(QStringLiteral("<x>"));
    EXPECT_EQ(bible.HTMLFilter(), TBible::DefaultHTMLFilter + QStringLiteral("<x>"));
    bible.SetHTMLFilter(QString());
    EXPECT_EQ(bible.HTMLFilter(), TBible::DefaultHTMLFilter);
}

TEST(BibleDescriptor, AlphabetTable)
{
    CodePageScope cp(1252);
    QTemporaryDir dir;
    TBible bible;
    bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"), "Alphabet = xy\r\n"));
    // Each of the 256 byte values maps either to itself or to a blank. There is no case folding:
    // with "xy" as the alphabet, "X" is a separator.
    for (int code = 0; code < 256; ++code) {
        const bool own = code == 'x' || code == 'y' || (code >= '0' && code <= '9');
        EXPECT_EQ(bible.AlphabetTable[code], own ? code : 32) << code;
    }

    // the default alphabet: letters and digits; a question mark is no letter
    bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"), "BibleName = x\r\n"));
    EXPECT_EQ(bible.AlphabetTable['A'], 'A');
    EXPECT_EQ(bible.AlphabetTable['z'], 'z');
    EXPECT_EQ(bible.AlphabetTable['5'], '5');
    EXPECT_EQ(bible.AlphabetTable['?'], 32);
    EXPECT_EQ(bible.AlphabetTable['-'], 32);
    // é has a byte in code page 1252, but being encodable is not enough: the default alphabet does
    // not list it.
    EXPECT_EQ(bible.AlphabetTable[0xE9], 32);

    // letters beyond ASCII are stored as the system code page writes them
    bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"),
                                  "\xEF\xBB\xBF"
                                  "Alphabet = \xC3\xA9\xC3\xA8\r\n"));
    // The UTF-8 pairs C3 A9 and C3 A8 become the single bytes E9 and E8 of code page 1252. The
    // literal is split because a hex escape takes in every hex digit after it and would swallow
    // the "0".
    EXPECT_EQ(bible.Alphabet, QByteArray("\xE9\xE8"
                                         "0123456789"));
    // The entry has to read 0xE9, that is 233, and not -23, as it would if the byte were widened
    // from a signed char.
    EXPECT_EQ(bible.AlphabetTable[0xE9], 0xE9);
    EXPECT_EQ(bible.AlphabetTable[0xE8], 0xE8);
    // A letter with an accent does not bring its plain form into the alphabet.
    EXPECT_EQ(bible.AlphabetTable['e'], 32);
}

// The same text has to give the same fields whether it comes unmarked in the system code page or
// with a UTF-8, UTF-16LE or UTF-16BE byte-order mark.
TEST(BibleDescriptor, SameValuesInEveryEncoding)
{
    CodePageScope cp(1252);
    const QString text = QStringLiteral(
        "BibleName = G\u00E9nesis \u00E0 tous\r\nBookQty = 1\r\nPathName = a.htm\r\n"
        "ShortName = G\u00E9n. G\u00E9n\r\n");
    // The encoder writes no byte-order mark by default, so the mark is put in front by hand below.
    QStringEncoder be(QStringEncoder::Utf16BE);
    // QString keeps its text as 16-bit units in the machine's byte order, which on a little-endian
    // machine are the UTF-16LE bytes. size() counts units, hence twice as many bytes.
    const QByteArray utf16le =
        QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const QByteArray encodings[] = {
        platform::Encode(text, 1252),
        QByteArray("\xEF\xBB\xBF") + text.toUtf8(),
        utf16le,
        QByteArray("\xFE\xFF") + QByteArray(be.encode(text)),
    };
    QTemporaryDir dir;
    for (const QByteArray& bytes : encodings) {
        TBible bible;
        bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"), bytes));
        // The first four bytes in hex tell which encoding failed: 4269626c is the unmarked one,
        // efbbbf42 UTF-8, fffe4200 UTF-16LE and feff0042 UTF-16BE.
        EXPECT_EQ(bible.BibleName, QStringLiteral("G\u00E9nesis \u00E0 tous")) << bytes.left(4).toHex().constData();
        EXPECT_EQ(bible.ShortName[1], QStringLiteral("G\u00E9n.")) << bytes.left(4).toHex().constData();
        EXPECT_EQ(bible.BookQty, 1);
    }
}

TEST(BibleDescriptor, PathAndShortPath)
{
    QTemporaryDir dir;
    TBible bible;
    const QString ini = WriteModule(dir, QStringLiteral("My Module KJV"), "BibleName = x\r\n");
    bible.LoadIniFile(ini);
    // Path keeps the folder's spelling, blanks and capitals included, because files are opened
    // through it; just ShortPath is lowered.
    EXPECT_EQ(bible.Path, dir.path() + QStringLiteral("/My Module KJV/"));
    EXPECT_EQ(bible.ShortPath, QStringLiteral("my module kjv"));
}

TEST(BibleDescriptor, MissingFileKeepsThePreviousModule)
{
    QTemporaryDir dir;
    TBible bible;
    const QString first = WriteModule(dir, QStringLiteral("first"), "BibleName = First\r\nBookQty = 1\r\n");
    bible.LoadIniFile(first);
    int changes = 0;
    // Attached after the good load, so the counter sees the failing loads alone and has to stay 0.
    bible.OnChangeModule = [&changes](TBible&) { ++changes; };

    const QString missing = dir.path() + QStringLiteral("/nowhere/setup.ini");
    try {
        bible.LoadIniFile(missing);
        FAIL() << "no error";
    } catch (const ELumenveraError& e) {
        // The message carries the full path that was asked for, so the error can be traced to a
        // file.
        EXPECT_EQ(e.Message(), QStringLiteral("TBible.LoadIniFile: Error loading file ") + missing);
    }
    // a folder is no descriptor either
    EXPECT_THROW(bible.LoadIniFile(dir.path() + QStringLiteral("/first")), ELumenveraError);

    EXPECT_EQ(changes, 0);
    EXPECT_EQ(bible.IniFile, first);
    EXPECT_EQ(bible.BibleName, QStringLiteral("First"));
    EXPECT_EQ(bible.BookQty, 1);
}

// A number key that is no number stops the load with the conversion error, wherever
// it stands; nothing of the descriptor read so far reaches the instance.
TEST(BibleDescriptor, BadNumberStopsTheLoad)
{
    struct Case {
        const char* line;
        const char* value;
    };
    // The value has to be a plain decimal integer as a whole. Trailing letters, a fraction and a
    // hex prefix are refused, and so is 99999999999, which exceeds the 32-bit maximum of
    // 2147483647.
    const Case cases[] = {
        {"BookQty = three", "three"},
        {"CodePage = 12a5", "12a5"},
        {"DesiredFontCharset = 99999999999", "99999999999"},
        {"ChapterQty = 1.5", "1.5"},
        {"ChapterQty = 0x10", "0x10"},
    };
    QTemporaryDir dir;
    const QString first = WriteModule(dir, QStringLiteral("first"), "BibleName = First\r\nAlphabet = q\r\n");
    for (const Case& c : cases) {
        TBible bible;
        bible.LoadIniFile(first);
        int changes = 0;
        bible.OnChangeModule = [&changes](TBible&) { ++changes; };
        // PathName comes before the bad line so that the ChapterQty cases have an open book;
        // BibleShortName comes after it to show that reading does not carry on past the error.
        const QString ini = WriteModule(
            dir, QStringLiteral("second"),
            QByteArray("BibleName = Second\r\nPathName = a.htm\r\n") + c.line + "\r\nBibleShortName = after\r\n");
        try {
            bible.LoadIniFile(ini);
            // ADD_FAILURE records the error and lets the remaining cases run, where FAIL would
            // leave the test.
            ADD_FAILURE() << c.line << ": no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(c.value)));
        }
        EXPECT_EQ(bible.BibleName, QStringLiteral("First")) << c.line;
        // In each case the PathName line was parsed before the bad one. That it is still empty
        // here shows that parsed values are collected apart and handed over once the whole text
        // has been read.
        EXPECT_TRUE(bible.PathName[1].isEmpty()) << c.line;
        EXPECT_TRUE(bible.BibleShortName.isEmpty()) << c.line;
        EXPECT_EQ(bible.IniFile, first) << c.line;
        EXPECT_EQ(bible.ShortPath, QStringLiteral("first")) << c.line;
        EXPECT_EQ(bible.AlphabetTable['q'], 'q') << c.line;
        EXPECT_EQ(changes, 0) << c.line;
    }
}

// A descriptor that fails to load, wherever it fails, leaves the module loaded before
// fully usable: its names, its books, its open chapter and its other chapters.
TEST(BibleDescriptor, FailedLoadKeepsTheOpenModule)
{
    struct Case {
        const char* what;
        QByteArray descriptor;  // empty: no descriptor file at all
    };
    const QByteArray books = "BookQty = 2\r\nPathName = x.htm\r\nFullName = Other\r\nChapterQty = 3\r\n";
    // The bad number stands before the books, inside the second book and on an unterminated last
    // line. In the last case an earlier "BookQty = 2" was already accepted, so the failure comes
    // after everything else has been parsed.
    const Case cases[] = {
        {"bad number before the books", "BibleName = Broken\r\nCodePage = none\r\n" + books},
        {"bad chapter count of the second book",
         "BibleName = Broken\r\nHTMLFilter = <font>\r\nAlphabet = z\r\nStrongNumbers = Y\r\n" + books +
             "PathName = y.htm\r\nChapterQty = two\r\n"},
        {"bad number on the last line", books + "BibleName = Broken\r\nChapterZero = Y\r\nBookQty = 2b"},
        {"no descriptor file", QByteArray()},
    };
    CodePageScope cp(1252);
    QTemporaryDir dir;
    const QString tiny = biblestest::TinyModule();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBible bible;
        bible.LoadIniFile(tiny);
        bible.OpenChapter(1, 2);
        // A copy of the open chapter, to be compared after the failed load.
        const QStringList chapter = bible.Lines;
        // Without text in the chapter the comparisons below would hold trivially, so the test ends
        // here if it is empty.
        ASSERT_FALSE(chapter.isEmpty());
        int changes = 0;
        bible.OnChangeModule = [&changes](TBible&) { ++changes; };

        const QString broken = c.descriptor.isEmpty() ? dir.path() + QStringLiteral("/missing/setup.ini")
                                                      : WriteModule(dir, QStringLiteral("broken"), c.descriptor);
        // Bad numbers and the missing file are caught by the same base type. BadNumberStopsTheLoad
        // expects EConvertError for the former, which therefore has to stay derived from
        // ELumenveraError.
        EXPECT_THROW(bible.LoadIniFile(broken), ELumenveraError);

        EXPECT_EQ(changes, 0);
        EXPECT_EQ(bible.IniFile, tiny);
        EXPECT_EQ(bible.BibleName, QStringLiteral("Tiny Test Bible"));
        EXPECT_EQ(bible.BibleShortName, QStringLiteral("TTB"));
        EXPECT_EQ(bible.BookQty, 3);
        EXPECT_EQ(bible.PathName[1], QStringLiteral("Book1.HTM"));
        EXPECT_EQ(bible.FullName[2], QStringLiteral("Second Book"));
        EXPECT_EQ(bible.ChapterQty[1], 6);
        EXPECT_FALSE(bible.ChapterZero);
        EXPECT_FALSE(bible.StrongNumbers);
        EXPECT_EQ(bible.CodePage, 1250);
        EXPECT_EQ(bible.HTMLFilter(), TBible::DefaultHTMLFilter);
        // The second case sets "Alphabet = z"; had that leaked through, the alphabet would be
        // "z0123456789".
        EXPECT_EQ(bible.Alphabet, TBible::DefaultAlphabet() + "0123456789");
        EXPECT_EQ(bible.AlphabetTable['z'], 'z');
        EXPECT_EQ(bible.CurBook, 1);
        EXPECT_EQ(bible.CurChapter, 2);
        EXPECT_EQ(bible.Lines, chapter);

        // Keeping the lines in memory is not enough: the book has to be readable again through the
        // old paths, and a chapter that was not open before has to load as well.
        bible.OpenChapter(1, 2);
        EXPECT_EQ(bible.Lines, chapter);
        bible.OpenChapter(1, 1);
        EXPECT_FALSE(bible.Lines.isEmpty());
    }
}

// The parse alone, on descriptor text: the values of the lines and nothing of a
// location.
TEST(BibleDescriptor, ParseOfTextAlone)
{
    CodePageScope cp(1252);
    // The parser takes text that is already decoded, so it knows no file and leaves the three
    // location fields empty. fromLatin1 fits because the descriptor is plain ASCII.
    const TBibleDescriptor d = ParseBibleDescriptorText(QString::fromLatin1(FullDescriptor));
    EXPECT_TRUE(d.IniFile.isEmpty());
    EXPECT_TRUE(d.Path.isEmpty());
    EXPECT_TRUE(d.ShortPath.isEmpty());
    EXPECT_EQ(d.BibleName, QStringLiteral("Full Module"));
    // The parse result holds the module's tags alone; TBible::HTMLFilter() puts the built-in list
    // in front of them.
    EXPECT_EQ(d.ModuleHTMLFilter, QStringLiteral("<p><font>"));
    EXPECT_EQ(d.Alphabet, QByteArray("AB0123456789"));
    EXPECT_EQ(d.AlphabetTable['B'], 'B');
    EXPECT_EQ(d.AlphabetTable['C'], 32);
    EXPECT_EQ(d.BookQty, 2);
    EXPECT_EQ(d.ShortName[1], QStringLiteral("One."));
    EXPECT_EQ(d.ChapterQty[2], 4);

    // lines split at CR LF, CR and LF alike
    const TBibleDescriptor mixed =
        ParseBibleDescriptorText(QStringLiteral("BibleName = A\rBookQty = 1\nPathName = a.htm\r\nChapterQty = 2"));
    // If a lone CR did not end a line, the name would run on as "A", CR, "BookQty = 1", and the
    // quantity would stay 0.
    EXPECT_EQ(mixed.BibleName, QStringLiteral("A"));
    EXPECT_EQ(mixed.BookQty, 1);
    EXPECT_EQ(mixed.PathName[1], QStringLiteral("a.htm"));
    EXPECT_EQ(mixed.ChapterQty[1], 2);

    try {
        ParseBibleDescriptorText(QStringLiteral("PathName = a.htm\nChapterQty = -\n"));
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        // A sign without digits is not a number; it is neither read as 0 nor skipped like an empty
        // value.
        EXPECT_EQ(e.Message(), QStringLiteral("'-' is not a valid integer value"));
    }
}

TEST(BibleDescriptor, ChangeEventComesLastAndOnce)
{
    QTemporaryDir dir;
    const QString ini = WriteModule(dir, QStringLiteral("m"), "BibleName = Evented\r\nAlphabet = k\r\n");
    TBible bible;
    int changes = 0;
    // The checks run inside the handler, so they see the instance as a listener does: location,
    // names and alphabet table must all be in place before the event fires.
    bible.OnChangeModule = [&](TBible& sender) {
        ++changes;
        EXPECT_EQ(&sender, &bible);
        EXPECT_EQ(sender.IniFile, ini);
        EXPECT_EQ(sender.BibleName, QStringLiteral("Evented"));
        EXPECT_EQ(sender.AlphabetTable['k'], 'k');
    };
    bible.LoadIniFile(ini);
    // This also proves that the handler ran at all; otherwise its checks would be skipped without
    // notice.
    EXPECT_EQ(changes, 1);
}

TEST(BibleDescriptor, FreshInstanceHoldsNoModule)
{
    TBible bible;
    EXPECT_EQ(bible.BookQty, 0);
    EXPECT_TRUE(bible.IniFile.isEmpty());
    EXPECT_EQ(bible.HTMLFilter(), TBible::DefaultHTMLFilter);
    // Asking for a book that does not exist gives an empty path and no error, so callers can ask
    // before any module is loaded.
    EXPECT_TRUE(bible.BookFilePath(1).isEmpty());
    // the system lays out right-to-left text itself
    EXPECT_TRUE(bible.ArabicSupport);
}

// Bytes that are no descriptor load as whatever lines they happen to hold.
TEST(BibleDescriptor, GarbageDescriptor)
{
    QByteArray garbage;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps at 32 bits by definition, and the top byte is taken because the low bits of
    // such a generator repeat in short cycles.
    quint32 seed = 777;
    for (int i = 0; i < 50000; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage += char(seed >> 24);
    }
    // The leading line break ends whatever line the noise left open. The lines after PathName have
    // an empty key, an empty value or no "=", and none of them may start a book or change one.
    garbage += "\nBookQty = 2\nPathName = x\n=\n= =\nShortName =\nPathName\n";
    QTemporaryDir dir;
    TBible bible;
    bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"), garbage));
    EXPECT_EQ(bible.BookQty, 2);
    EXPECT_EQ(bible.PathName[1], QStringLiteral("x"));
    EXPECT_TRUE(bible.ShortName[1].isEmpty());
}

// A descriptor without a byte-order mark is read in the code page its own CodePage line
// names (wherever that line stands), else in the system code page; the alphabet is
// held in that code page too, and the books are read in it.
TEST(BibleDescriptor, ReadInTheModulesOwnCodePage)
{
    const QString name = QString::fromUtf8("Русский тестовый перевод");
    const QString book = QString::fromUtf8("Бытие");
    const QString alphabet = QString::fromUtf8("АБВабв");
    // The values are encoded in codePage while the CodePage line is passed separately, so the two
    // can disagree. The line goes last, which means the reader has to find it before it can decode
    // the names above it.
    const auto descriptor = [&](const char* codePageLine, int codePage) {
        QByteArray d = "BibleName = " + platform::Encode(name, codePage) + "\r\n";
        d += "Alphabet = " + platform::Encode(alphabet, codePage) + "\r\n";
        d += "BookQty = 1\r\nChapterSign = <h4>\r\nVerseSign = <p>\r\nPathName = b.htm\r\n";
        d += "FullName = " + platform::Encode(book, codePage) + "\r\n";
        d += codePageLine;
        return d;
    };
    // textCodePage is the page expected for the books. In the last case it differs from the
    // descriptor's own encoding: the mark makes the descriptor UTF-8, yet the books are still read
    // in the 1251 that its line names.
    const struct {
        const char* what;
        int system;
        QByteArray descriptor;
        int textCodePage;
    } cases[] = {
        {"1251 named, English locale", 1252, descriptor("CodePage = 1251\r\n", 1251), 1251},
        {"1251 named, Greek locale", 1253, descriptor("CodePage=1251", 1251), 1251},
        {"UTF-8 named", 1252, descriptor("CodePage = 65001\r\n", 65001), 65001},
        {"none named: the system's", 1251, descriptor("", 1251), 1251},
        {"a mark wins over the line", 1252, "\xEF\xBB\xBF" + descriptor("CodePage = 1251\r\n", 65001), 1251},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CodePageScope cp(c.system);
        QTemporaryDir dir;
        const QByteArray bookText = "<h4>1</h4>\r\n<p>1 " + platform::Encode(alphabet, c.textCodePage) + "\r\n";
        TBible bible;
        bible.LoadIniFile(WriteModule(dir, QStringLiteral("m"), c.descriptor, {{QStringLiteral("b.htm"), bookText}}));
        // Read in the wrong page the bytes would still decode, but to other letters: C0 is А in
        // 1251 and À in 1252.
        EXPECT_EQ(bible.BibleName, name);
        EXPECT_EQ(bible.FullName[1], book);
        EXPECT_EQ(bible.TextCodePage(), c.textCodePage);
        EXPECT_EQ(bible.AlphabetLetters, alphabet + QStringLiteral("0123456789"));
        // In UTF-8 a Cyrillic letter takes two bytes, so a table indexed by single bytes cannot
        // stand for it. For such pages the letters are checked through AlphabetLetters alone.
        if (platform::IsSingleByteCodePage(c.textCodePage)) {
            EXPECT_EQ(bible.Alphabet, platform::Encode(alphabet, c.textCodePage) + "0123456789");
        }
        bible.OpenChapter(1, 1);
        // Exactly one verse line is expected, without the chapter heading; the test stops here
        // otherwise, as the next line reads entry 0.
        ASSERT_EQ(bible.Lines.size(), 1);
        EXPECT_TRUE(bible.Lines.at(0).contains(alphabet)) << bible.Lines.at(0).toStdString();
        // Called while the code page scope is still in force, since the case that names no page is
        // decoded in the system's.
        EXPECT_EQ(DecodeBibleDescriptor(c.descriptor).contains(name), true);
    }
}
