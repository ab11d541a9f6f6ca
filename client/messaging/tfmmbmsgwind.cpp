#include "tfmmbmsgwind.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <initializer_list>

#include "busycursor.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/dmhelpers.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "gbk.h"
#include "query/queryfailure.h"
#include "query/sqlquote.h"
#include "smsmessages.h"
#include "smssendmessages.h"
#include "stringcodec.h"
#include "wireerror.h"

using ui::Dialogs;
namespace sendmsg = messaging::msg;

namespace {

constexpr int PhraseType = 6552, PhraseModule = 6075, SmsModule = 6116;
constexpr int SendPage = 0, AccountPage = 1, NotesPage = 2, ApplyPage = 3;
// What another user's password edit shows when a password is stored.
const QString PasswordMask = QStringLiteral("********");

QString smsSignatureOf(const QString& signature) {
    return QStringLiteral("【") + signature.trimmed() + QStringLiteral("】");
}

// The memo's line breaks as the service counts and receives them.
QString withCrLf(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

bool beginsWithQmv(const QString& account) {
    return RightsCheck::UpperCaseMbcs(account.trimmed().left(3)) == QStringLiteral("QMV");
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* makeEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

}  // namespace

TFmmbmsgwind::TFmmbmsgwind(TDM& dm, const ModuleContext& context, QWidget* parent)
    : QDialog(parent), CompanySignature(dm.SmsSignature), m_dm(dm) {
    setObjectName(QStringLiteral("TFmmbmsgwind"));
    setWindowTitle(QStringLiteral("发送短信"));
    resize(640, 520);

    PCtrl_MyMobileMsg = new QTabWidget(this);
    PCtrl_MyMobileMsg->setObjectName(QStringLiteral("PCtrl_MyMobileMsg"));
    const auto page = [this](const char* name, const QString& caption) {
        auto* w = new QWidget(PCtrl_MyMobileMsg);
        w->setObjectName(QLatin1String(name));
        PCtrl_MyMobileMsg->addTab(w, caption);
        return w;
    };
    TabS_SenMsg = page("TabS_SenMsg", QStringLiteral("发送短信"));
    TabSheet1 = page("TabSheet1", QStringLiteral("帐户管理"));
    TabSheet3 = page("TabSheet3", QStringLiteral("注意事项"));
    TabSheet4 = page("TabSheet4", QStringLiteral("申请帐号"));

    // ---- Sending ----
    auto* send = new QGridLayout(TabS_SenMsg);
    Memo_MbNo = new QPlainTextEdit(TabS_SenMsg);
    Memo_MbNo->setObjectName(QStringLiteral("Memo_MbNo"));
    Memo_MbNo->setMaximumHeight(90);
    Lbl_MbNoCount = makeButton(TabS_SenMsg, "Lbl_MbNoCount", QStringLiteral("0"));
    Lbl_MbNoCount->setFlat(true);
    Sbtn_selectCustMb = makeButton(TabS_SenMsg, "Sbtn_selectCustMb", QStringLiteral("导入手机号"));
    Pmn_SelectCust = new QMenu(this);
    Pmn_SelectCust->setObjectName(QStringLiteral("Pmn_SelectCust"));
    Pmn_CustMainMb = Pmn_SelectCust->addAction(QStringLiteral("客户单位_主联系手机"));
    Pmn_CustMainMb->setObjectName(QStringLiteral("Pmn_CustMainMb"));
    Pmn_CustPhone = Pmn_SelectCust->addAction(QStringLiteral("客户单位_电话"));
    Pmn_CustPhone->setObjectName(QStringLiteral("Pmn_CustPhone"));
    Pmn_LinkManMb = Pmn_SelectCust->addAction(QStringLiteral("选择联系人手机"));
    Pmn_LinkManMb->setObjectName(QStringLiteral("Pmn_LinkManMb"));
    SBtn_Send_ClearMbNo = makeButton(TabS_SenMsg, "SBtn_Send_ClearMbNo", QStringLiteral("清空"));
    Lbl_help_sen = new QLabel(TabS_SenMsg);
    Lbl_help_sen->setObjectName(QStringLiteral("Lbl_help_sen"));
    Lbl_help_sen->setTextFormat(Qt::RichText);
    Lbl_help_sen->setText(
        QStringLiteral("<a href=\"#tips\" style=\"color:grey\">") +
        QStringLiteral("提示：多个手机用逗号隔开（半角\"',\") ,察看群发技巧").toHtmlEscaped() +
        QStringLiteral("</a>"));
    Memo_seng_Cont = new QPlainTextEdit(TabS_SenMsg);
    Memo_seng_Cont->setObjectName(QStringLiteral("Memo_seng_Cont"));
    Lbl_MsgCount = new QLabel(QStringLiteral("0"), TabS_SenMsg);
    Lbl_MsgCount->setObjectName(QStringLiteral("Lbl_MsgCount"));
    BitBtn_ClearCont = makeButton(TabS_SenMsg, "BitBtn_ClearCont", QStringLiteral("清空"));
    Cbb_Send_UsallyMsg = new QComboBox(TabS_SenMsg);
    Cbb_Send_UsallyMsg->setObjectName(QStringLiteral("Cbb_Send_UsallyMsg"));
    Cbb_Send_UsallyMsg->setEditable(true);
    Cbb_Send_UsallyMsg->installEventFilter(this);
    Sbtn_SelectUsall = makeButton(TabS_SenMsg, "Sbtn_SelectUsall", QStringLiteral("选择常用短语到发送内容"));
    Sbtn_setUsallyMsg = makeButton(TabS_SenMsg, "Sbtn_setUsallyMsg", QStringLiteral("设置常用短语"));
    Edit_MySign = makeEdit(TabS_SenMsg, "Edit_MySign");
    Chb_MySign = new QCheckBox(QStringLiteral("个人发送签名"), TabS_SenMsg);
    Chb_MySign->setObjectName(QStringLiteral("Chb_MySign"));
    Sbtn_SaveMySign = makeButton(TabS_SenMsg, "Sbtn_SaveMySign", QStringLiteral("保存设置"));
    SBtn_Send_SendOk = makeButton(TabS_SenMsg, "SBtn_Send_SendOk", QStringLiteral("发送"));
    BitBtn_Close = makeButton(TabS_SenMsg, "BitBtn_Close", QStringLiteral("退出"));

    int row = 0;
    send->addWidget(new QLabel(QStringLiteral("收信人："), TabS_SenMsg), row, 0);
    send->addWidget(Memo_MbNo, row, 1, 1, 3);
    auto* numberButtons = new QVBoxLayout;
    numberButtons->addWidget(Lbl_MbNoCount);
    numberButtons->addWidget(Sbtn_selectCustMb);
    numberButtons->addWidget(SBtn_Send_ClearMbNo);
    send->addLayout(numberButtons, row++, 4);
    send->addWidget(Lbl_help_sen, row++, 1, 1, 4);
    send->addWidget(new QLabel(QStringLiteral("短信内容："), TabS_SenMsg), row, 0);
    send->addWidget(Memo_seng_Cont, row, 1, 1, 3);
    send->addWidget(BitBtn_ClearCont, row++, 4);
    send->addWidget(Lbl_MsgCount, row, 1);
    send->addWidget(new QLabel(QStringLiteral("(65字一条含公司和个人签名,标点算一个字)"), TabS_SenMsg), row++,
                    2, 1, 3);
    send->addWidget(new QLabel(QStringLiteral("常用："), TabS_SenMsg), row, 0);
    send->addWidget(Cbb_Send_UsallyMsg, row, 1, 1, 2);
    send->addWidget(Sbtn_SelectUsall, row, 3);
    send->addWidget(Sbtn_setUsallyMsg, row++, 4);
    send->addWidget(Chb_MySign, row, 0);
    send->addWidget(Edit_MySign, row, 1, 1, 3);
    send->addWidget(Sbtn_SaveMySign, row++, 4);
    auto* sendButtons = new QHBoxLayout;
    sendButtons->addStretch();
    sendButtons->addWidget(SBtn_Send_SendOk);
    sendButtons->addWidget(BitBtn_Close);
    send->addLayout(sendButtons, row, 0, 1, 5);
    send->setColumnStretch(2, 1);

    // ---- The account ----
    auto* account = new QGridLayout(TabSheet1);
    Edit_Set_MsgUName = makeEdit(TabSheet1, "Edit_Set_MsgUName");
    Edit_Set_MsgUPw = makeEdit(TabSheet1, "Edit_Set_MsgUPw");
    Edit_Set_MsgUPw->setEchoMode(QLineEdit::Password);
    Edit_Set_SenderName = makeEdit(TabSheet1, "Edit_Set_SenderName");
    Sbtn_Set_AdminSeePw = makeButton(TabSheet1, "Sbtn_Set_AdminSeePw", QStringLiteral("admin显示密码"));
    Sbtn_ShowPnlModPw = makeButton(TabSheet1, "Sbtn_ShowPnlModPw", QStringLiteral("修改密码"));
    SBtnt_Set_SaveSet = makeButton(TabSheet1, "SBtnt_Set_SaveSet", QStringLiteral("保存设置"));
    Lbl_CZCX_FH_info = new QLabel(QStringLiteral("帐户信息："), TabSheet1);
    Lbl_CZCX_FH_info->setObjectName(QStringLiteral("Lbl_CZCX_FH_info"));
    SBtn_CZCX_MoneyNow = makeButton(TabSheet1, "SBtn_CZCX_MoneyNow", QStringLiteral("刷新"));
    SBtn_CZCX_LoginWeb = makeButton(TabSheet1, "SBtn_CZCX_LoginWeb", QStringLiteral("登陆后台查询发送记录"));
    SBtn_CZCX_LinkQMVBuy =
        makeButton(TabSheet1, "SBtn_CZCX_LinkQMVBuy", QStringLiteral("联系Morvane客服充值"));
    row = 0;
    account->addWidget(new QLabel(QStringLiteral("短信帐号："), TabSheet1), row, 0);
    account->addWidget(Edit_Set_MsgUName, row, 1);
    account->addWidget(new QLabel(QStringLiteral("[admin]才有权限设置"), TabSheet1), row++, 2);
    account->addWidget(new QLabel(QStringLiteral("密码："), TabSheet1), row, 0);
    account->addWidget(Edit_Set_MsgUPw, row, 1);
    auto* passwordButtons = new QHBoxLayout;
    passwordButtons->addWidget(Sbtn_Set_AdminSeePw);
    passwordButtons->addWidget(Sbtn_ShowPnlModPw);
    account->addLayout(passwordButtons, row++, 2);
    account->addWidget(new QLabel(QStringLiteral("发送签名：【"), TabSheet1), row, 0);
    auto* signature = new QHBoxLayout;
    signature->addWidget(Edit_Set_SenderName);
    signature->addWidget(new QLabel(QStringLiteral("】（2-6 个汉字，一般用企业简称）"), TabSheet1));
    account->addLayout(signature, row, 1);
    account->addWidget(SBtnt_Set_SaveSet, row++, 2);

    Pnl_ModMyPw = new QFrame(TabSheet1);
    Pnl_ModMyPw->setObjectName(QStringLiteral("Pnl_ModMyPw"));
    Pnl_ModMyPw->setFrameShape(QFrame::StyledPanel);
    Edit_NewPasswo = makeEdit(Pnl_ModMyPw, "Edit_NewPasswo");
    Edit_NewPasswo->setEchoMode(QLineEdit::Password);
    Edit_NewPasswo2 = makeEdit(Pnl_ModMyPw, "Edit_NewPasswo2");
    Edit_NewPasswo2->setEchoMode(QLineEdit::Password);
    Sbtn_ModPwOk = makeButton(Pnl_ModMyPw, "Sbtn_ModPwOk", QStringLiteral("修改"));
    Sbtn_ClosePnlModPw = makeButton(Pnl_ModMyPw, "Sbtn_ClosePnlModPw", QStringLiteral("关闭修改"));
    auto* change = new QHBoxLayout(Pnl_ModMyPw);
    change->addWidget(new QLabel(QStringLiteral("新密码："), Pnl_ModMyPw));
    change->addWidget(Edit_NewPasswo);
    change->addWidget(new QLabel(QStringLiteral("确认密码："), Pnl_ModMyPw));
    change->addWidget(Edit_NewPasswo2);
    change->addWidget(Sbtn_ModPwOk);
    change->addWidget(Sbtn_ClosePnlModPw);
    Pnl_ModMyPw->hide();
    account->addWidget(Pnl_ModMyPw, row++, 0, 1, 3);
    account->addWidget(Lbl_CZCX_FH_info, row, 0, 1, 2);
    account->addWidget(SBtn_CZCX_MoneyNow, row++, 2);
    auto* web = new QHBoxLayout;
    web->addWidget(SBtn_CZCX_LoginWeb);
    web->addWidget(SBtn_CZCX_LinkQMVBuy);
    web->addStretch();
    account->addLayout(web, row++, 0, 1, 3);
    account->setRowStretch(row, 1);

    // ---- Notes ----
    auto* notes = new QLabel(TabSheet3);
    notes->setObjectName(QStringLiteral("Lbl_Notes"));
    notes->setWordWrap(true);
    notes->setText(QStringLiteral(
        "提示： \n"
        "1. 短信提交不得少于三个字符，禁止发送私人聊天信息和违规违法信息。\n"
        "2. 发送记录保存时间以界面显示时间为准，如超出查询时间范围，请联系客服人员。\n"
        "3. 在短时间内（半小时）不能向同一手机号发送相同的内容，系统屏蔽第二条。\n"
        "4. 短信计费：65字/条（含签名），长短信62字/条。\n"
        "5. 请不要在晚22：00到凌晨8:00提交短信，期间提交的短信将在8：00点后发出。\n"
        "6. 由于运营商网关黑字典库不断变化增加的，本系统黑字典库仅供基本验证。\n"
        "7. 根据发送的内容和数量，部分已提交短信可能将自动进入审核程序。\n"
        "8. 请自觉遵送相关法律法规，违规者可能封号，以上内容可能根据实际情况有所调整，不再另行通知。\n"
        "【群发】客户类的信息涉及活动宣传比较多，建议发送前先单条测试，\n"
        "收到了再进行群发"));
    auto* notesLayout = new QVBoxLayout(TabSheet3);
    notesLayout->addWidget(notes);
    notesLayout->addStretch();

    // ---- Getting an account ----
    auto* apply = new QLabel(TabSheet4);
    apply->setWordWrap(true);
    apply->setText(
        QStringLiteral("如果您还没有短信发送帐号，请联系Morvane软件客服开通\n"
                       "如果您有了帐号，首次使用前，请用admin在[帐户管理]\n中设置短信帐户"));
    Sbtn_SET_LinkQMV_Kh = makeButton(TabSheet4, "Sbtn_SET_LinkQMV_Kh", QStringLiteral("点击联系客服"));
    auto* applyLayout = new QVBoxLayout(TabSheet4);
    applyLayout->addWidget(apply);
    applyLayout->addWidget(Sbtn_SET_LinkQMV_Kh, 0, Qt::AlignLeft);
    applyLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PCtrl_MyMobileMsg);

    // ---- Events ----
    connect(Memo_seng_Cont, &QPlainTextEdit::textChanged, this, &TFmmbmsgwind::UpdateCharCount);
    connect(Edit_MySign, &QLineEdit::textChanged, this, &TFmmbmsgwind::UpdateCharCount);
    connect(Chb_MySign, &QCheckBox::clicked, this, [this](bool on) {
        m_dm.WriteRegString(QStringLiteral("qdmobmysignch"), on ? QStringLiteral("1") : QStringLiteral("0"));
        UpdateCharCount();
    });
    connect(Memo_MbNo, &QPlainTextEdit::textChanged, this, &TFmmbmsgwind::UpdateNumberCount);
    connect(Lbl_MbNoCount, &QPushButton::clicked, this, &TFmmbmsgwind::UpdateNumberCount);
    connect(Sbtn_SaveMySign, &QPushButton::clicked, this, &TFmmbmsgwind::SaveMySignature);
    connect(Sbtn_setUsallyMsg, &QPushButton::clicked, this, &TFmmbmsgwind::EditPhrases);
    connect(Sbtn_SelectUsall, &QPushButton::clicked, this, &TFmmbmsgwind::SelectPhrase);
    connect(Sbtn_selectCustMb, &QPushButton::clicked, this, [this] {
        Pmn_SelectCust->popup(Sbtn_selectCustMb->mapToGlobal(QPoint(0, Sbtn_selectCustMb->height())));
    });
    connect(Pmn_CustMainMb, &QAction::triggered, this, [this] { ImportNumbers(0); });
    connect(Pmn_CustPhone, &QAction::triggered, this, [this] { ImportNumbers(1); });
    connect(Pmn_LinkManMb, &QAction::triggered, this, [this] { ImportNumbers(2); });
    connect(SBtn_Send_ClearMbNo, &QPushButton::clicked, Memo_MbNo, &QPlainTextEdit::clear);
    connect(BitBtn_ClearCont, &QPushButton::clicked, Memo_seng_Cont, &QPlainTextEdit::clear);
    connect(Lbl_help_sen, &QLabel::linkActivated, this,
            [this](const QString&) { PCtrl_MyMobileMsg->setCurrentIndex(NotesPage); });
    connect(Lbl_help_sen, &QLabel::linkHovered, this, [this](const QString& link) {
        const QString colour = link.isEmpty() ? QStringLiteral("grey") : QStringLiteral("blue");
        QString t = Lbl_help_sen->text();
        t.replace(QRegularExpression(QStringLiteral("color:\\w+")), QStringLiteral("color:") + colour);
        Lbl_help_sen->setText(t);
    });
    connect(SBtn_Send_SendOk, &QPushButton::clicked, this, &TFmmbmsgwind::SendMessage);
    connect(BitBtn_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(PCtrl_MyMobileMsg, &QTabWidget::currentChanged, this, &TFmmbmsgwind::pageChanged);
    connect(SBtn_CZCX_MoneyNow, &QPushButton::clicked, this, &TFmmbmsgwind::QueryBalance);
    connect(SBtn_CZCX_LoginWeb, &QPushButton::clicked, this, &TFmmbmsgwind::OpenSmsCenter);
    connect(SBtn_CZCX_LinkQMVBuy, &QPushButton::clicked, this, [this] { openPage(m_account.rechargeUrl); });
    connect(Sbtn_SET_LinkQMV_Kh, &QPushButton::clicked, this, [this] { openPage(m_account.rechargeUrl); });
    connect(SBtnt_Set_SaveSet, &QPushButton::clicked, this, &TFmmbmsgwind::SaveSettings);
    connect(Sbtn_Set_AdminSeePw, &QPushButton::clicked, this, [this] {
        if (!isAdministrator()) return Dialogs::show(this, sendmsg::ShowPasswordAdminOnly);
        Edit_Set_MsgUPw->setEchoMode(QLineEdit::Normal);
    });
    connect(Sbtn_ShowPnlModPw, &QPushButton::clicked, this, [this] {
        if (!isAdministrator()) return Dialogs::show(this, sendmsg::ChangePasswordAdminOnly);
        Pnl_ModMyPw->show();
    });
    connect(Edit_NewPasswo2, &QLineEdit::textChanged, this, [this] {
        const bool same = Edit_NewPasswo2->text().trimmed() == Edit_NewPasswo->text().trimmed();
        Edit_NewPasswo2->setStyleSheet(same ? QStringLiteral("color: black") : QStringLiteral("color: red"));
    });
    connect(Sbtn_ModPwOk, &QPushButton::clicked, this, &TFmmbmsgwind::ChangePassword);
    connect(Sbtn_ClosePnlModPw, &QPushButton::clicked, Pnl_ModMyPw, &QWidget::hide);

    PCtrl_MyMobileMsg->setCurrentIndex(SendPage);
    Memo_MbNo->setPlainText(context.phoneNumbers);
    Memo_seng_Cont->setPlainText(context.messageText);
}

bool TFmmbmsgwind::isAdministrator() const {
    return RightsCheck::isAdministrator(m_dm.CurrentUserName);
}

messaging::SmsAccountStore TFmmbmsgwind::store() const {
    return messaging::SmsAccountStore(m_dm.dmNormal().pool(),
                                      CodecKeys::fromSettings(m_dm.dmNormal().SettingsList).account);
}

QString TFmmbmsgwind::callName() const {
    return isAdministrator() ? Edit_Set_MsgUName->text().trimmed() : QString();
}

QString TFmmbmsgwind::callPassword() const {
    return isAdministrator() ? Edit_Set_MsgUPw->text().trimmed() : QString();
}

void TFmmbmsgwind::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

void TFmmbmsgwind::FormShow() {
    Edit_MySign->setText(m_dm.ReadRegString(QStringLiteral("qdmobmysign")));
    Chb_MySign->setChecked(m_dm.ReadRegString(QStringLiteral("qdmobmysignch")) != QStringLiteral("0"));

    const bool admin = isAdministrator();
    Sbtn_selectCustMb->setEnabled(admin || m_dm.HasModuleRight(6061, 0, this) ||
                                  m_dm.HasModuleRight(6104, 0, this));
    Edit_Set_MsgUName->setEchoMode(admin ? QLineEdit::Normal : QLineEdit::Password);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit_Set_MsgUName, Edit_Set_MsgUPw, Edit_Set_SenderName,
                                                      SBtnt_Set_SaveSet, SBtn_CZCX_LoginWeb})
        w->setEnabled(admin);
    for (QWidget* w : std::initializer_list<QWidget*>{Sbtn_Set_AdminSeePw, Sbtn_ShowPnlModPw}) {
        w->setEnabled(admin);
        w->setVisible(admin);
    }

