// The options dialog from the reader's side (what OK takes over and what Cancel leaves
// as it was, the second module folder), the favourite keys, the parallel text, the
// system-wide hot key and the tray switch, and the information pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/widgets/window_controls.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "navigation/widgets/search_page.h"
#include "platform/registry.h"
#include "platform/widgets/html_view.h"
#include "platform/widgets/system_hot_key.h"
#include "prefs/widgets/config_form.h"
#include "prefs/widgets/copyright_form.h"
#include "prefs/widgets/font_dialog.h"
#include "shell/catalogue.h"
#include "shell/session.h"
#include "shell/widgets/app_forms.h"
#include "shell/widgets/main_form.h"
#include "tests/support/test_support.h"
#include "tests/widgets/window_test.h"
#include "study/widgets/dictionary_page.h"
#include "study/widgets/strong_page.h"
#include "study/widgets/comments_page.h"
#include "study/widgets/xref_page.h"

using namespace shell;
using prefs::TConfigForm;
using prefs::TViewSettings;

namespace {

// The navigation fixture ("Mini Test Bible", "Zero Chapter Book") with a copy of Mini
// under another name ("Mini Copy Bible"), and a second module folder beside the
// program folder that holds "Tiny Test Bible".
class Options : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_second = m_dir.filePath(QStringLiteral("second/"));
        UseFixture(QStringLiteral("navigation/program/"));
        UseFixture(QStringLiteral("navigation/program/Mini/"), QStringLiteral("Copy/"));
        QByteArray ini = testsupport::ReadFile(m_program + QStringLiteral("Copy/setup.ini"));
        ini.replace("Mini Test Bible", "Mini Copy Bible");
        ini.replace("BibleShortName = MTB", "BibleShortName = MCB");
        ASSERT_TRUE(testsupport::WriteFile(m_program + QStringLiteral("Copy/setup.ini"), ini));
        ASSERT_TRUE(testsupport::CopyFolder(testsupport::FixturesDir() + QStringLiteral("modules/tiny/"),
                                            m_second + QStringLiteral("tiny/")));
        answer = true;
        Open();
    }
    void Open()
    {
        WindowTest::Open();
        form->Reader().Go(QStringLiteral("go mini 1 1"));
    }
    void Reopen()
    {
        form->close();
        m_forms = {};
        Open();
    }
    TConfigForm& Dialog() { return *m_forms.ConfigForm; }

    // The system-wide hot key and a press of its combination index.
    platform::TSysHotKey* HotKey() { return ui::Control<platform::TSysHotKey>(*form, "SysHotKey"); }
    void PressHotKey(int index) { emit HotKey()->HotKey(index); }
    // The tray icon, made as a user makes it: the window minimised with the tray switch
    // on (the switch is put back as it was).
    QSystemTrayIcon* Tray()
    {
        if (auto* tray = form->findChild<QSystemTrayIcon*>(QStringLiteral("TrayIcon")))
            return tray;
        const bool wasOn = S().Settings.MinimizeToTray;
        const bool wasMaximized = form->isMaximized();
        const QRect bounds = form->geometry();
        S().Settings.MinimizeToTray = true;
        form->showMinimized();
        QApplication::processEvents();
        S().Settings.MinimizeToTray = wasOn;
        form->showNormal();
        form->setGeometry(bounds);
        if (wasMaximized)
            form->showMaximized();
        QApplication::processEvents();
        return ui::Control<QSystemTrayIcon>(*form, "TrayIcon");
    }
    void ClickTray() { emit Tray()->activated(QSystemTrayIcon::Trigger); }

    // Runs the action; while its dialog is open, work is done on it and then key (OK
    // by a click, or Esc) closes it. Returns the page it was opened on (-1: not opened).
    int WithDialog(QAction* action, const std::function<void(TConfigForm&)>& work, bool ok)
    {
        int page = -1;
        QTimer::singleShot(0, form, [&] {
            TConfigForm& d = Dialog();
            if (!d.isVisible())
                return;
            page = d.PageControl1->currentIndex();
            work(d);
            if (ok)
                QTest::mouseClick(d.OKButton, Qt::LeftButton);
            else
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        action->trigger();
        return page;
    }

    // Changes every control of the dialog away from the values it was opened with.
    static void ChangeEverything(TConfigForm& d)
    {
        d.CopyVerseNumbers->setChecked(!d.CopyVerseNumbers->isChecked());
        d.CopyFontParams->setChecked(!d.CopyFontParams->isChecked());
        d.AddReference->setChecked(!d.AddReference->isChecked());
        d.AddReferenceRadio->SetItemIndex((d.AddReferenceRadio->ItemIndex() + 1) % 3);
        d.AddModuleName->setChecked(!d.AddModuleName->isChecked());
        d.AddLineBreaks->setChecked(!d.AddLineBreaks->isChecked());
        for (QComboBox* box : d.HotCB)
            box->setCurrentIndex(box->count() - 1 - box->currentIndex());
        d.SelectPathEdit->setText(QStringLiteral("/somewhere/else/"));
        d.MinimizeToTray->setChecked(!d.MinimizeToTray->isChecked());
        d.HotKeyChoice->SetItemIndex(1 - d.HotKeyChoice->ItemIndex());
    }

    QString PageSource() const { return form->Reader().Session().PageSource.join(QLatin1Char('\n')); }

    QString m_second;
};

}  // namespace

