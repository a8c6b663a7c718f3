#include "shell/startup.h"

#include <QLocale>

#include "engine/errors.h"
#include "engine/mini_reg.h"
#include "engine/string_procs.h"
#include "navigation/passage_command.h"
#include "platform/code_page.h"
#include "platform/install_layout.h"
#include "platform/paths.h"
#include "shell/catalogue.h"
#include "shell/compose_chapter.h"
#include "shell/dispatcher.h"
#include "study/strong_lookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

using engine::CapitalizeWord;
using engine::ELumenveraError;
using engine::GetLoginName;
using engine::GetTempFolder;
using engine::GetWindowsFolder;
using engine::LoadTextFile;
using engine::RegWriteString;
using engine::SafeFileName;
using platform::TRegRoot;
using study::TDict;

// The built-in English texts live in a resource of this (static) library.
static void InitBuiltInTexts()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(shell_texts);
        return true;
    }();
    (void)done;
}

namespace shell {

namespace {

QString AbsoluteFolder(const QString& folder)
{
    return platform::WithTrailingSlash(QDir::cleanPath(QDir(platform::NormalizeSeparators(folder)).absolutePath()));
}

bool MakeFolder(const QString& folder)
{
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

// Whether a file can be made in the folder: tried, as permissions do not tell (a
// read-only mount, access lists, the superuser).
bool FolderTakesFiles(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral(".lumenvera-XXXXXX"));
    return probe.open();
}

// Copies the user's files that folder "to" lacks from "from"; true when one was copied.
bool CarryUserFiles(const QString& from, const QString& to)
{
    bool carried = false;
    for (const QString& name : UserFileNames()) {
        const QString source = platform::ResolveCaseInsensitive(from, name);
        if (QFileInfo(source).isFile() && !QFileInfo::exists(platform::ResolveCaseInsensitive(to, name)) &&
            QFile::copy(source, to + name)) {
            QFile::setPermissions(to + name, QFile::ReadOwner | QFile::WriteOwner);
            carried = true;
        }
    }
    return carried;
}

QString ExecutableFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

// The registry value "Path" names the program folder; it is written only when it says
// something else (a write takes the store's lock and waits for the disk).
void RecordProgramPath(const QString& programPath)
{
    static const QByteArray key = QByteArrayLiteral("Software\\Telmarion\\Lumenvera\\Path");
    const QByteArray value = platform::ToSystem(programPath);
    QByteArray stored;
    if (engine::RegReadValue(TRegRoot::CurrentUser, key, platform::REG_SZ_, stored) && stored == value + '\0')
        return;
    RegWriteString(TRegRoot::CurrentUser, key, value);
}

// True when neither the caller nor the environment names the program folder.
bool DefaultProgramPathTaken(const QString& explicitPath)
{
    return explicitPath.isEmpty() && qEnvironmentVariable("LUMENVERA_PROGRAM_PATH").isEmpty();
}

}  // namespace

QString ResolveProgramPath(const QString& explicitPath)
{
    if (!explicitPath.isEmpty())
        return AbsoluteFolder(explicitPath);
    const QString fromEnvironment = qEnvironmentVariable("LUMENVERA_PROGRAM_PATH");
    if (!fromEnvironment.isEmpty())
        return AbsoluteFolder(fromEnvironment);
    return AbsoluteFolder(platform::DefaultProgramFolder(ExecutableFolder()));
}

QStringList PrepareDefaultProgramFolder(const QString& programPath, const QString& executableFolder)
{
    const QString shipped = platform::InstalledDataFolder(executableFolder);
    if (shipped.isEmpty())
        return {};
    if (!MakeFolder(programPath))
        return {programPath};
    return platform::SeedProgramFolder(shipped, programPath);
}

QString UserFolderName()
{
    const QString name = platform::FromSystem(SafeFileName(platform::ToSystem(GetLoginName())));
    // a name made only of unsafe characters would leave the users folder itself
    return name.isEmpty() ? QStringLiteral("default") : name;
}

QString WorkOutUserPath(const QString& programPath, QString* note)
{
    const QString user = UserFolderName();
    const QString inProgram = programPath + QStringLiteral("users/") + user + QLatin1Char('/');
    // a program folder that does not exist is not made here (it would be an empty
    // program folder that looks like a real one at the next start)
    if (QFileInfo(programPath).isDir() && MakeFolder(inProgram) && FolderTakesFiles(inProgram))
        return inProgram;
    const QString fallback = GetWindowsFolder() + QStringLiteral("corvexal/") + user + QLatin1Char('/');
    const bool madeNow = !QFileInfo(fallback).isDir();
    MakeFolder(fallback);
    if (QFileInfo(inProgram).isDir()) {
        // a folder that is there but takes no files (a shared install, a restored
        // backup): the files that can be read go on from the other folder
        const bool carried = CarryUserFiles(inProgram, fallback);
        if (note && (madeNow || carried))
            *note = QStringLiteral(
                        "The folder %1 cannot be written to. Your settings, memos, bookmarks and notes "
                        "are kept in %2 from now on.")
                        .arg(QDir::toNativeSeparators(inProgram), QDir::toNativeSeparators(fallback));
    }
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

std::vector<TLanguageMenuItem> LanguageFiles(const QString& programPath)
{
    std::vector<TLanguageMenuItem> items;
    const QStringList files =
        QDir(programPath).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files)
        items.push_back({CapitalizeWord(file.left(file.size() - 4)), file});
    return items;
}

QString BuiltInLanguageFile()
{
    InitBuiltInTexts();
    return QStringLiteral(":/lumenvera/English.lng");
}

QString LanguageFilePath(const QString& programPath, const QString& fileName)
{
    if (!fileName.isEmpty()) {
        const QString named = platform::ResolveCaseInsensitive(programPath, fileName);
        if (QFileInfo(named).isFile())
            return named;
    }
    const QString english = QStringLiteral("English.lng");
    const QString inProgram = platform::ResolveCaseInsensitive(programPath, english);
    if (QFileInfo(inProgram).isFile())
        return inProgram;
    if (QCoreApplication::instance()) {
        // an installed program's shipped copy, else the build's copy beside the program
        const QString executable = QCoreApplication::applicationDirPath();
        for (const QString& folder :
             {platform::InstalledDataFolder(executable), platform::WithTrailingSlash(executable)}) {
            if (folder.isEmpty())
                continue;
            const QString shipped = platform::ResolveCaseInsensitive(folder, english);
            if (QFileInfo(shipped).isFile())
                return shipped;
        }
    }
    return BuiltInLanguageFile();
}

bool HasSatelliteArgument(const QStringList& arguments)
{
    for (const QString& argument : arguments)
        if (argument.toUpper() == QStringLiteral("+SAT"))
            return true;
    return false;
}

QString SystemLanguageName()
{
    return QLocale::languageToString(QLocale::system().language());
}

TLanguageChoice InitialLanguage(const TSession& state, const QString& systemLanguage)
{
    TLanguageChoice choice;
    if (!state.LastLanguageFile.isEmpty()) {
        choice.FileName = state.LastLanguageFile;
        return choice;
    }
    // a first start speaks the desktop's language where a file has it, else English
    for (const QString& wanted : {systemLanguage, QStringLiteral("English")})
        for (const TLanguageMenuItem& item : state.LanguageMenu)
            if (!wanted.isEmpty() && item.Caption.compare(wanted, Qt::CaseInsensitive) == 0) {
                choice.FileName = item.FileName;
                return choice;
            }
    for (const TLanguageMenuItem& item : state.LanguageMenu)
        if (item.Caption == QStringLiteral("Russian")) {
            choice.FileName = QStringLiteral("Russian.lng");
            return choice;
        }
    if (!state.LanguageMenu.empty())
        choice.ClickItem = int(state.LanguageMenu.size()) - 1;
    return choice;
}

void StartUp(TSession& state, const TStartOptions& options)
{
    state.SatelliteButtonVisible = HasSatelliteArgument(options.Arguments);

    state.LastAddress.clear();
    state.LastLanguageFile.clear();
    state.SecondPath.clear();
    state.HelpFile = QStringLiteral("indexrus.htm");
    state.History.SetRecording(true);
    state.StrongsShown = false;
    state.MemosShown = false;

    state.ProgramPath = ResolveProgramPath(options.ProgramPath);
    if (DefaultProgramPathTaken(options.ProgramPath)) {
        const QStringList failed = PrepareDefaultProgramFolder(state.ProgramPath, ExecutableFolder());
        if (!failed.isEmpty())
            state.Messages.append(
                QStringLiteral("Could not write %1").arg(QDir::toNativeSeparators(failed.join(QStringLiteral(", ")))));
    }
    RecordProgramPath(state.ProgramPath);

    QString moved;
    state.UserPath = WorkOutUserPath(state.ProgramPath, &moved);
    if (!moved.isEmpty())
        state.Messages.append(moved);
    LoadSettings(state, options.Screen);

    state.TemplatePath = platform::WithTrailingSlash(
        platform::ResolveCaseInsensitive(state.ProgramPath, QStringLiteral("templates/default")));
    state.TempDir = CreateScratchFolder();
    state.TempPath = state.TempDir ? platform::WithTrailingSlash(state.TempDir->path()) : GetTempFolder();
    state.PageTemplate = BuildPageTemplate(state.TemplatePath);
    state.LanguageMenu = LanguageFiles(state.ProgramPath);
}

QString NoModulesMessage(const QString& programPath)
{
    const QString folder = QDir::toNativeSeparators(programPath);
    if (!QFileInfo(programPath).isDir())
        return QStringLiteral(
                   "The program folder %1 does not exist, so it holds no modules. "
                   "Start the program with --program-path naming the folder of your modules.")
            .arg(folder);
    return QStringLiteral(
               "The program folder %1 holds no modules: no folder in it has a setup.ini that describes "
               "a module.")
        .arg(folder);
}

namespace {

// Whether the last passage shown can be shown again: its module is still there and
// the chapter (or the composer's fall-back to book 1, chapter 1) can be read.
bool LastAddressShowable(const TSession& state)
{
    if (shell::CommandForm(state.LastAddress) != shell::TCommandForm::Passage)
        return true;  // not a passage: the dispatcher decides
    try {
        const navigation::TPassageCommand p = navigation::TPassageCommand::Parse(state.LastAddress);
        return PassageProblem(shell::PassageDescriptorPath(state, p.Module), p.Book, p.Chapter).isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

TFirstPagePlan PlanFirstPage(TSession& state)
{
    TFirstPagePlan plan;
    if (state.Catalogue.IsEmpty()) {
        const QString message = NoModulesMessage(state.ProgramPath);
        if (!state.Messages.contains(message))
            state.Messages.append(message);
        return plan;
    }
    if (!state.LastAddress.isEmpty() && LastAddressShowable(state)) {
        plan.Command = state.LastAddress;
        return plan;
    }
    // No last passage, or one whose module has gone or whose text cannot be read
    // (it would leave the window empty at every start): the first favourite, else the
    // first Bible that can be shown, opens at its beginning.
    QStringList candidates;
    if (!state.Favorites[0].isEmpty())
        candidates.append(state.Favorites[0]);
    candidates.append(state.Catalogue.BibleNames());
    plan.ComposeFirstChapter = true;
    for (const QString& name : candidates) {
        QString problem;
        const std::optional<QString> command = SwitchModule(state, name, &problem);
        if (command && !state.MainBook.IniFile.isEmpty()) {
            plan.Command = *command;
            return plan;
        }
    }
    return plan;
}

QStringList LoadLexicons(TSession& state)
{
    QStringList problems;
    state.StrongsFolder = QStringLiteral("Strongs");
    const QString folder =
        platform::WithTrailingSlash(platform::ResolveCaseInsensitive(state.ProgramPath, state.StrongsFolder));
    auto load = [&](TDict& lexicon, const QString& name) {
        lexicon = TDict();
        try {
            lexicon.LoadIndex(platform::ResolveCaseInsensitive(folder, name + QStringLiteral(".idx")),
                              platform::ResolveCaseInsensitive(folder, name + QStringLiteral(".htm")));
        } catch (const ELumenveraError& e) {
            lexicon = TDict();
            if (!problems.contains(e.Message()))
                problems.append(e.Message());
        }
    };
    load(state.HebrewLexicon, QStringLiteral("hebrew"));
    load(state.GreekLexicon, QStringLiteral("greek"));
    return problems;
}

void DeferLexicons(TSession& state)
{
    state.HebrewLexicon = TDict();
    state.GreekLexicon = TDict();
    state.StrongsFolder.clear();
}

QStringList LexiconsFor(TSession& state, const QString& folder)
{
    QStringList problems;
    // not read yet: the program's own lexicons first, their errors told now
    if (state.StrongsFolder.isEmpty())
        problems = LoadLexicons(state);
    problems +=
        study::SwitchLexicons(state.HebrewLexicon, state.GreekLexicon, state.StrongsFolder, state.ProgramPath, folder);
    return problems;
}

QStringList ShutDown(TSession& state, TScreenSize screen)
{
    state.TempDir.reset();
    state.UserPath = WorkOutUserPath(state.ProgramPath);
    return SaveSettings(state, screen);
}

std::unique_ptr<TSession> StartSession(const TStartOptions& options)
{
    auto state = std::make_unique<TSession>();
    StartUp(*state, options);
    return state;
}

}  // namespace shell
