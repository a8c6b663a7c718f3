#pragma once
// TInputForm: the small modal text-entry dialog. Tag chooses the mode: 0 = one line
// (Edit1; Enter confirms), 1 = several lines (Memo1; Enter starts a new line and only
// OK confirms). Esc cancels. ShowModal gives 1 for OK and 2 for cancel (also when the
// window is closed).
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace personal {

class TInputForm : public QDialog {
    Q_OBJECT

public:
    explicit TInputForm(QWidget* parent = nullptr);

    // 0 = single line, 1 = multi-line
    int Tag = 0;

    QLineEdit* Edit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* OKButton = nullptr;

    // Shows the dialog modally; 1 = OK, 2 = cancel.
    int ShowModal();
    // The text of the field of the current mode.
    QString Text() const;
    void SetText(const QString& text);

    // Places the field of the current mode and sizes the form (done on every showing).
    void ArrangeForMode();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
};

}  // namespace personal
