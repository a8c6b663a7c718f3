#pragma once
// TNavigationPage: the "Go" side page — the passage box (module chooser, book and
// chapter lists, address box) above the history and the bookmarks. It owns its
// controls (their object names are the interface language's keys) and tells the
// window what the reader asks for through its signals; the window runs the commands
// and hands back what the page is to show.
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace shell {
struct TNavigationSync;
}

namespace navigation {

class TNavigationPage : public QWidget {
    Q_OBJECT

public:
    explicit TNavigationPage(QWidget* parent = nullptr);

    // ---- what the window shows here -------------------------------------------------
    // The module chooser's items and the one selected (-1: none); no signal.
    void SetModules(const QStringList& items, int index);
    // Selects the chooser item of that text (none when it has no such item); no signal.
    void SelectModule(const QString& text);
    // Brings the lists into line with the page on screen; no signal.
    void ShowPlace(const shell::TNavigationSync& sync);
    // The book list's entries, its first row selected; no signal.
    void SetBooks(const QStringList& names);
    // The chapter list's entries, its first row selected; no signal.
    void SetChapterLabels(const QStringList& labels);
    // Selects the rows of the book and chapter lists (the first chapter when the
    // chapter is not in the list); no signal.
    void SelectPassage(int bookRow, int chapterRow);
    int BookRow() const;
    int ChapterRow() const;
    // The history list's items and its selected row (-1, or a row past the end: none).
    void ShowHistory(const QStringList& texts, int selected);
    int HistoryRow() const;
    // The bookmark list's items and the text under it.
    void ShowBookmarks(const QStringList& texts, const QString& label);
    // A new bookmark's text in front of the others; the selected item and the text
    // under the list stay.
    void InsertBookmark(const QString& text);
    // Takes item row out, then selects row select and shows label under it (-1: none
    // is left, and the text under the list is cleared). The text under the list also
    // follows the selection when the keys move it.
    void RemoveBookmark(int row, int select, const QString& label);
    int BookmarkRow() const;
    void SetBookmarkLabel(const QString& label);

    // The address box's text and whether the lists, not the box, give the passage
    // (the box's text was typed since the lists were last used).
    QString Address() const;
    void SetAddress(const QString& text);
    bool UseChoosers() const { return m_useChoosers; }
    void SetUseChoosers(bool on) { m_useChoosers = on; }

signals:
    void moduleChosen(int index);    // BooksCB
    void bookChosen();               // BookLB, by click or key
    void chapterChosen();            // ChapterLB, by click or key
    void addressConfirmed();         // AddressOKButton
    void addressEntered();           // Enter or a double click in GoEdit
    void helperClicked();            // HelperButton
    void historyClicked();           // HistoryLB
    void historyActivated();         // a double click or Enter in HistoryLB
    void historyDeleteRequested();   // Delete released in HistoryLB
    void bookmarkClicked();          // BookmarksLB
    void bookmarkActivated();        // a double click in BookmarksLB
    void bookmarkDeleteRequested();  // Delete released in BookmarksLB
    void splitterMoved();            // Splitter2

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // ---- controls (objectName = member name) ----------------------------------------
    QSplitter* Splitter2 = nullptr;
    QWidget* Panel2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* BooksCB = nullptr;
    QListWidget* BookLB = nullptr;
    QListWidget* ChapterLB = nullptr;
    QLineEdit* GoEdit = nullptr;
    QPushButton* HelperButton = nullptr;
    QPushButton* AddressOKButton = nullptr;
    QTabWidget* HistoryBookmarkPages = nullptr;
    QWidget* HistoryTab = nullptr;
    QListWidget* HistoryLB = nullptr;
    QWidget* BookmarksTab = nullptr;
    QListWidget* BookmarksLB = nullptr;
    QLabel* BookmarkLabel = nullptr;

private:
    bool m_useChoosers = true;
};

}  // namespace navigation
