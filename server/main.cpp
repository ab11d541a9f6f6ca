// Server: the application server. Usage: Server [--headless] [--data DIR] [--demo]
//   --headless  no window (also when no display is available); SIGINT and SIGTERM exit in order
//               (without it the window and the tray icon show, and SIGINT and SIGTERM exit too)
//   --data DIR  the data folder (default: the program's folder)
//   --demo      a database created now gets the demo data
// (Started by the server itself with --statement-worker, it runs client statements: statementworker.h.)
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>
#include "processsetup.h"

#include "descriptorbudget.h"
#include "dialogs.h"
#include "keyboardwalk.h"
#include "serverhost.h"
#include "signalwatcher.h"
#include "statementworker.h"
#include "window/tfmbackup.h"
#include "window/tfrmmain.h"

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
    // A worker runs client statements for the server that started it, nothing else.
    if (argc > 1 && qstrcmp(argv[1], StatementWorker::Switch) == 0) return StatementWorker::serve(argc, argv);
    processsetup::prepare();
    // The usual soft limit (1024) is far below what the connections of an office may need; the hard
    // limit is what the administrator allows.
    DescriptorBudget::raiseLimit();
    const bool headless = wantsHeadless(argc, argv);
    std::unique_ptr<QCoreApplication> app;
    if (headless) {
        // No window, but report pages lay out text: fonts need a graphical application, and the
        // offscreen platform gives one without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else
        app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Server"));
    ui::installTranslations(*app);
    ui::walkEveryWindowByKeyboard();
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
    options.statementWorker = QCoreApplication::applicationFilePath();

    ServerHost host(options);
    // Watch before starting: a signal during start-up waits for the loop and then exits in order.
    SignalWatcher signals;
    QObject::connect(&signals, &SignalWatcher::terminationRequested, app.get(), [&host](int) {
        host.shutdown();
        // exit, not quit: quit asks the window to close first, and the window refuses.
        QCoreApplication::exit(0);
    });
    switch (host.start()) {
        case ServerHost::StartResult::Running:
            break;
        case ServerHost::StartResult::AlreadyRunning:
            return 3;
        case ServerHost::StartResult::DatabaseUnavailable:
            return 4;
        case ServerHost::StartResult::DataFolderUnusable:
            return 6;
        case ServerHost::StartResult::DatabaseReadOnly:
            return 7;
        case ServerHost::StartResult::DatabaseNewer:
            return 8;
        case ServerHost::StartResult::DatabaseDamaged:
            return 9;
        case ServerHost::StartResult::ServiceFailed:
            // Without a window nobody could fix the ports: end instead of running deaf. With one,
            // the server runs stopped and the port dialog can fix them.
            if (headless) {
                host.shutdown();
                return 5;
            }
            break;
    }

    std::unique_ptr<TfrmMain> window;
    if (headless) {
        host.startBackupSchedule();
    } else {
        QApplication::setQuitOnLastWindowClosed(false);
        TfrmMain::Options w;
        w.backupSetUp = [&host] { host.startBackupSchedule(); };
        w.makeDatabaseTools = [&host](QWidget* page) { return new TFmBackup(host, page); };
        w.resetDatabaseTools = [](QWidget* tools) { static_cast<TFmBackup*>(tools)->showFirstPage(); };
        window = std::make_unique<TfrmMain>(host, std::move(w));
        QObject::connect(window.get(), &TfrmMain::exited, app.get(), [] { QCoreApplication::exit(0); });
        window->show();
    }

    const int rc = app->exec();
    window.reset();
    host.shutdown();
    return rc;
}
