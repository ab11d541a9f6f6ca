#include "tfmmydataini.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "datainitmessages.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "query/accountcalls.h"
#include "record/recordform.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "tfmmysysuserlicense.h"
#include "wireerror.h"

namespace msg = shell::msg;

namespace {

const QColor OddRow(238, 238, 238);

void setBoldPoints(QLabel* label, int pointSize = 0) {
    QFont f = label->font();
    f.setBold(true);
    if (pointSize > 0) f.setPointSize(pointSize);
    label->setFont(f);
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* w : widgets) row->addWidget(w);
    return row;
}

}  // namespace

QWidget* makeDataInitialisationWindow(TDM& dm, int windowMode) {
    auto* w = new TFmMyDataIni(dm);
    w->WindowMode = windowMode;
    return w;
}

QWidget* TFmMyDataIni::page(QVBoxLayout*& layout) {
    auto* p = new QWidget;
    layout = new QVBoxLayout(p);
    layout->setContentsMargins(24, 16, 24, 16);
    PCtrl_main->addTab(p, QString::number(PCtrl_main->count()));
    return p;
}

TFmMyDataIni::TFmMyDataIni(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm), m_work(dm) {
    setObjectName(QStringLiteral("FmMyDataIni"));
    setWindowTitle(QString::fromUtf8("数据初始化"));
    resize(620, 440);
    FormWidgets::fillBackground(this, Qt::white);

    // The top panel: only "退出" and a grey line; the pages change through their own buttons.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(28);
    SBtn_Exit = FormWidgets::button("SBtn_Exit", "退出", Panel1);
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(6, 2, 6, 2);
    top->addStretch();
    top->addWidget(SBtn_Exit);
    Lbl_line = FormWidgets::label("Lbl_line", "", this);
    Lbl_line->setFixedHeight(1);
    FormWidgets::fillBackground(Lbl_line, Qt::gray);

    PCtrl_main = new QTabWidget(this);
    PCtrl_main->setObjectName(QStringLiteral("PCtrl_main"));
    PCtrl_main->tabBar()->hide();
    PCtrl_main->setDocumentMode(true);

    QVBoxLayout* l = nullptr;
    // 0: agreement.
    QWidget* p0 = page(l);
    Lbl_Step1 = FormWidgets::label("Lbl_Step1", "第一步：请确定:", p0);
    setBoldPoints(Lbl_Step1, 12);
    Lbl_Warning =
        FormWidgets::label("Lbl_Warning", "警告：\n\n    数据初始化，将清空所有数据，并且不可恢复", p0);
    FormWidgets::setTextColour(Lbl_Warning, Qt::red);
    ChB_Agree = FormWidgets::checkBox("ChB_Agree", "同意初始化", p0);
    ChB_Decline = FormWidgets::checkBox("ChB_Decline", "我不想初始化,并不再提示", p0);
    SBtn_Next0 = FormWidgets::button("SBtn_Next0", "下一步", p0);
    SBtn_Next0->setEnabled(false);
    l->addWidget(Lbl_Step1);
    l->addSpacing(12);
    l->addWidget(Lbl_Warning);
    l->addStretch();
    l->addWidget(ChB_Agree);
    l->addWidget(ChB_Decline);
    l->addLayout(buttonRow({SBtn_Next0}));

    // 1: the administrator's password.
    QWidget* p1 = page(l);
    Lbl_AdminOnly = FormWidgets::label("Lbl_AdminOnly", "只有 admin 才能操作", p1);
    setBoldPoints(Lbl_AdminOnly, 12);
    Lbl_Step2 = FormWidgets::label("Lbl_Step2", "第二步：请录入admin登陆密码:", p1);
    Edt_Password = FormWidgets::passwordEdit("Edt_Password", p1);
    SBtn_CheckPassword = FormWidgets::button("SBtn_CheckPassword", "验证密码", p1);
    Lbl_PasswordHint = FormWidgets::label(
        "Lbl_PasswordHint",
        "提示：\n    如果admin没有设置密码，直接点“验证密码”；\n    您可以在登陆窗口设置[admin]密码", p1);
    SBtn_Next1 = FormWidgets::button("SBtn_Next1", "下一步", p1);
    SBtn_Next1->setEnabled(false);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(Edt_Password, 1);
    passwordRow->addWidget(SBtn_CheckPassword);
    l->addWidget(Lbl_AdminOnly);
    l->addSpacing(12);
    l->addWidget(Lbl_Step2);
    l->addLayout(passwordRow);
    l->addSpacing(12);
    l->addWidget(Lbl_PasswordHint);
    l->addStretch();
    l->addLayout(buttonRow({SBtn_Next1}));

    // 2: the module list; the log takes its place while emptying runs.
    QWidget* p2 = page(l);
    LV_Main = new QTreeWidget(p2);
    LV_Main->setObjectName(QStringLiteral("LV_Main"));
    LV_Main->setColumnCount(2);
    LV_Main->setHeaderLabels({QString::fromUtf8("选择"), QString::fromUtf8("模块名称")});
    LV_Main->setRootIsDecorated(false);
    LV_Main->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV_Main->setColumnWidth(0, 80);
    LV_Main->setColumnWidth(1, 280);
    Mem_main = new QPlainTextEdit(p2);
    Mem_main->setObjectName(QStringLiteral("Mem_main"));
    Mem_main->setReadOnly(true);
    Mem_main->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Mem_main->hide();
    Lbl_ListHint = FormWidgets::label("Lbl_ListHint", "如果您是初次使用，需要清空演示数据，建议“全选”", p2);
    SBtn_Refresh = FormWidgets::button("SBtn_Refresh", "刷新", p2);
    SBtn_CheckAll = FormWidgets::button("SBtn_CheckAll", "全选", p2);
    SBtn_Invert = FormWidgets::button("SBtn_Invert", "反选", p2);
    SBtn_Run = FormWidgets::button("SBtn_Run", "执行初始化", p2);
    SBtn_Run->setEnabled(false);
    m_logPlace = l;
    l->addWidget(LV_Main, 1);
    l->addWidget(Mem_main, 1);
    l->addWidget(Lbl_ListHint);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(SBtn_Refresh);
    listButtons->addWidget(SBtn_CheckAll);
    listButtons->addWidget(SBtn_Invert);
    listButtons->addStretch();
    listButtons->addWidget(SBtn_Run);
    l->addLayout(listButtons);

    // 3: done.
    QWidget* p3 = page(l);
    Lbl_Done = FormWidgets::label("Lbl_Done", " 初始化完毕，已清空所选模块的数据！", p3);
    setBoldPoints(Lbl_Done, 12);
    Lbl_DoneHint = FormWidgets::label("Lbl_DoneHint",
                                      "下面最多还有三步基础设置：本单位信息、收款帐户、登陆用户。\n"
                                      "删除的记录所带的附件文件仍留在服务器上，请管理员按需清理。",
                                      p3);
    SBtn_Next3 = FormWidgets::button("SBtn_Next3", "下一步", p3);
    l->addWidget(Lbl_Done);
    l->addWidget(Lbl_DoneHint);
    l->addStretch();
    l->addLayout(buttonRow({SBtn_Next3}));

    // 4: the own company.
    QWidget* p4 = page(l);
    Lbl_CompanyUse =
        FormWidgets::label("Lbl_CompanyUse",
                           "设置本单位信息的用途？\n    "
                           "打印销售单、出入库单、发票和合同时，自动带出本单位的名称、地址、电话和银行帐户。",
                           p4);
    Lbl_CompanyUse->setWordWrap(true);
    SBtn_AddCompany = FormWidgets::button("SBtn_AddCompany", "添加本单位信息", p4);
    Lbl_CompanyDone = FormWidgets::label("Lbl_CompanyDone", "增加本单位信息成功", p4);
    Lbl_MyComName = FormWidgets::label("Lbl_MyComName", "", p4);
    Lbl_MyComName->setProperty("Tag", 0);
    SBtn_Next4 = FormWidgets::button("SBtn_Next4", "下一步", p4);
    for (QWidget* w : {static_cast<QWidget*>(Lbl_CompanyDone), static_cast<QWidget*>(Lbl_MyComName),
                       static_cast<QWidget*>(SBtn_Next4)})
        w->hide();
    FormWidgets::setTextColour(Lbl_CompanyDone, Qt::darkGreen);
    l->addWidget(Lbl_CompanyUse);
    l->addLayout(buttonRow({SBtn_AddCompany}));
    l->addWidget(Lbl_CompanyDone);
    l->addWidget(Lbl_MyComName);
    l->addStretch();
    l->addLayout(buttonRow({SBtn_Next4}));

    // 5: the receiving account.
    QWidget* p5 = page(l);
    Lbl_AccountUse = FormWidgets::label(
        "Lbl_AccountUse",
        "设置收款帐户的用途？\n    销售收款、其它收支和转账记到这个帐户，自动算出帐户余额。", p5);
    Lbl_AccountUse->setWordWrap(true);
    SBtn_AddAccount = FormWidgets::button("SBtn_AddAccount", "添加收款帐户", p5);
    Lbl_AccountDone = FormWidgets::label("Lbl_AccountDone", "增加收款帐户成功", p5);
    FormWidgets::setTextColour(Lbl_AccountDone, Qt::darkGreen);
    SBtn_Next5 = FormWidgets::button("SBtn_Next5", "下一步", p5);
    Lbl_AccountDone->hide();
    SBtn_Next5->hide();
    l->addWidget(Lbl_AccountUse);
    l->addLayout(buttonRow({SBtn_AddAccount}));
    l->addWidget(Lbl_AccountDone);
    l->addStretch();
    l->addLayout(buttonRow({SBtn_Next5}));

    // 6: users.
    QWidget* p6 = page(l);
    Lbl_UsersUse = FormWidgets::label(
        "Lbl_UsersUse",
        "设置登陆用户的用途？\n    每位员工用自己的用户名登陆，按用户组授权，只看到自己能用的模块。", p6);
    Lbl_UsersUse->setWordWrap(true);
    SBtn_AddUsers = FormWidgets::button("SBtn_AddUsers", "添加用户并授权", p6);
    Lbl_UsersSkip = FormWidgets::label("Lbl_UsersSkip", "跳过此步：您可以先使用，今后再来添加用户", p6);
    SBtn_Next6 = FormWidgets::button("SBtn_Next6", "下一步", p6);
    l->addWidget(Lbl_UsersUse);
    l->addLayout(buttonRow({SBtn_AddUsers}));
    l->addWidget(Lbl_UsersSkip);
    l->addStretch();
    l->addLayout(buttonRow({SBtn_Next6}));

    // 7: finish.
    QWidget* p7 = page(l);
    Lbl_Finished = FormWidgets::label("Lbl_Finished", "基础设置完成：可以开始使用了！", p7);
    setBoldPoints(Lbl_Finished, 12);
    Lbl_FinishedHint = FormWidgets::label("Lbl_FinishedHint", "提示：系统支持Excel数据导入", p7);
    SBtn_AddCustomers = FormWidgets::button("SBtn_AddCustomers", "我想先添加客户信息", p7);
    SBtn_AddProducts = FormWidgets::button("SBtn_AddProducts", "我想先到仓库添加产品", p7);
    SBtn_Quit = FormWidgets::button("SBtn_Quit", "退出", p7);
    SBtn_AddCustomers->hide();
    SBtn_AddProducts->hide();
    l->addWidget(Lbl_Finished);
    l->addWidget(Lbl_FinishedHint);
    l->addSpacing(12);
    l->addWidget(SBtn_AddCustomers, 0, Qt::AlignLeft);
    l->addWidget(SBtn_AddProducts, 0, Qt::AlignLeft);
    l->addStretch();
    l->addLayout(buttonRow({SBtn_Quit}));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Lbl_line);
    layout->addWidget(PCtrl_main, 1);

    connect(SBtn_Exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(SBtn_Quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(ChB_Agree, &QCheckBox::clicked, this, [this] { ChB_AgreeClick(); });
    connect(ChB_Decline, &QCheckBox::clicked, this, [this] { ChB_DeclineClick(); });
    connect(SBtn_Next0, &QPushButton::clicked, this, [this] { SBtn_Next0Click(); });
    connect(SBtn_CheckPassword, &QPushButton::clicked, this, [this] { SBtn_CheckPasswordClick(); });
    connect(Edt_Password, &QLineEdit::returnPressed, this, [this] { SBtn_CheckPasswordClick(); });
    connect(SBtn_Next1, &QPushButton::clicked, this, [this] { SBtn_Next1Click(); });
    connect(SBtn_Refresh, &QPushButton::clicked, this, [this] { SBtn_RefreshClick(); });
    connect(SBtn_CheckAll, &QPushButton::clicked, this, [this] { TDM::CheckAllListItems(*LV_Main, 0); });
    connect(SBtn_Invert, &QPushButton::clicked, this, [this] { TDM::InvertListItemChecks(*LV_Main, 0); });
    connect(SBtn_Run, &QPushButton::clicked, this, [this] { SBtn_RunClick(); });
    connect(SBtn_Next3, &QPushButton::clicked, this, [this] { SBtn_NextClick(3); });
    connect(SBtn_Next4, &QPushButton::clicked, this, [this] { SBtn_NextClick(4); });
    connect(SBtn_Next5, &QPushButton::clicked, this, [this] { SBtn_NextClick(5); });
    connect(SBtn_Next6, &QPushButton::clicked, this, [this] { SBtn_NextClick(6); });
    connect(SBtn_AddCompany, &QPushButton::clicked, this, [this] { SBtn_AddCompanyClick(); });
    connect(SBtn_AddAccount, &QPushButton::clicked, this, [this] { SBtn_AddAccountClick(); });
    connect(SBtn_AddUsers, &QPushButton::clicked, this, [this] { SBtn_AddUsersClick(); });
    connect(SBtn_AddCustomers, &QPushButton::clicked, this, [this] { SBtn_AddCustomersClick(); });
    connect(SBtn_AddProducts, &QPushButton::clicked, this, [this] { SBtn_AddProductsClick(); });
    FormWidgets::setDefaultButton(this, nullptr);
}

void TFmMyDataIni::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    PCtrl_main->setCurrentIndex(0);
    SBtn_AddCustomers->setVisible(m_dm.Commands.TBtn_ComKH.tag > 0);
    SBtn_AddProducts->setVisible(m_dm.HasModuleRight(role(ShellRole::Products), 0, this));
}

