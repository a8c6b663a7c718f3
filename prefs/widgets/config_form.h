#pragma once
// TConfigForm: the options dialog with three pages (copy options, favourite modules,
// other options) and OK / Cancel. ShowModal gives 1 for OK and 2 for cancel (Esc and
// closing the window count as cancel). The main window fills it before each showing
// and takes the values back after OK.
#include <QDialog>
#include <QGroupBox>
#include <QStringList>
#include <array>
#include <functional>

#include "prefs/options.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace prefs {

// A titled group of exclusive choices with an item index (-1 for none).
class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit TRadioGroup(const QString& title, QWidget* parent = nullptr);
    // Replaces the choices (the selection is kept when the index still exists).
    void SetItems(const QStringList& items);
    QStringList Items() const;
    int ItemIndex() const;
    void SetItemIndex(int index);

private:
    QButtonGroup* m_group;
};

class TConfigForm : public QDialog {
    Q_OBJECT

public:
    enum Page { CopyOptionsPage = 0, FavoritesPage = 1, OtherOptionsPage = 2 };

    explicit TConfigForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;

    QWidget* CopyOptionsTabSheet = nullptr;
    QCheckBox* CopyVerseNumbers = nullptr;
    QCheckBox* CopyFontParams = nullptr;
    QCheckBox* AddReference = nullptr;
    TRadioGroup* AddReferenceRadio = nullptr;
    QCheckBox* AddModuleName = nullptr;
    QCheckBox* AddLineBreaks = nullptr;

    QWidget* FavoritesTabSheet = nullptr;
    std::array<QLabel*, 10> HotLabel{};  // "Ctrl+1" … "Ctrl+9", "Ctrl+0"
    std::array<QComboBox*, 10> HotCB{};  // HotCB1 … HotCB9, HotCB0 (index 0..9)

    QWidget* OtherOptionsTabSheet = nullptr;
    QLabel* SelectSecondPathLabel = nullptr;
    QLineEdit* SelectPathEdit = nullptr;
    QPushButton* SelectPathButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QCheckBox* MinimizeToTray = nullptr;
    TRadioGroup* HotKeyChoice = nullptr;
    QLabel* CharsetLabel = nullptr;
    QComboBox* CharsetCB = nullptr;  // the character set of texts that name none (CharsetChoices)

    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Shows the dialog modally on the given page; 1 = OK, 2 = cancel.
    int ShowModal(int page);

    // The entries of the ten favourite boxes (each box selects the same name again
    // when it still has it).
    void SetFavoriteNames(const QStringList& names);
    // Puts the values in effect into the controls. A favourite box selects the entry
    // equal to its favourite, or its first entry when it has none such.
    void Load(const TOptionValues& values);
    // The controls' values ("" for a favourite box without a choice).
    TOptionValues Values() const;

    // The folder picker (caption, title, starting folder -> the chosen folder, "" when
    // cancelled); a test replaces it.
    std::function<QString(const QString& caption, const QString& title, const QString& start)> BrowseDir1;

    void SelectPathButtonClick();
    void DeleteButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
};

}  // namespace prefs
