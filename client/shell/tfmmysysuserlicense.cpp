#include "tfmmysysuserlicense.h"
#include "dm/texthelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/userrights.h"
#include "formwidgets.h"
#include "media/sharedimages.h"
#include "query/accountcalls.h"
#include "query/clientfield.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "tfmsalesusergropulicensequick.h"
#include "tfmsalesuserlicensequick.h"
#include "useradminmessages.h"
#include "wireerror.h"

namespace msg = shell::msg;

namespace {

// Pictures (sharedimages.h).
constexpr int UserImage = 2, EnabledImage = 22, DisabledImage = 61, GroupImage = 116, AdminGroupImage = 165,
              AllUsersImage = 187, LockImage = 141, WarningImage = 142;
constexpr int AdapterColumnWidth = 268;
const char* const BoundSuffix = " [绑定了电脑]";

}  // namespace

TFmMySysUserLicense::TFmMySysUserLicense(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmMySysUserLicense"));
    setWindowTitle(u8("用户授权"));
    resize(960, 620);

    Pnl_Top = new QFrame(this);
    Pnl_Top->setObjectName(QStringLiteral("Pnl_Top"));
    FormWidgets::fillBackground(Pnl_Top, QColor(0x3A, 0x78, 0xC8));
    Lbl_Caption = FormWidgets::label("Lbl_Caption", "用户授权", Pnl_Top);
    FormWidgets::setTextColour(Lbl_Caption, Qt::white);
    QFont big = Lbl_Caption->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    Lbl_Caption->setFont(big);
    Sbtn_baktumain2 = FormWidgets::button("Sbtn_baktumain2", "返回", Pnl_Top);
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "退出", Pnl_Top);
    auto* top = new QHBoxLayout(Pnl_Top);
    top->setContentsMargins(10, 6, 10, 6);
    top->addWidget(Lbl_Caption);
    top->addStretch();
    top->addWidget(Sbtn_baktumain2);
    top->addWidget(Sbtn_Close);

    // The start panel: what to do first.
    Pnl_Left = new QFrame(this);
    Pnl_Left->setObjectName(QStringLiteral("Pnl_Left"));
    FormWidgets::fillBackground(Pnl_Left, QColor(0xF4, 0xF7, 0xFB));
    SBtn_UserManage = FormWidgets::button("SBtn_UserManage", "用户管理", Pnl_Left);
    SBtn_UserLinsence = FormWidgets::button("SBtn_UserLinsence", "用户授权", Pnl_Left);
    for (QPushButton* b : {SBtn_UserManage, SBtn_UserLinsence}) {
        b->setIcon(
            SharedImages::icon(b == SBtn_UserManage ? GroupImage : AdminGroupImage, SharedImages::Large));
        b->setIconSize(QSize(32, 32));
        b->setMinimumSize(180, 56);
    }
    Lbl_LeftHint = FormWidgets::label(
        "Lbl_LeftHint", "首先在【用户管理】中添加用户组和所属用户，然后再【用户授权】中授权", Pnl_Left);
    Lbl_LeftHint->setWordWrap(true);
    LBL_LeftDH_JTSQ = FormWidgets::label("LBL_LeftDH_JTSQ", "批量类别授权", Pnl_Left);
    LBL_LeftDH_JTSQ_t = FormWidgets::label("LBL_LeftDH_JTSQ_t", "", Pnl_Left);
    Img_LeftDH_JTSQ = FormWidgets::label("Img_LeftDH_JTSQ", "", Pnl_Left);
    auto* left = new QVBoxLayout(Pnl_Left);
    left->setContentsMargins(40, 40, 40, 40);
    auto* starts = new QHBoxLayout;
    starts->addWidget(SBtn_UserManage);
    starts->addWidget(SBtn_UserLinsence);
    starts->addStretch();
    left->addLayout(starts);
    left->addWidget(Lbl_LeftHint);
    left->addWidget(LBL_LeftDH_JTSQ);
    left->addWidget(LBL_LeftDH_JTSQ_t);
    left->addWidget(Img_LeftDH_JTSQ);
    left->addStretch();

    // The work panel, its pages' tabs hidden: the start panel chooses the page.
    Pnl_main = new QFrame(this);
    Pnl_main->setObjectName(QStringLiteral("Pnl_main"));
    PC_Main = new QTabWidget(Pnl_main);
    PC_Main->setObjectName(QStringLiteral("PC_Main"));
    PC_Main->tabBar()->hide();
    Tab_Users = new QWidget;
    Tab_Users->setObjectName(QStringLiteral("Tab_Users"));
    Tab_Rights = new QWidget;
    Tab_Rights->setObjectName(QStringLiteral("Tab_Rights"));
    Tab_BatchCategory = new QWidget;
    Tab_BatchCategory->setObjectName(QStringLiteral("Tab_BatchCategory"));
    Lbl_sq_hit = FormWidgets::label("Lbl_sq_hit", "", Tab_Rights);
    PC_Main->addTab(Tab_Users, u8("用户管理"));
    PC_Main->addTab(Tab_Rights, u8("用户组授权"));
    PC_Main->addTab(Tab_BatchCategory, u8("批量类别授权"));
    auto* work = new QVBoxLayout(Pnl_main);
    work->setContentsMargins(0, 0, 0, 0);
    work->addWidget(PC_Main);
    buildUsersPage();
    buildRightsPage();

    m_body = new QHBoxLayout;
    m_body->setSpacing(0);
    m_body->addWidget(Pnl_Left, 1);
    m_body->addWidget(Pnl_main, 0, Qt::AlignRight);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(Pnl_Top);
    box->addLayout(m_body, 1);

    // FormCreate: every page's tab hidden, the users page chosen, the work panel a sliver.
    PC_Main->setCurrentWidget(Tab_Users);
    Pnl_main->setFixedWidth(1);
    Sbtn_baktumain2->hide();

    connect(SBtn_UserManage, &QPushButton::clicked, this, &TFmMySysUserLicense::SBtn_UserManageClick);
    connect(SBtn_UserLinsence, &QPushButton::clicked, this, &TFmMySysUserLicense::SBtn_UserLinsenceClick);
    connect(Sbtn_baktumain2, &QPushButton::clicked, this, &TFmMySysUserLicense::Sbtn_baktumain2Click);
    connect(Sbtn_Close, &QPushButton::clicked, this, &QWidget::close);
    connect(PC_Main, &QTabWidget::currentChanged, this, [this] {
        Lbl_sq_hit->hide();
        Lbl_yhyl_CZ_hit->hide();
    });
}

