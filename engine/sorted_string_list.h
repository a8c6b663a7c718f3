#pragma once
// TSortedStringList: a list of wide lines kept in ascending order without regard to
// letter case. A line that compares equal (ignoring case) to one already held is
// refused. Insertion is a binary search followed by one insert, so building a list of
// n lines line by line costs O(n log n) comparisons.
//
// Used for the catalogue's Bible and book names and for MemoList.
#include <QString>
#include <QStringList>

namespace engine {

class TSortedStringList {
public:
    TSortedStringList() = default;

    // The order of the list: <0, 0 or >0 as a sorts before, equal to or after b
    // (ordinal after case folding; independent of the user's locale).
    static int Compare(const QString& a, const QString& b);

    // Inserts line at its sorted position. Returns its index, or -1 when a line equal
    // to it (ignoring case) is held already (the list is then unchanged).
    int Add(const QString& line);
    // Index of the line equal to text ignoring case, or -1.
    int IndexOf(const QString& text) const;
    // The index at which text would be inserted (first line not before it).
    int LowerBound(const QString& text) const;
    void RemoveAt(int index) { m_lines.removeAt(index); }
    void Clear() { m_lines.clear(); }
    // Replaces the contents by lines, sorted, without the lines that repeat an
    // earlier one (ignoring case).
    void Assign(const QStringList& lines);

    int Count() const { return int(m_lines.size()); }
    int size() const { return Count(); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QString& operator[](int index) const { return m_lines.at(index); }
    const QString& at(int index) const { return m_lines.at(index); }
    const QStringList& Lines() const { return m_lines; }
    QStringList::const_iterator begin() const { return m_lines.cbegin(); }
    QStringList::const_iterator end() const { return m_lines.cend(); }

private:
    QStringList m_lines;
};

}  // namespace engine
