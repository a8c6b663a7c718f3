/*
 * Writes the files of an import unit below the program folder and keeps a record of which unit
 * made which file, so that a later import replaces its own files and refuses to overwrite others.
 * Load reads the record into units_, which the ownership checks rely on, so it has to run before
 * Commit. Commit resolves and checks every target before it writes anything. It then tries to swap
 * in a whole folder through CommitFolder, and where that does not apply it writes file by file and
 * deletes what the unit no longer has. Both ways update units_ and end in Save.
 */
#include "tools/import/output_tree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace lvimport {
namespace {

const char kRecordName[] = "imported.txt";

QString WithSlash(QString p)
{
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

}  // namespace

OutputTree::OutputTree(const QString& programPath) : root_(WithSlash(programPath)) {}

QString OutputTree::StatePath() const
{
    return root_ + QStringLiteral(".lumenvera-import/");
}

// Replaces what units_ held. A record that is absent or cannot be opened leaves it empty, and then
// files already on disk count as foreign.
void OutputTree::Load()
{
    units_.clear();
    QFile f(StatePath() + QLatin1String(kRecordName));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line.remove(QLatin1Char('\r'));
        const int tab = line.indexOf(QLatin1Char('\t'));
        // Skips lines without a tab, such as the empty piece after the last line break, and lines
        // with an empty unit name.
        if (tab <= 0)
            continue;
        const QString file = line.mid(tab + 1);
        // a record line never leads out of the program folder
        if (file.isEmpty() || file.startsWith(QLatin1Char('/')) ||
            file.split(QLatin1Char('/')).contains(QLatin1String("..")))
            continue;
        units_[line.left(tab)] << file;
    }
}

// Fits a relative path to the spelling already on disk, part by part, so that a file system that
// tells case apart gets no second folder. With "Modules" on disk, "modules/kjv/a.txt" becomes
// "Modules/kjv/a.txt".
QString OutputTree::Resolve(const QString& relative) const
{
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString done;
    bool exists = true;
    for (const QString& part : parts) {
        QString name = part;
        if (exists) {
            QDir dir(root_ + done);
            if (!QFileInfo::exists(dir.filePath(part))) {
                const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
                exists = false;
                for (const QString& e : entries)
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        name = e;
                        // A match in another case lets the search go on inside that folder.
                        // Without a match nothing below can exist, so the remaining parts are
                        // taken as given.
                        exists = true;
                        break;
                    }
            }
        }
        done += done.isEmpty() ? name : QLatin1Char('/') + name;
    }
    return done;
}

// A file is foreign when it exists and no unit has it in the record. A path that does not exist
// yet is free to use.
bool OutputTree::IsForeign(const QString& relative) const
{
    const QString resolved = Resolve(relative);
    if (!QFileInfo::exists(root_ + resolved))
        return false;
    for (const QStringList& files : units_)
        for (const QString& f : files)
            if (f.compare(resolved, Qt::CaseInsensitive) == 0)
                return false;
    return true;
}

QStringList OutputTree::Units() const
{
    return units_.keys();
}

QStringList OutputTree::FilesOf(const QString& unit) const
{
    return units_.value(unit);
}

void OutputTree::Forget(const QString& unit)
{
    units_.remove(unit);
}

bool OutputTree::Commit(const UnitFiles& files, QString* error)
{
    // files another unit recorded are not foreign, but no unit takes over another's files
    QSet<QString> othersFiles;
    for (auto it = units_.constBegin(); it != units_.constEnd(); ++it)
        if (it.key() != files.unit)
            for (const QString& f : it.value())
                othersFiles.insert(f.toLower());
    QStringList written;
    QMap<QString, QString> targets;  // relative as given -> resolved
    // All targets are checked before the first write, so a refusal here leaves the disk and the
    // record unchanged.
    for (auto it = files.files.constBegin(); it != files.files.constEnd(); ++it) {
        const QString resolved = Resolve(it.key());
        if (IsForeign(it.key()) || othersFiles.contains(resolved.toLower())) {
            if (error)
                *error = QStringLiteral("%1 exists and was not made by this import; left alone").arg(resolved);
            return false;
        }
        targets.insert(it.key(), resolved);
    }
    QString folderError;
    if (CommitFolder(files, targets, &folderError))
        return true;
    // CommitFolder returns false in two cases. With an empty text the folder is not the unit's own
    // and nothing was moved, so the files are written singly below. With a text the attempt
    // failed, and that ends the import.
    if (!folderError.isEmpty()) {
        if (error)
            *error = folderError;
        return false;
    }
    for (auto it = files.files.constBegin(); it != files.files.constEnd(); ++it) {
        const QString resolved = targets.value(it.key());
        const QString path = root_ + resolved;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size() || !f.commit()) {
            if (error)
                *error = QStringLiteral("cannot write %1: %2").arg(path, f.errorString());
            // what was written so far is recorded, so a later run replaces it
            QStringList keep = units_.value(files.unit);
            for (const QString& w : written)
                if (!keep.contains(w))
                    keep << w;
            units_[files.unit] = keep;
            Save(nullptr);
            return false;
        }
        written << resolved;
    }
    // files of the earlier import that this one no longer has
    QSet<QString> now;
    // Compared in lower case, since a file whose name changed only in case may be the one just
    // written, and removing the old spelling would delete it.
    for (const QString& w : written)
        now.insert(w.toLower());
    for (const QString& old : units_.value(files.unit)) {
        if (now.contains(old.toLower()))
            continue;
        QFile::remove(root_ + old);
    }
    if (written.isEmpty())
        units_.remove(files.unit);
    else
        units_[files.unit] = written;
    return Save(error);
}

