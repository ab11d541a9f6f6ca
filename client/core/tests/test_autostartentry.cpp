// The autostart entry: program paths that survive the Exec line's quoting, paths that cannot be
// one line, and the entry's file under the configuration folder the environment names.
#include <QFile>
#include <QTest>

#include "login/autostartentry.h"
#include "tempdatafolder.h"
#include "testregistry.h"

class TestAutostartEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void execLineQuotesThePath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << QStringLiteral("/opt/ordix/bin/Ordixdesk")
                               << QStringLiteral("\"/opt/ordix/bin/Ordixdesk\"");
        QTest::newRow("blank and Chinese")
            << QString::fromUtf8("/home/张 三/Ordixdesk") << QString::fromUtf8("\"/home/张 三/Ordixdesk\"");
        QTest::newRow("quote, dollar, back-tick")
            << QStringLiteral("/a\"b$c`d/x") << QStringLiteral("\"/a\\\\\"b\\\\$c\\\\`d/x\"");
        QTest::newRow("backslash") << QStringLiteral("/a\\b") << QStringLiteral("\"/a\\\\\\\\b\"");
        QTest::newRow("percent is no field code") << QStringLiteral("/a%fb") << QStringLiteral("\"/a%%fb\"");
        QTest::newRow("line break") << QStringLiteral("/a\nrm -rf x") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void execLineQuotesThePath() {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(AutostartEntry::execLine(path), exec);
        if (!exec.isEmpty()) QCOMPARE(AutostartEntry::programOf(exec), path);
    }

    void entryLivesUnderTheConfigurationFolder() {
        testkit::TempDataFolder config;
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        const AutostartEntry entry(QStringLiteral("Morvane"));
        const QString file = entry.filePath();
        const bool setOk = entry.set(QStringLiteral("/opt/my apps/Ordixdesk"));
        const QByteArray text = config.read(QStringLiteral("autostart/Morvane.desktop"));
        const QString program = entry.program();
        const bool removed = entry.remove() && !QFile::exists(file) && entry.remove();
        if (saved.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", saved);

        QCOMPARE(file, config.filePath(QStringLiteral("autostart/Morvane.desktop")));
        QVERIFY(setOk);
        QVERIFY(text.startsWith("[Desktop Entry]\nType=Application\n"));
        QVERIFY(text.contains("\nExec=\"/opt/my apps/Ordixdesk\"\n"));
        QCOMPARE(program, QStringLiteral("/opt/my apps/Ordixdesk"));
        QVERIFY(removed);
    }
};

ORDIX_TEST(TestAutostartEntry)
#include "test_autostartentry.moc"
