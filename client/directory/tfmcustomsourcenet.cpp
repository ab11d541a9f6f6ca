#include "tfmcustomsourcenet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "directoryaccount.h"
#include "directoryhttp.h"
#include "directoryimport.h"
#include "directorymessages.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lookup/categorycombo.h"
#include "query/queryfailure.h"
#include "settingskeys.h"
#include "stringcodec.h"
#include "wireerror.h"

namespace msg = directory::msg;
using directory::Company;
using directory::DirectoryAccount;
using ui::Dialogs;

namespace {

// Per-user settings of the window.
const QString RegProvince = QStringLiteral("qdlmbrlpvn");
const QString RegCity = QStringLiteral("qdlmbrlcit");
const QString RegPerPage = QStringLiteral("qdlmbrlpgc");
const QString RegCategory = QStringLiteral("qdlmbrlsort");
const QString RegSalesperson = QStringLiteral("qdlmbrlywy");
const QString RegPool = QStringLiteral("qdlmbrlfkh");
const QString RegAutoLogin = QStringLiteral("qdlmbrlatlg");

const QString AllCities = QStringLiteral("全部");
constexpr int OwnCustomersView = 6104;
constexpr int ProgressMax = 100000;
constexpr int ProvinceIdRole = Qt::UserRole;
constexpr int CityOwnerRole = Qt::UserRole;

QPushButton* button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

template <typename W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

// The man and woman marks of the result rows.
QIcon genderIcon(const QColor& colour) {
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(4, 0.5, 6, 6));
    painter.drawRoundedRect(QRectF(2, 7, 10, 7), 3, 3);
    return QIcon(p);
}

const ui::MessageText* loginMessage(int code) {
    switch (code) {
        case DirectoryAccount::NoUser:
            return &msg::Login301;
        case DirectoryAccount::NoPassword:
            return &msg::Login302;
        case DirectoryAccount::LoggedInElsewhere:
            return &msg::Login402;
        case DirectoryAccount::NetworkBusy:
            return &msg::Login501;
        case DirectoryAccount::ServerBusy:
            return &msg::Login502;
        case DirectoryAccount::ServerError:
            return &msg::Login503;
        case DirectoryAccount::OtherError:
            return &msg::Login504;
        case DirectoryAccount::WrongUser:
            return &msg::Login40101;
        case DirectoryAccount::WrongPassword:
            return &msg::Login40102;
        default:
            return nullptr;
    }
}

const char* heartbeatLine(int code) {
    switch (code) {
        case 301:
            return "****** UID为空,请退出,重新登陆";
        case 302:
            return "****** 密码为空,请退出,重新登陆";
        case 401:
            return "****** 未登记的UID,请退出,重新登陆";
        case 402:
            return "****** 密码错误,请退出,重新登陆";
        case 501:
            return "****** 网络繁忙,请退出,重新登陆";
        case 502:
            return "****** 服务器繁忙,请退出,重新登陆";
        case 503:
            return "****** 服务器错误,请退出,重新登陆";
        case 504:
            return "****** 出现未知错误,请退出,重新登陆";
        default:
            return nullptr;
    }
}

}  // namespace

TFmCustomSourceNet::TFmCustomSourceNet(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmCustomSourceNet"));
    setWindowTitle(QStringLiteral("Lumbrel-- 企业名录搜索"));
    const SettingsFile& settings = dm.dmNormal().SettingsList;
    m_base = directory::configuredBase(settings.text(settingkeys::DirectoryUrl));
    const int timeout = settings.number(settingkeys::DirectoryTimeoutSeconds);
    m_http = std::make_unique<directory::DirectoryHttp>(timeout);
    if (m_base.isValid()) m_account = std::make_unique<DirectoryAccount>(m_base, timeout);
    buildLayout();
    wire();

    // Step 1 and 2 of the showing: the help tab in front, the administrator's controls.
    PageControl1->setCurrentWidget(TabS_help);
    PageControl1->setTabVisible(PageControl1->indexOf(TabS_search), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TabS_login), false);
    CbB_PerPage->setCurrentText(QStringLiteral("20"));
    const bool admin = isAdministrator();
    for (QWidget* w : {static_cast<QWidget*>(Chb_ShowPassword), static_cast<QWidget*>(Btn_SaveAccount),
                       static_cast<QWidget*>(Btn_FormalLogin), static_cast<QWidget*>(Btn_DeleteAccount),
                       static_cast<QWidget*>(Btn_SelOperator)})
        w->setEnabled(admin);
    if (!admin) Edt_AccountUser->setEchoMode(QLineEdit::Password);
    Chb_AutoLogin->setChecked(m_dm.ReadRegString(RegAutoLogin) == u"1");
    SetSearchEnabled(false);
}

TFmCustomSourceNet::~TFmCustomSourceNet() {
    tmr_Hearbeat->stop();
    if (!edt_UID->text().isEmpty() && m_account) m_account->logout(edt_UID->text());
}

bool TFmCustomSourceNet::isAdministrator() const {
    return RightsCheck::isAdministrator(m_dm.CurrentUserName);
}

bool TFmCustomSourceNet::IsServiceUserName(const QString& text) {
    return TDM::UpperCaseMbcs(text.left(3)) == u"QMV";
}