void TFmMySysUserLicense::buildUsersPage() {
    QWidget* page = Tab_Users;
    LV_UserGroup = new QTreeWidget(page);
    LV_UserGroup->setObjectName(QStringLiteral("LV_UserGroup"));
    LV_UserGroup->setHeaderLabels({u8("用户组")});
    LV_UserGroup->setColumnWidth(0, 150);
    LV_UserGroup->setRootIsDecorated(false);
    LV_UserGroup->setFixedWidth(176);
    SBtn_Newuser_UserGroupList = FormWidgets::button("SBtn_Newuser_UserGroupList", "添加", page);
    SBtn_Edituser_UserGroupList = FormWidgets::button("SBtn_Edituser_UserGroupList", "编辑", page);
    SBtn_Deluser_UserGroupList = FormWidgets::button("SBtn_Deluser_UserGroupList", "删除", page);

    SBtn_Refresh_UserList = FormWidgets::button("SBtn_Refresh_UserList", "刷新", page);
    SBtn_Newuser_UserList = FormWidgets::button("SBtn_Newuser_UserList", "添加", page);
    SBtn_Edituser_UserList = FormWidgets::button("SBtn_Edituser_UserList", "编辑", page);
    SBtn_Deluser_UserList = FormWidgets::button("SBtn_Deluser_UserList", "删除", page);
    SBtn_YYYL_ChangeGroup = FormWidgets::button("SBtn_YYYL_ChangeGroup", "调动", page);
    Lbl_ChangeGroup = FormWidgets::label("Lbl_ChangeGroup", "请选择要调去的用户组：", page);
    CBB_ChangeGroup = FormWidgets::comboBox("CBB_ChangeGroup", page);
    CBB_ChangeGroup->setMinimumWidth(120);
    SBtn_YHXX_UnAllow = FormWidgets::button("SBtn_YHXX_UnAllow", "禁用", page);
    SBtn_YHXX_Allow = FormWidgets::button("SBtn_YHXX_Allow", "启用", page);
    Sbtn_ClearPw = FormWidgets::button("Sbtn_ClearPw", "清密码", page);
    Sbtn_HightTool = FormWidgets::button("Sbtn_HightTool", "高级绑定", page);
    PMN_Sbtn_HightTool = new QMenu(this);
    PMN_Sbtn_HightTool->setObjectName(QStringLiteral("PMN_Sbtn_HightTool"));
    PMN_HightTool_ShowMac = PMN_Sbtn_HightTool->addAction(u8("显示_客户端登录电脑网卡"));
    PMN_HightTool_ShowMac->setObjectName(QStringLiteral("PMN_HightTool_ShowMac"));
    PMN_Sbtn_HightTool->addSeparator();
    PMN_HightTool_Mac = PMN_Sbtn_HightTool->addAction(u8("绑定_用户限定电脑登陆"));
    PMN_HightTool_Mac->setObjectName(QStringLiteral("PMN_HightTool_Mac"));
    PMN_HightTool_UnMac = PMN_Sbtn_HightTool->addAction(u8("取消_用户限定电脑登陆"));
    PMN_HightTool_UnMac->setObjectName(QStringLiteral("PMN_HightTool_UnMac"));
    PMN_Sbtn_HightTool->addSeparator();
    PMN_HightTool_MacHelp = PMN_Sbtn_HightTool->addAction(u8("高级功能说明"));
    PMN_HightTool_MacHelp->setObjectName(QStringLiteral("PMN_HightTool_MacHelp"));
    PMN_HightTool_Mac->setEnabled(false);
    PMN_HightTool_UnMac->setEnabled(false);

    LV_UserList = new QTreeWidget(page);
    LV_UserList->setObjectName(QStringLiteral("LV_UserList"));
    LV_UserList->setRootIsDecorated(false);
    LV_UserList->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV_UserList->setAllColumnsShowFocus(true);
    LV_UserList->setHeaderLabels(
        {u8("用户"), u8("用户组"), u8("上次登陆"), u8("登陆IP"), u8("状态"), u8("密码设置"), QString()});
    const int widths[] = {100, 100, 130, 110, 68, 68, 0};
    for (int c = 0; c < 7; ++c) LV_UserList->setColumnWidth(c, widths[c]);
    LV_UserList->header()->setStretchLastSection(false);

    Img_LoginUserImg = FormWidgets::label("Img_LoginUserImg", "", page);
    Img_LoginUserImg->setFixedSize(50, 50);
    Img_LoginUserImg->setScaledContents(true);
    Img_LoginUserImg->setFrameShape(QFrame::Box);
    Lbl_YHXX_User = FormWidgets::label("Lbl_YHXX_User", "", page);
    Lbl_YHXX_UserGroup = FormWidgets::label("Lbl_YHXX_UserGroup", "", page);
    LBL_YHYL_JGMM_Hit = FormWidgets::label("LBL_YHYL_JGMM_Hit", "警告：该用户没有设置登陆密码!!!", page);
    FormWidgets::setTextColour(LBL_YHYL_JGMM_Hit, Qt::red);
    LBL_YHYL_JGMM_Hit->hide();
    Lbl_yhyl_CZ_hit = FormWidgets::label("Lbl_yhyl_CZ_hit", "", page);
    FormWidgets::setTextColour(Lbl_yhyl_CZ_hit, QColor(0x00, 0x80, 0x00));
    Lbl_yhyl_CZ_hit->hide();
    Chb_UserLoginStyle = FormWidgets::checkBox("Chb_UserLoginStyle", "登录窗口不显示用户列表", page);
    Chb_UserLoginStyle->setProperty("Tag", 0);

    auto* groupButtons = new QHBoxLayout;
    groupButtons->addWidget(SBtn_Newuser_UserGroupList);
    groupButtons->addWidget(SBtn_Edituser_UserGroupList);
    groupButtons->addWidget(SBtn_Deluser_UserGroupList);
    auto* groups = new QVBoxLayout;
    groups->addWidget(LV_UserGroup, 1);
    groups->addLayout(groupButtons);

    auto* tools = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{
             SBtn_Refresh_UserList, SBtn_Newuser_UserList, SBtn_Edituser_UserList, SBtn_Deluser_UserList,
             SBtn_YYYL_ChangeGroup, SBtn_YHXX_UnAllow, SBtn_YHXX_Allow, Sbtn_ClearPw, Sbtn_HightTool})
        tools->addWidget(w);
    tools->addStretch();
    // The transfer's group combo opens on a line of its own under the buttons: beside them it
    // widened the window past the screen's edge, and the window stayed that wide.
    auto* transfer = new QHBoxLayout;
    transfer->addWidget(Lbl_ChangeGroup);
    transfer->addWidget(CBB_ChangeGroup);
    transfer->addStretch();

    auto* who = new QVBoxLayout;
    who->addWidget(Lbl_YHXX_User);
    who->addWidget(Lbl_YHXX_UserGroup);
    who->addWidget(LBL_YHYL_JGMM_Hit);
    auto* detail = new QHBoxLayout;
    detail->addWidget(Img_LoginUserImg);
    detail->addLayout(who);
    detail->addSpacing(20);
    detail->addWidget(Lbl_yhyl_CZ_hit);
    detail->addStretch();
    detail->addWidget(Chb_UserLoginStyle, 0, Qt::AlignBottom);

    auto* users = new QVBoxLayout;
    users->addLayout(tools);
    users->addLayout(transfer);
    users->addWidget(LV_UserList, 1);
    users->addLayout(detail);

    auto* row = new QHBoxLayout(page);
    row->addLayout(groups);
    row->addLayout(users, 1);

    Lbl_ChangeGroup->hide();
    CBB_ChangeGroup->hide();
    SBtn_Edituser_UserGroupList->setEnabled(false);
    SBtn_Deluser_UserGroupList->setEnabled(false);

    connect(SBtn_Refresh_UserList, &QPushButton::clicked, this,
            &TFmMySysUserLicense::SBtn_Refresh_UserListClick);
    connect(LV_UserGroup, &QTreeWidget::currentItemChanged, this, &TFmMySysUserLicense::LV_UserGroupClick);
    connect(LV_UserGroup, &QTreeWidget::itemClicked, this, &TFmMySysUserLicense::LV_UserGroupClick);
    connect(LV_UserList, &QTreeWidget::currentItemChanged, this, &TFmMySysUserLicense::LV_UserListClick);
    connect(LV_UserList, &QTreeWidget::itemClicked, this, &TFmMySysUserLicense::LV_UserListClick);
    connect(SBtn_Newuser_UserList, &QPushButton::clicked, this,
            &TFmMySysUserLicense::SBtn_Newuser_UserListClick);
    connect(SBtn_Edituser_UserList, &QPushButton::clicked, this,
            &TFmMySysUserLicense::SBtn_Edituser_UserListClick);
    connect(SBtn_Deluser_UserList, &QPushButton::clicked, this,
            &TFmMySysUserLicense::SBtn_Deluser_UserListClick);
    connect(SBtn_YYYL_ChangeGroup, &QPushButton::clicked, this,
            &TFmMySysUserLicense::SBtn_YYYL_ChangeGroupClick);
    connect(CBB_ChangeGroup, &QComboBox::activated, this, &TFmMySysUserLicense::CBB_ChangeGroupChange);
    connect(SBtn_YHXX_UnAllow, &QPushButton::clicked, this, &TFmMySysUserLicense::SBtn_YHXX_UnAllowClick);
    connect(SBtn_YHXX_Allow, &QPushButton::clicked, this, &TFmMySysUserLicense::SBtn_YHXX_AllowClick);
    connect(Sbtn_ClearPw, &QPushButton::clicked, this, &TFmMySysUserLicense::Sbtn_ClearPwClick);
    connect(SBtn_Newuser_UserGroupList, &QPushButton::clicked, this,
            &TFmMySysUserLicense::SBtn_Newuser_UserGroupListClick);
    connect(SBtn_Edituser_UserGroupList, &QPushButton::clicked, this,
            &TFmMySysUserLicense::SBtn_Edituser_UserGroupListClick);
    connect(SBtn_Deluser_UserGroupList, &QPushButton::clicked, this,
            &TFmMySysUserLicense::SBtn_Deluser_UserGroupListClick);
    connect(Sbtn_HightTool, &QPushButton::clicked, this, &TFmMySysUserLicense::Sbtn_HightToolMouseUp);
    connect(PMN_HightTool_ShowMac, &QAction::triggered, this,
            &TFmMySysUserLicense::PMN_HightTool_ShowMacClick);
    connect(PMN_HightTool_Mac, &QAction::triggered, this, &TFmMySysUserLicense::PMN_HightTool_MacClick);
    connect(PMN_HightTool_UnMac, &QAction::triggered, this, &TFmMySysUserLicense::PMN_HightTool_UnMacClick);
    connect(PMN_HightTool_MacHelp, &QAction::triggered, this,
            &TFmMySysUserLicense::PMN_HightTool_MacHelpClick);
    connect(Chb_UserLoginStyle, &QCheckBox::clicked, this, &TFmMySysUserLicense::Chb_UserLoginStyleClick);
}

