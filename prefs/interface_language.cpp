/*
 * Connects an interface language file with the main window: the keys the program asks for, the
 * match between a menu item and its file, toolbar hints, the font's character set and the command
 * that opens the help page. The functions share no state, and the key list is built once, at the
 * first call. A value that is absent gets a fallback, while a malformed character set is left to
 * throw.
 */
#include "prefs/interface_language.h"

#include "engine/errors.h"
#include "platform/paths.h"
#include "prefs/multi_language.h"

namespace prefs {

const std::vector<TLanguageTextKey>& LanguageTextKeys()
{
    // An entry without a number takes no "%s", since Placeholders defaults to 0; the 2 of
    // WordNotFoundNearest means that two values are filled in.
    static const std::vector<TLanguageTextKey> keys = {
        // the title line after the passage, for a module without a copyright
        {QStringLiteral("PublicDomainText")},
        // headings of the module lists
        {QStringLiteral("StrBibleTranslations")},
        {QStringLiteral("StrBooks")},
        {QStringLiteral("StrCommentaries")},
        {QStringLiteral("StrAllDictionaries")},
        // names of the search ranges
        {QStringLiteral("SearchAllBooks")},
        {QStringLiteral("SearchWholeBible")},
        {QStringLiteral("SearchOT")},
        {QStringLiteral("SearchNT")},
        {QStringLiteral("SearchPT")},
        {QStringLiteral("SearchHP")},
        {QStringLiteral("SearchPR")},
        {QStringLiteral("SearchGA")},
        {QStringLiteral("SearchER")},
        {QStringLiteral("SearchAP")},
        // the search options' captions while they are clear
        {QStringLiteral("CBPartsNotCaption")},
        {QStringLiteral("CBAllNotCaption")},
        {QStringLiteral("CBCaseNotCaption")},
        {QStringLiteral("CBPhraseNotCaption")},
        // where a copied passage gets its reference (the options dialog)
        {QStringLiteral("CopyOptionsAddReference_ShortAtBeginning")},
        {QStringLiteral("CopyOptionsAddReference_ShortAtEnd")},
        {QStringLiteral("CopyOptionsAddReference_FullAtEnd")},
        // the help page's title in the history
        {QStringLiteral("MainForm.HelpButton.Hint")},
        // messages
        {QStringLiteral("FileNotFound"), 1},
        {QStringLiteral("GoingOnline"), 1},
        {QStringLiteral("SoundNotFound"), 1},
        {QStringLiteral("FoundInOneDictionary")},
        {QStringLiteral("FoundInSeveralDictionaries")},
        {QStringLiteral("WordNotFoundNearest"), 2},
        {QStringLiteral("CommentaryHasNoNotes")},
        {QStringLiteral("PrintFailed"), 1},
        {QStringLiteral("SaveFailed"), 1},
        {QStringLiteral("DeleteBookmarkQuestion")},
        {QStringLiteral("DeleteHistoryQuestion")},
        {QStringLiteral("AddressNotUnderstood"), 1},
        {QStringLiteral("NothingFound")},
        {QStringLiteral("ConfirmDeletionCaption")},
        {QStringLiteral("PersonalFileNotWritten"), 1},
        {QStringLiteral("NotepadFileNotRead"), 1},
        {QStringLiteral("NotepadFileNotWritten"), 1},
        {QStringLiteral("HotKeyUnavailable"), 1},
        {QStringLiteral("AboutCaption")},
        {QStringLiteral("AboutDescription")},
        {QStringLiteral("BrokenLanguageLine"), 3},
        // the parallel-text menu's item for one column
        {QStringLiteral("SatelliteNone")},
    };
    return keys;
}

bool IsLanguageItemOf(const QString& caption, const QString& fileName)
{
    // Both sides are lowered, so the item "English" matches "english.LNG". The file name must come
    // without its folder, or the comparison fails.
    return (caption + QStringLiteral(".lng")).toLower() == fileName.toLower();
}

QString ButtonHint(const QString& itemCaption, const QString& shortcutText)
{
    // A shown "&" is parked as \x01 while the access-key marks are removed, since it would
    // otherwise be removed with them. "Save && &Print" with "F11" becomes "Save \x01 &Print", then
    // "Save \x01 Print", and ends as "Save & Print (F11)".
    QString caption = itemCaption;
    // "&&" is a shown "&", a single "&" marks the access key
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    if (shortcutText.isEmpty())
        return caption;
    return caption + QStringLiteral(" (") + shortcutText + QStringLiteral(")");
}

int LanguageCharset(const TMultiLanguage& language)
{
    const QString key = QStringLiteral("Charset");
    // Only a missing key gives 204; a key that is there with a bad value goes to StrToInt and
    // throws.
    return language.HasKey(key) ? engine::StrToInt(language.ReadValue(key)) : 204;
}

QString HelpCommand(const QString& programPath, const QString& helpFile, const QString& title)
{
    const QString folder = platform::ResolveCaseInsensitive(programPath, QStringLiteral("help"));
    const QString path = platform::ResolveCaseInsensitive(folder, helpFile);
    // The resolved path is tested, not the name as given, so what counts is where the name leads.
    // A blank name is refused on its own, as it names no page.
    if (helpFile.trimmed().isEmpty() || !platform::IsInsideFolder(path, folder))
        return QString();
    return QStringLiteral("file ") + path + QStringLiteral(" $$$") + title;
}

}  // namespace prefs
