#pragma once
// THtmlSource: the HTML text of one page as the HTML view shows it, without the
// view. It rewrites the page into what the text browser is given (PrepareHtml) and
// maps between positions in the page's source and positions in the shown text.
//
// What the page becomes:
//  - a footnote <n>...</n> with its body and a <script> element are taken out (a
//    lone <n>, </n> or <script> tag alone); comments stay but show nothing, nor do
//    the texts of <title> and <style>;
//  - a named anchor that is never closed (<a name="5"> before a verse) is closed at
//    once, so that it does not swallow the text after it; a link opened while
//    another is open closes that one first (links do not nest);
//  - a zero-width space follows every <hr>, and the blanks after the rule go, so that
//    the links after a rule start a block of their own.
//
// Positions:
//  - display positions are character positions of the shown document counted from
//    0 (a paragraph break counts as one character);
//  - source positions are positions in the page's text, counted from 1, 0 meaning
//    "none".
// The two are mapped through the named anchors of the page: a display position
// lies at some distance after the nearest anchor before it, and the source position
// is the same number of visible characters after that anchor's tag in the source
// (comments, hidden parts and inline tags skipped; an entity or a run of blanks
// counting as one, a line or block tag as one, a rule as two). Where each anchor
// stands in the shown document is not known to the source: the view tells it once
// the document is laid out (ResolveAnchorDisplays).
#include <QString>

#include <utility>
#include <vector>

namespace platform {

// A named anchor of the source: its name, where its tag starts in the source (from
// 0), where the text after it starts, and its display position (-1 while unknown).
struct TSourceAnchor {
    QString name;
    int tagStart = 0;
    int after = 0;
    int display = -1;
};

// A named anchor of the shown document: its name and display position.
struct TDisplayAnchor {
    QString name;
    int display = 0;
};

// The page as it is handed to the text browser (see above). anchors receives the
// named anchors of the source (display positions not yet known) and hidden the
// source ranges [start, end) that show nothing, in the order they are met; either
// may be null.
QString PrepareHtml(const QString& source, std::vector<TSourceAnchor>* anchors,
                    std::vector<std::pair<int, int>>* hidden);

class THtmlSource {
public:
    THtmlSource() = default;
    explicit THtmlSource(const QString& source) { Load(source); }

    // Takes a new page: prepares it and collects its anchors and hidden ranges. The
    // display positions are unknown until ResolveAnchorDisplays.
    void Load(const QString& source);

    // The page's text as it was loaded, and as it is handed to the text browser.
    const QString& Text() const { return m_source; }
    const QString& Prepared() const { return m_prepared; }
    // The named anchors in source order, and the hidden ranges in ascending order.
    const std::vector<TSourceAnchor>& Anchors() const { return m_anchors; }
    const std::vector<std::pair<int, int>>& HiddenRanges() const { return m_hiddenRanges; }

    // Pairs the anchors of the shown document (in document order) with the anchors
    // of the source of the same name, in order. lastPosition is the last display
    // position of the document (its character count less the final paragraph end).
    // Anchors that the document has no place for (nothing follows them) sit at the
    // place of the next one that has, or at lastPosition.
    void ResolveAnchorDisplays(const std::vector<TDisplayAnchor>& documentAnchors, int lastPosition);

    // The display position of the anchor, -1 when absent; a leading "#" on either
    // side and letter case do not count.
    int AnchorPosition(const QString& name) const;
    // Display position -> source position (from 1; 0 when the page is empty).
    int FindSourcePos(int displayPos) const;
    // Source position -> display position (-1 when the page is empty).
    int FindDisplayPos(int sourcePos) const;

private:
    // The anchor (index into m_anchors) that a display or source position belongs to;
    // -1 for the stretch before the first anchor.
    int AnchorBeforeDisplay(int displayPos) const;
    int AnchorBeforeSource(int sourceIndex) const;
    // Walks the source from index from over count visible characters; stops early at
    // limit. Returns the index reached.
    int WalkSource(int from, int count, int limit) const;
    // Counts the visible characters of the source between from and to.
    int CountSource(int from, int to) const;
    // True when the source index lies in a hidden range; end is then where it ends.
    bool IsHidden(int index, int& end) const;

    QString m_source;
    QString m_prepared;
    std::vector<TSourceAnchor> m_anchors;             // in source order
    std::vector<std::pair<int, int>> m_hiddenRanges;  // [start, end) of the source not shown, sorted
    int m_lastDisplay = 0;
};

}  // namespace platform
