// The shortcut tree: its nodes by the module traits and what each loads.
#include "listshortcuts.h"

#include "busycursor.h"
#include "dm/texthelpers.h"
#include "liststate.h"
#include "registry/moduletraits.h"

namespace list {

namespace {

QDate weekStart(const QDate& d) {
    return d.addDays(1 - d.dayOfWeek());
}

}  // namespace

ShortcutTree::ShortcutTree(const ModuleTraits& traits, int moduleCode, const QString& moduleCaption,
                           ShortcutTreeHost& host, QWidget* parent)
    : QTreeWidget(parent),
      m_traits(traits),
      m_moduleCode(moduleCode),
      m_moduleCaption(moduleCaption),
      m_host(host) {
    setObjectName(QStringLiteral("TV_Left_Usally"));
    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item) applyUsualNode(item->data(0, Qt::UserRole).toInt());
    });
}

void ShortcutTree::build() {
    clear();
    const int code = m_moduleCode;
    if (m_traits.has(code, trait::NoShortcuts)) {
        hide();
        return;
    }
    const QDate day = m_host.currentDay();
    const QString t = u8("今天 ") + day.toString(QStringLiteral("MM")) + u8("月") +
                      day.toString(QStringLiteral("dd")) + u8("日");
    const QString w = u8("本周 ") + weekStart(day).toString(QStringLiteral("dd")) + u8("至") +
                      weekStart(day).addDays(6).toString(QStringLiteral("dd")) + u8("日");
    const QString m = u8("本月 ") + day.toString(QStringLiteral("yy")) + u8("年") +
                      day.toString(QStringLiteral("MM")) + u8("月");
    const QString n = ModuleTraits::recordNoun(code);
    const auto add = [this](QTreeWidgetItem* parent, int node, const QString& caption) {
        auto* item = parent ? new QTreeWidgetItem(parent, {caption}) : new QTreeWidgetItem(this, {caption});
        item->setData(0, Qt::UserRole, node);
        return item;
    };
    const auto periods = [&](const QString& prefix) {
        add(nullptr, 200, t + prefix + n);
        add(nullptr, 300, w + prefix + n);
        add(nullptr, 400, m + prefix + n);
    };
    int height = 100;
    if (m_traits.hasAny(code, trait::Quotes | trait::SaleBills)) {
        height = 130;
        add(nullptr, 100,
            m_traits.has(code, trait::SaleBills) ? u8(" 进行中的销售单") : u8(" 进行中的报价单"));
        periods(u8(" 新"));
    } else if (m_traits.has(code, trait::Company)) {
        height = 172;
        add(nullptr, 210, u8("今日安排回访") + n);
        add(nullptr, 200, u8("今日新增的") + n);
        add(nullptr, 220, u8("今日已联系") + n);
        QTreeWidgetItem* week = add(nullptr, -300, w);
        add(week, 300, u8("新增") + n);
        add(week, 310, u8("安排回访") + n);
        add(week, 320, u8("已经联系") + n);
        QTreeWidgetItem* month = add(nullptr, -400, m);
        add(month, 400, u8("新增") + n);
        add(month, 410, u8("安排回访") + n);
        add(month, 420, u8("已经联系") + n);
        setCurrentItem(topLevelItem(0));
    } else if (m_traits.hasAny(code, trait::ReceivesStock | trait::IssuesStock)) {
        const bool receives = m_traits.has(code, trait::ReceivesStock);
        height = 130;
        add(nullptr, receives ? 610 : 620, receives ? u8(" 未入库的") : u8(" 未出库的"));
        periods(u8(" 新"));
    } else if (m_traits.has(code, trait::ContractDates)) {
        height = 130;
        add(nullptr, 100, u8("进行中的合同"));
        const QString captions[3] = {t, w, m};
        for (int i = 0; i < 3; ++i) {
            QTreeWidgetItem* group = add(nullptr, -720 - 10 * i, captions[i]);
            add(group, 721 + 10 * i, u8("新增") + n);
            add(group, 722 + 10 * i, u8("到期") + n);
        }
    } else {
        periods(u8(" 新"));
    }
    setMaximumHeight(height);
}

void ShortcutTree::applyUsualNode(int code) {
    if (code < 0) return;
    m_host.clearCategory();
    ListState& state = m_host.listState();
    const QDate day = m_host.currentDay();
    const QDate weekBegin = weekStart(day);
    const QDate monthBegin(day.year(), day.month(), 1);
    const auto period = [&](int kind, const QString& column) {  // 0 day, 1 week, 2 month
        const bool follow = column.compare(u"DRESERVE1", Qt::CaseInsensitive) == 0 ||
                            column.compare(u"DRESERVE2", Qt::CaseInsensitive) == 0;
        if (follow) m_host.heatOff();
        m_host.dateBarColumn(column);
        state.dateColumn = column;
        if (!follow) return m_host.dateBarView(kind);
        if (kind == 0) m_host.loadRange(day, day);
        if (kind == 1) m_host.loadRange(weekBegin, weekBegin.addDays(6));
        if (kind == 2) m_host.loadRange(monthBegin, monthBegin.addMonths(1).addDays(-1));
    };
    const auto status = [&](const QString& pattern) {
        state.searchMode = 2;
        state.paging.startSelection();
        state.statusSelection = ListSelection::value(QStringLiteral("sHabitus"), pattern);
        {
            ui::BusyCursor busy;
            m_host.loadSelection(state.statusSelection, QStringLiteral("DDATE"));
        }
        m_host.setPrintCaption(m_moduleCaption + u'[' + pattern + u8("]\r"));
    };
    switch (code) {
        case 100:
            return status(u8("进行中"));
        case 610:
            return status(u8("未入库"));
        case 620:
            return status(u8("未出库"));
        case 200:
        case 721:
            return period(0, QStringLiteral("DDATE"));
        case 300:
        case 731:
            return period(1, QStringLiteral("DDATE"));
        case 400:
        case 741:
            return period(2, QStringLiteral("DDATE"));
        case 722:
            return period(0, QStringLiteral("DENDDATE"));
        case 732:
            return period(1, QStringLiteral("DENDDATE"));
        case 742:
            return period(2, QStringLiteral("DENDDATE"));
        case 210:
        case 310:
        case 410:
        case 220:
        case 320:
        case 420: {
            // The contact days: due (x10, the next-contact date) or done (x20), today, this week or
            // this month (2xx, 3xx, 4xx).
            static constexpr const char* Spans[] = {"今日", "本周", "本月"};
            const int span = code / 100 - 2;
            const bool due = code % 100 == 10;
            period(span, due ? QStringLiteral("DRESERVE1") : QStringLiteral("DRESERVE2"));
            m_host.setPrintCaption(u8(Spans[span]) + u8(due ? "需联系\r" : "已联系\r"));
            return;
        }
        default:
            return;
    }
}

}  // namespace list
