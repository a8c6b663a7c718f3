// The main window's printing, print preview and saving: the whole page printed to a
// PDF file whatever range the dialog gives, the preview opened and closed by its
// buttons and keys (every key going to it while it is open), and the page saved under
// its title made safe, as UTF-16 LE with a byte-order mark.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "tests/widgets/window_controls.h"
#include "navigation/widgets/main_view.h"
#include "navigation/widgets/search_page.h"
#include "personal/widgets/print_preview.h"
#include "platform/registry.h"
#include "platform/widgets/html_view.h"
#include "shell/session.h"
#include "shell/widgets/app_forms.h"
#include "shell/widgets/main_form.h"
#include "tests/support/test_support.h"
#include "tests/widgets/window_test.h"

using namespace shell;

namespace {

// pdftotext (poppler-utils) reads the text back; without it only the pages are counted.
bool HavePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text of a PDF file ("" when pdftotext fails).
QString PdfText(const QString& file)
{
    QProcess p;
    // The final "-" names standard output as the target, so the text comes back through the pipe
    // and no temporary file is left behind.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // The wait is at most 60000 ms, one minute, and it also returns false when the program could
    // not be started. The exit code is looked at only after the process has ended, since it means
    // nothing before that.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Counts page objects by searching the raw bytes, without parsing the PDF. A file that cannot be
// opened gives -1, so a print that wrote nothing fails the "more than one page" checks instead of
// passing as zero pages.
int PdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    int pages = 0;
    // "/Type /Page" is 11 characters long, so the byte at + 11 is the one right after it. "/Type
    // /Pages", the node that groups pages, has an "s" there and adds 0; "/Type /Page" followed by
    // a line break or a slash adds 1.
    for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1))
        pages += bytes.mid(at + 11, 1) != "s";
    return pages;
}

// Fixture for the printing tests. No real dialog is opened: a test puts a function into the form's
// Dialogs() first and then triggers the action, which gets its answer from that function.
class PrintWindow : public WindowTest {
protected:
    // Psalm 119 of the Bible with Strong's numbers on screen.
    void ShowLongChapter()
    {
        UseSharedModules();
        Open();
        // The numbers are book 19, chapter 119, verse 1. The chapter is long enough to fill
        // several pages, which the range and paging checks depend on.
        form->Reader().Go(QStringLiteral("go %1 19 119 1 0").arg(testsupport::StrongsBible()));
        // A fatal assertion may stand only in a function returning void, so this helper cannot
        // return a value. On failure it leaves the helper alone, not the test that called it.
        ASSERT_TRUE(ui::MainView(*form)->Browser->document()->toPlainText().contains(QStringLiteral("Blessed")));
    }
    // The print dialog answered with a PDF file and the range from..to.
    QString PrintToPdf(int from, int to)
    {
        // Each call takes a new name, page1.pdf, then page2.pdf, so a file left by an earlier
        // print cannot satisfy a later check.
        const QString pdf = m_dir.filePath(QStringLiteral("page%1.pdf").arg(++m_pdfs));
        // Captured by value, because the function runs when the action is triggered, after
        // PrintToPdf has returned. It stays in place for later prints until another one is
        // assigned.
        form->Dialogs().AskPrinter = [pdf, from, to](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
            return true;
        };
        // Nothing has been printed yet: this is the path where the next print will go.
        return pdf;
    }
    personal::TPrintPreview& Preview() { return *ui::PreviewBox(*form); }

    int m_pdfs = 0;
};

}  // namespace

