// The date bar and the heat panel on a host of their own: what they load, and the ListState they
// edit whoever moves their widgets.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "datetyping.h"
#include "dialogs.h"
#include "librarytraits.h"
#include "listdatebar.h"
#include "listheat.h"
#include "listlibraryfacts.h"
#include "liststate.h"
#include "registry/moduletraits.h"
#include "testregistry.h"

namespace {

using Range = std::pair<QDate, QDate>;

class RegionHost : public list::ListDateBarHost, public list::ListHeatPanelHost {
public:
    list::ListState state;
    QDate day = QDate(2025, 6, 11);  // a Wednesday
    QList<Range> loads;
    QStringList periods;
    QString selectionCaption = QStringLiteral("甲类");

    list::ListState& listState() override { return state; }
    QDate currentDay() const override { return day; }
    void loadDateRange(const QDate& begin, const QDate& end) override { loads << Range{begin, end}; }
    void relatedDatePeriod(const QString& caption) override { periods << caption; }
    QString heatSelectionCaption() const override { return selectionCaption; }
};

}  // namespace

class TestListRegions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dateBarLoadsItsViewsAndSteps() {
        RegionHost host;
        list::ListDateBar bar(host);
        bar.showView(list::WeekView);
        QCOMPARE(host.state.dateView, list::WeekView);
        QCOMPARE(host.loads.last(), (Range{QDate(2025, 6, 9), QDate(2025, 6, 15)}));
        QCOMPARE(bar.caption(), QStringLiteral("第24周"));
        bar.SBtn_CalView_Next->click();
        QCOMPARE(host.loads.last(), (Range{QDate(2025, 6, 16), QDate(2025, 6, 22)}));
        QVERIFY(bar.Lbl_CalView_Info->styleSheet().contains(QStringLiteral("red")));  // a future period

        // January back is December of the year before.
        host.day = QDate(2025, 1, 15);
        bar.Sbtn_WeekMonth->click();
        bar.SBtn_CalView_Prev->click();
        QCOMPARE(host.loads.last(), (Range{QDate(2024, 12, 1), QDate(2024, 12, 31)}));
        QCOMPARE(bar.caption(), QStringLiteral("12月"));

