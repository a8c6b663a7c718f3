#include "platform/html_source.h"

#include <QList>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <climits>
#include <iterator>

namespace platform {

namespace {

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

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Position just after the element that a start tag of the given name opens at from,
// counting nested elements of the same name; -1 when it is never closed. A tag is
// "<", an optional "/", a name of ASCII letters and digits starting with a letter,
// and everything up to the next ">" (another "<" included). The scan is by hand: a
// regular expression would check the whole rest of the page at every footnote.
int EndOfElement(const QString& source, int from, const QString& name)
{
    const int n = int(source.size());
    int depth = 1;
    int i = from;
    while (i < n) {
        const int lt = int(source.indexOf(QLatin1Char('<'), i));
        if (lt < 0)
            return -1;
        int j = lt + 1;
        const bool closing = j < n && source[j] == QLatin1Char('/');
        if (closing)
            ++j;
        if (j >= n || !IsAsciiLetter(source[j])) {
            i = lt + 1;
            continue;
        }
        const int nameStart = j;
        while (j < n && (IsAsciiLetter(source[j]) || IsAsciiDigit(source[j])))
            ++j;
        const int gt = int(source.indexOf(QLatin1Char('>'), j));
        if (gt < 0)
            return -1;
        if (QStringView(source).mid(nameStart, j - nameStart).compare(name, Qt::CaseInsensitive) == 0) {
            depth += closing ? -1 : 1;
            if (depth == 0)
                return gt + 1;
        }
        i = gt + 1;
    }
    return -1;
}

// The position of the closing tag "</name" at or after from; -1 when missing.
int ClosingTag(const QString& source, int from, const QString& name)
{
    return int(source.indexOf(QStringLiteral("</") + name, from, Qt::CaseInsensitive));
}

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
        QStringLiteral("br"),  QStringLiteral("p"),     QStringLiteral("div"), QStringLiteral("h1"),
        QStringLiteral("h2"),  QStringLiteral("h3"),    QStringLiteral("h4"),  QStringLiteral("h5"),
        QStringLiteral("h6"),  QStringLiteral("li"),    QStringLiteral("ol"),  QStringLiteral("ul"),
        QStringLiteral("dl"),  QStringLiteral("dt"),    QStringLiteral("dd"),  QStringLiteral("table"),
        QStringLiteral("tr"),  QStringLiteral("td"),    QStringLiteral("th"),  QStringLiteral("blockquote"),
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

QString PrepareHtml(const QString& source, std::vector<TSourceAnchor>* anchors,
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

void THtmlSource::Load(const QString& source)
{
    m_source = source;
    m_anchors.clear();
    m_hiddenRanges.clear();
    m_prepared = PrepareHtml(source, &m_anchors, &m_hiddenRanges);
    std::sort(m_hiddenRanges.begin(), m_hiddenRanges.end());
    m_lastDisplay = 0;
}

void THtmlSource::ResolveAnchorDisplays(const std::vector<TDisplayAnchor>& documentAnchors, int lastPosition)
{
    for (TSourceAnchor& anchor : m_anchors)
        anchor.display = -1;
    size_t next = 0;
    for (const TDisplayAnchor& shown : documentAnchors) {
        for (size_t k = next; k < m_anchors.size(); ++k) {
            if (m_anchors[k].name == shown.name) {
                m_anchors[k].display = shown.display;
                next = k + 1;
                break;
            }
        }
    }
    m_lastDisplay = std::max(0, lastPosition);
    int following = m_lastDisplay;
    for (auto it = m_anchors.rbegin(); it != m_anchors.rend(); ++it) {
        if (it->display < 0 || it->display > following)
            it->display = following;
        following = it->display;
    }
}

int THtmlSource::AnchorPosition(const QString& name) const
{
    const QString key = AnchorKey(name);
    for (const TSourceAnchor& anchor : m_anchors) {
        if (AnchorKey(anchor.name).compare(key, Qt::CaseInsensitive) == 0)
            return anchor.display;
    }
    return -1;
}

// --- positions ----------------------------------------------------------------------

bool THtmlSource::IsHidden(int index, int& end) const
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

int THtmlSource::WalkSource(int from, int count, int limit) const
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

int THtmlSource::CountSource(int from, int to) const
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

int THtmlSource::AnchorBeforeDisplay(int displayPos) const
{
    // the last anchor at or before the position (displays ascend with the source)
    auto it = std::upper_bound(m_anchors.begin(), m_anchors.end(), displayPos,
                               [](int pos, const TSourceAnchor& a) { return pos < a.display; });
    return int(it - m_anchors.begin()) - 1;
}

int THtmlSource::AnchorBeforeSource(int sourceIndex) const
{
    auto it = std::upper_bound(m_anchors.begin(), m_anchors.end(), sourceIndex,
                               [](int pos, const TSourceAnchor& a) { return pos < a.tagStart; });
    return int(it - m_anchors.begin()) - 1;
}

int THtmlSource::FindSourcePos(int displayPos) const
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

int THtmlSource::FindDisplayPos(int sourcePos) const
{
    if (m_source.isEmpty())
        return -1;
    const int index = std::clamp(sourcePos - 1, 0, int(m_source.size()));
    const int a = AnchorBeforeSource(index);
    const int base = a >= 0 ? m_anchors[size_t(a)].after : 0;
    const int start = a >= 0 ? m_anchors[size_t(a)].display : 0;
    int display = start + (index > base ? CountSource(base, index) : 0);
    if (a + 1 < int(m_anchors.size()))
        display = std::min(display, std::max(start, m_anchors[size_t(a) + 1].display - 1));
    return std::min(display, m_lastDisplay);
}

}  // namespace platform
