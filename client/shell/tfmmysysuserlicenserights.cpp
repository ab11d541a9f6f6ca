// The rights page of the user administration (TFmMySysUserLicense, "用户组授权"): step 1 chooses a
// group; step 2 grants it subtrees of the available-modules tree, revokes subtrees of its granted
// tree, edits the rights of one granted module and names its sales supervisor.
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <optional>

#include "busycursor.h"
#include "dm/modulecatalogue.h"
#include "dm/moduletree.h"
#include "dm/sortnonesting.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "dm/userrights.h"
#include "formwidgets.h"
#include "media/sharedimages.h"
#include "modulerightsitems.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "registry/windowregistry.h"
#include "tfmmysysuserlicense.h"
#include "useradminmessages.h"
#include "wireerror.h"

namespace msg = shell::msg;

namespace {

constexpr int NoGroup = -100;
constexpr int GroupNodeImage = 14, ModuleNodeImage = 125;
// The granted tree's node index into ChooseCodes and ChooseRights.
constexpr int NodeIndexRole = 0x0101;

std::optional<UserRights::Flag> flagOf(const QString& column) {
    static const struct {
        const char* column;
        UserRights::Flag flag;
    } flags[] = {{"iNew", UserRights::Flag::New},       {"iEdit", UserRights::Flag::Edit},
                 {"iDelete", UserRights::Flag::Delete}, {"iPrint", UserRights::Flag::Print},
                 {"iExport", UserRights::Flag::Export}, {"iReserve1", UserRights::Flag::Import}};
    for (const auto& f : flags)
        if (column == QLatin1String(f.column)) return f.flag;
    return std::nullopt;
}

void expandFirst(QTreeWidget* tree) {
    if (QTreeWidgetItem* first = tree->topLevelItem(0)) first->setExpanded(true);
}

}  // namespace