    LoadSmsAccount();
    if (Edit_Set_SenderName->text().trimmed().isEmpty()) {
        PCtrl_MyMobileMsg->setCurrentIndex(ApplyPage);
    } else {
        CompanySignature = smsSignatureOf(Edit_Set_SenderName->text());
        PCtrl_MyMobileMsg->setTabVisible(ApplyPage, false);
    }
    UpdateCharCount();
    UpdateNumberCount();
}

void TFmmbmsgwind::LoadSmsAccount() {
    m_account = {};
    try {
        m_account = store().load();
    } catch (const WireError& e) {
        QueryFailure::show(e, &messaging::msg::SmsAccountFailed, this);
    }
    Edit_Set_MsgUName->setText(beginsWithQmv(m_account.name) ? m_account.name : QString());
    if (isAdministrator())
        Edit_Set_MsgUPw->setText(m_account.password);
    else
        Edit_Set_MsgUPw->setText(m_account.hasPassword ? PasswordMask : QString());
    Edit_Set_SenderName->setText(m_account.signature);
}

void TFmmbmsgwind::failAt(const ui::MessageText& m, int page, QWidget* focus) {
    Dialogs::show(this, m);
    if (page >= 0) PCtrl_MyMobileMsg->setCurrentIndex(page);
    if (focus && focus->isEnabled()) focus->setFocus();
}

