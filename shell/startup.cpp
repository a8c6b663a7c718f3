#include "shell/startup.h"

#include "engine/errors.h"
#include "engine/mini_reg.h"
#include "engine/string_procs.h"
#include "platform/code_page.h"
#include "platform/paths.h"
#include "shell/catalogue.h"
#include "shell/compose_chapter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QString AbsoluteFolder(const QString& folder)
{
    return platform::WithTrailingSlash(QDir::cleanPath(QDir(platform::NormalizeSeparators(folder)).absolutePath()));
}

bool MakeFolder(const QString& folder)
{
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

}  // namespace

QString ResolveProgramPath(const QString& explicitPath)
{
    if (!explicitPath.isEmpty())
        return AbsoluteFolder(explicitPath);
    const QString fromEnvironment = qEnvironmentVariable("LUMENVERA_PROGRAM_PATH");
    if (!fromEnvironment.isEmpty())
        return AbsoluteFolder(fromEnvironment);
    if (QCoreApplication::instance())
        return AbsoluteFolder(QCoreApplication::applicationDirPath());
    return AbsoluteFolder(QDir::currentPath());
}

QString UserFolderName()
{
    const QString name = platform::FromSystem(SafeFileName(platform::ToSystem(GetLoginName())));
    // a name made only of unsafe characters would leave the users folder itself
    return name.isEmpty() ? QStringLiteral("default") : name;
}

QString WorkOutUserPath(const QString& programPath)
{
    const QString user = UserFolderName();
    const QString inProgram = programPath + QStringLiteral("users/") + user + QLatin1Char('/');
    if (MakeFolder(inProgram))
        return inProgram;
    const QString fallback = GetWindowsFolder() + QStringLiteral("corvexal/") + user + QLatin1Char('/');
    MakeFolder(fallback);
    return fallback;
}

std::shared_ptr<QTemporaryDir> CreateScratchFolder()
{
    auto dir = std::make_shared<QTemporaryDir>(GetTempFolder() + QStringLiteral("corvexal-XXXXXX"));
    if (!dir->isValid())
        return nullptr;
    return dir;
}

QString MakeTemplatePathsAbsolute(const QString& pageTemplate, const QString& templatePath)
{
    QString out = pageTemplate;
    for (const QString& attribute : {QStringLiteral("background="), QStringLiteral("src=")}) {
        const qsizetype quoted = out.indexOf(attribute + QLatin1Char('"'));
        if (quoted >= 0) {
            out.insert(quoted + attribute.size() + 1, templatePath);
            continue;
        }
        const qsizetype bare = out.indexOf(attribute);
        if (bare >= 0)
            out.insert(bare + attribute.size(), templatePath);
    }
    return out;
}

QString BuildPageTemplate(const QString& templatePath)
{
    const QString file = platform::ResolveCaseInsensitive(templatePath, QStringLiteral("text.htm"));
    const QString text = QFileInfo(file).isFile() ? LoadTextFile(file) : BuiltInPageTemplate;
    return MakeTemplatePathsAbsolute(text, templatePath);
}

std::vector<LanguageMenuItem> LanguageFiles(const QString& programPath)
{
    std::vector<LanguageMenuItem> items;
    const QStringList files = QDir(programPath).entryList({QStringLiteral("*.lng")}, QDir::Files,
                                                          QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files)
        items.push_back({CapitalizeWord(file.left(file.size() - 4)), file});
    return items;
}

bool HasSatelliteArgument(const QStringList& arguments)
{
    for (const QString& argument : arguments)
        if (argument.toUpper() == QStringLiteral("+SAT"))
            return true;
    return false;
}

LanguageChoice InitialLanguage(const AppState& state)
{
    LanguageChoice choice;
    if (!state.LastLanguageFile.isEmpty()) {
        choice.FileName = state.LastLanguageFile;
        return choice;
    }
    for (const LanguageMenuItem& item : state.LanguageMenu)
        if (item.Caption == QStringLiteral("Russian")) {
            choice.FileName = QStringLiteral("Russian.lng");
            return choice;
        }
    if (!state.LanguageMenu.empty())
        choice.ClickItem = int(state.LanguageMenu.size()) - 1;
    return choice;
}

void StartUp(AppState& state, const StartupOptions& options)
{
    state.SatelliteButtonVisible = HasSatelliteArgument(options.Arguments);

    state.LastAddress.clear();
    state.LastLanguageFile.clear();
    state.SecondPath.clear();
    state.HelpFile = QStringLiteral("indexrus.htm");
    state.HistoryOn = true;
    state.StrongsShown = false;
    state.MemosShown = false;

    state.ProgramPath = ResolveProgramPath(options.ProgramPath);
    RegWriteString(RegRoot::CurrentUser, QByteArrayLiteral("Software\\Telmarion\\Lumenvera\\Path"),
                   platform::ToSystem(state.ProgramPath));

    state.UserPath = WorkOutUserPath(state.ProgramPath);
    LoadSettings(state, options.Screen);

    state.TemplatePath = platform::WithTrailingSlash(
        platform::ResolveCaseInsensitive(state.ProgramPath, QStringLiteral("templates/default")));
    state.TempDir = CreateScratchFolder();
    state.TempPath = state.TempDir ? platform::WithTrailingSlash(state.TempDir->path()) : GetTempFolder();
    state.PageTemplate = BuildPageTemplate(state.TemplatePath);
    state.LanguageMenu = LanguageFiles(state.ProgramPath);
}

FirstPagePlan PlanFirstPage(AppState& state)
{
    FirstPagePlan plan;
    if (!state.LastAddress.isEmpty()) {
        plan.Command = state.LastAddress;
        return plan;
    }
    std::optional<QString> command = SwitchModule(state, state.Favorites[0]);
    // A first favourite that is not installed (the built-in names on a fresh program
    // folder) would leave the window empty: the first installed Bible stands in.
    if (!command && state.MainBook.IniFile.isEmpty() && state.BibleList.Count() > 0)
        command = SwitchModule(state, state.BibleList[0]);
    plan.Command = command.value_or(QString());
    plan.ComposeFirstChapter = true;
    return plan;
}

void LoadLexicons(AppState& state)
{
    state.StrongsFolder = QStringLiteral("Strongs");
    const QString folder = platform::WithTrailingSlash(
        platform::ResolveCaseInsensitive(state.ProgramPath, state.StrongsFolder));
    auto load = [&](TDict& lexicon, const QString& name) {
        lexicon = TDict();
        try {
            lexicon.LoadIndex(platform::ResolveCaseInsensitive(folder, name + QStringLiteral(".idx")),
                              platform::ResolveCaseInsensitive(folder, name + QStringLiteral(".htm")));
        } catch (const ELumenveraError& e) {
            lexicon = TDict();
            if (!state.Messages.contains(e.Message()))
                state.Messages.append(e.Message());
        }
    };
    load(state.HebrewLexicon, QStringLiteral("hebrew"));
    load(state.GreekLexicon, QStringLiteral("greek"));
}

QStringList ShutDown(AppState& state, ScreenSize screen)
{
    state.TempDir.reset();
    state.UserPath = WorkOutUserPath(state.ProgramPath);
    return SaveSettings(state, screen);
}
