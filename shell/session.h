#pragma once
// TSession: everything the main window owns from its creation to the end of the
// program — folders, the two module instances, the catalogue, the personal
// lists, what the main view shows, and the settings in effect. The window owns one
// TSession and hands it (by reference) to the logic of every subsystem; a test
// builds one on a temporary folder.
//
// Paths are wide text with "/" separators; every folder ends with "/".
#include "engine/bible.h"
#include "prefs/multi_language.h"
#include "prefs/view_settings.h"
#include "engine/sorted_string_list.h"
#include "shell/module_catalogue.h"
#include "navigation/history.h"
#include "study/dict.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QTemporaryDir;

namespace shell {

// One item of the language menu: caption (capitalised file name without ".lng")
// and the file name (without folder).
struct TLanguageMenuItem {
    QString Caption;
    QString FileName;
};

struct TSession {
    TSession() = default;
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // ---- folders (each ends with "/") ---------------------------------------------
    QString ProgramPath;  // modules, templates/, Strongs/, help/, Dictionaries/, Commentaries/, TSK/, *.lng
    QString UserPath;     // setup.ini, history.ini, bookmarks.ini, memos.ini
    QString TempPath;     // scratch folder of this run (removed at exit)
    // The scratch folder itself (private to the user and the run); see shell/startup.h.
    std::shared_ptr<QTemporaryDir> TempDir;
    QString TemplatePath;  // ProgramPath + "templates/default/"
    // The page template with "%HEAD%" and "%TEXT%" (built once at start-up).
    QString PageTemplate;

    // ---- the two module instances ---------------------------------------------------
    engine::TBible MainBook;    // the module on screen
    engine::TBible SecondBook;  // satellite text, commentaries, comparison, look-ups

    // ---- catalogue (rebuilt by ScanModules, shell/catalogue.h) ------------------------
    // The modules, commentaries and dictionaries of the module folders.
    TCatalogue Catalogue;

    // The parallel-text menu: item 0 "-------" (no parallel text), then the Bible names.
    QStringList SatelliteMenu;
    // Index of the checked item of SatelliteMenu; -1 while none is checked (before the
    // window is first shown).
    int SatelliteChecked = -1;
    // Captions of the favourite tabs under the main view: "Ctrl-1" … "Ctrl-0", "***".
    std::array<QString, 11> BibleTabs = {QStringLiteral("Ctrl-1"), QStringLiteral("Ctrl-2"), QStringLiteral("Ctrl-3"),
                                         QStringLiteral("Ctrl-4"), QStringLiteral("Ctrl-5"), QStringLiteral("Ctrl-6"),
                                         QStringLiteral("Ctrl-7"), QStringLiteral("Ctrl-8"), QStringLiteral("Ctrl-9"),
                                         QStringLiteral("Ctrl-0"), QStringLiteral("***")};

    // ---- what the main view shows (ComposeChapter, shell/compose_chapter.h) ------------
    QStringList PageSource;  // HTML of the page in the main view, one entry per line
    int FirstShownVerse = 0;
    int LastShownVerse = 0;
    int CurrentVerse = 0;
    // The main view's page-kind mark: 0 while it shows a chapter page, non-zero while
    // it shows a file.
    int BrowserTag = 0;

    // ---- personal lists ---------------------------------------------------------------
    navigation::THistory History;  // commands, newest first, and the selected one
    engine::TSortedStringList MemoList;
    bool MemosShown = false;  // never stored: off at every start
    QStringList BookmarkList;

    // ---- study state ------------------------------------------------------------------
    bool StrongsShown = false;
    int ContextVerse = 0;
    int SelectionFirstVerse = 0;
    int SelectionLastVerse = 0;
    QString StrongsFolder = QStringLiteral("Strongs");
    study::TDict HebrewLexicon;
    study::TDict GreekLexicon;
    // The module in which links of dictionary articles are opened.
    QString DictionaryLinkModule = QStringLiteral("rststrong");

    // ---- settings -------------------------------------------------------------------
    QString LastAddress;       // normal form of the last passage command shown
    QString LastLanguageFile;  // interface language file last chosen
    QString SecondPath;        // a second folder of modules ("" for none; ends with "/")
    QString SatelliteBible;    // the parallel-text choice as read from setup.ini
    // Names (BibleName) of the ten favourite modules: index 0..8 = miHot1..miHot9,
    // index 9 = miHot0 (settings HotAddress1..HotAddress9, HotAddress0).
    std::array<QString, 10> Favorites;
    prefs::TViewSettings Settings;

    // ---- interface ----------------------------------------------------------------------
    QString HelpFile = QStringLiteral("indexrus.htm");
    bool SatelliteButtonVisible = false;  // "+SAT" on the command line
    std::vector<TLanguageMenuItem> LanguageMenu;
    // The interface language file in use (loaded by ApplyLanguage).
    prefs::TMultiLanguage InterfaceLanguage;
    // Interface text of a key; a key the language file does not carry gives the key.
    QString Text(const QString& key) const { return InterfaceLanguage.ReadValue(key); }
    // The interface text of key, or fallback when the language file does not carry it.
    QString TextOr(const char* key, const QString& fallback) const
    {
        const QString k = QString::fromLatin1(key);
        const QString text = Text(k);
        return text.isEmpty() || text == k ? fallback : text;
    }

    // Integer settings whose value in setup.ini was not a number (LoadSettings); their
    // defaults are written back at exit.
    QStringList InvalidSettingKeys;
    // List files of the user folder that are there but could not be read (by name,
    // "memos.ini"), each with the file beside it that holds the list in their place.
    QMap<QString, QString> ListsSetAside;

    // Messages collected during start-up and settings loading for the window to show
    // (each once).
    QStringList Messages;
};

}  // namespace shell
