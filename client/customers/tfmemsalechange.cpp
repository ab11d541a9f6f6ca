#include "tfmemsalechange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "companypool.h"
#include "dm/tdm.h"
#include "media/sharedimages.h"
#include "query/clientbatch.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "registry/windowregistry.h"
#include "salesmanmessages.h"
#include "wireerror.h"

namespace {

// The picture of a company in the shared pool.
constexpr int PoolImage = 14;

// The user list of the quick assignment: takes drops from the company list only.
class UserDropList : public QTreeWidget {
public:
    UserDropList(QWidget* source, std::function<void(const QPoint&)> dropped)
        : m_source(source), m_dropped(std::move(dropped)) {
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DropOnly);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (e->source() == m_source)
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* e) override {
        if (e->source() == m_source)
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dropEvent(QDropEvent* e) override {
        if (e->source() != m_source) {
            e->ignore();
            return;
        }
        e->acceptProposedAction();
        m_dropped(e->position().toPoint());
    }

private:
    QWidget* m_source;
    std::function<void(const QPoint&)> m_dropped;
};

QTreeWidget* companyList(const QStringList& headers, const char* name) {
    auto* list = new QTreeWidget;
    list->setObjectName(QLatin1String(name));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setAlternatingRowColors(true);
    list->header()->resizeSection(0, 220);
    return list;
}

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    return b;
}

QCheckBox* checkBox(const char* name, const QString& caption) {
    auto* b = new QCheckBox(caption);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit* readOnlyEdit(const char* name) {
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

QToolButton* filterButton(const char* name, const QString& caption) {
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(110);
    // The chosen filter in black on light, the others in white on the bar's blue.
    b->setStyleSheet(
        QStringLiteral("QToolButton{color:white;background:#3f74b0;border:none;padding:4px 8px;}"
                       "QToolButton:checked{color:black;background:#eef4fb;}"));
    return b;
}

QList<QTreeWidgetItem*> checkedItems(QTreeWidget& list) {
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->checkState(0) == Qt::Checked) items << list.topLevelItem(i);
    return items;
}

}  // namespace

bool TFMEmsalechange::mayOpen(TDM& dm, int tableCode, QWidget* parent) {
    return dm.HasRight(dm.GetModuleRights(tableCode), 12, 0, parent);
}

TFMEmsalechange::TFMEmsalechange(TDM& dm, const ModuleContext& context, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FMEmsalechange"));
    TableCode = context.tableCode;
    Companies = TdmNormal::companiesOf(context);
    if (const companypool::PoolKind* kind = companypool::kindOf(TableCode))
        TableName = QLatin1String(kind->table);
    m_steps1 = {QStringLiteral("选择客户"), QStringLiteral("选变更人员"), QStringLiteral("保存变更"),
                QStringLiteral("变更完毕")};
    m_steps3 = {QStringLiteral("选离职人员"), QStringLiteral("选择接手人"), QStringLiteral("执行交接"),
                QStringLiteral("交接完毕")};
    build();
    // Creation sets -2; the opener's value replaces it.
    m_viewCode = context.startView.value_or(-2);
    LV_KS_CustList->setProperty("Tag", m_viewCode);
}

TFMEmsalechange::~TFMEmsalechange() = default;