void TFmMySysUserLicense::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The kept child keeps its state between showings: it is set up once.
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

void TFmMySysUserLicense::closeEvent(QCloseEvent* event) {
    if (!KeptChild) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    hide();
    Q_EMIT hiddenToMain();
}

void TFmMySysUserLicense::FormShow() {
    for (QPushButton* b :
         {SBtn_Newuser_UserList, SBtn_Edituser_UserList, SBtn_Deluser_UserList, SBtn_Newuser_UserGroupList,
          SBtn_Edituser_UserGroupList, SBtn_Deluser_UserGroupList, SBtn_UserManage, SBtn_UserLinsence})
        b->show();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lbl_UserGroupCaption, Edit_UserGroupCaption, Sbtn_UserGroupCaption})
        w->hide();
    Chb_UserLoginStyle->setProperty("Tag", 1);
    Chb_UserLoginStyle->setChecked(ReadSystemFlag(LoginListRow));
    Chb_UserLoginStyle->setProperty("Tag", 0);
    Chb_UserLoginStyle->show();
    Lbl_YHXX_User->setText(m_dm.CurrentUserName);
    Lbl_YHXX_UserGroup->setText(m_dm.CurrentUser.groupName);

    if (ModeCode == UserList) {
        setWindowTitle(u8("系统用户一览"));
        Lbl_Caption->setText(windowTitle());
        for (QWidget* w : std::initializer_list<QWidget*>{
                 SBtn_Refresh_UserList, SBtn_YHXX_UnAllow, SBtn_YHXX_Allow, SBtn_YYYL_ChangeGroup,
                 Sbtn_ClearPw, Pnl_Left, SBtn_Newuser_UserList, SBtn_Edituser_UserList, SBtn_Deluser_UserList,
                 SBtn_Newuser_UserGroupList, SBtn_Edituser_UserGroupList, SBtn_Deluser_UserGroupList})
            w->hide();
        SBtn_Refresh_UserListClick();
        openWorkPanel(Tab_Users);
        // Read-only: nothing to go back to, and nothing keeps the window open.
        Sbtn_baktumain2->hide();
        Sbtn_Close->setEnabled(true);
    } else {
        setWindowTitle(u8("用户与授权"));
        Lbl_Caption->setText(windowTitle());
        SBtn_Refresh_UserListClick();
        ui::BusyCursor busy;
        rebuildAvailableTree();
    }
    LBL_LeftDH_JTSQ->hide();
    LBL_LeftDH_JTSQ_t->hide();
    Img_LeftDH_JTSQ->hide();
    PC_Main->setCurrentWidget(Tab_Users);
}