void TFmCustomSourceNet::buildLayout() {
    auto* top = new QVBoxLayout(this);

    // The tool bar, shown once a login succeeded.
    Pnl_Tool = named(new QWidget(this), "Pnl_Tool");
    auto* tool = new QHBoxLayout(Pnl_Tool);
    tool->setContentsMargins(0, 0, 0, 0);
    Btn_Exit = button("Btn_Exit", "退出", Pnl_Tool);
    Btn_Sms = button("Btn_Sms", "群发短信", Pnl_Tool);
    Btn_ImportPanel = button("Btn_ImportPanel", "导入Morvane", Pnl_Tool);
    Btn_ImportPanel->setCheckable(true);
    Btn_Logout = button("Btn_Logout", "注销", Pnl_Tool);
    Lbl_Status = named(new QLabel(Pnl_Tool), "Lbl_Status");
    tool->addWidget(Btn_Exit);
    tool->addWidget(Btn_Sms);
    tool->addWidget(Btn_ImportPanel);
    tool->addWidget(Btn_Logout);
    tool->addStretch();
    tool->addWidget(Lbl_Status);
    Pnl_Tool->hide();
    top->addWidget(Pnl_Tool);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1, 1);

    // Help.
    TabS_help = named(new QWidget, "TabS_help");
    auto* help = new QVBoxLayout(TabS_help);
    Lbl_Help = named(new QLabel(QStringLiteral("企业名录搜索：按省份、城市和关键词查找企业，"
                                               "把找到的企业导入为客户，或给它们群发短信。\n"
                                               "使用前请由管理员在[帐户管理]中保存服务帐号并指定使用专员。"),
                                TabS_help),
                     "Lbl_Help");
    Lbl_Help->setWordWrap(true);
    Lbl_NotConfigured =
        named(new QLabel(QString::fromUtf8(msg::NotConfigured.text), TabS_help), "Lbl_NotConfigured");
    Lbl_NotConfigured->setStyleSheet(QStringLiteral("color: #C00000;"));
    Lbl_NotConfigured->setVisible(!m_base.isValid());
    Btn_Formal = button("Btn_Formal", "正式用户", TabS_help);
    help->addWidget(Lbl_Help);
    help->addWidget(Lbl_NotConfigured);
    help->addWidget(Btn_Formal, 0, Qt::AlignLeft);
    help->addStretch();
    PageControl1->addTab(TabS_help, QStringLiteral("使用说明"));

    // Search.
    TabS_search = named(new QWidget, "TabS_search");
    auto* search = new QVBoxLayout(TabS_search);
    auto* terms = new QHBoxLayout;
    CbB_Field = named(new QComboBox(TabS_search), "CbB_Field");
    CbB_Field->addItem(QStringLiteral("公司名称"), QStringLiteral("CompanyName"));
    CbB_Field->addItem(QStringLiteral("公司简介"), QStringLiteral("Profile"));
    Edt_Keyword = named(new QLineEdit(TabS_search), "Edt_Keyword");
    CbB_Province = named(new QComboBox(TabS_search), "CbB_Province");
    CbB_City = named(new QComboBox(TabS_search), "CbB_City");
    Cbb_CityAll = named(new QComboBox(TabS_search), "Cbb_CityAll");
    Cbb_CityAll->hide();
    Btn_Search = button("Btn_Search", "查询", TabS_search);
    terms->addWidget(CbB_Field);
    terms->addWidget(Edt_Keyword, 1);
    terms->addWidget(new QLabel(QStringLiteral("省份"), TabS_search));
    terms->addWidget(CbB_Province);
    terms->addWidget(new QLabel(QStringLiteral("城市"), TabS_search));
    terms->addWidget(CbB_City);
    terms->addWidget(Btn_Search);
    search->addLayout(terms);

    // The import panel, shown by "导入Morvane".
    Pnl_Import = named(new QGroupBox(QStringLiteral("导入客户"), TabS_search), "Pnl_Import");
    auto* imp = new QHBoxLayout(Pnl_Import);
    Cbb_sSortName = named(new CategoryCombo(Pnl_Import), "Cbb_sSortName");
    Cbb_sSortName->setMinimumWidth(140);
    Rb_Salesperson = named(new QRadioButton(QStringLiteral("分配给 业务员"), Pnl_Import), "Rb_Salesperson");
    Rb_Pool = named(new QRadioButton(QStringLiteral("放到共享客户池"), Pnl_Import), "Rb_Pool");
    Edt_Salesperson = named(new QLineEdit(Pnl_Import), "Edt_Salesperson");
    Btn_SelSalesperson = button("Btn_SelSalesperson", "选择", Pnl_Import);
    Btn_Import = button("Btn_Import", "确定导入", Pnl_Import);
    Btn_OpenModule = button("Btn_OpenModule", "打开客户模块", Pnl_Import);
    imp->addWidget(new QLabel(QStringLiteral("客户类别"), Pnl_Import));
    imp->addWidget(Cbb_sSortName);
    imp->addWidget(Rb_Salesperson);
    imp->addWidget(Edt_Salesperson);
    imp->addWidget(Btn_SelSalesperson);
    imp->addWidget(Rb_Pool);
    imp->addStretch();
    imp->addWidget(Btn_Import);
    imp->addWidget(Btn_OpenModule);
    Pnl_Import->hide();
    search->addWidget(Pnl_Import);

    Lv_Main = named(new QTreeWidget(TabS_search), "Lv_Main");
    Lv_Main->setColumnCount(ColumnCount);
    Lv_Main->setHeaderLabels({QStringLiteral("选择"), QStringLiteral("序号"), QStringLiteral("企业名称"),
                              QStringLiteral("主联系人"), QStringLiteral("职务"), QStringLiteral("手机"),
                              QStringLiteral("电话"), QStringLiteral("传真"), QStringLiteral("电子邮件"),
                              QStringLiteral("地址"), QStringLiteral("人数"), QStringLiteral("企业类型"),
                              QStringLiteral("成立时间"), QStringLiteral("业务范围与介绍")});
    Lv_Main->setRootIsDecorated(false);
    Lv_Main->setAlternatingRowColors(true);
    QPalette pal = Lv_Main->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::AlternateBase, QColor(0xEE, 0xEE, 0xEE));
    Lv_Main->setPalette(pal);
    Lv_Main->header()->setSectionsClickable(true);
    Lv_Main->setColumnWidth(ColCheck, 48);
    Lv_Main->setColumnWidth(ColNo, 44);
    Lv_Main->setColumnWidth(ColName, 200);
    search->addWidget(Lv_Main, 1);

    auto* paging = new QHBoxLayout;
    Btn_CheckAll = button("Btn_CheckAll", "全选", TabS_search);
    Btn_Invert = button("Btn_Invert", "反选", TabS_search);
    Btn_Prev = button("Btn_Prev", "上页", TabS_search);
    Btn_Next = button("Btn_Next", "下页", TabS_search);
    Btn_Refresh = button("Btn_Refresh", "刷新", TabS_search);
    Edt_Page = named(new QLineEdit(QStringLiteral("0"), TabS_search), "Edt_Page");
    Edt_Page->setMaximumWidth(60);
    Edt_Page->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), Edt_Page));
    Lbl_PageInfo = named(new QLabel(TabS_search), "Lbl_PageInfo");
    CbB_PerPage = named(new QComboBox(TabS_search), "CbB_PerPage");
    CbB_PerPage->addItems({QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100")});
    ProgressBar1 = named(new QProgressBar(TabS_search), "ProgressBar1");
    ProgressBar1->setRange(0, ProgressMax);
    ProgressBar1->setMaximumWidth(160);
    ProgressBar1->hide();
    paging->addWidget(Btn_CheckAll);
    paging->addWidget(Btn_Invert);
    paging->addStretch();
    paging->addWidget(ProgressBar1);
    paging->addWidget(Lbl_PageInfo);
    paging->addWidget(Btn_Prev);
    paging->addWidget(Edt_Page);
    paging->addWidget(Btn_Next);
    paging->addWidget(Btn_Refresh);
    paging->addWidget(new QLabel(QStringLiteral("每页"), TabS_search));
    paging->addWidget(CbB_PerPage);
    search->addLayout(paging);
    Mem_Main = named(new QPlainTextEdit(TabS_search), "Mem_Main");
    Mem_Main->setReadOnly(true);
    Mem_Main->setMaximumHeight(90);
    search->addWidget(Mem_Main);
    PageControl1->addTab(TabS_search, QStringLiteral("企业名录搜索"));

    // Login and account management.
    TabS_login = named(new QWidget, "TabS_login");
    auto* login = new QVBoxLayout(TabS_login);
    auto* quick = new QFormLayout;
    Edt_LoginUser = named(new QLineEdit(TabS_login), "Edt_LoginUser");
    Edt_LoginUser->setReadOnly(true);
    Edt_LoginPassword = named(new QLineEdit(TabS_login), "Edt_LoginPassword");
    Edt_LoginPassword->setEchoMode(QLineEdit::Password);
    Edt_LoginPassword->setReadOnly(true);
    Btn_QuickLogin = button("Btn_QuickLogin", "登陆", TabS_login);
    Btn_QuickLogin->hide();
    Edt_LoginUser->hide();
    Edt_LoginPassword->hide();
    Lbl_Wait = named(new QLabel(QStringLiteral("正在登陆，请稍等 >>>"), TabS_login), "Lbl_Wait");
    Lbl_Wait->hide();
    login->addLayout(quick);
    login->addWidget(Lbl_Wait);

    auto* account = named(new QGroupBox(QStringLiteral("帐户管理"), TabS_login), "Grp_Account");
    auto* form = new QFormLayout(account);
    Edt_AccountUser = named(new QLineEdit(account), "Edt_AccountUser");
    Edt_AccountPassword = named(new QLineEdit(account), "Edt_AccountPassword");
    Edt_AccountPassword->setEchoMode(QLineEdit::Password);
    Edt_Operator = named(new QLineEdit(account), "Edt_Operator");
    Edt_Operator->setReadOnly(true);
    Btn_SelOperator = button("Btn_SelOperator", "选择", account);
    auto* op = new QHBoxLayout;
    op->addWidget(Edt_Operator, 1);
    op->addWidget(Btn_SelOperator);
    Chb_ShowPassword =
        named(new QCheckBox(QStringLiteral("显示密码(admin专管)"), account), "Chb_ShowPassword");
    Chb_AutoLogin =
        named(new QCheckBox(QStringLiteral("记住密码，自动登录Lumbrel"), account), "Chb_AutoLogin");
    Chb_AutoLogin->hide();
    edt_UID = named(new QLineEdit(account), "edt_UID");
    edt_UID->setReadOnly(true);
    edt_UID->hide();
    edt_ExpTime = named(new QLineEdit(account), "edt_ExpTime");
    edt_ExpTime->setReadOnly(true);
    form->addRow(QStringLiteral("帐号"), Edt_AccountUser);
    form->addRow(QStringLiteral("密码"), Edt_AccountPassword);
    form->addRow(QStringLiteral("使用专员"), op);
    form->addRow(QString(), Chb_ShowPassword);
    form->addRow(QStringLiteral("有效期"), edt_ExpTime);
    auto* buttons = new QHBoxLayout;
    Btn_SaveAccount = button("Btn_SaveAccount", "保存设置", account);
    Btn_FormalLogin = button("Btn_FormalLogin", "正式登陆", account);
    Btn_DeleteAccount = button("Btn_DeleteAccount", "删除设置", account);
    Btn_Logout2 = button("Btn_Logout2", "注销", account);
    buttons->addWidget(Btn_SaveAccount);
    buttons->addWidget(Btn_FormalLogin);
    buttons->addWidget(Btn_DeleteAccount);
    buttons->addWidget(Btn_Logout2);
    form->addRow(buttons);
    Lbl_AccountInfo = named(new QLabel(account), "Lbl_AccountInfo");
    Lbl_AccountInfo->hide();
    Lbl_Wait2 = named(new QLabel(QStringLiteral("正在登陆，请稍等 >>>"), account), "Lbl_Wait2");
    Lbl_Wait2->hide();
    form->addRow(Lbl_AccountInfo);
    form->addRow(Lbl_Wait2);
    login->addWidget(account);
    login->addStretch();
    PageControl1->addTab(TabS_login, QStringLiteral("登陆"));

    tmr_Hearbeat = new QTimer(this);
    tmr_Hearbeat->setObjectName(QStringLiteral("tmr_Hearbeat"));
    tmr_Hearbeat->setInterval(HeartbeatMs);
    resize(980, 620);
}

void TFmCustomSourceNet::wire() {
    connect(Btn_Formal, &QPushButton::clicked, this, [this] {
        PageControl1->setTabVisible(PageControl1->indexOf(TabS_login), true);
        PageControl1->setCurrentWidget(TabS_login);
    });
    connect(Btn_QuickLogin, &QPushButton::clicked, this, &TFmCustomSourceNet::QuickLogin);
    connect(Btn_FormalLogin, &QPushButton::clicked, this, &TFmCustomSourceNet::FormalLogin);
    connect(Btn_SaveAccount, &QPushButton::clicked, this, &TFmCustomSourceNet::SaveSettings);
    connect(Btn_DeleteAccount, &QPushButton::clicked, this, &TFmCustomSourceNet::DeleteSettings);
    connect(Chb_ShowPassword, &QCheckBox::toggled, this, &TFmCustomSourceNet::ShowPasswordToggled);
    connect(Btn_SelOperator, &QPushButton::clicked, this, &TFmCustomSourceNet::SelectOperator);
    connect(Btn_Logout, &QPushButton::clicked, this, &TFmCustomSourceNet::Logout);
    connect(Btn_Logout2, &QPushButton::clicked, this, &TFmCustomSourceNet::Logout);
    connect(Btn_Exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(tmr_Hearbeat, &QTimer::timeout, this, &TFmCustomSourceNet::HeartbeatTick);
    connect(CbB_Province, &QComboBox::activated, this, &TFmCustomSourceNet::ProvinceChosen);
    connect(CbB_City, &QComboBox::activated, this, &TFmCustomSourceNet::CityChosen);
    connect(Btn_Search, &QPushButton::clicked, this, &TFmCustomSourceNet::Search);
    connect(Edt_Keyword, &QLineEdit::returnPressed, this, &TFmCustomSourceNet::Search);
    connect(Btn_Next, &QPushButton::clicked, this, &TFmCustomSourceNet::NextPage);
    connect(Btn_Prev, &QPushButton::clicked, this, &TFmCustomSourceNet::PrevPage);
    connect(Btn_Refresh, &QPushButton::clicked, this, &TFmCustomSourceNet::RefreshPage);
    connect(CbB_PerPage, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (m_shown) m_dm.WriteRegString(RegPerPage, text.isEmpty() ? QStringLiteral("20") : text);
    });
    connect(Btn_CheckAll, &QPushButton::clicked, this, [this] { TDM::CheckAllListItems(*Lv_Main, 0); });
    connect(Btn_Invert, &QPushButton::clicked, this, [this] { TDM::InvertListItemChecks(*Lv_Main, 0); });
    connect(Lv_Main->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        TDM::ListViewColumnClick(m_sortColumn, m_sortAscending, *Lv_Main, column);
    });
    connect(Lv_Main, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            Mem_Main->setPlainText(directory::DirectoryImport::memo(rowCompany(*item)));
        else
            Mem_Main->clear();
    });
    connect(Btn_ImportPanel, &QPushButton::toggled, Pnl_Import, &QWidget::setVisible);
    connect(Btn_SelSalesperson, &QPushButton::clicked, this, &TFmCustomSourceNet::SelectSalesperson);
    connect(Rb_Pool, &QRadioButton::clicked, this, [this] { ImportTargetChosen(true); });
    connect(Rb_Salesperson, &QRadioButton::clicked, this, [this] { ImportTargetChosen(false); });
    connect(Cbb_sSortName, &QComboBox::activated, this,
            [this] { m_dm.WriteRegString(RegCategory, Cbb_sSortName->currentText()); });
    connect(Btn_Import, &QPushButton::clicked, this, &TFmCustomSourceNet::ImportSelected);
    connect(Btn_Sms, &QPushButton::clicked, this, &TFmCustomSourceNet::SendSms);
    connect(Btn_OpenModule, &QPushButton::clicked, this, &TFmCustomSourceNet::OpenCustomerModule);
    Cbb_sSortName->installEventFilter(this);
    m_http->progress = [this](qint64 received, qint64) {
        ProgressBar1->setValue(int(std::min<qint64>(received, ProgressMax)));
    };
}

