#include "connect/tfmmaininiset.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "connect/lanserversearch.h"
#include "connect/networksettingsmessages.h"
#include "connectionform.h"
#include "connectionformsave.h"
#include "desktopbrowser.h"
#include "formwidgets.h"
#include "pictures.h"

namespace client {

namespace {
using W = FormWidgets;
const QString Localhost = QStringLiteral("127.0.0.1");

void openSupportPage() {
    ui::DesktopBrowser::open(QUrl(QString::fromLatin1(SupportPageUrl)));
}
}  // namespace

TFmMainInISet::TFmMainInISet(const QString& folder, OpenedBy openedBy, QWidget* parent)
    : QDialog(parent), m_file(folder) {
    setObjectName(QStringLiteral("FmMainInISet"));
    setWindowTitle(QString::fromUtf8("联网设置"));
    m_search = [this](const QString& chatPort, QWidget* owner) {
        return LanServerSearch::SearchServerOnLan(chatPort, LanSearchOptions::fromEnvironment(m_file), owner);
    };

    auto* top = new QVBoxLayout(this);
    auto* titleBar = new QHBoxLayout;
    auto* title = W::label("", "我是Morvane客户端联网设置工具", this);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    SBtn_Save = W::button("SBtn_Save", "保存", this);
    SBtn_Close = W::button("SBtn_Close", "关闭", this);
    titleBar->addWidget(title, 1);
    titleBar->addWidget(SBtn_Save);
    titleBar->addWidget(SBtn_Close);
    top->addLayout(titleBar);

    PCtrl_Main = new QTabWidget(this);
    PCtrl_Main->setObjectName(QStringLiteral("PCtrl_Main"));
    PCtrl_Main->addTab(buildLinkTab(), QString::fromUtf8("联网方式"));
    PCtrl_Main->addTab(buildPortsTab(), QString::fromUtf8("服务端口"));
    PCtrl_Main->addTab(buildHelpTab(), QString::fromUtf8("帮助"));
    PCtrl_Main->addTab(buildGuideTab(), QString::fromUtf8("向导"));
    PCtrl_Main->setTabVisible(TabGuide, false);
    PCtrl_Main->setCurrentIndex(TabLink);
    top->addWidget(PCtrl_Main, 1);

    auto* firewall = W::label(
        "", "提醒：如果防火墙提示,请放行,才能联网 (如：360，QQ管家，金山等，Winodws防火墙等）", this);
    firewall->setStyleSheet(QStringLiteral("color: #c00000;"));
    top->addWidget(firewall);

    connect(SBtn_Save, &QPushButton::clicked, this, &TFmMainInISet::SBtn_SaveClick);
    connect(SBtn_Save2, &QPushButton::clicked, this, &TFmMainInISet::SBtn_SaveClick);
    connect(SBtn_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(Sbtn_SearchMySerIp, &QPushButton::clicked, this, &TFmMainInISet::SearchMySerIpClick);
    connect(Sbtn_SearchMySerIp2, &QPushButton::clicked, this, &TFmMainInISet::SearchMySerIpClick);
    connect(SBtn_HelpNext01, &QPushButton::clicked, this, &TFmMainInISet::SBtn_HelpNext01Click);
    connect(Btn_Support, &QPushButton::clicked, this, &openSupportPage);
    connect(Rbtn_Lan, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Rbtn_LanClick();
    });
    connect(RBtn_Wan, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RBtn_WanClick();
    });
    connect(Rbtn_Guid_lan, &QRadioButton::toggled, this, &TFmMainInISet::Rbtn_GuidClick);
    connect(Rbtn_Guid_wan, &QRadioButton::toggled, this, &TFmMainInISet::Rbtn_GuidClick);
    connect(Edt_ServerIP, &QLineEdit::textChanged, this, &TFmMainInISet::addressChanged);
    connect(Edt_SerUrl, &QLineEdit::textChanged, this, &TFmMainInISet::addressChanged);
    for (QObject* o : std::initializer_list<QObject*>{Edt_ServerIP, Edt_SerUrl, Edt_WinSocketNo,
                                                      Edt_ChatSocketNo, Edit_phonePort, Lbl_SearchMySerIp})
        o->installEventFilter(this);

    W::setDefaultButton(this, SBtn_Save);
    applyProbeFailure(openedBy);
    resize(520, 380);
}

