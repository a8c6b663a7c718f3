// The main window's commentary and cross-reference pages on the real modules: the
// pages follow the passage and the verse the reader is at, are not rebuilt while
// hidden and are rebuilt as they come on top; the separator of the chooser; links;
// the chapter keys at the ends of a chapter; the comparison of translations from the
// context menu; recorded readings.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include "tests/widgets/window_controls.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "engine/bible.h"
#include "personal/copy_text.h"
#include "personal/widgets/input_form.h"
#include "platform/code_page.h"
#include "platform/widgets/html_view.h"
#include "shell/session.h"
#include "shell/widgets/main_form.h"
#include "study/widgets/comments_page.h"
#include "study/widgets/xref_page.h"
#include "tests/support/test_support.h"
#include "tests/widgets/window_test.h"
#include "study/widgets/dictionary_page.h"

#include <functional>
#include <ostream>

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace shell;

namespace {

class CommentaryWindow : public WindowTest {
protected:
    void Open()
    {
        UseSharedModules();
        WindowTest::Open();
        kjv = testsupport::StrongsBible();
        form->Dialogs().OpenWithDesktop = [this](const QUrl& url) { opened << url; };
    }
    void Go(const QString& passage) { form->Reader().Go(QStringLiteral("go %1 %2").arg(kjv, passage)); }
    platform::THtmlView& Browser() { return *ui::MainView(*form)->Browser; }
    QString CommentsText() { return ui::CommentsTab(*form)->CommentsBrowser->document()->toPlainText(); }
    QString XRefText() { return ui::XRefTab(*form)->XRefBrowser->document()->toPlainText(); }
    // The anchor is the first line the view shows.
    static bool AtTop(platform::THtmlView& view, int verse)
    {
        const int pos = view.AnchorPosition(QString::number(verse));
        const int y = pos < 0 ? -1 : view.PointOfPosition(pos).y();
        return y >= 0 && y < 20;
    }
    int Commentaries() { return int(S().Catalogue.CommentaryNames().size()); }

    QString kjv;
    QList<QUrl> opened;
};

TEST_F(CommentaryWindow, TheCommentaryFollowsThePassage)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    Go(QStringLiteral("43 3 1 0"));
    ui::Action(*form, "miComments")->trigger();
    EXPECT_EQ(ui::MainPages(*form)->currentWidget(), ui::CommentsTab(*form));
    Go(QStringLiteral("43 3 22 0"));
    EXPECT_TRUE(CommentsText().contains(QStringLiteral("Nicodemus"))) << CommentsText().left(200).toStdString();
    EXPECT_TRUE(AtTop(*ui::CommentsTab(*form)->CommentsBrowser, 22));

    // not rebuilt while another page is on top (which follows instead); rebuilt as it
    // comes back on top
    ui::MainPages(*form)->setCurrentWidget(ui::XRefTab(*form));
    Go(QStringLiteral("1 1 1 0"));
    EXPECT_TRUE(CommentsText().contains(QStringLiteral("Nicodemus")));
    EXPECT_TRUE(XRefText().startsWith(S().MainBook.ShortPassageSignature(1, 1, 1, 1) + QLatin1Char('\n')))
        << XRefText().left(80).toStdString();
    ui::MainPages(*form)->setCurrentWidget(ui::CommentsTab(*form));
    EXPECT_FALSE(CommentsText().contains(QStringLiteral("Nicodemus")));
    EXPECT_TRUE(AtTop(*ui::CommentsTab(*form)->CommentsBrowser, 1));
    // and with the panel hidden
    ui::MainPages(*form)->hide();
    ui::Action(*form, "NextChapterButton")->trigger();
    const QString hidden = CommentsText();
    ui::Action(*form, "miComments")->trigger();
    EXPECT_NE(CommentsText(), hidden);
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CommentaryWindow, TheSeparatorShowsTheFirstTranslationInParallel)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    Go(QStringLiteral("43 3 16 0"));
    ui::Action(*form, "miComments")->trigger();
    ui::CommentsTab(*form)->CommentsCB->setCurrentIndex(Commentaries());  // "---------"
    EXPECT_EQ(ui::CommentsTab(*form)->CommentsCB->currentIndex(), Commentaries() + 1);
    EXPECT_EQ(ui::CommentsTab(*form)->CommentsCB->currentText(), S().Catalogue.BibleNames().first());
    // verses numbered by position, without Strong's numbers, at the verse of interest
    EXPECT_TRUE(CommentsText().contains(QStringLiteral("1 There was a man of the Pharisees")))
        << CommentsText().left(300).toStdString();
    EXPECT_FALSE(CommentsText().contains(QStringLiteral("3762")));
    EXPECT_TRUE(AtTop(*ui::CommentsTab(*form)->CommentsBrowser, 16));
}

