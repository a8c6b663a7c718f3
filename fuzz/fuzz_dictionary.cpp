// A dictionary's or lexicon's index (word, offset lines) with its article file, then
// look-ups. Input: the index, "=====", the articles.
#include "fuzz/fuzz_support.h"
#include "study/dict.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts = fuzz::Parts(fuzz::Bytes(data, size), 2);
    const QString folder = fuzz::Scratch();
    fuzz::WriteFile(folder + QStringLiteral("dict.idx"), parts.at(0));
    fuzz::WriteFile(folder + QStringLiteral("dict.htm"), parts.at(1));
    study::TDict dict;
    try {
        if (!dict.LoadIndex(folder + QStringLiteral("dict.idx"), folder + QStringLiteral("dict.htm")))
            return 0;
    } catch (const std::exception&) {
        return 0;
    }
    for (qsizetype i = 0; i < dict.Words().size() && i < 8; ++i)
        dict.Lookup(dict.Words().at(i).word);
    dict.Lookup(QStringLiteral("a"));
    return 0;
}