QString TFmmbmsgwind::messageText() const {
    return withCrLf(Memo_seng_Cont->toPlainText().trimmed()) +
           (Chb_MySign->isChecked() ? Edit_MySign->text() : QString()) + CompanySignature;
}

void TFmmbmsgwind::SendMessage() {
    if (Edit_Set_MsgUName->text().trimmed().isEmpty())
        return failAt(sendmsg::NoAccount, AccountPage, Edit_Set_MsgUName);
    if (Edit_Set_MsgUPw->text().trimmed().isEmpty())
        return failAt(sendmsg::NoPassword, AccountPage, Edit_Set_MsgUPw);
    if (Edit_Set_SenderName->text().trimmed().isEmpty())
        return failAt(sendmsg::NoSignature, AccountPage, Edit_Set_SenderName);
    if (Memo_seng_Cont->toPlainText().trimmed().isEmpty())
        return failAt(sendmsg::NoContent, -1, Memo_seng_Cont);
    const QString numbers = Memo_MbNo->toPlainText().trimmed();
    if (numbers.isEmpty()) return failAt(sendmsg::NoNumbers, -1, Memo_MbNo);

    messaging::SmsOutcome o;
    try {
        const ui::BusyCursor busy;
        o = store().send(numbers, messageText(), callName(), callPassword());
    } catch (const WireError& e) {
        return Dialogs::show(this, sendmsg::ServiceFailed, {QueryFailure::userText(e)});
    }
    if (!o.hasCode()) return Dialogs::show(this, sendmsg::ServiceFailed, {o.error});
    Dialogs::show(this, sendmsg::SendResult,
                  {m_dm.helpers().now().toString(QStringLiteral("yyyy-MM-dd hh:mm")),
                   SendResultText(o.operation, o.code)});
}

