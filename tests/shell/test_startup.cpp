// Start-up and end of the program without a window: folders, registry value,
// page template, language menu, the "+SAT" argument, the scratch folder.
#include "shell/startup.h"

#include "platform/code_page.h"
#include "platform/registry.h"
#include "shell/catalogue.h"
#include "shell/compose_chapter.h"
#include "study/strong_lookup.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace shell;

namespace {

// Keeps the process environment of one test and gives it back afterwards.
class ScopedEnv {
public:
    // A null value removes the variable, while an empty but non-null one sets it to an empty
    // string. The initialiser list notes whether the variable was set before the body changes it,
    // so this order must stay.
    ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Puts the old state back, telling a variable that was unset from one that was set but empty,
    // which m_old alone could not show. Two objects for the same variable may be nested, because
    // locals are destroyed in reverse order and the outer one restores last.
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept without copying the text, so the name must outlive the object; the tests
    // pass string literals.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

}  // namespace

// Fixes the order of precedence: the argument beats the environment, and the environment is used
// when no argument is given. A path with or without a closing slash comes back with exactly one.
TEST(StartUpFolders, ProgramPathComesFromTheArgumentThenTheEnvironment)
{
    QTemporaryDir a, b;
    {
        ScopedEnv env("LUMENVERA_PROGRAM_PATH", b.path().toUtf8());
        EXPECT_EQ(ResolveProgramPath(a.path()), a.path() + QLatin1Char('/'));
        EXPECT_EQ(ResolveProgramPath(a.path() + QStringLiteral("/")), a.path() + QLatin1Char('/'));
        EXPECT_EQ(ResolveProgramPath(), b.path() + QLatin1Char('/'));
    }
    // QByteArray() is null, so the variable is unset here, not set to an empty text. The inner
    // block has already ended, so b's path is no longer in force.
    ScopedEnv env("LUMENVERA_PROGRAM_PATH", QByteArray());
    const QString fallback = ResolveProgramPath();
    // Where the fallback lies depends on the machine running the test, so just its form is
    // checked: it ends in a slash and names a folder that exists.
    EXPECT_TRUE(fallback.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(fallback).isDir());
}

// Builds a small installation tree under a temporary root and calls PrepareDefaultProgramFolder
// with two executable folders. From usr/bin the shipped files in usr/share/lumenvera are copied to
// the user's folder; from build/app nothing is made.
TEST(StartUpFolders, AnInstalledProgramGetsItsShippedFilesInTheUsersFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString r = root.path() + QLatin1Char('/');
    ASSERT_TRUE(testsupport::WriteFile(r + QStringLiteral("usr/share/lumenvera/English.lng"), "[Texts]"));
    ASSERT_TRUE(testsupport::WriteFile(r + QStringLiteral("usr/share/lumenvera/help/index.htm"), "<p>help"));
    ASSERT_TRUE(QDir().mkpath(r + QStringLiteral("usr/bin")));
    ASSERT_TRUE(QDir().mkpath(r + QStringLiteral("build/app")));
    const struct {
        const char* executable;
        bool seeded;  // the user's folder is made and holds the shipped files
    } cases[] = {
        {"usr/bin", true}, {"build/app", false},  // a build keeps its files beside the program
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable);
        // The executable's path is part of the user folder, so the two cases get separate folders
        // and files seeded by the first cannot make the second look seeded.
        const QString user = r + QStringLiteral("home/") + QLatin1String(c.executable) + QStringLiteral("/lumenvera/");
        // The returned list names what could not be made. It is empty for the build case too,
        // since having nothing to do is no failure.
        EXPECT_EQ(PrepareDefaultProgramFolder(user, r + QLatin1String(c.executable)), QStringList());
        EXPECT_EQ(QFileInfo(user).isDir(), c.seeded);
        EXPECT_EQ(testsupport::ReadFile(user + QStringLiteral("English.lng")),
                  c.seeded ? QByteArray("[Texts]") : QByteArray());
        // The file in the help subfolder shows that the copy goes below the top level. In the
        // unseeded case the file is missing, and ReadFile is expected to give empty bytes for it.
        EXPECT_EQ(testsupport::ReadFile(user + QStringLiteral("help/index.htm")),
                  c.seeded ? QByteArray("<p>help") : QByteArray());
        // the settings of the user go below it, as under any program folder
        if (c.seeded) {
            EXPECT_EQ(WorkOutUserPath(user), user + QStringLiteral("users/") + UserFolderName() + QLatin1Char('/'));
        }
    }
    // a program folder that cannot be made is reported
    ASSERT_TRUE(testsupport::WriteFile(r + QStringLiteral("blocked"), "a file"));
    // A plain file stands where a parent folder would be needed, so creating the folder fails
    // whatever rights the test runs with, even as superuser.
    const QString blocked = r + QStringLiteral("blocked/lumenvera/");
    EXPECT_EQ(PrepareDefaultProgramFolder(blocked, r + QStringLiteral("usr/bin")), QStringList({blocked}));
}

