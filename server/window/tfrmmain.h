// The server's window: a small borderless window over the running ServerHost, with the tray icon
// and its menu, the start-up countdown that hides it to the tray, the checks made at every showing,
// the autorun box, the port dialog, the page of the database tools and the client launcher.
//
// The window never ends the server on its own: closing it (Sbtn_Close, the countdown, Alt+F4) only
// hides it, and only when a tray icon can bring it back; without a tray it stays up. The program
// ends through the tray menu's N2, which emits exited() after the services stopped.
//
// What the tests replace is in Options: whether a tray exists, the countdown's tick, where the
// client program is looked for, how a program is started, how a web address is opened.
#pragma once

#include <QIcon>
#include <QWidget>
#include <functional>
#include <optional>

class ServerHost;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 507;
    static constexpr int Height = 362;
    static constexpr int BannerHeight = 63;
    // The countdown hides the window at this tick.
    static constexpr int HideAtTick = 9;
    // The autostart entry's name.
    static constexpr const char* AutorunName = "qdservx8_qx";
    // The page the about page's help button opens.
    static constexpr const char* HelpPageUrl = "https://www.morvane.example/help/";
    // The client program looked for in the client folder.
    static constexpr const char* ClientProgram = "Ordixdesk";

    struct Options {
        // Whether a tray icon can be shown; empty asks the desktop.
        std::optional<bool> trayAvailable;
        int tickMs = 1000;
        // Where the client program is looked for; empty: the server program's own folder.
        QString clientFolder;
        // The server program the autostart entry starts; empty: this program.
        QString programPath;
        std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
        std::function<void(const QUrl&)> openUrl;
        // Called at the first showing only: sets up the automatic backup.
        std::function<void()> backupSetUp;
        // Makes the database tools inside the page "数据备份恢复" at its first choice.
        std::function<QWidget*(QWidget* page)> makeDatabaseTools;
        // Turns the tools back to their first page at later choices.
        std::function<void(QWidget* tools)> resetDatabaseTools;
    };

    explicit TfrmMain(ServerHost& host, QWidget* parent = nullptr);
    TfrmMain(ServerHost& host, Options options, QWidget* parent = nullptr);
    ~TfrmMain() override;

    bool hasTray() const { return m_hasTray; }
    int countdown() const { return m_count; }
    QWidget* databaseTools() const { return m_tools; }

    // Components, by their names.
    QLabel* imgStop;
    QPushButton* Sbtn_Close;
    QTabWidget* PCtrl_Main;
    QWidget* TabSheet_BaseInfo;
    QWidget* Tab_DataBak;
    QWidget* TabSheet3;
    QWidget* Tab_Client;
    QLabel* lblIP;
    QLabel* Lbl_OnCoVerTime;
    QLabel* Lbl_SerVer;
    QLabel* Lbl_MyDiskFree;
    QLabel* lbl_NowDate;
    QLabel* Lbl_caption;
    QCheckBox* Chb_AutoRun;
    QPushButton* SBtn_Set;
    QPushButton* Btn_Help;
    QTreeWidget* LV_ClientList;
    QPushButton* Sbtn_WelcomNext;
    QTimer* Timer1_OnCover;
    QMenu* mnuControl;
    QAction* N1;
    QAction* N2;
    QSystemTrayIcon* trayIcon = nullptr;

    // The services as one unit, with the run state shown.
    bool StartService();
    void StopService();
    // The ports from Settings.ini into the host, and the address label.
    void LoadPortSettings();
    void ShowDiskFree();
    bool SetAutoRun(bool on);
    void FillClientList();

Q_SIGNALS:
    // The user confirmed the exit; the services are stopped and the users marked offline.
    void exited();

public Q_SLOTS:
    void Timer1_OnCoverTimer();
    void Sbtn_CloseClick();
    void SBtn_SetClick();
    void Chb_AutoRunClick();
    void N1Click();
    void N2Click();
    void mnuControlPopup();
    void trayDoubleClick();
    void Sbtn_WelcomNextClick();
    void LV_ClientListDblClick(QTreeWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void showRunState(bool running);
    void buildInformationPage();
    void buildAboutPage();
    void buildLauncherPage();
    void pageChanged(int index);
    void stopCountdown(bool showRunning);
    void hideToTray();
    void showFromTray();
    void startClient(const QString& path);
    QString localAddress() const;

    ServerHost& m_host;
    Options m_options;
    bool m_hasTray = false;
    int m_count = 0;
    bool m_shownOnce = false;
    bool m_exiting = false;
    QWidget* m_tools = nullptr;
    QPoint m_dragFrom;
    QIcon m_icon;
};
