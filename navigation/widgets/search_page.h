#pragma once
// TSearchPage: the "Search" side page — the query box, the page size, the range
// chooser, the Find button, the option boxes, the progress line and the result view.
// It owns its controls (their object names are the interface language's keys; the
// page itself is "SearchTab") and tells the window what the reader asks for through
// its signals; the window runs the search and hands back what the page shows.
#include "navigation/search_results.h"

#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace platform {
class THtmlView;
}

namespace navigation {

class TSearchPage : public QWidget {
    Q_OBJECT

public:
    explicit TSearchPage(QWidget* parent = nullptr);

    // ---- what the reader chose --------------------------------------------------------
    QString Query() const;  // the query box's text as typed
    void SetQuery(const QString& text);
    TSearchBoxes Boxes() const;
    int PageSize() const;                  // hits per page of CBQty
    engine::TBookSet ChosenBooks() const;  // the book set of the range chosen (none without ranges)

    // ---- what the window shows here ---------------------------------------------------
    // The query goes to the top of the query box's list (an equal entry moves there).
    void RememberQuery(const QString& query);
    // The range chooser's entries; the first is selected.
    void SetRanges(const QList<TSearchRange>& ranges);
    // The progress line.
    void ShowProgress(const QString& text);
    // A result page (its number for the page keys) in the result view, which takes the focus.
    void ShowResults(const QString& html, int page, int charset);
    int ResultsPage() const { return m_resultsPage; }
    // Scrolls the result view to the end of the page shown.
    void ScrollResultsToEnd();

    // What the option boxes mean when clear (their captions say what they mean when
    // checked): each box's tip says what the search does in its present state.
    void SetOptionCaptions(const std::array<QString, 4>& notCaptions);
    void SelectRange(int index);

    // ---- the page's own behaviour -----------------------------------------------------
    // An exact phrase clears the other option boxes (they may be checked again).
    void ExactPhraseClick();
    // Shows or hides the option boxes (">" while hidden, "<" while shown).
    void ToggleOptions();
    bool OptionsShown() const;

signals:
    void findRequested();                           // FindButton, Enter in SearchCB
    void pageSizeChanged();                         // CBQty
    void resultLinkClicked(const QString& target);  // a link of SearchBrowser
    void pageTurnRequested(int page, bool toEnd);   // Page Down / Page Up at an edge of SearchBrowser

public:
    // ---- controls (objectName = member name) ----------------------------------------
    QWidget* SearchBoxPanel = nullptr;
    QComboBox* SearchCB = nullptr;
    QComboBox* CBQty = nullptr;
    QComboBox* CBList = nullptr;
    QPushButton* FindButton = nullptr;
    QPushButton* SearchOptionsButton = nullptr;
    QCheckBox* CBAll = nullptr;
    QCheckBox* CBPhrase = nullptr;
    QCheckBox* CBParts = nullptr;
    QCheckBox* CBCase = nullptr;
    QCheckBox* CBAccents = nullptr;  // letters match whatever accents they carry
    QCheckBox* CBExactPhrase = nullptr;
    QLabel* SearchLabel = nullptr;
    platform::THtmlView* SearchBrowser = nullptr;

private:
    void ShowOptionCaption(int box);
    std::array<QCheckBox*, 4> OptionBoxes() const;

    QList<engine::TBookSet> m_rangeBooks;
    int m_resultsPage = 1;
    int m_scrollOnKeyDown = -1;
    // per option box (CBParts, CBAll, CBCase, CBPhrase): caption when checked, when clear
    std::array<QString, 4> m_notCaptions;
};

}  // namespace navigation