QString TFmmbmsgwind::SendResultText(const QString& operation, int code) {
    const bool batch = operation == QStringLiteral("BatchSend");
    switch (code) {
        case 1:
            return batch ? QStringLiteral("直接发送成功") : QStringLiteral("无情况说明");
        case 0:
            return batch ? QStringLiteral("发送成功进入审核阶段") : QStringLiteral("发送成功");
        case -1:
            return QStringLiteral("账号未注册,请联系Morvane软件");
        case -2:
            return QStringLiteral("其他错误");
        case -3:
            return batch ? QStringLiteral("帐号或密码错误") : QStringLiteral("密码错误");
        case -4:
            return batch ? QStringLiteral("一次提交信息不能超过600个手机号码")
                         : QStringLiteral("手机号格式不对");
        case -5:
            return batch ? QStringLiteral("余额不足，请先充值,请联系Morvane软件")
                         : QStringLiteral("余额不足");
        case -6:
            return QStringLiteral("定时发送时间不是有效的时间格式");
        case -7:
            return batch ? QStringLiteral("无情况说明")
                         : QStringLiteral("禁止10小时以内向同一手机号发送相同短信");
        case -8:
            return batch ? QStringLiteral("发送内容需在3到250字之间") : QStringLiteral("无情况说明");
        case -9:
            return batch ? QStringLiteral("发送号码为空") : QStringLiteral("无情况说明");
        default:
            return QStringLiteral("无情况说明");
    }
}

