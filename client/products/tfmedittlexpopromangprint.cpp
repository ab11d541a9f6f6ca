// The stock voucher form's prints: the print menu, the panel prints with the lines in LV_Print,
// the HTML prints from the user's templates, the printed title and the fax header.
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
#include "dm/tdm.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "query/numbers.h"
#include "query/tclientquery.h"
#include "tfmedittlexpopromang.h"
#include "vouchermessages.h"

namespace {

// A voucher field of an HTML template: the placeholder of each kind (nullptr: that kind has none)
// and the column, read with the voucher's alias where the join names the lines' column alike.
using HtmlValue = HtmlTemplatePrinter::Shown;
struct HtmlField {
    const char* stockOut;
    const char* stockIn;
    const char* column;
    HtmlValue kind = HtmlValue::Text;
};
constexpr HtmlField VoucherHtmlFields[] = {
    {"[交货限期]", "[交货限期]", "dInPro", HtmlValue::Date},
    {"[出库单号]", "[入库单号]", "sNo"},
    {"[收货单位]", "[供货单位]", "sInProCom"},
    {"[联系人]", "[联系人]", "sCusLM"},
    {"[收货地址]", "[供货地址]", "sInProAdd"},
    {"[联系电话]", "[联系电话]", "sPhoneCust"},
    {"[出货地址]", "[收货地址]", "sExproProAdd"},
    {"[供货单位]", "[收货单位]", "sExpoProCom"},
    {"[运单号码]", "[运输方式]", "sTransMode"},
    {"[运输费用]", "[运输费用]", "fTransmon", HtmlValue::Money},
    {"[运费支付]", "[运费支付]", "sPay"},
    {"[经办人]", "[经办人]", "sEmAgent"},
    {"[出库日期]", "[入库日期]", "dDate", HtmlValue::Date},
    {nullptr, "[付款期限]", "dmonylim", HtmlValue::Date},
    {"[业务员]", "[采购员]", "sEmSale"},
    {"[备注说明]", "[备注说明]", "sMemo", HtmlValue::Memo},
    {"[销售单号]", nullptr, "sName"},
};

const QString PriceMasked = QStringLiteral("***");
const QString PriceWithheld = QStringLiteral("未授权察看价格");

QString voucherDefaultTitle(bool stockIn) {
    return stockIn ? QStringLiteral("入 库 单") : QStringLiteral("出 库 单");
}

}  // namespace

void TFmEdittlExpoPromang::makePrintControls() {
    Sbtn_Print->setToolTip(QStringLiteral("打印当前表单"));
    // The menu replaces the base's single panel print.
    disconnect(Sbtn_Print, &QPushButton::clicked, this, &RecordForm::Print);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmEdittlExpoPromang::Sbtn_PrintMouseUp);
    PMN_Print = new QMenu(Sbtn_Print);
    PMN_Print->setObjectName(QStringLiteral("PMN_Print"));
    const auto entry = [this](const char* name, const char* text, void (TFmEdittlExpoPromang::*handler)()) {
        QAction* a = PMN_Print->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    PMN_P_Print2414 =
        entry("PMN_P_Print2414", "直接打印(24X14)", &TFmEdittlExpoPromang::PMN_P_Print2414Click);
    PMN_P_Print = entry("PMN_P_Print", "直接打印(A4)", &TFmEdittlExpoPromang::PMN_P_PrintClick);
    PMN_P_NoPrice = entry("PMN_P_NoPrice", "不带价格_直接打印", &TFmEdittlExpoPromang::PMN_P_NoPriceClick);
    PMN_Print->addSeparator();
    PMN_P_ZDY_Html01 =
        entry("PMN_P_ZDY_Html01", "自定义打印(Htm格式)_1", &TFmEdittlExpoPromang::PMN_P_ZDY_Html01Click);
    PMN_P_ZDY_Html02 =
        entry("PMN_P_ZDY_Html02", "自定义打印(Htm格式)_2", &TFmEdittlExpoPromang::PMN_P_ZDY_Html02Click);
    PMN_P_ZDY_Wj_Html01 = entry("PMN_P_ZDY_Wj_Html01", "不带价格_自定义打印1(Htm格式)",
                                &TFmEdittlExpoPromang::PMN_P_ZDY_Wj_Html01Click);
    // The second template and the masked prices are the stock-out voucher's.
    PMN_P_ZDY_Html02->setVisible(!stockIn());
    PMN_P_ZDY_Wj_Html01->setVisible(!stockIn());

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
    connect(SBtn_ShowFaxT, &QPushButton::toggled, this, &TFmEdittlExpoPromang::SBtn_ShowFaxTClick);

    // What only the panel prints show.
    Lbl_PrintNo = FormWidgets::label("Lbl_PrintNo", "", Pnl_Print);
    Lbl_PrintNo->setAlignment(Qt::AlignRight);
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
    Memo_Print->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl_PrintNo, LV_Print, Lbl_PrintCount, Memo_Print})
        w->hide();
}