void TFMEmsalechange::build() {
    setWindowTitle(QStringLiteral("客户资源调度-业务员变更"));
    resize(860, 560);
    auto* root = new QVBoxLayout(this);
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(PageControl1);

    // Reassignment.
    TabSheet1_ywybg = new QWidget;
    TabSheet1_ywybg->setObjectName(QStringLiteral("TabSheet1_ywybg"));
    {
        auto* lay = new QVBoxLayout(TabSheet1_ywybg);
        Lbl_Steps1 = new QLabel;
        Lbl_Steps1->setObjectName(QStringLiteral("Lbl_Steps1"));
        lay->addWidget(Lbl_Steps1);
        auto* body = new QHBoxLayout;
        lay->addLayout(body, 1);
        auto* left = new QVBoxLayout;
        body->addLayout(left, 3);
        LV_Cust = companyList({QStringLiteral("名称(打钩选中)")}, "LV_Cust");
        left->addWidget(LV_Cust, 1);
        auto* listButtons = new QHBoxLayout;
        Btn_SelCust = button("Btn_SelCust", QStringLiteral("选择客户"));
        Btn_MultiSearch = button("Btn_MultiSearch", QStringLiteral("用组合查询来选择客户"));
        Btn_ClearList = button("Btn_ClearList", QStringLiteral("清空列表"));
        listButtons->addWidget(Btn_SelCust);
        listButtons->addWidget(Btn_MultiSearch);
        listButtons->addWidget(Btn_ClearList);
        listButtons->addStretch();
        left->addLayout(listButtons);

        auto* right = new QGridLayout;
        body->addLayout(right, 2);
        CHb_ChangeEm = checkBox("CHb_ChangeEm", QStringLiteral("变更业务员"));
        Edt_Em = readOnlyEdit("Edt_Em");
        Btn_SelEm = new QToolButton;
        Btn_SelEm->setObjectName(QStringLiteral("Btn_SelEm"));
        Btn_SelEm->setText(QStringLiteral("..."));
        Btn_SelEm->setToolTip(QStringLiteral("选择变更的业务员"));
        CHB_ChangeLMEMS = checkBox("CHB_ChangeLMEMS", QStringLiteral("同时变更该客户的联系人的业务员信息"));
        CHB_ChangeLMEMS->setChecked(true);
        Chb_ChangWriter = checkBox("Chb_ChangWriter", QStringLiteral("变更客服"));
        Edt_sWritePeople = readOnlyEdit("Edt_sWritePeople");
        Btn_SelWriter = new QToolButton;
        Btn_SelWriter->setObjectName(QStringLiteral("Btn_SelWriter"));
        Btn_SelWriter->setText(QStringLiteral("..."));
        Btn_SelWriter->setToolTip(QStringLiteral("选择变更的客服人员"));
        right->addWidget(CHb_ChangeEm, 0, 0);
        right->addWidget(Btn_SelEm, 0, 2);
        right->addWidget(Edt_Em, 1, 0, 1, 3);
        right->addWidget(CHB_ChangeLMEMS, 2, 0, 1, 3);
        right->addWidget(Chb_ChangWriter, 3, 0);
        right->addWidget(Btn_SelWriter, 3, 2);
        right->addWidget(Edt_sWritePeople, 4, 0, 1, 3);
        right->setRowStretch(5, 1);
        Btn_SaveChange = button("Btn_SaveChange", QStringLiteral("保存变更"));
        Btn_ReleaseCust = button("Btn_ReleaseCust", QStringLiteral("释放到共享池"));
        Btn_ReleaseCust->setVisible(false);
        right->addWidget(Btn_SaveChange, 6, 0, 1, 3);
        right->addWidget(Btn_ReleaseCust, 7, 0, 1, 3);
        Edt_Em->setVisible(false);
        CHB_ChangeLMEMS->setVisible(false);
        Edt_sWritePeople->setVisible(false);
    }
    PageControl1->addTab(TabSheet1_ywybg, QStringLiteral("客户业务员变更"));

    // Quick assignment.
    TabSheet_KsFP = new QWidget;
    TabSheet_KsFP->setObjectName(QStringLiteral("TabSheet_KsFP"));
    {
        auto* lay = new QVBoxLayout(TabSheet_KsFP);
        auto* filters = new QHBoxLayout;
        Btn_KS_NoEm = filterButton("Btn_KS_NoEm", QStringLiteral("未分配业务员的"));
        Btn_KS_NoContact = filterButton("Btn_KS_NoContact", QStringLiteral("未联系过的"));
        Btn_KS_Overdue = filterButton("Btn_KS_Overdue", QStringLiteral("已过保护期"));
        Btn_KS_Shared = filterButton("Btn_KS_Shared", QStringLiteral("团队共享的"));
        for (QToolButton* b : {Btn_KS_NoEm, Btn_KS_NoContact, Btn_KS_Overdue, Btn_KS_Shared})
            filters->addWidget(b);
        SEdt_KS_baohuqi = new QSpinBox;
        SEdt_KS_baohuqi->setObjectName(QStringLiteral("SEdt_KS_baohuqi"));
        SEdt_KS_baohuqi->setRange(1, 1000);
        SEdt_KS_baohuqi->setValue(30);
        Lbl_KS_baohuqi = new QLabel(QStringLiteral("天未联系就过保护期)"));
        Lbl_KS_baohuqi->setObjectName(QStringLiteral("Lbl_KS_baohuqi"));
        filters->addSpacing(12);
        // "(        天未联系就过保护期)": the spin edit stands in the label's blank.
        Lbl_KS_baohuqiOpen = new QLabel(QStringLiteral("("));
        filters->addWidget(Lbl_KS_baohuqiOpen);
        filters->addWidget(SEdt_KS_baohuqi);
        filters->addWidget(Lbl_KS_baohuqi);
        filters->addStretch();
        lay->addLayout(filters);
        auto* body = new QHBoxLayout;
        lay->addLayout(body, 1);
        auto* left = new QVBoxLayout;
        body->addLayout(left, 4);
        LV_KS_CustList = companyList(companypool::listHeaders(), "LV_KS_CustList");
        LV_KS_CustList->setSelectionMode(QAbstractItemView::ExtendedSelection);
        LV_KS_CustList->setDragEnabled(true);
        LV_KS_CustList->setDragDropMode(QAbstractItemView::DragOnly);
        left->addWidget(LV_KS_CustList, 1);
        auto* row = new QHBoxLayout;
        Lbl_KS_Count = new QLabel;
        Lbl_KS_Count->setObjectName(QStringLiteral("Lbl_KS_Count"));
        Btn_KS_Refresh = button("Btn_KS_Refresh", QStringLiteral("刷新显示"));
        Btn_KS_SelAll = button("Btn_KS_SelAll", QStringLiteral("全选"));
        Btn_KS_Invert = button("Btn_KS_Invert", QStringLiteral("反选"));
        Btn_KS_Release = button("Btn_KS_Release", QStringLiteral("释放到共享池"));
        row->addWidget(Lbl_KS_Count);
        row->addStretch();
        for (QPushButton* b : {Btn_KS_SelAll, Btn_KS_Invert, Btn_KS_Release, Btn_KS_Refresh})
            row->addWidget(b);
        left->addLayout(row);
        auto* right = new QVBoxLayout;
        body->addLayout(right, 1);
        Lbl_KS_User = new QLabel(QStringLiteral("拖到接手人上"));
        Lbl_KS_User->setObjectName(QStringLiteral("Lbl_KS_User"));
        right->addWidget(Lbl_KS_User);
        LV_KS_Emsales = new UserDropList(LV_KS_CustList, [this](const QPoint& p) { DropAt(p); });
        LV_KS_Emsales->setObjectName(QStringLiteral("LV_KS_Emsales"));
        LV_KS_Emsales->setHeaderLabels({QStringLiteral("人员")});
        LV_KS_Emsales->setRootIsDecorated(false);
        right->addWidget(LV_KS_Emsales, 1);
        CHB_KS_AllUsers = checkBox("CHB_KS_AllUsers", QStringLiteral("显示所有用户"));
        right->addWidget(CHB_KS_AllUsers);
    }
    PageControl1->addTab(TabSheet_KsFP, QStringLiteral("客户快速分配"));

    // Hand-over.
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    {
        auto* stack = new QGridLayout(TabSheet3);
        auto* page = new QWidget;
        auto* lay = new QVBoxLayout(page);
        Lbl_Steps3 = new QLabel;
        Lbl_Steps3->setObjectName(QStringLiteral("Lbl_Steps3"));
        lay->addWidget(Lbl_Steps3);
        auto* grid = new QGridLayout;
        Btn_YWJJ_Lzry = button("Btn_YWJJ_Lzry", QStringLiteral("选择离职人员"));
        Edit_YWJJ_Lzry = readOnlyEdit("Edit_YWJJ_Lzry");
        Btn_YWJJ_JSywy = button("Btn_YWJJ_JSywy", QStringLiteral("选择接手人"));
        Edit_YWJJ_JSywy = readOnlyEdit("Edit_YWJJ_JSywy");
        Chb_YWJJ_JSywy = checkBox("Chb_YWJJ_JSywy", QStringLiteral("变更业务人员"));
        Chb_YWJJ_JSkfy = checkBox("Chb_YWJJ_JSkfy", QStringLiteral("变更客服人员"));
        Chb_YWJJ_JSywy->setChecked(true);
        Chb_YWJJ_JSkfy->setChecked(true);
        Btn_YWJJ_Exec = button("Btn_YWJJ_Exec", QStringLiteral("执行交接"));
        Btn_YWJJ_Release = button("Btn_YWJJ_Release", QStringLiteral("释放到共享池"));
        Btn_YWJJ_Release->setIcon(SharedImages::icon(PoolImage));
        Btn_YWJJ_Release->setVisible(false);
        grid->addWidget(Btn_YWJJ_Lzry, 0, 0);
        grid->addWidget(Edit_YWJJ_Lzry, 0, 1);
        grid->addWidget(Btn_YWJJ_JSywy, 1, 0);
        grid->addWidget(Edit_YWJJ_JSywy, 1, 1);
        grid->addWidget(Chb_YWJJ_JSywy, 2, 0);
        grid->addWidget(Chb_YWJJ_JSkfy, 2, 1);
        grid->addWidget(Btn_YWJJ_Exec, 3, 0);
        grid->addWidget(Btn_YWJJ_Release, 3, 1);
        grid->setColumnStretch(2, 1);
        lay->addLayout(grid);
        lay->addStretch();
        Edit_YWJJ_Lzry->setVisible(false);
        Edit_YWJJ_JSywy->setVisible(false);
        PNL_LZJJ_ok = new QFrame;
        PNL_LZJJ_ok->setObjectName(QStringLiteral("PNL_LZJJ_ok"));
        PNL_LZJJ_ok->setAutoFillBackground(true);
        PNL_LZJJ_ok->setFrameShape(QFrame::StyledPanel);
        auto* ok = new QVBoxLayout(PNL_LZJJ_ok);
        auto* done = new QLabel(QStringLiteral("交接顺利完成"));
        done->setAlignment(Qt::AlignCenter);
        QFont big = done->font();
        big.setPointSize(big.pointSize() + 6);
        done->setFont(big);
        Btn_LZJJ_Back = button("Btn_LZJJ_Back", QStringLiteral("返回"));
        ok->addStretch();
        ok->addWidget(done);
        ok->addWidget(Btn_LZJJ_Back, 0, Qt::AlignCenter);
        ok->addStretch();
        PNL_LZJJ_ok->setVisible(false);
        stack->addWidget(page, 0, 0);
        stack->addWidget(PNL_LZJJ_ok, 0, 0);
    }
    PageControl1->addTab(TabSheet3, QStringLiteral("业务员离职交接"));

    // Pool.
    TabSShare = new QWidget;
    TabSShare->setObjectName(QStringLiteral("TabSShare"));
    {
        auto* lay = new QVBoxLayout(TabSShare);
        LV_CustShare = companyList(companypool::listHeaders(), "LV_CustShare");
        lay->addWidget(LV_CustShare, 1);
        auto* row = new QHBoxLayout;
        Lbl_Share_Count = new QLabel;
        Lbl_Share_Count->setObjectName(QStringLiteral("Lbl_Share_Count"));
        Btn_Share_Refresh = button("Btn_Share_Refresh", QStringLiteral("刷新显示"));
        row->addWidget(Lbl_Share_Count);
        row->addStretch();
        row->addWidget(Btn_Share_Refresh);
        lay->addLayout(row);
    }
    PageControl1->addTab(TabSShare, QStringLiteral("团队共享池"));

    Cbb_sSortName = new QComboBox(this);
    Cbb_sSortName->setObjectName(QStringLiteral("Cbb_sSortName"));
    Cbb_sSortName->setVisible(false);

    // Reassignment.
    connect(Btn_SelCust, &QPushButton::clicked, this, [this] { PickCompanies(); });
    connect(Btn_MultiSearch, &QPushButton::clicked, this, [this] { SearchCompanies(); });
    connect(Btn_ClearList, &QPushButton::clicked, LV_Cust, &QTreeWidget::clear);
    connect(Btn_SelEm, &QToolButton::clicked, this, [this] { PickSalesperson(); });
    connect(Btn_SelWriter, &QToolButton::clicked, this, [this] { PickWriter(); });
    // clicked comes from the user only: a box the picker ticks does not open the picker again.
    connect(CHb_ChangeEm, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            PickSalesperson();
        else
            Edt_Em->clear();
    });
    connect(Chb_ChangWriter, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            PickWriter();
        else
            Edt_sWritePeople->clear();
    });
    connect(CHb_ChangeEm, &QCheckBox::toggled, this, [this](bool on) {
        Edt_Em->setVisible(on);
        CHB_ChangeLMEMS->setVisible(on);
    });
    connect(Chb_ChangWriter, &QCheckBox::toggled, Edt_sWritePeople, &QWidget::setVisible);
    connect(Btn_SaveChange, &QPushButton::clicked, this, [this] { SaveChanges(); });
    connect(Btn_ReleaseCust, &QPushButton::clicked, this, [this] { ReleaseChecked(); });
    // Quick assignment.
    connect(Btn_KS_NoEm, &QToolButton::clicked, this, [this] { ChooseView(-2); });
    connect(Btn_KS_NoContact, &QToolButton::clicked, this, [this] { ChooseView(-1); });
    connect(Btn_KS_Overdue, &QToolButton::clicked, this, [this] { ChooseView(-3); });
    connect(Btn_KS_Shared, &QToolButton::clicked, this, [this] { ChooseView(-4); });
    connect(Btn_KS_Refresh, &QPushButton::clicked, this, [this] { RefreshQuick(); });
    connect(CHB_KS_AllUsers, &QCheckBox::toggled, this,
            [this](bool all) { LoadUserList(*LV_KS_Emsales, all); });
    connect(SEdt_KS_baohuqi, &QSpinBox::valueChanged, this, [this] {
        const companypool::PoolKind* kind = companypool::kindOf(TableCode);
        if (m_prepared && kind && *kind->protectionKey)
            m_dm.WriteRegString(QLatin1String(kind->protectionKey), SEdt_KS_baohuqi->text());
    });
    connect(Btn_KS_SelAll, &QPushButton::clicked, LV_KS_CustList, &QTreeWidget::selectAll);
    connect(Btn_KS_Invert, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < LV_KS_CustList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = LV_KS_CustList->topLevelItem(i);
            item->setSelected(!item->isSelected());
        }
    });
    connect(Btn_KS_Release, &QPushButton::clicked, this, [this] { ReleaseSelected(); });
    // Hand-over.
    connect(Btn_YWJJ_Lzry, &QPushButton::clicked, this, [this] { PickLeaving(); });
    connect(Btn_YWJJ_JSywy, &QPushButton::clicked, this, [this] { PickSuccessor(); });
    connect(Btn_YWJJ_Exec, &QPushButton::clicked, this, [this] { HandOver(); });
    connect(Btn_YWJJ_Release, &QPushButton::clicked, this, [this] { ReleaseLeaving(); });
    connect(Btn_LZJJ_Back, &QPushButton::clicked, this, [this] {
        PNL_LZJJ_ok->setVisible(false);
        setStep(*Lbl_Steps3, m_steps3, 0);
    });
    // Pool.
    connect(Btn_Share_Refresh, &QPushButton::clicked, this, [this] { RefreshPool(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_tabActions) enterTab(index);
    });
}

