#include "shell/dispatcher.h"

#include "engine/errors.h"
#include "platform/code_page.h"
#include "shell/session.h"
#include "shell/compose_chapter.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace engine;
using namespace shell;

namespace {

// A program folder with the modules "Mini" (Alpha 2 chapters, Beta 1, Gamma 3) and
// "zero" (chapters labelled from 0), a help page, and beside the program folder a
// module that commands must not reach.
struct Dispatcher : ::testing::Test {
    QTemporaryDir tmp;
    std::unique_ptr<TSession> state;
    QString program;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        program = tmp.path() + QStringLiteral("/program/");
        ASSERT_TRUE(
            testsupport::CopyFolder(testsupport::FixturesDir() + QStringLiteral("navigation/program/"), program));
        ASSERT_TRUE(
            testsupport::CopyFolder(program + QStringLiteral("zero/"), tmp.path() + QStringLiteral("/outside/")));
        state = std::make_unique<TSession>();
        state->ProgramPath = program;
        state->PageTemplate = BuiltInPageTemplate;
        state->InterfaceLanguage.Strings = QStringList{QStringLiteral("FileNotFound = File not found: %s")};
    }

    QString Help() const { return program + QStringLiteral("help/found.htm"); }
    QString Top() const { return state->History.Newest(); }
};

}  // namespace