TEST_F(CommentaryWindow, AVerseNumberShowsItsCrossReferences)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    // a verse whose references include a range, as the library lists it ("Ge 8:13-19; Ps 116:7")
    const testsupport::TXRefSample sample = testsupport::XRefVerseWithRange();
    ASSERT_GT(sample.Book, 0) << "the cross-reference library holds no range";
    Go(QStringLiteral("%1 %2 %3 0").arg(sample.Book).arg(sample.Chapter).arg(sample.Verse));
    ui::MainPages(*form)->hide();
    bool handled = false;
    ui::ClickLink(*form, QStringLiteral("verse %1").arg(sample.Verse), handled);
    ASSERT_TRUE(ui::MainPages(*form)->isVisibleTo(form));
    EXPECT_EQ(ui::MainPages(*form)->currentWidget(), ui::XRefTab(*form));
    // the head is the verse, then its references with their text
    const QString head = S().MainBook.ShortPassageSignature(sample.Book, sample.Chapter, sample.Verse, 0);
    EXPECT_TRUE(XRefText().startsWith(head + QLatin1Char('\n'))) << XRefText().left(200).toStdString();
    // a range with each verse after the first introduced by its number
    const QRegularExpressionMatch range =
        QRegularExpression(QStringLiteral("(\\d+):(\\d+)-(\\d+)")).match(sample.References);
    EXPECT_TRUE(XRefText().contains(range.captured(0) + QLatin1Char(' '))) << XRefText().toStdString();
    EXPECT_TRUE(XRefText().contains(QStringLiteral(" %1 ").arg(range.captured(2).toInt() + 1)))
        << XRefText().toStdString();
    // the verse's text without Strong's numbers
    EXPECT_FALSE(XRefText().section(QLatin1Char('\n'), 1, 1).contains(QRegularExpression(QStringLiteral("\\d"))))
        << XRefText().left(200).toStdString();

    // a reference opens its passage; the list stays
    const QString before = XRefText();
    emit ui::XRefTab(*form)->linkClicked(QStringLiteral("go %1 43 1 1 3").arg(kjv));
    EXPECT_EQ(S().MainBook.CurBook, 43);
    EXPECT_EQ(XRefText(), before);

    // F7 starts again at verse 1
    Go(QStringLiteral("43 3 16 0"));
    ui::MainPages(*form)->setCurrentWidget(ui::CommentsTab(*form));
    ui::Action(*form, "miXref")->trigger();
    EXPECT_EQ(ui::MainPages(*form)->currentWidget(), ui::XRefTab(*form));
    EXPECT_TRUE(XRefText().startsWith(QStringLiteral("John 3:1"))) << XRefText().left(100).toStdString();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CommentaryWindow, PageKeysAtTheEndsOfAChapter)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    Go(QStringLiteral("19 117 1 0"));  // two verses: the whole chapter fits
    Browser().setFocus();
    for (int i = 0; i < 5 && S().MainBook.CurChapter == 117; ++i)
        QTest::keyClick(&Browser(), Qt::Key_PageDown);
    EXPECT_EQ(S().MainBook.CurChapter, 118);
    EXPECT_EQ(Browser().VScrollPos(), 0);
    QTest::keyClick(&Browser(), Qt::Key_PageUp);
    EXPECT_EQ(S().MainBook.CurChapter, 117);
    // paging up goes on at the end of the previous chapter
    Go(QStringLiteral("19 120 1 0"));
    QTest::keyClick(&Browser(), Qt::Key_PageUp);
    EXPECT_EQ(S().MainBook.CurChapter, 119);
    EXPECT_GT(Browser().VScrollPos(), 0);
}

