#pragma once
// Which SWORD driver the data of a verse-keyed module is really in. The drivers of
// a pair ("zCom" and "zCom4", ...) differ in the size of their index records, so the
// size of the index file of each testament tells them apart.
#include <QList>
#include <QString>

namespace lvimport {

struct TestamentIndex {
    qint64 fileSize = 0;  // size of "ot.bzv"/"nt.bzv" (or ".vss"); 0 when absent
    qint64 records = 0;   // index records the versification gives the testament; 0 unknown
};

// The index file suffix of a driver (".bzv", ".vss"), or "" when it is not one of
// the paired drivers.
QString IndexSuffixOf(const QString& driver);
// The driver whose record size fits the index files when the declared one's does not;
// "" when the declared driver fits (or nothing can be told).
QString RealDriver(const QString& declared, const QList<TestamentIndex>& testaments);

}  // namespace lvimport
