// The statistics face of the list window (page 3 of Nb_Main): the bar of chart kinds and groupings,
// the period bar and its menu, the count filter of the stock lines, the charts (a pie chart and a
// chart with bar, horizontal-bar and line series), the statistics table with its totals row and the
// chart's menu (copy, save, print).
//
// What to group comes from the host as a StatisticsSubject (the node, search or topic of the list's
// selection) together with the list's statement state; the statements and the fills are plain values
// of liststatistics.h. Switching between the list and the face is the window's; the face reads no
// other region's widgets.
#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "liststatement.h"
#include "liststatistics.h"

class QChartView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QImage;
class QLabel;
class QMenu;
class QPrinter;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TClientQuery;
class TDM;

namespace list {

// What the statistics group: the list's selection as the face sees it.
struct StatisticsSubject {
    ListSelection selection;
    // The caption of "自选"; none leaves it as it is.
    std::optional<QString> caption;
    // The search mode the subject comes from (0 node, 1 search, 2 topic, 3 range) and its text (the
    // node's, or the topic value's).
    int kind = 0;
    QString text;
    // The module's ranking topic (the dealers of the sale bills).
    bool rankingTopic = false;
};

// What the statistics face needs of its window.
class StatisticsFaceHost {
public:
    virtual ~StatisticsFaceHost() = default;
    virtual QDate currentDay() const = 0;
    virtual QString moduleCaption() const = 0;
    // The window's title, which a saved chart's proposed name starts with.
    virtual QString windowCaption() const = 0;
    virtual int baseModuleCode() const = 0;
    virtual QString rightsString() const = 0;
    virtual QColor rowTint() const = 0;
    // The subject of the next statistics; nothing when there is none to group (the host has said
    // why when the user must act).
    virtual std::optional<StatisticsSubject> statisticsSubject() = 0;
    // Whether the statistics may load now (a grouped statement exists, the related category is
    // ready); the host says why not.
    virtual bool statisticsMayLoad() = 0;
    // The list's statement state the grouped statement narrows.
    virtual ListStatementState statisticsListState() const = 0;
    // The query the statistics run on.
    virtual TClientQuery& statisticsQuery() = 0;
    // After a statistics load: the rows it gave, or nothing when its statement failed.
    virtual void statisticsLoaded(std::optional<int> rows) = 0;
};

class StatisticsFace : public QWidget {
    Q_OBJECT
public:
    // The face's page among the list window's views.
    static constexpr int Page = 3;
    StatisticsFace(TDM& dm, StatisticsFaceHost& host, QWidget* parent = nullptr);

    // Runs the statistics for the host's subject; every control of the face ends here.
    void LoadChart();
    // The face as it opens: pie, by the subject (loading when "自选" was not ticked).
    void opened();
    // A topic picked on the left pane: grouped by it.
    void topicChosen(const QString& caption);
    // The count filter of the stock lines, with the stored count.
    void offerCountFilter();
    int chartKind() const;
    void ApplyChartGrouping();
    void ApplyChartPeriod();
    void SBtn_ChartByDateClick();
    void SBtn_ChartStatWeekClick();
    void SBtn_ChartStatMonthClick();
    void SBtn_ChartStatYearClick();
    void SBtn_YearPreClick();
    void SBtn_YearNextClick();
    void LV_ReportColumnClick(int column);
    void PMN_MainChart_CopyToClipboardClick();
    void PMN_MainChart_SaveasClick();
    void N21Click();
    // The chart in view (ChartPie for the pie, else ChartMain) and its title text.
    QChartView* VisibleChart() const;
    QString ChartTitle() const;
    // The points of the series in use, as the chart holds them.
    QList<ChartPoint> ChartPoints() const;
    // The chart as a picture on white; written in the format of the name's suffix (".jpg" JPEG,
    // otherwise BMP, ".bmp" added to a name without one). False when it could not be written.
    bool SaveChartPicture(const QString& fileName, QString* written = nullptr);
    // Seams of the save and print dialogs (tests answer them).
    std::function<QString(const QString& proposal)> chooseChartFile;
    std::function<bool(QPrinter& printer)> runChartPrintDialog;
    // Statistics loads run so far.
    int chartLoads() const { return m_chartLoads; }

    // The applied grouping (0 by the subject's column, 1 day, 2 month, 3 year); the selector
    // (Cbb_ChartSatType) holds what the next ApplyChartGrouping applies.
    int ChartGrouping = 0;
    QWidget *Pnl_Tool, *Pnl_Char_Filter;
    // The statistics table and the charts: ChartPie for the pie, ChartMain for the others.
    QTreeWidget* LV_Report;
    QChartView *ChartPie, *ChartMain;
    QComboBox *CbB_ChartSer, *Cbb_ChartSatType, *CHB_Chart_GLLX, *CHB_Chart_GLFH;
    QToolButton *SBtn_Chart_Bzt, *SBtn_Chart_Zzt, *SBtn_Chart_Tzt, *SBtn_Chart_Xzt, *SBtn_ChartByDate,
        *SBtn_ChartStatWeek, *SBtn_ChartStatMonth, *SBtn_ChartStatYear, *SBtn_YearPre, *SBtn_YearNext,
        *btnRange, *SBtn_ChartDate_refresh;
    QRadioButton *RBtn_Chart_Mr, *RBtn_Chart_Day, *RBtn_Chart_Mon, *RBtn_Chart_Year;
    QCheckBox *Chb_ChartValu, *ChB_ChartByDate, *CHB_Chart_Filter;
    QDateEdit *DTP_begin, *DTP_End;
    QSpinBox *SpEdt_AvYear, *Sp_Chart_GLSL;
    QLabel* Lbl_Year;
    QMenu *pmYear, *PMN_MainChart, *PMN_ReportLV;

private:
    void chartKindClick(int kind);
    void chartGroupingClick(int grouping);
    void choosePeriod(QToolButton* down, std::pair<QDate, QDate> period, int grouping);
    void fillChartView(const ChartFill& fill);
    void paintReport();
    QImage chartImage() const;

    TDM& m_dm;
    StatisticsFaceHost& m_host;
    int m_chartLoads = 0;
    int m_reportSortColumn = 0;
    bool m_reportSortAscending = true;
};

}  // namespace list
