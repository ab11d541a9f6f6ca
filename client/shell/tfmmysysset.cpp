#include "tfmmysysset.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dm/mainwindowhost.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "query/clientbuild.h"
#include "readabletext.h"
#include "registry/windowregistry.h"
#include "systemsettingsmessages.h"
#include "tfmmydataini.h"
#include "tfmmysysuserlicense.h"

namespace msg = shell::msg;

namespace {

constexpr int UserAdministration = TFmMySysUserLicense::FullAdministration,
              DataInitialisationCode = TFmMyDataIni::ModuleCode;

int roleCode(const TDM& dm, ShellRole role) {
    return dm.windows().traits().moduleFor(role);
}

void setLinkLook(QLabel* label, bool hovered) {
    QFont f = label->font();
    f.setUnderline(hovered);
    label->setFont(f);
    FormWidgets::setTextColour(label, hovered ? Qt::blue : Qt::black);
}

}  // namespace

TFmMySysSet::TFmMySysSet(TDM& dm, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_dm(dm) {
    setObjectName(QStringLiteral("FmMySysSet"));
    setWindowTitle(QString::fromUtf8("系统设置"));
    setFixedSize(Width, Height);
    FormWidgets::fillBackground(this, Qt::white);

    PC_SysSet = new QTabWidget(this);
    PC_SysSet->setObjectName(QStringLiteral("PC_SysSet"));
    PC_SysSet->setTabPosition(QTabWidget::South);
    Tab_Set = new QWidget;
    Tab_About = new QWidget;
    Tab_Init = new QWidget;
    PC_SysSet->addTab(Tab_Set, QString::fromUtf8("设置"));
    PC_SysSet->addTab(Tab_About, QString::fromUtf8("关于"));
    PC_SysSet->addTab(Tab_Init, QString::fromUtf8("初始化"));

    // "设置"
    QWidget* set = Tab_Set;
    Lbl_BaseHeading = FormWidgets::label("Lbl_BaseHeading", "基础设置", set);
    Lbl_SysHeading = FormWidgets::label("Lbl_SysHeading", "系统设置", set);
    for (QLabel* h : {Lbl_BaseHeading, Lbl_SysHeading}) {
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
    }
    SBtn_Decimal = FormWidgets::button("SBtn_Decimal", "小数点", set);
    SBtn_Password = FormWidgets::button("SBtn_Password", "设置密码", set);
    SBtn_UserLicense = FormWidgets::button("SBtn_UserLicense", "用户(授权)", set);
    SBtn_MyPhoto = FormWidgets::button("SBtn_MyPhoto", "设置头像", set);
    SBtn_OwnCompany = FormWidgets::button("SBtn_OwnCompany", "本单位信息", set);
    SBtn_BankAccount = FormWidgets::button("SBtn_BankAccount", "银行帐户", set);
    SBtn_Industry = FormWidgets::button("SBtn_Industry", "行业设置", set);
    SBtn_NaviTree = FormWidgets::button("SBtn_NaviTree", "右导航树", set);
    SBtn_ClearData = FormWidgets::button("SBtn_ClearData", "清空数据(admin)", set);
    SBtn_Hide = FormWidgets::button("SBtn_Hide", "X", this);
    SBtn_Hide->setFixedSize(22, 22);
    SBtn_ExitSoft = FormWidgets::button("SBtn_ExitSoft", "退出软件", set);
    Lbl_OnlineUsers = FormWidgets::label("Lbl_OnlineUsers", "在线用户", set);
    Lbl_OnlineUsers->setCursor(Qt::PointingHandCursor);
    Lbl_OnlineUsers->installEventFilter(this);
    auto* grid = new QGridLayout(set);
    grid->addWidget(Lbl_BaseHeading, 0, 0, 1, 2);
    grid->addWidget(SBtn_Decimal, 1, 0);
    grid->addWidget(SBtn_Password, 1, 1);
    grid->addWidget(SBtn_OwnCompany, 2, 0);
    grid->addWidget(SBtn_BankAccount, 2, 1);
    grid->addWidget(SBtn_Industry, 3, 0);
    grid->addWidget(SBtn_MyPhoto, 3, 1);
    grid->addWidget(Lbl_SysHeading, 4, 0, 1, 2);
    grid->addWidget(SBtn_UserLicense, 5, 0);
    grid->addWidget(SBtn_NaviTree, 5, 1);
    grid->addWidget(SBtn_ClearData, 6, 0);
    grid->addWidget(Lbl_OnlineUsers, 6, 1);
    grid->setRowStretch(7, 1);
    grid->addWidget(SBtn_ExitSoft, 8, 1);

    // "关于"
    Lbl_Version = FormWidgets::label("Lbl_Version", "", Tab_About);
    Lbl_ShowVersion = FormWidgets::label("Lbl_ShowVersion", "查看软件版本", Tab_About);
    Img_ShowVersion = FormWidgets::label("Img_ShowVersion", "ⓘ", Tab_About);
    for (QLabel* l : {Lbl_ShowVersion, Img_ShowVersion}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    auto* about = new QVBoxLayout(Tab_About);
    about->addWidget(Lbl_Version);
    auto* link = new QHBoxLayout;
    link->addWidget(Img_ShowVersion);
    link->addWidget(Lbl_ShowVersion);
    link->addStretch();
    about->addLayout(link);
    about->addStretch();

    // "初始化"
    Lbl_InitText = FormWidgets::label("Lbl_InitText",
                                      "如果您使用演示数据，学习软件功能，并已经会\r\n\r\n操作，现在需要正式使"
                                      "用，请先执行数据初始化\r\n\r\n该功能，将清空所有数据！",
                                      Tab_Init);
    Lbl_InitNote = FormWidgets::label("Lbl_InitNote", "admin才有权限操作该功能", Tab_Init);
    FormWidgets::setTextColour(Lbl_InitNote, Qt::red);
    SBtn_InitData = FormWidgets::button("SBtn_InitData", "初始化【清空数据】", Tab_Init);
    auto* init = new QVBoxLayout(Tab_Init);
    init->addWidget(Lbl_InitText);
    init->addWidget(Lbl_InitNote);
    init->addWidget(SBtn_InitData, 0, Qt::AlignLeft);
    init->addStretch();

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(4, 4, 4, 4);
    box->addWidget(SBtn_Hide, 0, Qt::AlignRight);
    box->addWidget(PC_SysSet, 1);

    // Creation.
    PC_SysSet->setCurrentWidget(Tab_Set);
    Lbl_Version->setText(QString::fromUtf8("版本：") +
                         QString::number(ClientBuild::ClientVersion / 100.0, 'f', 2));
    Lbl_OnlineUsers->hide();
    Lbl_OnlineUsers->setToolTip(m_dm.dmNormal().ConnectionText);
    SBtn_ClearData->setVisible(m_dm.HasDemoData());

    connect(SBtn_Decimal, &QPushButton::clicked, this, &TFmMySysSet::SBtn_DecimalClick);
    connect(SBtn_Password, &QPushButton::clicked, this, &TFmMySysSet::SBtn_PasswordClick);
    connect(SBtn_UserLicense, &QPushButton::clicked, this, &TFmMySysSet::SBtn_UserLicenseClick);
    connect(SBtn_MyPhoto, &QPushButton::clicked, this, &TFmMySysSet::SBtn_MyPhotoClick);
    connect(SBtn_OwnCompany, &QPushButton::clicked, this, &TFmMySysSet::SBtn_OwnCompanyClick);
    connect(SBtn_BankAccount, &QPushButton::clicked, this, &TFmMySysSet::SBtn_BankAccountClick);
    connect(SBtn_Industry, &QPushButton::clicked, this, &TFmMySysSet::SBtn_IndustryClick);
    connect(SBtn_NaviTree, &QPushButton::clicked, this, &TFmMySysSet::SBtn_NaviTreeClick);
    connect(SBtn_ClearData, &QPushButton::clicked, this, &TFmMySysSet::SBtn_ClearDataClick);
    connect(SBtn_Hide, &QPushButton::clicked, this, &QWidget::hide);
    connect(SBtn_ExitSoft, &QPushButton::clicked, this, &TFmMySysSet::SBtn_ExitSoftClick);
    connect(SBtn_InitData, &QPushButton::clicked, this, &TFmMySysSet::SBtn_InitDataClick);
}

bool TFmMySysSet::isAdministrator() const {
    return TDM::UpperCaseMbcs(m_dm.CurrentUserName) == QLatin1String("ADMIN");
}

void TFmMySysSet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TFmMySysSet::FormShow() {
    if (MainWindowHost* host = m_dm.mainWindow()) Lbl_OnlineUsers->setText(host->onlineUserText());
    Lbl_OnlineUsers->show();
    SBtn_Industry->setEnabled(m_dm.HasModuleRight(roleCode(m_dm, ShellRole::Products), 0));
    SBtn_BankAccount->setEnabled(m_dm.HasModuleRight(roleCode(m_dm, ShellRole::BankAccounts), 0));
    SBtn_OwnCompany->setEnabled(m_dm.HasModuleRight(roleCode(m_dm, ShellRole::OwnCompany), 0));
    const bool holds = m_dm.HasModuleRight(UserAdministration, 0);
    SBtn_UserLicense->setEnabled(holds || isAdministrator());
    // The administrator reaches it anyway; the grey caption tells him his group lacks it. Only the
    // enabled look is coloured: a user without the right sees it disabled, as its neighbours.
    QPalette look = QApplication::palette(SBtn_UserLicense);
    if (isAdministrator() && !holds)
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            look.setColor(group, QPalette::ButtonText,
                          ui::readableOn(Qt::gray, look.color(group, QPalette::Button)));
    SBtn_UserLicense->setPalette(look);
}

bool TFmMySysSet::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) hide();
    return QWidget::event(event);
}

