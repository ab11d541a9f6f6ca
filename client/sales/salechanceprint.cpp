// The quote's prints: the print menu, the print panel with the own company's lines, the HTML page
// from the user's template "bjd01", the fax header and the printed title.
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "busycursor.h"
#include "dm/dmrunvalues.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "query/tclientquery.h"
#include "record/printpanellayout.h"
#include "salesprintmessages.h"
#include "tfmeditsalechance.h"

namespace {

const QString QuoteDefaultTitle = QStringLiteral("报 价 单");
const QString QuoteFaxSender = QStringLiteral("s6017faxc");

using QuoteValue = HtmlTemplatePrinter::Shown;
struct QuoteHtmlField {
    const char* placeholder;
    const char* column;
    QuoteValue kind = QuoteValue::Text;
};
constexpr QuoteHtmlField QuoteHtmlFields[] = {
    {"[报价单号]", "sNo"},
    {"[报价方式]", "sType"},
    {"[相关单位]", "sCustom"},
    {"[联系人]", "sCusLM"},
    {"[联系电话]", "sPhoneCust"},
    {"[联系地址]", "sInProAdd"},
    {"[业务员]", "sEmsale"},
    {"[报价日期]", "dDate", QuoteValue::Date},
    {"[备注说明]", "sMemo", QuoteValue::Memo},
};

}  // namespace

void TFmEditSaleChance::makePrintControls() {
    Sbtn_Print->setToolTip(QStringLiteral("打印当前表单"));
    // The menu replaces the base's single panel print.
    disconnect(Sbtn_Print, &QPushButton::clicked, this, &RecordForm::Print);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmEditSaleChance::Sbtn_PrintMouseUp);
    PMN_Print = new QMenu(Sbtn_Print);
    PMN_Print->setObjectName(QStringLiteral("PMN_Print"));
    const auto entry = [this](const char* name, const char* text, auto handler) {
        QAction* a = PMN_Print->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    PMN_P_Print = entry("PMN_P_Print", "直接打印", [this] { PrintPanelWith(CompanyInfo::Plain); });
    PMN_P_PrintAccount = entry("PMN_P_PrintAccount", "打印并带上本单位账户信息",
                               [this] { PrintPanelWith(CompanyInfo::Account); });
    PMN_P_PrintAccountTax = entry("PMN_P_PrintAccountTax", "打印并带上本单位账户和税号信息",
                                  [this] { PrintPanelWith(CompanyInfo::AccountTax); });
    PMN_Print->addSeparator();
    PMN_P_PrintContact = entry("PMN_P_PrintContact", "打印并带上本单位联系信息",
                               [this] { PrintPanelWith(CompanyInfo::Contact); });
    PMN_P_PrintContactAll = entry("PMN_P_PrintContactAll", "打印并带上本单位联系信息和税号和账户信息",
                                  [this] { PrintPanelWith(CompanyInfo::ContactTaxAccount); });
    PMN_Print->addSeparator();
    PMN_P_ZDY_Html = entry("PMN_P_ZDY_Html", "自定义打印(Htm格式)", [this] { PrintHtml(false); });
    PMN_P_ZDY_HtmlAccount =
        entry("PMN_P_ZDY_HtmlAccount", "自定义打印(Htm格式)带帐户", [this] { PrintHtml(true); });

    Lbl_Title = FormWidgets::label("Lbl_Title", "报 价 单", Pnl_Print);
    QFont big = Lbl_Title->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    Lbl_Title->setFont(big);
    Lbl_Title->setAlignment(Qt::AlignCenter);
    Lbl_Title->setToolTip(QStringLiteral("双击鼠标可以修改此名称"));
    Lbl_Title->installEventFilter(this);

    Edt_FaxTo = FormWidgets::lineEdit("Edt_FaxTo", Pnl_Print);
    Edt_FaxTo->setToolTip(QStringLiteral("如果您需要打印，此处可以填写[传真给]："));
    Edt_FaxcFrom = FormWidgets::lineEdit("Edt_FaxcFrom", Pnl_Print);
    Edt_FaxcFrom->setToolTip(QStringLiteral("如果您需要打印，此处可以填写[传真来自]："));
    Edt_FaxTo->hide();
    Edt_FaxcFrom->hide();
    SBtn_ShowFaxT = FormWidgets::button("SBtn_ShowFaxT", "传真头", this);
    SBtn_ShowFaxT->setToolTip(QStringLiteral("打开传真头信息"));
    SBtn_ShowFaxT->setCheckable(true);
    addFootButton(SBtn_ShowFaxT);
    connect(SBtn_ShowFaxT, &QPushButton::toggled, this, &TFmEditSaleChance::SBtn_ShowFaxTClick);

    // What only the printed page shows.
    Lbl_PrintNo = FormWidgets::label("Lbl_PrintNo", "", Pnl_Print);
    LV_Print = new QTreeWidget(Pnl_Print);
    LV_Print->setObjectName(QStringLiteral("LV_Print"));
    LV_Print->setRootIsDecorated(false);
    LV_Print->setUniformRowHeights(true);
    LV_Print->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LV_Print->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FormWidgets::setRowStyle(*LV_Print, QStringLiteral("QTreeView::item { border-right: 1px solid #c0c0c0; "
                                                       "border-bottom: 1px solid #c0c0c0; }"));
    Lbl_PrintCount = FormWidgets::label("Lbl_PrintCount", "合计信息", Pnl_Print);
    Memo_Print = FormWidgets::label("Memo_Print", "", Pnl_Print);
    Memo_Print->setWordWrap(true);
    Lbl_MyComIinfo = FormWidgets::label("Lbl_MyComIinfo", "", Pnl_Print);
    Lbl_MyComIinfo->setWordWrap(true);
    // The discounted-price column of the printed lines follows this box; it stays out of sight.
    CHB_showzkj = FormWidgets::checkBox("CHB_showzkj", "不打印折扣价", Pnl_Print);
    connect(CHB_showzkj, &QCheckBox::clicked, this, &TFmEditSaleChance::CHB_showzkjClick);
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl_PrintNo, LV_Print, Lbl_PrintCount, Memo_Print,
                                                      Lbl_MyComIinfo, CHB_showzkj})
        w->hide();

    printPage.size = QSizeF(2100, 2970);
    printPage.margin = 38;
    printPage.footer = false;
}

