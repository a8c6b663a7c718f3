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
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/code_page.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace platform {

namespace {

constexpr qreal kMarginMm = 20.0;  // print margins on all four sides

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool IsBlank(QChar c)
{
    return c.unicode() <= 32;
}

// The name of an anchor as it is looked up: one leading "#" does not count.
QString AnchorKey(const QString& name)
{
    return name.startsWith(QLatin1Char('#')) ? name.mid(1) : name;
}

QString EscapeAttribute(const QString& value)
{
    QString out = value;
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    return out;
}

// Attributes of a tag: text is what stands between the tag name and ">".
// Names come back in lower case; values without their quotes.
QList<std::pair<QString, QString>> ParseAttributes(const QString& text)
{
    QList<std::pair<QString, QString>> attributes;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        while (i < n && (IsBlank(text[i]) || text[i] == QLatin1Char('/')))
            ++i;
        const int nameStart = i;
        while (i < n && !IsBlank(text[i]) && text[i] != QLatin1Char('=') && text[i] != QLatin1Char('/'))
            ++i;
        if (i == nameStart)
            break;
        const QString name = text.mid(nameStart, i - nameStart).toLower();
        while (i < n && IsBlank(text[i]))
            ++i;
        QString value;
        if (i < n && text[i] == QLatin1Char('=')) {
            ++i;
            while (i < n && IsBlank(text[i]))
                ++i;
            if (i < n && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
                const QChar quote = text[i];
                const int close = int(text.indexOf(quote, i + 1));
                const int end = close < 0 ? n : close;
                value = text.mid(i + 1, end - i - 1);
                i = close < 0 ? n : close + 1;
            } else {
                const int valueStart = i;
                while (i < n && !IsBlank(text[i]))
                    ++i;
                value = text.mid(valueStart, i - valueStart);
            }
        }
        attributes.append({name, value});
    }
    return attributes;
}

// Position just after the element that a start tag of the given name opens at from,
// counting nested elements of the same name; -1 when it is never closed.
int EndOfElement(const QString& source, int from, const QString& name)
{
    static QRegularExpression tags(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)[^>]*>"));
    int depth = 1;
    auto it = tags.globalMatch(source, from);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(2).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        depth += m.capturedLength(1) == 0 ? 1 : -1;
        if (depth == 0)
            return int(m.capturedEnd());
    }
    return -1;
}

// The position of the closing tag "</name" at or after from; -1 when missing.
int ClosingTag(const QString& source, int from, const QString& name)
{
    return int(source.indexOf(QStringLiteral("</") + name, from, Qt::CaseInsensitive));
}

}  // namespace

