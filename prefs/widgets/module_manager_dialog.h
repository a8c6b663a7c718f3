#pragma once
// TModuleManagerDialog: the page where the reader brings SWORD modules into the program
// folder. It lists the modules of the system, of the user and of folders or module .zip
// files added here, with a check box each and whether it is imported already; Import
// brings the checked ones in with a progress bar while the window goes on working, and
// Cancel stops the import, leaving the program folder as it was before the module being
// converted. The logic is the manager's (shell/module_manager.h); this is its view.
#include <QDialog>
#include <functional>

#include "shell/module_manager.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace prefs {

class TMultiLanguage;

class TModuleManagerDialog : public QDialog {
    Q_OBJECT

public:
    // The manager stays the caller's; its sources are read when the dialog is made.
    explicit TModuleManagerDialog(shell::TModuleManager* manager, QWidget* parent = nullptr);

    // Its captions and the texts it composes, from the interface language.
    void SetTexts(const TMultiLanguage& language);
    // A line above the list (the offer at a first start without modules); "" hides it.
    void SetIntro(const QString& text);

    // Fills the list from the manager again; checked rows stay checked.
    void FillList();
    // The names of the checked modules.
    QStringList Checked() const;
    void SetChecked(const QString& name, bool on);

    // The folder and file choosers; a test replaces them ("" when cancelled).
    std::function<QString()> AskFolder;
    std::function<QString()> AskZip;
    // Tells the reader something (a test replaces it).
    std::function<void(const QString&)> Tell;

    QLabel* IntroLabel = nullptr;
    QTreeWidget* ModuleList = nullptr;
    QPushButton* AddFolderButton = nullptr;
    QPushButton* AddZipButton = nullptr;
    QPushButton* ImportButton = nullptr;
    QPushButton* CancelImportButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QProgressBar* ImportProgress = nullptr;
    QLabel* StatusLabel = nullptr;

signals:
    // An import has ended (done, failed or cancelled): what the program folder holds may
    // have changed.
    void ModulesChanged();

protected:
    void reject() override;

private:
    void AddFolderClick();
    void AddZipClick();
    void ImportClick();
    void UpdateButtons();
    void OnProgress(int percent, const QString& module);
    void OnFinished(bool ok, bool cancelled, const QString& report);

    shell::TModuleManager* m_manager;
    QString m_importedText = QStringLiteral("imported");
    QString m_unsupportedText = QStringLiteral("cannot be imported");
    QString m_importingText = QStringLiteral("Importing %s…");
    QString m_doneText = QStringLiteral("The modules are imported.");
    QString m_failedText = QStringLiteral("Not every module could be imported:");
    QString m_cancelledText = QStringLiteral("The import was cancelled; the module being imported was not written.");
    QString m_noSourceText = QStringLiteral("No SWORD module was found there.");
    QString m_kindTexts[4] = {QStringLiteral("Bible"), QStringLiteral("Commentary"), QStringLiteral("Dictionary"),
                              QStringLiteral("Other")};
};

}  // namespace prefs