void TFmEditSaleChance::preparePrint() {
    TProlitTypeRecord& lineSettings = dm().ProductLineSettings;
    lineSettings.discountPriceInUse = lineSettings.discountPriceShown;
    CHB_showzkj->setChecked(false);
    const QString title = dm().ReadRegString(QStringLiteral("qdbjdtitle")).trimmed();
    Lbl_Title->setText(title.isEmpty() ? QuoteDefaultTitle : title);
}

void TFmEditSaleChance::CHB_showzkjClick(bool ticked) {
    dm().ProductLineSettings.discountPriceInUse = !ticked;
}

void TFmEditSaleChance::Sbtn_PrintMouseUp() {
    PMN_Print->popup(Sbtn_Print->mapToGlobal(QPoint(0, Sbtn_Print->height())));
}

// ---- The own company's lines ----

QString TFmEditSaleChance::accountPart() {
    const PickedRecords picked =
        dm().dmNormal().PickRecords({.table = 6028,
                                     .columns = {{"shabitus", "状态", 70},
                                                 {"sType", "账户类型", 78},
                                                 {"sName", "账户", 120},
                                                 {"sNo", "账号", 140},
                                                 {"sbankreg", "开户行", 180},
                                                 {"fremain", "账户余额", 80}},
                                     .returns = {2, 3, 4},
                                     .maxChoices = 1,
                                     .title = QStringLiteral("使用中账户"),
                                     .filter = QStringLiteral(" (shabitus='使用中') AND "),
                                     .caller = ViewCode()},
                                    this);
    // The chosen row's values as they stand: an account name holding "," stays whole.
    if (picked.rows.isEmpty()) return {};
    const QStringList row = picked.rows.first();
    return QStringLiteral("账  户：") + row.value(0) + u'\n' + QStringLiteral("账  号：") + row.value(1) +
           u'\n' + QStringLiteral("开户行：") + row.value(2);
}

