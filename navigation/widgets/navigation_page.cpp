/*
 * Builds a side page with a passage box above history and bookmark lists, and reports clicks, keys
 * and edits in them as signals. Most of these signals carry no row or text, so the receiver reads
 * the current state back through BookRow, ChapterRow, HistoryRow, BookmarkRow or Address. It then
 * fills the lists through the setters, several of which block the control's signals so that a
 * change by the program is not taken for one by the reader. A flag shared by the address box and
 * the window records whether the lists or the typed text give the passage. Keys and double clicks
 * without a suitable widget signal go through the event filter.
 */
#include "navigation/widgets/navigation_page.h"
#include "platform/widgets/named.h"

#include "navigation/widgets/chooser_list.h"
#include "platform/widgets/look.h"
#include "shell/dispatcher.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using platform::Named;

namespace navigation {

namespace {

// Passing owner to the layout's constructor installs the layout on that widget, so owner must not
// have one yet. The one margin is used on all four sides.
QVBoxLayout* Column(QWidget* owner, int margin, int spacing)
{
    auto* l = new QVBoxLayout(owner);
    l->setContentsMargins(margin, margin, margin, margin);
    l->setSpacing(spacing);
    return l;
}

}  // namespace

TNavigationPage::TNavigationPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GoTab"));
    auto* page = Column(this, 0, 0);

    Splitter2 = Named(new QSplitter(Qt::Vertical), "Splitter2");
    // Neither part can be dragged down to nothing.
    Splitter2->setChildrenCollapsible(false);
    Splitter2->setHandleWidth(5);

    Panel2 = Named(new QWidget, "Panel2");
    auto* p2 = Column(Panel2, 6, 0);
    GroupBox1 = Named(new QGroupBox(tr("Passage")), "GroupBox1");
    auto* grid = new QGridLayout(GroupBox1);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(5);

    BooksCB = Named(new QComboBox, "BooksCB");
    // The width follows the minimum length set below, ten characters, not the longest module name,
    // so a long name does not force the side page wider.
    BooksCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    BooksCB->setMinimumContentsLength(10);
    BooksCB->setMaxVisibleItems(24);
    // The members are plain QListWidget pointers; these locals keep the TChooserList type, which
    // is needed further down to set OnKeyboardChoice.
    auto* books = Named(new TChooserList, "BookLB");
    auto* chapters = Named(new TChooserList, "ChapterLB");
    BookLB = books;
    ChapterLB = chapters;
    ChapterLB->setFixedWidth(56);
    GoEdit = Named(new QLineEdit, "GoEdit");
    GoEdit->setPlaceholderText(tr("Gen 1:1"));
    GoEdit->setClearButtonEnabled(true);
    HelperButton = Named(new QPushButton(QStringLiteral("?")), "HelperButton");
    HelperButton->setFixedWidth(28);
    AddressOKButton = Named(new QPushButton(tr("OK")), "AddressOKButton");
    AddressOKButton->setFixedWidth(56);

    auto* goRow = new QHBoxLayout;
    goRow->setSpacing(3);
    goRow->addWidget(GoEdit, 1);
    goRow->addWidget(HelperButton);
    grid->addWidget(BooksCB, 0, 0, 1, 2);
    grid->addWidget(BookLB, 1, 0);
    grid->addWidget(ChapterLB, 1, 1);
    grid->addLayout(goRow, 2, 0);
    grid->addWidget(AddressOKButton, 2, 1);
    // Only the row with the two lists grows when the box gets taller.
    grid->setRowStretch(1, 1);
    p2->addWidget(GroupBox1);

    HistoryBookmarkPages = Named(new QTabWidget, "HistoryBookmarkPages");
    HistoryBookmarkPages->setDocumentMode(true);
    HistoryTab = Named(new QWidget, "HistoryTab");
    auto* h = Column(HistoryTab, 4, 4);
    HistoryLB = Named(new QListWidget, "HistoryLB");
    h->addWidget(HistoryLB);
    BookmarksTab = Named(new QWidget, "BookmarksTab");
    auto* b = Column(BookmarksTab, 4, 4);
    BookmarksLB = Named(new QListWidget, "BookmarksLB");
    BookmarkLabel = Named(new QLabel, "BookmarkLabel");
    BookmarkLabel->setWordWrap(true);
    BookmarkLabel->setMinimumHeight(36);
    BookmarkLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    b->addWidget(BookmarksLB, 1);
    b->addWidget(BookmarkLabel);
    HistoryBookmarkPages->addTab(HistoryTab, tr("History"));
    HistoryBookmarkPages->addTab(BookmarksTab, tr("Bookmarks"));

