#pragma once
// Registry access by one path: the key path, a backslash, and the value name
// (an empty value name addresses the key's default value).
#include "platform/registry.h"

#include <QByteArray>
#include <cstdint>

using platform::RegRoot;

int LastCharPos(char c, const QByteArray& text);
bool RegWriteValue(RegRoot root, const QByteArray& path, std::uint32_t type, const QByteArray& data);
bool RegReadValue(RegRoot root, const QByteArray& path, std::uint32_t expectedType, QByteArray& data);
bool RegWriteString(RegRoot root, const QByteArray& path, const QByteArray& value);
bool RegReadDWORD(RegRoot root, const QByteArray& path, std::uint32_t& value);
