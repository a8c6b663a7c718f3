#include "personal/widgets/print_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>

namespace personal {

namespace {

constexpr double kSlack = 0.01;
constexpr double kHeaderScale = 0.85;  // the header's font against the text's

// Whether a stretch of text shows anything: blanks, line breaks, non-breaking blanks
// and the invisible marks that stand for an empty anchor or a writing direction do
// not; a picture does.
bool ShowsSomething(const QString& text, int from, int to)
{
    for (int i = std::max(0, from); i < std::min(int(text.size()), to); ++i) {
        const QChar c = text.at(i);
        if (!c.isSpace() && c.category() != QChar::Other_Format)
            return true;
    }
    return false;
}

struct TLine {
    double Top;
    double Bottom;
    int Start;
    int Length;
};

// The lines of a block in the document's coordinates.
QList<TLine> LinesOf(const QAbstractTextDocumentLayout& layout, const QTextBlock& block)
{
    QList<TLine> lines;
    const QTextLayout* text = block.layout();
    if (!text)
        return lines;
    const double origin = layout.blockBoundingRect(block).top() - text->boundingRect().top();
    for (int i = 0; i < text->lineCount(); ++i) {
        const QTextLine line = text->lineAt(i);
        const double top = origin + line.y();
        lines.append({top, top + line.height(), line.textStart(), line.textLength()});
    }
    return lines;
}

// Where the named anchors of a block begin, counted in the block's text.
QList<int> AnchorsOf(const QTextBlock& block)
{
    QList<int> anchors;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.isValid() && !fragment.charFormat().anchorNames().isEmpty())
            anchors.append(fragment.position() - block.position());
    }
    return anchors;
}

// Whether a verse begins after the line break at `at`: where the block's verses begin
// with their anchors, the anchor follows (blanks aside); otherwise every line break
// ends a verse.
bool VerseFollows(const QString& text, const QList<int>& anchors, int at)
{
    if (anchors.isEmpty())
        return true;
    int next = at + 1;
    while (next < text.size() && !anchors.contains(next) && text.at(next) != QChar::LineSeparator &&
           !ShowsSomething(text, next, next + 1))
        ++next;
    return anchors.contains(next);
}

// Makes each verse of the page's own flow a paragraph of its own (the line break
// between two verses becomes a paragraph's end, with no room added above or below):
// a page then draws whole paragraphs, and nothing of the verse before it is drawn,
// not even hidden under the edge, so that the text of a printed file is the text seen.
void SplitAtVerses(QTextDocument& document)
{
    QList<QTextBlock> blocks;
    QTextFrame* root = document.rootFrame();
    for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it)
        if (!it.currentFrame())
            blocks.append(it.currentBlock());
    QTextCursor cursor(&document);
    for (const QTextBlock& block : std::as_const(blocks)) {
        const QString text = block.text();
        const QList<int> anchors = AnchorsOf(block);
        const int start = block.position();
        // from the end, so that the positions before stay where they are
        for (int at = int(text.size()) - 2; at >= 0; --at) {
            if (text.at(at) != QChar::LineSeparator || !VerseFollows(text, anchors, at))
                continue;
            cursor.setPosition(start + at);
            cursor.deleteChar();
            QTextBlockFormat after = cursor.blockFormat();
            after.setTopMargin(0);
            cursor.insertBlock(after, cursor.charFormat());
            QTextCursor before(cursor.block().previous());
            QTextBlockFormat format = before.blockFormat();
            format.setBottomMargin(0);
            before.setBlockFormat(format);
        }
    }
}

