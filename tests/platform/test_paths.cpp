#include "platform/paths.h"
#include "tests/support/test_support.h"

#include <QDir>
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
        {"kjv/missing.htm", "Kjv/missing.htm"},        // a missing name is kept as written
        {"NoSuch/Kjv/setup.ini", "NoSuch/Kjv/setup.ini"},  // and so is all below it
        {"./kjv//setup.ini", "Kjv/Setup.INI"},
        {"\\kjv\\setup.ini", "Kjv/Setup.INI"},  // written as absolute: still under base
        {"", ""},
        // never looks outside the base: ".." and what follows it stay as written
        {"../kjv/setup.ini", "../kjv/setup.ini"},
        {"kjv/../kjv/setup.ini", "Kjv/../kjv/setup.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveCaseInsensitive(base, QString::fromLatin1(c.relative)),
                  base + QString::fromLatin1(c.expected))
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
    for (const auto& c : cases)
        EXPECT_EQ(IsInsideFolder(QString::fromLatin1(c.path), QString::fromLatin1(c.folder)), c.inside)
            << c.path << " in " << c.folder;
}