bool TFmCustomSourceNet::eventFilter(QObject* watched, QEvent* event) {
    // A category list still empty when the mouse comes over it gets every customer category.
    if (watched == Cbb_sSortName && event->type() == QEvent::Enter && Cbb_sSortName->count() == 0) {
        QString selected;
        m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName, directory::DirectoryImport::CustomerModule, 6511, 0,
                                          false, selected);
    }
    return QDialog::eventFilter(watched, event);
}

void TFmCustomSourceNet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    // Run after the window is on screen, so its boxes have an owner that shows.
    QTimer::singleShot(0, this, &TFmCustomSourceNet::FormShow);
}

void TFmCustomSourceNet::FormShow() {
    Mem_Main->clear();
    const QString stored = m_dm.ReadRegString(RegPerPage);
    CbB_PerPage->setCurrentText(CbB_PerPage->findText(stored) >= 0 ? stored : QStringLiteral("20"));
    CbB_Field->setCurrentIndex(0);
    PrepareImportPanel();

    if (!LoadAccount(false)) return;
    if (!IsServiceUserName(Edt_AccountUser->text())) Edt_AccountUser->clear();
    Edt_LoginUser->setText(Edt_AccountUser->text());
    Edt_LoginPassword->setText(Edt_AccountPassword->text());

    if (m_operator.isEmpty()) {
        Btn_FormalLogin->hide();
        return;
    }
    const bool admin = isAdministrator();
    if (!admin && m_operator.compare(m_dm.CurrentUserName, Qt::CaseInsensitive) != 0) {
        Dialogs::show(this, msg::OperatorOnly, {m_operator});
        return;
    }
    Btn_FormalLogin->setEnabled(true);
    Btn_FormalLogin->show();
    if (Edt_AccountUser->text().isEmpty()) return;
    PageControl1->setTabVisible(PageControl1->indexOf(TabS_login), true);
    PageControl1->setCurrentWidget(TabS_login);
    if (Chb_AutoLogin->isChecked() && !Edt_LoginUser->text().isEmpty() &&
        !Edt_LoginPassword->text().isEmpty())
        QuickLogin();
}

