#include "tools/cli/cli.h"
#include "platform/install_layout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <memory>
#if LV_CLI_PDF
#include <QApplication>
#include "tools/cli/cli_pdf.h"
#endif
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

void Write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

// The folder of this program as the system names it; "" where it does not say.
QString ExecutableFolder()
{
#ifdef Q_OS_LINUX
    const QString file = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!file.isEmpty())
        return QFileInfo(file).path();
#endif
    return QString();
}

}  // namespace

int main(int argc, char* argv[])
{
    try {
        QStringList args;
        for (int i = 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        // A search needs nothing of the application object (its event loop, the C
        // library's locale): it runs without one and is spared that part of the start-up.
        QString executableFolder;
        if (cli::CommandOf(args) == QLatin1String("search"))
            executableFolder = ExecutableFolder();

        std::unique_ptr<QCoreApplication> app;
        if (executableFolder.isEmpty()) {
            // rendering pages (pdf) needs the graphical application, off screen without a display
#if LV_CLI_PDF
            if (cli::NeedsWidgets(args)) {
                cli::ChooseOffscreenWithoutDisplay();
                app = std::make_unique<QApplication>(argc, argv);
            }
#endif
            if (!app)
                app = std::make_unique<QCoreApplication>(argc, argv);
            args = QCoreApplication::arguments();
            if (!args.isEmpty())
                args.removeFirst();
#ifdef LV_CLI_PDF_HELPER
            // pdf is done by the program beside this one, which loads the graphical
            // libraries the other commands do without
            if (cli::NeedsWidgets(args)) {
                QProcess helper;
                helper.setProcessChannelMode(QProcess::ForwardedChannels);
                helper.setInputChannelMode(QProcess::ForwardedInputChannel);
                helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/" LV_CLI_PDF_HELPER), args);
                if (!helper.waitForStarted(-1)) {
                    Write(stderr,
                          QStringLiteral("lumenvera-cli: pdf needs " LV_CLI_PDF_HELPER " beside this program\n"));
                    return 1;
                }
                helper.waitForFinished(-1);
                return helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : 1;
            }
#endif
            executableFolder = QCoreApplication::applicationDirPath();
        }
        const QString programPath = platform::DefaultProgramFolder(executableFolder);
        const int code = cli::Run(
            args, programPath, [](const QString& t) { Write(stdout, t); }, [](const QString& t) { Write(stderr, t); });
        std::fflush(stdout);
        std::fflush(stderr);
        // everything is written: the memory of a large search is left to the system
        // rather than taken apart piece by piece
        std::_Exit(code);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumenvera-cli: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "lumenvera-cli: unexpected error\n");
    }
    return 1;
}
