#include "tfmmycustshare.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "busycursor.h"
#include "companypool.h"
#include "dm/tdm.h"
#include "media/sharedimages.h"
#include "query/queryfailure.h"
#include "query/sqlquote.h"
#include "registry/windowregistry.h"
#include "salesmanmessages.h"
#include "wireerror.h"

namespace {

// Pictures of a row after a command: taken over, scheduled, released to the pool.
constexpr int TakenImage = 125, ScheduledImage = 95, ReleasedImage = 14;

QTreeWidget* companyList(const char* name) {
    auto* list = new QTreeWidget;
    list->setObjectName(QLatin1String(name));
    list->setHeaderLabels(companypool::listHeaders());
    list->setRootIsDecorated(false);
    list->setAlternatingRowColors(true);
    list->header()->resizeSection(0, 220);
    return list;
}

QPushButton* namedButton(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The two view links of the own tab: black on white, underlined blue on $FFF0E1 under the mouse.
QToolButton* link(const char* name, const QString& caption) {
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QToolButton{color:black;background:white;border:none;padding:2px 6px;}"
                       "QToolButton:hover{color:blue;background:#E1F0FF;text-decoration:underline;}"));
    return b;
}

QList<QTreeWidgetItem*> checkedCompanies(QTreeWidget& list) {
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->checkState(0) == Qt::Checked) items << list.topLevelItem(i);
    return items;
}