bool TFmCustomSourceNet::LoadAccount(bool onlyTest) {
    directory::StoredAccount a;
    try {
        a = directory::DirectoryAccountStore(m_dm.dmNormal().pool(),
                                             CodecKeys::fromSettings(m_dm.dmNormal().SettingsList).account)
                .load();
    } catch (const WireError& e) {
        QueryFailure::show(e, &msg::LoadFailed, this);
        return false;
    }
    m_accountExists = a.exists;
    if (!a.exists) return false;
    if (onlyTest) return true;
    Edt_AccountUser->setText(a.user);
    Edt_AccountPassword->setText(a.password);
    Edt_Operator->setText(a.op);
    m_operator = a.op;
    return true;
}

int TFmCustomSourceNet::SaveAccount() {
    try {
        const bool inserted =
            directory::DirectoryAccountStore(m_dm.dmNormal().pool(),
                                             CodecKeys::fromSettings(m_dm.dmNormal().SettingsList).account)
                .save(Edt_AccountUser->text(), Edt_AccountPassword->text(), Edt_Operator->text());
        m_accountExists = true;
        m_operator = Edt_Operator->text().trimmed();
        return inserted ? 1 : 2;
    } catch (const WireError&) {
        Dialogs::show(this, m_accountExists ? msg::UpdateFailed : msg::InsertFailed);
        return 0;
    }
}

