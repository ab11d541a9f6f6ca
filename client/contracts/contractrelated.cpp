#include "contractrelated.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <span>

#include "contractmessages.h"
#include "contractrecord.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "query/clientfield.h"
#include "query/tclientquery.h"
#include "tfmedittjcon.h"

namespace {

enum class RelatedValue { Text, Date, Money };

struct RelatedColumn {
    const char* caption;
    const char16_t* field;
    int width;
    RelatedValue shown = RelatedValue::Text;
};

constexpr RelatedColumn ProgressColumns[] = {
    {"状态", u"sHabitus", 55},   {"进展日期", u"dPlanDate", 75, RelatedValue::Date},
    {"进展阶段", u"sName", 312}, {"负责人", u"sResponsePeople", 80},
    {"审核", u"sJudge", 63},
};
constexpr RelatedColumn ChangeColumns[] = {
    {"状态", u"sHabitus", 55},          {"变更日期", u"dChangeDate", 75, RelatedValue::Date},
    {"变更主题", u"sName", 212},        {"变更原因", u"sChangeReason", 98},
    {"批准人", u"sResponsePeople", 80}, {"审核", u"sJudge", 65},
};
constexpr RelatedColumn SettlementColumns[] = {
    {"状态", u"sHabitus", 55},
    {"结算日期", u"dPayDate", 68, RelatedValue::Date},
    {"付款单位", u"sPaycompany", 124},
    {"收款单位", u"sGetMonCo", 124},
    {"支出金额", u"fPayMoney", 55, RelatedValue::Money},
    {"收到金额", u"fGetMoney", 55, RelatedValue::Money},
    {"负责人", u"sResponsePeople", 55},
    {"审核", u"sJudge", 50},
};
constexpr RelatedColumn ContactColumns[] = {
    {"状态", u"sHabitus", 68},   {"日期", u"dDate", 96, RelatedValue::Date},
    {"活动主题", u"sName", 150}, {"活动花费", u"fSpend", 65, RelatedValue::Money},
    {"方式", u"sType", 68},      {"业务员", u"performer", 68},
    {"活动地点", u"sadd", 130},
};

struct RelatedKindInfo {
    std::span<const RelatedColumn> columns;
    const char* page;
    const char* grid;
    const char* addButton;
    const char* editButton;
    const char* refreshButton;
    // The grid's pop-up menu and its items 新增, 编辑 and 刷新.
    const char* menu;
    const char* menuItems[3];
    // The record forms' modules (sales, purchase); the contact form serves both.
    int salesModule, purchaseModule;
    const char* salesTable;
    const char* purchaseTable;
};

constexpr int RelatedContactModule = 6019;

const RelatedKindInfo RelatedKinds[] = {
    {ProgressColumns,
     "Pnl_Progress",
     "DBGrd_Progress",
     "SBtn_ProgAdd",
     "SBtn_ProgMod",
     "SBtn_ProgRefresh",
     "PopMeu_Progress",
     {"NProg_New", "NProg_Mod", "NProg_Refresh"},
     7007,
     7018,
     "tjConProgress",
     "tjBuyConProgress"},
    {ChangeColumns,
     "Pnl_Change",
     "DBGrd_Change",
     "SBtn_ChanAdd",
     "SBtn_ChanMod",
     "SBtn_ChanRefresh",
     "PopMeu_Change",
     {"NChan_New", "NChan_Mod", "NChan_Refresh"},
     7006,
     7019,
     "tjConChange",
     "tjBuyConChange"},
    {SettlementColumns,
     "Pnl_Pay",
     "DBGrd_PayCheck",
     "SBtn_PayAdd",
     "SBtn_PayMod",
     "SBtn_PayRefresh",
     "PopMeu_PayCheck",
     {"NPay_New", "NPay_Mod", "NPay_Refresh"},
     7005,
     7017,
     "tjConPayCheck",
     "tjBuyConPayCheck"},
    {ContactColumns,
     "Pnl_Contacts",
     "DBGrd_Business",
     "SBtn_BusinNew",
     "SBtn_BusinEdit",
     "SBtn_BusinRefresh",
     "PopMeu_Business",
     {"MenuItem_businNew", "MenuItem_businEdit", "MenuItem_businRefresh"},
     RelatedContactModule,
     RelatedContactModule,
     "tlsalebusin",
     "tlsalebusin"},
};

QString relatedCell(const TClientQuery& q, const RelatedColumn& c) {
    if (!q.hasField(c.field)) return {};
    const ClientField v = q.field(c.field);
    switch (c.shown) {
        case RelatedValue::Date: {
            const QDateTime at = v.asDateTime();
            return at.isValid() && at.date() > QDate(1900, 1, 1) ? at.toString(QStringLiteral("yyyy-MM-dd"))
                                                                 : QString();
        }
        case RelatedValue::Money:
            return v.isNull() ? QString() : QString::number(v.asFloat(), 'f', 2);
        case RelatedValue::Text:
            break;
    }
    return v.asString().trimmed();
}

constexpr int RelatedCustomFieldCount = 10;

}  // namespace