int TFmmbmsgwind::CountSmsChars(const QString& text) {
    int single = 0, wide = 0;
    for (const char c : gbk::encode(text)) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 127)
            ++wide;
        else if (b >= 10)
            ++single;
    }
    return single + wide / 2;
}

QStringList TFmmbmsgwind::numberItems(const QString& numbers) {
    static const QRegularExpression separators(QStringLiteral("[, ]"));
    return numbers.trimmed().split(separators, Qt::SkipEmptyParts);
}

QString TFmmbmsgwind::CountNumbers(const QString& numbers) {
    static const QRegularExpression separators(QStringLiteral("[, ]"));
    const QString t = numbers.trimmed();
    if (t.contains(u',')) return QString::number(t.split(separators).size()) + QStringLiteral("个号");
    return t.size() == 11 ? QStringLiteral("1个号") : QStringLiteral("0");
}

void TFmmbmsgwind::UpdateCharCount() {
    const QString counted = withCrLf(Memo_seng_Cont->toPlainText().trimmed()) + CompanySignature +
                            (Chb_MySign->isChecked() ? Edit_MySign->text().trimmed() : QString());
    Lbl_MsgCount->setText(QString::number(CountSmsChars(counted)));
}

void TFmmbmsgwind::UpdateNumberCount() {
    Lbl_MbNoCount->setText(CountNumbers(Memo_MbNo->toPlainText()));
}

