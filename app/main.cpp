// Lumenvera: the program. Makes the application and its windows and runs the event loop.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>

#include "shell/widgets/app_forms.h"
#include "platform/memory.h"
#include "platform/widgets/look.h"

#include <functional>
#include <utility>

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

// Runs a piece of work once, after the window's first drawing: it waits for the first
// expose of the window, whose painting is done before the work queued behind it.
class TAfterFirstPaint final : public QObject {
public:
    TAfterFirstPaint(QWindow* window, std::function<void()> work) : QObject(window), m_work(std::move(work))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, std::move(m_work));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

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
    // what the start-up read and let go of before the first page was drawn goes back
    if (QWindow* window = forms.MainForm->windowHandle())
        new TAfterFirstPaint(window, [] { platform::ReturnFreeHeap(); });
    return app.exec();
}