void TFmMySysUserLicense::buildRightsPage() {
    QWidget* page = Tab_Rights;
    Lbl_JSSQ_Step1 = FormWidgets::label("Lbl_JSSQ_Step1", "第一步：选用户组：", page);
    CBB_JSSQ_UserGroup = FormWidgets::comboBox("CBB_JSSQ_UserGroup", page);
    CBB_JSSQ_UserGroup->setMaxVisibleItems(15);
    CBB_JSSQ_UserGroup->setMinimumWidth(160);
    Lbl_UserGroup = FormWidgets::label("Lbl_UserGroup", "用户组", page);
    Lbl_UserGroup->setProperty("Tag", -1);
    Lbl_UserGroup->hide();
    SBtn_Refresh = FormWidgets::button("SBtn_Refresh", "刷新", page);

    Pnl_Step2 = new QFrame(page);
    Pnl_Step2->setObjectName(QStringLiteral("Pnl_Step2"));
    Lbl_StandByTitle = FormWidgets::label("Lbl_StandByTitle", "可供授权的模块", Pnl_Step2);
    Lbl_ChooseTitle = FormWidgets::label("Lbl_ChooseTitle", "已授权：用户组的模块", Pnl_Step2);
    TV_StandByList = new QTreeWidget(Pnl_Step2);
    TV_StandByList->setObjectName(QStringLiteral("TV_StandByList"));
    TV_ChooseList = new QTreeWidget(Pnl_Step2);
    TV_ChooseList->setObjectName(QStringLiteral("TV_ChooseList"));
    for (QTreeWidget* t : {TV_StandByList, TV_ChooseList}) {
        t->setHeaderHidden(true);
        t->setMinimumWidth(200);
    }
    SpeedButton1 = FormWidgets::button("SpeedButton1", "添加授权", Pnl_Step2);
    SBtn_DeletLicense = FormWidgets::button("SBtn_DeletLicense", "取消授权", Pnl_Step2);

    Pnl_ModalPower = new QFrame(Pnl_Step2);
    Pnl_ModalPower->setObjectName(QStringLiteral("Pnl_ModalPower"));
    LV_ModalPower = new QTreeWidget(Pnl_ModalPower);
    LV_ModalPower->setObjectName(QStringLiteral("LV_ModalPower"));
    // One column: the tick and the right it stands for.
    LV_ModalPower->setHeaderLabels({u8("选择")});
    LV_ModalPower->setHeaderHidden(true);
    LV_ModalPower->setRootIsDecorated(false);
    LV_ModalPower->setColumnWidth(0, 190);
    SBtn_SaveModalPowerSet = FormWidgets::button("SBtn_SaveModalPowerSet", "保存", Pnl_ModalPower);
    Lbl_SaveDone = FormWidgets::label("Lbl_SaveDone", "保存完毕", Pnl_ModalPower);
    FormWidgets::setTextColour(Lbl_SaveDone, QColor(0x00, 0x80, 0x00));
    Pnl_LeftVX9 = new QFrame(Pnl_ModalPower);
    Pnl_LeftVX9->setObjectName(QStringLiteral("Pnl_LeftVX9"));
    Edt_sMySortNo = FormWidgets::lineEdit("Edt_sMySortNo", Pnl_LeftVX9);
    Edt_sMySortNo->setReadOnly(true);
    Edt_sMySortNo->setProperty("Tag", 0);
    SBtn_ChooseCategory = FormWidgets::button("SBtn_ChooseCategory", "选择管理的类", Pnl_LeftVX9);
    SBtn_ChooseCategory->setEnabled(false);
    auto* category = new QHBoxLayout(Pnl_LeftVX9);
    category->setContentsMargins(0, 0, 0, 0);
    category->addWidget(FormWidgets::label("", "授权的类别：", Pnl_LeftVX9));
    category->addWidget(Edt_sMySortNo, 1);
    category->addWidget(SBtn_ChooseCategory);
    auto* rights = new QVBoxLayout(Pnl_ModalPower);
    rights->setContentsMargins(0, 0, 0, 0);
    rights->addWidget(LV_ModalPower, 1);
    rights->addWidget(Pnl_LeftVX9);
    auto* save = new QHBoxLayout;
    save->addWidget(SBtn_SaveModalPowerSet);
    save->addWidget(Lbl_SaveDone);
    save->addStretch();
    rights->addLayout(save);

    Lbl_UserGroupCaption =
        FormWidgets::label("Lbl_UserGroupCaption", "本组销售主管：\r\n【我的销售】", Pnl_Step2);
    Edit_UserGroupCaption = FormWidgets::lineEdit("Edit_UserGroupCaption", Pnl_Step2);
    Edit_UserGroupCaption->setReadOnly(true);
    Sbtn_UserGroupCaption = FormWidgets::button("Sbtn_UserGroupCaption", "设置", Pnl_Step2);
    PMN_UserGroupCaption = new QMenu(this);
    PMN_UserGroupCaption->setObjectName(QStringLiteral("PMN_UserGroupCaption"));
    PMN_UGCapt_Save = PMN_UserGroupCaption->addAction(u8("选定本组 - [销售主管]"));
    PMN_UGCapt_Save->setObjectName(QStringLiteral("PMN_UGCapt_Save"));
    PMN_UGCapt_UnSave = PMN_UserGroupCaption->addAction(u8("取消本组 - [销售主管]"));
    PMN_UGCapt_UnSave->setObjectName(QStringLiteral("PMN_UGCapt_UnSave"));
    PMN_UserGroupCaption->addSeparator();
    PMN_UGCapt_Cancel = PMN_UserGroupCaption->addAction(u8("放弃本次操作"));
    PMN_UGCapt_Cancel->setObjectName(QStringLiteral("PMN_UGCapt_Cancel"));

    auto* grid = new QGridLayout(Pnl_Step2);
    grid->addWidget(Lbl_StandByTitle, 0, 0);
    grid->addWidget(Lbl_ChooseTitle, 0, 2);
    grid->addWidget(TV_StandByList, 1, 0, 3, 1);
    grid->addWidget(SpeedButton1, 1, 1);
    grid->addWidget(SBtn_DeletLicense, 2, 1);
    grid->addWidget(TV_ChooseList, 1, 2, 3, 1);
    grid->addWidget(Pnl_ModalPower, 1, 3, 3, 1);
    auto* supervisor = new QHBoxLayout;
    supervisor->addWidget(Lbl_UserGroupCaption);
    supervisor->addWidget(Edit_UserGroupCaption);
    supervisor->addWidget(Sbtn_UserGroupCaption);
    supervisor->addStretch();
    grid->addLayout(supervisor, 4, 0, 1, 4);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 3);
    grid->setRowStretch(3, 1);

    auto* chooser = new QHBoxLayout;
    chooser->addStretch();
    chooser->addWidget(Lbl_JSSQ_Step1);
    chooser->addWidget(CBB_JSSQ_UserGroup);
    chooser->addWidget(Lbl_UserGroup);
    chooser->addWidget(SBtn_Refresh);
    chooser->addWidget(Lbl_sq_hit);
    chooser->addStretch();
    auto* box = new QVBoxLayout(page);
    box->addLayout(chooser);
    box->addWidget(Pnl_Step2, 1);
    FormWidgets::setTextColour(Lbl_sq_hit, QColor(0x00, 0x80, 0x00));
    Lbl_sq_hit->hide();
    Pnl_ModalPower->hide();
    showStep2(false);

    connect(CBB_JSSQ_UserGroup, &QComboBox::activated, this, &TFmMySysUserLicense::CBB_JSSQ_UserGroupChange);
    connect(SBtn_Refresh, &QPushButton::clicked, this, &TFmMySysUserLicense::SBtn_RefreshClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFmMySysUserLicense::SpeedButton1Click);
    connect(SBtn_DeletLicense, &QPushButton::clicked, this, &TFmMySysUserLicense::SBtn_DeletLicenseClick);
    connect(TV_ChooseList, &QTreeWidget::itemClicked, this, &TFmMySysUserLicense::TV_ChooseListClick);
    connect(SBtn_SaveModalPowerSet, &QPushButton::clicked, this,
            &TFmMySysUserLicense::SBtn_SaveModalPowerSetClick);
    connect(Sbtn_UserGroupCaption, &QPushButton::clicked, this,
            &TFmMySysUserLicense::Sbtn_UserGroupCaptionMouseUp);
    connect(PMN_UGCapt_Save, &QAction::triggered, this, &TFmMySysUserLicense::PMN_UGCapt_SaveClick);
    connect(PMN_UGCapt_UnSave, &QAction::triggered, this, &TFmMySysUserLicense::PMN_UGCapt_UnSaveClick);
    for (QTreeWidget* t : {TV_StandByList, TV_ChooseList})
        connect(t, &QTreeWidget::itemPressed, this, [this] { Lbl_sq_hit->hide(); });
}

