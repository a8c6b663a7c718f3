// The English interface language that ships with the program: every text the program
// asks the language file for by key is there as words, and the module chooser of a
// scanned catalogue shows headings, not keys.
#include "prefs/multi_language.h"
#include "shell/catalogue.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace prefs;
using namespace shell;

namespace {

QString EnglishLanguageFile()
{
    return QDir::cleanPath(
        QDir(testsupport::FixturesDir()).filePath(QStringLiteral("../../resources/program/English.lng")));
}

TMultiLanguage LoadEnglish()
{
    TMultiLanguage language;
    language.LoadIniFile(EnglishLanguageFile());
    return language;
}

}  // namespace

TEST(EnglishLanguage, EveryTextTheProgramAsksForIsThere)
{
    ASSERT_TRUE(QFileInfo::exists(EnglishLanguageFile())) << EnglishLanguageFile().toStdString();
    const TMultiLanguage language = LoadEnglish();

    // key, and how many "%s" the program fills into its text
    struct Case {
        const char* key;
        int placeholders;
    };
    const Case cases[] = {
        {"PublicDomainText", 0},
        {"StrBibleTranslations", 0},
        {"StrBooks", 0},
        {"StrCommentaries", 0},
        {"StrAllDictionaries", 0},
        {"FileNotFound", 1},
        {"GoingOnline", 1},
        {"SoundNotFound", 1},
        {"FoundInOneDictionary", 0},
        {"FoundInSeveralDictionaries", 0},
        {"SearchAllBooks", 0},
        {"SearchWholeBible", 0},
        {"SearchOT", 0},
        {"SearchNT", 0},
        {"SearchPT", 0},
        {"SearchHP", 0},
        {"SearchPR", 0},
        {"SearchGA", 0},
        {"SearchER", 0},
        {"SearchAP", 0},
        {"CBPartsNotCaption", 0},
        {"CBAllNotCaption", 0},
        {"CBCaseNotCaption", 0},
        {"CBPhraseNotCaption", 0},
        {"CopyOptionsAddReference_ShortAtBeginning", 0},
        {"CopyOptionsAddReference_ShortAtEnd", 0},
        {"CopyOptionsAddReference_FullAtEnd", 0},
        {"MainForm.HelpButton.Hint", 0},  // the title of the help page
        {"MainForm.Caption", 0},
        {"ConfigForm.Caption", 0},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        const QString text = language.ReadValue(key);
        EXPECT_NE(text, key) << c.key;
        EXPECT_FALSE(text.trimmed().isEmpty()) << c.key;
        EXPECT_EQ(text.count(QStringLiteral("%s")), c.placeholders) << c.key;
        EXPECT_EQ(text.count(QLatin1Char('%')), c.placeholders) << c.key << ": a stray % in " << text.toStdString();
    }

    // the main window's character set is a number; a "CodePage" key would squeeze
    // every caption through an 8-bit code page
    bool ok = false;
    language.ReadValue(QStringLiteral("Charset")).toInt(&ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(language.HasCodePage());
}

TEST(EnglishLanguage, ModuleChooserHeadingsOfAScannedCatalogueAreWords)
{
    TSession state;
    state.ProgramPath = shelltest::FixtureProgram();
    state.InterfaceLanguage = LoadEnglish();
    const TCatalogueView view = ScanModules(state);

    QStringList headings;
    for (const QString& item : view.BooksCB)
        if (IsChooserHeading(item))
            headings << item;
    EXPECT_EQ(headings, QStringList({QStringLiteral("——— Bible translations ———"), QStringLiteral("——— Books ———"),
                                     QStringLiteral("——— Commentaries ———")}));
    ASSERT_FALSE(view.DicFilterCB.isEmpty());
    EXPECT_EQ(view.DicFilterCB.first(), QStringLiteral("All dictionaries"));
}