void TFMEmsalechange::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_prepared) prepare();
}

void TFMEmsalechange::prepare() {
    m_tabActions = false;
    PageControl1->setCurrentWidget(TabSheet1_ywybg);
    setStep(*Lbl_Steps1, m_steps1, 0);
    setStep(*Lbl_Steps3, m_steps3, 0);
    const bool customers = TableCode == 6061, dealers = TableCode == 6066;
    if (customers) {
        setWindowTitle(QStringLiteral("客户资源调度-业务人员变更"));
        PageControl1->setTabText(PageControl1->indexOf(TabSheet1_ywybg), QStringLiteral("客户业务员变更"));
        PageControl1->setTabText(PageControl1->indexOf(TabSheet_KsFP), QStringLiteral("客户快速分配"));
        Btn_YWJJ_Exec->setText(QStringLiteral("执行客户交接"));
        Btn_MultiSearch->setText(QStringLiteral("用组合查询来选择客户"));
        Btn_SelCust->setText(QStringLiteral("选择客户"));
    } else if (dealers) {
        setWindowTitle(QStringLiteral("经销商资源调度-业务人员变更"));
        PageControl1->setTabText(PageControl1->indexOf(TabSheet1_ywybg), QStringLiteral("经销商业务员变更"));
        PageControl1->setTabText(PageControl1->indexOf(TabSheet_KsFP), QStringLiteral("经销商快速分配"));
        Btn_YWJJ_Exec->setText(QStringLiteral("执行交接"));
        Btn_MultiSearch->setText(QStringLiteral("用组合查询来选择经销商"));
        Btn_SelCust->setText(QStringLiteral("选择经销商"));
    } else {
        Btn_SelCust->setText(QStringLiteral("选择供应商"));
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_KsFP), false);
        PageControl1->setTabVisible(PageControl1->indexOf(TabSShare), false);
    }
    const companypool::PoolKind* kind = companypool::kindOf(TableCode);
    if (kind && *kind->protectionKey) {
        const QString stored = m_dm.ReadRegString(QLatin1String(kind->protectionKey));
        if (!stored.isEmpty()) SEdt_KS_baohuqi->setValue(companypool::storedDays(stored, 30));
    }
    const bool shareable = customers || dealers;
    Btn_ReleaseCust->setVisible(shareable);
    Btn_YWJJ_Release->setVisible(shareable);
    Btn_KS_Release->setVisible(shareable);

    // The granted category limits every company statement; the first item is the granted root.
    QString chosen;
    if (kind) m_dm.FillBaseInfoCombo(*Cbb_sSortName, TableCode, kind->categoryType, -6, false, chosen);
    if (Cbb_sSortName->count() > 0) {
        Cbb_sSortName->setCurrentIndex(0);
        CategoryPrefix = Cbb_sSortName->itemText(0).section(u'|', 0, 0);
        if (CategoryPrefix.isEmpty()) CategoryPrefix = QStringLiteral("DHFLIXYUFLIFX");
    }

    QList<qint64> listed;
    for (const TdmNormal::CompanyRef& c : Companies) {
        companypool::addCheckedCompany(*LV_Cust, c.id, c.name, 1);
        listed << c.id;
    }
    readOwners(listed);
    if (!Companies.isEmpty()) setStep(*Lbl_Steps1, m_steps1, 1);

    const int view = m_viewCode;
    if (customers && (view == -1 || view == -2 || view == -3)) {
        PageControl1->setCurrentWidget(TabSheet_KsFP);
        ChooseView(view);
        RefreshQuick();
    } else if (shareable && view == -4) {
        PageControl1->setCurrentWidget(TabSShare);
        LoadCompanyList(*LV_CustShare, -4);
        m_viewCode = -4;
        LV_KS_CustList->setProperty("Tag", -4);
        Btn_KS_Shared->setChecked(true);
        SEdt_KS_baohuqi->setVisible(false);
        Lbl_KS_baohuqi->setVisible(false);
        Lbl_KS_baohuqiOpen->setVisible(false);
        Btn_KS_Release->setVisible(false);
    }
    m_prepared = true;
    m_tabActions = true;
}