// Step 1 alone shows the chooser large; once a group is chosen it sits above the step-2 panels.
void TFmMySysUserLicense::showStep2(bool shown) {
    Pnl_Step2->setVisible(shown);
    QFont f = CBB_JSSQ_UserGroup->font();
    f.setPointSize(shown ? font().pointSize() : font().pointSize() + 4);
    CBB_JSSQ_UserGroup->setFont(f);
    Lbl_JSSQ_Step1->setFont(f);
    FormWidgets::setTextColour(Lbl_JSSQ_Step1, shown ? Qt::black : QColor(0xC0, 0x30, 0x00));
}

int TFmMySysUserLicense::chosenGroup() const {
    return Lbl_UserGroup->property("Tag").toInt() < -9 || Lbl_UserGroup->property("Tag").toInt() == -1
               ? NoGroup
               : Lbl_UserGroup->property("Tag").toInt();
}

void TFmMySysUserLicense::rebuildAvailableTree() {
    TV_StandByList->clear();
    StandByCodes.clear();
    m_dm.BuildSortNoTree(*TV_StandByList, 0, QStringLiteral("TllMyTable_f"), QStringLiteral("sOwnerSortNo"),
                         QStringLiteral("sTableNameAli"), StandByCodes, ModuleTree::AllModules, nullptr,
                         QString(), 0, this);
    expandFirst(TV_StandByList);
}

void TFmMySysUserLicense::SBtn_UserLinsenceClick() {
    ui::BusyCursor busy;
    showStep2(false);
    openWorkPanel(Tab_Rights);
    FillGroupCombos();
    rebuildAvailableTree();
}

