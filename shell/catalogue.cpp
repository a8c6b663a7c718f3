/*
 * Keeps the session's module list, parallel-text menu and main module in step with what is
 * installed. ScanModules fills Catalogue and SatelliteMenu, which the other functions search, so
 * it has to run before them. A choice in the module chooser or on a favourite tab ends in
 * SwitchModule, which tests the new module on a separate TBible before loading it into MainBook
 * and returning the command that shows the page. The parallel-text functions share one number,
 * SatelliteChecked, an index into SatelliteMenu or -1 for no checked item.
 */
#include "shell/catalogue.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "navigation/passage_command.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

using engine::ELumenveraError;
using engine::ErrorMessage;
using engine::TBible;
using study::TDict;

namespace shell {

namespace {

// Stands at index 0 of SatelliteMenu, so modules start at index 1 and "> 0" means that a module is
// checked.
const QString kSatelliteNone = QStringLiteral("-------");

// A folder inside ProgramPath, found without regard to letter case, with a final "/".
QString ProgramSubFolder(const TSession& state, const QString& name)
{
    return platform::WithTrailingSlash(platform::ResolveCaseInsensitive(state.ProgramPath, name));
}

// The file of base + relName when it exists and lies inside base.
QString ExistingFileIn(const QString& base, const QString& relName)
{
    if (base.isEmpty())
        return {};
    const QString path = platform::ResolveCaseInsensitive(base, relName);
    // Tested on the resolved path, because ".." in relName could lead out of base.
    if (!platform::IsInsideFolder(path, base))
        return {};
    return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace

QString ChooserHeading(const QString& text)
{
    return QStringLiteral("\u2014\u2014\u2014 ") + text + QStringLiteral(" \u2014\u2014\u2014");
}

bool IsChooserHeading(const QString& item)
{
    // Only the first character counts, so a chooser item beginning with an em dash can never be
    // picked as a module.
    return item.startsWith(QChar(0x2014));
}

TCatalogueView ScanModules(TSession& state)
{
    TCatalogueView view;

    // the parallel-text choice survives the rebuild of its menu
    const int checked = state.SatelliteChecked;
    // The name is saved because the rebuilt menu may hold the same module at another index.
    const QString checkedName =
        checked > 0 && checked < state.SatelliteMenu.size() ? state.SatelliteMenu.at(checked) : QString();

    state.Catalogue = ScanCatalogue(state.ProgramPath, state.SecondPath);
    const TCatalogue& catalogue = state.Catalogue;

    view.DicFilterCB.append(state.Text(QStringLiteral("StrAllDictionaries")));
    for (const TDict& dict : catalogue.Dictionaries())
        view.DicFilterCB.append(dict.Name);
    view.DicFilterCBIndex = 0;

    view.BooksCB.append(ChooserHeading(state.Text(QStringLiteral("StrBibleTranslations"))));
    view.BooksCB.append(catalogue.BibleNames());
    view.BooksCB.append(ChooserHeading(state.Text(QStringLiteral("StrBooks"))));
    view.BooksCB.append(catalogue.BookNames());
    view.BooksCB.append(ChooserHeading(state.Text(QStringLiteral("StrCommentaries"))));
    view.BooksCB.append(catalogue.CommentaryNames());
    // Stays -1 while no module is loaded, and indexOf also gives -1 when the loaded module is no
    // longer listed.
    view.BooksCBIndex = state.MainBook.BibleName.isEmpty() ? -1 : int(view.BooksCB.indexOf(state.MainBook.BibleName));

    view.CommentsCB = catalogue.CommentaryChooser();
    view.CommentsCBIndex = 0;

    state.SatelliteMenu.clear();
    state.SatelliteMenu.append(kSatelliteNone);
    state.SatelliteMenu.append(catalogue.BibleNames());
    // Hidden items stay in the menu and get a false entry here, so both lists keep the same
    // indexes.
    for (const QString& item : state.SatelliteMenu)
        view.SatelliteMenuVisible.append(item != QStringLiteral("Quran Arabic"));
    if (checked < 0) {
        state.SatelliteChecked = -1;
    } else if (checked == 0 || checkedName.isEmpty()) {
        state.SatelliteChecked = 0;
    } else {
        // The search starts at 1 to pass over the "-------" item. If B was item 2 of "-------", A,
        // B and A is gone, B is found again at 1.
        const int again = int(state.SatelliteMenu.indexOf(checkedName, 1));
        // a module that has gone leaves no item checked, so its name stays the setting
        state.SatelliteChecked = again > 0 ? again : -1;
    }

    // Needs the new Catalogue, since the captions come from its entries.
    UpdateFavoriteTabs(state);
    return view;
}

void UpdateFavoriteTabs(TSession& state)
{
    // The inner loop does not stop at a match, so a module entered in two favourite slots captions
    // both tabs.
    for (const TModuleEntry& entry : state.Catalogue.Entries())
        for (int k = 0; k < 10; ++k)
            if (entry.Name == state.Favorites[k])
                state.BibleTabs[k] = entry.ShortName;
}

QString ResolveModuleFile(const TSession& state, const QString& relName)
{
    const QString rel = platform::NormalizeSeparators(relName);
    if (rel.isEmpty())
        return {};
    QString found = ExistingFileIn(state.ProgramPath, rel);
    // The program folder wins when both hold the file. SecondPath gets uniform separators and its
    // final slash here, while ProgramPath is used as it stands.
    if (found.isEmpty() && !state.SecondPath.isEmpty())
        found = ExistingFileIn(platform::WithTrailingSlash(platform::NormalizeSeparators(state.SecondPath)), rel);
    if (found.isEmpty()) {
        const QString commentaries = ProgramSubFolder(state, QStringLiteral("Commentaries"));
        // Lets a commentary be named without its folder: "mhcc/setup.ini" is found as
        // "Commentaries/mhcc/setup.ini".
        found = ExistingFileIn(commentaries, rel);
    }
    return found;
}

QString PassageProblem(TBible& module, int bookNumber, int chapter)
{
    // Also protects the clamp below, whose upper bound must not be less than 1.
    if (module.BookQty <= 0 || module.BibleName.trimmed().isEmpty())
        return QStringLiteral("%1 describes no module").arg(QDir::toNativeSeparators(module.IniFile));
    // the composer's corrections and its fall-back to book 1, chapter 1
    bookNumber = std::clamp(bookNumber, 1, module.BookQty);
    if (chapter < 0)
        chapter = 1;
    // In a book of 28 chapters, chapter 40 becomes 28. Chapter 0 is passed on unchanged.
    chapter = std::min(chapter, module.ChapterQty[bookNumber]);
    QString failure;
    try {
        module.OpenChapter(bookNumber, chapter);
        return QString();
    } catch (const std::exception& e) {
        failure = ErrorMessage(e);
    }
    try {
        // OpenPassage falls back the same way, so a module that can open this chapter counts as
        // showable even though the requested one failed. The module is then left at book 1,
        // chapter 1.
        module.OpenChapter(1, 1);
        return QString();
    } catch (const std::exception&) {
    }
    // the reader is told which file it is
    QString file = module.BookFilePath(bookNumber);
    if (file.isEmpty())
        file = module.Path + module.PathName[bookNumber];
    file = QDir::toNativeSeparators(file);
    // The first error is the one reported. The path of the requested book's file is put in front
    // unless the message already contains the file name.
    if (!failure.contains(QFileInfo(file).fileName(), Qt::CaseInsensitive))
        failure = QStringLiteral("%1 cannot be read: %2").arg(file, failure);
    return failure;
}

QString PassageProblem(const QString& iniFile, int bookNumber, int chapter)
{
    TBible module;
    try {
        // Thrown inside the try, so an empty name returns its message through the same catch as a
        // failed load.
        if (iniFile.isEmpty())
            throw ELumenveraError(QStringLiteral("TBible.LoadIniFile: Error loading file %1").arg(iniFile));
        module.LoadIniFile(iniFile);
    } catch (const std::exception& e) {
        return ErrorMessage(e);
    }
    return PassageProblem(module, bookNumber, chapter);
}

std::optional<QString> SwitchModule(TSession& state, const QString& name, QString* error)
{
    const TModuleEntry* entry = state.Catalogue.FindByName(name);
    if (!entry)
        return std::nullopt;
    const QString prefix = entry->Kind == TModuleKind::Commentary ? CommentaryFolderPrefix : QString();

    // A reference to the session's module: after LoadIniFile below, book describes the new module.
    // The old place therefore has to be converted to common numbering first.
    TBible& book = state.MainBook;
    // no module loaded yet (the start) is no Bible whose place could be kept
    const bool wasBible = book.Bible && !book.IniFile.isEmpty();
    int cb = 1, cc = 1, cv = 1;
    book.ModuleToCommon(book.CurBook, book.CurChapter, state.CurrentVerse, cb, cc, cv);
    int rb = 0, rc = 0, rv = 0;
    // True when less than the whole chapter is on the page. Verses 5 to 10 of 25 give 6 < 25, so
    // the last verse is carried over too; verses 1 to 25 give 25 < 25, and no range is kept.
    const bool partial = state.LastShownVerse - state.FirstShownVerse + 1 < book.VerseQty;
    if (partial)
        book.ModuleToCommon(book.CurBook, book.CurChapter, state.LastShownVerse, rb, rc, rv);

    const QString ini = ResolveModuleFile(state, entry->ShortPath + QStringLiteral("\\setup.ini"));
    // A module whose descriptor loads but whose text cannot be read (its book files
    // are missing) would leave the chooser on the new module and the page on the old
    // one: it does not become the main module, and the caller reports why.
    TBible probe;
    // A descriptor that fails to load skips the passage check and sets no error.
    bool loads = false;
    try {
        probe.LoadIniFile(ini);
        loads = true;
    } catch (const std::exception&) {
    }
    if (loads) {
        // Without a place to carry over, the check is made for book 1, chapter 1.
        int b = 1, c = 1, v = 1;
        if (probe.Bible && wasBible)
            probe.CommonToModule(cb, cc, cv, b, c, v);
        // Opens the chapter in probe, so MainBook keeps its own open chapter if the switch is
        // refused.
        const QString problem = PassageProblem(probe, b, c);
        if (!problem.isEmpty()) {
            if (error)
                *error = problem;
            return std::nullopt;
        }
    }
    try {
        book.LoadIniFile(ini);
    } catch (const std::exception&) {
        // the main module stays as it was
    }

    // book.Bible now speaks of the module just loaded, wasBible of the one before it.
    if (book.Bible && wasBible) {
        int b = 1, c = 1, v = 1;
        book.CommonToModule(cb, cc, cv, b, c, v);
        // Zero stands for no range, which makes ComposeChapter show the chapter to its end.
        int verse2 = 0;
        if (partial) {
            int b2 = 1, c2 = 1;
            // Only the verse of the mapped end is used; the command has no second book or chapter.
            book.CommonToModule(rb, rc, rv, b2, c2, verse2);
        }
        return navigation::TPassageCommand{
            .Module = prefix + book.ShortPath, .Book = b, .Chapter = c, .Verse = v, .Verse2 = verse2}
            .Format();
    }
    return navigation::TPassageCommand{.Module = prefix + book.ShortPath, .Verse = 0, .Numbers = 3}.Format();
}

std::optional<QString> BooksCB_Change(TSession& state, const QString& itemText, QString* error)
{
    if (IsChooserHeading(itemText))
        return std::nullopt;
    return SwitchModule(state, itemText, error);
}

std::optional<QString> BibleTabsChange(TSession& state, const QString& tabCaption, QString* error)
{
    const TModuleEntry* entry = state.Catalogue.FindByShortName(tabCaption);
    if (!entry)
        return std::nullopt;
    // the module of that name (the first one, should two share it)
    const QString name = entry->Name;
    // The lookup is repeated by full name, so where several modules share that name the first
    // listed is loaded, whichever one the caption matched.
    return SwitchModule(state, name, error);
}

void CheckSatelliteItem(TSession& state, int index)
{
    // An index outside the menu clears the check mark: in a menu of three items, 3 gives -1.
    state.SatelliteChecked = index >= 0 && index < state.SatelliteMenu.size() ? index : -1;
}

bool ApplySatelliteSetting(TSession& state)
{
    if (state.SatelliteBible.isEmpty()) {
        // Before the menu is built there is no item 0 to check.
        if (state.SatelliteMenu.isEmpty())
            return false;
        CheckSatelliteItem(state, 0);
        return true;
    }
    bool any = false;
    // If several items carry the name, the last one stays checked, since a single index is stored.
    // With no match the earlier check mark remains.
    for (int i = 1; i < state.SatelliteMenu.size(); ++i)
        if (state.SatelliteMenu.at(i) == state.SatelliteBible) {
            CheckSatelliteItem(state, i);
            any = true;
        }
    return any;
}

QString SatelliteChoice(const TSession& state)
{
    const int i = state.SatelliteChecked;
    return i > 0 && i < state.SatelliteMenu.size() ? state.SatelliteMenu.at(i) : QString();
}

std::optional<QString> SatelliteSettingValue(const TSession& state)
{
    // Keeps "nothing checked" apart from "item 0 checked": SatelliteChoice gives "" for both, but
    // only the second may overwrite the saved setting.
    if (state.SatelliteChecked < 0 || state.SatelliteChecked >= state.SatelliteMenu.size())
        return std::nullopt;
    return SatelliteChoice(state);
}

}  // namespace shell