        // The day view follows its picker; the related date is told each period while it is on.
        host.state.relatedDate = true;
        bar.showView(list::DayView);
        QCOMPARE(host.periods.last(), QStringLiteral("15号"));
        bar.DTP_beginCal->setDate(QDate(2025, 1, 20));
        QCOMPARE(bar.DTP_EndCal->date(), QDate(2025, 1, 20));
        QCOMPARE(host.loads.last(), (Range{QDate(2025, 1, 20), QDate(2025, 1, 20)}));
        QCOMPARE(host.periods.last(), QStringLiteral("25-01-20至25-01-20"));
        // The free range loads nothing until "刷新".
        const qsizetype loads = host.loads.size();
        bar.Sbtn_viewanydays->click();
        QCOMPARE(host.loads.size(), loads);
        bar.DTP_EndCal->setDate(QDate(2025, 2, 3));
        bar.Sbtn_calendar_refresh->click();
        QCOMPARE(host.loads.last(), (Range{QDate(2025, 1, 20), QDate(2025, 2, 3)}));
    }

    // A date typed whole into the bar's days is the day it loads: in the day view left by Enter, in
    // the free range by a Tab and the "刷新" click, which takes no focus. An impossible one is refused
    // naming the field, and nothing loads.
    void dateBarLoadsTheDayTyped_data() {
        QTest::addColumn<bool>("freeRange");
        QTest::addColumn<QString>("begin");  // typed over the whole text
        QTest::addColumn<QString>("end");    // typed after Home, in the free range
        QTest::addColumn<QDate>("from");     // the range loaded; none when refused
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("named");  // the field a refusal names
        const QDate none;
        QTest::newRow("day, dashes") << false << "2024-03-15"
                                     << "" << QDate(2024, 3, 15) << QDate(2024, 3, 15) << "";
        QTest::newRow("day, short month, slashes") << false << "2024/3/5"
                                                   << "" << QDate(2024, 3, 5) << QDate(2024, 3, 5) << "";
        QTest::newRow("day, digits") << false << "20231231"
                                     << "" << QDate(2023, 12, 31) << QDate(2023, 12, 31) << "";
        QTest::newRow("free range") << true << "2024-3-1"
                                    << "20240315" << QDate(2024, 3, 1) << QDate(2024, 3, 15) << "";
        QTest::newRow("day, 30 February") << false << "2024-02-30"
                                          << "" << none << none << "开始日期";
        QTest::newRow("free range, 29 February of a common year")
            << true << "2024-03-01"
            << "2023-02-29" << none << none << "结束日期";
    }
    void dateBarLoadsTheDayTyped() {
        QFETCH(bool, freeRange);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, named);
        const auto typeKeys = [](QWidget* w, const QString& text) {
            for (const QChar ch : text) QTest::keyClick(w, ch.toLatin1());
        };
        RegionHost host;
        ui::DialogRecorder boxes;
        list::ListDateBar bar(host);
        bar.show();
        bar.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bar));
        bar.Sbtn_WeekDay->click();
        if (freeRange) bar.Sbtn_viewanydays->click();
        const qsizetype loads = host.loads.size();

        bar.DTP_beginCal->setFocus();
        QTest::keyClick(bar.DTP_beginCal, Qt::Key_A, Qt::ControlModifier);
        typeKeys(bar.DTP_beginCal, begin);
        if (freeRange) {
            // The Tab leaves the field, not for the begin's month.
            QTest::keyClick(bar.DTP_beginCal, Qt::Key_Tab);
            QTRY_VERIFY(bar.DTP_EndCal->hasFocus());
            QTest::keyClick(bar.DTP_EndCal, Qt::Key_Home);
            typeKeys(bar.DTP_EndCal, end);
            QTest::mouseClick(bar.Sbtn_calendar_refresh, Qt::LeftButton);
        } else {
            QTest::keyClick(bar.DTP_beginCal, Qt::Key_Return);
        }

        if (from.isValid()) {
            QCOMPARE(boxes.ids(), QStringList());
            // Every load since is of the day typed (Enter on a day editor emits its date again).
            QVERIFY(host.loads.size() > loads);
            for (qsizetype i = loads; i < host.loads.size(); ++i)
                QCOMPARE(host.loads.at(i), (Range{from, to}));
        } else {
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(ui::msg::DateImpossible)});
            QVERIFY2(boxes.lastText().contains(u'“' + named + u'”'), qPrintable(boxes.lastText()));
            QCOMPARE(host.loads.size(), loads);
        }
    }

    // The date kinds come from the module traits; the choice sets the column of the next range.
    void dateBarColumnsByTheModulesTraits() {
        struct Case {
            int code;
            int items;
            const char* second;
        };
        for (const Case& c : {Case{6061, 3, "DRESERVE1"}, Case{6104, 3, "DRESERVE1"},
                              Case{7001, 2, "DENDDATE"}, Case{7015, 2, "DENDDATE"}, Case{6025, 0, "DDATE"}}) {
            RegionHost host;
            list::ListDateBar bar(host);
            bar.setModule(testkit::libraryTraits(), c.code);
            QCOMPARE(bar.CBB_MyDateCust->count(), c.items);
            QCOMPARE(bar.CBB_MyDateCust->isEnabled(), c.items > 0);
            bar.CBB_MyDateCust->setCurrentIndex(1);
            QCOMPARE(host.state.dateColumn, QString::fromLatin1(c.second));
            QVERIFY(host.loads.isEmpty());  // nothing reloads on a choice
        }
    }

    void heatPanelEditsTheState() {
        RegionHost host;
        ui::DialogRecorder recorder;
        list::ListHeatPanel panel(host, QStringLiteral("客户管理"));
        QCOMPARE(host.state.heatCutoff, QDate(2025, 6, 6));
        panel.toggle();
        QVERIFY(!panel.isHidden());
        QVERIFY(host.state.heat);
        panel.updateCaption();
        QCOMPARE(panel.LBl_HotAnsiInfo->text(),
                 QStringLiteral("客户管理热度分析：已经5天没有[联系记录]的甲类"));

        panel.CBB_DayCount->setEditText(QStringLiteral("30"));
        panel.applyDayCount();
        QCOMPARE(host.state.heatCutoff, QDate(2025, 5, 12));
        // A count that is no whole number is refused; the cut-off and the count stay.
        panel.CBB_DayCount->setEditText(QStringLiteral("2.5"));
        panel.applyDayCount();
        QCOMPARE(recorder.ids().size(), 1);
        QCOMPARE(host.state.heatCutoff, QDate(2025, 5, 12));
        QCOMPARE(panel.CBB_DayCount->currentText(), QStringLiteral("30"));
        // The cut-off set on its picker gives the count.
        panel.DTP_dDate->setDate(QDate(2025, 6, 1));
        QCOMPARE(host.state.heatCutoff, QDate(2025, 6, 1));
        QCOMPARE(panel.CBB_DayCount->currentText(), QStringLiteral("10"));

        // Off from anywhere (a click, the window's code) is off in the state.
        panel.Chb_ON_RDFX->setChecked(false);
        QVERIFY(!host.state.heat);
        panel.Chb_ON_RDFX->click();
        QVERIFY(host.state.heat);
        panel.SBtn_Rdfx->click();
        QVERIFY(!host.state.heat);
        QVERIFY(panel.isHidden());
        QCOMPARE(panel.LBl_HotAnsiInfo->text(), QStringLiteral("当前分析项目:"));
    }
};

ORDIX_TEST(TestListRegions)
#include "test_listregions.moc"
