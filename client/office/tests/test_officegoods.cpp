// The vehicle and office-goods registers against a real server, opened as the module dispatcher and
// the related-records panel open them: the vehicle state that use and upkeep records write (and a
// failed write that writes none), the stock count that issue records move, the goods form adding
// only its own change, the price kept to what was stored, and the list window's delete of an issue.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lookup/categorycombo.h"
#include "office.h"
#include "pickers/tfrmselperson.h"
#include "registermessages.h"
#include "registry/recorddelete.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditcarsupport.h"
#include "tfmedittlcarusemang.h"
#include "tfmedittlcommomanag.h"
#include "tfmedittlcommoshoin.h"

namespace {

// Vehicles 1 and 2, goods 1 (20), 2 (10) and 3 (5, whose count cannot change); a record whose
// remark reads "失败" cannot be written.
QStringList goodsFixture() {
    QStringList sql = {
        QStringLiteral(
            "INSERT INTO tlcarmang (iID, sName, sType, shabitus, sracdriver, sSortNo, sSortName, sNo) "
            "VALUES (1, '京A1234', '轿车', '空闲', '老王', '01', '车队', 'CL-1'), "
            "(2, '京B5678', '货车', '出车', '小李', '01', '车队', 'CL-2')"),
        QStringLiteral(
            "INSERT INTO tlcommomanag (iID, sName, icount, fReserve1, sSortNo, sSortName, sNo) VALUES "
            "(1, '打印纸', 20, 12.345, '01', '耗材', 'WP-1'), (2, '墨盒', 10, 0, '01', '耗材', 'WP-2'), "
            "(3, '锁定', 5, 0, '01', '耗材', 'WP-3')"),
        // The goods above hold the first ids: a new good takes the next one.
        QStringLiteral("UPDATE TllMyTable_f SET iValue=3 WHERE iSerNo=6032"),
        QStringLiteral("CREATE TRIGGER locked_good BEFORE UPDATE ON tlcommomanag WHEN OLD.iID = 3 BEGIN "
                       "SELECT RAISE(ABORT, 'refused'); END"),
    };
    for (const char* table : {"tlcarusemang", "tlcarsupport", "tlcommoshoin"})
        for (const char* when : {"INSERT", "UPDATE"})
            sql << QStringLiteral(
                       "CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 WHEN NEW.sMemo = '失败' BEGIN "
                       "SELECT RAISE(ABORT, 'refused'); END")
                       .arg(QLatin1String(table), QLatin1String(when));
    return sql;
}

template <typename W = QLineEdit>
W* widget(RecordForm& f, const char* name) {
    auto* w = qobject_cast<W*>(f.field(name));
    if (!w) qFatal("no widget %s", name);
    return w;
}

// Types into a combo box or a memo.
void setCombo(RecordForm& f, const char* name, const QString& text) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(f.field(name)))
        memo->setPlainText(text);
    else
        widget<QComboBox>(f, name)->setEditText(text);
}

// The fixture's goods file under a category the tree lacks: a save needs one of the tree's.
void pickCategory(RecordForm& f) {
    QVERIFY(f.Cbb_sSortName->count() > 0);
    f.Cbb_sSortName->setCurrentIndex(f.Cbb_sSortName->count() - 1);
}

}  // namespace