QString PrepareHtml(const QString& source, std::vector<THtmlView::SourceAnchor>* anchors,
                    std::vector<std::pair<int, int>>* hidden)
{
    QString out;
    out.reserve(source.size() + source.size() / 8);
    std::vector<char> openAnchors;  // 'L' a link, 'N' a named anchor that was closed at once
    auto hide = [hidden](int start, int end) {
        if (hidden && end > start)
            hidden->push_back({start, end});
    };

    const int n = int(source.size());
    int i = 0;
    while (i < n) {
        const int lt = int(source.indexOf(QLatin1Char('<'), i));
        if (lt < 0) {
            out += QStringView(source).mid(i);
            break;
        }
        out += QStringView(source).mid(i, lt - i);
        if (QStringView(source).mid(lt, 4) == QLatin1String("<!--")) {
            const int close = int(source.indexOf(QStringLiteral("-->"), lt + 4));
            const int end = close < 0 ? n : close + 3;
            hide(lt, end);
            out += QStringView(source).mid(lt, end - lt);
            i = end;
            continue;
        }
        const int gt = int(source.indexOf(QLatin1Char('>'), lt + 1));
        int j = lt + 1;
        const bool closing = j < n && source[j] == QLatin1Char('/');
        if (closing)
            ++j;
        if (gt < 0 || j >= n || !IsAsciiLetter(source[j])) {
            // not a tag: a "<" of the text
            out += QLatin1Char('<');
            i = lt + 1;
            continue;
        }
        const int nameStart = j;
        while (j < gt && (IsAsciiLetter(source[j]) || source[j].isDigit()))
            ++j;
        const QString name = source.mid(nameStart, j - nameStart).toLower();
        const int tagEnd = gt + 1;
        const QStringView tag = QStringView(source).mid(lt, tagEnd - lt);

        if (name == QLatin1String("n") || name == QLatin1String("script")) {
            // footnote bodies and scripts never show; a lone tag is dropped alone
            int end = closing ? -1 : EndOfElement(source, tagEnd, name);
            if (end < 0)
                end = tagEnd;
            hide(lt, end);
            i = end;
            continue;
        }
        if (!closing && (name == QLatin1String("title") || name == QLatin1String("style"))) {
            const int close = ClosingTag(source, tagEnd, name);
            hide(tagEnd, close < 0 ? n : close);
        }
        if (name == QLatin1String("a")) {
            if (closing) {
                if (openAnchors.empty()) {
                    out += tag;
                } else {
                    const char kind = openAnchors.back();
                    openAnchors.pop_back();
                    if (kind == 'L')
                        out += tag;
                }
            } else {
                QString anchorName;
                bool hasName = false;
                bool hasHref = false;
                for (const auto& [key, value] : ParseAttributes(source.mid(j, gt - j))) {
                    if (key == QLatin1String("name") && !hasName) {
                        hasName = true;
                        anchorName = value;
                    } else if (key == QLatin1String("href")) {
                        hasHref = true;
                    }
                }
                if (hasHref) {
                    // links do not nest: a new one closes the one still open
                    const auto open = std::find(openAnchors.rbegin(), openAnchors.rend(), 'L');
                    if (open != openAnchors.rend()) {
                        out += QStringLiteral("</a>");
                        openAnchors.erase(std::next(open).base());
                    }
                }
                if (hasName && anchors)
                    anchors->push_back({anchorName, lt, tagEnd, -1});
                if (hasName && !hasHref) {
                    out += QStringLiteral("<a name=\"") + EscapeAttribute(anchorName) + QStringLiteral("\"></a>");
                    openAnchors.push_back('N');
                } else {
                    out += tag;
                    openAnchors.push_back('L');
                }
            }
            i = tagEnd;
            continue;
        }
        out += tag;
        i = tagEnd;
        if (!closing && name == QLatin1String("hr")) {
            // Qt draws a rule under the block it opens and puts the links and anchors
            // that follow into that same block, so that the rule would land under
            // them: a zero-width space opens the block after the rule at once (the
            // blanks after the rule would show in front of the text, so they go)
            out += QChar(0x200B);
            while (i < n && IsBlank(source[i]))
                ++i;
        }
    }
    return out;
}

THtmlView::THtmlView(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByMouse);
    // a page to read, not to edit: the keys still select, but no caret blinks in it
    setCursorWidth(0);
    document()->setDocumentMargin(10);
    ApplyFont();
    ApplyPalette();
}

THtmlView::~THtmlView() = default;

// A new width lays the page out again and moves every line; the scroll position in
// pixels would then show another place. The character at the top of the view before
// is brought back to the top after.
void THtmlView::resizeEvent(QResizeEvent* event)
{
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
    again.setPosition(std::min(topPosition, document()->characterCount() - 1));
    const int offset = cursorRect(again).top() - std::min(intoLine, 0);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + offset);
}

// --- loading --------------------------------------------------------------------------------

void THtmlView::LoadText(const QString& html)
{
    m_currentFile.clear();
    Show(html);
}

void THtmlView::LoadText8(const QByteArray& html)
{
    m_currentFile.clear();
    Show(DecodeText(html, CodePage()));
}

void THtmlView::LoadLines(const QStringList& lines)
{
    LoadText(lines.join(QStringLiteral("\r\n")));
}

bool THtmlView::LoadFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return false;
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

void THtmlView::Show(const QString& source)
{
    m_source = source;
    m_anchors.clear();
    m_hiddenRanges.clear();
    const QString html = PrepareHtml(source, &m_anchors, &m_hiddenRanges);
    std::sort(m_hiddenRanges.begin(), m_hiddenRanges.end());
    document()->setDefaultStyleSheet(StyleSheet());
    ApplyFont();
    setHtml(html);
    ResolveAnchorDisplays();
    m_lastClickPos = -1;
    m_pendingScroll = -1;
    m_pressedHref.clear();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void THtmlView::ResolveAnchorDisplays()
{
    // Walk the document's named anchors in order and pair them with the anchors of
    // the source of the same name, in order.
    size_t next = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QStringList names = fragment.charFormat().anchorNames();
            for (const QString& name : names) {
                for (size_t k = next; k < m_anchors.size(); ++k) {
                    if (m_anchors[k].name == name) {
                        m_anchors[k].display = fragment.position();
                        next = k + 1;
                        break;
                    }
                }
            }
        }
    }
    // Anchors that the document has no place for (nothing follows them) sit at the
    // place of the next one that has, or at the end.
    int following = std::max(0, document()->characterCount() - 1);
    for (auto it = m_anchors.rbegin(); it != m_anchors.rend(); ++it) {
        if (it->display < 0 || it->display > following)
            it->display = following;
        following = it->display;
    }
}

