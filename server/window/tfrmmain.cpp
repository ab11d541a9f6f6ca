#include "window/tfrmmain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QNetworkInterface>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "autostartentry.h"
#include "backupschedule.h"
#include "serverconfig.h"
#include "serverhost.h"
#include "servermessages.h"
#include "window/tfmmaininiset.h"

namespace {

const QString Running = QString::fromUtf8("服务端运行中>>>");

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h = 20) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QLatin1String(name));
    l->setGeometry(x, y, w, h);
    return l;
}

// The program's icon, drawn: a blue rounded square with the server's character.
QIcon serverIcon() {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x5f, 0xa8));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(38);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QString::fromUtf8("服"));
    return QIcon(pm);
}

}  // namespace

TfrmMain::TfrmMain(ServerHost& host, QWidget* parent) : TfrmMain(host, Options{}, parent) {}

TfrmMain::TfrmMain(ServerHost& host, Options options, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_host(host), m_options(std::move(options)) {
    if (!m_options.startProgram)
        m_options.startProgram = [](const QString& program, const QStringList& args) {
            return QProcess::startDetached(program, args);
        };
    if (!m_options.openUrl) m_options.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    if (m_options.clientFolder.isEmpty()) m_options.clientFolder = QCoreApplication::applicationDirPath();
    if (m_options.programPath.isEmpty()) m_options.programPath = QCoreApplication::applicationFilePath();
    m_hasTray = m_options.trayAvailable.value_or(QSystemTrayIcon::isSystemTrayAvailable());

    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8("Morvane企业管理软件_服务端"));
    m_icon = serverIcon();
    setWindowIcon(m_icon);
    setFixedSize(Width, Height);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    imgStop = label(this, "imgStop", QString(), 0, 0, Width, BannerHeight);
    imgStop->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f5fa8, stop:1 #6fa8dc);"
                       "color: white; font-size: 20px; font-weight: bold; padding-left: 16px;"));
    imgStop->setText(QString::fromUtf8("Morvane企业管理软件 · 服务端"));
    imgStop->installEventFilter(this);

    Sbtn_Close = new QPushButton(QString::fromUtf8("关闭此窗口"), this);
    Sbtn_Close->setObjectName(QStringLiteral("Sbtn_Close"));
    Sbtn_Close->setGeometry(Width - 96, 6, 88, 24);
    Sbtn_Close->setFlat(true);
    Sbtn_Close->setStyleSheet(QStringLiteral("color: white; border: 1px solid white; border-radius: 3px;"));
    connect(Sbtn_Close, &QPushButton::clicked, this, &TfrmMain::Sbtn_CloseClick);

    PCtrl_Main = new QTabWidget(this);
    PCtrl_Main->setObjectName(QStringLiteral("PCtrl_Main"));
    PCtrl_Main->setGeometry(0, BannerHeight, Width, Height - BannerHeight);
    TabSheet_BaseInfo = new QWidget;
    TabSheet_BaseInfo->setObjectName(QStringLiteral("TabSheet_BaseInfo"));
    Tab_DataBak = new QWidget;
    Tab_DataBak->setObjectName(QStringLiteral("Tab_DataBak"));
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    Tab_Client = new QWidget;
    Tab_Client->setObjectName(QStringLiteral("Tab_Client"));
    PCtrl_Main->addTab(TabSheet_BaseInfo, QString::fromUtf8("服务端信息"));
    PCtrl_Main->addTab(Tab_DataBak, QString::fromUtf8("数据备份恢复"));
    PCtrl_Main->addTab(TabSheet3, QString::fromUtf8("关于"));
    PCtrl_Main->addTab(Tab_Client, QString::fromUtf8("欢迎登陆"));
    PCtrl_Main->setTabVisible(PCtrl_Main->indexOf(Tab_Client), false);
    PCtrl_Main->tabBar()->setElideMode(Qt::ElideNone);
    PCtrl_Main->setUsesScrollButtons(false);
    connect(PCtrl_Main, &QTabWidget::currentChanged, this, &TfrmMain::pageChanged);

    buildInformationPage();
    buildAboutPage();
    buildLauncherPage();

    mnuControl = new QMenu(this);
    mnuControl->setObjectName(QStringLiteral("mnuControl"));
    mnuControl->setStyleSheet(QStringLiteral(
        "QMenu { background: white; border: 1px solid #a0a0a0; }"
        "QMenu::item { min-width: 120px; min-height: 24px; padding: 0 16px; color: black; }"
        "QMenu::item:selected { background: white; border: 1px solid #909090; border-radius: 5px; }"
        "QMenu::item:disabled { color: #a0a0a0; }"
        "QMenu::separator { height: 1px; background: #d0d0d0; margin: 2px 6px; }"));
    N1 = mnuControl->addAction(QString::fromUtf8("隐藏(数据备份设置)"));
    N1->setObjectName(QStringLiteral("N1"));
    mnuControl->addSeparator();
    N2 = mnuControl->addAction(QString::fromUtf8("退出系统"));
    N2->setObjectName(QStringLiteral("N2"));
    connect(N1, &QAction::triggered, this, &TfrmMain::N1Click);
    connect(N2, &QAction::triggered, this, &TfrmMain::N2Click);
    connect(mnuControl, &QMenu::aboutToShow, this, &TfrmMain::mnuControlPopup);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuControl->popup(mapToGlobal(at)); });

    if (m_hasTray) {
        trayIcon = new QSystemTrayIcon(m_icon, this);
        trayIcon->setObjectName(QStringLiteral("trayIcon"));
        trayIcon->setToolTip(QString::fromUtf8(" Morvane企管软件服务端"));
        trayIcon->setContextMenu(mnuControl);
        connect(trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
            if (why == QSystemTrayIcon::DoubleClick) trayDoubleClick();
        });
        trayIcon->show();
    }
    m_host.recordWindow(m_hasTray);

    Timer1_OnCover = new QTimer(this);
    Timer1_OnCover->setObjectName(QStringLiteral("Timer1_OnCover"));
    Timer1_OnCover->setInterval(m_options.tickMs);
    connect(Timer1_OnCover, &QTimer::timeout, this, &TfrmMain::Timer1_OnCoverTimer);
    Timer1_OnCover->start();

    LoadPortSettings();
    showRunState(m_host.isRunning());
    connect(&m_host, &ServerHost::runningChanged, this, &TfrmMain::showRunState);
    connect(&m_host.backupSchedule(), &BackupSchedule::backedUp, this, &TfrmMain::ShowDiskFree);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::buildInformationPage() {
    QWidget* page = TabSheet_BaseInfo;
    Lbl_caption = label(page, "Lbl_caption", QString::fromUtf8("Morvane【服务端】"), 16, 8, 300, 26);
    Lbl_caption->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: #1f5fa8;"));
    lblIP = label(page, "lblIP", QString(), 16, 38, 230, 78);
    lblIP->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblIP->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Lbl_OnCoVerTime = label(page, "Lbl_OnCoVerTime", QString::fromUtf8("服务端运行信息"), 16, 120, 470);
    Lbl_OnCoVerTime->setStyleSheet(QStringLiteral("color: #c00000;"));
    Lbl_SerVer = label(page, "Lbl_SerVer", QString(), 260, 40, 220);
    Lbl_SerVer->hide();
    lbl_NowDate = label(page, "lbl_NowDate", QString(), 260, 62, 220);
    Lbl_MyDiskFree = label(page, "Lbl_MyDiskFree", QString(), 260, 84, 230, 34);
    Lbl_MyDiskFree->setWordWrap(true);
    Lbl_MyDiskFree->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Chb_AutoRun = new QCheckBox(QString::fromUtf8("下次登陆自动运行>>>"), page);
    Chb_AutoRun->setObjectName(QStringLiteral("Chb_AutoRun"));
    Chb_AutoRun->setGeometry(16, 148, 200, 22);
    connect(Chb_AutoRun, &QCheckBox::clicked, this, &TfrmMain::Chb_AutoRunClick);

    SBtn_Set = new QPushButton(QString::fromUtf8("设置服务端口"), page);
    SBtn_Set->setObjectName(QStringLiteral("SBtn_Set"));
    SBtn_Set->setGeometry(260, 146, 120, 26);
    connect(SBtn_Set, &QPushButton::clicked, this, &TfrmMain::SBtn_SetClick);

    auto* note1 = label(page, nullptr, QString::fromUtf8("所有的数据都保存在【服务端】，"), 16, 190, 470);
    auto* note2 =
        label(page, nullptr, QString::fromUtf8("【服务端】需要一直运行，其它同事才能登陆"), 16, 212, 470);
    for (QLabel* n : {note1, note2}) n->setStyleSheet(QStringLiteral("color: #1f5fa8; font-weight: bold;"));
}