// The work panel opens at once to the width it would have slid to; the start panel gives way.
void TFmMySysUserLicense::openWorkPanel(QWidget* page) {
    Pnl_Left->hide();
    PC_Main->setCurrentWidget(page);
    Sbtn_Close->setEnabled(false);
    Sbtn_baktumain2->show();
    Pnl_main->setMinimumWidth(0);
    Pnl_main->setMaximumWidth(QWIDGETSIZE_MAX);
    m_body->setAlignment(Pnl_main, Qt::Alignment());
    m_body->setStretchFactor(Pnl_main, 1);
}

void TFmMySysUserLicense::closeWorkPanel() {
    Pnl_main->setFixedWidth(1);
    m_body->setAlignment(Pnl_main, Qt::AlignRight);
    m_body->setStretchFactor(Pnl_main, 0);
    Pnl_Left->show();
}

void TFmMySysUserLicense::SBtn_UserManageClick() {
    openWorkPanel(Tab_Users);
}

void TFmMySysUserLicense::Sbtn_baktumain2Click() {
    if (PC_Main->currentWidget() == Tab_Users || PC_Main->currentWidget() == Tab_Rights) {
        closeWorkPanel();
        Pnl_ModalPower->hide();
        showStep2(false);
    }
    Sbtn_Close->setEnabled(true);
    Sbtn_baktumain2->hide();
}

