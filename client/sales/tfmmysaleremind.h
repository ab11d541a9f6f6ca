// TFmMySaleRemind "业务管家" (title "团队销售预警"): how long ago a salesperson, a group or the whole
// team last contacted a customer, added one and wrote a sale bill, with a warning bar per measure
// and a summary line; beside it a small illustrated help with the first-use guide. A frameless,
// always-on-top window 631 pixels wide, centred on the desktop and dragged by its picture
// Img_TopR; one at a time, opened without blocking by TDM::ShowSalesAssistant (tool window
// "ShowSalesAssistant") with its view mode: 6045 the own view, 6097 the team view, any other the
// help only. A second call stores the new mode and brings it forward, without a new set-up. It
// frees itself when closed.
//
// The per-user value "qdmysalremi610" decides the first showing: empty or "-1" the first-use guide,
// "0" the analysis, anything else neither. The window's destruction writes "0", so the guide shows
// until the window has been closed once. It reads the database only (salesremind.h).
#pragma once

#include <QWidget>

#include "salesremind.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class TDM;

// A measure's bar: a flat box of the measure's colour, as wide as its days say, with a centred white
// caption.
class WarningBar : public QWidget {
    Q_OBJECT
public:
    WarningBar(const char* name, QWidget* parent);
    void setBar(int width, const QString& text, const QColor& colour);
    QString text() const { return m_text; }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_colour;
};

class TFmMySaleRemind : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ViewMode READ viewMode WRITE setViewMode)
public:
    static constexpr const char* FirstUseSetting = "qdmysalremi610";
    static constexpr int OwnView = 6045, TeamView = 6097;
    // Pages of PGctrl_Help.
    enum HelpPage { Guide, Service, AddCustomer, Contact, Revisit, FirstUse, Boss, SalesFlow };

    TFmMySaleRemind(TDM& dm, int viewMode, QWidget* parent = nullptr);
    ~TFmMySaleRemind() override;

    int viewMode() const { return m_viewMode; }
    // Stored for the next set-up and "打开销售管理"; an open window is not set up again.
    void setViewMode(int mode) { m_viewMode = mode; }

    // Title bar.
    QLabel* Img_TopR;
    QLabel* Lbl_capTit;
    QLabel* Label_TitHouseWare;
    QPushButton* Sbtn_Refresh;
    QPushButton* Sbtn_Close;
    QTabWidget* Pctr_main;
    QWidget* TabSheet2;  // "分析"
    QWidget* TabSheet3;  // "帮助"
    // The analysis.
    QWidget* Pnl_User;
    QRadioButton* Rbtn_allteam;
    QRadioButton* Rbtn_User;
    QComboBox* CbB_User;
    QLabel* Img_LoginUserImg;
    QLabel* Lbl_UserName;
    QDateEdit* DTP_Today;
    WarningBar* Lbl_Ywtj_my_LXKH_Line_All;
    WarningBar* Lbl_Ywtj_my_XKH_Line_All;
    WarningBar* Lbl_Ywtj_my_Xsd_Line_All;
    QLabel* Lbl_Ywtj_my_LXKH_info_All;
    QLabel* Lbl_Ywtj_my_XKH_info_All;
    QLabel* Lbl_Ywtj_my_Xsd_info_All;
    QLabel* Lbl_speakerCon_saleword;
    QPushButton* Sbtn_howdosale;
    QLabel* Image10;
    // The help.
    QStackedWidget* PGctrl_Help;
    QRadioButton* Rbtn_Help_Boss;
    QRadioButton* Rbtn_Help_Sales;
    QLabel* Lbl_Help_first_workinfo;
    QPushButton* SBtn_HelpNext01;
    QLabel* Lbl_SupportSite;
    QLabel* Lbl_zxqq;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton1;
    QLabel* Lbl_help_lx_hit;
    QLabel* Lbl_help_lx_add;
    QLabel* Lbl_help_lx_view;
    QLabel* Img_help_lx_add;
    QLabel* Img_help_lx_view;
    QPushButton* SpeedButton2;
    QPushButton* Sbtn_bakto_salword;
    QRadioButton* Rbtn_help_Usedemo;
    QRadioButton* Rbtn_help_Cleardate;
    QPushButton* SBtn_HelpNext_firinst;
    QPushButton* Sbtn_help_master_next;
    QLabel* Label17;
    QLabel* Label18;
    QLabel* lbl_help_howtoAddCust;
    QLabel* lbl_help_howtoBusiness;
    QLabel* lbl_help_howtoReviewCust;
    QLabel* Image17;
    QLabel* Image18;
    QLabel* Image19;
    QPushButton* Sbtn_opensalemange;

    // The set-up of the first showing.
    void FormShow();
    // Analyses the shown person, while the analysis page is in front.
    void Refresh();
    void AnalyseWarnings();
    // The enabled users (mode 0) or those of one group (mode -10) into CbB_User; a failed read says
    // so and keeps the items.
    void LoadUserList(int group, int mode);
    void showHelpPage(HelpPage page);

public Q_SLOTS:
    void Rbtn_allteamClick();
    void Rbtn_UserClick();
    void CbB_UserChange();
    void Rbtn_help_CleardateClick();
    void SBtn_HelpNext_firinstClick();
    void Sbtn_opensalemangeClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeTitleBar();
    QWidget* makeAnalysisPage();
    QWidget* makeHelpPages();
    void setPerson(const QString& person);
    void checkGuarded(QRadioButton* button);
    void hoverLink(QLabel* link, bool inside, const QColor& normalBackground);

    TDM& m_dm;
    int m_viewMode;
    bool m_shown = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
