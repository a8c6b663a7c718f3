#include "shell/widgets/app_forms.h"

#include "personal/widgets/input_form.h"
#include "prefs/widgets/config_form.h"
#include "prefs/widgets/copyright_form.h"

TApplicationForms CreateApplicationForms(const TStartOptions& options)
{
    TApplicationForms forms;
    forms.MainForm = std::make_unique<TMainForm>(options);
    forms.InputForm = new TInputForm(forms.MainForm.get());
    forms.ConfigForm = new TConfigForm(forms.MainForm.get());
    forms.CopyrightForm = new TCopyrightForm(forms.MainForm.get());
    forms.MainForm->AttachForms(forms.InputForm, forms.ConfigForm, forms.CopyrightForm);
    return forms;
}
