/*
 * Lists the SWORD modules found in library folders and zip files and imports chosen ones through a
 * child process. Start sorts the chosen names into one batch for each source, and RunNext starts a
 * process for the next batch. ReadOutput turns the lines beginning with "@" into progress and
 * report text, and ProcessEnded goes on to the following batch. End closes the job: it reads the
 * library again and emits Finished. The job's state is kept in members from one signal of the
 * process to the next, so Start refuses a second job while m_process is set.
 */
#include "shell/module_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include "platform/zip_archive.h"

namespace shell {
namespace {

// Drivers are compared in lower case. A driver not named here gives Other, which still counts as a
// module as long as the name is not empty.
TSwordKind KindOfDriver(const QString& driver)
{
    const QString d = driver.toLower();
    if (d == QLatin1String("rawtext") || d == QLatin1String("rawtext4") || d == QLatin1String("ztext") ||
        d == QLatin1String("ztext4"))
        return TSwordKind::Bible;
    if (d == QLatin1String("rawcom") || d == QLatin1String("rawcom4") || d == QLatin1String("zcom") ||
        d == QLatin1String("zcom4") || d == QLatin1String("hrefcom") || d == QLatin1String("rawfiles"))
        return TSwordKind::Commentary;
    if (d == QLatin1String("rawld") || d == QLatin1String("rawld4") || d == QLatin1String("zld"))
        return TSwordKind::Dictionary;
    return TSwordKind::Other;
}

// one module's configuration file
bool ParseConf(const QByteArray& bytes, TSwordModule* m)
{
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    bool continued = false;
    QString driver;
    for (QString line : lines) {
        // The carriage return has to go before the test for a final backslash, or a file with CRLF
        // line ends would hide its continuations.
        line.remove(QLatin1Char('\r'));
        // A line that follows a final backslash belongs to the value before it and is skipped
        // whole. Without this, a long text whose second line reads "Lang=x" would change the
        // language.
        const bool wasContinued = continued;
        continued = line.endsWith(QLatin1Char('\\'));
        if (wasContinued)
            continue;
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            if (!m->Name.isEmpty())
                break;  // one module per file is read
            m->Name = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Drops lines without "=", lines with nothing before it, and settings that stand ahead of
        // the first [Name] line.
        if (eq <= 0 || m->Name.isEmpty())
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key.compare(QLatin1String("Description"), Qt::CaseInsensitive) == 0)
            m->Description = value;
        else if (key.compare(QLatin1String("ModDrv"), Qt::CaseInsensitive) == 0)
            driver = value;
        else if (key.compare(QLatin1String("Lang"), Qt::CaseInsensitive) == 0)
            m->Language = value;
    }
    // The driver may stand anywhere in the section, so the kind is worked out after the last line
    // is read.
    m->Kind = KindOfDriver(driver);
    // a configuration without a driver is no module (mods.d/globals.conf)
    return !m->Name.isEmpty() && !driver.isEmpty();
}

}  // namespace

QList<TSwordModule> ReadSwordLibrary(const QString& folderOrZip, QString* error)
{
    QList<TSwordModule> out;
    const QFileInfo info(folderOrZip);
    // Source keeps the text the caller passed, the same for each module of this library. Start
    // compares it to put modules into batches.
    auto add = [&](const QByteArray& conf) {
        TSwordModule m;
        m.Source = folderOrZip;
        if (ParseConf(conf, &m))
            out << m;
    };
    if (info.isFile()) {
        platform::ZipArchive zip;
        if (!zip.Open(folderOrZip, error))
            return out;
        for (const platform::ZipEntry& e : zip.Entries()) {
            // The size is checked before the entry is read, so one above 1 MiB is never unpacked.
            // The folder branch below keeps the same limit.
            if (e.IsFolder() || !e.name.startsWith(QLatin1String("mods.d/"), Qt::CaseInsensitive) ||
                !e.name.endsWith(QLatin1String(".conf"), Qt::CaseInsensitive) || e.size > 1024 * 1024)
                continue;
            QByteArray conf;
            // An entry that cannot be read is passed over and the others still count.
            if (zip.Read(e, &conf, nullptr))
                add(conf);
        }
    } else {
        // A folder that is missing or has no mods.d gives an empty list here and so ends in the
        // message below.
        const QDir mods(QDir(folderOrZip).filePath(QStringLiteral("mods.d")));
        for (const QString& name : mods.entryList({QStringLiteral("*.conf")}, QDir::Files, QDir::Name)) {
            QFile f(mods.filePath(name));
            if (f.size() <= 1024 * 1024 && f.open(QIODevice::ReadOnly))
                add(f.readAll());
        }
    }
    // A text already in *error is kept, so callers pass an empty string when they want this
    // message.
    if (out.isEmpty() && error && error->isEmpty())
        *error = QStringLiteral("%1 holds no SWORD module").arg(folderOrZip);
    return out;
}

