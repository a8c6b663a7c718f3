// lumenvera-import run on the SWORD modules that Debian ships (sword-text-kjv,
// sword-text-web, sword-text-sparv, sword-comm-mhcc, sword-comm-scofield,
// sword-comm-tdavid, sword-dict-naves, sword-dict-strongs-hebrew,
// sword-dict-strongs-greek; scripts/install-deps.sh --modules installs them).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "engine/bible.h"
#include "platform/code_page.h"
#include "study/dict.h"
#include "tests/support/test_support.h"

using namespace engine;
using namespace study;

namespace {

// the modules by their abbreviation or name
const QStringList kModules = {QStringLiteral("KJV"),  QStringLiteral("WEB"),           QStringLiteral("spaRV1909eb"),
                              QStringLiteral("MHCC"), QStringLiteral("Scofield"),      QStringLiteral("TDavid"),
                              QStringLiteral("Nave"), QStringLiteral("StrongsHebrew"), QStringLiteral("StrongsGreek")};

struct ImportRun {
    int exitCode = -1;
    QString output;
};

ImportRun Import(const QString& programPath, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(LV_IMPORTER), QStringList{QStringLiteral("--program-path"), programPath} + args);
    ImportRun r;
    if (!p.waitForFinished(600000))
        return r;
    r.exitCode = p.exitCode();
    r.output = QString::fromLocal8Bit(p.readAll());
    return r;
}

// "" when every module is installed, else the message to skip with
QString MissingModules()
{
    QProcess p;
    p.start(QStringLiteral(LV_IMPORTER), {QStringLiteral("--list")});
    if (!p.waitForFinished(60000))
        return QStringLiteral("lumenvera-import --list did not finish");
    const QString list = QString::fromLocal8Bit(p.readAllStandardOutput());
    QStringList missing;
    for (const QString& m : kModules)
        if (!list.contains(m, Qt::CaseInsensitive))
            missing << m;
    if (missing.isEmpty())
        return {};
    return QStringLiteral("SWORD modules not installed (%1); run scripts/install-deps.sh --modules")
        .arg(missing.join(QStringLiteral(", ")));
}

QString ReadText(const QString& path)
{
    QByteArray b = testsupport::ReadFile(path);
    if (b.startsWith("\xEF\xBB\xBF"))
        b = b.mid(3);
    return QString::fromUtf8(b);
}

// the value of a descriptor key ("" when absent)
QString Key(const QString& ini, const QString& key)
{
    const QRegularExpression re(QStringLiteral("^%1 = (.*)$").arg(QRegularExpression::escape(key)),
                                QRegularExpression::MultilineOption);
    return re.match(ini).captured(1).trimmed();
}

// the verse lines of one chapter of a book file
QStringList ChapterLines(const QString& bookFile, int chapter)
{
    const QStringList lines = ReadText(bookFile).split(QStringLiteral("\r\n"));
    QStringList out;
    int seen = 0;
    for (const QString& l : lines) {
        if (l.contains(QLatin1String("<h4>"))) {
            if (++seen > chapter)
                break;
            continue;
        }
        if (seen == chapter && l.contains(QLatin1String("<p>")))
            out << l;
    }
    return out;
}

// Each test imports what it needs; a set of modules is imported once per test program.
class SwordImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const QString skip = MissingModules();
        if (!skip.isEmpty())
            GTEST_SKIP() << skip.toStdString();
    }
    // The program folder (ending with "/") into which the modules were imported.
    static QString ImportedInto(QStringList modules)
    {
        modules.sort();
        static std::map<QString, std::pair<std::unique_ptr<QTemporaryDir>, ImportRun>> done;
        auto& slot = done[modules.join(QLatin1Char(','))];
        if (!slot.first) {
            slot.first = std::make_unique<QTemporaryDir>();
            slot.second = Import(slot.first->path(), modules);
        }
        EXPECT_EQ(slot.second.exitCode, 0) << slot.second.output.toStdString();
        return slot.first->path() + QLatin1Char('/');
    }
};

}  // namespace

