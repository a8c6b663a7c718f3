// The module manager without its window: what it lists, what it tells as imported, and
// the import job with its progress, its failure and its cancel, run by the real importer.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include "shell/module_manager.h"
#include "tests/shell/shell_test_util.h"

#ifndef LV_IMPORTER
#define LV_IMPORTER ""  // built without the importer: the import jobs are skipped
#endif

using shell::TModuleManager;
using shell::TSwordKind;

namespace {

// LV_FIXTURES has to be a string literal, because it is joined to the path by adjacency while
// compiling. The folder and the zip hold the same module, which the tests use to tell apart where
// a module was listed from.
const QString kLibrary = QStringLiteral(LV_FIXTURES "/sword/library");
const QString kZip = QStringLiteral(LV_FIXTURES "/sword/tinydict.zip");

// How a job ended. `finished` turns true only when the Finished signal arrives, so it stays false
// both when Start refuses the job, with its error then in `report`, and when the timeout runs out.
// Tests therefore check it before they trust the other fields.
struct JobEnd {
    bool finished = false;
    bool ok = false;
    bool cancelled = false;
    QString report;
    QList<int> percents;
};

// Runs the job to its end (at most the timeout); onFirstProgress is called once.
JobEnd RunJob(TModuleManager& manager, const QStringList& names, const std::function<void()>& onFirstProgress = {},
              int timeoutMs = 300000)
{
    JobEnd end;
    QEventLoop loop;
    bool told = false;
    // The handlers hold references to the locals of this function, while the manager outlives the
    // call. Both connections must be cut on every way out, or a later job would write into dead
    // variables. They are made before Start so that no early signal is missed.
    auto progress = QObject::connect(&manager, &TModuleManager::Progress, [&](int percent, const QString&) {
        end.percents << percent;
        // A report of 0 percent does not count as progress. The flag is set before the call, so a
        // callback that itself causes another Progress signal is not entered a second time.
        if (!told && onFirstProgress && percent > 0) {
            told = true;
            onFirstProgress();
        }
    });
    auto finished =
        QObject::connect(&manager, &TModuleManager::Finished, [&](bool ok, bool cancelled, const QString& report) {
            // The whole struct is replaced here, so the percents gathered so far are passed back
            // in; without that they would be lost at the end of the job.
            end = JobEnd{true, ok, cancelled, report, end.percents};
            loop.quit();
        });
    QString error;
    if (!manager.Start(names, &error)) {
        end.report = error;
        QObject::disconnect(progress);
        QObject::disconnect(finished);
        return end;
    }
    // The loop is the timer's context object, so a shot still pending when the job ends early is
    // dropped together with the loop.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(progress);
    QObject::disconnect(finished);
    return end;
}

// The parent owns the returned manager, so callers never delete it. Tests declare the owner after
// the temporary folder: it is destroyed first, and the manager is gone before its program folder
// is removed.
TModuleManager* Manager(const QString& program, const QStringList& sources, QObject* parent)
{
    auto* m = new TModuleManager(program, parent);
    m->SetImporter(QStringLiteral(LV_IMPORTER));
    m->SetSources(sources);
    m->Refresh();
    return m;
}

}  // namespace

TEST(ModuleManager, ListsTheModulesOfFoldersAndZipFilesOnce)
{
    QTemporaryDir program;
    QObject owner;
    // The first source does not exist: it must neither add a module nor keep the sources after it
    // from being read.
    TModuleManager* m = Manager(program.path(), {QStringLiteral("/nonexistent/sword"), kLibrary, kZip}, &owner);
    ASSERT_EQ(m->Modules().size(), 1);  // the zip holds the same module: listed from the folder
    const shell::TSwordModule& tiny = m->Modules().first();
    EXPECT_EQ(tiny.Name, QStringLiteral("TinyDict"));
    EXPECT_EQ(tiny.Description, QStringLiteral("Tiny Test Dictionary"));
    EXPECT_EQ(tiny.Kind, TSwordKind::Dictionary);
    EXPECT_EQ(tiny.Language, QStringLiteral("en"));
    EXPECT_EQ(tiny.Source, kLibrary);
    EXPECT_FALSE(tiny.Imported);

    // a module .zip the user picks is read without unpacking it
    TModuleManager* z = Manager(program.path(), {}, &owner);
    QString error;
    ASSERT_TRUE(z->AddSource(kZip, &error)) << error.toStdString();
    ASSERT_EQ(z->Modules().size(), 1);
    EXPECT_EQ(z->Modules().first().Source, QFileInfo(kZip).absoluteFilePath());
    // a folder without SWORD modules is refused with a reason
    EXPECT_FALSE(z->AddSource(program.path(), &error));
    EXPECT_FALSE(error.isEmpty());
    // The refused folder is not kept as a source, so the zip is still the only one.
    EXPECT_EQ(z->Sources().size(), 1);
}

