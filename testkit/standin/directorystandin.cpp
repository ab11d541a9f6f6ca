// DirectoryStandIn: the test kit's company directory (fakedirectory.h) as a program, for trying the
// directory window on this machine. It listens on 127.0.0.1 only.
//
//   DirectoryStandIn [port]        default 8099
//
// The service account is ORDIX_STANDIN_USER / ORDIX_STANDIN_PASSWORD (default qmv_demo / demo);
// the directory holds a few dozen made-up companies in two provinces. It prints the base address
// to give the client (ORDIX_DIRECTORY_URL or Settings.ini's DirectoryUrl) and runs until stopped.
#include <QCoreApplication>
#include <cstdio>

#include "fakedirectory.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const quint16 port = args.size() > 1 ? quint16(args[1].toUInt()) : quint16(8099);
    testkit::FakeDirectory directory;
    const QString user = qEnvironmentVariable("ORDIX_STANDIN_USER", QStringLiteral("qmv_demo"));
    directory.accounts.insert(user, qEnvironmentVariable("ORDIX_STANDIN_PASSWORD", QStringLiteral("demo")));
    directory.addCompanies(45, QStringLiteral("广州华南电子有限公司"), QStringLiteral("广东省"),
                           QStringLiteral("广州市"));
    directory.addCompanies(12, QStringLiteral("深圳前海科技有限公司"), QStringLiteral("广东省"),
                           QStringLiteral("深圳市"));
    directory.addCompanies(20, QStringLiteral("杭州西湖贸易有限公司"), QStringLiteral("浙江省"),
                           QStringLiteral("杭州市"));
    if (!directory.listen(port)) {
        std::fprintf(stderr, "DirectoryStandIn: cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    std::printf("%s\n", qPrintable(directory.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