// --- defaults ---------------------------------------------------------------------------------

int THtmlView::CodePage() const
{
    return CodePageForCharset(m_charSet);
}

QString THtmlView::StyleSheet() const
{
    return QStringLiteral("a { color: %1; text-decoration: %2; } pre { font-family: \"Courier New\", monospace; }")
        .arg(m_defHotSpotColor.name(), m_underlineLinks ? QStringLiteral("underline") : QStringLiteral("none"));
}

void THtmlView::ApplyFont()
{
    QFont font(m_defFontName);
    font.setPointSize(std::max(1, m_defFontSize));
    setFont(font);
    document()->setDefaultFont(font);
}

void THtmlView::ApplyPalette()
{
    QPalette pal = palette();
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
    const QString key = AnchorKey(name);
    for (const SourceAnchor& anchor : m_anchors) {
        if (AnchorKey(anchor.name).compare(key, Qt::CaseInsensitive) == 0)
            return anchor.display;
    }
    return -1;
}

bool THtmlView::GoToAnchor(const QString& name)
{
    const int position = AnchorPosition(name);
    if (position < 0)
        return false;
    ScrollToDisplayPos(position);
    return true;
}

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
    m_pendingScroll = -1;
    QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() < pixels) {
        QAbstractTextDocumentLayout* layout = document()->documentLayout();
        bar->setRange(0, std::max(0, qRound(layout->documentSize().height()) - viewport()->height()));
    }
    bar->setValue(pixels);
}

// --- selection --------------------------------------------------------------------------------

QString THtmlView::SelText() const
{
    QString text = textCursor().selectedText();
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0x2029:  // paragraph separator
        case 0x2028:  // line separator
            out += QStringLiteral("\r\n");
            break;
        case 0x00A0:
            out += QLatin1Char(' ');
            break;
        case 0xFFFC:  // pictures
        case 0x200B:  // zero-width spaces
            break;
        default:
            out += c;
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
    QGuiApplication::clipboard()->setMimeData(data);
}

// --- positions --------------------------------------------------------------------------------

bool THtmlView::IsHidden(int index, int& end) const
{
    auto it = std::upper_bound(m_hiddenRanges.begin(), m_hiddenRanges.end(), std::make_pair(index, INT_MAX));
    if (it == m_hiddenRanges.begin())
        return false;
    --it;
    if (index < it->second) {
        end = it->second;
        return true;
    }
    return false;
}

namespace {

// How many places of the document a tag takes: one for the tags that start a new
// line or block (opening or closing), two for a rule (its block and the character
// that opens the block after it), none for the others.
int TagWeight(QStringView inner)
{
    if (inner.startsWith(QLatin1Char('/')))
        inner = inner.mid(1);
    int k = 0;
    while (k < inner.size() && (IsAsciiLetter(inner[k]) || inner[k].isDigit()))
        ++k;
    static const QStringList kBreaks = {
        QStringLiteral("br"), QStringLiteral("p"), QStringLiteral("div"), QStringLiteral("h1"),
        QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"),
        QStringLiteral("h6"), QStringLiteral("li"), QStringLiteral("ol"), QStringLiteral("ul"),
        QStringLiteral("dl"), QStringLiteral("dt"), QStringLiteral("dd"), QStringLiteral("table"),
        QStringLiteral("tr"), QStringLiteral("td"), QStringLiteral("th"), QStringLiteral("blockquote"),
        QStringLiteral("pre"), QStringLiteral("center")};
    const QString name = inner.left(k).toString().toLower();
    if (name == QLatin1String("hr"))
        return 2;
    return kBreaks.contains(name) ? 1 : 0;
}

// One step through the source: a tag, an entity, a run of blanks or one character.
// Returns where the next step begins; weight is the number of places of the
// document it stands for. The count may run ahead of the document's, never behind
// it, so that every display position has a place of its own in the source.
int NextUnit(const QString& source, int i, int& weight)
{
    const int n = int(source.size());
    const QChar c = source[i];
    weight = 1;
    if (c == QLatin1Char('<') && i + 1 < n &&
        (IsAsciiLetter(source[i + 1]) || source[i + 1] == QLatin1Char('/') || source[i + 1] == QLatin1Char('!'))) {
        const int gt = int(source.indexOf(QLatin1Char('>'), i + 1));
        if (gt >= 0) {
            weight = TagWeight(QStringView(source).mid(i + 1, gt - i - 1));
            return gt + 1;
        }
    }
    if (c == QLatin1Char('&')) {
        int k = i + 1;
        while (k < n && k - i <= 10 && (source[k].isLetterOrNumber() || source[k] == QLatin1Char('#')))
            ++k;
        if (k < n && k > i + 1 && source[k] == QLatin1Char(';'))
            return k + 1;
    }
    if (IsBlank(c)) {
        int k = i + 1;
        while (k < n && IsBlank(source[k]))
            ++k;
        return k;
    }
    return i + 1;
}

}  // namespace

