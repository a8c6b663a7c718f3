#pragma once
// TXRefPage: the "Cross-references" side page — for one verse of the chapter on
// screen, the passages the cross-reference library names, each with its text and a
// link that opens it (XRefBrowser). The window builds the page (shell/study_pages.h)
// and hands it to ShowPage; a link clicked goes back to the window.
#include <QString>
#include <QWidget>

namespace platform {
class THtmlView;
}

namespace study {

struct TCrossReferencePage;

class TXRefPage : public QWidget {
    Q_OBJECT

public:
    explicit TXRefPage(QWidget* parent = nullptr);

    // Shows the page, its 8-bit parts read in charset (the module's DesiredFontCharset).
    void ShowPage(const TCrossReferencePage& page, int charset);

    // The verse of the chapter on screen the page is about (0: none; taken as 1).
    int VerseOfInterest = 0;

signals:
    void linkClicked(const QString& target);  // a "go" command

public:
    // ---- controls (objectName = member name) ----------------------------------------
    platform::THtmlView* XRefBrowser = nullptr;
};

}  // namespace study