void TFmCustomSourceNet::QuickLogin() {
    const QString user = Edt_LoginUser->text();
    const QString password = Edt_LoginPassword->text();
    if (user.isEmpty()) return Dialogs::show(this, msg::QuickNeedUser);
    if (user.size() <= 4 || user.left(4) != u"qmv_") return Dialogs::show(this, msg::WrongUserName);
    if (password.isEmpty()) return Dialogs::show(this, msg::QuickNeedPassword);
    Lbl_Wait->show();
    if (LoginService(user, password)) OpenSearch();
}

bool TFmCustomSourceNet::LoginService(const QString& user, const QString& password) {
    if (!m_account) {
        Lbl_Wait->hide();
        Lbl_Wait2->hide();
        Dialogs::show(this, msg::NotConfigured);
        return false;
    }
    ui::BusyCursor busy;
    ServiceUser = user;
    ServicePassword = password;
    QString out;
    const int code = m_account->login(user, password, out);
    Lbl_Wait->hide();
    Lbl_Wait2->hide();
    if (const ui::MessageText* m = loginMessage(code)) {
        if (code == DirectoryAccount::LoggedInElsewhere) {
            memoLine(QString::fromUtf8(m->text));
            PageControl1->setTabVisible(PageControl1->indexOf(TabS_login), true);
            PageControl1->setCurrentWidget(TabS_login);
        }
        Dialogs::show(this, *m);
        return false;
    }
    const qsizetype bar = out.lastIndexOf(u'|');
    edt_UID->setText(bar < 0 ? out : out.left(bar));
    const QString expiry = bar < 0 ? QString() : out.mid(bar + 1);
    edt_ExpTime->setText(expiry);
    Lbl_AccountInfo->setText(QStringLiteral("帐号有效期：") + expiry);
    Lbl_AccountInfo->show();
    SetSearchEnabled(true);
    tmr_Hearbeat->start();
    Lbl_Status->setText(QStringLiteral("已登陆：帐号有效期[") + expiry + u']');
    Lbl_Status->show();
    PageControl1->setTabVisible(PageControl1->indexOf(TabS_search), true);
    return true;
}

void TFmCustomSourceNet::OpenSearch() {
    if (LoadRegions() && CbB_Province->count() > 0) {
        const int p = CbB_Province->findText(m_dm.ReadRegString(RegProvince));
        CbB_Province->setCurrentIndex(p);
        rebuildCities();
        CbB_City->setCurrentIndex(CbB_City->findText(m_dm.ReadRegString(RegCity)));
    }
    PageControl1->setTabVisible(PageControl1->indexOf(TabS_search), true);
    PageControl1->setCurrentWidget(TabS_search);
    Lbl_Wait->hide();
    Lbl_Wait2->hide();
    Pnl_Tool->show();
}

void TFmCustomSourceNet::FormalLogin() {
    if (!isAdministrator() && m_operator.compare(m_dm.CurrentUserName, Qt::CaseInsensitive) != 0)
        return Dialogs::show(this, msg::OperatorOnlyFormal, {m_operator});
    endLogin();
    LoginWithStoredAccount(0);
}

void TFmCustomSourceNet::SaveSettings() {
    if (!isAdministrator()) return Dialogs::show(this, msg::AdminOnly);
    endLogin();
    LoginWithStoredAccount(1);
}

void TFmCustomSourceNet::endLogin() {
    if (edt_UID->text().isEmpty()) return;
    if (m_account) m_account->logout(edt_UID->text());
    SetSearchEnabled(false);
    tmr_Hearbeat->stop();
}

void TFmCustomSourceNet::LoginWithStoredAccount(int save) {
    const QString user = Edt_AccountUser->text().trimmed();
    const QString password = Edt_AccountPassword->text().trimmed();
    if (Edt_Operator->text().trimmed().isEmpty()) {
        Dialogs::show(this, msg::NeedOperator);
        SelectOperator();
        return;
    }
    if (user.isEmpty()) {
        Dialogs::show(this, msg::NeedAccount);
        Edt_AccountUser->setFocus();
        return;
    }
    if (user.size() <= 4) return Dialogs::show(this, msg::WrongUserName);
    if (password.isEmpty()) return Dialogs::show(this, msg::NeedPassword);
    if (!IsServiceUserName(user)) return Dialogs::show(this, msg::BadAccount);
    Lbl_Wait2->show();
    if (!LoginService(user, password)) {
        Lbl_Wait2->hide();
        return Dialogs::show(this, msg::SaveLoginFailed);
    }
    if (save == 1) {
        const int stored = SaveAccount();
        if (stored == 0) {
            Logout();
            return Dialogs::show(this, msg::SaveFailed);
        }
        Dialogs::show(this, stored == 1 ? msg::AccountInserted : msg::AccountUpdated);
    }
    OpenSearch();
}

