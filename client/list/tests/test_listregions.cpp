// The date bar and the heat panel on a host of their own: what they load, and the ListState they
// edit whoever moves their widgets.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "dialogs.h"
#include "librarytraits.h"
#include "listdatebar.h"
#include "listheat.h"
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
