// The pages of a printed chapter page, as printing, the preview and the command line's
// PDF make them: no page after the text, a header on every page, no verse cut in two.
#include "personal/widgets/print_pages.h"

#include "shell/compose_chapter.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cctype>
#include <string>

using namespace personal;

namespace {

QPageLayout A4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                       QPageLayout::Millimeter);
}

const QString kPassage = QStringLiteral("Psalms 119");

// A chapter page in the shape the window composes it: the heading, the verses between
// two rules, each verse ended by a line break (one column) or a table of two cells
// (the parallel column), and after the chapter the room the screen keeps for scrolling
// its last verse up. Verses are one to several lines long, some with a line break.
QString ChapterPage(int verses, bool twoColumns)
{
    QString text = QStringLiteral("<hr/>\r\n");
    for (int v = 1; v <= verses; ++v) {
        const QString words = QStringLiteral("and the word of the verse %1 ").arg(v).repeated(2 + (v * 5) % 14);
        // every tenth verse has a line of its own at its head, as the sections of a psalm
        const QString head = v % 10 == 0 ? QStringLiteral("SECTION %1.<BR>").arg(v / 10) : QString();
        const QString verse =
            QStringLiteral("<a name=\"%1\">%1 <F>%2%3</F>").arg(QString::number(v), head, words.trimmed());
        if (twoColumns)
            text += QStringLiteral(
                        "<table width=100% border=0 cellspacing=3 cellpadding=0><tr><td valign=top "
                        "width=50%>") +
                    verse + QStringLiteral("</td><td valign=top width=50%><F>") + words.toUpper() +
                    QStringLiteral("</F></td></tr></table><p>\r\n");
        else
            text += QStringLiteral("\r\n") + verse + QStringLiteral("<BR>");
    }
    text += QStringLiteral("\r\n<hr/>");
    QString page = shell::BuiltInPageTemplate;
    page.replace(QStringLiteral("%HEAD%"), kPassage).replace(QStringLiteral("%TEXT%"), text);
    return QStringLiteral("<title>") + kPassage + QStringLiteral("</title>") + page;
}

// Pixels of a rectangle of a preview page, drawn at its resolution, that are not white.
int Ink(const platform::TPreviewPages& pages, int page, const QRect& area)
{
    QImage image(pages.PaperSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(pages.PrintableOffset);
    painter.drawPicture(0, 0, pages.Pages.at(page));
    painter.end();
    const QRect inside = area.translated(pages.PrintableOffset).intersected(image.rect());
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += QColor(image.pixel(x, y)).lightness() < 200;
    return ink;
}

struct PageCase {
    const char* what;
    int verses;
    bool twoColumns;
    int pages;  // 0: more than one
};

const PageCase kPageCases[] = {
    // the text fits on one page; with the room the screen keeps after it, it would not
    {"short", 8, false, 1},
    {"short with the parallel column", 3, true, 1},
    {"long", 176, false, 0},
    {"long with the parallel column", 40, true, 0},
};

class PrintPagesTest : public ::testing::TestWithParam<PageCase> {
protected:
    platform::THtmlView view;
    void SetUp() override { view.LoadText(ChapterPage(GetParam().verses, GetParam().twoColumns)); }
};

TEST_P(PrintPagesTest, EveryPageHasItsHeaderAndTextAndNoneFollows)
{
    const PageCase& c = GetParam();
    const platform::TPreviewPages preview = PreviewPages(view, A4());
    if (c.pages > 0)
        EXPECT_EQ(preview.PageCount(), c.pages);
    else
        EXPECT_GT(preview.PageCount(), 2);

    const QRectF content = A4().paintRectPoints();
    const QSizeF printable(content.width() * preview.ResolutionX / 72.0, content.height() * preview.ResolutionY / 72.0);
    const TPrintedPages pages(view, printable);
    EXPECT_EQ(pages.PageCount(), preview.PageCount());
    EXPECT_EQ(pages.Passage(), kPassage);
    const int width = int(printable.width());
    const int header = int(pages.HeaderHeight());
    for (int p = 0; p < preview.PageCount(); ++p) {
        SCOPED_TRACE(p);
        // the header's passage at the left and the page number at the right
        EXPECT_GT(Ink(preview, p, QRect(0, 0, width / 3, header)), 0);
        EXPECT_GT(Ink(preview, p, QRect(width * 2 / 3, 0, width - width * 2 / 3, header)), 0);
        // text on every page, the last too: the text ends on it
        EXPECT_GT(Ink(preview, p, QRect(0, header, width, int(printable.height()) - header)), 0);
    }
    ASSERT_FALSE(pages.Stretches().isEmpty());
    EXPECT_LE(pages.Stretches().constLast().Bottom, pages.PageBottom(pages.PageCount() - 1));
}

TEST_P(PrintPagesTest, PrintedFileHasThePagesOfTheText)
{
    const PageCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(PrintView(view, printer));
    // the pages the printer's resolution makes of the text, each a page of the file
    const TPrintedPages pages(view, printer.pageRect(QPrinter::DevicePixel).size(), &printer);
    const int inFile = testsupport::PdfPageCount(file);
    EXPECT_EQ(inFile, pages.PageCount());
    if (c.pages > 0)
        EXPECT_EQ(inFile, c.pages);
    else
        EXPECT_GT(inFile, 2);
}

TEST_P(PrintPagesTest, NoVerseIsCutInTwo)
{
    const PageCase& c = GetParam();
    const QRectF content = A4().paintRectPoints();
    const TPrintedPages pages(view, QSizeF(content.width() * 96 / 72.0, content.height() * 96 / 72.0));
    // the heading and each verse are stretches of their own; the rules and the room
    // after the chapter are none
    ASSERT_EQ(pages.Stretches().size(), c.verses + 1);
    for (int p = 1; p < pages.PageCount(); ++p) {
        const double start = pages.Starts().at(p);
        for (int v = 1; v <= c.verses; ++v) {
            const TPrintStretch& s = pages.Stretches().at(v);
            EXPECT_FALSE(s.Top < start && start < s.Bottom) << "page " << p + 1 << " begins inside verse " << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintPagesTest, ::testing::ValuesIn(kPageCases),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(PrintPages, EmptyPageHasNoPage)
{
    platform::THtmlView view;
    view.LoadText(QString());
    EXPECT_EQ(PreviewPages(view, A4()).PageCount(), 0);
    // the room after a chapter alone is no page either
    view.LoadText(QStringLiteral("<A NAME=\"end\"><BR><BR><BR><BR><BR><BR>"));
    EXPECT_EQ(PreviewPages(view, A4()).PageCount(), 0);
}

}  // namespace
