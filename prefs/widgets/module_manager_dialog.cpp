/*
 * Shows the module manager's list as a table with check boxes and drives an import from it. A new
 * source or a finished import leads to FillList, which rebuilds the rows and carries the checks
 * over by name. ImportClick passes the checked names to the manager, whose Progress and Finished
 * signals come back to OnProgress and OnFinished. Whether an import is running is asked of the
 * manager each time and not stored here, so UpdateButtons has to run after each change of that
 * state.
 */
#include "prefs/widgets/module_manager_dialog.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "prefs/multi_language.h"

namespace prefs {
namespace {

// Returns the pointer with its own type, so a widget can be made, named and stored in one
// expression.
template <class T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The order matches the header labels, both the built-in ones and those that SetTexts reads from
// the language.
enum Column { NameColumn, DescriptionColumn, KindColumn, StateColumn };

}  // namespace

// The manager is used at once and kept as a plain pointer, so it must not be null and must outlive
// the dialog.
TModuleManagerDialog::TModuleManagerDialog(shell::TModuleManager* manager, QWidget* parent)
    : QDialog(parent), m_manager(manager)
{
    setObjectName(QStringLiteral("ModuleManagerForm"));
    setWindowTitle(tr("Modules"));
    auto* layout = new QVBoxLayout(this);
    IntroLabel = Named(new QLabel(this), "IntroLabel");
    IntroLabel->setWordWrap(true);
    IntroLabel->hide();
    layout->addWidget(IntroLabel);

    ModuleList = Named(new QTreeWidget(this), "ModuleList");
    ModuleList->setRootIsDecorated(false);
    ModuleList->setColumnCount(4);
    ModuleList->setHeaderLabels({tr("Module"), tr("Description"), tr("Kind"), tr("State")});
    ModuleList->header()->setSectionResizeMode(DescriptionColumn, QHeaderView::Stretch);
    ModuleList->header()->setStretchLastSection(false);
    layout->addWidget(ModuleList, 1);

    auto* sources = new QHBoxLayout;
    AddFolderButton = Named(new QPushButton(tr("Add folder..."), this), "AddFolderButton");
    AddZipButton = Named(new QPushButton(tr("Add .zip..."), this), "AddZipButton");
    sources->addWidget(AddFolderButton);
    sources->addWidget(AddZipButton);
    sources->addStretch(1);
    layout->addLayout(sources);

    ImportProgress = Named(new QProgressBar(this), "ImportProgress");
    ImportProgress->setRange(0, 100);
    ImportProgress->setValue(0);
    StatusLabel = Named(new QLabel(this), "StatusLabel");
    StatusLabel->setWordWrap(true);
    StatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(ImportProgress);
    layout->addWidget(StatusLabel);

    auto* buttons = new QHBoxLayout;
    ImportButton = Named(new QPushButton(tr("Import"), this), "ImportButton");
    CancelImportButton = Named(new QPushButton(tr("Cancel"), this), "CancelImportButton");
    CloseButton = Named(new QPushButton(tr("Close"), this), "CloseButton");
    ImportButton->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(ImportButton);
    buttons->addWidget(CancelImportButton);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    resize(760, 460);

    AskFolder = [this] {
        // The button's text is read when the chooser opens, so a caption set by SetTexts becomes
        // its title. The mnemonic mark is removed from a copy; the button keeps its own.
        return QFileDialog::getExistingDirectory(this, AddFolderButton->text().remove(QLatin1Char('&')));
    };
    AskZip = [this] {
        return QFileDialog::getOpenFileName(this, AddZipButton->text().remove(QLatin1Char('&')), QString(),
                                            QStringLiteral("SWORD modules (*.zip *.ZIP)"));
    };
    Tell = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };

    connect(AddFolderButton, &QPushButton::clicked, this, &TModuleManagerDialog::AddFolderClick);
    connect(AddZipButton, &QPushButton::clicked, this, &TModuleManagerDialog::AddZipClick);
    connect(ImportButton, &QPushButton::clicked, this, &TModuleManagerDialog::ImportClick);
    connect(CancelImportButton, &QPushButton::clicked, m_manager, &shell::TModuleManager::Cancel);
    connect(CloseButton, &QPushButton::clicked, this, &TModuleManagerDialog::reject);
    // Checking or unchecking a row raises itemChanged, which lets the Import button follow the
    // selection.
    connect(ModuleList, &QTreeWidget::itemChanged, this, &TModuleManagerDialog::UpdateButtons);
    connect(m_manager, &shell::TModuleManager::Progress, this, &TModuleManagerDialog::OnProgress);
    connect(m_manager, &shell::TModuleManager::Finished, this, &TModuleManagerDialog::OnFinished);

