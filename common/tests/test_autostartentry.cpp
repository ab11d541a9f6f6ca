// The autostart entry: program paths and arguments that survive the Exec line's quoting, words
// that cannot be one line, and the entry's file under the configuration folder the environment names.
#include <QFile>
#include <QTest>

#include "autostartentry.h"
#include "tempdatafolder.h"
#include "testregistry.h"

class TestAutostartEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void execLineQuotesThePath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("exec");
        const QStringList none;
        QTest::newRow("plain") << QStringLiteral("/opt/ordix/bin/Ordixdesk") << none
                               << QStringLiteral("\"/opt/ordix/bin/Ordixdesk\"");
        QTest::newRow("blank and Chinese") << QString::fromUtf8("/home/张 三/Ordixdesk") << none
                                           << QString::fromUtf8("\"/home/张 三/Ordixdesk\"");
        QTest::newRow("quote, dollar, back-tick")
            << QStringLiteral("/a\"b$c`d/x") << none << QStringLiteral("\"/a\\\\\"b\\\\$c\\\\`d/x\"");
        QTest::newRow("backslash") << QStringLiteral("/a\\b") << none << QStringLiteral("\"/a\\\\\\\\b\"");
        QTest::newRow("percent is no field code")
            << QStringLiteral("/a%fb") << none << QStringLiteral("\"/a%%fb\"");
        QTest::newRow("line break") << QStringLiteral("/a\nrm -rf x") << none << QString();
        QTest::newRow("empty") << QString() << none << QString();
        QTest::newRow("arguments, one with a blank")
            << QStringLiteral("/opt/Server")
            << QStringList{QStringLiteral("--data"), QStringLiteral("/srv/my data")}
            << QStringLiteral("\"/opt/Server\" \"--data\" \"/srv/my data\"");
        QTest::newRow("argument with a line break")
            << QStringLiteral("/opt/Server") << QStringList{QStringLiteral("a\nb")} << QString();
    }
    void execLineQuotesThePath() {
        QFETCH(QString, path);
        QFETCH(QStringList, args);
        QFETCH(QString, exec);
        QCOMPARE(AutostartEntry::execLine(path, args), exec);
        if (!exec.isEmpty()) QCOMPARE(AutostartEntry::wordsOf(exec), QStringList{path} + args);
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
