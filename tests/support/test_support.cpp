#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace testsupport {

namespace {

QString WithSlash(QString dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// The value of a key of a module descriptor ("" when absent).
QString DescriptorValue(const QString& ini, const char* key)
{
    QByteArray bytes = ReadFile(ini);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.mid(3);
    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed() == QLatin1String(key))
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

// The module folders below folder (relative to the program folder), sorted by name.
QStringList ModulesIn(const QString& program, const QString& folder)
{
    QStringList out;
    const QDir dir(program + folder);
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        if (QFileInfo::exists(dir.filePath(entry) + QStringLiteral("/setup.ini")))
            out << (folder.isEmpty() ? entry : folder + entry);
    return out;
}

QString BibleWithStrongs(bool strongs)
{
    const QString program = SharedProgramDir();
    if (program.isEmpty())
        return {};
    QString found;
    for (const QString& m : ModulesIn(program, QString())) {
        const QString ini = program + m + QStringLiteral("/setup.ini");
        if (DescriptorValue(ini, "Bible").compare(QLatin1String("n"), Qt::CaseInsensitive) == 0)
            continue;
        if ((DescriptorValue(ini, "StrongNumbers").toLower() == QLatin1String("y")) != strongs)
            continue;
        // an English text first: the tests read English words
        if (DescriptorValue(ini, "Alphabet").isEmpty())
            return m;
        if (found.isEmpty())
            found = m;
    }
    return found;
}

}  // namespace

QString SharedProgramDir()
{
    const QString fromEnvironment = qEnvironmentVariable("LUMENVERA_TEST_DATA");
    const QString dir = WithSlash(fromEnvironment.isEmpty() ? QStringLiteral(LV_SHARED_DATA) : fromEnvironment);
    // a program folder with real modules holds at least one Bible
    for (const QString& entry : QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(dir + entry + QStringLiteral("/setup.ini")))
            return QFileInfo(dir).absoluteFilePath() + QLatin1Char('/');
    return {};
}

QString StrongsBible()
{
    return BibleWithStrongs(true);
}

QString ModuleName(const QString& folder)
{
    return DescriptorValue(SharedProgramDir() + folder + QStringLiteral("/setup.ini"), "BibleName");
}

QString PlainBible()
{
    return BibleWithStrongs(false);
}

QString Commentary()
{
    const QString program = SharedProgramDir();
    return program.isEmpty() ? QString() : ModulesIn(program, QStringLiteral("Commentaries/")).value(0);
}

QString Dictionary()
{
    const QString program = SharedProgramDir();
    if (program.isEmpty())
        return {};
    const QStringList idx =
        QDir(program + QStringLiteral("Dictionaries")).entryList({QStringLiteral("*.idx")}, QDir::Files, QDir::Name);
    return idx.isEmpty() ? QString() : QStringLiteral("Dictionaries/") + idx.first().chopped(4);
}

QString FixturesDir()
{
    return QStringLiteral(LV_FIXTURES) + QLatin1Char('/');
}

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
