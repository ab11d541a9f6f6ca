#include "connect/tfmmytlsearchidlan.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "connect/lansearchmessages.h"
#include "connect/networksettingsmessages.h"
#include "connect/serverprobe.h"
#include "connect/tcomread.h"
#include "connect/tscanhostthread.h"
#include "desktopbrowser.h"
#include "formwidgets.h"
#include "pictures.h"
#include "settingskeys.h"

QString lansearch::status::labelText(const char* text) {
    return QString::fromUtf8(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

namespace {
namespace status = lansearch::status;
namespace msg = client::msg;
using W = FormWidgets;

constexpr int MarksPerRound = 8;
const QColor ServerBackground(0xE1, 0xF0, 0xFF);
const QString PortSuffix = QString::fromUtf8("->C端口");

enum Column { ColNumber, ColName, ColAddress, ColServer };

// The number a port entry starts with ("8017->C端口" reads 8017); 0 when there is none.
quint16 portOfEntry(const QString& entry) {
    bool ok = false;
    const uint n = entry.section(QLatin1Char('-'), 0, 0).trimmed().toUInt(&ok);
    return ok && n <= 65535 ? quint16(n) : 0;
}
}  // namespace

TFmMytlSearchIDLan::TFmMytlSearchIDLan(const LanSearchOptions& options, QWidget* parent)
    : QDialog(parent), m_options(options) {
    setObjectName(QStringLiteral("FmMytlSearchIDLan"));
    setWindowTitle(QString::fromUtf8("自动查找服务端电脑IP (局域网)"));

    auto* top = new QVBoxLayout(this);

    auto* pictures = new QHBoxLayout;
    auto* serverPic = new QLabel(this);
    serverPic->setPixmap(ui::Pictures::get(ui::Picture::Server, 48));
    auto* clientPic = new QLabel(this);
    clientPic->setPixmap(ui::Pictures::get(ui::Picture::Client, 48));
    auto* serverBox = new QVBoxLayout;
    serverBox->addWidget(serverPic, 0, Qt::AlignHCenter);
    serverBox->addWidget(new QLabel(QString::fromUtf8("服务端电脑"), this), 0, Qt::AlignHCenter);
    auto* clientBox = new QVBoxLayout;
    clientBox->addWidget(clientPic, 0, Qt::AlignHCenter);
    clientBox->addWidget(new QLabel(QString::fromUtf8("我的电脑(客户端)"), this), 0, Qt::AlignHCenter);
    Lbl_MyIP = W::label("Lbl_MyIP", "", this);
    clientBox->addWidget(Lbl_MyIP, 0, Qt::AlignHCenter);
    pictures->addLayout(serverBox);
    pictures->addStretch();
    pictures->addLayout(clientBox);
    top->addLayout(pictures);

    Lbl_Range = W::label("Lbl_Range", "仅检索:192.168.开头的", this);
    top->addWidget(Lbl_Range);
    Lbl_ProcessHit = W::label("Lbl_ProcessHit", "", this);
    Lbl_ProcessHit->setWordWrap(true);
    top->addWidget(Lbl_ProcessHit);
    Lbl_ProcessHit_Sear = W::label("Lbl_ProcessHit_Sear", "", this);
    top->addWidget(Lbl_ProcessHit_Sear);

    auto* found = new QHBoxLayout;
    Lbl_SerIpTit = W::label("Lbl_SerIpTit", "IP:", this);
    Edit_SerIp = W::lineEdit("Edit_SerIp", this);
    Edit_SerIp->setText(QString::fromUtf8(status::NoAddress));
    Sbtn_OkSerIP = W::button("Sbtn_OkSerIP", "下一步", this);
    found->addWidget(Lbl_SerIpTit);
    found->addWidget(Edit_SerIp);
    found->addWidget(Sbtn_OkSerIP);
    top->addLayout(found);
    Lbl_fireWallhti = W::label("Lbl_fireWallhti", "提醒：防火墙需要放行软件", this);
    Lbl_fireWallhti->setStyleSheet(QStringLiteral("color: #c00000;"));
    top->addWidget(Lbl_fireWallhti);
    Lbl_Linkserhit = W::label("Lbl_Linkserhit", "", this);
    top->addWidget(Lbl_Linkserhit);

    Lv_mian = new QTreeWidget(this);
    Lv_mian->setObjectName(QStringLiteral("Lv_mian"));
    Lv_mian->setRootIsDecorated(false);
    Lv_mian->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lv_mian->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lv_mian->setHeaderLabels({QString::fromUtf8("序号"), QString::fromUtf8("电脑名称"),
                              QString::fromUtf8("电脑IP (局域网)"), QString::fromUtf8("是否服务端电脑")});
    Lv_mian->setColumnWidth(ColName, 120);
    Lv_mian->setColumnWidth(ColAddress, 120);
    Lv_mian->setColumnWidth(ColServer, 150);
    top->addWidget(Lv_mian);

    auto* buttons = new QHBoxLayout;
    Btn_Exit = W::button("Btn_Exit", "退出", this);
    SBtnScanNetIP = W::button("SBtnScanNetIP", "快速查找", this);
    ScanBtn = W::button("ScanBtn", "深度查找", this);
    StopBtn = W::button("StopBtn", "停止", this);
    Btn_Help = W::button("Btn_Help", "在线帮助", this);
    Sbtn_testServer = W::button("Sbtn_testServer", "列表中检索服务端", this);
    for (QPushButton* b : {Btn_Help, SBtnScanNetIP, ScanBtn, StopBtn, Sbtn_testServer}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Btn_Exit);
    top->addLayout(buttons);

    // The working figures stay out of sight: the user neither sees nor changes them.
    Pnl_Hidden = new QFrame(this);
    Pnl_Hidden->setObjectName(QStringLiteral("Pnl_Hidden"));
    auto* hidden = new QGridLayout(Pnl_Hidden);
    Edt_SweepFrom = W::lineEdit("Edt_SweepFrom", Pnl_Hidden);
    Edt_SweepTo = W::lineEdit("Edt_SweepTo", Pnl_Hidden);
    Edt_DeepFrom = W::lineEdit("Edt_DeepFrom", Pnl_Hidden);
    Edt_DeepTo = W::lineEdit("Edt_DeepTo", Pnl_Hidden);
    SEdDelay = W::spinBox("SEdDelay", 1, 100, 1, Pnl_Hidden);
    TimeOutEdit = W::spinBox("TimeOutEdit", 500, 50000, 100, Pnl_Hidden);
    SEdDelay->setValue(options.replyWaitMs);
    TimeOutEdit->setValue(options.connectTimeoutMs);
    LB_Ports = new QListWidget(Pnl_Hidden);
    LB_Ports->setObjectName(QStringLiteral("LB_Ports"));
    SG_Machines = new QTableWidget(0, 5, Pnl_Hidden);
    SG_Machines->setObjectName(QStringLiteral("SG_Machines"));
    SG_Machines->setHorizontalHeaderLabels({QString::fromUtf8("TP地址"), QString::fromUtf8("计算机名称"),
                                            QString::fromUtf8("计算机描述"), QString::fromUtf8("网络组"),
                                            QString::fromUtf8("网卡MAC码")});
    Lbl_CurrentIP = W::label("Lbl_CurrentIP", "", Pnl_Hidden);
    Lbl_Count = W::label("Lbl_Count", "IP个数：", Pnl_Hidden);
    Lbl_Start = W::label("Lbl_Start", "开始时间：", Pnl_Hidden);
    Lbl_End = W::label("Lbl_End", "结束时间：", Pnl_Hidden);
    Lbl_Used = W::label("Lbl_Used", "扫描用时：", Pnl_Hidden);
    int row = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Edt_SweepFrom, Edt_SweepTo, Edt_DeepFrom, Edt_DeepTo,
                                                      SEdDelay, TimeOutEdit, LB_Ports, SG_Machines,
                                                      Lbl_CurrentIP, Lbl_Count, Lbl_Start, Lbl_End, Lbl_Used})
        hidden->addWidget(w, row++, 0);
    Pnl_Hidden->hide();
    Sbtn_testServer->hide();

    auto* bottom = new QHBoxLayout;
    IPLabel = W::label("IPLabel", "", this);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setValue(0);
    bottom->addWidget(IPLabel);
    bottom->addWidget(ProgressBar, 1);
    top->addLayout(bottom);

    // As designed: the deep search and its stop button appear only after a fast search found nothing.
    ScanBtn->hide();
    StopBtn->hide();
    StopBtn->setEnabled(false);
    setFoundVisible(false);
    Lbl_Linkserhit->hide();

    m_loopTimer.setInterval(HostLoopMs);
    connect(&m_loopTimer, &QTimer::timeout, this, &TFmMytlSearchIDLan::hostLoopTick);
    connect(Btn_Exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(SBtnScanNetIP, &QPushButton::clicked, this, &TFmMytlSearchIDLan::SBtnScanNetIPClick);
    connect(ScanBtn, &QPushButton::clicked, this, &TFmMytlSearchIDLan::ScanBtnClick);
    connect(StopBtn, &QPushButton::clicked, this, &TFmMytlSearchIDLan::StopBtnClick);
    connect(Sbtn_testServer, &QPushButton::clicked, this, &TFmMytlSearchIDLan::Sbtn_testServerClick);
    connect(Sbtn_OkSerIP, &QPushButton::clicked, this, &TFmMytlSearchIDLan::Sbtn_OkSerIPClick);
    connect(Lv_mian, &QTreeWidget::itemClicked, this, &TFmMytlSearchIDLan::Lv_mianClick);
    connect(Btn_Help, &QPushButton::clicked, this,
            [] { ui::DesktopBrowser::open(QUrl(QString::fromLatin1(client::SupportPageUrl))); });
    resize(560, 520);
}

TFmMytlSearchIDLan::~TFmMytlSearchIDLan() {
    stopAll();
}

void TFmMytlSearchIDLan::setPort(const QString& chatPort) {
    // An empty or unreadable field stands for the default port, as it does in Settings.ini.
    bool ok = false;
    const uint n = chatPort.trimmed().toUInt(&ok);
    const QString port =
        ok && n >= 1 && n <= 65535 ? QString::number(n) : settingkeys::ChatPort.defaultText();
    LB_Ports->clear();
    auto* item = new QListWidgetItem(port + PortSuffix, LB_Ports);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
}

bool TFmMytlSearchIDLan::isIdle() const {
    return m_idle && !m_sweepThread;
}

void TFmMytlSearchIDLan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFmMytlSearchIDLan::FormShow() {
    Lbl_MyIP->setText(m_options.ownAddress);
    if (LB_Ports->count() == 0) setPort(QString());
    m_rangeOk = setUpRanges();
    if (!m_rangeOk) {
        setStatus(QString::fromUtf8(status::Refused));
        SBtnScanNetIP->setEnabled(false);
        QTimer::singleShot(0, this, &TFmMytlSearchIDLan::searchFinished);
        return;
    }
    Edt_SweepFrom->setText(LanSearchRange::addressText(m_sweep.first()));
    Edt_SweepTo->setText(LanSearchRange::addressText(m_sweep.last()));
    Edt_DeepFrom->setText(LanSearchRange::addressText(m_deep.first()));
    Edt_DeepTo->setText(LanSearchRange::addressText(m_deep.last()));
    QTimer::singleShot(0, this, &TFmMytlSearchIDLan::SBtnScanNetIPClick);
}

bool TFmMytlSearchIDLan::setUpRanges() {
    if (m_options.rangeText.trimmed().isEmpty()) {
        const auto d = LanSearchRange::defaultsFor(m_options.ownAddress);
        m_sweep = d.sweep;
        m_deep = d.deep;
    } else {
        QString why;
        const auto r = LanSearchRange::parse(m_options.rangeText, &why);
        if (!r) {
            ui::Dialogs::show(this, msg::BadRange, {m_options.rangeSource, why});
            return false;
        }
        m_sweep = m_deep = *r;
        Lbl_Range->setText(QString::fromUtf8("仅检索:") + r->text());
    }
    if (LanSearchRange::isTestRun() && !(m_sweep.isLoopbackOnly() && m_deep.isLoopbackOnly())) {
        ui::Dialogs::show(this, msg::RangeRefused, {(m_sweep.isLoopbackOnly() ? m_deep : m_sweep).text()});
        return false;
    }
    return true;
}

void TFmMytlSearchIDLan::setStatus(const QString& text) {
    Lbl_ProcessHit->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// The note about the firewall stands exactly while there is nothing to go on with; with an address
// found, Enter presses "下一步".
void TFmMytlSearchIDLan::setFoundVisible(bool visible) {
    W::setDefaultButton(this, visible ? Sbtn_OkSerIP : nullptr);
    Lbl_SerIpTit->setVisible(visible);
    Edit_SerIp->setVisible(visible);
    Sbtn_OkSerIP->setVisible(visible);
    Lbl_fireWallhti->setVisible(!visible);
}

void TFmMytlSearchIDLan::SBtnScanNetIPClick() {
    if (!m_rangeOk || m_closing || !isIdle()) return;
    setStatus(QString::fromUtf8(status::SearchingFast));
    setFoundVisible(false);
    Lbl_Linkserhit->hide();
    SBtnScanNetIP->setEnabled(false);
    ScanBtn->setEnabled(false);
    Edit_SerIp->setText(QString::fromUtf8(status::NoAddress));
    Lv_mian->hide();
    m_found.clear();
    Lv_mian->clear();
    SG_Machines->setRowCount(0);
    Lbl_Count->setText(QString::fromUtf8("IP个数："));
    Lbl_Start->setText(QString::fromUtf8("开始时间："));
    Lbl_End->setText(QString::fromUtf8("结束时间："));
    Lbl_Used->setText(QString::fromUtf8("扫描用时："));

    m_sweepThread = std::make_unique<TComread>(
        m_sweep, QList<quint16>{m_options.nameServicePort, m_options.responderPort}, SEdDelay->value());
    connect(m_sweepThread.get(), &TComread::probing, Lbl_CurrentIP, &QLabel::setText);
    connect(m_sweepThread.get(), &TComread::answered, this, &TFmMytlSearchIDLan::machineAnswered);
    connect(m_sweepThread.get(), &TComread::socketFailed, this,
            [this] { ui::Dialogs::show(this, msg::SocketFailed); });
    connect(m_sweepThread.get(), &QThread::finished, this, &TFmMytlSearchIDLan::sweepFinished);
    m_sweepClock.start();
    m_sweepStartTick = m_sweepClock.msecsSinceReference();
    Lbl_Start->setText(QString::fromUtf8("开始时间：") + QString::number(m_sweepStartTick));
    m_sweepThread->start();
}

void TFmMytlSearchIDLan::machineAnswered(const TTGroupNet& m) {
    if (m_closing) return;
    // A computer may answer on both ports: it is listed once.
    for (const TTGroupNet& known : m_found)
        if (known.ip == m.ip) return;
    m_found << m;
    const int row = SG_Machines->rowCount();
    SG_Machines->insertRow(row);
    const QString cells[] = {m.ip, m.name, m.description, m.group, m.mac};
    for (int c = 0; c < 5; ++c) SG_Machines->setItem(row, c, new QTableWidgetItem(cells[c]));
}

void TFmMytlSearchIDLan::sweepFinished() {
    if (m_closing || !m_sweepThread) return;
    m_sweepThread.reset();
    const qint64 end = m_sweepStartTick + m_sweepClock.elapsed();
    Lbl_End->setText(QString::fromUtf8("结束时间：") + QString::number(end));
    Lbl_Used->setText(QString::fromUtf8("扫描用时：") + QString::number(end - m_sweepStartTick) +
                      QStringLiteral(" mS"));
    Lbl_Count->setText(QString::fromUtf8("IP个数：") + QString::number(m_found.size()));
    std::stable_sort(m_found.begin(), m_found.end(),
                     [](const TTGroupNet& a, const TTGroupNet& b) { return a.group < b.group; });
    for (int i = 0; i < m_found.size(); ++i) {
        auto* item =
            new QTreeWidgetItem(Lv_mian, {QString::number(i + 1), m_found.at(i).name, m_found.at(i).ip,
                                          QString::fromUtf8(status::NotServerRow)});
        item->setData(ColNumber, IsServerRole, false);
    }
    Sbtn_testServerClick();
}

QList<quint16> TFmMytlSearchIDLan::checkedPorts() const {
    QList<quint16> ports;
    for (int i = 0; i < LB_Ports->count(); ++i) {
        const QListWidgetItem* item = LB_Ports->item(i);
        if (item->checkState() != Qt::Checked) continue;
        if (const quint16 p = portOfEntry(item->text())) ports << p;
    }
    return ports;
}

void TFmMytlSearchIDLan::Sbtn_testServerClick() {
    QList<quint32> hosts;
    for (int i = 0; i < Lv_mian->topLevelItemCount(); ++i) {
        if (const auto a = LanSearchRange::addressFromText(Lv_mian->topLevelItem(i)->text(ColAddress)))
            hosts << *a;
    }
    startHostLoop(Mode::Check, hosts);
}

void TFmMytlSearchIDLan::ScanBtnClick() {
    if (!m_rangeOk || m_closing || !isIdle()) return;
    setStatus(QString::fromUtf8(status::SearchingDeep));
    ScanBtn->setEnabled(false);
    StopBtn->setEnabled(true);
    startHostLoop(Mode::Deep, m_deep.addresses());
}

void TFmMytlSearchIDLan::StopBtnClick() {
    m_idle = true;
}

void TFmMytlSearchIDLan::startHostLoop(Mode mode, const QList<quint32>& hosts) {
    m_mode = mode;
    m_hosts = hosts;
    m_ports = checkedPorts();
    m_nextHost = 0;
    m_marks = 0;
    m_idle = false;
    m_loopTimer.start();
    hostLoopStep();
}

void TFmMytlSearchIDLan::hostLoopTick() {
    if (++m_marks > MarksPerRound) m_marks = 1;
    Lbl_ProcessHit_Sear->setText(QStringLiteral(">>>").repeated(m_marks));
    hostLoopStep();
}

void TFmMytlSearchIDLan::hostLoopStep() {
    if (m_closing || !m_loopTimer.isActive()) return;
    if (m_hostProbe && m_hostProbe->isFinished()) {
        recordHost(*m_hostProbe);
        m_hostProbe.reset();
        ++m_nextHost;
    }
    if (m_idle) {
        m_hostProbe.reset();  // stops and waits for a probe still running
        return hostLoopDone();
    }
    if (m_hostProbe) return;
    if (m_nextHost >= m_hosts.size()) {
        m_idle = true;
        return hostLoopDone();
    }
    const quint32 host = m_hosts.at(m_nextHost);
    m_hostProbe = std::make_unique<TScanHostThread>(host, m_ports, TimeOutEdit->value());
    connect(m_hostProbe.get(), &TScanHostThread::progress, this, [this](int position, int maximum) {
        ProgressBar->setMaximum(std::max(maximum, 1));
        ProgressBar->setValue(position);
    });
    // The next host starts as soon as this one is done, not at the next tick.
    connect(m_hostProbe.get(), &QThread::finished, this, &TFmMytlSearchIDLan::hostLoopStep,
            Qt::QueuedConnection);
    IPLabel->setText(LanSearchRange::addressText(host));
    m_hostProbe->start();
}

void TFmMytlSearchIDLan::recordHost(const TScanHostThread& probe) {
    const QString ip = LanSearchRange::addressText(probe.host());
    for (bool open : probe.result()) {
        if (!open) continue;
        const auto rows = Lv_mian->findItems(ip, Qt::MatchExactly, ColAddress);
        if (!rows.isEmpty()) {
            markServer(rows.first(), QString::fromUtf8(status::ServerRow));
        } else {
            auto* item = new QTreeWidgetItem(
                Lv_mian, {QString::number(Lv_mian->topLevelItemCount() + 1), QString(), ip, QString()});
            markServer(item, QString::fromUtf8(status::DeepServerRow));
        }
        Edit_SerIp->setText(ip);
        Edit_SerIp->show();
        Lbl_ProcessHit->show();
        if (m_mode == Mode::Deep) m_idle = true;
    }
}

void TFmMytlSearchIDLan::markServer(QTreeWidgetItem* item, const QString& text) {
    item->setData(ColNumber, IsServerRole, true);
    item->setIcon(ColNumber, QIcon(ui::Pictures::get(ui::Picture::Server, 16)));
    item->setText(ColServer, text);
    for (int c = 0; c < Lv_mian->columnCount(); ++c) item->setBackground(c, ServerBackground);
}

int TFmMytlSearchIDLan::serverRows() const {
    int n = 0;
    for (int i = 0; i < Lv_mian->topLevelItemCount(); ++i)
        n += Lv_mian->topLevelItem(i)->data(ColNumber, IsServerRole).toBool() ? 1 : 0;
    return n;
}

void TFmMytlSearchIDLan::hostLoopDone() {
    m_loopTimer.stop();
    IPLabel->setText(QString::fromUtf8(status::Finished));
    ProgressBar->setValue(0);
    const Mode mode = m_mode;
    evaluate(mode);
    ScanBtn->setEnabled(true);
    if (mode == Mode::Check)
        SBtnScanNetIP->setEnabled(true);
    else
        StopBtn->setEnabled(false);
    Q_EMIT searchFinished();
}

void TFmMytlSearchIDLan::evaluate(Mode mode) {
    const int servers = serverRows();
    if (servers == 0) {
        if (mode == Mode::Check) {
            setStatus(QString::fromUtf8(status::NotFound));
            if (offerServerBeside()) return;
        } else {
            setStatus(QString::fromUtf8(status::NotFoundDeep));
        }
        ScanBtn->show();
        StopBtn->show();
        Lv_mian->show();
        return;
    }
    setFoundVisible(true);
    setStatus(QString::fromUtf8(status::Found));
    Lbl_ProcessHit_Sear->clear();
    if (servers > 1) {
        setStatus(QString::fromUtf8(status::Several).arg(servers));
        Lbl_Linkserhit->setText(QString::fromUtf8(status::LinkHint));
        Lbl_Linkserhit->show();
        for (int i = Lv_mian->topLevelItemCount() - 1; i >= 0; --i) {
            if (!Lv_mian->topLevelItem(i)->data(ColNumber, IsServerRole).toBool())
                delete Lv_mian->takeTopLevelItem(i);
        }
        Lv_mian->show();
    }
}

// The server program installed beside the client: when it answers on this computer, take it; when
// it is not running, start it after asking, on a data folder of the user's (never the program's
// folder), and take this computer. True when the window closed with that address.
bool TFmMytlSearchIDLan::offerServerBeside() {
    const QString program = m_options.serverProgram();
    const QFileInfo info(program);
    if (m_options.programFolder.isEmpty() || !info.isFile() || !info.isExecutable()) return false;
    const QList<quint16> ports = checkedPorts();
    if (!ports.isEmpty() &&
        ServerProbe::ProbeTcpPort(QStringLiteral("127.0.0.1"), ports.first(), m_options.connectTimeoutMs)) {
        Edit_SerIp->setText(QStringLiteral("127.0.0.1"));
        done(QDialog::Accepted);
        return true;
    }
    setStatus(QString::fromUtf8(status::NotFoundServerBeside));
    if (!ui::Dialogs::ask(this, msg::StartServerBeside)) return false;
    const QString data = m_options.serverDataFolder;
    if (data.isEmpty() || !QDir().mkpath(data) || !m_options.startProgram ||
        !m_options.startProgram(program, {QStringLiteral("--data"), data})) {
        ui::Dialogs::show(this, msg::ServerStartFailed, {program});
        return false;
    }
    Edit_SerIp->setText(QStringLiteral("127.0.0.1"));
    done(QDialog::Accepted);
    return true;
}

void TFmMytlSearchIDLan::Lv_mianClick(QTreeWidgetItem* item) {
    if (!item || !item->data(ColNumber, IsServerRole).toBool()) return;
    Edit_SerIp->setText(item->text(ColAddress));
    Lbl_SerIpTit->setText(QStringLiteral("IP:"));
    setFoundVisible(true);
}

void TFmMytlSearchIDLan::Sbtn_OkSerIPClick() {
    if (Edit_SerIp->text().trimmed().isEmpty()) return ui::Dialogs::show(this, msg::PickServer);
    accept();
}

void TFmMytlSearchIDLan::done(int result) {
    stopAll();
    QDialog::done(result);
}

void TFmMytlSearchIDLan::stopAll() {
    m_closing = true;
    m_loopTimer.stop();
    m_idle = true;
    if (m_sweepThread) {
        m_sweepThread->requestInterruption();
        m_sweepThread->wait();
        m_sweepThread.reset();
    }
    m_found.clear();
    m_hostProbe.reset();
}
