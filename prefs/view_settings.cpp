/*
 * Supplies the page colours for a light and a dark desktop and puts them into those settings whose
 * Chosen flag is clear.
 */
#include "prefs/view_settings.h"

namespace prefs {

TPageColors DarkPageColors()
{
    // values red | green << 8 | blue << 16: text #E6E1D8 on #1F2326, links #8AB8FF,
    // found text and memos #FF7A70
    return {0xD8E1E6, 0x26231F, 0xFFB88A, QStringLiteral("#FF7A70")};
}

TPageColors LightPageColors()
{
    // Read from a fresh TViewSettings, so that a changed default takes effect here too.
    const TViewSettings d;
    return {d.DefFontColor, d.DefBackground, d.DefHotSpotColor, d.SelTextColor};
}

void FollowDesktop(TViewSettings& settings, bool darkDesktop)
{
    const TPageColors c = darkDesktop ? DarkPageColors() : LightPageColors();
    const TViewSettings::TChosenColors& chosen = settings.Chosen;
    if (!chosen.DefFontColor)
        settings.DefFontColor = c.Text;
    // TPageColors has no separate colour for the search results; they take the page's text colour.
    if (!chosen.RefFontColor)
        settings.RefFontColor = c.Text;
    if (!chosen.DefBackground)
        settings.DefBackground = c.Background;
    if (!chosen.DefHotSpotColor)
        settings.DefHotSpotColor = c.HotSpot;
    if (!chosen.SelTextColor)
        settings.SelTextColor = c.SelText;
}

}  // namespace prefs