bool TFmMySysUserLicense::FillGrantedModuleTree(int groupNo) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT a.*,b.sOwnerSortNo,b.sTableNameAli FROM tllSysUserLicense as a,TllMyTable_f as b WHERE "
        "(a.iUserGroupNo =:aiUserGroupNo) AND (a.iSerNo=b.iSerNo) AND (b.ishow=1) AND (b.iSerNo<>-1100) AND "
        "(b.iSerNo<>-1002) AND (b.iSerNo<>-1003) ORDER BY sOwnerSortNo");
    q.param(u"aiUserGroupNo") = groupNo;
    if (!q.tryOpen(msg::GrantedTreeFailed, this)) return false;
    TV_ChooseList->clear();
    ChooseCodes.clear();
    ChooseRights.clear();
    SortNoNesting nesting(QStringLiteral("00"));
    std::vector<QTreeWidgetItem*> nodes;
    for (; !q.Eof(); q.Next()) {
        QString rights = q.field(u"sPara1").asString();
        // A 16-character string gains position 17, so the price right can be stored.
        if (rights.size() == 16) rights += u'0';
        ChooseRights.append(rights);
        const int module = int(q.field(u"iSerNo").asInteger());
        const QString name =
            ModuleRightsItems(m_dm.windows().traits())
                .nodeName(module, m_dm.catalogue().decode(q.field(u"sTableNameAli").asString()));
        const QString code = nesting.normalised(q.field(u"sOwnerSortNo").asString());
        ChooseCodes.append(code);
        const int parent = nesting.place(code, int(nodes.size()));
        auto* node = parent < 0 ? new QTreeWidgetItem(TV_ChooseList, {name})
                                : new QTreeWidgetItem(nodes.at(size_t(parent)), {name});
        node->setData(0, Qt::UserRole, module);
        node->setData(0, NodeIndexRole, int(nodes.size()));
        node->setIcon(0, SharedImages::icon(module < 0 ? GroupNodeImage : ModuleNodeImage));
        nodes.push_back(node);
    }
    return true;
}

void TFmMySysUserLicense::CBB_JSSQ_UserGroupChange() {
    showStep2(true);
    Lbl_sq_hit->hide();
    Pnl_ModalPower->hide();
    const int index = CBB_JSSQ_UserGroup->currentIndex();
    if (index < 0) {
        Lbl_UserGroup->setText(u8("用户组"));
        Lbl_UserGroup->setProperty("Tag", NoGroup);
        TV_ChooseList->clear();
        ChooseCodes.clear();
        ChooseRights.clear();
    } else {
        const int groupNo = CBB_JSSQ_UserGroup->itemData(index).toInt();
        Lbl_UserGroup->setText(CBB_JSSQ_UserGroup->itemText(index));
        Lbl_UserGroup->setProperty("Tag", groupNo);
        Lbl_ChooseTitle->setText(u8("已授权：") + CBB_JSSQ_UserGroup->itemText(index) + u8("的模块"));
        FillGrantedModuleTree(groupNo);
        expandFirst(TV_ChooseList);
        QString name;
        QueryFailure::guard([&] { name = UserRights(m_dm.dmNormal().pool()).GroupSupervisorName(groupNo); },
                            &msg::SupervisorReadFailed, this);
        Edit_UserGroupCaption->setText(name);
        for (QWidget* w : std::initializer_list<QWidget*>{Lbl_UserGroupCaption, Edit_UserGroupCaption,
                                                          Sbtn_UserGroupCaption})
            w->show();
    }
    UpdateSupervisorControls();
}

void TFmMySysUserLicense::SBtn_RefreshClick() {
    ui::BusyCursor busy;
    Pnl_ModalPower->hide();
    Lbl_sq_hit->hide();
    FillGroupCombos();
    Lbl_UserGroup->setText(u8("用户组"));
    Lbl_UserGroup->setProperty("Tag", NoGroup);
    rebuildAvailableTree();
    TV_ChooseList->clear();
    ChooseCodes.clear();
    ChooseRights.clear();
    UpdateSupervisorControls();
}

void TFmMySysUserLicense::UpdateSupervisorControls() {
    bool needed = false;
    for (QTreeWidgetItemIterator it(TV_ChooseList); *it && !needed; ++it)
        needed =
            ModuleRightsItems(m_dm.windows().traits()).needsSupervisor((*it)->data(0, Qt::UserRole).toInt());
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lbl_UserGroupCaption, Edit_UserGroupCaption, Sbtn_UserGroupCaption})
        w->setEnabled(needed);
}

void TFmMySysUserLicense::afterGrantOrRevoke() {
    FillGrantedModuleTree(chosenGroup());
    Pnl_ModalPower->hide();
    expandFirst(TV_ChooseList);
    UpdateSupervisorControls();
}