TEST_F(SwordImport, KingJamesVersionWithStrongsNumbers)
{
    const QString root = ImportedInto({QStringLiteral("KJV")});
    const QString ini = ReadText(root + QStringLiteral("engkjv2006eb/setup.ini"));
    EXPECT_EQ(Key(ini, QStringLiteral("StrongNumbers")), QStringLiteral("Y"));
    EXPECT_EQ(Key(ini, QStringLiteral("EnglishPsalms")), QStringLiteral("Y"));
    EXPECT_EQ(Key(ini, QStringLiteral("BookQty")), QStringLiteral("66"));
    EXPECT_EQ(Key(ini, QStringLiteral("ChapterSign")), QStringLiteral("<h4>"));
    EXPECT_EQ(Key(ini, QStringLiteral("VerseSign")), QStringLiteral("<p>"));

    EXPECT_EQ(ChapterLines(root + QStringLiteral("engkjv2006eb/01_genesis.htm"), 1).value(0),
              QStringLiteral("<p>1 In the beginning 7225 God 430 created 1254 the heaven 8064 and 853 the earth 776."));
    EXPECT_TRUE(
        ChapterLines(root + QStringLiteral("engkjv2006eb/43_john.htm"), 3)
            .value(15)
            .startsWith(QStringLiteral("<p>16 <font color=firebrick>¶ For 1063 God 2316 so 3779 loved 25 the world "
                                       "2889, that 5620 he gave 1325 his 846 only begotten 3439 Son 5207")));

    // every verse of the versification has its line, and the notes hold no digits
    int verses = 0;
    const QRegularExpression verseLine(QStringLiteral("^<p>\\d+( |$)"));
    const QRegularExpression noteDigits(QStringLiteral("<n>[^<]*\\d[^<]*</n>"));
    // (the book files; copyright.htm is the module's own page)
    for (const QString& f : QDir(root + QStringLiteral("engkjv2006eb")).entryList({QStringLiteral("??_*.htm")})) {
        const QByteArray bytes = testsupport::ReadFile(root + QStringLiteral("engkjv2006eb/") + f);
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << f.toStdString();
        for (const QString& l : QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"))) {
            if (!l.contains(QLatin1String("<p>")))
                continue;
            EXPECT_TRUE(verseLine.match(l).hasMatch()) << l.toStdString();
            EXPECT_FALSE(noteDigits.match(l).hasMatch()) << l.toStdString();
            ++verses;
        }
    }
    EXPECT_EQ(verses, 31102);
}

