// The list window's statistics face: the grouped statements byte for byte and on a real server (their
// groups in key order), and the face offscreen on a fixture: the first visit's load, the blank groups,
// the product module's shown columns, the stock lines' count filter, the period menu, the totals row
// under sorting, each chart kind's points, the saved picture's format and the modules without it.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "clientfixture.h"
#include "dataset.h"
#include "dialogs.h"
#include "dm/texthelpers.h"
#include "hanface.h"
#include "listchartmessages.h"
#include "listmenus.h"
#include "listpagingbar.h"
#include "liststatistics.h"
#include "listwindowfixture.h"
#include "pdftext.h"
#include "query/tclientquery.h"
#include "readabletext.h"
#include "reports/reportpreview.h"
#include "testregistry.h"
#include "testserver.h"

using listtest::dayNumber;
using listtest::loginAs;
using listtest::openWindow;
using listtest::rights;
using listtest::rightsRow;

namespace {

list::ChartStatementState chartState(int base, const QString& table, const list::ListSelection& subject,
                                     int grouping, int subjectKind = 3) {
    list::ChartStatementState s;
    s.list.baseModuleCode = base;
    s.statistics = listtest::libraryTraits().statistics(base);
    s.list.tableName = table;
    s.list.orderColumn = QStringLiteral("iID");
    s.subject = subject;
    s.grouping = grouping;
    s.subjectKind = subjectKind;
    return s;
}

// Sale bills, contact records, service orders and stock-in lines, stored out of key order.
QStringList businessRows() {
    const auto day = [](int y, int m, int d) { return QString::number(dayNumber(QDate(y, m, d))); };
    return {
        QStringLiteral(
            "INSERT INTO tlsalebill (iID, sSortNo, sSortName, sCustom, iFK6066, dDate, fReserve1, "
            "fprocount, fProMoney, fRealTotalMoney) VALUES "
            "(1, '01', 'A', 'x', 3, %1, 10, 2, 100, 90), (2, '01', 'A', 'y', -1, %2, 20, 1, 50, 40), "
            "(3, '01', 'A', 'x', 3, %3, 5, 3, 30, 30), (4, '01', 'A', 'x', 3, %4, 1, 1, 1, 1)")
            .arg(day(2024, 11, 3), day(2024, 2, 9), day(2024, 11, 30), day(2025, 1, 1)),
        QStringLiteral("INSERT INTO tlsalebusin (iID, sSortNo, sSortName, sName, dBegDate) VALUES "
                       "(1, '01', 'A', 'a', %1), (2, '01', 'A', 'b', %2), (3, '01', 'A', 'c', %3)")
            .arg(day(2025, 6, 30), day(2025, 6, 2), day(2025, 6, 30)),
        u8("INSERT INTO tlserforcust (iID, sSortNo, sSortName, sName, fSerMoney) VALUES "
           "(1, '01', 'A', 'O''Neil', 5), (2, '01', 'A', 'O''Neil', 7), (3, '01', 'A', 'Smith', 1)"),
    };
}

// Stock-in lines of 7011: 丙 and 甲 five lines each, 乙 three, and two blank groups; their amounts
// order the groups 未填写 (Null), 未填写 (blank), 乙, 丙, 甲.
QStringList stockLines() {
    QStringList values;
    int id = 1;
    const QString day = QString::number(dayNumber(listtest::Today));
    const auto lines = [&](const QString& name, int n, double number, double price) {
        for (int i = 0; i < n; ++i)
            values << QStringLiteral("(%1, '01', %2, %3, %4, %5)")
                          .arg(id++)
                          .arg(name, day)
                          .arg(number)
                          .arg(price);
    };
    lines(u8("'丙'"), 5, 2, 10);
    lines(u8("'甲'"), 5, 1, 20);
    lines(u8("'乙'"), 3, 4, 5);
    lines(QStringLiteral("NULL"), 1, 1, 1);
    lines(QStringLiteral("''"), 2, 1, 1);
    return {
        QStringLiteral("INSERT INTO tjInpoProLit (iID, sSortNo, sSortName, ddate, iNumber, fRealTotalPrice) "
                       "VALUES ") +
        values.join(u',')};
}

// A server over the stock lines, whose group 7 may use and print the stock lines' module.
testkit::TestServer::Options stockLinesServer() {
    testkit::TestServer::Options o;
    o.fixtureSql = stockLines();
    o.fixtureSql << rightsRow(7, 7011, rights({10, 14}));
    return o;
}

QStringList column(const QTreeWidget& list, int c) {
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i) texts << list.topLevelItem(i)->text(c);
    return texts;
}

