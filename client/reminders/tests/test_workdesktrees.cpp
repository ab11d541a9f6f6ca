// The work desk's two trees over one fixture day (2024-05-15, also today): whole trees per module
// set, the captions and lines that depend on the user and his periods, a failing section, and what
// a click on each kind of node opens, against stand-in windows.
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/commandstate.h"
#include "record/recordform.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "tabhost.h"
#include "testregistry.h"
#include "tfmremindcrmwork.h"

namespace {

const QDate Day(2024, 5, 15);

// A moment as the server stores it: days since 1899-12-30, the time as the fraction.
QString at(QDate date, int hour = 0) {
    return QString::number(QDate(1899, 12, 30).daysTo(date) + hour / 24.0, 'f', 6);
}
QString day(int offset, int hour = 0) {
    return at(Day.addDays(offset), hour);
}

// Rows of every section's kind for the day; the login user is 张三, another salesperson 李四.
QStringList fixtureRows() {
    QStringList s;
    const QString company = QStringLiteral(
        "INSERT INTO tlcustomercom (iID,sName,sOringal,sMainlm,sResponPeople,dDate,dReserve1,dReserve2) "
        "VALUES ");
    // Four to call back today, then one of 李四's, one contacted today, one new today, one in the
    // shared pool, two contacted long ago and one without salesperson (never contacted: day 0).
    for (int i = 1; i <= 4; ++i)
        s << company + QStringLiteral("(10%1,'客户%1','网络','王%1','张三',%2,%3,NULL)")
                           .arg(i)
                           .arg(day(-100), day(0, 8 + i));
    s << company + QStringLiteral("(105,'李客户','展会','赵五','李四',%1,%2,NULL)").arg(day(-100), day(0, 9));
    s << company +
             QStringLiteral("(106,'已联客户','网络','钱六','张三',%1,NULL,%2)").arg(day(-100), day(0, 8));
    s << company + QStringLiteral("(107,'新客户','电话','孙七','张三',%1,NULL,NULL)").arg(day(0, 10));
    s << company + QStringLiteral("(108,'池客户','网络','周八','团队共享',%1,NULL,NULL)").arg(day(-50));
    s << company +
             QStringLiteral("(109,'旧客户','网络','吴九','张三',%1,NULL,%2)").arg(day(-200), day(-30, 15));
    s << company +
             QStringLiteral("(110,'近客户','网络','郑十','张三',%1,NULL,%2)").arg(day(-200), day(-10, 15));
    s << company + QStringLiteral("(111,'无主客户','网络','冯一','',%1,NULL,0)").arg(day(-60));
    // Enough to fill the shared pool, the warning and protection periods and the unassigned past
    // three rows.
    for (int i = 2; i <= 4; ++i) {
        s << company + QStringLiteral("(11%1,'池客户%1','网络','周%1','团队共享',%2,NULL,%3)")
                           .arg(i)
                           .arg(day(-50), day(-1));
        s << company + QStringLiteral("(12%1,'老客户%1','网络','吴%1','张三',%2,NULL,%3)")
                           .arg(i)
                           .arg(day(-300), day(-40 - i));
        s << company + QStringLiteral("(13%1,'无主客户%1','网络','冯%1','',%2,NULL,%3)")
                           .arg(i)
                           .arg(day(-60), day(-2));
    }
    s << QStringLiteral(
             "INSERT INTO tlsalecustom (iID,sName,sOringal,sMainlm,sResponPeople,dDate,dReserve1) VALUES "
             "(201,'经销商甲','网络','陈二','张三',%1,%1),(202,'经销商乙','网络','褚三','李四',%1,NULL)")
             .arg(day(0, 9));
    s << QStringLiteral(
             "INSERT INTO tlcustlm (iID,sName,sCompany,sMobel,sTel,dtBirth,iFK6061) VALUES "
             "(301,'王一','客户1','13900000001','010-1',%1,101),(302,'赵五','李客户','139','',%2,105),"
             "(303,'王二','客户2','139','',%3,102),(304,'王三','客户3','139','',%4,103),"
             "(305,'王四','客户4','139','',%5,104),(306,'孙七','新客户','139','',%6,107)")
             .arg(at(QDate(1990, 5, 20)), at(QDate(1985, 5, 3)), at(QDate(1980, 6, 1)), at(QDate(1991, 5, 1)),
                  at(QDate(1992, 5, 2)), at(QDate(1993, 5, 25)));
    s << QStringLiteral(
             "INSERT INTO tlsalechance (iID,sCustom,sCusLM,fProMoney,sHabitus,sEmsale,dDate) VALUES "
             "(401,'客户1','王1',1500,'进行中','张三',%1),(402,'客户2','王2',20.5,'进行中','张三',%2),"
             "(403,'李客户','赵五',7,'进行中','李四',%3),(404,'客户3','王3',9,'已完成','张三',%3)")
             .arg(day(3), day(-3), day(-1));
    s << QStringLiteral(
             "INSERT INTO tlsalebill (iID,sCustom,sCusLM,fRealTotalMoney,sHabitus,sEmSale,dDate,fungetmoney,"
             "dGetmonylim,fprocount,fExpoprocou,dInPro) VALUES "
             "(501,'客户1','王1',1200.5,'进行中','张三',%1,300,%2,10,4,%3),"
             "(502,'李客户','赵五',100,'进行中','李四',%2,100,%4,5,5,NULL),"
             "(503,'李客户','赵五',100,'进行中','李四',%2,100,%5,5,5,NULL),"
             "(504,'李客户','赵五',100,'进行中','李四',%2,100,%6,5,5,NULL),"
             "(505,'李客户','赵五',100,'已完成','李四',%2,100,%6,5,0,NULL)")
             .arg(day(-1), day(-2), day(5), day(0), day(2), day(3));
    s << QStringLiteral(
             "INSERT INTO tjConBaseInfo (iID,shabitus,sConCompany,fMoney,dBeginDate,dEndDate,sReserve1,"
             "sReserve2,dDate) VALUES (601,'进行中','客户1',5000,%1,%2,'张三','',%1),"
             "(602,'进行中','李客户',800,%1,%3,'李四','',%1)")
             .arg(at(QDate(2024, 1, 1)), at(QDate(2024, 5, 31)), at(QDate(2024, 6, 1)));
    s << QStringLiteral(
             "INSERT INTO tjBuyConBaseInfo (iID,shabitus,sServiceCompany,fMoney,dBeginDate,dEndDate,"
             "sWritePeople,sReserve1,dDate) VALUES (651,'进行中','供应商甲',88.5,%1,%2,'张三','李四',%1)")
             .arg(at(QDate(2024, 2, 1)), at(QDate(2024, 5, 1)));
    // Service orders: 张三 among others, alone in the second list, a longer name, a finished one,
    // and orders of the users "%" and "O'Brien".
    s << QStringLiteral(
             "INSERT INTO tlserforcust (iID,sName,sCompanyCus,sLmCus,dDate,sHabitus,sEmAgent,sSerLM) VALUES "
             "(701,'维修','客户1','王1',%1,'受理中','李四,张三',''),"
             "(702,'安装','客户2','王2',%2,'受理中','','张三'),"
             "(703,'培训','客户3','王3',%1,'受理中','张三丰',''),"
             "(704,'回访','客户4','王4',%1,'已完成','张三',''),"
             "(705,'保养','客户5','王5',%1,'受理中','%',''),"
             "(706,'巡检','客户6','王6',%1,'受理中','','O''Brien')")
             .arg(day(-2), day(-1));
    s << QStringLiteral(
             "INSERT INTO tloffercondoc "
             "(iID,sHabitus,sName,sLMoffer,smidstconlm,sLmConfirm,slastConLm,dDate) "
             "VALUES "
             "(801,'待审','采购申请','李四','','张三','',%1),(802,'已终审','报销','李四','','张三','',%1)")
             .arg(day(-1));
    s << QStringLiteral(
             "INSERT INTO tlannounce (iID,sPri,sImport,stitle,dDate,sDeptann,sEmAnn,shabitus) VALUES "
             "(901,'紧急','重要','停电通知',%1,'行政部','李四','已发布'),"
             "(902,'普通','重要','年会',%2,'行政部','李四','已发布'),"
             "(903,'紧急','一般','消防检查',%3,'行政部','李四','已发布'),"
             "(904,'普通','一般','旧公告',%4,'行政部','李四','已发布')")
             .arg(day(-1), day(-2), day(-5), day(-21));
    s << QStringLiteral(
             "INSERT INTO tlsalebusin (iID,sName,performer,dBegDate,iFK7002,iFK6066,iFK6061,sRelCustom,"
             "sRelCuLm) VALUES (1001,'拜访','张三',%1,-1,201,101,'客户1','王1'),"
             "(1002,'电话','李四',%2,-1,-1,105,'李客户','赵五')")
             .arg(day(0, 10), day(0, 11));
    for (int i = 1; i <= 5; ++i)
        s << QStringLiteral(
                 "INSERT INTO tlSalejournal (iID,sHabitus,sName,sEmAgent,dDate) VALUES "
                 "(110%1,'待批示','日志%1','张三',%2)")
                 .arg(i)
                 .arg(day(0, 8 + i));
    s << QStringLiteral(
             "INSERT INTO tlSalejournal (iID,sHabitus,sName,sEmAgent,dDate) VALUES "
             "(1106,'已批示','李日志','李四',%1)")
             .arg(day(0, 8));
    s << QStringLiteral(
        "INSERT INTO qdhproductinfo (iID,sNo,sName,specif,sSortName,fwhmin,fwhnow,sReserve2) VALUES "
        "(1201,'P1','螺丝','M3','一号库',5,0,''),(1202,'P2','螺母','M4','一号库',5,1,''),"
        "(1203,'P3','垫片','M5','二号库',5,2.25,''),(1204,'P4','弹簧','M6','二号库',5,3,NULL),"
        "(1205,'P5','铆钉','M7','二号库',-1,0,''),(1206,'P6','卡扣','M8','二号库',5,0,'已停销')");
    return s;
}

// The module sets a user's tree may hold.
const QList<int> Everything = {6061, 6104, 6066, 6105, 6067, 6019, 6108, 6017, 6103, 6025, 6102,
                               7001, 7015, 6012, 6109, 6059, 6076, 6090, 6089, 6083, 6086, 6092};
const QList<int> OwnViews = {6104, 6105, 6108, 6103, 6102, 6109, 6090};

const char* const IconNames[] = {"group",    "customers",     "birthdays",   "business", "service",
                                 "approval", "announcements", "journal",     "contacts", "receivables",
                                 "shipping", "stock",         "record",      "due",      "overdue",
                                 "more",     "noright",       "announcement"};

// A tree as text: a line a node, two blanks a level: text, data, picture role, and "+" when expanded.
QString dump(const QTreeWidget& tree) {
    QStringList lines;
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int level) {
        lines << QString(level * 2, u' ') + item->text(0) + u'|' +
                     QString::number(item->data(0, TFmRemindCRMWork::DataRole).toInt()) + u'|' +
                     QLatin1StringView(IconNames[item->data(0, TFmRemindCRMWork::IconRole).toInt()]) +
                     (item->isExpanded() ? QStringLiteral("|+") : QString());
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), level + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(tree.topLevelItem(i), 0);
    return lines.join(u'\n');
}

