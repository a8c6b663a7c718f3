#pragma once
// TPrintPreview: the print preview page, the scroll box PreviewBox itself. It holds the
// grey surround ContainPanel, the white paper PagePanel on it and the paint box PB1
// that fills the paper and draws one rendered page. The paper is fitted to the height
// of the box until a click zooms: a left click zooms in, a right click out, about the
// clicked point. While the preview is open the window hands it every key (KeyDown);
// closing and printing are asked of the window by signals.
#include <QScrollArea>

#include "personal/print_layout.h"
#include "platform/widgets/html_view.h"

class QFrame;
class QPainter;

namespace personal {

class TPrintPreview : public QScrollArea {
    Q_OBJECT

public:
    explicit TPrintPreview(QWidget* parent = nullptr);

    QFrame* ContainPanel = nullptr;
    QFrame* PagePanel = nullptr;
    QWidget* PB1 = nullptr;

    // New pages (an opening of the preview): page 0, fitted to the height.
    void SetPages(const platform::TPreviewPages& pages);
    const platform::TPreviewPages& Pages() const { return m_pages; }
    int PageCount() const { return m_pages.PageCount(); }
    // The page shown, counted from 0.
    int PreviewPage() const { return m_page; }
    void ShowPage(int page);
    // The scale of the paper (1: its real size at the screen's pixels per inch), and
    // whether it is recomputed to fit the height.
    double PreviewZoom() const { return m_zoom; }
    bool PreviewFitHeight() const { return m_fitHeight; }
    // A scale of the reader's choice: the height is no longer fitted.
    void SetPreviewZoom(double zoom);

    // Lays the paper out in the box at the current scale.
    void PreviewBoxResize();
    // A mouse button pressed on the paper at a point of PB1.
    void PB1MouseDown(Qt::MouseButton button, const QPoint& point);
    // Draws the exposed part (all of PB1 when null) of the current page on PB1's painter.
    void PB1Paint(QPainter& painter, const QRect& exposed = QRect()) const;
    // A key while the preview is open; every key is taken.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Where the last layout put things.
    const TPreviewGeometry& Geometry() const { return m_geometry; }

signals:
    void closeRequested();  // Ctrl+V, Escape
    void printRequested();  // Ctrl+P

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TPaperMetrics Paper() const;

    platform::TPreviewPages m_pages;
    TPreviewGeometry m_geometry;
    int m_page = 0;
    double m_zoom = 1.0;
    bool m_fitHeight = true;
    bool m_layingOut = false;
};

}  // namespace personal