class TestOfficeGoods : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    // The record picker takes this id, or is cancelled when it is empty.
    QString m_pick;

    TDM& dm() { return m_setup->dm(); }
    QVariant one(const QString& text) { return m_server->sql(text).value(0, 0); }
    QString vehicleState(int id) {
        return one(QStringLiteral("SELECT shabitus FROM tlcarmang WHERE iID=%1").arg(id)).toString();
    }
    qint64 stock(qint64 id) {
        return one(QStringLiteral("SELECT icount FROM tlcommomanag WHERE iID=%1").arg(id)).toLongLong();
    }

    // Opens a form as the dispatcher does: from its list (parent 0), or a new record from the
    // related panel under a vehicle or a good (parent its id, source its module). Answers the save tag.
    template <typename Form>
    int open(int module, qint64 recordId, const std::function<void(Form&)>& body, qint64 parent = 0,
             int source = 0) {
        bool ran = false;
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<Form&>(shown);
            f.closeStepMs = 0;
            f.show();
            ran = true;
            body(f);
        };
        const int tag = dm().OpenModule(int(parent), 1, QStringLiteral("admin"), module, int(recordId),
                                        QString(), QString(), source, 0, 1, 1);
        dm().recordOpener().runForm = nullptr;
        if (!ran) QTest::qFail("the form did not open", __FILE__, __LINE__);
        return tag;
    }

    // Saves an issue of good `good` (a new one, or the stored `id` reopened) with the quantities given.
    qint64 saveIssue(qint64 id, qint64 good, int issued, int returned, const QString& memo = {}) {
        qint64 saved = id;
        m_pick = QString::number(good);
        open<TFmEdittlcommoshoin>(6033, id, [&](TFmEdittlcommoshoin& f) {
            if (f.linkedGood() != good) f.Sbtn_SelesName->click();
            widget(f, "SEdt_icount")->setText(QString::number(issued));
            widget(f, "SEdt_iCret")->setText(QString::number(returned));
            if (!memo.isEmpty()) setCombo(f, "Cbb_sMemo", memo);
            if (f.Save()) saved = f.session().id();
        });
        return saved;
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += goodsFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().LoggedIn = true;
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        dm().CurrentUser.userGroupNo = 0;
        office::registerWindows(dm().windows());
        m_setup->dmNormal().runPicker = [this](QDialog& d) {
            auto* p = qobject_cast<TfrmSelPerson*>(&d);
            if (!p || m_pick.isEmpty()) return int(QDialog::Rejected);
            p->prepare();
            for (int i = 0; i < p->lvSomeOne->topLevelItemCount(); ++i)
                p->lvSomeOne->topLevelItem(i)->setSelected(
                    p->lvSomeOne->topLevelItem(i)->data(0, Qt::UserRole).toString() == m_pick);
            p->addSelected();
            return p->confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void aUseRecordWritesItsStateIntoTheVehicle() {
        qint64 id = 0;
        const int tag = open<TFmEdittlcarusemang>(
            6036, 0,
            [&](TFmEdittlcarusemang& f) {
                QCOMPARE(widget<QComboBox>(f, "Cbb_sHabitus")->currentText(), QStringLiteral("空闲"));
                QCOMPARE(widget(f, "Edt_sracdriver")->text(), QStringLiteral("老王"));
                QCOMPARE(widget(f, "Edt_sName")->text(), QStringLiteral("京A1234"));
                setCombo(f, "Cbb_sHabitus", QStringLiteral("出车"));
                QVERIFY(f.Save());
                id = f.session().id();
            },
            1, 6035);
        QCOMPARE(tag, 10);
        QCOMPARE(vehicleState(1), QStringLiteral("出车"));
        QCOMPARE(one(QStringLiteral("SELECT iFK6035 FROM tlcarusemang WHERE iID=%1").arg(id)).toLongLong(),
                 1);

        // The vehicle form sets another state; the stored use, saved untouched, leaves it: a use writes
        // the vehicle's state only when it gives one.
        m_server->sql(QStringLiteral("UPDATE tlcarmang SET shabitus='维修' WHERE iID=1"));
        open<TFmEdittlcarusemang>(6036, id, [&](TFmEdittlcarusemang& f) { QVERIFY(f.Save()); });
        QCOMPARE(vehicleState(1), QStringLiteral("维修"));

        // Another vehicle picked: its state, driver and plate come along, and it gets the state.
        m_pick = QStringLiteral("2");
        open<TFmEdittlcarusemang>(6036, id, [&](TFmEdittlcarusemang& f) {
            f.SBtn_sName->click();
            QCOMPARE(f.linkedVehicle(), 2);
            QCOMPARE(widget(f, "Edt_sName")->text(), QStringLiteral("京B5678"));
            QCOMPARE(widget(f, "Edt_sracdriver")->text(), QStringLiteral("小李"));
            QCOMPARE(widget<QComboBox>(f, "Cbb_sHabitus")->currentText(), QStringLiteral("出车"));
            setCombo(f, "Cbb_sHabitus", QStringLiteral(" 停用 "));
            QVERIFY(f.Save());
        });
        // As typed, blanks included; the first vehicle keeps what it had (a state, not a booking).
        QCOMPARE(vehicleState(2), QStringLiteral(" 停用 "));
        QCOMPARE(vehicleState(1), QStringLiteral("维修"));
    }

    // An upkeep shows the login user and only the plate, and sets whatever state it has, quotes
    // included; a cancelled pick leaves the vehicle the form opened with; a failed write leaves the
    // vehicle's state.
    void upkeepAndTheVehiclesState() {
        open<TFmEditcarsupport>(
            6082, 0,
            [&](TFmEditcarsupport& f) {
                QVERIFY(!f.Sbtn_Print->isVisibleTo(&f));
                QCOMPARE(widget(f, "Edt_sEmagent")->text(), QStringLiteral("admin"));
                QCOMPARE(widget(f, "Edt_sName")->text(), QStringLiteral("京A1234"));
                QCOMPARE(widget<QComboBox>(f, "Cbb_shabitus")->currentText(), QString());
                setCombo(f, "Cbb_shabitus", QStringLiteral("保养'中"));
                QVERIFY(f.Save());
            },
            1, 6035);
        QCOMPARE(vehicleState(1), QStringLiteral("保养'中"));

        m_pick.clear();
        open<TFmEditcarsupport>(
            6082, 0,
            [&](TFmEditcarsupport& f) {
                const qint64 linked = f.linkedVehicle();
                f.SBtn_sName->click();
                QCOMPARE(widget(f, "Edt_sName")->text(), QStringLiteral("京A1234"));
                QCOMPARE(f.linkedVehicle(), linked);
            },
            1, 6035);
        QCOMPARE(vehicleState(1), QStringLiteral("保养'中"));

        ui::DialogRecorder boxes;
        const qint64 uses = one(QStringLiteral("SELECT Count(*) FROM tlcarusemang")).toLongLong();
        open<TFmEdittlcarusemang>(
            6036, 0,
            [&](TFmEdittlcarusemang& f) {
                setCombo(f, "Cbb_sHabitus", QStringLiteral("出车"));
                setCombo(f, "Cbb_sMemo", QStringLiteral("失败"));
                QVERIFY(!f.Save());
            },
            1, 6035);
        QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(office::msg::RegisterWriteFailed.id)});
        QCOMPARE(vehicleState(1), QStringLiteral("保养'中"));
        QCOMPARE(one(QStringLiteral("SELECT Count(*) FROM tlcarusemang")).toLongLong(), uses);
    }

    // One good of 20 through a row of issue saves; each step checks both goods afterwards.
    void issuesMoveTheStockCount() {
        ui::DialogRecorder boxes;
        const qint64 issue = saveIssue(0, 1, 5, 0);
        QCOMPARE(stock(1), 15);
        saveIssue(issue, 1, 5, 2);
        QCOMPARE(stock(1), 17);
        saveIssue(issue, 1, 6, 2);
        QCOMPARE(stock(1), 16);
        // Moved to good 2: good 1 gets back its 6-2, good 2 gives them.
        saveIssue(issue, 2, 6, 2);
        QCOMPARE(stock(1), 20);
        QCOMPARE(stock(2), 6);
        // A write that fails moves nothing, on either good.
        QCOMPARE(saveIssue(issue, 1, 9, 0, QStringLiteral("失败")), issue);
        QCOMPARE(saveIssue(0, 1, 3, 0, QStringLiteral("失败")), 0);
        QCOMPARE(stock(1), 20);
        QCOMPARE(stock(2), 6);
        QCOMPARE(one(QStringLiteral("SELECT icount FROM tlcommoshoin WHERE iID=%1").arg(issue)).toLongLong(),
                 6);
        QCOMPARE(boxes.ids().count(QString::fromLatin1(office::msg::RegisterWriteFailed.id)), 2);
    }

    // The goods form open on 20 while an issue of 3 is saved elsewhere, then saved with 25: 22.
    void theGoodsFormAddsOnlyItsOwnChange() {
        ui::DialogRecorder boxes;
        open<TFmEdittlcommomanag>(6032, 1, [&](TFmEdittlcommomanag& f) {
            QCOMPARE(widget(f, "SEdt_icount")->text(), QStringLiteral("20"));
            saveIssue(0, 1, 3, 0);
            QCOMPARE(stock(1), 17);
            pickCategory(f);
            widget(f, "SEdt_icount")->setText(QStringLiteral("25"));
            QVERIFY2(f.Save(), qPrintable(boxes.ids().join(u',') + u' ' + boxes.lastText()));
        });
        QCOMPARE(stock(1), 22);
    }

    void aNewGoodInsertsItsCountAndAnEmptyPriceAsZero() {
        ui::DialogRecorder boxes;
        qint64 id = 0;
        open<TFmEdittlcommomanag>(6032, 0, [&](TFmEdittlcommomanag& f) {
            setCombo(f, "Cbb_sName", QStringLiteral("订书机"));
            pickCategory(f);
            widget(f, "SEdt_icount")->setText(QStringLiteral("7"));
            widget(f, "Edt_fReserve1")->selectAll();
            QTest::keyClicks(widget(f, "Edt_fReserve1"), QStringLiteral("  "));
            QVERIFY2(f.Save(), qPrintable(boxes.lastText()));
            id = f.session().id();
        });
        QCOMPARE(stock(id), 7);
        QCOMPARE(one(QStringLiteral("SELECT fReserve1 FROM tlcommomanag WHERE iID=%1").arg(id)).toDouble(),
                 0.0);
    }

    // As money, in the user's decimals: two unless he chose others; a new good's "0.00".
    void thePriceShowsAsMoneyAndKeepsTheStoredOnes() {
        open<TFmEdittlcommomanag>(6032, 0, [&](TFmEdittlcommomanag& f) {
            QCOMPARE(widget(f, "Edt_fReserve1")->text(), QStringLiteral("0.00"));
        });
        dm().MoneyFormat = QStringLiteral("0.000");
        open<TFmEdittlcommomanag>(6032, 1, [&](TFmEdittlcommomanag& f) {
            QCOMPARE(widget(f, "Edt_fReserve1")->text(), QStringLiteral("12.345"));
        });
        dm().MoneyFormat = QStringLiteral("0.00");
        open<TFmEdittlcommomanag>(6032, 1, [&](TFmEdittlcommomanag& f) {
            QCOMPARE(widget(f, "Edt_fReserve1")->text(), QStringLiteral("12.35"));
            pickCategory(f);
            setCombo(f, "Cbb_sMemo", QStringLiteral("改了备注"));
            QVERIFY(f.Save());
        });
        QCOMPARE(one(QStringLiteral("SELECT fReserve1 FROM tlcommomanag WHERE iID=1")).toDouble(), 12.345);
    }

    void aTypedPriceIsStoredToTwoDecimals() {
        open<TFmEdittlcommomanag>(6032, 1, [&](TFmEdittlcommomanag& f) {
            pickCategory(f);
            widget(f, "Edt_fReserve1")->selectAll();
            QTest::keyClicks(widget(f, "Edt_fReserve1"), QStringLiteral("12.356"));
            QVERIFY(f.Save());
        });
        QCOMPARE(one(QStringLiteral("SELECT fReserve1 FROM tlcommomanag WHERE iID=1")).toDouble(), 12.36);
    }

    // 保存 is off after a save; 新增 starts a new record from baselines 0 on no good.
    void anIssueIsSavedOnce() {
        const qint64 issue = saveIssue(0, 1, 5, 0);
        open<TFmEdittlcommoshoin>(6033, issue, [&](TFmEdittlcommoshoin& f) {
            QCOMPARE(f.issuedBaseline(), 5);
            widget(f, "SEdt_iCret")->setText(QStringLiteral("1"));
            QVERIFY(f.Save());
            QVERIFY(!f.SBtn_Save->isEnabled());
            f.SBtn_New->click();
            QVERIFY(f.SBtn_Save->isEnabled());
            QCOMPARE(f.issuedBaseline(), 0);
            QCOMPARE(f.returnedBaseline(), 0);
            QCOMPARE(f.linkedGood(), -1);
            QCOMPARE(widget(f, "Edt_sEmAgent")->text(), QStringLiteral("admin"));
        });
        QCOMPARE(stock(1), 16);
        // Opened from a good: its name and the login user.
        open<TFmEdittlcommoshoin>(
            6033, 0,
            [&](TFmEdittlcommoshoin& f) {
                QCOMPARE(widget(f, "Edt_sName")->text(), QStringLiteral("墨盒"));
                QCOMPARE(f.linkedGood(), 2);
                QCOMPARE(widget(f, "Edt_sEmAgent")->text(), QStringLiteral("admin"));
            },
            2, 6032);
    }

    // The list window's delete gives issued minus returned back; a reversal that fails keeps both.
    void deletingAnIssueGivesItsQuantitiesBack() {
        const qint64 issue = saveIssue(0, 1, 6, 2);
        QCOMPARE(stock(1), 16);
        const qint64 plain = saveIssue(0, -1, 4, 0);
        // An issue of 2 from the good whose count cannot change.
        const qint64 locked = 900;
        m_server->sql(
            QStringLiteral("INSERT INTO tlcommoshoin (iID, iFK6032, icount, iCret, sNo) "
                           "VALUES (900, 3, 2, 0, 'LY-900')"));
        const auto remove = [&](qint64 id) {
            return recorddelete::deleteRecord(dm().recordServices(), dm().windows(),
                                              {.baseCode = 6033,
                                               .moduleCode = 6033,
                                               .table = QStringLiteral("tlcommoshoin"),
                                               .keyColumn = QStringLiteral("iID"),
                                               .recordId = id},
                                              office::msg::RegisterWriteFailed);
        };
        QCOMPARE(remove(issue), recorddelete::Outcome::Deleted);
        QCOMPARE(stock(1), 20);
        ui::DialogRecorder boxes;
        QCOMPARE(remove(locked), recorddelete::Outcome::Failed);
        QCOMPARE(stock(3), 5);
        QCOMPARE(
            one(QStringLiteral("SELECT Count(*) FROM tlcommoshoin WHERE iID=%1").arg(locked)).toLongLong(),
            1);
        QCOMPARE(remove(plain), recorddelete::Outcome::Deleted);
        QCOMPARE(one(QStringLiteral("SELECT Sum(icount) FROM tlcommomanag")).toLongLong(), 20 + 10 + 5);
    }
};

ORDIX_TEST(TestOfficeGoods)
#include "test_officegoods.moc"