void setAllChecks(QTreeWidget& list, bool invert) {
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        const bool on = invert ? item->checkState(0) != Qt::Checked : true;
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace

bool TFmMyCustShare::mayOpen(TDM& dm, int tableCode, QWidget* parent) {
    return dm.HasRight(dm.GetModuleRights(tableCode), 12, 0, parent);
}

TFmMyCustShare::TFmMyCustShare(TDM& dm, const ModuleContext& context, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmMyCustShare"));
    TableCode = context.tableCode;
    Companies = TdmNormal::companiesOf(context);
    if (const companypool::PoolKind* kind = companypool::kindOf(TableCode))
        TableName = QLatin1String(kind->table);
    build();
    // Creation sets -1; the opener's value replaces it.
    m_ownView = context.startView.value_or(-1);
    LV_KS_CustList->setProperty("Tag", m_ownView);
}

TFmMyCustShare::~TFmMyCustShare() = default;

void TFmMyCustShare::build() {
    setWindowTitle(QStringLiteral("我的客户单位 之 共享客户池(团队共享客户)"));
    resize(860, 580);
    auto* root = new QVBoxLayout(this);
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(PageControl1, 1);

    TabSShare = new QWidget;
    TabSShare->setObjectName(QStringLiteral("TabSShare"));
    {
        auto* lay = new QVBoxLayout(TabSShare);
        auto* search = new QHBoxLayout;
        Edt_Search = new QLineEdit;
        Edt_Search->setObjectName(QStringLiteral("Edt_Search"));
        Edt_Search->setPlaceholderText(QStringLiteral("按名称模糊查询"));
        Btn_Search = namedButton("Btn_Search", QStringLiteral("查询"));
        Btn_Share_Refresh = namedButton("Btn_Share_Refresh", QStringLiteral("刷新显示"));
        search->addWidget(Edt_Search, 1);
        search->addWidget(Btn_Search);
        search->addWidget(Btn_Share_Refresh);
        lay->addLayout(search);
        auto* body = new QHBoxLayout;
        LV_CustShare = companyList("LV_CustShare");
        Memo_ComInof = new QPlainTextEdit;
        Memo_ComInof->setObjectName(QStringLiteral("Memo_ComInof"));
        Memo_ComInof->setReadOnly(true);
        Memo_ComInof->setMaximumWidth(280);
        Memo_ComInof->setVisible(false);
        body->addWidget(LV_CustShare, 1);
        body->addWidget(Memo_ComInof);
        lay->addLayout(body, 1);
        auto* category = new QHBoxLayout;
        CHB_ZY_sSortName = new QCheckBox(QStringLiteral("转为我的时同步变更类别："));
        CHB_ZY_sSortName->setObjectName(QStringLiteral("CHB_ZY_sSortName"));
        Cbb_sSortName_CustShare = new QComboBox;
        Cbb_sSortName_CustShare->setObjectName(QStringLiteral("Cbb_sSortName_CustShare"));
        Cbb_sSortName_CustShare->setMinimumWidth(180);
        Cbb_sSortName_CustShare->setVisible(false);
        category->addWidget(CHB_ZY_sSortName);
        category->addWidget(Cbb_sSortName_CustShare);
        category->addStretch();
        lay->addLayout(category);
        auto* commands = new QHBoxLayout;
        Btn_Share_SelAll = namedButton("Btn_Share_SelAll", QStringLiteral("全选"));
        Btn_Share_Invert = namedButton("Btn_Share_Invert", QStringLiteral("反选"));
        Btn_TakeOver = namedButton("Btn_TakeOver", QStringLiteral("转为我的客户"));
        Btn_Tomorrow = namedButton("Btn_Tomorrow", QStringLiteral("安排明天联系"));
        Btn_ContactNow = namedButton("Btn_ContactNow", QStringLiteral("现在就联系"));
        for (QPushButton* b : {Btn_Share_SelAll, Btn_Share_Invert}) commands->addWidget(b);
        commands->addStretch();
        for (QPushButton* b : {Btn_TakeOver, Btn_Tomorrow, Btn_ContactNow}) commands->addWidget(b);
        lay->addLayout(commands);
    }
    PageControl1->addTab(TabSShare, QStringLiteral("团队共享池"));

    TabSheet_My = new QWidget;
    TabSheet_My->setObjectName(QStringLiteral("TabSheet_My"));
    {
        auto* lay = new QVBoxLayout(TabSheet_My);
        auto* top = new QHBoxLayout;
        Pnl_Links = new QFrame;
        Pnl_Links->setObjectName(QStringLiteral("Pnl_Links"));
        Pnl_Links->setFrameShape(QFrame::StyledPanel);
        auto* links = new QHBoxLayout(Pnl_Links);
        links->setContentsMargins(4, 2, 4, 2);
        Lbl_NeverContacted = link("Lbl_NeverContacted", QStringLiteral("查看从未联系过的"));
        Lbl_Overdue = link("Lbl_Overdue", QStringLiteral("查看已过警戒期的"));
        links->addWidget(Lbl_NeverContacted);
        links->addWidget(Lbl_Overdue);
        top->addWidget(Pnl_Links);
        SEdt_KS_baohuqi = new QSpinBox;
        SEdt_KS_baohuqi->setObjectName(QStringLiteral("SEdt_KS_baohuqi"));
        SEdt_KS_baohuqi->setRange(1, 1000);
        SEdt_KS_baohuqi->setValue(25);
        // The period reads inside its brackets: "(" [25] "天未联系的)".
        Lbl_WarningOpen = new QLabel(QStringLiteral("("));
        Lbl_WarningOpen->setObjectName(QStringLiteral("Lbl_WarningOpen"));
        Lbl_Warning = new QLabel(QStringLiteral("天未联系的)"));
        Lbl_Warning->setObjectName(QStringLiteral("Lbl_Warning"));
        top->addSpacing(12);
        top->addWidget(Lbl_WarningOpen);
        top->addWidget(SEdt_KS_baohuqi);
        top->addWidget(Lbl_Warning);
        top->addStretch();
        Btn_My_Refresh = namedButton("Btn_My_Refresh", QStringLiteral("刷新显示"));
        top->addWidget(Btn_My_Refresh);
        lay->addLayout(top);
        LV_KS_CustList = companyList("LV_KS_CustList");
        lay->addWidget(LV_KS_CustList, 1);
        auto* commands = new QHBoxLayout;
        Btn_My_SelAll = namedButton("Btn_My_SelAll", QStringLiteral("全选"));
        Btn_My_Invert = namedButton("Btn_My_Invert", QStringLiteral("反选"));
        Btn_Schedule = namedButton("Btn_Schedule", QStringLiteral("安排1-10天后联系"));
        Btn_My_ContactNow = namedButton("Btn_My_ContactNow", QStringLiteral("现在就联系"));
        Btn_My_Release = namedButton("Btn_My_Release", QStringLiteral("释放到共享池"));
        for (QPushButton* b : {Btn_My_SelAll, Btn_My_Invert}) commands->addWidget(b);
        commands->addStretch();
        for (QPushButton* b : {Btn_Schedule, Btn_My_ContactNow, Btn_My_Release}) commands->addWidget(b);
        lay->addLayout(commands);
        Pm_Schedule = new QMenu(this);
        Pm_Schedule->setObjectName(QStringLiteral("Pm_Schedule"));
        const struct {
            const char* caption;
            int days;
        } choices[] = {{"明天联系", 1},    {"后天联系", 2},    {"3天后联系", 3},  {"4天后联系", 4},
                       {"5天后联系", 5},   {"6天后联系", 6},   {"7天后联系", 7},  {nullptr, 0},
                       {"10天后联系", 10}, {"15天后联系", 15}, {"30天后联系", 30}};
        for (const auto& c : choices) {
            if (!c.caption) {
                Pm_Schedule->addSeparator();
                continue;
            }
            const int days = c.days;
            Pm_Schedule->addAction(QString::fromUtf8(c.caption), this,
                                   [this, days] { ScheduleContact(days); });
        }
    }
    PageControl1->addTab(TabSheet_My, QStringLiteral("我的客户联系警戒"));

    auto* paging = new QHBoxLayout;
    Lbl_PageCount = new QLabel;
    Lbl_PageCount->setObjectName(QStringLiteral("Lbl_PageCount"));
    Btn_PriorPage = namedButton("Btn_PriorPage", QStringLiteral("上页"));
    Btn_NextPage = namedButton("Btn_NextPage", QStringLiteral("下页"));
    Btn_PriorPage->setEnabled(false);
    paging->addWidget(Lbl_PageCount);
    paging->addStretch();
    paging->addWidget(Btn_PriorPage);
    paging->addWidget(Btn_NextPage);
    root->addLayout(paging);

    // Pool tab.
    connect(Btn_Search, &QPushButton::clicked, this, [this] { SearchPool(); });
    connect(Edt_Search, &QLineEdit::returnPressed, this, [this] { SearchPool(); });
    connect(Btn_Share_Refresh, &QPushButton::clicked, this, [this] { RefreshPool(); });
    connect(LV_CustShare, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowCompanyInfo(companypool::itemId(*item)); });
    LV_CustShare->viewport()->installEventFilter(this);
    connect(Btn_TakeOver, &QPushButton::clicked, this, [this] { TakeOver(); });
    connect(Btn_Tomorrow, &QPushButton::clicked, this, [this] { ScheduleTomorrow(); });
    connect(Btn_ContactNow, &QPushButton::clicked, this, [this] { ContactNow(); });
    connect(Btn_Share_SelAll, &QPushButton::clicked, this, [this] { setAllChecks(*LV_CustShare, false); });
    connect(Btn_Share_Invert, &QPushButton::clicked, this, [this] { setAllChecks(*LV_CustShare, true); });
    connect(CHB_ZY_sSortName, &QCheckBox::clicked, this, [this](bool on) {
        Cbb_sSortName_CustShare->setVisible(on);
        storeCategoryChoice();
    });
    connect(Cbb_sSortName_CustShare, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_prepared && CHB_ZY_sSortName->isChecked() && index != 0) storeCategoryChoice();
    });
    // Own tab.
    connect(Lbl_NeverContacted, &QToolButton::clicked, this, [this] { SetOwnView(-1); });
    connect(Lbl_Overdue, &QToolButton::clicked, this, [this] { SetOwnView(-3); });
    connect(Btn_My_Refresh, &QPushButton::clicked, this, [this] { RefreshOwn(); });
    connect(SEdt_KS_baohuqi, &QSpinBox::valueChanged, this, [this] {
        const companypool::PoolKind* kind = companypool::kindOf(TableCode);
        if (m_prepared && kind) m_dm.WriteRegString(QLatin1String(kind->warningKey), SEdt_KS_baohuqi->text());
    });
    // The menu opens below the namedButton when the mouse is released on it.
    connect(Btn_Schedule, &QPushButton::clicked, this,
            [this] { Pm_Schedule->popup(Btn_Schedule->mapToGlobal(QPoint(0, Btn_Schedule->height()))); });
    connect(Btn_My_ContactNow, &QPushButton::clicked, this, [this] { ContactOwnNow(); });
    connect(Btn_My_Release, &QPushButton::clicked, this, [this] { ReleaseOwn(); });
    connect(Btn_My_SelAll, &QPushButton::clicked, this, [this] { setAllChecks(*LV_KS_CustList, false); });
    connect(Btn_My_Invert, &QPushButton::clicked, this, [this] { setAllChecks(*LV_KS_CustList, true); });
    // Paging and tabs.
    connect(Btn_NextPage, &QPushButton::clicked, this, [this] { NextPage(); });
    connect(Btn_PriorPage, &QPushButton::clicked, this, [this] { PriorPage(); });
    connect(PageControl1, &QTabWidget::currentChanged, Memo_ComInof, &QWidget::hide);
}

