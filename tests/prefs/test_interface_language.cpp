// The window-free part of applying an interface language, and the language files
// that ship with the program: every text the program reads by key is in each of
// them, as words, with as many "%s" as the program fills in.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "engine/errors.h"
#include "prefs/interface_language.h"
#include "prefs/multi_language.h"
#include "tests/support/test_support.h"

using namespace prefs;

namespace {

QString SourceRoot()
{
    return QDir::cleanPath(testsupport::FixturesDir() + QStringLiteral("/../.."));
}

QString ShippedLanguage(const QString& name)
{
    return SourceRoot() + QStringLiteral("/resources/program/") + name;
}

const QStringList kShippedLanguages = {QStringLiteral("English.lng"), QStringLiteral("Russian.lng")};

// The keys of a language file, in file order (continuation lines carry none, and
// the lines of notes for translators, which start with ";", are not read for any).
QStringList Keys(const TMultiLanguage& language)
{
    QStringList keys;
    for (const QString& line : language.Strings) {
        if (line.trimmed().startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            keys << line.left(eq).trimmed();
    }
    return keys;
}

}  // namespace

TEST(LanguageMenuItem, ItemStandsForItsFileWhateverTheCaseOfTheName)
{
    struct Case {
        const char* caption;
        const char* file;
        bool same;
    };
    const Case cases[] = {
        {"Russian", "Russian.lng", true},      {"Russian", "russian.lng", true}, {"Russian", "RUSSIAN.LNG", true},
        {"Russian", "Russian.lng.bak", false}, {"Rus", "Russian.lng", false},    {"Russian", "", false},
        {"English", "Russian.lng", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLanguageItemOf(QString::fromLatin1(c.caption), QString::fromLatin1(c.file)), c.same)
            << c.caption << " / " << c.file;
}

TEST(ToolbarHint, CaptionOfTheMenuItemAndItsShortcut)
{
    struct Case {
        const char* caption;
        const char* shortcut;
        const char* hint;
    };
    const Case cases[] = {
        {"Print...", "F11", "Print... (F11)"},
        {"Print Preview", "Ctrl+F11", "Print Preview (Ctrl+F11)"},
        // the access-key mark is not read out in a hint; a doubled one is a real "&"
        {"&Copy", "Ctrl+F5", "Copy (Ctrl+F5)"},
        {"Find && replace", "", "Find & replace"},
        {"Listen", "", "Listen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonHint(QString::fromUtf8(c.caption), QString::fromLatin1(c.shortcut)), QString::fromUtf8(c.hint))
            << c.caption;
}

TEST(LanguageCharset, MissingKeyMeansCyrillicAndAnotherValueMustBeANumber)
{
    TMultiLanguage language;
    EXPECT_EQ(LanguageCharset(language), 204);
    language.Strings = QStringList{QStringLiteral("Charset = 0")};
    EXPECT_EQ(LanguageCharset(language), 0);
    language.Strings = QStringList{QStringLiteral("Charset = 161")};
    EXPECT_EQ(LanguageCharset(language), 161);
    language.Strings = QStringList{QStringLiteral("Charset = cyrillic")};
    EXPECT_THROW(LanguageCharset(language), engine::EConvertError);
}

TEST(HelpPage, CommandShowsTheFileOfTheHelpFolderUnderItsTitle)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.path() + QStringLiteral("/");
    ASSERT_TRUE(testsupport::WriteFile(program + QStringLiteral("Help/Index.htm"), "<p>help</p>"));
    ASSERT_TRUE(testsupport::WriteFile(program + QStringLiteral("secret.htm"), "<p>not help</p>"));

    struct Case {
        const char* helpFile;
        QString command;  // "" when there is nothing to show
    };
    const Case cases[] = {
        // the names are found whatever their letter case
        {"index.htm", QStringLiteral("file ") + program + QStringLiteral("Help/Index.htm $$$User manual")},
        {"INDEX.HTM", QStringLiteral("file ") + program + QStringLiteral("Help/Index.htm $$$User manual")},
        // a file that is not there is named as written; showing it tells it is missing
        {"indexrus.htm", QStringLiteral("file ") + program + QStringLiteral("Help/indexrus.htm $$$User manual")},
        // the language file cannot lead the help page out of the help folder
        {"../secret.htm", QString()},
        {"sub/../../secret.htm", QString()},
        {"", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpCommand(program, QString::fromLatin1(c.helpFile), QStringLiteral("User manual")), c.command)
            << c.helpFile;
}

TEST(ShippedLanguages, CarryEveryTextOfTheProgramAsWords)
{
    for (const QString& name : kShippedLanguages) {
        TMultiLanguage language;
        language.LoadIniFile(ShippedLanguage(name));
        ASSERT_FALSE(language.Strings.isEmpty()) << name.toStdString();
        for (const TLanguageTextKey& k : LanguageTextKeys()) {
            const QString text = language.ReadValue(k.Key);
            EXPECT_NE(text, k.Key) << name.toStdString() << " lacks " << k.Key.toStdString();
            EXPECT_FALSE(text.trimmed().isEmpty()) << name.toStdString() << ": " << k.Key.toStdString();
            EXPECT_EQ(text.count(QStringLiteral("%s")), k.Placeholders)
                << name.toStdString() << ": " << k.Key.toStdString();
            EXPECT_EQ(text.count(QLatin1Char('%')), k.Placeholders)
                << name.toStdString() << ": a stray % in " << k.Key.toStdString();
        }
        // a number for the window font, a help page of its own, and no code page that
        // would squeeze the texts through 8 bits
        bool ok = false;
        language.ReadValue(QStringLiteral("Charset")).toInt(&ok);
        EXPECT_TRUE(ok) << name.toStdString();
        EXPECT_TRUE(language.HasKey(QStringLiteral("HelpFileName"))) << name.toStdString();
        const QString help = SourceRoot() + QStringLiteral("/resources/program/help/") +
                             language.ReadValue(QStringLiteral("HelpFileName"));
        EXPECT_TRUE(QFileInfo(help).isFile()) << name.toStdString() << ": " << help.toStdString();
        EXPECT_FALSE(language.HasCodePage()) << name.toStdString();
    }
}

TEST(ShippedLanguages, NameTheSameKeysEachOnce)
{
    QList<QStringList> keysOf;
    for (const QString& name : kShippedLanguages) {
        TMultiLanguage language;
        language.LoadIniFile(ShippedLanguage(name));
        const QStringList keys = Keys(language);
        QSet<QString> seen;
        for (const QString& key : keys) {
            // a second line with a key is never read: the first one counts
            EXPECT_FALSE(seen.contains(key)) << name.toStdString() << " names " << key.toStdString() << " twice";
            seen.insert(key);
            EXPECT_FALSE(language.ReadValue(key).trimmed().isEmpty())
                << name.toStdString() << ": " << key.toStdString();
        }
        keysOf << keys;
    }
    const QSet<QString> english(keysOf[0].begin(), keysOf[0].end());
    const QSet<QString> russian(keysOf[1].begin(), keysOf[1].end());
    for (const QString& key : english - russian)
        ADD_FAILURE() << "only English.lng has " << key.toStdString();
    for (const QString& key : russian - english)
        ADD_FAILURE() << "only Russian.lng has " << key.toStdString();
}

// The program asks for its texts as Text("Key") (or ReadValue, a text(...) callback,
// state.TextOr("Key", fallback)):
// a key asked for in the sources and missing from the list would reach the reader
// bare in every language that was checked against the list.
TEST(ShippedLanguages, EveryKeyTheSourcesAskForIsListed)
{
    QSet<QString> listed;
    for (const TLanguageTextKey& k : LanguageTextKeys())
        listed.insert(k.Key);
    // keys that are no texts, and the keys of the program's own settings file
    const QSet<QString> notTexts = {QStringLiteral("Charset"), QStringLiteral("HelpFileName"),
                                    QStringLiteral("CodePage")};

    static const QRegularExpression asked(QStringLiteral(
        R"re(\b(?:(?:Text|text|ReadValue)\(\s*QStringLiteral\(|TextOr\((?:[^,()]+,\s*)?)"([A-Za-z][A-Za-z0-9_.]*)")re"));
    const QStringList folders = {QStringLiteral("engine"),   QStringLiteral("navigation"), QStringLiteral("study"),
                                 QStringLiteral("personal"), QStringLiteral("prefs"),      QStringLiteral("shell"),
                                 QStringLiteral("platform")};
    int files = 0;
    for (const QString& folder : folders) {
        QDirIterator it(SourceRoot() + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            const QString source = QString::fromUtf8(testsupport::ReadFile(path));
            for (auto m = asked.globalMatch(source); m.hasNext();) {
                const QString key = m.next().captured(1);
                if (notTexts.contains(key) || path.endsWith(QStringLiteral("settings.cpp")))
                    continue;
                EXPECT_TRUE(listed.contains(key))
                    << QDir(SourceRoot()).relativeFilePath(path).toStdString() << " asks for " << key.toStdString()
                    << ", which the list of language texts does not name";
            }
        }
    }
    ASSERT_GT(files, 0) << "no sources under " << SourceRoot().toStdString();
}
