/*
 * Builds the session, the main window and its three dialogs in one call and returns them together.
 */
#include "shell/widgets/app_forms.h"

#include "personal/widgets/input_form.h"
#include "prefs/widgets/config_form.h"
#include "prefs/widgets/copyright_form.h"
#include "shell/session.h"
#include "shell/startup.h"

using personal::TInputForm;
using prefs::TConfigForm;
using prefs::TCopyrightForm;

namespace shell {

TApplicationForms CreateApplicationForms(const TStartOptions& options)
{
    // the session starts first; the window is built over it
    const TStartOptions o = WithScreen(options);
    TApplicationForms forms;
    // Session and window get the same completed options, so both work with one screen size.
    forms.MainForm = std::make_unique<TMainForm>(StartSession(o), o);
    forms.InputForm = new TInputForm(forms.MainForm.get());
    forms.ConfigForm = new TConfigForm(forms.MainForm.get());
    forms.CopyrightForm = new TCopyrightForm(forms.MainForm.get());
    // Needs the options dialog to exist already, because attaching writes the copy options into
    // its controls.
    forms.MainForm->AttachForms(forms.InputForm, forms.ConfigForm, forms.CopyrightForm);
    return forms;
}

}  // namespace shell