TEST_F(SwordImport, ModulesReadWithTheModuleComponent)
{
    const QString root = ImportedInto({QStringLiteral("KJV"), QStringLiteral("WEB"), QStringLiteral("MHCC")});
    TBible kjv;
    kjv.LoadIniFile(root + QStringLiteral("engkjv2006eb/setup.ini"));
    EXPECT_EQ(kjv.BookQty, 66);
    EXPECT_TRUE(kjv.StrongNumbers);
    EXPECT_TRUE(kjv.EnglishPsalms);
    EXPECT_TRUE(kjv.OldTestament && kjv.NewTestament);
    EXPECT_EQ(kjv.ShortPath, QStringLiteral("engkjv2006eb"));

    kjv.OpenChapter(1, 1);
    EXPECT_EQ(kjv.Lines.value(0),
              QStringLiteral("1 In the beginning 7225 God 430 created 1254 the heaven 8064 and 853 the earth 776."));
    kjv.OpenChapter(43, 3);
    // the words of Christ stay red through the module's markup filter
    EXPECT_TRUE(kjv.Lines.value(15).startsWith(
        QStringLiteral("16 <font color=firebrick>¶ For 1063 God 2316 so 3779 loved 25 the world 2889")))
        << kjv.Lines.value(15).toStdString();
    EXPECT_TRUE(kjv.Lines.value(15).endsWith(QStringLiteral("life 2222.</font>"))) << kjv.Lines.value(15).toStdString();
    // a heading stored before verse 1 stands before its text
    kjv.OpenChapter(19, 119);
    EXPECT_TRUE(kjv.Lines.value(0).startsWith(QStringLiteral("1 <b>א ALEPH.</b><br/> Blessed 835")))
        << kjv.Lines.value(0).toStdString();
    // footnotes are kept by the markup filter
    kjv.OpenChapter(1, 1);
    EXPECT_TRUE(kjv.Lines.value(3).endsWith(
        QStringLiteral("<n>the light from…: Heb. between the light and between the darkness</n>")))
        << kjv.Lines.value(3).toStdString();

    // every chapter of the descriptor opens, and the verses add up to the whole Bible
    int verses = 0;
    for (int b = 1; b <= kjv.BookQty; ++b)
        for (int c = 1; c <= kjv.ChapterQty[b]; ++c) {
            kjv.OpenChapter(b, c);
            verses += kjv.VerseQty;
        }
    EXPECT_EQ(verses, 31102);

    TBible web;
    web.LoadIniFile(root + QStringLiteral("engweb2015eb/setup.ini"));
    EXPECT_FALSE(web.StrongNumbers);
    // the deuterocanonical books are left out, and so is their mention in the name
    EXPECT_EQ(web.BibleName, QStringLiteral("World English Bible"));
    web.OpenChapter(43, 3);
    EXPECT_TRUE(web.Lines.value(15).startsWith(QStringLiteral("16 <font color=firebrick>For God so loved the world")))
        << web.Lines.value(15).toStdString();
    for (int psalm : {1, 42, 73, 90, 107}) {
        web.OpenChapter(19, psalm);
        EXPECT_TRUE(web.Lines.value(0).startsWith(QStringLiteral("1 <b>BOOK ")))
            << psalm << " " << web.Lines.value(0).toStdString();
    }

    TBible mhcc;
    mhcc.LoadIniFile(root + QStringLiteral("Commentaries/mhcc/setup.ini"));
    EXPECT_TRUE(mhcc.Bible);
    mhcc.OpenChapter(1, 1);
    EXPECT_TRUE(mhcc.Lines.value(1).startsWith(QStringLiteral("3 <b>Verses 3-5</b><br/>God said")))
        << mhcc.Lines.value(1).toStdString();
    // passage links survive the module's markup filter
    EXPECT_TRUE(mhcc.Lines.value(1).contains(QStringLiteral("<a href=\"1John 5:20\">")))
        << mhcc.Lines.value(1).toStdString();
}

TEST_F(SwordImport, WorldEnglishBibleWithoutStrongsNumbers)
{
    const QString root = ImportedInto({QStringLiteral("WEB")});
    const QString ini = ReadText(root + QStringLiteral("engweb2015eb/setup.ini"));
    EXPECT_EQ(Key(ini, QStringLiteral("StrongNumbers")), QString());
    EXPECT_EQ(Key(ini, QStringLiteral("BookQty")), QStringLiteral("66"));
    const QStringList genesis = ChapterLines(root + QStringLiteral("engweb2015eb/01_genesis.htm"), 1);
    EXPECT_TRUE(genesis.value(0).startsWith(QStringLiteral("<p>1 In the beginning, God<n>")))
        << genesis.value(0).toStdString();
    EXPECT_FALSE(genesis.value(1).contains(QRegularExpression(QStringLiteral("\\d{2,}"))));
    // verses of its numbering that the English one lacks and that are empty are left out
    EXPECT_EQ(ChapterLines(root + QStringLiteral("engweb2015eb/64_3john.htm"), 1).size(), 14);
    EXPECT_EQ(ChapterLines(root + QStringLiteral("engweb2015eb/66_revelation.htm"), 12).size(), 17);
    // the deuterocanonical books are not part of this module
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("engweb2015eb/67_tobit.htm")));
}