void TFMEmsalechange::setStep(QLabel& strip, const QStringList& steps, int current) {
    QStringList parts;
    for (int i = 0; i < steps.size(); ++i) {
        const QString number = QString::number(i + 1) + QStringLiteral(". ") + steps[i];
        parts << (i == current
                      ? QStringLiteral("<span style=\"background:#2f6fb5;color:white;\">&nbsp;") + number +
                            QStringLiteral("&nbsp;</span>")
                      : QStringLiteral("<span style=\"color:gray;\">") + number + QStringLiteral("</span>"));
    }
    strip.setText(parts.join(QStringLiteral(" &nbsp;&gt;&gt;&nbsp; ")));
    strip.setProperty("step", current);
}

void TFMEmsalechange::enterTab(int index) {
    QWidget* page = PageControl1->widget(index);
    if (page == TabSheet_KsFP)
        RefreshQuick();
    else if (page == TabSShare && LV_CustShare->topLevelItemCount() == 0)
        LoadCompanyList(*LV_CustShare, -4);
}

QDate TFMEmsalechange::protectionDate() const {
    return m_dm.helpers().today().addDays(-SEdt_KS_baohuqi->value());
}

QString TFMEmsalechange::categoryClause(const QString& column) const {
    if (CategoryPrefix.isEmpty()) return QString();
    return QStringLiteral(" AND (") + column + QStringLiteral(" LIKE :asCategoryPrefix) ");
}

