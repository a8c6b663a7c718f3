#pragma once
// THtmlView: the view in which the program shows every page it composes (chapter
// pages, search results, dictionary and lexicon articles, commentaries, help
// files). It is a QTextBrowser with the program's own rules on top:
//
//  - Pages come as wide text, as 8-bit text (decoded by the code page of the
//    view's CharSet, a Windows character-set number: 204 Cyrillic, 0 Western,
//    161 Greek, 177 Hebrew, 178 Arabic, 1 = the system code page) or from a file
//    (a byte-order mark wins over CharSet). Relative references (pictures) resolve
//    against BaseFolder, "\" counting as a folder separator and letter case ignored.
//  - Markup that module texts carry but that must not be seen is taken out before
//    the page reaches Qt: a footnote <n>...</n> with its body (a lone <n> or </n>
//    tag alone) and <script> elements. Other tags that Qt does not know are dropped
//    by Qt itself and their text shows. Named anchors that are never closed
//    (<a name="5"> before a verse) are closed at once, so that they do not swallow
//    the text after them. A zero-width space follows every <hr>, so that the links
//    after a rule start a block of their own (Qt would draw the rule under them).
//    Pictures and style sheets are read from local files only.
//  - The view never follows a link by itself. Every click on a link goes to
//    OnHotSpotClick; when the handler leaves "handled" false, a target "#name"
//    scrolls to that anchor and a target naming an .htm/.html file (relative to
//    BaseFolder, an optional "#name" after it) loads that file. Anything else
//    (commands such as "go ...", "verse 3", "s1234", web addresses) does nothing.
//  - The defaults (font, size, colours of text, background and links, underlined
//    links) apply to every page; the style sheet part takes effect at the next load.
//
// Positions: display positions are character positions of the shown document
// counted from 0 (QTextCursor positions; a paragraph break counts as one character);
// source positions are positions in the HTML text as it was loaded (8-bit text after
// decoding; lines given to LoadLines joined by CR LF), counted from 1, 0 meaning
// "none". The two are mapped through the named anchors of the page (THtmlSource), so
// a click in verse 7 of a chapter page maps to a source position after <a name="7">
// and before the next verse's anchor, and back to the same place; positions outside
// verses map to some place in between.
//
// Events are std::function members, called on the view's thread:
//   OnHotSpotClick(view, target, handled)  a link was clicked; target is the href
//                                           as written, whatever its letters
//   OnMouseDouble(view, point)             after a double click has selected a word
//   OnKeyDown(view, key, modifiers)        before the view handles a key; setting
//                                           key to 0 consumes it (Qt::Key codes)
//   OnKeyPress(view, ch)                   for a key that types a character, after
//                                           OnKeyDown; setting ch to QChar() consumes it
//   OnKeyUp(view, key, modifiers)          after a key is released
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPicture>
#include <QString>
#include <QStringList>
#include <QTextBrowser>

#include <functional>
#include <vector>

#include "platform/html_source.h"

class QPageLayout;
class QPainter;
class QPaintDevice;
class QPrinter;
class QTextDocument;

namespace platform {

// The pages of a document rendered for a preview: one picture per page, drawn with
// its origin at the top left corner of the printable area, in units of Resolution
// dots per inch; paper size and printable-area offset in the same dots.
struct TPreviewPages {
    QList<QPicture> Pages;
    int ResolutionX = 0;
    int ResolutionY = 0;
    QSize PaperSize;         // in dots
    QPoint PrintableOffset;  // in dots, from the paper's top left corner
    int PageCount() const { return int(Pages.size()); }
};

class THtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit THtmlView(QWidget* parent = nullptr);
    ~THtmlView() override;

    // --- loading ----------------------------------------------------------------------
    // Shows a whole HTML document given as wide text.
    void LoadText(const QString& html);
    // Shows a document given as 8-bit text, decoded by CharSet.
    void LoadText8(const QByteArray& html);
    // Shows the lines joined by CR LF (the form in which pages are kept as lists).
    void LoadLines(const QStringList& lines);
    // Shows an HTML file; BaseFolder becomes the file's folder and CurrentFile the
    // path. False (and nothing changes) when the file cannot be read.
    bool LoadFile(const QString& path);
    // Shows nothing.
    void Clear();
    // Shows the page again (the file, or the text as it was loaded) at the same scroll
    // position, so that a change of the default font or size takes effect.
    void Reload();

    // The folder relative references resolve against ("" = the working folder).
    QString BaseFolder() const { return m_baseFolder; }
    void SetBaseFolder(const QString& folder);
    // The folders a page may read its pictures, style sheets and frames from, and the
    // pages its links lead to. A resource or a linked page outside all of them is not
    // read (LoadFile, called by the program itself, is not limited). Empty (the default)
    // puts no limit: a view on its own shows what it is given; the program sets its own
    // folders.
    void SetReadableFolders(const QStringList& folders) { m_readableFolders = folders; }
    const QStringList& ReadableFolders() const { return m_readableFolders; }
    // The file shown last by LoadFile ("" after LoadText...).
    QString CurrentFile() const { return m_currentFile; }
    // The text of the page's <title>.
    QString DocumentTitle() const;
    // The HTML text of the page as it was loaded (before anything was taken out).
    const QString& SourceText() const { return m_page.Text(); }