QWidget* TFmMainInISet::buildLinkTab() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    Rbtn_Lan = W::radio("Rbtn_Lan", "公司内部联网(局域网) ------ 用IP联网", page);
    Rbtn_Lan->setChecked(true);
    Lbl_IPSetInfo = W::label("Lbl_IPSetInfo", "服务端电脑IP：", page);
    Edt_ServerIP = W::lineEdit("Edt_ServerIP", page, QStringLiteral("[0-9.]*"));
    Sbtn_SearchMySerIp = W::button("Sbtn_SearchMySerIp", "自动查找服务端IP", page);
    Sbtn_SearchMySerIp->setEnabled(false);
    Image_LanIP = W::picture("Image_LanIP", ui::Pictures::get(ui::Picture::Found, 24), page);
    Image_LanIP_None = W::picture("Image_LanIP_None", ui::Pictures::get(ui::Picture::NotFound, 24), page);
    Image_LanIP_None->hide();
    Lbl_SearchMySerIp = W::label("Lbl_SearchMySerIp", "提示：局域网联网请录入IP", page);
    Lbl_SearchMySerIp->setStyleSheet(QStringLiteral("color: #e00000; text-decoration: underline;"));
    Lbl_SearchMySerIp->setCursor(Qt::PointingHandCursor);
    Lbl_SearchMySerIp->hide();
    Sbtn_SearchMySerIp2 = W::button("Sbtn_SearchMySerIp2", "下一步", page);
    SBtn_Save2 = W::button("SBtn_Save2", "完成设置", page);
    Sbtn_SearchMySerIp2->hide();
    SBtn_Save2->hide();
    RBtn_Wan = W::radio("RBtn_Wan", "外地分部联网(互联网) ------ 用域名联网", page);
    Img_SerUrlTit = W::picture("Img_SerUrlTit", ui::Pictures::get(ui::Picture::Domain, 24), page);
    Lbl_SerUrlTit = W::label("Lbl_SerUrlTit", "总部动态域名：", page);
    Edt_SerUrl = W::lineEdit("Edt_SerUrl", page);

    auto* images = new QHBoxLayout;
    images->addWidget(Image_LanIP);
    images->addWidget(Image_LanIP_None);
    auto* bigButtons = new QHBoxLayout;
    bigButtons->addWidget(Sbtn_SearchMySerIp2);
    bigButtons->addWidget(SBtn_Save2);
    bigButtons->addStretch();
    auto* domainTitle = new QHBoxLayout;
    domainTitle->addWidget(Img_SerUrlTit);
    domainTitle->addWidget(Lbl_SerUrlTit);
    g->addWidget(Rbtn_Lan, 0, 0, 1, 4);
    g->addWidget(Lbl_IPSetInfo, 1, 0);
    g->addWidget(Edt_ServerIP, 1, 1);
    g->addWidget(Sbtn_SearchMySerIp, 1, 2);
    g->addLayout(images, 1, 3);
    g->addWidget(Lbl_SearchMySerIp, 2, 0, 1, 4);
    g->addLayout(bigButtons, 3, 0, 1, 4);
    g->addWidget(RBtn_Wan, 4, 0, 1, 4);
    g->addLayout(domainTitle, 5, 0);
    g->addWidget(Edt_SerUrl, 5, 1, 1, 2);
    g->setRowStretch(6, 1);
    return page;
}

QWidget* TFmMainInISet::buildPortsTab() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    const QString digits = QStringLiteral("[0-9]*");
    Lbl_PortS = W::label("Lbl_PortS", "端口S：", page);
    Edt_WinSocketNo = W::lineEdit("Edt_WinSocketNo", page, digits);
    Lbl_PortC = W::label("Lbl_PortC", "端口C：", page);
    Edt_ChatSocketNo = W::lineEdit("Edt_ChatSocketNo", page, digits);
    Lbl_PortH = W::label("Lbl_PortH", "端口H：", page);
    Edit_phonePort = W::lineEdit("Edit_phonePort", page, digits);
    g->addWidget(Lbl_PortS, 0, 0);
    g->addWidget(Edt_WinSocketNo, 0, 1);
    g->addWidget(Lbl_PortC, 1, 0);
    g->addWidget(Edt_ChatSocketNo, 1, 1);
    g->addWidget(Lbl_PortH, 2, 0);
    g->addWidget(Edit_phonePort, 2, 1);
    g->addWidget(W::label("", "端口一般不需要重新设置，使用默认的就可以了", page), 3, 0, 1, 2);
    g->addWidget(W::label("",
                          "如果您需要自行设置，请使用3000-10000之间的数字\n\n"
                          "且三个端口不能相同，并保持【客户端】与【服务端】一致",
                          page),
                 4, 0, 1, 2);
    g->setRowStretch(5, 1);
    return page;
}

