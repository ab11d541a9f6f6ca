// The money bookings against a real server, through a stand-in receipt (standinreceipt.h): amounts
// typed in cents or refused, balances moved by deltas that two clients both count, a rewrite refused
// when the document or what it books on changed since it was read, and the list's delete that
// reverses a document in the row's own batch.
//
// Fixture: accounts 1 (1000.00) and 2 (50.00); sale bill 1 (1000.00 due, 300.00 received, 700.00
// unpaid); receipts 501 (已到账, 200.00, account 1, bill 1), 502 (未到账, 80.00, account 1, bill 1)
// and 503 (已到账, 20.00, account 2, bill 1). Account 2 refuses to move while tlfailswitch has a row.
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <thread>

#include "booking/bookingmessages.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "listactionmessages.h"
#include "query/clientbatch.h"
#include "query/connectionpool.h"
#include "record/recordmessages.h"
#include "registry/moneydelete.h"
#include "registry/windowregistry.h"
#include "standinreceipt.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "testserver.h"
#include "wireerror.h"

namespace {

constexpr int ReceiptGroup = 7;

QStringList bookingFixture() {
    QStringList sql{
        QString::fromUtf8("INSERT INTO tlledgermanage (iID, sSortNo, sName, shabitus, fremain) VALUES "
                          "(1, '0001', '基本户', '使用中', 1000), (2, '0001', '现金', '使用中', 50)"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sNo, sHabitus, fRealTotalMoney, fgetmoney, fungetmoney) "
            "VALUES (1, 'XS-1', '进行中', 1000, 300, 700)"),
        QString::fromUtf8("INSERT INTO tlsalgmoney (iID, sSortNo, sSortName, sNo, shabitus, fmoney, iFK6028, "
                          "iFK6025, dDate) "
                          "VALUES (501, '0001', '所有收款', 'SK-501', '已到账', 200, 1, 1, 46000), "
                          "(502, '0001', '所有收款', 'SK-502', '未到账', 80, 1, 1, 46000), "
                          "(503, '0001', '所有收款', 'SK-503', '已到账', 20, 2, 1, 46000)"),
        QStringLiteral("CREATE TABLE tlfailswitch (i INTEGER)"),
        QStringLiteral("CREATE TRIGGER refuse_account BEFORE UPDATE OF fremain ON tlledgermanage "
                       "WHEN OLD.iID=2 AND EXISTS (SELECT 1 FROM tlfailswitch) BEGIN SELECT RAISE(ABORT, "
                       "'refused'); END"),
    };
    for (int module : {6079, 6031})
        sql << listtest::rightsRow(ReceiptGroup, module, listtest::rights({10, 11, 12, 13}));
    return sql;
}

// The figures a booking may move, in one comparable text.
QString figuresOf(testkit::TestServer& server) {
    const Dataset a = server.sql(QStringLiteral("SELECT fremain FROM tlledgermanage ORDER BY iID"));
    const Dataset b = server.sql(QStringLiteral("SELECT fgetmoney, fungetmoney FROM tlsalebill"));
    QStringList out;
    for (qsizetype r = 0; r < a.rowCount(); ++r) out << QString::number(a.value(r, 0).toDouble(), 'f', 2);
    if (b.rowCount() > 0)
        out << QString::number(b.value(0, 0).toDouble(), 'f', 2)
            << QString::number(b.value(0, 1).toDouble(), 'f', 2);
    return out.join(u' ');
}

const QString Before = QStringLiteral("1000.00 50.00 300.00 700.00");

}  // namespace