void TFmEditSaleChance::FillCompanyInfo(CompanyInfo info) {
    Lbl_MyComIinfo->clear();
    if (info == CompanyInfo::Plain) return;
    QString text;
    if (info != CompanyInfo::Contact) text = accountPart();
    const auto ownCompany = [this](QList<PickColumn> columns, QList<int> returns) {
        const PickedRecords picked =
            dm().dmNormal().PickRecords({.table = 6063,
                                         .columns = std::move(columns),
                                         .returns = std::move(returns),
                                         .maxChoices = 1,
                                         .title = QStringLiteral("本单位信息"),
                                         .filter = QStringLiteral(" (sName<>'') AND "),
                                         .caller = ViewCode()},
                                        this);
        return picked.rows.isEmpty() ? std::optional<QStringList>()
                                     : std::optional<QStringList>(picked.rows.first());
    };
    if (info == CompanyInfo::AccountTax) {
        const std::optional<QStringList> row = ownCompany(
            {{"sName", "本单位名称", 168}, {"sNo", "编号", 108}, {"sValueadtaxNo", "增值税号", 220}}, {2});
        // The line is there also when nothing was chosen.
        text += QStringLiteral("\n税  号：") + (row ? row->value(0) : QString()) + u'\n';
    } else if (info == CompanyInfo::Contact) {
        if (const std::optional<QStringList> row = ownCompany({{"sName", "单位名称", 150},
                                                               {"sAddoffice", "地址", 200},
                                                               {"sPhone", "电话", 105},
                                                               {"sFax", "传真", 105},
                                                               {"sNo", "单位编号", 105}},
                                                              {0, 1, 2, 3, 4}))
            text = QStringLiteral("名称：") + row->value(0) + QStringLiteral("\n地址：") + row->value(1) +
                   QStringLiteral("\n电话：") + row->value(2) + QStringLiteral("  传真：") + row->value(3);
    } else if (info == CompanyInfo::ContactTaxAccount) {
        if (const std::optional<QStringList> row = ownCompany({{"sName", "单位名称", 150},
                                                               {"sAddoffice", "地址", 200},
                                                               {"sPhone", "电话", 105},
                                                               {"sFax", "传真", 105},
                                                               {"sValueadtaxNo", "税号", 105},
                                                               {"sNo", "单位编号", 105}},
                                                              {0, 1, 2, 3, 4, 5}))
            text += QStringLiteral("\n税  号：") + row->value(4) + QStringLiteral("\n名  称：") +
                    row->value(0) + QStringLiteral("\n地  址：") + row->value(1) +
                    QStringLiteral("\n电  话：") + row->value(2) + QStringLiteral("  传  真：") +
                    row->value(3) + u'\n';
    }
    Lbl_MyComIinfo->setText(text);
}

// ---- The panel print ----

void TFmEditSaleChance::PrintPanelWith(CompanyInfo info) {
    if (!dm().HasRight(Rights, RecordSession::PrintRight, 0, this)) return;
    FillCompanyInfo(info);
    {
        ui::BusyCursor busy;
        Lbl_PrintCount->setText(dm().ShowProductLinesInListView(*FramEditSelPro1, *LV_Print, 0, 0));
    }
    // No editor text of the grid on the page.
    FramEditSelPro1->ResetCellEditors(0);
    Memo_Print->setText(value(u"sMemo").toString().trimmed());
    previewPanel();
    Memo_Print->clear();
    FramEditSelPro1->ResetCellEditors(1);
    // The fixed layout lays its columns out again after the print (the column layout keeps them).
    FramEditSelPro1->SetupFixedColumns(6031, 1);
}

