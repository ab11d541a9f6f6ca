// The contract editor's related records, attachments and custom fields against a real server,
// offscreen: the lists and the forms they open (settlements, progress, changes and the customers
// library's contact records), the figures after those forms close, the settlement right, the
// custom-field captions and the attachment gate.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "attachments/attachmentlist.h"
#include "clientfixture.h"
#include "contractmessages.h"
#include "contractrelated.h"
#include "contracts.h"
#include "customers.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lookup/categorycombo.h"
#include "record/recordmessages.h"
#include "registry/formservices.h"
#include "registry/recordopener.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittjcon.h"
#include "tfmedittjconchange.h"
#include "tfmedittjconpay.h"
#include "tfmedittjconprogress.h"
#include "tfmedittlsalebusin.h"

namespace {

using Related = ContractRelated;
const QDateTime RelatedNow(QDate(2026, 3, 4), QTime(10, 0));

QString relatedRights(std::initializer_list<int> withheld = {}) {
    QString r(25, u'1');
    for (int p : withheld) r[p - 1] = u'0';
    return r;
}

// Categories of both contract trees and of contact records; sales contract 61 (amount 1000, a
// settled settlement of 300, expenses 50, two progress records), sales contract 63 with nothing
// related, purchase contract 71 (amount 1000, expenses 50); a custom caption of the sales
// contracts' first field.
QStringList relatedFixture() {
    return {
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, iSelIcon, "
            "fReserve1, dDate) VALUES (9101, 7001, '工程合同', '0001', '工程合同', 31, 32, 0, 0), "
            "(9102, 7093, '原料采购', '0001', '原料采购', 31, 32, 0, 0), "
            "(9103, 6261, '拜访', '0001', '拜访', 31, 32, 0, 0)"),
        QStringLiteral(
            "INSERT INTO tjConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, sServiceCompany, "
            "shabitus, sJudge, fMoney, iFk6061, iFk6066, iFk7002, iFk6063, iFK6041, sReserve1, "
            "sWritePeople) VALUES "
            "(61, '0001', '工程合同', 'HX-061', '工程合同', '东方食品', '本公司', '进行中', '未审核', 1000, "
            "-1, "
            "-1, -1, -1, -1, 'admin', 'admin'), "
            "(63, '0001', '工程合同', 'HX-063', '设备合同', '东方食品', '本公司', '进行中', '未审核', 700, "
            "-1, "
            "-1, -1, -1, -1, 'admin', 'admin')"),
        QStringLiteral(
            "INSERT INTO tjBuyConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
            "sServiceCompany, shabitus, sJudge, fMoney, iFk6061, iFk6066, iFk7002, iFk6063, "
            "sReserve1) VALUES (71, '0001', '原料采购', 'HC-071', '原料采购', '本公司', '广源供应', "
            "'进行中', '未审核', 1000, -1, -1, -1, -1, 'admin')"),
        QStringLiteral(
            "INSERT INTO tjConPayCheck (iID, sSortNo, sNo, sHabitus, fGetMoney, fPayMoney, iFK7001, "
            "sPaycompany) VALUES (901, '0001', 'HZ-1', '已结算', 300, 0, 61, '东方食品')"),
        QStringLiteral(
            "INSERT INTO tjConProgress (iID, sSortNo, sNo, sHabitus, sName, iFK7001, dPlanDate) VALUES "
            "(701, '0001', 'HJ-1', '已完成', '签约', 61, 46085), "
            "(702, '0001', 'HJ-2', '进行中', '交货', 61, 0)"),
        QStringLiteral(
            "INSERT INTO tlsalebusin (iID, sSortNo, sNo, sName, fSpend, iFK7001, iFK7015) VALUES "
            "(951, '0001', 'SW-1', '拜访', 50, 61, -1), (953, '0001', 'SW-3', '考察', 50, -1, 71)"),
        QStringLiteral("DELETE FROM TllMyFiled_f WHERE iSerNo IN (7001, 7015) AND iCustomField=1"),
        QStringLiteral(
            "INSERT INTO TllMyFiled_f (iSerNo, sFieldName, sFieldNameAli, iNo, iCustomField) VALUES "
            "(7001, 'sSelf1', '交货方式', 1, 1), (7001, 'SSELF3', '质保期', 3, 1)"),
    };
}

