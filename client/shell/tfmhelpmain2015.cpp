#include "tfmhelpmain2015.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "datainitmessages.h"
#include "desktopbrowser.h"
#include "dm/rightscheck.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "query/vendorpages.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"
#include "tfmmydataini.h"

namespace msg = shell::msg;

namespace {

constexpr int AddPosition = 11;
// The closing page, shipped in the pages folder.
constexpr const char* ClosingPage = "guide.html";

void setFontStyle(QLabel* label, bool bold, bool underline = false) {
    QFont f = label->font();
    f.setBold(bold);
    f.setUnderline(underline);
    label->setFont(f);
}

QLabel* text(const char* name, const char* caption, QWidget* parent) {
    QLabel* l = FormWidgets::label(name, caption, parent);
    l->setWordWrap(true);
    return l;
}

QLabel* heading(const char* name, const char* caption, QWidget* parent) {
    QLabel* l = FormWidgets::label(name, caption, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(14);
    l->setFont(f);
    FormWidgets::setTextColour(l, QColor(0x1f, 0x5f, 0xa8));
    return l;
}

QLabel* linkLabel(const char* name, const char* caption, QWidget* parent) {
    QLabel* l = FormWidgets::label(name, caption, parent);
    l->setCursor(Qt::PointingHandCursor);
    FormWidgets::setTextColour(l, Qt::blue);
    return l;
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretchFirst = true) {
    auto* r = new QHBoxLayout;
    if (stretchFirst) r->addStretch();
    for (QWidget* w : widgets) r->addWidget(w);
    return r;
}

QWidget* addPage(QTabWidget* tabs, const char* name, const char* caption, QVBoxLayout*& layout) {
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(name));
    layout = new QVBoxLayout(p);
    layout->setContentsMargins(30, 20, 30, 16);
    tabs->addTab(p, QString::fromUtf8(caption));
    return p;
}

QTabWidget* pageControl(const char* name, QWidget* parent) {
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QString::fromLatin1(name));
    tabs->tabBar()->hide();
    tabs->setDocumentMode(true);
    return tabs;
}

}  // namespace

QString TFmhelpmain2015::closingPagePath(const QString& appDir) {
    return appDir + u'/' + QLatin1String(client::PagesFolder) + u'/' + QLatin1String(ClosingPage);
}

