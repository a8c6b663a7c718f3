/*
 * Shows HTML pages in a Qt text browser that never navigates by itself. Each load ends in Show,
 * which gives the source to m_page, sets the cleaned markup as the document and then tells m_page
 * where the named anchors landed, so that source and display positions can be mapped both ways. A
 * link click passes from mouse press through release to HotSpotClick, where the owner's handler
 * comes first and the view's own jump or file load second. Pictures and style sheets come in
 * through loadResource, which shares its folder limit with the links. Scrolling asked for while
 * the view is hidden is kept in m_pendingScroll and repeated when it is shown.
 */
#include "platform/widgets/html_view.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>
#include <QTextLayout>

#include <algorithm>
#include <memory>

#include "platform/code_page.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace platform {

namespace {

constexpr qreal kMarginMm = 20.0;  // print margins on all four sides

}  // namespace

THtmlView::THtmlView(QWidget* parent) : QTextBrowser(parent)
{
    // With both switches off the base class neither loads a clicked link nor hands it to the
    // desktop; HotSpotClick alone decides what a click does.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByMouse);
    // a page to read, not to edit: the keys still select, but no caret blinks in it
    setCursorWidth(0);
    document()->setDocumentMargin(10);
    // Pages run left to right unless their markup says otherwise: a line that starts
    // with a Hebrew or Arabic letter (a psalm's acrostic heading) must not turn the
    // whole chapter, which is one paragraph of lines, to the right.
    QTextOption option = document()->defaultTextOption();
    // The option is a copy, so the change counts only once it is set back on the document.
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
    ApplyFont();
    ApplyPalette();
}

THtmlView::~THtmlView() = default;

// A new width lays the page out again and moves every line; the scroll position in
// pixels would then show another place. The character at the top of the view before
// is brought back to the top after.
void THtmlView::resizeEvent(QResizeEvent* event)
{
    // Changes of height alone do not wrap the lines anew, and a view at the very top simply stays
    // there, so neither needs the correction.
    const bool keep = event->oldSize().width() != event->size().width() && verticalScrollBar()->value() > 0;
    int topPosition = -1;
    int intoLine = 0;
    if (keep) {
        const QTextCursor top = cursorForPosition(QPoint(0, 0));
        topPosition = top.position();
        intoLine = cursorRect(top).top();  // how far the line stands above the view
    }
    QTextBrowser::resizeEvent(event);
    if (topPosition < 0)
        return;
    QTextCursor again(document());
    // characterCount() counts the closing paragraph mark too, so the last position a cursor can
    // take is one less.
    again.setPosition(std::min(topPosition, document()->characterCount() - 1));
    // Puts the line back exactly as far above the edge as it stood. If its top was at -6 before
    // and is at 240 after the new layout, the offset is 240 + 6 = 246, and scrolling by that much
    // brings it to -6 again. A line that began below the edge counts as 0.
    const int offset = cursorRect(again).top() - std::min(intoLine, 0);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + offset);
}

// --- loading --------------------------------------------------------------------------------

void THtmlView::LoadText(const QString& html)
{
    // An empty file name makes Reload show the kept text again instead of reading a file. The base
    // folder stays as it was, so relative pictures still resolve.
    m_currentFile.clear();
    Show(html);
}

// The bytes are decoded once, here, and only the decoded text is kept. A later SetCharSet followed
// by Reload therefore does not decode them again; a page from a file is read and decoded anew.
void THtmlView::LoadText8(const QByteArray& html)
{
    m_currentFile.clear();
    Show(DecodeText(html, CodePage()));
}

void THtmlView::LoadLines(const QStringList& lines)
{
    LoadText(lines.join(QStringLiteral("\r\n")));
}

void THtmlView::Reload()
{
    // Taken before loading, because Show puts both scroll bars back to 0.
    const int scroll = VScrollPos();
    if (!m_currentFile.isEmpty()) {
        // A file that can no longer be read leaves the old page standing. A successful read also
        // sets the base folder to the file's folder again, whatever SetBaseFolder was given in
        // between.
        LoadFile(QString(m_currentFile));
    } else {
        const QString text = SourceText();  // a copy: loading replaces the source
        LoadText(text);
    }
    SetVScrollPos(scroll);
}

bool THtmlView::LoadFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    // The bytes are read before any member changes, so a failure leaves the page, its base folder
    // and its file name together as they were.
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return false;
    // Must be set before Show: while the page is parsed and laid out, Qt asks loadResource for its
    // style sheets and pictures, which resolve against this folder.
    m_baseFolder = FolderOf(NormalizeSeparators(path));
    m_currentFile = path;
    Show(DecodeText(*bytes, CodePage()));
    return true;
}

void THtmlView::Clear()
{
    m_currentFile.clear();
    Show(QString());
}

