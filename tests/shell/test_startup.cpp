// Start-up and end of the program without a window: folders, registry value,
// page template, language menu, the "+SAT" argument, the scratch folder.
#include "shell/startup.h"

#include "platform/registry.h"
#include "shell/catalogue.h"
#include "shell/compose_chapter.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Keeps the process environment of one test and gives it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

}  // namespace

TEST(StartUpFolders, ProgramPathComesFromTheArgumentThenTheEnvironment)
{
    QTemporaryDir a, b;
    {
        ScopedEnv env("LUMENVERA_PROGRAM_PATH", b.path().toUtf8());
        EXPECT_EQ(ResolveProgramPath(a.path()), a.path() + QLatin1Char('/'));
        EXPECT_EQ(ResolveProgramPath(a.path() + QStringLiteral("/")), a.path() + QLatin1Char('/'));
        EXPECT_EQ(ResolveProgramPath(), b.path() + QLatin1Char('/'));
    }
    ScopedEnv env("LUMENVERA_PROGRAM_PATH", QByteArray());
    const QString fallback = ResolveProgramPath();
    EXPECT_TRUE(fallback.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(fallback).isDir());
}

TEST(StartUpFolders, UserPathIsUnderTheProgramFolderOrTheSystemFolder)
{
    QTemporaryDir dir;
    ScopedEnv data("XDG_DATA_HOME", (dir.path() + QStringLiteral("/data")).toUtf8());
    ScopedEnv user("USER", QByteArrayLiteral("ann:lee"));

    EXPECT_EQ(UserFolderName(), QStringLiteral("ann lee"));
    const QString program = dir.path() + QStringLiteral("/program/");
    const QString inProgram = WorkOutUserPath(program);
    EXPECT_EQ(inProgram, program + QStringLiteral("users/ann lee/"));
    EXPECT_TRUE(QFileInfo(inProgram).isDir());

    // a program folder where nothing can be created (a file stands in its way)
    ASSERT_TRUE(testsupport::WriteFile(dir.path() + QStringLiteral("/blocked"), "x"));
    const QString fallback = WorkOutUserPath(dir.path() + QStringLiteral("/blocked/"));
    EXPECT_EQ(fallback, dir.path() + QStringLiteral("/data/corvexal/ann lee/"));
    EXPECT_TRUE(QFileInfo(fallback).isDir());

    ScopedEnv unsafe("USER", QByteArrayLiteral("???"));
    EXPECT_EQ(UserFolderName(), QStringLiteral("default"));
}

