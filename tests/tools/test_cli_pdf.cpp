// lumenvera-cli pdf: the chapter page printed to a PDF file without a display, with
// and without the parallel column, and the arguments it refuses.
#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Runs "lumenvera-cli --program-path <shared> ARGS" with no display at all; "kjv" and
// "web" stand for the Bibles with and without Strong's numbers.
TCliRun RunWithoutDisplay(QStringList args)
{
    for (QString& a : args) {
        if (a == QLatin1String("kjv"))
            a = testsupport::StrongsBible();
        else if (a == QLatin1String("web"))
            a = testsupport::PlainBible();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    return RunCli(args, &env);
}

// The text of a PDF file with its blanks and line breaks made single blanks.
QString PdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// The text of one page (from 1) of a PDF file in the order it was drawn, blanks and
// line breaks made single blanks.
QString PdfPageText(const QString& file, int page)
{
    QProcess p;
    const QString number = QString::number(page);
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), number, QStringLiteral("-l"),
                                          number, file, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

bool HavePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

}  // namespace

TEST(CliPdf, WritesTheChapterPageWithoutADisplay)
{
    LV_REQUIRE_SHARED_DATA();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* what;
        QStringList extra;
        bool parallel;
    };
    const Case cases[] = {
        {"alone", {}, false},
        {"with the parallel column", {QStringLiteral("--parallel"), QStringLiteral("web")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(c.parallel));
        const TCliRun r = RunWithoutDisplay(
            QStringList{QStringLiteral("pdf"), QStringLiteral("kjv"), QStringLiteral("Ps 119"), pdf} + c.extra);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(pdf)) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("119"))) << r.out.toStdString();
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5) == "%PDF-");
        if (!HavePdfToText())
            continue;
        const QString text = PdfText(pdf);
        // the first and the last verse of the chapter: every page is there
        EXPECT_TRUE(text.contains(QStringLiteral("Blessed are the undefiled in the way")))
            << text.left(300).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("I have gone astray like a lost sheep")));
        // the second column holds the other translation
        EXPECT_EQ(text.contains(QStringLiteral("Blessed are those whose")), c.parallel);
    }
}

TEST(CliPdf, PagesEndWithTheTextEachUnderItsHeader)
{
    LV_REQUIRE_SHARED_DATA();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* what;
        QString reference;
        QStringList extra;
        int pages;  // 0: more than two
    };
    const QStringList parallel = {QStringLiteral("--parallel"), QStringLiteral("web")};
    // the short chapters fill most of a page: the room the screen keeps after the
    // chapter would reach onto a second
    const Case cases[] = {
        {"short", QStringLiteral("Ps 8"), {}, 1},
        {"short with the parallel column", QStringLiteral("Ps 23"), parallel, 1},
        {"long", QStringLiteral("Ps 119"), {}, 0},
        {"long with the parallel column", QStringLiteral("Ps 119"), parallel, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(c.what)));
        const TCliRun r =
            RunWithoutDisplay(QStringList{QStringLiteral("pdf"), QStringLiteral("kjv"), c.reference, pdf} + c.extra);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const int pages = testsupport::PdfPageCount(pdf);
        if (c.pages > 0)
            EXPECT_EQ(pages, c.pages);
        else
            EXPECT_GT(pages, 2);
        if (!HavePdfToText())
            continue;
        const QString passage = QStringLiteral("Psalms ") + c.reference.mid(3);
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            const QString text = PdfPageText(pdf, page);
            // the header: the passage and the page's number among all
            EXPECT_TRUE(text.startsWith(passage)) << text.left(80).toStdString();
            const QRegularExpressionMatch number =
                QRegularExpression(QStringLiteral("\\b%1 ?/ ?%2\\b").arg(page).arg(pages)).match(text);
            ASSERT_TRUE(number.hasMatch()) << text.left(80).toStdString();
            // text under it on every page, the last too; a page begins with a verse's
            // number (or the chapter's notes), never with the rest of a verse
            const QString body = text.mid(number.capturedEnd()).trimmed();
            ASSERT_FALSE(body.isEmpty());
            EXPECT_TRUE(body.at(0).isDigit() || body.startsWith(passage) || body.startsWith(QLatin1Char('[')))
                << body.left(80).toStdString();
        }
    }
}

TEST(CliPdf, BadArgumentsAreRefused)
{
    LV_REQUIRE_SHARED_DATA();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    struct Case {
        QStringList args;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {{QStringLiteral("pdf"), QStringLiteral("kjv"), QStringLiteral("Ps 119")}, 2, "FILE.pdf"},
        {{QStringLiteral("pdf"), QStringLiteral("kjv"), QStringLiteral("Ps 119"), out, QStringLiteral("--parallel")},
         2,
         "--parallel needs a module"},
        {{QStringLiteral("read"), QStringLiteral("kjv"), QStringLiteral("Ps 1"), QStringLiteral("--parallel"),
          QStringLiteral("web")},
         2,
         "option of pdf only"},
        {{QStringLiteral("pdf"), QStringLiteral("nosuchmodule"), QStringLiteral("Ps 119"), out}, 1, "nosuchmodule"},
        {{QStringLiteral("pdf"), QStringLiteral("kjv"), QStringLiteral("Ps 200"), out}, 1, "Ps 200"},
        {{QStringLiteral("pdf"), QStringLiteral("kjv"), QStringLiteral("Ps 119"), out, QStringLiteral("--parallel"),
          QStringLiteral("nosuchmodule")},
         1,
         "nosuchmodule"},
        {{QStringLiteral("pdf"), QStringLiteral("kjv"), QStringLiteral("Ps 119"),
          dir.filePath(QStringLiteral("no/such/folder/out.pdf"))},
         1,
         "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const TCliRun r = RunWithoutDisplay(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(QStringLiteral("lumenvera-cli: "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}