    // The sources are read before the first fill, which takes its rows from the manager's list.
    m_manager->Refresh();
    FillList();
}

void TModuleManagerDialog::SetTexts(const TMultiLanguage& language)
{
    // A missing or empty entry leaves the text as it was, so the built-in English wording remains
    // the fallback.
    auto take = [&](const char* key, QString& text) {
        const QString value = language.ReadValueDef(QString::fromLatin1(key), QString());
        if (!value.isEmpty())
            text = value;
    };
    take("ModuleImported", m_importedText);
    take("ModuleNotImportable", m_unsupportedText);
    take("ModuleImporting", m_importingText);
    take("ModulesImported", m_doneText);
    take("ModulesNotImported", m_failedText);
    take("ModuleImportCancelled", m_cancelledText);
    take("NoSwordModuleThere", m_noSourceText);
    // FillList indexes these four texts with int(m.Kind), so their order has to agree with the
    // values of TSwordKind.
    take("ModuleKindBible", m_kindTexts[0]);
    take("ModuleKindCommentary", m_kindTexts[1]);
    take("ModuleKindDictionary", m_kindTexts[2]);
    take("ModuleKindOther", m_kindTexts[3]);
    auto caption = [&](const char* key, const std::function<void(const QString&)>& set) {
        const QString value = language.ReadValueDef(QString::fromLatin1(key), QString());
        if (!value.isEmpty())
            set(value);
    };
    caption("ModuleManagerCaption", [this](const QString& t) { setWindowTitle(t); });
    caption("ModuleAddFolder", [this](const QString& t) { AddFolderButton->setText(t); });
    caption("ModuleAddFolderHint", [this](const QString& t) { AddFolderButton->setToolTip(t); });
    caption("ModuleAddZip", [this](const QString& t) { AddZipButton->setText(t); });
    caption("ModuleAddZipHint", [this](const QString& t) { AddZipButton->setToolTip(t); });
    caption("ModuleImport", [this](const QString& t) { ImportButton->setText(t); });
    caption("ModuleCancel", [this](const QString& t) { CancelImportButton->setText(t); });
    caption("ModuleClose", [this](const QString& t) { CloseButton->setText(t); });
    const QString headers = language.ReadValueDef(QStringLiteral("ModuleListColumns"), QString());
    // The entry holds four titles parted by bars, such as "Module|Description|Kind|State". Any
    // other count, including the single empty part that a missing entry gives, leaves the headers
    // alone.
    const QStringList columns = headers.split(QLatin1Char('|'));
    if (columns.size() == 4)
        ModuleList->setHeaderLabels(columns);
    // Rows hold copies of the kind and state texts, so they are rebuilt to show the new language.
    FillList();
}

void TModuleManagerDialog::SetIntro(const QString& text)
{
    IntroLabel->setText(text);
    IntroLabel->setVisible(!text.isEmpty());
}

void TModuleManagerDialog::FillList()
{
    // Has to be taken before clear(), which deletes the rows that hold the check marks.
    const QStringList checked = Checked();
    // Without the block, each text and check set below would raise itemChanged and run
    // UpdateButtons on a half-filled list; it is called once at the end instead.
    const QSignalBlocker block(ModuleList);
    ModuleList->clear();
    for (const shell::TSwordModule& m : m_manager->Modules()) {
        auto* item = new QTreeWidgetItem(ModuleList);
        item->setText(NameColumn, m.Name);
        item->setText(DescriptionColumn, m.Description);
        item->setToolTip(DescriptionColumn, m.Description + QLatin1Char('\n') + m.Source);
        item->setText(KindColumn, m_kindTexts[int(m.Kind)]);
        const bool importable = m.Kind != shell::TSwordKind::Other;
        // The kind is tested first: a module of kind Other reads as not importable even if it is
        // marked as imported.
        item->setText(StateColumn, !importable ? m_unsupportedText : m.Imported ? m_importedText : QString());
        if (importable) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(NameColumn, checked.contains(m.Name) ? Qt::Checked : Qt::Unchecked);
        } else {
            // The row is greyed, and as it is given no check state, it shows no box.
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        }
    }
    // The description column takes the remaining width, so only the others are fitted to their
    // contents.
    for (int c = 0; c < ModuleList->columnCount(); ++c)
        if (c != DescriptionColumn)
            ModuleList->resizeColumnToContents(c);
    UpdateButtons();
}

