// The sale bill's prints: the print menu, the print panel on its three papers with the lines in
// LV_Print, the HTML page from the user's template "xsd01", the printed title and footers.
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
#include <utility>

#include "busycursor.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "query/numbers.h"
#include "query/tclientquery.h"
#include "record/printpanellayout.h"
#include "salesprintmessages.h"
#include "tfmedittlsalebill.h"

namespace {

const QString SaleBillDefaultTitle = QStringLiteral("销 售 单");
// What a zero amount or quantity prints as on the page.
const QString SaleBillZeroBlank = QStringLiteral("        ");
const QString SaleBillMasked = QStringLiteral("***");
const char* const SaleBillFooterKeys[] = {"prtbottom01", "prtbottom02", "prtbottom03"};

using SaleBillValue = HtmlTemplatePrinter::Shown;
struct SaleBillHtmlField {
    const char* placeholder;
    const char* column;
    SaleBillValue kind = SaleBillValue::Text;
};
constexpr SaleBillHtmlField SaleBillHtmlFields[] = {
    {"[销售单类别]", "sSortName"},
    {"[销售单号]", "sNo"},
    {"[购买单位]", "sCustom"},
    {"[联系人]", "sCusLM"},
    {"[收货地址]", "sInProAdd"},
    {"[联系电话]", "sPhoneCust"},
    {"[发票名称]", "sComInvo"},
    {"[发票类型]", "sTypeinvo"},
    {"[销售单位]", "sSaleCompany"},
    {"[业务员]", "sEmSale"},
    {"[销售日期]", "dDate", SaleBillValue::Date},
    {"[交货期限]", "dInPro", SaleBillValue::Date},
    {"[收款期限]", "dGetmonylim", SaleBillValue::Date},
    {"[应收总额]", "fRealTotalMoney", SaleBillValue::Money},
    {"[已收金额]", "fgetmoney", SaleBillValue::Money},
    {"[未收余额]", "fungetmoney", SaleBillValue::Money},
    {"[备注说明]", "sMemo", SaleBillValue::Memo},
};

// An amount on the page: masked when it is money the print withholds, blank when zero.
QString saleBillAmount(double value, bool masked) {
    if (value == 0) return SaleBillZeroBlank;
    return masked ? SaleBillMasked : numbers::formatFixed(value, numbers::MoneyDecimals);
}

// The underline-free list of the printed page: grid lines, every other row tinted.
QTreeWidget* makeSaleBillPrintList(QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QStringLiteral("LV_Print"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setAlternatingRowColors(true);
    FormWidgets::setRowStyle(
        *list, QStringLiteral(
                   "QTreeView { alternate-background-color: #EEEEEE; background: white; }"
                   "QTreeView::item { border-right: 1px solid #c0c0c0; border-bottom: 1px solid #c0c0c0; }"));
    return list;
}

}  // namespace

void TFmEdittlsalebill::makePrintControls() {
    Sbtn_Print->setToolTip(QStringLiteral("打印当前表单"));
    // The menu replaces the base's single panel print.
    disconnect(Sbtn_Print, &QPushButton::clicked, this, &RecordForm::Print);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmEdittlsalebill::Sbtn_PrintMouseUp);
    PMN_Print = new QMenu(Sbtn_Print);
    PMN_Print->setObjectName(QStringLiteral("PMN_Print"));
    const auto entry = [this](const char* name, const char* text, auto handler) {
        QAction* a = PMN_Print->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    PMN_P_Print2414 =
        entry("PMN_P_Print2414", "直接打印(24X14)", [this] { PrintPanelOn(PanelPaper::Size2414); });
    PMN_P_Print249 =
        entry("PMN_P_Print249", "直接打印(24X12)", [this] { PrintPanelOn(PanelPaper::Size2412); });
    PMN_P_Print = entry("PMN_P_Print", "直接打印(A4)", [this] { PrintPanelOn(PanelPaper::A4); });
    PMN_Print->addSeparator();
    PMN_P_Print2414dp = entry("PMN_P_Print2414dp", "直接打印(24X14)带发票",
                              [this] { PrintPanelOn(PanelPaper::Size2414Invoice); });
    PMN_Print->addSeparator();
    PMN_P_NoPrice =
        entry("PMN_P_NoPrice", "不带价格_直接打印", [this] { PrintPanelOn(PanelPaper::NoPrice); });
    PMN_P_ZDY_WJ_Html01 =
        entry("PMN_P_ZDY_WJ_Html01", "不带价格_自定义打印(Htm格式)", [this] { PrintHtml(2); });
    PMN_Print->addSeparator();
    PMN_P_ZDY_Html01 = entry("PMN_P_ZDY_Html01", "自定义打印(Htm格式)_01", [this] { PrintHtml(0); });
    PMN_Print->addSeparator();
    PMN_P_Set = entry("PMN_P_Set", "打印设置", [this] { dm().ShowPrintSettings(0); });

    Lbl_Title->setToolTip(QStringLiteral("双击鼠标可修改销售单名称"));
    Lbl_Title->installEventFilter(this);
    int n = 1;
    for (QLabel* footer : {LBl_prtbottom01, LBl_prtbottom02, LBl_prtbottom03}) {
        footer->setText(QStringLiteral("自定义页脚%1：(双击鼠标可修改) :如本公司信息、联系电话等").arg(n++));
        footer->installEventFilter(this);
    }

    // What only the printed page shows.
    Lbl_PrintNo = FormWidgets::label("Lbl_PrintNo", "", Pnl_Print);
    LV_Print = makeSaleBillPrintList(Pnl_Print);
    Lbl_PrintCount = FormWidgets::label("Lbl_PrintCount", "合计信息", Pnl_Print);
    QFont bold = Lbl_PrintCount->font();
    bold.setBold(true);
    Lbl_PrintCount->setFont(bold);
    Lbl_PrintCount->setAlignment(Qt::AlignCenter);
    Memo_Print = FormWidgets::label("Memo_Print", "", Pnl_Print);
    Memo_Print->setWordWrap(true);
    Lbl_MyComIinfo = FormWidgets::label("Lbl_MyComIinfo", "本单信息", Pnl_Print);
    Lbl_MyComIinfo->setWordWrap(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lbl_PrintNo, LV_Print, Lbl_PrintCount, Memo_Print, Lbl_MyComIinfo})
        w->hide();