void TFmMyDataIni::ChB_AgreeClick() {
    SBtn_Next0->setEnabled(ChB_Agree->isChecked());
    SBtn_Run->setEnabled(ChB_Agree->isChecked());
}

void TFmMyDataIni::ChB_DeclineClick() {
    if (!ChB_Decline->isChecked()) return;
    if (!m_work.markVersionRow()) return;
    hideClearDataCommands();
    accept();
}

void TFmMyDataIni::hideClearDataCommands() {
    m_dm.Commands.TBtn_TopTool_ClearDate.visible = false;
    m_dm.Commands.Sbtn_TopTool_ClearDate.visible = false;
}

void TFmMyDataIni::skipPasswordPrompt(bool passwordRight) {
    SBtn_Next1->setEnabled(true);
    Lbl_Step2->hide();
    Edt_Password->hide();
    SBtn_CheckPassword->hide();
    if (passwordRight) Lbl_AdminOnly->setText(QString::fromUtf8("密码正确，可以进入下一步操作！"));
}

void TFmMyDataIni::SBtn_Next0Click() {
    PCtrl_main->setCurrentIndex(1);
    // The administrator without a password is not asked for one. The server answers for the
    // session's own user; it never hands out the stored password.
    if (TDM::UpperCaseMbcs(m_dm.CurrentUserName) != QLatin1String("ADMIN")) return;
    try {
        if (!AccountCalls(m_dm.dmNormal().pool()).hasPassword()) skipPasswordPrompt(false);
    } catch (const WireError&) {
    }
}

