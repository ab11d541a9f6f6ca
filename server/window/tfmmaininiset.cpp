#include "window/tfmmaininiset.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "connectionform.h"
#include "connectionformsave.h"
#include "servermessages.h"

namespace server {

namespace {
constexpr int X0 = 140;
constexpr int TitleHeight = 40;

QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h = 20) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    if (name) l->setObjectName(QLatin1String(name));
    l->setGeometry(x, y, w, h);
    return l;
}

QLineEdit* portEdit(QWidget* parent, const char* name, int x, int y) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(x, y, 64, 24);
    // Digits only: every other key is dropped.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}
}  // namespace

TFmMainInISet::TFmMainInISet(const QString& folder, QWidget* parent) : QDialog(parent), m_file(folder) {
    setObjectName(QStringLiteral("FmMainInISet"));
    setFixedSize(Width, Height);

    auto* title = new QFrame(this);
    title->setObjectName(QStringLiteral("Pnl_Title"));
    title->setGeometry(0, 0, Width, TitleHeight);
    title->setStyleSheet(QStringLiteral("QFrame#Pnl_Title { background: #2a6db5; }"));
    Lbl_Info = label(title, "Lbl_Info", "适用于局域网或广域网(互联网)", 14, 10, 300);
    Lbl_Info->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    SBtn_Save = new QPushButton(QString::fromUtf8("保存"), title);
    SBtn_Save->setObjectName(QStringLiteral("SBtn_Save"));
    SBtn_Save->setGeometry(Width - 190, 7, 80, 26);
    SBtn_Close = new QPushButton(QString::fromUtf8("关闭"), title);
    SBtn_Close->setObjectName(QStringLiteral("SBtn_Close"));
    SBtn_Close->setGeometry(Width - 100, 7, 80, 26);

    auto* picture = label(this, "Img_Server", "服务端", 0, TitleHeight, 120, Height - TitleHeight);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f5fa8, stop:1 #6fa8dc);"
                       "color: white; font-size: 20px; font-weight: bold;"));

    Lbl_IPSetInfo = label(this, "Lbl_IPSetInfo", "", X0, 56, 370);
    Lbl_IPSetInfo->hide();

    // Hidden while the server uses the dialog; they carry the file's values back unchanged.
    Rbtn_Lan = new QRadioButton(QString::fromUtf8("用IP连接服务端"), this);
    Rbtn_Lan->setObjectName(QStringLiteral("Rbtn_Lan"));
    RBtn_Wan = new QRadioButton(QString::fromUtf8("用域名连接服务端"), this);
    RBtn_Wan->setObjectName(QStringLiteral("RBtn_Wan"));
    Rbtn_Lan->setChecked(true);
    Edt_ServerIP = new QLineEdit(this);
    Edt_ServerIP->setObjectName(QStringLiteral("Edt_ServerIP"));
    Pnl_ClietnSetH = new QFrame(this);
    Pnl_ClietnSetH->setObjectName(QStringLiteral("Pnl_ClietnSetH"));
    Edt_SerUrl = new QLineEdit(Pnl_ClietnSetH);
    Edt_SerUrl->setObjectName(QStringLiteral("Edt_SerUrl"));
    Lbl_LinkSer = label(this, "Lbl_LinkSer", "连接服务端方式", X0, 90, 200);
    Lbl_showHelp = label(this, "Lbl_showHelp", "帮助？", X0, 90, 60);
    for (QWidget* w : std::initializer_list<QWidget*>{Rbtn_Lan, RBtn_Wan, Edt_ServerIP, Pnl_ClietnSetH,
                                                      Lbl_LinkSer, Lbl_showHelp})
        w->hide();

    label(this, nullptr, "端口号：", X0, 100, 60);
    Lbl_PortS = label(this, "Lbl_PortS", "端口S：", X0, 130, 50);
    Edt_WinSocketNo = portEdit(this, "Edt_WinSocketNo", X0 + 50, 128);
    Lbl_PortC = label(this, "Lbl_PortC", "端口C：", X0 + 124, 130, 50);
    Edt_ChatSocketNo = portEdit(this, "Edt_ChatSocketNo", X0 + 174, 128);
    Lbl_PortH = label(this, "Lbl_PortH", "端口H：", X0 + 248, 130, 50);
    Edit_phonePort = portEdit(this, "Edit_phonePort", X0 + 298, 128);
    auto* same = label(this, nullptr, "【客户端】必须与【服务端】相同", X0, 172, 370);
    same->setStyleSheet(QStringLiteral("color: #c00000;"));
    label(this, nullptr, "如果您不清楚，请勿随意设置端口号", X0, 196, 370);

    connect(SBtn_Save, &QPushButton::clicked, this, &TFmMainInISet::SBtn_SaveClick);
    connect(SBtn_Close, &QPushButton::clicked, this, &QDialog::reject);
}

void TFmMainInISet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

QString TFmMainInISet::firstAddress() {
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
    return {};
}

void TFmMainInISet::FormShow() {
    setWindowTitle(QString::fromUtf8("Morvane软件【设置程序】Ver1.34"));
    if (!m_file.load()) ui::Dialogs::show(this, msg::SettingsMissing);
    // Without a file every key reads as its default: the loopback address and the usual ports.
    const ConnectionForm form = ConnectionForm::read(m_file);
    Edt_ServerIP->setText(form.serverIP);
    Edt_WinSocketNo->setText(form.serverPort);
    Edt_ChatSocketNo->setText(form.chatPort);
    Edit_phonePort->setText(form.phonePort);
    Edt_SerUrl->setText(form.serverUrl);
    (form.byDomain() ? RBtn_Wan : Rbtn_Lan)->setChecked(true);

    const QString address = firstAddress();
    Lbl_IPSetInfo->setText(
        QString::fromUtf8("本机IP地址：") +
        (address.isEmpty() ? QString::fromUtf8("->请确认本计算机已经接入网络?") : address));
    Lbl_IPSetInfo->show();
}

void TFmMainInISet::SBtn_SaveClick() {
    const ConnectionForm form{Edt_ServerIP->text(),
                              Edt_WinSocketNo->text(),
                              Edt_ChatSocketNo->text(),
                              Edit_phonePort->text(),
                              RBtn_Wan->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                              Edt_SerUrl->text()};
    if (!ui::saveConnectionForm(this, form, m_file,
                                {&msg::NeedAddress, &msg::NeedServerPort, nullptr, &msg::SettingsWriteFailed,
                                 &msg::NetsetBadPort}))
        return;
    accept();
}

}  // namespace server
