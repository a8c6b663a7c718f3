#include "shell/module_catalogue.h"

#include "engine/bible_descriptor.h"
#include "engine/errors.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

using engine::ErrorMessage;
using engine::ReadBibleDescriptor;
using engine::TBibleDescriptor;
using engine::TDescriptorPart;
using study::TDict;

namespace shell {

const QString CommentaryFolderPrefix = QStringLiteral("Commentaries\\");

namespace {

// Sub-folders of folder in name order (letter case ignored).
QStringList SubFolders(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// The descriptor of a module folder, found without regard to letter case; "" when
// the folder holds none.
QString DescriptorOf(const QString& moduleFolder)
{
    const QString path = platform::ResolveCaseInsensitive(moduleFolder, QStringLiteral("setup.ini"));
    return QFileInfo(path).isFile() ? path : QString();
}

// The same folder, whatever its spelling (trailing separator, ".", links).
bool SameFolder(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// A folder inside programPath, found without regard to letter case, with a final "/".
QString ProgramSubFolder(const QString& programPath, const QString& name)
{
    return platform::WithTrailingSlash(platform::ResolveCaseInsensitive(programPath, name));
}

// Reads the descriptor of every sub-folder of folder into the catalogue. An empty or
// garbage setup.ini loads without an error but names nothing and holds no book:
// listing it would put an empty line into the module chooser and an empty page on the
// screen, so it is left out like one that cannot be loaded. Only the part of a
// descriptor that the list shows is kept: a large library is scanned at every start.
void ScanFolder(TCatalogue& catalogue, const QString& folder, bool commentaries)
{
    for (const QString& name : SubFolders(folder)) {
        TScannedFolder found;
        found.Module.Folder = folder + name + QLatin1Char('/');
        found.IniFile = DescriptorOf(found.Module.Folder);
        if (found.IniFile.isEmpty())
            continue;
        found.Module.Kind = commentaries ? TModuleKind::Commentary : TModuleKind::Book;
        TBibleDescriptor d;
        try {
            d = ReadBibleDescriptor(found.IniFile, TDescriptorPart::Summary);
        } catch (const std::exception& e) {
            found.Error = ErrorMessage(e);
            catalogue.AddScanned(found);
            continue;
        }
        found.Module.Name = d.BibleName;
        found.Module.ShortName = d.BibleShortName;
        found.Module.ShortPath = commentaries ? CommentaryFolderPrefix + d.ShortPath : d.ShortPath;
        if (!commentaries && d.Bible)
            found.Module.Kind = TModuleKind::Bible;
        found.Listed = d.BookQty > 0 && !d.BibleName.trimmed().isEmpty();
        catalogue.AddScanned(found);
    }
}

}  // namespace

const TModuleEntry* TCatalogue::FindByName(const QString& name, Qt::CaseSensitivity cs) const
{
    for (const TModuleEntry& e : m_entries)
        if (e.Name.compare(name, cs) == 0)
            return &e;
    return nullptr;
}

const TModuleEntry* TCatalogue::FindByShortName(const QString& shortName, Qt::CaseSensitivity cs) const
{
    for (const TModuleEntry& e : m_entries)
        if (e.ShortName.compare(shortName, cs) == 0)
            return &e;
    return nullptr;
}

const TModuleEntry* TCatalogue::FindByShortPath(const QString& shortPath) const
{
    QString wanted = shortPath;
    wanted.replace(QLatin1Char('/'), QLatin1Char('\\'));
    for (const TModuleEntry& e : m_entries)
        if (e.ShortPath.compare(wanted, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

QStringList TCatalogue::CommentaryNames() const
{
    QStringList names;
    for (const TModuleEntry& e : m_entries)
        if (e.Kind == TModuleKind::Commentary)
            names.append(e.Name);
    return names;
}

QStringList TCatalogue::CommentaryChooser() const
{
    QStringList items = CommentaryNames();
    items.append(QStringLiteral("---------"));
    items.append(BibleNames());
    return items;
}

void TCatalogue::Add(const TModuleEntry& entry)
{
    m_entries.push_back(entry);
    if (entry.Kind == TModuleKind::Bible)
        m_bibleNames.Add(entry.Name);
    else if (entry.Kind == TModuleKind::Book)
        m_bookNames.Add(entry.Name);
}

void TCatalogue::AddScanned(const TScannedFolder& folder)
{
    m_scanned.push_back(folder);
    if (folder.Listed)
        Add(folder.Module);
}

TCatalogue ScanCatalogue(const QString& programPath, const QString& secondPath, TCatalogueScan what)
{
    TCatalogue catalogue;

    ScanFolder(catalogue, programPath, false);
    if (!secondPath.isEmpty()) {
        const QString second = platform::WithTrailingSlash(platform::NormalizeSeparators(secondPath));
        if (!SameFolder(second, programPath))
            ScanFolder(catalogue, second, false);
    }
    if (!programPath.isEmpty())
        ScanFolder(catalogue, ProgramSubFolder(programPath, QStringLiteral("Commentaries")), true);

    if (what == TCatalogueScan::ModulesOnly || programPath.isEmpty())
        return catalogue;
    // a missing pair of files keeps its place (empty name, no entries), an index that
    // raises an error gives its place to the next file
    const QString dictionaries = ProgramSubFolder(programPath, QStringLiteral("Dictionaries"));
    const QStringList idxFiles =
        QDir(dictionaries).entryList({QStringLiteral("*.idx")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : idxFiles) {
        if (!file.endsWith(QStringLiteral(".idx"), Qt::CaseInsensitive))
            continue;
        const QString article =
            platform::ResolveCaseInsensitive(dictionaries, file.left(file.size() - 3) + QStringLiteral("htm"));
        TDict dict;
        try {
            dict.OpenIndex(dictionaries + file, article);
        } catch (const std::exception&) {
            continue;
        }
        catalogue.AddDictionary(std::move(dict));
    }
    return catalogue;
}

}  // namespace shell