    // The bill prints on A4 until an entry chooses its paper, never with the page footer.
    printPage.size = QSizeF(2100, 2970);
    printPage.sides = QMarginsF(23, 16, 22, 53);
    printPage.footer = false;
}

void TFmEdittlsalebill::Sbtn_PrintMouseUp() {
    PMN_Print->popup(Sbtn_Print->mapToGlobal(QPoint(0, Sbtn_Print->height())));
}

QString TFmEdittlsalebill::FooterText() const {
    QString text = dm().ReadRegString(QString::fromLatin1(SaleBillFooterKeys[0]));
    const QString second = dm().ReadRegString(QString::fromLatin1(SaleBillFooterKeys[1]));
    if (!second.isEmpty()) text += u'\n' + second;
    const QString third = dm().ReadRegString(QString::fromLatin1(SaleBillFooterKeys[2]));
    if (!third.isEmpty()) text += u'\n' + third + u'\n';
    return text;
}

// ---- The panel prints ----

void TFmEdittlsalebill::PrintPanelOn(PanelPaper paper) {
    if (!dm().HasRight(Rights, RecordSession::PrintRight, 0, this)) return;
    const bool noPrice = paper == PanelPaper::NoPrice;
    switch (paper) {
        case PanelPaper::Size2414:
        case PanelPaper::Size2414Invoice:
            printPage.size = QSizeF(2400, 1400);
            break;
        case PanelPaper::Size2412:
            printPage.size = QSizeF(2400, 1200);
            break;
        case PanelPaper::A4:
            printPage.size = QSizeF(2100, 2970);
            break;
        case PanelPaper::NoPrice:
            break;
    }
    {
        ui::BusyCursor busy;
        const int width = paper == PanelPaper::A4 || noPrice ? 650 : 780;
        Lbl_PrintCount->setText(
            dm().ShowProductLinesInListView(*FramEditSelPro1, *LV_Print, noPrice ? 2 : 0, width));
    }
    QString company = FooterText();
    if (paper == PanelPaper::Size2414Invoice)
        company = QStringLiteral("发票名称：") + value(u"sComInvo").toString().trimmed() +
                  QStringLiteral("    发票类型：") + value(u"sTypeinvo").toString().trimmed() +
                  QStringLiteral("\n\n") + company;
    Lbl_MyComIinfo->setText(company);
    Memo_Print->setText(value(u"sMemo").toString().trimmed());
    FramEditSelPro1->ResetCellEditors(0);
    previewPanel();
    FramEditSelPro1->ResetCellEditors(1);
    // The fixed layout lays its columns out again after the print (the column layout keeps them).
    FramEditSelPro1->SetupFixedColumns(5371, 1);
}