void TFmMySysUserLicense::SpeedButton1Click() {
    if (chosenGroup() == NoGroup) {
        ui::Dialogs::show(this, msg::ChooseGroupToGrant);
        return;
    }
    QTreeWidgetItem* node = TV_StandByList->currentItem();
    if (!node) {
        ui::Dialogs::show(this, msg::ChooseAvailableNode);
        return;
    }
    ui::BusyCursor busy;
    // The node's code is its entry in the code list, by its place in node order.
    int index = 0;
    for (QTreeWidgetItemIterator it(TV_StandByList); *it && *it != node; ++it) ++index;
    const QString code = StandByCodes.value(index);
    // All or nothing: a failure leaves the group's rights as they were, and says so.
    const bool granted =
        QueryFailure::guard([&] { UserRights(m_dm.dmNormal().pool()).GrantModules(chosenGroup(), code); },
                            &msg::GrantFailed, this);
    afterGrantOrRevoke();
    if (granted) {
        Lbl_sq_hit->setText(u8("授权模块-操作成功"));
        Lbl_sq_hit->show();
    }
}

void TFmMySysUserLicense::SBtn_DeletLicenseClick() {
    if (chosenGroup() == NoGroup) {
        ui::Dialogs::show(this, msg::ChooseGroupToRevoke);
        return;
    }
    QTreeWidgetItem* node = TV_ChooseList->currentItem();
    if (!node) {
        ui::Dialogs::show(this, msg::ChooseGrantedNode);
        return;
    }
    const QString code = ChooseCodes.value(node->data(0, NodeIndexRole).toInt());
    const bool revoked =
        QueryFailure::guard([&] { UserRights(m_dm.dmNormal().pool()).RevokeModules(chosenGroup(), code); },
                            &msg::RevokeFailed, this);
    afterGrantOrRevoke();
    if (revoked) {
        Lbl_sq_hit->setText(u8("取消授权-操作成功"));
        Lbl_sq_hit->show();
    }
}

void TFmMySysUserLicense::TV_ChooseListClick() {
    QTreeWidgetItem* node = TV_ChooseList->currentItem();
    if (!node) return;
    const int module = node->data(0, Qt::UserRole).toInt();
    Pnl_ModalPower->show();
    Pnl_LeftVX9->hide();
    Edt_sMySortNo->clear();
    Edt_sMySortNo->setProperty("Tag", 0);
    FormWidgets::setTextColour(Edt_sMySortNo, Qt::black);
    if (!ModuleRightsItems(m_dm.windows().traits()).hasRights(module)) {
        LV_ModalPower->clear();
        Pnl_ModalPower->hide();
        return;
    }
    ui::BusyCursor busy;
    LoadModuleRights(chosenGroup(), module);
    SBtn_SaveModalPowerSet->setEnabled(true);
    Lbl_SaveDone->hide();
}

bool TFmMySysUserLicense::LoadModuleRights(int groupNo, int moduleCode) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT * FROM tllSysUserLicense WHERE iUserGroupNo=:aiUserGroupNo AND iSerNo=:aiSerNo");
    q.param(u"aiUserGroupNo") = groupNo;
    q.param(u"aiSerNo") = moduleCode;
    if (!q.tryOpen(msg::RightsReadFailed, this)) return false;
    LV_ModalPower->clear();
    if (q.Eof()) return true;
    const qint64 rowId = q.field(u"iID").asInteger();
    const QString rights = q.field(u"sPara1").asString();
    for (const ModuleRightsItems::Item& i : ModuleRightsItems(m_dm.windows().traits()).itemsFor(moduleCode)) {
        auto* item = new QTreeWidgetItem(LV_ModalPower, {i.caption});
        const QString value = i.flagColumn.isEmpty() ? QString() : q.field(i.flagColumn).asString();
        const bool ticked = i.flagColumn.isEmpty() ? ModuleRightsItems::granted(rights, i.position)
                                                   : value == QLatin1String("1");
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
        item->setData(0, RowIdRole, rowId);
        item->setData(0, FlagRole, i.flagColumn);
        item->setData(0, ValueRole, value);
        item->setData(0, PositionRole, i.position);
    }
    // The category step: what the group's row grants, when the module has one.
    const qint64 category = q.field(u"iReserve2").asInteger();
    q.Close();
    if (!ModuleRightsItems(m_dm.windows().traits()).hasCategoryStep(moduleCode)) return true;
    Edt_sMySortNo->setProperty("Tag", category);
    if (category <= 0) return true;
    Pnl_LeftVX9->show();
    TClientQuery name(m_dm.dmNormal().pool());
    name.SQL = QStringLiteral("SELECT sName FROM  TllMyBaseInfo WHERE IDinfo=:aIDinfo");
    name.param(u"aIDinfo") = category;
    if (!name.tryOpen(msg::RightsReadFailed, this)) return true;
    if (!name.Eof()) {
        Edt_sMySortNo->setText(name.field(u"sName").asString());
        return true;
    }
    Edt_sMySortNo->setText(u8("授权的类别已被删除(请重新授权)"));
    FormWidgets::setTextColour(Edt_sMySortNo, Qt::red);
    QPalette p = Edt_sMySortNo->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE0));
    Edt_sMySortNo->setPalette(p);
    return true;
}

