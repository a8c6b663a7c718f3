#pragma once
// The pages of a printed HTML view, shared by printing, the print preview and the
// command line's PDF: the view's document laid out at the width of the paper's
// printable area and cut into pages between its verses, paragraphs and tables (a verse
// that fits on a page is never split), each page headed by the passage and its page
// number. The room the page leaves after its text for the screen makes no page.
#include "personal/print_layout.h"
#include "platform/widgets/html_view.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QSizeF>
#include <QString>

#include <memory>

class QPageLayout;
class QPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;

namespace personal {

class TPrintedPages {
public:
    // The view's document laid out for pages whose printable area is `printable`
    // large, in the units of `device` (the resolution of pictures when it is null).
    TPrintedPages(const platform::THtmlView& view, const QSizeF& printable, QPaintDevice* device = nullptr);
    ~TPrintedPages();
    TPrintedPages(const TPrintedPages&) = delete;
    TPrintedPages& operator=(const TPrintedPages&) = delete;

    int PageCount() const { return int(m_starts.size()); }
    // The header's text at the left: the document's title (the passage).
    const QString& Passage() const { return m_passage; }
    // Height of the header with its rule and the room under it, and of the text below.
    double HeaderHeight() const { return m_headerHeight; }
    double TextHeight() const { return m_textHeight; }
    // The stretches of the document and where each page begins among them.
    const QList<TPrintStretch>& Stretches() const { return m_stretches; }
    const QList<double>& Starts() const { return m_starts; }
    // The part of the document a page shows, in the document's units.
    double PageTop(int page) const;
    double PageBottom(int page) const;

    // Draws page `page` (from 0) with the painter's origin at the printable area's top
    // left corner.
    void DrawPage(QPainter& painter, int page) const;

private:
    std::unique_ptr<QTextDocument> m_document;
    QList<TPrintStretch> m_stretches;
    QList<double> m_starts;
    QString m_passage;
    QFont m_headerFont;
    QPalette m_palette;
    double m_width = 0;
    double m_headerHeight = 0;
    double m_textHeight = 0;
};

// Prints the whole document of the view on the printer, with margins of 2 cm. False
// when the printer could not be started.
bool PrintView(const platform::THtmlView& view, QPrinter& printer);

// The view's pages rendered for a preview on paper of the layout's size and margins;
// the pictures have the screen's resolution. An empty document gives no pages.
platform::TPreviewPages PreviewPages(const platform::THtmlView& view, const QPageLayout& layout);

}  // namespace personal