// The item at a path of data values from the top (several groups may share one value).
QTreeWidgetItem* find(QTreeWidget& tree, const QList<int>& path) {
    std::function<QTreeWidgetItem*(QTreeWidgetItem*, qsizetype)> below =
        [&](QTreeWidgetItem* item, qsizetype depth) -> QTreeWidgetItem* {
        if (depth == path.size()) return item;
        for (int i = 0; i < item->childCount(); ++i)
            if (item->child(i)->data(0, TFmRemindCRMWork::DataRole).toInt() == path[depth])
                if (QTreeWidgetItem* found = below(item->child(i), depth + 1)) return found;
        return nullptr;
    };
    return below(tree.invisibleRootItem(), 0);
}

// The section whose text starts with the caption.
QTreeWidgetItem* sectionOf(QTreeWidget& tree, const QString& caption) {
    for (int g = 0; g < tree.topLevelItemCount(); ++g)
        for (int i = 0; i < tree.topLevelItem(g)->childCount(); ++i)
            if (tree.topLevelItem(g)->child(i)->text(0).startsWith(caption))
                return tree.topLevelItem(g)->child(i);
    return nullptr;
}

// A record form that opens nothing of its own; the test's runForm notes how it was opened.
class StandInForm : public RecordForm {
public:
    StandInForm(TDM& dm, const RecordOpen& open, QWidget* parent)
        : RecordForm(dm, open, std::span<const FieldSpec>(), {.table = "tlcustomercom"}, parent) {}
};