QStringList labels(const QList<list::ChartPoint>& points) {
    QStringList l;
    for (const list::ChartPoint& p : points) l << p.label;
    return l;
}

QList<double> values(const QList<list::ChartPoint>& points) {
    QList<double> v;
    for (const list::ChartPoint& p : points) v << p.value;
    return v;
}

// Whether a picture holds more than one colour (a chart drew something).
bool drawn(const QImage& image) {
    if (image.isNull()) return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first) return true;
    return false;
}

using listtest::node;

}  // namespace

class TestListChart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The grouped statements as the server receives them, and their groups in key order.
    void statements_data() {
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("groups");

        // Sale bills by month over 2024: the sale-bill sums, the day after 31 December, no order.
        auto bills = chartState(6025, QStringLiteral("tlsalebill"), list::ListSelection::allCategories(),
                                list::GroupByMonth);
        bills.periodOn = true;
        bills.periodBegin = QDate(2024, 1, 1);
        bills.periodEnd = QDate(2024, 12, 31);
        QTest::newRow("sale bills by month")
            << 6025 << list::ChartStatement(bills).statement()
            << QStringLiteral(
                   "SELECT MONTH(DDATE) as amytitle ,COUNT(iID) as amycount  ,SUM(fReserve1) as "
                   "amysumcb,SUM(fprocount) as amycount2,SUM(fProMoney) as amysum,SUM(fRealTotalMoney) as "
                   "amysum2  "
                   "FROM tlsalebill WHERE (sSortNo LIKE '%%')  AND (DDATE>=#2024-01-01#) AND "
                   "(DDATE<#2025-01-01#) GROUP BY MONTH(DDATE)")
            << QStringList{QStringLiteral("2"), QStringLiteral("11")};

        // Contact records range and group over their begin date.
        auto contacts = chartState(6019, QStringLiteral("tlsalebusin"), list::ListSelection::allCategories(),
                                   list::GroupByDay);
        contacts.periodOn = true;
        contacts.periodBegin = QDate(2025, 6, 1);
        contacts.periodEnd = QDate(2025, 6, 30);
        QTest::newRow("contact records by day")
            << 6019 << list::ChartStatement(contacts).statement()
            << QStringLiteral(
                   "SELECT DAY(dBegDate) as amytitle ,COUNT(iID) as amycount  ,SUM(fSpend) as amysum  "
                   "FROM tlsalebusin WHERE (sSortNo LIKE '%%')  AND (dBegDate>=#2025-06-01#) AND "
                   "(dBegDate<#2025-07-01#) GROUP BY DAY(dBegDate)")
            << QStringList{QStringLiteral("2"), QStringLiteral("30")};

        // A typed search holding a quote: the quote doubled, the module's order kept.
        const auto search =
            chartState(6012, QStringLiteral("tlserforcust"),
                       list::ListSelection::search(QStringLiteral("sName"), u8("O'Neil"), true),
                       list::GroupBySubject, 1);
        QTest::newRow("typed search with a quote")
            << 6012 << list::ChartStatement(search).statement()
            << QStringLiteral(
                   "SELECT sName as amytitle ,COUNT(iID) as amycount  ,SUM(fSerMoney) as amysum  FROM "
                   "tlserforcust WHERE (sName LIKE '%O''Neil%')  GROUP BY sName ORDER BY COUNT(iID)")
            << QStringList{u8("O'Neil")};

        // The dealer ranking of the sale bills: dealers' bills only, by customer.
        auto dealers = chartState(6025, QStringLiteral("tlsalebill"),
                                  {QStringLiteral("sCustom"), QStringLiteral("%%"), QString(), QString()},
                                  list::GroupByYear, 2);
        dealers.rankingTopic = true;
        QTest::newRow("dealer ranking by year")
            << 6025 << list::ChartStatement(dealers).statement()
            << QStringLiteral(
                   "SELECT YEAR(DDATE) as amytitle ,COUNT(iID) as amycount  ,SUM(fReserve1) as "
                   "amysumcb,SUM(fprocount) as amycount2,SUM(fProMoney) as amysum,SUM(fRealTotalMoney) "
                   "as amysum2  FROM tlsalebill WHERE (sCustom LIKE '%%')  AND (iFK6066>0) GROUP BY "
                   "YEAR(DDATE)")
            << QStringList{QStringLiteral("2024"), QStringLiteral("2025")};
    }
    void statements() {
        QFETCH(int, base);
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        QFETCH(QStringList, groups);
        QCOMPARE(statement, expected);
        Q_UNUSED(base);

        testkit::TestServer::Options o;
        o.fixtureSql = businessRows();
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        TClientQuery q(f.dm().dmNormal().pool());
        q.SQL = statement;
        q.Open();
        QStringList got;
        while (!q.Eof()) {
            got << q.field(u"amytitle").asString();
            q.Next();
        }
        QCOMPARE(got, groups);
    }

    // The rest of the statement's forms: the module's order by the chance rate and the chart kind, the
    // goods' pairs, the grant and the category node's caption.
    void statementForms() {
        auto chances = chartState(6017, QStringLiteral("tlsalechance"),
                                  {QStringLiteral("SCHANCERATE"), QStringLiteral("%%"), QString(), QString()},
                                  list::GroupBySubject, 2);
        chances.chartKind = list::ChartHorizBarKind;
        QVERIFY(list::ChartStatement(chances).statement().endsWith(
            u" GROUP BY SCHANCERATE ORDER BY SCHANCERATE DESC"));
        chances.grouping = list::GroupByDay;
        QVERIFY(list::ChartStatement(chances).statement().endsWith(u" GROUP BY DAY(DDATE)"));

        auto goods =
            chartState(6032, QStringLiteral("tlcommomanag"),
                       list::ListSelection::category(QStringLiteral("sSortNo"), QStringLiteral("01")),
                       list::GroupBySubject, 0);
        goods.list.grantedSortNo = QStringLiteral("01");
        goods.subjectText = u8("办公用品");
        const list::ChartStatement g(goods);
        QCOMPARE(g.statement(),
                 QStringLiteral(
                     "SELECT fReserve1,sSortName as amytitle ,COUNT(iID) as amycount  ,SUM(fReserve1*icount) "
                     "as amysum,SUM(icount) as amycount2  FROM tlcommomanag WHERE (sSortNo LIKE '01%')  AND "
                     "(sSortNo LIKE '01%') GROUP BY fReserve1,sSortName ORDER BY SUM(fReserve1*icount)"));
        QCOMPARE(g.caption(), u8("办公用品"));

        // Contracts carry their cost sums from data version 1007 on.
        const ModuleTraits& traits = listtest::libraryTraits();
        QVERIFY(!list::chartSums(traits.statistics(7001), 1006).contains(u"fGrossprofit"));
        QVERIFY(list::chartSums(traits.statistics(7001), 1007).endsWith(u",SUM(fGrossprofit) as amysum2 "));
        QVERIFY(list::chartSums(traits.statistics(6061), 1007).isEmpty());
    }

    // The period menu's months and the selector each item gives.
    void periods_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QDate>("begin");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("selector");
        QTest::newRow("third quarter") << 1300 << QDate(2024, 7, 1) << QDate(2024, 9, 30) << 1;
        QTest::newRow("first quarter") << 1100 << QDate(2024, 1, 1) << QDate(2024, 3, 31) << 1;
        QTest::newRow("february of a leap year") << 1002 << QDate(2024, 2, 1) << QDate(2024, 2, 29) << 0;
        QTest::newRow("december") << 1012 << QDate(2024, 12, 1) << QDate(2024, 12, 31) << 0;
        QTest::newRow("second half") << 2200 << QDate(2024, 7, 1) << QDate(2024, 12, 31) << 1;
        QTest::newRow("whole year") << 2000 << QDate(2024, 1, 1) << QDate(2024, 12, 31) << 1;
    }
    void periods() {
        QFETCH(int, tag);
        QFETCH(QDate, begin);
        QFETCH(QDate, end);
        QFETCH(int, selector);
        QCOMPARE(list::menuPeriod(tag, 2024), std::make_pair(begin, end));
        QCOMPARE(list::menuPeriodSelector(tag), selector);
        // A Sunday's week runs from the Monday before it.
        QCOMPARE(list::weekPeriod(QDate(2025, 6, 15)), std::make_pair(QDate(2025, 6, 9), QDate(2025, 6, 15)));
    }

    // The stock lines' face: the first visit loads, a second does not; blank groups; the count filter;
    // the period menu; the totals row under sorting; every chart kind; the saved picture.
    void stockLinesFace() {
        testkit::TestServer server(stockLinesServer());
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), 7011);
        QVERIFY(w);
        w->resize(1000, 700);
        w->show();
        QVERIFY(!w->Statistics->Pnl_Char_Filter->isHidden());
        QCOMPARE(w->Statistics->Sp_Chart_GLSL->value(), 5);
        QCOMPARE(w->Statistics->chartLoads(), 0);

        // The first visit loads at once: the pie by the subject, every record.
        w->TBtn_Analysis->click();
        QVERIFY(w->ChartFaceShown());
        QCOMPARE(w->Nb_Main->currentIndex(), 3);
        QCOMPARE(w->Statistics->chartLoads(), 1);
        QVERIFY(w->Statistics->RBtn_Chart_Mr->isChecked());
        QVERIFY(w->Statistics->VisibleChart() == w->Statistics->ChartPie);
        // Blank and Null names both read "未填写"; the groups in key order.
        QCOMPARE(column(*w->Statistics->LV_Report, 1),
                 (QStringList{u8("未填写"), u8("未填写"), u8("乙"), u8("丙"), u8("甲"), QString()}));
        QCOMPARE(column(*w->Statistics->LV_Report, 0).first(), QStringLiteral("000001"));
        QCOMPARE(w->Statistics->LV_Report->headerItem()->text(3), u8("产品数合计"));
        QCOMPARE(w->Statistics->LV_Report->columnCount(), 4);  // no price right: no amount column
        QCOMPARE(w->Statistics->ChartTitle(), u8("总数30.0"));
        QVERIFY(recorder.ids().isEmpty());

        // Back to the list and in again: nothing loads until the user acts.
        w->Sbtn_AnalysisTolist->click();
        QVERIFY(!w->ChartFaceShown());
        QCOMPARE(w->Nb_Main->currentIndex(), 1);
        w->TBtn_Analysis->click();
        QCOMPARE(w->Statistics->chartLoads(), 1);

        // "等于" 5: only the five-line groups, in the table, the points and the totals.
        w->Statistics->CHB_Chart_Filter->setChecked(true);
        w->Statistics->CHB_Chart_GLFH->setCurrentIndex(1);
        w->Statistics->SBtn_Chart_Zzt->click();
        QCOMPARE(w->Statistics->chartLoads(), 2);
        QCOMPARE(column(*w->Statistics->LV_Report, 1), (QStringList{u8("丙"), u8("甲"), QString()}));
        QCOMPARE(column(*w->Statistics->LV_Report, 2),
                 (QStringList{QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("10.00")}));
        QCOMPARE(column(*w->Statistics->LV_Report, 3),
                 (QStringList{QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("15.00")}));
        QCOMPARE(values(w->Statistics->ChartPoints()), (QList<double>{5, 5}));
        QCOMPARE(labels(w->Statistics->ChartPoints()), (QStringList{u8("丙[数量10.0]"), u8("甲[数量5.0]")}));
        QCOMPARE(w->Statistics->ChartTitle(), u8("总数15.0"));

        // The totals row stays last, bold and red, whatever the sort.
        for (int c : {2, 2, 1, 3}) {
            w->Statistics->LV_ReportColumnClick(c);
            QTreeWidgetItem* last =
                w->Statistics->LV_Report->topLevelItem(w->Statistics->LV_Report->topLevelItemCount() - 1);
            QCOMPARE(last->text(0), u8("合计"));
            QVERIFY(last->font(1).bold());
            QCOMPARE(last->foreground(1).color(), ui::readableRed());
        }

        // Each kind holds the same points and labels, on its own chart, and draws them.
        w->Statistics->CHB_Chart_Filter->setChecked(false);
        const QList<std::pair<QToolButton*, const char*>> kinds = {
            {w->Statistics->SBtn_Chart_Bzt, "ChartPie"},
            {w->Statistics->SBtn_Chart_Zzt, "ChartMain"},
            {w->Statistics->SBtn_Chart_Tzt, "ChartMain"},
            {w->Statistics->SBtn_Chart_Xzt, "ChartMain"}};
        for (const auto& [button, name] : kinds) {
            button->click();
            auto* view = w->findChild<QWidget*>(QLatin1StringView(name));
            QVERIFY(view);
            QVERIFY(view->isVisibleTo(w.get()));
            QCOMPARE(values(w->Statistics->ChartPoints()), (QList<double>{1, 2, 3, 5, 5}));
            QCOMPARE(labels(w->Statistics->ChartPoints()).at(3), u8("丙[数量10.0]"));
            QVERIFY2(drawn(view->grab().toImage()), qPrintable(button->objectName()));
        }

        // "第三季度" of 2024: the period and the selector move, the applied grouping stays.
        w->Statistics->SpEdt_AvYear->setValue(2024);
        QAction* third = nullptr;
        for (QAction* a : w->Statistics->pmYear->actions())
            if (a->data().toInt() == 1300) third = a;
        QVERIFY(third);
        const int loads = w->Statistics->chartLoads();
        third->trigger();
        QCOMPARE(w->Statistics->DTP_begin->date(), QDate(2024, 7, 1));
        QCOMPARE(w->Statistics->DTP_End->date(), QDate(2024, 9, 30));
        QCOMPARE(w->Statistics->Cbb_ChartSatType->currentIndex(), 1);
        QCOMPARE(w->Statistics->ChartGrouping, 0);
        QCOMPARE(w->Statistics->btnRange->text(), u8("第三季度"));
        QCOMPARE(w->Statistics->chartLoads(), loads + 1);

        // The period filter on: this month by day, as a bar chart.
        w->Statistics->SBtn_ChartByDate->click();
        QVERIFY(w->Statistics->Pnl_Tool->isVisibleTo(w.get()));
        QCOMPARE(w->Statistics->ChartGrouping, 1);
        QVERIFY(w->Statistics->VisibleChart() == w->Statistics->ChartMain);
        QCOMPARE(labels(w->Statistics->ChartPoints()), QStringList{u8("11日[数量30.0]")});

        // A statement that fails keeps the chart, the table and the title, without a word.
        const QString title = w->Statistics->ChartTitle();
        const QString table = w->TableName;
        w->TableName = QStringLiteral("no_such_table");
        w->Statistics->LoadChart();
        QCOMPARE(w->Statistics->ChartTitle(), title);
        QCOMPARE(w->Statistics->LV_Report->topLevelItemCount(), 2);
        QVERIFY(recorder.ids().isEmpty());
        w->TableName = table;

        // The picture in the format of its name.
        QTemporaryDir dir;
        QString written;
        QVERIFY(w->Statistics->SaveChartPicture(dir.filePath(QStringLiteral("a.jpg")), &written));
        QFile jpeg(written);
        QVERIFY(jpeg.open(QIODevice::ReadOnly));
        QVERIFY(jpeg.read(3).startsWith("\xFF\xD8\xFF"));
        QVERIFY(w->Statistics->SaveChartPicture(dir.filePath(QStringLiteral("a")), &written));
        QCOMPARE(written, dir.filePath(QStringLiteral("a.bmp")));
        QFile bmp(written);
        QVERIFY(bmp.open(QIODevice::ReadOnly));
        QCOMPARE(bmp.read(2), QByteArray("BM"));
        QVERIFY(drawn(QImage(written)));
        // Through the menu: asked first, the proposal named after the window and the day.
        QString proposed;
        w->Statistics->chooseChartFile = [&](const QString& proposal) {
            proposed = proposal;
            return dir.filePath(QStringLiteral("menu"));
        };
        recorder.queueAnswers({true});
        w->Statistics->PMN_MainChart_SaveasClick();
        QCOMPARE(recorder.lastId(), QStringLiteral("list.chart.saveAsk"));
        QCOMPARE(proposed, w->windowTitle() + u8("统计图2025-06-11.bmp"));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("menu.bmp"))));

        // The count filter's number is kept for the next window.
        w->Statistics->Sp_Chart_GLSL->setValue(7);
        QCOMPARE(f.dm().ReadRegString(QStringLiteral("qdfchartglsl")), QStringLiteral("7"));
        // A picture of the face for a person to look at (run under a display).
        if (const QString shot = qEnvironmentVariable("ORDIX_LISTCHART_SHOT"); !shot.isEmpty()) {
            w->Statistics->SBtn_ChartByDate->click();
            w->Statistics->RBtn_Chart_Mr->click();
            w->Statistics->SBtn_Chart_Zzt->click();
            w->Statistics->Chb_ChartValu->click();
            QTest::qWait(300);
            w->grab().save(shot);
            w->Statistics->SBtn_Chart_Bzt->click();
            QTest::qWait(300);
            w->grab().save(shot + QStringLiteral(".pie.png"));
            w->Statistics->Chb_ChartValu->click();
        }
    }

    // The chart prints as the tables do, as drawing and text: its title and its labels can be
    // searched and copied in the PDF, which holds no picture. From the list's "打印" on the
    // statistics page (through the preview) and from the chart's own menu (through the print dialog).
    void theChartPrintsAsDrawingAndText() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        testkit::TestServer server(stockLinesServer());
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        auto w = openWindow(f.dm(), 7011);
        w->resize(1000, 700);
        w->show();
        w->TBtn_Analysis->click();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        ReportPreview::setRunner([&](QPrintPreviewDialog& dialog) {
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            preview->updatePreview();
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            preview->print();
        });
        w->Statistics->runChartPrintDialog = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        const QList<std::pair<QToolButton*, std::function<void()>>> prints = {
            {w->Statistics->SBtn_Chart_Zzt, [&] { w->Menus->PrintList(); }},
            {w->Statistics->SBtn_Chart_Bzt, [&] { w->Statistics->N21Click(); }},
        };
        for (const auto& [kind, print] : prints) {
            kind->click();
            QFile::remove(pdf);
            print();
            QVERIFY(QFile::exists(pdf));
            const QString text = testkit::pdfText(pdf, testkit::PdfOrder::Drawn).simplified().remove(u' ');
            for (const QString& part : {w->Statistics->ChartTitle(), u8("丙[数量10.0]")})
                QVERIFY2(text.contains(part), qPrintable(kind->objectName() + u' ' + part + u'\n' + text));
            // One face on paper, the suite's, for Chinese and digits alike.
            const QStringList fonts = testkit::pdfFonts(pdf);
            QVERIFY(!fonts.isEmpty());
            const QString face = QString(hanface::family()).remove(u' ');
            for (const QString& font : face.isEmpty() ? QStringList() : fonts)
                QVERIFY2(font.contains(face), qPrintable(font));
            QCOMPARE(testkit::pdfImageCount(pdf), 0);
        }
        ReportPreview::setRunner({});
    }

    // The product module with position 6 = "1" (cost hidden): three value columns, though each row
    // carries five values; the totals cover only the shown columns.
    void productCostHidden() {
        testkit::TestServer::Options o;
        o.fixtureSql << QStringLiteral("DELETE FROM TllMyBaseInfo WHERE iTypeID=7003")
                     << u8("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
                           "(911, 7003, '仓一', '01', '仓一')")
                     << u8("INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, sName, fwhnow, fdisprice, "
                           "fReserve1, fEachPrice) VALUES (1, '01', '仓一', 'a', 2, 10, 4, 12), "
                           "(2, '01', '仓一', 'b', 3, 20, 5, 25)")
                     << rightsRow(7, 7003, rights({6, 10}));
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), 7003);
        QVERIFY(w);
        w->show();
        w->TBtn_Analysis->click();
        QTreeWidgetItem* store = node(*w->TV_Left, u8("仓一"));
        QVERIFY(store);
        w->TV_Left->setCurrentItem(store);
        w->LoadByCategory();
        QCOMPARE(w->Statistics->LV_Report->columnCount(), 6);
        QCOMPARE(w->Statistics->LV_Report->headerItem()->text(5), u8("折后价值合计"));
        const QTreeWidgetItem* row = w->Statistics->LV_Report->topLevelItem(0);
        QCOMPARE(row->text(1), u8("仓一"));
        QCOMPARE(row->text(3), QStringLiteral("5"));  // the quantity format
        QCOMPARE(row->text(4), QStringLiteral("99.00"));
        QCOMPARE(row->text(5), QStringLiteral("80.00"));
        const QTreeWidgetItem* totals = w->Statistics->LV_Report->topLevelItem(1);
        QCOMPARE(totals->text(0), u8("合计"));
        QCOMPARE(totals->columnCount(), 6);
        QCOMPARE(totals->text(5), QStringLiteral("80.00"));
        QCOMPARE(w->Statistics->ChartTitle(), u8("仓一产品总数[5.00]\r折后总额[80.00]"));
        QCOMPARE(values(w->Statistics->ChartPoints()), QList<double>{5});
        QVERIFY(recorder.ids().isEmpty());
    }

    // Back from the statistics, a list without a stored view shows the view it opened on.
    void returnsToTheOpeningView() {
        testkit::TestServer::Options o;
        o.fixtureSql << rightsRow(7, 6061, rights({10}));
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), 6061);
        QVERIFY(w);
        w->show();
        const int opened = w->Nb_Main->currentIndex();
        QCOMPARE(opened, 2);
        w->TBtn_Analysis->click();
        QVERIFY(w->ChartFaceShown());
        w->Sbtn_AnalysisTolist->click();
        QCOMPARE(w->Nb_Main->currentIndex(), opened);
        QVERIFY(!w->Paging->isHidden());
    }

    // A module listed by a whole stored statement has no statistics face.
    void storedStatementHasNoFace() {
        testkit::TestServer::Options o;
        o.fixtureSql << rightsRow(7, 7011, rights({10}));
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), 7011);
        QVERIFY(w);
        w->FilterOrSqlMode = 1;
        w->show();
        QVERIFY(!w->TBtn_Analysis->isEnabled());
        QCOMPARE(w->Statistics->chartLoads(), 0);
    }
};

ORDIX_TEST(TestListChart)
#include "test_listchart.moc"
