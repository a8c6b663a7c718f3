/*
 * Shows a commentary's page for a chapter beneath a chooser of modules. The caller fills the
 * chooser and passes in finished pages; it hears of the reader's choices and clicks through
 * signals, so nothing is looked up here. Selections made by code are kept silent, which stops them
 * from coming back to the caller as a choice of the reader.
 */
#include "study/widgets/comments_page.h"

#include "platform/widgets/html_view.h"
#include "platform/widgets/named.h"
#include "study/commentary.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

using platform::Named;

namespace study {

TCommentsPage::TCommentsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CommentsTab"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(6);
    CommentsCB = Named(new QComboBox, "CommentsCB");
    CommentsCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CommentsCB->setMinimumContentsLength(10);
    CommentsBrowser = Named(new platform::THtmlView, "CommentsBrowser");
    page->addWidget(CommentsCB);
    page->addWidget(CommentsBrowser, 1);

    connect(CommentsCB, &QComboBox::currentIndexChanged, this, &TCommentsPage::chooserChanged);
    CommentsBrowser->OnHotSpotClick = [this](platform::THtmlView&, const QString& target, bool& handled) {
        // a passage of the module on screen: the window reads it as a typed address
        handled = true;
        emit linkClicked(target);
    };
}

void TCommentsPage::SetChooser(const QStringList& items, int index)
{
    // Clearing, filling and selecting can each change the current index, and each change would
    // otherwise go out as chooserChanged.
    const QSignalBlocker quiet(CommentsCB);
    CommentsCB->clear();
    CommentsCB->addItems(items);
    CommentsCB->setCurrentIndex(index);
}

void TCommentsPage::SelectItem(int index)
{
    const QSignalBlocker quiet(CommentsCB);
    CommentsCB->setCurrentIndex(index);
}

int TCommentsPage::SelectedItem() const
{
    return CommentsCB->currentIndex();
}

void TCommentsPage::ShowPage(const TCommentaryPage& page)
{
    CommentsBrowser->SetBaseFolder(page.BaseFolder);
    CommentsBrowser->SetCharSet(page.Charset);
    if (!page.HasNotes) {
        // Text may be unset, and calling an empty std::function throws; the line shown is then
        // blank.
        const QString line = Text ? Text(QStringLiteral("CommentaryHasNoNotes")) : QString();
        CommentsBrowser->LoadLines({QStringLiteral("<p><i>%1</i>").arg(line.toHtmlEscaped())});
        return;
    }
    CommentsBrowser->LoadLines(page.Lines);
    // The top is the fallback: a ViewAnchor of 0, or one with no anchor on the page, leaves the
    // view there.
    CommentsBrowser->ScrollToTop();
    if (page.ViewAnchor > 0)
        GoToVerse(page.ViewAnchor);
}

void TCommentsPage::GoToVerse(int verse)
{
    if (verse > 0)
        CommentsBrowser->GoToAnchor(QString::number(verse));
}

}  // namespace study