void TFmMySysUserLicense::SBtn_SaveModalPowerSetClick() {
    QTreeWidgetItem* node = TV_ChooseList->currentItem();
    if (!node || LV_ModalPower->topLevelItemCount() == 0) return;
    ui::BusyCursor busy;
    const QString rights = ChooseRights.value(node->data(0, NodeIndexRole).toInt());
    if (SaveModuleRights(chosenGroup(), rights, node->data(0, Qt::UserRole).toInt())) {
        SBtn_SaveModalPowerSet->setEnabled(false);
        Lbl_SaveDone->show();
    }
}

bool TFmMySysUserLicense::SaveModuleRights(int groupNo, const QString& rights, int moduleCode) {
    // From the string read when the granted tree was built: positions the list does not show keep
    // that value, and positions beyond its end are neither read nor written.
    QString string = rights;
    QList<UserRights::FlagValue> flags;
    for (int i = 0; i < LV_ModalPower->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = LV_ModalPower->topLevelItem(i);
        const bool on = item->checkState(0) == Qt::Checked;
        string = ModuleRightsItems::withPosition(string, item->data(0, PositionRole).toInt(), on);
        if (const auto flag = flagOf(item->data(0, FlagRole).toString())) flags.append({*flag, on});
    }
    const bool saved = QueryFailure::guard(
        [&] { UserRights(m_dm.dmNormal().pool()).SaveModuleRights(groupNo, moduleCode, string, flags); },
        &msg::RightsSaveFailed, this);
    if (saved)
        if (QTreeWidgetItem* node = TV_ChooseList->currentItem())
            ChooseRights[node->data(0, NodeIndexRole).toInt()] = string;
    return saved;
}

void TFmMySysUserLicense::Sbtn_UserGroupCaptionMouseUp() {
    PMN_UserGroupCaption->popup(
        Sbtn_UserGroupCaption->mapToGlobal(QPoint(0, Sbtn_UserGroupCaption->height())));
}

void TFmMySysUserLicense::PMN_UGCapt_SaveClick() {
    const int groupNo = chosenGroup();
    if (groupNo == NoGroup) {
        ui::Dialogs::show(this, msg::ChooseGroupFirst);
        return;
    }
    QString chosen;
    m_dm.dmNormal().SelectLoginUsers(Edit_UserGroupCaption->text(), 1, groupNo, Lbl_UserGroup->text(), chosen,
                                     this);
    const QString name = chosen.section(u',', 0, 0).trimmed();
    if (name.isEmpty()) {
        ui::Dialogs::show(this, msg::ChooseSupervisor);
        return;
    }
    // Cleared and set in one batch: a group never has two supervisors.
    if (!QueryFailure::guard(
            [&] { UserRights(m_dm.dmNormal().pool()).SetGroupSupervisor(groupNo, name, true); },
            &msg::SupervisorSetFailed, this))
        return;
    Edit_UserGroupCaption->setText(name);
    ui::Dialogs::show(this, msg::SupervisorSet, {name});
}

void TFmMySysUserLicense::PMN_UGCapt_UnSaveClick() {
    const int groupNo = chosenGroup();
    if (groupNo == NoGroup) {
        ui::Dialogs::show(this, msg::ChooseGroupFirst);
        return;
    }
    const QString name = Edit_UserGroupCaption->text();
    if (name.isEmpty()) {
        ui::Dialogs::show(this, msg::NoSupervisorYet);
        return;
    }
    if (!QueryFailure::guard(
            [&] { UserRights(m_dm.dmNormal().pool()).SetGroupSupervisor(groupNo, name, false); },
            &msg::SupervisorClearFailed, this))
        return;
    Edit_UserGroupCaption->clear();
    ui::Dialogs::show(this, msg::SupervisorRemoved, {name});
}
