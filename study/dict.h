#pragma once
// TDict: one dictionary or lexicon — an index file (".idx": the name, then pairs of
// headword and byte offset) and an article file (".htm", 8-bit text) read on demand.
// The headwords are read with the index (LoadIndex) or at their first use (OpenIndex).
#include <QString>
#include <QVector>
#include <cstdint>

namespace study {

class TDict {
public:
    struct Entry {
        QString word;
        std::int32_t offset = 0;
    };
    static constexpr qint64 MaxArticleBytes = 65536;

    // True when the dictionary holds at least one entry afterwards; false (and no
    // change) when a file is missing. Throws ELumenveraError when the index file has
    // no line at all, EConvertError when an offset line is not a decimal integer.
    bool LoadIndex(const QString& indexFile, const QString& articleFile);
    // The same result and the same errors as LoadIndex, but the headwords are read when
    // they are first wanted (Words, Lookup): a dictionary that is listed but not used
    // holds its name alone. The index is checked now all the same.
    bool OpenIndex(const QString& indexFile, const QString& articleFile);
    // The headwords in index order (read now when the index was opened and not read yet;
    // none when the index file can no longer be read).
    const QVector<Entry>& Words() const;
    // The article of a headword (heading "<h4>word</h4>" removed), or "".
    QString Lookup(const QString& word) const;

    QString IndexFile;
    QString ArticleFile;
    QString Name;

private:
    mutable QVector<Entry> m_words;
    mutable bool m_wordsPending = false;  // opened: the headwords wait for their first use
};

}  // namespace study
