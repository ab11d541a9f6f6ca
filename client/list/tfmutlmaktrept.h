// TFmUtlmaktrept: the statistics report, a module window in a tab of its own for the codes StatisticsReport
// (the sales overview, one entry "销售一览表") and MyStatisticsReport (every module of the group's statistics
// tree). For the module chosen on the left it counts the records of a period and totals the module's amount
// column, grouped by day, month or year; sale bills get totals and an analysis row, and the list prints
// through the grid printing.
//
// The report counts company-wide: no granted category and no own-records filter apply, as the
// overall counts it was made for ("总体统计").
//
// Periods: the statements take the period as two bound dates, from the first day (00:00) to before
// the day after the last, so records stamped during the last day count; a grouping by day groups on
// the date part (DateValue), so one day reads once however many moments it holds. Groups come in
// the order of their key. Month ends come from the calendar.
#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "dialogs.h"
#include "registry/statisticstraits.h"

class QActionGroup;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QMenu;
class QDateEdit;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;
class WindowRegistry;
struct ModuleContext;

namespace list::msg {
inline constexpr ui::MessageText StatPickItem{"stat.pick", ui::MessageKind::Information, ui::CaptionNotice,
                                              "请在左面选择统计项！"};
inline constexpr ui::MessageText StatReadFailed{"stat.read", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据库出现错误！"};
}  // namespace list::msg

class TFmUtlmaktrept : public QWidget {
    Q_OBJECT
public:
    // The grouping of Cbb_ChartSatType, by its index.
    enum Grouping { ByDay = 0, ByMonth = 1, ByYear = 2 };
    // Row data of the sale bills' extra rows (Qt::UserRole of column 0).
    static constexpr int TotalsRow = -1, AnalysisRow = -2;

    TFmUtlmaktrept(TDM& dm, const ModuleContext& context, QWidget* parent = nullptr);
    ~TFmUtlmaktrept() override;

    int ModuleCode = 0;
    // Opened as the own view of the report (every module of the group's statistics tree), not as the
    // sales overview.
    bool OwnView = false;
    QString ModuleCaption;
    QStringList NodeCodes;
    QStringList NodeTables;
    int SelectedCode = -1;
    QString SelectedTable;

    void ApplyPeriodChoice();
    // False (with the message shown and the list kept) when the statement failed.
    bool LoadSalesByPeriod(QTreeWidget& list, int moduleCode, int grouping, QDate begin, QDate end);
    void AddSalesTotals(QTreeWidget& list, int moduleCode);
    bool LoadModuleByPeriod(QTreeWidget& list, int moduleCode, int grouping, QDate begin, QDate end);

    // The statement of a module's statistics (its report sums, and for the sales overview its own
    // table), with the period bound as :aBegin and :aEnd (the day after the last); empty for a table
    // name that is no plain name.
    static QString statement(const StatisticsTraitRow& module, const QString& table, int grouping);
    // The first and last day of a range of the menu pmYear (its tag) in a year.
    static QDate rangeBegin(int tag, int year);
    static QDate rangeEnd(int tag, int year);

    // The handlers, under the names the users' manual knows them by.
    void FormShow();
    void Sbtn_CloseClick();
    void Sbtn_RefreshClick();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void Sbtn_MonthClick();
    void SpeedButton8Click();
    void mnuAllYearClick(int tag);
    void SBtn_YearPreClick();
    void SBtn_YearNextClick();
    void TV_LeftClick(QTreeWidgetItem* item);
    void SBtn_PrintClick();

    QTreeWidget* TV_Left = nullptr;
    QTreeWidget* LV_Main = nullptr;
    QLabel* Lbl_DateInfo = nullptr;
    QLabel* Lbl_StatSel = nullptr;
    QLabel* Lbl_Year = nullptr;
    QLabel* Lbl_Today = nullptr;
    QComboBox* Cbb_ChartSatType = nullptr;
    QDateEdit* DTP_begin = nullptr;
    QDateEdit* DTP_End = nullptr;
    QToolButton* btnRange = nullptr;
    QSpinBox* SpEdt_AvYear = nullptr;
    QMenu* pmYear = nullptr;
    QCalendarWidget* Calendar_Main = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLeftPane(QWidget* host);
    void buildTopBar(QWidget* host);
    void buildRangeMenu();
    void updateDateInfo();
    void updateToday();
    void setYear(int year);
    // Year box to this year (which applies the range choice), then the period and the grouping.
    void pressPeriod(QDate begin, QDate end, int grouping);
    int checkedRangeTag() const;
    QString rangeCaption() const;
    QTreeWidgetItem* selectedNode() const;
    QDate today() const;

    TDM& m_dm;
    const StatisticsTraitRow& statistics(int moduleCode) const;
    QTabBar* PC_LeftTop = nullptr;
    QStackedWidget* NB_Left = nullptr;
    QActionGroup* m_ranges = nullptr;
    bool m_shown = false;
};

namespace list {
// The statistics report's entry in the module dispatcher's special lists, under the report's code
// (its own view opens through the same base); the composition names the code.
void registerStatisticsReport(WindowRegistry& registry, int reportCode);
}  // namespace list
