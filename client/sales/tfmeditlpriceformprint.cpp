// The price list form's prints: the print menu, the panel print with the lines in LV_Print, the
// HTML page from the user's template "jgb01", the printed title and the fax header.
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
#include <QTreeWidget>

#include "busycursor.h"
#include "dm/dmrunvalues.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "pricelistmessages.h"
#include "query/tclientquery.h"
#include "record/printpanellayout.h"
#include "tfmeditlpriceform.h"

namespace {

const QString PriceListDefaultTitle = QStringLiteral("价 格 表");
const QString PriceListFaxSender = QStringLiteral("s6017faxc");

// A header placeholder of the page and the list's column it shows.
using PriceListValue = HtmlTemplatePrinter::Shown;
struct PriceListHtmlField {
    const char* placeholder;
    const char* column;
    PriceListValue kind = PriceListValue::Text;
};
constexpr PriceListHtmlField PriceListHtmlFields[] = {
    {"[状态]", "sHabitus"},
    {"[类别]", "sSortName"},
    {"[编号]", "sNo"},
    {"[名称]", "sName"},
    {"[生效日期]", "dBegDate", PriceListValue::Date},
    {"[截至日期]", "dEndDate", PriceListValue::Date},
    {"[日期]", "dDate", PriceListValue::Date},
    {"[制表人]", "sEmAgent"},
    {"[制表部门]", "sDept"},
    {"[备注说明]", "sMemo", PriceListValue::Memo},
};

}  // namespace

void TFmEditlpriceform::makePrintControls() {
    Sbtn_Print->setToolTip(QStringLiteral("打印当前表单"));
    // The menu replaces the base's single panel print.
    disconnect(Sbtn_Print, &QPushButton::clicked, this, &RecordForm::Print);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmEditlpriceform::Sbtn_PrintMouseUp);
    PMN_Print = new QMenu(Sbtn_Print);
    PMN_Print->setObjectName(QStringLiteral("PMN_Print"));
    PMN_P_Print = PMN_Print->addAction(QStringLiteral("直接打印"));
    PMN_P_Print->setObjectName(QStringLiteral("PMN_P_Print"));
    connect(PMN_P_Print, &QAction::triggered, this, &TFmEditlpriceform::PMN_P_PrintClick);
    PMN_Print->addSeparator();
    PMN_P_ZDY_Html = PMN_Print->addAction(QStringLiteral("自定义打印(Htm格式)"));
    PMN_P_ZDY_Html->setObjectName(QStringLiteral("PMN_P_ZDY_Html"));
    connect(PMN_P_ZDY_Html, &QAction::triggered, this, &TFmEditlpriceform::PMN_P_ZDY_HtmlClick);

    Edt_FaxTo = FormWidgets::lineEdit("Edt_FaxTo", Pnl_Print);
    Edt_FaxcFrom = FormWidgets::lineEdit("Edt_FaxcFrom", Pnl_Print);
    Edt_FaxTo->hide();
    Edt_FaxcFrom->hide();

    // What only the panel print shows.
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
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl_PrintNo, LV_Print, Lbl_PrintCount}) w->hide();
}

void TFmEditlpriceform::Sbtn_PrintMouseUp() {
    PMN_Print->popup(Sbtn_Print->mapToGlobal(QPoint(0, Sbtn_Print->height())));
}

// ---- "直接打印" ----

void TFmEditlpriceform::PMN_P_PrintClick() {
    if (!dm().HasRight(Rights, RecordSession::PrintRight, 0, this)) return;
    ui::BusyCursor busy;
    const QString totals = dm().ShowProductLinesInListView(*FramEditSelPro1, *LV_Print, 0, 0);
    Lbl_PrintCount->setText(CHB_ShowCou->isChecked() ? QString() : totals);
    FramEditSelPro1->ResetCellEditors(0);
    previewPanel();
    FramEditSelPro1->ResetCellEditors(1);
    // The fixed layout lays its columns out again after the print (the column layout keeps them).
    FramEditSelPro1->SetupFixedColumns(6031, 1);
}

void TFmEditlpriceform::previewPanel() {
    QPrinter printer(QPrinter::HighResolution);
    // A price list goes out in black and white.
    printer.setColorMode(QPrinter::GrayScale);
    enterPrintLayout();
    previewPrint(printer, m_printPage);
    leavePrintLayout();
}

void TFmEditlpriceform::enterPrintLayout() {
    m_panelGeometry = Pnl_Print->geometry();
    m_hiddenForPrint.clear();
    // The grid makes way for its lines as a list; options and buttons do nothing on paper.
    QList<QWidget*> editing{FramEditSelPro1, field("Pnl_Options")};
    for (QPushButton* b : Pnl_Print->findChildren<QPushButton*>()) editing << b;
    printpanel::hide(editing, m_hiddenForPrint);
    Lbl_PrintNo->setText(QStringLiteral("编号：") + Edt_sNo->text().trimmed());
    Lbl_PrintNo->show();
    LV_Print->show();
    Lbl_PrintCount->setHidden(Lbl_PrintCount->text().isEmpty());
    printpanel::fitToList(*LV_Print, *Pnl_Print, 760);
}

