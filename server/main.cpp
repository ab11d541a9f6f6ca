// Server: the application server. Usage: Server [--headless] [--data DIR] [--demo]
//   --headless  no window (also when no display is available); SIGINT and SIGTERM exit in order
//   --data DIR  the data folder (default: the program's folder)
//   --demo      a database created now gets the demo data
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <memory>
#include "processsetup.h"

#include "dialogs.h"
#include "serverhost.h"
#include "signalwatcher.h"

namespace {
bool hasDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform == "offscreen" || platform == "minimal") return false;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

bool wantsHeadless(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--headless") == 0) return true;
    return !hasDisplay();
}
}  // namespace

int main(int argc, char** argv) {
    processsetup::prepare();
    const bool headless = wantsHeadless(argc, argv);
    std::unique_ptr<QCoreApplication> app;
    if (headless)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Server"));
    ui::installTranslations(*app);
    ui::Dialogs::setConsole(headless);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("headless"), QStringLiteral("Run without a window.")});
    parser.addOption({QStringLiteral("data"), QStringLiteral("The data folder."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("demo"), QStringLiteral("Load the demo data into a new database.")});
    parser.process(*app);

    ServerHost::Options options;
    options.dataFolder = parser.isSet(QStringLiteral("data")) ? parser.value(QStringLiteral("data"))
                                                              : QCoreApplication::applicationDirPath();
    options.demo = parser.isSet(QStringLiteral("demo"));

    ServerHost host(options);
    // Watch before starting: a signal during start-up waits for the loop and then exits in order.
    SignalWatcher signals;
    QObject::connect(&signals, &SignalWatcher::terminationRequested, app.get(), [&host](int) {
        host.shutdown();
        QCoreApplication::quit();
    });
    switch (host.start()) {
        case ServerHost::StartResult::Running:
            break;
        case ServerHost::StartResult::AlreadyRunning:
            return 3;
        case ServerHost::StartResult::DatabaseUnavailable:
            return 4;
        case ServerHost::StartResult::ServiceFailed:
            // Without a window nobody could fix the ports: end instead of running deaf.
            host.shutdown();
            return 5;
    }

    const int rc = app->exec();
    host.shutdown();
    return rc;
}
