// The real modules of the program folder beside the clone: every chapter opens, the
// verses add up, Strong's numbers come through, and passages survive the way through
// the common numbering and back.
#include "engine/bible.h"
#include "engine/errors.h"
#include "test_bible_support.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace engine;

namespace {

struct ModuleCase {
    const char* folder;
    const char* name;
    int verses;  // 0: not fixed
};

const ModuleCase RealModules[] = {
    {"kjv", "King James Version with Strong's Numbers", 31102},
    {"web", nullptr, 31102},
    // the names: of the program folder beside the clone | of one made by lumenvera-import
    {"Commentaries/mhcc", "Matthew Henry's Concise Commentary|Matthew Henry's Concise Commentary on the Whole Bible",
     0},
};

// The folders by role: "kjv" a Bible with Strong's numbers, "web" one without, and
// "Commentaries/mhcc" a commentary, whatever they are called in the program folder.
QString Descriptor(const char* folder)
{
    const QString role = QLatin1String(folder);
    const QString module = role == QLatin1String("kjv")                      ? testsupport::StrongsBible()
                           : role == QLatin1String("web")                    ? testsupport::PlainBible()
                           : role.startsWith(QLatin1String("Commentaries/")) ? testsupport::Commentary()
                                                                             : role;
    return testsupport::SharedProgramDir() + module + QStringLiteral("/setup.ini");
}

}  // namespace

TEST(BibleRealModules, EveryChapterOpensAndTheVersesAddUp)
{
    LV_REQUIRE_SHARED_DATA();
    for (const ModuleCase& m : RealModules) {
        TBible bible;
        bible.LoadIniFile(Descriptor(m.folder));
        if (m.name) {
            EXPECT_TRUE(QString::fromUtf8(m.name).split(QLatin1Char('|')).contains(bible.BibleName))
                << bible.BibleName.toStdString();
        }
        ASSERT_EQ(bible.BookQty, 66) << m.folder;
        EXPECT_TRUE(bible.Bible);
        EXPECT_TRUE(bible.EnglishOrder()) << m.folder;

        int chapters = 0, verses = 0, counted = 0;
        for (int book = 1; book <= bible.BookQty; ++book) {
            ASSERT_GT(bible.ChapterQty[book], 0) << m.folder << " book " << book;
            for (int chapter = 1; chapter <= bible.ChapterQty[book]; ++chapter) {
                try {
                    bible.OpenChapter(book, chapter);
                } catch (const ELumenveraError& e) {
                    ADD_FAILURE() << m.folder << " " << book << ":" << chapter << " " << e.what();
                    continue;
                }
                ++chapters;
                verses += bible.VerseQty;
                const int count = bible.VerseCount(book, chapter);
                EXPECT_EQ(count, bible.VerseQty) << m.folder << " " << book << ":" << chapter;
                counted += count;
            }
            // one chapter more than the descriptor lists is not in the file
            EXPECT_THROW(bible.OpenChapter(book, bible.ChapterQty[book] + 1), ELumenveraError)
                << m.folder << " book " << book;
        }
        EXPECT_EQ(chapters, 1189) << m.folder;
        if (m.verses) {
            EXPECT_EQ(verses, m.verses) << m.folder;
            EXPECT_EQ(counted, m.verses) << m.folder;
        } else {
            EXPECT_EQ(counted, verses) << m.folder;
        }
    }
}

TEST(BibleRealModules, StrongsNumbersComeThrough)
{
    LV_REQUIRE_SHARED_DATA();
    TBible bible;
    bible.LoadIniFile(Descriptor("kjv"));
    EXPECT_TRUE(bible.StrongNumbers);

    bible.OpenChapter(1, 1);
    ASSERT_EQ(bible.VerseQty, 31);
    EXPECT_EQ(bible.Lines[0],
              QStringLiteral("1 In the beginning 7225 God 430 created 1254 the heaven 8064 and 853 the earth 776."));

    // John 3:16, the Greek numbers in order
    bible.OpenChapter(43, 3);
    ASSERT_GE(bible.VerseQty, 16);
    // (the words of Christ may be marked red)
    const QString verse =
        QString(bible.Lines[15]).remove(QStringLiteral("<font color=firebrick>")).remove(QStringLiteral("</font>"));
    EXPECT_TRUE(verse.startsWith(QStringLiteral("16 \u00B6 For 1063 God 2316 so 3779 loved 25")))
        << verse.toStdString();
    static const QRegularExpression number(QStringLiteral("\\b\\d{1,5}\\b"));
    EXPECT_GT(verse.count(number), 20);

    // the translators' notes stay marked for the page
    bible.OpenChapter(19, 1);
    EXPECT_TRUE(bible.Lines[0].contains(QStringLiteral("<n>ungodly: or, wicked</n>"))) << bible.Lines[0].toStdString();
    EXPECT_TRUE(bible.Lines[3].contains(QStringLiteral("<i>are</i>")));
    EXPECT_FALSE(bible.Lines[0].contains(QStringLiteral("<p>")));
}

