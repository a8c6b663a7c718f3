// The modal text-entry dialog in its two modes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "personal/widgets/input_form.h"

using namespace personal;

namespace {

void Key(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Runs the dialog modally; `act` runs once it is up. A dialog still open afterwards is
// closed with result 99 so that a failing case cannot hang.
int RunModal(TInputForm& form, const std::function<void()>& act)
{
    QTimer::singleShot(0, &form, [&] {
        act();
        if (form.isVisible())
            form.done(99);
    });
    return form.ShowModal();
}

struct KeyCase {
    const char* name;
    int tag;       // 0 single line, 1 multi-line
    int key;       // key pressed in the field (0: click OK instead)
    int result;    // 1 OK, 2 cancel, 99 still open
    bool newLine;  // the multi-line field got a line break
};

}  // namespace

TEST(InputForm, KeysAndButtonInBothModes)
{
    const KeyCase cases[] = {
        {"single line, Enter confirms", 0, Qt::Key_Return, 1, false},
        {"single line, Esc cancels", 0, Qt::Key_Escape, 2, false},
        {"single line, OK confirms", 0, 0, 1, false},
        {"multi-line, Enter starts a new line", 1, Qt::Key_Return, 99, true},
        {"multi-line, Esc cancels", 1, Qt::Key_Escape, 2, false},
        {"multi-line, OK confirms", 1, 0, 1, false},
    };
    for (const KeyCase& c : cases) {
        TInputForm form;
        form.Tag = c.tag;
        form.SetText(QStringLiteral("abc"));
        const int result = RunModal(form, [&] {
            QWidget* field = c.tag == 1 ? static_cast<QWidget*>(form.Memo1) : form.Edit1;
            if (c.key)
                Key(field, c.key);
            else
                form.OKButton->click();
        });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(form.Text().contains(QLatin1Char('\n')), c.newLine) << c.name;
        EXPECT_TRUE(form.Text().contains(QStringLiteral("abc"))) << c.name;
    }
}

TEST(InputForm, OnlyTheFieldOfTheModeIsShownAndTheFormFitsIt)
{
    TInputForm form;
    int heights[2] = {0, 0};
    for (int tag : {0, 1}) {
        form.Tag = tag;
        RunModal(form, [&] {
            EXPECT_EQ(form.Edit1->isVisible(), tag == 0);
            EXPECT_EQ(form.Memo1->isVisible(), tag == 1);
            QWidget* field = tag == 1 ? static_cast<QWidget*>(form.Memo1) : form.Edit1;
            EXPECT_EQ(field->y(), 8);
            EXPECT_EQ(form.OKButton->y(), field->y() + field->height() + 10);
            EXPECT_TRUE(field->hasFocus() || QApplication::focusWidget() == field || !form.isActiveWindow());
            heights[tag] = form.height();
            form.done(2);
        });
    }
    EXPECT_GT(heights[1], heights[0]);
}