// Each way in opens its page; whatever is changed there, Cancel (Esc) leaves every value
// as it was, and the next opening shows the values in effect again.
TEST_F(Options, CancelLeavesEverythingAsItWas)
{
    struct Way {
        QAction* action;
        int page;
    };
    const Way ways[] = {
        {ui::Action(*form, "miCopyOptions"), TConfigForm::CopyOptionsPage},
        {ui::Action(*form, "miHotKey"), TConfigForm::FavoritesPage},
        {ui::Action(*form, "miOptions"), TConfigForm::OtherOptionsPage},
    };
    const prefs::TViewSettings before = S().Settings;
    const std::array<QString, 10> favorites = S().Favorites;
    const QString secondPath = S().SecondPath;
    const QStringList modules = S().Catalogue.BibleNames();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.action->objectName().toStdString());
        EXPECT_EQ(WithDialog(way.action, ChangeEverything, false), way.page);
        const prefs::TViewSettings& now = S().Settings;
        EXPECT_EQ(now.CopyOptions.CopyVerseNumbers, before.CopyOptions.CopyVerseNumbers);
        EXPECT_EQ(now.CopyOptions.CopyFontParams, before.CopyOptions.CopyFontParams);
        EXPECT_EQ(now.CopyOptions.AddReference, before.CopyOptions.AddReference);
        EXPECT_EQ(now.CopyOptions.Reference, before.CopyOptions.Reference);
        EXPECT_EQ(now.CopyOptions.AddModuleName, before.CopyOptions.AddModuleName);
        EXPECT_EQ(now.CopyOptions.AddLineBreaks, before.CopyOptions.AddLineBreaks);
        EXPECT_EQ(now.MinimizeToTray, before.MinimizeToTray);
        EXPECT_EQ(now.ConfigFormHotKeyChoiceItemIndex, before.ConfigFormHotKeyChoiceItemIndex);
        EXPECT_EQ(S().Favorites, favorites);
        EXPECT_EQ(S().SecondPath, secondPath);
        EXPECT_EQ(S().Catalogue.BibleNames(), modules);
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(ui::HotItem(*form, k)->text(), favorites[k]);

        // the controls (from which the copy options are also saved) show the values in effect
        EXPECT_EQ(Dialog().CopyVerseNumbers->isChecked(), before.CopyOptions.CopyVerseNumbers);
        EXPECT_EQ(Dialog().AddReferenceRadio->ItemIndex(), int(before.CopyOptions.Reference));
        EXPECT_EQ(Dialog().MinimizeToTray->isChecked(), before.MinimizeToTray);
        EXPECT_EQ(Dialog().HotKeyChoice->ItemIndex(), before.ConfigFormHotKeyChoiceItemIndex);
        EXPECT_EQ(Dialog().SelectPathEdit->text(), secondPath);
    }
}