void TFmEditSaleChance::previewPanel() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setColorMode(QPrinter::GrayScale);
    enterPrintLayout();
    previewPrint(printer, printPage);
    leavePrintLayout();
}

void TFmEditSaleChance::enterPrintLayout() {
    m_panelGeometry = Pnl_Print->geometry();
    m_hiddenForPrint.clear();
    // The grid and the pages make way for the lines as a list and the remarks; buttons do nothing
    // on paper.
    QList<QWidget*> offPaper{FramEditSelPro1, PCtrl_Botm};
    for (QPushButton* b : Pnl_Print->findChildren<QPushButton*>()) offPaper << b;
    printpanel::hide(offPaper, m_hiddenForPrint);
    Lbl_PrintNo->setText(QStringLiteral("No.") + Edt_sNo->text().trimmed());
    // Room for the whole number in the page's font.
    Lbl_PrintNo->setMinimumWidth(Lbl_PrintNo->fontMetrics().horizontalAdvance(Lbl_PrintNo->text()) + 24);
    Lbl_PrintNo->show();
    LV_Print->show();
    for (QLabel* l : {Lbl_PrintCount, Memo_Print, Lbl_MyComIinfo}) l->setHidden(l->text().isEmpty());
    printpanel::fitToList(*LV_Print, *Pnl_Print, 700);
}

void TFmEditSaleChance::leavePrintLayout() {
    printpanel::restore(*Pnl_Print, m_panelGeometry, m_hiddenForPrint,
                        {Lbl_PrintNo, LV_Print, Lbl_PrintCount, Memo_Print, Lbl_MyComIinfo});
    if (QLayout* own = layout()) own->invalidate();
}

// ---- The HTML page ----

void TFmEditSaleChance::PrintHtml(bool withAccount) {
    // A page of the quote is a print like the panel's: the same right guards it.
    if (!dm().HasRight(Rights, RecordSession::PrintRight, 0, this)) return;
    FillCompanyInfo(withAccount ? CompanyInfo::Account : CompanyInfo::Plain);
    const std::optional<QString> page = FillHtmlTemplate();
    if (!page || page->isEmpty()) return;
    htmlPrint.writeAndOpen(QStringLiteral("ab01.htm"), *page, this);
}

std::optional<QString> TFmEditSaleChance::FillHtmlTemplate() {
    const std::optional<QString> page = htmlPrint.readTemplate(QStringLiteral("bjd01"), this);
    if (!page) return std::nullopt;
    ui::BusyCursor busy;
    // The quote's own row, its lines from the grid as the user sees them.
    TClientQuery q(dm().recordServices().pool);
    q.SQL = QStringLiteral("SELECT * FROM tlsalechance WHERE iID=:aiID");
    q.param(u"aiID") = session().id();
    // The unfilled template is still written and opened, so the user sees what failed to fill.
    if (!q.tryOpen(sales::msg::QuotePrintReadFailed, this)) return page;

    HtmlTemplatePrinter::Values values;
    // A quote not saved yet has no row: its header placeholders stay.
    if (!q.Eof())
        for (const QuoteHtmlField& f : QuoteHtmlFields) {
            const ClientField v = q.field(QString::fromLatin1(f.column));
            const QString html = HtmlTemplatePrinter::html(f.kind, v);
            values.append({QString::fromUtf8(f.placeholder), html});
        }
    // The quote's boxes take the figures the page shows.
    RefreshTotals();
    values.append({QStringLiteral("[总额]"), FramEditSelPro1->GetSummaryValue(2)});
    values.append({QStringLiteral("[总数]"), FramEditSelPro1->GetSummaryValue(4)});
    values.append({QStringLiteral("[折后总额]"), FramEditSelPro1->GetSummaryValue(3)});
    values.append({QStringLiteral("[金额大写]"), HtmlTemplatePrinter::text(value(u"sBigMoney").toString())});
    // One account placeholder only: the first spelling the template holds.
    const QString account = page->contains(QStringLiteral("[收款帐户]")) ? QStringLiteral("[收款帐户]")
                                                                         : QStringLiteral("[收款账户]");
    values.append({account, HtmlTemplatePrinter::memo(Lbl_MyComIinfo->text())});
    Lbl_PrintCount->setText(dm().ShowProductLinesInListView(*FramEditSelPro1, *LV_Print, 0, -1));
    const QString english = TDM::ListViewToHtml(*LV_Print, 0, true);
    values.append({QStringLiteral("[产品明细]"), TDM::ListViewToHtml(*LV_Print, 0, false)});
    values.append({QStringLiteral("[PRODUCTLIST]"), english});
    values.append({QStringLiteral("[PRODUCT LIST]"), english});
    return HtmlTemplatePrinter::fill(*page, values);
}