int THtmlView::WalkSource(int from, int count, int limit) const
{
    int i = from;
    while (i < limit) {
        int end = 0;
        if (IsHidden(i, end)) {
            i = end;
            continue;
        }
        int weight = 0;
        const int next = NextUnit(m_source, i, weight);
        if (weight == 0) {
            i = next;
            continue;
        }
        if (count < weight) {
            // inside a step that stands for more than one place: a place inside its tag
            i += std::min(count, next - i - 1);
            break;
        }
        count -= weight;
        i = next;
    }
    return std::min(i, limit);
}

int THtmlView::CountSource(int from, int to) const
{
    int count = 0;
    int i = from;
    while (i < to) {
        int end = 0;
        if (IsHidden(i, end)) {
            i = end;
            continue;
        }
        int weight = 0;
        const int next = NextUnit(m_source, i, weight);
        count += std::min(weight, to - i);
        i = next;
    }
    return count;
}

int THtmlView::AnchorBeforeDisplay(int displayPos) const
{
    // the last anchor at or before the position (displays ascend with the source)
    auto it = std::upper_bound(m_anchors.begin(), m_anchors.end(), displayPos,
                               [](int pos, const SourceAnchor& a) { return pos < a.display; });
    return int(it - m_anchors.begin()) - 1;
}

int THtmlView::AnchorBeforeSource(int sourceIndex) const
{
    auto it = std::upper_bound(m_anchors.begin(), m_anchors.end(), sourceIndex,
                               [](int pos, const SourceAnchor& a) { return pos < a.tagStart; });
    return int(it - m_anchors.begin()) - 1;
}

int THtmlView::FindSourcePos(int displayPos) const
{
    if (m_source.isEmpty())
        return 0;
    const int size = int(m_source.size());
    displayPos = std::max(0, displayPos);
    const int a = AnchorBeforeDisplay(displayPos);
    const int base = a >= 0 ? m_anchors[size_t(a)].after : 0;
    const int offset = displayPos - (a >= 0 ? m_anchors[size_t(a)].display : 0);
    const int limit = a + 1 < int(m_anchors.size()) ? m_anchors[size_t(a) + 1].tagStart : size;
    return WalkSource(base, offset, std::max(base, limit)) + 1;
}

int THtmlView::FindDisplayPos(int sourcePos) const
{
    if (m_source.isEmpty())
        return -1;
    const int index = std::clamp(sourcePos - 1, 0, int(m_source.size()));
    const int a = AnchorBeforeSource(index);
    const int base = a >= 0 ? m_anchors[size_t(a)].after : 0;
    const int start = a >= 0 ? m_anchors[size_t(a)].display : 0;
    int display = start + (index > base ? CountSource(base, index) : 0);
    const int last = std::max(0, document()->characterCount() - 1);
    if (a + 1 < int(m_anchors.size()))
        display = std::min(display, std::max(start, m_anchors[size_t(a) + 1].display - 1));
    return std::min(display, last);
}

QPoint THtmlView::PointOfPosition(int displayPos) const
{
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(displayPos, 0, std::max(0, document()->characterCount() - 1)));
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
    if (OnHotSpotClick)
        OnHotSpotClick(*this, ToSystem(href), handled);
    if (handled)
        return;
    if (href.startsWith(QLatin1Char('#'))) {
        GoToAnchor(href.mid(1));
        return;
    }
    QString path = href;
    QString anchor;
    const int hash = int(path.indexOf(QLatin1Char('#')));
    if (hash >= 0) {
        anchor = path.mid(hash + 1);
        path.truncate(hash);
    }
    if (!IsHtmlFileName(path))
        return;
    path = NormalizeSeparators(path);
    const QString full = QDir::isAbsolutePath(path) ? path : ResolveCaseInsensitive(m_baseFolder, path);
    if (!IsReadable(full))
        return;  // a link leads nowhere outside the readable folders
    if (LoadFile(full) && !anchor.isEmpty())
        GoToAnchor(anchor);
}

