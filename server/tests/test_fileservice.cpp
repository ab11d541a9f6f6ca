// The file service through a real server on loopback: its functions and their codes, paths it
// refuses, transfers held to their bounds and to their connection, and ids that never repeat.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "fileidissuer.h"
#include "filestore.h"
#include "safepath.h"
#include "serverhost.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "testserver.h"
#include "thrownclass.h"
#include "wireclient.h"
#include "wirefile.h"
#include "wireservice.h"

#include <memory>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(WireRequest)

using testkit::thrownClass;
using namespace Qt::StringLiterals;

namespace {

QVariant fileFunction(WireClient& c, const QString& name, const QVariantList& args = {}) {
    return c.function(name, args, WireService::file()).value;
}

qint64 handleOf(const WireAnswer& a) {
    return a.value.toMap().value(QStringLiteral("handle")).toLongLong();
}

// Everything below the data folder, with '/' and sizes: what a request may have changed.
// The database and the sessions files change with any request and are left out.
QStringList tree(const QString& folder) {
    QStringList out;
    QDir dir(folder);
    for (const QFileInfo& f :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        if (f.isDir()) {
            for (const QString& inner : tree(f.filePath())) out << f.fileName() + u'/' + inner;
        } else if (!f.fileName().startsWith(QLatin1String("VXDB.db")) &&
                   !f.fileName().startsWith(QLatin1String("Sessions.db")) &&
                   f.fileName() != QLatin1String("Server.lock")) {
            out << f.fileName() + u'=' + QString::number(f.size());
        }
    }
    return out;
}

bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) QTest::qWait(10);
    return done();
}

}  // namespace

