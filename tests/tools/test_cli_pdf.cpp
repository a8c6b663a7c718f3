// lumenvera-cli pdf: the chapter page printed to a PDF file without a display, with
// and without the parallel column, and the arguments it refuses.
#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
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
