/*
 * Stacks a clickable title line, a find bar, the page view and a row of favourite tabs in one
 * column, and turns what the reader does with them into signals. The constructor builds the
 * controls and connects the tabs, the find actions and the edit box straight to those signals,
 * while title clicks come through the event filter. Nothing is searched or opened here: the
 * receiver acts, then hands captions and the tab to select back through the setters.
 */
#include "navigation/widgets/main_view.h"
#include "platform/widgets/named.h"

#include "platform/widgets/html_view.h"
#include "platform/widgets/look.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

using platform::Named;

namespace navigation {

TMainView::TMainView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainPanel"));
    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);

    TitleLabel = Named(new QLabel, "TitleLabel");
    // Keeps a caption that happens to contain tags from being rendered as rich text.
    TitleLabel->setTextFormat(Qt::PlainText);
    TitleLabel->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so eventFilter watches the label and emits titleClicked.
    TitleLabel->installEventFilter(this);

    SearchToolbar = Named(new QToolBar, "SearchToolbar");
    SearchToolbar->setIconSize(QSize(18, 18));
    SearchInWindowPanel = Named(new QLabel(tr("Find in page:")), "SearchInWindowPanel");
    SearchEdit = Named(new QLineEdit, "SearchEdit");
    SearchEdit->setMaximumWidth(280);
    SearchEdit->setClearButtonEnabled(true);
    TBSearchBackward = Named(new QAction(tr("Find previous"), this), "TBSearchBackward");
    TBSearchBackward->setIcon(platform::look::Icon(QStringLiteral("go-up"), QStringLiteral("find-prev")));
    TBSearchForward = Named(new QAction(tr("Find next"), this), "TBSearchForward");
    TBSearchForward->setIcon(platform::look::Icon(QStringLiteral("go-down"), QStringLiteral("find-next")));
    SearchToolbar->addWidget(SearchInWindowPanel);
    SearchToolbar->addWidget(SearchEdit);
    SearchToolbar->addActions({TBSearchBackward, TBSearchForward});
    SearchToolbar->hide();

    Browser = Named(new platform::THtmlView, "Browser");
    Browser->setFrameShape(QFrame::NoFrame);
    Browser->setContextMenuPolicy(Qt::CustomContextMenu);

    BibleTabs = Named(new QTabBar, "BibleTabs");
    BibleTabs->setShape(QTabBar::RoundedSouth);
    BibleTabs->setDrawBase(false);
    BibleTabs->setExpanding(false);
    BibleTabs->setElideMode(Qt::ElideRight);
    BibleTabs->setUsesScrollButtons(true);
    // The remainder makes the tenth caption Ctrl-0: k = 9 gives Ctrl-9 at index 8, k = 10 gives
    // Ctrl-0 at index 9. The tab added after the loop gets index 10, so there are as many tabs as
    // SetFavoriteTabs has captions.
    for (int k = 1; k <= 10; ++k)
        BibleTabs->addTab(QStringLiteral("Ctrl-%1").arg(k % 10));
    BibleTabs->addTab(QStringLiteral("***"));

    panel->addWidget(TitleLabel);
    panel->addWidget(SearchToolbar);
    panel->addWidget(Browser, 1);
    panel->addWidget(BibleTabs);

    // The sheet is looked up by object name, so the controls must be named before this loop.
    for (QWidget* w :
         {static_cast<QWidget*>(TitleLabel), static_cast<QWidget*>(BibleTabs), static_cast<QWidget*>(SearchToolbar)})
        w->setStyleSheet(platform::look::StyleSheetFor(w->objectName()));

    // tabBarClicked also fires for the tab already selected, which currentChanged would not, and
    // it passes -1 for a click beside the tabs.
    connect(BibleTabs, &QTabBar::tabBarClicked, this, &TMainView::favoriteTabClicked);
    connect(TBSearchForward, &QAction::triggered, this, &TMainView::findForward);
    connect(TBSearchBackward, &QAction::triggered, this, &TMainView::findBackward);
    connect(SearchEdit, &QLineEdit::returnPressed, this, &TMainView::findForward);
}

bool TMainView::eventFilter(QObject* watched, QEvent* event)
{
    // The release is consumed here, so the label does not handle it as well.
    if (watched == TitleLabel && event->type() == QEvent::MouseButtonRelease) {
        emit titleClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TMainView::SetTitle(const QString& caption, const QString& hint)
{
    TitleLabel->setText(caption);
    TitleLabel->setToolTip(hint);
    QFont bold = TitleLabel->font();
    bold.setBold(true);
    TitleLabel->setFont(bold);
}

void TMainView::SetFavoriteTabs(const std::array<QString, 11>& captions)
{
    // Stops at the shorter of the two, so neither the array nor the tab bar is indexed past its
    // end.
    for (int k = 0; k < int(captions.size()) && k < BibleTabs->count(); ++k)
        BibleTabs->setTabText(k, captions[k]);
}

void TMainView::SelectFavoriteTab(int index)
{
    const QSignalBlocker block(BibleTabs);
    // With eleven tabs an index of 15 selects tab 10, the last.
    BibleTabs->setCurrentIndex(qMin(index, BibleTabs->count() - 1));
}

}  // namespace navigation
