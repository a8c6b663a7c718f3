#pragma once
// TCommentsPage: the "Commentaries" side page — the chooser of a commentary or of a
// translation read in parallel (CommentsCB) and the page of the chapter on screen
// (CommentsBrowser). The window builds the page (shell/study_pages.h) and hands it to
// ShowPage; the page tells the window when the reader picks another module or clicks
// a link.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;

namespace platform {
class THtmlView;
}

namespace study {

struct TCommentaryPage;

class TCommentsPage : public QWidget {
    Q_OBJECT

public:
    explicit TCommentsPage(QWidget* parent = nullptr);

    // Fills the chooser and selects index, without telling the window.
    void SetChooser(const QStringList& items, int index);
    // Selects index, without telling the window.
    void SelectItem(int index);
    int SelectedItem() const;

    // Shows the page, scrolled to the entry that covers the verse of interest.
    void ShowPage(const TCommentaryPage& page);
    // Moves the view to the anchor named verse (nothing when there is none).
    void GoToVerse(int verse);

    // The verse of the chapter on screen the page is about (0: none; taken as 1).
    int VerseOfInterest = 0;
    // The interface text of a key (the line shown for a chapter without notes).
    std::function<QString(const QString& key)> Text;

signals:
    void chooserChanged(int index);  // CommentsCB: the reader picked another module
    void linkClicked(const QString& target);

public:
    // ---- controls (objectName = member name) ----------------------------------------
    QComboBox* CommentsCB = nullptr;
    platform::THtmlView* CommentsBrowser = nullptr;
};

}  // namespace study