void TfrmMain::buildAboutPage() {
    QWidget* page = TabSheet3;
    auto* picture = label(page, "Img_Product", QString(), 16, 12, 470, 160);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eaf3fc, stop:1 #c5dcf3);"
                       "border: 1px solid #9cc0e6; border-radius: 8px; color: #1f5fa8; font-size: 18px; "
                       "font-weight: bold;"));
    picture->setText(QString::fromUtf8("Morvane企管软件\n客户关系管理 · 进销存 · 办公\n服务端 标号：%1")
                         .arg(ServerBuild::BuildNumber));
    Btn_Help = new QPushButton(QString::fromUtf8("获得Morvane人工帮助"), page);
    Btn_Help->setObjectName(QStringLiteral("Btn_Help"));
    Btn_Help->setGeometry(16, 186, 180, 28);
    connect(Btn_Help, &QPushButton::clicked, this,
            [this] { m_options.openUrl(QUrl(QString::fromLatin1(HelpPageUrl))); });
}

void TfrmMain::buildLauncherPage() {
    QWidget* page = Tab_Client;
    label(page, nullptr, QString::fromUtf8("请选择要登陆的软件："), 16, 8, 300);
    LV_ClientList = new QTreeWidget(page);
    LV_ClientList->setObjectName(QStringLiteral("LV_ClientList"));
    LV_ClientList->setGeometry(16, 32, 470, 170);
    LV_ClientList->setColumnCount(2);
    LV_ClientList->setHeaderLabels({QString::fromUtf8("软件"), QString::fromUtf8("位置")});
    LV_ClientList->setRootIsDecorated(false);
    LV_ClientList->setIconSize(QSize(32, 32));
    LV_ClientList->header()->resizeSection(0, 160);
    connect(LV_ClientList, &QTreeWidget::itemClicked, this, [this] {
        stopCountdown(true);
        if (!LV_ClientList->selectedItems().isEmpty()) Sbtn_WelcomNext->show();
    });
    connect(LV_ClientList, &QTreeWidget::itemDoubleClicked, this, &TfrmMain::LV_ClientListDblClick);
    Sbtn_WelcomNext = new QPushButton(QString::fromUtf8("下一步"), page);
    Sbtn_WelcomNext->setObjectName(QStringLiteral("Sbtn_WelcomNext"));
    Sbtn_WelcomNext->setGeometry(386, 210, 100, 28);
    Sbtn_WelcomNext->hide();
    connect(Sbtn_WelcomNext, &QPushButton::clicked, this, &TfrmMain::Sbtn_WelcomNextClick);
}

