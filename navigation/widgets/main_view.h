#pragma once
// TMainView: the reading side of the window — the title line, the find-in-page bar,
// the page view and the favourite tabs under it. It owns its controls (their object
// names are the interface language's keys) and tells the window what the reader asks
// for through its signals.
#include <QString>
#include <QWidget>
#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QTabBar;
class QToolBar;

namespace platform {
class THtmlView;
}

namespace navigation {

class TMainView : public QWidget {
    Q_OBJECT

public:
    explicit TMainView(QWidget* parent = nullptr);

    // The title line: the caption (bold) and its hint.
    void SetTitle(const QString& caption, const QString& hint);
    // The captions of the favourite tabs ("Ctrl-1" … "Ctrl-0", "***").
    void SetFavoriteTabs(const std::array<QString, 11>& captions);
    // Selects a favourite tab (the last one for an index past the end); no signal.
    void SelectFavoriteTab(int index);

signals:
    void favoriteTabClicked(int index);  // BibleTabs
    void titleClicked();                 // TitleLabel
    void findForward();                  // TBSearchForward, Enter in SearchEdit
    void findBackward();                 // TBSearchBackward

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // ---- controls (objectName = member name) ----------------------------------------
    QLabel* TitleLabel = nullptr;
    QToolBar* SearchToolbar = nullptr;
    QLabel* SearchInWindowPanel = nullptr;
    QLineEdit* SearchEdit = nullptr;
    QAction* TBSearchBackward = nullptr;
    QAction* TBSearchForward = nullptr;
    platform::THtmlView* Browser = nullptr;
    QTabBar* BibleTabs = nullptr;
};

}  // namespace navigation
