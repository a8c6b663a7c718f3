// Lumenvera: the program. Makes the application and its windows and runs the event loop.
#include <QApplication>

#include "shell/widgets/app_forms.h"
#include "platform/memory.h"
#include "platform/widgets/look.h"

using shell::CreateApplicationForms;
using shell::StartOptionsFromArguments;
using shell::TApplicationForms;

int main(int argc, char** argv)
{
    platform::KeepHeapForRepeatedWork();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumenvera"));
    QApplication::setOrganizationName(QStringLiteral("Telmarion"));
    // the desktop entry and the icon of an installed program carry the application id
    QGuiApplication::setDesktopFileName(QStringLiteral("org.telmarion.Lumenvera"));
    platform::look::ApplyToApplication(app);

    // "--program-path DIR", else $LUMENVERA_PROGRAM_PATH, else the program's own folder
    // (an installed program: the user's data folder)
    TApplicationForms forms = CreateApplicationForms(StartOptionsFromArguments(app.arguments().mid(1)));
    forms.MainForm->show();
    return app.exec();
}