bool TfrmMain::StartService() {
    return m_host.StartService();
}

void TfrmMain::StopService() {
    m_host.StopService();
}

void TfrmMain::showRunState(bool running) {
    Lbl_OnCoVerTime->setText(running ? QString::fromUtf8("服务端已启动") : QString::fromUtf8("服务端已停止"));
}

void TfrmMain::LoadPortSettings() {
    m_host.LoadPortSettings();
    const ServerConfig& c = m_host.config();
    Lbl_caption->setText(QString::fromUtf8("Morvane【服务端】"));
    lblIP->setText(QString::fromUtf8("本机IP:") + localAddress() + QStringLiteral("\n") +
                   QString::fromUtf8("  端口S:") + QString::number(c.serverPort) + QStringLiteral("\n") +
                   QString::fromUtf8("  端口C:") + QString::number(c.chatPort) + QStringLiteral("\n") +
                   QString::fromUtf8("  端口H:") + QString::number(c.phonePort));
}

QString TfrmMain::localAddress() const {
    // The address the office's clients reach this computer by: the last IPv4 address of its
    // interfaces, or the loopback address when it has no network.
    QString found;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) found = a.toString();
    return found.isEmpty() ? QStringLiteral("127.0.0.1") : found;
}

void TfrmMain::ShowDiskFree() {
    const QStorageInfo storage(m_host.config().dataFolder);
    if (!storage.isValid() || !storage.isReady() || storage.bytesAvailable() < 0) {
        Lbl_MyDiskFree->hide();
        return;
    }
    Lbl_MyDiskFree->setText(
        QString::fromUtf8("服务端安装在[") + storage.rootPath() + QString::fromUtf8("] 剩余空间：") +
        QString::number(storage.bytesAvailable() / 1048576 / 1000) + QStringLiteral(" G"));
    Lbl_MyDiskFree->show();
}