void TFmMyCustShare::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_prepared) prepare();
}

void TFmMyCustShare::prepare() {
    const companypool::PoolKind* kind = companypool::kindOf(TableCode);
    const bool dealers = TableCode == 6105;
    if (kind)
        SEdt_KS_baohuqi->setValue(
            companypool::storedDays(m_dm.ReadRegString(QLatin1String(kind->warningKey)), 25));
    if (dealers) {
        setWindowTitle(QStringLiteral("我的经销商 之 共享池(团队共享经销商)"));
        Btn_TakeOver->setText(QStringLiteral("转为我的经销商"));
        PageControl1->setTabText(PageControl1->indexOf(TabSheet_My), QStringLiteral("我的经销商联系警戒"));
    } else {
        setWindowTitle(QStringLiteral("我的客户单位 之 共享池(团队共享客户)"));
        Btn_TakeOver->setText(QStringLiteral("转为我的客户"));
        PageControl1->setTabText(PageControl1->indexOf(TabSheet_My), QStringLiteral("我的客户联系警戒"));
    }
    QString chosen;
    if (kind)
        m_dm.FillBaseInfoCombo(*Cbb_sSortName_CustShare, TableCode, kind->categoryType, -6, false, chosen);
    if (Cbb_sSortName_CustShare->count() > 0) {
        const QString stored = kind ? m_dm.ReadRegString(QLatin1String(kind->categoryKey)) : QString();
        bool number = false;
        const int index = stored.trimmed().toInt(&number);
        if (stored.isEmpty()) {
            Cbb_sSortName_CustShare->setCurrentIndex(0);
        } else if (number && index >= 0 && index < Cbb_sSortName_CustShare->count()) {
            Cbb_sSortName_CustShare->setCurrentIndex(index);
            CHB_ZY_sSortName->setChecked(true);
        } else {
            CHB_ZY_sSortName->setChecked(false);
        }
        Cbb_sSortName_CustShare->setVisible(CHB_ZY_sSortName->isChecked());
    }

    const int view = m_ownView;
    if (view == -1 || view == -3 || view == -17) {
        if (view == -17) {
            setWindowTitle(QStringLiteral("我的客户"));
            PageControl1->setTabText(PageControl1->indexOf(TabSheet_My), QStringLiteral("今日待回访"));
            PageControl1->setTabVisible(PageControl1->indexOf(TabSShare), false);
            for (QWidget* w : std::initializer_list<QWidget*>{
                     Btn_My_ContactNow, Btn_My_Release, Lbl_NeverContacted, Lbl_Overdue, Btn_My_SelAll,
                     Btn_My_Invert, Lbl_WarningOpen, Lbl_Warning, SEdt_KS_baohuqi, Pnl_Links})
                w->setVisible(false);
        }
        PageControl1->setCurrentWidget(TabSheet_My);
        PageEnd = PageSize;
        LoadPage(*LV_KS_CustList, view);
    } else if (view == 0 && !Companies.isEmpty()) {
        PageControl1->setCurrentWidget(TabSheet_My);
        for (const TdmNormal::CompanyRef& c : Companies)
            companypool::addCheckedCompany(*LV_KS_CustList, c.id, c.name, LV_KS_CustList->columnCount());
    } else {
        // The own list has no statement for another code: it stays as handed in.
        if (view != 0) m_ownView = 0;
        PageControl1->setCurrentWidget(TabSShare);
        PageEnd = PageSize;
        LoadPage(*LV_CustShare, -4);
    }
    m_prepared = true;
}