void TFmMyDataIni::SBtn_CheckPasswordClick() {
    AdminPasswordAnswer answer;
    if (m_dm.CheckAdminPassword(Edt_Password->text().trimmed(), &answer)) {
        skipPasswordPrompt(true);
        return;
    }
    SBtn_Next1->setEnabled(false);
    const QString seconds = QString::number(answer.retryAfterSeconds);
    if (answer.locked) {
        // Not tried, so not wrong: what was typed stays for the next try.
        ui::Dialogs::show(this, msg::PasswordLocked, {seconds});
        Edt_Password->setFocus();
        return;
    }
    if (answer.retryAfterSeconds > 0)
        ui::Dialogs::show(this, msg::WrongPasswordWait, {seconds});
    else
        ui::Dialogs::show(this, msg::WrongPassword);
    Edt_Password->clear();
    Edt_Password->setFocus();
}

void TFmMyDataIni::SBtn_Next1Click() {
    PCtrl_main->setCurrentIndex(2);
    SBtn_RefreshClick();
    TDM::CheckAllListItems(*LV_Main, 0);
}

void TFmMyDataIni::SBtn_RefreshClick() {
    ui::BusyCursor busy;
    LV_Main->setUpdatesEnabled(false);
    LV_Main->clear();
    const std::optional<QList<DataInitialisation::Module>> modules = m_work.loadModules();
    if (modules) {
        int n = 0;
        for (const DataInitialisation::Module& m : *modules) {
            auto* item = new QTreeWidgetItem(LV_Main, {QString::number(++n), m.name});
            item->setCheckState(0, Qt::Unchecked);
            item->setData(0, CodeRole, m.code);
            item->setData(0, TableRole, m.table);
            if (n % 2 == 1)
                for (int c = 0; c < 2; ++c) item->setBackground(c, OddRow);
        }
    }
    LV_Main->setUpdatesEnabled(true);
    if (!modules) ui::Dialogs::show(this, msg::ListFailed);
}

