/*
 * Answers questions about the user and the standard folders, trying a second source when the first
 * gives nothing; the folder functions pass their result through Slashed so that a file name can be
 * appended directly.
 */
#include "platform/system_info.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// An empty folder stays empty, as a lone "/" would mean the root.
QString Slashed(const QString& folder)
{
    if (folder.isEmpty())
        return folder;
    QString out = QDir::fromNativeSeparators(folder);
    if (!out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    return out;
}

}  // namespace

QString LoginName()
{
    // The first variable that is not blank wins; the user database is asked only after all three.
    for (const char* var : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(var).trimmed();
        if (!name.isEmpty())
            return name;
    }
#ifdef Q_OS_UNIX
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
#endif
    return QString();
}

QString TempFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return Slashed(folder);
}

QString SystemFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return Slashed(folder);
}

}  // namespace platform
