/*
 * Builds the options dialog and carries option values into and out of its widgets.
 * SetFavoriteNames has to come before Load, which looks the favourites up in the lists it fills;
 * ShowModal then runs the dialog, and Values reads the widgets back. The settings themselves are
 * not changed here, so after Cancel it is enough not to use Values. TRadioGroup presents its radio
 * buttons as one index, with -1 for no choice.
 */
#include "prefs/widgets/config_form.h"
#include "platform/widgets/named.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

using platform::Named;

namespace prefs {

namespace {
// The 1 equals QDialog::Accepted, but the 2 is not QDialog::Rejected, which is 0; a result has to
// be compared with these numbers.
constexpr int kResultOk = 1;
constexpr int kResultCancel = 2;

}  // namespace

TRadioGroup::TRadioGroup(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{
    // The button group only keeps track of the checked button; the radio buttons are children of
    // this box. The layout made below installs itself on the box, where SetItems reaches it
    // through layout().
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    new QVBoxLayout(this);
}

void TRadioGroup::SetItems(const QStringList& items)
{
    // Read before the buttons are deleted, since the choice goes with them. New captions thus keep
    // the choice by position; when the new list is too short for it, SetItemIndex finds no button
    // and leaves nothing checked.
    const int keep = ItemIndex();
    const auto old = m_group->buttons();
    for (QAbstractButton* b : old) {
        m_group->removeButton(b);
        delete b;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto* rb = new QRadioButton(items[i], this);
        // The id is the position in the list, which Items, ItemIndex and SetItemIndex rely on.
        m_group->addButton(rb, i);
        layout()->addWidget(rb);
    }
    SetItemIndex(keep);
}

QStringList TRadioGroup::Items() const
{
    QStringList out;
    for (int i = 0; i < m_group->buttons().size(); ++i)
        out << m_group->button(i)->text();
    return out;
}

int TRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* b = m_group->button(index)) {
        b->setChecked(true);
        return;
    }
    // no choice: uncheck whatever is checked
    m_group->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is off
    // during this loop and must be restored after it.
    for (QAbstractButton* b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
}

TConfigForm::TConfigForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConfigForm"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(10, 10, 10, 10);
    main->setSpacing(10);
    main->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-border dialog

    PageControl1 = Named(new QTabWidget, QStringLiteral("PageControl1"));
    main->addWidget(PageControl1, 1);

    // copy options
    CopyOptionsTabSheet = Named(new QWidget, QStringLiteral("CopyOptionsTabSheet"));
    auto* copy = new QVBoxLayout(CopyOptionsTabSheet);
    CopyVerseNumbers = Named(new QCheckBox(QStringLiteral("Copy verse numbers")), QStringLiteral("CopyVerseNumbers"));
    CopyFontParams = Named(new QCheckBox(QStringLiteral("Copy font parameters")), QStringLiteral("CopyFontParams"));
    AddReference = Named(new QCheckBox(QStringLiteral("Add reference")), QStringLiteral("AddReference"));
    AddReferenceRadio = Named(new TRadioGroup(QString()), QStringLiteral("AddReferenceRadio"));
    // The position of a caption is the number of the TCopyReference value it stands for, since
    // Load and Values convert between them by a cast. Reordering the captions would change what a
    // choice means.
    AddReferenceRadio->SetItems({QStringLiteral("Short, at the beginning"), QStringLiteral("Short, at the end"),
                                 QStringLiteral("Full, at the end")});
    AddModuleName = Named(new QCheckBox(QStringLiteral("Add module name")), QStringLiteral("AddModuleName"));
    AddLineBreaks = Named(new QCheckBox(QStringLiteral("Add line breaks")), QStringLiteral("AddLineBreaks"));
    copy->addWidget(CopyVerseNumbers);
    copy->addWidget(CopyFontParams);
    copy->addWidget(AddReference);
    copy->addWidget(AddReferenceRadio);
    copy->addWidget(AddModuleName);
    copy->addWidget(AddLineBreaks);
    copy->addStretch(1);
    // Tabs are numbered as they are added: 0 for the copy options, 1 for the favourites, 2 for the
    // rest. ShowModal takes such a number.
    PageControl1->addTab(CopyOptionsTabSheet, QStringLiteral("Copy options"));