// The stretches of a block of the page's own flow. Verses are ended by line breaks:
// a stretch runs from one line break to the next, and where the verses begin with
// their anchors, from one verse's anchor to the next, line breaks inside a verse
// included. A stretch of blanks and line breaks only is left out.
void AddBlockStretches(const QAbstractTextDocumentLayout& layout, const QTextBlock& block, QList<TPrintStretch>& out)
{
    const QString text = block.text();
    const QList<TLine> lines = LinesOf(layout, block);
    const QList<int> anchors = AnchorsOf(block);
    const auto afterBreak = [&](int line) {
        const int end = lines[line - 1].Start + lines[line - 1].Length;
        return end > 0 && end <= text.size() && text.at(end - 1) == QChar::LineSeparator;
    };
    // whether a line begins with an anchor, blanks before it aside
    const auto anchored = [&](int line) {
        const int start = lines[line].Start;
        return std::any_of(anchors.begin(), anchors.end(), [&](int at) {
            return at >= start && !ShowsSomething(text, start, at) && at < start + std::max(1, lines[line].Length);
        });
    };
    const auto begins = [&](int line) { return afterBreak(line) && (anchors.isEmpty() || anchored(line)); };
    int i = 0;
    while (i < lines.size()) {
        int j = i;
        while (j + 1 < lines.size() && !begins(j + 1))
            ++j;
        const int next = j + 1;
        // blank lines at the end belong to no stretch
        while (j > i && !ShowsSomething(text, lines[j].Start, lines[j].Start + lines[j].Length))
            --j;
        const int from = lines[i].Start;
        const int to = lines[j].Start + lines[j].Length;
        if (ShowsSomething(text, from, to)) {
            TPrintStretch s;
            s.Top = lines[i].Top;
            s.Bottom = lines[j].Bottom;
            for (int k = i; k < j; ++k)
                s.Cuts.append(lines[k].Bottom);
            out.append(s);
        }
        i = next;
    }
}

// A table (the parallel column's verse) or another frame kept together as a whole; it
// may be cut only where no line of any of its cells goes across.
void AddFrameStretch(QAbstractTextDocumentLayout& layout, QTextFrame& frame, QList<TPrintStretch>& out)
{
    const QTextDocument* document = frame.document();
    QList<TLine> lines;
    bool shows = false;
    for (QTextBlock block = document->findBlock(frame.firstPosition());
         block.isValid() && block.position() <= frame.lastPosition(); block = block.next()) {
        const QString text = block.text();
        shows = shows || ShowsSomething(text, 0, int(text.size()));
        lines += LinesOf(layout, block);
    }
    if (!shows)
        return;
    const QRectF box = layout.frameBoundingRect(&frame);
    TPrintStretch s;
    s.Top = box.top();
    s.Bottom = box.bottom();
    for (const TLine& line : lines) {
        const double cut = line.Bottom;
        if (cut <= s.Top + kSlack || cut >= s.Bottom - kSlack)
            continue;
        const bool across = std::any_of(lines.begin(), lines.end(), [cut](const TLine& other) {
            return other.Top < cut - kSlack && other.Bottom > cut + kSlack;
        });
        if (!across)
            s.Cuts.append(cut);
    }
    std::sort(s.Cuts.begin(), s.Cuts.end());
    s.Cuts.erase(std::unique(s.Cuts.begin(), s.Cuts.end()), s.Cuts.end());
    out.append(s);
}

QList<TPrintStretch> StretchesOf(const QTextDocument& document)
{
    QList<TPrintStretch> stretches;
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    QTextFrame* root = document.rootFrame();
    for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame())
            AddFrameStretch(layout, *frame, stretches);
        else
            AddBlockStretches(layout, it.currentBlock(), stretches);
    }
    return stretches;
}

}  // namespace

TPrintedPages::TPrintedPages(const platform::THtmlView& view, const QSizeF& printable, QPaintDevice* device)
    : m_passage(view.DocumentTitle().simplified()), m_palette(view.palette()), m_width(printable.width())
{
    m_palette.setColor(QPalette::Text, view.DefFontColor());
    QTextDocument* source = view.document();
    // the copy asks the view's document for its pictures and style sheets
    m_document.reset(source->clone(source));
    m_document->setDefaultTextOption(source->defaultTextOption());
    m_document->setDefaultFont(source->defaultFont());
    SplitAtVerses(*m_document);
    if (device)
        m_document->documentLayout()->setPaintDevice(device);
    // one long page: the pages are cut below, between verses
    m_document->setTextWidth(printable.width());

    m_headerFont = source->defaultFont();
    if (m_headerFont.pointSizeF() > 0)
        m_headerFont.setPointSizeF(m_headerFont.pointSizeF() * kHeaderScale);
    else if (m_headerFont.pixelSize() > 0)
        m_headerFont.setPixelSize(std::max(1, int(m_headerFont.pixelSize() * kHeaderScale)));
    QPicture probe;
    const QFontMetricsF metrics(m_headerFont, device ? device : &probe);
    // the header's line, a rule under it and a line's room before the text
    m_headerHeight = metrics.height() * 2;
    m_textHeight = std::max(1.0, printable.height() - m_headerHeight);

    if (!source->isEmpty()) {
        m_stretches = StretchesOf(*m_document);
        m_starts = PageStarts(m_stretches, m_textHeight);
    }
}