TEST(ModuleManager, ImportsFromAZipAndTellsItImported)
{
    if (QString::fromLatin1(LV_IMPORTER).isEmpty())
        GTEST_SKIP() << "built without lumenvera-import";
    QTemporaryDir program;
    QObject owner;
    TModuleManager* m = Manager(program.path(), {kZip}, &owner);
    // The name is asked for in lower case although the module is listed as TinyDict, so the job
    // has to find it whatever the letter case.
    const JobEnd end = RunJob(*m, {QStringLiteral("tinydict")});
    ASSERT_TRUE(end.finished) << end.report.toStdString();
    EXPECT_TRUE(end.ok) << end.report.toStdString();
    EXPECT_FALSE(end.cancelled);
    EXPECT_TRUE(end.report.contains(QLatin1String("TinyDict: 3 articles"))) << end.report.toStdString();
    ASSERT_FALSE(end.percents.isEmpty());
    EXPECT_EQ(end.percents.last(), 100);
    // Progress may repeat a value but never fall: 0, 40, 40, 100 passes, 40, 30 does not.
    EXPECT_TRUE(std::is_sorted(end.percents.begin(), end.percents.end()));
    EXPECT_TRUE(QFileInfo::exists(program.filePath(QStringLiteral("Dictionaries/tinydict.idx"))));
    EXPECT_TRUE(QFileInfo::exists(program.filePath(QStringLiteral("Dictionaries/tinydict.htm"))));
    // The list is read without another Refresh, so the manager itself must have updated the
    // imported mark by the end of the job.
    ASSERT_EQ(m->Modules().size(), 1);
    EXPECT_TRUE(m->Modules().first().Imported);
    EXPECT_EQ(m->ImportedNames(), QStringList{QStringLiteral("TinyDict")});
    EXPECT_FALSE(m->Running());
}

TEST(ModuleManager, AFailedImportLeavesTheProgramFolderAsItWas)
{
    if (QString::fromLatin1(LV_IMPORTER).isEmpty())
        GTEST_SKIP() << "built without lumenvera-import";
    QTemporaryDir program;
    // the user's own dictionary of the same name, not made by an import
    ASSERT_TRUE(testsupport::WriteFile(program.filePath(QStringLiteral("Dictionaries/TinyDict.idx")), "mine"));
    ASSERT_TRUE(testsupport::WriteFile(program.filePath(QStringLiteral("Dictionaries/TinyDict.htm")), "mine too"));
    // Taken after the user's files are written, so the later comparison also covers them. An
    // import writes tinydict.idx, while the user's file is TinyDict.idx: the clash has to be
    // noticed despite the different letter case.
    const QStringList before = testsupport::FolderSnapshot(program.path());
    QObject owner;
    TModuleManager* m = Manager(program.path(), {kLibrary}, &owner);
    const JobEnd end = RunJob(*m, {QStringLiteral("TinyDict")});
    ASSERT_TRUE(end.finished);
    EXPECT_FALSE(end.ok);
    EXPECT_FALSE(end.cancelled);
    EXPECT_TRUE(end.report.contains(QLatin1String("not imported by lumenvera-import"))) << end.report.toStdString();
    EXPECT_EQ(testsupport::FolderSnapshot(program.path()), before);
    EXPECT_FALSE(m->Modules().first().Imported);

    // no importer: the job does not start, and says why
    m->SetImporter(program.filePath(QStringLiteral("no-such-importer")));
    QString error;
    // The refusal comes straight from the return value, with no signal to wait for, so no event
    // loop is needed here.
    EXPECT_FALSE(m->Start({QStringLiteral("TinyDict")}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(m->Running());
    EXPECT_EQ(testsupport::FolderSnapshot(program.path()), before);
}

TEST(ModuleManager, ACancelledImportLeavesTheProgramFolderAsItWas)
{
    if (QString::fromLatin1(LV_IMPORTER).isEmpty())
        GTEST_SKIP() << "built without lumenvera-import";
    // a Bible takes long enough to be cancelled halfway
    const QString system = QStringLiteral("/usr/share/sword");
    bool web = false;
    for (const shell::TSwordModule& s : shell::ReadSwordLibrary(system))
        web = web || s.Name == QLatin1String("engWEB2015eb");
    if (!web)
        GTEST_SKIP() << "the SWORD module engWEB2015eb is not installed (scripts/install-deps.sh --modules)";
    QTemporaryDir program;
    QObject owner;
    TModuleManager* m = Manager(program.path(), {kLibrary, system}, &owner);
    // One import is completed first, so that the cancelled one has earlier results it could
    // damage. The snapshot below includes them.
    ASSERT_TRUE(RunJob(*m, {QStringLiteral("TinyDict")}).ok);
    const QStringList before = testsupport::FolderSnapshot(program.path());

    // Cancel is called from inside the Progress handler at the first value above 0, so the job is
    // certainly under way by then.
    const JobEnd end = RunJob(*m, {QStringLiteral("engWEB2015eb")}, [m] { m->Cancel(); });
    ASSERT_TRUE(end.finished);
    EXPECT_TRUE(end.cancelled);
    EXPECT_FALSE(end.ok);
    EXPECT_EQ(testsupport::FolderSnapshot(program.path()), before);
    EXPECT_FALSE(m->Running());
    // The mark must be true for TinyDict, imported before, and false for every other listed
    // module, the cancelled one included.
    for (const shell::TSwordModule& s : m->Modules())
        EXPECT_EQ(s.Imported, s.Name == QLatin1String("TinyDict")) << s.Name.toStdString();
}
