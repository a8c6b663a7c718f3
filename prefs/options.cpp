/*
 * Takes the dialog's confirmed values over into those in effect and reports which changes call for
 * rebuilding something. An unusable hot-key index, favourite or character set leaves the value in
 * effect alone. CharsetChoices serves both as the list the dialog offers and as the test of what
 * is accepted.
 */
#include "prefs/options.h"

namespace prefs {

TOptionChanges ApplyOptions(TOptionValues& inEffect, const TOptionValues& chosen)
{
    TOptionChanges changes;
    inEffect.CopyOptions = chosen.CopyOptions;
    inEffect.MinimizeToTray = chosen.MinimizeToTray;
    // A radio group without a choice gives -1, which must not replace the combination in effect.
    if (chosen.HotKeyIndex == 0 || chosen.HotKeyIndex == 1)
        inEffect.HotKeyIndex = chosen.HotKeyIndex;
    for (std::size_t k = 0; k < inEffect.Favorites.size(); ++k) {
        // An empty name means that no choice was made, so a favourite can be replaced here but not
        // emptied.
        if (chosen.Favorites[k].isEmpty() || chosen.Favorites[k] == inEffect.Favorites[k])
            continue;
        inEffect.Favorites[k] = chosen.Favorites[k];
        changes.FavoritesChanged = true;
    }
    if (chosen.SecondPath != inEffect.SecondPath) {
        inEffect.SecondPath = chosen.SecondPath;
        changes.SecondPathChanged = true;
    }
    // A different number that is not in the list passes the loop without effect and raises no
    // flag. An unlisted number already in effect is equal here and does not reach the loop.
    if (chosen.Charset != inEffect.Charset) {
        for (const TCharsetChoice& c : CharsetChoices()) {
            if (c.Charset != chosen.Charset)
                continue;
            inEffect.Charset = chosen.Charset;
            changes.CharsetChanged = true;
        }
    }
    return changes;
}

const std::vector<TCharsetChoice>& CharsetChoices()
{
    static const std::vector<TCharsetChoice> choices = {
        {1, QStringLiteral("The system's")},
        {0, QStringLiteral("Western (Windows-1252)")},
        {238, QStringLiteral("Central European (Windows-1250)")},
        {204, QStringLiteral("Cyrillic (Windows-1251)")},
        {161, QStringLiteral("Greek (Windows-1253)")},
        {162, QStringLiteral("Turkish (Windows-1254)")},
        {177, QStringLiteral("Hebrew (Windows-1255)")},
        {178, QStringLiteral("Arabic (Windows-1256)")},
        {186, QStringLiteral("Baltic (Windows-1257)")},
        {163, QStringLiteral("Vietnamese (Windows-1258)")},
        {222, QStringLiteral("Thai (Windows-874)")},
    };
    return choices;
}

QString SecondFolderEntry(const QString& folder)
{
    // Either kind of slash counts as an ending, so "D:\mods\" stays as it is while "D:/mods"
    // becomes "D:/mods/".
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

}  // namespace prefs
