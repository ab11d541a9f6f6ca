// The service order's print menu: the panel as it stands, and the saved order through the user's
// HTML template.
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>

#include "busycursor.h"
#include "dm/tdm.h"
#include "query/clientfield.h"
#include "query/numbers.h"
#include "query/tclientquery.h"
#include "record/printpanellayout.h"
#include "servicemessages.h"
#include "tfmeditserforcust.h"

namespace {

// Width of the printed remarks list.
constexpr int RemarksWidth = 570;
const QString RemarksCaption = QStringLiteral("内容：");

enum class OrderValue { Text, Date, DateTime, Money };

struct OrderPlaceholder {
    const char* placeholder;
    const char* column;
    OrderValue kind;
};

// In the order they are filled; the five items and their fees follow, then the memo.
constexpr OrderPlaceholder OrderPlaceholders[] = {
    {"[编号]", "sNo", OrderValue::Text},
    {"[受理方式]", "sAskType", OrderValue::Text},
    {"[受理时间]", "dDate", OrderValue::Date},
    {"[主题]", "sName", OrderValue::Text},
    {"[受理人]", "sEmAgent", OrderValue::Text},
    {"[客户单位]", "sCompanyCus", OrderValue::Text},
    {"[姓名]", "sLmCus", OrderValue::Text},
    {"[电话]", "sPhoneCus", OrderValue::Text},
    {"[预约时间]", "dBook", OrderValue::DateTime},
    {"[预约方式]", "sBookType", OrderValue::Text},
    {"[服务人员]", "sSerLM", OrderValue::Text},
    {"[预约地点]", "sBookAddr", OrderValue::Text},
    {"[服务方式]", "sermode", OrderValue::Text},
    {"[费用]", "fSerMoney", OrderValue::Money},
    {"[客户评分]", "sCusevalu", OrderValue::Text},
    {"[开始时间]", "dBegdate", OrderValue::DateTime},
    {"[结束时间]", "dEnddate", OrderValue::DateTime},
};

QString orderHtml(const ClientField& v, OrderValue kind) {
    switch (kind) {
        case OrderValue::Text:
            return HtmlTemplatePrinter::text(v.asString());
        case OrderValue::Date:
            return HtmlTemplatePrinter::date(v.asDateTime());
        case OrderValue::DateTime:
            return HtmlTemplatePrinter::dateTime(v.asDateTime());
        case OrderValue::Money:
            return numbers::formatFixed(v.asFloat(), 2);
    }
    return QString();
}

}  // namespace

void TFmEditserforcust::makePrintMenu() {
    disconnect(Sbtn_Print, &QPushButton::clicked, this, &RecordForm::Print);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmEditserforcust::Sbtn_PrintMouseUp);
    PMN_Print = new QMenu(Sbtn_Print);
    PMN_Print->setObjectName(QStringLiteral("PMN_Print"));
    PMN_P_Print = PMN_Print->addAction(QStringLiteral("直接打印"));
    PMN_P_Print->setObjectName(QStringLiteral("PMN_P_Print"));
    connect(PMN_P_Print, &QAction::triggered, this, &TFmEditserforcust::PMN_P_PrintClick);
    PMN_P_ZDY_Html01 = PMN_Print->addAction(QStringLiteral("自定义打印(Htm格式)"));
    PMN_P_ZDY_Html01->setObjectName(QStringLiteral("PMN_P_ZDY_Html01"));
    connect(PMN_P_ZDY_Html01, &QAction::triggered, this, &TFmEditserforcust::PMN_P_ZDY_Html01Click);

    LV_Print = new QTreeWidget(Pnl_Print);
    LV_Print->setObjectName(QStringLiteral("LV_Print"));
    LV_Print->setColumnCount(1);
    LV_Print->setHeaderLabels({QStringLiteral("备注说明：")});
    LV_Print->setRootIsDecorated(false);
    LV_Print->setWordWrap(true);
    LV_Print->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LV_Print->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LV_Print->setFixedWidth(RemarksWidth + 2 * LV_Print->frameWidth());
    LV_Print->setColumnWidth(0, RemarksWidth);
    new QTreeWidgetItem(LV_Print, {RemarksCaption});
    LV_Print->hide();
}

void TFmEditserforcust::Sbtn_PrintMouseUp() {
    PMN_Print->popup(Sbtn_Print->mapToGlobal(QPoint(0, Sbtn_Print->height())));
}

// --- The panel ---