QTreeWidget& TFmMyCustShare::activeList() const {
    return PageControl1->currentWidget() == TabSShare ? *LV_CustShare : *LV_KS_CustList;
}

void TFmMyCustShare::LoadPage(QTreeWidget& list, int view) {
    if (view == 0) return;
    const QString columns = companypool::columnList();
    const QString top = QStringLiteral("SELECT TOP ") + QString::number(PageEnd) + u' ' + columns;
    const QString from = QStringLiteral(" FROM ") + TableName + QStringLiteral(" as b WHERE ");
    const QDate today = m_dm.helpers().today();
    TClientQuery& q = m_dm.query(7);
    q.Close();
    switch (view) {
        case -4:
            q.SQL = top + from + QStringLiteral("  (b.sResponPeople=:asPool)  ORDER BY iID DESC");
            break;
        case -41:
            q.SQL = top + from + QStringLiteral("  (b.sResponPeople=:asPool)  AND ") +
                    sqlquote::likeTerm(QStringLiteral("b.sName"), QStringLiteral("%"),
                                       Edt_Search->text().trimmed(), QStringLiteral("%")) +
                    QStringLiteral("  ORDER BY iID DESC");
            break;
        case -3:
            // Contacted on or before the warning date; never-contacted companies are view -1's.
            q.SQL = top + from +
                    QStringLiteral(
                        "  (b.sResponPeople=:asUser) AND  (DRESERVE2<=:adLimit) AND (DRESERVE2>1) "
                        " ORDER BY iID DESC");
            break;
        case -1:
            q.SQL = top + from + QStringLiteral("  (b.sResponPeople=:asUser) AND ") +
                    companypool::neverContacted() + QStringLiteral(" ORDER BY iID DESC");
            break;
        case -17:
            q.SQL = top + QStringLiteral(
                              " FROM tlcustomercom WHERE  ((dReserve1 >=:adToday) AND (dReserve1 "
                              "<:adTomorrow)) AND ((dReserve2<:adToday) OR (dReserve2 is null)) AND "
                              "(sResponPeople=:asUser) ORDER BY iID DESC");
            break;
        default:
            return;
    }
    if (view == -4 || view == -41) q.param(u"asPool") = companypool::poolMarker();
    if (view == -3 || view == -1 || view == -17) q.param(u"asUser") = m_dm.CurrentUserName;
    if (view == -3) q.param(u"adLimit") = today.addDays(-SEdt_KS_baohuqi->value());
    if (view == -17) {
        q.param(u"adToday") = today;
        q.param(u"adTomorrow") = today.addDays(1);
    }
    // The server passes over the rows before the page, so a page sends its own rows only.
    const qint64 skip = std::max(0, PageEnd - PageSize);
    qint64 rows = 0, first = 0;
    ui::BusyCursor busy;
    try {
        q.Open(skip);
        rows = skip > 0 ? q.StatementRows() : q.RecordCount();
        first = skip;
        if (rows < 0) {
            // A server that cannot count sends the whole TOP result.
            q.Close();
            q.Open();
            rows = q.RecordCount();
            first = 0;
        }
    } catch (const WireError& e) {
        q.Close();
        QueryFailure::show(e, &customers::msg::PoolLoadFailed, this);
        return;
    }
    const qint64 shown = rows == 0 ? 0 : (rows % PageSize > 0 ? rows % PageSize : PageSize);
    if (rows - shown < first) {
        // Past the end (a full last page paged on): the page shows the last rows again.
        try {
            q.Close();
            q.Open(rows - shown);
            first = rows - shown;
        } catch (const WireError& e) {
            q.Close();
            QueryFailure::show(e, &customers::msg::PoolLoadFailed, this);
            return;
        }
    }
    Lbl_PageCount->setText(QStringLiteral("第") + QString::number(PageEnd - PageSize) + u'-' +
                           QString::number(rows) + QStringLiteral("条"));
    Btn_NextPage->setEnabled(rows >= PageEnd);
    QList<QTreeWidgetItem*> items;
    for (qint64 index = first; !q.Eof(); q.Next(), ++index) {
        if (index < rows - shown) continue;
        auto* item = new QTreeWidgetItem;
        companypool::fillItem(*item, q, today);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, view == -17 ? Qt::Checked : Qt::Unchecked);
        items.prepend(item);
    }
    q.Close();
    list.clear();
    list.addTopLevelItems(items);
}