TPrintedPages::~TPrintedPages() = default;

double TPrintedPages::PageTop(int page) const
{
    return page >= 0 && page < PageCount() ? m_starts.at(page) : 0.0;
}

double TPrintedPages::PageBottom(int page) const
{
    const double top = PageTop(page);
    const double full = top + m_textHeight;
    return page + 1 < PageCount() ? std::min(full, m_starts.at(page + 1)) : full;
}

void TPrintedPages::DrawPage(QPainter& painter, int page) const
{
    if (page < 0 || page >= PageCount())
        return;
    const QColor ink = m_palette.color(QPalette::Text);

    // the header: the passage at the left, the page number at the right, a rule under them
    painter.save();
    painter.setFont(m_headerFont);
    painter.setPen(ink);
    const QFontMetricsF metrics(m_headerFont, painter.device());
    const QRectF line(0, 0, m_width, metrics.height());
    const QString number = PageNumberText(page + 1, PageCount());
    const double room = m_width - metrics.horizontalAdvance(number) - metrics.averageCharWidth() * 2;
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(m_passage, Qt::ElideRight, std::max(0.0, room)));
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, number);
    QPen rule(ink);
    rule.setWidthF(std::max(1.0, metrics.height() / 24));
    painter.setPen(rule);
    const double ruleAt = metrics.height() * 1.25;
    painter.drawLine(QPointF(0, ruleAt), QPointF(m_width, ruleAt));
    painter.restore();

    // the text of the page
    const double top = PageTop(page);
    const QRectF area(0, top, m_width, PageBottom(page) - top);
    painter.save();
    painter.translate(0, m_headerHeight - top);
    painter.setClipRect(area, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    // lines that only touch the page's edges belong to the page before or after
    context.clip = area.height() > 2 ? area.adjusted(0, 1, 0, -1) : area;
    context.palette = m_palette;
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();
}

bool PrintView(const platform::THtmlView& view, QPrinter& printer)
{
    printer.setPageLayout(platform::THtmlView::PrintLayout(printer));
    printer.setFullPage(false);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const TPrintedPages pages(view, printer.pageRect(QPrinter::DevicePixel).size(), &printer);
    for (int page = 0; page < pages.PageCount(); ++page) {
        if (page > 0)
            printer.newPage();
        pages.DrawPage(painter, page);
    }
    painter.end();
    return true;
}

platform::TPreviewPages PreviewPages(const platform::THtmlView& view, const QPageLayout& layout)
{
    platform::TPreviewPages result;
    const QPicture probe;
    const int dpiX = probe.logicalDpiX();
    const int dpiY = probe.logicalDpiY();
    result.ResolutionX = dpiX;
    result.ResolutionY = dpiY;
    const QRectF paper = layout.fullRectPoints();
    const QRectF content = layout.paintRectPoints();
    result.PaperSize = QSize(qRound(paper.width() * dpiX / 72.0), qRound(paper.height() * dpiY / 72.0));
    result.PrintableOffset = QPoint(qRound(content.left() * dpiX / 72.0), qRound(content.top() * dpiY / 72.0));
    const TPrintedPages pages(view, QSizeF(content.width() * dpiX / 72.0, content.height() * dpiY / 72.0));
    for (int page = 0; page < pages.PageCount(); ++page) {
        QPicture picture;
        QPainter painter(&picture);
        pages.DrawPage(painter, page);
        painter.end();
        result.Pages.append(picture);
    }
    return result;
}

}  // namespace personal