TEST_F(SwordImport, CommentaryEntriesBeginWithTheirVerse)
{
    const QString root = ImportedInto({QStringLiteral("MHCC")});
    const QString ini = ReadText(root + QStringLiteral("Commentaries/mhcc/setup.ini"));
    EXPECT_EQ(Key(ini, QStringLiteral("Bible")), QStringLiteral("Y"));
    EXPECT_EQ(Key(ini, QStringLiteral("BookQty")), QStringLiteral("66"));
    const QStringList genesis1 = ChapterLines(root + QStringLiteral("Commentaries/mhcc/01_genesis.htm"), 1);
    ASSERT_GE(genesis1.size(), 3);
    EXPECT_TRUE(genesis1[0].startsWith(QStringLiteral("<p>1 <b>Genesis</b>")));
    // read through the right driver: the entries are not shifted
    EXPECT_TRUE(genesis1[1].startsWith(QStringLiteral("<p>3 <b>Verses 3-5</b>"))) << genesis1[1].toStdString();
    EXPECT_TRUE(genesis1[1].contains(QStringLiteral("<a href=\"1John 5:20\">1Jo 5:20</a>")));
    EXPECT_FALSE(ChapterLines(root + QStringLiteral("Commentaries/mhcc/66_revelation.htm"), 22).isEmpty());
}

TEST_F(SwordImport, DictionariesAndLexicons)
{
    const QString root =
        ImportedInto({QStringLiteral("Nave"), QStringLiteral("StrongsHebrew"), QStringLiteral("StrongsGreek")});
    struct Case {
        const char* file;
        const char* headword;
        const char* articleStart;
    } cases[] = {
        {"Strongs/hebrew", "00430", "<h4>00430</h4>\r\n<b>&#1488;&#1500;&#1492;&#1497;&#1501;</b>"},
        {"Strongs/greek", "00025", "<h4>00025</h4>\r\n<b>"},
        {"Dictionaries/nave", "AARON", "<h4>AARON</h4>\r\n&#8594; Lineage of <a href=\"Exod 6:16-20\">Ex 6:16-20</a>"},
    };
    for (const Case& c : cases) {
        const QString base = root + QString::fromLatin1(c.file);
        const QStringList index =
            QString::fromLatin1(testsupport::ReadFile(base + QStringLiteral(".idx"))).split(QStringLiteral("\r\n"));
        const int at = index.indexOf(QString::fromLatin1(c.headword));
        ASSERT_GT(at, 0) << c.file;
        const QByteArray articles = testsupport::ReadFile(base + QStringLiteral(".htm"));
        const int offset = index.value(at + 1).toInt();
        EXPECT_TRUE(articles.mid(offset).startsWith(c.articleStart)) << articles.mid(offset, 80).constData();
        // 8-bit articles: nothing beyond Windows-1252, other characters as references
        EXPECT_FALSE(articles.contains("\xEF\xBB\xBF")) << c.file;
    }
    // the lexicons and the dictionary look up through TDict
    struct Lookup {
        const char* file;
        const char* word;
        const char* name;
        const char* article;
    } lookups[] = {
        {"Strongs/hebrew", "00430", "Strongs Real Hebrew Bible Dictionary",
         "<b>&#1488;&#1500;&#1492;&#1497;&#1501;</b><br><b>'&#277;l&#244;h&#238;ym</b>"},
        {"Strongs/greek", "25", nullptr, nullptr},
        {"Strongs/greek", "00025", "Strong's Greek Dictionary of Bible Words",
         "<b>&#7936;&#947;&#945;&#960;&#940;&#969;</b>"},
        {"Dictionaries/nave", "AARON", "Nave's Topical Bible",
         "&#8594; Lineage of <a href=\"Exod 6:16-20\">Ex 6:16-20</a>; <a href=\"Josh 21:4\">Jos 21:4</a>"},
    };
    for (const Lookup& l : lookups) {
        TDict dict;
        const QString base = root + QString::fromLatin1(l.file);
        ASSERT_TRUE(dict.LoadIndex(base + QStringLiteral(".idx"), base + QStringLiteral(".htm"))) << l.file;
        const QString article = dict.Lookup(QString::fromLatin1(l.word));
        if (!l.article) {
            EXPECT_TRUE(article.isEmpty()) << l.word;
            continue;
        }
        EXPECT_EQ(dict.Name, QString::fromUtf8(l.name));
        EXPECT_TRUE(article.trimmed().startsWith(QString::fromUtf8(l.article))) << article.left(120).toStdString();
    }
    // lexicon headwords are all five-digit numbers
    const QStringList hebrew = QString::fromLatin1(testsupport::ReadFile(root + QStringLiteral("Strongs/hebrew.idx")))
                                   .split(QStringLiteral("\r\n"));
    for (int i = 1; i + 1 < hebrew.size(); i += 2)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{5}$")).match(hebrew[i]).hasMatch())
            << hebrew[i].toStdString();
}