void THtmlView::SetBaseFolder(const QString& folder)
{
    m_baseFolder = WithTrailingSlash(NormalizeSeparators(folder));
}

QString THtmlView::DocumentTitle() const
{
    return document()->metaInformation(QTextDocument::DocumentTitle);
}

// The common end of every load. The order matters: Qt applies a default style sheet only to HTML
// set after it, and the anchors can be located only once the document is built. The click, the
// pressed link and the pending scroll belong to the old page and are dropped.
void THtmlView::Show(const QString& source)
{
    m_page.Load(source);
    document()->setDefaultStyleSheet(StyleSheet());
    ApplyFont();
    setHtml(m_page.Prepared());
    ResolveAnchorDisplays();
    m_lastClickPos = -1;
    m_pendingScroll = -1;
    m_pressedHref.clear();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void THtmlView::ResolveAnchorDisplays()
{
    // the document's named anchors in document order
    std::vector<TDisplayAnchor> shown;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment is a run of equal format; its position counts from the start of the
            // document, not of the block. Several names on one fragment share that position.
            const QTextFragment fragment = it.fragment();
            const QStringList names = fragment.charFormat().anchorNames();
            for (const QString& name : names)
                shown.push_back({name, fragment.position()});
        }
    }
    m_page.ResolveAnchorDisplays(shown, document()->characterCount() - 1);
}

// --- defaults ---------------------------------------------------------------------------------

int THtmlView::CodePage() const
{
    return CodePageForCharset(m_charSet);
}

QString THtmlView::StyleSheet() const
{
    // With the default blue and no underline the first rule reads "a { color: #0000ff;
    // text-decoration: none; }".
    return QStringLiteral("a { color: %1; text-decoration: %2; } pre { font-family: \"Courier New\", monospace; }")
        .arg(m_defHotSpotColor.name(), m_underlineLinks ? QStringLiteral("underline") : QStringLiteral("none"));
}

void THtmlView::ApplyFont()
{
    QFont font(m_defFontName);
    // Qt refuses a point size of 0 or less and would keep its own size, so 1 is the smallest.
    font.setPointSize(std::max(1, m_defFontSize));
    setFont(font);
    document()->setDefaultFont(font);
}

void THtmlView::ApplyPalette()
{
    QPalette pal = palette();
    // Setting the colours in all three groups keeps the page the same when the window loses the
    // focus or the view is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, m_defBackground);
        pal.setColor(group, QPalette::Text, m_defFontColor);
        pal.setColor(group, QPalette::Link, m_defHotSpotColor);
        pal.setColor(group, QPalette::LinkVisited, m_defHotSpotColor);
    }
    setPalette(pal);
}

void THtmlView::SetDefFontName(const QString& name)
{
    m_defFontName = name;
    ApplyFont();
}

void THtmlView::SetDefFontSize(int points)
{
    m_defFontSize = points;
    ApplyFont();
}

void THtmlView::SetDefFontColor(const QColor& color)
{
    m_defFontColor = color;
    ApplyPalette();
}

void THtmlView::SetDefBackground(const QColor& color)
{
    m_defBackground = color;
    ApplyPalette();
}

void THtmlView::SetDefHotSpotColor(const QColor& color)
{
    m_defHotSpotColor = color;
    ApplyPalette();
    document()->setDefaultStyleSheet(StyleSheet());
}

void THtmlView::SetUnderlineLinks(bool on)
{
    m_underlineLinks = on;
    document()->setDefaultStyleSheet(StyleSheet());
}

// --- moving ---------------------------------------------------------------------------------

int THtmlView::AnchorPosition(const QString& name) const
{
    return m_page.AnchorPosition(name);
}

bool THtmlView::GoToAnchor(const QString& name)
{
    const int position = AnchorPosition(name);
    if (position < 0)
        return false;
    ScrollToDisplayPos(position);
    return true;
}

// Brings the line that holds the position to the top of the view, as far as the scroll range
// allows. A hidden view is scrolled at once too, by its present width, and showEvent repeats it.
// Positions outside the document are moved to its nearest end.
void THtmlView::ScrollToDisplayPos(int displayPos)
{
    if (!isVisible()) {
        // the layout follows the width of the window: scroll when it is shown
        m_pendingScroll = displayPos;
    }
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(displayPos, 0, std::max(0, document()->characterCount() - 1)));
    const QTextBlock block = cursor.block();
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    layout->documentSize();  // finishes the layout, so that the scroll range is known
    const QRectF rect = layout->blockBoundingRect(block);
    qreal y = rect.y();
    if (block.layout()) {
        const QTextLine line = block.layout()->lineForTextPosition(cursor.position() - block.position());
        if (line.isValid())
            y += line.y();
    }
    QScrollBar* bar = verticalScrollBar();
    const int target = qRound(y);
    if (bar->maximum() < target) {
        // the scroll bar has not heard of the new size yet
        const int page = viewport()->height();
        bar->setRange(0, std::max(0, qRound(layout->documentSize().height()) - page));
    }
    bar->setValue(target);
}