TEST(CommandParts, FileFieldsAndForms)
{
    struct Case {
        const char* command;
        const char* path;
        bool hasModule;
        const char* module;
        const char* display;
    };
    const Case cases[] = {
        {"file C:\\help\\index.htm $$$Help", "C:\\help\\index.htm", false, "", "Help"},
        {"file /tmp/my page.htm $$$My page", "/tmp/my page.htm", false, "", "My page"},
        {"file /tmp/s1.htm ***kjv $$$Search", "/tmp/s1.htm", true, "kjv", "Search"},
        // without " $$$" there is no path
        {"file /tmp/a.htm", "", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const TFileCommand f = ParseFileCommand(QString::fromUtf8(c.command));
        EXPECT_EQ(f.Path, QString::fromUtf8(c.path));
        EXPECT_EQ(f.HasModule, c.hasModule);
        EXPECT_EQ(f.Module, QString::fromUtf8(c.module));
        EXPECT_EQ(f.Display, QString::fromUtf8(c.display));
    }
    EXPECT_EQ(CommandForm(QString()), TCommandForm::Empty);
    EXPECT_EQ(CommandForm(QStringLiteral("go kjv")), TCommandForm::Passage);
    EXPECT_EQ(CommandForm(QStringLiteral("file x $$$y")), TCommandForm::File);
    EXPECT_EQ(CommandForm(QStringLiteral("Go kjv 1 1")), TCommandForm::Other);  // the keyword is lower case
    EXPECT_EQ(CommandForm(QStringLiteral("gospel.htm")), TCommandForm::Other);
}

TEST_F(Dispatcher, PassageCommandsAndTheirNormalForms)
{
    struct Case {
        const char* command;
        const char* normal;  // the newest history entry and LastAddress afterwards
        const char* anchor;
    };
    const Case cases[] = {
        {"go mini", "go mini 1 1 1 0 $$$MTB Alpha 1", ""},
        {"go mini 3 2", "go mini 3 2 1 0 $$$MTB Gamma 2", ""},
        // the folder is found whatever the letter case
        {"go MINI 3 3 2", "go mini 3 3 2 0 $$$MTB Gamma 3:2", "2"},
        {"go mini 3 3 2 3", "go mini 3 3 2 3 $$$MTB Gamma 3:2,3", ""},
        {"go mini 3 3 1 3 $$$MTB whatever", "go mini 3 3 1 3 $$$MTB Gamma 3:1-3", ""},
        // numbers beyond the module are corrected, and the normal form names what is shown
        {"go mini 2 1 9", "go mini 2 1 1 0 $$$MTB Beta 1", ""},
        {"go mini 9 9", "go mini 3 3 1 0 $$$MTB Gamma 3", ""},
        // a chapter-zero module writes chapter index 1 as chapter 0
        {"go zero 1 1", "go zero 1 1 1 0 $$$ZCB Prologue 0", ""},
        {"go zero 1 2 1", "go zero 1 2 1 0 $$$ZCB Prologue 1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const TCommandResult r = ProcessCommand(*state, QString::fromUtf8(c.command));
        EXPECT_TRUE(r.Ran);
        EXPECT_TRUE(r.ShowChapter);
        EXPECT_TRUE(r.Synchronise);
        EXPECT_TRUE(r.Recorded);
        EXPECT_FALSE(r.FileCommand);
        EXPECT_TRUE(r.Message.isEmpty());
        EXPECT_EQ(Top(), QString::fromUtf8(c.normal));
        EXPECT_EQ(state->LastAddress, QString::fromUtf8(c.normal));
        EXPECT_EQ(state->BrowserTag, 0);
        EXPECT_EQ(r.Page.JumpToAnchor, QString::fromUtf8(c.anchor).toInt());
    }
}

TEST_F(Dispatcher, TheNewestCommandAgainAddsNothing)
{
    ProcessCommand(*state, QStringLiteral("go mini 3 2"));
    const QString normal = Top();
    const TCommandResult r = ProcessCommand(*state, normal);
    EXPECT_TRUE(r.ShowChapter);
    EXPECT_FALSE(r.Recorded);
    EXPECT_EQ(state->History.Size(), 1);
}

TEST_F(Dispatcher, NothingIsRecordedWhileRecordingIsOff)
{
    ProcessCommand(*state, QStringLiteral("go mini 1 1"));
    state->History.SetRecording(false);
    const TCommandResult r = ProcessCommand(*state, QStringLiteral("go mini 1 2"));
    EXPECT_TRUE(r.ShowChapter);
    EXPECT_FALSE(r.Recorded);
    EXPECT_EQ(state->History.Size(), 1);
    EXPECT_EQ(state->MainBook.CurChapter, 2);
    // the last address follows what is shown all the same
    EXPECT_EQ(state->LastAddress, QStringLiteral("go mini 1 2 1 0 $$$MTB Alpha 2"));
}

TEST_F(Dispatcher, CommandsThatMoveNothing)
{
    ProcessCommand(*state, QStringLiteral("go mini 3 2"));
    const QStringList before = state->History.Entries();
    const QString last = state->LastAddress;
    struct Case {
        const char* command;
        const char* message;
        bool synchronise;
        const char* bareFile;
    };
    const Case cases[] = {
        {"go mini 3 x", "'x' is not a valid integer value", false, ""},
        {"go mini 3 2 $$$MTB Gamma 2", "'$$$MTB' is not a valid integer value", false, ""},
        // not a command: a bare file name of the view's folder, or nothing at all
        {"Go mini 1 1", "", true, "Go mini 1 1"},
        {"Xy 1:1", "", true, ""},  // ":" is a folder part
        {"..\\..\\secret.htm", "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const TCommandResult r = ProcessCommand(*state, QString::fromUtf8(c.command));
        EXPECT_TRUE(r.Ran);
        EXPECT_FALSE(r.ShowChapter);
        EXPECT_FALSE(r.ShowFile);
        EXPECT_EQ(r.Message, QString::fromUtf8(c.message));
        EXPECT_EQ(r.Synchronise, c.synchronise);
        EXPECT_EQ(r.BareFile, QString::fromUtf8(c.bareFile));
        EXPECT_EQ(state->History.Entries(), before);
        EXPECT_EQ(state->LastAddress, last);
        EXPECT_EQ(state->MainBook.CurBook, 3);
        EXPECT_EQ(state->MainBook.CurChapter, 2);
    }
    EXPECT_FALSE(ProcessCommand(*state, QString()).Ran);
}

TEST_F(Dispatcher, AMissingModuleKeepsThePreviousOneAtItsPlace)
{
    ProcessCommand(*state, QStringLiteral("go mini 3 3"));
    const QString ini = state->MainBook.IniFile;
    // a missing folder, a folder outside the program folder, an absolute path: the
    // reader is told which module is missing (a bookmark or history entry of a module
    // that has gone would otherwise do nothing without a word)
    const struct {
        const char* command;
        const char* module;
    } cases[] = {{"go nosuch 1 1 2", "nosuch"},
                 {"go ../outside 1 1 2", "../outside"},
                 {"go ..\\outside 1 1 2", "..\\outside"},
                 {"go .. 1 1 2", ".."},
                 {"go /etc 1 1 2", "/etc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const TCommandResult r = ProcessCommand(*state, QString::fromUtf8(c.command));
        EXPECT_TRUE(r.ShowChapter);
        EXPECT_EQ(r.Message, ModuleMissingMessage(QString::fromUtf8(c.module)));
        EXPECT_TRUE(r.Message.contains(QString::fromUtf8(c.module)));
        EXPECT_EQ(state->MainBook.IniFile, ini);
        // previous book and chapter, the requested verse
        EXPECT_EQ(Top(), QStringLiteral("go mini 3 3 2 0 $$$MTB Gamma 3:2"));
    }
    // with no module loaded before, nothing is shown and nothing breaks
    TSession empty;
    empty.ProgramPath = program;
    const TCommandResult r = ProcessCommand(empty, QStringLiteral("go nosuch 1 1"));
    EXPECT_FALSE(r.ShowChapter);
    EXPECT_TRUE(empty.History.IsEmpty());
}

// A module whose descriptor loads but whose book file is gone: the reader is told, and
// the module shown before stays loaded with its page, so that the module chooser, the
// lists and the page agree.
TEST_F(Dispatcher, AModuleWhoseTextCannotBeReadIsToldAndThePreviousOneStays)
{
    ASSERT_TRUE(QFile::remove(program + QStringLiteral("zero/book.htm")));
    ProcessCommand(*state, QStringLiteral("go mini 3 3"));
    const QString ini = state->MainBook.IniFile;
    const TCommandResult r = ProcessCommand(*state, QStringLiteral("go zero 1 1"));
    EXPECT_FALSE(r.Message.isEmpty());
    EXPECT_EQ(state->MainBook.IniFile, ini);
    EXPECT_TRUE(r.ShowChapter);
    EXPECT_EQ(state->MainBook.CurBook, 3);
    EXPECT_EQ(state->MainBook.CurChapter, 3);
    EXPECT_TRUE(r.Synchronise);
    EXPECT_EQ(NavigationSync(*state, false).BibleName, state->MainBook.BibleName);
}

TEST_F(Dispatcher, ModulesInsideTheProgramFolderByPath)
{
    const TCommandResult r = ProcessCommand(*state, QStringLiteral("go zero\\..\\Mini 2 1"));
    EXPECT_TRUE(r.ShowChapter);
    EXPECT_EQ(Top(), QStringLiteral("go mini 2 1 1 0 $$$MTB Beta 1"));
}

TEST_F(Dispatcher, FileCommands)
{
    const QString plain = QStringLiteral("file %1 $$$Found").arg(Help());
    TCommandResult r = ProcessCommand(*state, plain);
    EXPECT_TRUE(r.ShowFile);
    EXPECT_TRUE(r.FileCommand);
    EXPECT_TRUE(r.Synchronise);
    EXPECT_TRUE(r.Recorded);
    EXPECT_FALSE(r.RestoreScroll);
    EXPECT_EQ(r.FileBaseFolder, program + QStringLiteral("help/"));
    EXPECT_TRUE(r.FileHtml.contains(QLatin1String("The <*>word</*> was found.")));  // untouched
    EXPECT_EQ(state->BrowserTag, 1);
    EXPECT_EQ(Top(), plain);

    // the same file again keeps its place and is not recorded twice
    r = ProcessCommand(*state, plain);
    EXPECT_TRUE(r.RestoreScroll);
    EXPECT_FALSE(r.Recorded);
    EXPECT_EQ(state->History.Size(), 1);

    // with a module the found marks are coloured and the module is loaded
    state->Settings.SelTextColor = QStringLiteral("#00FF00");
    const QString withModule = QStringLiteral("file %1 ***mini $$$Found").arg(Help());
    r = ProcessCommand(*state, withModule);
    EXPECT_TRUE(r.ShowFile);
    EXPECT_TRUE(r.FileHtml.contains(QLatin1String("The <font color=\"#00FF00\">word</font> was found.")));
    EXPECT_EQ(state->MainBook.ShortPath, QStringLiteral("mini"));
    EXPECT_EQ(Top(), withModule);
}

// A page the user opens is read by what it says (a byte-order mark, a <meta> character
// set, valid UTF-8), else in the character set the options name, on any locale.
TEST_F(Dispatcher, OpenedPagesKeepTheirLetters)
{
    const QString song = QString::fromUtf8("Canción de José — Привет");
    const QString russian = QString::fromUtf8("Привет, мир");
    QByteArray utf16 = "\xFF\xFE";
    for (const QChar c : song) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    const struct {
        const char* file;
        QByteArray bytes;
        int charset;  // the option's character set
        QString expected;
    } cases[] = {
        {"meta.htm", "<html><head><meta charset=\"utf-8\"></head><body>" + song.toUtf8(), 204, song},
        {"plain-utf8.htm", song.toUtf8(), 204, song},
        {"utf16.htm", utf16, 0, song},
        {"cp1251.htm", platform::Encode(russian, 1251), 204, russian},
        {"cp1252.htm", platform::Encode(QStringLiteral("Caf\u00E9"), 1252), 0, QStringLiteral("Caf\u00E9")},
    };
    for (const int locale : {1252, 1251}) {
        platform::SetSystemCodePage(locale);
        for (const auto& c : cases) {
            const QString path = tmp.path() + QStringLiteral("/") + QLatin1String(c.file);
            ASSERT_TRUE(testsupport::WriteFile(path, c.bytes));
            state->Settings.Charset = c.charset;
            const TCommandResult r = ProcessCommand(*state, QStringLiteral("file %1 $$$Page").arg(path));
            EXPECT_TRUE(r.ShowFile) << c.file;
            EXPECT_TRUE(r.FileHtml.contains(c.expected)) << c.file << " " << locale << " " << r.FileHtml.toStdString();
        }
    }
    platform::SetSystemCodePage(0);
}

TEST_F(Dispatcher, FileCommandFailures)
{
    ProcessCommand(*state, QStringLiteral("go mini 1 1"));
    const QStringList before = state->History.Entries();
    struct Case {
        QString command;
        QString message;
        bool synchronise;
    };
    const Case cases[] = {
        {QStringLiteral("file ") + program + QStringLiteral("help/none.htm $$$None"),
         QStringLiteral("File not found: ") + program + QStringLiteral("help/none.htm"), true},
        // without " $$$" the name comes out empty
        {QStringLiteral("file ") + Help(), QStringLiteral("File not found: "), true},
        // a module after "***" that cannot be loaded stops the command with the loader's message
        {QStringLiteral("file ") + Help() + QStringLiteral(" ***nosuch $$$x"),
         QStringLiteral("TBible.LoadIniFile: Error loading file nosuch/setup.ini"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        const TCommandResult r = ProcessCommand(*state, c.command);
        EXPECT_FALSE(r.ShowFile);
        EXPECT_EQ(r.Message, c.message);
        EXPECT_EQ(r.Synchronise, c.synchronise);
        EXPECT_EQ(state->BrowserTag, 0);
        EXPECT_EQ(state->History.Entries(), before);
        EXPECT_EQ(state->MainBook.ShortPath, QStringLiteral("mini"));
    }
}

TEST_F(Dispatcher, TheNavigationPaneFollows)
{
    state->BibleTabs[2] = QStringLiteral("MTB");
    ProcessCommand(*state, QStringLiteral("go mini 3 2"));
    TNavigationSync s = NavigationSync(*state, false);
    EXPECT_EQ(s.BibleName, QStringLiteral("Mini Test Bible"));
    EXPECT_EQ(s.BookRow, 2);
    EXPECT_EQ(s.ChapterLabels, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(s.ChapterRow, 1);
    EXPECT_EQ(s.TabIndex, 2);
    EXPECT_FALSE(s.StrongEnabled);
    // a file page selects the "***" tab
    EXPECT_EQ(NavigationSync(*state, true).TabIndex, 10);

    ProcessCommand(*state, QStringLiteral("go zero 1 2"));
    s = NavigationSync(*state, false);
    EXPECT_EQ(s.ChapterLabels, (QStringList{"0", "1"}));
    EXPECT_EQ(s.ChapterRow, 1);
    EXPECT_EQ(s.TabIndex, 10);  // no tab carries its short name
}

TEST(Links, EveryKindOfTarget)
{
    const QString program = QStringLiteral("/opt/lumenvera/");
    struct Case {
        const char* target;
        TLinkKind kind;
        bool handled;
        const char* text;
        int number;
    };
    const Case cases[] = {
        {"go kjv 43 3 16", TLinkKind::Command, true, "go kjv 43 3 16", 0},
        {"http://example.org/", TLinkKind::Web, true, "http://example.org/", 0},
        {"mailto:someone@example.org", TLinkKind::Mail, true, "mailto:someone@example.org", 0},
        {"verse 12", TLinkKind::Verse, false, "", 12},
        {"s0430", TLinkKind::Strongs, false, "", 430},
        {"sabc", TLinkKind::None, false, "", 0},  // "s" and letters: nothing
        {"file://help/index.htm", TLinkKind::ProgramFile, true, "/opt/lumenvera/help/index.htm", 0},
        {"file://help\\index.htm", TLinkKind::ProgramFile, true, "/opt/lumenvera/help/index.htm", 0},
        // out of the program folder: handled, nothing to open
        {"file://../../etc/passwd", TLinkKind::ProgramFile, true, "", 0},
        {"file:///etc/passwd", TLinkKind::ProgramFile, true, "", 0},
        {"file://help/../../x.htm", TLinkKind::ProgramFile, true, "", 0},
        {"file://C:\\x.htm", TLinkKind::ProgramFile, true, "", 0},
        {"#footnote_1", TLinkKind::None, false, "", 0},
        {"https://example.org/", TLinkKind::None, false, "", 0},
        {"Go kjv 1 1", TLinkKind::None, false, "", 0},
        {"other.htm", TLinkKind::None, false, "", 0},
        // plain links to pages: the view follows those of the program folder only
        {"../index.htm#top", TLinkKind::None, false, "", 0},
        {"sub\\page.HTML", TLinkKind::None, false, "", 0},
        {"/opt/lumenvera/help/a.htm", TLinkKind::None, false, "", 0},
        {"../../x.htm", TLinkKind::None, true, "", 0},
        {"../../x.htm#top", TLinkKind::None, true, "", 0},
        {"/abs/x.htm", TLinkKind::None, true, "", 0},
        {"\\abs\\x.html", TLinkKind::None, true, "", 0},
        {"/opt/lumenvera/../x.htm", TLinkKind::None, true, "", 0},
        // no page: the view does nothing with it
        {"../../x.txt", TLinkKind::None, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const TLinkAction a = ClassifyLink(QString::fromUtf8(c.target), program, program + QStringLiteral("help/"));
        EXPECT_EQ(a.Kind, c.kind);
        EXPECT_EQ(a.Handled, c.handled);
        EXPECT_EQ(a.Text, QString::fromUtf8(c.text));
        EXPECT_EQ(a.Number, c.number);
    }
    try {
        ClassifyLink(QStringLiteral("verse x1"), program, program);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'x1' is not a valid integer value"));
    }
}

// A symbolic link inside the program folder that points out of it reads nothing out
// there, whatever kind of link or name leads to it.
TEST(Links, SymbolicLinksOutOfTheProgramFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString program = tmp.path() + QStringLiteral("/program/");
    const QString help = program + QStringLiteral("help/");
    ASSERT_TRUE(testsupport::WriteFile(help + QStringLiteral("index.htm"), "help"));
    ASSERT_TRUE(testsupport::WriteFile(tmp.path() + QStringLiteral("/outside/secret.htm"), "secret"));
    ASSERT_TRUE(QFile::link(tmp.path() + QStringLiteral("/outside"), program + QStringLiteral("out")));
    ASSERT_TRUE(QFile::link(tmp.path() + QStringLiteral("/outside/secret.htm"), help + QStringLiteral("secret.htm")));

    struct Case {
        const char* target;
        TLinkKind kind;
        bool handled;
        QString text;
    };
    const Case cases[] = {
        {"file://help/index.htm", TLinkKind::ProgramFile, true, help + QStringLiteral("index.htm")},
        {"file://out/secret.htm", TLinkKind::ProgramFile, true, QString()},
        {"file://help/secret.htm", TLinkKind::ProgramFile, true, QString()},
        {"file://OUT/secret.htm", TLinkKind::ProgramFile, true, QString()},
        {"index.htm", TLinkKind::None, false, QString()},
        {"secret.htm", TLinkKind::None, true, QString()},  // an "s" and no number: a page
        {"secret.htm#s1", TLinkKind::None, true, QString()},
        {"../out/secret.htm", TLinkKind::None, true, QString()},
        {"../out/secret.htm#x", TLinkKind::None, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const TLinkAction a = ClassifyLink(QString::fromUtf8(c.target), program, help);
        EXPECT_EQ(a.Kind, c.kind);
        EXPECT_EQ(a.Handled, c.handled);
        EXPECT_EQ(a.Text, c.text);
    }

    // bare file names of commands and links' file parts
    const struct {
        const char* name;
        QString base;
        QString file;
    } names[] = {
        {"index.htm", help, help + QStringLiteral("index.htm")},
        {"INDEX.HTM", help, help + QStringLiteral("index.htm")},
        {"secret.htm", help, QString()},
        {"secret.htm", program + QStringLiteral("out/"), QString()},
        {"index.htm", QString(), QString()},  // no folder to look in
        {"../../outside/secret.htm", help, QString()},
    };
    for (const auto& n : names)
        EXPECT_EQ(ReadablePageFile(QString::fromUtf8(n.name), n.base, program), n.file)
            << n.name << " in " << n.base.toStdString();
}

TEST_F(Dispatcher, VerseLinksAndStrongsLanguage)
{
    ProcessCommand(*state, QStringLiteral("go mini 3 3"));
    EXPECT_EQ(VerseLinkCommand(state->MainBook, 2), QStringLiteral("go mini 3 3 2 0 $$$MTB Gamma 3:2"));
    EXPECT_TRUE(StrongsIsHebrew(state->MainBook));
    state->MainBook.OldTestament = false;  // a New Testament numbers its books from 1
    EXPECT_FALSE(StrongsIsHebrew(state->MainBook));
}