// A tool window that notes what it was handed.
class StandInTool : public QDialog {
public:
    StandInTool(QStringList& calls, const QString& name, const ModuleContext& c) {
        QStringList values;
        for (int v : c.values) values << QString::number(v);
        calls << QStringLiteral("tool %1 %2").arg(name, values.join(u','));
    }
};

}  // namespace

class TestWorkDeskTrees : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    std::unique_ptr<TFmRemindCRMWork> m_desk;
    testkit::TabHost m_host;
    QStringList m_calls;

    TDM& dm() { return m_client->dm(); }

    void setModules(const QList<int>& codes) {
        dm().ModuleTreeCodes = codes;
        dm().ModuleRightsList.clear();
        for (int code : codes)
            dm().ModuleRightsList << (code == 6067 ? QStringLiteral("10101") + QString(36, u'0')
                                                   : QString(41, u'1'));
        dm().Commands = CommandState();
        dm().Commands.apply([this](int code) { return dm().HasModuleRight(code, 0); }, false);
    }
    void setUser(const QString& name, const QString& warning = QString(),
                 const QString& protection = QString()) {
        dm().CurrentUserName = name;
        dm().WriteRegString(QStringLiteral("qdkhdd_qjq"), warning);
        dm().WriteRegString(QStringLiteral("qdkhdd_bhq"), protection);
    }
    QTreeWidget& tree(bool mine) { return mine ? *m_desk->TV_MyWork : *m_desk->TV_TeamWork; }
    bool build(bool mine) {
        return mine ? m_desk->BuildMyWorkTree(*m_desk->TV_MyWork, Day)
                    : m_desk->BuildTeamWorkTree(*m_desk->TV_TeamWork, Day);
    }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o;
        o.fixtureSql = fixtureRows();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().LoggedIn = true;
        dm().CurrentUserId = 1;
        dm().CurrentUser.userGroupNo = 0;
        dm().setClock([] { return QDateTime(Day, QTime(10, 30)); });
        dm().setMainWindow(&m_host);

        WindowRegistry& w = dm().windows();
        for (int code : {6061, 6066, 6067, 6076, 6017, 6025, 6059})
            w.addRecordEditor(
                {.tableCode = code, .make = [](TDM& d, const RecordOpen& open, QWidget* parent) {
                     return std::unique_ptr<RecordForm>(new StandInForm(d, open, parent));
                 }});
        dm().recordOpener().runForm = [this](RecordForm& form) {
            const RecordOpen& o = form.open();
            QString call =
                QStringLiteral("form %1 view %2 id %3").arg(o.TableCode).arg(o.ViewCode).arg(o.RecordId);
            // The rights the work desk hands over itself; the others are the group's.
            if (o.TableCode == 6067 || o.TableCode == 6076) call += QStringLiteral(" rights ") + o.Rights;
            m_calls << call;
        };
        auto list = [this](TDM&, const ModuleContext& c) -> QWidget* {
            m_calls << QStringLiteral("list %1").arg(c.moduleCode);
            return new QWidget;
        };
        w.addListWindow(0, list);
        for (int code : {6083, 6086, 6092, 6089}) w.addSpecialList(code, list);
        for (const char* name : {"ShowContactBirthdays", "ShowSharedCustomerPool", "ShowSalesmanChange"}) {
            const QString opener = QLatin1StringView(name);
            w.addToolWindow(opener, [this, opener](TDM&, const ModuleContext& c) -> QWidget* {
                return new StandInTool(m_calls, opener, c);
            });
        }
        dm().dispatcher().runModal = [](QDialog&) {};
        m_desk = std::make_unique<TFmRemindCRMWork>(dm());
    }
    void cleanupTestCase() {
        m_desk.reset();
        dm().setMainWindow(nullptr);
        m_client.reset();
        m_server.reset();
    }
    void init() {
        m_calls.clear();
        setUser(QStringLiteral("张三"));
        setModules(Everything);
    }

    void wholeTrees_data();
    void wholeTrees() {
        QFETCH(QList<int>, modules);
        QFETCH(bool, mine);
        QFETCH(QString, expected);
        setModules(modules);
        ui::DialogRecorder boxes;
        QVERIFY(build(mine));
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(dump(tree(mine)), expected);
    }

    void userAndPeriods_data();
    void userAndPeriods() {
        QFETCH(QString, user);
        QFETCH(QString, warning);
        QFETCH(QString, protection);
        QFETCH(bool, mine);
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        setUser(user, warning, protection);
        ui::DialogRecorder boxes;
        QVERIFY(build(mine));
        QCOMPARE(boxes.ids(), QStringList());
        QTreeWidgetItem* section = sectionOf(tree(mine), caption);
        QVERIFY(section);
        QTreeWidget one;
        one.addTopLevelItem(section->clone());
        QCOMPARE(dump(one), expected);
    }

    void nodeCommands_data();
    void nodeCommands() {
        QFETCH(bool, mine);
        QFETCH(QList<int>, path);
        QFETCH(int, withdrawn);
        QFETCH(QString, call);
        QVERIFY(build(mine));
        QTreeWidgetItem* node = find(tree(mine), path);
        QVERIFY(node);
        tree(mine).setCurrentItem(node);
        if (withdrawn) {
            QList<int> codes = Everything;
            codes.removeAll(withdrawn);
            setModules(codes);
        }
        ui::DialogRecorder boxes;
        (mine ? m_desk->PMN_TV_Mywork_Edit : m_desk->PMN_TV_Teamwork_Edit)->trigger();
        QStringList seen = m_calls;
        seen << boxes.ids();
        QCOMPARE(seen.join(u';'), call);
    }

    void nodeCount_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << "  0";
        QTest::newRow("two digits") << qint64(42) << " 42";
        QTest::newRow("three digits") << qint64(100) << "100";
        QTest::newRow("longer, whole") << qint64(123456) << "123456";
    }
    void nodeCount() {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(workdesk::FormatNodeCount(count), text);
    }

    // A failing section says so with its own text and ends the build: what was added stays,
    // nothing is expanded.
    void failingSection_data() {
        QTest::addColumn<QString>("missingTable");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first section")
            << "tlcustomercom" << true << "访问数据现错误-我的需要联系客户100127-001！"
            << QStringLiteral(R"(客户提醒|-100|group
  今日安排回访联系的客户|-6104|customers)");
        QTest::newRow("a later section") << "tlannounce" << true << "访问数据现错误-提供公告20100610-02！"
                                         << QStringLiteral(R"(客户提醒|-100|group
  今日安排回访联系的客户  4 个|-6104|customers
    客户4 来源：网络 联系人：王4|104|record
    客户3 来源：网络 联系人：王3|103|record
    客户2 来源：网络 联系人：王2|102|record
    浏览更多客户记录>>>|-6104|more
  今日安排回访联系经销商  1 个|-6105|customers
    经销商甲 来源：网络 联系人：陈二|201|record
  我的本月过生日的联系人  4 人|-6067|birthdays
    生日：05-20 王一 单位：客户1 电话：13900000001,010-1|301|record
    生日：05-01 王三 单位：客户3 电话：139,|304|record
    生日：05-02 王四 单位：客户4 电话：139,|305|record
    浏览更多客户联系人信息>>>|-6067|more
业务跟进|-102|group
  我的进行中商机报价记录  2 笔|-6103|business
    2024-05-18 客户1 联系人：王1 金额：1500.00元|401|due
    2024-05-12 客户2 联系人：王2 金额：20.50元|402|record
  我的进行中的销售单记录  1 笔|-6102|business
    2024-05-14 客户1 联系人：王1 金额：1200.50元|501|record
  我的销售合同（进行中）  1 笔|-7001|business
    进行中 甲方:客户1 金额：5000.00 有效期：2024-01-01至2024-05-31|601|record
  我的采购合同（进行中）  1 笔|-7015|business
    进行中 乙方:供应商甲 金额：88.5 有效期：2024-02-01至2024-05-01|651|record
客户服务|-102|group
  我的受理中的服务单记录  2 个|-6109|service
    安装 客户：客户2 联系人：王2 受理日期：2024-05-14|702|record
    维修 客户：客户1 联系人：王1 受理日期：2024-05-13|701|record
行政办公|-106|group
  我的等待审核的呈批文件  1 份|-6059|approval
    [待审]采购申请 呈批人：李四 初审人： 终审人：张三 2024-05-14|801|record
  最近20天发布的公告信息|-6076|announcements)");
        QTest::newRow("team tree") << "tjConBaseInfo" << false << "访问数据现错误-提供销售合同20100611-05！"
                                   << QStringLiteral(R"(所有客户提醒|-110|group
  今日需要联系客户  5 个|-6061|customers
    客户4 来源：网络 联系人：王4 业务员：张三|104|record
    客户3 来源：网络 联系人：王3 业务员：张三|103|record
    客户2 来源：网络 联系人：王2 业务员：张三|102|record
    浏览更多客户单位信息>>>|-6061|more
  今日需联系经销商  1 个|-6066|customers
    经销商甲 来源：网络 联系人：陈二 业务员：张三|201|record
所有业务跟进|-112|group
  所有跟踪商机报价  3 笔|-6017|business
    2024-05-18 客户1 联系人：王1 金额：1500.00元 业务员：张三|401|due
    2024-05-14 李客户 联系人：赵五 金额：7.00元 业务员：李四|403|record
    2024-05-12 客户2 联系人：王2 金额：20.50元 业务员：张三|402|record
  所有进行中销售单  4 笔|-6025|business
    2024-05-14 客户1 联系人：王1 金额：1200.50元 业务员：张三|501|record
    2024-05-13 李客户 联系人：赵五 金额：100.00元 业务员：李四|504|record
    2024-05-13 李客户 联系人：赵五 金额：100.00元 业务员：李四|503|record
    浏览更多销售单记录>>>|-6025|more
  本月到期销售合同|-7001|business)");
    }
    void failingSection() {
        QFETCH(QString, missingTable);
        QFETCH(bool, mine);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        testkit::TestServer::Options o;
        o.fixtureSql = fixtureRows() << QStringLiteral("DROP TABLE ") + missingTable;
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        client.dm().CurrentUserName = QStringLiteral("张三");
        client.dm().setClock([] { return QDateTime(Day, QTime(10, 30)); });
        client.dm().ModuleTreeCodes = Everything;
        client.dm().Commands.apply([&client](int code) { return client.dm().HasModuleRight(code, 0); },
                                   false);
        TFmRemindCRMWork desk(client.dm());
        ui::DialogRecorder boxes;
        QTreeWidget& tree = mine ? *desk.TV_MyWork : *desk.TV_TeamWork;
        QVERIFY(!(mine ? desk.BuildMyWorkTree(tree, Day) : desk.BuildTeamWorkTree(tree, Day)));
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("workdesk.sectionFailed")});
        QCOMPARE(boxes.entries().first().caption, QStringLiteral("错误"));
        QCOMPARE(boxes.lastText(), message);
        QCOMPARE(dump(tree), expected);
    }

    // Groups are bands in their colour, a selected record is highlighted, a section is white.
    void drawingByKind() {
        QVERIFY(build(true));
        QTreeWidget& t = *m_desk->TV_MyWork;
        t.resize(600, 1600);
        t.setCurrentItem(find(t, {-100, -6104, 104}));
        QImage image;
        const auto colourAt = [&](const QList<int>& path) {
            const QRect r = t.visualItemRect(find(t, path));
            return image.pixelColor(QPoint(r.right() - 5, r.center().y())).name();
        };
        // Every group folded, so all of them are in view.
        t.collapseAll();
        image = t.viewport()->grab().toImage();
        QCOMPARE(colourAt({-100}), QStringLiteral("#e1f0ff"));
        QCOMPARE(colourAt({-104}), QStringLiteral("#ffebce"));
        find(t, {-100})->setExpanded(true);
        find(t, {-100, -6104})->setExpanded(true);
        image = t.viewport()->grab().toImage();
        QCOMPARE(colourAt({-100, -6104}), QStringLiteral("#ffffff"));
        QCOMPARE(colourAt({-100, -6104, 104}), QStringLiteral("#ffd253"));
        QCOMPARE(colourAt({-100, -6104, 103}), QStringLiteral("#ffffff"));
    }

    // Each menu item opens the selected node of its own tree, whichever tree is in front.
    void menuItemsActOnTheirOwnTree() {
        QVERIFY(build(true));
        QVERIFY(build(false));
        m_desk->TV_MyWork->setCurrentItem(find(*m_desk->TV_MyWork, {-105, -6061, -3104}));
        m_desk->TV_TeamWork->setCurrentItem(find(*m_desk->TV_TeamWork, {-117, -6061, -3061}));
        m_desk->TV_MyWork->setFocus();
        m_desk->PMN_TV_Teamwork_Edit->trigger();
        QCOMPARE(m_calls, QStringList{QStringLiteral("tool ShowSalesmanChange 6061,-2")});
        m_calls.clear();
        m_desk->PMN_TV_Mywork_Edit->trigger();
        QCOMPARE(m_calls, QStringList{QStringLiteral("tool ShowSharedCustomerPool 6104,0")});
        QCOMPARE(m_desk->PmN_TV->actions().size(), 2);
    }
};