// OK takes over what was changed: the copy options, the tray switch and the hot key's
// choice are settings that a new start reads again.
TEST_F(Options, OkTakesTheChoicesOverAndANewStartKeepsThem)
{
    const prefs::TViewSettings before = S().Settings;
    WithDialog(
        ui::Action(*form, "miOptions"),
        [](TConfigForm& d) {
            d.AddModuleName->setChecked(!d.AddModuleName->isChecked());
            d.MinimizeToTray->setChecked(true);
            d.HotKeyChoice->SetItemIndex(1);
        },
        true);
    EXPECT_EQ(S().Settings.CopyOptions.AddModuleName, !before.CopyOptions.AddModuleName);
    EXPECT_TRUE(S().Settings.MinimizeToTray);
    EXPECT_EQ(S().Settings.ConfigFormHotKeyChoiceItemIndex, 1);

    Reopen();
    EXPECT_EQ(S().Settings.CopyOptions.AddModuleName, !before.CopyOptions.AddModuleName);
    EXPECT_TRUE(S().Settings.MinimizeToTray);
    EXPECT_EQ(S().Settings.ConfigFormHotKeyChoiceItemIndex, 1);
    // the dialog opens with them
    int index = -1;
    bool tray = false;
    WithDialog(
        ui::Action(*form, "miOptions"),
        [&](TConfigForm& d) {
            index = d.HotKeyChoice->ItemIndex();
            tray = d.MinimizeToTray->isChecked();
        },
        false);
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(tray);
}

// The catalogue is scanned again when another second folder is confirmed, and only
// then: confirming the same folder again does not look into it once more.
TEST_F(Options, ASecondFolderIsScannedOnceWhenChosen)
{
    auto names = [this] { return S().Catalogue.BibleNames(); };
    ASSERT_FALSE(names().contains(QStringLiteral("Tiny Test Bible")));

    m_forms.ConfigForm->BrowseDir1 = [this](const QString&, const QString&, const QString&) {
        return QDir::cleanPath(m_second);  // picked without a trailing separator
    };
    WithDialog(
        ui::Action(*form, "miOptions"), [](TConfigForm& d) { d.SelectPathButton->click(); }, true);
    EXPECT_EQ(S().SecondPath, QDir::cleanPath(m_second) + QLatin1Char('/'));
    EXPECT_TRUE(names().contains(QStringLiteral("Tiny Test Bible")));
    EXPECT_GE(ui::GoTab(*form)->BooksCB->findText(QStringLiteral("Tiny Test Bible")), 0);

    // a module put into the folder afterwards is not seen by confirming the same folder
    ASSERT_TRUE(testsupport::CopyFolder(m_program + QStringLiteral("Copy/"), m_second + QStringLiteral("late/")));
    QByteArray ini = testsupport::ReadFile(m_second + QStringLiteral("late/setup.ini"));
    ini.replace("Mini Copy Bible", "Late Bible");
    ASSERT_TRUE(testsupport::WriteFile(m_second + QStringLiteral("late/setup.ini"), ini));
    WithDialog(
        ui::Action(*form, "miOptions"), [](TConfigForm&) {}, true);
    EXPECT_FALSE(names().contains(QStringLiteral("Late Bible")));

    // clearing it ("X") and confirming scans without it
    WithDialog(
        ui::Action(*form, "miOptions"), [](TConfigForm& d) { d.DeleteButton->click(); }, true);
    EXPECT_TRUE(S().SecondPath.isEmpty());
    EXPECT_FALSE(names().contains(QStringLiteral("Tiny Test Bible")));
    EXPECT_FALSE(names().contains(QStringLiteral("Late Bible")));
}