QStringList rowTexts(const QTreeWidget& list, int column) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(column);
    return out;
}

}  // namespace

class TestContractRelated : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    // What a form opened from the contract does; the contract's own body runs for the contract.
    std::function<void(RecordForm&)> m_other;

    TDM& dm() { return m_setup->dm(); }
    Dataset sql(const QString& text) { return m_server->sql(text); }

    void configure(QList<int> modules) {
        TDM& d = dm();
        d.CurrentUserId = 1;
        d.CurrentUserName = QStringLiteral("admin");
        d.CurrentUser.userName = QStringLiteral("admin");
        d.DataVersion = 1013;
        d.ModuleTreeCodes = modules;
        d.ModuleRightsList = QStringList(modules.size(), relatedRights());
        d.setClock([] { return RelatedNow; });
        d.LoggedIn = true;
        installFormServices(d);
        contracts::registerWindows(d.windows());
        customers::registerWindows(d.windows());
    }

    int open(int tableCode, qint64 recordId, const std::function<void(TFmEdittjCon&)>& body,
             const QString& rights = relatedRights()) {
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            shown.closeStepMs = 0;
            if (auto* contract = qobject_cast<TFmEdittjCon*>(&shown);
                contract && contract->parent() == nullptr) {
                contract->show();
                body(*contract);
                return;
            }
            shown.show();
            if (m_other) m_other(shown);
        };
        return dm().OpenRecordEditor(0, 1, QStringLiteral("admin"), tableCode, tableCode, recordId, QString(),
                                     rights, 0);
    }
    static QTreeWidget& shownList(TFmEdittjCon& f, Related::Kind kind, int tab) {
        f.PageContract_Edit->setCurrentIndex(tab);
        return *f.Related->list(kind);
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql += relatedFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        configure({7001, 7015, 7005, 7017, 7006, 7007, 7018, 7019, 6019});
        m_other = nullptr;
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // A settlement "已结算" of 500 saved from the settlement tab raises the settled figure by 500
    // as soon as its form closes, and the list shows it.
    void settlementRaisesTheSettledFigure() {
        open(TFmEdittjCon::SalesModule, 61, [&](TFmEdittjCon& f) {
            QTreeWidget& list = shownList(f, Related::Settlement, 5);
            QCOMPARE(rowTexts(list, 5), QStringList{QStringLiteral("300.00")});
            QVERIFY(f.Lbl_Con_MlR->text().contains(QStringLiteral("结算收到：300.00")));
            m_other = [](RecordForm& shown) {
                auto* pay = qobject_cast<TFmEdittjConPay*>(&shown);
                QVERIFY(pay);
                QCOMPARE(pay->SalesContractId, qint64(61));
                pay->editor<QComboBox>(u"sHabitus")->setEditText(QStringLiteral("已结算"));
                pay->editor<QLineEdit>(u"fGetMoney")->setText(QStringLiteral("500"));
                QVERIFY(pay->Save());
            };
            f.Related->addButton(Related::Settlement)->click();
            QVERIFY(f.Lbl_Con_MlR->text().contains(QStringLiteral("结算收到：800.00")));
            QCOMPARE(list.topLevelItemCount(), 2);
        });
        QCOMPARE(
            sql(QStringLiteral("SELECT COUNT(*) FROM tjConPayCheck WHERE iFK7001=61")).value(0, 0).toInt(),
            2);
    }

    // A contact record with expenses of 200 saved through the contact form lowers a sales
    // contract's gross profit and raises a purchase contract's gross cost by 200; the record is the
    // contract's.
    void contactExpensesMoveTheFigures_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<qint64>("contract");
        QTest::addColumn<QString>("link");
        QTest::addColumn<double>("change");
        QTest::newRow("sales") << TFmEdittjCon::SalesModule << qint64(61) << "iFK7001" << -200.0;
        QTest::newRow("purchase") << TFmEdittjCon::PurchaseModule << qint64(71) << "iFK7015" << 200.0;
    }
    void contactExpensesMoveTheFigures() {
        QFETCH(int, table);
        QFETCH(qint64, contract);
        QFETCH(QString, link);
        QFETCH(double, change);
        open(table, contract, [&](TFmEdittjCon& f) {
            QTreeWidget& list = shownList(f, Related::Contact, 7);
            QCOMPARE(list.topLevelItemCount(), 1);
            const double before = f.Lbl_fGrossprofit->text().toDouble();
            m_other = [](RecordForm& shown) {
                auto* contact = qobject_cast<TFmEdittlsalebusin*>(&shown);
                QVERIFY(contact);
                contact->Cbb_sSortName->setCurrentIndex(
                    contact->Cbb_sSortName->findText(QStringLiteral("拜访"), Qt::MatchContains));
                contact->editor<QComboBox>(u"sName")->setEditText(QStringLiteral("宴请"));
                contact->editor<QLineEdit>(u"fSpend")->setText(QStringLiteral("200"));
                QVERIFY(contact->Save());
            };
            f.Related->addButton(Related::Contact)->click();
            QCOMPARE(f.Lbl_fGrossprofit->text().toDouble(), before + change);
            QCOMPARE(list.topLevelItemCount(), 2);
            QVERIFY(rowTexts(list, 2).contains(QStringLiteral("宴请")));
        });
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin WHERE %1=%2 AND fSpend=200")
                         .arg(link)
                         .arg(contract))
                     .value(0, 0)
                     .toInt(),
                 1);
    }

    // 编辑 opens the current row's record, or a new record linked to the contract when the list is
    // empty; the progress list shows its dates, an empty date blank.
    void editOpensTheRowOrANewRecord_data() {
        QTest::addColumn<qint64>("contract");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tab");
        QTest::addColumn<qint64>("opened");
        // The grid's pop-up item that stands for 编辑; empty: the button.
        QTest::addColumn<QString>("menuItem");
        QTest::newRow("progress row")
            << qint64(61) << int(Related::Progress) << 3 << qint64(701) << QString();
        QTest::newRow("empty progress")
            << qint64(63) << int(Related::Progress) << 3 << qint64(-1) << QString();
        QTest::newRow("empty changes") << qint64(61) << int(Related::Change) << 4 << qint64(-1) << QString();
        QTest::newRow("empty settlements")
            << qint64(63) << int(Related::Settlement) << 5 << qint64(-1) << QString();
        QTest::newRow("progress row, right-click menu")
            << qint64(61) << int(Related::Progress) << 3 << qint64(701) << QStringLiteral("NProg_Mod");
        QTest::newRow("empty changes, right-click menu")
            << qint64(61) << int(Related::Change) << 4 << qint64(-1) << QStringLiteral("NChan_Mod");
        QTest::newRow("empty settlements, right-click menu")
            << qint64(63) << int(Related::Settlement) << 5 << qint64(-1) << QStringLiteral("NPay_Mod");
    }
    void editOpensTheRowOrANewRecord() {
        QFETCH(qint64, contract);
        QFETCH(int, kind);
        QFETCH(int, tab);
        QFETCH(qint64, opened);
        QFETCH(QString, menuItem);
        qint64 shownId = 0, linked = 0;
        open(TFmEdittjCon::SalesModule, contract, [&](TFmEdittjCon& f) {
            QTreeWidget& list = shownList(f, Related::Kind(kind), tab);
            if (kind == Related::Progress && contract == 61)
                QCOMPARE(rowTexts(list, 1), (QStringList{QStringLiteral("2026-03-04"), QString()}));
            m_other = [&](RecordForm& shown) {
                shownId = shown.recordTag();
                if (auto* r = qobject_cast<ContractRecordForm*>(&shown)) linked = r->SalesContractId;
            };
            if (menuItem.isEmpty()) {
                f.Related->editButton(Related::Kind(kind))->click();
                return;
            }
            // The grid's own menu: 新增, 编辑, 刷新.
            const auto* menu = list.findChild<QMenu*>();
            QVERIFY(menu && list.contextMenuPolicy() == Qt::CustomContextMenu);
            QStringList items;
            for (const QAction* a : menu->actions()) items << a->text();
            QCOMPARE(items,
                     (QStringList{QStringLiteral("新增"), QStringLiteral("编辑"), QStringLiteral("刷新")}));
            QAction* edit = f.findChild<QAction*>(menuItem);
            QVERIFY(edit && menu->actions().contains(edit));
            edit->trigger();
        });
        QCOMPARE(shownId, opened);
        QCOMPARE(linked, contract);
    }

    // Without the settlement modules (7005 and 6110) the tab shows the notice and no list, and
    // nothing is read.
    void settlementsNeedTheRight() {
        configure({7001, 7015, 7006, 7007});
        open(TFmEdittjCon::SalesModule, 61, [&](TFmEdittjCon& f) {
            QTreeWidget& list = shownList(f, Related::Settlement, 5);
            QVERIFY(f.Related->Lbl_NoPayRight->isVisibleTo(&f));
            QCOMPARE(f.Related->Lbl_NoPayRight->text(), QStringLiteral("您没有被授权管理合同结算"));
            QVERIFY(!list.isVisibleTo(&f));
            QCOMPARE(list.topLevelItemCount(), 0);
            f.Related->RefreshClick(Related::Settlement);
            QCOMPARE(list.topLevelItemCount(), 0);
        });
    }

    // The catalogue's captions reach their labels when the tab shows (names matched ignoring
    // case); a module without rows keeps the design captions.
    void customCaptions() {
        open(TFmEdittjCon::SalesModule, 61, [&](TFmEdittjCon& f) {
            f.PageContract_Edit->setCurrentIndex(6);
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("Lbl_sSelf1"))->text(), QStringLiteral("交货方式"));
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("Lbl_sSelf3"))->text(), QStringLiteral("质保期"));
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("Lbl_sSelf2"))->text(), QStringLiteral("自定义2："));
        });
        open(TFmEdittjCon::PurchaseModule, 71, [&](TFmEdittjCon& f) {
            f.PageContract_Edit->setCurrentIndex(6);
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("Lbl_sSelf1"))->text(), QStringLiteral("自定义1："));
        });
    }

    // The custom fields' option list (7086 sales) fills a combo when it first gets the focus and
    // keeps what was typed; the values are stored with the contract.
    void customFieldOptions() {
        sql(
            QStringLiteral("INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo) VALUES (7086, '快递', ''), "
                           "(7086, '自提', '')"));
        open(TFmEdittjCon::SalesModule, 61, [&](TFmEdittjCon& f) {
            f.PageContract_Edit->setCurrentIndex(6);
            auto* combo = f.editor<QComboBox>(u"sSelf2");
            combo->setEditText(QStringLiteral("手写"));
            QFocusEvent in(QEvent::FocusIn);
            QCoreApplication::sendEvent(combo, &in);
            QCOMPARE(combo->count(), 2);
            QCOMPARE(combo->currentText(), QStringLiteral("手写"));
            QVERIFY(f.SBtn_SaveClick());
        });
        QCOMPARE(sql(QStringLiteral("SELECT sSelf2 FROM tjConBaseInfo WHERE iID=61")).value(0, 0).toString(),
                 QStringLiteral("手写"));
    }

    // The attachment panel: before the first save adding says the record must be saved first;
    // deleting needs position 13.
    void attachments() {
        ui::DialogRecorder boxes;
        open(TFmEdittjCon::SalesModule, 0, [&](TFmEdittjCon& f) {
            f.attachments()->btnAttAdd->click();
            QCOMPARE(boxes.lastId(), QString::fromLatin1(client::msg::RecordAttachNeedsSave.id));
        });
        boxes.clear();
        open(
            TFmEdittjCon::SalesModule, 61,
            [&](TFmEdittjCon& f) {
                QVERIFY(!f.attachments()->AttachmentAction(4));
                QCOMPARE(boxes.lastId(), QString::number(TdmNormal::RightsHintId));
            },
            relatedRights({13}));
    }
};

ORDIX_TEST(TestContractRelated)
#include "test_contractrelated.moc"