// ---- The fax header and the title ----

void TFmEditSaleChance::SBtn_ShowFaxTClick(bool down) {
    // The header's two lines take 40 pixels more (or what the layout needs in this font).
    if (!down) {
        Edt_FaxTo->hide();
        Edt_FaxcFrom->hide();
        layout()->activate();
        resize(width(), height() - 40);
        // Kept as it stands, also when emptied.
        dm().WriteRegString(QuoteFaxSender, Edt_FaxcFrom->text().trimmed());
        Edt_FaxTo->clear();
        Edt_FaxcFrom->clear();
        return;
    }
    resize(width(), height() + 40);
    Edt_FaxcFrom->setText(dm().ReadRegString(QuoteFaxSender));
    Edt_FaxTo->show();
    Edt_FaxcFrom->show();
    if (Edt_FaxTo->text().trimmed().isEmpty()) {
        // The customer's fax, else the dealer's; its phone where it has no fax.
        QString number;
        const char* table = CustomerId > 0 ? "tlcustomercom" : DealerId > 0 ? "tlsalecustom" : nullptr;
        if (table) {
            TClientQuery q(dm().recordServices().pool);
            q.SQL = QStringLiteral("SELECT sPhone,sFax FROM %1 WHERE iID=:aiID").arg(QLatin1String(table));
            q.param(u"aiID") = CustomerId > 0 ? CustomerId : DealerId;
            if (q.tryOpen(sales::msg::QuoteFaxLookupFailed, this) && !q.Eof()) {
                number = q.field(u"sFax").asString().trimmed();
                if (number.isEmpty()) number = q.field(u"sPhone").asString().trimmed();
            }
        }
        Edt_FaxTo->setText(QStringLiteral("[传真给]：") + value(u"sCusLM").toString().trimmed() + u' ' +
                           number);
    }
    if (Edt_FaxcFrom->text().trimmed().isEmpty()) Edt_FaxcFrom->setText(QStringLiteral("[传真来自]："));
}

void TFmEditSaleChance::storeFaxSender() {
    const QString sender = Edt_FaxcFrom->text().trimmed();
    if (SBtn_ShowFaxT->isChecked() && !sender.isEmpty()) dm().WriteRegString(QuoteFaxSender, sender);
}

void TFmEditSaleChance::Lbl_TitleDblClick() {
    std::optional<QString> answer;
    if (askTitle) {
        answer = askTitle(QuoteDefaultTitle);
    } else {
        bool ok = false;
        const QString typed = QInputDialog::getText(this, QStringLiteral("编辑"), QStringLiteral(" "),
                                                    QLineEdit::Normal, QuoteDefaultTitle, &ok);
        if (ok) answer = typed;
    }
    const QString title = answer.value_or(QString()).trimmed();
    if (title.isEmpty()) return;
    dm().WriteRegString(QStringLiteral("qdbjdtitle"), title);
    Lbl_Title->setText(title);
}
