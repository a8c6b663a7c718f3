// The pages about the open module and the About text.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "engine/bible_descriptor.h"
#include "prefs/info_pages.h"
#include "tests/support/test_support.h"

using namespace prefs;

namespace {

engine::TBibleDescriptor Module(int books)
{
    engine::TBibleDescriptor d;
    d.BibleName = QStringLiteral("Tiny Bible");
    d.BookQty = books;
    for (int n = 1; n <= books; ++n) {
        d.FullName[n] = QStringLiteral("Book %1").arg(n);
        d.ShortNames[n] = QStringLiteral("B%1 Bk%1").arg(n);
    }
    return d;
}

}  // namespace

TEST(BookNamesPage, OneBoldLinePerBookAfterTheModulesName)
{
    const QString page = BookNamesPage(Module(66));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<body bgcolor=#deeff7>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<h2>Tiny Bible</h2>")));
    // Each book line ends with a break and CR LF, which gives 66; the extra one is the tail of the
    // closing "<br><br><br>\r\n", where only the last break is followed by a line end.
    EXPECT_EQ(page.count(QStringLiteral("<br>\r\n")), 66 + 1);
    EXPECT_EQ(page.count(QStringLiteral("<b>")), 66);
    EXPECT_TRUE(page.contains(QStringLiteral("<b>Book 1:</b> B1 Bk1<br>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<b>Book 66:</b> B66 Bk66<br>")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("<br><br><br>\r\n")));
}

TEST(CopyrightPlan, ShowsTheModulesPageOrSaysWhyNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder names end in "/" because the file names are appended to them directly.
    const QString withPage = dir.filePath(QStringLiteral("with/"));
    const QString upperCase = dir.filePath(QStringLiteral("upper/"));
    const QString without = dir.filePath(QStringLiteral("without/"));
    ASSERT_TRUE(testsupport::WriteFile(withPage + QStringLiteral("copyright.htm"), "<p>(c)</p>"));
    // Only the upper-case name exists here, so on a case-sensitive file system the plan has to
    // find the page regardless of case and report the name as it is on disk.
    ASSERT_TRUE(testsupport::WriteFile(upperCase + QStringLiteral("COPYRIGHT.HTM"), "<p>(c)</p>"));
    // This folder gets no page, so it is made by hand; an existing folder without the page is the
    // case wanted, not a missing folder.
    ASSERT_TRUE(QDir().mkpath(without));
    const QString hint = QStringLiteral("Genesis 1 - public domain");
    const QString notFound = QStringLiteral("File not found: %s");

    // A plan either carries a Message alone, or a Caption together with a File; the fields not in
    // use are expected to be empty.
    struct Case {
        QString path, copyright;
        QString message, caption, file;
    };
    const Case cases[] = {
        {withPage, QStringLiteral("Someone 1999"), QString(), QStringLiteral("Copyright (c) Someone 1999"),
         withPage + QStringLiteral("copyright.htm")},
        {upperCase, QStringLiteral("Someone"), QString(), QStringLiteral("Copyright (c) Someone"),
         upperCase + QStringLiteral("COPYRIGHT.HTM")},
        {without, QStringLiteral("Someone"),
         QStringLiteral("File not found: ") + QDir::toNativeSeparators(without + QStringLiteral("copyright.htm")),
         QString(), QString()},
        // no copyright: the button's hint, even where a page lies
        {withPage, QString(), hint, QString(), QString()},
    };
    for (const Case& c : cases) {
        engine::TBibleDescriptor d = Module(1);
        d.Path = c.path;
        d.Copyright = c.copyright;
        const TCopyrightPlan plan = CopyrightPlan(d, hint, notFound);
        EXPECT_EQ(plan.Message, c.message) << c.path.toStdString();
        EXPECT_EQ(plan.Caption, c.caption) << c.path.toStdString();
        // Both paths are cleaned first, so a doubled slash at the join makes no difference, while
        // an empty File still only equals an empty one.
        EXPECT_EQ(QDir::cleanPath(plan.File), QDir::cleanPath(c.file)) << c.path.toStdString();
    }
}

TEST(AboutText, NamesTheProgramItsVersionAndLicence)
{
    const QString text = AboutText(ProgramVersion(), QStringLiteral("A Bible reader."), QStringLiteral("Free."));
    // The version passed in must follow the program's name directly after one blank.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Lumenvera ") + ProgramVersion()));
    EXPECT_TRUE(text.contains(QStringLiteral("A Bible reader.")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Free.")));
    // no terms named: the text ends with the description
    EXPECT_TRUE(AboutText(ProgramVersion(), QStringLiteral("A Bible reader."), QString())
                    .endsWith(QStringLiteral("A Bible reader.")));
    // the version comes from the build, not a placeholder
    EXPECT_NE(ProgramVersion(), QStringLiteral("0.0.0"));
    EXPECT_FALSE(ProgramVersion().isEmpty());
}
