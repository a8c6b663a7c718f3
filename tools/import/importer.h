#pragma once
// Reading installed SWORD modules and writing them into a program folder.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "tools/import/output_tree.h"

namespace lvimport {

enum class Kind { Bible, Commentary, Dictionary, HebrewLexicon, GreekLexicon, Unsupported };

struct SourceModule {
    QString name;         // the SWORD module name ("engKJV2006eb")
    QString description;  // its description
    QString abbreviation;
    Kind kind = Kind::Unsupported;
    QString target;      // what it becomes ("kjv/", "Commentaries/mhcc/", "Dictionaries/nave.*")
    QString why;         // for an unsupported module: the reason
    QString driverNote;  // when the module is read with another driver than its configuration names
};

struct ImportResult {
    bool ok = false;
    QString summary;  // "66 books, 31102 verses" or the reason of a failure
    QStringList notes;
};

// (done, total) while a module is converted
using ProgressFn = std::function<void(int, int)>;

class Importer {
public:
    // swordPath: a SWORD library folder (with mods.d/); empty for the system's modules.
    explicit Importer(const QString& swordPath);
    ~Importer();

    // Every installed module, with what it becomes or why it cannot be converted.
    const QList<SourceModule>& Modules() const;
    // Modules named by name or abbreviation (any case); unknown names go to *unknown.
    QList<SourceModule> Select(const QStringList& names, QStringList* unknown) const;

    // Texts whose Strong's numbers are kept or dropped whatever their configuration says.
    void SetStrongsOverride(const QStringList& keep, const QStringList& drop);

    // The module as an earlier import placed it: a module imported before keeps its
    // folder or file name (history, bookmarks and the last address name it), whatever
    // name it would be given now.
    SourceModule PlacedAsBefore(const SourceModule& module, const OutputTree& tree) const;

    ImportResult Import(const SourceModule& module, OutputTree& tree, const ProgressFn& progress);
    // The cross-reference library from the references of every imported module.
    ImportResult WriteCrossReferences(OutputTree& tree);
    // hotlist.txt naming the imported Bibles, unless the user has one of their own: a
    // hotlist.txt that no import wrote, or one changed since the import wrote it.
    ImportResult WriteHotlist(OutputTree& tree);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace lvimport
