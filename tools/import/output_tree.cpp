#include "tools/import/output_tree.h"

#include <QDir>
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
                        exists = true;
                        break;
                    }
            }
        }
        done += done.isEmpty() ? name : QLatin1Char('/') + name;
    }
    return done;
}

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
    for (auto it = files.files.constBegin(); it != files.files.constEnd(); ++it) {
        const QString resolved = Resolve(it.key());
        if (IsForeign(it.key()) || othersFiles.contains(resolved.toLower())) {
            if (error)
                *error = QStringLiteral("%1 exists and was not made by this import; left alone").arg(resolved);
            return false;
        }
        targets.insert(it.key(), resolved);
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

bool OutputTree::Save(QString* error)
{
    QDir().mkpath(StatePath());
    QByteArray text;
    for (auto it = units_.constBegin(); it != units_.constEnd(); ++it)
        for (const QString& f : it.value())
            text += (it.key() + QLatin1Char('\t') + f).toUtf8() + '\n';
    QSaveFile f(StatePath() + QLatin1String(kRecordName));
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(f.fileName(), f.errorString());
        return false;
    }
    return true;
}

}  // namespace lvimport
