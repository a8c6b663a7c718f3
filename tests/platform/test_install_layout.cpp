/*
 * Checks how the program finds the data folder it was installed with, which folder it uses for the
 * user's files, and how the shipped files are copied from the first to the second. The tests build
 * real folder trees in temporary directories, because the answers depend on which folders exist
 * and on file times. HOME and XDG_DATA_HOME are replaced only while a guard object lives. Copying
 * goes by modification time, so a test must write a file first and set its time afterwards.
 */
#include "platform/install_layout.h"

#include "tests/support/test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Sets an environment variable for the life of the object and restores it after.
class EnvironmentGuard {
public:
    // Whether the variable was set is noted apart from its value, because an unset and an empty
    // variable both read as an empty array.
    EnvironmentGuard(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name))
    {
        // The old value has to be read before qputenv overwrites it.
        old_ = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvironmentGuard()
    {
        // A variable that was not set is removed again and not left behind as an empty one, which
        // other code could tell apart.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard. The tests pass string
    // literals.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// The ASSERT macros need a function returning void, and a failure in here leaves only this
// function: it is recorded, but the calling test goes on.
void SetTime(const QString& file, const QDateTime& time)
{
    QFile f(file);
    // The file must be open for its time to be set. ReadWrite keeps the contents, where WriteOnly
    // alone would empty the file.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

}  // namespace

TEST(InstallLayout, TheProgramFolderOfAnInstalledProgramIsTheUsersDataFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString r = root.path() + QLatin1Char('/');
    // A program counts as installed when its folder is named "bin" and share/lumenvera is a folder
    // beside it. The others each miss one part: bare has no share folder, build/app and odd/binary
    // have the data but not the name "bin", and under file the data folder is a plain file.
    for (const char* folder :
         {"usr/bin", "usr/share/lumenvera", "opt/lv/bin", "opt/lv/share/lumenvera", "bare/bin", "build/app",
          "build/share/lumenvera", "odd/binary/share/lumenvera", "odd/binary/bin", "file/bin", "file/share"})
        ASSERT_TRUE(QDir().mkpath(r + QLatin1String(folder)));
    // share/lumenvera as a file is no data folder
    ASSERT_TRUE(WriteFile(r + QStringLiteral("file/share/lumenvera"), "x"));

    const QString home = r + QStringLiteral("home/");
    const QString xdg = r + QStringLiteral("xdg");
    const struct {
        // The folder that holds the executable, not the path of the executable itself.
        const char* executable;
        // "XDG" stands for the absolute xdg path above, which is known only at run time. Any other
        // text goes into the variable as it is.
        const char* xdgDataHome;
        QString data;     // InstalledDataFolder
        QString program;  // DefaultProgramFolder
    } cases[] = {
        // installed: the user's data folder, under $XDG_DATA_HOME when it is absolute
        {"usr/bin", "", r + QStringLiteral("usr/share/lumenvera/"), home + QStringLiteral(".local/share/lumenvera/")},
        {"usr/bin/", "", r + QStringLiteral("usr/share/lumenvera/"), home + QStringLiteral(".local/share/lumenvera/")},
        {"usr/bin", "XDG", r + QStringLiteral("usr/share/lumenvera/"), xdg + QStringLiteral("/lumenvera/")},
        {"usr/bin", "relative/data", r + QStringLiteral("usr/share/lumenvera/"),
         home + QStringLiteral(".local/share/lumenvera/")},
        {"opt/lv/bin", "", r + QStringLiteral("opt/lv/share/lumenvera/"),
         home + QStringLiteral(".local/share/lumenvera/")},
        {"usr/lib/../bin", "", r + QStringLiteral("usr/share/lumenvera/"),
         home + QStringLiteral(".local/share/lumenvera/")},
        // not installed: the executable's own folder, as a build runs today
        {"bare/bin", "", QString(), r + QStringLiteral("bare/bin/")},
        {"build/app", "", QString(), r + QStringLiteral("build/app/")},
        {"odd/binary", "", QString(), r + QStringLiteral("odd/binary/")},
        {"file/bin", "", QString(), r + QStringLiteral("file/bin/")},
    };
    // Stays in force for the whole loop, so that the expected paths lie below the temporary folder
    // and not in the home of whoever runs the test.
    EnvironmentGuard homeGuard("HOME", home.toLocal8Bit());
    for (const auto& c : cases) {
        const QByteArray x = QByteArray(c.xdgDataHome) == "XDG" ? xdg.toLocal8Bit() : QByteArray(c.xdgDataHome);
        // Made anew for each case, and undone at the end of the pass before the next case sets its
        // own value.
        EnvironmentGuard xdgGuard("XDG_DATA_HOME", x);
        const QString executable = r + QLatin1String(c.executable);
        SCOPED_TRACE(c.executable);
        SCOPED_TRACE(c.xdgDataHome);
        EXPECT_EQ(InstalledDataFolder(executable), c.data);
        EXPECT_EQ(DefaultProgramFolder(executable), c.program);
    }
    EXPECT_EQ(InstalledDataFolder(QString()), QString());
}

// The XDG folder is used only if it is absolute. When it is empty or relative, like "data", the
// folder falls back to .local/share under the home folder. Both arguments may come with or without
// a final "/", and the result has exactly one.
TEST(InstallLayout, UserDataFolderFollowsTheXdgRule)
{
    EXPECT_EQ(UserDataFolder(QStringLiteral("/data/x"), QStringLiteral("/home/a")),
              QStringLiteral("/data/x/lumenvera/"));
    EXPECT_EQ(UserDataFolder(QStringLiteral("/data/x/"), QStringLiteral("/home/a")),
              QStringLiteral("/data/x/lumenvera/"));
    EXPECT_EQ(UserDataFolder(QString(), QStringLiteral("/home/a")), QStringLiteral("/home/a/.local/share/lumenvera/"));
    EXPECT_EQ(UserDataFolder(QStringLiteral("data"), QStringLiteral("/home/a/")),
              QStringLiteral("/home/a/.local/share/lumenvera/"));
}

TEST(InstallLayout, SeedingCopiesWhatIsMissingOrOlderAndKeepsTheRest)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString data = root.path() + QStringLiteral("/share/lumenvera/");
    const QString program = root.path() + QStringLiteral("/user/lumenvera/");
    // Ten days back, so that a file written during the test is clearly newer, and a copy that took
    // the current time instead of the shipped one would be noticed.
    const QDateTime shipped = QDateTime::currentDateTimeUtc().addDays(-10);
    // The last two lie in the data folder as well but must not be copied: seeding takes the files
    // it knows as shipped, not whatever it finds there.
    const struct {
        const char* file;
    } shippedFiles[] = {
        {"English.lng"},
        {"Russian.lng"},
        {"help/index.htm"},
        {"help/indexrus.htm"},
        {"templates/default/text.htm"},
        {"templates/default/back.png"},
        {"notshipped.txt"},
        {"other/notshipped.htm"},
    };
    for (const auto& f : shippedFiles) {
        // The content names its file, so a copy that landed under the wrong name would show.
        // Writing sets the time to now, so SetTime has to follow.
        ASSERT_TRUE(WriteFile(data + QLatin1String(f.file), QByteArray("new ") + f.file));
        SetTime(data + QLatin1String(f.file), shipped);
    }
    // what the user's folder holds already
    const struct {
        const char* file;
        const char* content;
        int daysAfterShipped;  // its time against the shipped copy's
    } present[] = {
        {"english.lng", "older copy", -5},            // replaced where it is, in its own letter case
        {"help/index.htm", "edited by the user", 3},  // newer: kept
        {"help/indexrus.htm", "same time", 0},        // as new: kept
        {"hotlist.txt", "the user's", 0},             // not shipped: left alone
        {"kjv/setup.ini", "a module", 0},
    };
    for (const auto& p : present) {
        ASSERT_TRUE(WriteFile(program + QLatin1String(p.file), p.content));
        SetTime(program + QLatin1String(p.file), shipped.addDays(p.daysAfterShipped));
    }

    // The result lists the files that could not be written, so an empty list means success, also
    // when there was nothing to copy.
    EXPECT_EQ(SeedProgramFolder(data, program), QStringList());

    const struct {
        const char* file;
        QByteArray content;  // "" for a file that must not be there
    } expected[] = {
        {"english.lng", "new English.lng"},
        {"English.lng", ""},
        {"Russian.lng", "new Russian.lng"},
        {"help/index.htm", "edited by the user"},
        {"help/indexrus.htm", "same time"},
        {"templates/default/text.htm", "new templates/default/text.htm"},
        {"templates/default/back.png", "new templates/default/back.png"},
        {"hotlist.txt", "the user's"},
        {"kjv/setup.ini", "a module"},
        {"notshipped.txt", ""},
        {"other/notshipped.htm", ""},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.file);
        const QString path = program + QLatin1String(e.file);
        if (e.content.isEmpty()) {
            // QFileInfo::exists would find "English.lng" on a file system that ignores case
            EXPECT_FALSE(
                QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).contains(QFileInfo(path).fileName()));
        } else {
            EXPECT_EQ(ReadFile(path), e.content);
        }
    }
    // a copy keeps the shipped time: a later version of the program (newer files) replaces
    // it, and seeding again with nothing new changes nothing
    EXPECT_EQ(QFileInfo(program + QStringLiteral("Russian.lng")).lastModified(), shipped);
    // With write permission taken away, the later seeding must still be able to replace this copy.
    EXPECT_TRUE(QFile::setPermissions(program + QStringLiteral("Russian.lng"), QFileDevice::ReadOwner));
    EXPECT_EQ(SeedProgramFolder(data, program), QStringList());
    // Writing gives the shipped file the current time, some ten days newer than the user's copy,
    // and that alone makes it due for replacement.
    ASSERT_TRUE(WriteFile(data + QStringLiteral("Russian.lng"), "newer version"));
    EXPECT_EQ(SeedProgramFolder(data, program), QStringList());
    EXPECT_EQ(ReadFile(program + QStringLiteral("Russian.lng")), QByteArray("newer version"));
    // No partial file may remain beside the finished copy.
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("Russian.lng.partial")));
}

