// The main window from a reader's side: what a start says and when, what survives a
// close and a new start, the window's font, the book and chapter lists under the
// keyboard, a module that cannot show its text, and the reading view itself.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "tests/widgets/window_controls.h"
#include "platform/registry.h"
#include "platform/widgets/html_view.h"
#include "shell/catalogue.h"
#include "shell/reader.h"
#include "shell/session.h"
#include "shell/widgets/app_forms.h"
#include "shell/widgets/main_form.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "tests/support/test_support.h"

using namespace shell;

namespace {

// A copy of the navigation fixture ("Mini": Alpha 2 chapters, Beta 1, Gamma 3) with a
// user folder below it; every message box goes to a recorder.
class WindowStart : public ::testing::Test {
protected:
    // A fatal assertion here makes gtest skip the test body but still run TearDown(), which copes
    // with a window that was never made.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The registry file lies inside the temporary folder, so whatever is written there
        // disappears together with the fixture.
        platform::SetRegistryFile(m_dir.filePath(QStringLiteral("registry.ini")));
        m_program = m_dir.filePath(QStringLiteral("program/"));
        ASSERT_TRUE(
            testsupport::CopyFolder(testsupport::FixturesDir() + QStringLiteral("navigation/program/"), m_program));
    }
    // The window closes first, while the registry path still points into the temporary folder. The
    // folder itself is removed later, when the fixture object is destroyed.
    void TearDown() override
    {
        Close();
        platform::SetRegistryFile(QString());
    }

    // m_program already ends in a slash, so the parts are simply joined.
    QString UserFolder() const { return m_program + QStringLiteral("users/") + UserFolderName() + QLatin1Char('/'); }
    // Call this before Open(), because the start reads these settings. A failed assertion leaves
    // only this helper, and the calling test goes on.
    void WriteSettings(const QString& text)
    {
        ASSERT_TRUE(QDir().mkpath(UserFolder()));
        ASSERT_TRUE(testsupport::WriteFile(UserFolder() + QStringLiteral("setup.ini"), text.toUtf8()));
    }

    // Makes the window (the start runs here), then shows it when asked to.
    void Open(const QString& program, bool show = true)
    {
        TStartOptions o = StartOptionsFromArguments(QStringList{QStringLiteral("--program-path"), program});
        // The screen size is given outright, so sizes that depend on it do not vary with the
        // display the test runs on.
        o.Screen = TScreenSize{1280, 1024};
        m_forms = CreateApplicationForms(o);
        form = m_forms.MainForm.get();
        // The recorder can only be installed once the form exists, so a message raised inside
        // CreateApplicationForms() would miss it. The tests expect start messages later, from the
        // event loop after show(). Returning true answers every question with yes.
        form->Dialogs().NavigationAsk = [this](const QString& text, const QString&, TMainForm::TAsk) {
            asked << text;
            shownWhenAsked << (form && form->isVisible());
            return true;
        };
        // With show set to false the caller must show the window and process events itself, which
        // lets a test look at the state in between.
        if (show) {
            form->resize(1000, 700);
            form->show();
            QApplication::processEvents();
        }
    }
    void Open() { Open(m_program); }
    // May be called twice: the second call finds form null and only resets an empty m_forms.
    // close() comes before the forms are destroyed so that the window goes through its normal
    // exit, where the files are saved.
    void Close()
    {
        if (form)
            form->close();
        m_forms = {};
        form = nullptr;
    }
    // Needs an open window. After Close() and Open() it gives the session of the new window, so do
    // not keep the reference across a restart.
    TSession& S() { return form->Reader().Session(); }
    QString PageText() const { return ui::MainView(*form)->Browser->document()->toPlainText(); }

    // Declared first and therefore destroyed last, after the forms that use files in it.
    QTemporaryDir m_dir;
    QString m_program;
    TApplicationForms m_forms;
    // Points into m_forms, which owns the window; it is valid only between Open() and Close().
    TMainForm* form = nullptr;
    // Collects messages across restarts, so a test that wants those of one start alone clears it
    // first.
    QStringList asked;
    // Runs parallel to asked: entry i tells whether the window was visible when message i came.
    QList<bool> shownWhenAsked;
};

}  // namespace