    // favourite modules
    FavoritesTabSheet = Named(new QWidget, QStringLiteral("FavoritesTabSheet"));
    auto* fav = new QFormLayout(FavoritesTabSheet);
    fav->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (int k = 0; k < 10; ++k) {
        // The digit runs from 1 to 9 and then to 0: k = 0 gives 1, k = 8 gives 9, and k = 9 gives
        // 10 % 10 = 0. The widget names carry the digit, while the arrays go by k.
        const int digit = (k + 1) % 10;
        HotLabel[k] = Named(new QLabel(QStringLiteral("Ctrl+%1").arg(digit)), QStringLiteral("HotLabel%1").arg(digit));
        HotCB[k] = Named(new QComboBox, QStringLiteral("HotCB%1").arg(digit));
        // The width comes from the 28 characters set below, so a long module name does not widen
        // the dialog.
        HotCB[k]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        HotCB[k]->setMinimumContentsLength(28);
        fav->addRow(HotLabel[k], HotCB[k]);
    }
    PageControl1->addTab(FavoritesTabSheet, QStringLiteral("Favorite modules"));

    // other options
    OtherOptionsTabSheet = Named(new QWidget, QStringLiteral("OtherOptionsTabSheet"));
    auto* other = new QVBoxLayout(OtherOptionsTabSheet);
    SelectSecondPathLabel =
        Named(new QLabel(QStringLiteral("A second folder of modules:")), QStringLiteral("SelectSecondPathLabel"));
    SelectPathEdit = Named(new QLineEdit, QStringLiteral("SelectPathEdit"));
    SelectPathButton = Named(new QPushButton(QStringLiteral("...")), QStringLiteral("SelectPathButton"));
    SelectPathButton->setFixedWidth(32);
    DeleteButton = Named(new QPushButton(QStringLiteral("X")), QStringLiteral("DeleteButton"));
    DeleteButton->setFixedWidth(32);
    DeleteButton->setStyleSheet(QStringLiteral("QPushButton { color: #C00000; font-weight: bold; }"));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(SelectPathEdit, 1);
    pathRow->addWidget(SelectPathButton);
    pathRow->addWidget(DeleteButton);
    MinimizeToTray = Named(new QCheckBox(QStringLiteral("Minimize to tray")), QStringLiteral("MinimizeToTray"));
    HotKeyChoice = Named(new TRadioGroup(QStringLiteral("System-wide hot key")), QStringLiteral("HotKeyChoice"));
    // The order must be that of HotKeyCombinations, as the position chosen here is used as the
    // hot-key index.
    HotKeyChoice->SetItems({QStringLiteral("Win + B"), QStringLiteral("Ctrl + Alt + B")});
    other->addWidget(SelectSecondPathLabel);
    other->addLayout(pathRow);
    other->addSpacing(8);
    other->addWidget(MinimizeToTray);
    other->addWidget(HotKeyChoice);
    CharsetLabel = Named(new QLabel(QStringLiteral("Character set of pages and texts that name none:")),
                         QStringLiteral("CharsetLabel"));
    CharsetCB = Named(new QComboBox, QStringLiteral("CharsetCB"));
    // The character-set number is kept as item data, so Load and Values depend neither on the
    // position nor on the caption.
    for (const TCharsetChoice& c : CharsetChoices())
        CharsetCB->addItem(c.Name, c.Charset);
    CharsetLabel->setBuddy(CharsetCB);
    other->addSpacing(8);
    other->addWidget(CharsetLabel);
    other->addWidget(CharsetCB);
    other->addStretch(1);
    PageControl1->addTab(OtherOptionsTabSheet, QStringLiteral("Other options"));

