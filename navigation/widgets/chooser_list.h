#pragma once
// TChooserList: the book and chapter lists of the address page. A row the reader
// reaches with the keyboard (arrow keys, Page Up/Down, Home/End, typing the first
// letters of a name) is a choice just like a click, so the list says so; a row the
// program selects (to follow the page) says nothing.
#include <QKeyEvent>
#include <QListWidget>
#include <functional>

namespace navigation {

class TChooserList : public QListWidget {
public:
    using QListWidget::QListWidget;

    // Called after a key has moved the current row.
    std::function<void()> OnKeyboardChoice;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int before = currentRow();
        QListWidget::keyPressEvent(event);
        if (currentRow() >= 0 && currentRow() != before && OnKeyboardChoice)
            OnKeyboardChoice();
    }
};

}  // namespace navigation