void TestWorkDeskTrees::wholeTrees_data() {
    QTest::addColumn<QList<int>>("modules");
    QTest::addColumn<bool>("mine");
    QTest::addColumn<QString>("expected");
    QTest::newRow("own tree, every module") << Everything << true << QStringLiteral(R"(客户提醒|-100|group|+
  今日安排回访联系的客户  4 个|-6104|customers
    客户4 来源：网络 联系人：王4|104|record
    客户3 来源：网络 联系人：王3|103|record
    客户2 来源：网络 联系人：王2|102|record
    浏览更多客户记录>>>|-6104|more
  今日安排回访联系经销商  1 个|-6105|customers
    经销商甲 来源：网络 联系人：陈二|201|record
  我的本月过生日的联系人  4 人|-6067|birthdays
    生日：05-20 王一 单位：客户1 电话：13900000001,010-1|301|record
    生日：05-01 王三 单位：客户3 电话：139,|304|record
    生日：05-02 王四 单位：客户4 电话：139,|305|record
    浏览更多客户联系人信息>>>|-6067|more
业务跟进|-102|group|+
  我的进行中商机报价记录  2 笔|-6103|business
    2024-05-18 客户1 联系人：王1 金额：1500.00元|401|due
    2024-05-12 客户2 联系人：王2 金额：20.50元|402|record
  我的进行中的销售单记录  1 笔|-6102|business
    2024-05-14 客户1 联系人：王1 金额：1200.50元|501|record
  我的销售合同（进行中）  1 笔|-7001|business
    进行中 甲方:客户1 金额：5000.00 有效期：2024-01-01至2024-05-31|601|record
  我的采购合同（进行中）  1 笔|-7015|business
    进行中 乙方:供应商甲 金额：88.5 有效期：2024-02-01至2024-05-01|651|record
客户服务|-102|group|+
  我的受理中的服务单记录  2 个|-6109|service
    安装 客户：客户2 联系人：王2 受理日期：2024-05-14|702|record
    维修 客户：客户1 联系人：王1 受理日期：2024-05-13|701|record
行政办公|-106|group|+
  我的等待审核的呈批文件  1 份|-6059|approval
    [待审]采购申请 呈批人：李四 初审人： 终审人：张三 2024-05-14|801|record
  最近20天发布的公告信息  3 份|-6076|announcements
    【紧急公告】：消防检查 2024-05-10 行政部：李四 已发布|903|announcement
    【重要公告】：年会 2024-05-13 行政部：李四 已发布|902|announcement
    【紧急重要公告】：停电通知 2024-05-14 行政部：李四 已发布|901|announcement
工作回顾|-104|group|+
  今日由我已联系过的客户  1 个|-6061|customers
    已联系：已联客户 联系人：钱六|106|record
  今日由我新增的客户记录  1 个|-6061|customers
    新客户 来源：电话 联系人：孙七|107|record
  今日由我新增经销商记录  1 个|-6105|customers
    经销商甲 来源：网络 联系人：陈二|201|record
  今日由我执行的商务联系  1 项|-6019|contacts
    拜访 经销商： 客户：客户1 联系人：王1|1001|record
  今日  我的业务工作日志  5 份|-6090|journal
    待批示 日志5|1105|record
    待批示 日志4|1104|record
    待批示 日志3|1103|record
    待批示 日志2|1102|record
    待批示 日志1|1101|record
客户资源|-105|group|+
  共享客户池中客户  4 个|-6061|customers
    池客户4 联系人：周4 业务员：团队共享|114|record
    池客户3 联系人：周3 业务员：团队共享|113|record
    池客户2 联系人：周2 业务员：团队共享|112|record
    浏览更多共享客户>>>|-3104|more
  从未联系的客户数  5 个|-6061|customers
    客户1 联系人：王1 录入：02-05|101|record
    客户2 联系人：王2 录入：02-05|102|record
    客户3 联系人：王3 录入：02-05|103|record
    浏览更多从未联系的>>>|-3124|more
  过警戒期(25天未联系)  4 个|-6061|customers
    老客户4 联系人：吴4 上次联系：04-01|124|record
    老客户3 联系人：吴3 上次联系：04-02|123|record
    老客户2 联系人：吴2 上次联系：04-03|122|record
    浏览更多超期客户>>>|-3114|more)");
    QTest::newRow("team tree, every module")
        << Everything << false << QStringLiteral(R"(所有客户提醒|-110|group|+
  今日需要联系客户  5 个|-6061|customers
    客户4 来源：网络 联系人：王4 业务员：张三|104|record
    客户3 来源：网络 联系人：王3 业务员：张三|103|record
    客户2 来源：网络 联系人：王2 业务员：张三|102|record
    浏览更多客户单位信息>>>|-6061|more
  今日需联系经销商  1 个|-6066|customers
    经销商甲 来源：网络 联系人：陈二 业务员：张三|201|record
所有业务跟进|-112|group|+
  所有跟踪商机报价  3 笔|-6017|business
    2024-05-18 客户1 联系人：王1 金额：1500.00元 业务员：张三|401|due
    2024-05-14 李客户 联系人：赵五 金额：7.00元 业务员：李四|403|record
    2024-05-12 客户2 联系人：王2 金额：20.50元 业务员：张三|402|record
  所有进行中销售单  4 笔|-6025|business
    2024-05-14 客户1 联系人：王1 金额：1200.50元 业务员：张三|501|record
    2024-05-13 李客户 联系人：赵五 金额：100.00元 业务员：李四|504|record
    2024-05-13 李客户 联系人：赵五 金额：100.00元 业务员：李四|503|record
    浏览更多销售单记录>>>|-6025|more
  本月到期销售合同  1 份|-7001|business
    有效期限：2024-05-31 甲方：客户1 金额：5000.00 生效日期：2024-01-01 状态进行中 业务员：张三|601|record
  本月到期采购合同  1 份|-7015|business
    有效期限：2024-05-01 乙方:供应商甲 金额：88.5 生效日期：2024-02-01 状态进行中 业务员：李四|651|record
进销存管理提醒|-114|group|+
  销售应收款与开票  4 笔|-6083|receivables
    收款期限：2024-05-18：[100.00]元 对方：李客户 业务员：李四|504|record
    收款期限：2024-05-17：[100.00]元 对方：李客户 业务员：李四|503|record
    收款期限：2024-05-15：[100.00]元 对方：李客户 业务员：李四|502|overdue
  销售应发货的记录  1 笔|-6086|shipping
    交货期限：2024-05-20：未出库数量[6.00] 对方：客户1 业务员：张三|501|record
  产品库存不足预警  4 笔|-6092|stock
    库存量：0.0 P1 螺丝 M3 所属仓库：一号库|1201|overdue
    库存量：1.0 P2 螺母 M4 所属仓库：一号库|1202|record
    库存量：2.3 P3 垫片 M5 所属仓库：二号库|1203|record
客户售后服务|-102|group|+
  受理中的服务单  2 个|-6012|service
    安装 客户：客户2 联系人：王2 受理日期：2024-05-14|702|record
    维修 客户：客户1 联系人：王1 受理日期：2024-05-13|701|record
业务员工作督导|-116|group|+
  今日所有已联系客户  1 个|-6061|customers
    已联系：已联客户 联系人：钱六 业务员：张三|106|record
  今日所有的新增客户  1 个|-6061|customers
    新客户 来源：电话 联系人：孙七 业务员：张三|107|record
  今日所有的新经销商  2 个|-6066|customers
    经销商乙 来源：网络 联系人：褚三 业务员：李四|202|record
    经销商甲 来源：网络 联系人：陈二 业务员：张三|201|record
  今日所有的商务联系  2 项|-6019|contacts
    电话 客户：李客户 联系人：赵五 业务员：李四|1002|record
    拜访 经销商： 客户：客户1 联系人：王1 业务员：张三|1001|record
  今日所有的业务日志  6 份|-6089|journal
    待批示 日志5 业务员：张三|1105|record
    待批示 日志4 业务员：张三|1104|record
    待批示 日志3 业务员：张三|1103|record
    待批示 日志2 业务员：张三|1102|record
    待批示 日志1 业务员：张三|1101|record
    已批示 李日志 业务员：李四|1106|record
客户资源调度提醒|-117|group|+
  过保护期(30天未联系)  4 个|-6061|customers
    老客户4 联系人：吴4 上次联系：04-01|124|record
    老客户3 联系人：吴3 上次联系：04-02|123|record
    老客户2 联系人：吴2 上次联系：04-03|122|record
    浏览更多过保护期的>>>|-3161|more
  共享客户池中客户  4 个|-6061|customers
    池客户4 联系人：周4 业务员：团队共享|114|record
    池客户3 联系人：周3 业务员：团队共享|113|record
    池客户2 联系人：周2 业务员：团队共享|112|record
    浏览更多共享客户>>>|-3261|more
  从未联系过的客户  8 个|-6061|customers
    客户1 联系人：王1 录入：02-05|101|record
    客户2 联系人：王2 录入：02-05|102|record
    客户3 联系人：王3 录入：02-05|103|record
    浏览更多从未联系的>>>|-3361|more
  未分配业务员客户  4 个|-6061|customers
    无主客户4 联系人：冯4 业务员：|134|record
    无主客户3 联系人：冯3 业务员：|133|record
    无主客户2 联系人：冯2 业务员：|132|record
    浏览更多未分配客户>>>|-3061|more)");
    QTest::newRow("own tree, own views only") << OwnViews << true << QStringLiteral(R"(客户提醒|-100|group|+
  今日安排回访联系的客户  4 个|-6104|customers
    客户4 来源：网络 联系人：王4|104|record
    客户3 来源：网络 联系人：王3|103|record
    客户2 来源：网络 联系人：王2|102|record
    浏览更多客户记录>>>|-6104|more
  今日安排回访联系经销商  1 个|-6105|customers
    经销商甲 来源：网络 联系人：陈二|201|record
  我的本月过生日的联系人  4 人|-6067|birthdays
    生日：05-20 王一 单位：客户1 电话：13900000001,010-1|301|record
    生日：05-01 王三 单位：客户3 电话：139,|304|record
    生日：05-02 王四 单位：客户4 电话：139,|305|record
    浏览更多客户联系人信息>>>|-6067|more
业务跟进|-102|group|+
  我的进行中商机报价记录  2 笔|-6103|business
    2024-05-18 客户1 联系人：王1 金额：1500.00元|401|due
    2024-05-12 客户2 联系人：王2 金额：20.50元|402|record
  我的进行中的销售单记录  1 笔|-6102|business
    2024-05-14 客户1 联系人：王1 金额：1200.50元|501|record
客户服务|-102|group|+
  我的受理中的服务单记录  2 个|-6109|service
    安装 客户：客户2 联系人：王2 受理日期：2024-05-14|702|record
    维修 客户：客户1 联系人：王1 受理日期：2024-05-13|701|record
行政办公|-106|group|+
工作回顾|-104|group|+
  今日由我已联系过的客户  1 个|-6104|customers
    已联系：已联客户 联系人：钱六|106|record
  今日由我新增的客户记录  1 个|-6104|customers
    新客户 来源：电话 联系人：孙七|107|record
  今日由我新增经销商记录  1 个|-6105|customers
    经销商甲 来源：网络 联系人：陈二|201|record
  今日由我执行的商务联系  1 项|-6108|contacts
    拜访 经销商： 客户：客户1 联系人：王1|1001|record
  今日  我的业务工作日志  5 份|-6090|journal
    待批示 日志5|1105|record
    待批示 日志4|1104|record
    待批示 日志3|1103|record
    待批示 日志2|1102|record
    待批示 日志1|1101|record
客户资源|-105|group|+
  共享客户池中客户  4 个|-6104|customers
    池客户4 联系人：周4 业务员：团队共享|114|record
    池客户3 联系人：周3 业务员：团队共享|113|record
    池客户2 联系人：周2 业务员：团队共享|112|record
    浏览更多共享客户>>>|-3104|more
  从未联系的客户数  5 个|-6104|customers
    客户1 联系人：王1 录入：02-05|101|record
    客户2 联系人：王2 录入：02-05|102|record
    客户3 联系人：王3 录入：02-05|103|record
    浏览更多从未联系的>>>|-3124|more
  过警戒期(25天未联系)  4 个|-6104|customers
    老客户4 联系人：吴4 上次联系：04-01|124|record
    老客户3 联系人：吴3 上次联系：04-02|123|record
    老客户2 联系人：吴2 上次联系：04-03|122|record
    浏览更多超期客户>>>|-3114|more)");
    QTest::newRow("team tree, own views only")
        << OwnViews << false << QStringLiteral(R"(所有客户提醒|-110|group|+
  您没有察看所有客户单位信息的权限|-6061|noright
  您没有察看所有经销商信息的权限|-6066|noright
  您没有察看销售合同模块权限|-7001|noright
  您没有察看采购合同模块权限|-7015|noright
进销存管理提醒|-114|group|+
  您没有察看销售应收款的权限|-6083|noright
  您没有察看销售应发货的权限|-6086|noright
  您没有察看产品库存警戒权限|-6092|noright
业务员工作督导|-116|group|+)");
    QTest::newRow("own tree, no module") << QList<int>() << true << QStringLiteral(R"(客户提醒|-100|group|+
行政办公|-106|group|+
工作回顾|-104|group|+)");
    QTest::newRow("team tree, no module")
        << QList<int>() << false << QStringLiteral(R"(所有客户提醒|-110|group|+
  您没有察看所有客户单位信息的权限|-6061|noright
  您没有察看所有经销商信息的权限|-6066|noright
  您没有察看销售合同模块权限|-7001|noright
  您没有察看采购合同模块权限|-7015|noright
进销存管理提醒|-114|group|+
  您没有察看销售应收款的权限|-6083|noright
  您没有察看销售应发货的权限|-6086|noright
  您没有察看产品库存警戒权限|-6092|noright
业务员工作督导|-116|group|+)");
}

