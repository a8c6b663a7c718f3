#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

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

}  // namespace

bool IsInsideFolder(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString p = CleanAbsolute(path);
    QString f = CleanAbsolute(folder);
    if (p == f)
        return true;
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return p.startsWith(f);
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