void TFmCustomSourceNet::DeleteSettings() {
    if (!isAdministrator()) return Dialogs::show(this, msg::AdminOnly);
    if (!Dialogs::ask(this, msg::AskClear)) return;
    bool had = false;
    try {
        had = directory::DirectoryAccountStore(m_dm.dmNormal().pool(),
                                               CodecKeys::fromSettings(m_dm.dmNormal().SettingsList).account)
                  .clear();
    } catch (const WireError&) {
        return Dialogs::show(this, msg::UpdateFailed);
    }
    if (!had) return;
    Edt_AccountUser->clear();
    Edt_AccountPassword->clear();
    Edt_Operator->clear();
    m_operator.clear();
    Dialogs::show(this, msg::Cleared);
}

void TFmCustomSourceNet::ShowPasswordToggled(bool on) {
    if (on && !isAdministrator()) {
        const QSignalBlocker block(Chb_ShowPassword);
        Chb_ShowPassword->setChecked(false);
        return Dialogs::show(this, msg::AdminOnlyShow);
    }
    Edt_AccountPassword->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
}

void TFmCustomSourceNet::SelectOperator() {
    QString chosen;
    m_dm.dmNormal().SelectLoginUsers(Edt_Operator->text(), 1, -100, QString(), chosen, this);
    Edt_Operator->setText(chosen.trimmed());
}

void TFmCustomSourceNet::SetSearchEnabled(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(CbB_Field), static_cast<QWidget*>(Edt_Keyword),
                       static_cast<QWidget*>(CbB_Province), static_cast<QWidget*>(CbB_City),
                       static_cast<QWidget*>(Btn_Search), static_cast<QWidget*>(Btn_Logout),
                       static_cast<QWidget*>(Btn_Logout2), static_cast<QWidget*>(Lv_Main)})
        w->setEnabled(on);
    Btn_Import->setEnabled(on && m_mayAdd);
    if (!on) Lv_Main->clear();
}

void TFmCustomSourceNet::Logout() {
    if (m_account && !edt_UID->text().isEmpty()) m_account->logout(edt_UID->text());
    SetSearchEnabled(false);
    tmr_Hearbeat->stop();
    edt_UID->clear();
    edt_ExpTime->clear();
    Lbl_Status->setText(QStringLiteral("已注销"));
    PageControl1->setTabVisible(PageControl1->indexOf(TabS_login), true);
    PageControl1->setCurrentWidget(TabS_login);
    Lbl_Wait->hide();
}

void TFmCustomSourceNet::done(int result) {
    tmr_Hearbeat->stop();
    if (!edt_UID->text().isEmpty()) {
        if (m_account) m_account->logout(edt_UID->text());
        SetSearchEnabled(false);
        edt_UID->clear();
    }
    QDialog::done(result);
}

void TFmCustomSourceNet::HeartbeatTick() {
    if (!m_account || edt_UID->text().isEmpty()) return;
    const int code = m_account->heartbeat(edt_UID->text());
    if (code == DirectoryAccount::Alive) {
        m_blink = !m_blink;
        Lbl_Status->setStyleSheet(m_blink ? QStringLiteral("color: blue;") : QStringLiteral("color: black;"));
        return;
    }
    if (const char* line = heartbeatLine(code)) memoLine(QString::fromUtf8(line));
}

void TFmCustomSourceNet::memoLine(const QString& line) {
    Mem_Main->appendPlainText(line);
}

QByteArray TFmCustomSourceNet::httpGet(const QUrl& url) {
    return m_http->get(url);
}

int TFmCustomSourceNet::perPage() const {
    const int n = CbB_PerPage->currentText().toInt();
    return n > 0 ? n : 20;
}

bool TFmCustomSourceNet::LoadRegions() {
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    ResultTotal = 0;
    PageCount = 0;
    Edt_Page->setText(QStringLiteral("0"));
    RunningNo = 0;
    Mem_Main->clear();
    const QByteArray body = httpGet(directory::regionsUrl(m_base));
    const auto fail = [this](const ui::MessageText& m) {
        ProgressBar1->hide();
        Dialogs::show(this, m);
        return false;
    };
    if (body.isEmpty()) return fail(msg::RegionsTimeout);
    if (const ui::MessageText* m = directory::errorWordMessage(directory::RequestKind::Regions, body))
        return fail(*m);
    const auto regions = directory::parseRegions(body);
    if (!regions) return fail(msg::RegionsUnknown);
    CbB_Province->clear();
    Cbb_CityAll->clear();
    CbB_City->clear();
    for (const directory::Region& r : *regions) {
        if (r.superiors == -1)
            CbB_Province->addItem(r.name, r.id);
        else if (r.superiors >= 0)
            Cbb_CityAll->addItem(r.name, r.superiors);
    }
    CbB_Province->setCurrentIndex(-1);
    ProgressBar1->hide();
    return true;
}

void TFmCustomSourceNet::rebuildCities() {
    const QSignalBlocker block(CbB_City);
    CbB_City->clear();
    CbB_City->addItem(AllCities);
    if (CbB_Province->currentIndex() >= 0) {
        const int province = CbB_Province->currentData(ProvinceIdRole).toInt();
        for (int i = 0; i < Cbb_CityAll->count(); ++i)
            if (Cbb_CityAll->itemData(i, CityOwnerRole).toInt() == province)
                CbB_City->addItem(Cbb_CityAll->itemText(i));
    }
    CbB_City->setCurrentIndex(-1);
}

void TFmCustomSourceNet::ProvinceChosen(int) {
    m_dm.WriteRegString(RegProvince, CbB_Province->currentText());
    rebuildCities();
}

void TFmCustomSourceNet::CityChosen(int) {
    m_dm.WriteRegString(RegCity, CbB_City->currentText());
}

