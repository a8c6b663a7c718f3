// The print preview page built alone: a long chapter rendered into pages, paging with
// the keys, zooming with the mouse, and where the paper sits in the box.
#include "personal/widgets/print_preview.h"

#include "personal/widgets/print_pages.h"

#include "engine/bible.h"
#include "tests/support/test_support.h"

#include <QFrame>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

using namespace personal;

namespace {

// Margins of 20 mm on paper of 210 by 297 mm leave 170 by 257 mm for the text, and PreviewPages
// breaks the pages to fit that area.
QPageLayout A4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                       QPageLayout::Millimeter);
}

// The pages of Psalm 119 of the Bible with Strong's numbers, one paragraph per verse.
platform::TPreviewPages LongChapterPages()
{
    // The Bible is read from the shared data directory, so a test must pass LV_REQUIRE_SHARED_DATA
    // before it calls this.
    engine::TBible bible;
    bible.LoadIniFile(testsupport::SharedProgramDir() + QLatin1Char('/') + testsupport::StrongsBible() +
                      QStringLiteral("/setup.ini"));
    // Books are counted from 1, which makes 19 the Psalms.
    bible.OpenChapter(19, 119);
    QString html = QStringLiteral("<html><body>");
    for (const QString& verse : bible.Lines)
        html += QStringLiteral("<p>") + verse + QStringLiteral("</p>");
    html += QStringLiteral("</body></html>");
    // The view is destroyed on return while the pages are drawn later, so the result must not
    // refer back to it.
    platform::THtmlView view;
    view.LoadText(html);
    return PreviewPages(view, A4());
}

// The pages of a short page.
platform::TPreviewPages ShortPages(const QString& text)
{
    platform::THtmlView view;
    view.LoadText(text);
    return PreviewPages(view, A4());
}

// Pixels of the page drawn in the paint box that are not white.
int InkedPixels(QWidget* box)
{
    // The widget is rendered into an image of its own, so whatever covers it on the screen does
    // not matter.
    const QImage image = box->grab().toImage();
    // Lightness runs from 0 to 255, and values from 200 up count as paper, which leaves out the
    // faint edges of smoothed letters. Each comparison adds 0 or 1.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += QColor(image.pixel(x, y)).lightness() < 200;
    return inked;
}

class PrintPreviewTest : public ::testing::Test {
protected:
    TPrintPreview preview;
    // The expected numbers below rest on this size: half a box is 400 by 300, and the panel around
    // a small paper is 799 by 599. A test that resizes the preview has to work out its own.
    void SetUp() override
    {
        preview.resize(800, 600);
        preview.show();
    }
};