TFmMyCustShare::Update TFmMyCustShare::UpdateCompany(qint64 id, const QString& categoryCode, int mode,
                                                     const QString& categoryName) {
    TClientQuery& q = m_dm.query(8);
    q.Close();
    const QString head = QStringLiteral("UPDATE ") + TableName + QStringLiteral(" SET ");
    if (mode == NextContactMode) {
        q.SQL = head + QStringLiteral("dReserve1=:adReserve1  WHERE iID=:aiID");
    } else {
        QString set = QStringLiteral("sResponPeople=:asResponPeople,sWritePeople=:asWritePeople");
        if (mode == TakeOverMode && !categoryCode.isEmpty())
            set += QStringLiteral(",sSortNo=:asSortNo,sSortName=:asSortName");
        // A take-over changes only a company still in the pool (or already the user's).
        const QString where =
            mode == TakeOverMode
                ? QStringLiteral(" WHERE iID=:aiID AND (sResponPeople=:asPool OR sResponPeople=:asUser)")
                : QStringLiteral(" WHERE iID=:aiID");
        q.SQL = head + set + where;
    }
    q.param(u"aiID") = id;
    switch (mode) {
        case TakeOverMode:
            q.param(u"asResponPeople") = m_dm.CurrentUserName;
            q.param(u"asWritePeople") = m_dm.CurrentUserName;
            q.param(u"asPool") = companypool::poolMarker();
            q.param(u"asUser") = m_dm.CurrentUserName;
            if (!categoryCode.isEmpty()) {
                q.param(u"asSortNo") = categoryCode;
                q.param(u"asSortName") = categoryName;
            }
            break;
        case ReleaseMode:
            q.param(u"asResponPeople") = companypool::poolMarker();
            q.param(u"asWritePeople") = companypool::poolMarker();
            break;
        default:
            q.param(u"adReserve1") = m_nextContact;
            break;
    }
    try {
        q.ExecSQL();
    } catch (const WireError&) {
        q.Close();
        return Update::Failed;
    }
    return q.RowsAffected() > 0 ? Update::Done : Update::NotInPool;
}