TFmhelpmain2015::TFmhelpmain2015(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("Fmhelpmain2015"));
    setWindowTitle(QString::fromUtf8("使用向导"));
    setFixedSize(836, 485);
    FormWidgets::fillBackground(this, Qt::white);
    Pctrl_main = pageControl("Pctrl_main", this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Pctrl_main);

    QVBoxLayout* l = nullptr;
    // 0 welcome.
    QWidget* p = addPage(Pctrl_main, "TabSheet1", "欢迎1", l);
    l->addWidget(heading("", "欢迎使用 Morvane 客户管理与进销存", p));
    l->addSpacing(10);
    l->addWidget(
        text("",
             "    这个向导用几分钟带您了解系统：先决定是否保留演示数据，再按您的角色（销售、仓库、财务）"
             "介绍最常用的操作，并可以直接打开对应的模块开始录入。\n\n"
             "    随时可以关闭向导，已经打开的模块不受影响。",
             p));
    l->addStretch();
    Lbl_main01_next = linkLabel("Lbl_main01_next", "下一步", p);
    Sbtn_help_master_next = FormWidgets::button("Sbtn_help_master_next", "下一步", p);
    l->addLayout(row({Lbl_main01_next, Sbtn_help_master_next}));

    // 1 demonstration data.
    p = addPage(Pctrl_main, "Tabh_inicleardata", "演示", l);
    l->addWidget(heading("", "演示数据", p));
    Rbtn_IniCleardata = FormWidgets::radio("Rbtn_IniCleardata", "我要清空数据，开始正式使用", p);
    RadioButton2 = FormWidgets::radio("RadioButton2", "我需要先用演示数据熟悉操作", p);
    Rbtn_IniCleardata->setChecked(true);
    l->addSpacing(10);
    l->addWidget(Rbtn_IniCleardata);
    l->addWidget(RadioButton2);
    l->addSpacing(10);
    l->addWidget(
        text("Lbl_demodata_explain",
             "    系统预设了演示数据，方便您熟悉操作，您也可以清空所有的数据，然后录入自己的正式数据，"
             "如果现在不清空，也可以今后在【系统设置】 -> 数据初始化 -> 清空数据。",
             p));
    l->addStretch();
    Lbl_demodata_next = linkLabel("Lbl_demodata_next", "下一步", p);
    l->addLayout(row({Lbl_demodata_next}));

    // 2 first settings: hints only.
    p = addPage(Pctrl_main, "TabSheet3", "设置", l);
    l->addWidget(heading("", "开始之前，建议先做好这几项设置", p));
    l->addSpacing(10);
    l->addWidget(text("", "1、当前用户登录密码", p));
    l->addWidget(text("", "2、设置当前用户头像", p));
    l->addWidget(text("", "3、设置基础数据：", p));
    auto* basics = new QHBoxLayout;
    basics->addSpacing(24);
    for (const char* caption : {"仓库产品信息", "本单位信息", "现金银行账户"})
        basics->addWidget(FormWidgets::button("", caption, p));
    basics->addStretch();
    l->addLayout(basics);
    l->addWidget(text("", "    这些设置都在右上角的【系统设置】里，可以随时修改。", p));
    l->addStretch();

    // 3 overview.
    p = addPage(Pctrl_main, "TabSheet8", "一体化", l);
    l->addWidget(heading("", "客户、销售、仓库、财务一体化", p));
    l->addWidget(text("",
                      "    客户跟进 → 报价 → 销售单 → 仓库出库 → 财务收款开票，一张销售单贯穿始终，"
                      "各部门看到的是同一份数据。",
                      p));
    l->addStretch();
    Label11 = linkLabel("Label11", "下一步", p);
    l->addLayout(row({Label11}));

    // 4 roles.
    p = addPage(Pctrl_main, "TabSheet4", "模块", l);
    l->addWidget(heading("", "您主要负责哪一方面的工作？", p));
    auto* roles = new QGridLayout;
    Lbl_fun_comsale = FormWidgets::label("Lbl_fun_comsale", "客户销售管理", p);
    Lbl_fun_houseware = FormWidgets::label("Lbl_fun_houseware", "仓库管理", p);
    lbl_fun_money = FormWidgets::label("lbl_fun_money", "财务管理", p);
    Chb_fun_comsale = FormWidgets::checkBox("Chb_fun_comsale", "选择", p);
    Chb_fun_houseware = FormWidgets::checkBox("Chb_fun_houseware", "选择", p);
    Chb_fun_money = FormWidgets::checkBox("Chb_fun_money", "选择", p);
    Lbl_fun_comsale_hint = text("Lbl_fun_comsale_hint", "客户资料、联系记录、报价、销售单、回访提醒", p);
    Lbl_fun_houseware_hint = text("Lbl_fun_houseware_hint", "产品库存、入库、出库、调拨、库存警戒", p);
    lbl_fun_money_hint = text("lbl_fun_money_hint", "收款、开票、付款、其它收支、帐户余额", p);
    const QList<QLabel*> roleLabels{Lbl_fun_comsale, Lbl_fun_houseware, lbl_fun_money};
    const QList<QCheckBox*> roleBoxes{Chb_fun_comsale, Chb_fun_houseware, Chb_fun_money};
    const QList<QLabel*> roleHints{Lbl_fun_comsale_hint, Lbl_fun_houseware_hint, lbl_fun_money_hint};
    for (int i = 0; i < 3; ++i) {
        roles->addWidget(roleLabels[i], i, 0);
        roles->addWidget(roleBoxes[i], i, 1);
        roles->addWidget(roleHints[i], i, 2);
        roleHints[i]->hide();
        roleLabels[i]->setCursor(Qt::PointingHandCursor);
        link(roleLabels[i], {{},
                             [this, i] { selectRole(i); },
                             [this, i] {
                                 QLabel* labels[] = {Lbl_fun_comsale, Lbl_fun_houseware, lbl_fun_money};
                                 setFontStyle(labels[i], false);
                             }});
        connect(roleBoxes[i], &QCheckBox::clicked, this, [this, i](bool checked) {
            if (checked) {
                selectRole(i);
                return;
            }
            QLabel* hints[] = {Lbl_fun_comsale_hint, Lbl_fun_houseware_hint, lbl_fun_money_hint};
            hints[i]->hide();
        });
    }
    roles->setColumnStretch(2, 1);
    l->addSpacing(10);
    l->addLayout(roles);
    l->addStretch();
    SpeedButton4 = FormWidgets::button("SpeedButton4", "返回", p);
    SpeedButton3 = FormWidgets::button("SpeedButton3", "下一步", p);
    l->addLayout(row({SpeedButton4, SpeedButton3}));

    // 5 sales, with its own pages.
    p = addPage(Pctrl_main, "TabSheet2", "销售", l);
    l->setContentsMargins(0, 0, 0, 0);
    PGctrl_sales = pageControl("PGctrl_sales", p);
    l->addWidget(PGctrl_sales);

    // 6 warehouse.
    p = addPage(Pctrl_main, "TabSheet5", "仓库", l);
    l->addWidget(heading("", "仓库管理", p));
    l->addWidget(text("",
                      "    1、先在【产品库存】录入产品（可以用Excel导入）；\n"
                      "    2、采购到货开【入库单】，销售发货开【出库单】，库存自动增减；\n"
                      "    3、【销售应发货】列出等待出库的销售单，【产品库存警戒】提醒补货。",
                      p));
    l->addStretch();
    SpeedButton9 = FormWidgets::button("SpeedButton9", "返回", p);
    SpeedButton14 = FormWidgets::button("SpeedButton14", "打开仓库管理", p);
    l->addLayout(row({SpeedButton9, SpeedButton14}));

    // 7 finance.
    p = addPage(Pctrl_main, "TabSheet6", "财务", l);
    l->addWidget(heading("", "财务管理", p));
    l->addWidget(text("",
                      "    1、先建好【现金银行帐户】；\n"
                      "    2、【销售应收与开票】列出未收款、未开票的销售单，直接收款、开票；\n"
                      "    3、【入库应支付】付款，日常费用记在【其它收支】，帐户余额自动计算。",
                      p));
    l->addStretch();
    SpeedButton10 = FormWidgets::button("SpeedButton10", "返回", p);
    Sbtn_open_money = FormWidgets::button("Sbtn_open_money", "打开财务管理", p);
    l->addLayout(row({SpeedButton10, Sbtn_open_money}));

    // 8 closing.
    p = addPage(Pctrl_main, "TabSheet10", "咨询", l);
    l->addWidget(heading("", "还有疑问？", p));
    Image41 = FormWidgets::label("Image41", "在线帮助与咨询 →", p);
    Image41->setCursor(Qt::PointingHandCursor);
    Image41->setAlignment(Qt::AlignCenter);
    Image41->setFixedSize(320, 120);
    Image41->setStyleSheet(
        QStringLiteral("QLabel { background: #1f5fa8; color: white; font-size: 18pt; font-weight: bold; "
                       "border-radius: 8px; }"));
    l->addSpacing(16);
    l->addWidget(Image41, 0, Qt::AlignHCenter);
    l->addWidget(text("", "    点击上图打开帮助页面，里面有各模块的操作说明和常见问题。", p));
    l->addStretch();
    Label52 = linkLabel("Label52", "下一步", p);
    l->addLayout(row({Label52}));

    // Sales 0: what to manage.
    p = addPage(PGctrl_sales, "TabSheet7", "向导", l);
    l->addWidget(heading("", "您想先了解哪一部分？", p));
    auto* choice = new QGridLayout;
    Lbl_sales_Custom = FormWidgets::label("Lbl_sales_Custom", "管理客户", p);
    Lbl_sale_salebill = FormWidgets::label("Lbl_sale_salebill", "管理销售单", p);
    CHB_sales_Custom = FormWidgets::checkBox("CHB_sales_Custom", "选择", p);
    CHB_sale_salebill = FormWidgets::checkBox("CHB_sale_salebill", "选择", p);
    Lbl_sales_Custom_hint = text("Lbl_sales_Custom_hint", "客户资料、联系记录、下次回访提醒", p);
    Lbl_sale_salebill_hint = text("Lbl_sale_salebill_hint", "开销售单、审核、收款、出库", p);
    const QList<QLabel*> choiceLabels{Lbl_sales_Custom, Lbl_sale_salebill};
    const QList<QCheckBox*> choiceBoxes{CHB_sales_Custom, CHB_sale_salebill};
    const QList<QLabel*> choiceHints{Lbl_sales_Custom_hint, Lbl_sale_salebill_hint};
    for (int i = 0; i < 2; ++i) {
        choice->addWidget(choiceLabels[i], i, 0);
        choice->addWidget(choiceBoxes[i], i, 1);
        choice->addWidget(choiceHints[i], i, 2);
        choiceHints[i]->hide();
        choiceLabels[i]->setCursor(Qt::PointingHandCursor);
        link(choiceLabels[i],
             {{},
              [this, i] { selectSalesChoice(i); },
              [this, i] { setFontStyle(i == 0 ? Lbl_sales_Custom : Lbl_sale_salebill, false); }});
        connect(choiceBoxes[i], &QCheckBox::clicked, this, [this, i](bool checked) {
            if (checked) {
                selectSalesChoice(i);
                return;
            }
            (i == 0 ? Lbl_sales_Custom_hint : Lbl_sale_salebill_hint)->hide();
        });
    }
    choice->setColumnStretch(2, 1);
    l->addSpacing(10);
    l->addLayout(choice);
    l->addStretch();
    SpeedButton21 = FormWidgets::button("SpeedButton21", "返回", p);
    SBtn_HelpNext01 = FormWidgets::button("SBtn_HelpNext01", "下一步", p);
    l->addLayout(row({SpeedButton21, SBtn_HelpNext01}));

    // Sales 1: following customers up.
    p = addPage(PGctrl_sales, "RzTabSheet3", "客户跟进", l);
    l->addWidget(heading("", "客户跟进：录客户 → 记联系 → 定回访", p));
    auto* steps = new QHBoxLayout;
    Lbl_linkcust_com = FormWidgets::label("Lbl_linkcust_com", "① 客户信息", p);
    Lbl_linkcust_link = FormWidgets::label("Lbl_linkcust_link", "② 往来联系", p);
    Lbl_linkcust_review = FormWidgets::label("Lbl_linkcust_review", "③ 下次回访", p);
    for (QLabel* s : {Lbl_linkcust_com, Lbl_linkcust_link, Lbl_linkcust_review}) steps->addWidget(s);
    steps->addStretch();
    l->addLayout(steps);
    Lbl_linkcust_hint = text("Lbl_linkcust_hint", "", p);
    FormWidgets::setTextColour(Lbl_linkcust_hint, QColor(0xc0, 0x50, 0x00));
    Lbl_linkcust_hint->hide();
    l->addWidget(Lbl_linkcust_hint);
    lbl_help_howtoAddCust = linkLabel("lbl_help_howtoAddCust", "怎样管理客户？", p);
    lbl_help_howtoBusiness = linkLabel("lbl_help_howtoBusiness", "怎样开单？", p);
    lbl_help_howtoReviewCust = linkLabel("lbl_help_howtoReviewCust", "怎样记录联系？", p);
    l->addLayout(row({lbl_help_howtoAddCust, lbl_help_howtoBusiness, lbl_help_howtoReviewCust}, false));
    l->addStretch();
    SpeedButton19 = FormWidgets::button("SpeedButton19", "返回", p);
    SpeedButton20 = FormWidgets::button("SpeedButton20", "下一步", p);
    l->addLayout(row({SpeedButton19, SpeedButton20}));
    const std::pair<QLabel*, const char*> followUps[] = {
        {Lbl_linkcust_com, "管理客户信息，自定义分类，Excel导入、导出，统计查询等"},
        {Lbl_linkcust_link, "拜访客户、记录往来联系内容"},
        {Lbl_linkcust_review, "安排下次回访时间，到期打开【客户管理】自动提醒回访"}};
    for (const auto& [label, hintText] : followUps) {
        QLabel* target = label;
        const char* t = hintText;
        link(target, {{},
                      [this, target, t] {
                          setFontStyle(target, true);
                          Lbl_linkcust_hint->setText(QString::fromUtf8(t));
                          Lbl_linkcust_hint->show();
                      },
                      [this, target] {
                          setFontStyle(target, false);
                          Lbl_linkcust_hint->hide();
                      }});
    }

    // Sales 2: orders.
    p = addPage(PGctrl_sales, "TabSheet11", "订单管理", l);
    l->addWidget(heading("", "订单管理：开单 → 审核 → 收款开票 → 出库", p));
    auto* flow = new QHBoxLayout;
    Lbl_sale_addsale = FormWidgets::label("Lbl_sale_addsale", "销售开单", p);
    Lbl_sale_judgesale = FormWidgets::label("Lbl_sale_judgesale", "审核", p);
    Label66 = FormWidgets::label("Label66", "收款、开票", p);
    Label65 = FormWidgets::label("Label65", "出库", p);
    for (QLabel* s : {Lbl_sale_addsale, Lbl_sale_judgesale, Label66, Label65}) flow->addWidget(s);
    flow->addStretch();
    l->addLayout(flow);
    Lbl_sale_addsale_hint = linkLabel("Lbl_sale_addsale_hint", "", p);
    Lbl_sale_judgesale_hint =
        text("Lbl_sale_judgesale_hint", "销售单保存后，由主管在【销售单】中审核，审核后才能出库、收款", p);
    Lbl_sale_addsale_hint->hide();
    Lbl_sale_judgesale_hint->hide();
    l->addWidget(Lbl_sale_addsale_hint);
    l->addWidget(Lbl_sale_judgesale_hint);
    l->addStretch();
    SpeedButton11 = FormWidgets::button("SpeedButton11", "返回", p);
    SpeedButton7 = FormWidgets::button("SpeedButton7", "下一步", p);
    l->addLayout(row({SpeedButton11, SpeedButton7}));
    const std::pair<QLabel*, const char*> orderSteps[] = {
        {Lbl_sale_addsale, "开单步骤：打开【销售订单】模块->点：销售开单->选择客户、产品->保存"},
        {Label66, "操作步骤：打开【财务管理】模块->点【销售应收与开票】模块->收款、开票"},
        {Label65, "操作步骤：打开【仓库管理】模块->点【销售应发货】模块->出库"}};
    auto leaveOrders = [this](QLabel* target) {
        setFontStyle(target, false);
        Lbl_sale_addsale_hint->hide();
        Lbl_sale_judgesale_hint->hide();
    };
    for (const auto& [label, hintText] : orderSteps) {
        QLabel* target = label;
        const char* t = hintText;
        link(target, {{},
                      [this, target, t] {
                          setFontStyle(target, true);
                          Lbl_sale_addsale_hint->setText(QString::fromUtf8(t));
                          Lbl_sale_addsale_hint->show();
                          Lbl_sale_judgesale_hint->hide();
                      },
                      [leaveOrders, target] { leaveOrders(target); }});
    }
    link(Lbl_sale_judgesale, {{},
                              [this] {
                                  setFontStyle(Lbl_sale_judgesale, true);
                                  Lbl_sale_judgesale_hint->show();
                                  Lbl_sale_addsale_hint->hide();
                              },
                              [leaveOrders, this] { leaveOrders(Lbl_sale_judgesale); }});

    // Sales 3: the first customer.
    p = addPage(PGctrl_sales, "TabS_Help_NewUView", "录客户", l);
    l->addWidget(heading("", "录入第一个客户", p));
    l->addWidget(text("", "    点下面的链接录入一个客户单位，保存后会打开客户列表；也可以先跳过。", p));
    Label75 = linkLabel("Label75", "录入客户信息", p);
    l->addSpacing(16);
    l->addWidget(Label75);
    l->addStretch();
    SpeedButton5 = FormWidgets::button("SpeedButton5", "返回", p);
    Sbtn_sales_addcom_next = FormWidgets::button("Sbtn_sales_addcom_next", "跳过此步", p);
    Sbtn_sale_addcust = FormWidgets::button("Sbtn_sale_addcust", "", p);
    Sbtn_sale_Newsalebill = FormWidgets::button("Sbtn_sale_Newsalebill", "", p);
    for (QPushButton* holder : {Sbtn_sale_addcust, Sbtn_sale_Newsalebill}) {
        holder->setProperty("Tag", 0);
        holder->hide();
    }
    l->addLayout(row({SpeedButton5, Sbtn_sales_addcom_next}));

    // Sales 4: the first sale bill.
    p = addPage(PGctrl_sales, "TabSheet12", "开单", l);
    l->addWidget(heading("", "开第一张销售单", p));
    l->addWidget(text("", "    点下面的链接开一张销售单，选择客户和产品后保存。", p));
    Label76 = linkLabel("Label76", "开销售单", p);
    lbl_sale_nexthint = text("lbl_sale_nexthint",
                             "温馨提示：开完销售单：您可以到【财务管理】模块收款，到【仓库管理】模块出库", p);
    lbl_sale_nexthint->hide();
    l->addSpacing(16);
    l->addWidget(Label76);
    l->addWidget(lbl_sale_nexthint);
    l->addStretch();
    SpeedButton17 = FormWidgets::button("SpeedButton17", "返回", p);
    SpeedButton18 = FormWidgets::button("SpeedButton18", "下一步", p);
    l->addLayout(row({SpeedButton17, SpeedButton18}));

    // Sales 5 to 7: hints.
    p = addPage(PGctrl_sales, "RzTabSheet1", "联系", l);
    l->addWidget(heading("", "往来联系", p));
    l->addWidget(text("",
                      "    每次拜访、电话、邮件都记一条【联系记录】，写明联系内容和下次联系时间；"
                      "打开客户就能看到与他的全部往来。",
                      p));
    l->addStretch();
    SpeedButton6 = FormWidgets::button("SpeedButton6", "返回", p);
    l->addLayout(row({SpeedButton6}));
    p = addPage(PGctrl_sales, "TabSheet9", "回访", l);
    l->addWidget(heading("", "客户回访", p));
    l->addWidget(text(
        "", "    在客户资料里设定下次回访日期，到期后打开【客户管理】会自动提醒，今天要回访的客户一目了然。",
        p));
    l->addStretch();
    Sbtn_bakto_salword = FormWidgets::button("Sbtn_bakto_salword", "返回", p);
    l->addLayout(row({Sbtn_bakto_salword}));
    p = addPage(PGctrl_sales, "RzTabSheet2", "团队", l);
    l->addWidget(heading("", "团队销售", p));
    l->addWidget(
        text("", "    主管在【团队销售】中查看全部业务员的客户、联系记录和销售单，业务员只看自己的。", p));
    l->addStretch();
    SpeedButton12 = FormWidgets::button("SpeedButton12", "返回", p);
    l->addLayout(row({SpeedButton12}));

    // Page moves.
    link(Lbl_main01_next, {[this] { WelcomeNextClick(); }, {}, {}});
    connect(Sbtn_help_master_next, &QPushButton::clicked, this, [this] { WelcomeNextClick(); });
    link(Lbl_demodata_next, {[this] { Lbl_demodata_nextClick(); }, {}, {}});
    link(Label11, {[this] { goTo(Roles); }, {}, {}});
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { goTo(Welcome); });
    connect(SpeedButton9, &QPushButton::clicked, this, [this] { goTo(Roles); });
    connect(SpeedButton10, &QPushButton::clicked, this, [this] { goTo(Roles); });
    connect(SpeedButton14, &QPushButton::clicked, this, [this] { SpeedButton14Click(); });
    connect(Sbtn_open_money, &QPushButton::clicked, this, [this] { Sbtn_open_moneyClick(); });
    link(Image41, {[this] { Image41Click(); }, {}, {}});
    link(Label52, {[this] { accept(); }, {}, {}});
    connect(SBtn_HelpNext01, &QPushButton::clicked, this, [this] { SBtn_HelpNext01Click(); });
    connect(SpeedButton21, &QPushButton::clicked, this, [this] { goTo(Roles); });
    link(lbl_help_howtoAddCust, {[this] { goTo(Sales, SalesChoice); }, {}, {}});
    link(lbl_help_howtoBusiness, {[this] { goTo(Sales, NewBill); }, {}, {}});
    link(lbl_help_howtoReviewCust, {[this] { goTo(Sales, Contacts); }, {}, {}});
    connect(SpeedButton20, &QPushButton::clicked, this, [this] { goTo(Sales, NewCustomer); });
    connect(SpeedButton19, &QPushButton::clicked, this, [this] { goTo(Sales, SalesChoice); });
    link(Lbl_sale_addsale_hint, {[this] { goTo(Sales, SalesChoice); }, {}, {}});
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { goTo(Sales, NewBill); });
    connect(SpeedButton11, &QPushButton::clicked, this, [this] { goTo(Sales, SalesChoice); });
    link(Label75, {[this] { Sbtn_sale_addcustClick(); }, {}, {}});
    connect(Sbtn_sales_addcom_next, &QPushButton::clicked, this, [this] { goTo(Sales, Orders); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { goTo(Sales, FollowUp); });
    link(Label76, {[this] { Sbtn_sale_NewsalebillClick(); }, {}, {}});
    connect(SpeedButton18, &QPushButton::clicked, this, [this] { goTo(Closing); });
    connect(SpeedButton17, &QPushButton::clicked, this, [this] { goTo(Sales, Orders); });
    for (QPushButton* back : {SpeedButton6, Sbtn_bakto_salword, SpeedButton12})
        connect(back, &QPushButton::clicked, this, [this] { goTo(Sales, FollowUp); });
    FormWidgets::setDefaultButton(this, nullptr);
}

