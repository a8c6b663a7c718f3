#pragma once
// The module catalogue: which modules, commentaries and dictionaries are installed,
// and the operations that turn a module name into the loaded main module.
//
// These functions change the session and return what the choosers must show; they
// never touch a widget. Where an operation ends in a passage command, the command is
// returned and the caller runs it (ProcessCommand), swallowing its errors.
#include "shell/session.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace shell {

// What the choosers show after a scan.
struct TCatalogueView {
    // module chooser (BooksCB): headings, Bible names, book names, commentary names
    QStringList BooksCB;
    int BooksCBIndex = -1;  // the item equal to MainBook.BibleName, or -1
    // commentary chooser (CommentsCB): TCatalogue::CommentaryChooser, item 0 selected
    QStringList CommentsCB;
    int CommentsCBIndex = 0;
    // dictionary filter (DicFilterCB): "all dictionaries", then each dictionary's Name;
    // item 0 selected (the dictionary panel's filter-change handler runs afterwards)
    QStringList DicFilterCB;
    int DicFilterCBIndex = 0;
    // visibility of each item of TSession::SatelliteMenu ("Quran Arabic" is hidden)
    QVector<bool> SatelliteMenuVisible;
};

// "——— " + text + " ———": a heading line of the module chooser.
QString ChooserHeading(const QString& text);
// True for a heading line of the module chooser (it begins with "—").
bool IsChooserHeading(const QString& item);

// Rebuilds the session's Catalogue (ScanCatalogue over ProgramPath and SecondPath,
// shell/module_catalogue.h) and SatelliteMenu. The check mark of the parallel-text
// menu is kept on the module of the same name (no item is checked when it is gone,
// so the setting keeps the name). Ends with UpdateFavoriteTabs.
TCatalogueView ScanModules(TSession& state);

// Sets the captions of the favourite tabs (TSession::BibleTabs[0..9]) from the ten
// favourite names: tab k shows the short name of the module named Favorites[k];
// tabs of favourites that are not installed keep their caption, and the "***" tab
// never changes. When two modules share a name the later one's short name wins.
void UpdateFavoriteTabs(TSession& state);

// The full path of a file given relative to a module root ("kjv\setup.ini",
// "Commentaries\mhcc\setup.ini"; "\" and "/" both separate folders, letter case is
// ignored): the first existing file of ProgramPath + relName, SecondPath + relName,
// ProgramPath + "Commentaries/" + relName. A name that leads out of its folder ("..")
// is not followed. "" when none exists.
QString ResolveModuleFile(const TSession& state, const QString& relName);

// Makes the module whose BibleName is name the main module: loads its descriptor
// into MainBook (a failing load is swallowed and MainBook keeps its module) and
// returns the passage command to run next: the same place mapped through the common
// numbering when both the previous and the new module are Bibles
// ("go <prefix><shortpath> <book> <chapter> <verse> <verse2>"), otherwise
// "go <prefix><shortpath> 1 1 0". <prefix> is "Commentaries\" for a commentary.
// nullopt (and nothing changes) when no module of that name is listed (of two that
// share the name the first is taken), and also when the module's descriptor loads
// but the passage cannot be shown in it (its book files are missing or unreadable):
// MainBook keeps its module and *error (when given) says why, naming the file.
std::optional<QString> SwitchModule(TSession& state, const QString& name, QString* error = nullptr);

// Why a module cannot show a passage (book, chapter as a passage command gives them,
// with the composer's corrections and its fall-back to book 1, chapter 1): the error
// of the descriptor or of the book file, naming the file; "" when it can be shown.
// The second form uses (and leaves open) a module already loaded.
QString PassageProblem(const QString& iniFile, int book, int chapter);
QString PassageProblem(engine::TBible& module, int book, int chapter);

// The module chooser's change: nothing for a heading line, else SwitchModule(item).
std::optional<QString> BooksCB_Change(TSession& state, const QString& itemText, QString* error = nullptr);

// The favourite tabs' change: the module whose short name is the tab's caption
// becomes the main module (SwitchModule). A value means a module matched: the window
// then hides its link list (LinksCB). nullopt for a caption no module has ("***").
std::optional<QString> BibleTabsChange(TSession& state, const QString& tabCaption, QString* error = nullptr);

// ---- the parallel-text menu ------------------------------------------------------------
// Checks item index of SatelliteMenu (unchecking the others). The window then runs the
// selected history command again so that the page shows the choice.
void CheckSatelliteItem(TSession& state, int index);
// The first showing of the window: checks the items (from item 1 on) whose caption
// equals the SatelliteBible setting, or item 0 when the setting is empty. Returns
// whether an item was checked.
bool ApplySatelliteSetting(TSession& state);
// The name of the module checked for the parallel text: "" when item 0 is checked or
// no item is.
QString SatelliteChoice(const TSession& state);
// True when a module (an item other than "-------") is checked for the parallel text.
// No checked item at all means no parallel text as well.
inline bool SatelliteWanted(const TSession& state)
{
    return state.SatelliteChecked > 0;
}
// The value of the SatelliteBible setting to save: "" for item 0, the caption of
// another checked item, nullopt when no item is checked (the key is then not written).
std::optional<QString> SatelliteSettingValue(const TSession& state);

}  // namespace shell