void TFmCustomSourceNet::Search() {
    if (CbB_Province->currentText().trimmed().isEmpty()) {
        Dialogs::show(this, msg::NeedProvince);
        return CbB_Province->showPopup();
    }
    if (CbB_City->currentText().trimmed().isEmpty()) {
        Dialogs::show(this, msg::NeedCity);
        return CbB_City->showPopup();
    }
    if (Edt_Keyword->text().trimmed().isEmpty()) {
        Dialogs::show(this, msg::NeedKeyword);
        return Edt_Keyword->setFocus();
    }
    ResultTotal = 0;
    PageCount = 0;
    Edt_Page->setText(QStringLiteral("0"));
    RunningNo = 0;
    Mem_Main->clear();
    m_terms = {edt_UID->text(), CbB_Field->currentData().toString(), Edt_Keyword->text(),
               CbB_Province->currentText(), CbB_City->currentText()};
    const QByteArray body =
        httpGet(directory::searchUrl(m_base, m_terms, directory::requestStamp(m_dm.helpers().now())));
    if (body.isEmpty()) return Dialogs::show(this, msg::SearchTimeout);
    if (const ui::MessageText* m = directory::errorWordMessage(directory::RequestKind::Search, body))
        return Dialogs::show(this, *m);
    const auto answer = directory::parseSearch(body);
    if (!answer) return Dialogs::show(this, msg::SearchUnknown);
    if (answer->msg != u"Success") return Dialogs::show(this, msg::SearchFailed);
    IdList = answer->ids;
    ResultTotal = answer->total;
    memoLine(QStringLiteral("搜索完成，共") + QString::number(ResultTotal) + QStringLiteral("条"));
    PageCount = directory::pageCount(ResultTotal, perPage());
    Lbl_PageInfo->setText(QStringLiteral("共[%1]条 [%2]页").arg(ResultTotal).arg(PageCount));
    Edt_Page->setText(QStringLiteral("1"));
    if (ResultTotal > 0) {
        Btn_Import->setEnabled(m_mayAdd);
        LoadResultPage(1);
    } else {
        Lv_Main->clear();
    }
}

void TFmCustomSourceNet::LoadResultPage(int page) {
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    const auto hideBar = qScopeGuard([this] { ProgressBar1->hide(); });
    if (IdList.isEmpty()) return;
    const QStringList ids = directory::pageIds(IdList, perPage(), page);
    if (ids.join(u',').isEmpty()) return Dialogs::show(this, msg::LastPage);
    const QByteArray body = httpGet(
        directory::pageUrl(m_base, m_terms, page, ids, directory::requestStamp(m_dm.helpers().now())));
    if (body.isEmpty()) return Dialogs::show(this, msg::PageTimeout);
    if (const ui::MessageText* m = directory::errorWordMessage(directory::RequestKind::Page, body))
        return Dialogs::show(this, *m);
    const auto answer = directory::parsePage(body, ids.size());
    if (!answer) return Dialogs::show(this, msg::PageUnknown);
    if (answer->msg != u"Success") return Dialogs::show(this, msg::SearchFailed);
    Lv_Main->clear();
    for (const Company& c : answer->rows) showRow(c);
}

void TFmCustomSourceNet::showRow(const Company& c) {
    static const QIcon man = genderIcon(QColor(0x30, 0x60, 0xC0));
    static const QIcon woman = genderIcon(QColor(0xD0, 0x50, 0x90));
    auto* item = new QTreeWidgetItem(Lv_Main);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ColCheck, Qt::Checked);
    if (c.gender == u"男")
        item->setIcon(ColCheck, man);
    else if (c.gender == u"女")
        item->setIcon(ColCheck, woman);
    item->setText(ColNo, QString::number(++RunningNo));
    const QString texts[] = {c.name,  c.contact, c.job,       c.mobile,      c.tel,        c.fax,
                             c.email, c.address, c.employees, c.companyType, c.registered, c.profile};
    for (int i = 0; i < int(std::size(texts)); ++i) item->setText(ColName + i, texts[i]);
}

void TFmCustomSourceNet::NextPage() {
    if (ResultTotal <= 0) return;
    const int n = Edt_Page->text().toInt();
    if (n > 0 && n < PageCount) {
        Edt_Page->setText(QString::number(n + 1));
        LoadResultPage(n + 1);
    }
}

void TFmCustomSourceNet::PrevPage() {
    if (ResultTotal <= 0) return;
    const int n = Edt_Page->text().toInt();
    if (n > 1) {
        Edt_Page->setText(QString::number(n - 1));
        LoadResultPage(n - 1);
    }
}

void TFmCustomSourceNet::RefreshPage() {
    if (ResultTotal <= 0) return Dialogs::show(this, msg::SearchAgain);
    const int n = Edt_Page->text().toInt();
    if (n > 0) LoadResultPage(n);
}

Company TFmCustomSourceNet::rowCompany(const QTreeWidgetItem& item) {
    Company c;
    c.name = item.text(ColName);
    c.contact = item.text(ColContact);
    c.job = item.text(ColJob);
    c.mobile = item.text(ColMobile);
    c.tel = item.text(ColTel);
    c.fax = item.text(ColFax);
    c.email = item.text(ColEmail);
    c.address = item.text(ColAddress);
    c.employees = item.text(ColEmployees);
    c.companyType = item.text(ColType);
    c.registered = item.text(ColFounded);
    c.profile = item.text(ColProfile);
    return c;
}

QList<QTreeWidgetItem*> TFmCustomSourceNet::tickedRows() const {
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < Lv_Main->topLevelItemCount(); ++i)
        if (Lv_Main->topLevelItem(i)->checkState(ColCheck) == Qt::Checked)
            rows.append(Lv_Main->topLevelItem(i));
    return rows;
}

void TFmCustomSourceNet::PrepareImportPanel() {
    if (m_dm.HasModuleRight(directory::DirectoryImport::CustomerModule, 0, this))
        m_importModule = directory::DirectoryImport::CustomerModule;
    else if (m_dm.HasModuleRight(OwnCustomersView, 0, this))
        m_importModule = OwnCustomersView;
    else
        m_importModule = 0;
    // Importing writes customers: the add right of the module the user holds.
    m_mayAdd = m_importModule != 0 && m_dm.HasRight(m_dm.GetModuleRights(m_importModule), 11, 1, this);
    Btn_OpenModule->setEnabled(m_importModule != 0);
    Btn_Import->setEnabled(Btn_Import->isEnabled() && m_mayAdd);

    QString selected;
    m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName, directory::DirectoryImport::CustomerModule, 6511, -6,
                                      false, selected);
    Cbb_sSortName->setCurrentIndex(Cbb_sSortName->findText(m_dm.ReadRegString(RegCategory)));
    Edt_Salesperson->setText(m_dm.ReadRegString(RegSalesperson).trimmed());
    const bool pool = m_dm.ReadRegString(RegPool) == u"1";
    (pool ? Rb_Pool : Rb_Salesperson)->setChecked(true);
    Edt_Salesperson->setVisible(!pool);
    Btn_SelSalesperson->setVisible(!pool);
}