QList<QTreeWidgetItem*> TFmMyCustShare::TakeOver() {
    QString code, name;
    if (CHB_ZY_sSortName->isChecked()) {
        const QString item = Cbb_sSortName_CustShare->currentText();
        code = item.section(u'|', 0, 0);
        name = item.section(u'|', 1);
    }
    QList<QTreeWidgetItem*> taken;
    QStringList others;
    bool failed = false;
    ui::BusyCursor busy;
    for (QTreeWidgetItem* row : checkedCompanies(*LV_CustShare)) {
        switch (UpdateCompany(companypool::itemId(*row), code, TakeOverMode, name)) {
            case Update::Done:
                if (!code.isEmpty()) row->setText(1, name);
                row->setText(2, m_dm.CurrentUserName);
                row->setIcon(0, SharedImages::icon(TakenImage));
                taken << row;
                break;
            case Update::NotInPool:
                others << row->text(0);
                break;
            case Update::Failed:
                failed = true;
                break;
        }
    }
    if (failed) ui::Dialogs::show(this, customers::msg::PoolUpdateFailed);
    if (!others.isEmpty())
        ui::Dialogs::show(this, customers::msg::PoolTakenByOther, {others.join(QStringLiteral("、"))});
    return taken;
}

int TFmMyCustShare::setNextContact(const QList<QTreeWidgetItem*>& rows, const QDate& date) {
    m_nextContact = date;
    int done = 0;
    bool failed = false;
    for (QTreeWidgetItem* row : rows) {
        if (UpdateCompany(companypool::itemId(*row), QString(), NextContactMode, QString()) == Update::Done) {
            row->setIcon(0, SharedImages::icon(ScheduledImage));
            ++done;
        } else {
            failed = true;
        }
    }
    m_nextContact = m_dm.helpers().today();
    if (failed) ui::Dialogs::show(this, customers::msg::PoolUpdateFailed);
    return done;
}

void TFmMyCustShare::ScheduleTomorrow() {
    const QList<QTreeWidgetItem*> taken = TakeOver();
    ui::BusyCursor busy;
    setNextContact(taken, m_dm.helpers().today().addDays(1));
}

void TFmMyCustShare::ContactNow() {
    const QList<QTreeWidgetItem*> taken = TakeOver();
    {
        ui::BusyCursor busy;
        setNextContact(taken, m_dm.helpers().today());
    }
    if (!taken.isEmpty()) openOwnList();
}

void TFmMyCustShare::openOwnList() {
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, TableCode, -1, QString(), QString(), 0, 0, 1,
                    1);
    accept();
}