// Ctrl+1 … Ctrl+0 switch to the favourites chosen in the dialog, wherever the focus is.
TEST_F(Options, FavouriteKeysSwitchToTheChosenModules)
{
    WithDialog(
        ui::Action(*form, "miHotKey"),
        [](TConfigForm& d) {
            for (int k = 0; k < 10; ++k) {
                const QString name = k % 2 == 0 ? QStringLiteral("Mini Copy Bible") : QStringLiteral("Mini Test Bible");
                d.HotCB[k]->setCurrentIndex(d.HotCB[k]->findText(name));
            }
        },
        true);
    for (int k = 0; k < 10; ++k) {
        const QString expected = k % 2 == 0 ? QStringLiteral("Mini Copy Bible") : QStringLiteral("Mini Test Bible");
        EXPECT_EQ(ui::HotItem(*form, k)->text(), expected);
        const Qt::Key key = Qt::Key((k + 1) % 10 + Qt::Key_0);
        SCOPED_TRACE(k);
        for (QWidget* focus :
             {static_cast<QWidget*>(ui::MainView(*form)->Browser), static_cast<QWidget*>(ui::GoTab(*form)->GoEdit)}) {
            // start from the other module, so that each key has to move
            ui::Choose(ui::GoTab(*form)->BooksCB,
                       ui::GoTab(*form)->BooksCB->findText(k % 2 == 0 ? QStringLiteral("Mini Test Bible")
                                                                      : QStringLiteral("Mini Copy Bible")));
            focus->setFocus();
            QTest::keyClick(focus, key, Qt::ControlModifier);
            EXPECT_EQ(S().MainBook.BibleName, expected);
        }
    }
}

// Choosing a module in the parallel-text menu puts its column on the page at once;
// the first entry ("none") takes it off again.
TEST_F(Options, TheParallelTextGoesOnAndOff)
{
    const QString alone = PageSource();
    QMenu* menu = ui::Menu(*form, "SatelliteMenu");
    ASSERT_GE(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("None (one column)"));
    QAction* copy = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("Mini Copy Bible"))
            copy = a;
    ASSERT_NE(copy, nullptr);

    copy->trigger();
    EXPECT_TRUE(copy->isChecked());
    EXPECT_FALSE(menu->actions().at(0)->isChecked());
    EXPECT_EQ(SatelliteChoice(S()), QStringLiteral("Mini Copy Bible"));
    EXPECT_NE(PageSource(), alone);

    menu->actions().at(0)->trigger();
    EXPECT_TRUE(menu->actions().at(0)->isChecked());
    EXPECT_FALSE(copy->isChecked());
    EXPECT_EQ(PageSource(), alone);

    // the choice is kept for the next start
    copy->trigger();
    Reopen();
    EXPECT_EQ(SatelliteChoice(S()), QStringLiteral("Mini Copy Bible"));
}

// In an offscreen session no key can be grabbed: both combinations are still known
// by their index, the reader is told once, and the program runs on. A press of the
// combination not chosen does nothing; the chosen one brings a minimised window back.
TEST_F(Options, WithoutAnX11SessionTheHotKeyIsReportedOnceAndTheChoiceStillActs)
{
    ASSERT_NE(HotKey(), nullptr);
    EXPECT_EQ(HotKey()->Count(), 2);
    EXPECT_FALSE(HotKey()->Registered(0));
    EXPECT_FALSE(HotKey()->Registered(1));
    EXPECT_FALSE(HotKey()->Problem().isEmpty());
    QApplication::processEvents();
    const QString said = form->statusBar()->currentMessage();
    EXPECT_TRUE(said.contains(QStringLiteral("hot key"))) << said.toStdString();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('\n')).toStdString();  // no box stops the reader

    // said once: showing the window again says nothing more
    form->statusBar()->clearMessage();
    form->hide();
    form->show();
    QApplication::processEvents();
    EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty());

    S().Settings.ConfigFormHotKeyChoiceItemIndex = 1;
    form->showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(form->isMinimized());
    PressHotKey(0);  // Win+B, not chosen
    EXPECT_TRUE(form->isMinimized());
    PressHotKey(1);  // Ctrl+Alt+B
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isVisible());
}

