// Modules in several scripts and code pages read, understand their references and
// search in their own code page, whatever the locale.
#include "engine/bible.h"
#include "tests/engine/script_modules.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace scripttest;

namespace {

constexpr TSearchOptions kWholeWords = AllWords | AnyOrder | IgnoreCase;

int Count(TBible& bible, const QString& query, TSearchOptions options)
{
    TBookSet all;
    all.set();
    bible.Search(query, options, all);
    return bible.VersesFound;
}

// What the module list, the address box and the search page see of one module.
void CheckModule(const TScriptModule& m, const QString& ini, const QString& expectedName)
{
    for (const int locale : Locales) {
        SCOPED_TRACE(QStringLiteral("%1 (code page %2) on a %3 locale")
                         .arg(m.Folder.isEmpty() ? QStringLiteral("Spanish") : m.Folder)
                         .arg(m.CodePage)
                         .arg(locale)
                         .toStdString());
        LocaleScope scope(locale);
        TBible bible;
        bible.LoadIniFile(ini);
        EXPECT_EQ(bible.BibleName, expectedName);

        int b = 0, c = 0, v = 0, v2 = 0;
        EXPECT_TRUE(bible.ParseAddress(m.Reference, b, c, v, v2));
        EXPECT_EQ(b, m.Book);
        EXPECT_EQ(c, m.Chapter);
        EXPECT_EQ(v, m.Verse);
        // the reference shown (and kept in the history) has the module's letters
        const QString shown = bible.ShortPassageSignature(m.Book, m.Chapter, m.Verse, 0);
        EXPECT_FALSE(shown.contains(QLatin1Char('?'))) << shown.toStdString();
        EXPECT_TRUE(bible.ParseAddress(shown, b, c, v, v2)) << shown.toStdString();
        EXPECT_EQ(b, m.Book);

        // searched by the window (book data kept) and by the command line (raw scan)
        EXPECT_EQ(Count(bible, m.Query, kWholeWords), m.Found);
        TBible cold;
        cold.LoadIniFile(ini);
        cold.KeepSearchData = false;
        EXPECT_EQ(Count(cold, m.Query, kWholeWords), m.Found);
        // the same words as parts of words, in capitals
        EXPECT_GE(Count(bible, m.Query.toUpper(), kWholeWords | PartsOfWords), m.Found);
    }
}

}  // namespace

TEST(BibleScripts, SmallModulesOnEveryLocale)
{
    for (const TScriptModule& m : SmallModules()) {
        QTemporaryDir dir;
        CheckModule(m, WriteScriptModule(dir, m), m.Name);
    }
}

TEST(BibleScripts, SpanishBibleOnEveryLocale)
{
    LV_REQUIRE_SHARED_DATA();
    const QString ini = SpanishDescriptor();
    if (ini.isEmpty())
        GTEST_SKIP() << "the real modules hold no Spanish Bible";
    TBible bible;
    bible.LoadIniFile(ini);
    CheckModule(Spanish(), ini, bible.BibleName);
    // English names keep working through the English table
    for (const int locale : Locales) {
        LocaleScope scope(locale);
        int b = 0, c = 0, v = 0, v2 = 0;
        EXPECT_TRUE(bible.ParseEnglishAddress(QStringLiteral("Jn 3:16"), b, c, v, v2));
        EXPECT_EQ(b, 43);
        EXPECT_TRUE(bible.ParseAddress(QString::fromUtf8("Éxodo 3:14"), b, c, v, v2)) << locale;
        EXPECT_EQ(b, 2);
    }
}

// "Ignore accents": a letter matches whatever accents it carries, in the query and in
// the text, in single-byte and UTF-8 modules alike.
TEST(BibleScripts, SearchIgnoringAccents)
{
    LocaleScope scope(1251);
    for (const TScriptModule& m : {Greek(1253), Greek(65001)}) {
        SCOPED_TRACE(m.Folder.toStdString());
        QTemporaryDir dir;
        TBible bible;
        bible.LoadIniFile(WriteScriptModule(dir, m));
        EXPECT_EQ(Count(bible, QString::fromUtf8("θεος"), kWholeWords), 0);
        EXPECT_EQ(Count(bible, QString::fromUtf8("θεος"), kWholeWords | IgnoreAccents), 3);
        EXPECT_EQ(Count(bible, QString::fromUtf8("ΘΕΟΣ ουρανον"), kWholeWords | IgnoreAccents), 1);
        // with the case kept, the accents alone are ignored
        EXPECT_EQ(Count(bible, QString::fromUtf8("Θεος"), (kWholeWords & ~IgnoreCase) | IgnoreAccents), 3);
        EXPECT_EQ(Count(bible, QString::fromUtf8("θεος"), (kWholeWords & ~IgnoreCase) | IgnoreAccents), 0);
    }
}

TEST(BibleScripts, SpanishSearchIgnoringAccents)
{
    LV_REQUIRE_SHARED_DATA();
    const QString ini = SpanishDescriptor();
    if (ini.isEmpty())
        GTEST_SKIP() << "the real modules hold no Spanish Bible";
    LocaleScope scope(1251);
    const struct {
        const char* query;
        int plain;
        int accentsIgnored;  // tools/verse-count.py of the accented word
    } cases[] = {
        {"corazon", 0, 804},
        {"Jehova", 0, 5795},
        {"coraz\xC3\xB3n", 804, 804},
    };
    for (const bool cold : {false, true}) {
        TBible bible;
        bible.LoadIniFile(ini);
        bible.KeepSearchData = !cold;
        for (const auto& c : cases) {
            EXPECT_EQ(Count(bible, QString::fromUtf8(c.query), kWholeWords), c.plain) << c.query << " " << cold;
            EXPECT_EQ(Count(bible, QString::fromUtf8(c.query), kWholeWords | IgnoreAccents), c.accentsIgnored)
                << c.query << " " << cold;
        }
    }
}
