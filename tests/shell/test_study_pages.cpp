// The session's side of the study pages on the real modules: which module an item of
// the commentary chooser names, the entry of a page that covers a verse, the
// translations compared, and the recording of a chapter found on disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "engine/bible.h"
#include "shell/catalogue.h"
#include "shell/session.h"
#include "shell/study_pages.h"
#include "tests/shell/shell_test_util.h"

using namespace shell;

namespace {

class StudyPages : public ::testing::Test {
protected:
    // A program folder of links to the real modules (so that files can be added).
    void SetUp() override
    {
        if (testsupport::SharedProgramDir().isEmpty())
            GTEST_SKIP() << "real modules not found";
        ASSERT_TRUE(m_dir.isValid());
        program = m_dir.path() + QStringLiteral("/");
        const QDir shared(testsupport::SharedProgramDir());
        for (const QString& entry : shared.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            ASSERT_TRUE(QFile::link(shared.filePath(entry), program + entry));
        Scan();
        state.MainBook.LoadIniFile(program + testsupport::StrongsBible() + QStringLiteral("/setup.ini"));
    }
    void Scan()
    {
        state.ProgramPath = program;
        state.Catalogue = ScanCatalogue(program);
    }
    void Open(int book, int chapter)
    {
        state.MainBook.OpenChapter(book, chapter);
        state.CurrentVerse = 1;
    }
    int Commentaries() const { return int(state.Catalogue.CommentaryNames().size()); }

    QTemporaryDir m_dir;
    QString program;
    TSession state;
};

TEST_F(StudyPages, ChooserItems)
{
    const int c = Commentaries();
    ASSERT_GE(c, 1);
    const int items = int(state.Catalogue.CommentaryChooser().size());
    const struct {
        int index;
        int item;
    } cases[] = {
        {0, 0},          // a commentary
        {-1, 0},         // nothing selected: the first item
        {c, c + 1},      // the separator: the first translation after it
        {c + 1, c + 1},  // a translation
        {items, -1},     // past the end
    };
    for (const auto& k : cases)
        EXPECT_EQ(CommentaryItem(state, k.index), k.item) << k.index;

    const std::optional<TCommentarySource> commentary = CommentarySource(state, 0);
    ASSERT_TRUE(commentary);
    EXPECT_TRUE(commentary->CommentaryStyle);
    EXPECT_TRUE(commentary->IniFile.contains(QStringLiteral("Commentaries/"), Qt::CaseInsensitive));
    const std::optional<TCommentarySource> bible = CommentarySource(state, c + 1);
    ASSERT_TRUE(bible);
    EXPECT_FALSE(bible->CommentaryStyle);
    EXPECT_EQ(bible->Name, state.Catalogue.BibleNames().first());
    EXPECT_FALSE(CommentarySource(state, c));  // the separator names no module

    const QString folder = testsupport::Commentary().section(QLatin1Char('/'), -1);
    EXPECT_EQ(FindCommentaryItem(state, folder.toUpper()), 0);
    EXPECT_EQ(FindCommentaryItem(state, state.Catalogue.CommentaryNames().first().toLower()), 0);
    EXPECT_EQ(FindCommentaryItem(state, QStringLiteral("no such commentary")), -1);
}

TEST_F(StudyPages, TheCommentaryEntryThatCoversTheVerse)
{
    Open(43, 3);
    // the entries of John 3 begin at verses 1 and 22
    const struct {
        int verse;
        const char* begins;
    } cases[] = {{1, "1 "}, {16, "1 "}, {22, "22 "}, {36, "22 "}};
    for (const auto& k : cases) {
        const std::optional<study::TCommentaryPage> page = ComposeCommentaryPage(state, 0, k.verse);
        ASSERT_TRUE(page);
        EXPECT_TRUE(CoveringEntry(*page).startsWith(QLatin1String(k.begins))) << k.verse;
    }
}

TEST_F(StudyPages, APageStaysWhenItsModuleCannotBeRead)
{
    Open(43, 3);
    // a translation of the chooser whose descriptor has gone: no page, no error
    const int translation = Commentaries() + 1;
    const QString ini = CommentarySource(state, translation)->IniFile;
    const QString folder = QFileInfo(ini).absolutePath();
    ASSERT_TRUE(QFile::remove(folder));  // the link to the module
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(ComposeCommentaryPage(state, translation, 1));
    // the main module being a book, not a Bible: nothing either
    state.MainBook.Bible = false;
    EXPECT_FALSE(ComposeCommentaryPage(state, 0, 1));
}

TEST_F(StudyPages, EveryTranslationOnceInTheOrderOfTheirNames)
{
    const QStringList descriptors = TranslationDescriptors(state);
    ASSERT_EQ(descriptors.size(), state.Catalogue.BibleNames().size());
    for (const QString& ini : descriptors)
        EXPECT_FALSE(ini.contains(QStringLiteral("Commentaries/"), Qt::CaseInsensitive)) << ini.toStdString();

    Open(43, 3);
    const std::optional<study::TComparison> comparison = ComposeComparisonPage(state, 16);
    ASSERT_TRUE(comparison);
    ASSERT_GE(comparison->Rows.size(), 2);
    EXPECT_EQ(comparison->Rows.first().BibleShortName, state.MainBook.BibleShortName);
    // every translation gives the verse (in its own words: "God", "Dios"...)
    EXPECT_TRUE(comparison->Rows.first().Text.contains(QStringLiteral("God")));
    for (const study::TComparisonRow& row : comparison->Rows)
        EXPECT_GT(row.Text.simplified().size(), 40) << row.BibleShortName.toStdString();
}

TEST_F(StudyPages, TheRecordingFound)
{
    Open(43, 3);
    EXPECT_EQ(RecordingFile(state), QString());
    ASSERT_TRUE(testsupport::WriteFile(program + QStringLiteral("sounds/43/03.mp3"), "mp3"));
    EXPECT_TRUE(RecordingFile(state).endsWith(QStringLiteral("/43/03.mp3"))) << RecordingFile(state).toStdString();
    ASSERT_TRUE(testsupport::WriteFile(program + QStringLiteral("Sounds/43/003.wav"), "wav"));
    EXPECT_TRUE(RecordingFile(state).endsWith(QStringLiteral("/43/003.wav"))) << RecordingFile(state).toStdString();
    // a folder named by the module that leads out of the program folder is not followed
    state.MainBook.SoundDirectory = QStringLiteral("..\\..");
    EXPECT_EQ(RecordingFile(state), QString());
}

}  // namespace