// The size "+" and "-" give the reading views, and the text colour chosen beside the
// font, are those of the next start too; the font dialog opens on the font in use.
TEST_F(Options, TextSizeAndColourComeBackAfterARestart)
{
    const auto views = [this] {
        return QList<platform::THtmlView*>{ui::MainView(*form)->Browser, ui::SearchTab(*form)->SearchBrowser,
                                           ui::DicTab(*form)->DicBrowser, ui::StrongTab(*form)->StrongBrowser,
                                           ui::CommentsTab(*form)->CommentsBrowser};
    };
    platform::THtmlView* main = ui::MainView(*form)->Browser;
    const int size = main->DefFontSize();
    for (const char key : {'+', '+', '+', '-'})
        QTest::keyClick(main, key);
    for (platform::THtmlView* view : views())
        ASSERT_EQ(view->DefFontSize(), size + 2) << view->objectName().toStdString();

    // the font dialog: the font in use at the size on screen, and a colour beside it
    const QColor yellow(0xEE, 0xDD, 0x22);
    form->Dialogs().AskColor = [&](const QColor&) { return yellow; };
    QString family;
    int offeredSize = 0;
    QTimer::singleShot(0, form, [&] {
        auto* dialog = form->findChild<prefs::TFontDialog*>();
        if (!dialog)
            return;
        family = dialog->Fonts->currentFont().family();
        offeredSize = dialog->Fonts->currentFont().pointSize();
        ASSERT_TRUE(dialog->ColorButton->isVisible());
        dialog->ColorButton->click();
        dialog->accept();
    });
    ui::Action(*form, "miFontConfig")->trigger();
    EXPECT_EQ(family, QFontInfo(QFont(TViewSettings().DefFontName)).family());
    EXPECT_EQ(offeredSize, size + 2);
    QList<platform::THtmlView*> all = views();
    all << ui::XRefTab(*form)->XRefBrowser;
    for (platform::THtmlView* view : all)
        EXPECT_EQ(view->DefFontColor(), yellow) << view->objectName().toStdString();

    Reopen();
    for (platform::THtmlView* view : views()) {
        EXPECT_EQ(view->DefFontSize(), size + 2) << view->objectName().toStdString();
        EXPECT_EQ(view->DefFontColor(), yellow) << view->objectName().toStdString();
    }
    EXPECT_EQ(ui::XRefTab(*form)->XRefBrowser->DefFontColor(), yellow);
    // the dialog of the window's font offers no text colour
    bool colourOffered = true;
    QTimer::singleShot(0, form, [&] {
        if (auto* dialog = form->findChild<prefs::TFontDialog*>()) {
            colourOffered = dialog->ColorButton->isVisible();
            dialog->reject();
        }
    });
    ui::Action(*form, "miDialogFontConfig")->trigger();
    EXPECT_FALSE(colourOffered);
}

// A dark desktop gets a dark reading page, a light one a light page; a colour the
// reader chose stays on either, also after a restart.
TEST_F(Options, TheReadingPageFollowsTheDesktopUnlessColoursWereChosen)
{
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    const auto color = [](std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int(c >> 16)); };
    const prefs::TPageColors light = prefs::LightPageColors();
    const prefs::TPageColors night = prefs::DarkPageColors();
    struct Case {
        bool dark;
        const prefs::TPageColors& expected;
    };
    for (const Case& c : {Case{false, light}, Case{true, night}}) {
        SCOPED_TRACE(c.dark ? "dark desktop" : "light desktop");
        QApplication::setPalette(c.dark ? dark : desktop);
        Reopen();
        for (platform::THtmlView* view :
             {ui::MainView(*form)->Browser, ui::SearchTab(*form)->SearchBrowser, ui::DicTab(*form)->DicBrowser}) {
            EXPECT_EQ(view->DefBackground(), color(c.expected.Background)) << view->objectName().toStdString();
            EXPECT_EQ(view->DefFontColor(), color(c.expected.Text)) << view->objectName().toStdString();
            EXPECT_EQ(view->DefHotSpotColor(), color(c.expected.HotSpot)) << view->objectName().toStdString();
        }
    }
    // a background chosen on the dark desktop stays, on the light one too; the text
    // colour not chosen follows the desktop
    const QColor paper(0xFA, 0xF0, 0xE0);
    form->Dialogs().AskColor = [&](const QColor&) { return paper; };
    ui::Action(*form, "miBGConfig")->trigger();
    EXPECT_EQ(ui::DicTab(*form)->DicBrowser->DefBackground(), paper);
    QApplication::setPalette(desktop);
    Reopen();
    EXPECT_EQ(ui::MainView(*form)->Browser->DefBackground(), paper);
    EXPECT_EQ(ui::MainView(*form)->Browser->DefFontColor(), color(light.Text));
    QApplication::setPalette(dark);
    Reopen();
    EXPECT_EQ(ui::MainView(*form)->Browser->DefBackground(), paper);
    EXPECT_EQ(ui::MainView(*form)->Browser->DefFontColor(), color(night.Text));
    QApplication::setPalette(desktop);
}