void TFmmbmsgwind::pageChanged(int page) {
    Edit_Set_MsgUPw->setEchoMode(QLineEdit::Password);
    if (page == AccountPage && !Edit_Set_MsgUName->text().trimmed().isEmpty() &&
        !Edit_Set_MsgUPw->text().trimmed().isEmpty())
        QueryBalance();
}

bool TFmmbmsgwind::QueryBalance() {
    if (Edit_Set_MsgUName->text().trimmed().isEmpty()) {
        failAt(sendmsg::NoAccount, AccountPage, Edit_Set_MsgUName);
        return false;
    }
    if (Edit_Set_MsgUPw->text().trimmed().isEmpty()) {
        failAt(sendmsg::NoPassword, AccountPage, Edit_Set_MsgUPw);
        return false;
    }
    messaging::SmsOutcome o;
    try {
        const ui::BusyCursor busy;
        o = store().balance(callName(), callPassword());
    } catch (const WireError& e) {
        o.error = QueryFailure::userText(e);
    }
    QString text;
    bool ok = false;
    if (!o.hasCode()) {
        Dialogs::show(this, sendmsg::ServiceFailed, {o.error});
        text = QStringLiteral("操作失败，请重试");
    } else if (o.code >= 0) {
        text = QStringLiteral("剩余[%1]条").arg(o.code);
        ok = true;
    } else if (o.code == -3) {
        text = QStringLiteral("密码错误");
    } else if (o.code == -2) {
        text = QStringLiteral("其他错误");
    } else if (o.code == -1) {
        text = QStringLiteral("短信帐号未注册，请联系 Morvane软件");
    } else {
        Dialogs::show(this, sendmsg::BalanceCode, {QString::number(o.code)});
        text = QStringLiteral("操作失败，请重试");
    }
    Lbl_CZCX_FH_info->setText(QStringLiteral("帐户信息：") + text);
    return ok;
}