class TestFileService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void functionsAnswerTheirCodes() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        const QDir data(server.dataFolder());
        auto write = [&](const QString& name, qsizetype size) {
            QDir().mkpath(QFileInfo(data.filePath(name)).absolutePath());
            QFile f(data.filePath(name));
            return f.open(QIODevice::WriteOnly) && f.write(QByteArray(size, 'x')) == size;
        };
        auto c = server.client();

        const QString id = fileFunction(*c, QStringLiteral("GetFileId")).toString();
        QVERIFY(FileIdIssuer::isFileId(id));
        QCOMPARE(id.left(6), QDate::currentDate().toString(QStringLiteral("yyyyMM")));
        QVERIFY(fileFunction(*c, QStringLiteral("getfileid")).toString() != id);
        QVERIFY(qAbs(fileFunction(*c, QStringLiteral("gettime"))
                         .toDateTime()
                         .secsTo(QDateTime::currentDateTime())) < 5);

        QVERIFY(write(QStringLiteral("Client/Setup.EXE"), 100));
        QVERIFY(write(QStringLiteral("Client/sub/a.txt"), 5));
        QCOMPARE(fileFunction(*c, QStringLiteral("getfile")).toString(),
                 QStringLiteral("setup.exe=100\r\nsub\\a.txt=5\r\n"));

        QCOMPARE(fileFunction(*c, QStringLiteral("deletefile")).toInt(), 1);
        QCOMPARE(fileFunction(*c, QStringLiteral("deletefile"), {QString()}).toInt(), 1);
        QCOMPARE(fileFunction(*c, QStringLiteral("deletefile"), {id}).toInt(), 2);
        QVERIFY(write(QStringLiteral("CltFile/") + id.left(6) + u'/' + id, 3));
        QCOMPARE(fileFunction(*c, QStringLiteral("deletefile"), {id, QStringLiteral("ignored")}).toInt(), 0);
        QVERIFY(!QFile::exists(data.filePath(QStringLiteral("CltFile/") + id.left(6) + u'/' + id)));
        QVERIFY(data.mkpath(QStringLiteral("CltFile/") + id.left(6) + u'/' + id + QStringLiteral("/inside")));
        QCOMPARE(fileFunction(*c, QStringLiteral("deletefile"), {id}).toInt(), 3);

        const QString stored = QStringLiteral("6061201403000123");
        QVERIFY(write(QStringLiteral("qdmyfile/qd6061/2014/03/") + stored, 7));
        QCOMPARE(fileFunction(*c, QStringLiteral("deletefile2"), {stored}).toInt(), 0);
        QVERIFY(!QFile::exists(data.filePath(QStringLiteral("qdmyfile/qd6061/2014/03/") + stored)));
        QCOMPARE(fileFunction(*c, QStringLiteral("deletefile2"), {stored}).toInt(), 2);
        QCOMPARE(fileFunction(*c, QStringLiteral("deletefile2")).toInt(), 1);

        QCOMPARE(thrownClass([&] { c->function(QStringLiteral("getfileid")); }),
                 WireError::Class::BadRequest);
        QCOMPARE(thrownClass([&] { fileFunction(*c, QStringLiteral("getstockno")); }),
                 WireError::Class::BadRequest);
        QCOMPARE(thrownClass([&] {
                     WireRequest r = WireRequest::query(QStringLiteral("SELECT 1"));
                     r.service = WireService::file().name;
                     c->call(r);
                 }),
                 WireError::Class::BadRequest);
    }

    void hostileNamesAreRefused_data() {
        QTest::addColumn<WireRequest>("request");
        const QStringList paths{QStringLiteral("..\\VXDB.db"),  QStringLiteral("/etc/passwd"),
                                QStringLiteral("x#..\\..\\y"),  QStringLiteral("C:\\x"),
                                QStringLiteral("Settings.ini"), QStringLiteral("VXDB.db-wal"),
                                QStringLiteral("....//x"),      QStringLiteral("File\\..\\VXDB.db")};
        for (const QString& p : paths) {
            QTest::addRow("get %s", qPrintable(p)) << WireFile::getOpen(p);
            QTest::addRow("put %s", qPrintable(p)) << WireFile::putOpen(p, 1);
        }
        for (const QString& name : {QStringLiteral("..\\..\\VXDB.db"),
                                    QStringLiteral("2026050112000012345\\..\\x"), QStringLiteral("VXDB.db")})
            QTest::addRow("deletefile %s", qPrintable(name))
                << WireRequest::function(QStringLiteral("deletefile"), {name}, WireService::file());
        for (const QString& name : {QStringLiteral("6061201403\\..\\..\\..\\..\\VXDB.db"),
                                    QStringLiteral("Settings.ini"), QStringLiteral("6061201403#..\\x")})
            QTest::addRow("deletefile2 %s", qPrintable(name))
                << WireRequest::function(QStringLiteral("deletefile2"), {name}, WireService::file());
    }
    void hostileNamesAreRefused() {
        QFETCH(WireRequest, request);
        testkit::TestServer server;
        QVERIFY(server.start());
        const QStringList before = tree(server.dataFolder());
        auto c = server.client();
        QCOMPARE(thrownClass([&] { c->call(request); }), WireError::Class::Refused);
        QCOMPARE(tree(server.dataFolder()), before);
        QVERIFY(QFile::exists(server.databasePath()));
        QVERIFY(c->isConnected());
    }

    // A link planted in a service folder, to a file or a folder outside, is neither listed nor
    // followed, whatever the case the client spells it in; the files behind stay as they were.
    void plantedLinksAreNeitherFollowedNorListed() {
        testkit::TestServer server;
        QVERIFY(server.start());
        testkit::TempDataFolder outside;
        QVERIFY(outside.write(QStringLiteral("secret.txt"), QByteArray(1234, 's')));
        QVERIFY(outside.write(QStringLiteral("dir/inner.txt"), "inner"));
        const QDir data(server.dataFolder());
        for (const QString& folder : SafePath::serviceFolders()) {
            QVERIFY(data.mkpath(folder + QStringLiteral("/sub")));
            QVERIFY(QFile::link(outside.filePath(QStringLiteral("secret.txt")),
                                data.filePath(folder + QStringLiteral("/out.txt"))));
            QVERIFY(QFile::link(outside.filePath(QStringLiteral("dir")),
                                data.filePath(folder + QStringLiteral("/outdir"))));
            QVERIFY(QFile::link(outside.filePath(QStringLiteral("secret.txt")),
                                data.filePath(folder + QStringLiteral("/sub/deep.txt"))));
        }
        auto c = server.client();
        QCOMPARE(fileFunction(*c, QStringLiteral("getfile")).toString(), QString());
        for (const QString& folder : SafePath::serviceFolders()) {
            for (const QString& path :
                 QStringList{folder + QStringLiteral("\\out.txt"), folder + QStringLiteral("\\OUT.TXT"),
                             folder + QStringLiteral("\\sub\\deep.txt"),
                             folder + QStringLiteral("\\outdir\\inner.txt"),
                             folder + QStringLiteral("\\OUTDIR\\INNER.TXT")}) {
                QCOMPARE(thrownClass([&] { c->call(WireFile::getOpen(path)); }), WireError::Class::Refused);
                QCOMPARE(thrownClass([&] { c->call(WireFile::putOpen(path, 1)); }),
                         WireError::Class::Refused);
            }
            QCOMPARE(thrownClass([&] {
                         c->call(WireFile::putOpen(folder + QStringLiteral("\\outdir\\new.txt"), 1));
                     }),
                     WireError::Class::Refused);
        }
        QCOMPARE(outside.read(QStringLiteral("secret.txt")).size(), 1234);
        QCOMPARE(outside.read(QStringLiteral("dir/inner.txt")), QByteArray("inner"));
        QCOMPARE(QDir(outside.filePath(QStringLiteral("dir"))).entryList(QDir::Files),
                 QStringList{u"inner.txt"_s});
    }

    void transfersKeepToTheirBounds() {
        testkit::TestServer server;
        QVERIFY(server.start());
        auto c = server.client();
        const QByteArray block(WireService::FileBlockSize, 'b');
        QCOMPARE(thrownClass([&] {
                     c->call(WireFile::putOpen(QStringLiteral("Update\\big"), WireFile::MaxFileSize + 1));
                 }),
                 WireError::Class::Refused);

        const qint64 up =
            handleOf(c->call(WireFile::putOpen(QStringLiteral("Update\\a.bin"), 2 * block.size())));
        QCOMPARE(thrownClass([&] { c->call(WireFile::putBlock(up, 0, block + "x")); }),
                 WireError::Class::Refused);
        QCOMPARE(thrownClass([&] { c->call(WireFile::putBlock(up, 5, block)); }),
                 WireError::Class::BadRequest);
        QCOMPARE(c->call(WireFile::putBlock(up, 0, block)).value.toLongLong(), block.size());
        auto other = server.client();
        QCOMPARE(thrownClass([&] { other->call(WireFile::putBlock(up, block.size(), block)); }),
                 WireError::Class::BadRequest);
        QCOMPARE(thrownClass([&] { c->call(WireFile::getBlock(up, 0, 10)); }), WireError::Class::BadRequest);
        QCOMPARE(thrownClass([&] { c->call(WireFile::putCommit(up)); }), WireError::Class::BadRequest);
        QVERIFY(!QFile::exists(server.dataFolder() + QStringLiteral("/Update/a.bin")));
        QCOMPARE(thrownClass([&] { c->call(WireFile::putBlock(up, block.size(), block)); }),
                 WireError::Class::BadRequest);

        QVERIFY(QDir(server.dataFolder()).mkpath(QStringLiteral("Update")));
        QFile f(server.dataFolder() + QStringLiteral("/Update/b.bin"));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("12345") == 5);
        f.close();
        const WireAnswer opened = c->call(WireFile::getOpen(QStringLiteral("update\\B.BIN")));
        QCOMPARE(opened.value.toMap().value(QStringLiteral("size")).toLongLong(), 5);
        const qint64 down = handleOf(opened);
        QCOMPARE(thrownClass([&] { c->call(WireFile::getBlock(down, 0, WireService::FileBlockSize + 1)); }),
                 WireError::Class::Refused);
        QCOMPARE(thrownClass([&] { c->call(WireFile::getBlock(down, 6, 1)); }), WireError::Class::BadRequest);
        QCOMPARE(c->call(WireFile::getBlock(down, 3, 100)).value.toByteArray(), QByteArray("45"));
        QCOMPARE(thrownClass([&] { c->call(WireFile::getOpen(QStringLiteral("Update\\none"))); }),
                 WireError::Class::File);

        QList<qint64> handles;
        for (int i = 0; i < WireFile::MaxOpenPerConnection - 1; ++i)
            handles << handleOf(c->call(WireFile::getOpen(QStringLiteral("Update\\b.bin"))));
        QCOMPARE(thrownClass([&] { c->call(WireFile::getOpen(QStringLiteral("Update\\b.bin"))); }),
                 WireError::Class::Refused);
        QVERIFY(c->call(WireFile::close(handles.first())).value.toBool());
        QVERIFY(c->call(WireFile::getOpen(QStringLiteral("Update\\b.bin"))).value.isValid());
    }

    void filesAreForLoggedInSessionsOnly() {
        testkit::TestServer server;
        QVERIFY(server.start());
        QVERIFY(QDir(server.dataFolder()).mkpath(QStringLiteral("Update")));
        QFile f(server.dataFolder() + QStringLiteral("/Update/a.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("a") == 1);
        f.close();
        const QStringList before = tree(server.dataFolder());
        auto anonymous = server.anonymousClient();
        const QList<WireRequest> requests{
            WireFile::getOpen(QStringLiteral("Update\\a.txt")),
            WireFile::putOpen(QStringLiteral("Update\\b.txt"), 1),
            WireRequest::function(QStringLiteral("getfileid"), {}, WireService::file()),
            WireRequest::function(QStringLiteral("getfile"), {}, WireService::file()),
            WireRequest::function(QStringLiteral("deletefile2"), {QStringLiteral("6061201403000001")},
                                  WireService::file()),
        };
        for (const WireRequest& r : requests)
            QCOMPARE(thrownClass([&] { anonymous->call(r); }), WireError::Class::NotLoggedIn);
        anonymous->setToken("not a session of this server");
        QCOMPARE(thrownClass([&] { anonymous->call(requests.first()); }), WireError::Class::NotLoggedIn);
        QCOMPARE(tree(server.dataFolder()), before);
        QVERIFY(server.client()->call(requests.first()).value.isValid());
    }

    // An upload replaces the old file only when it is complete: a lost connection or a cancel
    // leaves the old file and no part of the new one.
    void unfinishedUploadsLeaveNothing() {
        testkit::TestServer server;
        QVERIFY(server.start());
        const QString target = server.dataFolder() + QStringLiteral("/Update/a.txt");
        QVERIFY(QDir(server.dataFolder()).mkpath(QStringLiteral("Update")));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        const QStringList before = tree(server.dataFolder());
        FileStore& files = server.host()->files();

        auto c = server.client();
        qint64 h = handleOf(c->call(WireFile::putOpen(QStringLiteral("Update\\a.txt"), 10)));
        c->call(WireFile::putBlock(h, 0, "new!!"));
        c->call(WireFile::close(h));
        QCOMPARE(tree(server.dataFolder()), before);

        h = handleOf(c->call(WireFile::putOpen(QStringLiteral("Update\\a.txt"), 10)));
        c->call(WireFile::putBlock(h, 0, "new!!"));
        QCOMPARE(files.openTransfers(), 1);
        c->close();
        QVERIFY(waitFor([&] { return files.openTransfers() == 0; }));
        QCOMPARE(tree(server.dataFolder()), before);

        c = server.client();
        h = handleOf(c->call(WireFile::putOpen(QStringLiteral("Update\\a.txt"), 10)));
        c->call(WireFile::putBlock(h, 0, "new!!"));
        c->call(WireFile::putBlock(h, 5, "new!!"));
        QCOMPARE(c->call(WireFile::putCommit(h)).value.toLongLong(), 10);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("new!!new!!"));
    }

    // The clock and the random part repeat; the ids do not, and a second upload in the same
    // millisecond keeps the first file.
    void idsNeverRepeat() {
        const QDateTime instant(QDate(2026, 5, 1), QTime(12, 0, 0, 999));
        FileIdIssuer issuer([&] { return instant; }, [] { return 97; });
        QSet<QString> ids;
        for (int i = 0; i < 120; ++i) {
            const QString id = issuer.next();
            QVERIFY2(FileIdIssuer::isFileId(id), qPrintable(id));
            QVERIFY(id.right(2).toInt() <= 98);
            ids.insert(id);
        }
        QCOMPARE(ids.size(), 120);
        QVERIFY(ids.contains(QStringLiteral("2026050112000099997")));
        QVERIFY(ids.contains(QStringLiteral("2026050112000099998")));
        QVERIFY(ids.contains(QStringLiteral("2026050112000100000")));
        const auto taken = [](const QString& id) {
            return id.endsWith(QLatin1String("19")) || id.endsWith(QLatin1String("20"));
        };
        QCOMPARE(issuer.next(taken), QStringLiteral("2026050112000100121"));

        testkit::TempDataFolder data;
        FileStore store(
            data.path(), [&] { return instant; }, [] { return 5; });
        const QString first = store.newFileId();
        const QString second = store.newFileId();
        QVERIFY(first != second);
        QCOMPARE(first.left(17), second.left(17));
        for (const auto& [id, connection] : {std::pair{first, 1}, std::pair{second, 2}}) {
            const qint64 h = store.putOpen(connection, FileStore::idPath(id), id.size());
            store.putBlock(connection, h, 0, id.toLatin1());
            store.putCommit(connection, h);
        }
        QCOMPARE(data.read(QStringLiteral("CltFile/202605/") + first), first.toLatin1());
        QCOMPARE(data.read(QStringLiteral("CltFile/202605/") + second), second.toLatin1());

        FileStore restarted(
            data.path(), [&] { return instant; }, [] { return 5; });
        QCOMPARE(restarted.newFileId(), QStringLiteral("2026050112000099907"));
    }

    // An upload stopped half way and kept alive by a byte now and then, as no client sends it: the
    // administrator sees it ("uploads": who, where, how far), a salesperson may not look; it is
    // ended once a whole idle time passes without a block's worth, its staged bytes are gone from
    // the disk, the log names it, and its handle takes no more bytes. An upload that goes on at a
    // block a second meanwhile is kept and stored.
    void anUploadKeptAliveByDripsIsEndedAndShown() {
        testkit::ServerProcess::Options o;
        o.demo = true;
        o.settings = "TransferIdleSeconds=2\r\n";
        testkit::ServerProcess server(o);
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        WireClient admin(QStringLiteral("127.0.0.1"), server.port());
        admin.setToken(server.login());
        WireClient sales(QStringLiteral("127.0.0.1"), server.port());
        sales.setToken(server.login(9));
        WireClient steady(QStringLiteral("127.0.0.1"), server.port());
        steady.setToken(server.login(9));

        const QByteArray block(WireService::FileBlockSize, 'x');
        const QString path = QStringLiteral("qdmyfile\\qd0001\\2026\\01\\00012026011.bin");
        const qint64 drip = handleOf(sales.call(WireFile::putOpen(path, 64 * block.size())));
        for (int i = 0; i < 4; ++i) sales.call(WireFile::putBlock(drip, i * block.size(), block));
        const qint64 kept =
            handleOf(steady.call(WireFile::putOpen(QStringLiteral("qdmyfile\\kept.bin"), 8 * block.size())));
        const QString staging = QDir(server.dataFolder()).filePath(QStringLiteral(".partial"));
        const auto staged = [&] {
            qint64 bytes = 0;
            for (const QFileInfo& f : QDir(staging).entryInfoList(QDir::Files | QDir::Hidden))
                bytes += f.size();
            return bytes;
        };

        const QVariantList shown = fileFunction(admin, QStringLiteral("uploads")).toList();
        QCOMPARE(shown.size(), 2);
        const QVariantMap first =
            shown.value(shown.value(0).toMap().value(u"size"_s).toLongLong() == 64 * block.size() ? 0 : 1)
                .toMap();
        QCOMPARE(first.value(u"user"_s).toString(), QStringLiteral("李娜"));
        QCOMPARE(first.value(u"path"_s).toString(),
                 QStringLiteral("qdmyfile/qd0001/2026/01/00012026011.bin"));
        QCOMPARE(first.value(u"received"_s).toLongLong(), qint64(4 * block.size()));
        QCOMPARE(thrownClass([&] { fileFunction(sales, QStringLiteral("uploads")); }),
                 WireError::Class::Refused);

        // A byte every 300 ms, and the steady one a block a second, for three idle times.
        qint64 offset = 4 * block.size();
        std::optional<WireError> ended;
        for (int i = 0; i < 20 && !ended; ++i) {
            try {
                sales.call(WireFile::putBlock(drip, offset, QByteArray(1, 'y')));
                ++offset;
            } catch (const WireError& e) {
                ended = e;
            }
            if (i % 3 == 0 && i / 3 < 8) steady.call(WireFile::putBlock(kept, i / 3 * block.size(), block));
            QTest::qWait(300);
        }
        QVERIFY(ended);
        QCOMPARE(ended->errorClass(), WireError::Class::BadRequest);
        QVERIFY2(server.log().contains(QStringLiteral(
                     "ended the upload of \"qdmyfile/qd0001/2026/01/00012026011.bin\" by 李娜")),
                 qPrintable(server.log().right(2000)));
        const QVariantList after = fileFunction(admin, QStringLiteral("uploads")).toList();
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.first().toMap().value(u"path"_s).toString(), QStringLiteral("qdmyfile/kept.bin"));
        for (qint64 done = after.first().toMap().value(u"received"_s).toLongLong(); done < 8 * block.size();
             done += block.size())
            steady.call(WireFile::putBlock(kept, done, block));
        steady.call(WireFile::putCommit(kept));
        QCOMPARE(QFileInfo(QDir(server.dataFolder()).filePath(QStringLiteral("qdmyfile/kept.bin"))).size(),
                 8 * block.size());
        QCOMPARE(staged(), qint64(0));
    }

    // Uploads opened on a small disk until it is refused, each then filled with every byte it
    // announced and left open: what they claim leaves the database its room, so the refused one is
    // told as a full disk before any byte of it is written, and the administrator logs in and
    // saves as often as he likes meanwhile.
    void uploadsInProgressLeaveTheDatabaseItsRoom() {
        if (!testkit::ServerProcess::canGiveADisk()) QSKIP("no mount namespace for a small file system");
        testkit::ServerProcess::Options o = testkit::ServerProcess::onDisk(32 * 1024);
        o.demo = true;
        testkit::ServerProcess server(o);
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QByteArray block(WireService::FileBlockSize, 'x');
        const qint64 size = 512 * block.size();  // 4 MiB
        std::vector<std::unique_ptr<WireClient>> uploaders;
        std::optional<WireError> refused;
        for (int i = 0; i < 16 && !refused; ++i) {
            auto c = std::make_unique<WireClient>(QStringLiteral("127.0.0.1"), server.port());
            c->setToken(server.login(9));
            try {
                const qint64 h =
                    handleOf(c->call(WireFile::putOpen(QStringLiteral("qdmyfile\\big%1.bin").arg(i), size)));
                for (qint64 done = 0; done < size; done += block.size())
                    c->call(WireFile::putBlock(h, done, block));
                uploaders.push_back(std::move(c));
            } catch (const WireError& e) {
                refused = e;
            }
        }
        QVERIFY(refused);
        QVERIFY2(refused->errorClass() == WireError::Class::Storage, qPrintable(refused->message()));
        QVERIFY2(refused->message().contains(u"the disk is full"), qPrintable(refused->message()));
        QVERIFY(uploaders.size() >= 2);
        for (int i = 0; i < 20; ++i) {
            WireClient admin(QStringLiteral("127.0.0.1"), server.port());
            const QByteArray token = server.login();
            QVERIFY2(!token.isEmpty(), qPrintable(server.log().right(1500)));
            admin.setToken(token);
            admin.call(WireRequest::execute(QStringLiteral("UPDATE tlcustomercom SET sMemo='%1' WHERE iID=2")
                                                .arg(QString(2000, u'存') + QString::number(i))));
        }
    }

    // A disk with no room left for an upload: the client is told the server's disk is full (the
    // storage's failure, as for a database write), and the log names it; nothing is left half made.
    void aFullDiskAtAnUploadIsToldAsAFullDisk() {
        if (!testkit::ServerProcess::canGiveADisk()) QSKIP("no mount namespace for a full file system");
        testkit::ServerProcess server(testkit::ServerProcess::onDisk(8 * 1024));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        WireClient c(QStringLiteral("127.0.0.1"), server.port());
        c.setToken(server.login());

        const QByteArray block(WireService::FileBlockSize, 'x');
        const qint64 size = 16 * 1024 * 1024;
        std::optional<WireError> failure;
        try {
            const qint64 h = handleOf(c.call(WireFile::putOpen(QStringLiteral("Update\\big.bin"), size)));
            for (qint64 done = 0; done < size; done += block.size())
                c.call(WireFile::putBlock(h, done, block));
            c.call(WireFile::putCommit(h));
        } catch (const WireError& e) {
            failure = e;
        }
        QVERIFY(failure);
        QVERIFY2(failure->errorClass() == WireError::Class::Storage, failure->what());
        QVERIFY2(failure->message().contains(u"the disk is full"), qPrintable(failure->message()));
        const QString log = server.log();
        QVERIFY2(log.contains(u"storage failure: cannot store") && log.contains(u"the disk is full"),
                 qPrintable(log));
    }
};

ORDIX_TEST(TestFileService)
#include "test_fileservice.moc"