    auto* lower = new QWidget;
    auto* lowerLayout = Column(lower, 6, 0);
    lowerLayout->addWidget(HistoryBookmarkPages);

    Splitter2->addWidget(Panel2);
    Splitter2->addWidget(lower);
    // the passage box keeps the height it was given (the saved Panel2Height) when the
    // window grows or shrinks; the history and bookmarks take the rest
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    // The splitter takes these as proportions: the passage box starts with about three fifths of
    // the height, whatever the window's real size.
    Splitter2->setSizes({420, 280});
    page->addWidget(Splitter2);
    for (QWidget* w : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(BookmarkLabel)})
        w->setStyleSheet(platform::look::StyleSheetFor(w->objectName()));

    // activated fires only when the user picks an entry, not when SetModules or SelectModule
    // changes the index.
    connect(BooksCB, qOverload<int>(&QComboBox::activated), this, &TNavigationPage::moduleChosen);
    connect(BookLB, &QListWidget::itemClicked, this, [this] { emit bookChosen(); });
    connect(ChapterLB, &QListWidget::itemClicked, this, [this] { emit chapterChosen(); });
    // a row reached with the keyboard is a choice just like a click
    books->OnKeyboardChoice = [this] { emit bookChosen(); };
    chapters->OnKeyboardChoice = [this] { emit chapterChosen(); };
    connect(AddressOKButton, &QPushButton::clicked, this, &TNavigationPage::addressConfirmed);
    connect(GoEdit, &QLineEdit::returnPressed, this, &TNavigationPage::addressEntered);
    // textChanged fires for SetAddress as well as for typing, so either one hands the passage over
    // to the box. Only SetUseChoosers(true) gives it back to the lists.
    connect(GoEdit, &QLineEdit::textChanged, this, [this] { m_useChoosers = false; });
    connect(HelperButton, &QPushButton::clicked, this, &TNavigationPage::helperClicked);
    // A double click emits historyClicked for its first click before historyActivated, so the
    // answer to the first must not destroy the item; ShowHistory takes care of that.
    connect(HistoryLB, &QListWidget::itemClicked, this, [this] { emit historyClicked(); });
    connect(HistoryLB, &QListWidget::itemDoubleClicked, this, [this] { emit historyActivated(); });
    connect(BookmarksLB, &QListWidget::itemClicked, this, [this] { emit bookmarkClicked(); });
    connect(BookmarksLB, &QListWidget::itemDoubleClicked, this, [this] { emit bookmarkActivated(); });
    // the text under the list is the selected bookmark's, also when the keys select it
    connect(BookmarksLB, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1, as when the list is cleared, has no item to read, so the label keeps its text
        // until the caller sets it.
        if (row >= 0)
            BookmarkLabel->setText(BookmarksLB->item(row)->text());
    });
    connect(Splitter2, &QSplitter::splitterMoved, this, [this] { emit splitterMoved(); });
    GoEdit->installEventFilter(this);
    HistoryLB->installEventFilter(this);
    BookmarksLB->installEventFilter(this);
}

// Sees the events of the address box and of the history and bookmark lists before they do.
// Returning true stops an event there; the other paths let the control handle it too. The casts to
// QKeyEvent are valid only because the event type is tested first.
bool TNavigationPage::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == GoEdit && type == QEvent::MouseButtonDblClick) {
        emit addressEntered();
        // The event goes on to the edit box, which still does its own double-click selection.
        return false;
    }
    if (watched == HistoryLB && (type == QEvent::KeyRelease || type == QEvent::KeyPress)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Delete acts on release and Enter on press. The Enter press is consumed, so the list does
        // not process it a second time.
        if (type == QEvent::KeyRelease && key == Qt::Key_Delete) {
            emit historyDeleteRequested();
        } else if (type == QEvent::KeyPress && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            emit historyActivated();
            return true;
        }
    }
    if (watched == BookmarksLB && type == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        emit bookmarkDeleteRequested();
    return QWidget::eventFilter(watched, event);
}

void TNavigationPage::SetModules(const QStringList& items, int index)
{
    // Filling an empty combo box selects its first entry by itself, so the wanted index, which may
    // be -1, is set last, and the steps in between stay silent.
    const QSignalBlocker block(BooksCB);
    BooksCB->clear();
    BooksCB->addItems(items);
    BooksCB->setCurrentIndex(index);
}

void TNavigationPage::SelectModule(const QString& text)
{
    const QSignalBlocker block(BooksCB);
    // findText gives -1 for an unknown text, which clears the selection.
    BooksCB->setCurrentIndex(BooksCB->findText(text));
}