void TFmEdittlExpoPromang::Sbtn_PrintMouseUp() {
    PMN_Print->popup(Sbtn_Print->mapToGlobal(QPoint(0, Sbtn_Print->height())));
}

void TFmEdittlExpoPromang::PMN_P_PrintClick() {
    printDirect(DirectPrint::A4);
}

void TFmEdittlExpoPromang::PMN_P_Print2414Click() {
    printDirect(DirectPrint::Size2414);
}

void TFmEdittlExpoPromang::PMN_P_NoPriceClick() {
    printDirect(DirectPrint::NoPrice);
}

void TFmEdittlExpoPromang::printDirect(DirectPrint kind) {
    if (!dm().HasRight(Rights, RecordSession::PrintRight, 0, this)) return;
    ui::BusyCursor busy;
    Lbl_PrintCount->clear();
    const bool noPrice = kind == DirectPrint::NoPrice;
    const bool prices = !noPrice && session().granted(17);
    Lbl_PrintCount->setText(
        dm().ShowProductLinesInListView(*FramEditSelPro1, *LV_Print, prices ? 0 : 2, noPrice ? 0 : 653));
    if (!noPrice) {
        m_printPage.size = kind == DirectPrint::A4 ? QSizeF(2100, 2970) : QSizeF(2400, 1400);
        m_printPage.footer = false;
    }
    Memo_Print->setText(value(u"sMemo").toString().trimmed());
    // The status is no part of a priced print; the print without prices keeps it as shown.
    const bool statusHidden = Lbl_SendProhab->isHidden();
    if (!noPrice) Lbl_SendProhab->hide();
    previewPanel();
    Lbl_SendProhab->setHidden(statusHidden);
}

void TFmEdittlExpoPromang::previewPanel() {
    QPrinter printer(QPrinter::HighResolution);
    FramEditSelPro1->ResetCellEditors(0);
    enterPrintLayout();
    // The preview's own layout may move the panel: it is fitted again before each painting.
    previewPrint(printer, m_printPage, [this] { fitPanelForPrint(); });
    leavePrintLayout();
    FramEditSelPro1->ResetCellEditors(1);
    FramEditSelPro1->SetupFixedColumns(6031, 1);
}

void TFmEdittlExpoPromang::enterPrintLayout() {
    m_panelGeometry = Pnl_Print->geometry();
    m_hiddenForPrint.clear();
    QList<QWidget*> editing{FramEditSelPro1, PCtrl_Botm, field("Box_Message")};
    // The buttons (pickers, imports, adjustments) do nothing on paper.
    for (QPushButton* b : Pnl_Print->findChildren<QPushButton*>()) editing << b;
    for (QWidget* w : editing)
        if (w && !w->isHidden()) {
            w->hide();
            m_hiddenForPrint << w;
        }
    Lbl_PrintNo->setText(QStringLiteral("编号：") + Edt_sNo->text().trimmed());
    Memo_Print->setHidden(Memo_Print->text().isEmpty());
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl_PrintNo, LV_Print, Lbl_PrintCount}) w->show();
    // Every item on the panel: the list itself never scrolls.
    const int rows = LV_Print->topLevelItemCount();
    const int rowHeight = rows > 0 ? LV_Print->sizeHintForRow(0) : 0;
    LV_Print->setFixedHeight(LV_Print->header()->sizeHint().height() + rows * rowHeight +
                             2 * LV_Print->frameWidth() + 2);
    fitPanelForPrint();
}