void TFmEditserforcust::PMN_P_PrintClick() {
    if (!dm().HasRight(open().Rights, RecordSession::PrintRight, 0, this)) return;
    ui::BusyCursor busy;
    // A4 portrait, 3.8 mm margins, neither page header nor footer.
    printPage = PanelPage{.size = {2100, 2970}, .margin = 38, .footer = false};
    if (LV_Print->topLevelItemCount() == 0) {
        // A new order's first print leaves room to write by hand.
        QString blank;
        for (int line = 0; line < 6; ++line) blank += QString(11, u' ') + u'\n';
        new QTreeWidgetItem(LV_Print, {blank});
    } else {
        // A row for each line the memo wraps into on paper, so a memo longer than a sheet goes on
        // onto the next one between two lines.
        printpanel::fillWithLines(*LV_Print, editor<QPlainTextEdit>(u"sMemo")->toPlainText(),
                                  paperFont(LV_Print->font()));
    }
    const QRect geometry = Pnl_Print->geometry();
    LV_Print->show();
    const int rows = LV_Print->topLevelItemCount();
    int height = LV_Print->header()->sizeHint().height() + 2 * LV_Print->frameWidth() + 2;
    for (int row = 0; row < rows; ++row)
        height += LV_Print->visualItemRect(LV_Print->topLevelItem(row)).height();
    LV_Print->setFixedHeight(height);
    fitPanelForPrint();
    QPrinter printer(QPrinter::HighResolution);
    // The preview's own layout may move the panel: it is fitted again before each painting.
    previewPrint(printer, printPage, [this] { fitPanelForPrint(); });
    LV_Print->hide();
    Pnl_Print->setGeometry(geometry);
    if (QLayout* own = layout()) own->invalidate();
    LV_Print->clear();
    new QTreeWidgetItem(LV_Print, {RemarksCaption});
}

void TFmEditserforcust::fitPanelForPrint() {
    QLayout* panel = Pnl_Print->layout();
    panel->invalidate();
    panel->activate();
    const int width = Pnl_Print->width();
    const int height =
        panel->hasHeightForWidth() ? panel->totalHeightForWidth(width) : panel->totalSizeHint().height();
    Pnl_Print->resize(width, qMax(height, panel->totalMinimumSize().height()));
}

// --- The HTML page ---

void TFmEditserforcust::PMN_P_ZDY_Html01Click() {
    // The page shows the order as much as the panel does: the same right guards it.
    if (!dm().HasRight(open().Rights, RecordSession::PrintRight, 0, this)) return;
    const std::optional<QString> page = htmlPrint.readTemplate(QStringLiteral("fwd01"), this);
    if (!page) return;
    const QString filled = FillPrintTemplate(*page);
    if (filled.trimmed().isEmpty()) return;
    htmlPrint.writeAndOpen(QStringLiteral("af01.htm"), filled, this);
}

QString TFmEditserforcust::FillPrintTemplate(const QString& page) {
    ui::BusyCursor busy;
    TClientQuery q(dm().recordServices().pool);
    q.SQL = QStringLiteral("SELECT * FROM tlserforcust WHERE iID=:aiID");
    q.param(u"aiID") = session().id();
    // The unfilled template is still written and opened, so the user sees what failed to fill.
    if (!q.tryOpen(service::msg::ServicePrintReadFailed, this)) return page;
    HtmlTemplatePrinter::Values values;
    // An order never saved has no row: its placeholders stay as they are.
    if (!q.Eof()) {
        for (const OrderPlaceholder& p : OrderPlaceholders)
            values.append({QString::fromUtf8(p.placeholder),
                           orderHtml(q.field(QString::fromLatin1(p.column)), p.kind)});
        for (int row = 1; row <= Items; ++row) {
            values.append({QStringLiteral("[服务项目%1]").arg(row),
                           orderHtml(q.field(QStringLiteral("sItem0%1").arg(row)), OrderValue::Text)});
            values.append({QStringLiteral("[费用%1]").arg(row),
                           orderHtml(q.field(QStringLiteral("fItem0%1").arg(row)), OrderValue::Money)});
        }
        values.append(
            {QStringLiteral("[备注说明]"), HtmlTemplatePrinter::memo(q.field(u"sMemo").asString())});
    }
    q.Close();
    // The total as the form shows it, saved or not.
    values.append({QStringLiteral("[金额大写]"), HtmlTemplatePrinter::text(line(u"fSerMoney")->text())});
    return HtmlTemplatePrinter::fill(page, values);
}