QStringList TModuleManagerDialog::Checked() const
{
    QStringList names;
    for (int i = 0; i < ModuleList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ModuleList->topLevelItem(i);
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState(NameColumn) == Qt::Checked)
            names << item->text(NameColumn);
    }
    return names;
}

void TModuleManagerDialog::SetChecked(const QString& name, bool on)
{
    for (int i = 0; i < ModuleList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ModuleList->topLevelItem(i);
        // Letter case is ignored and the loop does not stop at a match, so rows whose names differ
        // only in case change together.
        if (item->text(NameColumn).compare(name, Qt::CaseInsensitive) == 0 && (item->flags() & Qt::ItemIsUserCheckable))
            item->setCheckState(NameColumn, on ? Qt::Checked : Qt::Unchecked);
    }
}

void TModuleManagerDialog::UpdateButtons()
{
    const bool running = m_manager->Running();
    ImportButton->setEnabled(!running && !Checked().isEmpty());
    CancelImportButton->setEnabled(running);
    AddFolderButton->setEnabled(!running);
    AddZipButton->setEnabled(!running);
    // Locking the list keeps the checks as they were at the start until the import ends.
    ModuleList->setEnabled(!running);
}

void TModuleManagerDialog::AddFolderClick()
{
    // An unset chooser counts as a cancelled one. Tell has no such test, so a replacement for it
    // must be callable.
    const QString folder = AskFolder ? AskFolder() : QString();
    if (folder.isEmpty())
        return;
    QString error;
    if (!m_manager->AddSource(folder, &error)) {
        Tell(m_noSourceText + QLatin1Char('\n') + folder);
        return;
    }
    FillList();
}

void TModuleManagerDialog::AddZipClick()
{
    const QString zip = AskZip ? AskZip() : QString();
    if (zip.isEmpty())
        return;
    QString error;
    if (!m_manager->AddSource(zip, &error)) {
        Tell(m_noSourceText + QLatin1Char('\n') + zip + QLatin1Char('\n') + error);
        return;
    }
    FillList();
}

void TModuleManagerDialog::ImportClick()
{
    const QStringList names = Checked();
    if (names.isEmpty())
        return;
    ImportProgress->setValue(0);
    QString error;
    // A refused start puts its reason in the status line and leaves the checks in place for
    // another try.
    if (!m_manager->Start(names, &error)) {
        StatusLabel->setText(error);
        return;
    }
    // Start has succeeded, so Cancel becomes available and the other controls lock until
    // OnFinished refreshes them.
    UpdateButtons();
}

void TModuleManagerDialog::OnProgress(int percent, const QString& module)
{
    ImportProgress->setValue(percent);
    if (!module.isEmpty())
        StatusLabel->setText(QString(m_importingText).replace(QLatin1String("%s"), module));
}

void TModuleManagerDialog::OnFinished(bool ok, bool cancelled, const QString& report)
{
    // Cancellation is tested first, so it decides the message whatever ok says.
    if (cancelled)
        StatusLabel->setText(m_cancelledText);
    else if (ok)
        StatusLabel->setText(m_doneText);
    else
        StatusLabel->setText(m_failedText + QLatin1Char('\n') + report);
    // After a cancel the bar stays where it stopped; a failed import still fills it, as the run
    // has ended.
    if (!cancelled)
        ImportProgress->setValue(100);
    if (ok)
        SetIntro(QString());  // the offer of a start without modules has been taken
    // what came in is no longer checked
    const QStringList imported = m_manager->ImportedNames();
    // Checked() returns a separate list, so unchecking rows does not disturb the loop. If A and B
    // were checked and only A came in, B stays checked and can be tried again.
    for (const QString& name : Checked())
        if (imported.contains(name, Qt::CaseInsensitive))
            SetChecked(name, false);
    // Comes after the unchecking because it preserves whatever is still checked; it also renews
    // the state column and the buttons.
    FillList();
    // Sent last, so that receivers find the list already up to date.
    emit ModulesChanged();
}

// The Close button, Esc and closing the window all arrive here, so one override covers each way
// out.
void TModuleManagerDialog::reject()
{
    // closing the page does not leave an import running unseen
    if (m_manager->Running())
        m_manager->Cancel();
    QDialog::reject();
}

}  // namespace prefs