// Returns the deepest folder common to all targets, with its closing slash, or an empty string
// when it cannot be replaced as a whole.
QString OutputTree::OwnFolder(const UnitFiles& files, const QMap<QString, QString>& targets) const
{
    // the folder all the files share
    QString folder;
    bool first = true;
    for (const QString& resolved : targets) {
        const int slash = resolved.lastIndexOf(QLatin1Char('/'));
        const QString dir = slash < 0 ? QString() : resolved.left(slash + 1);
        if (first) {
            folder = dir;
            first = false;
            continue;
        }
        // Drops one folder level at a time until dir lies below folder. For "a/kjv/" and "a/kjb/"
        // the first step leaves "a/", which fits; with nothing in common it ends empty.
        while (!folder.isEmpty() && !dir.startsWith(folder, Qt::CaseInsensitive)) {
            folder.chop(1);
            folder = folder.left(folder.lastIndexOf(QLatin1Char('/')) + 1);
        }
    }
    // An empty result means the program folder itself, and a leading dot covers the state folder,
    // which holds the record and the staging area. Neither may be swapped out.
    if (folder.isEmpty() || folder.startsWith(QLatin1Char('.')))
        return {};
    // it is the unit's own when nothing else is in it
    QSet<QString> own;
    for (const QString& f : units_.value(files.unit))
        own.insert(f.toLower());
    const QString path = root_ + folder;
    if (!QFileInfo::exists(path))
        return folder;
    QDirIterator it(path, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Plain directories don't count, only what they hold. A symbolic link counts as an entry
        // even if it points to a directory.
        if (it.fileInfo().isDir() && !it.fileInfo().isSymLink())
            continue;
        const QString relative = it.filePath().mid(root_.size());
        if (!own.contains(relative.toLower()))
            return {};
    }
    return folder;
}

// error must not be null here, unlike in Commit and Save, because it is written and read without a
// check.
bool OutputTree::CommitFolder(const UnitFiles& files, const QMap<QString, QString>& targets, QString* error)
{
    const QString folder = OwnFolder(files, targets);  // "kjv/"
    if (folder.isEmpty())
        return false;
    // the whole folder is written beside the program's modules and then put in place at
    // once: a failed or interrupted import never leaves a half-written module
    const QString staging = StatePath() + QStringLiteral("staging/");
    QDir(staging).removeRecursively();
    // The last part of the path alone: "modules/kjv/" gives "kjv".
    const QString name = folder.chopped(1).section(QLatin1Char('/'), -1);
    const QString fresh = staging + name + QStringLiteral(".new/");
    const QString old = staging + name + QStringLiteral(".old");
    auto fail = [&](const QString& text) {
        *error = text;
        QDir(staging).removeRecursively();
        return false;
    };
    QStringList written;
    for (auto it = files.files.constBegin(); it != files.files.constEnd(); ++it) {
        const QString resolved = targets.value(it.key());
        // Swaps the folder prefix for the staging one: with folder "kjv/", "kjv/ot/a.txt" goes to
        // "ot/a.txt" below fresh.
        const QString path = fresh + resolved.mid(folder.size());
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // The flush brings out write errors that buffering would otherwise hide until the file
        // closes.
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size() || !f.flush())
            return fail(QStringLiteral("cannot write %1: %2").arg(path, f.errorString()));
        written << resolved;
    }
    const QString target = root_ + folder.chopped(1);
    QDir().mkpath(QFileInfo(target).absolutePath());
    const bool had = QFileInfo::exists(target);
    // The old folder has to move away first, since QDir::rename does not replace an existing
    // target.
    if (had && !QDir().rename(target, old))
        return fail(QStringLiteral("cannot replace %1").arg(target));
    if (!QDir().rename(fresh.chopped(1), target)) {
        // Goes before fail, which deletes the staging folder and the old files with it.
        if (had)
            QDir().rename(old, target);
        return fail(QStringLiteral("cannot move the new %1 into place").arg(target));
    }
    // the record names the files as they are now; removed files of an earlier import
    // went with the old folder
    units_[files.unit] = written;
    QDir(staging).removeRecursively();
    // The new folder is already in place at this point, so a failure here concerns only the record
    // on disk; units_ is up to date.
    if (!Save(error) && error->isEmpty())
        *error = QStringLiteral("cannot save the record of imports");
    return error->isEmpty();
}

// Writes one line per file, unit name, tab and path, the form Load splits at the first tab.
bool OutputTree::Save(QString* error)
{
    QDir().mkpath(StatePath());
    QByteArray text;
    for (auto it = units_.constBegin(); it != units_.constEnd(); ++it)
        for (const QString& f : it.value())
            text += (it.key() + QLatin1Char('\t') + f).toUtf8() + '\n';
    // QSaveFile replaces the record only at commit, so a failed write leaves the previous one
    // intact.
    QSaveFile f(StatePath() + QLatin1String(kRecordName));
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(f.fileName(), f.errorString());
        return false;
    }
    return true;
}

}  // namespace lvimport