void THtmlView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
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
    const QString href = m_pressedHref;
    m_pressedHref.clear();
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
        if (key == 0) {
            event->accept();
            return;
        }
    }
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
        if (key == 0)
            event->accept();
    }
}

bool THtmlView::IsReadable(const QString& path) const
{
    return m_readableFolders.isEmpty() ||
           std::any_of(m_readableFolders.begin(), m_readableFolders.end(), [&](const QString& folder) {
               return !folder.isEmpty() && IsReallyInsideFolder(path, folder);
           });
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
    if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource)
        return DecodeText(*bytes, CodePage());
    return *bytes;
}

// --- printing ---------------------------------------------------------------------------------

QTextDocument* THtmlView::PagedCopy(QPaintDevice* device, const QSizeF& pageSize) const
{
    QTextDocument* paged = document()->clone(document());
    paged->setDefaultFont(document()->defaultFont());
    if (device)
        paged->documentLayout()->setPaintDevice(device);
    paged->setPageSize(pageSize);
    return paged;
}

void THtmlView::DrawPage(QPainter& painter, QTextDocument* paged, int page) const
{
    const QSizeF size = paged->pageSize();
    const QRectF area(0, page * size.height(), size.width(), size.height());
    painter.save();
    painter.translate(0, -area.top());
    painter.setClipRect(area);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = area;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, m_defFontColor);
    paged->documentLayout()->draw(&painter, context);
    painter.restore();
}

QPageLayout THtmlView::PrintLayout(const QPrinter& printer)
{
    const QPageLayout current = printer.pageLayout();
    return QPageLayout(current.pageSize(), current.orientation(),
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

bool THtmlView::Print(QPrinter& printer, int fromPage, int toPage) const
{
    printer.setPageLayout(PrintLayout(printer));
    printer.setFullPage(false);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QSizeF pageSize = printer.pageRect(QPrinter::DevicePixel).size();
    std::unique_ptr<QTextDocument> paged(PagedCopy(&printer, pageSize));
    const int pages = document()->isEmpty() ? 0 : paged->pageCount();
    const int first = std::max(1, fromPage);
    const int last = std::min(pages, toPage);
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        DrawPage(painter, paged.get(), page - 1);
    }
    painter.end();
    return true;
}

PreviewPages THtmlView::RenderPreview(const QPageLayout& layout) const
{
    PreviewPages result;
    QPicture probe;
    const int dpiX = probe.logicalDpiX();
    const int dpiY = probe.logicalDpiY();
    result.ResolutionX = dpiX;
    result.ResolutionY = dpiY;
    const QRectF paper = layout.fullRectPoints();
    const QRectF content = layout.paintRectPoints();
    result.PaperSize = QSize(qRound(paper.width() * dpiX / 72.0), qRound(paper.height() * dpiY / 72.0));
    result.PrintableOffset = QPoint(qRound(content.left() * dpiX / 72.0), qRound(content.top() * dpiY / 72.0));
    if (document()->isEmpty())
        return result;
    const QSizeF pageSize(content.width() * dpiX / 72.0, content.height() * dpiY / 72.0);
    std::unique_ptr<QTextDocument> paged(PagedCopy(nullptr, pageSize));
    const int pages = paged->pageCount();
    for (int page = 0; page < pages; ++page) {
        QPicture picture;
        QPainter painter(&picture);
        DrawPage(painter, paged.get(), page);
        painter.end();
        result.Pages.append(picture);
    }
    return result;
}

PreviewPages THtmlView::RenderPreview(const QPrinter& printer) const
{
    return RenderPreview(PrintLayout(printer));
}

int THtmlView::PageCount(const QPageLayout& layout) const
{
    if (document()->isEmpty())
        return 0;
    QPicture probe;
    const QRectF content = layout.paintRectPoints();
    const QSizeF pageSize(content.width() * probe.logicalDpiX() / 72.0, content.height() * probe.logicalDpiY() / 72.0);
    std::unique_ptr<QTextDocument> paged(PagedCopy(nullptr, pageSize));
    return paged->pageCount();
}

}  // namespace platform
