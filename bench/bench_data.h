#pragma once
// Where the benchmarks find the real modules: the program folder $LUMENVERA_TEST_DATA,
// else the one scripts/import-test-data.sh BUILD_DIR imports into BUILD_DIR/test-data/program. A benchmark that needs
// them and finds none says so and is skipped.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace benchdata {

inline constexpr char kMissing[] =
    "real modules not found: set LUMENVERA_TEST_DATA to a program folder (one made by lumenvera-import will do) "
    "or run scripts/import-test-data.sh with this build folder";

// The program folder, ending with "/".
inline QString ProgramDir()
{
    const QString env = qEnvironmentVariable("LUMENVERA_TEST_DATA");
    QString dir = env.isEmpty() ? QStringLiteral(LV_TEST_DATA) : env;
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// The folder name of a Bible with Strong's numbers ("kjv"); "" when there is none.
inline QString StrongsBible()
{
    const QDir dir(ProgramDir());
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile f(dir.filePath(entry) + QStringLiteral("/setup.ini"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray ini = f.readAll();
        if (ini.contains("StrongNumbers = Y") || ini.contains("StrongNumbers=Y"))
            return entry;
    }
    return {};
}

// The folder of that Bible, ending with "/" ("" when there is none).
inline QString StrongsBibleDir()
{
    const QString name = StrongsBible();
    return name.isEmpty() ? QString() : ProgramDir() + name + QLatin1Char('/');
}

}  // namespace benchdata
