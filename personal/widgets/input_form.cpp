/*
 * Asks for a text in a modal dialog that holds both a one-line and a multi-line field and shows
 * the one Tag selects. Tag has to be set before SetText and ShowModal, because Text and SetText go
 * to the field of the current mode and the layout is redone as the form appears. The ways out
 * handled here (the button, the keys caught by eventFilter, reject) end in done with one of two
 * results, which exec hands back through ShowModal.
 */
#include "personal/widgets/input_form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace personal {

namespace {
constexpr int kLeft = 8;
constexpr int kTop = 8;
constexpr int kFieldWidth = 361;
constexpr int kMemoHeight = 113;
constexpr int kButtonWidth = 81;
constexpr int kButtonLeft = 152;
constexpr int kResultOk = 1;
// Differs from QDialog::Rejected, which is 0, so callers must not compare the result with that.
constexpr int kResultCancel = 2;
}  // namespace

TInputForm::TInputForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InputForm"));
    setWindowTitle(QStringLiteral("Lumenvera"));
    setModal(true);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leads on to the button instead of entering a tab character.
    Memo1->setTabChangesFocus(true);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Keeps QDialog from pressing OK on Enter by itself; eventFilter decides where Enter confirms.
    OKButton->setAutoDefault(false);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(kResultOk); });

    // the form sees the keys of its fields first
    Edit1->installEventFilter(this);
    Memo1->installEventFilter(this);
    ArrangeForMode();
}

void TInputForm::ArrangeForMode()
{
    const bool multi = Tag == 1;
    QWidget* field = multi ? static_cast<QWidget*>(Memo1) : static_cast<QWidget*>(Edit1);
    Memo1->setVisible(multi);
    Edit1->setVisible(!multi);
    const int fieldHeight = multi ? kMemoHeight : qMax(21, Edit1->sizeHint().height());
    field->setGeometry(kLeft, kTop, kFieldWidth, fieldHeight);
    const int buttonHeight = qMax(25, OKButton->sizeHint().height());
    const int buttonTop = kTop + fieldHeight + 10;
    OKButton->setGeometry(kButtonLeft, buttonTop, kButtonWidth, buttonHeight);
    // In multi-line mode with a button 25 high, the button starts at 8 + 113 + 10 = 131 and the
    // form measures 377 by 166.
    setFixedSize(kLeft + kFieldWidth + kLeft, buttonTop + buttonHeight + 10);
}

int TInputForm::ShowModal()
{
    return exec();
}

QString TInputForm::Text() const
{
    return Tag == 1 ? Memo1->toPlainText() : Edit1->text();
}

void TInputForm::SetText(const QString& text)
{
    if (Tag == 1)
        Memo1->setPlainText(text);
    else
        Edit1->setText(text);
}

void TInputForm::showEvent(QShowEvent* event)
{
    // Tag may have changed since the constructor ran. The size must be settled before the centring
    // below, which reads the frame.
    ArrangeForMode();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        const QRect frame = frameGeometry();
        move(s.x() + (s.width() - frame.width()) / 2, s.y() + (s.height() - frame.height()) / 2);
    }
    QDialog::showEvent(event);
    if (Tag == 1)
        Memo1->setFocus();
    else
        Edit1->setFocus();
}

bool TInputForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            done(kResultCancel);
            return true;
        }
        // Enter in Memo1 is not caught, so it reaches the editor and starts a new line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && watched == Edit1 && Tag != 1) {
            done(kResultOk);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Esc on the form itself and closing the window cancel
void TInputForm::reject()
{
    // The base class would end with 0; this keeps cancel at 2 for these ways out too.
    done(kResultCancel);
}

}  // namespace personal
