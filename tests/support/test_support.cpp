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

}  // namespace testsupport
