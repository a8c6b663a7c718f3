/*
 * Works out page breaks, preview placement, zoom, scrolling and key meanings from plain values,
 * with no state kept between calls. PreviewGeometry lays out each axis on its own through
 * LayOutAxis and gives the scale it used, which the caller can step with ZoomedIn or ZoomedOut and
 * pass in again. A key press goes first through PreviewKeyOf; the result can then be handed to
 * both PageAfter and ScrollAfter, as each returns its value unchanged for keys that are not its
 * own.
 */
#include "personal/print_layout.h"

#include "engine/string_procs.h"

#include <algorithm>
#include <cmath>

namespace personal {

namespace {

constexpr int kMargin = 10;  // paper to the edge of the surround, each side
constexpr int kScrollStep = 50;
// what the layout's arithmetic may be off by when a stretch just fills a page
constexpr double kSlack = 0.01;

// The surround along one axis and the paper's place in it.
void LayOutAxis(int paper, int client, int& surround, int& at)
{
    // With a client of 600, paper of 400 needs 420, so the surround becomes 599 and the paper
    // starts at 299 - 200 = 99. Paper of 800 gives a surround of 820 and starts at the margin, 10.
    surround = paper + 2 * kMargin;
    if (surround < client)
        surround = client - 1;
    at = paper + 2 * kMargin < surround ? surround / 2 - paper / 2 : kMargin;
}

}  // namespace

QList<double> PageStarts(const QList<TPrintStretch>& stretches, double pageHeight)
{
    QList<double> starts;
    // The negated test also turns away a NaN height; a height of zero would keep the loop below
    // from advancing.
    if (stretches.isEmpty() || !(pageHeight > 0))
        return starts;
    double start = stretches.first().Top;
    starts.append(start);
    // Stretches must come in order from top to bottom, since start moves only forward. With pages
    // 100 high, stretches 0-60 and 60-130 give the starts 0 and 60: the second would end at 130
    // but is 70 high, so it moves whole.
    for (const TPrintStretch& s : stretches) {
        // A stretch can span several pages, hence a loop. Each pass moves start down, to a Top or
        // a cut more than kSlack below it or by a full page, so it ends.
        while (s.Bottom - start > pageHeight + kSlack) {
            const double bottom = start + pageHeight;
            if (s.Top > start + kSlack && s.Bottom - s.Top <= pageHeight + kSlack) {
                start = s.Top;  // the whole stretch moves to the next page
            } else {
                // the last cut on this page; without one the page ends before the
                // stretch, or, when the stretch already begins the page, at its bottom
                double cut = -1;
                // For a stretch 0-250 with cuts at 90 and 180 and pages 100 high, the first pass
                // takes 90, the second 180, and the remaining 70 fit.
                for (const double c : s.Cuts)
                    if (c > start + kSlack && c <= bottom + kSlack)
                        cut = std::max(cut, c);
                if (cut < 0)
                    cut = s.Top > start + kSlack ? s.Top : bottom;
                start = cut;
            }
            starts.append(start);
        }
    }
    return starts;
}

QString PageNumberText(int page, int count)
{
    return QStringLiteral("%1 / %2").arg(page).arg(count);
}

TPreviewGeometry PreviewGeometry(const QSize& boxSize, const QSize& client, int screenDpi, const TPaperMetrics& paper,
                                 bool fitHeight, double zoom)
{
    TPreviewGeometry g;
    const double p = screenDpi;
    const double w = paper.PaperSize.width();
    const double h = paper.PaperSize.height();
    // An unknown resolution counts as 1 so that the divisions below hold.
    const double rx = paper.ResolutionX > 0 ? paper.ResolutionX : 1;
    const double ry = paper.ResolutionY > 0 ? paper.ResolutionY : 1;
    // Paper 6000 dots high at 600 dpi is 10 inches; a client height of 980 at 96 pixels per inch
    // gives (980 - 20) / 96 / 10 = 1.0. Without a usable height or dpi the given zoom serves
    // instead.
    if (fitHeight && h > 0 && p > 0)
        g.Scale = (client.height() - 2 * kMargin) / p / (h / ry);
    else
        g.Scale = zoom;
    g.Paper = QSize(int(std::lround(g.Scale * p * w / rx)), int(std::lround(p * g.Scale * h / ry)));
    int surroundW = 0, surroundH = 0, atX = 0, atY = 0;
    LayOutAxis(g.Paper.width(), client.width(), surroundW, atX);
    LayOutAxis(g.Paper.height(), client.height(), surroundH, atY);
    g.Surround = QSize(surroundW, surroundH);
    g.PaperAt = QPoint(atX, atY);
    // Measured against the whole box, not the client area, so the room the bars themselves take
    // does not sway the choice.
    g.ScrollBars = boxSize.width() < g.Paper.width() + 2 * kMargin || boxSize.height() < g.Paper.height() + 2 * kMargin;
    return g;
}

double ZoomedIn(double zoom)
{
    // The limit is tested before the step, so the result may pass it: 19 becomes 28.5 and stays
    // there.
    return zoom < 20 ? zoom * 1.5 : zoom;
}

double ZoomedOut(double zoom)
{
    return zoom > 0.1 ? zoom / 1.5 : zoom;
}

QPoint ScrollAfterZoom(const QPoint& click, const QSize& oldPaper, const QSize& newPaper, const QSize& boxSize)
{
    // A click at 200 on paper 400 wide is the fraction 0.5; on new paper 600 wide that is 300, and
    // a box of 500 gives 300 - 250 = 50. The result is not clamped and can be negative near the
    // top or left edge.
    const float fx = oldPaper.width() > 0 ? float(click.x()) / float(oldPaper.width()) : 0.0f;
    const float fy = oldPaper.height() > 0 ? float(click.y()) / float(oldPaper.height()) : 0.0f;
    return QPoint(int(std::lround(double(newPaper.width()) * fx)) - boxSize.width() / 2,
                  int(std::lround(double(newPaper.height()) * fy)) - boxSize.height() / 2);
}

TPreviewKey PreviewKeyOf(int key, Qt::KeyboardModifiers modifiers)
{
    // Other modifier bits, such as the keypad's, are dropped so that they do not spoil the
    // comparison with Ctrl alone.
    const Qt::KeyboardModifiers counted = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (counted == Qt::ControlModifier) {
        switch (key) {
            case Qt::Key_X: return TPreviewKey::NextPage;
            case Qt::Key_Z: return TPreviewKey::PrevPage;
            case Qt::Key_V: return TPreviewKey::Close;
            case Qt::Key_P: return TPreviewKey::Print;
            default: break;
        }
    }
    // Modifiers are not looked at here, so Ctrl+Page Down or Shift+Page Down still turns the page.
    switch (key) {
        case Qt::Key_PageDown: return TPreviewKey::NextPage;
        case Qt::Key_PageUp: return TPreviewKey::PrevPage;
        case Qt::Key_Home: return TPreviewKey::Top;
        case Qt::Key_End: return TPreviewKey::Bottom;
        case Qt::Key_Up: return TPreviewKey::Up;
        case Qt::Key_Down: return TPreviewKey::Down;
        case Qt::Key_Left: return TPreviewKey::Left;
        case Qt::Key_Right: return TPreviewKey::Right;
        case Qt::Key_Escape: return TPreviewKey::Close;
        default: return TPreviewKey::None;
    }
}

int PageAfter(TPreviewKey key, int page, int count)
{
    // Pages count from 0 here, unlike in PageNumberText; with a count of 0 the page stays.
    if (key == TPreviewKey::NextPage && page < count - 1)
        return page + 1;
    if (key == TPreviewKey::PrevPage && page > 0)
        return page - 1;
    return page;
}

int ScrollAfter(TPreviewKey key, int position, int max)
{
    switch (key) {
        case TPreviewKey::Top: return 0;
        case TPreviewKey::Bottom: return max;
        case TPreviewKey::Up:
        // Stops at 0: from 50 or less the result is 0, from 51 it is 1.
        case TPreviewKey::Left: return position < kScrollStep + 1 ? 0 : position - kScrollStep;
        case TPreviewKey::Down:
        case TPreviewKey::Right: return position + kScrollStep > max ? max : position + kScrollStep;
        default: return position;
    }
}

QString SaveFileName(const QString& title)
{
    // the characters SafeFileName replaces are ASCII, and no byte of a longer UTF-8
    // sequence is: the title keeps every other character of its own
    return QString::fromUtf8(engine::SafeFileName(title.toUtf8())) + QStringLiteral(".htm");
}

}  // namespace personal