void TestWorkDeskTrees::userAndPeriods_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("protection");
    QTest::addColumn<bool>("mine");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    const QString me = QStringLiteral("张三");
    const QString warned = QStringLiteral("过警戒期");
    QTest::newRow("warning period unset")
        << me << ""
        << "" << true << warned << QStringLiteral(R"(过警戒期(25天未联系)  4 个|-6061|customers
  老客户4 联系人：吴4 上次联系：04-01|124|record
  老客户3 联系人：吴3 上次联系：04-02|123|record
  老客户2 联系人：吴2 上次联系：04-03|122|record
  浏览更多超期客户>>>|-3114|more)");
    // The count takes in the customer last contacted ten days before today, in the afternoon.
    QTest::newRow("warning period 10")
        << me << " 10 "
        << "" << true << warned << QStringLiteral(R"(过警戒期(10天未联系)  5 个|-6061|customers
  老客户4 联系人：吴4 上次联系：04-01|124|record
  老客户3 联系人：吴3 上次联系：04-02|123|record
  老客户2 联系人：吴2 上次联系：04-03|122|record
  浏览更多超期客户>>>|-3114|more)");
    QTest::newRow("warning period not a number")
        << me << "abc"
        << "" << true << warned << QStringLiteral(R"(过警戒期(25天未联系)  4 个|-6061|customers
  老客户4 联系人：吴4 上次联系：04-01|124|record
  老客户3 联系人：吴3 上次联系：04-02|123|record
  老客户2 联系人：吴2 上次联系：04-03|122|record
  浏览更多超期客户>>>|-3114|more)");
    QTest::newRow("warning period negative")
        << me << "-3"
        << "" << true << warned << QStringLiteral(R"(过警戒期(25天未联系)  4 个|-6061|customers
  老客户4 联系人：吴4 上次联系：04-01|124|record
  老客户3 联系人：吴3 上次联系：04-02|123|record
  老客户2 联系人：吴2 上次联系：04-03|122|record
  浏览更多超期客户>>>|-3114|more)");
    QTest::newRow("protection period 10") << me << ""
                                          << "10" << false << QStringLiteral("过保护期")
                                          << QStringLiteral(R"(过保护期(10天未联系)  5 个|-6061|customers
  老客户4 联系人：吴4 上次联系：04-01|124|record
  老客户3 联系人：吴3 上次联系：04-02|123|record
  老客户2 联系人：吴2 上次联系：04-03|122|record
  浏览更多过保护期的>>>|-3161|more)");
    QTest::newRow("section without rows") << QStringLiteral("王五") << ""
                                          << "" << true << QStringLiteral("今日安排回访联系的客户")
                                          << QStringLiteral("今日安排回访联系的客户  0 个|-6104|customers");
    // The name is a value, never part of the statement: a quote in it, or a LIKE wildcard.
    QTest::newRow("user with a quote") << "O'Brien"
                                       << ""
                                       << "" << true << QStringLiteral("我的受理中的服务单记录")
                                       << QStringLiteral(R"(我的受理中的服务单记录  1 个|-6109|service
  巡检 客户：客户6 联系人：王6 受理日期：2024-05-13|706|record)");
    QTest::newRow("user named %") << "%"
                                  << ""
                                  << "" << true << QStringLiteral("我的受理中的服务单记录")
                                  << QStringLiteral(R"(我的受理中的服务单记录  1 个|-6109|service
  保养 客户：客户5 联系人：王5 受理日期：2024-05-13|705|record)");
    QTest::newRow("user named %, team tree") << "%"
                                             << ""
                                             << "" << false << QStringLiteral("受理中的服务单")
                                             << QStringLiteral(R"(受理中的服务单  1 个|-6012|service
  保养 客户：客户5 联系人：王5 受理日期：2024-05-13|705|record)");
}

