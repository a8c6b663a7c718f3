#include "prefs/options.h"

namespace prefs {

TOptionChanges ApplyOptions(TOptionValues& inEffect, const TOptionValues& chosen)
{
    TOptionChanges changes;
    inEffect.CopyOptions = chosen.CopyOptions;
    inEffect.MinimizeToTray = chosen.MinimizeToTray;
    if (chosen.HotKeyIndex == 0 || chosen.HotKeyIndex == 1)
        inEffect.HotKeyIndex = chosen.HotKeyIndex;
    for (std::size_t k = 0; k < inEffect.Favorites.size(); ++k) {
        if (chosen.Favorites[k].isEmpty() || chosen.Favorites[k] == inEffect.Favorites[k])
            continue;
        inEffect.Favorites[k] = chosen.Favorites[k];
        changes.FavoritesChanged = true;
    }
    if (chosen.SecondPath != inEffect.SecondPath) {
        inEffect.SecondPath = chosen.SecondPath;
        changes.SecondPathChanged = true;
    }
    return changes;
}

QString SecondFolderEntry(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

}  // namespace prefs
