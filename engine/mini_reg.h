#pragma once
// Registry access by one path: the key path, a backslash, and the value name
// (an empty value name addresses the key's default value).
#include "platform/registry.h"

#include <QByteArray>
#include <cstdint>

namespace engine {

int LastCharPos(char c, const QByteArray& text);
bool RegWriteValue(platform::TRegRoot root, const QByteArray& path, std::uint32_t type, const QByteArray& data);
bool RegReadValue(platform::TRegRoot root, const QByteArray& path, std::uint32_t expectedType, QByteArray& data);
bool RegWriteString(platform::TRegRoot root, const QByteArray& path, const QByteArray& value);
bool RegReadDWORD(platform::TRegRoot root, const QByteArray& path, std::uint32_t& value);

}  // namespace engine