TEST_F(SwordImport, CrossReferencesAndHotlist)
{
    const QString root = ImportedInto({QStringLiteral("KJV"), QStringLiteral("WEB"), QStringLiteral("MHCC")});
    const QString genesis = QString::fromLatin1(testsupport::ReadFile(root + QStringLiteral("TSK/01_genesis.ini")));
    EXPECT_TRUE(genesis.startsWith(QStringLiteral("[1]\r\n")));
    EXPECT_TRUE(genesis.contains(QStringLiteral("\r\n3 = 1Jo 5:20\r\n")));
    const QStringList hot =
        ReadText(root + QStringLiteral("hotlist.txt")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(hot.size(), 2);
    EXPECT_TRUE(hot[0].contains(QLatin1String("King James")));
    EXPECT_TRUE(hot[1].contains(QLatin1String("World English")));
}

TEST_F(SwordImport, ReimportReplacesOnlyWhatItMade)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QLatin1Char('/');
    ASSERT_EQ(Import(dir.path(), {QStringLiteral("KJV")}).exitCode, 0);
    ASSERT_TRUE(testsupport::WriteFile(root + QStringLiteral("engkjv2006eb/my notes.txt"), "mine"));
    ASSERT_TRUE(testsupport::WriteFile(root + QStringLiteral("hotlist.txt"), "My Bible\r\n"));
    // a book file spoiled between the runs is made again
    ASSERT_TRUE(testsupport::WriteFile(root + QStringLiteral("engkjv2006eb/01_genesis.htm"), "spoiled"));

    const ImportRun again = Import(dir.path(), {QStringLiteral("KJV")});
    EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_EQ(testsupport::ReadFile(root + QStringLiteral("engkjv2006eb/my notes.txt")), QByteArray("mine"));
    EXPECT_TRUE(ReadText(root + QStringLiteral("engkjv2006eb/01_genesis.htm"))
                    .contains(QLatin1String("In the beginning 7225")));
    // hotlist.txt, changed by the user after the import wrote it, is theirs now
    EXPECT_EQ(testsupport::ReadFile(root + QStringLiteral("hotlist.txt")), QByteArray("My Bible\r\n"));
}