bool TfrmMain::SetAutoRun(bool on) {
    const AutostartEntry entry(QString::fromLatin1(AutorunName));
    const bool ok =
        on ? entry.set(m_options.programPath, {QStringLiteral("--data"), m_host.config().dataFolder})
           : entry.remove();
    if (!ok) Chb_AutoRun->setChecked(false);
    return ok;
}

void TfrmMain::Chb_AutoRunClick() {
    SetAutoRun(Chb_AutoRun->isChecked());
}

void TfrmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TfrmMain::FormShow() {
    ShowDiskFree();
    lbl_NowDate->setText(QString::fromUtf8("日期：") +
                         QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    m_host.runShowingChecks();
    Lbl_SerVer->setText(QString::fromUtf8("标号：") + QString::number(ServerBuild::BuildNumber));
    Lbl_SerVer->show();
    const bool first = !m_shownOnce;
    m_shownOnce = true;
    if (first && m_options.backupSetUp) m_options.backupSetUp();
    // The first start turns autorun on; afterwards the box shows what the desktop will do, so the
    // user's choice holds.
    if (first && m_host.runCount() <= 1) {
        Chb_AutoRun->setChecked(true);
        Chb_AutoRunClick();
    } else {
        Chb_AutoRun->setChecked(AutostartEntry(QString::fromLatin1(AutorunName)).isSet());
    }
    PCtrl_Main->setCurrentIndex(0);
    FillClientList();
}

void TfrmMain::FillClientList() {
    LV_ClientList->clear();
    Sbtn_WelcomNext->hide();
    const QFileInfo client(QDir(m_options.clientFolder).filePath(QString::fromLatin1(ClientProgram)));
    if (client.isFile() && client.isExecutable()) {
        auto* item = new QTreeWidgetItem(LV_ClientList);
        item->setText(0, QString::fromUtf8("Morvane企管软件客户端"));
        item->setText(1, client.absoluteFilePath());
        item->setIcon(0, QFileIconProvider().icon(client));
    }
    const int clientPage = PCtrl_Main->indexOf(Tab_Client);
    const int entries = LV_ClientList->topLevelItemCount();
    PCtrl_Main->setTabVisible(clientPage, entries > 0);
    if (entries == 0) return;
    if (m_host.runCount() <= 1) {
        PCtrl_Main->setCurrentIndex(clientPage);
        Sbtn_WelcomNext->setVisible(entries == 1);
    }
}

void TfrmMain::pageChanged(int index) {
    QWidget* page = PCtrl_Main->widget(index);
    if (page == Tab_Client) {
        stopCountdown(true);
    } else if (page == Tab_DataBak) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        if (!m_tools && m_options.makeDatabaseTools) {
            m_tools = m_options.makeDatabaseTools(Tab_DataBak);
            if (m_tools) {
                auto* layout = new QVBoxLayout(Tab_DataBak);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(m_tools);
                m_tools->show();
            }
        } else if (m_tools && m_options.resetDatabaseTools) {
            m_options.resetDatabaseTools(m_tools);
        }
        QGuiApplication::restoreOverrideCursor();
    }
}

