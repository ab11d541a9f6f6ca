// The client's file transfer against a real server on loopback: files round-trip in blocks with
// progress, downloads land only in their own folder, and every failure or cancel keeps nothing and
// reports itself as what it was.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include "dialogs.h"
#include "dm/tdmnormal.h"
#include "query/clientcoremessages.h"
#include "query/downloadfolders.h"
#include "query/filetransfer.h"
#include "tempdatafolder.h"
#include "testregistry.h"
#include "testserver.h"
#include "wireclient.h"

namespace {

QByteArray randomBytes(qsizetype size) {
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator gen(16);
    for (char& c : b) c = char(gen.bounded(256));
    return b;
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Points the temporary folder at a folder of the test's own while it lives.
class OwnTempFolder {
public:
    OwnTempFolder() : m_old(qgetenv("TMPDIR")) { qputenv("TMPDIR", m_folder.path().toLocal8Bit()); }
    ~OwnTempFolder() { m_old.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", m_old); }
    // What the temporary folder holds besides the user's download parent, and the download folders.
    QStringList strays() const {
        QStringList names =
            QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeOne(QFileInfo(DownloadFolders::userParent()).fileName());
        return names;
    }
    QStringList entries() const {
        return QDir(downloads()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QString downloads() const { return DownloadFolders::userParent(); }

private:
    testkit::TempDataFolder m_folder;
    QByteArray m_old;
};

// Files below a folder, '/'-separated, in name order.
QStringList filesBelow(const QString& folder) {
    QStringList out;
    const QDir dir(folder);
    for (const QFileInfo& f :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        if (f.isDir())
            for (const QString& inner : filesBelow(f.filePath())) out << f.fileName() + u'/' + inner;
        else
            out << f.fileName();
    return out;
}

}  // namespace

class TestFileTransfer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void megabyteRoundTripsInBlocksWithProgress() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::TempDataFolder local;
        const QByteArray content = randomBytes(1024 * 1024);
        QVERIFY(local.write(QStringLiteral("big.bin"), content));
        OwnTempFolder temp;
        auto client = server.client();
        FileTransfer files(*client);
        QList<qint64> reports;
        files.setProgress([&](qint64 done, qint64 total) {
            if (total != content.size()) return false;
            reports << done;
            return true;
        });
        ui::DialogRecorder recorder;

        QString id;
        QVERIFY(files.UploadFile(local.filePath(QStringLiteral("big.bin")), id));
        QCOMPARE(id.size(), 19);
        QCOMPARE(reports.size(), content.size() / WireService::FileBlockSize);
        QCOMPARE(reports.first(), WireService::FileBlockSize);
        QCOMPARE(reports.last(), content.size());
        QCOMPARE(contentOf(server.dataFolder() + QStringLiteral("/CltFile/") + id.left(6) + u'/' + id),
                 content);

        reports.clear();
        QString path;
        QVERIFY(files.DownloadFile(id, QStringLiteral("报价单.bin"), false, true, path));
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("报价单.bin"));
        QVERIFY(path.startsWith(temp.downloads() + u'/'));
        QCOMPARE(reports.size(), content.size() / WireService::FileBlockSize);
        QCOMPARE(contentOf(path), content);
        QVERIFY(recorder.entries().isEmpty());

        QVERIFY(files.DownloadFile(id, QStringLiteral("quiet.bin"), false, false, path));
        QCOMPARE(reports.size(), content.size() / WireService::FileBlockSize);
    }

    void downloadsLandInTheirOwnFolderUnderTheBaseName_data() {
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("baseName");
        QTest::newRow("up two folders") << QStringLiteral("..\\..\\evil.sh") << QStringLiteral("evil.sh");
        QTest::newRow("absolute") << QStringLiteral("/etc/cron.d/job") << QStringLiteral("job");
        QTest::newRow("drive") << QStringLiteral("C:evil.bat") << QStringLiteral("evil.bat");
        QTest::newRow("dots only") << QStringLiteral("..") << QStringLiteral("file");
        QTest::newRow("separator at the end") << QStringLiteral("a\\") << QStringLiteral("file");
        QTest::newRow("control characters") << QStringLiteral("a\tb\n.txt ") << QStringLiteral("ab.txt");
    }
    void downloadsLandInTheirOwnFolderUnderTheBaseName() {
        QFETCH(QString, shownName);
        QFETCH(QString, baseName);
        testkit::TestServer server;
        QVERIFY(server.start());
        testkit::TempDataFolder local;
        QVERIFY(local.write(QStringLiteral("a.txt"), "attachment"));
        OwnTempFolder temp;
        auto client = server.client();
        FileTransfer files(*client);
        QString id, path;
        QVERIFY(files.UploadFile(local.filePath(QStringLiteral("a.txt")), id));
        QVERIFY(files.DownloadFile(id, shownName, false, false, path));
        const QFileInfo info(path);
        QCOMPARE(info.fileName(), baseName);
        QCOMPARE(QFileInfo(info.absolutePath()).absolutePath(), QDir(temp.downloads()).absolutePath());
        QCOMPARE(temp.entries().size(), 1);
        QCOMPARE(filesBelow(temp.downloads()),
                 QStringList{QFileInfo(info.absolutePath()).fileName() + u'/' + baseName});
        QCOMPARE(temp.strays(), QStringList());
    }

    void storedFilesByPathAndById() {
        QCOMPARE(FileTransfer::idPath(QStringLiteral("2026050112000012345")),
                 QStringLiteral("CltFile\\202605\\2026050112000012345"));
        QCOMPARE(FileTransfer::storedName(6061, QStringLiteral("201403"), 1234567),
                 QStringLiteral("60612014031234567"));
        QCOMPARE(FileTransfer::moduleFilePath(4990, QStringLiteral("201403"), 12),
                 QStringLiteral("qdmyfile\\qd4990\\2014\\03\\4990201403000012"));
        QCOMPARE(FileTransfer::moduleFilePath(0, QStringLiteral("setup.exe"), 1),
                 QStringLiteral("Update\\setup.exe"));

        testkit::TestServer server;
        QVERIFY(server.start());
        testkit::TempDataFolder local;
        QVERIFY(local.write(QStringLiteral("photo.jpg"), "jpeg"));
        auto client = server.client();
        FileTransfer files(*client);
        ui::DialogRecorder recorder;
        QVERIFY(files.upload(local.filePath(QStringLiteral("photo.jpg")),
                             FileTransfer::moduleFilePath(1004, QStringLiteral("201403"), 7)));
        QString path;
        QVERIFY(files.DownloadModuleFile(QStringLiteral("201403"), local.filePath(QStringLiteral("copy.jpg")),
                                         true, false, 7, 1004, path));
        QCOMPARE(path, local.filePath(QStringLiteral("copy.jpg")));
        QCOMPARE(local.read(QStringLiteral("copy.jpg")), QByteArray("jpeg"));
        QCOMPARE(files.DeleteModuleFile(FileTransfer::storedName(1004, QStringLiteral("201403"), 7)),
                 FileTransfer::Deleted);
        QCOMPARE(files.DeleteModuleFile(FileTransfer::storedName(1004, QStringLiteral("201403"), 7)),
                 FileTransfer::NotFound);

        QString id;
        QVERIFY(files.UploadFile(local.filePath(QStringLiteral("photo.jpg")), id));
        QCOMPARE(files.DeleteUploadedFile(id), FileTransfer::Deleted);
        QCOMPARE(files.DeleteUploadedFile(id), FileTransfer::NotFound);
        QCOMPARE(files.DeleteUploadedFile(QString()), FileTransfer::NoArgument);
        QVERIFY(recorder.entries().isEmpty());
    }

    void failuresAndCancelsKeepNothing() {
        testkit::TestServer server;
        QVERIFY(server.start());
        testkit::TempDataFolder local;
        const QByteArray content = randomBytes(5 * WireService::FileBlockSize);
        QVERIFY(local.write(QStringLiteral("a.bin"), content));
        QVERIFY(local.write(QStringLiteral("saved.bin"), "older copy"));
        OwnTempFolder temp;
        auto client = server.client();
        FileTransfer files(*client);
        ui::DialogRecorder recorder;
        QString id, path;
        QVERIFY(files.UploadFile(local.filePath(QStringLiteral("a.bin")), id));
        const QStringList stored = filesBelow(server.dataFolder() + QStringLiteral("/CltFile"));

        files.setProgress([](qint64 done, qint64) { return done < 3 * WireService::FileBlockSize; });
        QString cancelledId;
        QVERIFY(!files.UploadFile(local.filePath(QStringLiteral("a.bin")), cancelledId));
        QVERIFY(files.lastCancelled());
        QVERIFY(cancelledId.isEmpty());
        QCOMPARE(filesBelow(server.dataFolder() + QStringLiteral("/CltFile")), stored);

        QVERIFY(!files.DownloadFile(id, local.filePath(QStringLiteral("saved.bin")), true, true, path));
        QVERIFY(files.lastCancelled());
        QCOMPARE(local.read(QStringLiteral("saved.bin")), QByteArray("older copy"));
        QVERIFY(!files.DownloadFile(id, QStringLiteral("a.bin"), false, true, path));
        QVERIFY(path.isEmpty());
        QVERIFY(temp.entries().isEmpty());
        QVERIFY(recorder.entries().isEmpty());
        files.setProgress({});

        QVERIFY(!files.DownloadFile(QStringLiteral("2026050112000012345"), QStringLiteral("a.bin"), false,
                                    false, path));
        QVERIFY(!files.lastCancelled());
        QCOMPARE(files.lastError()->errorClass(), WireError::Class::File);
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::FileTransferFailed.id));
        QVERIFY(temp.entries().isEmpty());
        QVERIFY(!files.UploadFile(local.filePath(QStringLiteral("missing.bin")), id));
        QCOMPARE(files.lastError()->errorClass(), WireError::Class::File);

        recorder.clear();
        server.stop();
        QCOMPARE(files.DeleteUploadedFile(QStringLiteral("2026050112000012345")), FileTransfer::CallFailed);
        QVERIFY(files.lastError()->isConnectionLost());
        QCOMPARE(recorder.ids(), QStringList{QString::fromLatin1(client::msg::FileOperationFailed.id)});
        QCOMPARE(files.DeleteModuleFile(QStringLiteral("6061201403000001")), FileTransfer::CallFailed);
        QVERIFY(!files.UploadFile(local.filePath(QStringLiteral("a.bin")), id));
        QVERIFY(id.isEmpty());
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::FileOperationFailed.id));
    }

    // dmNormal's file client takes its connection from the pool for each transfer and presents the
    // login's session; without one the service refuses.
    void dmNormalTransfersOverItsPool() {
        testkit::TestServer server;
        QVERIFY(server.start());
        testkit::TempDataFolder app;
        QVERIFY(app.write(QStringLiteral("Settings.ini"),
                          QStringLiteral("ServerIP=127.0.0.1\r\nServerPort=%1\r\nChatPort=%2\r\n")
                              .arg(server.port())
                              .arg(server.chatPort())
                              .toLatin1()));
        QVERIFY(app.write(QStringLiteral("a.txt"), "attachment"));
        OwnTempFolder temp;
        ui::DialogRecorder recorder;
        TdmNormal dmNormal(app.path());
        QString id, path;
        QVERIFY(!dmNormal.UploadFile(app.filePath(QStringLiteral("a.txt")), id));
        QCOMPARE(dmNormal.cltFile.lastError()->errorClass(), WireError::Class::NotLoggedIn);
        QCOMPARE(recorder.ids(), QStringList{QString::fromLatin1(client::msg::FileOperationFailed.id)});

        dmNormal.setSessionToken(server.token());
        QVERIFY(dmNormal.UploadFile(app.filePath(QStringLiteral("a.txt")), id));
        QVERIFY(dmNormal.DownloadFile(id, QStringLiteral("a.txt"), false, false, path));
        QCOMPARE(contentOf(path), QByteArray("attachment"));
        QCOMPARE(dmNormal.DeleteUploadedFile(id), FileTransfer::Deleted);
        QCOMPARE(dmNormal.pool().peakConnections(), 1);
        QCOMPARE(recorder.entries().size(), 1);
    }
};

ORDIX_TEST(TestFileTransfer)
#include "test_filetransfer.moc"
