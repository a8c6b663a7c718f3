#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

QString SharedProgramDir()
{
    const QString dir = QStringLiteral(LV_SHARED_DATA);
    return QFileInfo(dir + QStringLiteral("/kjv/setup.ini")).exists() ? dir + QLatin1Char('/') : QString();
}

QString FixturesDir() { return QStringLiteral(LV_FIXTURES) + QLatin1Char('/'); }

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool CopyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    const QString target = to.endsWith(QLatin1Char('/')) ? to : to + QLatin1Char('/');
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dest = target + entry.fileName();
        if (entry.isDir() ? !CopyFolder(entry.filePath(), dest) : !QFile::copy(entry.filePath(), dest))
            return false;
    }
    return true;
}

}  // namespace testsupport