TModuleManager::TModuleManager(const QString& programPath, QObject* parent)
    : QObject(parent), m_programPath(programPath), m_importer(FindImporter()), m_sources(DefaultSources())
{
}

TModuleManager::~TModuleManager()
{
    // The signals are cut first: otherwise the end of the process would call ProcessEnded, which
    // starts the next batch on an object being destroyed. The importer then has 10 seconds to stop
    // by itself before it is killed, so closing can block for that long.
    if (m_process) {
        m_process->disconnect(this);
        m_process->terminate();
        if (!m_process->waitForFinished(10000))
            m_process->kill();
        m_process->waitForFinished(2000);
    }
}

QStringList TModuleManager::DefaultSources()
{
    return {QStringLiteral("/usr/share/sword"), QDir::homePath() + QStringLiteral("/.sword")};
}

QString TModuleManager::FindImporter()
{
    const QString name = QStringLiteral("lumenvera-import");
    const QString own = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {own + QLatin1Char('/') + name, own + QStringLiteral("/../tools/import/") + name})
        if (QFileInfo(candidate).isExecutable())
            return QFileInfo(candidate).absoluteFilePath();
    return QStandardPaths::findExecutable(name);
}

bool TModuleManager::AddSource(const QString& folderOrZip, QString* error)
{
    QString why;
    // The library is read once just to test it; a source without modules is refused before
    // m_sources changes.
    if (ReadSwordLibrary(folderOrZip, &why).isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    // The absolute path makes a relative and a full spelling of one folder the same source, and it
    // stays right if the working folder changes.
    const QString path = QFileInfo(folderOrZip).absoluteFilePath();
    if (!m_sources.contains(path))
        m_sources << path;
    Refresh();
    return true;
}

QStringList TModuleManager::ImportedNames() const
{
    QStringList names;
    // The unit name is the text before the first tab of a line. A name with several lines is
    // returned once, and a file that cannot be opened means that nothing was imported.
    QFile f(m_programPath + QStringLiteral("/.lumenvera-import/imported.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return names;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const int tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        const QString unit = QString::fromUtf8(line.left(tab));
        if (!names.contains(unit))
            names << unit;
    }
    return names;
}

void TModuleManager::Refresh()
{
    m_modules.clear();
    // Names are compared in lower case, so Modules() never holds two that differ only in case.
    // Start relies on this when it looks a name up without regard to case.
    QSet<QString> seen;
    const QStringList imported = ImportedNames();
    for (const QString& source : m_sources) {
        if (!QFileInfo::exists(source))
            continue;
        for (TSwordModule m : ReadSwordLibrary(source)) {
            if (seen.contains(m.Name.toLower()))
                continue;
            seen.insert(m.Name.toLower());
            m.Imported = imported.contains(m.Name, Qt::CaseInsensitive);
            m_modules << m;
        }
    }
}

bool TModuleManager::Running() const
{
    return m_process != nullptr;
}

bool TModuleManager::Start(const QStringList& names, QString* error)
{
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (Running())
        return fail(QStringLiteral("an import is running"));
    // Tested at each start, since the program may have been removed after its path was set.
    if (m_importer.isEmpty() || !QFileInfo(m_importer).isExecutable())
        return fail(QStringLiteral("lumenvera-import is not installed"));
    m_batches.clear();
    m_total = 0;
    for (const QString& name : names) {
        const TSwordModule* found = nullptr;
        for (const TSwordModule& m : m_modules)
            if (m.Name.compare(name, Qt::CaseInsensitive) == 0)
                found = &m;
        // A name that is not in the list is passed over and not counted; the start fails only when
        // no name is left.
        if (!found)
            continue;
        bool added = false;
        // One run of the importer takes a single --sword-path, so names are grouped by source.
        // With A and C from one library and B from another, the batches are {A, C} and {B}, and
        // m_total is 3.
        for (Batch& b : m_batches)
            if (b.Source == found->Source) {
                b.Names << found->Name;
                added = true;
            }
        if (!added)
            m_batches << Batch{found->Source, {found->Name}};
        ++m_total;
    }
    if (m_total == 0)
        return fail(QStringLiteral("no module is chosen"));
    m_started = 0;
    m_current.clear();
    m_report.clear();
    m_failed = false;
    m_cancelled = false;
    QDir().mkpath(m_programPath);
    RunNext();
    return true;
}

void TModuleManager::RunNext()
{
    // Reached again after each process. A failed batch does not hold back the later ones; m_failed
    // only makes the final result false.
    if (m_batches.isEmpty() || m_cancelled) {
        End(!m_failed && !m_cancelled);
        return;
    }
    const Batch batch = m_batches.takeFirst();
    auto* p = new QProcess(this);
    m_process = p;
    // A half line left by the last process must not run into the first line of this one.
    m_pending.clear();
    // Keeps error text out of the "@" lines; ProcessEnded reads it separately.
    p->setProcessChannelMode(QProcess::SeparateChannels);
    connect(p, &QProcess::readyReadStandardOutput, this, &TModuleManager::ReadOutput);
    connect(p, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { ProcessEnded(code, status == QProcess::CrashExit); });
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
        // QProcess sends no finished signal when the start fails, so the job is ended here and the
        // remaining batches are not tried. Other errors, such as a crash, arrive through finished.
        // m_process is cleared before End so that Running() is already false when Finished is
        // emitted.
        if (e == QProcess::FailedToStart) {
            m_report << QStringLiteral("lumenvera-import cannot be started: %1").arg(p->errorString());
            m_failed = true;
            p->deleteLater();
            m_process = nullptr;
            End(false);
        }
    });
    QStringList args{QStringLiteral("--program-path"), m_programPath, QStringLiteral("--sword-path"), batch.Source,
                     QStringLiteral("--progress")};
    p->start(m_importer, args + batch.Names);
}

