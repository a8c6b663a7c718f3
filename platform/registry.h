#pragma once
// A small registry: keys addressed by a path of names separated by "\", each holding
// typed values. HKEY_CURRENT_USER is kept in a settings file of the user (the real
// registry where there is one, through QSettings); HKEY_LOCAL_MACHINE is a read-only
// view that answers the few system values the program asks for as a system does that
// has what the program looks for (e.g. right-to-left language support).
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace platform {

enum class TRegRoot { CurrentUser, LocalMachine };
enum RegType : std::uint32_t { REG_NONE_ = 0, REG_SZ_ = 1, REG_BINARY_ = 3, REG_DWORD_ = 4 };

// Writes a value (creating the key); false when the root is read-only or the store fails.
bool RegistryWrite(TRegRoot root, const QString& keyPath, const QString& valueName, std::uint32_t type,
                   const QByteArray& data);
// Reads a value; false when key or value is missing. Out: its type and bytes.
bool RegistryRead(TRegRoot root, const QString& keyPath, const QString& valueName, std::uint32_t& type,
                  QByteArray& data);
// Where the current user's values are kept (tests point it at a scratch file; an
// empty path restores the default).
void SetRegistryFile(const QString& iniPath);

}  // namespace platform