// A setting that is not a number is told once, over the window that is on the screen,
// with its key and file; the next start has nothing to say about it.
TEST_F(WindowStart, ASettingThatIsNotANumberIsToldOnceWithTheWindowOnScreen)
{
    // Only the width is wrong; the valid second key must not add a message of its own.
    WriteSettings(QStringLiteral("MainFormWidth = wide\nMainFormMaximized = 1\n"));
    Open(m_program, false);
    form->show();
    EXPECT_TRUE(asked.isEmpty());  // not while the window is still being shown
    // The message waits in the event queue, and this is the step that delivers it, after show()
    // has returned.
    QApplication::processEvents();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(shownWhenAsked.at(0));
    EXPECT_TRUE(asked.at(0).contains(QStringLiteral("MainFormWidth")));
    EXPECT_TRUE(asked.at(0).contains(QDir::toNativeSeparators(UserFolder() + QStringLiteral("setup.ini"))));
    EXPECT_TRUE(asked.at(0).contains(QStringLiteral("'wide'")));
    Close();

    // Without this the first start's message would still be in the list and the check below would
    // fail.
    asked.clear();
    Open();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowStart, AProgramFolderThatDoesNotExistIsNamedAndNotMade)
{
    const QString missing = m_dir.filePath(QStringLiteral("no such folder/"));
    Open(missing);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(shownWhenAsked.at(0));
    EXPECT_TRUE(asked.at(0).contains(QDir::toNativeSeparators(missing))) << asked.at(0).toStdString();
    EXPECT_TRUE(asked.at(0).contains(QStringLiteral("holds no modules")));
    Close();
    // Checked after Close(), so neither the start nor the saving at exit may have created the
    // folder.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// A folder under a file's name cannot be opened for writing, which makes the save fail whatever
// rights the test runs with. Both failures must arrive in a single message, and setup.ini, which
// can be written, must not be named in it.
TEST_F(WindowStart, FilesThatCannotBeSavedAreToldOnceAtExit)
{
    Open();
    ASSERT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('\n')).toStdString();
    // folders stand where the history and the bookmarks are to be written
    ASSERT_TRUE(QDir().mkpath(UserFolder() + QStringLiteral("history.ini")));
    ASSERT_TRUE(QDir().mkpath(UserFolder() + QStringLiteral("bookmarks.ini")));
    form->close();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.at(0).contains(QDir::toNativeSeparators(UserFolder() + QStringLiteral("history.ini"))));
    EXPECT_TRUE(asked.at(0).contains(QDir::toNativeSeparators(UserFolder() + QStringLiteral("bookmarks.ini"))));
    EXPECT_FALSE(asked.at(0).contains(QStringLiteral("setup.ini")));
    EXPECT_TRUE(asked.at(0).contains(QStringLiteral("a folder of that name stands in its place")));
    // This closes the already closed window a second time before destroying it; the count below
    // shows that the message is not repeated.
    Close();
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(WindowStart, WithoutALanguageFileNoKeyIsShown)
{
    // The test means something only if the fixture has no language file at all; the settings then
    // name one that is absent too.
    ASSERT_TRUE(QDir(m_program).entryList({QStringLiteral("*.lng")}).isEmpty());
    WriteSettings(QStringLiteral("LastLanguageFile = Gone.lng\n"));
    Open();
    // With no texts to look up, a raw key could slip through to the reader, so the list and the
    // title are searched for pieces of key names.
    for (int i = 0; i < ui::GoTab(*form)->BooksCB->count(); ++i)
        EXPECT_FALSE(ui::GoTab(*form)->BooksCB->itemText(i).contains(QStringLiteral("StrB"))) << i;
    EXPECT_FALSE(ui::MainView(*form)->TitleLabel->text().contains(QStringLiteral("PublicDomainText")));
}

TEST_F(WindowStart, WhatIsSavedIsWhatComesBack)
{
    WriteSettings(
        QStringLiteral("MainFormWidth = 22000\nMainFormHeight = 162093\nMainFormLeft = 1000\n"
                       "MainFormTop = 8531\nMainFormMaximized = 0\nMainPagesWidth = 63984\n"
                       "Panel2Height = 42656\n"));
    Open();
    // The stored sizes are not pixels: 63984 comes back as 300 and 42656 as 200, both a ratio of
    // 213.28.
    ASSERT_EQ(S().Settings.MainPagesWidth, 300);
    ASSERT_EQ(S().Settings.Panel2Height, 200);
    // the first start may have to fit the window to the screen; from then on every
    // start shows what the one before saved
    Close();
    Open();
    // The reference is taken from the second start, after any fitting to the screen has been done
    // and saved.
    const QRect geometry = form->geometry();
    const QList<int> pages = ui::Control<QSplitter>(*form, "Splitter1")->sizes();
    const QList<int> panel = ui::GoTab(*form)->Splitter2->sizes();
    EXPECT_EQ(pages.value(0), 300);
    EXPECT_EQ(panel.value(0), 200);
    // Several rounds are needed to catch a rounding error that shifts a size a little at each save
    // and load.
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        Close();
        Open();
        EXPECT_EQ(form->geometry(), geometry);
        EXPECT_EQ(ui::Control<QSplitter>(*form, "Splitter1")->sizes().value(0), pages.value(0));
        EXPECT_EQ(ui::GoTab(*form)->Splitter2->sizes().value(0), panel.value(0));
        EXPECT_EQ(S().Settings.MainPagesWidth, 300);
        EXPECT_EQ(S().Settings.Panel2Height, 200);
    }
}