void TFMEmsalechange::bindCategory(ClientParams& params) const {
    if (!CategoryPrefix.isEmpty()) params.byName(u"asCategoryPrefix") = QString(CategoryPrefix + u'%');
}

// ---- Reassignment ----

bool TFMEmsalechange::ReassignCompany(qint64 id, const QString& salesperson, int mode,
                                      const QString& writer) {
    const bool changeSales = mode == BothPeople || CHb_ChangeEm->isChecked();
    const bool changeWriter = mode == BothPeople || Chb_ChangWriter->isChecked();
    if (!changeSales && !changeWriter) return false;
    const companypool::PoolKind* kind = companypool::kindOf(TableCode);
    if (!kind) return false;
    QString set;
    if (changeSales) set = QStringLiteral("sResponPeople=:asResponPeople");
    if (changeWriter)
        set +=
            (set.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("sWritePeople=:asWritePeople");
    ClientBatch batch(m_dm.dmNormal().pool());
    // The people the window read of the company are still its own: another user's change since
    // is not overwritten unseen.
    m_holds.clear();
    if (const auto read = m_owners.constFind(id); read != m_owners.cend()) {
        QStringList held;
        QMap<QString, QVariant> params;
        if (changeSales) {
            held << QStringLiteral("TRIM(IIf(sResponPeople Is Null,'',sResponPeople))=:ahSales");
            params.insert(QStringLiteral("ahSales"), read->sales);
        }
        if (changeWriter) {
            held << QStringLiteral("TRIM(IIf(sWritePeople Is Null,'',sWritePeople))=:ahWriter");
            params.insert(QStringLiteral("ahWriter"), read->writer);
        }
        m_holds.add(batch, {.table = TableName,
                            .id = id,
                            .condition = u'(' + held.join(QStringLiteral(" AND ")) + u')',
                            .params = params,
                            .refusal = &customers::msg::EmsReassignMoved});
    }
    // A company deleted meanwhile changes no row: it is not reported as changed.
    ClientParams& company = batch.add(QStringLiteral("UPDATE ") + TableName + QStringLiteral(" SET ") + set +
                                          QStringLiteral(" WHERE iID=:aiID"),
                                      ClientBatch::MustChangeRow);
    if (changeSales) company.byName(u"asResponPeople") = salesperson;
    if (changeWriter) company.byName(u"asWritePeople") = writer;
    company.byName(u"aiID") = id;
    if (changeSales && CHB_ChangeLMEMS->isChecked()) {
        ClientParams& contacts = batch.add(QStringLiteral("UPDATE ") + QLatin1String(kind->contactTable) +
                                           QStringLiteral(" SET sReserve1=:asReserve1 WHERE ") +
                                           QLatin1String(kind->linkColumn) + QStringLiteral("=:aiID"));
        contacts.byName(u"asReserve1") = salesperson;
        contacts.byName(u"aiID") = id;
    }
    try {
        batch.Exec();
    } catch (const WireError& e) {
        if (m_holds.failed(e)) noteMoved(id);
        return false;
    }
    // Now the company's people as written.
    Owners& owners = m_owners[id];
    if (changeSales) owners.sales = salesperson.trimmed();
    if (changeWriter) owners.writer = writer.trimmed();
    return true;
}

void TFMEmsalechange::noteMoved(qint64 id) {
    // Read again: pressed once more, the change goes over what the user now sees.
    readOwners({id});
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT sName,sResponPeople,sWritePeople FROM ") + TableName +
            QStringLiteral(" WHERE iID=:aiID");
    q.param(u"aiID") = id;
    QString named = QString::number(id);
    try {
        q.Open();
        if (q.Eof()) return;  // deleted: an ordinary failure
        named = q.field(u"sName").asString().trimmed() + QStringLiteral("（业务员：") +
                q.field(u"sResponPeople").asString().trimmed() + QStringLiteral("，客服：") +
                q.field(u"sWritePeople").asString().trimmed() + QStringLiteral("）");
    } catch (const WireError&) {
    }
    m_moved << named;
}

void TFMEmsalechange::rememberOwners(const TClientQuery& row) {
    m_owners.insert(row.field(u"iID").asInteger(), {row.field(u"sResponPeople").asString().trimmed(),
                                                    row.field(u"sWritePeople").asString().trimmed()});
}

void TFMEmsalechange::readOwners(const QList<qint64>& ids) {
    constexpr qsizetype Chunk = 200;
    TClientQuery q(m_dm.dmNormal().pool());
    try {
        for (qsizetype i = 0; i < ids.size(); i += Chunk) {
            const QList<qint64> chunk = ids.mid(i, Chunk);
            QStringList names;
            for (qsizetype k = 0; k < chunk.size(); ++k) names << QStringLiteral(":aiID%1").arg(k);
            q.SQL = QStringLiteral("SELECT iID,sResponPeople,sWritePeople FROM ") + TableName +
                    QStringLiteral(" WHERE iID IN (") + names.join(u',') + u')';
            for (qsizetype k = 0; k < chunk.size(); ++k)
                q.param(QStringLiteral("aiID%1").arg(k)) = chunk.at(k);
            q.Open();
            for (; !q.Eof(); q.Next()) rememberOwners(q);
            q.Close();
        }
    } catch (const WireError&) {
        // Companies not read are changed as before, without the hold.
    }
}

void TFMEmsalechange::showMoved() {
    if (m_moved.isEmpty()) return;
    ui::Dialogs::show(this, customers::msg::EmsReassignMoved, {m_moved.join(QStringLiteral("\r"))});
    m_moved.clear();
}

void TFMEmsalechange::PickCompanies() {
    const PickedRecords picked = m_dm.dmNormal().PickRecords({.table = TableCode,
                                                              .columns = {{"sName", "单 位 名 称"},
                                                                          {"sResponPeople", "业务员"},
                                                                          {"sWritePeople", "客服人员"},
                                                                          {"sSortName", "单位类别"},
                                                                          {"sNo", "单位编号"},
                                                                          {"sProvince", "省份"},
                                                                          {"sCity", "城市"},
                                                                          {"sAddress", "详细的地址信息"}},
                                                              .caller = TableCode,
                                                              .rowLimit = 1000},
                                                             this);
    if (picked.ids.trimmed().isEmpty() || picked.ids == QLatin1String("-1")) return;
    // The names come back comma-joined; read them by id so that a name with a comma keeps its id.
    const QList<TdmNormal::CompanyRef> chosen =
        m_dm.dmNormal().CompaniesById(picked.ids, picked.names, TableCode);
    QList<qint64> listed;
    for (const TdmNormal::CompanyRef& c : chosen) {
        companypool::addCheckedCompany(*LV_Cust, c.id, c.name, 1);
        listed << c.id;
    }
    readOwners(listed);
    if (!chosen.isEmpty()) setStep(*Lbl_Steps1, m_steps1, 1);
}

void TFMEmsalechange::SearchCompanies() {
    QString saved, condition;
    m_dm.dmNormal().ShowMultiSearch(saved, QString(), QString(25, u'1'), TableCode, 0, condition, this);
    if (!condition.trimmed().isEmpty()) LoadSearchResult(*LV_Cust, condition);
}

void TFMEmsalechange::LoadSearchResult(QTreeWidget& list, const QString& condition) {
    TClientQuery& q = m_dm.query(3);
    q.Close();
    // The condition is the combined query's own, built from its rows with quoted values.
    q.SQL = QStringLiteral("SELECT TOP 2000 ") + companypool::columnList() + QStringLiteral(" FROM ") +
            TableName + QStringLiteral(" as b WHERE (iID > 0)  AND ") + condition + categoryClause() +
            QStringLiteral(" ORDER BY sWritePeople");
    bindCategory(q.Params);
    ui::BusyCursor busy;
    if (!q.tryOpen(customers::msg::EmsSearchFailed, this)) return;
    list.clear();
    for (int n = 0; !q.Eof() && n < 2000; q.Next(), ++n) {
        companypool::addCheckedCompany(list, q.field(u"iID").asInteger(), q.field(u"sName").asString(), 1);
        rememberOwners(q);
    }
    q.Close();
    if (list.topLevelItemCount() > 0) setStep(*Lbl_Steps1, m_steps1, 1);
}

void TFMEmsalechange::PickSalesperson() {
    QString chosen;
    m_dm.dmNormal().SelectLoginUsers(Edt_Em->text(), 3, -100, QString(), chosen, this);
    Edt_Em->setText(chosen);
    CHb_ChangeEm->setChecked(!chosen.trimmed().isEmpty());
    if (!chosen.trimmed().isEmpty()) setStep(*Lbl_Steps1, m_steps1, 2);
}

void TFMEmsalechange::PickWriter() {
    QString chosen;
    m_dm.dmNormal().SelectLoginUsers(Edt_sWritePeople->text(), 3, -100, QString(), chosen, this);
    Edt_sWritePeople->setText(chosen);
    Chb_ChangWriter->setChecked(!chosen.trimmed().isEmpty());
    if (!chosen.trimmed().isEmpty()) setStep(*Lbl_Steps1, m_steps1, 2);
}

void TFMEmsalechange::SaveChanges() {
    if (LV_Cust->topLevelItemCount() == 0) return;
    const bool sales = CHb_ChangeEm->isChecked(), writer = Chb_ChangWriter->isChecked();
    const bool noSales = Edt_Em->text().trimmed().isEmpty(),
               noWriter = Edt_sWritePeople->text().trimmed().isEmpty();
    if (sales && !writer && noSales) {
        ui::Dialogs::show(this, customers::msg::EmsNeedSalesman);
        PickSalesperson();
        return;
    }
    if (writer && !sales && noWriter) {
        ui::Dialogs::show(this, customers::msg::EmsNeedWriter);
        PickWriter();
        return;
    }
    if (sales && writer && (noSales || noWriter)) {
        ui::Dialogs::show(this, customers::msg::EmsNeedBoth);
        if (noSales) PickSalesperson();
        if (noWriter) PickWriter();
        return;
    }
    if (!sales && !writer) {
        ui::Dialogs::show(this, customers::msg::EmsNeedKind);
        return;
    }
    int failed = 0;
    {
        ui::BusyCursor busy;
        const QString s = Edt_Em->text().trimmed(), w = Edt_sWritePeople->text().trimmed();
        for (QTreeWidgetItem* item : checkedItems(*LV_Cust)) {
            if (ReassignCompany(companypool::itemId(*item), s, ByBoxes, w))
                delete item;
            else
                ++failed;
        }
    }
    Edt_Em->clear();
    Edt_sWritePeople->clear();
    CHb_ChangeEm->setChecked(false);
    Chb_ChangWriter->setChecked(false);
    setStep(*Lbl_Steps1, m_steps1, 3);
    failed -= int(m_moved.size());
    showMoved();
    if (failed > 0) ui::Dialogs::show(this, customers::msg::EmsReassignFailed, {QString::number(failed)});
}

bool TFMEmsalechange::ReleaseCompanyToPool(qint64 id) {
    TClientQuery& q = m_dm.query(4);
    q.Close();
    // Only while its people are those the window read: another user's reassignment meanwhile stays.
    const auto read = m_owners.constFind(id);
    const bool held = read != m_owners.cend();
    q.SQL =
        QStringLiteral("UPDATE ") + TableName +
        QStringLiteral(" SET sResponPeople=:asResponPeople,sWritePeople=:asWritePeople  WHERE iID=:aiID") +
        (held ? QStringLiteral(" AND TRIM(IIf(sResponPeople Is Null,'',sResponPeople))=:ahSales AND "
                               "TRIM(IIf(sWritePeople Is Null,'',sWritePeople))=:ahWriter")
              : QString());
    q.param(u"asResponPeople") = companypool::poolMarker();
    q.param(u"asWritePeople") = companypool::poolMarker();
    q.param(u"aiID") = id;
    if (held) {
        q.param(u"ahSales") = read->sales;
        q.param(u"ahWriter") = read->writer;
    }
    try {
        q.ExecSQL();
    } catch (const WireError&) {
        q.Close();
        return false;
    }
    if (q.RowsAffected() > 0) {
        m_owners.insert(id, {companypool::poolMarker(), companypool::poolMarker()});
        return true;
    }
    if (held) noteMoved(id);
    return false;
}

void TFMEmsalechange::ReleaseChecked() {
    int failed = 0;
    {
        ui::BusyCursor busy;
        for (QTreeWidgetItem* item : checkedItems(*LV_Cust)) {
            if (ReleaseCompanyToPool(companypool::itemId(*item)))
                delete item;
            else
                ++failed;
        }
    }
    const int errors = failed - int(m_moved.size());
    showMoved();
    if (errors > 0) ui::Dialogs::show(this, customers::msg::EmsReleaseFailed, {QString::number(errors)});
    m_tabActions = false;
    PageControl1->setCurrentWidget(TabSShare);
    m_tabActions = true;
    LoadCompanyList(*LV_CustShare, -4);
}

// ---- Quick assignment ----

void TFMEmsalechange::ChooseView(int view) {
    m_viewCode = view;
    LV_KS_CustList->setProperty("Tag", view);
    struct Filter {
        QToolButton* button;
        int view;
    };
    for (const Filter& f : {Filter{Btn_KS_NoEm, -2}, Filter{Btn_KS_NoContact, -1}, Filter{Btn_KS_Overdue, -3},
                            Filter{Btn_KS_Shared, -4}}) {
        f.button->setChecked(f.view == view);
        QFont font = f.button->font();
        font.setBold(f.view == view);
        f.button->setFont(font);
    }
    LoadCompanyList(*LV_KS_CustList, view);
    SEdt_KS_baohuqi->setVisible(view == -3);
    Lbl_KS_baohuqi->setVisible(view == -3);
    Lbl_KS_baohuqiOpen->setVisible(view == -3);
    Btn_KS_Release->setVisible(view != -4 && TableCode != 7002);
}

void TFMEmsalechange::RefreshQuick() {
    LoadCompanyList(*LV_KS_CustList, m_viewCode);
    LoadUserList(*LV_KS_Emsales, CHB_KS_AllUsers->isChecked());
}

void TFMEmsalechange::LoadCompanyList(QTreeWidget& list, int view) {
    const auto countText = [](int shown, qint64 total) {
        return shown < total ? QStringLiteral("[%1/%2]条记录").arg(shown).arg(total)
                             : QStringLiteral("[%1]条记录").arg(shown);
    };
    QLabel* label = &list == LV_KS_CustList ? Lbl_KS_Count : Lbl_Share_Count;
    QString condition;
    bool limited = true;
    switch (view) {
        case -4:
            condition = QStringLiteral("  (sResponPeople=:asPool) ");
            limited = false;
            break;
        case -3:
            condition = QStringLiteral("((DRESERVE2<=:adLimit) OR ") + companypool::neverContacted() + u')';
            break;
        case -2:
            // Imported companies may hold no text at all: they have no salesperson either.
            condition = QStringLiteral("  (sResponPeople='' OR sResponPeople IS null) ");
            break;
        case -1:
            condition = u' ' + companypool::neverContacted() + u' ';
            break;
        default:
            list.clear();
            label->setText(countText(0, 0));
            return;
    }
    if (limited) condition += categoryClause();
    const auto bind = [&](TClientQuery& q) {
        if (view == -4) q.param(u"asPool") = companypool::poolMarker();
        if (view == -3) q.param(u"adLimit") = protectionDate();
        if (limited) bindCategory(q.Params);
    };
    ui::BusyCursor busy;
    TClientQuery& q = m_dm.query(5);
    q.Close();
    q.SQL = QStringLiteral("SELECT iID FROM ") + TableName + QStringLiteral("  WHERE ") + condition;
    bind(q);
    qint64 total = 0;
    try {
        total = q.CountRows();
    } catch (const WireError& e) {
        q.Close();
        QueryFailure::show(e, &customers::msg::EmsCountFailed, this);
        return;
    }
    q.SQL = QStringLiteral("SELECT TOP 2000 ") + companypool::columnList() + QStringLiteral(" FROM ") +
            TableName + QStringLiteral("  WHERE ") + condition + QStringLiteral(" ORDER BY sSortNo");
    bind(q);
    if (!q.tryOpen(customers::msg::EmsRowsFailed, this)) return;
    list.clear();
    const QDate today = m_dm.helpers().today();
    for (int n = 0; !q.Eof() && n < 2000; q.Next(), ++n) {
        auto* item = new QTreeWidgetItem(&list);
        companypool::fillItem(*item, q, today);
        rememberOwners(q);
        if (item->text(2) == companypool::poolMarker()) item->setIcon(2, SharedImages::icon(PoolImage));
    }
    q.Close();
    const QString text = countText(list.topLevelItemCount(), total);
    label->setText(text);
    if (view == -4) Lbl_Share_Count->setText(text);
}

void TFMEmsalechange::LoadUserList(QTreeWidget& list, bool all) {
    TClientQuery& q = m_dm.query(6);
    q.Close();
    q.SQL = all ? QStringLiteral(
                      "SELECT a.sUserName,a.iUserID,a.iAllow FROM tllSysUser as a  WHERE  (a.iAllow=1) ")
                : QStringLiteral(
                      "SELECT DISTINCT a.sUserName,a.iUserID,a.iAllow FROM tllSysUser as a,tllSysUserLicense "
                      "as b "
                      "WHERE  (a.iAllow=1) AND (a.iUserGroupNo=b.iUserGroupNo)  AND (b.iSerNo=6061 OR "
                      "b.iSerNo=6104)");
    list.clear();
    if (!q.tryOpen(customers::msg::EmsUsersFailed, this)) return;
    for (; !q.Eof(); q.Next()) {
        auto* item = new QTreeWidgetItem(&list);
        item->setText(0, q.field(u"sUserName").asString());
        item->setData(0, Qt::UserRole, q.field(u"iUserID").asInteger());
    }
    q.Close();
}

void TFMEmsalechange::DropAt(const QPoint& viewportPos) {
    AssignSelectedTo(LV_KS_Emsales->itemAt(viewportPos));
}

void TFMEmsalechange::AssignSelectedTo(QTreeWidgetItem* user) {
    if (!user) {
        ui::Dialogs::show(this, customers::msg::EmsDropOnNobody);
        return;
    }
    const QString name = user->text(0);
    Lbl_KS_User->setText(name);
    const QList<QTreeWidgetItem*> rows = LV_KS_CustList->selectedItems();
    int failed = 0;
    {
        ui::BusyCursor busy;
        for (QTreeWidgetItem* row : rows)
            if (!ReassignCompany(companypool::itemId(*row), name, BothPeople, name)) ++failed;
    }
    const int errors = failed - int(m_moved.size());
    showMoved();
    if (errors > 0) ui::Dialogs::show(this, customers::msg::EmsReassignFailed, {QString::number(errors)});
    if (rows.size() == 1 && failed == 0) delete rows.first();
    afterQuickChange(int(rows.size()));
}

void TFMEmsalechange::ReleaseSelected() {
    const QList<QTreeWidgetItem*> rows = LV_KS_CustList->selectedItems();
    if (rows.isEmpty()) return;
    int failed = 0;
    QTreeWidgetItem* single = nullptr;
    {
        ui::BusyCursor busy;
        for (QTreeWidgetItem* row : rows) {
            if (ReleaseCompanyToPool(companypool::itemId(*row))) {
                row->setIcon(2, SharedImages::icon(PoolImage));
                single = row;
            } else {
                ++failed;
            }
        }
    }
    const int errors = failed - int(m_moved.size());
    showMoved();
    if (errors > 0) ui::Dialogs::show(this, customers::msg::EmsReleaseFailed, {QString::number(errors)});
    if (rows.size() == 1 && single) delete single;
    afterQuickChange(int(rows.size()));
}

void TFMEmsalechange::afterQuickChange(int changed) {
    if (changed > 1) LoadCompanyList(*LV_KS_CustList, m_viewCode);
}

// ---- Hand-over ----

void TFMEmsalechange::PickLeaving() {
    QString chosen;
    m_dm.dmNormal().SelectLoginUsers(Edit_YWJJ_Lzry->text(), 1, -100, QString(), chosen, this);
    Edit_YWJJ_Lzry->setText(chosen);
    Edit_YWJJ_Lzry->setVisible(!chosen.isEmpty());
    if (!chosen.isEmpty()) setStep(*Lbl_Steps3, m_steps3, 1);
}

void TFMEmsalechange::PickSuccessor() {
    QString chosen;
    m_dm.dmNormal().SelectLoginUsers(Edit_YWJJ_JSywy->text(), 1, -100, QString(), chosen, this);
    Edit_YWJJ_JSywy->setText(chosen);
    Edit_YWJJ_JSywy->setVisible(!chosen.isEmpty());
    if (!chosen.isEmpty()) setStep(*Lbl_Steps3, m_steps3, 2);
}

bool TFMEmsalechange::HandOverCompanies(const QString& leaving, const QString& successor, int mode) {
    const companypool::PoolKind* kind = companypool::kindOf(TableCode);
    if (!kind) return false;
    const bool release = mode == ReleaseMode;
    const bool sales = release || Chb_YWJJ_JSywy->isChecked();
    const bool writer = release || Chb_YWJJ_JSkfy->isChecked();
    if (!sales && !writer) return false;
    const QString newPeople = release ? companypool::poolMarker() : successor;
    QString set, where;
    if (sales) set = QStringLiteral("sResponPeople=:asResponPeople");
    if (writer)
        set +=
            (set.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("sWritePeople=:asWritePeople");
    // Whole names: a column naming the leaving user beside others is not his alone.
    if (release || !writer)
        where = QStringLiteral("(sResponPeople=:asPEmSour) ");
    else
        where = QStringLiteral("(sResponPeople=:asPEmSour  OR sWritePeople=:asPEmSour2) ");
    ClientBatch batch(m_dm.dmNormal().pool());
    ClientParams& company = batch.add(QStringLiteral("UPDATE ") + TableName + QStringLiteral(" SET ") + set +
                                      QStringLiteral(" WHERE ") + where + categoryClause());
    if (sales) company.byName(u"asResponPeople") = newPeople;
    if (writer) company.byName(u"asWritePeople") = newPeople;
    company.byName(u"asPEmSour") = leaving;
    if (!release && writer) company.byName(u"asPEmSour2") = leaving;
    bindCategory(company);
    // A release leaves the contacts as they are, as the release of single companies does.
    if (!release && sales) {
        ClientParams& contacts = batch.add(
            QStringLiteral("UPDATE ") + QLatin1String(kind->contactTable) +
            QStringLiteral(" SET sReserve1=:asReserve1  WHERE (sReserve1=:asPEmSour) ") + categoryClause());
        contacts.byName(u"asReserve1") = successor;
        contacts.byName(u"asPEmSour") = leaving;
        bindCategory(contacts);
    }
    return batch.tryExec(customers::msg::EmsHandOverFailed, this);
}

void TFMEmsalechange::HandOver() {
    const QString leaving = Edit_YWJJ_Lzry->text().trimmed(), successor = Edit_YWJJ_JSywy->text().trimmed();
    if (leaving.isEmpty()) {
        ui::Dialogs::show(this, customers::msg::EmsNeedLeaving);
        return;
    }
    if (successor.isEmpty()) {
        ui::Dialogs::show(this, customers::msg::EmsNeedSuccessor);
        return;
    }
    if (leaving == successor) {
        ui::Dialogs::show(this, customers::msg::EmsSameUser);
        return;
    }
    if (!Chb_YWJJ_JSywy->isChecked() && !Chb_YWJJ_JSkfy->isChecked()) {
        ui::Dialogs::show(this, customers::msg::EmsHandOverNeedKind);
        return;
    }
    bool done = false;
    {
        ui::BusyCursor busy;
        done = HandOverCompanies(leaving, successor, HandOverMode);
    }
    if (!done) return;
    Edit_YWJJ_Lzry->clear();
    Edit_YWJJ_JSywy->clear();
    Edit_YWJJ_Lzry->setVisible(false);
    Edit_YWJJ_JSywy->setVisible(false);
    Chb_YWJJ_JSywy->setChecked(true);
    Chb_YWJJ_JSkfy->setChecked(false);
    PNL_LZJJ_ok->setVisible(true);
    PNL_LZJJ_ok->raise();
    setStep(*Lbl_Steps3, m_steps3, 3);
}

void TFMEmsalechange::ReleaseLeaving() {
    const QString leaving = Edit_YWJJ_Lzry->text().trimmed();
    if (leaving.isEmpty()) {
        ui::Dialogs::show(this, customers::msg::EmsNeedLeaving);
        return;
    }
    if (!ui::Dialogs::ask(this, customers::msg::EmsAskReleaseLeaving, {leaving})) return;
    if (!HandOverCompanies(leaving, Edit_YWJJ_JSywy->text().trimmed(), ReleaseMode)) return;
    m_tabActions = false;
    PageControl1->setCurrentWidget(TabSShare);
    m_tabActions = true;
    LoadCompanyList(*LV_CustShare, -4);
}

// ---- Pool ----

void TFMEmsalechange::RefreshPool() {
    LoadCompanyList(*LV_CustShare, -4);
}
