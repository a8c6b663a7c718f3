#pragma once
// The program folder as the importer writes it. Every file the importer makes is
// recorded, by the unit (module) that made it, in a list kept in the folder
// ".lumenvera-import/"; a new import of a unit replaces exactly the files recorded
// for it and leaves every other file alone. A file that is there but not recorded
// belongs to the user (or to another program) and is never overwritten.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace lvimport {

// The files of one unit, by path relative to the program folder ("kjv/setup.ini").
struct UnitFiles {
    QString unit;
    QMap<QString, QByteArray> files;
};

class OutputTree {
public:
    explicit OutputTree(const QString& programPath);

    // Reads the record of earlier imports (a missing record is an empty one).
    void Load();

    const QString& ProgramPath() const { return root_; }
    // Folder for the importer's own bookkeeping files (ends with "/").
    QString StatePath() const;

    // The path as it is on disk: every folder or file that exists under another
    // letter case is taken with the case it has, the rest as given.
    QString Resolve(const QString& relative) const;
    // True when the file exists and no import recorded it.
    bool IsForeign(const QString& relative) const;
    // Units that were recorded, and the files of one unit.
    QStringList Units() const;
    QStringList FilesOf(const QString& unit) const;

    // Writes the unit's files and removes the files recorded for it earlier that it no
    // longer has, then saves the record. A unit with a folder of its own (a Bible, a
    // commentary) is written whole into a new folder that then replaces the old one;
    // other files are each replaced whole, through a temporary file. Nothing is written when one of the files is
    // foreign: *error then names it. Returns false on any failure.
    bool Commit(const UnitFiles& files, QString* error);
    // Forgets a unit without touching files (its files are gone or given up).
    void Forget(const QString& unit);

private:
    bool Save(QString* error);
    // The folder that all of the unit's files share and that holds nothing else ("kjv/"),
    // "" when there is none.
    QString OwnFolder(const UnitFiles& files, const QMap<QString, QString>& targets) const;
    // Writes such a unit into a new folder and swaps it for the old one; false with an
    // empty *error when the unit has no folder of its own.
    bool CommitFolder(const UnitFiles& files, const QMap<QString, QString>& targets, QString* error);

    QString root_;  // ends with "/"
    QMap<QString, QStringList> units_;
};

}  // namespace lvimport