TEST_F(WindowStart, TheWindowsFontReachesEveryControlOfTheSidePanelAndTheTitle)
{
    WriteSettings(QStringLiteral("MainFormFontName = DejaVu Sans\nMainFormFontSize = 15\n"));
    Open();
    // Run once for the size from the settings and once after the font is changed on the open
    // window, so both ways of setting it must reach the same controls.
    auto check = [this](int size) {
        QList<QWidget*> controls;
        controls << ui::GoTab(*form)->BooksCB << ui::GoTab(*form)->BookLB << ui::GoTab(*form)->ChapterLB
                 << ui::GoTab(*form)->GoEdit << ui::GoTab(*form)->AddressOKButton << ui::GoTab(*form)->HistoryLB
                 << ui::MainView(*form)->TitleLabel << ui::MainView(*form)->BibleTabs << ui::MainPages(*form)->tabBar();
        for (QWidget* w : controls) {
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_EQ(w->font().family(), QStringLiteral("DejaVu Sans"));
            EXPECT_EQ(w->font().pointSize(), size);
        }
        // the side panel shows one font
        for (QWidget* w : ui::MainPages(*form)->findChildren<QWidget*>()) {
            // Walks up from the widget to the top; a QTextEdit anywhere on the way, the widget
            // itself included, exempts it.
            bool inPageView = false;  // page views and their scroll bars have the page's font
            for (QWidget* p = w; p && !inPageView; p = p->parentWidget())
                inPageView = qobject_cast<QTextEdit*>(p) != nullptr;
            // Child widgets that are windows of their own, such as popups, are left out as well.
            if (inPageView || w->isWindow())
                continue;
            EXPECT_EQ(w->font().pointSize(), size)
                << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
    };
    check(15);
    EXPECT_TRUE(ui::MainView(*form)->TitleLabel->font().bold());
    // Starts from the form's present font, so only the size changes and check() can still expect
    // the same family.
    QFont smaller = form->font();
    smaller.setPointSize(11);
    form->setFont(smaller);
    check(11);
    EXPECT_TRUE(ui::MainView(*form)->TitleLabel->font().bold());
}

// Keys in the book and chapter lists choose as a click does.
TEST_F(WindowStart, KeysInTheBookAndChapterListsGoThere)
{
    Open();
    form->Reader().Go(QStringLiteral("go mini 1 1"));
    struct Case {
        const char* name;
        bool chapterList;
        std::function<void(QWidget*)> keys;
        int book, chapter;
    };
    // The cases run in order, each starting where the one before ended: from 1:1 Down gives book
    // 2, End book 3, then the chapter list goes to 3:2 and 3:3. Up returns to book 2 and must
    // reset the chapter to 1. Reordering or inserting a case changes the expected numbers after
    // it.
    const Case cases[] = {
        {"down in the books", false, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Down); }, 2, 1},
        {"end in the books", false, [](QWidget* w) { QTest::keyClick(w, Qt::Key_End); }, 3, 1},
        {"down in the chapters", true, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Down); }, 3, 2},
        {"end in the chapters", true, [](QWidget* w) { QTest::keyClick(w, Qt::Key_End); }, 3, 3},
        {"up in the books", false, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Up); }, 2, 1},
        {"typing a name", false, [](QWidget* w) { QTest::keyClicks(w, QStringLiteral("Al")); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QListWidget* list = c.chapterList ? ui::GoTab(*form)->ChapterLB : ui::GoTab(*form)->BookLB;
        list->setFocus();
        c.keys(list);
        EXPECT_EQ(S().MainBook.CurBook, c.book);
        EXPECT_EQ(S().MainBook.CurChapter, c.chapter);
        // Books and chapters count from 1, list rows from 0.
        EXPECT_EQ(ui::GoTab(*form)->BookLB->currentRow(), c.book - 1);
        EXPECT_EQ(ui::GoTab(*form)->ChapterLB->currentRow(), c.chapter - 1);
    }
}

