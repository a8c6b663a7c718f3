#include "platform/install_layout.h"

#include "platform/paths.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

QString CleanFolder(const QString& folder)
{
    return WithTrailingSlash(QDir::cleanPath(QDir(NormalizeSeparators(folder)).absolutePath()));
}

// Copies from over to unless to exists and is at least as new; false when it fails.
bool CopyWhenNewer(const QString& from, const QString& to)
{
    const QFileInfo source(from);
    const QFileInfo target(to);
    if (target.exists() && target.lastModified() >= source.lastModified())
        return true;
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    // the copy is written beside the target and then put in its place, so that a
    // failed copy leaves the older file as it was
    const QString partial = to + QStringLiteral(".partial");
    QFile::remove(partial);
    if (!QFile::copy(from, partial))
        return false;
    // the shipped files are read-only for the user; the copy is the user's own. It keeps
    // the time of the shipped file, so that the next version of the program (newer files)
    // replaces it while a copy the user has edited since (newer still) stays.
    QFile::setPermissions(partial, QFile::permissions(partial) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    {
        QFile file(partial);
        if (!file.open(QIODevice::ReadWrite) ||
            !file.setFileTime(source.lastModified(), QFileDevice::FileModificationTime)) {
            file.close();
            QFile::remove(partial);
            return false;
        }
    }
    if (target.exists() && !QFile::remove(to)) {
        QFile::remove(partial);
        return false;
    }
    if (!QFile::rename(partial, to)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

}  // namespace

QString InstalledDataFolder(const QString& executableFolder)
{
    if (executableFolder.isEmpty())
        return QString();
    const QDir bin(CleanFolder(executableFolder));
    if (bin.dirName() != QStringLiteral("bin"))
        return QString();
    const QString data = CleanFolder(bin.absolutePath()) + QStringLiteral("../share/lumenvera");
    if (!QFileInfo(data).isDir())
        return QString();
    return CleanFolder(data);
}

QString UserDataFolder(const QString& xdgDataHome, const QString& home)
{
    // a relative XDG_DATA_HOME is invalid and ignored
    if (!xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome))
        return CleanFolder(xdgDataHome) + QStringLiteral("lumenvera/");
    return CleanFolder(home) + QStringLiteral(".local/share/lumenvera/");
}

QString UserDataFolder()
{
    return UserDataFolder(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
}

QString DefaultProgramFolder(const QString& executableFolder)
{
    if (!InstalledDataFolder(executableFolder).isEmpty())
        return UserDataFolder();
    return CleanFolder(executableFolder);
}

QStringList SeedProgramFolder(const QString& dataFolder, const QString& programFolder)
{
    QStringList failed;
    const QString data = CleanFolder(dataFolder);
    const QString program = CleanFolder(programFolder);
    const auto copy = [&](const QString& from, const QString& to) {
        if (!CopyWhenNewer(from, to))
            failed.append(to);
    };
    const QStringList languages = QDir(data).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name);
    for (const QString& name : languages) {
        // the program folder's own copy, in whatever letter case it is written
        const QString there = ResolveCaseInsensitive(program, name);
        copy(data + name, QFileInfo(there).isFile() ? there : program + name);
    }
    for (const QString& folder : {QStringLiteral("help"), QStringLiteral("templates")}) {
        if (!QFileInfo(data + folder).isDir())
            continue;
        QDirIterator it(data + folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            copy(from, program + from.mid(data.size()));
        }
    }
    return failed;
}

}  // namespace platform