void THtmlView::showEvent(QShowEvent* event)
{
    QTextBrowser::showEvent(event);
    if (m_pendingScroll >= 0) {
        const int position = m_pendingScroll;
        // Cleared before scrolling so that the jump happens once; hiding and showing the view
        // later does not undo the reader's own scrolling.
        m_pendingScroll = -1;
        ScrollToDisplayPos(position);
    }
}

int THtmlView::Position() const
{
    return verticalScrollBar()->value();
}

void THtmlView::SetPosition(int position)
{
    SetVScrollPos(position);
}

int THtmlView::VScrollPos() const
{
    return verticalScrollBar()->value();
}

void THtmlView::SetVScrollPos(int pixels)
{
    // An explicit offset replaces a jump still waiting for showEvent, which would otherwise
    // override it.
    m_pendingScroll = -1;
    QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() < pixels) {
        QAbstractTextDocumentLayout* layout = document()->documentLayout();
        // The last offset is the document's height less the view's: 3000 pixels in a view of 600
        // give a range of 0 to 2400, and a request for 2900 stops at 2400.
        bar->setRange(0, std::max(0, qRound(layout->documentSize().height()) - viewport()->height()));
    }
    bar->setValue(pixels);
}

// --- selection --------------------------------------------------------------------------------

QString THtmlView::SelText() const
{
    // Qt marks breaks in a selection with Unicode separators instead of line feeds. As each
    // becomes two characters and pictures vanish, the length of the result can differ from
    // SelLength: "a", a break and "b" have length 3 but give 4 characters.
    QString text = textCursor().selectedText();
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
            case 0x2029:  // paragraph separator
            case 0x2028:  // line separator
                out += QStringLiteral("\r\n");
                break;
            case 0x00A0: out += QLatin1Char(' '); break;
            case 0xFFFC:  // pictures
            case 0x200B:  // zero-width spaces
                break;
            default: out += c;
        }
    }
    return out;
}

int THtmlView::SelStart() const
{
    return textCursor().selectionStart();
}

int THtmlView::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

// Drops any selection there was, so a range is set by calling this first and SetSelLength after
// it.
void THtmlView::SetSelStart(int position)
{
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(position, 0, std::max(0, document()->characterCount() - 1)));
    setTextCursor(cursor);
}

void THtmlView::SetSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int last = std::max(0, document()->characterCount() - 1);
    cursor.setPosition(start);
    // The anchor stays at the start and the caret moves. A negative length selects backwards: from
    // 10 with -4 the selection covers 6 to 10, and SelStart then returns 6.
    cursor.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

int THtmlView::CaretPos() const
{
    return textCursor().position();
}

void THtmlView::CopyToClipboard() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    auto* data = new QMimeData;
    data->setHtml(cursor.selection().toHtml());
    data->setText(SelText());
    // The clipboard takes ownership of data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

// --- positions --------------------------------------------------------------------------------

int THtmlView::FindSourcePos(int displayPos) const
{
    return m_page.FindSourcePos(displayPos);
}

int THtmlView::FindDisplayPos(int sourcePos) const
{
    return m_page.FindDisplayPos(sourcePos);
}

QPoint THtmlView::PointOfPosition(int displayPos) const
{
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(displayPos, 0, std::max(0, document()->characterCount() - 1)));
    // The point is relative to the visible part, so a position scrolled off above has a negative
    // y.
    return cursorRect(cursor).topLeft();
}

int THtmlView::PositionAtPoint(const QPoint& point) const
{
    return cursorForPosition(point).position();
}

// --- links and input ----------------------------------------------------------------------------

void THtmlView::HotSpotClick(const QString& href)
{
    bool handled = false;
    // The handler may load another page into this view; if it does, it should set handled, or the
    // target is then also tried against the new page.
    if (OnHotSpotClick)
        OnHotSpotClick(*this, href, handled);
    if (handled)
        return;
    if (href.startsWith(QLatin1Char('#'))) {
        GoToAnchor(href.mid(1));
        return;
    }
    QString path = href;
    QString anchor;
    // A target such as "ps.htm#5" is split into the file "ps.htm" and the anchor "5"; without a
    // "#" the anchor stays empty.
    const int hash = int(path.indexOf(QLatin1Char('#')));
    if (hash >= 0) {
        anchor = path.mid(hash + 1);
        path.truncate(hash);
    }
    if (!IsHtmlFileName(path))
        return;
    path = NormalizeSeparators(path);
    const QString full = QDir::isAbsolutePath(path) ? path : ResolveCaseInsensitive(m_baseFolder, path);
    // The check has to stand here, on the resolved path, because LoadFile itself accepts any
    // folder.
    if (!IsReadable(full))
        return;  // a link leads nowhere outside the readable folders
    // The jump follows the load, since Show scrolls to the top and finds the new page's anchors.
    if (LoadFile(full) && !anchor.isEmpty())
        GoToAnchor(anchor);
}

