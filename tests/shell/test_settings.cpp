// Settings file and personal lists: what survives a save and a load.
#include "shell/settings.h"

#include "platform/code_page.h"
#include "platform/text_file.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using engine::TCopyOptions;
using engine::TCopyReference;
using namespace prefs;
using namespace shell;

namespace {

// On this screen one pixel across is 20 stored units (1000 pixels are saved as 20000) and one
// pixel down is about 213.28 (700 pixels are saved as 149296). The stored numbers in the tests
// below depend on both sizes.
const TScreenSize kScreen{1280, 1024};

// A program folder and a user folder inside a temporary directory that is deleted with the object.
// It has to outlive the sessions prepared from it, since they keep paths into it.
struct SettingsFolder {
    QTemporaryDir dir;
    // Both paths end in a slash, because file names are appended to them directly.
    QString program() const { return dir.path() + QStringLiteral("/program/"); }
    QString user() const { return dir.path() + QStringLiteral("/user/"); }
    SettingsFolder()
    {
        // QTemporaryDir makes just its own root, so the two folders below it are created here,
        // before a test writes a file into them.
        QDir().mkpath(program());
        QDir().mkpath(user());
    }
    // Points a session at the two folders. It must run before LoadSettings and SaveSettings. Two
    // sessions prepared from one folder stand for two starts of the program over the same files.
    void Prepare(TSession& state) const
    {
        state.ProgramPath = program();
        state.UserPath = user();
    }
    QStringList Lines(const QString& name) const
    {
        // A file that is missing or cannot be read gives an empty list, the same as an empty file,
        // so tests compare contents or sizes to tell them apart.
        return platform::ReadTextLines(user() + name).value_or(QStringList());
    }
    void WriteUtf8(const QString& name, const QString& text) const
    {
        // The text goes out as UTF-8 without a byte order mark, while the program saves UTF-16, so
        // tests that load such a file also cover reading the other encoding. ASSERT_TRUE returns
        // from this helper alone; the calling test goes on after a failure.
        ASSERT_TRUE(testsupport::WriteFile(user() + name, text.toUtf8()));
    }
};

// Leaves read permission for everyone and takes the write bit away from the owner too, so the file
// can still be loaded and compared.
void MakeReadOnly(const QString& path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

// A session whose settings differ from the defaults in every key: chosen and unchosen
// colours, a parallel text, favourites beyond ASCII, a copy option of each kind.
void FillEveryKey(TSession& state)
{
    // These values and the lines of kEveryKey belong together: a value changed here needs its line
    // changed there. MainFormMaximized is not set, so the window measures are written; the test of
    // a maximized first save turns it on afterwards.
    TViewSettings& s = state.Settings;
    s.MainFormWidth = 1000;
    s.MainFormHeight = 700;
    s.MainFormLeft = 30;
    s.MainFormTop = 20;
    // This width is stored on the vertical scale against the screen height: 310 * 218400 / 1024
    // gives 66117, the number in kEveryKey. On the horizontal scale it would be 6200.
    s.MainPagesWidth = 310;
    s.Panel2Height = 99;
    s.MainFormFontName = QStringLiteral("Noto Sans");
    s.MainFormFontCharset = 204;
    s.MainFormFontSize = 10;
    s.DefFontName = QStringLiteral("Gentium Plus");
    s.DefFontSize = 17;
    // Colours are held with red in the lowest byte and written with red first, so 0x102030 is
    // saved as #302010. The three bytes differ, which makes a swapped order show.
    s.DefFontColor = 0x102030;
    s.Charset = 161;
    // Red in the low byte: the file gets #FF0000.
    s.DefHotSpotColor = 0x0000FF;
    s.RefFontName = QStringLiteral("DejaVu Serif");
    s.RefFontSize = 9;
    s.RefFontColor = 0x405060;
    s.SaveDirectory = QStringLiteral("/home/reader/saved/");
    s.SelTextColor = QStringLiteral("#FF8800");
    // The flags decide whether a colour is written. DefBackground stays unchosen, so its key is
    // saved with an empty value.
    s.Chosen = {.DefFontColor = true,
                .DefBackground = false,
                .DefHotSpotColor = true,
                .RefFontColor = true,
                .SelTextColor = true};
    s.HrefUnderline = true;
    s.CopyOptions.CopyVerseNumbers = false;
    s.CopyOptions.CopyFontParams = true;
    s.CopyOptions.AddReference = true;
    // Saved as a number under CopyOptionsAddReferenceRadio, here 2.
    s.CopyOptions.Reference = TCopyReference::FullAtEnd;
    s.CopyOptions.AddLineBreaks = false;
    s.CopyOptions.AddModuleName = true;
    s.ConfigFormHotKeyChoiceItemIndex = 2;
    s.MinimizeToTray = true;
    state.LastAddress = QStringLiteral("go kjv 19 23 1 0 $$$KJV Psalms 23:1");
    state.LastLanguageFile = QStringLiteral("Русский.lng");
    state.SecondPath = QStringLiteral("/srv/modules/");
    // The dashes at index 0 stand for no parallel text. What gets saved is the name at the checked
    // index, here item 1, World English Bible, and not the index.
    state.SatelliteMenu = {QStringLiteral("-------"), QStringLiteral("World English Bible")};
    state.SatelliteChecked = 1;
    // Slot k is saved under the digit of its key, so slots 0 to 8 become HotAddress1 to
    // HotAddress9 and slot 9 becomes HotAddress0, which therefore comes last in the file.
    for (int k = 0; k < 10; ++k)
        state.Favorites[k] = QStringLiteral("Избранное %1").arg(k);
}

// setup.ini as the program writes it for FillEveryKey at a first save, key by key.
const char* const kEveryKey[] = {
    "MainFormWidth = 20000",
    "MainFormHeight = 149296",
    "MainFormLeft = 600",
    "MainFormTop = 4265",
    "MainFormMaximized = 0",
    "MainPagesWidth = 66117",
    "Panel2Height = 21114",
    "DefFontName = Gentium Plus",
    "DefFontSize = 17",
    "DefFontColor = #302010",
    "Charset = 161",
    "RefFontName = DejaVu Serif",
    "RefFontSize = 9",
    "RefFontColor = #605040",
    "DefBackground = ",
    "DefHotSpotColor = #FF0000",
    "SelTextColor = #FF8800",
    "HotAddress1 = Избранное 0",
    "HotAddress2 = Избранное 1",
    "HotAddress3 = Избранное 2",
    "HotAddress4 = Избранное 3",
    "HotAddress5 = Избранное 4",
    "HotAddress6 = Избранное 5",
    "HotAddress7 = Избранное 6",
    "HotAddress8 = Избранное 7",
    "HotAddress9 = Избранное 8",
    "HotAddress0 = Избранное 9",
    "HrefUnderline = 1",
    "CopyOptionsCopyVerseNumbers = 0",
    "CopyOptionsCopyFontParams = 1",
    "CopyOptionsAddReference = 1",
    "CopyOptionsAddReferenceRadio = 2",
    "CopyOptionsAddLineBreaks = 0",
    "CopyOptionsAddModuleName = 1",
    "ConfigFormHotKeyChoiceItemIndex = 2",
    "MinimizeToTray = 1",
    "SatelliteBible = World English Bible",
    "LastAddress = go kjv 19 23 1 0 $$$KJV Psalms 23:1",
    "LastLanguageFile = Русский.lng",
    "SecondPath = /srv/modules/",
    "MainFormFontName = Noto Sans",
    "MainFormFontSize = 10",
    "MainFormFontCharset = 204",
    "SaveDirectory = /home/reader/saved/",
};

// Turns the expected lines into strings. The order matters to the callers: one drops the first
// four lines as the window measures, another inserts a line by index.
QStringList EveryKeyLines()
{
    QStringList lines;
    // The literals hold Cyrillic text, so they are decoded as UTF-8 and not as Latin-1.
    for (const char* line : kEveryKey)
        lines.append(QString::fromUtf8(line));
    return lines;
}

}  // namespace

// Storing multiplies by the scale, divides by the screen size and cuts off the fraction; reading
// back does the reverse and rounds. For 333 pixels of 1000 that is 8524.8, stored as 8524, which
// gives 332.97 and so 333 again.
TEST(WindowMeasures, ScaleDownWithIntegerDivisionAndBackToTheNearestPixel)
{
    struct Case {
        // The first four fields describe the store, the last two the reading back, possibly on
        // another screen: 1024 pixels of 1280 are stored as 20480, which is 1280 pixels on a
        // screen 1600 wide.
        int pixels, screen, scale, stored, otherScreen, pixelsOnOther;
    };
    const Case cases[] = {
        {1024, 1280, HorizontalScale, 20480, 1600, 1280},  // width, wider screen
        {1024, 1280, HorizontalScale, 20480, 1280, 1024},  // same screen: same width
        {768, 1024, VerticalScale, 163800, 1200, 900},     // height
        {333, 1000, HorizontalScale, 8524, 1000, 333},     // truncated when stored, rounded back
        {0, 1280, HorizontalScale, 0, 1600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(ScaleToStored(c.pixels, c.screen, c.scale), c.stored);
        EXPECT_EQ(ScaleToPixels(c.stored, c.otherScreen, c.scale), c.pixelsOnOther);
    }
    EXPECT_EQ(ScaleToStored(500, 0, HorizontalScale), 0);                 // no screen: nothing to divide by
    // The product 2000000000 * 1600 does not fit in 32 bits, so the calculation needs a wider
    // type. The quotient is 14652014.65, rounded up.
    EXPECT_EQ(ScaleToPixels(2000000000, 1600, VerticalScale), 14652015);  // no overflow
    // A window may stand partly off the screen, so a negative position keeps its sign instead of
    // being cut to zero.
    EXPECT_EQ(ScaleToPixels(-100, 1280, HorizontalScale), -5);            // left of the screen
}

// What is saved is what comes back: a window measure must not lose a pixel at each
// start (the window used to shrink and move by one pixel, and the side panel to drift).
TEST(WindowMeasures, EveryMeasureComesBackOnTheSameScreen)
{
    // The wider the screen, the fewer stored units a pixel has. At 3840 it is still about 6.67, so
    // cutting off less than one unit shifts the result by under 0.15 of a pixel, and rounding
    // recovers it.
    const TScreenSize screens[] = {{1024, 768}, {1280, 1024}, {1366, 768}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
    for (const TScreenSize& screen : screens) {
        SCOPED_TRACE(screen.Width);
        // The range starts below zero because the left and top of a window can be negative. One
        // pixel at width 3840 is stored as 6, read as 0.9 and rounded to 1.
        for (int pixels = -50; pixels <= screen.Width; ++pixels)
            ASSERT_EQ(
                ScaleToPixels(ScaleToStored(pixels, screen.Width, HorizontalScale), screen.Width, HorizontalScale),
                pixels);
        // The vertical scale has far more units to a pixel, about 101 at a height of 2160, so the
        // loss from cutting is smaller still.
        for (int pixels = -50; pixels <= screen.Height; ++pixels)
            ASSERT_EQ(ScaleToPixels(ScaleToStored(pixels, screen.Height, VerticalScale), screen.Height, VerticalScale),
                      pixels);
    }
}

// Each round saves what it has just loaded, so an error of one pixel in a single start would add
// up over the three starts. The measures are odd numbers that mostly do not divide evenly: a top
// of 23 is stored as 4905, read as 22.998 and rounded to 23.
TEST(WindowMeasures, StartAfterStartTheLayoutStaysAsSaved)
{
    SettingsFolder folder;
    TSession first;
    folder.Prepare(first);
    TViewSettings& s = first.Settings;
    s.MainFormWidth = 1001;
    s.MainFormHeight = 701;
    s.MainFormLeft = 37;
    s.MainFormTop = 23;
    s.MainPagesWidth = 300;
    s.Panel2Height = 421;
    ASSERT_TRUE(SaveSettings(first, kScreen).isEmpty());
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        TSession state;
        folder.Prepare(state);
        LoadSettings(state, kScreen);
        EXPECT_EQ(state.Settings.MainFormWidth, 1001);
        EXPECT_EQ(state.Settings.MainFormHeight, 701);
        EXPECT_EQ(state.Settings.MainFormLeft, 37);
        EXPECT_EQ(state.Settings.MainFormTop, 23);
        EXPECT_EQ(state.Settings.MainPagesWidth, 300);
        EXPECT_EQ(state.Settings.Panel2Height, 421);
        // Saving here feeds the next round; without it all three rounds would read the file of the
        // first save.
        ASSERT_TRUE(SaveSettings(state, kScreen).isEmpty());
    }
}

// There is no setup.ini at all, just a hotlist in the program folder. Missing files are a normal
// first start, so no message may appear.
TEST(Settings, FirstStartGivesDefaultsAndHotlistFavourites)
{
    SettingsFolder folder;
    // The name is spelled HotList.txt here and hotlist.txt in the next test, and both are found,
    // so the lookup does not depend on letter case. The line ends are CRLF here and LF there.
    ASSERT_TRUE(testsupport::WriteFile(folder.program() + QStringLiteral("HotList.txt"),
                                       QByteArrayLiteral("Alpha Bible\r\nBeta Book\r\n")));
    TSession state;
    folder.Prepare(state);
    LoadSettings(state, kScreen);

    const TViewSettings defaults;
    EXPECT_EQ(state.Settings.MainFormWidth, 0);
    EXPECT_EQ(state.Settings.DefFontName, defaults.DefFontName);
    // The light default background, red in the low byte; in the file the same colour reads
    // #DEEFF7.
    EXPECT_EQ(state.Settings.DefBackground, 0xF7EFDEu);
    EXPECT_EQ(state.Settings.SelTextColor, QStringLiteral("#FF0000"));
    EXPECT_TRUE(state.Settings.CopyOptions.AddReference);
    EXPECT_EQ(state.Favorites[0], QStringLiteral("Alpha Bible"));
    EXPECT_EQ(state.Favorites[1], QStringLiteral("Beta Book"));
    // The hotlist has two lines. The third slot stays empty and is not filled from the built-in
    // names.
    EXPECT_TRUE(state.Favorites[2].isEmpty());
    EXPECT_TRUE(state.History.IsEmpty());
    EXPECT_TRUE(state.Messages.isEmpty());
}

// Checks which source fills the slots. When setup.ini gives the first favourite, the hotlist is
// not used, even for the empty second slot. When it gives just the third, the hotlist fills the
// first two and the third stays. The built-in names come in when there is neither.
TEST(Settings, FavouritesComeFromTheFileBeforeTheHotlistOrTheBuiltInNames)
{
    struct Case {
        const char* name;
        QString setupIni;
        bool hotlist;
        QString first, second, third;
    };
    const Case cases[] = {
        {"settings win", QStringLiteral("HotAddress1 = Mine\nHotAddress3 = Third\n"), true, QStringLiteral("Mine"),
         QString(), QStringLiteral("Third")},
        {"hotlist", QStringLiteral("HotAddress3 = Third\n"), true, QStringLiteral("Alpha Bible"),
         QStringLiteral("Beta Book"), QStringLiteral("Third")},
        {"built in", QString(), false, BuiltInFavorites[0], BuiltInFavorites[1], BuiltInFavorites[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFolder folder;
        if (c.hotlist) {
            ASSERT_TRUE(testsupport::WriteFile(folder.program() + QStringLiteral("hotlist.txt"),
                                               QByteArrayLiteral("Alpha Bible\nBeta Book\n")));
        }
        // With no text the file is not made, so the built-in case runs as a true first start.
        if (!c.setupIni.isEmpty())
            folder.WriteUtf8(QStringLiteral("setup.ini"), c.setupIni);
        TSession state;
        folder.Prepare(state);
        LoadSettings(state, kScreen);
        EXPECT_EQ(state.Favorites[0], c.first);
        EXPECT_EQ(state.Favorites[1], c.second);
        EXPECT_EQ(state.Favorites[2], c.third);
    }
}

TEST(Settings, SurviveASaveAndALoad)
{
    SettingsFolder folder;
    TSession out;
    folder.Prepare(out);
    FillEveryKey(out);
    const TViewSettings& s = out.Settings;
    // Neither entry is a file tied to a module, so the save keeps both and the histories can be
    // compared whole.
    out.History.Assign({QStringLiteral("go kjv 1 1 1 0 $$$KJV Genesis 1:1"), QStringLiteral("file /x.htm $$$x")});
    out.BookmarkList = {QStringLiteral("go web 43 3 16 0 $$$WEB John 3:16 \u00e9")};
    out.MemoList.Add(QStringLiteral("KJV Gen1:1 $$$ first"));
    // Added after the Genesis memo although it sorts before it, so the comparison at the end also
    // covers the list's own order.
    out.MemoList.Add(QStringLiteral("KJV Exo1:1 $$$ second"));
    EXPECT_TRUE(SaveSettings(out, kScreen).isEmpty());

    const QByteArray bytes = testsupport::ReadFile(folder.user() + QStringLiteral("setup.ini"));
    ASSERT_TRUE(bytes.startsWith(QByteArray("\xFF\xFE", 2)));  // UTF-16 LE with BOM
    // The reader of the lines takes off the byte order mark, so the first key can be compared as
    // plain text.
    const QStringList lines = folder.Lines(QStringLiteral("setup.ini"));
    EXPECT_EQ(lines.value(0), QStringLiteral("MainFormWidth = 20000"));
    EXPECT_TRUE(lines.contains(QStringLiteral("DefFontColor = #302010")));
    EXPECT_TRUE(lines.contains(QStringLiteral("HrefUnderline = 1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("SatelliteBible = World English Bible")));

    // A new session holds nothing from the old one, so whatever matches below has come through the
    // files.
    TSession in;
    folder.Prepare(in);
    LoadSettings(in, kScreen);
    const TViewSettings& r = in.Settings;
    EXPECT_EQ(r.MainFormWidth, 1000);
    EXPECT_EQ(r.MainFormHeight, 700);
    EXPECT_EQ(r.MainFormLeft, 30);
    EXPECT_EQ(r.MainFormTop, 20);
    EXPECT_FALSE(r.MainFormMaximized);
    EXPECT_EQ(r.MainPagesWidth, 310);
    EXPECT_EQ(r.Panel2Height, 99);
    EXPECT_EQ(r.MainFormFontName, s.MainFormFontName);
    EXPECT_EQ(r.MainFormFontCharset, 204);
    EXPECT_EQ(r.MainFormFontSize, 10);
    EXPECT_EQ(r.DefFontName, s.DefFontName);
    EXPECT_EQ(r.DefFontSize, 17);
    EXPECT_EQ(r.DefFontColor, 0x102030u);
    EXPECT_EQ(r.Charset, 161);
    // The key was saved empty, so the default comes back and the flag stays false.
    EXPECT_EQ(r.DefBackground, TViewSettings().DefBackground);  // not chosen
    EXPECT_EQ(r.DefHotSpotColor, 0x0000FFu);
    EXPECT_TRUE(r.Chosen.DefFontColor);
    EXPECT_FALSE(r.Chosen.DefBackground);
    EXPECT_TRUE(r.HrefUnderline);
    EXPECT_EQ(r.RefFontName, s.RefFontName);
    EXPECT_EQ(r.RefFontSize, 9);
    EXPECT_EQ(r.RefFontColor, 0x405060u);
    EXPECT_EQ(r.SaveDirectory, s.SaveDirectory);
    EXPECT_EQ(r.SelTextColor, s.SelTextColor);
    EXPECT_FALSE(r.CopyOptions.CopyVerseNumbers);
    EXPECT_TRUE(r.CopyOptions.CopyFontParams);
    EXPECT_TRUE(r.CopyOptions.AddReference);
    EXPECT_EQ(r.CopyOptions.Reference, TCopyReference::FullAtEnd);
    EXPECT_FALSE(r.CopyOptions.AddLineBreaks);
    EXPECT_TRUE(r.CopyOptions.AddModuleName);
    EXPECT_EQ(r.ConfigFormHotKeyChoiceItemIndex, 2);
    EXPECT_TRUE(r.MinimizeToTray);
    EXPECT_EQ(in.LastAddress, out.LastAddress);
    EXPECT_EQ(in.LastLanguageFile, out.LastLanguageFile);
    EXPECT_EQ(in.SecondPath, out.SecondPath);
    // The saving session held a menu and an index; the loading one gets the name, as there is no
    // menu yet to look it up in.
    EXPECT_EQ(in.SatelliteBible, QStringLiteral("World English Bible"));
    EXPECT_EQ(in.Favorites, out.Favorites);
    EXPECT_EQ(in.History.Entries(), out.History.Entries());
    EXPECT_EQ(in.BookmarkList, out.BookmarkList);
    EXPECT_EQ(in.MemoList.Lines(), out.MemoList.Lines());
    EXPECT_TRUE(in.Messages.isEmpty());
}

// A page colour the reader never chose is stored empty and follows the desktop of each
// start: light on a light desktop, dark on a dark one. One chosen stays on either.
TEST(Settings, UnchosenPageColoursFollowTheDesktop)
{
    // The lambdas below capture these two by reference; both outlive the table.
    const TPageColors light = LightPageColors();
    const TPageColors dark = DarkPageColors();
    struct Case {
        const char* line;  // the colour's line in setup.ini ("" for none)
        bool dark;         // the desktop of the start
        std::function<bool(const TViewSettings&)> holds;
    };
    // The cases cover no line, an empty value and a chosen colour. A chosen DefFontColor does not
    // carry RefFontColor with it: with #000000 on a dark desktop the text stays black and the
    // reference text turns to the dark desktop's colour.
    const QList<Case> cases = {
        {"", false, [&](const TViewSettings& s) { return s.DefBackground == light.Background; }},
        {"", true, [&](const TViewSettings& s) { return s.DefBackground == dark.Background; }},
        {"", true,
         [&](const TViewSettings& s) {
             return s.DefFontColor == dark.Text && s.RefFontColor == dark.Text && s.DefHotSpotColor == dark.HotSpot &&
                    s.SelTextColor == dark.SelText;
         }},
        {"DefBackground = ", true, [&](const TViewSettings& s) { return s.DefBackground == dark.Background; }},
        // chosen: the same on either desktop, also when it is the light default
        {"DefBackground = #DEEFF7", true, [](const TViewSettings& s) { return s.DefBackground == 0xF7EFDEu; }},
        {"DefFontColor = #000000", true,
         [&](const TViewSettings& s) { return s.DefFontColor == 0u && s.RefFontColor == dark.Text; }},
        {"DefFontColor = #FFFF00", false, [](const TViewSettings& s) { return s.DefFontColor == 0x00FFFFu; }},
        {"SelTextColor = #00AA00", true, [](const TViewSettings& s) { return s.SelTextColor == "#00AA00"; }},
        {"DefHotSpotColor = #008000", true, [](const TViewSettings& s) { return s.DefHotSpotColor == 0x008000u; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + (c.dark ? " on a dark desktop" : " on a light desktop"));
        SettingsFolder folder;
        // For the case without a colour the file still exists and holds one blank line.
        folder.WriteUtf8(QStringLiteral("setup.ini"), QString::fromLatin1(c.line) + QStringLiteral("\r\n"));
        TSession state;
        folder.Prepare(state);
        LoadSettings(state, kScreen);
        // This has to follow the load, which sets the flags that tell chosen colours from the
        // rest. It replaces the unchosen ones and leaves the others alone.
        FollowDesktop(state.Settings, c.dark);
        EXPECT_TRUE(c.holds(state.Settings));

        // what the next start reads: the chosen colour as it was, the others empty
        ASSERT_TRUE(SaveSettings(state, kScreen).isEmpty());
        const QStringList lines = folder.Lines(QStringLiteral("setup.ini"));
        for (const char* key : {"DefFontColor", "DefBackground", "DefHotSpotColor", "RefFontColor", "SelTextColor"}) {
            const QString k = QString::fromLatin1(key);
            // The number sign is part of the test, so the case "DefBackground = " counts as
            // unchosen. By now an unchosen field holds a desktop colour, and it must still be
            // saved empty; otherwise that colour would be fixed for later starts.
            const bool chosen = QString::fromLatin1(c.line).startsWith(k + QStringLiteral(" = #"));
            EXPECT_TRUE(lines.contains(chosen ? QString::fromLatin1(c.line) : k + QStringLiteral(" = ")))
                << key << ": " << lines.join(QLatin1Char('|')).toStdString();
        }
        // A second start from the saved file has to give the same colours, which shows that the
        // save did not turn an unchosen colour into a chosen one.
        TSession next;
        folder.Prepare(next);
        LoadSettings(next, kScreen);
        FollowDesktop(next.Settings, c.dark);
        EXPECT_TRUE(c.holds(next.Settings));
    }
}

// The save edits the lines it finds: a known key is rewritten where it stands, even if it was
// typed without spaces around the equals sign, and comments, blank lines and unknown keys stay.
TEST(Settings, ForeignLinesStayAndKeysAreRewrittenInPlace)
{
    SettingsFolder folder;
    folder.WriteUtf8(QStringLiteral("setup.ini"),
                     QStringLiteral("; my notes\r\nDefFontSize=14\r\n\r\nForeignKey = keep me\r\n"));
    TSession state;
    folder.Prepare(state);
    LoadSettings(state, kScreen);
    EXPECT_EQ(state.Settings.DefFontSize, 14);
    state.Settings.DefFontSize = 16;
    SaveSettings(state, kScreen);

    const QStringList lines = folder.Lines(QStringLiteral("setup.ini"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.at(0), QStringLiteral("; my notes"));
    EXPECT_EQ(lines.at(1), QStringLiteral("DefFontSize = 16"));
    EXPECT_EQ(lines.at(2), QString());
    EXPECT_EQ(lines.at(3), QStringLiteral("ForeignKey = keep me"));
    EXPECT_EQ(lines.at(4), QStringLiteral("MainFormWidth = 0"));  // new keys follow in save order
    // The changed key must not be added a second time among the new ones at the end.
    EXPECT_EQ(lines.count(QStringLiteral("DefFontSize = 16")), 1);
}

// While the window is maximized, its four measures in the file are left alone, so the next start
// still knows the size to restore. The flag itself is updated.
TEST(Settings, AMaximizedWindowKeepsTheSizeSavedBefore)
{
    SettingsFolder folder;
    folder.WriteUtf8(QStringLiteral("setup.ini"),
                     QStringLiteral("MainFormWidth = 20480\nMainFormHeight = 109200\nMainFormLeft = 2560\n"
                                    "MainFormTop = 21840\nMainFormMaximized = 0\n"));
    TSession state;
    folder.Prepare(state);
    LoadSettings(state, kScreen);
    state.Settings.MainFormMaximized = true;
    // If this were saved, the first line would become 25600 instead of 20480.
    state.Settings.MainFormWidth = 1280;  // the maximized size is not what is kept
    SaveSettings(state, kScreen);

    const QStringList lines = folder.Lines(QStringLiteral("setup.ini"));
    // The lines stay as text and are not calculated anew. The top of 21840 reads as 102.4, so 102
    // pixels, which would be stored again as 21754.
    EXPECT_EQ(lines.mid(0, 5),
              QStringList({QStringLiteral("MainFormWidth = 20480"), QStringLiteral("MainFormHeight = 109200"),
                           QStringLiteral("MainFormLeft = 2560"), QStringLiteral("MainFormTop = 21840"),
                           QStringLiteral("MainFormMaximized = 1")}));
    TSession next;
    folder.Prepare(next);
    LoadSettings(next, kScreen);
    EXPECT_TRUE(next.Settings.MainFormMaximized);
    EXPECT_EQ(next.Settings.MainFormWidth, 1024);
    EXPECT_EQ(next.Settings.MainFormHeight, 512);
    EXPECT_EQ(next.Settings.MainFormLeft, 128);
    // 21840 * 1024 / 218400 is 102.4, rounded to 102.
    EXPECT_EQ(next.Settings.MainFormTop, 102);
}

// A write-protected file counts as the user's wish to keep it: the save passes over it without
// listing it as failed, and goes on with the other files.
TEST(Settings, ReadOnlyFilesAreNeverWritten)
{
    SettingsFolder folder;
    folder.WriteUtf8(QStringLiteral("setup.ini"), QStringLiteral("DefFontSize = 14\n"));
    folder.WriteUtf8(QStringLiteral("memos.ini"), QStringLiteral("KJV Gen1:1 $$$ old\n"));
    MakeReadOnly(folder.user() + QStringLiteral("setup.ini"));
    MakeReadOnly(folder.user() + QStringLiteral("memos.ini"));
    // The bytes are compared, not the lines, so a rewrite in another encoding would be noticed
    // too.
    const QByteArray setupBefore = testsupport::ReadFile(folder.user() + QStringLiteral("setup.ini"));
    const QByteArray memosBefore = testsupport::ReadFile(folder.user() + QStringLiteral("memos.ini"));

    TSession state;
    folder.Prepare(state);
    LoadSettings(state, kScreen);
    state.Settings.DefFontSize = 20;
    state.MemoList.Add(QStringLiteral("KJV Gen1:2 $$$ new"));
    state.History.Assign({QStringLiteral("go kjv 1 1 1 0 $$$x")});
    EXPECT_TRUE(SaveSettings(state, kScreen).isEmpty());  // skipped silently, not failed

    EXPECT_EQ(testsupport::ReadFile(folder.user() + QStringLiteral("setup.ini")), setupBefore);
    EXPECT_EQ(testsupport::ReadFile(folder.user() + QStringLiteral("memos.ini")), memosBefore);
    // history.ini did not exist before, so there is nothing that protects it.
    EXPECT_EQ(folder.Lines(QStringLiteral("history.ini")), state.History.Entries());  // the writable one is written
}

// One bad value costs just its own key. "12x" is refused as a whole and not read as 12, while 0 is
// a proper number and gives no message.
TEST(Settings, ANumberThatIsNotANumberFallsBackAndIsReportedWithKeyAndFile)
{
    SettingsFolder folder;
    folder.WriteUtf8(QStringLiteral("setup.ini"),
                     QStringLiteral("DefFontSize = big\nRefFontSize = big\nMainFormWidth = 12x\nCharset = 0\n"));
    TSession state;
    folder.Prepare(state);
    LoadSettings(state, kScreen);
    EXPECT_EQ(state.Settings.DefFontSize, 12);
    EXPECT_EQ(state.Settings.RefFontSize, 12);
    EXPECT_EQ(state.Settings.MainFormWidth, 0);
    EXPECT_EQ(state.Settings.Charset, 0);  // keys after the bad ones are still read
    const QString file = QDir::toNativeSeparators(folder.user() + QStringLiteral("setup.ini"));
    // The messages follow the order in which the keys are read, not their order in the file, where
    // MainFormWidth comes after both font sizes.
    EXPECT_EQ(state.Messages,
              QStringList({QStringLiteral("MainFormWidth in %1: '12x' is not a valid integer value. The default 0 is "
                                          "used and saved at exit.")
                               .arg(file),
                           QStringLiteral("DefFontSize in %1: 'big' is not a valid integer value. The default 12 is "
                                          "used and saved at exit.")
                               .arg(file),
                           QStringLiteral("RefFontSize in %1: 'big' is not a valid integer value. The default 12 is "
                                          "used and saved at exit.")
                               .arg(file)}));
}

// A value that is not a number is reported at one start only: the default is written
// back at exit, also for the window measures, which a maximized window otherwise
// leaves as they are.
TEST(Settings, ANumberThatIsNotANumberIsRepairedAtExit)
{
    // The table puts the four window measures under a maximized window, where the save would
    // normally leave their lines alone; there a bad value must be replaced all the same.
    struct Case {
        const char* key;
        bool maximized;
        int expectedDefault;
    };
    const Case cases[] = {
        {"MainFormWidth", true, 0},  {"MainFormHeight", true, 0},
        {"MainFormLeft", true, 0},   {"MainFormTop", true, 0},
        {"MainFormWidth", false, 0}, {"MainPagesWidth", true, 0},
        {"DefFontSize", true, 12},   {"CopyOptionsAddReferenceRadio", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SettingsFolder folder;
        folder.WriteUtf8(
            QStringLiteral("setup.ini"),
            QStringLiteral("%1 = wide\nMainFormMaximized = %2\n").arg(QLatin1String(c.key)).arg(c.maximized));
        TSession first;
        folder.Prepare(first);
        LoadSettings(first, kScreen);
        ASSERT_EQ(first.Messages.size(), 1);
        EXPECT_TRUE(first.Messages.at(0).startsWith(QLatin1String(c.key) + QStringLiteral(" in ")));
        EXPECT_EQ(first.Settings.MainFormMaximized, c.maximized);
        // This save carries out the repair; the second session then reads the default and has
        // nothing to report.
        ASSERT_TRUE(SaveSettings(first, kScreen).isEmpty());

        TSession second;
        folder.Prepare(second);
        LoadSettings(second, kScreen);
        EXPECT_TRUE(second.Messages.isEmpty()) << second.Messages.join(QLatin1Char('\n')).toStdString();
        // The old text is gone and the key holds the default as a number, for example "DefFontSize
        // = 12".
        EXPECT_TRUE(folder.Lines(QStringLiteral("setup.ini"))
                        .contains(QStringLiteral("%1 = %2").arg(QLatin1String(c.key)).arg(c.expectedDefault)));
    }
}

// The copy options of the settings: their defaults, and a place of the reference
// outside the three choices, which counts as the default.
TEST(Settings, TheCopyOptions)
{
    // Taken from a fresh object without any load, so these are the defaults of the type itself.
    const TCopyOptions d = TViewSettings().CopyOptions;
    EXPECT_TRUE(d.CopyVerseNumbers);
    EXPECT_FALSE(d.CopyFontParams);
    EXPECT_TRUE(d.AddReference);
    EXPECT_EQ(d.Reference, TCopyReference::ShortAtEnd);
    EXPECT_TRUE(d.AddLineBreaks);
    EXPECT_FALSE(d.AddModuleName);

    const struct {
        const char* radio;
        TCopyReference expected;
    } cases[] = {{"0", TCopyReference::ShortEachVerse},
                 {"2", TCopyReference::FullAtEnd},
                 {"7", TCopyReference::ShortAtEnd},
                 {"-1", TCopyReference::ShortAtEnd}};
    // 0 and 2 pick the first and last choice. 7 and -1 are valid integers outside the range, so
    // they fall back to ShortAtEnd and are not converted to the enumeration as they are.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        SettingsFolder folder;
        folder.WriteUtf8(QStringLiteral("setup.ini"),
                         QStringLiteral("CopyOptionsAddReferenceRadio = %1\n").arg(QLatin1String(c.radio)));
        TSession state;
        folder.Prepare(state);
        LoadSettings(state, kScreen);
        EXPECT_EQ(state.Settings.CopyOptions.Reference, c.expected);
    }
}

// Saving merges into the lines already in setup.ini. If those cannot be read, writing would lose
// them, so the file is left alone and its path comes back as unsaved.
TEST(Settings, AnUnreadableSettingsFileIsReportedAndNotReplaced)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "every file is readable for the superuser";
    SettingsFolder folder;
    folder.WriteUtf8(QStringLiteral("setup.ini"), QStringLiteral("DefFontSize = 14\nForeign = x\n"));
    const QString path = folder.user() + QStringLiteral("setup.ini");
    // Read before the permissions are taken away, so there is real content to compare with at the
    // end.
    const QByteArray before = testsupport::ReadFile(path);
    QFile::setPermissions(path, QFileDevice::Permissions());
    TSession state;
    folder.Prepare(state);
    LoadSettings(state, kScreen);
    ASSERT_EQ(state.Messages.size(), 1);
    EXPECT_TRUE(state.Messages.at(0).startsWith(QStringLiteral("TMultiLanguage.LoadIniFile: Error loading file ")));
    EXPECT_EQ(state.Settings.DefFontSize, 12);
    // The list has this one path, so the other three files were saved in spite of the failure.
    EXPECT_EQ(SaveSettings(state, kScreen), QStringList({path}));
    // The permissions are given back first, as the comparison has to read the file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(testsupport::ReadFile(path), before);
}

// A file entry with a module name after *** is dropped at the save. The same mark in a go entry
// has no effect, and the order of the rest is kept.
TEST(Settings, HistoryDropsFilesTiedToAModuleAtExit)
{
    SettingsFolder folder;
    TSession state;
    folder.Prepare(state);
    state.History.Assign({
        QStringLiteral("go kjv 1 1 1 0 $$$KJV Genesis 1:1"),
        QStringLiteral("file /tmp/found.htm *** kjv $$$Search results"),
        QStringLiteral("file /usr/share/help.htm $$$Help"),
        QStringLiteral("go web 2 1 1 0 $$$ with *** inside"),
    });
    SaveSettings(state, kScreen);
    EXPECT_EQ(folder.Lines(QStringLiteral("history.ini")),
              QStringList({QStringLiteral("go kjv 1 1 1 0 $$$KJV Genesis 1:1"),
                           QStringLiteral("file /usr/share/help.htm $$$Help"),
                           QStringLiteral("go web 2 1 1 0 $$$ with *** inside")}));
}

// Order and repeats are judged without regard to letter case. The second and third lines of the
// note file differ in case alone or in verse: "KJV GEN1:2 $$$ B" equals "KJV Gen1:2 $$$ b", so the
// one read first stays.
TEST(Settings, MemosAreHeldSortedWithoutRepeatsWhateverTheFileOrder)
{
    SettingsFolder folder;
    folder.WriteUtf8(QStringLiteral("memos.ini"),
                     QStringLiteral("KJV Gen1:2 $$$ b\nkjv Gen1:1 $$$ a\nKJV GEN1:2 $$$ B\n"));
    TSession state;
    folder.Prepare(state);
    LoadSettings(state, kScreen);
    EXPECT_EQ(state.MemoList.Lines(),
              QStringList({QStringLiteral("kjv Gen1:1 $$$ a"), QStringLiteral("KJV Gen1:2 $$$ b")}));
}

// With nothing checked, the old value has to survive, for instance when the menu was not filled.
// Checking the dashes is a choice of its own and clears the value.
TEST(Settings, TheParallelTextKeyIsWrittenOnlyWhenAnItemIsChecked)
{
    struct Case {
        int checked;
        QString saved;
    };
    const Case cases[] = {
        {-1, QStringLiteral("Old Choice")},  // nothing checked: the key keeps its value
        {0, QString()},                      // "-------": no parallel text
        {2, QStringLiteral("Second Bible")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checked);
        SettingsFolder folder;
        folder.WriteUtf8(QStringLiteral("setup.ini"), QStringLiteral("SatelliteBible = Old Choice\n"));
        TSession state;
        folder.Prepare(state);
        LoadSettings(state, kScreen);
        EXPECT_EQ(state.SatelliteBible, QStringLiteral("Old Choice"));
        // The menu is set after the load, so the index refers to these items: 2 is Second Bible.
        state.SatelliteMenu = {QStringLiteral("-------"), QStringLiteral("First Bible"),
                               QStringLiteral("Second Bible")};
        state.SatelliteChecked = c.checked;
        SaveSettings(state, kScreen);
        TSession next;
        folder.Prepare(next);
        LoadSettings(next, kScreen);
        EXPECT_EQ(next.SatelliteBible, c.saved);
    }
}

// Files that cannot be written are returned by the save, and the message the user gets
// at exit names each of them with the reason.
TEST(Settings, FilesThatCannotBeWrittenAreNamedWithTheReason)
{
    struct Case {
        const char* name;
        // Spoils the place for one case and returns the path to save under, which replaces the one
        // from Prepare.
        std::function<QString(const SettingsFolder&)> prepare;  // gives the user folder to use
        QStringList unsaved;
        QString reason;
    };
    const Case cases[] = {
        {"a folder stands where a list goes",
         [](const SettingsFolder& f) {
             // mkpath makes a folder under the list's name, so a file of that name cannot be
             // written.
             QDir().mkpath(f.user() + QStringLiteral("history.ini"));
             return f.user();
         },
         {QStringLiteral("history.ini")},
         QStringLiteral("a folder of that name stands in its place")},
        {"the user folder cannot be made",
         [](const SettingsFolder& f) {
             // A plain file takes the name of a parent folder, so the path below it cannot be
             // created and all four files fail, the empty lists included.
             testsupport::WriteFile(f.dir.path() + QStringLiteral("/blocked"), "x");
             return f.dir.path() + QStringLiteral("/blocked/user/");
         },
         {QStringLiteral("setup.ini"), QStringLiteral("history.ini"), QStringLiteral("bookmarks.ini"),
          QStringLiteral("memos.ini")},
         QStringLiteral("does not exist and could not be made")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFolder folder;
        TSession state;
        folder.Prepare(state);
        state.UserPath = c.prepare(folder);
        // LoadSettings is not called here. A load that met the folder would have moved the history
        // to history.new.ini, and the save would then succeed.
        state.History.Assign({QStringLiteral("go kjv 1 1 1 0 $$$x")});
        const QStringList failed = SaveSettings(state, kScreen);
        QStringList expected;
        for (const QString& name : c.unsaved)
            expected.append(state.UserPath + name);
        // The comparison includes the order: settings, history, bookmarks, memos.
        EXPECT_EQ(failed, expected);
        const QString message = UnsavedFilesMessage(failed);
        for (const QString& file : expected)
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(file) + QStringLiteral(": "))) << file.toStdString();
        // The reason is counted, so it has to stand once for each file and not just once for the
        // whole message.
        EXPECT_EQ(message.count(c.reason), expected.size()) << message.toStdString();
    }
}

// A damaged colour (one that holds no colour once read in the code page) gives the
// default, and nothing is read past the end of the value.
TEST(Settings, AColourThatIsNoColourGivesTheDefault)
{
    // The code page is fixed for the load, so the result does not depend on the machine running
    // the test.
    platform::SetSystemCodePage(1252);
    SettingsFolder folder;
    // as the program writes it: UTF-16, so the wide characters reach the colour as such
    ASSERT_EQ(
        platform::WriteTextLines(folder.user() + QStringLiteral("setup.ini"),
                                 {QStringLiteral("DefFontColor = #\U0001F600\U0001F600\U0001F600"),
                                  QStringLiteral("RefFontColor = #12"), QStringLiteral("DefBackground = #563412")}),
        platform::TWriteResult::Ok);
    TSession state;
    folder.Prepare(state);
    LoadSettings(state, kScreen);
    // The code page is not part of the session and would outlast this test, so it is set to 0 once
    // the load is done.
    platform::SetSystemCodePage(0);
    const TViewSettings d;
    // Three emoji are six UTF-16 units, as many as a colour has digits, so a check of the length
    // alone would let them through.
    EXPECT_EQ(state.Settings.DefFontColor, d.DefFontColor);
    // "#12" ends after two digits, so the rest of the colour is missing and the default applies.
    EXPECT_EQ(state.Settings.RefFontColor, d.RefFontColor);
    // A proper colour next to the damaged ones is still read: #563412 becomes 0x123456.
    EXPECT_EQ(state.Settings.DefBackground, 0x123456u);
}

// A list file that is there but cannot be read is never written over: the list goes on
// in a file beside it, which the next start reads and carries on; the user is told.
TEST(Settings, AnUnreadableListFileIsKeptAndTheListGoesOnBesideIt)
{
    // spoil makes the list file unreadable before the first load, and mend undoes it after the
    // second, where there is anything to undo.
    struct Case {
        const char* name;
        bool needsUser;  // permissions do not stop the superuser
        std::function<void(const QString& path)> spoil;
        std::function<void(const QString& path)> mend;
    };
    const Case cases[] = {
        {"no permission to read", true, [](const QString& p) { QFile::setPermissions(p, QFileDevice::Permissions()); },
         [](const QString& p) { QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner); }},
        {"a folder stands in its place", false,
         [](const QString& p) {
             QFile::remove(p);
             // The folder gets a subfolder, so it is not empty and a simple removal would not
             // clear the way for a file.
             QDir().mkpath(p + QStringLiteral("/inside"));
         },
         [](const QString&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Skips just this case; the one with the folder works for the superuser too, so the test
        // as a whole is not skipped.
        if (c.needsUser && geteuid() == 0)
            continue;
        for (const char* list : {"memos.ini", "bookmarks.ini", "history.ini"}) {
            SCOPED_TRACE(list);
            const QString name = QString::fromLatin1(list);
            const QString stem = name.left(name.indexOf(QLatin1Char('.')));
            SettingsFolder folder;
            folder.WriteUtf8(name, QStringLiteral("go kjv 1 1 1 0 $$$old\n"));
            const QString path = folder.user() + name;
            c.spoil(path);
            const QByteArray before = testsupport::ReadFile(path);

            TSession state;
            folder.Prepare(state);
            LoadSettings(state, kScreen);
            const QString beside = folder.user() + stem + QStringLiteral(".new.ini");
            // The load settles on the other path, and ListFilePath then gives it to whoever asks.
            // The name is built from the stem: memos.ini becomes memos.new.ini.
            EXPECT_EQ(ListFilePath(state, name), beside);
            ASSERT_EQ(state.Messages.size(), 1);
            EXPECT_TRUE(state.Messages.at(0).contains(QDir::toNativeSeparators(path)));
            EXPECT_TRUE(state.Messages.at(0).contains(QDir::toNativeSeparators(beside)));

            const QString added = QStringLiteral("go kjv 2 1 1 0 $$$new");
            // All three lists get a line that ends in the same text, so the checks below work for
            // whichever file is spoiled in this round.
            state.MemoList.Add(QStringLiteral("KJV Exo1:1 $$$") + added);
            state.BookmarkList.prepend(added);
            state.History.Assign({added});
            EXPECT_TRUE(SaveSettings(state, kScreen).isEmpty());
            EXPECT_EQ(testsupport::ReadFile(path), before);  // left as it was
            const QStringList written = folder.Lines(stem + QStringLiteral(".new.ini"));
            // One line: the old entry could not be read, so it must not appear in the new file.
            ASSERT_EQ(written.size(), 1);
            EXPECT_TRUE(written.at(0).endsWith(added));

            // the next start carries on from the file beside it
            TSession next;
            folder.Prepare(next);
            LoadSettings(next, kScreen);
            EXPECT_EQ(ListFilePath(next, name), beside);
            const QStringList carried = name == QLatin1String("memos.ini")       ? next.MemoList.Lines()
                                        : name == QLatin1String("bookmarks.ini") ? next.BookmarkList
                                                                                 : next.History.Entries();
            ASSERT_EQ(carried.size(), 1);
            EXPECT_TRUE(carried.at(0).endsWith(added));
            c.mend(path);
        }
    }
}

// A first save writes the keys in their order; a later start reads the file and
// writes it back byte for byte, the reader's own lines kept where they are.
TEST(Settings, TheFileIsReadAndWrittenBackUnchanged)
{
    SettingsFolder folder;
    const QString path = folder.user() + QStringLiteral("setup.ini");
    TSession first;
    folder.Prepare(first);
    FillEveryKey(first);
    ASSERT_TRUE(SaveSettings(first, kScreen).isEmpty());
    // Ties FillEveryKey to kEveryKey. A new key in the settings file needs a value in the one and
    // a line in the other.
    EXPECT_EQ(folder.Lines(QStringLiteral("setup.ini")), EveryKeyLines());

    QStringList kept = EveryKeyLines();
    kept.insert(0, QStringLiteral("; the reader's note"));
    // The note has already moved the keys down by one, so index 20 lies between HotAddress2 and
    // HotAddress3, in the middle of a run of known keys.
    kept.insert(20, QStringLiteral("Foreign = kept"));
    ASSERT_EQ(platform::WriteTextLines(path, kept), platform::TWriteResult::Ok);
    const QByteArray before = testsupport::ReadFile(path);
    TSession next;
    folder.Prepare(next);
    // This session has no parallel text menu, so the SatelliteBible line has to come through
    // without a checked item.
    LoadSettings(next, kScreen);
    EXPECT_TRUE(next.Messages.isEmpty());
    EXPECT_EQ(next.Favorites, first.Favorites);
    EXPECT_EQ(next.Settings.SelTextColor, first.Settings.SelTextColor);
    EXPECT_FALSE(next.Settings.Chosen.DefBackground);
    ASSERT_TRUE(SaveSettings(next, kScreen).isEmpty());
    // Equal bytes need the window measures to be stable as well: 149296 reads as 700 pixels, and
    // 700 is stored as 149296 again.
    EXPECT_EQ(testsupport::ReadFile(path), before);
}

// A maximized window's first save writes no size of the window, and the other keys in
// the same order.
TEST(Settings, AMaximizedWindowsFirstSaveLeavesTheSizeOut)
{
    SettingsFolder folder;
    TSession state;
    folder.Prepare(state);
    FillEveryKey(state);
    state.Settings.MainFormMaximized = true;
    ASSERT_TRUE(SaveSettings(state, kScreen).isEmpty());
    // The first four lines are the width, height, left and top, so the expected file starts with
    // MainFormMaximized, whose value is replaced below.
    QStringList expected = EveryKeyLines().mid(4);
    expected[0] = QStringLiteral("MainFormMaximized = 1");
    EXPECT_EQ(folder.Lines(QStringLiteral("setup.ini")), expected);
}