TEST_F(CommentaryWindow, TheVerseAtTheTopIsFollowedIntoTheCrossReferences)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    Go(QStringLiteral("19 119 1 0"));
    ui::Action(*form, "miXref")->trigger();
    EXPECT_TRUE(XRefText().startsWith(QStringLiteral("Ps.119:1\n"))) << XRefText().left(100).toStdString();
    Browser().setFocus();
    QTest::keyClick(&Browser(), Qt::Key_PageDown);
    QTest::keyClick(&Browser(), Qt::Key_PageDown);
    const int verse = ui::XRefTab(*form)->VerseOfInterest;
    EXPECT_GT(verse, 1);
    EXPECT_TRUE(XRefText().startsWith(QStringLiteral("Ps.119:%1\n").arg(verse))) << XRefText().left(100).toStdString();
    EXPECT_EQ(ui::CommentsTab(*form)->VerseOfInterest, verse);

    // a file on screen: the keys do nothing beyond the view's own scrolling
    form->Reader().Go(QStringLiteral("file ") + m_program + kjv + QStringLiteral("/setup.ini $$$setup"));
    const QString page = XRefText();
    QTest::keyClick(&Browser(), Qt::Key_PageDown);
    QTest::keyClick(&Browser(), Qt::Key_PageDown);
    EXPECT_EQ(XRefText(), page);
}

// On top, the cross-reference page follows every move of the main view, as the
// commentary page does.
TEST_F(CommentaryWindow, TheCrossReferencesFollowEveryMove)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    Go(QStringLiteral("43 3 16 0"));
    ui::Action(*form, "miXref")->trigger();
    ASSERT_EQ(ui::MainPages(*form)->currentWidget(), ui::XRefTab(*form));
    const auto headIs = [this](int book, int chapter, int verse) {
        return XRefText().startsWith(S().MainBook.ShortPassageSignature(book, chapter, verse, verse) +
                                     QLatin1Char('\n'));
    };
    struct Move {
        const char* what;
        std::function<void()> move;
        int book, chapter, verse;
    };
    const Move moves[] = {
        {"a typed address", [this] { form->Reader().Go(QStringLiteral("go %1 19 23 4 0").arg(kjv)); }, 19, 23, 4},
        {"the next chapter", [this] { ui::Action(*form, "NextChapterButton")->trigger(); }, 19, 24, 1},
        {"back", [this] { ui::Action(*form, "BackButton")->trigger(); }, 19, 23, 4},
        {"a history entry",
         [this] {
             const QStringList entries = S().History.Entries();
             for (int i = 0; i < entries.size(); ++i) {
                 if (entries[i].contains(QStringLiteral(" 43 3 16 ")))
                     ui::GoTab(*form)->HistoryLB->setCurrentRow(i);
             }
             ui::Click(ui::GoTab(*form)->HistoryLB);
         },
         43, 3, 16},
        {"the book list",
         [this] {
             ui::GoTab(*form)->BookLB->setCurrentRow(0);
             ui::Click(ui::GoTab(*form)->BookLB);
         },
         1, 1, 1},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        m.move();
        EXPECT_EQ(ui::MainPages(*form)->currentWidget(), ui::XRefTab(*form));
        EXPECT_TRUE(headIs(m.book, m.chapter, m.verse)) << XRefText().left(80).toStdString();
    }
}

