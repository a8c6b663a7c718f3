#pragma once
// What the window does with an interface language file besides translating its
// forms: the texts the program asks for by key, the language menu's check marks,
// the toolbar hints, the window font's character set and the help page's command.
//
// An interface language file gives every form component its caption, hint and
// items under "Form.Component.Caption" (".Hint", ".Items"); the keys listed here
// are the other texts: headings, names of search ranges, messages and the like.
#include <QString>
#include <vector>

namespace prefs {

class TMultiLanguage;

// One text the program reads from the interface language by key.
struct TLanguageTextKey {
    QString Key;
    // How many "%s" the program fills into the text (each stands for one value).
    int Placeholders = 0;
};

// Every key the program reads from the interface language outside the component
// texts, in one place: a language file that carries all of them (and the component
// texts of the forms) never shows the reader a bare key.
const std::vector<TLanguageTextKey>& LanguageTextKeys();

// True when the language menu item captioned caption stands for the file fileName:
// caption + ".lng" equals the file name without regard to letter case.
bool IsLanguageItemOf(const QString& caption, const QString& fileName);

// The hint of a toolbar button that does what a menu item does: the item's caption,
// a blank and its shortcut in parentheses ("Print (F11)"). The "&" that marks a
// caption's access key is not part of the hint; with no shortcut the hint is the
// caption alone.
QString ButtonHint(const QString& itemCaption, const QString& shortcutText);

// The character set of the main window's font: the "Charset" value, 204 when the
// language has no such key. Throws EConvertError when the value is not an integer.
int LanguageCharset(const TMultiLanguage& language);

// The file command that shows the help page helpFile of the program folder's "help"
// folder (names matched without regard to letter case) with title as its history
// text: "file <path> $$$<title>". "" when the name leads out of the help folder.
QString HelpCommand(const QString& programPath, const QString& helpFile, const QString& title);

}  // namespace prefs