void TFmEdittlsalebill::previewPanel() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setColorMode(QPrinter::GrayScale);
    enterPrintLayout();
    previewPrint(printer, printPage);
    leavePrintLayout();
}

void TFmEdittlsalebill::enterPrintLayout() {
    m_panelGeometry = Pnl_Print->geometry();
    m_hiddenForPrint.clear();
    // The grid and the pages make way for the lines as a list and the remarks; the shipping state
    // and the on-screen footer lines (printed in Lbl_MyComIinfo) stay off the page.
    QList<QWidget*> offPaper{FramEditSelPro1, PCtrl_Botm,      Lbl_SendProhab,  Chb_CanReMoney_BYEm,
                             LBl_prtbottom01, LBl_prtbottom02, LBl_prtbottom03, Lbl_mlr};
    for (QPushButton* b : Pnl_Print->findChildren<QPushButton*>()) offPaper << b;
    // An empty deadline leaves no line: its caption and box go with it.
    const std::pair<const char16_t*, const char*> deadlines[] = {{u"dInPro", "交货期限："},
                                                                 {u"dGetmonylim", "收款期限："}};
    for (const auto& [column, caption] : deadlines) {
        const QVariant v = value(column);
        if (!v.isNull() && v.toDateTime().date().year() > 1900) continue;
        offPaper << editor(column);
        for (QLabel* l : Pnl_Print->findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(caption)) offPaper << l;
    }
    printpanel::hide(offPaper, m_hiddenForPrint);
    // The stored number; a new bill's as its box shows it.
    const QString stored = session().value(u"sNo").toString().trimmed();
    Lbl_PrintNo->setText(QStringLiteral("No.") + (stored.isEmpty() ? Edt_sNo->text().trimmed() : stored));
    // Room for the whole number in the page's font.
    Lbl_PrintNo->setMinimumWidth(Lbl_PrintNo->fontMetrics().horizontalAdvance(Lbl_PrintNo->text()) + 24);
    Lbl_PrintNo->show();
    LV_Print->show();
    for (QLabel* l : {Lbl_PrintCount, Memo_Print, Lbl_MyComIinfo}) l->setHidden(l->text().isEmpty());
    printpanel::fitToList(*LV_Print, *Pnl_Print, 760);
}

void TFmEdittlsalebill::leavePrintLayout() {
    printpanel::restore(*Pnl_Print, m_panelGeometry, m_hiddenForPrint,
                        {Lbl_PrintNo, LV_Print, Lbl_PrintCount, Memo_Print, Lbl_MyComIinfo});
    if (QLayout* own = layout()) own->invalidate();
}

// ---- The HTML page ----

void TFmEdittlsalebill::PrintHtml(int mode) {
    // A page of the bill is a print like the panel's: the same right guards it.
    if (!dm().HasRight(Rights, RecordSession::PrintRight, 0, this)) return;
    Lbl_MyComIinfo->clear();
    const std::optional<QString> page = FillHtmlTemplate(mode);
    if (!page || page->isEmpty()) return;
    htmlPrint.writeAndOpen(QStringLiteral("ax01.htm"), *page, this);
}