TEST(BibleRealModules, ReferencesOfTheKjv)
{
    LV_REQUIRE_SHARED_DATA();
    biblestest::CodePageScope cp(1252);
    TBible bible;
    bible.LoadIniFile(Descriptor("kjv"));
    int book = 0, chapter = 0, verse = 0, verse2 = 0;
    ASSERT_TRUE(bible.ParseAddress(QStringLiteral("Jn 3:16-18"), book, chapter, verse, verse2));
    EXPECT_EQ(book, 43);
    EXPECT_EQ(bible.FullPassageSignature(book, chapter, verse, verse2), QStringLiteral("John 3:16-18"));
    ASSERT_TRUE(bible.ParseAddress(QStringLiteral("ps 119"), book, chapter, verse, verse2));
    EXPECT_EQ(book, 19);
    EXPECT_EQ(bible.FullPassageSignature(book, chapter, verse, verse2), QStringLiteral("Psalms 119"));
}

// Every verse of the KJV goes to the common numbering and back to where it was,
// except the few that the common numbering joins with a neighbour.
TEST(BibleRealModules, KjvThroughTheCommonNumberingAndBack)
{
    LV_REQUIRE_SHARED_DATA();
    TBible kjv;
    kjv.LoadIniFile(Descriptor("kjv"));

    // passage -> where it comes back
    struct Joined {
        int book, chapter, verse, backChapter, backVerse;
    };
    const Joined joined[] = {
        {22, 1, 1, 1, 2},      // Song of Songs 1:1 and 1:2 are one verse there
        {47, 13, 13, 13, 12},  // 2 Corinthians 13:12 and 13:13
    };
    QSet<QString> expected;
    for (const Joined& j : joined)
        expected.insert(QStringLiteral("%1 %2:%3 -> %1 %4:%5")
                            .arg(j.book)
                            .arg(j.chapter)
                            .arg(j.verse)
                            .arg(j.backChapter)
                            .arg(j.backVerse));

    QSet<QString> found;
    int checked = 0;
    for (int book = 1; book <= kjv.BookQty; ++book) {
        for (int chapter = 1; chapter <= kjv.ChapterQty[book]; ++chapter) {
            const int verses = kjv.VerseCount(book, chapter);
            for (int verse = 1; verse <= verses; ++verse) {
                int cb = 0, cc = 0, cv = 0, mb = 0, mc = 0, mv = 0;
                ASSERT_TRUE(kjv.ModuleToCommon(book, chapter, verse, cb, cc, cv));
                ASSERT_TRUE(kjv.CommonToModule(cb, cc, cv, mb, mc, mv));
                ++checked;
                if (mb != book || mc != chapter || mv != verse)
                    found.insert(QStringLiteral("%1 %2:%3 -> %4 %5:%6")
                                     .arg(book)
                                     .arg(chapter)
                                     .arg(verse)
                                     .arg(mb)
                                     .arg(mc)
                                     .arg(mv));

                // the KJV is in the English numbering already
                int eb = 0, ec = 0, ev = 0;
                ASSERT_TRUE(kjv.ModuleToEnglish(book, chapter, verse, eb, ec, ev));
                EXPECT_TRUE(eb == book && ec == chapter && ev == verse) << book << " " << chapter << ":" << verse;
            }
        }
    }
    EXPECT_EQ(checked, 31102);
    const auto listed = [](const QSet<QString>& set) {
        QStringList list(set.begin(), set.end());
        list.sort();
        return list.join(QStringLiteral("\n")).toStdString();
    };
    EXPECT_EQ(listed(found), listed(expected));
}
