/*
 * Takes requests for Strong's numbers and shows the articles that come back. Typed text, list
 * entries, links and double-clicked words all pass through RequestNumber, which emits
 * numberRequested when the text reads as a number. The page looks nothing up: the answer arrives
 * through ShowArticle, which also keeps the list of numbers found so far. That list in turn feeds
 * new requests and the search for verses.
 */
#include "study/widgets/strong_page.h"

#include "platform/widgets/html_view.h"
#include "platform/widgets/named.h"
#include "study/strong_lookup.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using platform::Named;

namespace study {

TStrongPage::TStrongPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StrongTab"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(6);
    StrongEdit = Named(new QLineEdit, "StrongEdit");
    StrongEdit->setPlaceholderText(QStringLiteral("7225"));  // an example the page takes in any language
    StrongLB = Named(new QListWidget, "StrongLB");
    StrongLB->setMaximumHeight(140);
    FindStrongNumberPanel = Named(new QPushButton(tr("find verses with this number")), "FindStrongNumberPanel");
    FindStrongNumberPanel->setAutoDefault(false);
    StrongBrowser = Named(new platform::THtmlView, "StrongBrowser");
    page->addWidget(StrongEdit);
    page->addWidget(StrongLB);
    page->addWidget(FindStrongNumberPanel);
    page->addWidget(StrongBrowser, 1);

    StrongEdit->installEventFilter(this);
    connect(StrongLB, &QListWidget::itemDoubleClicked, this, &TStrongPage::StrongLBDblClick);
    connect(FindStrongNumberPanel, &QPushButton::clicked, this, &TStrongPage::FindStrongNumberPanelClick);
    StrongBrowser->OnHotSpotClick = [this](platform::THtmlView&, const QString& target, bool&) {
        // not marked handled: the view's own link following still sees the target
        const QString& t = target;
        // A target "s0430" asks for Hebrew 430 and "s430" for Greek 430; one that begins with "s"
        // but holds no number after it is ignored.
        if (t.startsWith(QLatin1Char('s')))
            RequestNumber(t.mid(1));
    };
    StrongBrowser->OnMouseDouble = [this](platform::THtmlView& view, const QPoint&) {
        const QString t = view.SelText().trimmed();
        if (t.isEmpty())
            return;
        // The number reading is tried first: "H430" selected in the article requests a number,
        // while an ordinary word is passed on as wordRequested.
        if (!RequestNumber(t))
            emit wordRequested(t);
    };
}

bool TStrongPage::RequestNumber(const QString& text)
{
    // Letter marks are accepted from each source, so "G25" works typed as well as clicked. The
    // result matters to the double click alone; elsewhere text that is no number simply has no
    // effect.
    const std::optional<TStrongNumber> n = ParseStrongNumber(text, true);
    if (!n)
        return false;
    emit numberRequested(n->Number, n->Hebrew);
    return true;
}

bool TStrongPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StrongEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            StrongEditKeyPress();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TStrongPage::StrongEditKeyPress()
{
    RequestNumber(StrongEdit->text());
}

void TStrongPage::StrongLBDblClick()
{
    const QString entry = SelectedEntry();
    if (!entry.isEmpty())
        RequestNumber(entry);
}

void TStrongPage::FindStrongNumberPanelClick()
{
    // The entry goes out as listed, its leading "0" included, since that is what marks a Hebrew
    // number.
    const QString entry = SelectedEntry();
    if (!entry.isEmpty())
        emit findVersesRequested(entry);
}

QString TStrongPage::SelectedEntry() const
{
    // A list widget can have a current item that is not selected, so both are checked before its
    // text is used.
    const QListWidgetItem* item = StrongLB->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TStrongPage::ShowArticle(const TStrongArticle& article)
{
    // A number without an article changes nothing: the former page stays and the list gets no
    // entry.
    if (article.Article.isEmpty())
        return;
    StrongBrowser->LoadText(article.Page);
    // A number already listed is selected again, not added twice; "0430" and "430" differ as text
    // and so keep separate rows. Selecting a row raises no double click, hence no new request.
    for (int i = 0; i < StrongLB->count(); ++i) {
        if (StrongLB->item(i)->text().compare(article.ListEntry, Qt::CaseInsensitive) == 0) {
            StrongLB->setCurrentRow(i);
            return;
        }
    }
    StrongLB->addItem(article.ListEntry);
    StrongLB->setCurrentRow(StrongLB->count() - 1);
}

}  // namespace study