std::optional<QString> TFmEdittlsalebill::FillHtmlTemplate(int mode) {
    const std::optional<QString> page = htmlPrint.readTemplate(QStringLiteral("xsd01"), this);
    if (!page) return std::nullopt;
    ui::BusyCursor busy;
    const bool masked = mode == 2;
    // The bill's own row, its lines from the grid as the user sees them.
    TClientQuery q(dm().recordServices().pool);
    q.SQL = QStringLiteral("SELECT * FROM tlsalebill WHERE iID=:aiID");
    q.param(u"aiID") = session().id();
    // The unfilled template is still written and opened, so the user sees what failed to fill.
    if (!q.tryOpen(sales::msg::SaleBillPrintReadFailed, this)) return page;

    HtmlTemplatePrinter::Values values;
    if (!q.Eof())
        for (const SaleBillHtmlField& f : SaleBillHtmlFields) {
            const ClientField v = q.field(QString::fromLatin1(f.column));
            const QString html = f.kind == SaleBillValue::Money ? saleBillAmount(v.asFloat(), masked)
                                                                : HtmlTemplatePrinter::html(f.kind, v);
            values.append({QString::fromUtf8(f.placeholder), html});
        }

    // Printing refreshes the bill's totals from its lines, as the page shows them.
    const lines::LineGridModel& model = FramEditSelPro1->model();
    const double total = model.summaryNumber(2).value_or(0);
    const double discounted = model.summaryNumber(3).value_or(0);
    const double quantity = model.summaryNumber(4).value_or(0);
    setValue(u"fProMoney", total);
    setValue(u"fRealTotalMoney", discounted);
    setValue(u"sBigMoney", TDM::AmountToChineseUpper(discounted));
    setValue(u"fprocount", quantity);
    values.append({QStringLiteral("[总额]"), saleBillAmount(total, masked)});
    values.append({QStringLiteral("[折后总额]"), saleBillAmount(discounted, masked)});
    values.append({QStringLiteral("[金额大写]"),
                   discounted == 0 ? SaleBillZeroBlank
                   : masked        ? SaleBillMasked
                                   : HtmlTemplatePrinter::text(TDM::AmountToChineseUpper(discounted))});
    values.append(
        {QStringLiteral("[总数]"), quantity == 0 ? SaleBillZeroBlank : FramEditSelPro1->GetSummaryValue(4)});
    // One account placeholder only: the first spelling the template holds.
    const QString account = page->contains(QStringLiteral("[收款帐户]")) ? QStringLiteral("[收款帐户]")
                                                                         : QStringLiteral("[收款账户]");
    values.append({account, HtmlTemplatePrinter::memo(Lbl_MyComIinfo->text())});

    Lbl_PrintCount->setText(dm().ShowProductLinesInListView(*FramEditSelPro1, *LV_Print, masked ? 2 : 0, -1));
    const QString english = TDM::ListViewToHtml(*LV_Print, 0, true);
    values.append({QStringLiteral("[产品明细]"), TDM::ListViewToHtml(*LV_Print, 0, false)});
    values.append({QStringLiteral("[PRODUCTLIST]"), english});
    values.append({QStringLiteral("[PRODUCT LIST]"), english});
    return HtmlTemplatePrinter::fill(*page, values);
}

// ---- The title and the footers ----

bool TFmEdittlsalebill::eventFilter(QObject* watched, QEvent* event) {
    if (flowHover(watched, event)) return false;
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Lbl_Title) {
            Lbl_TitleDblClick();
            return true;
        }
        const QLabel* footers[] = {LBl_prtbottom01, LBl_prtbottom02, LBl_prtbottom03};
        for (int i = 0; i < 3; ++i)
            if (watched == footers[i]) {
                FooterDblClick(i + 1);
                return true;
            }
    }
    return RecordForm::eventFilter(watched, event);
}

namespace {

std::optional<QString> askSaleBillText(QWidget* parent, const QString& proposed) {
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, QStringLiteral("编辑"), QStringLiteral(" "),
                                                QLineEdit::Normal, proposed, &ok);
    if (!ok) return std::nullopt;
    return typed;
}

}  // namespace

void TFmEdittlsalebill::Lbl_TitleDblClick() {
    const std::optional<QString> answer =
        askText ? askText(SaleBillDefaultTitle) : askSaleBillText(this, SaleBillDefaultTitle);
    const QString title = answer.value_or(QString()).trimmed();
    if (title.isEmpty()) return;
    dm().WriteRegString(QStringLiteral("qdxsdtitle"), title);
    Lbl_Title->setText(title);
}

void TFmEdittlsalebill::FooterDblClick(int line) {
    if (line < 1 || line > 3) return;
    const QString key = QString::fromLatin1(SaleBillFooterKeys[line - 1]);
    QString proposed = dm().ReadRegString(key);
    if (proposed.isEmpty()) proposed = QStringLiteral("自定义页脚%1").arg(line);
    const std::optional<QString> answer = askText ? askText(proposed) : askSaleBillText(this, proposed);
    if (!answer) return;
    // Stored as typed, also empty: an emptied line leaves the printed footer.
    const QString text = answer->trimmed();
    dm().WriteRegString(key, text);
    QLabel* footers[] = {LBl_prtbottom01, LBl_prtbottom02, LBl_prtbottom03};
    footers[line - 1]->setText(text);
}
