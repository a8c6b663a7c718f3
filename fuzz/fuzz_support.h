#pragma once
// What the fuzz targets share: a scratch folder of the process, files written from the
// input, and the input cut into parts.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// A folder of this process, removed at its end.
inline QString Scratch()
{
    static QTemporaryDir dir;
    return dir.path() + QLatin1Char('/');
}

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

inline QByteArray ReadFixture(const char* relative)
{
    QFile f(QStringLiteral(LV_FUZZ_FIXTURES "/") + QString::fromUtf8(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The input cut at each line "=====" (the seeds mark their files so); at least count
// parts come back, the missing ones empty.
inline QList<QByteArray> Parts(const QByteArray& input, int count)
{
    QList<QByteArray> parts;
    qsizetype from = 0;
    const QByteArray mark("\n=====\n");
    while (true) {
        const qsizetype at = input.indexOf(mark, from);
        if (at < 0) {
            parts.append(input.mid(from));
            break;
        }
        parts.append(input.mid(from, at - from));
        from = at + mark.size();
    }
    while (parts.size() < count)
        parts.append(QByteArray());
    return parts;
}

}  // namespace fuzz
