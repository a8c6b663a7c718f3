/*
 * Reads and writes registry values addressed by a single path whose last part is the value's name.
 * The read and write functions split that path first and return false, without touching the
 * registry, when it has no backslash. RegWriteString and RegReadDWORD are typed forms built on
 * RegWriteValue and RegReadValue.
 */
#include "engine/mini_reg.h"

#include "platform/code_page.h"

#include <QtEndian>

#include <cstring>

using platform::TRegRoot;

namespace engine {

namespace {

// Splits "key\path\name" at its last backslash; false when there is none.
bool SplitRegistryPath(const QByteArray& path, QString& keyPath, QString& valueName)
{
    const int p = LastCharPos('\\', path);
    if (p == 0)
        return false;
    // p counts from 1, so for "a\b" it is 2: left(1) is "a" and mid(2) is "b". A trailing
    // backslash gives an empty value name.
    keyPath = platform::FromSystem(path.left(p - 1));
    valueName = platform::FromSystem(path.mid(p));
    return true;
}

}  // namespace

int LastCharPos(char c, const QByteArray& text)
{
    return int(text.lastIndexOf(c) + 1);
}

bool RegWriteValue(TRegRoot root, const QByteArray& path, std::uint32_t type, const QByteArray& data)
{
    QString keyPath;
    QString valueName;
    if (!SplitRegistryPath(path, keyPath, valueName))
        return false;
    return platform::RegistryWrite(root, keyPath, valueName, type, data);
}

bool RegReadValue(TRegRoot root, const QByteArray& path, std::uint32_t expectedType, QByteArray& data)
{
    QString keyPath;
    QString valueName;
    if (!SplitRegistryPath(path, keyPath, valueName))
        return false;
    std::uint32_t type = 0;
    QByteArray bytes;
    if (!platform::RegistryRead(root, keyPath, valueName, type, bytes) || type != expectedType)
        return false;
    // Assigned only after the read and the type check succeed, so a failed call leaves the
    // caller's bytes alone.
    data = bytes;
    return true;
}

bool RegWriteString(TRegRoot root, const QByteArray& path, const QByteArray& value)
{
    QByteArray data = value;
    data.append('\0');
    return RegWriteValue(root, path, platform::REG_SZ_, data);
}

bool RegReadDWORD(TRegRoot root, const QByteArray& path, std::uint32_t& value)
{
    value = 0;
    QByteArray data;
    // a value too short to hold four bytes is not a 32-bit value
    if (!RegReadValue(root, path, platform::REG_DWORD_, data) || data.size() < 4)
        return false;
    std::uint32_t v = 0;
    std::memcpy(&v, data.constData(), 4);
    // The low byte comes first whatever the host's order: 01 02 00 00 gives 513.
    value = qFromLittleEndian(v);
    return true;
}

}  // namespace engine