TEST_F(CommentaryWindow, CompareTranslationsFromTheContextMenu)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    Go(QStringLiteral("43 3 16 0"));
    platform::THtmlView& view = Browser();
    const int anchor = int(view.SourceText().indexOf(QStringLiteral("<a name=\"16\">")));
    ASSERT_GE(anchor, 0);
    emit view.customContextMenuRequested(view.PointOfPosition(view.FindDisplayPos(anchor + 30)) + QPoint(2, 4));
    ui::Menu(*form, "BrowserPopupMenu")->close();
    ASSERT_EQ(S().ContextVerse, 16);
    EXPECT_TRUE(ui::Action(*form, "miCompare")->isVisible());
    EXPECT_TRUE(ui::Action(*form, "miCompare")->isEnabled());
    EXPECT_TRUE(ui::Action(*form, "miCompare")->text().endsWith(QStringLiteral("3:16\"")))
        << ui::Action(*form, "miCompare")->text().toStdString();
    ui::Action(*form, "miCompare")->trigger();
    const QString text = view.document()->toPlainText();
    EXPECT_TRUE(text.trimmed().startsWith(QStringLiteral("KJV John 3:16"))) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WEB John 3:16"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("2316")));
    EXPECT_EQ(S().PageSource.first(), QStringLiteral("<font size=+1><table>"));

    // a file page has no verse to compare
    form->Reader().Go(QStringLiteral("file ") + m_program + kjv + QStringLiteral("/setup.ini $$$setup"));
    ASSERT_NE(S().BrowserTag, 0);
    emit view.customContextMenuRequested(QPoint(5, 5));
    ui::Menu(*form, "BrowserPopupMenu")->close();
    EXPECT_FALSE(ui::Action(*form, "miCompare")->isEnabled());

    // a row's link opens the verse in that translation
    form->Reader().Go(QStringLiteral("go %1 43 3 16 0").arg(testsupport::PlainBible()));
    EXPECT_EQ(S().MainBook.BibleShortName, QStringLiteral("WEB"));
}

// On the comparison page the context menu means the verse of the row it is opened on,
// in that row's translation: its items name it, and copying, a bookmark and a memo
// take that verse of that translation.
TEST_F(CommentaryWindow, TheComparisonsContextMenuMeansTheRowsVerse)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    Go(QStringLiteral("19 23 4 0"));
    platform::THtmlView& view = Browser();
    const auto openMenuAt = [&](int sourcePos) {
        emit view.customContextMenuRequested(view.PointOfPosition(view.FindDisplayPos(sourcePos)) + QPoint(2, 4));
        ui::Menu(*form, "BrowserPopupMenu")->close();
    };
    openMenuAt(int(view.SourceText().indexOf(QStringLiteral("<a name=\"4\">"))) + 30);
    ASSERT_EQ(S().ContextVerse, 4);
    ui::Action(*form, "miCompare")->trigger();
    ASSERT_EQ(S().PageSource.first(), QStringLiteral("<font size=+1><table>"));

    // each row: its link names the translation and the verse in its own numbering
    const QRegularExpression link(QStringLiteral("<a href=\"go (\\S+) (\\d+) (\\d+) (\\d+) 0\">"));
    const QString source = view.SourceText();
    QList<QRegularExpressionMatch> rows;
    for (QRegularExpressionMatchIterator it = link.globalMatch(source); it.hasNext();)
        rows << it.next();
    ASSERT_GE(rows.size(), 2) << source.toStdString();
    // the typed texts go into the input dialog, which is confirmed
    QString typed;
    const auto confirm = [&](const QString& text) {
        QTimer::singleShot(0, form, [this, text] {
            m_forms.InputForm->Memo1->setPlainText(text);
            m_forms.InputForm->OKButton->click();
        });
    };
    for (const QRegularExpressionMatch& row : rows) {
        const QString folder = row.captured(1);
        const int book = row.captured(2).toInt(), chapter = row.captured(3).toInt(), verse = row.captured(4).toInt();
        SCOPED_TRACE(folder.toStdString());
        engine::TBible bible;
        bible.LoadIniFile(m_program + folder + QStringLiteral("/setup.ini"));
        bible.OpenChapter(book, chapter);
        const QString reference = bible.FullPassageSignature(book, chapter, verse, verse);

        // the menu opened on the row's text
        openMenuAt(int(source.indexOf(QStringLiteral("<font face="), row.capturedEnd())) + 40);
        EXPECT_EQ(S().ContextVerse, verse);
        for (const QAction* item :
             {ui::Action(*form, "miCopyVerse"), ui::Action(*form, "miAddBookmark"), ui::Action(*form, "miAddMemo")}) {
            EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
            EXPECT_TRUE(item->text().endsWith(QStringLiteral("\"%1\"").arg(reference)))
                << item->text().toStdString() << " for " << reference.toStdString();
        }
        EXPECT_FALSE(ui::Action(*form, "miCopyPassage")->isEnabled());

        ui::Action(*form, "miCopyVerse")->trigger();
        const QString copied = personal::BuildCopyText(bible, verse, verse, S().Settings.CopyOptions, S().StrongsShown);
        EXPECT_EQ(QApplication::clipboard()->text(), platform::FromSystem(platform::ToSystem(copied)));

        typed = QStringLiteral("bookmark of ") + folder;
        confirm(typed);
        ui::Action(*form, "miAddBookmark")->trigger();
        EXPECT_EQ(S().BookmarkList.value(0),
                  QStringLiteral("go %1 %2 %3 %4 0 $$$%5 %6 %7")
                      .arg(folder)
                      .arg(book)
                      .arg(chapter)
                      .arg(verse)
                      .arg(bible.BibleShortName, bible.ShortPassageSignature(book, chapter, verse, verse), typed));

        typed = QStringLiteral("memo of ") + folder;
        confirm(typed);
        ui::Action(*form, "miAddMemo")->trigger();
        const QString key = bible.BibleShortName + QLatin1Char(' ') +
                            bible.ShortPassageSignature(book, chapter, verse, verse) + QStringLiteral(" $$$");
        EXPECT_TRUE(S().MemoList.Lines().contains(key + QLatin1Char(' ') + typed) ||
                    S().MemoList.Lines().contains(key + typed))
            << S().MemoList.Lines().join(QLatin1Char('|')).toStdString();
        // the comparison stays on screen for the next row
        ASSERT_EQ(view.SourceText(), source);
    }

    // off the rows (the rule between the first row and the others) no verse is meant
    openMenuAt(int(source.indexOf(QStringLiteral("<hr"))) + 2);
    EXPECT_FALSE(ui::Action(*form, "miCopyVerse")->isEnabled());
    EXPECT_FALSE(ui::Action(*form, "miAddBookmark")->isEnabled());
}

