// lumenvera-import: turns installed SWORD modules into Lumenvera's own formats.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "platform/install_layout.h"
#include "platform/zip_archive.h"
#include "tools/import/importer.h"
#include "tools/import/output_tree.h"

using namespace lvimport;

namespace {

// Converts to the locale's encoding and writes by length, so a "%" in a module name or description
// is plain text and not a format. Flushing is left to the callers that need it.
void Print(FILE* f, const QString& s)
{
    const QByteArray b = s.toLocal8Bit();
    std::fwrite(b.constData(), 1, b.size(), f);
}

// Goes to stdout with exit code 0 for --help, and to stderr with exit code 2 for a missing value
// or an unknown option.
const char kUsage[] =
    "Usage: lumenvera-import [--program-path DIR] [--sword-path DIR|FILE.zip] [--list]\n"
    "                        [--progress] [--strongs NAME,...] [--no-strongs NAME,...]\n"
    "                        [MODULE...]\n"
    "\n"
    "Converts installed SWORD modules into the program folder: Bibles into module\n"
    "folders, commentaries into Commentaries/, dictionaries into Dictionaries/, the\n"
    "Strong's lexicons into Strongs/, their cross-references into TSK/. Without\n"
    "module names every module that can be converted is imported.\n"
    "\n"
    "  --program-path DIR  the program folder (default: $LUMENVERA_PROGRAM_PATH, else\n"
    "                      the folder of this program; for an installed program the\n"
    "                      user's data folder, ~/.local/share/lumenvera)\n"
    "  --sword-path DIR    a SWORD library folder holding mods.d/, or a SWORD module\n"
    "                      .zip file (default: the system's SWORD modules in\n"
    "                      /usr/share/sword and the user's in ~/.sword)\n"
    "  --progress          print machine-readable progress lines on the output:\n"
    "                        @module NAME N COUNT, @progress NAME DONE TOTAL,\n"
    "                        @done NAME ok|failed TEXT, @cancelled\n"
    "  --list              show the installed modules and what each becomes\n"
    "  --strongs NAMES     keep the Strong's numbers of these texts\n"
    "  --no-strongs NAMES  drop the Strong's numbers of these texts\n"
    "\n"
    "An interrupted import (Ctrl+C, SIGTERM) stops before the module it is converting\n"
    "is written; modules already written stay.\n";

// The switch has no default, so a compiler can warn when a new Kind is not handled here;
// Unsupported leaves it and gives "-".
QString KindName(Kind k)
{
    switch (k) {
        case Kind::Bible: return QStringLiteral("Bible");
        case Kind::Commentary: return QStringLiteral("commentary");
        case Kind::Dictionary: return QStringLiteral("dictionary");
        case Kind::HebrewLexicon: return QStringLiteral("Hebrew lexicon");
        case Kind::GreekLexicon: return QStringLiteral("Greek lexicon");
        case Kind::Unsupported: break;
    }
    return QStringLiteral("-");
}

// A progress bar on stderr, redrawn in place with a carriage return. The import loop makes one per
// module and calls End before printing the result, so that line starts on a cleared row.
class Bar {
public:
    Bar(const QString& name, bool terminal) : name_(name), terminal_(terminal) {}
    void Show(int done, int total)
    {
        // A total of 0 would divide by zero below.
        if (!terminal_ || total <= 0)
            return;
        const int width = 30;
        // Multiplied in 64 bits before the division, so a large count does not overflow int. With
        // 45 of 90 done this gives 15 filled cells and 50 percent.
        const int filled = int(qint64(done) * width / total);
        const int percent = int(qint64(done) * 100 / total);
        // Many callbacks fall within one percent; they cost one write between them.
        if (percent == last_)
            return;
        last_ = percent;
        Print(stderr, QStringLiteral("\r  %1 [%2%3] %4%")
                          .arg(name_.left(16), -16)
                          .arg(QString(filled, QLatin1Char('#')), QString(width - filled, QLatin1Char('.')))
                          .arg(percent, 3));
        std::fflush(stderr);
    }
    void End()
    {
        // The 70 blanks cover the 56 columns Show writes (2 + 16 + 2 + 30 + 2 + 3 + 1). When
        // nothing was drawn last_ is still -1, and nothing is erased.
        if (terminal_ && last_ >= 0)
            Print(stderr, QStringLiteral("\r%1\r").arg(QString(70, QLatin1Char(' '))));
    }

private:
    QString name_;
    bool terminal_;
    int last_ = -1;
};

// set by SIGINT and SIGTERM: the module being converted is given up before it is written
volatile std::sig_atomic_t gStop = 0;

// Sets a flag and no more, since little else is allowed in a signal handler. The import loop and
// its progress callback read the flag.
void OnStop(int)
{
    gStop = 1;
}

// Thrown by the progress callback to leave Importer::Import from the inside, and caught in the
// import loop. It carries no data.
struct Stopped {};

// the folder a SWORD library comes from: a .zip is unpacked into *unpacked
bool SwordFolder(const QString& path, std::unique_ptr<QTemporaryDir>* unpacked, QString* folder, QString* error)
{
    // A folder and a path that does not exist are both passed on unchanged. main gives the same
    // string as path and folder, so in the .zip case *folder is written last, when path is no
    // longer read.
    if (!QFileInfo(path).isFile()) {
        *folder = path;
        return true;
    }
    platform::ZipArchive zip;
    if (!zip.Open(path, error))
        return false;
    *unpacked = std::make_unique<QTemporaryDir>();
    // The QTemporaryDir removes its folder when destroyed, so the caller has to hold *unpacked for
    // as long as files are read from *folder.
    if (!(*unpacked)->isValid()) {
        *error = QStringLiteral("cannot create a temporary folder");
        return false;
    }
    if (!zip.ExtractAll((*unpacked)->path(), error))
        return false;
    if (!QFileInfo(QDir((*unpacked)->path()).filePath(QStringLiteral("mods.d"))).isDir()) {
        *error = QStringLiteral("%1 holds no SWORD module (no mods.d/ folder)").arg(path);
        return false;
    }
    *folder = (*unpacked)->path();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // The environment gives the starting value and --program-path replaces it; if the result is
    // empty, the default folder is used further down.
    QString programPath = qEnvironmentVariable("LUMENVERA_PROGRAM_PATH");
    QString swordPath;
    bool list = false, machine = false;
    QStringList names, keep, drop;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        // Takes the value after the first "=" or, without one, the next argument, which ++i also
        // skips for the loop. "--sword-path=/a=b" gives "/a=b". False means the option stood last
        // without a value.
        auto value = [&](QString* out) {
            if (a.contains(QLatin1Char('='))) {
                *out = a.section(QLatin1Char('='), 1);
                return true;
            }
            if (i + 1 >= args.size())
                return false;
            *out = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            Print(stdout, QString::fromLatin1(kUsage));
            return 0;
        } else if (a == QLatin1String("--list")) {
            list = true;
        } else if (a == QLatin1String("--progress")) {
            machine = true;
        } else if (a.startsWith(QLatin1String("--program-path"))) {
            // The comma operator makes 2, the exit code for a usage error, the value of the
            // return, as Print itself returns nothing.
            if (!value(&programPath))
                return Print(stderr, QString::fromLatin1(kUsage)), 2;
        } else if (a.startsWith(QLatin1String("--sword-path"))) {
            if (!value(&swordPath))
                return Print(stderr, QString::fromLatin1(kUsage)), 2;
        } else if (a.startsWith(QLatin1String("--strongs"))) {
            if (!value(&v))
                return Print(stderr, QString::fromLatin1(kUsage)), 2;
            // Repeated options add up, and empty items are skipped: "A,,B" gives A and B.
            keep << v.split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (a.startsWith(QLatin1String("--no-strongs"))) {
            if (!value(&v))
                return Print(stderr, QString::fromLatin1(kUsage)), 2;
            drop << v.split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (a.startsWith(QLatin1String("-"))) {
            Print(stderr, QStringLiteral("unknown option %1\n\n").arg(a) + QString::fromLatin1(kUsage));
            return 2;
        } else {
            names << a;
        }
    }
    if (programPath.isEmpty())
        programPath = platform::DefaultProgramFolder(QCoreApplication::applicationDirPath());

    // Declared before the importer and so destroyed after it: the unpacked files outlive the
    // object that is given their folder.
    std::unique_ptr<QTemporaryDir> unpacked;
    if (!swordPath.isEmpty()) {
        QString error;
        if (!SwordFolder(swordPath, &unpacked, &swordPath, &error)) {
            Print(stderr, error + QLatin1Char('\n'));
            return 1;
        }
    }
    struct sigaction stop {};
    // The flags are zero from the initialiser, so the handler stays installed after the first
    // signal and a second Ctrl+C sets the same flag again.
    stop.sa_handler = OnStop;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    // Flushed line by line, because output to a pipe is block-buffered and the program reading it
    // would otherwise see the progress late.
    auto tell = [&](const QString& line) {
        if (!machine)
            return;
        Print(stdout, line + QLatin1Char('\n'));
        std::fflush(stdout);
    };

    QElapsedTimer timer;
    timer.start();
    Importer importer(swordPath);
    importer.SetStrongsOverride(keep, drop);

    // Listing returns before the program folder is created, and takes no notice of module names on
    // the command line.
    if (list) {
        if (importer.Modules().isEmpty())
            Print(stdout, QStringLiteral("No SWORD modules are installed.\n"));
        for (const SourceModule& s : importer.Modules()) {
            QString line = QStringLiteral("%1 %2 %3\n").arg(s.name, -16).arg(KindName(s.kind), -15).arg(s.description);
            line += s.kind == Kind::Unsupported ? QStringLiteral("    cannot import: %1\n").arg(s.why)
                                                : QStringLiteral("    becomes %1\n").arg(s.target);
            if (!s.driverNote.isEmpty())
                line += QStringLiteral("    note: %1\n").arg(s.driverNote);
            Print(stdout, line);
        }
        return 0;
    }

    QList<SourceModule> chosen;
    QStringList unknown;
    if (names.isEmpty())
        chosen = importer.Modules();
    else
        chosen = importer.Select(names, &unknown);
    // When the names given are all unknown the run goes on: they are entered in the summary as not
    // installed, and the empty convertible list then ends it with exit code 1.
    if (chosen.isEmpty() && unknown.isEmpty()) {
        Print(stderr, QStringLiteral("No SWORD modules are installed (nothing to import).\n"));
        return 1;
    }

    QStringList summary;
    int imported = 0, failed = 0, skipped = 0;
    for (const QString& n : unknown) {
        summary << QStringLiteral("  %1  not installed").arg(n, -16);
        ++failed;
    }
    // Unsupported modules are sorted out before the loop, so N and COUNT in the @module lines
    // number the modules that are really tried.
    QList<SourceModule> convertible;
    for (const SourceModule& s : chosen) {
        if (s.kind != Kind::Unsupported) {
            convertible << s;
            continue;
        }
        summary << QStringLiteral("  %1  skipped: %2").arg(s.name, -16).arg(s.why);
        ++skipped;
    }
    // Captures by reference, so the counts and the elapsed time are those of the moment it is
    // called.
    auto printSummary = [&] {
        Print(stdout, QStringLiteral("\nSummary (%1 imported, %2 not imported, %3 skipped, %4 s):\n%5\n")
                          .arg(imported)
                          .arg(failed)
                          .arg(skipped)
                          .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
                          .arg(summary.join(QLatin1Char('\n'))));
    };
    if (convertible.isEmpty()) {
        // nothing can be imported: the program folder is neither made nor touched
        printSummary();
        return 1;
    }

    if (!QDir().mkpath(programPath)) {
        Print(stderr, QStringLiteral("Cannot create the program folder %1\n").arg(programPath));
        return 1;
    }
    OutputTree tree(QFileInfo(programPath).absoluteFilePath());
    tree.Load();
    // The bar is drawn on stderr, so that stream decides; redirecting stdout to a file leaves the
    // bar on the terminal.
    const bool terminal = isatty(fileno(stderr));
    Print(stdout, QStringLiteral("Importing into %1\n").arg(tree.ProgramPath()));
    std::fflush(stdout);

    bool stopped = false;
    for (int n = 0; n < convertible.size() && !stopped; ++n) {
        // The tree must be loaded by now, since it is passed in here. From here on s is used and
        // not convertible[n], so the progress lines, the import and the summary speak of the same
        // placement.
        const SourceModule s = importer.PlacedAsBefore(convertible[n], tree);
        QElapsedTimer t;
        t.start();
        Bar bar(s.name, terminal && !machine);
        tell(QStringLiteral("@module %1 %2 %3").arg(s.name).arg(n + 1).arg(convertible.size()));
        ImportResult r;
        try {
            // A signal can arrive between two modules, before the first callback of the next one.
            if (gStop)
                throw Stopped();
            r = importer.Import(s, tree, [&](int done, int total) {
                // The exception passes through Import on its way to the catch below, so Import
                // must let it through.
                if (gStop)
                    throw Stopped();
                bar.Show(done, total);
                tell(QStringLiteral("@progress %1 %2 %3").arg(s.name).arg(done).arg(total));
            });
        } catch (const Stopped&) {
            bar.End();
            stopped = true;
            summary << QStringLiteral("  %1  cancelled; nothing of it was written").arg(s.name, -16);
            // A cancelled module has its own summary line but enters none of the counters.
            break;
        }
        bar.End();
        // The three values go in with one arg call, so a "%1" inside a summary is not replaced in
        // turn. simplified() removes line breaks, which would split the @done line.
        tell(QStringLiteral("@done %1 %2 %3")
                 .arg(s.name, r.ok ? QStringLiteral("ok") : QStringLiteral("failed"), r.summary.simplified()));
        const QString head = QStringLiteral("  %1  ").arg(s.name, -16);
        QString line =
            r.ok ? head +
                       QStringLiteral("-> %1  %2 (%3 s)").arg(s.target, r.summary).arg(t.elapsed() / 1000.0, 0, 'f', 1)
                 : head + QStringLiteral("not imported: %1").arg(r.summary);
        QString details = line;
        // Notes are printed at once with the module's result; the closing summary repeats the
        // first line without them.
        for (const QString& n : r.notes)
            details += QStringLiteral("\n  %1    %2").arg(QString(), -16).arg(n);
        Print(stdout, details + QLatin1Char('\n'));
        std::fflush(stdout);
        summary << line;
        if (r.ok)
            ++imported;
        else
            ++failed;
    }
    // Runs after a cancellation too, if a module had come in before it. The outcome goes into the
    // summary and does not change the exit code.
    if (imported > 0) {
        const ImportResult x = importer.WriteCrossReferences(tree);
        summary << QStringLiteral("  %1  %2")
                       .arg(QStringLiteral("TSK/"), -16)
                       .arg(x.ok ? x.summary : QStringLiteral("not written: ") + x.summary);
        const ImportResult h = importer.WriteHotlist(tree);
        summary << QStringLiteral("  %1  %2")
                       .arg(QStringLiteral("hotlist.txt"), -16)
                       .arg(h.ok ? h.summary : QStringLiteral("not written: ") + h.summary);
    }
    printSummary();
    // Cancellation is tested first, so it gives 3 even when some modules were imported.
    if (stopped) {
        tell(QStringLiteral("@cancelled"));
        return 3;
    }
    // Without names, one imported module is enough for 0 even if others failed. With "A B" on the
    // command line and B not installed, the result is 1.
    if (imported == 0)
        return 1;
    // every module asked for by name must have come in
    return (failed > 0 || skipped > 0) && !names.isEmpty() ? 1 : 0;
}
