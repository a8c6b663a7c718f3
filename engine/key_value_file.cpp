/*
 * Keeps a key-and-value file as a plain list of lines and answers each lookup by scanning that
 * list, with no index to keep in step. LoadIniFile fills Strings, the read methods match lines
 * through KeyOfLine and gather the value through ValueAt, and WriteValue changes the lines in
 * memory only. Nothing reaches the disk until SaveIniFile, which needs a non-empty FileName.
 */
#include "engine/key_value_file.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/paths.h"

#include <QFileInfo>

namespace engine {

namespace {

bool IsContinuation(const QString& line)
{
    return FirstWord(line) == QLatin1String("=");
}

// The file a name stands for: the name itself when it exists, else the file of the
// same folder whose name differs only in letter case ("Russian.lng" is also
// "russian.lng"), as with every name inside the program's folders; else the name.
QString OnDisk(const QString& name)
{
    if (QFileInfo::exists(name))
        return name;
    const QString normalized = platform::NormalizeSeparators(name);
    const int slash = int(normalized.lastIndexOf(QLatin1Char('/')));
    // With no slash in the name, slash is -1, so the folder part is empty and the whole name is
    // looked up; otherwise the folder keeps its trailing slash.
    const QString found = platform::ResolveCaseInsensitive(normalized.left(slash + 1), normalized.mid(slash + 1));
    return QFileInfo::exists(found) ? found : name;
}

}  // namespace

// Without making a copy: lookups compare it against every line of the file.
QStringView TKeyValueFile::KeyOfLine(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    QStringView key = equals < 0 ? QStringView(line) : QStringView(line).left(equals);
    qsizetype begin = 0;
    qsizetype end = key.size();
    while (begin < end && key[begin].unicode() <= 32)
        ++begin;
    while (end > begin && key[end - 1].unicode() <= 32)
        --end;
    // A blank line or a continuation line yields an empty view, so neither can match a non-empty
    // key.
    return key.mid(begin, end - begin);
}

void TKeyValueFile::LoadIniFile(const QString& name)
{
    // Set before the early returns, so SaveIniFile has its target even when the file does not
    // exist yet.
    FileName = name;
    if (name.isEmpty())
        return;
    const QString path = OnDisk(name);
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return;
    Strings.clear();
    const std::optional<QStringList> lines = platform::ReadTextLines(path);
    if (!lines)
        throw ELumenveraError(QStringLiteral("%1.LoadIniFile: Error loading file %2").arg(m_owner, name));
    Strings = *lines;
}

platform::TWriteResult TKeyValueFile::SaveIniFile() const
{
    if (FileName.isEmpty())
        return platform::TWriteResult::Failed;
    // The name is resolved again as in loading, so one that differs only in letter case goes to
    // the existing file and not to a second one beside it.
    return platform::WriteTextLines(OnDisk(FileName), Strings);
}

int TKeyValueFile::FindKey(const QString& key, int from) const
{
    for (int i = from; i < Strings.size(); ++i) {
        if (KeyOfLine(Strings[i]) == key)
            return i;
    }
    return -1;
}

QString TKeyValueFile::ValueAt(int index) const
{
    QString value = ValueOfLine(Strings[index]);
    // For "a = x" followed by "= y" and "= z" the result is "x y z"; the first line that is not a
    // continuation ends it.
    for (int i = index + 1; i < Strings.size() && IsContinuation(Strings[i]); ++i) {
        value += QLatin1Char(' ');
        value += ValueOfLine(Strings[i]);
    }
    return value;
}

QString TKeyValueFile::ReadValue(const QString& key) const
{
    return ReadValueDef(key, key);
}

QString TKeyValueFile::ReadValueDef(const QString& key, const QString& def) const
{
    const int i = FindKey(key);
    return i < 0 ? def : ValueAt(i);
}

bool TKeyValueFile::HasKey(const QString& key) const
{
    return FindKey(key) >= 0;
}

QString TKeyValueFile::ReadSectionValue(const QString& section, const QString& key, const QString& def) const
{
    const QString header = QLatin1Char('[') + section + QLatin1Char(']');
    int start = -1;
    for (int i = 0; i < Strings.size(); ++i) {
        if (TrimText(Strings[i]) == header) {
            start = i;
            break;
        }
    }
    if (start < 0)
        return def;
    for (int i = start + 1; i < Strings.size(); ++i) {
        const QString& line = Strings[i];
        if (KeyOfLine(line) == key)
            return ValueAt(i);
        if (line.startsWith(QLatin1Char('[')))
            return def;
    }
    return def;
}

bool TKeyValueFile::WriteValue(const QString& key, const QString& value)
{
    // The blanks around "=" are trimmed off again on reading, so the line is found under the same
    // key as long as key holds no "=" and no outer blanks.
    const QString line = key + QStringLiteral(" = ") + value;
    const int i = FindKey(key);
    if (i >= 0) {
        Strings[i] = line;
        return true;
    }
    Strings.append(line);
    return false;
}

}  // namespace engine
