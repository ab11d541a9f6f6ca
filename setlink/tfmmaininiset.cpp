#include "tfmmaininiset.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "connectionform.h"
#include "connectionformsave.h"
#include "formwidgets.h"
#include "setlinkmessages.h"

namespace setlink {

namespace {
constexpr int Width = 560;
constexpr int FooterTop = 262 - 40;  // the footer ends where the compact window does
constexpr int X0 = 130;

using W = FormWidgets;
}  // namespace

TFmMainInISet::TFmMainInISet(const QString& folder, QWidget* parent) : QWidget(parent), m_file(folder) {
    setObjectName(QStringLiteral("FmMainInISet"));
    setWindowTitle(QString::fromUtf8("Morvane软件【设置程序】Ver1.34"));

    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("Img_Left"));
    banner->setGeometry(0, 0, 112, FooterTop);
    banner->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f5fa8, stop:1 #6fa8dc);"
                       "color: white; font-size: 18px; font-weight: bold;"));
    banner->setAlignment(Qt::AlignCenter);
    banner->setText(QString::fromUtf8("连接\n设置"));

    Lbl_Info = W::place(W::label("Lbl_Info", "", this), X0, 10, 400, 20);
    W::place(W::label("", "连接服务端方式(如果您不清楚，用默认设置)", this), X0, 36, 400, 20);

    Rbtn_Lan = W::place(W::radio("Rbtn_Lan", "用IP连接服务端", this), X0, 58, 160, 22);
    RBtn_Wan = W::place(W::radio("RBtn_Wan", "用域名连接服务端", this), X0 + 180, 58, 180, 22);
    Rbtn_Lan->setChecked(true);

    Lbl_ServerIP = W::place(W::label("Lbl_ServerIP", "服务端IP地址：", this), X0, 90, 110, 20);
    Edt_ServerIP =
        W::place(W::lineEdit("Edt_ServerIP", this, QStringLiteral("[0-9.]*")), X0 + 110, 88, 180, 24);

    Pnl_ClietnSetH = new QFrame(this);
    Pnl_ClietnSetH->setObjectName(QStringLiteral("Pnl_ClietnSetH"));
    Pnl_ClietnSetH->setGeometry(X0 - 4, 116, 420, 30);
    W::place(W::label("", "请输入服务端域名（可动态）", Pnl_ClietnSetH), 4, 5, 170, 20);
    Edt_SerUrl = W::place(W::lineEdit("Edt_SerUrl", Pnl_ClietnSetH), 178, 3, 230, 24);
    Pnl_ClietnSetH->hide();

    W::place(W::label("", "端口号：", this), X0, 154, 60, 20);
    const QString digits = QStringLiteral("[0-9]*");
    W::place(W::label("", "端口S：", this), X0 + 60, 154, 50, 20);
    Edt_WinSocketNo = W::place(W::lineEdit("Edt_WinSocketNo", this, digits), X0 + 108, 152, 60, 24);
    W::place(W::label("", "端口C：", this), X0 + 176, 154, 50, 20);
    Edt_ChatSocketNo = W::place(W::lineEdit("Edt_ChatSocketNo", this, digits), X0 + 224, 152, 60, 24);
    W::place(W::label("", "端口H：", this), X0 + 292, 154, 50, 20);
    Edit_phonePort = W::place(W::lineEdit("Edit_phonePort", this, digits), X0 + 340, 152, 60, 24);
    auto* same = W::place(W::label("", "【客户端】必须与【服务端】相同", this), X0, 182, 400, 20);
    same->setStyleSheet(QStringLiteral("color: #c00000;"));
    W::place(W::label("", "如果您不清楚，请勿随意设置端口号", this), X0, 200, 400, 20);

    auto* footer = new QFrame(this);
    footer->setObjectName(QStringLiteral("Img_Footer"));
    footer->setGeometry(0, FooterTop, Width, 40);
    footer->setStyleSheet(QStringLiteral("background: #2a6db5;"));

    Lbl_showHelp = W::place(W::label("Lbl_showHelp", "帮助？", footer), 12, 10, 60, 20);
    Lbl_showHelp->setStyleSheet(QStringLiteral("color: white; text-decoration: underline;"));
    Lbl_showHelp->setCursor(Qt::PointingHandCursor);
    Lbl_showHelp->installEventFilter(this);

    SBtn_Save = W::place(W::button("SBtn_Save", "保存", footer), Width - 200, 7, 86, 26);
    SBtn_Close = W::place(W::button("SBtn_Close", "关闭", footer), Width - 104, 7, 86, 26);

    Lbl_Help = new QLabel(this);
    Lbl_Help->setObjectName(QStringLiteral("Lbl_Help"));
    Lbl_Help->setGeometry(16, 272, Width - 32, 160);
    Lbl_Help->setWordWrap(true);
    Lbl_Help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Lbl_Help->setText(QString::fromUtf8(
        "如何知道服务端IP地址？\n"
        "服务端的IP地址和端口号显示在服务端程序的主窗口上。也可以在服务端电脑上打开命令窗口，"
        "输入命令 ipconfig 并回车，查看本机的IP地址，例如 192.168.1.1。\n"
        "端口号S、C、H必须与服务端的设置相同；如无必要，请勿修改端口号。\n"
        "通过互联网连接时，选择【用域名连接服务端】并录入服务端的域名（可以是动态域名）。"));

    connect(SBtn_Save, &QPushButton::clicked, this, &TFmMainInISet::SBtn_SaveClick);
    connect(SBtn_Close, &QPushButton::clicked, this, &QWidget::close);
    connect(RBtn_Wan, &QRadioButton::toggled, this, &TFmMainInISet::updateDomainPanel);
    connect(Rbtn_Lan, &QRadioButton::toggled, this, &TFmMainInISet::updateDomainPanel);

    setFixedSize(Width, CompactHeight - CaptionHeight);
}

