#pragma once
// The module manager's logic, without a window: the SWORD modules the system and the
// user have (/usr/share/sword, ~/.sword, and any folder or module .zip the user adds),
// which of them the program folder already holds, and the import of chosen ones by
// lumenvera-import, run as a separate process so that the window stays responsive and
// a cancel stops it cleanly. The importer writes each module whole or not at all, so a
// cancelled or failed import leaves the program folder as it was.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QProcess;

namespace shell {

enum class TSwordKind { Bible, Commentary, Dictionary, Other };

struct TSwordModule {
    QString Name;         // the SWORD module name ("engKJV2006eb")
    QString Description;  // "King James Version (1769) with Strongs Numbers and Morphology"
    QString Language;     // "en"
    TSwordKind Kind = TSwordKind::Other;
    QString Source;  // the library folder or .zip file it is in
    bool Imported = false;
};

class TModuleManager : public QObject {
    Q_OBJECT
public:
    explicit TModuleManager(const QString& programPath, QObject* parent = nullptr);
    ~TModuleManager() override;

    // The SWORD libraries looked at first: /usr/share/sword and ~/.sword.
    static QStringList DefaultSources();
    // lumenvera-import beside this program, in the build folder's tools/import, or on
    // the PATH; "" when there is none.
    static QString FindImporter();

    void SetSources(const QStringList& sources) { m_sources = sources; }
    const QStringList& Sources() const { return m_sources; }
    // Adds a SWORD library folder (holding mods.d/) or a module .zip; false with *error
    // when it holds no SWORD module.
    bool AddSource(const QString& folderOrZip, QString* error);
    void SetImporter(const QString& path) { m_importer = path; }
    const QString& Importer() const { return m_importer; }
    const QString& ProgramPath() const { return m_programPath; }

    // Reads the sources again. A module found in more than one source is listed once,
    // from the first.
    void Refresh();
    const QList<TSwordModule>& Modules() const { return m_modules; }
    // The SWORD module names the program folder holds from earlier imports.
    QStringList ImportedNames() const;

    // Starts importing the modules (by name, as Modules() lists them); false when an
    // import is running, nothing is chosen, or there is no importer (*error says which).
    bool Start(const QStringList& names, QString* error);
    // Stops the running import: the module being converted is not written.
    void Cancel();
    bool Running() const;

signals:
    // percent 0..100 of the whole job, and the module being converted
    void Progress(int percent, const QString& module);
    // The job has ended. ok: every module came in; the report has a line per module.
    void Finished(bool ok, bool cancelled, const QString& report);

private:
    struct Batch {
        QString Source;
        QStringList Names;
    };
    void RunNext();
    void ReadOutput();
    void ProcessEnded(int exitCode, bool crashed);
    void End(bool ok);

    QString m_programPath;
    QString m_importer;
    QStringList m_sources;
    QList<TSwordModule> m_modules;

    // the running job
    QList<Batch> m_batches;
    QPointer<QProcess> m_process;
    QByteArray m_pending;  // output not yet read as whole lines
    int m_total = 0;       // modules in the job
    int m_started = 0;     // modules begun, the one being converted included
    QString m_current;
    QStringList m_report;
    bool m_failed = false;
    bool m_cancelled = false;
};

// The SWORD modules a library folder or module .zip holds, from their mods.d/*.conf.
QList<TSwordModule> ReadSwordLibrary(const QString& folderOrZip, QString* error = nullptr);

}  // namespace shell
