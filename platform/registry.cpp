/*
 * Serves registry-style reads and writes from a QSettings store for the current user, and from one
 * built-in answer for the machine root, which refuses writes. A call on the user root takes the
 * lock, opens a fresh store, walks into the groups of the key path and looks the value up ignoring
 * case. In an INI store the type and bytes travel as one text entry; in the native Windows store
 * they are converted to and from a QVariant. The store object lives for one call only, so the
 * chosen INI path is the sole state kept between calls.
 */
#include "platform/registry.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <cstring>
#include <memory>
#include <mutex>

namespace platform {

namespace {

// Guards g_iniPath and keeps whole reads and writes from overlapping. OpenUserStore reads the path
// without locking, so its caller must already hold this mutex.
std::mutex g_mutex;
QString g_iniPath;  // empty: the default store

// Empty parts are dropped, so a leading, final or doubled backslash makes no difference: "\A\\B"
// gives A and B. An empty path gives no parts and stands for the root of the store.
QStringList KeyParts(const QString& keyPath)
{
    return keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// Registry names may hold "/" (and value names "\"), which the settings store reads
// as group separators: such characters are kept escaped.
QString EscapeName(const QString& name)
{
    QString out = name;
    // "%" must be escaped first, or the "%" of the later escapes would be escaped again. "a/b%"
    // becomes "a%2Fb%25"; with "%" last it would end as "a%252Fb%25".
    out.replace(QLatin1Char('%'), QLatin1String("%25"));
    out.replace(QLatin1Char('/'), QLatin1String("%2F"));
    out.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    out.replace(QLatin1Char('@'), QLatin1String("%40"));  // "@" alone is the default value
    return out;
}

// ---- HKEY_LOCAL_MACHINE: a fixed, read-only view ------------------------------------

bool MachineRead(const QString& keyPath, const QString& valueName, std::uint32_t& type, QByteArray& data)
{
    // Right-to-left text is laid out by Qt itself, so the system always "has" the
    // Arabic language support the program checks for.
    const QString key = KeyParts(keyPath).join(QLatin1Char('\\'));
    // The key was split and joined again, so stray backslashes in the caller's path do not spoil
    // the match.
    if (key.compare(QLatin1String("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\LanguagePack"),
                    Qt::CaseInsensitive) == 0 &&
        valueName.compare(QLatin1String("ARABIC"), Qt::CaseInsensitive) == 0) {
        const std::uint32_t one = 1;
        type = REG_DWORD_;
        data = QByteArray(reinterpret_cast<const char*>(&one), sizeof one);
        return true;
    }
    return false;
}

// ---- HKEY_CURRENT_USER --------------------------------------------------------------
// Outside Windows (or when a file is given) every value is one INI entry
//   <value name> = "hex(<type>):<bytes as hex>"
// under the group of its key; the default value of a key is named "@" (in the
// Windows registry itself, "Default").

std::unique_ptr<QSettings> OpenUserStore()
{
    if (!g_iniPath.isEmpty())
        return std::make_unique<QSettings>(g_iniPath, QSettings::IniFormat);
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER"), QSettings::NativeFormat);
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(folder + QStringLiteral("/Lumenvera"));
    return std::make_unique<QSettings>(folder + QStringLiteral("/Lumenvera/registry.ini"), QSettings::IniFormat);
#endif
}

QString ValueKey(const QSettings& s, const QString& valueName)
{
    // A value really named "@" is stored as "%40", so it cannot collide with the default value's
    // entry.
    if (valueName.isEmpty())  // the key's default value
        return s.format() == QSettings::NativeFormat ? QStringLiteral("Default") : QStringLiteral("@");
    return EscapeName(valueName);
}

// Walks into the groups of the key path; names that exist in another case are
// taken as stored (registry keys ignore case). Returns the number of groups
// entered, or -1 when create is false and a key is missing.
int EnterKey(QSettings& s, const QStringList& parts, bool create)
{
    // On success the groups stay open, and the lookups that follow work relative to them. An empty
    // path enters none and returns 0, which is not a failure.
    int depth = 0;
    for (const QString& part : parts) {
        QString name = EscapeName(part);
        bool found = false;
        const QStringList groups = s.childGroups();
        for (const QString& g : groups) {
            if (g.compare(name, Qt::CaseInsensitive) == 0) {
                name = g;
                found = true;
                break;
            }
        }
        if (!found && !create) {
            // Leaves the groups already entered, so that a failed walk puts the store back where
            // it began.
            for (int i = 0; i < depth; ++i)
                s.endGroup();
            return -1;
        }
        s.beginGroup(name);
        ++depth;
    }
    return depth;
}

// Returns the name as stored, or an empty string when the current group lacks it. Using the stored
// spelling lets a write under another letter case replace the entry instead of adding a second
// one.
QString FindValueKey(const QSettings& s, const QString& valueName)
{
    const QString wanted = ValueKey(s, valueName);
    const QStringList keys = s.childKeys();
    for (const QString& k : keys)
        if (k.compare(wanted, Qt::CaseInsensitive) == 0)
            return k;
    return QString();
}

QString EncodeValue(std::uint32_t type, const QByteArray& data)
{
    return QStringLiteral("hex(%1):").arg(type) + QString::fromLatin1(data.toHex());
}

// Reverses EncodeValue: "hex(4):01000000" gives type 4 and the bytes 01 00 00 00, and "hex(1):" is
// valid with no bytes. type and data are set only once the text has passed the checks.
bool DecodeValue(const QString& text, std::uint32_t& type, QByteArray& data)
{
    if (!text.startsWith(QLatin1String("hex(")))
        return false;
    const qsizetype close = text.indexOf(QLatin1String("):"));
    if (close < 0)
        return false;
    bool ok = false;
    const uint t = text.mid(4, close - 4).toUInt(&ok);
    if (!ok)
        return false;
    const QByteArray hex = text.mid(close + 2).toLatin1();
    // Two digits make one byte, so an odd count cannot be a whole value.
    if (hex.size() % 2 != 0)
        return false;
    type = t;
    data = QByteArray::fromHex(hex);
    return true;
}

#ifdef Q_OS_WIN
bool IsNativeStore(const QSettings& s)
{
    return s.format() == QSettings::NativeFormat;
}

QVariant NativeValue(std::uint32_t type, const QByteArray& data)
{
    switch (type) {
        case REG_SZ_: {
            QByteArray text = data;
            const qsizetype zero = text.indexOf('\0');
            if (zero >= 0)
                text.truncate(zero);
            return QString::fromLocal8Bit(text);
        }
        case REG_DWORD_: {
            std::uint32_t v = 0;
            // Data shorter than four bytes leaves the remaining bytes zero; bytes past the fourth
            // are ignored.
            memcpy(&v, data.constData(), qMin<qsizetype>(4, data.size()));
            return QVariant::fromValue<int>(int(v));
        }
        default: return data;
    }
}

bool FromNative(const QVariant& v, std::uint32_t& type, QByteArray& data)
{
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            // Wider integers keep only their low 32 bits.
            const std::uint32_t n = std::uint32_t(v.toLongLong());
            type = REG_DWORD_;
            data = QByteArray(reinterpret_cast<const char*>(&n), 4);
            return true;
        }
        case QMetaType::QByteArray:
            type = REG_BINARY_;
            data = v.toByteArray();
            return true;
        default:
            if (!v.canConvert<QString>())
                return false;
            type = REG_SZ_;
            data = v.toString().toLocal8Bit();
            // The terminating zero counts as part of the string data here; NativeValue cuts it off
            // again when writing.
            data.append('\0');
            return true;
    }
}
#endif

}  // namespace

