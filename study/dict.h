#pragma once
// TDict: one dictionary or lexicon — an index file (".idx": the name, then pairs of
// headword and byte offset) and an article file (".htm", 8-bit text) read on demand.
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
    // The article of a headword (heading "<h4>word</h4>" removed), or "".
    QString Lookup(const QString& word) const;

    QString IndexFile;
    QString ArticleFile;
    QString Name;
    QVector<Entry> Words;
};

}  // namespace study