void TModuleManager::ReadOutput()
{
    if (!m_process)
        return;
    m_pending += m_process->readAllStandardOutput();
    int nl;
    // Output arrives in pieces of any length. Only whole lines are taken and the rest waits in
    // m_pending, so a UTF-8 character cut in two is not decoded early.
    while ((nl = int(m_pending.indexOf('\n'))) >= 0) {
        const QString line = QString::fromUtf8(m_pending.left(nl)).trimmed();
        m_pending.remove(0, nl + 1);
        if (!line.startsWith(QLatin1Char('@')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts[0] == QLatin1String("@module") && parts.size() >= 2) {
            m_current = parts[1];
            ++m_started;
            // The module now starting has added nothing yet: the second of 4 gives 100 * (2 - 1) /
            // 4 = 25.
            emit Progress(m_total ? 100 * (m_started - 1) / m_total : 0, m_current);
        } else if (parts[0] == QLatin1String("@progress") && parts.size() >= 4) {
            const qint64 done = parts[2].toLongLong(), total = parts[3].toLongLong();
            // The share of the current module, held within 0 to 1; a total of 0 or one that is no
            // number counts as 0. The second of 4 modules, half done, gives 100 * (1 + 0.5) / 4 =
            // 37.
            const double part = total > 0 ? qBound(0.0, double(done) / double(total), 1.0) : 0.0;
            emit Progress(m_total ? int(100.0 * (m_started - 1 + part) / m_total) : 0, m_current);
        } else if (parts[0] == QLatin1String("@done") && parts.size() >= 3) {
            const bool ok = parts[2] == QLatin1String("ok");
            // All from the fourth word on, blanks included: "@done abc ok 66 books" is reported as
            // "abc: 66 books".
            const QString text = line.section(QLatin1Char(' '), 3);
            m_report << QStringLiteral("%1: %2").arg(parts[1], text);
            if (!ok)
                m_failed = true;
        }
    }
}

void TModuleManager::ProcessEnded(int exitCode, bool crashed)
{
    // The last "@done" lines may still be unread, and ReadOutput does nothing once m_process is
    // null, so this comes first.
    ReadOutput();
    QProcess* p = m_process;
    m_process = nullptr;
    if (p) {
        // After a cancel the process was told to terminate, so neither a crash nor its exit status
        // is reported as a failure. Status 3 adds nothing here either: the result then rests on
        // what the "@done" lines said.
        if (crashed && !m_cancelled) {
            m_report << QStringLiteral("lumenvera-import stopped unexpectedly");
            m_failed = true;
        } else if (exitCode != 0 && exitCode != 3 && !m_cancelled) {
            const QString err = QString::fromLocal8Bit(p->readAllStandardError()).trimmed();
            if (!err.isEmpty())
                m_report << err;
            else if (!m_failed)
                m_report << QStringLiteral("lumenvera-import ended with status %1").arg(exitCode);
            m_failed = true;
        }
        // This runs inside a signal of the process, which therefore must not be deleted at once.
        p->deleteLater();
    }
    RunNext();
}

void TModuleManager::Cancel()
{
    // Only asks the process to stop. The job ends later, when ProcessEnded calls RunNext, and
    // Running() stays true until then.
    if (!m_process)
        return;
    m_cancelled = true;
    m_batches.clear();
    // the importer stops at its next step, before the module it converts is written
    m_process->terminate();
}

void TModuleManager::End(bool ok)
{
    if (m_cancelled)
        m_report << QStringLiteral("cancelled");
    else
        emit Progress(100, QString());
    // Refreshed before the signal, so that a slot of Finished sees the new Imported marks in
    // Modules().
    Refresh();
    emit Finished(ok, m_cancelled, m_report.join(QLatin1Char('\n')));
}

}  // namespace shell
