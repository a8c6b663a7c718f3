/*
 * Shows recorded pages on a white sheet inside a scroll area, at a scale that is either fitted or
 * picked by clicks. SetPages stores the pages and resets page and fit; changes of scale and size
 * then go through PreviewBoxResize, which computes m_geometry, sizes the nested panels from it and
 * writes the resulting scale back to m_zoom. Painting reads that state only: the inner paint box
 * passes its events to the preview, which maps the current recording onto the box. Turning a page
 * needs just a repaint, while zooming needs the layout first and the scroll position after it.
 */
#include "personal/widgets/print_preview.h"

#include "platform/widgets/named.h"

#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

using platform::Named;

namespace personal {

namespace {

// PB1: hands its painting and mouse presses to the preview.
class TPaintBox : public QWidget {
public:
    TPaintBox(TPrintPreview* preview, QWidget* parent) : QWidget(parent), m_preview(preview) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        m_preview->PB1Paint(painter, event->rect());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_preview->PB1MouseDown(event->button(), event->position().toPoint());
        event->accept();
    }
    // Accepted so that the release, like the press, does not travel on to the parent widgets.
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

private:
    // Not owned: the box lies inside the preview's own widget tree and is destroyed with it.
    TPrintPreview* m_preview;
};

}  // namespace

TPrintPreview::TPrintPreview(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("PreviewBox"));
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Button);
    // The scroll area must not size ContainPanel itself, since PreviewBoxResize does so from the
    // computed geometry.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ContainPanel = Named(new QFrame, "ContainPanel");
    ContainPanel->setBackgroundRole(QPalette::Shadow);
    ContainPanel->setAutoFillBackground(true);
    PagePanel = Named(new QFrame(ContainPanel), "PagePanel");
    PagePanel->setStyleSheet(QStringLiteral("background: white;"));
    PB1 = Named(new TPaintBox(this, PagePanel), "PB1");
    PB1->setCursor(Qt::PointingHandCursor);
    setWidget(ContainPanel);
    // the bars track the thumb while it is dragged
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Sizes here are in the dots of the recorded pages, at the two resolutions, not in screen pixels.
TPaperMetrics TPrintPreview::Paper() const
{
    return {m_pages.ResolutionX, m_pages.ResolutionY, m_pages.PaperSize, m_pages.PrintableOffset};
}

void TPrintPreview::SetPages(const platform::TPreviewPages& pages)
{
    m_pages = pages;
    m_fitHeight = true;
    m_page = 0;
    PreviewBoxResize();
    PB1->update();
}

// The number is stored unchecked; for one outside the pages PB1Paint leaves the paper blank.
void TPrintPreview::ShowPage(int page)
{
    m_page = page;
    PB1->update();
}

void TPrintPreview::SetPreviewZoom(double zoom)
{
    m_zoom = zoom;
    m_fitHeight = false;
    PreviewBoxResize();
}

void TPrintPreview::PreviewBoxResize()
{
    // Switching the scroll bars below can resize the area and call this again through resizeEvent;
    // the nested call must not start a second layout.
    if (m_layingOut)
        return;
    m_layingOut = true;
    const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    // the scroll bars take their room from the client area: once they come or go, the
    // layout is worked out again on the area that is left
    for (int pass = 0; pass < 2; ++pass) {
        m_geometry = PreviewGeometry(size(), viewport()->size(), dpi, Paper(), m_fitHeight, m_zoom);
        const Qt::ScrollBarPolicy policy = m_geometry.ScrollBars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        const bool changed = horizontalScrollBarPolicy() != policy;
        setHorizontalScrollBarPolicy(policy);
        setVerticalScrollBarPolicy(policy);
        if (!changed)
            break;
    }
    ContainPanel->resize(m_geometry.Surround);
    PagePanel->setGeometry(QRect(m_geometry.PaperAt, m_geometry.Paper));
    PB1->setGeometry(QRect(QPoint(0, 0), m_geometry.Paper));
    // Keeps the scale really used, so that the first click on a fitted page zooms from what is on
    // screen.
    m_zoom = m_geometry.Scale;
    m_layingOut = false;
}

void TPrintPreview::PB1MouseDown(Qt::MouseButton button, const QPoint& point)
{
    // Taken before the layout resizes PagePanel, because the new scroll position is worked out
    // from the old and new paper sizes.
    const QSize before = PagePanel->size();
    if (button == Qt::LeftButton)
        m_zoom = ZoomedIn(m_zoom);
    else if (button == Qt::RightButton)
        m_zoom = ZoomedOut(m_zoom);
    // Any button ends the fitting, even one that leaves the scale alone.
    m_fitHeight = false;
    PreviewBoxResize();
    const QPoint scroll = ScrollAfterZoom(point, before, PagePanel->size(), size());
    // Set after the layout, as a scroll bar clamps its value to its current range.
    horizontalScrollBar()->setValue(scroll.x());
    verticalScrollBar()->setValue(scroll.y());
}

void TPrintPreview::PB1Paint(QPainter& painter, const QRect& exposed) const
{
    const QRect area = exposed.isNull() ? PB1->rect() : exposed.intersected(PB1->rect());
    painter.fillRect(area, Qt::white);
    const QSize paper = m_pages.PaperSize;
    if (m_page < 0 || m_page >= PageCount() || paper.isEmpty() || area.isEmpty())
        return;
    // The page is played into a picture of the exposed part (a recorded page's clipping
    // does not survive the window's own painter): the paper in dots mapped onto the
    // box, the page's origin at the printable area's corner.
    const qreal ratio = PB1->devicePixelRatioF();
    // The image holds device pixels: an exposed area of 200 x 100 at a ratio of 1.5 needs 300 x
    // 150.
    QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter onImage(&image);
    onImage.setRenderHint(QPainter::Antialiasing);
    onImage.setRenderHint(QPainter::TextAntialiasing);
    // The transforms act on a drawn point in reverse order. With paper 800 dots wide on a box of
    // 400 pixels, a printable offset of 80 and an area starting at 10, a recorded x of 0 becomes
    // 80, then 40, then 30 in the image.
    onImage.translate(-area.topLeft());
    onImage.scale(double(PB1->width()) / paper.width(), double(PB1->height()) / paper.height());
    onImage.translate(m_pages.PrintableOffset);
    onImage.drawPicture(0, 0, m_pages.Pages.at(m_page));
    onImage.end();
    painter.drawImage(area.topLeft(), image);
}

void TPrintPreview::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const TPreviewKey action = PreviewKeyOf(key, modifiers);
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    switch (action) {
        case TPreviewKey::NextPage:
        case TPreviewKey::PrevPage: ShowPage(PageAfter(action, m_page, PageCount())); break;
        case TPreviewKey::Top:
        case TPreviewKey::Bottom:
        case TPreviewKey::Up:
        case TPreviewKey::Down: vertical->setValue(ScrollAfter(action, vertical->value(), vertical->maximum())); break;
        case TPreviewKey::Left:
        case TPreviewKey::Right:
            horizontal->setValue(ScrollAfter(action, horizontal->value(), horizontal->maximum()));
            break;
        case TPreviewKey::Close: emit closeRequested(); break;
        case TPreviewKey::Print: emit printRequested(); break;
        case TPreviewKey::None: break;
    }
}

void TPrintPreview::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // Also runs when the size changes after a zoom; m_fitHeight then stays false and m_zoom is
    // passed on as the scale.
    PreviewBoxResize();
}

}  // namespace personal