void THtmlView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        // Noted before the base class handles the press, so LastClickPos is already right for
        // whatever that sets off.
        m_lastClickPos = PositionAtPoint(point);
        m_pressedHref = anchorAt(point);
        m_pressPoint = point;
    }
    QTextBrowser::mousePressEvent(event);
}

void THtmlView::mouseReleaseEvent(QMouseEvent* event)
{
    QTextBrowser::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || m_pressedHref.isEmpty())
        return;
    const QPoint point = event->position().toPoint();
    // A copy, because the member is cleared next and a page loaded by the click clears it as well.
    const QString href = m_pressedHref;
    m_pressedHref.clear();
    // It is a click only if the button comes up over the same target and close to where it went
    // down. With a drag distance of 10, a move of 4 across and 5 down (9) still counts, while 6
    // and 5 (11) is a drag that selects text.
    if (anchorAt(point) != href || (point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance())
        return;
    HotSpotClick(href);
}

void THtmlView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTextBrowser::mouseDoubleClickEvent(event);
    if (OnMouseDouble)
        OnMouseDouble(*this, event->position().toPoint());
}

void THtmlView::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown) {
        int key = event->key();
        OnKeyDown(*this, key, event->modifiers());
        // Only 0 has an effect. Any other value the handler writes is ignored, and the base class
        // receives the original event.
        if (key == 0) {
            event->accept();
            return;
        }
    }
    // Keys whose text is a control character, such as Enter or Backspace, do not reach OnKeyPress;
    // OnKeyDown sees them.
    if (OnKeyPress && !event->text().isEmpty() && event->text()[0].isPrint()) {
        QChar ch = event->text()[0];
        OnKeyPress(*this, ch);
        if (ch.isNull()) {
            event->accept();
            return;
        }
    }
    QTextBrowser::keyPressEvent(event);
}

void THtmlView::keyReleaseEvent(QKeyEvent* event)
{
    QTextBrowser::keyReleaseEvent(event);
    if (OnKeyUp) {
        int key = event->key();
        OnKeyUp(*this, key, event->modifiers());
        // The base class has already handled the release; a key of 0 only marks the event as
        // accepted, so that it does not go on to the parent widget.
        if (key == 0)
            event->accept();
    }
}

// An empty entry in the list matches nothing, so a list holding only empty entries forbids every
// path, while an empty list allows every path.
bool THtmlView::IsReadable(const QString& path) const
{
    return m_readableFolders.isEmpty() ||
           std::any_of(m_readableFolders.begin(), m_readableFolders.end(),
                       [&](const QString& folder) { return !folder.isEmpty() && IsReallyInsideFolder(path, folder); });
}

QVariant THtmlView::loadResource(int type, const QUrl& name)
{
    QString path;
    if (name.isLocalFile())
        path = name.toLocalFile();
    else if (name.scheme().isEmpty())
        path = name.path(QUrl::FullyDecoded);
    else if (name.scheme().size() == 1)  // a drive letter
        path = name.scheme() + QLatin1Char(':') + name.path(QUrl::FullyDecoded);
    else
        return {};  // the view reads nothing from the network
    path = NormalizeSeparators(path);
    if (path.isEmpty())
        return {};
    const QString full = QDir::isAbsolutePath(path) ? path : ResolveCaseInsensitive(m_baseFolder, path);
    if (!IsReadable(full))
        return {};  // a page reads nothing from outside the program's folders
    const std::optional<QByteArray> bytes = ReadFileBytes(full);
    if (!bytes)
        return {};
    // Qt expects style sheets and HTML as text, which must be decoded by the page's own rules;
    // pictures go back as raw bytes for Qt to decode.
    if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource)
        return DecodeText(*bytes, CodePage());
    return *bytes;
}

// --- printing ---------------------------------------------------------------------------------

QPageLayout THtmlView::PrintLayout(const QPrinter& printer)
{
    const QPageLayout current = printer.pageLayout();
    // Only the margins are replaced; size and orientation are the printer's, and the printer
    // itself is not changed. An A4 sheet of 210 by 297 mm leaves 170 by 257 mm for the text.
    return QPageLayout(current.pageSize(), current.orientation(), QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

}  // namespace platform
