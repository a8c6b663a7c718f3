// The module manager in the window: its menu item, its offer at a start without
// modules, and the catalogue read again after an import.
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

#include "navigation/passage_command.h"
#include "navigation/widgets/navigation_page.h"
#include "platform/widgets/named.h"
#include "prefs/widgets/module_manager_dialog.h"
#include "shell/module_manager.h"
#include "shell/reader.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "shell/widgets/main_form.h"
#include "study/widgets/dictionary_page.h"

namespace shell {

void TMainForm::ConnectModules()
{
    miModules = NewAction("miModules", tr("Modules..."));
    // after the file items, before printing
    const QList<QAction*> items = miFile->actions();
    miFile->insertAction(items.size() > 2 ? items.at(2) : nullptr, miModules);
    connect(miModules, &QAction::triggered, this, &TMainForm::miModulesClick);
}

void TMainForm::miModulesClick()
{
    ShowModuleManager(QString());
}

void TMainForm::ShowModuleManager(const QString& intro)
{
    TSession& s = *m_state;
    if (!ModuleManager)
        ModuleManager = platform::Named(new TModuleManager(s.ProgramPath, this), "ModuleManager");
    if (!ModuleManagerForm) {
        ModuleManagerForm = new prefs::TModuleManagerDialog(ModuleManager, this);
        ModuleManagerForm->setFont(font());
        connect(ModuleManagerForm, &prefs::TModuleManagerDialog::ModulesChanged, this, &TMainForm::RefreshModules);
    }
    ModuleManagerForm->SetTexts(s.InterfaceLanguage);
    ModuleManager->Refresh();
    ModuleManagerForm->FillList();
    ModuleManagerForm->SetIntro(intro);
    ModuleManagerForm->show();
    ModuleManagerForm->raise();
    ModuleManagerForm->activateWindow();
}

void TMainForm::OfferModulesIfNone()
{
    TSession& s = *m_state;
    // a folder that does not exist is more likely a wrong --program-path than a first
    // start: the message naming it stays
    if (!s.Catalogue.IsEmpty() || !QFileInfo(s.ProgramPath).isDir())
        return;
    // the manager says it better than the message that there are no modules
    s.Messages.removeAll(NoModulesMessage(s.ProgramPath));
    const QString intro = s.InterfaceLanguage.ReadValueDef(
        QStringLiteral("NoModulesOffer"),
        QStringLiteral("The program folder holds no module yet. Choose the Bibles, commentaries and "
                       "dictionaries to import, then press Import."));
    ShowModuleManager(intro);
    // the Bibles installed are checked already: the quickest way to a page to read
    for (const TSwordModule& m : ModuleManager->Modules())
        if (!m.Imported && m.Kind == TSwordKind::Bible)
            ModuleManagerForm->SetChecked(m.Name, true);
}

void TMainForm::RefreshModules()
{
    TSession& s = *m_state;
    const bool hadPage = !s.MainBook.IniFile.isEmpty();
    const QString shown = NavigationPage->BooksCB->currentText();
    ScanModules();
    DeferLexicons(s);
    DicTab->FillWordList();
    if (hadPage) {
        // the choosers were filled again: the module on screen stays chosen
        if (NavigationPage->BooksCB->findText(shown) >= 0)
            NavigationPage->SelectModule(shown);
        return;
    }
    // the first modules of this program folder: show the first Bible at its beginning
    if (s.Catalogue.IsEmpty())
        return;
    ShowFirstPage();
    UpdateFavoriteTabs();
}

bool TMainForm::ShowFirstPage()
{
    const TFirstPagePlan plan = PlanFirstPage(*m_state);
    if (!plan.Command.isEmpty())
        ProcessCommand(plan.Command);
    if (!plan.ComposeFirstChapter)
        return false;
    // the module's beginning, as a place the reader can show again
    navigation::TPassageCommand beginning;
    beginning.Module = m_state->MainBook.ShortPath;
    beginning.Book = 1;
    beginning.Chapter = 1;
    beginning.Verse = 1;
    m_reader->GoUnrecorded(beginning.Format());
    return true;
}

}  // namespace shell
