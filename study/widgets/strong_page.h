#pragma once
// TStrongPage: the "Strong's" side page — a number typed (StrongEdit), the numbers
// looked up so far (StrongLB: Hebrew ones with a leading "0"), the button that finds
// the verses carrying the number selected (FindStrongNumberPanel) and the article
// (StrongBrowser). The window owns the lexicons: the page asks it for a number
// through numberRequested and shows what it is handed (ShowArticle).
#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {
class THtmlView;
}

namespace study {

struct TStrongArticle;

class TStrongPage : public QWidget {
    Q_OBJECT

public:
    explicit TStrongPage(QWidget* parent = nullptr);

    // Shows a number's article and selects its entry in StrongLB (appended when it
    // is not listed yet). A number without an article changes nothing.
    void ShowArticle(const TStrongArticle& article);
    // The entry selected in StrongLB ("" when none).
    QString SelectedEntry() const;

    // ---- the page's behaviour ---------------------------------------------------------
    void StrongEditKeyPress();  // Enter in StrongEdit
    void StrongLBDblClick();
    void FindStrongNumberPanelClick();

signals:
    void numberRequested(int number, bool hebrew);
    void wordRequested(const QString& word);         // a word double-clicked in the article
    void findVersesRequested(const QString& entry);  // the verses with the number listed so

public:
    // ---- controls (objectName = member name) ----------------------------------------
    QLineEdit* StrongEdit = nullptr;
    QListWidget* StrongLB = nullptr;
    QPushButton* FindStrongNumberPanel = nullptr;
    platform::THtmlView* StrongBrowser = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // numberRequested for a text that reads as a number; false when it does not.
    bool RequestNumber(const QString& text);
};

}  // namespace study
