// Two users completing one pending stock-in voucher from two client processes against one Server
// program on a demo database: each process opens the voucher in the voucher form while it is still
// pending; then one saves it "已入库", and after it the other. The voucher books once: the first
// save goes through, the second is refused with the form's one message and writes nothing, and the
// stock rises by the voucher's lines once.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>

#include "clientfixture.h"
#include "clientmodules.h"
#include "demodocuments.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "record/recordmessages.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "tfmedittlexpopromang.h"

namespace {

// The pending voucher this test adds to the demo rows, and its lines: 10 of CP0001 and 5 of CP0002,
// both in 总仓库 (demo stock rows 1 and 3).
constexpr qint64 PendingVoucher = 900;

bool waitForFile(const QString& path, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (QFile::exists(path)) return true;
        QThread::msleep(20);
    }
    return false;
}

// The child: arguments port, token in hex, folder. Opens the voucher, says so ("<folder>/<pid>.open"),
// waits for its turn ("<folder>/<pid>.go"), completes and saves it. Exit 0 when saved, 3 when
// refused with the message of a document changed meanwhile, 1 otherwise (the boxes on stderr).
int completeVoucher(const QStringList& args) {
    if (args.size() < 3) return 2;
    testkit::ClientFixture client(quint16(args.at(0).toUInt()), QByteArray::fromHex(args.at(1).toLatin1()));
    TDM& dm = client.dm();
    if (!registerClientModules(dm).isEmpty()) return 2;
    dm.CurrentUserName = QStringLiteral("admin");
    RecordOpen o;
    o.TableCode = TFmEdittlExpoPromang::StockIn;
    o.TreeTypeId = 6540;
    o.RecordId = PendingVoucher;
    o.Rights = apptest::AllRights;
    ui::DialogRecorder boxes;
    TFmEdittlExpoPromang f(dm, o);
    f.closeStepMs = 0;
    f.show();
    const QString mine = QDir(args.at(2)).filePath(QString::number(QCoreApplication::applicationPid()));
    QFile(mine + QStringLiteral(".open")).open(QIODevice::WriteOnly);
    if (!waitForFile(mine + QStringLiteral(".go"), 120000)) return 2;
    f.Cbb_shabitus->setCurrentText(f.completedStatus());
    if (f.Save()) return 0;
    std::fprintf(stderr, "refused: %s\n", qPrintable(boxes.ids().join(u',')));
    return boxes.ids() == QStringList{ui::messageId(client::msg::DocumentChanged)} ? 3 : 1;
}

}  // namespace

ORDIX_TEST_CHILD("completeVoucher", completeVoucher)

class TestVoucherBothComplete : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theVoucherBooksOnce() {
        testkit::ServerProcess server({.demo = true});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString today = QString::number(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
        server.sql(QString::fromUtf8("INSERT INTO tlInpoProMang (iID, sSortNo, sSortName, sNo, sInProCom, "
                                     "sExpoProCom, dDate, fprocount, fMoney, fReserve1, sEmAgent, shabitus, "
                                     "iFK6063, iFK7002, iFK7015, sAlPay) VALUES (%1, '0001', '所有入库单', "
                                     "'RK-TWO-900', '天津长青软件有限公司', '上海启航商贸有限公司', %2, 15, "
                                     "9300, 0, 'admin', '未入库', 1, 15, -1, '不可付款')")
                       .arg(PendingVoucher)
                       .arg(today));
        server.sql(
            QString::fromUtf8(
                "INSERT INTO tjInpoProLit (iID, iRowNo, sNo, sName, iNumber, fEachPrice, fdisPrice, "
                "fTotalPrice, fRealTotalPrice, swarehouse, iFK6071) VALUES (9001, 1, 'CP0001', '办公椅', "
                "10, 180, 180, 1800, 1800, '总仓库', %1), (9002, 2, 'CP0002', '会议桌', 5, 1500, 1500, "
                "7500, 7500, '总仓库', %1)")
                .arg(PendingVoucher));
        const auto stock = [&server] {
            const Dataset d =
                server.sql(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID IN (1,3) "
                                          "ORDER BY iID"));
            return QStringLiteral("%1,%2").arg(d.value(0, 0).toDouble()).arg(d.value(1, 0).toDouble());
        };
        const QString before = stock();
        const QStringList start = before.split(u',');

        QTemporaryDir turns;
        QProcess clients[2];
        for (QProcess& p : clients) {
            const QByteArray token = server.login();
            QVERIFY(!token.isEmpty());
            const QStringList command = testkit::childCommand(
                "completeVoucher",
                {QString::number(server.port()), QString::fromLatin1(token.toHex()), turns.path()});
            p.setProcessChannelMode(QProcess::ForwardedChannels);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.info=false;*.debug=false"));
            p.setProcessEnvironment(env);
            p.start(command.first(), command.mid(1));
            QVERIFY(p.waitForStarted());
        }
        // Both hold the voucher as pending before either saves.
        for (QProcess& p : clients)
            QVERIFY(waitForFile(
                QDir(turns.path()).filePath(QString::number(p.processId()) + QStringLiteral(".open")),
                60000));
        QList<int> codes;
        for (QProcess& p : clients) {
            QFile(QDir(turns.path()).filePath(QString::number(p.processId()) + QStringLiteral(".go")))
                .open(QIODevice::WriteOnly);
            if (!p.waitForFinished(60000)) p.kill();
            codes << (p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1);
        }
        QCOMPARE(codes, (QList<int>{0, 3}));
        QCOMPARE(stock(),
                 QStringLiteral("%1,%2").arg(start.at(0).toDouble() + 10).arg(start.at(1).toDouble() + 5));
        QCOMPARE(
            server.sql(QStringLiteral("SELECT shabitus FROM tlInpoProMang WHERE iID=%1").arg(PendingVoucher))
                .value(0, 0)
                .toString(),
            QString::fromUtf8("已入库"));
    }
};

ORDIX_TEST(TestVoucherBothComplete)
#include "test_voucherbothcomplete.moc"
