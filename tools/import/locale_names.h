#pragma once
// Book names in a module's own language, from the locale files installed with the SWORD
// library (/usr/share/sword/locales.d/es-utf8.conf and the like): the full name of each
// of the 66 books ("Juan") and its abbreviations ("Jn. Jn Juan"), which a module in that
// language lists instead of the English ones. The English abbreviations that no other
// book uses in that language stay accepted after the language's own.
#include <QString>
#include <QStringList>

namespace lvimport {

struct LocalBookNames {
    QStringList fullNames;   // 66 names, book 1 first; empty when the language has none
    QStringList shortNames;  // 66 lists of abbreviations separated by blanks
    bool IsEmpty() const { return fullNames.isEmpty(); }
};

// The SWORD locale folder of this system.
QString DefaultLocaleFolder();
// The names for a module language ("es", "es-ES", "pt_BR"), read from folder; empty for
// English, for a language without a locale file, and for a file that names too few books.
LocalBookNames ReadLocaleBookNames(const QString& folder, const QString& language);
// The names of one locale file's text (exposed for tests).
LocalBookNames ParseLocaleBookNames(const QString& text);

}  // namespace lvimport