void TFmEdittlExpoPromang::fitPanelForPrint() {
    QLayout* layout = Pnl_Print->layout();
    layout->invalidate();
    layout->activate();
    const int width = qMax(Pnl_Print->width(), 760);
    const int height =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    Pnl_Print->resize(width, qMax(height, layout->totalMinimumSize().height()));
}

void TFmEdittlExpoPromang::leavePrintLayout() {
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl_PrintNo, LV_Print, Lbl_PrintCount, Memo_Print})
        w->hide();
    for (QWidget* w : std::as_const(m_hiddenForPrint)) w->show();
    m_hiddenForPrint.clear();
    Pnl_Print->setGeometry(m_panelGeometry);
    if (QLayout* own = layout()) own->invalidate();
}

// ---- The HTML prints ----

void TFmEdittlExpoPromang::PMN_P_ZDY_Html01Click() {
    if (stockIn())
        printHtml(QStringLiteral("rkd01"), QStringLiteral("ar01.htm"), 0);
    else
        printHtml(QStringLiteral("ckd01"), QStringLiteral("ac01.htm"), 0);
}

void TFmEdittlExpoPromang::PMN_P_ZDY_Html02Click() {
    printHtml(QStringLiteral("ckd02"), QStringLiteral("ac02.htm"), 0);
}

void TFmEdittlExpoPromang::PMN_P_ZDY_Wj_Html01Click() {
    printHtml(QStringLiteral("ckd01"), QStringLiteral("ac01.htm"), 2);
}

void TFmEdittlExpoPromang::printHtml(const QString& templateName, const QString& outputName, int mode) {
    // A page of the voucher is a print like the panel's: the same right guards it.
    if (!dm().HasRight(Rights, RecordSession::PrintRight, 0, this)) return;
    const std::optional<QString> page =
        stockIn() ? FillStockInHtml(templateName) : FillStockOutHtml(templateName, mode);
    if (!page || page->isEmpty()) return;
    htmlPrint.writeAndOpen(outputName, *page, this);
}

std::optional<QString> TFmEdittlExpoPromang::FillStockOutHtml(const QString& templateName, int mode) {
    const std::optional<QString> page = htmlPrint.readTemplate(templateName, this);
    if (!page) return std::nullopt;
    return fillVoucherHtml(*page, mode);
}

std::optional<QString> TFmEdittlExpoPromang::FillStockInHtml(const QString& templateName) {
    const std::optional<QString> page = htmlPrint.readTemplate(templateName, this);
    if (!page) return std::nullopt;
    return fillVoucherHtml(*page, 0);
}

