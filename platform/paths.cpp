#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <optional>

namespace platform {

QString NormalizeSeparators(const QString& path)
{
    QString out = path;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

QString WithTrailingSlash(const QString& folder)
{
    if (folder.isEmpty())
        return folder;
    QString out = NormalizeSeparators(folder);
    if (!out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    return out;
}

namespace {

// The name in folder that equals name ignoring case; name itself when none does.
// An exact match is preferred; among several case variants the first in ordinal order wins.
QString FindEntry(const QString& folder, const QString& name, bool& found)
{
    found = false;
    if (QFileInfo::exists(folder + name)) {
        found = true;
        return name;
    }
    QDir dir(folder);
    if (!dir.exists())
        return name;
    QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.sort(Qt::CaseSensitive);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            found = true;
            return entry;
        }
    }
    return name;
}

}  // namespace

QString ResolveCaseInsensitive(const QString& base, const QString& relative)
{
    QString result = WithTrailingSlash(base);
    const QString rel = NormalizeSeparators(relative);
    const bool trailing = rel.endsWith(QLatin1Char('/'));
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool searching = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            searching = false;  // never look outside base: the rest stays as written
        QString name = part;
        if (searching) {
            bool found = false;
            name = FindEntry(result, part, found);
            if (!found)
                searching = false;  // below a missing folder nothing can be found
        }
        result += name;
        if (i + 1 < parts.size() || trailing)
            result += QLatin1Char('/');
    }
    return result;
}

namespace {

QString CleanAbsolute(const QString& path)
{
    const QString p = NormalizeSeparators(path);
    return QDir::cleanPath(QDir::isAbsolutePath(p) ? p : QDir::current().absoluteFilePath(p));
}

bool StartsWithFolder(const QString& path, QString folder)
{
    if (path == folder)
        return true;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return path.startsWith(folder);
}

// Where a path really leads: the longest leading part of it that exists is replaced
// by its canonical form (symbolic links and ".." resolved as the file system does),
// and the rest, which does not exist, is cleaned as written. nullopt when the first
// missing part is a symbolic link whose target is missing: where it leads is not known.
std::optional<QString> RealPath(const QString& path)
{
    const QString p = NormalizeSeparators(path);
    const QString absolute = QDir::isAbsolutePath(p) ? p : QDir::current().absoluteFilePath(p);
    const QFileInfo info(absolute);
    if (info.exists())
        return info.canonicalFilePath();
    if (info.isSymLink())
        return std::nullopt;
    QString head = absolute;
    while (head.endsWith(QLatin1Char('/')) && head.size() > 1)
        head.chop(1);
    for (;;) {
        const qsizetype slash = head.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return QDir::cleanPath(absolute);
        const QString missing = head;
        head = slash == 0 ? QStringLiteral("/") : head.left(slash);
        if (QFileInfo(missing).isSymLink())
            return std::nullopt;
        const QFileInfo headInfo(head);
        if (headInfo.exists())
            return QDir::cleanPath(headInfo.canonicalFilePath() + QLatin1Char('/') + absolute.mid(head.size()));
        if (slash == 0)
            return QDir::cleanPath(absolute);
    }
}

}  // namespace

bool IsInsideFolder(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    return StartsWithFolder(CleanAbsolute(path), CleanAbsolute(folder));
}

bool IsReallyInsideFolder(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const std::optional<QString> real = RealPath(path);
    const std::optional<QString> realFolder = RealPath(folder);
    return real && realFolder && StartsWithFolder(*real, *realFolder);
}

bool IsHtmlFileName(const QString& name)
{
    return name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

QString FolderOf(const QString& filePath)
{
    const QString p = NormalizeSeparators(filePath);
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : p.left(slash + 1);
}

QString LastFolderName(const QString& folderPath)
{
    QString p = NormalizeSeparators(folderPath);
    while (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? p : p.mid(slash + 1);
}

}  // namespace platform