void TFmhelpmain2015::link(QLabel* label, Link actions) {
    const bool underlines = !actions.enter && !actions.leave;
    if (underlines) {
        // The "下一步"-style links underline and embolden under the mouse.
        actions.enter = [label] { setFontStyle(label, true, true); };
        actions.leave = [label] { setFontStyle(label, false, false); };
    }
    Link& stored = m_links[label];
    if (actions.click) stored.click = std::move(actions.click);
    stored.enter = std::move(actions.enter);
    stored.leave = std::move(actions.leave);
    label->installEventFilter(this);
}

bool TFmhelpmain2015::eventFilter(QObject* watched, QEvent* event) {
    const auto it = m_links.constFind(watched);
    if (it != m_links.constEnd()) {
        const Link& l = it.value();
        switch (event->type()) {
            case QEvent::Enter:
                if (l.enter) l.enter();
                break;
            case QEvent::Leave:
                if (l.leave) l.leave();
                break;
            case QEvent::MouseButtonRelease:
                if (l.click) {
                    const std::function<void()> click = l.click;
                    click();
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFmhelpmain2015::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    Pctrl_main->setTabVisible(Demo, m_dm.HasDemoData());
}

void TFmhelpmain2015::goTo(int page, int salesPage) {
    Pctrl_main->setCurrentIndex(page);
    if (salesPage >= 0) PGctrl_sales->setCurrentIndex(salesPage);
}

void TFmhelpmain2015::WelcomeNextClick() {
    if (Pctrl_main->isTabVisible(Demo)) {
        goTo(Demo);
        return;
    }
    if (StartValue == 0)
        goTo(Roles);
    else if (m_dm.windows().traits().isRole(StartValue, ShellRole::TeamSalesHub))
        goTo(Sales, FollowUp);
}

void TFmhelpmain2015::Lbl_demodata_nextClick() {
    if (Rbtn_IniCleardata->isChecked()) {
        const int initialisation = TFmMyDataIni::ModuleCode;
        if (m_dm.HasModuleRight(initialisation, 0, this))
            m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, initialisation, -1, QString(),
                            QString(), 0, 0, 1, 1);
        else
            ui::Dialogs::show(this, msg::GuideNoDataInitialisation);
    }
    if (StartValue == 0)
        goTo(Settings);
    else if (m_dm.windows().traits().isRole(StartValue, ShellRole::TeamSalesHub))
        goTo(Sales, FollowUp);
}

void TFmhelpmain2015::selectRole(int role) {
    QLabel* labels[] = {Lbl_fun_comsale, Lbl_fun_houseware, lbl_fun_money};
    QCheckBox* boxes[] = {Chb_fun_comsale, Chb_fun_houseware, Chb_fun_money};
    QLabel* hints[] = {Lbl_fun_comsale_hint, Lbl_fun_houseware_hint, lbl_fun_money_hint};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->setChecked(i == role);
        FormWidgets::setTextColour(boxes[i], i == role ? Qt::red : Qt::black);
        hints[i]->setVisible(i == role);
    }
    setFontStyle(labels[role], true);
}

void TFmhelpmain2015::selectSalesChoice(int choice) {
    QLabel* labels[] = {Lbl_sales_Custom, Lbl_sale_salebill};
    QCheckBox* boxes[] = {CHB_sales_Custom, CHB_sale_salebill};
    QLabel* hints[] = {Lbl_sales_Custom_hint, Lbl_sale_salebill_hint};
    for (int i = 0; i < 2; ++i) {
        boxes[i]->setChecked(i == choice);
        FormWidgets::setTextColour(boxes[i], i == choice ? Qt::red : Qt::black);
        hints[i]->setVisible(i == choice);
    }
    setFontStyle(labels[choice], true);
}

void TFmhelpmain2015::hint(const char* text) {
    m_dm.dmNormal().ConfirmHint(QString::fromUtf8(text), TdmNormal::RightsHintId, this);
}

void TFmhelpmain2015::SpeedButton3Click() {
    if (Chb_fun_comsale->isChecked())
        goTo(Sales);
    else if (Chb_fun_houseware->isChecked())
        goTo(Stock);
    else if (Chb_fun_money->isChecked())
        goTo(Finance);
    else
        hint(msg::ChooseFunction);
}

void TFmhelpmain2015::SBtn_HelpNext01Click() {
    if (CHB_sales_Custom->isChecked())
        goTo(Sales, FollowUp);
    else if (CHB_sale_salebill->isChecked())
        goTo(Sales, Orders);
    else
        hint(msg::ChooseFunction);
}

bool TFmhelpmain2015::newRecord(QPushButton& holder, ShellRole tableRole, ShellRole ownRole,
                                const char* noModule, const char* noAdd) {
    const ModuleTraits& traits = m_dm.windows().traits();
    // The table's module itself, else the user's own view of it; the form is the table's.
    const int module = traits.moduleFor(tableRole), ownModule = traits.moduleFor(ownRole), table = module;
    holder.setProperty("Tag", 0);
    if (m_dm.HasModuleRight(module, 0, this))
        holder.setProperty("Tag", module);
    else if (m_dm.HasModuleRight(ownModule, 0, this))
        holder.setProperty("Tag", ownModule);
    const int chosen = holder.property("Tag").toInt();
    if (chosen < 10) {
        hint(noModule);
        return false;
    }
    const QString rights = m_dm.GetModuleRights(chosen);
    if (!RightsCheck::granted(rights, AddPosition)) {
        hint(noAdd);
        return false;
    }
    if (!m_dm.windows().recordEditor(table)) {
        ModuleDispatcher::notProvided(false, this);
        return false;
    }
    if (m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, table, chosen, 0, QString(),
                              rights, 0, 0, 1, 0, this) != SavedTag)
        return false;
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, chosen, -1, QString(), QString(), 0, 0, 1,
                    1);
    return true;
}