void TFmCustomSourceNet::ImportTargetChosen(bool pool) {
    m_dm.WriteRegString(RegPool, pool ? QStringLiteral("1") : QStringLiteral("0"));
    Edt_Salesperson->setVisible(!pool);
    Btn_SelSalesperson->setVisible(!pool);
}

void TFmCustomSourceNet::SelectSalesperson() {
    QString chosen;
    m_dm.dmNormal().SelectLoginUsers(Edt_Salesperson->text(), 1, -100, QString(), chosen, this);
    Edt_Salesperson->setText(chosen.trimmed());
    m_dm.WriteRegString(RegSalesperson, Edt_Salesperson->text());
}

void TFmCustomSourceNet::ImportSelected() {
    if (!m_mayAdd) return Dialogs::show(this, msg::ImportNoAddRight);
    if (Lv_Main->topLevelItemCount() == 0) return Dialogs::show(this, msg::ImportNeedResults);
    if (Cbb_sSortName->currentText().isEmpty()) {
        Dialogs::show(this, msg::ImportNeedCategory);
        return Cbb_sSortName->showPopup();
    }
    const QList<QTreeWidgetItem*> rows = tickedRows();
    if (rows.isEmpty()) return Dialogs::show(this, msg::NeedTicked);
    const bool pool = Rb_Pool->isChecked();
    if (!pool && Edt_Salesperson->text().trimmed().isEmpty()) {
        Dialogs::show(this, msg::NeedSalesperson);
        SelectSalesperson();
    }
    directory::ImportTarget target;
    target.categoryItem = Cbb_sSortName->currentText();
    target.pool = pool;
    target.salesperson = Edt_Salesperson->text();
    target.loginUser = m_dm.CurrentUserName;
    target.province = m_terms.province;
    target.city = m_terms.city;
    target.today = m_dm.helpers().today();

    directory::DirectoryImport import(m_dm);
    int imported = 0, duplicates = 0, unknown = 0;
    // Why the companies left are not imported, once no id is to be had: every next draw would be
    // refused as this one was.
    QString stopped;
    {
        ui::BusyCursor busy;
        ProgressBar1->setRange(0, int(rows.size()));
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        for (QTreeWidgetItem* row : rows) {
            const Company c = rowCompany(*row);
            const QString no = row->text(ColNo);
            if (!stopped.isEmpty()) {
                memoLine(no + QStringLiteral(" 未导入---原因：") + stopped);
                ProgressBar1->setValue(ProgressBar1->value() + 1);
                continue;
            }
            const std::optional<bool> exists = import.CompanyExists(c.name);
            if (!exists) {
                // Not knowing whether it is there, import nothing: a duplicate is worse than a retry.
                memoLine(no + QStringLiteral(" 未导入---原因：检查重复记录失败：") + c.name);
            } else if (*exists) {
                memoLine(no + QStringLiteral(" 未导入---原因：重复记录：已经有[") + c.name +
                         QStringLiteral("]的信息"));
                ++duplicates;
            } else {
                QString why;
                switch (import.ImportCompany(c, target, this, why)) {
                    case directory::DirectoryImport::Written::Stored:
                        memoLine(no + QStringLiteral(" 保存成功：") + c.name);
                        ++imported;
                        break;
                    case directory::DirectoryImport::Written::StoredEarlier:
                        // Stored by a press before this one, not by this import.
                        memoLine(no + QStringLiteral(" 上次未收到应答的导入已经保存，这次未再导入：") +
                                 c.name);
                        break;
                    case directory::DirectoryImport::Written::Unknown:
                        memoLine(no + QStringLiteral(" 未收到服务器的应答，不能确定是否已导入：") + c.name);
                        ++unknown;
                        break;
                    case directory::DirectoryImport::Written::Failed:
                        memoLine(no + QStringLiteral(" 保存失败：") + c.name);
                        break;
                    case directory::DirectoryImport::Written::NoId:
                        stopped = QString(why).replace(u'\r', u' ');
                        memoLine(no + QStringLiteral(" 未导入---原因：") + stopped);
                        break;
                }
            }
            ProgressBar1->setValue(ProgressBar1->value() + 1);
        }
        ProgressBar1->hide();
        ProgressBar1->setRange(0, ProgressMax);
    }
    if (Lv_Main->topLevelItemCount() > 0) Btn_OpenModule->setEnabled(m_importModule != 0);
    if (unknown > 0)
        Dialogs::show(this, msg::ImportDoneUnknown,
                      {QString::number(imported), QString::number(duplicates), QString::number(unknown)});
    else if (duplicates == 0)
        Dialogs::show(this, msg::ImportDone, {QString::number(imported)});
    else
        Dialogs::show(this, msg::ImportDoneDuplicates,
                      {QString::number(imported), QString::number(duplicates)});
}

void TFmCustomSourceNet::SendSms() {
    const QList<QTreeWidgetItem*> rows = tickedRows();
    if (rows.isEmpty()) return Dialogs::show(this, msg::NeedTicked);
    QStringList numbers;
    for (const QTreeWidgetItem* row : rows)
        if (const QString m = row->text(ColMobile).trimmed(); !m.isEmpty()) numbers.append(m);
    m_dm.ShowSendSms(numbers.join(u','), QString(), this);
}

void TFmCustomSourceNet::OpenCustomerModule() {
    if (m_importModule == 0) return;
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, m_importModule, -1, QString(), QString(), 0,
                    0, 1, 1);
    close();
}