QWidget* TFmMainInISet::buildHelpTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->addWidget(W::label("", "【服务端】（只安装一台）：保存公司的全部数据", page));
    for (const char* c : {"【客户端】1", "【客户端】2", "【客户端】3"}) v->addWidget(W::label("", c, page));
    v->addWidget(W::label("", "每台【客户端】都登陆到同一台【服务端】", page));
    Btn_Support = W::button("Btn_Support", "获得Morvane人工帮助", page);
    v->addWidget(Btn_Support, 0, Qt::AlignLeft);
    v->addStretch();
    return page;
}

QWidget* TFmMainInISet::buildGuideTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->addWidget(W::label("", "请问您现在是公司内部使用，还是在外地分公司使用？", page));
    Rbtn_Guid_lan = W::radio("Rbtn_Guid_lan", "公司内部使用", page);
    Rbtn_Guid_wan = W::radio("Rbtn_Guid_wan", "外地分公司使用", page);
    SBtn_HelpNext01 = W::button("SBtn_HelpNext01", "下一步", page);
    Lbl_Help_first_workinfo = W::label("Lbl_Help_first_workinfo", "", page);
    SBtn_HelpNext01->hide();
    Lbl_Help_first_workinfo->hide();
    v->addWidget(Rbtn_Guid_lan);
    v->addWidget(Rbtn_Guid_wan);
    v->addWidget(Lbl_Help_first_workinfo);
    v->addWidget(SBtn_HelpNext01, 0, Qt::AlignLeft);
    v->addStretch();
    return page;
}

void TFmMainInISet::applyProbeFailure(OpenedBy openedBy) {
    if (openedBy == OpenedBy::User) return;
    SBtn_Save->setEnabled(false);
    Image_LanIP_None->show();
    Image_LanIP->hide();
    if (openedBy == OpenedBy::ProbeByAddress) {
        Lbl_SearchMySerIp->setText(QString::fromUtf8("没有联上服务端电脑,请点下一步,自动查找服务端"));
        Lbl_SearchMySerIp->show();
        Sbtn_SearchMySerIp2->show();
        Sbtn_SearchMySerIp->hide();
        W::setDefaultButton(this, Sbtn_SearchMySerIp2);
    }
}

void TFmMainInISet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFmMainInISet::FormShow() {
    if (m_file.load()) {
        const ConnectionForm form = ConnectionForm::read(m_file);
        Edt_ServerIP->setText(form.serverIP);
        Edt_WinSocketNo->setText(form.serverPort);
        Edt_ChatSocketNo->setText(form.chatPort);
        Edit_phonePort->setText(form.phonePort);
        if (!form.byDomain()) {
            Rbtn_Lan->setChecked(true);
            Sbtn_SearchMySerIp->setEnabled(true);
            setDomainVisible(false);
        } else {
            RBtn_Wan->setChecked(true);
            setDomainVisible(true);
        }
        if (form.serverLink == QLatin1String("0") && Edt_ServerIP->text().trimmed() == Localhost) {
            // First use: only the guide's question.
            PCtrl_Main->setTabVisible(TabGuide, true);
            PCtrl_Main->setCurrentIndex(TabGuide);
            for (QRadioButton* r : {Rbtn_Guid_lan, Rbtn_Guid_wan}) {
                r->setAutoExclusive(false);
                r->setChecked(false);
                r->setAutoExclusive(true);
            }
            for (int t : {TabLink, TabPorts, TabHelp}) PCtrl_Main->setTabVisible(t, false);
            // Enter does nothing until the question is answered.
            W::setDefaultButton(this, nullptr);
        }
        Edt_SerUrl->setText(form.serverUrl);
    } else {
        ui::Dialogs::show(this, msg::FileMissing);
    }
    Lbl_IPSetInfo->setText(QString::fromUtf8("服务端电脑IP："));
}

