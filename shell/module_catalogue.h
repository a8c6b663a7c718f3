#pragma once
// TCatalogue: the modules, commentaries and dictionaries installed in the module
// folders, as one scan found them, with the look-ups by name, short name and short
// path. It holds no session state: ScanCatalogue builds one from the folders alone,
// and ScanModules (shell/catalogue.h) keeps the session's copy in TSession.
//
// Paths are wide text with "/" separators; every folder ends with "/".
#include "engine/sorted_string_list.h"
#include "study/dict.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace shell {

// The folder part of a commentary's short path in passage commands ("Commentaries\mhcc").
extern const QString CommentaryFolderPrefix;

enum class TModuleKind { Bible, Book, Commentary };

struct TModuleEntry {
    QString Name;       // BibleName of the descriptor
    QString ShortName;  // BibleShortName
    QString Folder;     // full path, ends with "/"
    // as a passage command names it: "kjv" or "Commentaries\mhcc" (the folder name in
    // lower case, a commentary's behind "Commentaries\")
    QString ShortPath;
    TModuleKind Kind = TModuleKind::Bible;
};

// A folder of a scan that holds a descriptor, whether the catalogue lists it or not.
struct TScannedFolder {
    // As far as the descriptor tells it: Name and ShortName are empty when the load
    // failed, and the Kind of such a folder is Book unless it lies in Commentaries/.
    TModuleEntry Module;
    QString IniFile;      // the descriptor, as found without regard to letter case
    bool Listed = false;  // one of the catalogue's entries
    // The error of the load; "" when it loaded (a descriptor that loads but names no
    // module or holds no book is left out all the same).
    QString Error;
};

class TCatalogue {
public:
    // The modules in scan order: the program folder's, the second folder's, then the
    // commentaries. Two modules may share a name; both are listed.
    const std::vector<TModuleEntry>& Entries() const { return m_entries; }
    // Every folder holding a descriptor, in scan order, the left-out ones included.
    const std::vector<TScannedFolder>& Scanned() const { return m_scanned; }
    // The dictionaries in file-name order (one whose files are missing keeps its
    // place with an empty name).
    const std::vector<study::TDict>& Dictionaries() const { return m_dictionaries; }
    bool IsEmpty() const { return m_entries.empty(); }

    // The first entry whose name (or short name) is the text; nullptr when none is.
    const TModuleEntry* FindByName(const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    const TModuleEntry* FindByShortName(const QString& shortName, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    // The first entry whose short path is the text, letter case ignored and "/" taken
    // for "\"; nullptr when none is.
    const TModuleEntry* FindByShortPath(const QString& shortPath) const;

    // The names of the Bibles and of the books (neither Bible nor commentary), each in
    // ascending order ignoring case; a name that repeats an earlier one (ignoring case)
    // has no line of its own.
    const QStringList& BibleNames() const { return m_bibleNames.Lines(); }
    const QStringList& BookNames() const { return m_bookNames.Lines(); }
    // The commentary names in scan order, repeats included.
    QStringList CommentaryNames() const;
    // The commentary chooser: the commentary names, "---------", then the Bible names.
    QStringList CommentaryChooser() const;

    // Building (ScanCatalogue, tests).
    void Add(const TModuleEntry& entry);
    void AddScanned(const TScannedFolder& folder);  // Add(folder.Module) too when listed
    void AddDictionary(study::TDict dictionary) { m_dictionaries.push_back(std::move(dictionary)); }

private:
    std::vector<TModuleEntry> m_entries;
    std::vector<TScannedFolder> m_scanned;
    std::vector<study::TDict> m_dictionaries;
    engine::TSortedStringList m_bibleNames;
    engine::TSortedStringList m_bookNames;
};

enum class TCatalogueScan { WithDictionaries, ModulesOnly };

// Scans the module folders: the sub-folders of programPath holding a setup.ini, the
// same under secondPath (when it is set and is another folder than programPath), the
// sub-folders of programPath + "Commentaries/", and (WithDictionaries) the files
// programPath + "Dictionaries/*.idx". Folder and file names are taken in name order,
// ignoring case; "Commentaries" and "Dictionaries" are found without regard to letter
// case as well. A folder is listed when its descriptor loads, names its module and
// holds a book. Dictionaries whose index raises an error are left out, while a
// dictionary whose files are missing keeps its place with an empty name. A dictionary's
// headwords are read when they are first wanted (TDict::OpenIndex).
TCatalogue ScanCatalogue(const QString& programPath, const QString& secondPath = QString(),
                         TCatalogueScan what = TCatalogueScan::WithDictionaries);

}  // namespace shell
