#pragma once
// The program's windows, made in the order of start-up: the session is started
// (folders, settings, personal lists), then the main window is built over it, then
// the input dialog, the options dialog and the information dialog, which stay hidden
// until used.
#include <memory>

#include "shell/widgets/main_form.h"

namespace personal {
class TInputForm;
}
namespace prefs {
class TConfigForm;
class TCopyrightForm;
}  // namespace prefs

namespace shell {

struct TApplicationForms {
    std::unique_ptr<TMainForm> MainForm;
    // owned by the main window (its children)
    personal::TInputForm* InputForm = nullptr;
    prefs::TConfigForm* ConfigForm = nullptr;
    prefs::TCopyrightForm* CopyrightForm = nullptr;
};

TApplicationForms CreateApplicationForms(const TStartOptions& options);

}  // namespace shell