void TFmEditlpriceform::leavePrintLayout() {
    printpanel::restore(*Pnl_Print, m_panelGeometry, m_hiddenForPrint,
                        {Lbl_PrintNo, LV_Print, Lbl_PrintCount});
    if (QLayout* own = layout()) own->invalidate();
}

void TFmEditlpriceform::CHB_showzkjClick(bool ticked) {
    if (FramEditSelPro1->discountSwitchClicked(ticked)) return;
    dm().ProductLineSettings.discountPriceInUse = !ticked;
    if (ticked) ui::Dialogs::show(this, sales::msg::PriceListNoDiscountPrinted);
}

// ---- The HTML print ----

void TFmEditlpriceform::PMN_P_ZDY_HtmlClick() {
    // A page of the list is a print like the panel's: the same right guards it.
    if (!dm().HasRight(Rights, RecordSession::PrintRight, 0, this)) return;
    const std::optional<QString> page = FillPriceListHtml();
    if (!page || page->isEmpty()) return;
    htmlPrint.writeAndOpen(QStringLiteral("aj01.htm"), *page, this);
}

std::optional<QString> TFmEditlpriceform::FillPriceListHtml() {
    const std::optional<QString> page = htmlPrint.readTemplate(QStringLiteral("jgb01"), this);
    if (!page) return std::nullopt;
    ui::BusyCursor busy;
    // The list's own row: its lines come from the grid, as the user sees them.
    TClientQuery q(dm().recordServices().pool);
    q.SQL = QStringLiteral("SELECT * FROM tlpriceform WHERE iID=:aiID");
    q.param(u"aiID") = session().id();
    // The unfilled template is still written and opened, so the user sees what failed to fill.
    if (!q.tryOpen(sales::msg::PriceListPrintReadFailed, this)) return page;

    HtmlTemplatePrinter::Values values;
    // A new list has no row yet: its header placeholders stay as they are.
    if (!q.Eof())
        for (const PriceListHtmlField& f : PriceListHtmlFields) {
            const ClientField v = q.field(QString::fromLatin1(f.column));
            const QString html = HtmlTemplatePrinter::html(f.kind, v);
            values.append({QString::fromUtf8(f.placeholder), html});
        }
    values.append({QStringLiteral("[总额]"), FramEditSelPro1->GetSummaryValue(2)});
    values.append({QStringLiteral("[总数]"), FramEditSelPro1->GetSummaryValue(4)});
    values.append({QStringLiteral("[折后总额]"), FramEditSelPro1->GetSummaryValue(3)});
    Lbl_PrintCount->setText(dm().ShowProductLinesInListView(*FramEditSelPro1, *LV_Print, 0, -1));
    const QString english = TDM::ListViewToHtml(*LV_Print, 0, true);
    values.append({QStringLiteral("[产品明细]"), TDM::ListViewToHtml(*LV_Print, 0, false)});
    values.append({QStringLiteral("[PRODUCTLIST]"), english});
    values.append({QStringLiteral("[PRODUCT LIST]"), english});
    return HtmlTemplatePrinter::fill(*page, values);
}

// ---- The title and the fax header ----

bool TFmEditlpriceform::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Lbl_Title && event->type() == QEvent::MouseButtonDblClick) {
        Lbl_TitleDblClick();
        return true;
    }
    return RecordForm::eventFilter(watched, event);
}

void TFmEditlpriceform::Lbl_TitleDblClick() {
    std::optional<QString> answer;
    if (askTitle) {
        answer = askTitle(PriceListDefaultTitle);
    } else {
        bool ok = false;
        const QString typed = QInputDialog::getText(this, QStringLiteral("编辑"), QStringLiteral(" "),
                                                    QLineEdit::Normal, PriceListDefaultTitle, &ok);
        if (ok) answer = typed;
    }
    const QString title = answer.value_or(QString()).trimmed();
    if (title.isEmpty()) return;
    dm().WriteRegString(QStringLiteral("qdjgb_title"), title);
    Lbl_Title->setText(title);
}

void TFmEditlpriceform::CHB_ShowFaxTClick(bool ticked) {
    if (ticked) {
        Edt_FaxcFrom->setText(dm().ReadRegString(PriceListFaxSender));
        Edt_FaxTo->show();
        Edt_FaxcFrom->show();
        if (Edt_FaxTo->text().trimmed().isEmpty()) Edt_FaxTo->setText(QStringLiteral("[传真给]："));
        if (Edt_FaxcFrom->text().trimmed().isEmpty()) Edt_FaxcFrom->setText(QStringLiteral("[传真来自]："));
        return;
    }
    Edt_FaxTo->hide();
    Edt_FaxcFrom->hide();
    // Kept as it stands, also when emptied.
    dm().WriteRegString(PriceListFaxSender, Edt_FaxcFrom->text().trimmed());
    Edt_FaxTo->clear();
    Edt_FaxcFrom->clear();
}
