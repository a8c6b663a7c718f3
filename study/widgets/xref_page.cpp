/*
 * Shows prepared cross-reference lines in one HTML view that fills the widget, and passes a
 * clicked link on as a signal without following it.
 */
#include "study/widgets/xref_page.h"

#include "platform/widgets/html_view.h"
#include "platform/widgets/named.h"
#include "study/cross_references.h"

#include <QVBoxLayout>

using platform::Named;

namespace study {

TXRefPage::TXRefPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("XRefTab"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(6);
    XRefBrowser = Named(new platform::THtmlView, "XRefBrowser");
    page->addWidget(XRefBrowser, 1);
    XRefBrowser->OnHotSpotClick = [this](platform::THtmlView&, const QString& target, bool& handled) {
        handled = true;
        emit linkClicked(target);
    };
}

void TXRefPage::ShowPage(const TCrossReferencePage& page, int charset)
{
    // The charset goes in before the lines, whose 8-bit parts are read in it; scrolling comes
    // last, so it acts on the new page.
    XRefBrowser->SetCharSet(charset);
    XRefBrowser->LoadLines(page.Lines);
    XRefBrowser->ScrollToTop();
}

}  // namespace study