void TfrmMain::Timer1_OnCoverTimer() {
    Lbl_OnCoVerTime->show();
    ++m_count;
    Lbl_OnCoVerTime->setText(m_host.isRunning() ? QString::fromUtf8("服务端已启动 8 秒后隐藏到屏幕右下方:") +
                                                      QString::number(m_count)
                                                : QString::fromUtf8("服务端已停止"));
    if (m_count >= HideAtTick) {
        Timer1_OnCover->stop();
        Lbl_OnCoVerTime->setText(Running);
        hideToTray();
    }
}

void TfrmMain::stopCountdown(bool showRunning) {
    if (!Timer1_OnCover->isActive()) return;
    Timer1_OnCover->stop();
    if (showRunning) Lbl_OnCoVerTime->setText(Running);
}

void TfrmMain::hideToTray() {
    // Without a tray icon nothing could bring the window back: it stays.
    if (m_hasTray) hide();
}

void TfrmMain::showFromTray() {
    show();
    raise();
    activateWindow();
}

void TfrmMain::Sbtn_CloseClick() {
    stopCountdown(true);
    hideToTray();
}

void TfrmMain::trayDoubleClick() {
    if (isVisible())
        hideToTray();
    else
        showFromTray();
}

void TfrmMain::mnuControlPopup() {
    N1->setText(isVisible() ? QString::fromUtf8("隐藏(数据备份设置)")
                            : QString::fromUtf8("显示(数据备份设置)"));
}

void TfrmMain::N1Click() {
    if (isVisible()) {
        hideToTray();
        return;
    }
    stopCountdown(false);
    showFromTray();
}

void TfrmMain::N2Click() {
    if (!ui::Dialogs::ask(this, server::msg::ConfirmExit)) return;
    m_host.MarkAllUsersOffline();
    m_host.shutdown();
    Timer1_OnCover->stop();
    if (trayIcon) trayIcon->hide();
    m_exiting = true;
    close();
    Q_EMIT exited();
}

void TfrmMain::SBtn_SetClick() {
    server::TFmMainInISet dialog(m_host.config().dataFolder, this);
    if (dialog.exec() == QDialog::Accepted) {
        StopService();
        LoadPortSettings();
        StartService();
    }
    ShowDiskFree();
}

void TfrmMain::startClient(const QString& path) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_options.startProgram(path, {});
    QGuiApplication::restoreOverrideCursor();
    if (!ok) {
        ui::Dialogs::show(this, server::msg::StartProgramFailed, {path});
        return;
    }
    Sbtn_CloseClick();
}

void TfrmMain::LV_ClientListDblClick(QTreeWidgetItem* item) {
    if (item) startClient(item->text(1));
}

void TfrmMain::Sbtn_WelcomNextClick() {
    QTreeWidgetItem* item = LV_ClientList->currentItem();
    if (LV_ClientList->selectedItems().isEmpty()) item = nullptr;
    if (!item && LV_ClientList->topLevelItemCount() == 1) item = LV_ClientList->topLevelItem(0);
    if (!item) {
        ui::Dialogs::show(this, server::msg::ChooseProgram);
        return;
    }
    startClient(item->text(1));
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Only the tray menu's exit closes the window; the server must keep running otherwise.
    if (m_exiting)
        event->accept();
    else
        event->ignore();
}

void TfrmMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgStop) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                m_dragFrom = e->globalPosition().toPoint() - frameGeometry().topLeft();
                return true;
            }
        } else if (event->type() == QEvent::MouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->buttons() & Qt::LeftButton) {
                move(e->globalPosition().toPoint() - m_dragFrom);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