void TFmMyDataIni::SBtn_RunClick() {
    if (!m_work.markVersionRow()) {
        ui::Dialogs::show(this, msg::MarkFailed);
        return;
    }
    m_work.resetDocumentDefaults();
    hideClearDataCommands();
    LV_Main->hide();
    Mem_main->clear();
    Mem_main->show();
    {
        ui::BusyCursor busy;
        for (int i = 0; i < LV_Main->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = LV_Main->topLevelItem(i);
            if (item->checkState(0) != Qt::Checked) continue;
            const DataInitialisation::Module m{item->data(0, CodeRole).toInt(), item->text(1),
                                               item->data(0, TableRole).toString()};
            for (const QString& line : m_work.emptyModule(m, i + 1)) Mem_main->appendPlainText(line);
            Mem_main->repaint();
        }
    }
    // The log goes along to the page that reports the end.
    m_logPlace->removeWidget(Mem_main);
    auto* done = static_cast<QVBoxLayout*>(PCtrl_main->widget(3)->layout());
    Mem_main->setParent(PCtrl_main->widget(3));
    done->insertWidget(2, Mem_main, 1);
    Mem_main->show();
    PCtrl_main->setCurrentIndex(3);
}

void TFmMyDataIni::SBtn_NextClick(int page) {
    switch (page) {
        case 4:
            PCtrl_main->setCurrentIndex(m_dm.HasModuleRight(role(ShellRole::BankAccounts), 0, this) ? 5 : 6);
            return;
        default:
            PCtrl_main->setCurrentIndex(page + 1);
    }
}