void TFmMyCustShare::SearchPool() {
    if (Edt_Search->text().trimmed().isEmpty()) {
        ui::Dialogs::show(this, customers::msg::PoolNeedSearch);
        return;
    }
    Memo_ComInof->hide();
    PageEnd = PageSize;
    LoadPage(*LV_CustShare, -41);
}

void TFmMyCustShare::RefreshPool() {
    Memo_ComInof->hide();
    PageEnd = PageSize;
    LoadPage(*LV_CustShare, -4);
}

void TFmMyCustShare::RefreshOwn() {
    PageEnd = PageSize;
    LoadPage(*LV_KS_CustList, m_ownView);
}

void TFmMyCustShare::SetOwnView(int view) {
    m_ownView = view;
    LV_KS_CustList->setProperty("Tag", view);
    RefreshOwn();
}

void TFmMyCustShare::ScheduleContact(int days) {
    ui::BusyCursor busy;
    setNextContact(checkedCompanies(*LV_KS_CustList), m_dm.helpers().today().addDays(days));
}

void TFmMyCustShare::ContactOwnNow() {
    const QList<QTreeWidgetItem*> rows = checkedCompanies(*LV_KS_CustList);
    {
        ui::BusyCursor busy;
        setNextContact(rows, m_dm.helpers().today());
    }
    if (!rows.isEmpty()) openOwnList();
}

void TFmMyCustShare::ReleaseOwn() {
    int released = 0;
    bool failed = false;
    {
        ui::BusyCursor busy;
        for (QTreeWidgetItem* row : checkedCompanies(*LV_KS_CustList)) {
            if (UpdateCompany(companypool::itemId(*row), QString(), ReleaseMode, QString()) == Update::Done) {
                row->setText(2, companypool::poolMarker());
                row->setIcon(0, SharedImages::icon(ReleasedImage));
                ++released;
            } else {
                failed = true;
            }
        }
    }
    if (failed) ui::Dialogs::show(this, customers::msg::PoolUpdateFailed);
    if (released == 0) return;
    PageControl1->setCurrentWidget(TabSShare);
    RefreshPool();
}

void TFmMyCustShare::reloadActive() {
    if (PageControl1->currentWidget() == TabSShare)
        LoadPage(*LV_CustShare, -4);
    else
        LoadPage(*LV_KS_CustList, m_ownView);
}

void TFmMyCustShare::NextPage() {
    PageEnd += PageSize;
    reloadActive();
    Btn_PriorPage->setEnabled(true);
}

void TFmMyCustShare::PriorPage() {
    if (PageEnd <= PageSize) {
        Btn_PriorPage->setEnabled(false);
        Btn_NextPage->setEnabled(true);
        return;
    }
    PageEnd -= PageSize;
    reloadActive();
}

void TFmMyCustShare::ShowCompanyInfo(qint64 id) {
    TClientQuery& q = m_dm.query(9);
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM ") + TableName + QStringLiteral(" WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen()) return;
    if (!q.Eof()) {
        const auto text = [&q](const char16_t* column) { return q.field(QStringView(column)).asString(); };
        const QStringList lines = {
            QString(),
            QStringLiteral(" 名  称：") + text(u"sName") + QStringLiteral("  [") + text(u"sSortName") + u']',
            QString(),
            QStringLiteral(" 联系人：") + text(u"sMainlm"),
            QString(),
            QStringLiteral(" 电  话：") + text(u"sPhone") + QStringLiteral("  传  真：") + text(u"sFax"),
            QString(),
            QStringLiteral(" 地  址：") + text(u"sAddress"),
        };
        Memo_ComInof->setPlainText(lines.join(u'\n'));
        Memo_ComInof->setVisible(true);
    }
    q.Close();
}

bool TFmMyCustShare::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LV_CustShare->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!LV_CustShare->itemAt(mouse->position().toPoint())) {
            Memo_ComInof->clear();
            Memo_ComInof->hide();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFmMyCustShare::storeCategoryChoice() {
    const companypool::PoolKind* kind = companypool::kindOf(TableCode);
    if (!kind) return;
    const int index = Cbb_sSortName_CustShare->currentIndex();
    if (!CHB_ZY_sSortName->isChecked())
        m_dm.WriteRegString(QLatin1String(kind->categoryKey), QString());
    else if (index > 0)
        m_dm.WriteRegString(QLatin1String(kind->categoryKey), QString::number(index));
}