ContractRelated::ContractRelated(TFmEdittjCon& form, TDM& dm)
    : QObject(&form),
      RelatedQuery(std::make_unique<TClientQuery>(dm.recordServices().pool)),
      m_form(form),
      m_dm(dm) {
    for (int k = 0; k < KindCount; ++k) makeList(Kind(k));
    makeCustomFields();
    connect(form.PageContract_Edit, &QTabWidget::currentChanged, this, &ContractRelated::tabChanged);
}

ContractRelated::~ContractRelated() = default;

void ContractRelated::makeList(Kind kind) {
    const RelatedKindInfo& info = RelatedKinds[kind];
    auto* page = m_form.findChild<QWidget*>(QString::fromLatin1(info.page));
    QWidget* host = page;
    if (kind == Settlement) {
        // The list and its buttons make way for a notice when the user may not see settlements.
        Pnl_PayList = new QWidget(page);
        Pnl_PayList->setObjectName(QStringLiteral("Pnl_PayList"));
        auto* own = new QHBoxLayout(Pnl_PayList);
        own->setContentsMargins(0, 0, 0, 0);
        host = Pnl_PayList;
    }
    QStringList captions;
    QList<int> widths;
    for (const RelatedColumn& c : info.columns) {
        captions << QString::fromUtf8(c.caption);
        widths << c.width;
    }
    QTreeWidget* grid = FormWidgets::reportList(info.grid, captions, widths, host);
    grid->setAlternatingRowColors(true);
    QPalette shaded = grid->palette();
    shaded.setColor(QPalette::Base, Qt::white);
    shaded.setColor(QPalette::AlternateBase, QColor(0xEE, 0xEE, 0xEE));
    shaded.setColor(QPalette::Text, Qt::black);
    grid->setPalette(shaded);
    m_lists[kind] = grid;
    m_add[kind] = FormWidgets::button(info.addButton, "增加", host);
    m_edit[kind] = FormWidgets::button(info.editButton, "编辑", host);
    QPushButton* refresh = FormWidgets::button(info.refreshButton, "刷新", host);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_add[kind], m_edit[kind], refresh}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* fill = kind == Settlement ? qobject_cast<QBoxLayout*>(Pnl_PayList->layout()) : new QHBoxLayout;
    fill->addWidget(grid, 1);
    fill->addLayout(buttons);
    auto* outer = qobject_cast<QBoxLayout*>(page->layout());
    while (QLayoutItem* item = outer->takeAt(0)) delete item;
    if (kind == Settlement) {
        outer->addWidget(Pnl_PayList, 1);
        Lbl_NoPayRight = FormWidgets::label("Lbl_NoPayRight", "您没有被授权管理合同结算", page);
        Lbl_NoPayRight->hide();
        outer->addWidget(Lbl_NoPayRight);
    } else {
        outer->addLayout(fill, 1);
    }

    connect(m_add[kind], &QPushButton::clicked, this, [this, kind] { AddClick(kind); });
    connect(m_edit[kind], &QPushButton::clicked, this, [this, kind] { EditClick(kind); });
    connect(grid, &QTreeWidget::itemDoubleClicked, this, [this, kind] { EditClick(kind); });
    connect(refresh, &QPushButton::clicked, this, [this, kind] { RefreshClick(kind); });

    // The same three commands by the right mouse button on the grid.
    auto* menu = new QMenu(grid);
    menu->setObjectName(QLatin1String(info.menu));
    const std::pair<const char*, std::function<void()>> items[] = {
        {"新增", [this, kind] { AddClick(kind); }},
        {"编辑", [this, kind] { EditClick(kind); }},
        {"刷新", [this, kind] { RefreshClick(kind); }},
    };
    for (size_t i = 0; i < std::size(items); ++i) {
        QAction* a = menu->addAction(QString::fromUtf8(items[i].first));
        a->setObjectName(QLatin1String(info.menuItems[i]));
        connect(a, &QAction::triggered, this, items[i].second);
    }
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, menu,
            [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
}

void ContractRelated::makeCustomFields() {
    auto* page = m_form.findChild<QWidget*>(QStringLiteral("Pnl_Custom"));
    BBtn_SelfField = FormWidgets::button("BBtn_SelfField", "修改自定义标题", page);
    SpeedButton2 = FormWidgets::button("SpeedButton2", "...", page);
    SpeedButton2->setFixedWidth(28);
    if (auto* outer = qobject_cast<QBoxLayout*>(page->layout())) {
        auto* row = new QHBoxLayout;
        row->addWidget(FormWidgets::label("Lbl_SelfList", "自定义项目选项：", page));
        row->addWidget(SpeedButton2);
        row->addStretch(1);
        row->addWidget(BBtn_SelfField);
        outer->addLayout(row);
    }
    connect(BBtn_SelfField, &QPushButton::clicked, this, &ContractRelated::BBtn_SelfFieldClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &ContractRelated::SpeedButton2Click);
    for (int i = 1; i <= RelatedCustomFieldCount; ++i)
        if (auto* combo = m_form.editor<QComboBox>(QStringLiteral("sSelf%1").arg(i)))
            combo->installEventFilter(this);
}

