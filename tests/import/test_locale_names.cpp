// Book names in a module's own language from SWORD's locale files.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/support/test_support.h"
#include "tools/import/book_table.h"
#include "tools/import/locale_names.h"

using namespace lvimport;

namespace {

// a locale file cut down to a few books, in the shape SWORD ships them
QString SmallLocale()
{
    QString text = QString::fromUtf8(
        "[Meta]\nName=xx\nEncoding=UTF-8\n\n[Text]\n"
        "Genesis=Génesis\nI Samuel=1 Samuel\nPsalms=Salmos\nJohn=Juan\n"
        "I John=1 Juan\nJude=Judas\nRevelation of John=Apocalipsis\n"
        "Search=Buscar\n\n"
        "[Pref Abbrevs]\n# Genesis\nGen=Gén\n1Sam=1 Sam\nJohn=Jn\nJude=Jud\n\n"
        "[Book Abbrevs]\nGÉNESIS=Gen\nGN=Gen\nSALMOS=Ps\nSAL=Ps\nSAN JUAN=John\n"
        "JUAN=John\nJN=John\n1 JUAN=1John\n1JN=1John\nJUDAS=Jude\nJUD=Jude\nJDG=Jude\n"
        "APOCALIPSIS=Rev\nAP=Rev\n");
    // the rest of the books named as in English, so that the file reads as a whole canon
    for (int n = 1; n <= kBookCount; ++n) {
        const QString english = QLatin1String(BookAt(n)->fullName);
        if (!text.contains(QLatin1Char('\n') + english + QLatin1Char('=')) && english != QLatin1String("1 Samuel") &&
            english != QLatin1String("1 John") && english != QLatin1String("Revelation"))
            text.replace(QStringLiteral("[Pref Abbrevs]"),
                         english + QLatin1Char('=') + english + QStringLiteral("\n[Pref Abbrevs]"));
    }
    return text;
}

}  // namespace

TEST(LocaleNames, FullNamesAndAbbreviationsOfTheLanguageComeFirst)
{
    const LocalBookNames names = ParseLocaleBookNames(SmallLocale());
    ASSERT_EQ(names.fullNames.size(), kBookCount);
    ASSERT_EQ(names.shortNames.size(), kBookCount);
    struct Case {
        int book;
        const char* full;
        const char* shortNames;
    };
    const Case cases[] = {
        {1, "Génesis", "Gén. Gén Génesis Gn Gen. Gen Ge. Ge"},
        {9, "1 Samuel", "1Sam. 1Sam 1Sa. 1Sa 1Sm 1S"},
        {19, "Salmos", "Salmos Sal Ps. Ps Psa Psalm Pss"},
        {43, "Juan", "Jn. Jn Juan John Joh. Joh Jhn"},
        {62, "1 Juan", "1Jn 1John. 1John 1Jo. 1Jo 1Joh"},
        // "Jdg" is Jude's in this language: Judges keeps it no longer, with or without dot
        {65, "Judas", "Jud. Jud Judas Jdg Jude Jde"},
        {7, "Judges", "Judges Judg. Judg Jg"},
        {66, "Apocalipsis", "Ap Apocalipsis Rev. Rev Re. Re Rv Apoc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names.fullNames[c.book - 1], QString::fromUtf8(c.full)) << c.book;
        EXPECT_EQ(names.shortNames[c.book - 1], QString::fromUtf8(c.shortNames)) << c.book;
    }
}

TEST(LocaleNames, FilesAreFoundByLanguageAndEnglishOrUnknownGivesNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(testsupport::WriteFile(dir.filePath(QStringLiteral("xx-utf8.conf")), SmallLocale().toUtf8()));
    // an older file in ISO 8859-1
    ASSERT_TRUE(testsupport::WriteFile(dir.filePath(QStringLiteral("yy.conf")), SmallLocale().toLatin1()));
    // interface texts only
    ASSERT_TRUE(testsupport::WriteFile(dir.filePath(QStringLiteral("zz.conf")), "[Text]\nSearch=Suchen\n"));
    EXPECT_EQ(ReadLocaleBookNames(dir.path(), QStringLiteral("xx")).fullNames.value(42), QStringLiteral("Juan"));
    EXPECT_EQ(ReadLocaleBookNames(dir.path(), QStringLiteral("xx-XX")).fullNames.value(0),
              QString::fromUtf8("Génesis"));
    EXPECT_EQ(ReadLocaleBookNames(dir.path(), QStringLiteral("YY")).fullNames.value(0), QString::fromUtf8("Génesis"));
    EXPECT_TRUE(ReadLocaleBookNames(dir.path(), QStringLiteral("zz")).IsEmpty());
    EXPECT_TRUE(ReadLocaleBookNames(dir.path(), QStringLiteral("en")).IsEmpty());
    EXPECT_TRUE(ReadLocaleBookNames(dir.path(), QStringLiteral("qq")).IsEmpty());
    EXPECT_TRUE(ReadLocaleBookNames(dir.path(), QString()).IsEmpty());
}

TEST(LocaleNames, TheInstalledSpanishFile)
{
    if (!QFileInfo::exists(DefaultLocaleFolder() + QStringLiteral("/es-utf8.conf")))
        GTEST_SKIP() << "no SWORD locale files (libsword-common)";
    const LocalBookNames es = ReadLocaleBookNames(DefaultLocaleFolder(), QStringLiteral("es"));
    ASSERT_EQ(es.fullNames.size(), kBookCount);
    EXPECT_EQ(es.fullNames[42], QStringLiteral("Juan"));
    EXPECT_EQ(es.fullNames[18], QStringLiteral("Salmos"));
    EXPECT_EQ(es.fullNames[0], QString::fromUtf8("Génesis"));
    const QStringList john = es.shortNames[42].split(QLatin1Char(' '));
    for (const char* t : {"Jn", "Juan", "John"})
        EXPECT_TRUE(john.contains(QLatin1String(t))) << t << " " << es.shortNames[42].toStdString();
    // no abbreviation names two books
    QMap<QString, int> owner;
    for (int n = 0; n < kBookCount; ++n)
        for (const QString& t : es.shortNames[n].split(QLatin1Char(' '))) {
            EXPECT_FALSE(owner.contains(t.toLower()) && owner.value(t.toLower()) != n)
                << t.toStdString() << " in books " << owner.value(t.toLower()) + 1 << " and " << n + 1;
            owner.insert(t.toLower(), n);
        }
}