TFmMyDataIni::FormOutcome TFmMyDataIni::runNewRecordForm(int tableCode,
                                                         const std::function<void(RecordOpen&)>& presets) {
    FormOutcome out;
    const RecordEditorEntry* entry = m_dm.windows().recordEditor(tableCode);
    if (!entry || !entry->make) {
        ModuleDispatcher::notProvided(false, this);
        return out;
    }
    RecordOpener& opener = m_dm.recordOpener();
    RecordOpen open;
    // Twenty-five "1": the opener narrows them to what the group holds.
    if (!opener.prepare(*entry, 0, tableCode, tableCode, 0, QString(), QString(25, u'1'), 0, open))
        return out;
    open.TreeTypeId = role(ShellRole::OwnCompanyCategories);
    presets(open);
    std::unique_ptr<RecordForm> form = entry->make(m_dm, open, this);
    if (!form) return out;
    form->SBtn_New->hide();
    if (opener.runForm)
        opener.runForm(*form);
    else
        form->exec();
    out.saveTag = form->saveTag();
    out.id = form->recordTag();
    if (QWidget* name = form->field("Edt_sName")) out.name = name->property("text").toString().trimmed();
    return out;
}

void TFmMyDataIni::SBtn_AddCompanyClick() {
    const FormOutcome saved = runNewRecordForm(role(ShellRole::OwnCompany), [](RecordOpen& open) {
        open.WidgetTags.insert(QStringLiteral("CBB_sCompany"), 1);
    });
    if (saved.saveTag != SavedTag) return;
    Lbl_MyComName->setText(saved.name);
    Lbl_MyComName->setProperty("Tag", saved.id);
    if (saved.id <= 0) return;
    SBtn_AddCompany->hide();
    Lbl_CompanyDone->show();
    Lbl_MyComName->show();
    SBtn_Next4->show();
}