// Follows WorkOutUserPath through its choices: users/<name>/ below the program folder when that
// folder exists and can be written to, else corvexal/<name>/ below the system's data folder.
TEST(StartUpFolders, UserPathIsUnderTheProgramFolderOrTheSystemFolder)
{
    QTemporaryDir dir;
    // The system folder is taken from XDG_DATA_HOME, so pointing it into the temporary folder lets
    // the expected paths be written out and keeps the real data of the account untouched.
    ScopedEnv data("XDG_DATA_HOME", (dir.path() + QStringLiteral("/data")).toUtf8());
    // The colon is there to be replaced: "ann:lee" must become "ann lee" before it serves as a
    // folder name.
    ScopedEnv user("USER", QByteArrayLiteral("ann:lee"));

    EXPECT_EQ(UserFolderName(), QStringLiteral("ann lee"));
    const QString program = dir.path() + QStringLiteral("/program/");
    // a program folder that does not exist is not made: the system folder is taken
    EXPECT_EQ(WorkOutUserPath(program), dir.path() + QStringLiteral("/data/corvexal/ann lee/"));
    EXPECT_FALSE(QFileInfo::exists(program));
    ASSERT_TRUE(QDir().mkpath(program));
    // The same call as before, but now the program folder exists, so the answer moves from the
    // system folder to the program folder and users/ann lee/ is created on the way.
    const QString inProgram = WorkOutUserPath(program);
    EXPECT_EQ(inProgram, program + QStringLiteral("users/ann lee/"));
    EXPECT_TRUE(QFileInfo(inProgram).isDir());

    // a program folder where nothing can be created (a file stands in its way)
    ASSERT_TRUE(testsupport::WriteFile(dir.path() + QStringLiteral("/blocked"), "x"));
    const QString fallback = WorkOutUserPath(dir.path() + QStringLiteral("/blocked/"));
    EXPECT_EQ(fallback, dir.path() + QStringLiteral("/data/corvexal/ann lee/"));
    EXPECT_TRUE(QFileInfo(fallback).isDir());

    // Lies on top of the earlier USER override and is destroyed before it. None of the three
    // characters is kept in a folder name, so UserFolderName falls back to "default" and does not
    // return an empty name, which would put the files straight into users/.
    ScopedEnv unsafe("USER", QByteArrayLiteral("???"));
    EXPECT_EQ(UserFolderName(), QStringLiteral("default"));
}

