/*
 * Prints one chapter page to a PDF file without opening a window. CmdPdf fills a session of its
 * own with the template, language and catalogue, opens the passage in the session's main book,
 * composes the page as HTML and prints it through an HTML view. A second module, when asked for,
 * is found by FindParallel and entered in the session before the page is composed.
 * ChooseOffscreenWithoutDisplay belongs before all this, ahead of the creation of the application
 * object.
 */
#include "tools/cli/cli_pdf.h"

#include "engine/bible.h"
#include "personal/widgets/print_pages.h"
#include "platform/paths.h"
#include "platform/widgets/html_view.h"
#include "shell/catalogue.h"
#include "shell/compose_chapter.h"
#include "shell/session.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>

using engine::TBible;
using shell::TSession;

namespace cli {

namespace {

// The catalogue entry of a Bible named by its folder, short name or name (letter case
// ignored).
const shell::TModuleEntry* FindParallel(const TSession& state, const QString& name)
{
    // The first entry that matches in catalogue order wins, whichever of its three names it was; a
    // folder name has no precedence here. The pointer returned leads into the catalogue, so it
    // holds only as long as the entries stay unchanged.
    for (const shell::TModuleEntry& e : state.Catalogue.Entries()) {
        if (e.Kind != shell::TModuleKind::Bible)
            continue;
        if (platform::LastFolderName(e.Folder).compare(name, Qt::CaseInsensitive) == 0 ||
            e.ShortName.compare(name, Qt::CaseInsensitive) == 0 || e.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

}  // namespace

// Each step feeds the next, so the order has to stay: scan, parallel module, passage, page, view,
// printer. Failures are thrown for Run to report.
int CmdPdf(const QString& programPath, const QStringList& positional, const QString& parallelModule, const Writer& out,
           const Writer&)
{
    if (positional.size() != 3)
        Fail(QStringLiteral("pdf needs MODULE, REFERENCE and FILE.pdf (see lumenvera-cli --help)"), ExitUsage);
    // The cast gives null when there is no application object or only a QCoreApplication. Widgets
    // cannot be created without a QApplication, so this is tested before the view is made.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        Fail(QStringLiteral("pdf needs the graphical application of lumenvera-cli"));
    const QString& file = positional[2];

    TSession state;
    state.ProgramPath = ProgramFolder(programPath);
    // Can be joined directly because ProgramFolder ends its result with a slash.
    state.TemplatePath = state.ProgramPath + QStringLiteral("templates/default/");
    state.PageTemplate = shell::BuildPageTemplate(state.TemplatePath);
    try {
        state.InterfaceLanguage.LoadIniFile(shell::LanguageFilePath(state.ProgramPath, QString()));
    } catch (const std::exception&) {
        // without the texts the page shows their keys; it is printed all the same
    }
    // Has to come before FindParallel, which searches the session's catalogue.
    shell::ScanModules(state);
    if (!parallelModule.isEmpty()) {
        const shell::TModuleEntry* parallel = FindParallel(state, parallelModule);
        if (!parallel)
            Fail(QStringLiteral("unknown parallel module: %1").arg(parallelModule));
        state.SatelliteMenu = {QStringLiteral("-------"), parallel->Name};
        // Entry 0 of the list above is the row of dashes, so the module stands at index 1.
        state.SatelliteChecked = 1;
    }

    // A reference to the session's own book, so the passage opened here is in the session that
    // ComposeChapter receives.
    TBible& main = state.MainBook;
    const TPassageVerses verses = OpenPassage(main, programPath, positional[0], positional[1]);
    // OpenPassage returns only the verses; the book and chapter it opened are read back from the
    // module.
    int book = main.CurBook, chapter = main.CurChapter;
    // a range shows only its verses; a chapter or a single verse shows the whole chapter
    int verse = verses.first;
    // Verses 16 to 18 give 16 and 18, while verse 16 alone gives 16 and 0, where 0 stands for no
    // range.
    int verse2 = verses.last > verses.first ? verses.last : 0;
    const shell::TComposedPage page = shell::ComposeChapter(state, book, chapter, verse, verse2);

    platform::THtmlView view;
    // Fonts, base folder and character set are in place before LoadText hands over the page.
    view.SetDefFontName(state.Settings.DefFontName);
    view.SetDefFontSize(state.Settings.DefFontSize);
    view.SetBaseFolder(page.BaseFolder);
    view.SetCharSet(page.Charset);
    view.LoadText(page.Html);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // The title can be asked for only now that the page is loaded.
    printer.setDocName(view.DocumentTitle());
    // Success needs both a good result from PrintView and a file at the path given.
    if (!personal::PrintView(view, printer) || !QFileInfo(file).isFile())
        Fail(QStringLiteral("cannot write %1").arg(file));
    out(QStringLiteral("%1: %2\n").arg(file, page.TitleCaption.trimmed()));
    return ExitOk;
}

// Has to run before the QApplication is created, because Qt picks its platform plugin then. A
// platform already chosen in the environment is kept, and a variable that is set but empty counts
// as not set.
void ChooseOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace cli
