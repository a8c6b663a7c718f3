#include "prefs/multi_language.h"

#include <QFileInfo>

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/code_page.h"
#include "platform/paths.h"

using engine::ELumenveraError;
using engine::FirstWord;
using engine::StrToInt;
using engine::TrimText;
using engine::ValueOfLine;

namespace prefs {

namespace {

const QString kCodePageKey = QStringLiteral("CodePage");

bool IsContinuation(const QString& line)
{
    return FirstWord(line) == QLatin1String("=");
}

// The key of a line as KeyOfLine gives it, without making a copy (lookups compare
// it against every line of the file).
QStringView KeyViewOfLine(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    QStringView key = equals < 0 ? QStringView(line) : QStringView(line).left(equals);
    qsizetype begin = 0;
    qsizetype end = key.size();
    while (begin < end && key[begin].unicode() <= 32)
        ++begin;
    while (end > begin && key[end - 1].unicode() <= 32)
        --end;
    return key.mid(begin, end - begin);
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
    const QString found = platform::ResolveCaseInsensitive(normalized.left(slash + 1), normalized.mid(slash + 1));
    return QFileInfo::exists(found) ? found : name;
}

}  // namespace

void TMultiLanguage::LoadIniFile(const QString& name)
{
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
        throw ELumenveraError(QStringLiteral("TMultiLanguage.LoadIniFile: Error loading file %1").arg(name));
    Strings = *lines;
}

platform::TWriteResult TMultiLanguage::SaveIniFile() const
{
    if (FileName.isEmpty())
        return platform::TWriteResult::Failed;
    return platform::WriteTextLines(OnDisk(FileName), Strings);
}

int TMultiLanguage::FindKey(const QString& key, int from) const
{
    for (int i = from; i < Strings.size(); ++i) {
        if (KeyViewOfLine(Strings[i]) == key)
            return i;
    }
    return -1;
}

QString TMultiLanguage::ValueAt(int index) const
{
    QString value = ValueOfLine(Strings[index]);
    for (int i = index + 1; i < Strings.size() && IsContinuation(Strings[i]); ++i) {
        value += QLatin1Char(' ');
        value += ValueOfLine(Strings[i]);
    }
    return value;
}

QString TMultiLanguage::ReadValue(const QString& key) const
{
    return ReadValueDef(key, key);
}

QString TMultiLanguage::ReadValueDef(const QString& key, const QString& def) const
{
    const int i = FindKey(key);
    return i < 0 ? def : ValueAt(i);
}

bool TMultiLanguage::HasKey(const QString& key) const
{
    return FindKey(key) >= 0;
}

QString TMultiLanguage::ReadSectionValue(const QString& section, const QString& key, const QString& def) const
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
        if (KeyViewOfLine(line) == key)
            return ValueAt(i);
        if (line.startsWith(QLatin1Char('[')))
            return def;
    }
    return def;
}

bool TMultiLanguage::WriteValue(const QString& key, const QString& value)
{
    const QString line = key + QStringLiteral(" = ") + value;
    const int i = FindKey(key);
    if (i >= 0) {
        Strings[i] = line;
        return true;
    }
    Strings.append(line);
    return false;
}

QList<TBrokenLine> TMultiLanguage::SetAsideBrokenLines(const QStringList& integerKeys)
{
    QList<TBrokenLine> broken;
    for (int i = 0; i < Strings.size(); ++i) {
        const QString line = TrimText(Strings[i]);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')) ||
            (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))))
            continue;
        bool bad = !line.contains(QLatin1Char('='));
        if (!bad && integerKeys.contains(KeyViewOfLine(line).toString())) {
            int number = 0;
            bad = !engine::TryStrToInt(ValueOfLine(line), number);
        }
        if (bad) {
            broken.append({i + 1, Strings[i]});
            Strings[i].clear();
        }
    }
    return broken;
}

bool TMultiLanguage::HasCodePage() const
{
    return HasKey(kCodePageKey);
}

int TMultiLanguage::CodePage() const
{
    const int i = FindKey(kCodePageKey);
    return i < 0 ? 0 : StrToInt(ValueAt(i));
}

QString TMultiLanguage::PropertyText(const QString& text) const
{
    if (!HasCodePage())
        return text;
    const int cp = CodePage();
    return platform::Decode(platform::Encode(text, cp), cp);
}

QStringList TMultiLanguage::SplitItems(const QString& text) const
{
    QStringList items;
    QString rest = text;
    if (!Separator.isEmpty()) {
        int at;
        while ((at = rest.indexOf(Separator)) >= 0) {
            items.append(PropertyText(TrimText(rest.left(at))));
            rest.remove(0, at + Separator.size());
        }
    }
    const QString last = TrimText(rest);
    if (!last.isEmpty())
        items.append(PropertyText(last));
    return items;
}

}  // namespace prefs