TEST_F(PrintPreviewTest, LongChapterPagesStopAtBothEnds)
{
    LV_REQUIRE_SHARED_DATA();
    preview.SetPages(LongChapterPages());
    ASSERT_GT(preview.PageCount(), 1);
    // opens on page 0 with the whole paper height visible
    EXPECT_EQ(preview.PreviewPage(), 0);
    EXPECT_TRUE(preview.PreviewFitHeight());
    // The paper keeps 10 pixels free above and below, hence the 20 here and the top at 10.
    EXPECT_EQ(preview.PagePanel->height() + 20, preview.viewport()->height());
    EXPECT_EQ(preview.PagePanel->y(), 10);

    // Three presses more than there are pages push against the last page, where the index must
    // stay at PageCount() - 1. The loop with Page Up does the same at page 0.
    for (int k = 0; k < preview.PageCount() + 3; ++k)
        preview.KeyDown(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(preview.PreviewPage(), preview.PageCount() - 1);
    // Ctrl+Z goes one page back and Ctrl+X one page forward, just as Page Up and Page Down do.
    preview.KeyDown(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(preview.PreviewPage(), preview.PageCount() - 2);
    for (int k = 0; k < preview.PageCount() + 3; ++k)
        preview.KeyDown(Qt::Key_PageUp, Qt::NoModifier);
    EXPECT_EQ(preview.PreviewPage(), 0);
    preview.KeyDown(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(preview.PreviewPage(), 1);

    // new pages (a new opening) start again at page 0, fitted
    preview.SetPreviewZoom(2.0);
    // The preview is on page 1 at zoom 2.0 by now, so the two checks that follow can only hold if
    // SetPages resets both.
    preview.SetPages(LongChapterPages());
    EXPECT_EQ(preview.PreviewPage(), 0);
    EXPECT_TRUE(preview.PreviewFitHeight());
}

TEST_F(PrintPreviewTest, ZoomStopsAfterEightLeftAndSixRightClicks)
{
    preview.SetPages(ShortPages(QStringLiteral("<p>In the beginning</p>")));
    preview.SetPreviewZoom(1.0);
    const auto click = [this](Qt::MouseButton button) { QTest::mouseClick(preview.PB1, button, {}, QPoint(5, 5)); };
    for (int k = 0; k < 8; ++k)
        click(Qt::LeftButton);
    // Each left click multiplies the zoom by 1.5, so eight of them give about 25.63, and the ninth
    // must change nothing. The tolerance absorbs the rounding of repeated multiplication against a
    // single pow.
    EXPECT_NEAR(preview.PreviewZoom(), std::pow(1.5, 8), 1e-9);
    EXPECT_FALSE(preview.PreviewFitHeight());
    click(Qt::LeftButton);
    EXPECT_NEAR(preview.PreviewZoom(), std::pow(1.5, 8), 1e-9);

    preview.SetPreviewZoom(1.0);
    for (int k = 0; k < 6; ++k)
        click(Qt::RightButton);
    // Each right click divides by 1.5, and six of them from 1.0 end at about 0.088.
    EXPECT_NEAR(preview.PreviewZoom(), std::pow(1.5, -6), 1e-9);
    click(Qt::RightButton);
    EXPECT_NEAR(preview.PreviewZoom(), std::pow(1.5, -6), 1e-9);
}

TEST_F(PrintPreviewTest, ClickedPointMovesToTheMiddle)
{
    preview.SetPages(ShortPages(QStringLiteral("<p>In the beginning</p>")));
    preview.SetPreviewZoom(1.0);
    // The size has to be taken before the click, because the click resizes the panel.
    const QSize before = preview.PagePanel->size();
    const QPoint at(before.width() / 2, before.height() / 2);
    QTest::mouseClick(preview.PB1, Qt::LeftButton, {}, at);
    const QSize after = preview.PagePanel->size();
    EXPECT_EQ(after.width(), int(std::lround(before.width() * 1.5)));
    // the box is 800 by 600: the clicked point lands half a box from the scroll position
    EXPECT_EQ(preview.horizontalScrollBar()->value(),
              int(std::lround(after.width() * (float(at.x()) / float(before.width())))) - 400);
    EXPECT_EQ(preview.verticalScrollBar()->value(),
              int(std::lround(after.height() * (float(at.y()) / float(before.height())))) - 300);
}

TEST_F(PrintPreviewTest, SmallPaperIsCentredLargePaperScrolls)
{
    preview.SetPages(ShortPages(QStringLiteral("<p>In the beginning</p>")));
    preview.SetPreviewZoom(0.25);
    const QSize paper = preview.PagePanel->size();
    EXPECT_EQ(preview.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(preview.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(preview.ContainPanel->size(), QSize(799, 599));
    // A paper 200 wide would stand at 399 - 100 = 299, as both halves are whole numbers.
    EXPECT_EQ(preview.PagePanel->pos(), QPoint(799 / 2 - paper.width() / 2, 599 / 2 - paper.height() / 2));

    preview.SetPreviewZoom(1.5);
    EXPECT_EQ(preview.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(preview.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(preview.PagePanel->pos(), QPoint(10, 10));
    // The border of 10 pixels on every side belongs to the scrolled panel, so it stays reachable
    // at the ends of the scroll range.
    EXPECT_EQ(preview.ContainPanel->size(), preview.PagePanel->size() + QSize(20, 20));

    // the arrows and Home/End move within the scroll range
    preview.KeyDown(Qt::Key_End, Qt::NoModifier);
    EXPECT_EQ(preview.verticalScrollBar()->value(), preview.verticalScrollBar()->maximum());
    preview.KeyDown(Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(preview.verticalScrollBar()->value(), preview.verticalScrollBar()->maximum() - 50);
    preview.KeyDown(Qt::Key_Home, Qt::NoModifier);
    EXPECT_EQ(preview.verticalScrollBar()->value(), 0);
    preview.KeyDown(Qt::Key_Right, Qt::NoModifier);
    // An arrow key moves 50 pixels. The value also shows that End, Up and Home left the horizontal
    // position at 0.
    EXPECT_EQ(preview.horizontalScrollBar()->value(), 50);
}

TEST_F(PrintPreviewTest, WindowResizeKeepsAClickedZoomAndRefitsOtherwise)
{
    preview.SetPages(ShortPages(QStringLiteral("<p>In the beginning</p>")));
    preview.resize(800, 400);
    // The page is still fitted after SetPages, so the resize alone changes the paper height to
    // 380.
    EXPECT_EQ(preview.PagePanel->height(), 400 - 20);
    // A click on the page ends the fitting, and from here a resize must leave both zoom and paper
    // size alone.
    QTest::mouseClick(preview.PB1, Qt::RightButton, {}, QPoint(5, 5));
    const double zoom = preview.PreviewZoom();
    const QSize paper = preview.PagePanel->size();
    preview.resize(900, 700);
    EXPECT_DOUBLE_EQ(preview.PreviewZoom(), zoom);
    EXPECT_EQ(preview.PagePanel->size(), paper);
}

TEST_F(PrintPreviewTest, DrawsThePageAndNothingForAnEmptyDocument)
{
    // Large type keeps strokes dark enough to be counted after the page is shrunk to the height of
    // the box.
    preview.SetPages(ShortPages(QStringLiteral("<p style='font-size:40pt'>In the beginning God created</p>")));
    ASSERT_EQ(preview.PageCount(), 1);
    EXPECT_GT(InkedPixels(preview.PB1), 0);

    preview.SetPages(ShortPages(QString()));
    EXPECT_EQ(preview.PageCount(), 0);
    EXPECT_EQ(InkedPixels(preview.PB1), 0);
    // With no pages, PageCount() - 1 is -1, and the page index must not follow it there.
    preview.KeyDown(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(preview.PreviewPage(), 0);
}

TEST_F(PrintPreviewTest, CloseAndPrintKeysGoToTheWindow)
{
    QSignalSpy close(&preview, &TPrintPreview::closeRequested);
    QSignalSpy print(&preview, &TPrintPreview::printRequested);
    preview.KeyDown(Qt::Key_V, Qt::ControlModifier);
    preview.KeyDown(Qt::Key_Escape, Qt::NoModifier);
    preview.KeyDown(Qt::Key_P, Qt::ControlModifier);
    // P without Ctrl must not print, so three of these four keys send a signal: two close and one
    // prints.
    preview.KeyDown(Qt::Key_P, Qt::NoModifier);
    EXPECT_EQ(close.count(), 2);
    EXPECT_EQ(print.count(), 1);
}

}  // namespace