// A user folder that is there but takes no files (a shared install, a restored backup):
// the files go to the system folder, what could be read is carried over, and the user
// is told once where the files are kept now.
TEST(StartUpFolders, AUserFolderThatTakesNoFilesGivesWayToTheSystemFolder)
{
    struct Case {
        const char* name;
        bool needsUser;  // permissions do not stop the superuser
        bool carries;    // the folder holds files to carry over
        // Makes the user folder unwritable in the way of the case and returns false if that set-up
        // fails. Both paths arrive with a closing slash.
        std::function<bool(const QString& program, const QString& user)> spoil;
    };
    const Case cases[] = {
        {"a folder without write permission", true, true,
         [](const QString&, const QString& user) {
             // The files must be written before the permissions change, since afterwards nothing
             // can be created here. Read and execute rights stay, so the folder can still be
             // listed and its files read, which carrying them over needs.
             return testsupport::WriteFile(user + QStringLiteral("memos.ini"), "KJV Gen1:1 $$$kept\r\n") &&
                    testsupport::WriteFile(user + QStringLiteral("setup.ini"), "DefFontSize = 15\r\n") &&
                    QFile::setPermissions(user, QFile::ReadOwner | QFile::ExeOwner);
         }},
        // a folder of the system's process list: not even the superuser makes files there
        {"a folder no one can write to", false, false,
         [](const QString& program, const QString& user) {
             // Only the parent folder is made, because the link itself takes the place of the user
             // folder. chopped(1) removes the closing slash, as a link must be created under a
             // plain name.
             return QDir().mkpath(program + QStringLiteral("users")) &&
                    QFile::link(QStringLiteral("/proc/self/fdinfo"), user.chopped(1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The superuser passes over permission bits, so the folder would still take files and the
        // expected fallback would not happen. The link case runs for the superuser as well.
        if (c.needsUser && geteuid() == 0)
            continue;
        QTemporaryDir dir;
        ScopedEnv data("XDG_DATA_HOME", (dir.path() + QStringLiteral("/data")).toUtf8());
        ScopedEnv name("USER", QByteArrayLiteral("ann"));
        const QString program = dir.path() + QStringLiteral("/program/");
        const QString user = program + QStringLiteral("users/ann/");
        // In the other case the user folder must not exist yet, or the link could not be created
        // under its name.
        if (c.carries) {
            ASSERT_TRUE(QDir().mkpath(user));
        }
        ASSERT_TRUE(c.spoil(program, user));
        // The folder must look present after being spoiled. Otherwise the test would exercise a
        // missing folder, not one that refuses files.
        ASSERT_TRUE(QFileInfo(user).isDir());

        const QString fallback = dir.path() + QStringLiteral("/data/corvexal/ann/");
        QString note;
        EXPECT_EQ(WorkOutUserPath(program, &note), fallback);
        // The note must name both places, the folder that was given up and the one now in use, in
        // the form the platform shows paths.
        EXPECT_TRUE(note.contains(QDir::toNativeSeparators(user))) << note.toStdString();
        EXPECT_TRUE(note.contains(QDir::toNativeSeparators(fallback))) << note.toStdString();
        if (c.carries) {
            EXPECT_EQ(testsupport::ReadFile(fallback + QStringLiteral("memos.ini")),
                      QByteArray("KJV Gen1:1 $$$kept\r\n"));
            EXPECT_EQ(testsupport::ReadFile(fallback + QStringLiteral("setup.ini")),
                      QByteArray("DefFontSize = 15\r\n"));
        }
        // a memo added now is written, and the next start neither copies again nor says it again
        ASSERT_TRUE(testsupport::WriteFile(fallback + QStringLiteral("memos.ini"), "KJV Gen1:2 $$$new\r\n"));
        QString again;
        EXPECT_EQ(WorkOutUserPath(program, &again), fallback);
        EXPECT_TRUE(again.isEmpty()) << again.toStdString();
        // Had the second start copied again, the old memo "$$$kept" from the unwritable folder
        // would have replaced the new one, and the user's change would be lost.
        EXPECT_EQ(testsupport::ReadFile(fallback + QStringLiteral("memos.ini")), QByteArray("KJV Gen1:2 $$$new\r\n"));
        // Entries cannot be removed from a folder without write permission, so the right is given
        // back before QTemporaryDir deletes the tree. The result is not checked, as the link case
        // has nothing to restore.
        QFile::setPermissions(user, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(PageTemplate, FirstPictureReferencesBecomeAbsolute)
{
    const QString folder = QStringLiteral("/opt/lv/templates/default/");
    struct Case {
        const char* name;
        QString in, out;
    };
    // background and src are handled separately, and for each one reference is changed. The quoted
    // form is preferred wherever it stands: in <img src=a.gif><img src="b.gif"> the bare a.gif
    // comes first, yet b.gif gets the folder. Matching is by exact letter case, so SRC stays as it
    // is.
    const Case cases[] = {
        {"quoted, second src untouched",
         QStringLiteral("<body background=\"bg.gif\"><img src=\"a.gif\"><img src=\"b.gif\">"),
         QStringLiteral("<body background=\"/opt/lv/templates/default/bg.gif\">"
                        "<img src=\"/opt/lv/templates/default/a.gif\"><img src=\"b.gif\">")},
        {"bare", QStringLiteral("<body background=bg.gif><img src=a.gif>"),
         QStringLiteral("<body background=/opt/lv/templates/default/bg.gif><img src=/opt/lv/templates/default/a.gif>")},
        {"a quoted one later wins over a bare one first", QStringLiteral("<img src=a.gif><img src=\"b.gif\">"),
         QStringLiteral("<img src=a.gif><img src=\"/opt/lv/templates/default/b.gif\">")},
        {"none", QStringLiteral("<h1>%HEAD%</h1>%TEXT%"), QStringLiteral("<h1>%HEAD%</h1>%TEXT%")},
        {"case counts", QStringLiteral("<img SRC=\"a.gif\">"), QStringLiteral("<img SRC=\"a.gif\">")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeTemplatePathsAbsolute(c.in, folder), c.out);
    }
}

// BuildPageTemplate takes a folder with a closing slash. With no template file there it returns
// the built-in text unchanged; otherwise it returns the file's text with its first picture
// references made absolute.
TEST(PageTemplate, BuiltInWithoutATemplateFileElseTheFile)
{
    QTemporaryDir dir;
    EXPECT_EQ(BuildPageTemplate(dir.path() + QStringLiteral("/templates/default/")), BuiltInPageTemplate);
    // The built-in page ends in twenty line breaks, and code that changes the template must keep
    // them.
    EXPECT_TRUE(BuiltInPageTemplate.endsWith(QStringLiteral("<BR>").repeated(20)));

    const QString fixture = testsupport::FixturesDir() + QStringLiteral("program_shell/templates/default/");
    const QString page = BuildPageTemplate(fixture);
    // The prefix also fixes the line ending: the page has \r\n after its first tag, as it does at
    // the end.
    EXPECT_TRUE(page.startsWith(QStringLiteral("<body background=\"") + fixture + QStringLiteral("bg.gif\">\r\n")));
    EXPECT_TRUE(
        page.contains(QStringLiteral("<img src=\"") + fixture + QStringLiteral("a.gif\"> <img src=\"b.gif\">")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</body>\r\n")));
}

TEST(StartUpChoices, LanguageMenuAndTheLanguageToApply)
{
    TSession state;
    state.LanguageMenu = LanguageFiles(testsupport::FixturesDir() + QStringLiteral("program_shell/"));
    // An ASSERT, because the lines below index the menu and would read past its end if a file were
    // missing.
    ASSERT_EQ(state.LanguageMenu.size(), 2u);
    EXPECT_EQ(state.LanguageMenu[0].Caption, QStringLiteral("English"));
    // The caption is given a capital while FileName keeps the spelling on the disk, as the next
    // line shows with russian.lng.
    EXPECT_EQ(state.LanguageMenu[1].Caption, QStringLiteral("Russian"));
    EXPECT_EQ(state.LanguageMenu[1].FileName, QStringLiteral("russian.lng"));

    // a first start: the desktop's language where there is a file for it, else English
    const struct {
        const char* desktop;
        const char* file;
    } firstStart[] = {
        {"Russian", "russian.lng"},
        {"english", "English.lng"},
        {"German", "English.lng"},
        {"", "English.lng"},
    };
    for (const auto& c : firstStart)
        EXPECT_EQ(InitialLanguage(state, QString::fromLatin1(c.desktop)).FileName, QString::fromLatin1(c.file))
            << c.desktop;
    // the language chosen last wins
    state.LastLanguageFile = QStringLiteral("Russian.lng");
    // The stored name is returned as it was stored, with its capital R, although the menu item is
    // spelled russian.lng. It also wins over a desktop language that has a menu item of its own.
    EXPECT_EQ(InitialLanguage(state, QStringLiteral("English")).FileName, QStringLiteral("Russian.lng"));
    state.LastLanguageFile.clear();
    // without English: "Russian.lng" when there is a Russian item, else the last item
    state.LanguageMenu.erase(state.LanguageMenu.begin());
    // The expected name has a capital R while the remaining item's FileName is russian.lng, so
    // here the name is a fixed one and is not taken from the item.
    EXPECT_EQ(InitialLanguage(state, QStringLiteral("German")).FileName, QStringLiteral("Russian.lng"));
    // With the caption changed no Russian item is left. The last item is then chosen by its index,
    // 0 in a menu of one, and FileName stays empty, so callers must be ready for a choice that
    // carries just ClickItem.
    state.LanguageMenu[0].Caption = QStringLiteral("Deutsch");
    EXPECT_TRUE(InitialLanguage(state, QStringLiteral("French")).FileName.isEmpty());
    EXPECT_EQ(InitialLanguage(state, QStringLiteral("French")).ClickItem, 0);
    state.LanguageMenu.clear();
    // With an empty menu there is no last item, and -1 says so; it must not be used as an index.
    EXPECT_EQ(InitialLanguage(state, QStringLiteral("French")).ClickItem, -1);
}

// The argument has to match as a whole: "+SATELLITE" and "SAT" both fail. It may stand at any
// position in the list, as the case with "-x" before it shows.
TEST(StartUpChoices, SatelliteArgumentInAnyLetterCase)
{
    struct Case {
        QStringList args;
        bool shown;
    };
    const Case cases[] = {
        {{}, false},
        {{QStringLiteral("+SAT")}, true},
        {{QStringLiteral("-x"), QStringLiteral("+sAt")}, true},
        {{QStringLiteral("+SATELLITE")}, false},
        {{QStringLiteral("SAT")}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasSatelliteArgument(c.args), c.shown) << c.args.join(QLatin1Char(' ')).toStdString();
}

// Runs two sessions one after the other in the same program folder. The first has no last passage
// and composes a chapter; the second must read back the address that ShutDown saved. The order
// StartUp, ScanModules, PlanFirstPage, ShutDown is the one the program depends on.
TEST(StartUp, FromAProgramFolderToTheFirstPageAndBack)
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/program");
    // A copy is used because the session writes into the program folder, where users/reader/ is
    // created.
    ASSERT_TRUE(shelltest::CopyFolder(testsupport::FixturesDir() + QStringLiteral("program_shell"), program));
    platform::SetRegistryFile(dir.path() + QStringLiteral("/registry.ini"));
    ScopedEnv user("USER", QByteArrayLiteral("reader"));

    TSession state;
    TStartOptions options;
    // Given without a closing slash on purpose; state.ProgramPath must have one, since other paths
    // are built by appending to it.
    options.ProgramPath = program;
    options.Arguments = {QStringLiteral("+sat")};
    options.Screen = {1280, 1024};
    StartUp(state, options);

    EXPECT_TRUE(state.SatelliteButtonVisible);
    EXPECT_EQ(state.ProgramPath, program + QLatin1Char('/'));
    EXPECT_EQ(state.UserPath, program + QStringLiteral("/users/reader/"));
    EXPECT_EQ(state.TemplatePath, program + QStringLiteral("/templates/default/"));
    EXPECT_TRUE(state.PageTemplate.contains(QStringLiteral("%TEXT%")));
    EXPECT_EQ(state.Favorites[0], QStringLiteral("Alpha Bible"));  // hotlist.txt
    EXPECT_EQ(state.LanguageMenu.size(), 2u);
    EXPECT_TRUE(state.Messages.isEmpty());

    std::uint32_t type = 0;
    QByteArray value;
    ASSERT_TRUE(platform::RegistryRead(platform::TRegRoot::CurrentUser,
                                       QStringLiteral("Software\\Telmarion\\Lumenvera"), QStringLiteral("Path"), type,
                                       value));
    // Compared by its beginning, because the stored bytes end in a terminating zero after the
    // path.
    EXPECT_TRUE(value.startsWith(state.ProgramPath.toUtf8()));

    // the scratch folder is this run's own, and everything in it goes at the end
    const QString temp = state.TempPath;
    EXPECT_TRUE(temp.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(temp).isDir());
    // A fixed folder shared by several runs would let one run delete another's pages, so the path
    // must differ from the plain corvexal folder.
    EXPECT_NE(temp, QDir::tempPath() + QStringLiteral("/corvexal/"));
    ASSERT_TRUE(testsupport::WriteFile(temp + QStringLiteral("page.htm"), "x"));
    // cleanPath drops the closing slash. Without that, path() would return the scratch folder
    // itself, and the neighbour would be deleted along with it.
    const QString neighbour = QFileInfo(QDir::cleanPath(temp)).path() + QStringLiteral("/lv-neighbour-keep.txt");
    ASSERT_TRUE(testsupport::WriteFile(neighbour, "keep"));

    ScanModules(state);
    // Planning needs the catalogue that ScanModules has just filled. With no last address the
    // first favourite, Alpha Bible, is taken; the call also loads it into state.MainBook.
    const TFirstPagePlan plan = PlanFirstPage(state);
    EXPECT_TRUE(plan.ComposeFirstChapter);
    EXPECT_TRUE(plan.Command.startsWith(QStringLiteral("go alpha "))) << plan.Command.toStdString();
    EXPECT_EQ(state.MainBook.BibleName, QStringLiteral("Alpha Bible"));

    // Set by hand in place of a passage being shown, so that there is something for ShutDown to
    // save.
    state.LastAddress = QStringLiteral("go alpha 1 2 1 0 $$$ALB Genesis 2:1");
    EXPECT_TRUE(ShutDown(state, options.Screen).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_TRUE(QFileInfo::exists(neighbour));
    // The file lies beside the scratch folder, where ShutDown rightly leaves it, so the test
    // removes it itself.
    QFile::remove(neighbour);

    // A fresh session with the same options and the same USER, so what it knows of the last
    // passage can come only from the files the first one left.
    TSession next;
    StartUp(next, options);
    EXPECT_EQ(next.LastAddress, QStringLiteral("go alpha 1 2 1 0 $$$ALB Genesis 2:1"));
    ScanModules(next);
    const TFirstPagePlan again = PlanFirstPage(next);
    // A saved address that can still be shown is used word for word as the command, and no first
    // chapter is composed in its place.
    EXPECT_EQ(again.Command, next.LastAddress);
    EXPECT_FALSE(again.ComposeFirstChapter);
    ShutDown(next, options.Screen);
    // The registry file is a setting of the whole process. Left as it is, later tests would use a
    // store inside a folder that is about to be deleted.
    platform::SetRegistryFile(QString());
}

TEST(StartUp, WithoutAnInstalledFavouriteTheFirstBibleIsShown)
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/program");
    ASSERT_TRUE(shelltest::CopyFolder(testsupport::FixturesDir() + QStringLiteral("program_shell"), program));
    // no hotlist.txt: the favourites are the built-in names, none of them installed
    ASSERT_TRUE(QFile::remove(program + QStringLiteral("/hotlist.txt")));
    platform::SetRegistryFile(dir.path() + QStringLiteral("/registry.ini"));
    ScopedEnv user("USER", QByteArrayLiteral("reader"));

    TSession state;
    TStartOptions options;
    options.ProgramPath = program;
    options.Screen = {1280, 1024};
    StartUp(state, options);
    ScanModules(state);
    // Stops here if the scan found no Bible, because first() on an empty list further down is
    // undefined behaviour.
    ASSERT_FALSE(state.Catalogue.BibleNames().isEmpty());

    const TFirstPagePlan plan = PlanFirstPage(state);
    EXPECT_TRUE(plan.ComposeFirstChapter);
    EXPECT_FALSE(plan.Command.isEmpty());
    EXPECT_EQ(state.MainBook.BibleName, state.Catalogue.BibleNames().first());
    ShutDown(state, options.Screen);
    platform::SetRegistryFile(QString());
}

// The first page is the last passage shown only while it can still be shown; a module
// that has gone, or whose text cannot be read, gives way to the first favourite, else
// to the first Bible that can be shown (instead of an empty window at every start).
TEST(StartUp, TheFirstPageFallsBackWhenTheLastPassageCannotBeShown)
{
    struct Case {
        const char* name;
        QString lastAddress;
        QString favourite;
        QStringList removed;  // files taken out of the program folder
        QString command;
        bool composeFirstChapter;
        // Left empty in the first case, where the last address is reused and the loaded book is
        // not checked.
        QString module;
    };
    const QString alphaAddress = QStringLiteral("go alpha 1 2 1 0 $$$ALB Genesis 2:1");
    // The choice goes from the last address to the first favourite, then to the first Bible that
    // can be shown. With Alpha's files removed the last step lands on gamma, not beta, although
    // beta serves as a favourite in other cases: the final step looks among Bibles only.
    const Case cases[] = {
        {"the last passage", alphaAddress, QStringLiteral("Beta Book"), {}, alphaAddress, false, QString()},
        {"its module has gone",
         QStringLiteral("go gone 1 1 1 0 $$$GON Genesis 1"),
         QStringLiteral("Beta Book"),
         {},
         QStringLiteral("go beta 1 1 0"),
         true,
         QStringLiteral("Beta Book")},
        {"its book file has gone",
         alphaAddress,
         QStringLiteral("Beta Book"),
         {QStringLiteral("Alpha/a_gen.htm")},
         QStringLiteral("go beta 1 1 0"),
         true,
         QStringLiteral("Beta Book")},
        {"a number that is not one",
         QStringLiteral("go alpha x 1 1 0 $$$"),
         QStringLiteral("Beta Book"),
         {},
         QStringLiteral("go beta 1 1 0"),
         true,
         QStringLiteral("Beta Book")},
        {"the favourite is not installed",
         QStringLiteral("go gone 1 1 1 0 $$$"),
         QStringLiteral("Not There"),
         {},
         QStringLiteral("go alpha 1 1 0"),
         true,
         QStringLiteral("Alpha Bible")},
        {"the favourite cannot show its text",
         QString(),
         QStringLiteral("Alpha Bible"),
         {QStringLiteral("Alpha/a_gen.htm"), QStringLiteral("Alpha/a_obad.htm")},
         QStringLiteral("go gamma 1 1 0"),
         true,
         QStringLiteral("Gamma Scroll")},
        {"neither can the first Bible",
         QString(),
         QStringLiteral("Not There"),
         {QStringLiteral("Alpha/a_gen.htm"), QStringLiteral("Alpha/a_obad.htm")},
         QStringLiteral("go gamma 1 1 0"),
         true,
         QStringLiteral("Gamma Scroll")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases delete files, so each gets a new copy of the program folder and cannot
        // disturb the next.
        QTemporaryDir dir;
        const QString program = dir.path() + QStringLiteral("/program/");
        ASSERT_TRUE(shelltest::CopyFolder(shelltest::FixtureProgram(), program));
        for (const QString& file : c.removed)
            ASSERT_TRUE(QFile::remove(program + file));
        TSession state;
        shelltest::PrepareState(state, program);
        ScanModules(state);
        // The address and favourite are put in after the scan and before the plan, which reads
        // them from the state.
        state.LastAddress = c.lastAddress;
        state.Favorites[0] = c.favourite;
        const TFirstPagePlan plan = PlanFirstPage(state);
        EXPECT_EQ(plan.Command, c.command);
        EXPECT_EQ(plan.ComposeFirstChapter, c.composeFirstChapter);
        if (!c.module.isEmpty()) {
            EXPECT_EQ(state.MainBook.BibleName, c.module);
        }
        // Falling back is silent: a passage or favourite that cannot be shown adds no message for
        // the user.
        EXPECT_TRUE(state.Messages.isEmpty());
    }
}

// A program folder without modules is said, naming the folder; one that does not
// exist is not made (no users folder appears in it).
TEST(StartUp, AProgramFolderWithoutModulesIsNamed)
{
    QTemporaryDir dir;
    platform::SetRegistryFile(dir.path() + QStringLiteral("/registry.ini"));
    // Without a program folder the user's files go to the system folder, so that one is redirected
    // as well.
    ScopedEnv data("XDG_DATA_HOME", (dir.path() + QStringLiteral("/data")).toUtf8());
    struct Case {
        const char* name;
        QString program;
        bool make;
        QString says;  // "" for no message
    };
    const QString modules = dir.path() + QStringLiteral("/modules/");
    ASSERT_TRUE(shelltest::CopyFolder(shelltest::FixtureProgram(), modules));
    const Case cases[] = {
        {"missing", dir.path() + QStringLiteral("/not here/"), false, QStringLiteral("does not exist")},
        {"empty", dir.path() + QStringLiteral("/empty/"), true, QStringLiteral("holds no modules")},
        {"with modules", modules, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.make) {
            ASSERT_TRUE(QDir().mkpath(c.program));
        }
        // Noted before StartUp and compared after ShutDown, so a missing folder created at any
        // point in between, and left there, is caught.
        const bool existed = QFileInfo::exists(c.program);
        TSession state;
        TStartOptions options;
        options.ProgramPath = c.program;
        options.Screen = {1280, 1024};
        StartUp(state, options);
        ScanModules(state);
        // The plan itself is not looked at; the call is made so that the messages are checked
        // after the full opening sequence.
        PlanFirstPage(state);
        // The expected text comes from the program's own function, so finding it in Messages does
        // not yet prove its wording. The checks for the folder and for c.says do that.
        const QString message = NoModulesMessage(c.program);
        if (c.says.isEmpty()) {
            EXPECT_FALSE(state.Messages.contains(message));
        } else {
            EXPECT_TRUE(state.Messages.contains(message)) << state.Messages.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(c.program)));
            EXPECT_TRUE(message.contains(c.says));
        }
        ShutDown(state, options.Screen);
        EXPECT_EQ(QFileInfo::exists(c.program), existed);
    }
    platform::SetRegistryFile(QString());
}

// The interface texts never fall back to the bare keys: a language file that is named
// but gone, or none at all, gives the English texts.
TEST(StartUpChoices, ALanguageFileThatIsGoneGivesTheEnglishTexts)
{
    QTemporaryDir dir;
    const QString withEnglish = dir.path() + QStringLiteral("/with/");
    const QString without = dir.path() + QStringLiteral("/without/");
    ASSERT_TRUE(QDir().mkpath(withEnglish));
    ASSERT_TRUE(QDir().mkpath(without));
    // The copies get the opposite capitals to the fixture's files. LanguageFilePath must therefore
    // find them without regard to letter case and return the spelling on the disk: asked for
    // russian.lng, it gives Russian.lng.
    ASSERT_TRUE(QFile::copy(shelltest::FixtureProgram() + QStringLiteral("English.lng"),
                            withEnglish + QStringLiteral("english.lng")));
    ASSERT_TRUE(QFile::copy(shelltest::FixtureProgram() + QStringLiteral("russian.lng"),
                            withEnglish + QStringLiteral("Russian.lng")));
    struct Case {
        const char* name;
        QString program, file, expected;
        // True unless a case says otherwise; the Russian case turns it off, as its texts are not
        // the English ones.
        bool englishTexts = true;
    };
    const Case cases[] = {
        {"the named file", withEnglish, QStringLiteral("russian.lng"), withEnglish + QStringLiteral("Russian.lng"),
         false},
        {"a named file that is gone", withEnglish, QStringLiteral("Gone.lng"),
         withEnglish + QStringLiteral("english.lng")},
        {"no name", withEnglish, QString(), withEnglish + QStringLiteral("english.lng")},
        {"no language file at all", without, QStringLiteral("Gone.lng"), BuiltInLanguageFile()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = LanguageFilePath(c.program, c.file);
        EXPECT_EQ(path, c.expected);
        if (!c.englishTexts)
            continue;
        TSession state;
        state.InterfaceLanguage.LoadIniFile(path);
        // Text returns the key itself when it has no entry, so a result that differs from the key
        // shows that the loaded file holds a text for it.
        for (const char* key : {"StrBibleTranslations", "StrBooks", "StrCommentaries", "PublicDomainText"})
            EXPECT_NE(state.Text(QString::fromLatin1(key)), QString::fromLatin1(key)) << key;
    }
}

// The lexicons wait for the first number looked up; what that look-up finds, and what
// goes wrong, is what a start-up that read them at once would have given.
TEST(StartUpLexicons, ReadAtTheFirstLookUpAsTheStartUpWouldHaveReadThem)
{
    struct Case {
        const char* what;
        QByteArray hebrewIndex;  // "" : no Strongs folder at all
        const char* wanted;      // the folder the module on screen asks for
        const char* article;     // of Hebrew number 1
        bool problem;            // the look-up has something to tell
    };
    // A missing Strongs folder is no problem, as lexicons are optional, but a folder the module
    // names and that is not there is one. In that last case the article is empty even though the
    // program's own lexicons are good: nothing is borrowed from them.
    const Case cases[] = {
        {"the program's lexicons", "Hebrew\r\n00001\r\n0\r\n", "Strongs", "father", false},
        {"no lexicons installed", "", "Strongs", "", false},
        {"an index that does not read", "Hebrew\r\n00001\r\nxx\r\n", "Strongs", "", true},
        {"a module's own folder", "Hebrew\r\n00001\r\n0\r\n", "Own", "own father", false},
        {"a module's folder that is not there", "Hebrew\r\n00001\r\n0\r\n", "Gone", "", true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString program = dir.path() + QLatin1Char('/');
        if (!c.hebrewIndex.isEmpty()) {
            for (const char* folder : {"Strongs/", "Own/"}) {
                const QString base = program + QLatin1String(folder);
                // The name is wrapped in a QByteArray so that its characters are compared; == on
                // two char pointers would compare addresses.
                const QByteArray own = QByteArray(folder) == "Own/" ? "own " : "";
                ASSERT_TRUE(testsupport::WriteFile(base + QStringLiteral("hebrew.idx"), c.hebrewIndex));
                ASSERT_TRUE(
                    testsupport::WriteFile(base + QStringLiteral("hebrew.htm"), "<h4>00001</h4>" + own + "father"));
                ASSERT_TRUE(testsupport::WriteFile(base + QStringLiteral("greek.idx"), "Greek\r\n00001\r\n0\r\n"));
                ASSERT_TRUE(testsupport::WriteFile(base + QStringLiteral("greek.htm"), "<h4>00001</h4>word"));
            }
        }
        const QString wanted = QString::fromLatin1(c.wanted);

        TSession eager;  // read at the start, as it used to be
        eager.ProgramPath = program;
        // The problems of loading and of switching are joined in this order, and the deferred
        // look-up must return the same list in the same order.
        QStringList eagerProblems = LoadLexicons(eager);
        eagerProblems += study::SwitchLexicons(eager.HebrewLexicon, eager.GreekLexicon, eager.StrongsFolder,
                                               eager.ProgramPath, wanted);

        TSession lazy;
        lazy.ProgramPath = program;
        DeferLexicons(lazy);
        EXPECT_TRUE(lazy.HebrewLexicon.Name.isEmpty()) << c.what;  // nothing read at the start
        const QStringList problems = LexiconsFor(lazy, wanted);
        // Problems are returned by LexiconsFor and not also put into Messages, or the user would
        // be told twice.
        EXPECT_TRUE(lazy.Messages.isEmpty()) << c.what;  // told by the look-up instead
        EXPECT_EQ(problems, eagerProblems) << c.what;
        EXPECT_EQ(!problems.isEmpty(), c.problem) << c.what;
        // The wanted folder is recorded even when reading it failed, so that the next look-up does
        // not try again and repeat the problem.
        EXPECT_EQ(lazy.StrongsFolder, wanted) << c.what;

        const study::TStrongArticle article = study::LookUpStrongNumber(lazy.HebrewLexicon, lazy.GreekLexicon, 1, true);
        EXPECT_EQ(article.Article, QString::fromLatin1(c.article)) << c.what;
        EXPECT_EQ(article.Article, study::LookUpStrongNumber(eager.HebrewLexicon, eager.GreekLexicon, 1, true).Article)
            << c.what;
        // a second look-up reads nothing again and tells nothing again
        EXPECT_TRUE(LexiconsFor(lazy, wanted).isEmpty()) << c.what;
    }
}

// The registry value that names the program folder is written when it changes only:
// a start from the same folder leaves the store as it is.
TEST(StartUp, TheProgramFolderIsWrittenToTheRegistryWhenItChanges)
{
    QTemporaryDir dir;
    const QString store = dir.path() + QStringLiteral("/registry.ini");
    platform::SetRegistryFile(store);
    // Detects a rewrite by the store's inode number, which relies on a write replacing the file
    // with a new one. A store that does not exist yet counts as 0, so creating it in the first
    // round is seen as a change.
    const auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(store).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    // The result of the read is ignored: on failure the value stays empty and cannot equal the
    // expected path.
    const auto storedPath = [] {
        std::uint32_t type = 0;
        QByteArray value;
        platform::RegistryRead(platform::TRegRoot::CurrentUser, QStringLiteral("Software\\Telmarion\\Lumenvera"),
                               QStringLiteral("Path"), type, value);
        return value;
    };
    struct Case {
        const char* folder;
        bool rewritten;
    };
    // The order matters, since each start is compared with what the one before it stored. The last
    // case returns to "one" and must write again, because the store then holds "two".
    const Case cases[] = {{"one", true}, {"one", false}, {"two", true}, {"two", false}, {"one", true}};
    for (const Case& c : cases) {
        const QString program = dir.path() + QLatin1Char('/') + QLatin1String(c.folder);
        ASSERT_TRUE(QDir().mkpath(program));
        const ino_t before = inode();
        // A new session each time, so the decision not to write has to come from the stored value
        // and not from memory.
        TSession state;
        TStartOptions options;
        options.ProgramPath = program;
        StartUp(state, options);
        // The value is the path with its closing slash in the system's code page, followed by one
        // zero byte that belongs to the stored data.
        EXPECT_EQ(storedPath(), platform::ToSystem(state.ProgramPath) + '\0') << c.folder;
        EXPECT_EQ(inode() != before, c.rewritten) << c.folder;
        state.TempDir.reset();
    }
    platform::SetRegistryFile(QString());
}