TEST_F(SwordImport, HotlistFollowsTheImportsUntilTheUserChangesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QLatin1Char('/');
    ASSERT_EQ(Import(dir.path(), {QStringLiteral("KJV")}).exitCode, 0);
    // untouched: a later import of another Bible adds it
    ASSERT_EQ(Import(dir.path(), {QStringLiteral("WEB")}).exitCode, 0);
    QStringList hot = ReadText(root + QStringLiteral("hotlist.txt")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(hot.size(), 2) << hot.join(QLatin1Char('|')).toStdString();
    // the user drops a line: even the import of a dictionary leaves the file alone
    const QByteArray edited = "\xEF\xBB\xBFWorld English Bible\r\n";
    ASSERT_TRUE(testsupport::WriteFile(root + QStringLiteral("hotlist.txt"), edited));
    const ImportRun r = Import(dir.path(), {QStringLiteral("Nave")});
    EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_EQ(testsupport::ReadFile(root + QStringLiteral("hotlist.txt")), edited);
    EXPECT_TRUE(r.output.contains(QLatin1String("kept the existing hotlist.txt"))) << r.output.toStdString();
}

TEST_F(SwordImport, ReimportKeepsTheNamesOfAnEarlierImport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QLatin1Char('/');
    ASSERT_EQ(Import(dir.path(), {QStringLiteral("KJV"), QStringLiteral("MHCC"), QStringLiteral("Nave")}).exitCode, 0);
    // an earlier import gave the modules other names (history and bookmarks use them)
    struct Renamed {
        const char* now;
        const char* before;
    } renamed[] = {{"engkjv2006eb", "kjv"},
                   {"Commentaries/mhcc", "Commentaries/henry"},
                   {"Dictionaries/nave.idx", "Dictionaries/naves.idx"},
                   {"Dictionaries/nave.htm", "Dictionaries/naves.htm"}};
    QString record = ReadText(root + QStringLiteral(".lumenvera-import/imported.txt"));
    for (const Renamed& r : renamed) {
        ASSERT_TRUE(QDir(root).rename(QLatin1String(r.now), QLatin1String(r.before))) << r.now;
        record.replace(QLatin1Char('\t') + QLatin1String(r.now), QLatin1Char('\t') + QLatin1String(r.before));
    }
    ASSERT_TRUE(testsupport::WriteFile(root + QStringLiteral(".lumenvera-import/imported.txt"), record.toUtf8()));

    const ImportRun again = Import(dir.path(), {QStringLiteral("KJV"), QStringLiteral("MHCC"), QStringLiteral("Nave")});
    EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
    for (const Renamed& r : renamed) {
        EXPECT_FALSE(QFileInfo::exists(root + QLatin1String(r.now))) << r.now;
        EXPECT_TRUE(QFileInfo::exists(root + QLatin1String(r.before))) << r.before;
    }
    EXPECT_TRUE(ReadText(root + QStringLiteral("kjv/01_genesis.htm")).contains(QLatin1String("In the beginning 7225")));
    EXPECT_TRUE(again.output.contains(QLatin1String("-> kjv/"))) << again.output.toStdString();
}

TEST_F(SwordImport, SpanishBibleAndTheOtherCommentaries)
{
    const QString root =
        ImportedInto({QStringLiteral("spaRV1909eb"), QStringLiteral("Scofield"), QStringLiteral("TDavid")});
    platform::SetSystemCodePage(1252);
    TBible rv;
    rv.LoadIniFile(root + QStringLiteral("sparv1909eb/setup.ini"));
    // the accented letters are letters of words in a search
    for (const char* letter : {"á", "é", "í", "ó", "ú", "ü", "ñ", "Á", "É", "Í", "Ó", "Ú", "Ü", "Ñ"}) {
        const QByteArray b = platform::ToSystem(QString::fromUtf8(letter));
        ASSERT_EQ(b.size(), 1) << letter;
        EXPECT_EQ(rv.AlphabetTable[static_cast<unsigned char>(b[0])], static_cast<unsigned char>(b[0])) << letter;
    }
    EXPECT_EQ(rv.AlphabetTable[static_cast<unsigned char>('?')], 32);
    rv.OpenChapter(43, 3);
    EXPECT_TRUE(rv.Lines.value(15).contains(QString::fromUtf8("unigénito"))) << rv.Lines.value(15).toStdString();
    // a public-domain module names no copyright; its own words on it are in copyright.htm
    EXPECT_TRUE(rv.Copyright.isEmpty()) << rv.Copyright.toStdString();
    const QString copyright = ReadText(root + QStringLiteral("sparv1909eb/copyright.htm"));
    EXPECT_TRUE(copyright.contains(QLatin1String("Reina Valera"))) << copyright.toStdString();
    EXPECT_TRUE(copyright.contains(QLatin1String("Public Domain"))) << copyright.toStdString();
    // the books' names are Spanish, and the English ones are still understood
    EXPECT_EQ(rv.FullName[43], QStringLiteral("Juan"));
    EXPECT_EQ(rv.FullName[1], QString::fromUtf8("Génesis"));
    struct Address {
        const char* text;
        int book, chapter, verse;
    };
    for (const Address& a :
         {Address{"Juan 3:16", 43, 3, 16}, Address{"Jn 3:16", 43, 3, 16}, Address{"John 3:16", 43, 3, 16},
          Address{"Génesis 1:1", 1, 1, 1}, Address{"Gén. 1:2", 1, 1, 2}, Address{"Apocalipsis 22:21", 66, 22, 21},
          Address{"Rev 22:21", 66, 22, 21}, Address{"Salmos 23:1", 19, 23, 1}}) {
        int book = 0, chapter = 0, verse = 0, verse2 = 0;
        EXPECT_TRUE(rv.ParseAddress(QString::fromUtf8(a.text), book, chapter, verse, verse2)) << a.text;
        EXPECT_EQ(book, a.book) << a.text;
        EXPECT_EQ(chapter, a.chapter) << a.text;
        EXPECT_EQ(verse, a.verse) << a.text;
    }
    platform::SetSystemCodePage(0);
    for (const char* commentary : {"scofield", "tdavid"}) {
        TBible c;
        c.LoadIniFile(root + QStringLiteral("Commentaries/%1/setup.ini").arg(QLatin1String(commentary)));
        EXPECT_GE(c.BookQty, 1) << commentary;
        EXPECT_FALSE(c.BibleName.isEmpty()) << commentary;
    }
    TBible tdavid;
    tdavid.LoadIniFile(root + QStringLiteral("Commentaries/tdavid/setup.ini"));
    int psalms = 0;
    for (int b = 1; b <= tdavid.BookQty; ++b)
        if (tdavid.FullName[b] == QLatin1String("Psalms"))
            psalms = b;
    ASSERT_GT(psalms, 0);
    tdavid.OpenChapter(psalms, 23);
    EXPECT_FALSE(tdavid.Lines.join(QString()).trimmed().isEmpty());
}

// A SWORD library of its own: the installed KJV beside modules made for the case.
class PrivateLibrary {
public:
    PrivateLibrary()
    {
        QDir(dir.path()).mkpath(QStringLiteral("mods.d"));
        QFile::link(QStringLiteral("/usr/share/sword/modules"), dir.path() + QStringLiteral("/modules"));
        QFile::copy(QStringLiteral("/usr/share/sword/mods.d/engKJV2006eb.conf"),
                    dir.path() + QStringLiteral("/mods.d/kjv.conf"));
    }
    void AddConf(const QString& name, const QByteArray& text)
    {
        testsupport::WriteFile(dir.path() + QStringLiteral("/mods.d/") + name + QStringLiteral(".conf"), text);
    }
    QString Path() const { return dir.path(); }
    QTemporaryDir dir;
};

TEST_F(SwordImport, BibleWithoutTextIsNotImported)
{
    struct Case {
        const char* name;
        bool files;  // the data files are there, but empty
    } cases[] = {{"data files missing", false}, {"data files empty", true}};
    for (const Case& c : cases) {
        PrivateLibrary lib;
        lib.AddConf(QStringLiteral("empty"),
                    "[Empty]\nDataPath=./emptydata/\nModDrv=zText\nSourceType=OSIS\nEncoding=UTF-8\nBlockType=BOOK\n"
                    "CompressType=ZIP\nLang=en\nDescription=Empty Bible\n");
        if (c.files) {
            for (const char* f : {"ot.bzs", "ot.bzv", "ot.bzz", "nt.bzs", "nt.bzv", "nt.bzz"}) {
                ASSERT_TRUE(testsupport::WriteFile(lib.Path() + QStringLiteral("/emptydata/") + QLatin1String(f), {}));
            }
        }
        QTemporaryDir out;
        const QString root = out.path() + QLatin1Char('/');
        auto run = [&](const QStringList& names) {
            return Import(out.path(), QStringList{QStringLiteral("--sword-path"), lib.Path()} + names);
        };
        // alone: nothing imported, a failure
        ImportRun r = run({QStringLiteral("Empty")});
        EXPECT_NE(r.exitCode, 0) << c.name;
        EXPECT_TRUE(r.output.contains(QLatin1String("it holds no text"))) << c.name << r.output.toStdString();
        EXPECT_TRUE(r.output.contains(QLatin1String("0 imported, 1 not imported"))) << c.name << r.output.toStdString();
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("empty")));
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("hotlist.txt")));
        // with every module of the library: the other Bible comes in, the empty one stays out
        r = run({});
        EXPECT_EQ(r.exitCode, 0) << c.name << r.output.toStdString();
        EXPECT_TRUE(r.output.contains(QLatin1String("1 imported, 1 not imported"))) << c.name << r.output.toStdString();
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("empty")));
        const QStringList hot =
            ReadText(root + QStringLiteral("hotlist.txt")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_EQ(hot, QStringList{QStringLiteral("King James Version with Strong's Numbers")}) << c.name;
    }
}

