/*
 * Builds the search side page and turns what the reader does there into signals; the search itself
 * runs outside the class. Find, or Enter in the query box, emits findRequested; a listener can
 * then read Query, Boxes, PageSize and ChosenBooks and hand the outcome back through ShowProgress
 * and ShowResults. Page keys in the result view take two steps: key down stores the scroll
 * position, and key up compares it to decide whether to ask for another page.
 */
#include "navigation/widgets/search_page.h"
#include "platform/widgets/named.h"

#include "platform/widgets/html_view.h"
#include "platform/widgets/look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

using platform::Named;

namespace navigation {

TSearchPage::TSearchPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SearchTab"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(6);

    SearchBoxPanel = Named(new QWidget, "SearchBoxPanel");
    auto* grid = new QGridLayout(SearchBoxPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(5);
    SearchCB = Named(new QComboBox, "SearchCB");
    SearchCB->setEditable(true);
    // Enter adds nothing to the list by itself; RememberQuery inserts the entries, so the latest
    // one stands on top.
    SearchCB->setInsertPolicy(QComboBox::NoInsert);
    SearchCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    SearchCB->setMinimumContentsLength(8);
    CBQty = Named(new QComboBox, "CBQty");
    CBQty->addItems({QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                     QStringLiteral("*")});
    CBList = Named(new QComboBox, "CBList");
    CBList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBList->setMinimumContentsLength(8);
    FindButton = Named(new QPushButton(tr("Find")), "FindButton");
    // In a dialog an auto-default button also reacts to Enter, and Enter in the query box already
    // starts the search through returnPressed.
    FindButton->setDefault(false);
    FindButton->setAutoDefault(false);
    SearchOptionsButton = Named(new QPushButton(QStringLiteral("<")), "SearchOptionsButton");
    SearchOptionsButton->setFixedWidth(28);
    SearchOptionsButton->setAutoDefault(false);
    CBAll = Named(new QCheckBox(tr("results contain at least one word")), "CBAll");
    CBPhrase = Named(new QCheckBox(tr("words should follow the given order")), "CBPhrase");
    CBParts = Named(new QCheckBox(tr("search for whole words")), "CBParts");
    CBCase = Named(new QCheckBox(tr("case sensitive search")), "CBCase");
    CBAccents = Named(new QCheckBox(tr("ignore accents")), "CBAccents");
    CBExactPhrase = Named(new QCheckBox(tr("exact phrase matching")), "CBExactPhrase");
    SearchLabel = Named(new QLabel, "SearchLabel");
    SearchLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    SearchLabel->setTextFormat(Qt::PlainText);
    SearchLabel->setStyleSheet(platform::look::StyleSheetFor(SearchLabel->objectName()));

    grid->addWidget(SearchCB, 0, 0, 1, 2);
    grid->addWidget(CBQty, 0, 2);
    grid->addWidget(CBList, 1, 0);
    grid->addWidget(SearchOptionsButton, 1, 1);
    grid->addWidget(FindButton, 1, 2);
    grid->addWidget(CBAll, 2, 0, 1, 3);
    grid->addWidget(CBPhrase, 3, 0, 1, 3);
    grid->addWidget(CBParts, 4, 0, 1, 3);
    grid->addWidget(CBCase, 5, 0, 1, 3);
    grid->addWidget(CBAccents, 6, 0, 1, 3);
    grid->addWidget(CBExactPhrase, 7, 0, 1, 3);
    grid->addWidget(SearchLabel, 8, 0, 1, 3);
    grid->setColumnStretch(0, 1);

    SearchBrowser = Named(new platform::THtmlView, "SearchBrowser");
    page->addWidget(SearchBoxPanel);
    page->addWidget(SearchBrowser, 1);

    connect(FindButton, &QPushButton::clicked, this, &TSearchPage::findRequested);
    // Enter in the query box starts the search. The box, not its line edit, has the
    // keyboard focus and hands keys to the line edit directly (past any event filter):
    // the line edit's own signal is what a real keyboard reaches.
    connect(SearchCB->lineEdit(), &QLineEdit::returnPressed, this, &TSearchPage::findRequested);
    // activated comes only from the reader's choice, so setting the page size from code emits no
    // pageSizeChanged.
    connect(CBQty, qOverload<int>(&QComboBox::activated), this, &TSearchPage::pageSizeChanged);
    // clicked, unlike toggled, does not fire on setChecked, so checking this box from code leaves
    // the other boxes alone.
    connect(CBExactPhrase, &QCheckBox::clicked, this, &TSearchPage::ExactPhraseClick);
    connect(SearchOptionsButton, &QPushButton::clicked, this, &TSearchPage::ToggleOptions);
    // toggled also fires on setChecked, so the tips stay right when ExactPhraseClick clears the
    // boxes.
    const std::array<QCheckBox*, 4> boxes = OptionBoxes();
    for (int i = 0; i < int(boxes.size()); ++i)
        connect(boxes[std::size_t(i)], &QCheckBox::toggled, this, [this, i] { ShowOptionCaption(i); });

    SearchBrowser->OnHotSpotClick = [this](platform::THtmlView&, const QString& target, bool& handled) {
        handled = true;
        emit resultLinkClicked(target);
    };
    SearchBrowser->OnKeyDown = [this](platform::THtmlView& view, int&, Qt::KeyboardModifiers) {
        m_scrollOnKeyDown = view.verticalScrollBar()->value();
    };
    SearchBrowser->OnKeyUp = [this](platform::THtmlView& view, int& key, Qt::KeyboardModifiers) {
        // the view did not move on the key and stands at its end (its top for Page Up);
        // a key that only moved the text cursor inside the view turns no page
        const QScrollBar* bar = view.verticalScrollBar();
        const bool down = key == Qt::Key_PageDown;
        // (the text cursor on the last line, or the first, counts as the end, or the top)
        QTextCursor cursor = view.textCursor();
        // textCursor() hands out a copy, so the trial move by one line leaves the visible cursor
        // where it is; false means there is no line further on. A page that fits the view has its
        // minimum equal to its maximum and stands at both edges at once.
        const bool edge = down ? bar->value() == bar->maximum() || !cursor.movePosition(QTextCursor::Down)
                               : bar->value() == bar->minimum() || !cursor.movePosition(QTextCursor::Up);
        // A Page Down that scrolls from 300 to a maximum of 400 gives false here, as 400 differs
        // from the stored 300; the next one starts and ends at 400 and gives true.
        const bool atEdge = bar->value() == m_scrollOnKeyDown && edge;
        const TPageTurn turn = PageTurnOnKey(key, atEdge, m_resultsPage);
        if (turn.Page > 0)
            emit pageTurnRequested(turn.Page, turn.ToEnd);
    };
}

std::array<QCheckBox*, 4> TSearchPage::OptionBoxes() const
{
    // The order is fixed: place i here belongs to m_notCaptions[i], so SetOptionCaptions must get
    // its four texts in this order.
    return {CBParts, CBAll, CBCase, CBPhrase};
}

QString TSearchPage::Query() const
{
    return SearchCB->currentText();
}

void TSearchPage::SetQuery(const QString& text)
{
    SearchCB->setEditText(text);
}

TSearchBoxes TSearchPage::Boxes() const
{
    TSearchBoxes b;
    b.AtLeastOneWord = CBAll->isChecked();
    b.InOrder = CBPhrase->isChecked();
    b.WholeWords = CBParts->isChecked();
    b.CaseSensitive = CBCase->isChecked();
    b.IgnoreAccents = CBAccents->isChecked();
    b.ExactPhrase = CBExactPhrase->isChecked();
    return b;
}

int TSearchPage::PageSize() const
{
    return ResultsPageSizeOf(CBQty->currentText());
}

engine::TBookSet TSearchPage::ChosenBooks() const
{
    const int i = CBList->currentIndex();
    return i >= 0 && i < m_rangeBooks.size() ? m_rangeBooks.at(i) : engine::TBookSet();
}

void TSearchPage::RememberQuery(const QString& query)
{
    // Saved first, because the steps below overwrite the edit field; setCurrentIndex(-1) empties
    // it.
    const QString typed = SearchCB->currentText();
    const QSignalBlocker block(SearchCB);
    // MatchFixedString alone ignores case; with the second flag "Light" and "light" stay separate
    // entries. In a list a, b, c the query b gives b, a, c.
    const int existing = SearchCB->findText(query, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (existing >= 0)
        SearchCB->removeItem(existing);
    SearchCB->insertItem(0, query);
    SearchCB->setCurrentIndex(-1);
    SearchCB->setEditText(typed);
}

void TSearchPage::SetRanges(const QList<TSearchRange>& ranges)
{
    // Captions and book sets are rebuilt in step, since ChosenBooks uses one index for both;
    // blocked signals keep listeners from seeing the chooser half filled.
    const QSignalBlocker block(CBList);
    CBList->clear();
    m_rangeBooks.clear();
    for (const TSearchRange& r : ranges) {
        CBList->addItem(r.Caption);
        m_rangeBooks.append(r.Books);
    }
    CBList->setCurrentIndex(ranges.isEmpty() ? -1 : 0);
}

void TSearchPage::SelectRange(int index)
{
    if (index >= 0 && index < CBList->count())
        CBList->setCurrentIndex(index);
}

void TSearchPage::ShowProgress(const QString& text)
{
    SearchLabel->setText(text);
}

void TSearchPage::ShowResults(const QString& html, int page, int charset)
{
    // The key-up handler passes this number to PageTurnOnKey as the page being read, so it must
    // match the html loaded below. The focus moves to the view so that the page keys reach its
    // handlers.
    m_resultsPage = page;
    SearchBrowser->SetCharSet(charset);
    SearchBrowser->LoadText(html);
    SearchBrowser->ScrollToTop();
    SearchBrowser->setFocus();
}

void TSearchPage::ScrollResultsToEnd()
{
    // Call this after ShowResults, which loads the page and scrolls it to the top.
    SearchBrowser->GoToAnchor(EndOfResultsAnchor);
}

void TSearchPage::SetOptionCaptions(const std::array<QString, 4>& notCaptions)
{
    m_notCaptions = notCaptions;
    for (std::size_t i = 0; i < m_notCaptions.size(); ++i)
        ShowOptionCaption(int(i));
}

void TSearchPage::ShowOptionCaption(int box)
{
    // A box keeps the caption that its check mark makes true; what the search does while
    // it is clear is its tip (a clear "search for whole words" searches parts of words
    // too, and a caption that said so beside a clear box would read backwards).
    const std::size_t i = std::size_t(box);
    QCheckBox* b = OptionBoxes()[i];
    b->setToolTip(b->isChecked() ? b->text() : m_notCaptions[i]);
}

void TSearchPage::ExactPhraseClick()
{
    // The click arrives after the mark has changed, so this is the new state: unchecking restores
    // nothing. CBAccents is not in the list below and keeps its mark.
    if (!CBExactPhrase->isChecked())
        return;
    for (QCheckBox* b : {CBAll, CBPhrase, CBParts, CBCase})
        b->setChecked(false);
}

bool TSearchPage::OptionsShown() const
{
    // isVisible() would be false whenever the page itself is not on screen, so the box's own
    // hidden flag is asked. One box can answer for all six because ToggleOptions switches them
    // together.
    return !CBAll->isHidden();
}

void TSearchPage::ToggleOptions()
{
    const bool show = !OptionsShown();
    for (QCheckBox* b : {CBAll, CBPhrase, CBParts, CBCase, CBAccents, CBExactPhrase})
        b->setVisible(show);
    SearchOptionsButton->setText(show ? QStringLiteral("<") : QStringLiteral(">"));
    SearchCB->setFocus();
}

}  // namespace navigation