void TFmhelpmain2015::Sbtn_sale_addcustClick() {
    const bool saved = newRecord(*Sbtn_sale_addcust, ShellRole::Customers, ShellRole::OwnCustomers,
                                 msg::NoCustomerModule, msg::NoCustomerAdd);
    Sbtn_sales_addcom_next->setText(QString::fromUtf8(saved ? "下一步" : "跳过此步"));
}

void TFmhelpmain2015::Sbtn_sale_NewsalebillClick() {
    const bool saved = newRecord(*Sbtn_sale_Newsalebill, ShellRole::SaleBills, ShellRole::OwnSaleBills,
                                 msg::NoSaleBillModule, msg::NoSaleBillAdd);
    lbl_sale_nexthint->setVisible(saved);
}

void TFmhelpmain2015::SpeedButton14Click() {
    if (!m_dm.HasModuleRight(m_dm.windows().traits().moduleFor(ShellRole::StockGroup), 0, this)) {
        hint(msg::NoStockManagement);
        return;
    }
    m_dm.OpenStockManagement();
    accept();
}

void TFmhelpmain2015::Sbtn_open_moneyClick() {
    if (!m_dm.HasModuleRight(m_dm.windows().traits().moduleFor(ShellRole::FinanceGroup), 0, this)) {
        hint(msg::NoFinance);
        return;
    }
    m_dm.OpenFinance();
    accept();
}

void TFmhelpmain2015::Image41Click() {
    ui::DesktopBrowser::open(QUrl::fromLocalFile(closingPagePath(m_dm.dmNormal().AppDir)));
}