// ---- Lists ----

bool TFmMySysUserLicense::FillGroupList() {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT b.* FROM tllSysUserGroup as b ORDER BY iNo");
    if (!q.tryOpen(msg::GroupListFailed, this)) return false;
    LV_UserGroup->clear();
    for (; !q.Eof(); q.Next()) {
        const int no = int(q.field(u"iUserGroupNo").asInteger());
        auto* item = new QTreeWidgetItem(LV_UserGroup, {q.field(u"sUGroupName").asString()});
        item->setData(0, Qt::UserRole, no);
        item->setIcon(0, SharedImages::icon(no == 0 ? AdminGroupImage : GroupImage));
    }
    auto* all = new QTreeWidgetItem(LV_UserGroup, {u8("显示所有用户")});
    all->setData(0, Qt::UserRole, AllUsersRow);
    all->setIcon(0, SharedImages::icon(AllUsersImage));
    SBtn_Edituser_UserGroupList->setEnabled(false);
    SBtn_Deluser_UserGroupList->setEnabled(false);
    return true;
}

bool TFmMySysUserLicense::FillUserList(int groupNo) {
    TClientQuery q(m_dm.dmNormal().pool());
    if (groupNo == AllUsersRow) {
        q.SQL = QStringLiteral("SELECT * FROM tllSysUser  ORDER BY iAllow,sUGroupName DESC");
    } else {
        q.SQL = QStringLiteral(
            "SELECT * FROM tllSysUser WHERE iUserGroupNo=:aiUserGroupNo  ORDER BY iAllow,sUGroupName DESC");
        q.param(u"aiUserGroupNo") = groupNo;
    }
    if (!q.tryOpen(msg::UserListFailed, this)) return false;
    // Who has a password is the server's to say: the column itself always reads as Null here.
    try {
        const QList<qint64> ids = AccountCalls(m_dm.dmNormal().pool()).usersWithPassword();
        m_withPassword = QSet<qint64>(ids.begin(), ids.end());
        m_passwordsKnown = true;
    } catch (const WireError& e) {
        m_withPassword.clear();
        m_passwordsKnown = false;
        showFailure(e, msg::PasswordColumnFailed);
    }
    LV_UserList->clear();
    for (; !q.Eof(); q.Next()) {
        QTreeWidgetItem* row = addUserRow(q.field(u"iUserID").asInteger(), q.field(u"sUserName").asString(),
                                          q.field(u"sUGroupName").asString());
        const ClientField last = q.field(u"dLastlogin");
        if (last.asFloat() > 2)
            row->setText(ColLastLogin, last.asDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
        row->setText(ColLoginIp, q.field(u"sLoginIP").asString());
        setUserState(*row, q.field(u"iAllow").asInteger() == 1);
        row->setText(ColAdapter, q.field(u"sReserve1").asString());
        setBound(*row, q.field(u"iReserve4").asInteger() == 1);
    }
    return true;
}

QTreeWidgetItem* TFmMySysUserLicense::addUserRow(qint64 id, const QString& name, const QString& group) {
    auto* row = new QTreeWidgetItem(LV_UserList,
                                    {name, group, QString(), QString(), QString(), QString(), QString()});
    row->setData(ColUser, Qt::UserRole, id);
    row->setIcon(ColUser, SharedImages::icon(UserImage));
    setPasswordCell(*row, m_withPassword.contains(id));
    return row;
}

void TFmMySysUserLicense::setUserState(QTreeWidgetItem& row, bool allowed) {
    row.setText(ColState, allowed ? u8("启用") : u8("禁用"));
    row.setIcon(ColState, SharedImages::icon(allowed ? EnabledImage : DisabledImage));
}

void TFmMySysUserLicense::setPasswordCell(QTreeWidgetItem& row, bool hasPassword) {
    row.setText(ColPassword, hasPassword ? QStringLiteral("********") : QString());
    // Without the server's word no warning is shown: nobody knows.
    row.setIcon(ColPassword, hasPassword || !m_passwordsKnown ? QIcon() : SharedImages::icon(WarningImage));
}

void TFmMySysUserLicense::setBound(QTreeWidgetItem& row, bool bound) {
    row.setData(ColAdapter, Qt::UserRole, bound);
    row.setIcon(ColAdapter, bound ? SharedImages::icon(LockImage) : QIcon());
}

bool TFmMySysUserLicense::FillGroupCombos() {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT b.* FROM tllSysUserGroup as b ORDER BY iNo");
    if (!q.tryOpen(msg::GroupCombosFailed, this)) return false;
    CBB_ChangeGroup->clear();
    CBB_JSSQ_UserGroup->clear();
    for (; !q.Eof(); q.Next())
        for (QComboBox* combo : {CBB_ChangeGroup, CBB_JSSQ_UserGroup})
            combo->addItem(q.field(u"sUGroupName").asString(), int(q.field(u"iUserGroupNo").asInteger()));
    CBB_ChangeGroup->setCurrentIndex(-1);
    CBB_JSSQ_UserGroup->setCurrentIndex(-1);
    return true;
}

void TFmMySysUserLicense::SBtn_Refresh_UserListClick() {
    ui::BusyCursor busy;
    SBtn_YHXX_UnAllow->setEnabled(false);
    SBtn_YHXX_Allow->setEnabled(false);
    FillGroupList();
    FillUserList(AllUsersRow);
}

void TFmMySysUserLicense::LV_UserGroupClick() {
    QTreeWidgetItem* group = LV_UserGroup->currentItem();
    const int no = group ? group->data(0, Qt::UserRole).toInt() : AllUsersRow;
    // Group 0 and the all-users row are neither renamed nor deleted here.
    SBtn_Edituser_UserGroupList->setEnabled(group && no > 0);
    SBtn_Deluser_UserGroupList->setEnabled(group && no > 0);
    if (!group) {
        LV_UserList->clear();
        return;
    }
    LBL_YHYL_JGMM_Hit->hide();
    FillUserList(no);
}

bool TFmMySysUserLicense::isAdmin(const QTreeWidgetItem& row) {
    return TDM::UpperCaseMbcs(row.text(ColUser)) == QLatin1String("ADMIN");
}

qint64 TFmMySysUserLicense::userId(const QTreeWidgetItem& row) {
    return row.data(ColUser, Qt::UserRole).toLongLong();
}

void TFmMySysUserLicense::protectAdministrator(const QTreeWidgetItem* row) {
    const bool other = row && !isAdmin(*row);
    for (QPushButton* b :
         {Sbtn_ClearPw, SBtn_Deluser_UserList, SBtn_Edituser_UserList, SBtn_YYYL_ChangeGroup})
        b->setEnabled(other);
    if (row && !other) SBtn_YHXX_UnAllow->setEnabled(false);
}

void TFmMySysUserLicense::LV_UserListClick() {
    QTreeWidgetItem* row = LV_UserList->currentItem();
    Lbl_yhyl_CZ_hit->hide();
    Lbl_ChangeGroup->hide();
    CBB_ChangeGroup->hide();
    if (!row) {
        LBL_YHYL_JGMM_Hit->hide();
        protectAdministrator(nullptr);
        return;
    }
    const bool bound = row->data(ColAdapter, Qt::UserRole).toBool();
    Lbl_YHXX_User->setText(row->text(ColUser) + (bound ? u8(BoundSuffix) : QString()));
    Lbl_YHXX_UserGroup->setText(row->text(ColGroup));
    const bool enabled = row->text(ColState) == u8("启用");
    SBtn_YHXX_UnAllow->setEnabled(enabled);
    SBtn_YHXX_Allow->setEnabled(!enabled);
    LBL_YHYL_JGMM_Hit->setVisible(m_passwordsKnown && row->text(ColPassword).isEmpty());
    protectAdministrator(row);
    Img_LoginUserImg->clear();
    m_dm.LoadUserPhoto(*Img_LoginUserImg, row->text(ColUser), 0);
}

QTreeWidgetItem* TFmMySysUserLicense::chosenUser(const ui::MessageText& none) {
    QTreeWidgetItem* row = LV_UserList->currentItem();
    if (!row) ui::Dialogs::show(this, none);
    return row;
}

void TFmMySysUserLicense::showResult(const QString& text) {
    Lbl_yhyl_CZ_hit->setText(text);
    Lbl_yhyl_CZ_hit->show();
}

int TFmMySysUserLicense::runQuickDialog(QDialog& dialog) {
    return runDialog ? runDialog(dialog) : dialog.exec();
}

void TFmMySysUserLicense::showFailure(const WireError& e, const ui::MessageText& site) {
    if (e.errorClass() == WireError::Class::Refused)
        ui::Dialogs::showText(this, ui::MessageKind::Information, u8(ui::CaptionNotice),
                              QueryFailure::userText(e), QString::fromLatin1(site.id));
    else
        QueryFailure::show(e, &site, this);
}

// ---- Users ----

void TFmMySysUserLicense::SBtn_Newuser_UserListClick() {
    TFmSalesUserLicensequick dialog(m_dm, this);
    if (QTreeWidgetItem* group = LV_UserGroup->currentItem();
        group && group->data(0, Qt::UserRole).toInt() != AllUsersRow)
        dialog.selectGroup(group->data(0, Qt::UserRole).toInt());
    if (runQuickDialog(dialog) != QDialog::Accepted) return;
    QTreeWidgetItem* row = addUserRow(dialog.Lbl_ID->property("Tag").toInt(),
                                      dialog.Edit_UserName->text().trimmed(), dialog.groupName());
    setUserState(*row, true);
    setPasswordCell(*row, false);
}

void TFmMySysUserLicense::SBtn_Edituser_UserListClick() {
    QTreeWidgetItem* row = chosenUser(msg::ChooseUserToEdit);
    if (!row || isAdmin(*row)) return;
    TFmSalesUserLicensequick dialog(m_dm, this);
    dialog.Lbl_ID->setProperty("Tag", int(userId(*row)));
    dialog.Edit_UserName->setText(row->text(ColUser));
    dialog.CBB_UserGroup->setCurrentIndex(dialog.CBB_UserGroup->findText(row->text(ColGroup)));
    if (runQuickDialog(dialog) != QDialog::Accepted) return;
    row->setText(ColUser, dialog.Edit_UserName->text().trimmed());
    row->setText(ColGroup, dialog.groupName());
    LV_UserList->scrollToItem(row);
}

void TFmMySysUserLicense::SBtn_Deluser_UserListClick() {
    QTreeWidgetItem* row = chosenUser(msg::ChooseUserToDelete);
    if (!row || !ui::Dialogs::ask(this, msg::AskDeleteUser) || isAdmin(*row)) return;
    try {
        UserRights(m_dm.dmNormal().pool()).DeleteUser(int(userId(*row)));
    } catch (const WireError& e) {
        showFailure(e, msg::DeleteFailed);
        return;
    }
    delete row;
}

void TFmMySysUserLicense::SBtn_YYYL_ChangeGroupClick() {
    if (!chosenUser(msg::ChooseUserToMove)) return;
    Lbl_ChangeGroup->show();
    CBB_ChangeGroup->show();
    if (FillGroupCombos()) CBB_ChangeGroup->showPopup();
}

void TFmMySysUserLicense::CBB_ChangeGroupChange(int index) {
    QTreeWidgetItem* row = LV_UserList->currentItem();
    if (!row || index < 0) return;
    if (isAdmin(*row)) {
        ui::Dialogs::show(this, msg::AdminNotMoved);
        return;
    }
    const int groupNo = CBB_ChangeGroup->itemData(index).toInt();
    const QString groupName = CBB_ChangeGroup->itemText(index);
    try {
        UserRights(m_dm.dmNormal().pool()).MoveUser(int(userId(*row)), groupNo, groupName);
    } catch (const WireError& e) {
        showFailure(e, msg::MoveFailed);
        return;
    }
    row->setText(ColGroup, groupName);
    Lbl_YHXX_UserGroup->setText(groupName);
    CBB_ChangeGroup->hidePopup();
    CBB_ChangeGroup->hide();
    Lbl_ChangeGroup->hide();
    showResult(u8("调动成功!"));
}

void TFmMySysUserLicense::SBtn_YHXX_UnAllowClick() {
    QTreeWidgetItem* row = chosenUser(msg::ChooseUserToDisable);
    if (!row) return;
    if (isAdmin(*row)) {
        ui::Dialogs::show(this, msg::AdminNotDisabled);
        return;
    }
    try {
        // The server ends the user's sessions with the row: he is out at his next request.
        UserRights(m_dm.dmNormal().pool()).SetUserAllowed(int(userId(*row)), false);
    } catch (const WireError& e) {
        showFailure(e, msg::AllowFailed);
        return;
    }
    setUserState(*row, false);
    SBtn_YHXX_UnAllow->setEnabled(false);
    SBtn_YHXX_Allow->setEnabled(true);
    showResult(u8("禁用成功!"));
}

void TFmMySysUserLicense::SBtn_YHXX_AllowClick() {
    QTreeWidgetItem* row = chosenUser(msg::ChooseUserToEnable);
    if (!row) return;
    try {
        UserRights(m_dm.dmNormal().pool()).SetUserAllowed(int(userId(*row)), true);
    } catch (const WireError& e) {
        showFailure(e, msg::AllowFailed);
        return;
    }
    setUserState(*row, true);
    SBtn_YHXX_UnAllow->setEnabled(true);
    SBtn_YHXX_Allow->setEnabled(false);
    showResult(u8("启用成功!"));
}

void TFmMySysUserLicense::Sbtn_ClearPwClick() {
    QTreeWidgetItem* row = chosenUser(msg::ChooseUserToClear);
    if (!row) return;
    if (isAdmin(*row)) {
        ui::Dialogs::show(this, msg::AdminPasswordKept);
        return;
    }
    if (!ui::Dialogs::ask(this, msg::AskClearPassword)) return;
    try {
        AccountCalls(m_dm.dmNormal().pool()).resetPassword(userId(*row));
    } catch (const WireError& e) {
        showFailure(e, msg::ClearFailed);
        return;
    }
    m_withPassword.remove(userId(*row));
    setPasswordCell(*row, false);
    LBL_YHYL_JGMM_Hit->setVisible(m_passwordsKnown);
    showResult(u8("该用户密码已经被清除!"));
}

// ---- Groups ----

void TFmMySysUserLicense::SBtn_Newuser_UserGroupListClick() {
    TFmSalesUserGropuLicensequick dialog(m_dm, this);
    dialog.GroupOrder = LV_UserGroup->topLevelItemCount() + 1;
    if (runQuickDialog(dialog) != QDialog::Accepted) return;
    auto* item = new QTreeWidgetItem({dialog.Edit_UserGropuName->text().trimmed()});
    item->setData(0, Qt::UserRole, dialog.Lbl_ID->property("Tag").toInt());
    item->setIcon(0, SharedImages::icon(GroupImage));
    // Before the all-users row, where the next refresh puts it too.
    const int at = LV_UserGroup->topLevelItemCount() > 0 ? LV_UserGroup->topLevelItemCount() - 1 : 0;
    LV_UserGroup->insertTopLevelItem(at, item);
    LV_UserGroup->setCurrentItem(item);
}

void TFmMySysUserLicense::SBtn_Edituser_UserGroupListClick() {
    QTreeWidgetItem* group = LV_UserGroup->currentItem();
    if (!group) {
        ui::Dialogs::show(this, msg::ChooseGroupToEdit);
        return;
    }
    const int no = group->data(0, Qt::UserRole).toInt();
    if (no <= 0) return;
    TFmSalesUserGropuLicensequick dialog(m_dm, this);
    dialog.Lbl_ID->setProperty("Tag", no);
    dialog.Edit_UserGropuName->setText(group->text(0));
    // The dialog renames the group and its users' copy of the name in one batch.
    if (runQuickDialog(dialog) != QDialog::Accepted) return;
    group->setText(0, dialog.Edit_UserGropuName->text().trimmed());
    LV_UserGroup->scrollToItem(group);
    FillUserList(no);
}

void TFmMySysUserLicense::SBtn_Deluser_UserGroupListClick() {
    QTreeWidgetItem* group = LV_UserGroup->currentItem();
    if (!group) {
        ui::Dialogs::show(this, msg::ChooseGroupToDelete);
        return;
    }
    const int no = group->data(0, Qt::UserRole).toInt();
    if (no <= 0) return;
    if (LV_UserList->topLevelItemCount() > 0) {
        ui::Dialogs::show(this, msg::GroupHasUsers);
        return;
    }
    if (!ui::Dialogs::ask(this, msg::AskDeleteGroup)) return;
    bool deleted = false;
    try {
        deleted = UserRights(m_dm.dmNormal().pool()).DeleteGroup(no);
    } catch (const WireError& e) {
        showFailure(e, msg::GroupDeleteFailed);
        return;
    }
    if (!deleted) {
        // Somebody joined the group since the list was read: the database kept it.
        ui::Dialogs::show(this, msg::GroupHasUsers);
        FillUserList(no);
        return;
    }
    delete group;
}

// ---- Computer binding ----

void TFmMySysUserLicense::Sbtn_HightToolMouseUp() {
    PMN_Sbtn_HightTool->popup(Sbtn_HightTool->mapToGlobal(QPoint(0, Sbtn_HightTool->height())));
}

void TFmMySysUserLicense::PMN_HightTool_ShowMacClick() {
    const bool show = LV_UserList->columnWidth(ColAdapter) < 7;
    LV_UserList->setColumnWidth(ColAdapter, show ? AdapterColumnWidth : 0);
    LV_UserList->headerItem()->setText(ColAdapter, show ? u8("客户端登录电脑网卡(带锁为已绑定)") : QString());
    PMN_HightTool_ShowMac->setText(show ? u8("关闭_客户端登录电脑网卡") : u8("显示_客户端登录电脑网卡"));
    PMN_HightTool_Mac->setEnabled(show);
    PMN_HightTool_UnMac->setEnabled(show);
}

void TFmMySysUserLicense::PMN_HightTool_MacClick() {
    QTreeWidgetItem* row = chosenUser(msg::ChooseUserToBind);
    if (!row) return;
    if (isAdmin(*row)) {
        ui::Dialogs::show(this, msg::AdminNotBound);
        return;
    }
    if (row->text(ColAdapter).trimmed().isEmpty()) {
        ui::Dialogs::show(this, msg::NeverLoggedIn);
        return;
    }
    try {
        UserRights(m_dm.dmNormal().pool()).SetUserBinding(int(userId(*row)), true);
    } catch (const WireError& e) {
        showFailure(e, msg::BindFailed);
        return;
    }
    setBound(*row, true);
    Lbl_YHXX_User->setText(row->text(ColUser) + u8(BoundSuffix));
    ui::Dialogs::show(this, msg::Bound);
}

void TFmMySysUserLicense::PMN_HightTool_UnMacClick() {
    QTreeWidgetItem* row = chosenUser(msg::ChooseUserToUnbind);
    if (!row) return;
    try {
        UserRights(m_dm.dmNormal().pool()).SetUserBinding(int(userId(*row)), false);
    } catch (const WireError& e) {
        showFailure(e, msg::BindFailed);
        return;
    }
    setBound(*row, false);
    Lbl_YHXX_User->setText(row->text(ColUser));
    ui::Dialogs::show(this, msg::Unbound);
}

void TFmMySysUserLicense::PMN_HightTool_MacHelpClick() {
    ui::Dialogs::show(this, msg::BindingHelp);
}

// ---- The login-list switch ----

bool TFmMySysUserLicense::ReadSystemFlag(int id) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT * FROM inisys WHERE iID=:aiID");
    q.param(u"aiID") = id;
    try {
        q.Open();
    } catch (const WireError&) {
        return false;
    }
    return !q.Eof() && q.field(u"iPara1").asInteger() == 1;
}

bool TFmMySysUserLicense::WriteSystemFlag(int id, int value) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT * FROM inisys WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(msg::FlagUpdateFailed, this)) return false;
    const bool exists = !q.Eof();
    q.Close();
    TClientQuery w(m_dm.dmNormal().pool());
    w.SQL = exists ? QStringLiteral("UPDATE inisys SET iPara1=:aiPara1 WHERE  iID=:aiID")
                   : QStringLiteral("INSERT INTO inisys (iPara1,iID) VALUES (:aiPara1,:aiID)");
    w.param(u"aiPara1") = value;
    w.param(u"aiID") = id;
    return w.tryExecSQL(exists ? msg::FlagUpdateFailed : msg::FlagInsertFailed, this);
}

void TFmMySysUserLicense::Chb_UserLoginStyleClick() {
    if (Chb_UserLoginStyle->property("Tag").toInt() == 1) return;
    const bool checked = Chb_UserLoginStyle->isChecked();
    if (WriteSystemFlag(LoginListRow, checked ? 1 : 0))
        ui::Dialogs::show(this, checked ? msg::ListHidden : msg::ListShown);
}