bool ContractRelated::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->count() == 0) {
            // The list is read when a combo is first used; what the user typed stays.
            const QString typed = combo->currentText();
            QString ignored;
            m_dm.dmNormal().FillBaseInfoCombo(*combo, m_form.TableCode(), m_form.CustomListType(), 0, false,
                                              ignored);
            combo->setEditText(typed);
        }
    return QObject::eventFilter(watched, event);
}

void ContractRelated::tabChanged(int index) {
    QWidget* shown = m_form.PageContract_Edit->widget(index);
    if (!shown) return;
    if (shown->objectName() == u"Pnl_Custom") {
        ApplyCaptions();
        return;
    }
    for (int k = 0; k < KindCount; ++k)
        if (shown->objectName() == QLatin1String(RelatedKinds[k].page)) {
            if (k != Settlement || m_settles) LoadList(Kind(k));
            return;
        }
}

bool ContractRelated::LoadList(Kind kind) {
    QTreeWidget* grid = m_lists[kind];
    grid->clear();
    const qint64 id = m_form.recordTag();
    TClientQuery& q = *RelatedQuery;
    q.Close();
    if (id <= 0) return true;
    const RelatedKindInfo& info = RelatedKinds[kind];
    const QString code = QString::number(m_form.TableCode());
    q.SQL = QStringLiteral("SELECT * FROM %1 WHERE iFk%2=:aiFk%2")
                .arg(QLatin1String(m_form.sales() ? info.salesTable : info.purchaseTable), code);
    q.param(QString(u"aiFk" + code)) = id;
    // Only the settlements say that they could not be read; the other lists stay empty.
    const bool read =
        kind == Settlement ? q.tryOpen(contracts::msg::ContractFiguresFailed, &m_form) : q.tryOpen();
    if (!read) return false;
    QList<QTreeWidgetItem*> items;
    for (; !q.Eof(); q.Next()) {
        QStringList texts;
        for (const RelatedColumn& c : info.columns) texts << relatedCell(q, c);
        auto* item = new QTreeWidgetItem(texts);
        item->setData(0, Qt::UserRole, q.field(u"iID").asInteger());
        items << item;
    }
    grid->addTopLevelItems(items);
    if (!items.isEmpty()) grid->setCurrentItem(items.first());
    return true;
}

qint64 ContractRelated::currentId(Kind kind) const {
    const QTreeWidgetItem* item = m_lists[kind]->currentItem();
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

void ContractRelated::AddClick(Kind kind) {
    if (m_form.recordTag() <= 0) {
        ui::Dialogs::show(&m_form, contracts::msg::ContractNotSaved);
        return;
    }
    open(kind, 0);
}

void ContractRelated::EditClick(Kind kind) {
    // A list nobody read yet has no row to edit; an empty one opens a new record.
    if (m_form.recordTag() <= 0) return;
    open(kind, currentId(kind));
}

void ContractRelated::RefreshClick(Kind kind) {
    if (kind == Settlement && !m_settles) return;
    LoadList(kind);
    if (kind == Settlement || kind == Contact) m_form.RecalcGrossProfit();
}

void ContractRelated::open(Kind kind, qint64 recordId) {
    const RelatedKindInfo& info = RelatedKinds[kind];
    if (kind == Contact) {
        // The contact form links a record opened from a contract to it.
        m_dm.OpenModule(int(m_form.recordTag()), m_dm.CurrentUserId, m_dm.CurrentUserName,
                        RelatedContactModule, int(qMax<qint64>(0, recordId)), QString(), QString(),
                        m_form.TableCode(), 0, 1, 0);
    } else {
        ContractRecordForm::openFromContract(
            m_dm, m_form, m_form.sales() ? info.salesModule : info.purchaseModule, recordId);
    }
    LoadList(kind);
    if (kind == Settlement || kind == Contact) m_form.RecalcGrossProfit();
}

void ContractRelated::setSettlementsAllowed(bool allowed) {
    m_settles = allowed;
    Pnl_PayList->setVisible(allowed);
    Lbl_NoPayRight->setVisible(!allowed);
}

void ContractRelated::ApplyCaptions() {
    m_dm.ApplyCustomFieldCaptions(m_form.TableCode(), m_form, 1);
}

void ContractRelated::BBtn_SelfFieldClick() {
    m_dm.EditCustomFieldCaptions(m_form.TableCode(), m_form, RelatedCustomFieldCount);
}

void ContractRelated::SpeedButton2Click() {
    auto* first = m_form.editor<QComboBox>(u"sSelf1");
    if (!first) return;
    QString ignored;
    m_dm.dmNormal().FillBaseInfoCombo(*first, m_form.TableCode(), m_form.CustomListType(), 2, false, ignored);
}