// Put away by the hot key or the tray and brought back, the window is as it was:
// maximised, or at its normal bounds, also when the window manager forgot the
// maximised state meanwhile.
TEST_F(Options, TheWindowComesBackAsItWasPutAway)
{
    struct Case {
        const char* name;
        bool maximized;
        bool tray;  // put away and brought back by the tray icon, else by the hot key
    };
    const Case cases[] = {
        {"maximised, hot key", true, false},
        {"normal, hot key", false, false},
        {"maximised, tray", true, true},
        {"normal, tray", false, true},
    };
    const QRect bounds(120, 80, 700, 500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tray) {
            ASSERT_NE(Tray(), nullptr);
        }
        form->showNormal();
        form->setGeometry(bounds);
        if (c.maximized)
            form->showMaximized();
        QApplication::processEvents();
        ASSERT_EQ(form->isMaximized(), c.maximized);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        const QRect normal = c.maximized ? form->normalGeometry() : form->geometry();

        if (c.tray)
            ClickTray();
        else
            PressHotKey(S().Settings.ConfigFormHotKeyChoiceItemIndex);
        QApplication::processEvents();
        ASSERT_TRUE(form->isMinimized() || !form->isVisible());
        // the window manager keeps only that the window is minimised
        form->setWindowState(Qt::WindowMinimized);
        QApplication::processEvents();

        if (c.tray)
            ClickTray();
        else
            PressHotKey(S().Settings.ConfigFormHotKeyChoiceItemIndex);
        QApplication::processEvents();
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->isMinimized());
        EXPECT_EQ(form->isMaximized(), c.maximized);
        if (!c.maximized) {
            EXPECT_EQ(form->geometry(), normal);
        }
    }
}

// The tray icon (which asks the desktop's message bus for a notification area) is
// made when the window first goes to the tray, not at the start.
TEST_F(Options, TheTrayIconIsMadeWhenTheWindowFirstGoesToTheTray)
{
    EXPECT_EQ(form->findChild<QSystemTrayIcon*>(QStringLiteral("TrayIcon")), nullptr);
    form->showNormal();
    QApplication::processEvents();
    ClickTray();
    QApplication::processEvents();
    const QSystemTrayIcon* tray = form->findChild<QSystemTrayIcon*>(QStringLiteral("TrayIcon"));
    ASSERT_NE(tray, nullptr);
    EXPECT_FALSE(tray->icon().isNull());
    ClickTray();
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->findChild<QSystemTrayIcon*>(QStringLiteral("TrayIcon")), tray);
}