// Prints the same chapter with two different ranges and compares the page counts. Equal counts
// show that the range from the dialog has no effect.
TEST_F(PrintWindow, PrintsTheWholePageWhateverRangeIsChosen)
{
    LV_REQUIRE_SHARED_DATA();
    ShowLongChapter();
    const QString all = PrintToPdf(1, 1);
    ui::Action(*form, "PrintButton")->trigger();
    const int pages = PdfPages(all);
    // With a single page, a print limited to 1..1 would look the same as a full one.
    ASSERT_GT(pages, 1);
    const QString range = PrintToPdf(2, 3);
    ui::Action(*form, "miPrint")->trigger();
    EXPECT_EQ(PdfPages(range), pages);
    if (HavePdfToText()) {
        // The range given was 2 to 3, yet the opening verse from page 1 must be in the text as
        // well as the last verse.
        const QString text = PdfText(range);
        EXPECT_TRUE(text.contains(QStringLiteral("Blessed are the undefiled")));
        EXPECT_TRUE(text.contains(QStringLiteral("Let my soul live")));  // the last verse
    }

    // a cancelled dialog prints nothing
    const QString none = m_dir.filePath(QStringLiteral("none.pdf"));
    // The file name is set before the refusal, so a print that went ahead despite the false would
    // leave none.pdf to be found.
    form->Dialogs().AskPrinter = [none](QPrinter& printer) {
        printer.setOutputFileName(none);
        return false;
    };
    ui::Action(*form, "PrintButton")->trigger();
    EXPECT_FALSE(QFile::exists(none));
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(PrintWindow, SidePanelViewPrintsFromItsContextMenu)
{
    Open();
    platform::THtmlView* view = ui::SearchTab(*form)->SearchBrowser;
    view->LoadText(QStringLiteral("<p>Results of the search for grace</p>"));
    const QString pdf = PrintToPdf(1, 1);
    // the item acts only on a view the menu was opened on
    ui::Action(*form, "miRefPrint")->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
    // Emitting the signal stands in for a right click and tells the form which view is meant. That
    // choice outlasts the menu, which is hidden again before the item is triggered.
    emit view->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(ui::Menu(*form, "RefPopupMenu")->isVisible());
    ui::Menu(*form, "RefPopupMenu")->hide();
    ui::Action(*form, "miRefPrint")->trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    if (HavePdfToText()) {
        EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Results of the search for grace")));
    }
}

TEST_F(PrintWindow, PreviewTakesEveryKeyAndGivesTheWindowBack)
{
    LV_REQUIRE_SHARED_DATA();
    ShowLongChapter();
    struct Case {
        bool pagesShown;
        Qt::Key openKey;
        Qt::KeyboardModifiers openModifiers;
        Qt::Key closeKey;
        Qt::KeyboardModifiers closeModifiers;
    };
    // Both rows go through the same steps, with another pair of keys for opening and closing and
    // the other state of the side pages.
    const Case cases[] = {
        {true, Qt::Key_W, Qt::ControlModifier, Qt::Key_Escape, Qt::NoModifier},
        {false, Qt::Key_F11, Qt::ControlModifier, Qt::Key_V, Qt::ControlModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pagesShown ? "side pages shown" : "side pages hidden");
        ui::MainPages(*form)->setVisible(c.pagesShown);
        // Chapter and Back state are noted before the preview opens, as they are what must be
        // found unchanged afterwards.
        const int chapter = form->Reader().Session().MainBook.CurChapter;
        const bool backEnabled = ui::Action(*form, "BackButton")->isEnabled();
        ui::MainView(*form)->Browser->setFocus();
        QTest::keyClick(ui::MainView(*form)->Browser, c.openKey, c.openModifiers);
        ASSERT_TRUE(ui::PreviewBox(*form)->isVisible());
        // isHidden() tells whether the widget itself was hidden, while isVisible() would also
        // depend on its parents.
        EXPECT_TRUE(ui::MainPages(*form)->isHidden());
        EXPECT_TRUE(ui::MainView(*form)->isHidden());
        EXPECT_GT(Preview().PageCount(), 1);
        EXPECT_EQ(Preview().PreviewPage(), 0);
        EXPECT_TRUE(Preview().PreviewFitHeight());
        // the items are off but the File menu and the preview's own
        EXPECT_FALSE(ui::Action(*form, "PrintButton")->isEnabled());
        EXPECT_FALSE(ui::Action(*form, "miSave")->isEnabled());
        EXPECT_FALSE(ui::Action(*form, "NextChapterButton")->isEnabled());
        EXPECT_TRUE(ui::Action(*form, "miPrintPreview")->isEnabled());
        EXPECT_TRUE(ui::Menu(*form, "miFile")->menuAction()->isEnabled());

        // the keys page the preview; the chapter keys do not move the view
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        // Page indexes start at 0: Page Down leads to 1, Ctrl+X to 2 and Ctrl+Z back to 1.
        QTest::keyClick(focus, Qt::Key_PageDown);
        EXPECT_EQ(Preview().PreviewPage(), 1);
        QTest::keyClick(focus, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(Preview().PreviewPage(), 2);
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Preview().PreviewPage(), 1);
        QTest::keyClick(focus, Qt::Key_F3);  // the search page's key does nothing here
        EXPECT_TRUE(ui::MainPages(*form)->isHidden());
        EXPECT_EQ(form->Reader().Session().MainBook.CurChapter, chapter);

        // The focus is looked up afresh, with the form as fallback when no widget has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, c.closeKey, c.closeModifiers);
        EXPECT_FALSE(ui::PreviewBox(*form)->isVisible());
        EXPECT_FALSE(ui::MainView(*form)->isHidden());
        // Side pages that were hidden before the preview must stay hidden after it; closing
        // restores the earlier state and does not simply show everything.
        EXPECT_EQ(ui::MainPages(*form)->isHidden(), !c.pagesShown);
        EXPECT_TRUE(ui::Action(*form, "PrintButton")->isEnabled());
        EXPECT_TRUE(ui::Action(*form, "miSave")->isEnabled());
        EXPECT_EQ(ui::Action(*form, "BackButton")->isEnabled(), backEnabled);
        EXPECT_FALSE(form->isMinimized());
    }

    // the toolbar button opens and closes it too, each opening at page 0
    ui::Action(*form, "PreviewButton")->trigger();
    ASSERT_TRUE(ui::PreviewBox(*form)->isVisible());
    // Leaves page 0 on purpose. Otherwise the check after reopening would pass even if the old
    // page had been kept.
    Preview().KeyDown(Qt::Key_PageDown, Qt::NoModifier);
    ui::Action(*form, "miPrintPreview")->trigger();
    EXPECT_FALSE(ui::PreviewBox(*form)->isVisible());
    ui::Action(*form, "PreviewButton")->trigger();
    EXPECT_EQ(Preview().PreviewPage(), 0);
    ui::Action(*form, "PreviewButton")->trigger();
}

TEST_F(PrintWindow, CtrlPInThePreviewPrints)
{
    LV_REQUIRE_SHARED_DATA();
    ShowLongChapter();
    // The answer must be in place before Ctrl+P is sent. Its range is page 1 alone, but more than
    // one page is expected, so the preview prints the whole page too.
    const QString pdf = PrintToPdf(1, 1);
    ui::Action(*form, "PreviewButton")->trigger();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(ui::PreviewBox(*form)->isVisible());
    EXPECT_GT(PdfPages(pdf), 1);
    ui::Action(*form, "PreviewButton")->trigger();
}

TEST_F(PrintWindow, SavesThePageUnderItsTitleMadeSafe)
{
    QDir().mkpath(m_program);
    const QString page = m_program + QStringLiteral("notes.htm");
    ASSERT_TRUE(testsupport::WriteFile(
        page, QByteArrayLiteral("<html><head><title>Psalm 119: why?</title></head>\r\n"
                                "<body><p>Thy word is a lamp <img src=\"pics\\lamp.png\"></p></body></html>\r\n")));
    Open();
    form->Reader().Go(QStringLiteral("file ") + page + QStringLiteral(" $$$") + page);
    ASSERT_EQ(ui::MainView(*form)->Browser->DocumentTitle(), QStringLiteral("Psalm 119: why?"));
    // Taken before saving, to be compared with the contents of the file later.
    const QStringList source = form->Reader().Session().PageSource;
    ASSERT_FALSE(source.isEmpty());

    const QString startFolder = form->Reader().Session().Settings.SaveDirectory;
    QString offeredFolder, offeredName;
    const QString target = m_dir.filePath(QStringLiteral("saved/page.htm"));
    QDir().mkpath(m_dir.filePath(QStringLiteral("saved")));
    // Records what the dialog was offered but answers with a path of its own, so the proposed name
    // and the file written are checked separately.
    form->Dialogs().AskSaveFile = [&](const QString& folder, const QString& name) {
        offeredFolder = folder;
        offeredName = name;
        return target;
    };
    ui::Action(*form, "miSave")->trigger();
    // The colon and the question mark are dropped, the blanks stay, and ".htm" is added: "Psalm
    // 119: why?" becomes "Psalm 119 why.htm".
    EXPECT_EQ(offeredName, QStringLiteral("Psalm 119 why.htm"));
    // fromNativeSeparators() converts backslashes only where they are the native separator, so the
    // replace covers the other platforms.
    EXPECT_EQ(offeredFolder, QDir::fromNativeSeparators(startFolder).replace(QLatin1Char('\\'), QLatin1Char('/')));

    const QByteArray bytes = testsupport::ReadFile(target);
    // Must come first, since the code below skips two bytes and subtracts 2 from the size.
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes.left(2), QByteArrayLiteral("\xFF\xFE"));
    // Skips the two bytes of the mark and halves the rest, because the length is counted in 16-bit
    // units.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // Joining puts a line break between the lines only; the extra one at the end shows that the
    // last line is ended as well.
    EXPECT_EQ(text, source.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // the page as it was loaded: the picture keeps its relative path
    EXPECT_TRUE(text.contains(QStringLiteral("pics\\lamp.png")));
    // the next dialog starts in the folder of this file
    EXPECT_EQ(form->Reader().Session().Settings.SaveDirectory, m_dir.filePath(QStringLiteral("saved/")));

    // a cancelled dialog writes nothing and keeps the folder
    QFile::remove(target);
    // An empty path is how the dialog function reports a cancel.
    form->Dialogs().AskSaveFile = [](const QString&, const QString&) { return QString(); };
    QTest::keyClick(ui::MainView(*form)->Browser, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(form->Reader().Session().Settings.SaveDirectory, m_dir.filePath(QStringLiteral("saved/")));
}
