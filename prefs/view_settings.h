#pragma once
#include "engine/copy_options.h"

#include <QString>
#include <cstdint>

namespace prefs {

// TViewSettings: the settings of the per-user setup.ini that are not held at the top of the session
// (LastLanguageFile, LastAddress, SecondPath, SatelliteBible and HotAddress1..0 are
// TSession members, since other subsystems change them). Defaults are those a first
// start without setup.ini gets.
//
// Window measures are pixels here: LoadSettings scales the stored numbers to the
// screen, SaveSettings scales them back (see shell/settings.h).
struct TViewSettings {
    // main window geometry (pixels); MainFormWidth 0 means "no saved layout"
    int MainFormWidth = 0;
    int MainFormHeight = 0;
    int MainFormLeft = 0;
    int MainFormTop = 0;
    bool MainFormMaximized = false;
    int MainPagesWidth = 0;  // 0: keep the form's width of the side pages
    int Panel2Height = 0;    // 0: keep the form's height of the navigation panel

    // font of the main window's controls
    QString MainFormFontName = QStringLiteral("Arial");
    int MainFormFontCharset = 204;
    int MainFormFontSize = 9;

    // main view (Browser); colours are values red | green << 8 | blue << 16
    QString DefFontName = QStringLiteral("Times New Roman");
    int DefFontSize = 12;
    std::uint32_t DefFontColor = 0x000000;     // "#000000"
    int Charset = 204;                         // for DesiredFontCharset -1 and file pages
    std::uint32_t DefBackground = 0xF7EFDE;    // "#DEEFF7"
    std::uint32_t DefHotSpotColor = 0xFF0000;  // "#0000FF"
    bool HrefUnderline = false;

    // search result view (SearchBrowser)
    QString RefFontName = QStringLiteral("Times New Roman");
    int RefFontSize = 12;
    std::uint32_t RefFontColor = 0x000000;  // "#000000"

    QString SaveDirectory = QStringLiteral("c:\\");
    // colour of found text and memos, kept as colour text ("#RRGGBB") since it goes
    // into pages as it stands
    QString SelTextColor = QStringLiteral("#FF0000");

    // copy options (CopyOptions* in setup.ini)
    engine::TCopyOptions CopyOptions;

    int ConfigFormHotKeyChoiceItemIndex = 0;  // 0 = Win+B, 1 = Ctrl+Alt+B
    bool MinimizeToTray = false;

    // The page colours the reader has chosen. One not chosen follows the desktop: the
    // defaults above on a light desktop, those of DarkPageColors on a dark one. It is
    // stored with an empty value, so that it follows the desktop of the next start too.
    struct TChosenColors {
        bool DefFontColor = false;
        bool DefBackground = false;
        bool DefHotSpotColor = false;
        bool RefFontColor = false;
        bool SelTextColor = false;
    } Chosen;
};

// The colours of a reading page on a dark desktop.
struct TPageColors {
    std::uint32_t Text;
    std::uint32_t Background;
    std::uint32_t HotSpot;
    QString SelText;
};
TPageColors DarkPageColors();
// The colours of a reading page on a light desktop (the defaults of TViewSettings).
TPageColors LightPageColors();

// Gives every colour the reader has not chosen the desktop's colour.
void FollowDesktop(TViewSettings& settings, bool darkDesktop);

}  // namespace prefs