// The book list is not refilled here, so it must already hold the books of the module shown; a row
// outside it leaves the selection as it was. The chapter list is rebuilt each time, because the
// chapters depend on the book.
void TNavigationPage::ShowPlace(const shell::TNavigationSync& sync)
{
    SelectModule(sync.BibleName);
    {
        const QSignalBlocker block(BookLB);
        if (sync.BookRow >= 0 && sync.BookRow < BookLB->count())
            BookLB->setCurrentRow(sync.BookRow);
    }
    const QSignalBlocker block(ChapterLB);
    ChapterLB->clear();
    ChapterLB->addItems(sync.ChapterLabels);
    ChapterLB->setCurrentRow(sync.ChapterRow);
}

void TNavigationPage::SetBooks(const QStringList& names)
{
    // The blocker silences the list widget only; its model still tells the view about the new
    // rows, so the display stays correct.
    const QSignalBlocker block(BookLB);
    BookLB->clear();
    BookLB->addItems(names);
    if (BookLB->count() > 0)
        BookLB->setCurrentRow(0);
}

void TNavigationPage::SetChapterLabels(const QStringList& labels)
{
    const QSignalBlocker block(ChapterLB);
    ChapterLB->clear();
    ChapterLB->addItems(labels);
    if (ChapterLB->count() > 0)
        ChapterLB->setCurrentRow(0);
}

void TNavigationPage::SelectPassage(int bookRow, int chapterRow)
{
    const QSignalBlocker blockBooks(BookLB);
    const QSignalBlocker blockChapters(ChapterLB);
    BookLB->setCurrentRow(bookRow);
    ChapterLB->setCurrentRow(chapterRow);
    // With three chapters, chapterRow 7 selects nothing, currentRow() gives -1 and row 0 is taken
    // instead. The book row has no such fallback.
    if (ChapterLB->currentRow() < 0 && ChapterLB->count() > 0)
        ChapterLB->setCurrentRow(0);
}

int TNavigationPage::BookRow() const
{
    return BookLB->currentRow();
}
int TNavigationPage::ChapterRow() const
{
    return ChapterLB->currentRow();
}

void TNavigationPage::ShowHistory(const QStringList& texts, int selected)
{
    const QSignalBlocker block(HistoryLB);
    // the same entries keep their items (a click on one of them may still be under way)
    bool same = HistoryLB->count() == texts.size();
    // Stops at the first difference. The counts are equal whenever the loop runs, so item(i)
    // exists for each i.
    for (int i = 0; same && i < texts.size(); ++i)
        same = HistoryLB->item(i)->text() == texts.at(i);
    if (!same) {
        HistoryLB->clear();
        HistoryLB->addItems(texts);
    }
    HistoryLB->setCurrentRow(selected >= 0 && selected < HistoryLB->count() ? selected : -1);
}

int TNavigationPage::HistoryRow() const
{
    return HistoryLB->currentRow();
}

void TNavigationPage::ShowBookmarks(const QStringList& texts, const QString& label)
{
    // Signals are not blocked here, so a row change can reach the handler that writes the label;
    // the label is therefore set last. No bookmark is selected afterwards.
    BookmarksLB->clear();
    BookmarksLB->addItems(texts);
    BookmarkLabel->setText(label);
}

void TNavigationPage::InsertBookmark(const QString& text)
{
    // The rows below move down by one: with row 2 selected, BookmarkRow() gives 3 afterwards for
    // the same bookmark.
    BookmarksLB->insertItem(0, text);
}

void TNavigationPage::RemoveBookmark(int row, int select, const QString& label)
{
    // takeItem hands the item over to the caller, so it must be deleted here. select counts rows
    // after the removal: when the last of three goes, the new last row is 1.
    delete BookmarksLB->takeItem(row);
    BookmarksLB->setCurrentRow(select);
    // the label follows the list: the bookmark selected now, or nothing when none is left
    BookmarkLabel->setText(select >= 0 ? label : QString());
}

int TNavigationPage::BookmarkRow() const
{
    return BookmarksLB->currentRow();
}

void TNavigationPage::SetBookmarkLabel(const QString& label)
{
    BookmarkLabel->setText(label);
}

QString TNavigationPage::Address() const
{
    return GoEdit->text();
}

void TNavigationPage::SetAddress(const QString& text)
{
    // A text that differs from the present one clears m_useChoosers through textChanged. To show
    // an address while the lists stay in charge, call SetUseChoosers(true) after this, not before.
    GoEdit->setText(text);
}

}  // namespace navigation