    OKButton = Named(new QPushButton(QStringLiteral("OK")), QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = Named(new QPushButton(QStringLiteral("Cancel")), QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    main->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, [this] { done(kResultOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(kResultCancel); });
    connect(SelectPathButton, &QPushButton::clicked, this, &TConfigForm::SelectPathButtonClick);
    connect(DeleteButton, &QPushButton::clicked, this, &TConfigForm::DeleteButtonClick);
}

int TConfigForm::ShowModal(int page)
{
    PageControl1->setCurrentIndex(page);
    return exec();
}

void TConfigForm::SetFavoriteNames(const QStringList& names)
{
    for (QComboBox* box : HotCB) {
        // The choice is kept by name, because its position may differ in the new list. For a name
        // that is gone findText gives -1, which leaves the box without a choice.
        const QString kept = box->currentText();
        box->clear();
        box->addItems(names);
        box->setCurrentIndex(box->findText(kept));
    }
}

void TConfigForm::Load(const TOptionValues& values)
{
    for (std::size_t k = 0; k < HotCB.size(); ++k) {
        const int i = HotCB[k]->findText(values.Favorites[k]);
        // A favourite that is not in the list shows the first entry instead; -1 remains for an
        // empty list.
        HotCB[k]->setCurrentIndex(i >= 0 ? i : (HotCB[k]->count() > 0 ? 0 : -1));
    }
    const engine::TCopyOptions& c = values.CopyOptions;
    CopyVerseNumbers->setChecked(c.CopyVerseNumbers);
    CopyFontParams->setChecked(c.CopyFontParams);
    AddReference->setChecked(c.AddReference);
    AddReferenceRadio->SetItemIndex(int(c.Reference));
    AddModuleName->setChecked(c.AddModuleName);
    AddLineBreaks->setChecked(c.AddLineBreaks);
    SelectPathEdit->setText(values.SecondPath);
    MinimizeToTray->setChecked(values.MinimizeToTray);
    HotKeyChoice->SetItemIndex(values.HotKeyIndex);
    const int charset = CharsetCB->findData(values.Charset);
    // The entry added here stays in the box, so a later Load with the same number finds it. When
    // Values hands it back it equals the number in effect, and ApplyOptions sees no change.
    if (charset < 0) {
        // a number of the settings file that the list does not offer is kept as it is
        CharsetCB->addItem(QStringLiteral("%1").arg(values.Charset), values.Charset);
        CharsetCB->setCurrentIndex(CharsetCB->count() - 1);
    } else {
        CharsetCB->setCurrentIndex(charset);
    }
}

TOptionValues TConfigForm::Values() const
{
    TOptionValues v;
    for (std::size_t k = 0; k < HotCB.size(); ++k)
        v.Favorites[k] = HotCB[k]->currentIndex() >= 0 ? HotCB[k]->currentText() : QString();
    engine::TCopyOptions& c = v.CopyOptions;
    c.CopyVerseNumbers = CopyVerseNumbers->isChecked();
    c.CopyFontParams = CopyFontParams->isChecked();
    c.AddReference = AddReference->isChecked();
    const int radio = AddReferenceRadio->ItemIndex();
    // With no button checked the index is -1, and Reference keeps the value a new TCopyOptions
    // has.
    if (radio >= 0 && radio <= 2)
        c.Reference = engine::TCopyReference(radio);
    c.AddModuleName = AddModuleName->isChecked();
    c.AddLineBreaks = AddLineBreaks->isChecked();
    v.SecondPath = SelectPathEdit->text();
    v.MinimizeToTray = MinimizeToTray->isChecked();
    // This may be -1, in which case ApplyOptions keeps the index in effect.
    v.HotKeyIndex = HotKeyChoice->ItemIndex();
    v.Charset = CharsetCB->currentData().toInt();
    return v;
}

void TConfigForm::SelectPathButtonClick()
{
    const QString caption = QGuiApplication::applicationName();
    const QString title = SelectSecondPathLabel->text();
    // BrowseDir1, when set, takes the place of the standard folder dialog. From either one an
    // empty result leaves the field as it was.
    const QString folder = BrowseDir1 ? BrowseDir1(caption, title, SelectPathEdit->text())
                                      : QFileDialog::getExistingDirectory(this, title, SelectPathEdit->text());
    if (folder.isEmpty())
        return;
    SelectPathEdit->setText(SecondFolderEntry(folder));
}

void TConfigForm::DeleteButtonClick()
{
    // Only the field is emptied; the folder in effect changes when the values are applied, so
    // Cancel still keeps it.
    SelectPathEdit->clear();
}

void TConfigForm::showEvent(QShowEvent* event)
{
    // Centres the dialog on the primary screen at each showing, counting from the screen's own
    // origin, which need not be 0. On a screen 1920 wide at x = 0, a frame 500 wide goes to 0 +
    // (1920 - 500) / 2 = 710.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        const QRect frame = frameGeometry();
        move(s.x() + (s.width() - frame.width()) / 2, s.y() + (s.height() - frame.height()) / 2);
    }
    QDialog::showEvent(event);
}

void TConfigForm::reject()
{
    // Escape and closing the window arrive here. Without this they would end the dialog with 0 and
    // not with the 2 of the Cancel button.
    done(kResultCancel);
}

}  // namespace prefs
