// Attachment rows and their stored files against a real server on loopback: a row and its file
// come and go together, and clients attaching at the same moment never share a row or a file.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>
#include <optional>
#include <thread>

#include "attachments/attachmentstore.h"
#include "attachments/userphotos.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "query/clientcoremessages.h"
#include "query/filetransfer.h"
#include "serverprocess.h"
#include "tempdatafolder.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

constexpr int AttachmentModule = 6061;

// The stored files below the server's data folder, by file name.
QStringList storedFiles(const testkit::TestServer& server) {
    QStringList out;
    QDirIterator it(server.dataFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        if (f.path().contains(QStringLiteral("qdmyfile"))) out << f.fileName();
    }
    out.sort();
    return out;
}

qint64 rowCount(const testkit::TestServer& server, int module) {
    return server.sql(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iflag=") + QString::number(module))
        .value(0, 0)
        .toLongLong();
}

// A started server, a client logged in to it, a local folder for the files to attach, and the
// store of that client; boxes are recorded.
struct Attached {
    bool start(qint64 userId = 1) {
        if (!server.start()) return false;
        modules.emplace(server);
        store.emplace(modules->dmNormal().pool(), modules->dmNormal().cltFile, userId, nullptr, false);
        return true;
    }
    testkit::TestServer server;
    std::optional<testkit::ClientFixture> modules;
    testkit::TempDataFolder local;
    ui::DialogRecorder recorder;
    std::optional<AttachmentStore> store;
};

}  // namespace

class TestAttachmentStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileTypePictures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("upper case doc") << "Offer.DOC" << 0;
        QTest::newRow("html") << "a.b.html" << 4;
        QTest::newRow("rmvb") << "clip.rmvb" << 5;
        QTest::newRow("png") << "p.png" << 8;
        QTest::newRow("xlsx as Excel") << "报价.xlsx" << 1;
        QTest::newRow("docx as Word") << "合同.docx" << 0;
        QTest::newRow("unknown") << "notes.md" << 9;
        QTest::newRow("no extension") << "README" << 9;
    }
    void fileTypePictures() {
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(AttachmentStore::FileTypeImageIndex(name), index);
    }

    void attachmentRoundTripsWithItsRow() {
        Attached f;
        QVERIFY2(f.start(7), qPrintable(f.server.error()));
        testkit::TestServer& server = f.server;
        testkit::TempDataFolder& local = f.local;
        AttachmentStore& store = *f.store;
        QVERIFY(local.write(QStringLiteral("报价单.txt"), "offer"));

        const QString result =
            store.UploadModuleFile(local.filePath(QStringLiteral("报价单.txt")), 42, AttachmentModule, 0);
        QCOMPARE(result.size(), 12);
        const auto rows = store.LoadAttachmentList(AttachmentModule, 42);
        QVERIFY(rows && rows->size() == 1);
        const AttachmentStore::Row row = rows->first();
        QCOMPARE(row.name, QString::fromUtf8("报价单.txt"));
        QCOMPARE(row.stamp + QStringLiteral("%1").arg(row.id, 6, 10, QLatin1Char('0')), result);
        QCOMPARE(row.recordId, 42);
        QCOMPARE(row.moduleCode, AttachmentModule);
        QCOMPARE(server.sql(QStringLiteral("SELECT iPara1 FROM inisys WHERE iID=") + QString::number(row.id))
                     .value(0, 0)
                     .toLongLong(),
                 7);
        QVERIFY(store.LoadAttachmentList(AttachmentModule, 43)->isEmpty());

        const QString path = store.Download(row);
        QCOMPARE(QFileInfo(path).fileName(), row.name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("offer"));

        QCOMPARE(store.DeleteAttachment(row), int(FileTransfer::Deleted));
        QVERIFY(store.LoadAttachmentList(AttachmentModule, 42)->isEmpty());
        QVERIFY(storedFiles(server).isEmpty());
        QVERIFY(f.recorder.entries().isEmpty());
    }

    void clientsAttachingAtOnceKeepBothRowsAndFiles() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture first(server), second(server);
        testkit::TempDataFolder local;
        QVERIFY(local.write(QStringLiteral("a.txt"), "first"));
        QVERIFY(local.write(QStringLiteral("b.txt"), "second"));
        constexpr int each = 5;
        QStringList results[2];
        auto attach = [&](TdmNormal& dm, const QString& name, QStringList& out) {
            AttachmentStore store(dm.pool(), dm.cltFile, 1, nullptr, false);
            for (int i = 0; i < each; ++i)
                out << store.UploadModuleFile(local.filePath(name), 9, AttachmentModule, 0);
        };
        std::thread a(attach, std::ref(first.dmNormal()), QStringLiteral("a.txt"), std::ref(results[0]));
        std::thread b(attach, std::ref(second.dmNormal()), QStringLiteral("b.txt"), std::ref(results[1]));
        a.join();
        b.join();
        QVERIFY(!results[0].contains(QString()) && !results[1].contains(QString()));
        QCOMPARE(rowCount(server, AttachmentModule), 2 * each);
        QCOMPARE(storedFiles(server).size(), 2 * each);

        AttachmentStore store(first.dmNormal().pool(), first.dmNormal().cltFile, 1, nullptr, false);
        const QList<AttachmentStore::Row> rows = *store.LoadAttachmentList(AttachmentModule, 9);
        for (const AttachmentStore::Row& row : rows) {
            QFile file(store.Download(row));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(),
                     row.name == QStringLiteral("a.txt") ? QByteArray("first") : QByteArray("second"));
        }
    }

    void aFailedUploadLeavesNoRow() {
        Attached f;
        QVERIFY2(f.start(), qPrintable(f.server.error()));
        QVERIFY(f.store->UploadModuleFile(QStringLiteral("/nonexistent/file.txt"), 5, AttachmentModule, 0)
                    .isEmpty());
        QCOMPARE(rowCount(f.server, AttachmentModule), 0);
        QVERIFY(storedFiles(f.server).isEmpty());
    }

    // The server's disk has no room for the file: the user is told that (not to close the file and
    // try again), the caller knows it was told, and no row is left.
    void aFullDiskIsToldAsAFullDisk() {
        if (!testkit::ServerProcess::canGiveADisk()) QSKIP("no mount namespace for a full file system");
        testkit::ServerProcess server(testkit::ServerProcess::onDisk(8 * 1024));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        testkit::ClientFixture modules(server.port(), server.login());
        AttachmentStore store(modules.dmNormal().pool(), modules.dmNormal().cltFile, 1, nullptr, false);
        testkit::TempDataFolder local;
        local.write(QStringLiteral("大文件.bin"), QByteArray(16 * 1024 * 1024, 'x'));
        ui::DialogRecorder recorder;
        bool told = false;
        QVERIFY(
            store
                .UploadModuleFile(local.filePath(QStringLiteral("大文件.bin")), 5, AttachmentModule, 0, &told)
                .isEmpty());
        QVERIFY(told);
        QCOMPARE(recorder.ids(), QStringList{QString::fromLatin1(client::msg::ServerStorageFailed.id)});
        QVERIFY(store.LoadAttachmentList(AttachmentModule, 5)->isEmpty());
    }

    void deletingKeepsTheRowUntilTheFileIsGone() {
        Attached f;
        QVERIFY2(f.start(), qPrintable(f.server.error()));
        testkit::TestServer& server = f.server;
        testkit::TempDataFolder& local = f.local;
        AttachmentStore& store = *f.store;
        QVERIFY(local.write(QStringLiteral("x.txt"), "x"));
        QVERIFY(!store.UploadModuleFile(local.filePath(QStringLiteral("x.txt")), 5, AttachmentModule, 0)
                     .isEmpty());
        QVERIFY(!store.UploadModuleFile(local.filePath(QStringLiteral("x.txt")), 5, AttachmentModule, 0)
                     .isEmpty());
        const QList<AttachmentStore::Row> rows = *store.LoadAttachmentList(AttachmentModule, 5);
        QCOMPARE(rows.size(), 2);

        // A stored file the server cannot remove: the row stays.
        QDirIterator it(server.dataFolder(),
                        {FileTransfer::storedName(AttachmentModule, rows[0].stamp, rows[0].id)}, QDir::Files,
                        QDirIterator::Subdirectories);
        QVERIFY(it.hasNext());
        const QString stored = it.next();
        QVERIFY(QFile::remove(stored));
        QVERIFY(QDir().mkpath(stored + QStringLiteral("/inside")));
        QCOMPARE(store.DeleteAttachment(rows[0]), int(FileTransfer::DeleteFailed));
        QCOMPARE(store.LoadAttachmentList(AttachmentModule, 5)->size(), 2);

        // A stored file already gone: the row goes, and the caller says so.
        QVERIFY(QDir(stored).removeRecursively());
        QCOMPARE(store.DeleteAttachment(rows[0]), int(FileTransfer::NotFound));
        QCOMPARE(store.LoadAttachmentList(AttachmentModule, 5)->size(), 1);

        // The server unreachable: nothing is removed.
        server.stop();
        QCOMPARE(store.DeleteAttachment(rows[1]), int(FileTransfer::CallFailed));
        QVERIFY(server.restart());
        QCOMPARE(rowCount(server, AttachmentModule), 1);
    }

    void userPhotoDownloadsIntoTheDataFolderUnderTheUsersId() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture setup(server);
        testkit::TempDataFolder local;
        QVERIFY(local.write(QStringLiteral("me.jpg"), "jpeg-bytes"));
        ui::DialogRecorder recorder;
        AttachmentStore store(setup.dmNormal().pool(), setup.dmNormal().cltFile, 1, nullptr, false);
        QVERIFY(!store
                     .UploadModuleFile(local.filePath(QStringLiteral("me.jpg")), 12,
                                       AttachmentStore::UserPhotoModule, 0)
                     .isEmpty());

        UserPhotos photos(setup.dmNormal().pool(), setup.dmNormal().cltFile, setup.dmNormal().UserDataDir);
        QVERIFY(!photos.DownloadUserPhoto(13));
        QVERIFY(!QFileInfo::exists(photos.cachedFile(13)));
        QVERIFY(photos.DownloadUserPhoto(12));
        const QString cached = photos.cachedFile(12);
        QCOMPARE(cached, setup.folder().filePath(QStringLiteral("data/myuicon/12.jpg")));
        QFile file(cached);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("jpeg-bytes"));
    }
};

ORDIX_TEST(TestAttachmentStore)
#include "test_attachmentstore.moc"