bool TFmMySysSet::eventFilter(QObject* watched, QEvent* event) {
    const bool link = watched == Lbl_ShowVersion || watched == Img_ShowVersion;
    if (link && event->type() == QEvent::Enter) setLinkLook(Lbl_ShowVersion, true);
    if (link && event->type() == QEvent::Leave) setLinkLook(Lbl_ShowVersion, false);
    if (event->type() == QEvent::MouseButtonRelease) {
        if (link) {
            Lbl_ShowVersionClick();
            return true;
        }
        if (watched == Lbl_OnlineUsers) {
            Lbl_OnlineUsersClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFmMySysSet::SBtn_DecimalClick() {
    m_dm.ShowProductSettings(2);
}

void TFmMySysSet::SBtn_PasswordClick() {
    m_dm.ShowChangePassword(this);
}

void TFmMySysSet::SBtn_UserLicenseClick() {
    if (!isAdministrator() && !m_dm.HasModuleRight(UserAdministration, 0)) {
        ui::Dialogs::show(this, msg::NoUserAdministration);
        return;
    }
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, UserAdministration, -1, QString(), QString(),
                    0, 0, 1, 1);
}

void TFmMySysSet::SBtn_MyPhotoClick() {
    m_dm.ShowMyInfoCard();
}

void TFmMySysSet::SBtn_OwnCompanyClick() {
    if (!m_dm.HasModuleRight(roleCode(m_dm, ShellRole::OwnCompany), 0)) {
        ui::Dialogs::show(this, msg::NoOwnCompany);
        return;
    }
    m_dm.EditOwnCompany();
}

void TFmMySysSet::SBtn_BankAccountClick() {
    if (!m_dm.HasModuleRight(roleCode(m_dm, ShellRole::BankAccounts), 0)) {
        ui::Dialogs::show(this, msg::NoBankAccounts);
        return;
    }
    // With the account list, as the menu's opener shows it; the module check above stands in for
    // that opener's check of right 10.
    m_dm.OpenLedgerAccounts(1);
}

void TFmMySysSet::SBtn_IndustryClick() {
    if (!m_dm.HasModuleRight(roleCode(m_dm, ShellRole::Products), 0)) {
        ui::Dialogs::show(this, msg::NoIndustrySettings);
        return;
    }
    m_dm.ShowProductSettings(1);
}

void TFmMySysSet::SBtn_NaviTreeClick() {
    m_dm.ToggleNavigationTree();
    hide();
}

void TFmMySysSet::SBtn_ClearDataClick() {
    PC_SysSet->setCurrentWidget(Tab_Init);
}

void TFmMySysSet::SBtn_ExitSoftClick() {
    m_dm.ShowOrCloseMainForm(0);
}

void TFmMySysSet::Lbl_OnlineUsersClick() {
    m_dm.dmNormal().SendMessageToUsers(QString(), QString(), -1, 0);
}

void TFmMySysSet::Lbl_ShowVersionClick() {
    m_dm.ShowAboutBox();
}

void TFmMySysSet::SBtn_InitDataClick() {
    if (!m_dm.HasModuleRight(DataInitialisationCode, 0)) {
        ui::Dialogs::show(this, msg::NoDataInitialisation);
        return;
    }
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, DataInitialisationCode, -1, QString(),
                    QString(), 0, 0, 1, 1);
}
