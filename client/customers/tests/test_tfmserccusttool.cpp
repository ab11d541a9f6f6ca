// The quick party search against a real server: what a text finds (contacts' details, ten lines,
// the text's own wildcards), the granted category, who may open what, and the one window the
// opener keeps.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QTreeWidget>

#include "custtoolsfixture.h"
#include "custtoolsmessages.h"
#include "media/sharedimages.h"
#include "record/recordform.h"
#include "registry/recordopener.h"
#include "selectedrowink.h"
#include "tfmserccusttool.h"

namespace {

// Customers, every one with a phone of "0571"; two contacts of 华信 with a mobile; categories 0001
// (9001 普通客户) and 0002 (9002 大客户).
QStringList searchRows() {
    return {QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sResponPeople, "
                           "sPhone, dDate, dReserve2) "
                           "VALUES (1, '0001', '普通客户', '东方食品', 'zhang', '0571-1', %1, %2), "
                           "(2, '0001', '普通客户', '华信', 'Li', '0571-2', %1 + 1, 0), "
                           "(3, '0002', '大客户', '团队客户', '团队共享', '0571-3', %1 + 2, 0), "
                           "(4, '0002', '大客户', '共享公司', 'zhang,Li', '0571-4', %1 + 3, 0), "
                           "(5, '0001', '普通客户', '50%折扣商行', 'Li', '0571-5', %1 + 4, 0), "
                           "(6, '0002', '大客户', '500强商行', 'Li', '0571-6', %1 + 5, 0)")
                .arg(custtools::day(QDate(2026, 3, 1)), custtools::day(QDate(2026, 12, 4))),
            QStringLiteral(
                "INSERT INTO tlcustlm (iID, sName, sMobel, iFK6061) VALUES (1, '王经理', '13812345678', 2), "
                "(2, '李助理', '13900000000', 2)"),
            QStringLiteral(
                "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
                "(9001, 6511, '普通客户', '0001', '普通客户'), (9002, 6511, '大客户', '0002', '大客户')")};
}

QStringList shown(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(0);
    return out;
}

QTreeWidgetItem* select(QTreeWidget& list, const QString& name) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->text(0) == name) {
            list.setCurrentItem(list.topLevelItem(i));
            return list.topLevelItem(i);
        }
    return nullptr;
}

QList<TFmSercCustTool*> windows() {
    QList<TFmSercCustTool*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<TFmSercCustTool*>(w)) out << t;
    return out;
}

}  // namespace

class TestQuickPartySearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsByAnyDetail_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a contact's mobile") << "12345678" << QStringList{"华信"};
        QTest::newRow("a contact's name") << "王经理" << QStringList{"华信"};
        QTest::newRow("two contacts, the company once") << "13" << QStringList{"华信"};
        QTest::newRow("a name") << "东方" << QStringList{"东方食品"};
        // The text's own wildcards match themselves.
        QTest::newRow("percent") << "50%" << QStringList{"50%折扣商行"};
        QTest::newRow("underscore") << "50_" << QStringList{"没有查询到"};
        QTest::newRow("backslash") << "\\" << QStringList{"没有查询到"};
        QTest::newRow("nothing") << "不存在" << QStringList{"没有查询到"};
    }
    void findsByAnyDetail() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        custtools::Setup s(searchRows());
        QVERIFY(s.started());
        s.grant({6061});
        ui::DialogRecorder boxes;
        TFmSercCustTool w(s.dm());
        QCOMPARE(w.module(), 6061);
        QCOMPARE(w.windowTitle(), QStringLiteral("查询[客户管理]按业务员是我过滤"));
        w.Edt_Search->setText(u' ' + text + u' ');
        QTest::mouseClick(w.SBtn_SearchCust, Qt::LeftButton);
        QCOMPARE(shown(*w.LV_Main), expected);
        QCOMPARE(boxes.ids(), QStringList());
        if (expected.first() == QStringLiteral("没有查询到"))
            QVERIFY(w.LV_Main->topLevelItem(0)->data(0, Qt::UserRole).toLongLong() < 0);
    }

    void rowsShowDatesAndPictures() {
        custtools::Setup s(searchRows());
        QVERIFY(s.started());
        s.login(2, QStringLiteral("zhang"), 5);
        s.grant({6104});
        TFmSercCustTool w(s.dm());
        QCOMPARE(w.windowTitle(), QStringLiteral("查询[我的客户]"));
        QCOMPARE(w.SearchCustomers(QStringLiteral("0571")), 6);
        QCOMPARE(shown(*w.LV_Main).last(), QStringLiteral("东方食品"));
        const QTreeWidgetItem* own = w.LV_Main->topLevelItem(5);
        QCOMPARE(own->text(3) + u'|' + own->text(4) + u'|' + own->text(5),
                 QStringLiteral("2026-12-04|10天前|2026-03-01"));
        QCOMPARE(own->data(0, SharedImages::ImageRole).toInt(), TFmSercCustTool::OwnImage);
        const QTreeWidgetItem* other = select(*w.LV_Main, QStringLiteral("华信"));
        QCOMPARE(other->text(3) + u'|' + other->text(4), QStringLiteral("|"));
        QCOMPARE(other->data(0, SharedImages::ImageRole).toInt(), TFmSercCustTool::OtherOwnViewImage);
        QCOMPARE(select(*w.LV_Main, QStringLiteral("团队客户"))->data(0, SharedImages::ImageRole).toInt(),
                 TFmSercCustTool::SharedImage);
        QVERIFY(other->toolTip(0).contains(QStringLiteral("【业务员】：Li")));
    }

    // A clicked row keeps its text readable: the selection's colours, not a blank row.
    void aSelectedRowShowsItsText() {
        custtools::Setup s(searchRows());
        QVERIFY(s.started());
        s.grant({6061});
        TFmSercCustTool w(s.dm());
        w.resize(262, 304);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Edt_Search->setText(QStringLiteral("0571"));
        QTest::keyClick(w.Edt_Search, Qt::Key_Return);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 6);
        for (int row = 0; row < w.LV_Main->topLevelItemCount(); ++row) {
            // The salesman's column: text alone, no picture.
            const int ink = testkit::selectedRowInk(*w.LV_Main, w.LV_Main->model()->index(row, 1));
            QVERIFY2(ink >= 20, qPrintable(QStringLiteral("row %1: %2 pixels of text").arg(row).arg(ink)));
        }
    }

    void tenNewestOfTwelve() {
        QStringList r = searchRows();
        r << QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
            "INSERT INTO tlcustomercom (iID, sSortNo, sName, dDate) "
            "SELECT 100 + i, '0001', '批量公司' || (100 + i), 46000 + (i * 7) % 12 FROM n");
        custtools::Setup s(r);
        QVERIFY(s.started());
        s.grant({6061});
        TFmSercCustTool w(s.dm());
        QCOMPARE(w.SearchCustomers(QStringLiteral("批量")), 10);
        QStringList dates;
        for (int i = 0; i < 10; ++i) dates << w.LV_Main->topLevelItem(i)->text(5);
        QStringList sorted = dates;
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        QCOMPARE(dates, sorted);
        QCOMPARE(dates.first(), jetdate::toDate(46011).toString(u"yyyy-MM-dd"));
        QCOMPARE(dates.last(), jetdate::toDate(46002).toString(u"yyyy-MM-dd"));
    }

    void grantedCategoryLimitsTheSearch_data() {
        QTest::addColumn<QString>("license");  // iReserve2 of the group's row, empty for no row
        QTest::addColumn<QString>("grantedName");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("no row") << ""
                                << "可选择[全部类别]" << false
                                << QStringList{"500强商行", "50%折扣商行", "共享公司",
                                               "团队客户",  "华信",        "东方食品"};
        QTest::newRow("all categories")
            << "0"
            << "授权管理[全部类别]" << false
            << QStringList{"500强商行", "50%折扣商行", "共享公司", "团队客户", "华信", "东方食品"};
        QTest::newRow("one category")
            << "9002"
            << "大客户" << false << QStringList{"500强商行", "共享公司", "团队客户"};
        QTest::newRow("deleted category") << "9999"
                                          << "没有任何授权" << true << QStringList{"没有查询到"};
    }
    void grantedCategoryLimitsTheSearch() {
        QFETCH(QString, license);
        QFETCH(QString, grantedName);
        QFETCH(bool, red);
        QFETCH(QStringList, found);
        QStringList r = searchRows();
        if (!license.isEmpty())
            r << QStringLiteral(
                     "INSERT INTO tllSysUserLicense (iSerNo, iUserGroupNo, iReserve2, sPara1) "
                     "VALUES (6061, 5, %1, '1111')")
                     .arg(license);
        custtools::Setup s(r);
        QVERIFY(s.started());
        s.login(2, QStringLiteral("zhang"), 5);
        s.grant({6061}, custtools::rightsWithout(5));
        ui::DialogRecorder boxes;
        TFmSercCustTool w(s.dm());
        QCOMPARE(w.windowTitle(), QStringLiteral("查询[客户管理]"));
        QCOMPARE(w.GrantedName, grantedName);
        QCOMPARE(w.palette().color(QPalette::WindowText) == QColor(Qt::red), red);
        w.SearchCustomers(QStringLiteral("0571"));
        QCOMPARE(shown(*w.LV_Main), found);
        QCOMPARE(boxes.ids(), QStringList());
    }

    void ownCustomersOnlyOpenTheirOwn_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("opens");
        const QString all = custtools::AllRights, noFilter = custtools::rightsWithout(5);
        QTest::newRow("own view: own") << 6104 << all << "东方食品" << true;
        QTest::newRow("own view: team shared") << 6104 << all << "团队客户" << true;
        QTest::newRow("own view: another's") << 6104 << all << "华信" << false;
        QTest::newRow("own view: shared as A,B") << 6104 << all << "共享公司" << false;
        QTest::newRow("filtered module: another's") << 6061 << all << "华信" << false;
        QTest::newRow("filtered module: own") << 6061 << all << "东方食品" << true;
        QTest::newRow("module: another's") << 6061 << noFilter << "华信" << true;
    }
    void ownCustomersOnlyOpenTheirOwn() {
        QFETCH(int, module);
        QFETCH(QString, rights);
        QFETCH(QString, company);
        QFETCH(bool, opens);
        custtools::Setup s(searchRows());
        QVERIFY(s.started());
        s.login(2, QStringLiteral("zhang"), 5);
        s.grant({module}, rights);
        QList<std::pair<qint64, int>> opened;
        s.dm().recordOpener().runForm = [&](RecordForm& f) {
            opened.append({f.open().RecordId, f.open().ViewCode});
        };
        ui::DialogRecorder boxes;
        TFmSercCustTool w(s.dm());
        QCOMPARE(w.SBtn_EditClick(), false);
        QCOMPARE(boxes.ids(), QStringList{custtools::id(customers::msg::QuickNoSelection)});
        boxes.clear();
        w.SearchCustomers(QStringLiteral("0571"));
        QTreeWidgetItem* item = select(*w.LV_Main, company);
        QVERIFY(item);
        QCOMPARE(w.SBtn_EditClick(), opens);
        if (opens) {
            QCOMPARE(boxes.ids(), QStringList());
            QCOMPARE(opened,
                     (QList<std::pair<qint64, int>>{{item->data(0, Qt::UserRole).toLongLong(), module}}));
        } else {
            QCOMPARE(boxes.ids(), QStringList{custtools::id(customers::msg::QuickNotOwn)});
            QVERIFY(boxes.lastText().contains(u'[' + item->text(1) + u']'));
            QVERIFY(opened.isEmpty());
        }
        // "没有查询到" opens nothing and says nothing.
        w.SearchCustomers(QStringLiteral("不存在"));
        w.LV_Main->setCurrentItem(w.LV_Main->topLevelItem(0));
        boxes.clear();
        QVERIFY(!w.SBtn_EditClick());
        QCOMPARE(boxes.ids(), QStringList());
    }

    void addingNeedsTheAddRight() {
        custtools::Setup s(searchRows());
        QVERIFY(s.started());
        s.grant({6104}, custtools::rightsWithout(11));
        QList<qint64> opened;
        s.dm().recordOpener().runForm = [&](RecordForm& f) { opened << f.open().RecordId; };
        ui::DialogRecorder boxes;
        TFmSercCustTool refused(s.dm());
        QVERIFY(!refused.SBtn_NewClick());
        QCOMPARE(boxes.ids(), QStringList{custtools::rightsBox()});
        s.grant({6104});
        TFmSercCustTool granted(s.dm());
        QVERIFY(granted.SBtn_NewClick());
        QCOMPARE(opened, QList<qint64>{0});
        // Without either customer module nothing opens.
        s.grant({6067});
        TFmSercCustTool none(s.dm());
        QCOMPARE(none.module(), 0);
        none.SearchCustomers(QStringLiteral("东方"));
        none.LV_Main->setCurrentItem(none.LV_Main->topLevelItem(0));
        QVERIFY(!none.SBtn_EditClick());
        QCOMPARE(opened.size(), 1);
    }

    void theOpenerKeepsOneWindow() {
        custtools::Setup s(searchRows());
        QVERIFY(s.started());
        s.grant({6061});
        QVERIFY(windows().isEmpty());
        s.dm().ShowCustomerQuickSearch(QStringLiteral("东方"), 10, 20, 1);
        QCOMPARE(windows().size(), 1);
        QPointer<TFmSercCustTool> w = windows().first();
        QVERIFY(w->isVisible());
        QCOMPARE(w->pos(), QPoint(10, 20));
        QCOMPARE(shown(*w->LV_Main), QStringList{"东方食品"});
        QCOMPARE(w->Edt_Search->property("Tag").toInt(), 0);

        // A second call reuses it, shown or hidden, and searches the new text.
        s.dm().ShowCustomerQuickSearch(QStringLiteral("华信"), 30, 40, 1);
        QCOMPARE(windows(), QList<TFmSercCustTool*>{w.data()});
        QCOMPARE(shown(*w->LV_Main), QStringList{"华信"});
        w->hide();
        s.dm().ShowCustomerQuickSearch(QStringLiteral("团队"), 30, 40, 1);
        QCOMPARE(windows(), QList<TFmSercCustTool*>{w.data()});
        QVERIFY(w->isVisible());
        QCOMPARE(shown(*w->LV_Main), QStringList{"团队客户"});
        // Without a text it does not search.
        s.dm().ShowCustomerQuickSearch(QString(), 0, 0, 0);
        QCOMPARE(shown(*w->LV_Main), QStringList{"团队客户"});

        // Its close button frees it; the next call makes a new one.
        QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
        s.dm().ShowCustomerQuickSearch(QStringLiteral("华信"), 10, 20, 1);
        QCOMPARE(windows().size(), 1);
        QCOMPARE(shown(*windows().first()->LV_Main), QStringList{"华信"});
        delete windows().first();
    }
};

ORDIX_TEST(TestQuickPartySearch)
#include "test_tfmserccusttool.moc"
