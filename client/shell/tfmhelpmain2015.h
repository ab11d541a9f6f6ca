// TFmhelpmain2015: the usage wizard "使用向导", a modal dialog of explanatory pages that walks a
// new user through the product: keeping or clearing the demonstration data, his role (sales,
// warehouse, finance) and, for sales, how customers are followed up and how sale bills flow. It
// stores nothing itself: it opens the data initialisation, a new customer or sale bill, the
// module lists and the warehouse and finance work areas, and those save what they save.
//
// Pages change only through the wizard's own buttons and links (the page controls' tabs are
// hidden). StartValue, set by the opener (TDM::ShowUsageGuide): 0 the general start, the team
// sales flow's module code the sales follow-up pages. The "演示" page is reachable only while the database
// holds the demonstration data.
#pragma once

#include <QDialog>
#include <QMap>
#include <functional>

#include "registry/roletraits.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TDM;

class TFmhelpmain2015 : public QDialog {
    Q_OBJECT
public:
    // Main pages and sales pages, by index.
    enum MainPage { Welcome, Demo, Settings, Overview, Roles, Sales, Stock, Finance, Closing };
    enum SalesPage { SalesChoice, FollowUp, Orders, NewCustomer, NewBill, Contacts, Visits, Team };

    explicit TFmhelpmain2015(TDM& dm, QWidget* parent = nullptr);

    int StartValue = 0;
    // The page the closing picture opens, in the pages folder beside the program.
    static QString closingPagePath(const QString& appDir);

    // The handlers, as the buttons and links run them.
    void WelcomeNextClick();
    void Lbl_demodata_nextClick();
    void SpeedButton3Click();
    void SBtn_HelpNext01Click();
    void Sbtn_sale_addcustClick();
    void Sbtn_sale_NewsalebillClick();
    void SpeedButton14Click();
    void Sbtn_open_moneyClick();
    void Image41Click();
    // Selects one role of page 4 (0 sales, 1 warehouse, 2 finance) or of sales page 0 (0 customers,
    // 1 sale bills) exclusively, as hovering its label or ticking its box does.
    void selectRole(int role);
    void selectSalesChoice(int choice);

    QTabWidget *Pctrl_main, *PGctrl_sales;
    // 0 welcome.
    QLabel* Lbl_main01_next;
    QPushButton* Sbtn_help_master_next;
    // 1 demonstration data.
    QRadioButton *Rbtn_IniCleardata, *RadioButton2;
    QLabel* Lbl_demodata_next;
    // 3 overview.
    QLabel* Label11;
    // 4 roles.
    QLabel *Lbl_fun_comsale, *Lbl_fun_houseware, *lbl_fun_money;
    QCheckBox *Chb_fun_comsale, *Chb_fun_houseware, *Chb_fun_money;
    QLabel *Lbl_fun_comsale_hint, *Lbl_fun_houseware_hint, *lbl_fun_money_hint;
    QPushButton *SpeedButton3, *SpeedButton4;
    // 6 warehouse, 7 finance, 8 closing.
    QPushButton *SpeedButton14, *SpeedButton9, *Sbtn_open_money, *SpeedButton10;
    QLabel *Image41, *Label52;
    // Sales 0.
    QLabel *Lbl_sales_Custom, *Lbl_sale_salebill, *Lbl_sales_Custom_hint, *Lbl_sale_salebill_hint;
    QCheckBox *CHB_sales_Custom, *CHB_sale_salebill;
    QPushButton *SBtn_HelpNext01, *SpeedButton21;
    // Sales 1.
    QLabel *lbl_help_howtoAddCust, *lbl_help_howtoBusiness, *lbl_help_howtoReviewCust;
    QLabel *Lbl_linkcust_com, *Lbl_linkcust_link, *Lbl_linkcust_review, *Lbl_linkcust_hint;
    QPushButton *SpeedButton20, *SpeedButton19;
    // Sales 2.
    QLabel *Lbl_sale_addsale, *Lbl_sale_judgesale, *Label66, *Label65, *Lbl_sale_addsale_hint,
        *Lbl_sale_judgesale_hint;
    QPushButton *SpeedButton7, *SpeedButton11;
    // Sales 3 and 4.
    QLabel *Label75, *Label76, *lbl_sale_nexthint;
    QPushButton *Sbtn_sales_addcom_next, *SpeedButton5, *SpeedButton18, *SpeedButton17;
    // Hidden: the module the last "录入客户信息" / "开销售单" chose, in the Tag.
    QPushButton *Sbtn_sale_addcust, *Sbtn_sale_Newsalebill;
    // Sales 5 to 7.
    QPushButton *SpeedButton6, *Sbtn_bakto_salword, *SpeedButton12;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Link {
        std::function<void()> click, enter, leave;
    };
    // A label that acts on click and hover.
    void link(QLabel* label, Link actions);
    void goTo(int page, int salesPage = -1);
    // The new-record step of the sales pages; true when the record was saved.
    bool newRecord(QPushButton& holder, ShellRole tableRole, ShellRole ownRole, const char* noModule,
                   const char* noAdd);
    void hint(const char* text);

    TDM& m_dm;
    QMap<QObject*, Link> m_links;
    bool m_shown = false;
};