TEST_F(WindowStart, AModuleWhoseBookFilesAreMissingIsToldAndNotChosen)
{
    // a second module whose descriptor is fine but whose book files are gone
    ASSERT_TRUE(testsupport::CopyFolder(m_program + QStringLiteral("Mini/"), m_program + QStringLiteral("broken/")));
    QFile ini(m_program + QStringLiteral("broken/setup.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    // The copy gets its own full and short name; otherwise the two modules could not be told apart
    // in the list.
    text.replace("Mini Test Bible", "Broken Bible").replace("BibleShortName = MTB", "BibleShortName = BRK");
    ASSERT_TRUE(testsupport::WriteFile(m_program + QStringLiteral("broken/setup.ini"), text));
    for (const char* name : {"alpha.htm", "beta.htm", "gamma.htm"})
        ASSERT_TRUE(QFile::remove(m_program + QStringLiteral("broken/") + QLatin1String(name)));

    Open();
    // Leaves the first chapter on purpose, so that falling back to the start of the module would
    // be noticed. Book 3, chapter 2 means rows 2 and 1 in the checks at the end.
    form->Reader().Go(QStringLiteral("go mini 3 2"));
    const QString page = PageText();
    asked.clear();
    const int broken = ui::GoTab(*form)->BooksCB->findText(QStringLiteral("Broken Bible"));
    ASSERT_GE(broken, 0) << S().Catalogue.BibleNames().join(QLatin1Char('|')).toStdString();
    ui::GoTab(*form)->BooksCB->setCurrentIndex(broken);  // the reader picks it
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(), so
    // the test sends it by hand.
    emit ui::GoTab(*form)->BooksCB->activated(broken);
    ASSERT_EQ(asked.size(), 1);
    // The reader stood in the third book, Gamma, and it is that book's file the message names.
    EXPECT_TRUE(asked.at(0).contains(QStringLiteral("gamma.htm"), Qt::CaseInsensitive)) << asked.at(0).toStdString();
    // The box was already on the broken module, so it has to be set back, along with everything
    // else that shows the place.
    EXPECT_EQ(ui::GoTab(*form)->BooksCB->currentText(), QStringLiteral("Mini Test Bible"));
    EXPECT_EQ(S().MainBook.BibleName, QStringLiteral("Mini Test Bible"));
    EXPECT_EQ(PageText(), page);
    EXPECT_EQ(ui::GoTab(*form)->BookLB->currentRow(), 2);
    EXPECT_EQ(ui::GoTab(*form)->ChapterLB->currentRow(), 1);
}

TEST_F(WindowStart, AfterAVerseLinkForwardIsOffAtTheNewestEntry)
{
    Open();
    form->Reader().Go(QStringLiteral("go mini 1 1"));
    form->Reader().Go(QStringLiteral("go mini 2 1"));
    form->Reader().Go(QStringLiteral("go mini 3 1"));
    // The newest history entry is row 0. Going back once from the third place leaves a newer entry
    // ahead, which is why Forward is enabled here.
    ui::Action(*form, "BackButton")->trigger();
    ASSERT_TRUE(ui::Action(*form, "ForwardButton")->isEnabled());
    bool handled = false;
    ui::ClickLink(*form, QStringLiteral("verse 1"), handled);
    // Following the link must bring the history to its newest row, where nothing lies ahead, while
    // the older places stay reachable with Back.
    EXPECT_EQ(ui::GoTab(*form)->HistoryLB->currentRow(), 0);
    EXPECT_FALSE(ui::Action(*form, "ForwardButton")->isEnabled());
    EXPECT_TRUE(ui::Action(*form, "BackButton")->isEnabled());
}

TEST_F(WindowStart, TheReadingViewHasNoCaretAndNumbersStandApart)
{
    Open();
    form->Reader().Go(QStringLiteral("go mini 1 1"));
    const platform::THtmlView* view = ui::MainView(*form)->Browser;
    // Either way of hiding the caret will do: no keyboard selection, or a caret of zero width.
    EXPECT_TRUE(!(view->textInteractionFlags() & Qt::TextSelectableByKeyboard) || view->cursorWidth() == 0);
    // every verse line starts with its number and a blank before the first word
    int verses = 0;
    for (const QString& raw : view->document()->toPlainText().split(QLatin1Char('\n'))) {
        // trimmed() does not remove the zero-width space U+200B, which would otherwise stand
        // before the digit and hide a verse line from the test below.
        const QString line = QString(raw).remove(QChar(0x200B)).trimmed();
        if (line.isEmpty() || !line.at(0).isDigit())
            continue;
        ++verses;
        int i = 0;
        while (i < line.size() && line.at(i).isDigit())
            ++i;
        // Guards the at(i) below: a line of digits alone would leave i at the end of the string.
        ASSERT_LT(i, line.size()) << line.toStdString();
        EXPECT_TRUE(line.at(i).isSpace()) << line.toStdString();
    }
    // Also makes sure the loop met the verse lines at all; with none found, its checks would pass
    // without testing anything.
    EXPECT_EQ(verses, 3);
}

// A new width lays the page out again; the verse at the top of the view stays there
// (Psalm 119:176 must not turn into 119:75).
TEST(ReadingView, AResizeKeepsTheVerseAtTheTop)
{
    QString html = QStringLiteral("<h1>Psalm 119</h1><hr/>");
    for (int v = 1; v <= 176; ++v)
        html += QStringLiteral(
                    "\r\n<a name=\"%1\"><a href=\"verse %1\"><sup>%1</sup></a> <font face=\"Serif\">"
                    "Verse %1 holds words enough to fill more than one line of a narrow view, and "
                    "then some more words to be sure.</font><BR>")
                    .arg(v);
    // Blank lines below the last verse give the view room to scroll verse 176 up to the top edge.
    for (int i = 0; i < 20; ++i)
        html += QStringLiteral("<BR>");
    struct Case {
        QString anchor;
        QSize from, to;
    };
    // Covers a narrower view, a wider one, and a change of a single pixel in width together with a
    // lower height.
    const Case cases[] = {
        {QStringLiteral("176"), {900, 500}, {450, 500}},
        {QStringLiteral("75"), {900, 500}, {450, 500}},
        {QStringLiteral("75"), {450, 500}, {1200, 500}},
        {QStringLiteral("120"), {600, 400}, {601, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor.toStdString());
        platform::THtmlView view;
        view.resize(c.from);
        view.show();
        view.LoadText(html);
        QApplication::processEvents();
        view.GoToAnchor(c.anchor);
        QApplication::processEvents();
        // Position (0, 0) is the top left corner of the viewport, so this is the text the reader
        // sees first.
        const QString before = view.cursorForPosition(QPoint(0, 0)).block().text();
        // The closing blank keeps a number from matching a longer one, as 17 would match 176.
        const int at = int(before.indexOf(QStringLiteral("Verse ") + c.anchor + QLatin1Char(' ')));
        ASSERT_GE(at, 0) << before.toStdString();
        // A character offset in the document does not depend on line breaks, so the values before
        // and after the resize can be compared although the lines wrap differently.
        const int topBefore = view.cursorForPosition(QPoint(0, 0)).position();
        view.resize(c.to);
        QApplication::processEvents();
        const int topAfter = view.cursorForPosition(QPoint(0, 0)).position();
        // the top of the view is still at the number of that verse, give or take a line
        QTextCursor numberOfVerse(view.document());
        numberOfVerse = view.document()->find(QStringLiteral("Verse ") + c.anchor + QLatin1Char(' '));
        ASSERT_FALSE(numberOfVerse.isNull());
        // New line breaks may put the top edge at another word, so up to 60 characters of drift
        // are allowed either way.
        EXPECT_LE(std::abs(topAfter - topBefore), 60) << topBefore << " -> " << topAfter;
        // find() leaves the cursor at the end of the match, so the top may not have moved past the
        // words naming the verse.
        EXPECT_LE(topAfter, numberOfVerse.position());
    }
}

// Showing the window leaves the first page as it was composed when no parallel text is
// saved; choosing a parallel text shows the page again, choosing the same one again
// changes nothing.
TEST_F(WindowStart, ThePageIsComposedAgainOnlyWhenTheParallelTextChanges)
{
    // Made without showing, so that the counter is connected before show() could cause the page to
    // be composed again.
    Open(m_program, false);
    int refreshed = 0;
    // Counts only the signals that carry the refresh flag. With form as the context object, the
    // connection ends with the window.
    QObject::connect(&form->Reader(), &TReader::pageComposed, form,
                     [&](const TCommandResult&, bool refresh) { refreshed += refresh ? 1 : 0; });
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(refreshed, 0);
    QMenu* menu = ui::Menu(*form, "SatelliteMenu");
    ASSERT_GE(menu->actions().size(), 2);
    menu->actions().at(1)->trigger();
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(SatelliteChoice(S()).isEmpty());
    // The same entry again must leave the count at 1.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(refreshed, 1);
    // Entry 0 is a different choice from entry 1, so the page is composed once more.
    menu->actions().at(0)->trigger();
    EXPECT_EQ(refreshed, 2);
}