void TFmMainInISet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFmMainInISet::FormShow() {
    setFixedSize(Width, CompactHeight - CaptionHeight);
    if (m_file.load()) {
        const ConnectionForm form = ConnectionForm::read(m_file);
        Edt_ServerIP->setText(form.serverIP);
        Edt_WinSocketNo->setText(form.serverPort);
        Edt_ChatSocketNo->setText(form.chatPort);
        Edit_phonePort->setText(form.phonePort);
        Edt_SerUrl->setText(form.serverUrl);
        (form.byDomain() ? static_cast<QRadioButton*>(RBtn_Wan) : Rbtn_Lan)->setChecked(true);
    } else {
        ui::Dialogs::show(this, msg::FileMissing);
    }
    updateDomainPanel();
    Lbl_Info->setText(QString::fromUtf8("适用于局域网或广域网(互联网)"));
    Lbl_ServerIP->show();
    Edt_ServerIP->show();
}

void TFmMainInISet::updateDomainPanel() {
    Pnl_ClietnSetH->setVisible(RBtn_Wan->isChecked());
}

void TFmMainInISet::Lbl_showHelpClick() {
    const int outer = outerHeight() > HelpHeight - 1 ? CompactHeight : HelpHeight;
    setFixedSize(Width, outer - CaptionHeight);
}

bool TFmMainInISet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Lbl_showHelp && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Lbl_showHelpClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFmMainInISet::SBtn_SaveClick() {
    const ConnectionForm form{Edt_ServerIP->text(),
                              Edt_WinSocketNo->text(),
                              Edt_ChatSocketNo->text(),
                              Edit_phonePort->text(),
                              RBtn_Wan->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                              Edt_SerUrl->text()};
    if (!ui::saveConnectionForm(this, form, m_file,
                                {&msg::NeedAddress, &msg::NeedServerPort, &msg::NeedChatPort,
                                 &msg::WriteFailed, &msg::BadPort, &msg::SamePorts}))
        return;
    ui::Dialogs::show(this, msg::Saved);
}

}  // namespace setlink
