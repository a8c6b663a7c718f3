// The main window's interface language: applying a language file to the window and
// the options dialog, the language menu, the book and chapter lists that follow the
// module, and the help page. What a language means apart from the widgets is in
// prefs/interface_language.h.
#include "shell/widgets/main_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>

#include "engine/errors.h"
#include "platform/paths.h"
#include "prefs/interface_language.h"
#include "prefs/multi_language.h"
#include "prefs/widgets/config_form.h"
#include "prefs/widgets/translate_form.h"
#include "shell/compose_chapter.h"
#include "shell/dispatcher.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "navigation/widgets/search_page.h"

using engine::ELumenveraError;
using engine::TBible;
using prefs::TranslateForm;

namespace shell {

void TMainForm::ApplyLanguage(const QString& fileName)
{
    TSession& s = *m_state;
    const QString named = platform::ResolveCaseInsensitive(s.ProgramPath, fileName);
    // A language file that has gone keeps the texts in use; with none in use yet (the
    // start), the English texts stand in rather than the bare keys.
    if (!fileName.isEmpty() && QFileInfo(named).isFile())
        s.InterfaceLanguage.LoadIniFile(named);
    else if (s.InterfaceLanguage.Strings.isEmpty())
        s.InterfaceLanguage.LoadIniFile(LanguageFilePath(s.ProgramPath, fileName));
    CheckLanguageItems(fileName);

    // the main window's font takes the language's character set (kept as a setting)
    s.Settings.MainFormFontCharset = prefs::LanguageCharset(s.InterfaceLanguage);

    if (ConfigForm) {
        TranslateForm(s.InterfaceLanguage, ConfigForm);
        PutCopyOptionsIntoDialog();
        for (int k = 0; k < 10; ++k)
            ConfigForm->HotCB[k]->setCurrentIndex(ConfigForm->HotCB[k]->findText(s.Favorites[k]));
    }
    TranslateForm(s.InterfaceLanguage, this);
    ShowPageNamesAsHints();

    SearchTab->SetOptionCaptions({s.Text(QStringLiteral("CBPartsNotCaption")),
                                  s.Text(QStringLiteral("CBAllNotCaption")), s.Text(QStringLiteral("CBCaseNotCaption")),
                                  s.Text(QStringLiteral("CBPhraseNotCaption"))});
    miCopySelection->setText(miCopy->text());
    SetButtonHint(ToggleButton, miToggle);
    SetButtonHint(CopyButton, miCopy);
    SetButtonHint(PrintButton, miPrint);
    SetButtonHint(PreviewButton, miPrintPreview);
    SetButtonHint(SoundButton, miSound);
    SetButtonHint(StrongNumbersButton, miStrong);
    SetButtonHint(MemosButton, miMemosToggle);
    SearchTab->SelectRange(0);
    if (s.InterfaceLanguage.HasKey(QStringLiteral("HelpFileName")))
        s.HelpFile = s.InterfaceLanguage.ReadValue(QStringLiteral("HelpFileName"));
    if (TrayIcon)
        TrayIcon->setToolTip(windowTitle().left(255));

    if (!s.MainBook.IniFile.isEmpty()) {
        SetTitleLine(
            PassageSignatureLine(s, s.MainBook.CurBook, s.MainBook.CurChapter, s.FirstShownVerse, s.LastShownVerse));
        FillBookAndChapterLists();
        UpdateSearchRanges();
    }
    // the find bar's caption stands four blanks in (once, not once more per language)
    if (!MainView->SearchInWindowPanel->text().startsWith(QStringLiteral("    ")))
        MainView->SearchInWindowPanel->setText(QStringLiteral("    ") + MainView->SearchInWindowPanel->text());
}

void TMainForm::CheckLanguageItems(const QString& fileName)
{
    for (QAction* a : miLanguage->actions())
        a->setChecked(prefs::IsLanguageItemOf(a->text(), fileName));
}

void TMainForm::SetButtonHint(QAction* button, QAction* menuItem)
{
    button->setToolTip(prefs::ButtonHint(menuItem->text(), menuItem->shortcut().toString(QKeySequence::NativeText)));
}

void TMainForm::SetTitleLine(const QString& signatureLine)
{
    const QString hint = signatureLine + QStringLiteral("   ");
    MainView->TitleLabel->setToolTip(hint);
    MainView->TitleLabel->setText(hint.size() > 82 ? hint.left(80) + QStringLiteral("...") : hint);
    QFont bold = MainView->TitleLabel->font();
    bold.setBold(true);
    MainView->TitleLabel->setFont(bold);
    CopyrightButton->setToolTip(signatureLine);
}

void TMainForm::LanguageItemClick(QAction* item)
{
    if (!item)
        return;
    TSession& s = *m_state;
    s.LastLanguageFile = item->text() + QStringLiteral(".lng");
    try {
        ApplyLanguage(s.LastLanguageFile);
    } catch (const ELumenveraError& e) {
        s.Messages << e.Message();
    }
    CheckLanguageItems(s.LastLanguageFile);
    // the module lists' headings are in the language
    if (m_formShown || !s.Catalogue.IsEmpty())
        ScanModules();
    ShowMessages();
}

void TMainForm::MainBookChangeModule()
{
    NavigationPage->SelectModule(m_state->MainBook.BibleName);
    FillBookAndChapterLists();
    UpdateSearchRanges();
}

void TMainForm::FillBookAndChapterLists()
{
    const TBible& b = m_state->MainBook;
    QStringList books;
    for (int i = 1; i <= b.BookQty; ++i)
        books << b.FullName[i];
    NavigationPage->SetBooks(books);
    NavigationPage->SetChapterLabels(b.BookQty > 0 ? shell::ChapterLabels(b, 1) : QStringList());
}

void TMainForm::miHelpClick()
{
    TSession& s = *m_state;
    const QString command =
        prefs::HelpCommand(s.ProgramPath, s.HelpFile, s.Text(QStringLiteral("MainForm.HelpButton.Hint")));
    if (command.isEmpty()) {
        s.Messages << s.Text(QStringLiteral("FileNotFound")).replace(QLatin1String("%s"), s.HelpFile);
        ShowMessages();
        return;
    }
    ProcessCommand(command);
}

}  // namespace shell
