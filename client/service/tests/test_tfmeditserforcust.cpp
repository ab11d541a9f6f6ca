// The service order form against a real server with a frozen clock (2026-03-04 10:00): saving and
// its refusals, the party, the items and the total, the own view, the dates, the SMS button, the
// printed title, the caller's preset staff and booking day, and the messages between two clients.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include "chatclient.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/messagewindow.h"
#include "jetdate.h"
#include "lookup/categorycombo.h"
#include "pickers/tfrmselperson.h"
#include "record/recordmessages.h"
#include "recordedmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "service.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditserforcust.h"

namespace {

using Order = TFmEditserforcust;

const QString AllServiceRights = QString(25, u'1');
const QDateTime ServiceNow(QDate(2026, 3, 4), QTime(10, 0));

// Parties of the orders and the knowledge base's service items.
QStringList serviceFixtureSql() {
    return {
        QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sNo, sName, sMainlm, sPhone, sAddress) "
            "VALUES (11, '0001', '客户', 'K11', '东方食品', '王经理', '13900000001', '杭州文三路1号')"),
        QStringLiteral(
            "INSERT INTO tlsalecustom (iID, sSortNo, sSortName, sNo, sName, sMainlm, sPhone, sAddress) "
            "VALUES (21, '0001', '经销商', 'D21', '华信经销', '赵主任', '027-77055709', '武汉中山路2号')"),
        QStringLiteral("CREATE TRIGGER refuse_service BEFORE INSERT ON tlserforcust WHEN NEW.sName='拒收' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

}  // namespace

class TestServiceOrderForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QList<testkit::SentMessage> m_sent;
    // No test waits on a box it did not expect.
    std::unique_ptr<ui::DialogRecorder> m_unexpectedBoxes;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }

    static RecordOpen opening(qint64 recordId = 0, int view = Order::Module,
                              const QMap<int, qint64>& links = {}) {
        RecordOpen o;
        o.TableCode = Order::Module;
        o.ViewCode = view;
        o.TreeTypeId = Order::CategoryType;
        o.RecordId = recordId;
        o.Rights = AllServiceRights;
        o.LinkedIds = {{6061, links.value(6061, -1)}, {6066, links.value(6066, -1)}};
        return o;
    }
    std::unique_ptr<Order> form(const RecordOpen& open = opening()) { return formOf(dm(), open); }
    static std::unique_ptr<Order> formOf(TDM& d, const RecordOpen& open) {
        auto f = std::make_unique<Order>(d, open);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    template <typename W = QLineEdit>
    static W* edit(const Order& f, const char* name) {
        return qobject_cast<W*>(f.field(name));
    }
    static void setSubject(Order& f, const QString& subject) {
        edit<QComboBox>(f, "Cbb_sName")->setEditText(subject);
    }
    // Typed over what the field holds, as a user does.
    static void typeOver(QLineEdit* e, const QString& text) {
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
    }
    // A stored order: fees 10 and 20 under a total of 99, start and end on 2026-03-05.
    void insertOrder(qint64 id) {
        m_server->sql(
            QStringLiteral(
                "INSERT INTO tlserforcust (iID, sSortNo, sSortName, sNo, sName, sHabitus, sEmAgent, "
                "sSerLM, fSerMoney, fItem01, fItem02, fItem03, fItem04, fItem05, dBegdate, dEnddate, "
                "dDate, dBook, iFK6061, iFK6066) VALUES (%1, '0001', '所有服务单据', 'FW-1', '上门检修', "
                "'受理中', 'admin', 'Li', 99, 10, 20, 0, 0, 0, %2, %3, %4, %4, -1, 21)")
                .arg(id)
                .arg(jetdate::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(9, 0))), 0, 'f', 10)
                .arg(jetdate::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(11, 0))), 0, 'f', 10)
                .arg(jetdate::fromDateTime(ServiceNow), 0, 'f', 10));
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += serviceFixtureSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        dm().setClock([] { return ServiceNow; });
        dm().ModuleTreeCodes = {Order::Module, Order::OwnView};
        dm().ModuleRightsList = {AllServiceRights, AllServiceRights};
        service::registerWindows(dm().windows());
        m_sent.clear();
        m_unexpectedBoxes = std::make_unique<ui::DialogRecorder>();
        testkit::recordMessages(dm(), m_sent);
    }
    void cleanup() {
        m_unexpectedBoxes.reset();
        m_setup.reset();
        m_server.reset();
    }

    void savedTwiceInsertsOnceThenUpdates() {
        ui::DialogRecorder boxes;
        auto f = form();
        QCOMPARE(f->Edt_sNo->text(), QStringLiteral("FW-260304-000001"));
        QCOMPARE(edit<QComboBox>(*f, "Cbb_sHabitus")->currentText(), QStringLiteral("受理中"));
        QCOMPARE(edit(*f, "Edt_sEmAgent")->text(), QStringLiteral("admin"));
        setSubject(*f, QStringLiteral("空调维修"));
        typeOver(f->Edt_fItem[0], QString());
        typeOver(f->Edt_fItem[1], QStringLiteral("35.5"));
        QVERIFY(f->Save());
        QCOMPARE(f->saveTag(), 10);
        const qint64 id = f->session().id();
        QVERIFY(id > 0);
        setSubject(*f, QStringLiteral("空调维修(复查)"));
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
        const Dataset rows = m_server->sql(QStringLiteral(
            "SELECT iID, sName, fItem01, fSerMoney, sNo, sSortNo, iFK6061, iFK6066 FROM tlserforcust"));
        QCOMPARE(rows.rowCount(), qsizetype(1));
        QCOMPARE(rows.value(0, 0).toLongLong(), id);
        QCOMPARE(rows.value(0, 1).toString(), QStringLiteral("空调维修(复查)"));
        QCOMPARE(rows.value(0, 2).toDouble(), 0.0);
        QCOMPARE(rows.value(0, 3).toDouble(), 35.5);
        QCOMPARE(rows.value(0, 4).toString(), QStringLiteral("FW-260304-000001"));
        QCOMPARE(rows.value(0, 5).toString(), QStringLiteral("0001"));
        QCOMPARE(rows.value(0, 6).toLongLong(), -1);
        QCOMPARE(rows.value(0, 7).toLongLong(), -1);

        // A blank total becomes "0" when the field is left.
        QLineEdit* total = edit(*f, "Edt_fSerMoney");
        total->setText(QString());
        Q_EMIT total->editingFinished();
        QCOMPARE(total->text(), QStringLiteral("0"));
    }

    // Two users change one fee each of the same order: the total that follows the fees is their sum
    // as stored, the other user's fee included. A total the second types over the one the first
    // stored meanwhile is refused whole, nothing of his save written.
    void feesChangedByTwoUsersSumToTheTotal_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("total");
        QTest::newRow("total follows the fees") << "" << 75.0;
        QTest::newRow("total typed by the second") << "60" << -1.0;
    }
    void feesChangedByTwoUsersSumToTheTotal() {
        QFETCH(QString, typed);
        QFETCH(double, total);
        insertOrder(7);
        testkit::ClientFixture other(*m_server);
        other.dm().CurrentUserName = QStringLiteral("admin");
        other.dm().setClock([] { return ServiceNow; });
        other.dm().ModuleTreeCodes = {Order::Module, Order::OwnView};
        other.dm().ModuleRightsList = {AllServiceRights, AllServiceRights};
        service::registerWindows(other.dm().windows());
        auto a = form(opening(7));
        auto b = formOf(other.dm(), opening(7));
        typeOver(a->Edt_fItem[0], QStringLiteral("15"));
        QVERIFY(a->Save());
        typeOver(b->Edt_fItem[1], QStringLiteral("60"));
        if (!typed.isEmpty()) typeOver(edit(*b, "Edt_fSerMoney"), typed);
        const QString stored =
            QStringLiteral("SELECT fItem01, fItem02, fSerMoney FROM tlserforcust WHERE iID=7");
        const Dataset before = m_server->sql(stored);
        ui::DialogRecorder boxes;
        QCOMPARE(b->Save(), total >= 0);
        const Dataset row = m_server->sql(stored);
        if (total < 0) {
            QCOMPARE(boxes.lastId(), ui::messageId(client::msg::DocumentChanged));
            QCOMPARE(row.rows, before.rows);
            return;
        }
        QCOMPARE(row.value(0, 0).toDouble(), 15.0);
        QCOMPARE(row.value(0, 1).toDouble(), 60.0);
        QCOMPARE(row.value(0, 2).toDouble(), total);
    }

    // A total stored apart from its fees (300 over fees of 0) is shown and kept by a save that
    // changed something else; a fee typed sums the total afresh, a total typed stands as typed
    // until "合计费用" sums it again.
    void storedTotalStandsUntilTheFeesChange() {
        insertOrder(7);
        m_server->sql(
            QStringLiteral("UPDATE tlserforcust SET fSerMoney=300, fItem01=0, fItem02=0 WHERE iID=7"));
        ui::DialogRecorder boxes;
        auto f = form(opening(7));
        const auto stored = [this] {
            return scalar(QStringLiteral("SELECT fSerMoney FROM tlserforcust WHERE iID=7")).toDouble();
        };
        QLineEdit* total = edit(*f, "Edt_fSerMoney");
        QCOMPARE(total->text(), QStringLiteral("300.00"));
        QCOMPARE(f->Label6->text(), QStringLiteral("经 销 商："));
        auto* memo = f->editor<QPlainTextEdit>(u"sMemo");
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("call back"));
        QVERIFY(f->Save());
        QCOMPARE(stored(), 300.0);
        QCOMPARE(scalar(QStringLiteral("SELECT sMemo FROM tlserforcust WHERE iID=7")).toString(),
                 QStringLiteral("call back"));
        QCOMPARE(total->text(), QStringLiteral("300.00"));

        typeOver(f->Edt_fItem[4], QStringLiteral("5"));
        QCOMPARE(total->text(), QStringLiteral("5.00"));
        QVERIFY(f->Save());
        QCOMPARE(stored(), 5.0);
        typeOver(total, QStringLiteral("25"));
        QVERIFY(f->Save());
        QCOMPARE(stored(), 25.0);
        f->Sbtn_SumMoney->click();
        QCOMPARE(total->text(), QStringLiteral("5.00"));
        QVERIFY(f->Save());
        const Dataset row =
            m_server->sql(QStringLiteral("SELECT fSerMoney, iFK6066, iFK6061 FROM tlserforcust WHERE iID=7"));
        QCOMPARE(row.value(0, 0).toDouble(), 5.0);
        QCOMPARE(row.value(0, 1).toLongLong(), 21);
        QCOMPARE(row.value(0, 2).toLongLong(), -1);
        QCOMPARE(boxes.ids(), QStringList());
    }

    void failedInsertLeavesTheOrderNew() {
        ui::DialogRecorder boxes;
        auto f = form();
        setSubject(*f, QStringLiteral("拒收"));
        edit(*f, "Edt_sSerLM")->setText(QStringLiteral("zhang"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{"service.writeFailed"});
        QCOMPARE(boxes.lastText(), QStringLiteral("保存数据操作失败！"));
        QVERIFY(f->session().id() <= 0);
        QVERIFY(f->saveTag() != 10);
        QVERIFY(m_sent.isEmpty());
        // Once the table takes it, the same form inserts.
        setSubject(*f, QStringLiteral("空调维修"));
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlserforcust")).toInt(), 1);
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_sent.first().names, QStringLiteral("zhang"));
        QCOMPARE(m_sent.first().userId, -1);
        QCOMPARE(m_sent.first().mode, -2);
    }

    void refusedSaves_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<bool>("counter");
        QTest::addColumn<QString>("message");
        QTest::newRow("no counter") << "空调维修"
                                    << "10" << false << "record.noCounter";
        QTest::newRow("fee no number") << "空调维修"
                                       << "5-" << true << "service.notMoney";
        QTest::newRow("no subject") << " "
                                    << "10" << true << "service.needSubject";
    }
    void refusedSaves() {
        QFETCH(QString, subject);
        QFETCH(QString, fee);
        QFETCH(bool, counter);
        QFETCH(QString, message);
        if (!counter) m_server->sql(QStringLiteral("DELETE FROM TllMyTable_f WHERE iSerNo=6012"));
        const QVariant before = scalar(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6012"));
        ui::DialogRecorder boxes;
        auto f = form();
        setSubject(*f, subject);
        f->Edt_fItem[0]->setText(fee);
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids().value(0), message);
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlserforcust")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6012")), before);
        QVERIFY(f->session().id() <= 0);
    }

    void partyPicker_data() {
        QTest::addColumn<int>("kind");  // the picker's answer; 0 cancels, -2 presses 清空
        QTest::addColumn<qint64>("customer");
        QTest::addColumn<qint64>("dealer");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("company");
        QTest::newRow("dealer") << 6066 << qint64(-1) << qint64(21) << "经 销 商："
                                << "华信经销";
        QTest::newRow("supplier") << 7002 << qint64(11) << qint64(-1) << "客户单位："
                                  << "东方食品";
        QTest::newRow("cancel") << 0 << qint64(11) << qint64(-1) << "客户单位："
                                << "东方食品";
        QTest::newRow("清空") << -2 << qint64(-1) << qint64(-1) << "客户单位："
                              << "";
    }
    void partyPicker() {
        QFETCH(int, kind);
        QFETCH(qint64, customer);
        QFETCH(qint64, dealer);
        QFETCH(QString, caption);
        QFETCH(QString, company);
        dm().dmNormal().runPicker = [kind](QDialog& d) {
            if (kind == 0) return int(QDialog::Rejected);
            auto& picker = static_cast<TfrmSelPerson&>(d);
            if (kind == -2) {
                picker.btnClear->click();
                return picker.result();
            }
            picker.ChosenTexts = QStringLiteral("某单位,某人");
            picker.ChosenIds = kind == 6066 ? QStringLiteral("21") : QStringLiteral("31");
            picker.TableCode = kind;
            return int(QDialog::Accepted);
        };
        // Preset with the customer: a new order shows its data at once.
        auto f = form(opening(0, Order::Module, {{6061, 11}}));
        QCOMPARE(edit(*f, "Edt_sCompanyCus")->text(), QStringLiteral("东方食品"));
        QCOMPARE(edit(*f, "Edt_sLmCus")->text(), QStringLiteral("王经理"));
        QCOMPARE(edit(*f, "Edt_sPhoneCus")->text(), QStringLiteral("13900000001"));
        QCOMPARE(edit(*f, "Edt_sBookAddr")->text(), QStringLiteral("杭州文三路1号"));
        f->PickParty();
        QCOMPARE(f->customerId(), customer);
        QCOMPARE(f->dealerId(), dealer);
        QCOMPARE(f->Label6->text(), caption);
        QCOMPARE(edit(*f, "Edt_sCompanyCus")->text(), company);
        setSubject(*f, QStringLiteral("安装"));
        QVERIFY(f->Save());
        const Dataset row =
            m_server->sql(QStringLiteral("SELECT iFK6061, iFK6066, sCompanyCus FROM tlserforcust"));
        QCOMPARE(row.value(0, 0).toLongLong(), customer);
        QCOMPARE(row.value(0, 1).toLongLong(), dealer);
        QCOMPARE(row.value(0, 2).toString(), company);
        // "新增" leaves no party.
        f->NewByButton();
        QCOMPARE(f->customerId(), qint64(-1));
        QCOMPARE(f->dealerId(), qint64(-1));
    }

    void itemPickedIntoItsRowOnly() {
        dm().dmNormal().runPicker = [](QDialog& d) {
            auto& picker = static_cast<TfrmSelPerson&>(d);
            // A subject holding "," stays whole.
            picker.ChosenColumns = {{QStringLiteral("清洗,消毒"), QStringLiteral("120")}};
            picker.ChosenTexts = QStringLiteral("清洗,消毒,120");
            picker.ChosenIds = QStringLiteral("5");
            return int(QDialog::Accepted);
        };
        auto f = form();
        f->Edt_fItem[0]->setText(QStringLiteral("30"));
        f->PickItem(3);
        for (int row = 0; row < Order::Items; ++row) {
            QCOMPARE(f->Edt_sItem[row]->text(), row == 2 ? QStringLiteral("清洗,消毒") : QString());
            QCOMPARE(f->Edt_fItem[row]->text(), row == 2   ? QStringLiteral("120.00")
                                                : row == 0 ? QStringLiteral("30")
                                                           : QStringLiteral("0"));
        }
        QCOMPARE(edit(*f, "Edt_fSerMoney")->text(), QStringLiteral("150.00"));
    }

    void ownViewRestrictsCategoryAndParties_data() {
        QTest::addColumn<QString>("user");
        QTest::newRow("plain") << "zhang";
        QTest::newRow("quote") << "O'Neil";
    }
    void ownViewRestrictsCategoryAndParties() {
        QFETCH(QString, user);
        const QString u = QString(user).replace(u'\'', QStringLiteral("''"));
        m_server->sql(QStringLiteral("UPDATE tlcustomercom SET sResponPeople='%1' WHERE iID=11").arg(u));
        m_server->sql(
            QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sWritePeople) "
                           "VALUES (12, '0001', '客户', '西湖酒店', '%1')")
                .arg(u));
        m_server->sql(
            QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sResponPeople) "
                           "VALUES (13, '0001', '客户', '别人的', 'x,%1')")
                .arg(u));
        dm().CurrentUserName = user;
        dm().OwnCustomersOnly = 1;
        QStringList offered;
        QString title, filter;
        dm().dmNormal().runPicker = [&](QDialog& d) {
            auto& picker = static_cast<TfrmSelPerson&>(d);
            title = picker.Title;
            filter = picker.FilterText;
            picker.prepare();
            for (int i = 0; i < picker.lvSomeOne->topLevelItemCount(); ++i)
                offered << picker.lvSomeOne->topLevelItem(i)->text(0);
            return int(QDialog::Rejected);
        };
        ui::DialogRecorder boxes;
        auto own = form(opening(0, Order::OwnView));
        QVERIFY(!own->Sbtn_sSortName->isEnabled());
        own->PickParty();
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(title, QStringLiteral("我的业务单位"));
        offered.sort();
        QCOMPARE(offered, QStringList({QStringLiteral("东方食品"), QStringLiteral("西湖酒店")}));
        // Module 6012: no filter, no title, category button on.
        auto all = form();
        QVERIFY(all->Sbtn_sSortName->isEnabled());
        all->PickParty();
        QCOMPARE(title, QString());
        QCOMPARE(filter, QString());
    }

    void emptyStartAndEndStoreDayZero() {
        insertOrder(7);
        auto f = form(opening(7));
        QCOMPARE(f->DTP_dBegdate->date(), QDate(2026, 3, 5));
        QCOMPARE(f->DTP_dEndTime->time(), QTime(11, 0));
        f->NewByButton();
        QCOMPARE(f->DTP_dBegdate->text().trimmed(), QString());
        setSubject(*f, QStringLiteral("保养"));
        // Booked at 14:30 today.
        f->DTP_dBookTime->setTime(QTime(14, 30));
        QVERIFY(f->Save());
        const qint64 id = f->session().id();
        QVERIFY(id != 7);
        const Dataset row = m_server->sql(
            QStringLiteral("SELECT CAST(dBegdate AS REAL), CAST(dEnddate AS REAL), CAST(dBook AS REAL) "
                           "FROM tlserforcust WHERE iID=%1")
                .arg(id));
        QCOMPARE(row.value(0, 0).toDouble(), 0.0);
        QCOMPARE(row.value(0, 1).toDouble(), 0.0);
        QCOMPARE(row.value(0, 2).toDouble(),
                 jetdate::fromDateTime(QDateTime(ServiceNow.date(), QTime(14, 30))));
        // The dispatch calendar's range for the day finds it among the unassigned orders.
        const double first = jetdate::fromDateTime(QDateTime(ServiceNow.date(), QTime(0, 0)));
        const Dataset day = m_server->sql(
            QStringLiteral("SELECT a.iID FROM tlserforcust as a WHERE sHabitus='受理中' AND sSerLM='' AND "
                           "((a.dbook >= %1) AND (a.dbook < %2)) ORDER BY dBook")
                .arg(first, 0, 'f', 6)
                .arg(first + 1, 0, 'f', 6));
        QCOMPARE(day.rowCount(), qsizetype(1));
        QCOMPARE(day.value(0, 0).toLongLong(), id);
    }

    void smsButtonFollowsThePhone_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("shown");
        QTest::newRow("ten digits") << "1390000000" << false;
        QTest::newRow("14") << "14900000001" << false;
        QTest::newRow("13") << "13900000001" << true;
        QTest::newRow("15") << " 15900000001 " << true;
        QTest::newRow("18") << "18900000001" << true;
    }
    void smsButtonFollowsThePhone() {
        QFETCH(QString, phone);
        QFETCH(bool, shown);
        auto f = form();
        edit(*f, "Edt_sPhoneCus")->setText(phone);
        QCOMPARE(f->Sbtn_MySendMbMsgNo->isVisible(), shown);
    }

    void typedTitleComesBackInTheNextOrder() {
        auto f = form();
        QCOMPARE(f->Lbl_Title->text(), QStringLiteral("服 务 单"));
        QString offered;
        f->askTitle = [&offered](const QString& start) -> std::optional<QString> {
            offered = start;
            return QStringLiteral("  上门服务单 ");
        };
        QTest::mouseDClick(f->Lbl_Title, Qt::LeftButton);
        QCOMPARE(offered, QStringLiteral("服 务 单"));
        QCOMPARE(f->Lbl_Title->text(), QStringLiteral("上门服务单"));
        f->askTitle = [](const QString&) -> std::optional<QString> { return QStringLiteral("  "); };
        f->EditTitle();
        QCOMPARE(f->Lbl_Title->text(), QStringLiteral("上门服务单"));
        auto g = form();
        QCOMPARE(g->Lbl_Title->text(), QStringLiteral("上门服务单"));
    }

    void callerPresetsStaffAndBookingDay() {
        insertOrder(7);
        QString staffShown;
        QDateTime bookShown;
        dm().recordOpener().runForm = [&](RecordForm& rf) {
            auto& f = static_cast<Order&>(rf);
            f.closeStepMs = 0;
            f.show();
            staffShown = edit(f, "Edt_sSerLM")->text();
            bookShown = QDateTime(f.DTP_dBook->date(), f.DTP_dBookTime->time());
            QVERIFY(f.keeps());
            QVERIFY(f.Save());
        };
        const int saved = service::openWithBooking(dm(), 7, QStringLiteral("zhang,Li"), QDate(2026, 3, 9),
                                                   AllServiceRights);
        QCOMPARE(saved, 10);
        QCOMPARE(staffShown, QStringLiteral("zhang,Li"));
        QCOMPARE(bookShown, QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
        const Dataset row = m_server->sql(
            QStringLiteral("SELECT sSerLM, CAST(dBook AS REAL), sHabitus FROM tlserforcust WHERE iID=7"));
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("zhang,Li"));
        QCOMPARE(row.value(0, 1).toDouble(),
                 jetdate::fromDateTime(QDateTime(QDate(2026, 3, 9), QTime(0, 0))));
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("受理中"));
    }

    void staffHearBetweenTwoClients() {
        ChatClient admin(*m_server, 1, QStringLiteral("admin"));
        ChatClient zhang(*m_server, 2, QStringLiteral("zhang"));
        ChatClient li(*m_server, 3, QStringLiteral("Li"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected() && li.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")) && admin.listsOnline(QStringLiteral("Li")));
        admin.dm().setClock([] { return ServiceNow; });
        ui::DialogRecorder boxes;
        auto f = formOf(admin.dm(), opening());
        setSubject(*f, QStringLiteral("空调维修"));
        edit(*f, "Edt_sSerLM")->setText(QStringLiteral("zhang,Li"));
        f->DTP_dDateTime->setTime(QTime(9, 5));
        QVERIFY(f->Save());
        const QString text = QStringLiteral("[受理中]服务请求:空调维修 受理时间:26-03-04 09:05-");
        QTRY_VERIFY2(zhang.log().contains(text), qPrintable(zhang.log()));
        QTRY_VERIFY2(li.log().contains(text), qPrintable(li.log()));
    }
};

ORDIX_TEST(TestServiceOrderForm)
#include "test_tfmeditserforcust.moc"