    // --- moving -------------------------------------------------------------------------
    // Scrolls to the anchor <a name=...>; a leading "#" on either side and letter case
    // do not count. False when the page has no such anchor.
    bool GoToAnchor(const QString& name);
    // The display position of the anchor (-1 when absent), by the same rules.
    int AnchorPosition(const QString& name) const;
    // An opaque scroll position that can be set back.
    int Position() const;
    void SetPosition(int position);
    // The vertical scroll offset in pixels.
    int VScrollPos() const;
    void SetVScrollPos(int pixels);
    void ScrollToTop() { SetVScrollPos(0); }

    // --- selection ------------------------------------------------------------------------
    // The selection as wide text, paragraph and line breaks as CR LF, no-break
    // spaces as blanks; empty when nothing is selected.
    QString SelText() const;
    // Start (the smaller end) and length of the selection, in display characters.
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int position);  // an empty selection at the position
    void SetSelLength(int length);   // from SelStart
    // The moving end of the selection (the caret).
    int CaretPos() const;
    // The display position of the last left mouse press (-1 before any).
    int LastClickPos() const { return m_lastClickPos; }
    void SelectAll() { QTextBrowser::selectAll(); }
    // Puts the selection on the clipboard as HTML and as plain text (SelText).
    // Nothing happens when nothing is selected.
    void CopyToClipboard() const;

    // --- positions ----------------------------------------------------------------------
    // Display position -> source position (from 1; 0 when nothing is loaded).
    int FindSourcePos(int displayPos) const;
    // Source position -> display position (-1 when nothing is loaded).
    int FindDisplayPos(int sourcePos) const;
    // The point in viewport coordinates where the display position is drawn (the top
    // of its line).
    QPoint PointOfPosition(int displayPos) const;
    // The display position a click at the viewport point would place the caret at.
    int PositionAtPoint(const QPoint& point) const;

    // --- printing --------------------------------------------------------------------------
    // (the pages themselves are cut and drawn by personal/widgets/print_pages.h)
    // The paper of a printer with the view's margins of 2 cm.
    static QPageLayout PrintLayout(const QPrinter& printer);

    // --- defaults --------------------------------------------------------------------------
    QString DefFontName() const { return m_defFontName; }
    void SetDefFontName(const QString& name);
    int DefFontSize() const { return m_defFontSize; }
    void SetDefFontSize(int points);
    QColor DefFontColor() const { return m_defFontColor; }
    void SetDefFontColor(const QColor& color);
    QColor DefBackground() const { return m_defBackground; }
    void SetDefBackground(const QColor& color);
    QColor DefHotSpotColor() const { return m_defHotSpotColor; }
    void SetDefHotSpotColor(const QColor& color);
    int CharSet() const { return m_charSet; }
    void SetCharSet(int charset) { m_charSet = charset; }
    bool UnderlineLinks() const { return m_underlineLinks; }
    void SetUnderlineLinks(bool on);
    // The code page in which 8-bit pages are read (from CharSet).
    int CodePage() const;

    // A free number for the owner (the main view keeps its page-kind mark here).
    int Tag = 0;

    // --- events ---------------------------------------------------------------------------
    std::function<void(THtmlView& sender, const QString& target, bool& handled)> OnHotSpotClick;
    std::function<void(THtmlView& sender, const QPoint& point)> OnMouseDouble;
    std::function<void(THtmlView& sender, int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    std::function<void(THtmlView& sender, QChar& ch)> OnKeyPress;
    std::function<void(THtmlView& sender, int& key, Qt::KeyboardModifiers modifiers)> OnKeyUp;

    // Carries out a link target as a click on it would: OnHotSpotClick first, then,
    // when it is not handled, the view's own action (see above).
    void HotSpotClick(const QString& href);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public:
    // A named anchor of the source (see THtmlSource).
    using TSourceAnchor = platform::TSourceAnchor;

private:
    void Show(const QString& source);
    void ApplyPalette();
    void ApplyFont();
    QString StyleSheet() const;
    void ScrollToDisplayPos(int displayPos);
    // A copy of the document for printing, laid out on pages of the given size.
    // Tells the page where the document has put its named anchors.
    void ResolveAnchorDisplays();

    THtmlSource m_page;  // the page's source, its anchors and hidden parts
    QString m_baseFolder;
    QStringList m_readableFolders;
    // Whether the view may read path on behalf of a page: inside a readable folder
    // (where it really leads), or any path when no folders are set.
    bool IsReadable(const QString& path) const;
    QString m_currentFile;
    QString m_defFontName = QStringLiteral("Times New Roman");
    int m_defFontSize = 12;
    QColor m_defFontColor = Qt::black;
    QColor m_defBackground = Qt::white;
    QColor m_defHotSpotColor = Qt::blue;
    int m_charSet = 1;
    bool m_underlineLinks = false;
    int m_lastClickPos = -1;
    QString m_pressedHref;
    QPoint m_pressPoint;
    int m_pendingScroll = -1;
};

}  // namespace platform