bool RegistryWrite(TRegRoot root, const QString& keyPath, const QString& valueName, std::uint32_t type,
                   const QByteArray& data)
{
    if (root != TRegRoot::CurrentUser)
        return false;
    std::lock_guard<std::mutex> lock(g_mutex);
    std::unique_ptr<QSettings> s = OpenUserStore();
    if (s->status() != QSettings::NoError || !s->isWritable())
        return false;
    EnterKey(*s, KeyParts(keyPath), true);
    QString key = FindValueKey(*s, valueName);
    if (key.isEmpty())
        key = ValueKey(*s, valueName);
#ifdef Q_OS_WIN
    if (IsNativeStore(*s))
        s->setValue(key, NativeValue(type, data));
    else
#endif
        s->setValue(key, EncodeValue(type, data));
    // setValue alone may leave the change in memory. Syncing before the status check lets a failed
    // write to the store show in the result.
    s->sync();
    return s->status() == QSettings::NoError;
}

bool RegistryRead(TRegRoot root, const QString& keyPath, const QString& valueName, std::uint32_t& type,
                  QByteArray& data)
{
    if (root == TRegRoot::LocalMachine)
        return MachineRead(keyPath, valueName, type, data);
    std::lock_guard<std::mutex> lock(g_mutex);
    std::unique_ptr<QSettings> s = OpenUserStore();
    if (s->status() != QSettings::NoError)
        return false;
    if (EnterKey(*s, KeyParts(keyPath), false) < 0)
        return false;
    const QString key = FindValueKey(*s, valueName);
    if (key.isEmpty())
        return false;
    const QVariant v = s->value(key);
#ifdef Q_OS_WIN
    if (IsNativeStore(*s))
        return FromNative(v, type, data);
#endif
    std::uint32_t t = 0;
    QByteArray d;
    if (!DecodeValue(v.toString(), t, d))
        return false;
    type = t;
    data = d;
    return true;
}

void SetRegistryFile(const QString& iniPath)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Takes effect from the next read or write, since those open the store anew; an empty path
    // returns to the default store.
    g_iniPath = iniPath;
}

}  // namespace platform
