/*
 * Tells which driver of a pair a module's data is in by testing the index file sizes against the
 * two possible record sizes. PairOf finds the pair and which side of it was declared; RealDriver
 * then lets each testament with an index vote, and names the other driver only when no vote speaks
 * for the declared one.
 */
#include "tools/import/driver_check.h"

namespace lvimport {
namespace {

struct DriverPair {
    const char* small;
    const char* large;
    const char* indexSuffix;
    int smallRecord, largeRecord;
};
// block number, offset and a 16-bit size; the "4" drivers hold a 32-bit size
const DriverPair kPairs[] = {
    {"zText", "zText4", ".bzv", 10, 12},
    {"zCom", "zCom4", ".bzv", 10, 12},
    {"RawText", "RawText4", ".vss", 6, 8},
    {"RawCom", "RawCom4", ".vss", 6, 8},
};

const DriverPair* PairOf(const QString& driver, bool* large)
{
    for (const DriverPair& p : kPairs) {
        if (driver.compare(QLatin1String(p.small), Qt::CaseInsensitive) == 0) {
            *large = false;
            return &p;
        }
        if (driver.compare(QLatin1String(p.large), Qt::CaseInsensitive) == 0) {
            *large = true;
            return &p;
        }
    }
    return nullptr;
}

}  // namespace

QString IndexSuffixOf(const QString& driver)
{
    bool large = false;
    const DriverPair* p = PairOf(driver, &large);
    return p ? QString::fromLatin1(p->indexSuffix) : QString();
}

QString RealDriver(const QString& declared, const QList<TestamentIndex>& testaments)
{
    bool large = false;
    const DriverPair* p = PairOf(declared, &large);
    if (!p)
        return {};
    const int mine = large ? p->largeRecord : p->smallRecord;
    const int other = large ? p->smallRecord : p->largeRecord;
    int votesMine = 0, votesOther = 0;
    for (const TestamentIndex& t : testaments) {
        if (t.fileSize <= 0)
            continue;
        // An exact match with the expected record count decides first: declared zText, 100 records
        // and 1200 bytes vote for zText4. Failing that, divisibility decides: 1212 bytes fit 12
        // but not 10, while 1200 fit both and count for the declared driver.
        if (t.records > 0 && t.fileSize == t.records * mine)
            ++votesMine;
        else if (t.records > 0 && t.fileSize == t.records * other)
            ++votesOther;
        else if (t.fileSize % mine != 0 && t.fileSize % other == 0)
            ++votesOther;
        else if (t.fileSize % mine == 0)
            ++votesMine;
    }
    if (votesOther > 0 && votesMine == 0)
        return QLatin1String(large ? p->small : p->large);
    return {};
}

}  // namespace lvimport
