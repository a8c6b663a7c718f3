#pragma once
// TCopyrightForm: the information dialog that shows a module's pages (its copyright
// page, the list of its book names) in one HTML view, with OK. Links to web addresses
// go to the desktop's browser; other links are followed in the view. Esc closes it.
#include <QDialog>

#include "platform/widgets/html_view.h"

class QPushButton;

namespace prefs {

class TCopyrightForm : public QDialog {
    Q_OBJECT

public:
    explicit TCopyrightForm(QWidget* parent = nullptr);

    platform::THtmlView* Viewer = nullptr;
    QPushButton* OKButton = nullptr;

    // Shows the dialog modally (centred on the screen).
    int ShowModal();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace prefs