// The font of the side views: every view shows its page again in it, and the reader
// stays on the page they are on.
TEST_F(CommentaryWindow, TheReferenceFontReloadsTheSidePages)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    Go(QStringLiteral("43 3 16 0"));
    ui::Action(*form, "miComments")->trigger();
    const QString commentary = CommentsText();
    ASSERT_FALSE(commentary.isEmpty());
    form->Dialogs().AskFont = [](QFont& font, QColor&, int&) {
        font.setPointSize(21);
        return true;
    };
    ui::Action(*form, "miRefFontConfig")->trigger();
    EXPECT_EQ(ui::MainPages(*form)->currentWidget(), ui::CommentsTab(*form));
    EXPECT_EQ(CommentsText(), commentary);
    for (platform::THtmlView* view :
         {ui::CommentsTab(*form)->CommentsBrowser, ui::DicTab(*form)->DicBrowser, ui::XRefTab(*form)->XRefBrowser})
        EXPECT_EQ(view->document()->defaultFont().pointSize(), 21) << view->objectName().toStdString();
}

TEST_F(CommentaryWindow, RecordedReadings)
{
    LV_REQUIRE_SHARED_DATA();
    Open();
    Go(QStringLiteral("43 3 1 0"));
    ui::Action(*form, "SoundButton")->trigger();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(Browser().DocumentTitle())) << asked.first().toStdString();

    ASSERT_TRUE(testsupport::WriteFile(m_program + QStringLiteral("Sounds/43/003.mp3"), "mp3"));
    ASSERT_TRUE(testsupport::WriteFile(m_program + QStringLiteral("Sounds/43/003.wav"), "wav"));
    ui::Action(*form, "miSound")->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().toLocalFile().endsWith(QStringLiteral("Sounds/43/003.wav")))
        << opened.first().toString().toStdString();
    EXPECT_EQ(asked.size(), 1);
}

}  // namespace