bool TFmmbmsgwind::checkSignature(const QString& signature, const ui::MessageText& blank) {
    const QString s = signature.trimmed();
    const int bytes = gbk::byteLength(s);
    const ui::MessageText* refusal = s.isEmpty()   ? &blank
                                     : bytes <= 3  ? &sendmsg::SignatureTooShort
                                     : bytes >= 13 ? &sendmsg::SignatureTooLong
                                                   : nullptr;
    if (!refusal) return true;
    failAt(*refusal, -1, Edit_Set_SenderName);
    return false;
}

void TFmmbmsgwind::SaveSettings() {
    const QString name = Edit_Set_MsgUName->text().trimmed();
    const QString password = Edit_Set_MsgUPw->text().trimmed();
    if (name.isEmpty()) return failAt(sendmsg::EnterAccount, -1, Edit_Set_MsgUName);
    if (password.isEmpty()) return failAt(sendmsg::EnterPassword, -1, Edit_Set_MsgUPw);
    if (!checkSignature(Edit_Set_SenderName->text(), sendmsg::EnterSignature)) return;
    if (!beginsWithQmv(name)) return failAt(sendmsg::AccountInvalid, -1, Edit_Set_MsgUName);

    // The server checks the account against the service's balance before it stores anything, and
    // adds the module's catalogue row in the same write.
    messaging::SmsOutcome o;
    try {
        const ui::BusyCursor busy;
        o = store().save(name, password, Edit_Set_SenderName->text().trimmed());
    } catch (const WireError& e) {
        return Dialogs::show(this, sendmsg::ServiceFailed, {QueryFailure::userText(e)});
    }
    if (!o.ok) return Dialogs::show(this, sendmsg::SaveFailed);
    if (o.hasCode() && o.code >= 0)
        Lbl_CZCX_FH_info->setText(QStringLiteral("帐户信息：剩余[%1]条").arg(o.code));
    CompanySignature = smsSignatureOf(Edit_Set_SenderName->text());
    m_dm.SmsSignature = CompanySignature;
    UpdateCharCount();
    Dialogs::show(this, o.stored == QStringLiteral("inserted") ? sendmsg::SavedNew : sendmsg::SavedUpdate);
}

void TFmmbmsgwind::ChangePassword() {
    if (Edit_Set_MsgUName->text().trimmed().isEmpty())
        return failAt(sendmsg::ChangeNoAccount, -1, Edit_Set_MsgUName);
    if (Edit_Set_MsgUPw->text().trimmed().isEmpty())
        return failAt(sendmsg::ChangeNoOldPassword, -1, Edit_Set_MsgUPw);
    if (!checkSignature(Edit_Set_SenderName->text(), sendmsg::ChangeNoSignature)) return;
    const QString newPassword = Edit_NewPasswo->text().trimmed();
    if (newPassword.isEmpty()) return failAt(sendmsg::ChangeNoNewPassword, -1, Edit_NewPasswo);
    if (newPassword != Edit_NewPasswo2->text().trimmed())
        return failAt(sendmsg::ChangeMismatch, -1, Edit_NewPasswo);

    messaging::SmsOutcome o;
    try {
        const ui::BusyCursor busy;
        o = store().changePassword(Edit_Set_MsgUName->text(), Edit_Set_MsgUPw->text(), newPassword);
    } catch (const WireError& e) {
        return Dialogs::show(this, sendmsg::ServiceFailed, {QueryFailure::userText(e)});
    }
    if (!o.hasCode()) return Dialogs::show(this, sendmsg::ServiceFailed, {o.error});
    switch (o.code) {
        case 0:
            Edit_Set_MsgUPw->setText(newPassword);
            Pnl_ModMyPw->hide();
            Dialogs::show(this, sendmsg::PasswordChanged);
            // The service has the new password now; the stored account follows by a save.
            return SaveSettings();
        case -3:
            return Dialogs::show(this, sendmsg::WrongPassword);
        case -2:
            return Dialogs::show(this, sendmsg::OtherError);
        case -1:
            return Dialogs::show(this, sendmsg::NotRegistered);
        default:
            return Dialogs::show(this, sendmsg::ChangeOtherCode);
    }
}

