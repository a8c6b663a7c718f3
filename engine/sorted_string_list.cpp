/*
 * Holds lines in the order given by Compare, each once. Add and IndexOf both rest on the binary
 * search of LowerBound, which needs the lines sorted; that holds because lines enter only through
 * Add and Assign.
 */
#include "engine/sorted_string_list.h"

#include <algorithm>

namespace engine {

int TSortedStringList::Compare(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

int TSortedStringList::LowerBound(const QString& text) const
{
    int low = 0;
    int high = int(m_lines.size());
    // Lines before low sort before text and lines from high on do not. The result can equal the
    // size of the list, so callers check it before reading a line.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (Compare(m_lines.at(middle), text) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int TSortedStringList::IndexOf(const QString& text) const
{
    const int i = LowerBound(text);
    if (i < m_lines.size() && Compare(m_lines.at(i), text) == 0)
        return i;
    return -1;
}

int TSortedStringList::Add(const QString& line)
{
    const int i = LowerBound(line);
    if (i < m_lines.size() && Compare(m_lines.at(i), line) == 0)
        return -1;
    m_lines.insert(i, line);
    return i;
}

void TSortedStringList::Assign(const QStringList& lines)
{
    QStringList sorted = lines;
    // a stable sort keeps the first of equal lines in front, and that one stays
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString& a, const QString& b) { return Compare(a, b) < 0; });
    m_lines.clear();
    m_lines.reserve(sorted.size());
    // Sorting puts equal lines side by side, so comparing with the last kept line is enough.
    for (const QString& line : sorted)
        if (m_lines.isEmpty() || Compare(m_lines.last(), line) != 0)
            m_lines.append(line);
}

}  // namespace engine