TEST_F(SwordImport, FilesOfTheUserAreLeftAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(testsupport::WriteFile(root + QStringLiteral("engweb2015eb/setup.ini"), "BibleName = Mine\r\n"));
    ASSERT_TRUE(testsupport::WriteFile(root + QStringLiteral("hotlist.txt"), "My Bible\r\n"));
    const ImportRun r = Import(dir.path(), {QStringLiteral("KJV"), QStringLiteral("WEB")});
    // the module that cannot be written is reported and skipped, the other one imported
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(
        r.output.contains(QLatin1String("engweb2015eb holds a module that was not imported by lumenvera-import")))
        << r.output.toStdString();
    EXPECT_EQ(testsupport::ReadFile(root + QStringLiteral("engweb2015eb/setup.ini")),
              QByteArray("BibleName = Mine\r\n"));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("engkjv2006eb/setup.ini")));
    EXPECT_EQ(testsupport::ReadFile(root + QStringLiteral("hotlist.txt")), QByteArray("My Bible\r\n"));
}

TEST_F(SwordImport, UnknownModuleIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // unknown names only: reported, and no program folder is made
    const QString program = dir.path() + QStringLiteral("/program");
    const ImportRun r = Import(program, {QStringLiteral("NoSuchModule")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.output.contains(QLatin1String("NoSuchModule"))) << r.output.toStdString();
    EXPECT_TRUE(r.output.contains(QLatin1String("not installed"))) << r.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(program));
}

TEST_F(SwordImport, SkippedModulesAreCounted)
{
    PrivateLibrary lib;
    lib.AddConf(QStringLiteral("locked"),
                "[Locked]\nDataPath=./locked/\nModDrv=zText\nCipherKey=\nDescription=Locked\n");
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/program");
    const QStringList library = {QStringLiteral("--sword-path"), lib.Path()};
    // the locked module alone: nothing can be imported, no folder is made
    ImportRun r = Import(program, library + QStringList{QStringLiteral("Locked")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.output.contains(QLatin1String("0 imported, 0 not imported, 1 skipped"))) << r.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(program));
    // everything: the locked one is counted as skipped
    r = Import(program, library);
    EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(r.output.contains(QLatin1String("1 imported, 0 not imported, 1 skipped"))) << r.output.toStdString();
}