TEST(InstallLayout, SeedingReportsWhatCannotBeWrittenAndGoesOn)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString data = root.path() + QStringLiteral("/data/");
    const QString program = root.path() + QStringLiteral("/program/");
    ASSERT_TRUE(WriteFile(data + QStringLiteral("English.lng"), "x"));
    ASSERT_TRUE(WriteFile(data + QStringLiteral("help/index.htm"), "x"));
    ASSERT_TRUE(WriteFile(data + QStringLiteral("templates/default/text.htm"), "x"));
    // a file where the help folder should be: no copy can go below it, whoever runs this
    ASSERT_TRUE(WriteFile(program + QStringLiteral("help"), "not a folder"));
    // Only the file that failed is reported, by its full target path. The template is still
    // copied, so one failure does not end the seeding.
    EXPECT_EQ(SeedProgramFolder(data, program), QStringList({program + QStringLiteral("help/index.htm")}));
    // The file that stands in the way must not be removed to make room for the folder.
    EXPECT_EQ(ReadFile(program + QStringLiteral("help")), QByteArray("not a folder"));
    EXPECT_EQ(ReadFile(program + QStringLiteral("English.lng")), QByteArray("x"));
    EXPECT_EQ(ReadFile(program + QStringLiteral("templates/default/text.htm")), QByteArray("x"));
}