void TFmMainInISet::setDomainVisible(bool visible) {
    Lbl_SerUrlTit->setVisible(visible);
    Img_SerUrlTit->setVisible(visible);
    Edt_SerUrl->setVisible(visible);
}

void TFmMainInISet::Rbtn_LanClick() {
    Edt_ServerIP->setFocus();
    Sbtn_SearchMySerIp->setEnabled(true);
    setDomainVisible(false);
}

void TFmMainInISet::RBtn_WanClick() {
    SBtn_Save->setEnabled(true);
    SBtn_Save->show();
    setDomainVisible(true);
    Edt_SerUrl->setFocus();
    Sbtn_SearchMySerIp->setEnabled(false);
    Sbtn_SearchMySerIp2->hide();
    Lbl_SearchMySerIp->hide();
    if (PCtrl_Main->isTabVisible(TabLink)) W::setDefaultButton(this, SBtn_Save);
}

void TFmMainInISet::addressChanged() {
    if (m_touched) SBtn_Save->setEnabled(true);
}

bool TFmMainInISet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == Edt_ServerIP || watched == Edt_SerUrl) {
            m_touched = true;
            SBtn_Save->show();
        } else if (watched == Edt_WinSocketNo || watched == Edt_ChatSocketNo || watched == Edit_phonePort) {
            SBtn_Save->setEnabled(true);
            SBtn_Save->show();
        }
    } else if (watched == Lbl_SearchMySerIp && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        SearchMySerIpClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFmMainInISet::SearchMySerIpClick() {
    const QString address =
        m_search ? m_search(Edt_ChatSocketNo->text().trimmed(), this).trimmed() : QString();
    if (!address.isEmpty()) {
        Edt_ServerIP->setText(address);
        Image_LanIP->show();
        Image_LanIP_None->hide();
        Lbl_SearchMySerIp->hide();
        SBtn_Save->hide();
        Sbtn_SearchMySerIp2->hide();
        SBtn_Save2->show();
        Sbtn_SearchMySerIp->show();
        W::setDefaultButton(this, SBtn_Save2);
    }
    Lbl_IPSetInfo->show();
    Edt_ServerIP->show();
}

void TFmMainInISet::Rbtn_GuidClick() {
    const bool wan = Rbtn_Guid_wan->isChecked();
    if (!wan && !Rbtn_Guid_lan->isChecked()) return;
    Lbl_Help_first_workinfo->setText(
        wan ? QString::fromUtf8("说明：外地分公司使用，即互联网连接，使用域名联网")
            : QString::fromUtf8("说明：公司内部使用，即局域网内连接，使用IP联网"));
    Lbl_Help_first_workinfo->show();
    SBtn_HelpNext01->show();
    W::setDefaultButton(this, SBtn_HelpNext01);
}

void TFmMainInISet::SBtn_HelpNext01Click() {
    for (int t : {TabLink, TabPorts, TabHelp}) PCtrl_Main->setTabVisible(t, true);
    PCtrl_Main->setCurrentIndex(TabLink);
    const bool wan = Rbtn_Guid_wan->isChecked();
    QRadioButton* choice = wan ? RBtn_Wan : Rbtn_Lan;
    // Checking runs the button's behaviour; a button already checked is run by hand.
    if (choice->isChecked())
        wan ? RBtn_WanClick() : Rbtn_LanClick();
    else
        choice->setChecked(true);
    W::setDefaultButton(this, Sbtn_SearchMySerIp2->isHidden() ? SBtn_Save : Sbtn_SearchMySerIp2);
}

void TFmMainInISet::SBtn_SaveClick() {
    const ConnectionForm form{Edt_ServerIP->text(),
                              Edt_WinSocketNo->text(),
                              Edt_ChatSocketNo->text(),
                              Edit_phonePort->text(),
                              RBtn_Wan->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                              Edt_SerUrl->text()};
    if (!ui::saveConnectionForm(
            this, form, m_file,
            {&msg::NeedAddress, &msg::NeedServerPort, nullptr, &msg::WriteFailed, nullptr, &msg::SamePorts}))
        return;
    m_saved = true;
    accept();
}

}  // namespace client