void TFmMyDataIni::SBtn_AddAccountClick() {
    const qint64 company = Lbl_MyComName->property("Tag").toLongLong();
    const QString name = Lbl_MyComName->text();
    const FormOutcome saved = runNewRecordForm(role(ShellRole::BankAccounts), [&](RecordOpen& open) {
        open.LinkedIds.insert(role(ShellRole::OwnCompany), company);
        open.WidgetTexts.insert(QStringLiteral("Edt_sComOwner"), name);
        open.WidgetTexts.insert(QStringLiteral("Edt_sName"), name);
        open.WidgetTexts.insert(QStringLiteral("Cbb_sType"), QString::fromUtf8("银行账户"));
    });
    if (saved.saveTag != SavedTag || saved.id <= 0) return;
    SBtn_AddAccount->hide();
    Lbl_AccountDone->show();
    SBtn_Next5->show();
}

void TFmMyDataIni::SBtn_AddUsersClick() {
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, TFmMySysUserLicense::FullAdministration, -1,
                    QString(), QString(), 0, 0, 1, WindowMode);
}

void TFmMyDataIni::openModuleAndClose(int moduleCode) {
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, moduleCode, -1, QString(), QString(), 0, 0,
                    1, WindowMode);
    accept();
}

int TFmMyDataIni::role(ShellRole role) const {
    return m_dm.windows().traits().moduleFor(role);
}

void TFmMyDataIni::SBtn_AddCustomersClick() {
    openModuleAndClose(m_dm.Commands.TBtn_ComKH.tag);
}

void TFmMyDataIni::SBtn_AddProductsClick() {
    openModuleAndClose(role(ShellRole::Products));
}
