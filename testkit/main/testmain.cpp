// main() of the test executables. Arguments: [--file <stem>] [Qt Test arguments...], or
// --child <name> [arguments...] for a child program a test starts (testregistry.h).
#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <cstring>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#include "beforeapplication.h"
#include "chinesefont.h"
#include "processsetup.h"
#include "readabletext.h"

#include "testregistry.h"

int main(int argc, char** argv) {
    processsetup::prepare();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // The web engine of the browser tests: CI runs as root, where the engine's sandbox cannot
        // start, and on machines without a graphics card, where it renders in software. The programs
        // themselves keep the sandbox.
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-gpu-compositing");
    for (void (*setUp)() : testkit::beforeApplication()) setUp();
    // A store or cache a test forgets to point at its own folder lands in the test locations, never
    // in the user's real settings or data.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("QuillaryTest"));
    app.setApplicationName(QStringLiteral("ordix-tests"));
    // The application font of the programs' start-up, so that windows measure and prints read back
    // as they do there.
    chinesefont::setUpApplicationFont();
    ui::useReadableDisabledText();

    if (argc > 2 && std::strcmp(argv[1], "--child") == 0) {
        for (const auto& c : testkit::registeredChildren())
            if (std::strcmp(c.name, argv[2]) == 0) return c.main(app.arguments().mid(3));
        std::fprintf(stderr, "no child program %s\n", argv[2]);
        return 2;
    }

    const char* only = nullptr;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--file") == 0 && i + 1 < argc)
            only = argv[++i];
        else
            rest.push_back(argv[i]);
    }

    int failed = 0, ran = 0;
    for (const auto& t : testkit::registeredTests()) {
        if (only && std::strcmp(only, t.file) != 0) continue;
        auto obj = t.factory();
        failed += QTest::qExec(obj.get(), int(rest.size()), rest.data()) != 0 ? 1 : 0;
        ++ran;
    }
    if (ran == 0) {
        std::fprintf(stderr, "no test class registered%s%s\n", only ? " for " : "", only ? only : "");
        return 2;
    }
    return failed ? 1 : 0;
}
