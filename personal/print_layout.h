#pragma once
// The arithmetic of printing and the print preview, free of any window: where the
// pages of a printed document begin, the page numbers of their header, where the paper
// lies in the preview area at a scale, how a click zooms about its point, what the keys
// do while the preview is open, and the file name a saved page is offered under.
//
// Sizes are in screen pixels unless they say dots (the printer's units).
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <Qt>

namespace personal {

// A stretch of a printed document that stays on one page where it fits: a verse, a
// paragraph, a table. Top and Bottom are in the document's units; Cuts are the places
// inside it, in ascending order, where a stretch taller than a page may be cut without
// cutting through a line of text.
struct TPrintStretch {
    double Top = 0;
    double Bottom = 0;
    QList<double> Cuts;
};

// Where each page of the stretches begins, for pages pageHeight high. A stretch that
// would cross the bottom of a page begins the next page instead, unless it is taller
// than a page: then it fills the page and is cut at its last cut that fits (through
// its text only when no cut fits at all). The last page ends with the last stretch:
// whatever room the document leaves after it makes no page. No stretch, no page.
QList<double> PageStarts(const QList<TPrintStretch>& stretches, double pageHeight);

// The page number in the header of a printed page, page counted from 1: "3 / 7".
QString PageNumberText(int page, int count);

// The paper of the rendered pages: resolution in dots per inch, the paper's size and
// the top-left corner of its printable area in dots.
struct TPaperMetrics {
    int ResolutionX = 0;
    int ResolutionY = 0;
    QSize PaperSize;
    QPoint PrintableOffset;
};

// Where PreviewBoxResize puts things.
struct TPreviewGeometry {
    double Scale = 1.0;       // the scale laid out with (becomes the preview's zoom)
    QSize Paper;              // PagePanel: the paper at that scale
    QSize Surround;           // ContainPanel: the grey area around the paper
    QPoint PaperAt;           // PagePanel's top-left corner inside ContainPanel
    bool ScrollBars = false;  // both scroll bars of PreviewBox shown
};

// Lays the paper out in a preview area. boxSize is the whole scroll box, client its
// inner area; screenDpi the window's pixels per inch. With fitHeight the scale makes
// the paper's height fill the client height less 20 pixels, otherwise zoom is the
// scale. The paper keeps a 10-pixel margin in a surround at least as large as the
// client area less one pixel, and sits in its middle when it is smaller.
TPreviewGeometry PreviewGeometry(const QSize& boxSize, const QSize& client, int screenDpi, const TPaperMetrics& paper,
                                 bool fitHeight, double zoom);

// Zoom steps of a click on the paper: a left click multiplies by 1.5 while the zoom
// is below 20, a right click divides by 1.5 while it is above 0.1; otherwise the zoom
// stays.
double ZoomedIn(double zoom);
double ZoomedOut(double zoom);

// The scroll position that brings the clicked point of the paper to the middle of the
// box after a zoom: click in the paper of oldPaper size, the paper now newPaper.
QPoint ScrollAfterZoom(const QPoint& click, const QSize& oldPaper, const QSize& newPaper, const QSize& boxSize);

// What a key does while the preview is open (every key is taken by the preview, those
// that do nothing as well).
enum class TPreviewKey {
    None,
    NextPage,  // Page Down, Ctrl+X
    PrevPage,  // Page Up, Ctrl+Z
    Top,       // Home
    Bottom,    // End
    Up,        // the arrows: 50 pixels, within the scroll range
    Down,
    Left,
    Right,
    Close,  // Ctrl+V, Escape
    Print,  // Ctrl+P
};
// "Ctrl" is the Ctrl key alone, without Shift or Alt.
TPreviewKey PreviewKeyOf(int key, Qt::KeyboardModifiers modifiers);

// The page after a paging key among count pages (the page stays at either end).
int PageAfter(TPreviewKey key, int page, int count);
// The scroll position after an arrow, Home or End key, on a bar of the range 0..max.
int ScrollAfter(TPreviewKey key, int position, int max);

// The file name a page is offered for saving under: its title made safe for a file
// name (the characters a file name cannot hold become blanks) + ".htm".
QString SaveFileName(const QString& title);

}  // namespace personal
