/*
 * Finds the real test modules by what their descriptors say, not by folder name, and offers file,
 * folder and waiting helpers to the test programs. The module finders start from SharedProgramDir,
 * and an empty result there means no data, which they pass on as an empty value. Descriptors are
 * read again on each call through ReadFile and DescriptorValue, so a changed folder or environment
 * variable is seen at once. ForEachXRefVerse walks the cross-reference files for the two functions
 * that pick sample verses.
 */
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace testsupport {

namespace {

QString WithSlash(QString dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// The value of a key of a module descriptor ("" when absent).
QString DescriptorValue(const QString& ini, const char* key)
{
    QByteArray bytes = ReadFile(ini);
    // A UTF-8 byte order mark would become part of the first line's key, and that key would not
    // match.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.mid(3);
    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        // Only the first equals sign divides the line, so a value may hold more of them; a line
        // that begins with one has no key and is skipped. Trimming also removes the carriage
        // return left by the split.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed() == QLatin1String(key))
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

// The module folders below folder (relative to the program folder), sorted by name.
QStringList ModulesIn(const QString& program, const QString& folder)
{
    QStringList out;
    const QDir dir(program + folder);
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        if (QFileInfo::exists(dir.filePath(entry) + QStringLiteral("/setup.ini")))
            out << (folder.isEmpty() ? entry : folder + entry);
    return out;
}

// Returns the first module that fits and names no Alphabet, else the first that fits at all, in
// folder order.
QString BibleWithStrongs(bool strongs)
{
    const QString program = SharedProgramDir();
    if (program.isEmpty())
        return {};
    QString found;
    for (const QString& m : ModulesIn(program, QString())) {
        const QString ini = program + m + QStringLiteral("/setup.ini");
        // A descriptor without the Bible key counts as a Bible; only "n" in either case rules it
        // out. The StrongNumbers test below goes the other way: an absent key means no.
        if (DescriptorValue(ini, "Bible").compare(QLatin1String("n"), Qt::CaseInsensitive) == 0)
            continue;
        if ((DescriptorValue(ini, "StrongNumbers").toLower() == QLatin1String("y")) != strongs)
            continue;
        // an English text first: the tests read English words
        if (DescriptorValue(ini, "Alphabet").isEmpty())
            return m;
        if (found.isEmpty())
            found = m;
    }
    return found;
}

}  // namespace

QString SharedProgramDir()
{
    // A variable that is set but empty counts as not set, and the built-in path is used.
    const QString fromEnvironment = qEnvironmentVariable("LUMENVERA_TEST_DATA");
    const QString dir = WithSlash(fromEnvironment.isEmpty() ? QStringLiteral(LV_TEST_DATA) : fromEnvironment);
    // a program folder with real modules holds at least one Bible
    for (const QString& entry : QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(dir + entry + QStringLiteral("/setup.ini")))
            return QFileInfo(dir).absoluteFilePath() + QLatin1Char('/');
    return {};
}

QString StrongsBible()
{
    return BibleWithStrongs(true);
}

QString ModuleName(const QString& folder)
{
    return DescriptorValue(SharedProgramDir() + folder + QStringLiteral("/setup.ini"), "BibleName");
}

QString ShortName(const QString& folder)
{
    return DescriptorValue(SharedProgramDir() + folder + QStringLiteral("/setup.ini"), "BibleShortName");
}

QStringList Bibles()
{
    const QString program = SharedProgramDir();
    QStringList out;
    // QDir takes an empty path for the current folder, so going on without a program folder would
    // list whatever modules lie there.
    if (program.isEmpty())
        return out;
    for (const QString& m : ModulesIn(program, QString()))
        if (DescriptorValue(program + m + QStringLiteral("/setup.ini"), "Bible")
                .compare(QLatin1String("n"), Qt::CaseInsensitive) != 0)
            out << m;
    return out;
}

QString PlainBible()
{
    return BibleWithStrongs(false);
}

QString Commentary()
{
    const QString program = SharedProgramDir();
    return program.isEmpty() ? QString() : ModulesIn(program, QStringLiteral("Commentaries/")).value(0);
}

QString Dictionary()
{
    const QString program = SharedProgramDir();
    if (program.isEmpty())
        return {};
    const QStringList idx =
        QDir(program + QStringLiteral("Dictionaries")).entryList({QStringLiteral("*.idx")}, QDir::Files, QDir::Name);
    // chopped(4) takes off ".idx": naves.idx gives "Dictionaries/naves".
    return idx.isEmpty() ? QString() : QStringLiteral("Dictionaries/") + idx.first().chopped(4);
}

QString FixturesDir()
{
    return QStringLiteral(LV_FIXTURES) + QLatin1Char('/');
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as a failure, as does the -1 of an error.
    return f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Stops at the first failure and leaves what is already copied. QFile::copy does not overwrite, so
// a file that exists at the target makes the copy fail.
bool CopyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    const QString target = to.endsWith(QLatin1Char('/')) ? to : to + QLatin1Char('/');
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dest = target + entry.fileName();
        if (entry.isDir() ? !CopyFolder(entry.filePath(), dest) : !QFile::copy(entry.filePath(), dest))
            return false;
    }
    return true;
}

}  // namespace testsupport

namespace testsupport {

QString LexiconName(bool hebrew)
{
    const QString program = SharedProgramDir();
    if (program.isEmpty())
        return {};
    const QString idx = hebrew ? QStringLiteral("hebrew.idx") : QStringLiteral("greek.idx");
    const QDir folder(program + QStringLiteral("Strongs"));
    for (const QString& file : folder.entryList(QDir::Files)) {
        // Names are compared without case because the file system may tell Greek.idx from
        // greek.idx.
        if (file.compare(idx, Qt::CaseInsensitive) != 0)
            continue;
        QByteArray bytes = ReadFile(folder.filePath(file));
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.mid(3);
        return QString::fromLatin1(bytes.left(bytes.indexOf('\n'))).trimmed();
    }
    return {};
}

namespace {

// Visits each verse of the library in the order of its files (book, then as listed);
// visit returns true to stop.
template <typename Visit>
void ForEachXRefVerse(Visit visit)
{
    const QString program = SharedProgramDir();
    if (program.isEmpty())
        return;
    const QDir tsk(program + QStringLiteral("TSK"));
    for (const QString& file : tsk.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const int book = file.left(2).toInt();
        // Reset for each file: lines before the first header such as [3] belong to no chapter and
        // are skipped, as are those below a header that is no number.
        int chapter = 0;
        QByteArray bytes = ReadFile(tsk.filePath(file));
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.mid(3);
        for (const QString& raw : QString::fromLatin1(bytes).split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                chapter = line.mid(1, line.size() - 2).toInt();
                continue;
            }
            const int eq = int(line.indexOf(QLatin1Char('=')));
            if (eq > 0 && chapter > 0 &&
                visit(book, chapter, line.left(eq).trimmed().toInt(), line.mid(eq + 1).trimmed()))
                return;
        }
    }
}

}  // namespace

TXRefSample XRefVerseWithRange()
{
    static const QRegularExpression range(QStringLiteral("\\d+:\\d+-\\d+"));
    TXRefSample sample;
    ForEachXRefVerse([&](int book, int chapter, int verse, const QString& refs) {
        if (!refs.contains(range))
            return false;
        sample = TXRefSample{book, chapter, verse, refs};
        return true;
    });
    return sample;
}

int XRefVerseWithoutReferences()
{
    QList<int> listed;
    ForEachXRefVerse([&](int book, int chapter, int verse, const QString&) {
        if (book == 1 && chapter == 1)
            listed << verse;
        // Files come in name order, so the first verse of a later book means Genesis is done and
        // the walk can stop.
        return book > 1;
    });
    for (int verse = 1; verse <= 31; ++verse)
        if (!listed.contains(verse))
            return verse;
    return 0;
}

int XRefPassageCount(const QString& references)
{
    int count = 0;
    // Commas add passages within an item: "Ge 2:4,7" counts 2 and "Mt 19:4-6" counts 1, since a
    // range is one passage.
    for (const QString& item : references.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        count += int(item.count(QLatin1Char(','))) + 1;
    return count;
}

int PdfPageCount(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead keeps out "/Type /Pages", the nodes that only group pages.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    const QString text = QString::fromLatin1(f.readAll());
    int count = 0;
    for (QRegularExpressionMatchIterator it = page.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

QStringList FolderSnapshot(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Paths are cut to the part below folder, so copies in different places give equal lists.
        QString line = it.filePath().mid(folder.size());
        if (it.fileInfo().isFile()) {
            QFile f(it.filePath());
            f.open(QIODevice::ReadOnly);
            line += QLatin1Char(' ') +
                    QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
        }
        out << line;
    }
    // The iterator promises no order, so two equal folders could differ without this.
    out.sort();
    return out;
}

bool WaitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer t;
    t.start();
    // The condition is tested before the clock, so one that already holds succeeds even with ms at
    // 0. A round may run past the limit by the time its events take.
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

}  // namespace testsupport
