#pragma once
// Translation of a window's texts from an interface language file.
//
// A window (the "form") and the widgets and actions below it (the "components")
// are named by their objectName. For a form F and a component C the language file
// is asked for
//     F.C.Caption   the visible text: an action's or menu's text, a button's or
//                   label's text, a group box's title, a tab page's tab text, a
//                   dock's or window's title;
//     F.C.Hint      the tool tip;
//     F.C.Items     the items of a combo box or list box, separated by the
//                   language file's Separator;
// and F.Caption for the window title. A component that the file does not name, or
// whose kind has no such property, keeps what it has. Components without a name
// are skipped.
//
// Besides the widget kinds above, any QObject whose meta-object declares a
// writable property "caption", "hint" or "items" takes part: a QString property
// receives the text, an int property the text read as a decimal integer, a
// QStringList property the split items.
#include <QString>

class QObject;
class QWidget;

namespace prefs {

class TMultiLanguage;

// Sets captions, hints and item lists of every named component below form (in
// the order QObject::findChildren gives, depth first) and then the form's title.
// Throws EConvertError when the file's "CodePage" value or an integer property
// text is not a decimal integer.
void TranslateForm(const TMultiLanguage& language, QWidget* form);

// Sets one property of a component ("Caption", "Hint" or "Items") from text. Does
// nothing when the component has no such property.
void SetComponentProperty(const TMultiLanguage& language, QObject* component, const QString& property,
                          const QString& text);

// Splits text at the language's Separator and makes the pieces the items of a
// combo box, list box or a QStringList property "items", replacing the items it
// had. The current row is kept when it still exists. Does nothing for other kinds.
void SetItemsProperty(const TMultiLanguage& language, QObject* component, const QString& text);

}  // namespace prefs