QString TFmEdittlExpoPromang::fillVoucherHtml(const QString& page, int mode) {
    ui::BusyCursor busy;
    const bool in = stockIn();
    TClientQuery q(dm().recordServices().pool);
    q.SQL = in ? QStringLiteral(
                     "SELECT a.*,c.* FROM (SELECT b.* FROM tlInpoProMang as b WHERE iID=:aiID) as a"
                     " LEFT JOIN tjInpoProLit as c ON a.iID=c.iFK6071")
               : QStringLiteral(
                     "SELECT a.*,c.* FROM (SELECT b.* FROM tlExpoProMang as b WHERE iID=:aiID) as a"
                     " LEFT JOIN tjExpoProLit as c ON a.iID=c.iFK6072");
    q.param(u"aiID") = session().id();
    // The unfilled template is still written and opened, so the user sees what failed to fill.
    if (!q.tryOpen(in ? products::msg::VoucherInPrintReadFailed : products::msg::VoucherOutPrintReadFailed,
                   this))
        return page;

    HtmlTemplatePrinter::Values values;
    // The voucher's columns; the first row holds them, whatever lines follow.
    const auto read = [&q](const char* column) {
        const QString name = QString::fromLatin1(column);
        const QString aliased = QStringLiteral("a.") + name;
        return q.field(q.hasField(aliased) ? aliased : name);
    };
    if (!q.Eof())
        for (const HtmlField& f : VoucherHtmlFields) {
            const char* placeholder = in ? f.stockIn : f.stockOut;
            if (!placeholder) continue;
            const ClientField v = read(f.column);
            const QString html = HtmlTemplatePrinter::html(f.kind, v);
            values.append({QString::fromUtf8(placeholder), html});
        }
    const double amount = q.Eof() ? 0.0 : read("fMoney").asFloat();

    values.append({QStringLiteral("[总数]"), FramEditSelPro1->GetSummaryValue(4)});
    const bool priceRight = session().granted(17);
    const bool prices = priceRight && mode == 0;
    if (!priceRight) {
        values.append({QStringLiteral("[总额]"), PriceWithheld});
        values.append({QStringLiteral("[折后总额]"), PriceWithheld});
        values.append({QStringLiteral("[金额大写]"), QString()});
    } else if (mode == 2) {
        for (const char* p : {"[总额]", "[折后总额]", "[金额大写]"})
            values.append({QString::fromUtf8(p), PriceMasked});
    } else {
        values.append({QStringLiteral("[总额]"), FramEditSelPro1->GetSummaryValue(2)});
        values.append({QStringLiteral("[折后总额]"), FramEditSelPro1->GetSummaryValue(3)});
        values.append(
            {QStringLiteral("[金额大写]"), HtmlTemplatePrinter::text(TDM::AmountToChineseUpper(amount))});
    }
    Lbl_PrintCount->setText(dm().ShowProductLinesInListView(*FramEditSelPro1, *LV_Print, prices ? 0 : 2, -1));
    values.append({QStringLiteral("[产品明细]"), TDM::ListViewToHtml(*LV_Print, 0, false)});
    return HtmlTemplatePrinter::fill(page, values);
}

// ---- The title and the fax header ----

bool TFmEdittlExpoPromang::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Lbl_Title && event->type() == QEvent::MouseButtonDblClick) {
        Lbl_TitleDblClick();
        return true;
    }
    return RecordForm::eventFilter(watched, event);
}

void TFmEdittlExpoPromang::Lbl_TitleDblClick() {
    const QString proposed = voucherDefaultTitle(stockIn());
    std::optional<QString> answer;
    if (askTitle) {
        answer = askTitle(proposed);
    } else {
        bool ok = false;
        const QString typed = QInputDialog::getText(this, QStringLiteral("编辑"), QStringLiteral(" "),
                                                    QLineEdit::Normal, proposed, &ok);
        if (ok) answer = typed;
    }
    const QString title = answer.value_or(QString()).trimmed();
    if (title.isEmpty()) return;
    dm().WriteRegString(settingKey("qdrkdtitle", "qdckdtitle"), title);
    Lbl_Title->setText(title);
}

void TFmEdittlExpoPromang::SBtn_ShowFaxTClick(bool down) {
    const QString senderKey = QStringLiteral("s6017faxc");
    if (down) {
        Edt_FaxTo->show();
        Edt_FaxcFrom->show();
        Edt_FaxcFrom->setText(dm().ReadRegString(senderKey));
        if (Edt_FaxTo->text().trimmed().isEmpty())
            Edt_FaxTo->setText(QStringLiteral("[传真给]：") + value(u"sCusLM").toString().trimmed());
        if (Edt_FaxcFrom->text().trimmed().isEmpty()) Edt_FaxcFrom->setText(QStringLiteral("[传真来自]："));
        return;
    }
    Edt_FaxTo->hide();
    Edt_FaxcFrom->hide();
    dm().WriteRegString(senderKey, Edt_FaxcFrom->text().trimmed());
    Edt_FaxTo->clear();
    Edt_FaxcFrom->clear();
}
