// Lumenvera: the program. Makes the application and its windows and runs the event loop.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "shell/widgets/app_forms.h"
#include "platform/memory.h"
#include "platform/widgets/look.h"

using shell::CreateApplicationForms;
using shell::StartOptionsFromArguments;
using shell::TApplicationForms;

namespace {

// Whether a session message bus can be reached without starting one: the desktop
// publishes its address, or the bus listens at its usual place.
bool SessionBusAround()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

}  // namespace

int main(int argc, char** argv)
{
    platform::KeepHeapForRepeatedWork();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumenvera"));
    QApplication::setOrganizationName(QStringLiteral("Telmarion"));
    // the desktop entry and the icon of an installed program carry the application id
    QGuiApplication::setDesktopFileName(QStringLiteral("org.telmarion.Lumenvera"));
    platform::look::ApplyToApplication(app);
    // A desktop that shows the menus of the active window in its own bar offers that bar
    // on the session bus. Without a bus there is no such bar, and asking for one would
    // have the bus library try to start a bus first: the window keeps its own menu bar.
    if (!SessionBusAround())
        QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);

    // "--program-path DIR", else $LUMENVERA_PROGRAM_PATH, else the program's own folder
    // (an installed program: the user's data folder)
    TApplicationForms forms = CreateApplicationForms(StartOptionsFromArguments(app.arguments().mid(1)));
    forms.MainForm->show();
    return app.exec();
}