class TestMoneyBooking : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QString figures() { return figuresOf(*m_server); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    QString receiptRows() {
        const Dataset d = m_server->sql(
            QStringLiteral("SELECT iID, shabitus, fmoney, iFK6028, iFK6025 FROM tlsalgmoney ORDER BY iID"));
        QStringList rows;
        for (qsizetype r = 0; r < d.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c) cells << d.value(r, c).toString();
            rows << cells.join(u',');
        }
        return rows.join(u';');
    }
    qint64 receipts() { return scalar(QStringLiteral("SELECT COUNT(*) FROM tlsalgmoney")).toLongLong(); }

    std::unique_ptr<standin::Receipt> receipt(qint64 id = 0) {
        RecordOpen o;
        o.TableCode = standin::Module;
        o.TreeTypeId = 6079;
        o.RecordId = id;
        o.Rights = QString(25, u'1');
        auto f = std::make_unique<standin::Receipt>(dm(), o);
        f->show();
        return f;
    }
    QLineEdit* amount(standin::Receipt& f) { return f.editor<QLineEdit>(u"fmoney"); }
    // The list's delete of one row, as each selected row goes.
    bool deleteInList(qint64 id) {
        auto w = listtest::openWindow(dm(), standin::Module);
        return w && w->DeleteRecord(w->TableName, w->IdField, id);
    }
    void registerCompanion(const booking::MoneyDocument& document = standin::receiptDocument()) {
        dm().windows().letLaterReplace();
        dm().windows().addDeleteHook(standin::Module, booking::deleteCompanion(document));
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << bookingFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        listtest::loginAs(dm(), QStringLiteral("admin"), ReceiptGroup);
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // A new done receipt on account 1 and bill 1: the amount as bound is what both move by; text
    // that is no amount is refused before the counter gives an id.
    void amountsAreCentsOrRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::newRow("half a cent rounds away from zero") << "1.005"
                                                           << "1.01";
        QTest::newRow("negative") << "-0.5"
                                  << "-0.50";
        QTest::newRow("whole") << "12"
                               << "12.00";
        QTest::newRow("trailing zero") << "0.10"
                                       << "0.10";
        QTest::newRow("a lone minus") << "-"
                                      << "";
        QTest::newRow("a lone point") << "."
                                      << "";
        QTest::newRow("minus inside") << "1-2"
                                      << "";
        QTest::newRow("two points") << "1.2.3"
                                    << "";
        QTest::newRow("nothing typed") << ""
                                       << "";
    }
    void amountsAreCentsOrRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const auto counter = [this] {
            return scalar(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6079")).toLongLong();
        };
        const qint64 before = counter();
        ui::DialogRecorder boxes;
        auto f = receipt();
        f->editor<QLineEdit>(u"shabitus")->setText(QString::fromUtf8(standin::Done));
        f->setValue(u"iFK6028", qint64(1));
        f->setValue(u"iFK6025", qint64(1));
        amount(*f)->setText(typed);
        QCOMPARE(f->Save(), !stored.isEmpty());
        if (stored.isEmpty()) {
            QCOMPARE(boxes.ids(), QStringList{messageId(client::msg::BookingAmountNotNumber)});
            QCOMPARE(counter(), before);
            QCOMPARE(receipts(), qint64(3));
            QCOMPARE(figures(), Before);
            return;
        }
        const double cents = stored.toDouble();
        QCOMPARE(QString::number(
                     scalar(QStringLiteral("SELECT fmoney FROM tlsalgmoney WHERE iID=%1").arg(f->recordTag()))
                         .toDouble(),
                     'f', 2),
                 stored);
        QCOMPARE(figures(), QStringLiteral("%1 50.00 %2 %3")
                                .arg(1000 + cents, 0, 'f', 2)
                                .arg(300 + cents, 0, 'f', 2)
                                .arg(700 - cents, 0, 'f', 2));
    }

    // Two clients each add 0.01 to one balance 500 times, at the same time: every cent counts.
    void twoClientsBookingOneBalanceBothCount() {
        constexpr int Times = 500;
        std::atomic<bool> go{false};
        QString theirError;
        const auto bookCent = [](ClientBatch& batch) {
            booking::addDifference(batch, {}, {{booking::Target::AccountBalance, 1, 0.01}});
            batch.Exec();
        };
        std::thread other([&] {
            ConnectionPool pool;
            pool.setServer(QStringLiteral("127.0.0.1"), m_server->port());
            pool.setTimeouts(5000, 20000);
            pool.setToken(m_server->token());
            while (!go) std::this_thread::yield();
            try {
                for (int i = 0; i < Times; ++i) {
                    ClientBatch batch(pool);
                    bookCent(batch);
                }
            } catch (const WireError& e) {
                theirError = e.message();
            }
        });
        go = true;
        for (int i = 0; i < Times; ++i) {
            ClientBatch batch(dm().dmNormal().pool());
            bookCent(batch);
        }
        other.join();
        QVERIFY2(theirError.isEmpty(), qPrintable(theirError));
        QCOMPARE(scalar(QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=1")).toDouble(), 1010.0);
    }

    // A save books the change since the load; a failed one leaves figures, form and the amount it
    // books from as they were, so its retry books the change once.
    void aSaveBooksTheChangeAndARetryBooksItOnce() {
        ui::DialogRecorder boxes;
        auto f = receipt(503);
        amount(*f)->setText(QStringLiteral("25"));
        QVERIFY(f->Save());
        QCOMPARE(figures(), QStringLiteral("1000.00 55.00 305.00 695.00"));
        m_server->sql(QStringLiteral("INSERT INTO tlfailswitch VALUES (1)"));
        amount(*f)->setText(QStringLiteral("40"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids().value(0), messageId(client::msg::RecordWriteFailed));
        QCOMPARE(figures(), QStringLiteral("1000.00 55.00 305.00 695.00"));
        QCOMPARE(scalar(QStringLiteral("SELECT fmoney FROM tlsalgmoney WHERE iID=503")).toDouble(), 25.0);
        QCOMPARE(amount(*f)->text(), QStringLiteral("40"));
        m_server->sql(QStringLiteral("DELETE FROM tlfailswitch"));
        QVERIFY(f->Save());
        QCOMPARE(figures(), QStringLiteral("1000.00 70.00 320.00 680.00"));
        // Pending, it takes back all it booked; done again, it books its whole amount.
        f->editor<QLineEdit>(u"shabitus")->setText(QString::fromUtf8("未到账"));
        QVERIFY(f->Save());
        QCOMPARE(figures(), QStringLiteral("1000.00 30.00 280.00 720.00"));
        f->editor<QLineEdit>(u"shabitus")->setText(QString::fromUtf8(standin::Done));
        QVERIFY(f->Save());
        QCOMPARE(figures(), QStringLiteral("1000.00 70.00 320.00 680.00"));
        QCOMPARE(f->saveTag(), RecordSession::SavedFlag);
    }

    // Between this form's load and its save another client changes what the receipt booked, or
    // deletes what it books on: nothing is written, and the text says which.
    void aRewriteOverAChangeSinceTheLoadIsRefused_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("message");
        const QString conflict = messageId(client::msg::BookingConflict);
        QTest::newRow("amount") << "UPDATE tlsalgmoney SET fmoney=210 WHERE iID=501" << conflict;
        QTest::newRow("status") << QString::fromUtf8("UPDATE tlsalgmoney SET shabitus='未到账' WHERE iID=501")
                                << conflict;
        QTest::newRow("account") << "UPDATE tlsalgmoney SET iFK6028=2 WHERE iID=501" << conflict;
        QTest::newRow("bill") << "UPDATE tlsalgmoney SET iFK6025=-1 WHERE iID=501" << conflict;
        QTest::newRow("the receipt itself deleted") << "DELETE FROM tlsalgmoney WHERE iID=501" << conflict;
        QTest::newRow("account gone")
            << "DELETE FROM tlledgermanage WHERE iID=1" << messageId(client::msg::BookingAccountGone);
        QTest::newRow("bill gone") << "DELETE FROM tlsalebill" << messageId(client::msg::BookingSaleBillGone);
    }
    void aRewriteOverAChangeSinceTheLoadIsRefused() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, message);
        ui::DialogRecorder boxes;
        auto f = receipt(501);
        m_server->sql(meanwhile);
        const QString theirFigures = figures(), theirReceipts = receiptRows();
        amount(*f)->setText(QStringLiteral("250"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{message});
        QCOMPARE(f->saveTag(), 0);
        QCOMPARE(figures(), theirFigures);
        QCOMPARE(receiptRows(), theirReceipts);
    }

    // The list's delete of a done receipt takes its amount back from the account and the bill in
    // the row's own batch; a pending one moves nothing.
    void aDeleteReversesTheReceiptInItsBatch_data() {
        QTest::addColumn<qint64>("receipt");
        QTest::addColumn<QString>("after");
        QTest::newRow("done") << qint64(501) << "800.00 50.00 100.00 900.00";
        QTest::newRow("pending") << qint64(502) << Before;
    }
    void aDeleteReversesTheReceiptInItsBatch() {
        QFETCH(qint64, receipt);
        QFETCH(QString, after);
        registerCompanion();
        ui::DialogRecorder boxes;
        QVERIFY(deleteInList(receipt));
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(figures(), after);
        QCOMPARE(receipts(), qint64(2));
    }

    // "trigger": the account refuses the reversal; "amount": another client changes the receipt
    // between the companion's read and the batch. Either way row and figures stay.
    void aFailedOrOutdatedReversalDeletesNothing_data() {
        QTest::addColumn<qint64>("receipt");
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("reversal refused") << qint64(503) << "INSERT INTO tlfailswitch VALUES (1)";
        QTest::newRow("amount changed after the read") << qint64(501) << "UPDATE tlsalgmoney SET fmoney=210";
        QTest::newRow("done after the read")
            << qint64(502) << QString::fromUtf8("UPDATE tlsalgmoney SET shabitus='已到账' WHERE iID=502");
    }
    void aFailedOrOutdatedReversalDeletesNothing() {
        QFETCH(qint64, receipt);
        QFETCH(QString, meanwhile);
        dm().windows().letLaterReplace();
        dm().windows().addDeleteHook(
            standin::Module, [this, meanwhile](const RecordServices& d, ClientBatch& b,
                                               const RecordDeletion& r, QWidget* parent) {
                const bool ok = booking::reverseMoneyDocument(d, b, r, parent, standin::receiptDocument());
                m_server->sql(meanwhile);
                return ok;
            });
        ui::DialogRecorder boxes;
        QVERIFY(!deleteInList(receipt));
        QCOMPARE(boxes.ids(), QStringList{messageId(list::msg::ListDeleteDbError)});
        QCOMPARE(figures(), Before);
        QCOMPARE(receipts(), qint64(3));
    }

    void aRefusalDeletesNothing() {
        static constexpr ui::MessageText Refused{"test.refused", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "不能删除"};
        booking::MoneyDocument document = standin::receiptDocument();
        document.refusal = [](const booking::ColumnValues& row) -> const ui::MessageText* {
            return row(u"iFK6028").toLongLong() == 1 ? &Refused : nullptr;
        };
        registerCompanion(document);
        ui::DialogRecorder boxes;
        QVERIFY(!deleteInList(501));
        QCOMPARE(boxes.ids(), QStringList{messageId(Refused)});
        QCOMPARE(figures(), Before);
        QCOMPARE(receipts(), qint64(3));
    }

    void aGoneTargetIsNamedAndLeftOutOnlyOnYes_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("after");
        QTest::newRow("yes reverses the account alone") << true << "800.00 50.00";
        QTest::newRow("no keeps everything") << false << "1000.00 50.00";
    }
    void aGoneTargetIsNamedAndLeftOutOnlyOnYes() {
        QFETCH(bool, answer);
        QFETCH(QString, after);
        m_server->sql(QStringLiteral("DELETE FROM tlsalebill"));
        registerCompanion();
        ui::DialogRecorder boxes;
        boxes.queueAnswers({answer});
        QCOMPARE(deleteInList(501), answer);
        QCOMPARE(boxes.entries().size(), 1);
        QCOMPARE(boxes.entries().value(0).id, messageId(client::msg::BookingDeleteMissingTargets));
        QVERIFY2(boxes.entries().value(0).text.contains(QString::fromUtf8("销售单: 1")),
                 qPrintable(boxes.entries().value(0).text));
        QCOMPARE(figures(), after);
        QCOMPARE(receipts(), answer ? qint64(2) : qint64(3));
    }

    // Three rows selected in the list view are three batches: the one whose reversal fails stays,
    // the other two go with their reversal.
    void threeSelectedReceiptsAreThreeBatches() {
        registerCompanion();
        m_server->sql(QStringLiteral("INSERT INTO tlfailswitch VALUES (1)"));
        auto w = listtest::openWindow(dm(), standin::Module);
        QVERIFY(w);
        w->show();
        w->Nb_Main->setCurrentIndex(2);
        w->LV_Main->clear();
        for (qint64 id : {501, 502, 503}) {
            auto* item = new QTreeWidgetItem(w->LV_Main, {QString::number(id)});
            item->setData(0, Qt::UserRole, id);
            item->setSelected(true);
        }
        ui::DialogRecorder boxes;
        boxes.queueAnswers({true});
        w->DeleteSelected(false);
        QCOMPARE(boxes.ids(), (QStringList{messageId(list::msg::ListDeleteCashReverseWarn),
                                           messageId(list::msg::ListDeleteDbError)}));
        QCOMPARE(figures(), QStringLiteral("800.00 50.00 100.00 900.00"));
        QCOMPARE(receipts(), qint64(1));
        QCOMPARE(scalar(QStringLiteral("SELECT iID FROM tlsalgmoney")).toLongLong(), qint64(503));
    }

    // The receipts' and other income's delete warns that it reverses once their hook is registered,
    // and that nothing moves back before.
    void theListWarnsWhatADeleteDoes_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<bool>("hooked");
        QTest::addColumn<QString>("warning");
        for (int module : {6079, 6031}) {
            QTest::addRow("%d with its hook", module)
                << module << true << messageId(list::msg::ListDeleteCashReverseWarn);
            QTest::addRow("%d without", module)
                << module << false << messageId(list::msg::ListDeleteCashWarn);
        }
    }
    void theListWarnsWhatADeleteDoes() {
        QFETCH(int, module);
        QFETCH(bool, hooked);
        QFETCH(QString, warning);
        if (hooked)
            dm().windows().addDeleteHook(module, booking::deleteCompanion(standin::receiptDocument()));
        auto w = listtest::openWindow(dm(), module);
        QVERIFY(w);
        w->show();
        ui::DialogRecorder boxes;
        boxes.queueAnswers({false});
        w->DeleteSelected(true);
        QCOMPARE(boxes.ids(), QStringList{warning});
        QCOMPARE(boxes.entries().value(0).kind, ui::MessageKind::QuestionDefaultNo);
        QCOMPARE(boxes.entries().value(0).caption, QString::fromUtf8("警告！"));
        QCOMPARE(receipts(), qint64(3));
    }
};

ORDIX_TEST(TestMoneyBooking)
#include "test_moneybooking.moc"
