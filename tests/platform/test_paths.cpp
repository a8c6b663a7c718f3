#include "platform/paths.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

TEST(Paths, SeparatorsAndFolderNames)
{
    EXPECT_EQ(NormalizeSeparators(QStringLiteral("a\\b/c\\")), QStringLiteral("a/b/c/"));
    const struct {
        const char* in;
        const char* withSlash;
        const char* folderOf;
        const char* lastFolder;
    } cases[] = {
        {"", "", "", ""},
        {"a/b/Kjv/", "a/b/Kjv/", "a/b/Kjv/", "Kjv"},
        {"a/b/Kjv", "a/b/Kjv/", "a/b/", "Kjv"},
        {"C:\\prog\\Kjv\\setup.ini", "C:/prog/Kjv/setup.ini/", "C:/prog/Kjv/", "setup.ini"},
        {"setup.ini", "setup.ini/", "", "setup.ini"},
        {"/", "/", "/", ""},
    };
    for (const auto& c : cases) {
        const QString in = QString::fromLatin1(c.in);
        EXPECT_EQ(WithTrailingSlash(in), QString::fromLatin1(c.withSlash)) << c.in;
        EXPECT_EQ(FolderOf(in), QString::fromLatin1(c.folderOf)) << c.in;
        EXPECT_EQ(LastFolderName(in), QString::fromLatin1(c.lastFolder)) << c.in;
    }
}

