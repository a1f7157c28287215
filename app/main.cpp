/*
 * Starts the certificate program in one of four modes chosen by the parsed command line. Help and
 * version are printed to standard output before any Qt application exists. Headless printing runs
 * without windows on the offscreen platform unless another one is set. Otherwise the main window
 * opens, and a certificate file named on the command line is opened once the event loop runs.
 */
#include "app/CertApplication.h"
#include "app/CommandLine.h"
#include "app/HeadlessPrint.h"
#include "app/TfmMain.h"
#include "common/Exception.h"

#include <QTimer>

#include <cstdio>

namespace {

// Starts at 1 to skip argv[0], the program's own path; each argument is decoded from the local
// 8-bit encoding.
QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int n = 1; n < argc; ++n)
        arguments << QString::fromLocal8Bit(argv[n]);
    return arguments;
}

void print(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv)
{
    CommandLineRequest request;
    try {
        // A malformed command line ends here with its message on stderr and kHeadlessFailed,
        // before any window or application object exists.
        request = parseCommandLine(argumentsOf(argc, argv));
    } catch (const Exception& error) {
        print(stderr, error.message());
        return kHeadlessFailed;
    }
    switch (request.mode) {
    case CommandLineRequest::Mode::Help:
        print(stdout, commandLineUsage());
        return 0;
    case CommandLineRequest::Mode::Version:
        print(stdout, programVersion());
        return 0;
    case CommandLineRequest::Mode::Headless:
        // Printing without windows needs no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        break;
    case CommandLineRequest::Mode::Window:
        break;
    }
    // Created only after the platform variable is set, because Qt reads QT_QPA_PLATFORM when the
    // application object is constructed.
    CertApplication application(argc, argv);
    if (request.mode == CommandLineRequest::Mode::Headless)
        return runHeadlessPrint(request.headless);
    TfmMain mainWindow;
    mainWindow.show();
    // Opened once the window is up, so that a message about the file has the window behind it.
    if (!request.certificateFile.isEmpty())
        QTimer::singleShot(0, &mainWindow, [&] { mainWindow.openFileCommand(request.certificateFile); });
    return application.exec();
}