// The book names page lists every book with its abbreviations; a module whose
// copyright page is missing names the file it looked for.
TEST_F(Options, InformationPagesTellAboutTheModule)
{
    QString shown;
    QTimer::singleShot(0, form, [&] {
        shown = m_forms.CopyrightForm->Viewer->document()->toPlainText();
        m_forms.CopyrightForm->close();
    });
    ui::GoTab(*form)->HelperButton->click();
    EXPECT_EQ(m_forms.CopyrightForm->windowTitle(), QStringLiteral("Mini Test Bible"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Mini Test Bible")));
    for (int n = 1; n <= S().MainBook.BookQty; ++n)
        EXPECT_TRUE(shown.contains(S().MainBook.FullName[n] + QStringLiteral(":"))) << n;

    S().MainBook.Copyright = QStringLiteral("Someone");
    ui::Action(*form, "CopyrightButton")->trigger();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.at(0).contains(QStringLiteral("copyright.htm"))) << asked.at(0).toStdString();

    QString about;
    form->Dialogs().AskAbout = [&](const QString& text) { about = text; };
    ui::Action(*form, "miAbout")->trigger();
    EXPECT_TRUE(about.startsWith(QStringLiteral("Lumenvera ")));
    EXPECT_TRUE(about.contains(QStringLiteral("Bible reader")));
}

// Every reading view follows one style: the main view has the main text's font, the
// views of the side pages the reference font, and all of them the page colours; at
// the start as after each change from the Options menu.
TEST_F(Options, EveryReadingViewFollowsTheStyle)
{
    S().Settings.DefFontName = QStringLiteral("DejaVu Serif");
    S().Settings.DefFontSize = 15;
    S().Settings.RefFontName = QStringLiteral("DejaVu Sans Mono");
    S().Settings.RefFontSize = 9;
    Reopen();
    const QList<platform::THtmlView*> side = {ui::SearchTab(*form)->SearchBrowser, ui::DicTab(*form)->DicBrowser,
                                              ui::StrongTab(*form)->StrongBrowser,
                                              ui::CommentsTab(*form)->CommentsBrowser, ui::XRefTab(*form)->XRefBrowser};
    platform::THtmlView* main = ui::MainView(*form)->Browser;
    auto expectFonts = [&](const char* when, const QString& mainName, int mainSize, const QString& sideName,
                           int sideSize) {
        SCOPED_TRACE(when);
        EXPECT_EQ(main->DefFontName(), mainName);
        EXPECT_EQ(main->DefFontSize(), mainSize);
        for (const platform::THtmlView* view : side) {
            EXPECT_EQ(view->DefFontName(), sideName) << view->objectName().toStdString();
            EXPECT_EQ(view->DefFontSize(), sideSize) << view->objectName().toStdString();
        }
    };
    expectFonts("at the start", QStringLiteral("DejaVu Serif"), 15, QStringLiteral("DejaVu Sans Mono"), 9);

    struct Case {
        const char* item;
        const char* family;
        int size;
    };
    const Case cases[] = {
        {"miFontConfig", "Liberation Serif", 17},
        {"miRefFontConfig", "Liberation Mono", 11},
    };
    QString mainName = QStringLiteral("DejaVu Serif");
    QString sideName = QStringLiteral("DejaVu Sans Mono");
    int mainSize = 15;
    int sideSize = 9;
    for (const Case& c : cases) {
        form->Dialogs().AskFont = [&c](QFont& font, QColor&, int&) {
            font.setFamily(QString::fromLatin1(c.family));
            font.setPointSize(c.size);
            return true;
        };
        ui::Action(*form, c.item)->trigger();
        if (QByteArray(c.item) == "miFontConfig") {
            mainName = QString::fromLatin1(c.family);
            mainSize = c.size;
        } else {
            sideName = QString::fromLatin1(c.family);
            sideSize = c.size;
        }
        expectFonts(c.item, mainName, mainSize, sideName, sideSize);
    }

    // a page colour reaches every view
    const QColor paper(0x20, 0x40, 0x60);
    form->Dialogs().AskColor = [&](const QColor&) { return paper; };
    ui::Action(*form, "miBGConfig")->trigger();
    EXPECT_EQ(main->DefBackground(), paper);
    for (const platform::THtmlView* view : side)
        EXPECT_EQ(view->DefBackground(), paper) << view->objectName().toStdString();
}
