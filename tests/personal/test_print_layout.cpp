// The arithmetic of printing and the preview: where the pages of a printed document
// begin, the paper in the preview area, zoom about a click, the keys of the open
// preview and the name a saved page is offered under.
#include "personal/print_layout.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

using namespace personal;

namespace {

TEST(PageStarts, StretchesThatFitAreNeverCut)
{
    struct Case {
        const char* what;
        QList<TPrintStretch> stretches;
        double pageHeight;
        QList<double> starts;
    };
    const Case cases[] = {
        {"nothing to print", {}, 100, {}},
        {"a page that is too low for anything", {{0, 10, {}}}, 0, {}},
        // the room after the last stretch is no page, however large the document is
        {"one page", {{5, 40, {20}}, {40, 90, {60}}}, 100, {5}},
        {"a stretch that just fills the page", {{0, 50, {}}, {50, 100, {}}}, 100, {0}},
        // the stretch that would cross the bottom begins the next page, whole
        {"moved whole", {{0, 60, {30}}, {60, 120, {90}}, {120, 150, {}}}, 100, {0, 60}},
        // a gap before a stretch is left on the page before
        {"gap left behind", {{0, 70, {}}, {80, 130, {}}}, 100, {0, 80}},
        // taller than a page: the rest of the page is filled, cut at the last line that fits
        {"tall stretch cut at its lines", {{0, 40, {}}, {40, 280, {90, 130, 170, 210, 250}}}, 100, {0, 90, 170, 250}},
        // no line of the tall stretch fits on the page it begins on: it begins the next
        {"tall stretch without a cut on its page", {{0, 90, {}}, {90, 250, {200}}}, 100, {0, 90, 190}},
        // one line taller than a page: cut through it, a page at a time
        {"a line taller than a page", {{0, 250, {}}}, 100, {0, 100, 200}},
        {"stretch after a tall one", {{0, 150, {80}}, {150, 190, {}}}, 100, {0, 80, 150}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageStarts(c.stretches, c.pageHeight), c.starts) << c.what;
}

TEST(PageStarts, EveryStretchThatFitsLiesOnOnePage)
{
    // verses of uneven heights: a page may begin only between them
    QList<TPrintStretch> verses;
    double y = 12;
    for (int v = 0; v < 200; ++v) {
        TPrintStretch s;
        s.Top = y;
        const int lines = 1 + (v * 7) % 5;
        for (int l = 1; l < lines; ++l)
            s.Cuts.append(y + l * 17.5);
        s.Bottom = y + lines * 17.5;
        y = s.Bottom + (v % 3 == 0 ? 4 : 0);
        verses.append(s);
    }
    const QList<double> starts = PageStarts(verses, 700);
    ASSERT_GT(starts.size(), 5);
    EXPECT_LE(verses.constLast().Bottom - starts.constLast(), 700);
    for (qsizetype p = 1; p < starts.size(); ++p) {
        EXPECT_GT(starts[p], starts[p - 1]);
        for (const TPrintStretch& s : verses)
            EXPECT_FALSE(s.Top < starts[p] && starts[p] < s.Bottom) << "page " << p << " begins inside a verse";
        // each page is filled: the stretch that begins the next page did not fit
        const auto next =
            std::find_if(verses.begin(), verses.end(), [&](const TPrintStretch& s) { return s.Top == starts[p]; });
        ASSERT_NE(next, verses.end());
        EXPECT_GT(next->Bottom - starts[p - 1], 700);
    }
}

TEST(PageStarts, PageNumbers)
{
    EXPECT_EQ(PageNumberText(1, 1), QStringLiteral("1 / 1"));
    EXPECT_EQ(PageNumberText(3, 12), QStringLiteral("3 / 12"));
}

// A4 at 96 dots per inch; the same paper at 300 by 150 dots per inch, where swapping
// the axes' resolutions shows.
const TPaperMetrics kA4 = {96, 96, QSize(794, 1123), QPoint(76, 76)};
const TPaperMetrics kA4Uneven = {300, 150, QSize(2480, 1754), QPoint(236, 118)};

struct GeometryCase {
    const char* what;
    TPaperMetrics paper;
    QSize box;
    QSize client;
    bool fitHeight;
    double zoom;
    QSize paperSize;
    QSize surround;
    QPoint paperAt;
    bool scrollBars;
};

class PreviewGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PreviewGeometryTest, LaysThePaperOut)
{
    const GeometryCase& c = GetParam();
    const TPreviewGeometry g = PreviewGeometry(c.box, c.client, 96, c.paper, c.fitHeight, c.zoom);
    EXPECT_EQ(g.Paper, c.paperSize);
    EXPECT_EQ(g.Surround, c.surround);
    EXPECT_EQ(g.PaperAt, c.paperAt);
    EXPECT_EQ(g.ScrollBars, c.scrollBars);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewGeometryTest,
    ::testing::Values(
        // the height fills the area less 20 pixels; across, the paper is centred
        GeometryCase{"fit", kA4, {800, 600}, {800, 600}, true, 1.0, {410, 580}, {799, 600}, {194, 10}, false},
        // a zoom is ignored while the height is fitted
        GeometryCase{
            "fit ignores zoom", kA4, {800, 600}, {800, 600}, true, 3.0, {410, 580}, {799, 600}, {194, 10}, false},
        // larger than the area: 10 pixels from the corner, both scroll bars
        GeometryCase{"large", kA4, {400, 300}, {400, 300}, false, 1.0, {794, 1123}, {814, 1143}, {10, 10}, true},
        // smaller than the area: centred both ways (halves truncated), no scroll bars
        GeometryCase{"small", kA4, {800, 600}, {800, 600}, false, 0.25, {199, 281}, {799, 599}, {300, 159}, false},
        // each axis with its own resolution
        GeometryCase{
            "uneven dots", kA4Uneven, {400, 300}, {400, 300}, false, 1.0, {794, 1123}, {814, 1143}, {10, 10}, true},
        // too narrow only: still both scroll bars; the height is centred
        GeometryCase{"narrow", kA4, {300, 1400}, {300, 1400}, false, 1.0, {794, 1123}, {814, 1399}, {10, 138}, true}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(PreviewGeometry, FittedScaleBecomesTheZoom)
{
    const TPreviewGeometry g = PreviewGeometry({800, 600}, {800, 600}, 96, kA4, true, 1.0);
    EXPECT_NEAR(g.Scale, 580.0 / 1123.0, 1e-9);
    // a different screen resolution changes the scale, not the paper on screen
    const TPreviewGeometry hi = PreviewGeometry({800, 600}, {800, 600}, 192, kA4, true, 1.0);
    EXPECT_EQ(hi.Paper.height(), 580);
    EXPECT_NEAR(hi.Scale, g.Scale / 2, 1e-9);
}

TEST(PreviewZoom, StopsAtItsBounds)
{
    double zoom = 1.0;
    for (int click = 0; click < 8; ++click)
        zoom = ZoomedIn(zoom);
    EXPECT_NEAR(zoom, std::pow(1.5, 8), 1e-9);  // about 25.6
    EXPECT_DOUBLE_EQ(ZoomedIn(zoom), zoom);

    zoom = 1.0;
    for (int click = 0; click < 6; ++click)
        zoom = ZoomedOut(zoom);
    EXPECT_NEAR(zoom, std::pow(1.5, -6), 1e-9);  // about 0.088
    EXPECT_DOUBLE_EQ(ZoomedOut(zoom), zoom);
}

TEST(PreviewZoom, ClickedPointGoesToTheMiddle)
{
    // the point half way across and a quarter down the old paper
    EXPECT_EQ(ScrollAfterZoom({100, 100}, {200, 400}, {300, 600}, {100, 50}), QPoint(150 - 50, 150 - 25));
    // an odd box halves with truncation
    EXPECT_EQ(ScrollAfterZoom({0, 400}, {200, 400}, {300, 600}, {101, 51}), QPoint(-50, 600 - 25));
}

struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    TPreviewKey expected;
};

TEST(PreviewKeys, KeysOfTheOpenPreview)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    const KeyCase cases[] = {
        {Qt::Key_PageDown, none, TPreviewKey::NextPage},
        {Qt::Key_X, ctrl, TPreviewKey::NextPage},
        {Qt::Key_PageUp, none, TPreviewKey::PrevPage},
        {Qt::Key_Z, ctrl, TPreviewKey::PrevPage},
        {Qt::Key_Home, none, TPreviewKey::Top},
        {Qt::Key_End, none, TPreviewKey::Bottom},
        {Qt::Key_Up, none, TPreviewKey::Up},
        {Qt::Key_Down, none, TPreviewKey::Down},
        {Qt::Key_Left, none, TPreviewKey::Left},
        {Qt::Key_Right, none, TPreviewKey::Right},
        {Qt::Key_V, ctrl, TPreviewKey::Close},
        {Qt::Key_Escape, none, TPreviewKey::Close},
        {Qt::Key_P, ctrl, TPreviewKey::Print},
        // Ctrl alone: with Shift or Alt the letters do nothing
        {Qt::Key_X, ctrl | Qt::ShiftModifier, TPreviewKey::None},
        {Qt::Key_P, ctrl | Qt::AltModifier, TPreviewKey::None},
        // the keypad flag does not count
        {Qt::Key_V, ctrl | Qt::KeypadModifier, TPreviewKey::Close},
        // the letters alone, and other Ctrl keys, do nothing
        {Qt::Key_V, none, TPreviewKey::None},
        {Qt::Key_P, none, TPreviewKey::None},
        {Qt::Key_W, ctrl, TPreviewKey::None},
        {Qt::Key_F11, none, TPreviewKey::None},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(PreviewKeyOf(c.key, c.modifiers), c.expected)
            << "key " << std::hex << c.key << " modifiers " << c.modifiers.toInt();
}

TEST(PreviewKeys, PagingStopsAtBothEnds)
{
    struct Case {
        TPreviewKey key;
        int page, count, expected;
    };
    const Case cases[] = {
        {TPreviewKey::NextPage, 0, 3, 1}, {TPreviewKey::NextPage, 2, 3, 2}, {TPreviewKey::PrevPage, 2, 3, 1},
        {TPreviewKey::PrevPage, 0, 3, 0}, {TPreviewKey::NextPage, 0, 0, 0},  // an empty document: no page
        {TPreviewKey::PrevPage, 0, 0, 0}, {TPreviewKey::Top, 1, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageAfter(c.key, c.page, c.count), c.expected) << c.page << " of " << c.count;
}

TEST(PreviewKeys, ScrollingStaysInTheRange)
{
    struct Case {
        TPreviewKey key;
        int position, max, expected;
    };
    const Case cases[] = {
        {TPreviewKey::Up, 51, 500, 1},    {TPreviewKey::Up, 50, 500, 0},      {TPreviewKey::Left, 30, 500, 0},
        {TPreviewKey::Down, 10, 500, 60}, {TPreviewKey::Down, 480, 500, 500}, {TPreviewKey::Right, 450, 500, 500},
        {TPreviewKey::Top, 300, 500, 0},  {TPreviewKey::Bottom, 3, 500, 500}, {TPreviewKey::NextPage, 7, 500, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollAfter(c.key, c.position, c.max), c.expected) << c.position << " of " << c.max;
}

TEST(SaveFileName, TitleMadeSafe)
{
    const struct {
        QString title, expected;
    } cases[] = {
        {QStringLiteral("KJV Genesis 1:1?"), QStringLiteral("KJV Genesis 1 1.htm")},
        {QStringLiteral("What? Who: \"me\"*"), QStringLiteral("What Who me.htm")},
        {QStringLiteral("a/b\\c"), QStringLiteral("a b c.htm")},
        // a title in another script keeps its letters
        {QStringLiteral("\u03A8\u03B1\u03BB\u03BC\u03BF\u03AF 119: 1"),
         QStringLiteral("\u03A8\u03B1\u03BB\u03BC\u03BF\u03AF 119 1.htm")},
        {QString(), QStringLiteral(".htm")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveFileName(c.title), c.expected) << c.title.toStdString();
}

}  // namespace