void TestWorkDeskTrees::nodeCommands_data() {
    QTest::addColumn<bool>("mine");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<int>("withdrawn");  // a module taken from the user after the build; 0 none
    QTest::addColumn<QString>("call");
    const QString contactRights = QStringLiteral("10101") + QString(36, u'0');
    QTest::newRow("birthday contact")
        << true << QList<int>{-100, -6067, 301} << 0 << "form 6067 view 6067 id 301 rights " + contactRights;
    QTest::newRow("birthday section")
        << true << QList<int>{-100, -6067} << 0 << "tool ShowContactBirthdays 6067,100";
    QTest::newRow("birthday more link")
        << true << QList<int>{-100, -6067, -6067} << 0 << "tool ShowContactBirthdays 6067,100";
    QTest::newRow("announcement, read only") << true << QList<int>{-106, -6076, 901} << 0
                                             << "form 6076 view 6076 id 901 rights " + QString(41, u'0');
    QTest::newRow("journal record opens the list")
        << true << QList<int>{-104, -6090, 1105} << 0 << "list 6090";
    QTest::newRow("receivable opens the list") << false << QList<int>{-114, -6083, 504} << 0 << "list 6083";
    QTest::newRow("stock opens the list") << false << QList<int>{-114, -6092, 1201} << 0 << "list 6092";
    QTest::newRow("own-view record") << true << QList<int>{-100, -6104, 104} << 0
                                     << "form 6061 view 6061 id 104";
    QTest::newRow("team quote") << false << QList<int>{-112, -6017, 401} << 0 << "form 6017 view 6017 id 401";
    QTest::newRow("record of a module taken away")
        << false << QList<int>{-112, -6017, 401} << 6017 << "workdesk.noModuleView";
    QTest::newRow("more link, own view") << true << QList<int>{-100, -6104, -6104} << 0 << "list 6104";
    QTest::newRow("more link, full module")
        << true << QList<int>{-105, -6061, -3124} << 0 << "tool ShowSharedCustomerPool 6104,-1";
    QTest::newRow("more link of a module taken away")
        << false << QList<int>{-112, -6025, -6025} << 6025 << "workdesk.noModuleView";
    QTest::newRow("shared pool") << true << QList<int>{-105, -6061, -3104} << 0
                                 << "tool ShowSharedCustomerPool 6104,0";
    QTest::newRow("past the warning period")
        << true << QList<int>{-105, -6061, -3114} << 0 << "tool ShowSharedCustomerPool 6104,-3";
    QTest::newRow("past the protection period")
        << false << QList<int>{-117, -6061, -3161} << 0 << "tool ShowSalesmanChange 6061,-3";
    QTest::newRow("team shared pool")
        << false << QList<int>{-117, -6061, -3261} << 0 << "tool ShowSalesmanChange 6061,-4";
    QTest::newRow("never contacted") << false << QList<int>{-117, -6061, -3361} << 0
                                     << "tool ShowSalesmanChange 6061,-1";
    QTest::newRow("without salesperson")
        << false << QList<int>{-117, -6061, -3061} << 0 << "tool ShowSalesmanChange 6061,-2";
    QTest::newRow("group") << true << QList<int>{-100} << 0 << "";
    QTest::newRow("section header") << true << QList<int>{-100, -6104} << 0 << "";
    QTest::newRow("team section header") << false << QList<int>{-114, -6083} << 0 << "";
}

ORDIX_TEST(TestWorkDeskTrees)
#include "test_workdesktrees.moc"