void TFmmbmsgwind::SaveMySignature() {
    if (Edit_MySign->text().trimmed().isEmpty()) return Dialogs::show(this, sendmsg::MySignBlank);
    m_dm.WriteRegString(QStringLiteral("qdmobmysign"), Edit_MySign->text());
    Dialogs::show(this, sendmsg::MySignSaved);
}

void TFmmbmsgwind::fillPhrases(int mode) {
    QString selected;
    m_dm.dmNormal().FillBaseInfoCombo(*Cbb_Send_UsallyMsg, PhraseModule, PhraseType, mode, true, selected);
}

bool TFmmbmsgwind::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Cbb_Send_UsallyMsg && event->type() == QEvent::FocusIn) {
        if (Cbb_Send_UsallyMsg->count() == 0) fillPhrases(0);
        if (m_dropPhrases) Cbb_Send_UsallyMsg->showPopup();
    }
    return QDialog::eventFilter(watched, event);
}

void TFmmbmsgwind::EditPhrases() {
    const QString current = Cbb_Send_UsallyMsg->currentText();
    Cbb_Send_UsallyMsg->clear();
    fillPhrases(2);
    if (Cbb_Send_UsallyMsg->currentText().isEmpty()) Cbb_Send_UsallyMsg->setEditText(current);
}

void TFmmbmsgwind::SelectPhrase() {
    const QString phrase = Cbb_Send_UsallyMsg->currentText();
    if (phrase.trimmed().isEmpty()) {
        Dialogs::show(this, sendmsg::ChoosePhrase);
        m_dropPhrases = true;
        return;
    }
    const QString content = Memo_seng_Cont->toPlainText();
    Memo_seng_Cont->setPlainText(content.isEmpty() ? phrase : content + u'\n' + phrase);
}

void TFmmbmsgwind::ImportNumbers(int item) {
    const bool customers = item != 2;
    QString title, filter;
    if (isAdministrator() || m_dm.HasModuleRight(6061, 0, this)) {
        title = customers ? QStringLiteral("所有客户单位") : QStringLiteral("所有客户的联系人");
    } else if (m_dm.HasModuleRight(6104, 0, this)) {
        title = customers ? QStringLiteral("我的客户单位") : QStringLiteral("我的客户的联系人");
        const QString owner = customers ? QStringLiteral("sResponPeople") : QStringLiteral("sReserve1");
        filter = QStringLiteral(" (%1 = %2) AND ").arg(owner, sqlquote::literal(m_dm.CurrentUserName));
    } else {
        return Dialogs::show(this, sendmsg::NoCustomerRight);
    }
    const auto column = [](const char* field, const char* caption, int width) {
        return PickColumn{QString::fromLatin1(field), QString::fromUtf8(caption), width};
    };
    const std::pair<int, QList<PickColumn>> items[] = {
        {6061,
         {column("sReserve1", "主联系人手机", 100), column("sMainlm", "主联系人", 70),
          column("sName", "单位名称", 168), column("sResponPeople", "业务员", 68)}},
        {6061,
         {column("sPhone", "单位电话", 100), column("sMainlm", "主联系人", 70),
          column("sName", "单位名称", 168), column("sResponPeople", "业务员", 68)}},
        {6067,
         {column("sMobel", "手机号", 100), column("sName", "姓名", 70), column("sCompany", "单位名称", 168),
          column("sReserve1", "业务员", 68)}},
    };
    const auto& [table, columns] = items[qBound(0, item, 2)];
    const PickedRecords chosen = m_dm.dmNormal().PickRecords({.table = table,
                                                              .columns = columns,
                                                              .title = title,
                                                              .filter = filter,
                                                              .caller = SmsModule,
                                                              .rowLimit = 5000},
                                                             this);
    QStringList picked;
    for (const QStringList& row : chosen.rows) picked << row.value(0);
    mergeNumbers(chosen.rows.isEmpty() ? chosen.names : picked.join(u','));
}

void TFmmbmsgwind::mergeNumbers(const QString& picked) {
    const QString answer = picked.trimmed();
    if (answer.isEmpty()) return;
    if (answer.contains(u',')) return Memo_MbNo->setPlainText(numberItems(answer).join(u','));
    const QString memo = Memo_MbNo->toPlainText();
    Memo_MbNo->setPlainText(memo.trimmed().isEmpty() ? answer : memo + u',' + answer);
}

void TFmmbmsgwind::OpenSmsCenter() {
    if (!isAdministrator()) return Dialogs::show(this, sendmsg::ManageAdminOnly);
    reject();
    m_dm.ShowSmsCenter();
}

void TFmmbmsgwind::openPage(const QString& address) {
    const QString a = address.trimmed();
    if (a.isEmpty()) return Dialogs::show(this, messaging::msg::SmsNoRechargePage);
    const ui::BusyCursor busy;
    if (!ui::DesktopBrowser::open(QUrl(a, QUrl::StrictMode)))
        Dialogs::show(this, messaging::msg::SmsPageNotOpened, {a});
}
