#pragma once
// Facts about the user and the system.
#include <QString>

namespace platform {

// Login name of the user ("" when it cannot be had).
QString LoginName();
// The system's scratch folder for this user, with a trailing "/".
QString TempFolder();
// The folder that stands in for the Windows folder as the fall-back home of per-user
// data (the user's data folder, e.g. ~/.local/share/), with a trailing "/".
QString SystemFolder();

}  // namespace platform