TEST(Paths, NamesInsideTheProgramFolderAreFoundWhateverTheirCase)
{
    QTemporaryDir tmp;
    const QString base = tmp.path() + QLatin1Char('/');
    ASSERT_TRUE(testsupport::WriteFile(base + QStringLiteral("Kjv/Setup.INI"), "x"));
    ASSERT_TRUE(testsupport::WriteFile(base + QStringLiteral("Dictionaries/naves.idx"), "x"));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("templates/default")));

    const struct {
        const char* relative;
        const char* expected;
    } cases[] = {
        {"kjv\\setup.ini", "Kjv/Setup.INI"},
        {"KJV/SETUP.ini", "Kjv/Setup.INI"},
        {"Kjv/Setup.INI", "Kjv/Setup.INI"},
        {"DICTIONARIES\\Naves.IDX", "Dictionaries/naves.idx"},
        {"Templates\\Default\\", "templates/default/"},
        {"kjv/missing.htm", "Kjv/missing.htm"},            // a missing name is kept as written
        {"NoSuch/Kjv/setup.ini", "NoSuch/Kjv/setup.ini"},  // and so is all below it
        {"./kjv//setup.ini", "Kjv/Setup.INI"},
        {"\\kjv\\setup.ini", "Kjv/Setup.INI"},  // written as absolute: still under base
        {"", ""},
        // never looks outside the base: ".." and what follows it stay as written
        {"../kjv/setup.ini", "../kjv/setup.ini"},
        {"kjv/../kjv/setup.ini", "Kjv/../kjv/setup.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveCaseInsensitive(base, QString::fromLatin1(c.relative)), base + QString::fromLatin1(c.expected))
            << c.relative;
    // the base may come without its final "/"
    EXPECT_EQ(ResolveCaseInsensitive(tmp.path(), QStringLiteral("kjv")), base + QStringLiteral("Kjv"));
}

TEST(Paths, AnExactMatchWinsOverOtherCaseVariants)
{
    QTemporaryDir tmp;
    const QString base = tmp.path() + QLatin1Char('/');
    ASSERT_TRUE(testsupport::WriteFile(base + QStringLiteral("Notes.txt"), "1"));
    ASSERT_TRUE(testsupport::WriteFile(base + QStringLiteral("notes.txt"), "2"));
    EXPECT_EQ(ResolveCaseInsensitive(base, QStringLiteral("notes.txt")), base + QStringLiteral("notes.txt"));
    EXPECT_EQ(ResolveCaseInsensitive(base, QStringLiteral("Notes.txt")), base + QStringLiteral("Notes.txt"));
    // otherwise the first in ordinal order, so the choice does not vary
    EXPECT_EQ(ResolveCaseInsensitive(base, QStringLiteral("NOTES.TXT")), base + QStringLiteral("Notes.txt"));
}

TEST(Paths, InsideFolder)
{
    const struct {
        const char* path;
        const char* folder;
        bool inside;
    } cases[] = {
        {"/prog/kjv/setup.ini", "/prog/", true},
        {"/prog/kjv/setup.ini", "/prog", true},
        {"/prog/kjv/../help/a.htm", "/prog/", true},
        {"/prog/../etc/passwd", "/prog/", false},
        {"/prog/kjv/../../etc/passwd", "/prog/", false},
        {"/program/x", "/prog/", false},  // a folder whose name only begins the same
        {"\\prog\\kjv\\a.htm", "/prog/", true},
        {"/prog/", "/prog/", true},
        {"/prog/./a", "/prog/", true},
        {"", "/prog/", false},
    };
    // paths that do not exist: both rules judge them as written
    for (const auto& c : cases) {
        EXPECT_EQ(IsInsideFolder(QString::fromLatin1(c.path), QString::fromLatin1(c.folder)), c.inside)
            << c.path << " in " << c.folder;
        EXPECT_EQ(IsReallyInsideFolder(QString::fromLatin1(c.path), QString::fromLatin1(c.folder)), c.inside)
            << c.path << " in " << c.folder;
    }
}

// Links in the folder that lead out of it lead out; the folder itself may be reached
// through a link. Paths are judged where the file system takes them.
TEST(Paths, ReallyInsideFolderFollowsSymbolicLinks)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString root = tmp.path();
    const QString prog = root + QStringLiteral("/prog");
    ASSERT_TRUE(testsupport::WriteFile(prog + QStringLiteral("/help/index.htm"), "in"));
    ASSERT_TRUE(testsupport::WriteFile(root + QStringLiteral("/outside/secret.htm"), "out"));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/outside"), prog + QStringLiteral("/out")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/outside/secret.htm"), prog + QStringLiteral("/secret.htm")));
    ASSERT_TRUE(QFile::link(prog + QStringLiteral("/help/index.htm"), prog + QStringLiteral("/start.htm")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/nowhere/x.htm"), prog + QStringLiteral("/broken.htm")));
    ASSERT_TRUE(QFile::link(prog, root + QStringLiteral("/progLink")));

    const struct {
        QString path;
        QString folder;
        bool inside;
    } cases[] = {
        {prog + QStringLiteral("/help/index.htm"), prog, true},
        {prog + QStringLiteral("/help/missing.htm"), prog, true},
        // a link to a file or a folder outside
        {prog + QStringLiteral("/secret.htm"), prog, false},
        {prog + QStringLiteral("/out/secret.htm"), prog, false},
        {prog + QStringLiteral("/out/missing.htm"), prog, false},
        {prog + QStringLiteral("/out"), prog + QStringLiteral("/"), false},
        // ".." after a link goes up from where the link leads
        {prog + QStringLiteral("/out/../prog/help/index.htm"), prog, true},
        {prog + QStringLiteral("/out/../outside/secret.htm"), prog, false},
        // a link that stays inside
        {prog + QStringLiteral("/start.htm"), prog, true},
        // a broken link: where it leads is not known
        {prog + QStringLiteral("/broken.htm"), prog, false},
        // the folder reached through a link, and a file through the link to the folder
        {prog + QStringLiteral("/help/index.htm"), root + QStringLiteral("/progLink"), true},
        {root + QStringLiteral("/progLink/help/index.htm"), prog, true},
        {root + QStringLiteral("/progLink/secret.htm"), prog, false},
        // below a missing folder: as written
        {prog + QStringLiteral("/none/deeper/a.htm"), prog, true},
        {prog + QStringLiteral("/none/../../outside/secret.htm"), prog, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsReallyInsideFolder(c.path, c.folder), c.inside)
            << c.path.toStdString() << " in " << c.folder.toStdString();
    // a module folder linked into the program folder is still found by its name
    EXPECT_TRUE(IsInsideFolder(prog + QStringLiteral("/out/secret.htm"), prog));
}