TEST(PageTemplate, FirstPictureReferencesBecomeAbsolute)
{
    const QString folder = QStringLiteral("/opt/lv/templates/default/");
    struct Case {
        const char* name;
        QString in, out;
    };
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

TEST(PageTemplate, BuiltInWithoutATemplateFileElseTheFile)
{
    QTemporaryDir dir;
    EXPECT_EQ(BuildPageTemplate(dir.path() + QStringLiteral("/templates/default/")), BuiltInPageTemplate);
    EXPECT_TRUE(BuiltInPageTemplate.endsWith(QStringLiteral("<BR>").repeated(20)));

    const QString fixture = testsupport::FixturesDir() + QStringLiteral("program_shell/templates/default/");
    const QString page = BuildPageTemplate(fixture);
    EXPECT_TRUE(page.startsWith(QStringLiteral("<body background=\"") + fixture + QStringLiteral("bg.gif\">\r\n")));
    EXPECT_TRUE(page.contains(QStringLiteral("<img src=\"") + fixture + QStringLiteral("a.gif\"> <img src=\"b.gif\">")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</body>\r\n")));
}

TEST(StartUpChoices, LanguageMenuAndTheLanguageToApply)
{
    AppState state;
    state.LanguageMenu = LanguageFiles(testsupport::FixturesDir() + QStringLiteral("program_shell/"));
    ASSERT_EQ(state.LanguageMenu.size(), 2u);
    EXPECT_EQ(state.LanguageMenu[0].Caption, QStringLiteral("English"));
    EXPECT_EQ(state.LanguageMenu[1].Caption, QStringLiteral("Russian"));
    EXPECT_EQ(state.LanguageMenu[1].FileName, QStringLiteral("russian.lng"));

    EXPECT_EQ(InitialLanguage(state).FileName, QStringLiteral("Russian.lng"));
    state.LastLanguageFile = QStringLiteral("English.lng");
    EXPECT_EQ(InitialLanguage(state).FileName, QStringLiteral("English.lng"));
    state.LastLanguageFile.clear();
    state.LanguageMenu.pop_back();
    EXPECT_TRUE(InitialLanguage(state).FileName.isEmpty());
    EXPECT_EQ(InitialLanguage(state).ClickItem, 0);
    state.LanguageMenu.clear();
    EXPECT_EQ(InitialLanguage(state).ClickItem, -1);
}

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

TEST(StartUp, FromAProgramFolderToTheFirstPageAndBack)
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/program");
    ASSERT_TRUE(shelltest::CopyFolder(testsupport::FixturesDir() + QStringLiteral("program_shell"), program));
    platform::SetRegistryFile(dir.path() + QStringLiteral("/registry.ini"));
    ScopedEnv user("USER", QByteArrayLiteral("reader"));

    AppState state;
    StartupOptions options;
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
    ASSERT_TRUE(platform::RegistryRead(platform::RegRoot::CurrentUser, QStringLiteral("Software\\Telmarion\\Lumenvera"),
                                       QStringLiteral("Path"), type, value));
    EXPECT_TRUE(value.startsWith(state.ProgramPath.toUtf8()));

    // the scratch folder is this run's own, and everything in it goes at the end
    const QString temp = state.TempPath;
    EXPECT_TRUE(temp.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(temp).isDir());
    EXPECT_NE(temp, QDir::tempPath() + QStringLiteral("/corvexal/"));
    ASSERT_TRUE(testsupport::WriteFile(temp + QStringLiteral("page.htm"), "x"));
    const QString neighbour = QFileInfo(QDir::cleanPath(temp)).path() + QStringLiteral("/lv-neighbour-keep.txt");
    ASSERT_TRUE(testsupport::WriteFile(neighbour, "keep"));

    ScanModules(state);
    const FirstPagePlan plan = PlanFirstPage(state);
    EXPECT_TRUE(plan.ComposeFirstChapter);
    EXPECT_TRUE(plan.Command.startsWith(QStringLiteral("go alpha "))) << plan.Command.toStdString();
    EXPECT_EQ(state.MainBook.BibleName, QStringLiteral("Alpha Bible"));

    state.LastAddress = QStringLiteral("go alpha 1 2 1 0 $$$ALB Genesis 2:1");
    EXPECT_TRUE(ShutDown(state, options.Screen).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_TRUE(QFileInfo::exists(neighbour));
    QFile::remove(neighbour);

    AppState next;
    StartUp(next, options);
    EXPECT_EQ(next.LastAddress, QStringLiteral("go alpha 1 2 1 0 $$$ALB Genesis 2:1"));
    const FirstPagePlan again = PlanFirstPage(next);
    EXPECT_EQ(again.Command, next.LastAddress);
    EXPECT_FALSE(again.ComposeFirstChapter);
    ShutDown(next, options.Screen);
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

    AppState state;
    StartupOptions options;
    options.ProgramPath = program;
    options.Screen = {1280, 1024};
    StartUp(state, options);
    ScanModules(state);
    ASSERT_GT(state.BibleList.Count(), 0);

    const FirstPagePlan plan = PlanFirstPage(state);
    EXPECT_TRUE(plan.ComposeFirstChapter);
    EXPECT_FALSE(plan.Command.isEmpty());
    EXPECT_EQ(state.MainBook.BibleName, state.BibleList[0]);
    ShutDown(state, options.Screen);
    platform::SetRegistryFile(QString());
}
