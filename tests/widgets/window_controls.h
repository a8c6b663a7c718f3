#pragma once
// The main window as a user reaches it: its controls and actions found by their object
// names (the names the interface language addresses them by), and the gestures a user
// makes on them. A control that is not there fails the test.
#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QSplitter>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <stdexcept>
#include <string>

#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "navigation/widgets/search_page.h"
#include "platform/widgets/html_view.h"
#include "personal/widgets/memo_page.h"
#include "personal/widgets/print_preview.h"
#include "study/widgets/comments_page.h"
#include "study/widgets/dictionary_page.h"
#include "study/widgets/strong_page.h"
#include "shell/reader.h"
#include "shell/session.h"
#include "study/widgets/xref_page.h"

namespace ui {

// The child of owner named name (at any depth); the test fails when there is none.
template <class T>
T* Control(const QObject& owner, const char* name)
{
    T* found = owner.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        const std::string problem = std::string("no control named ") + name + " of the expected kind";
        ADD_FAILURE() << problem;
        throw std::runtime_error(problem);
    }
    return found;
}

inline QAction* Action(const QObject& form, const char* name)
{
    return Control<QAction>(form, name);
}
inline QMenu* Menu(const QObject& form, const char* name)
{
    return Control<QMenu>(form, name);
}

// The window's pages and the reading side.
inline navigation::TNavigationPage* GoTab(const QObject& f)
{
    return Control<navigation::TNavigationPage>(f, "GoTab");
}
inline navigation::TSearchPage* SearchTab(const QObject& f)
{
    return Control<navigation::TSearchPage>(f, "SearchTab");
}
inline study::TDictionaryPage* DicTab(const QObject& f)
{
    return Control<study::TDictionaryPage>(f, "DicTab");
}
inline study::TStrongPage* StrongTab(const QObject& f)
{
    return Control<study::TStrongPage>(f, "StrongTab");
}
inline study::TCommentsPage* CommentsTab(const QObject& f)
{
    return Control<study::TCommentsPage>(f, "CommentsTab");
}
inline study::TXRefPage* XRefTab(const QObject& f)
{
    return Control<study::TXRefPage>(f, "XRefTab");
}
inline personal::TMemoPage* MemoTab(const QObject& f)
{
    return Control<personal::TMemoPage>(f, "MemoTab");
}
inline navigation::TMainView* MainView(const QObject& f)
{
    return Control<navigation::TMainView>(f, "MainPanel");
}
inline personal::TPrintPreview* PreviewBox(const QObject& f)
{
    return Control<personal::TPrintPreview>(f, "PreviewBox");
}
inline QTabWidget* MainPages(const QObject& f)
{
    return Control<QTabWidget>(f, "MainPages");
}

// The Favorites menu's item of favourite k (0..9: miHot1 … miHot9, miHot0).
inline QAction* HotItem(const QObject& form, int k)
{
    const QByteArray name = "miHot" + QByteArray::number((k + 1) % 10);
    return Action(form, name.constData());
}

// A menu item or button pressed (a missing one fails the test).
inline void Trigger(QAction* action)
{
    ASSERT_NE(action, nullptr);
    action->trigger();
}

// A link of the main view clicked (handled: the view need not follow it itself), and a
// word of it double-clicked.
inline void ClickLink(const QObject& form, const QString& target, bool& handled)
{
    platform::THtmlView* view = MainView(form)->Browser;
    ASSERT_TRUE(view->OnHotSpotClick);
    view->OnHotSpotClick(*view, target, handled);
}
inline void DoubleClickWord(const QObject& form)
{
    platform::THtmlView* view = MainView(form)->Browser;
    ASSERT_TRUE(view->OnMouseDouble);
    view->OnMouseDouble(*view, QPoint());
}

// A click and a double click on the list's current item.
inline void Click(QListWidget* list)
{
    ASSERT_NE(list->currentItem(), nullptr) << list->objectName().toStdString();
    emit list->itemClicked(list->currentItem());
}
inline void DoubleClick(QListWidget* list)
{
    ASSERT_NE(list->currentItem(), nullptr) << list->objectName().toStdString();
    emit list->itemDoubleClicked(list->currentItem());
}
// An item of a drop-down list chosen.
inline void Choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}
// A tab of a tab bar clicked.
inline void ClickTab(QTabBar* bar, int index)
{
    emit bar->tabBarClicked(index);
}

}  // namespace ui
