// Where lumenvera-import takes modules from (a module .zip, the user's ~/.sword), its
// progress lines, and what it never does to a program folder: write over a module it
// did not make, or leave a half-written one when it is stopped.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/test_support.h"

namespace {

const QString kLibrary = QStringLiteral(LV_FIXTURES "/sword/library");
const QString kZip = QStringLiteral(LV_FIXTURES "/sword/tinydict.zip");

struct ImportRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ImportRun Import(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LV_IMPORTER), args);
    ImportRun r;
    if (!p.waitForFinished(600000))
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

bool WebInstalled()
{
    return QDir(QStringLiteral("/usr/share/sword/mods.d"))
        .entryList(QDir::Files)
        .contains(QStringLiteral("engweb2015eb.conf"), Qt::CaseInsensitive);
}

}  // namespace

TEST(ImportSources, AModuleZipIsImportedWithProgressLines)
{
    QTemporaryDir program;
    const ImportRun r = Import({QStringLiteral("--program-path"), program.path(), QStringLiteral("--sword-path"), kZip,
                                QStringLiteral("--progress"), QStringLiteral("TinyDict")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("@module TinyDict 1 1\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("@done TinyDict ok 3 articles\n"))) << r.out.toStdString();
    const QString htm =
        QString::fromUtf8(testsupport::ReadFile(program.filePath(QStringLiteral("Dictionaries/tinydict.htm"))));
    EXPECT_TRUE(htm.contains(QLatin1String("The second son of Adam."))) << htm.toStdString();
    // nothing of the unpacked archive stays in the program folder
    EXPECT_FALSE(QFileInfo::exists(program.filePath(QStringLiteral("mods.d"))));
    EXPECT_FALSE(QFileInfo::exists(program.filePath(QStringLiteral(".lumenvera-import/staging"))));
}

TEST(ImportSources, ADamagedOrForeignZipIsRefusedBeforeTheFolderIsMade)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"no archive", "not a zip"},
        {"no SWORD module in it", testsupport::ReadFile(QStringLiteral(LV_FIXTURES "/sword/nomodule.zip"))}};
    for (const Case& c : cases) {
        const QString zip = dir.filePath(QStringLiteral("m.zip"));
        ASSERT_TRUE(testsupport::WriteFile(zip, c.bytes));
        const QString program = dir.filePath(QStringLiteral("program"));
        const ImportRun r = Import({QStringLiteral("--program-path"), program, QStringLiteral("--sword-path"), zip});
        EXPECT_NE(r.exitCode, 0) << c.what;
        EXPECT_FALSE(r.err.isEmpty()) << c.what;
        EXPECT_FALSE(QFileInfo::exists(program)) << c.what;
    }
}

TEST(ImportSources, TheUsersSwordFolderIsReadBesideTheSystemsOne)
{
    QTemporaryDir home;
    ASSERT_TRUE(testsupport::CopyFolder(kLibrary, home.filePath(QStringLiteral(".sword"))));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    const ImportRun list = Import({QStringLiteral("--list")}, env);
    EXPECT_TRUE(list.out.contains(QLatin1String("TinyDict"))) << list.out.toStdString();
    const QString program = home.filePath(QStringLiteral("program"));
    const ImportRun r = Import({QStringLiteral("--program-path"), program, QStringLiteral("TinyDict")}, env);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(program + QStringLiteral("/Dictionaries/tinydict.idx")));
}

TEST(ImportSources, AModuleFolderNoImportMadeIsLeftAlone)
{
    if (!WebInstalled())
        GTEST_SKIP() << "engWEB2015eb is not installed (scripts/install-deps.sh --modules)";
    QTemporaryDir program;
    ASSERT_TRUE(
        testsupport::WriteFile(program.filePath(QStringLiteral("EngWEB2015eb/setup.ini")), "BibleName = Mine\n"));
    ASSERT_TRUE(testsupport::WriteFile(program.filePath(QStringLiteral("EngWEB2015eb/book01.htm")), "mine"));
    const QStringList before = testsupport::FolderSnapshot(program.path());
    const ImportRun r = Import({QStringLiteral("--program-path"), program.path(), QStringLiteral("engWEB2015eb")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains(QLatin1String("EngWEB2015eb holds a module that was not imported by lumenvera-import")))
        << r.out.toStdString();
    EXPECT_EQ(testsupport::FolderSnapshot(program.path()), before);
}

TEST(ImportSources, AStoppedImportWritesNothingOfTheModule)
{
    if (!WebInstalled())
        GTEST_SKIP() << "engWEB2015eb is not installed (scripts/install-deps.sh --modules)";
    QTemporaryDir program;
    ASSERT_EQ(
        Import({QStringLiteral("--program-path"), program.path(), QStringLiteral("--sword-path"), kLibrary}).exitCode,
        0);
    const QStringList before = testsupport::FolderSnapshot(program.path());
    QProcess p;
    p.start(QStringLiteral(LV_IMPORTER), {QStringLiteral("--program-path"), program.path(),
                                          QStringLiteral("--progress"), QStringLiteral("engWEB2015eb")});
    QByteArray out;
    while (!out.contains("@progress") && p.waitForReadyRead(120000))
        out += p.readAllStandardOutput();
    ASSERT_TRUE(out.contains("@progress engWEB2015eb")) << out.toStdString();
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(120000));
    out += p.readAllStandardOutput();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_TRUE(out.contains("@cancelled")) << out.toStdString();
    EXPECT_EQ(testsupport::FolderSnapshot(program.path()), before);
}
