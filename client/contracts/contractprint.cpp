#include "contractprint.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <tuple>

#include "busycursor.h"
#include "contractclauses.h"
#include "contractprintmessages.h"
#include "dm/printtextwriter.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "gbk.h"
#include "lineframe/productlistprint.h"
#include "lineframe/tframeditselpro.h"
#include "lines/clauselinesmodel.h"
#include "lines/fixedcolumns.h"
#include "lines/linegridmodel.h"
#include "query/clientfield.h"
#include "query/numbers.h"
#include "query/tclientquery.h"
#include "record/printpanellayout.h"
#include "sheets/sheetexport.h"
#include "tfmedittjcon.h"

namespace {

constexpr int PrintClausesTab = 1;
constexpr int PrintProductsTab = 2;

// The party fields of tab 甲乙方 and their twins on the printed panel, with their captions.
struct PartyTwin {
    const char* caption;
    const char* source;
    const char* twin;
};
constexpr PartyTwin PartyTwins[] = {
    {"甲方：", "Edt_sConCompany", "Edt_sConCompany1"},
    {"乙方：", "Edt_sServiceCompany", "Edt_sServiceCompany1"},
    {"地址：", "Edt_sConCompAddr", "Edt_sConCompAddr1"},
    {"地址：", "Edt_sSerCompAddr", "Edt_sSerCompAddr1"},
    {"电话：", "Edt_sConCompPho", "Edt_sConCompPho1"},
    {"电话：", "Edt_sSerCompPho", "Edt_sSerCompPho1"},
    {"传真：", "Edt_sConCompFax", "Edt_sConCompFax1"},
    {"传真：", "Edt_sSerCompFax", "Edt_sSerCompFax1"},
    {"开户行：", "Edt_sBankNameJF", "Edt_sBankNameJF1"},
    {"开户行：", "Edt_sBankNameYF", "Edt_sBankNameYF1"},
    {"账号：", "Edt_sBankNoJF", "Edt_sBankNoJF1"},
    {"账号：", "Edt_sBankNoYF", "Edt_sBankNoYF1"},
    {"税号：", "EDt_sTaxNoJF", "EDt_sTaxNoJF1"},
    {"税号：", "Edt_sTaxNoYF", "Edt_sTaxNoYF1"},
    {"代表：", "Edt_sConsignRepresent", "Edt_sConsignRepresent1"},
    {"代表：", "Edt_sServiceRepresent", "Edt_sServiceRepresent1"},
    {"签订日期：", "DTP_dConSignDate", "DTP_dConSignDate1"},
    {"签订日期：", "DTP_dServiceSignDate", "DTP_dServiceSignDate1"},
};

// The placeholders the saved contract fills, with the columns and how each shows.
struct ContractPlaceholder {
    const char* placeholder;
    const char16_t* column;
    HtmlTemplatePrinter::Shown shown = HtmlTemplatePrinter::Shown::Text;
};
constexpr ContractPlaceholder ContractPlaceholders[] = {
    {"[合同编号]", u"sNo"},
    {"[合同名称]", u"sName"},
    {"[签订地点]", u"sSignAddress"},
    {"[合同金额]", u"fMoney", HtmlTemplatePrinter::Shown::Money},
    {"[金额大写]", u"sBigMoney"},
    {"[付款期限]", u"dpaymonylim", HtmlTemplatePrinter::Shown::Date},
    {"[支付方式]", u"sPayWay"},
    {"[开始日期]", u"dBeginDate", HtmlTemplatePrinter::Shown::Date},
    {"[结束日期]", u"dEndDate", HtmlTemplatePrinter::Shown::Date},
    {"[甲方]", u"sConCompany"},
    {"[甲方电话]", u"sConCompPho"},
    {"[甲方传真]", u"sConCompFax"},
    {"[甲方地址]", u"sConCompAddr"},
    {"[甲方开户行]", u"sBankNameJF"},
    {"[甲方账号]", u"sBankNoJF"},
    {"[甲方税号]", u"sTaxNoJF"},
    {"[甲方代表]", u"sConsignRepresent"},
    {"[甲方签订日期]", u"dConSignDate", HtmlTemplatePrinter::Shown::Date},
    {"[乙方]", u"sServiceCompany"},
    {"[乙方电话]", u"sSerCompPho"},
    {"[乙方传真]", u"sSerCompFax"},
    {"[乙方地址]", u"sSerCompAddr"},
    {"[乙方开户行]", u"sBankNameYF"},
    {"[乙方账号]", u"sBankNoYF"},
    {"[乙方税号]", u"sTaxNoYF"},
    {"[乙方代表]", u"sServiceRepresent"},
    {"[乙方签订日期]", u"dServiceSignDate", HtmlTemplatePrinter::Shown::Date},
    {"[备注]", u"sMemo", HtmlTemplatePrinter::Shown::Memo},
};

bool isDiscountCaption(const QString& caption) {
    return caption == u"折扣单价" || caption == u"采购折扣价" || caption == u"折后总额";
}

QString printBlanks(int n) {
    return n > 0 ? QString(n, u' ') : QString();
}

}  // namespace

ContractPrint::ContractPrint(TFmEdittjCon& form, TDM& dm)
    : QObject(&form), htmlPrint(dm), m_form(form), m_dm(dm) {
    PMN_Print = new QMenu(&form);
    PMN_Print->setObjectName(QStringLiteral("PMN_Print"));
    auto item = [this](QMenu* menu, const char* name, const char* caption, auto handler) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    PMN_P_ZDY_Html01 =
        item(PMN_Print, "PMN_P_ZDY_Html01", "自定义打印_条款带序号(Htm格式).", [this] { HtmlClick(true); });
    PMN_P_ZDY_Html02 = item(PMN_Print, "PMN_P_ZDY_Html02", "自定义打印_条款不带序号(Htm格式).",
                            [this] { HtmlClick(false); });
    PMN_Print->addSeparator();
    PMN_P_ConToExcel = PMN_Print->addMenu(QStringLiteral("打印(节约模式)并可导为Excel(多页将分工作表)"));
    PMN_P_ConToExcel->setObjectName(QStringLiteral("PMN_P_ConToExcel"));
    PMN_P_ConToExcelFont9 =
        item(PMN_P_ConToExcel, "PMN_P_ConToExcelFont9", "按小5号字打印", [this] { TextPrintClick(9); });
    N51 = item(PMN_P_ConToExcel, "N51", "按5号字打印", [this] { TextPrintClick(10); });
    PMN_P_ConListAndPro = PMN_Print->addMenu(QStringLiteral("打印合同信息条款产品"));
    PMN_P_ConListAndPro->setObjectName(QStringLiteral("PMN_P_ConListAndPro"));
    N2 = item(PMN_P_ConListAndPro, "N2", "不带表格线", [this] { WholeContractClick(1); });
    N1 = item(PMN_P_ConListAndPro, "N1", "带表格线", [this] { WholeContractClick(0); });
    PMN_P_ConList =
        item(PMN_Print, "PMN_P_ConList", "打印合同信息和条款.", &ContractPrint::PMN_P_ConListClick);
    PMN_P_ConPro = item(PMN_Print, "PMN_P_ConPro", "打印合同信息和产品.", &ContractPrint::PMN_P_ConProClick);
    PMN_P_ConToText = item(PMN_Print, "PMN_P_ConToText", "打印导为文本(可自由编辑或另存)",
                           &ContractPrint::PMN_P_ConToTextClick);
    PMN_Print->addSeparator();
    N6 = item(PMN_Print, "N6", "单独打印合同条款.", &ContractPrint::N6Click);
    // Kept in the menu where users look for them; they print nothing of their own.
    N7 = item(PMN_Print, "N7", "单独打印合同产品", [] {});
    N12 = item(PMN_Print, "N12", "单独打印合同进展", [] {});
    N13 = item(PMN_Print, "N13", "单独打印合同变更", [] {});
    N14 = item(PMN_Print, "N14", "单独打印合同结算", [] {});
    PMN_Print->addSeparator();
    PMN_P_NametoDD =
        item(PMN_Print, "PMN_P_NametoDD", "临时将[合同]改为[订单]", &ContractPrint::PMN_P_NametoDDClick);
    PMN_P_NametoXY =
        item(PMN_Print, "PMN_P_NametoXY", "临时将[合同]改为[协议]", &ContractPrint::PMN_P_NametoXYClick);

    // What only the paper shows: the number, the parties' twins, the heading, the list and totals.
    QWidget* panel = form.Pnl_Print;
    form.Lbl_sNo->setText(QStringLiteral("合同编号："));
    Lbl_fMoney = panel->findChild<QLabel*>(QStringLiteral("Lbl_fMoney"));
    Lbl_PrintNo = FormWidgets::label("Lbl_PrintNo", "", panel);
    Pnl_PrintParties = new QWidget(panel);
    Pnl_PrintParties->setObjectName(QStringLiteral("Pnl_PrintParties"));
    auto* parties = new QGridLayout(Pnl_PrintParties);
    parties->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < int(std::size(PartyTwins)); ++i) {
        const PartyTwin& t = PartyTwins[i];
        parties->addWidget(new QLabel(QString::fromUtf8(t.caption), Pnl_PrintParties), i / 2, (i % 2) * 2);
        QLabel* twin = FormWidgets::label(t.twin, "", Pnl_PrintParties);
        // A company named "<b>A&B" prints as those characters, never as markup.
        twin->setTextFormat(Qt::PlainText);
        parties->addWidget(twin, i / 2, (i % 2) * 2 + 1);
    }
    const int signRow = int(std::size(PartyTwins)) / 2;
    parties->addWidget(FormWidgets::label("Lbl_SignA", "签字盖章：", Pnl_PrintParties), signRow, 0);
    parties->addWidget(FormWidgets::label("Lbl_SignB", "签字盖章：", Pnl_PrintParties), signRow, 2);
    parties->addWidget(FormWidgets::label("Lbl_PrintHeading", "合同相关", Pnl_PrintParties), signRow + 1, 0,
                       1, 4);
    parties->setColumnStretch(1, 1);
    parties->setColumnStretch(3, 1);
    LV_Print = FormWidgets::reportList("LV_Print", QStringList{QString()}, QList<int>{610}, panel);
    LV_Print->setRootIsDecorated(false);
    LV_Print->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LV_Print->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Shap_Procunt = new QFrame(panel);
    Shap_Procunt->setObjectName(QStringLiteral("Shap_Procunt"));
    Lbl_PrintCount = FormWidgets::label("Lbl_PrintCount", "合计信息", Shap_Procunt);
    auto* frame = new QVBoxLayout(Shap_Procunt);
    frame->setContentsMargins(4, 2, 4, 2);
    frame->addWidget(Lbl_PrintCount);
    drawFrame(false);
    Lbl_PrintNo->setTextFormat(Qt::PlainText);
    Lbl_PrintCount->setTextFormat(Qt::PlainText);
    if (auto* body = qobject_cast<QBoxLayout*>(panel->layout())) {
        body->insertWidget(0, Lbl_PrintNo);
        const int tabs = body->indexOf(form.PageContract_Edit);
        body->insertWidget(tabs + 1, Pnl_PrintParties);
        body->insertWidget(tabs + 2, LV_Print);
        body->insertWidget(tabs + 3, Shap_Procunt);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl_PrintNo, Pnl_PrintParties, LV_Print, Shap_Procunt})
        w->hide();

    // 打印 opens the menu under the button; the base's single print is not offered.
    disconnect(form.Sbtn_Print, &QPushButton::clicked, &form, nullptr);
    connect(form.Sbtn_Print, &QPushButton::clicked, this, &ContractPrint::showMenu);
}

void ContractPrint::prepareMenu() {
    const bool text = m_form.FramEditSelPro1->printsLinesAsText();
    PMN_P_ConToExcel->menuAction()->setVisible(text);
    PMN_P_ConListAndPro->menuAction()->setVisible(text);
}

void ContractPrint::showMenu() {
    prepareMenu();
    PMN_Print->popup(m_form.Sbtn_Print->mapToGlobal(QPoint(0, m_form.Sbtn_Print->height())));
}

bool ContractPrint::printRight() {
    return m_dm.HasRight(m_form.open().Rights, RecordSession::PrintRight, 0, &m_form);
}

bool ContractPrint::discountsPrinted() const {
    return m_form.FramEditSelPro1->discountsPrinted(m_form.DiscountPricesPrinted);
}

QString ContractPrint::pad(const QString& text, int bytes) {
    return text + printBlanks(bytes - gbk::byteLength(text));
}

QString ContractPrint::shownDate(QStringView column) const {
    const QVariant v = m_form.value(column);
    const QDateTime at = v.toDateTime();
    return at.isValid() && at.date() > QDate(1900, 1, 1) ? at.toString(QStringLiteral("yyyy-MM-dd"))
                                                         : QString();
}

// ---- Panel prints ----

void ContractPrint::CopyPartiesToPrintPanel() {
    for (const PartyTwin& t : PartyTwins) {
        auto* twin = Pnl_PrintParties->findChild<QLabel*>(QString::fromLatin1(t.twin));
        QWidget* source = m_form.field(t.source);
        if (!twin) continue;
        if (auto* e = qobject_cast<QLineEdit*>(source))
            twin->setText(e->text());
        else if (auto* d = qobject_cast<QDateEdit*>(source))
            twin->setText(d->date() > d->minimumDate() ? d->date().toString(QStringLiteral("yyyy-MM-dd"))
                                                       : QString());
        else
            twin->clear();
    }
}

void ContractPrint::BuildClauseList() {
    LV_Print->clear();
    LV_Print->setColumnCount(2);
    LV_Print->setHeaderLabels({QStringLiteral("No"), QStringLiteral("相关条款")});
    LV_Print->setFixedWidth(610);
    LV_Print->setColumnWidth(0, 18 + 10);
    LV_Print->setColumnWidth(1, 610 - 20 - 10);
    const lines::ClauseLinesModel& clauses = *m_form.Clauses->model;
    QList<QTreeWidgetItem*> items;
    for (int r = 0; r < clauses.rowCount(); ++r)
        items << new QTreeWidgetItem(
            {clauses.text(r, lines::ClauseLinesModel::Seq), clauses.text(r, lines::ClauseLinesModel::Memo)});
    LV_Print->addTopLevelItems(items);
}

QStringList ContractPrint::lineRows(int mode, double* quantity, double* total, double* discounted) const {
    const TFramEditSelPro& frame = *m_form.FramEditSelPro1;
    const lines::LineGridModel& model = frame.model();
    const bool discounts = discountsPrinted();
    // The columns measured (the rule spans them all) and those printed.
    QList<int> measured;
    QList<bool> printed;
    for (const TFramEditSelPro::PrintColumn& c : frame.printColumns(isDiscountCaption)) {
        measured << c.column;
        printed << (discounts || !c.discount);
    }
    QList<QStringList> rows;
    QStringList headings;
    for (int c : measured) headings << model.headerData(c, Qt::Horizontal).toString().trimmed();
    rows << headings;
    const int quantityColumn = model.column(u"INUMBER");
    const int totalColumn = model.column(u"FTOTALPRICE");
    const int discountedColumn = model.column(u"FREALTOTALPRICE");
    for (int r = 0; r < model.rowCount(); ++r) {
        if (!model.row(r).isLine()) continue;
        QStringList cells;
        for (int c : measured) cells << model.displayText(r, c).trimmed();
        rows << cells;
        if (quantity && quantityColumn >= 0) *quantity += model.number(r, quantityColumn);
        if (total && totalColumn >= 0) *total += model.number(r, totalColumn);
        if (discounted && discountedColumn >= 0) *discounted += model.number(r, discountedColumn);
    }
    QList<int> widths(measured.size(), 0);
    for (const QStringList& cells : std::as_const(rows))
        for (int i = 0; i < cells.size(); ++i) widths[i] = qMax(widths[i], gbk::byteLength(cells.at(i)));
    QString rule;
    for (int w : std::as_const(widths)) rule += QString(w + 1, u'-');
    // The last printed cell of a row takes no bar after it.
    int lastPrinted = -1;
    for (int i = 0; i < printed.size(); ++i)
        if (printed.at(i)) lastPrinted = i;
    QStringList out;
    for (int r = 0; r < rows.size(); ++r) {
        if (mode == 1 && r <= 1) out << rule;
        QString text;
        for (int i = 0; i < rows.at(r).size(); ++i) {
            if (!printed.at(i)) continue;
            const QString& cell = rows.at(r).at(i);
            text += printBlanks(widths.at(i) - gbk::byteLength(cell) + 1) + cell;
            if (mode == 0 && i != lastPrinted) text += u'|';
        }
        out << text;
    }
    if (mode == 1) out << rule;
    return out;
}

QStringList ContractPrint::clauseTexts(bool numbered) const {
    const lines::ClauseLinesModel& clauses = *m_form.Clauses->model;
    QStringList out;
    for (int r = 0; r < clauses.rowCount(); ++r) {
        const QString text = clauses.text(r, lines::ClauseLinesModel::Memo);
        out << (numbered ? clauses.text(r, lines::ClauseLinesModel::Seq) + QStringLiteral("、") + text
                         : text);
    }
    return out;
}

void ContractPrint::fillOneColumn(const QStringList& rows, const QString& caption) {
    LV_Print->clear();
    LV_Print->setColumnCount(1);
    LV_Print->setHeaderLabels({caption});
    QList<QTreeWidgetItem*> items;
    for (const QString& row : rows) items << new QTreeWidgetItem(QStringList{row});
    LV_Print->addTopLevelItems(items);
    // A row of the lines is kept whole: the font steps down to the widest row, which wraps at the
    // smallest.
    ProductListPrint::fitColumns(*LV_Print, {610}, {true}, 610);
}

void ContractPrint::BuildLinesAndClausesList(int mode) {
    double quantity = 0, total = 0, discounted = 0;
    QStringList rows = lineRows(mode, &quantity, &total, &discounted);
    // Money keeps its cents; the quantity one decimal.
    QString totals = QStringLiteral("[合计信息]  总数：") +
                     numbers::formatFixed(quantity, QStringLiteral("0.0")) + QStringLiteral("  总额：") +
                     numbers::formatFixed(total, QStringLiteral("0.00"));
    if (discountsPrinted())
        totals += QStringLiteral("  折后总额：") + numbers::formatFixed(discounted, QStringLiteral("0.00"));
    rows << totals << QString() << QStringLiteral("-----[相关条款]-----");
    const lines::ClauseLinesModel& clauses = *m_form.Clauses->model;
    for (int r = 0; r < clauses.rowCount(); ++r) {
        rows << clauses.text(r, lines::ClauseLinesModel::Seq) + u'.' +
                    clauses.text(r, lines::ClauseLinesModel::Memo);
        if (mode == 1) rows << QString();
    }
    fillOneColumn(rows, QStringLiteral("-----[产品和条款]-----"));
}

QStringList ContractPrint::BuildTextLayout() {
    auto text = [this](const char16_t* column) {
        QWidget* w = m_form.editor(column);
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().trimmed();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().trimmed();
        return QString();
    };
    QStringList out;
    QString title = text(u"sName");
    if (title.isEmpty()) title = m_form.ContractKind();
    const int lead = (95 - gbk::byteLength(title)) / 2;
    out << (lead > 1 ? printBlanks(lead) + title : title) << QString() << QString();
    out << pad(QStringLiteral("合同编号：") + m_form.Edt_sNo->text().trimmed(), 27) +
               QStringLiteral("  有效期从：") + shownDate(u"dBeginDate") + QStringLiteral(" 至 ") +
               shownDate(u"dEndDate");
    out << pad(QStringLiteral("合同金额：") + text(u"fMoney"), 27) + QStringLiteral("  金额大写：") +
               text(u"sBigMoney");
    out << pad(QStringLiteral("付款期限：") + shownDate(u"dpaymonylim"), 27) + QStringLiteral("  ") +
               pad(QStringLiteral("支付方式：") + text(u"sPayWay"), 19) + QStringLiteral("    签订地点：") +
               text(u"sSignAddress");
    out << QString();
    const std::tuple<const char*, const char16_t*, const char16_t*> parties[] = {
        {"", u"sConCompany", u"sServiceCompany"},     {"地址：", u"sConCompAddr", u"sSerCompAddr"},
        {"电话：", u"sConCompPho", u"sSerCompPho"},   {"传真：", u"sConCompFax", u"sSerCompFax"},
        {"开户行：", u"sBankNameJF", u"sBankNameYF"}, {"账号：", u"sBankNoJF", u"sBankNoYF"},
        {"税号：", u"sTaxNoJF", u"sTaxNoYF"},
    };
    for (const auto& [caption, a, b] : parties) {
        const QString labelA = *caption ? QString::fromUtf8(caption) : QStringLiteral("甲方：");
        const QString labelB = *caption ? QString::fromUtf8(caption) : QStringLiteral("乙方：");
        out << pad(labelA + text(a), 50) + QStringLiteral("    ") + labelB + text(b);
    }
    out << QString() << QStringLiteral("-----[相关产品]-----");
    out << lineRows(1, nullptr, nullptr, nullptr);
    out << QString() << QString() << QStringLiteral("-----[相关条款]-----");
    const lines::ClauseLinesModel& clauses = *m_form.Clauses->model;
    for (int r = 0; r < clauses.rowCount(); ++r)
        out << clauses.text(r, lines::ClauseLinesModel::Seq) + u'.' +
                   clauses.text(r, lines::ClauseLinesModel::Memo)
            << QString();
    out << QString() << QStringLiteral("备注：\n") + m_form.CBB_sMemo->toPlainText() << QString();
    out << pad(QStringLiteral("甲方代表：") + text(u"sConsignRepresent"), 56) +
               QStringLiteral("  乙方代表：") + text(u"sServiceRepresent");
    out << pad(QStringLiteral("签订日期：") + shownDate(u"dConSignDate"), 56) +
               QStringLiteral("  签订日期：") + shownDate(u"dServiceSignDate");
    out << QString() << QString() << pad(QStringLiteral("签字盖章："), 56) + QStringLiteral("  签字盖章：");
    fillOneColumn(out, QString());
    return out;
}

void ContractPrint::printPanelWithList() {
    QWidget& panel = *m_form.Pnl_Print;
    const QRect geometry = panel.geometry();
    QList<QWidget*> hidden;
    QList<QWidget*> offPaper{m_form.PageContract_Edit, m_form.PCtrl_Botm, m_form.Lbl_Con_MlR,
                             m_form.CHB_NewAndConlit};
    for (const char* name : {"Box_Audit", "Box_AutoMsg"})
        offPaper << panel.findChild<QWidget*>(QLatin1String(name));
    for (QPushButton* b : panel.findChildren<QPushButton*>()) offPaper << b;
    printpanel::hide(offPaper, hidden);
    Lbl_PrintNo->setText(m_form.Lbl_sNo->text() + m_form.Edt_sNo->text().trimmed());
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl_PrintNo, Pnl_PrintParties, LV_Print}) w->show();
    // The frame is drawn under the list even around no totals, as on paper.
    Shap_Procunt->show();
    Lbl_PrintCount->setHidden(Lbl_PrintCount->text().isEmpty());
    Shap_Procunt->setMinimumHeight(Lbl_PrintCount->fontMetrics().height() + 6);
    printpanel::fitToList(*LV_Print, panel, 760);
    QPrinter printer(QPrinter::HighResolution);
    m_form.previewPrint(printer, RecordForm::PanelPage{.size = {2100, 2970}, .margin = 38, .footer = false});
    printpanel::restore(panel, geometry, hidden, {Lbl_PrintNo, Pnl_PrintParties, LV_Print, Shap_Procunt});
}

void ContractPrint::drawFrame(bool black) {
    Shap_Procunt->setProperty("pen", black ? QStringLiteral("black") : QStringLiteral("white"));
    Shap_Procunt->setStyleSheet(
        QStringLiteral("QFrame#Shap_Procunt { border: 1px solid %1; background: white; }")
            .arg(black ? QStringLiteral("black") : QStringLiteral("white")));
}

void ContractPrint::showTextPreview(const GridPrint::Table& table, const GridPrint::Options& options) {
    const std::function<void(QWidget*)> exportSheet = [this, table, options](QWidget*) {
        ExportPages(table, options);
    };
    if (runTextPreview)
        runTextPreview(table, options, exportSheet);
    else
        GridPrint::preview(table, options, false, &m_form, exportSheet);
}

bool ContractPrint::ExportPages(const GridPrint::Table& table, const GridPrint::Options& options) {
    QList<QList<QStringList>> pages;
    // A row that goes on over pages is on the sheet of the page it starts on.
    for (const auto& [first, count] : GridPrint::pageRows(table, options))
        if (count > 0) pages << table.rows.mid(first, count);
    QString name = m_form.line(u"sName")->text().trimmed();
    if (name.isEmpty()) name = m_form.ContractKind();
    return m_dm.dmNormal().sheetExport().exportPages(name, table.headers, table.widths, pages);
}

void ContractPrint::PMN_P_ConListClick() {
    if (!printRight()) return;
    if (m_form.PageContract_Edit->currentIndex() != PrintClausesTab)
        m_form.PageContract_Edit->setCurrentIndex(PrintClausesTab);
    CopyPartiesToPrintPanel();
    BuildClauseList();
    Lbl_PrintCount->clear();
    drawFrame(false);
    printPanelWithList();
}

void ContractPrint::PMN_P_ConProClick() {
    if (!printRight()) return;
    if (m_form.PageContract_Edit->currentIndex() != PrintProductsTab)
        m_form.PageContract_Edit->setCurrentIndex(PrintProductsTab);
    CopyPartiesToPrintPanel();
    Lbl_PrintCount->setText(
        m_dm.ShowProductLinesInListView(*m_form.FramEditSelPro1, *LV_Print, discountsPrinted() ? 1 : 0, 0));
    drawFrame(true);
    printPanelWithList();
}

void ContractPrint::WholeContractClick(int mode) {
    if (!printRight()) return;
    ui::BusyCursor busy;
    CopyPartiesToPrintPanel();
    BuildLinesAndClausesList(mode);
    Lbl_PrintCount->clear();
    drawFrame(false);
    printPanelWithList();
}

void ContractPrint::N6Click() {
    if (!printRight()) return;
    if (m_form.PageContract_Edit->currentIndex() != PrintClausesTab)
        m_form.PageContract_Edit->setCurrentIndex(PrintClausesTab);
    BuildClauseList();
    Lbl_PrintCount->clear();
    GridPrint::Table table = GridPrint::fromView(*LV_Print);
    GridPrint::Options options;
    options.marginMm = 3.8;
    options.pointSize = 10;
    options.gridLines = false;
    showTextPreview(table, options);
}

// ---- The text layout ----

void ContractPrint::TextPrintClick(int fontSize) {
    if (!printRight()) return;
    ui::BusyCursor busy;
    const QStringList rows = BuildTextLayout();
    Lbl_PrintCount->clear();
    GridPrint::Table table;
    table.headers << QString();
    table.widths << 700;
    for (const QString& row : rows) table.rows << QStringList{row};
    GridPrint::Options options;
    options.marginMm = 3.8;
    options.family = QStringLiteral("宋体");
    options.pointSize = fontSize;
    options.gridLines = false;
    options.footer.set(GridPrint::Part::Centre, QStringLiteral(" 第[_Rm_Page]页"));
    options.footer.family = QStringLiteral("宋体");
    options.footer.pointSize = 9;
    showTextPreview(table, options);
}

void ContractPrint::PMN_P_ConToTextClick() {
    // A text the user may print or save is a print like the others.
    if (!printRight()) return;
    ui::BusyCursor busy;
    const QStringList rows = BuildTextLayout();
    if (rows.isEmpty()) return;
    PrintTextWriter& window = m_dm.dmNormal().PrintText();
    window.setModuleCode(m_form.TableCode());
    window.clear();
    for (const QString& row : rows) window.appendLine(row);
    window.showText();
}

// ---- Relabelling ----

void ContractPrint::PMN_P_NametoDDClick() {
    m_form.Lbl_sNo->setText(QStringLiteral("订单编号："));
    if (Lbl_fMoney) Lbl_fMoney->setText(QStringLiteral("订单金额："));
}

void ContractPrint::PMN_P_NametoXYClick() {
    m_form.Lbl_sNo->setText(QStringLiteral("订单协议："));
    if (Lbl_fMoney) Lbl_fMoney->setText(QStringLiteral("订单协议："));
}

// ---- The HTML page ----

void ContractPrint::HtmlClick(bool numbered) {
    // A page of the contract is a print like the panel's: the same right guards it.
    if (!printRight()) return;
    if (m_form.PageContract_Edit->currentIndex() != PrintProductsTab)
        m_form.PageContract_Edit->setCurrentIndex(PrintProductsTab);
    const std::optional<QString> page = FillHtmlTemplate(numbered);
    if (!page || page->trimmed().isEmpty()) return;
    htmlPrint.writeAndOpen(m_form.sales() ? QStringLiteral("axh01.htm") : QStringLiteral("ach01.htm"), *page,
                           &m_form);
}

std::optional<QString> ContractPrint::FillHtmlTemplate(bool numbered) {
    std::optional<QString> page =
        htmlPrint.readTemplate(m_form.sales() ? QStringLiteral("xsht01") : QStringLiteral("cght01"), &m_form);
    if (!page) return std::nullopt;
    ui::BusyCursor busy;
    // The template's own placeholder title goes before anything is put in, so record text keeps it.
    page->remove(QStringLiteral("无标题文档"));
    // The contract as last saved; its lines and clauses as the grids hold them.
    TClientQuery q(m_dm.recordServices().pool);
    q.SQL = QStringLiteral("SELECT * FROM %1 WHERE iID=:aiID").arg(m_form.TableName());
    q.param(u"aiID") = m_form.session().id();
    // The unfilled template is still written and opened, so the user sees what failed to fill.
    if (!q.tryOpen(contracts::msg::ContractPrintReadFailed, &m_form)) return page;

    HtmlTemplatePrinter::Values values;
    if (!q.Eof())
        for (const ContractPlaceholder& p : ContractPlaceholders)
            if (q.hasField(p.column))
                values.append({QString::fromUtf8(p.placeholder),
                               HtmlTemplatePrinter::html(p.shown, q.field(p.column))});
    values.append(
        {QStringLiteral("[总数]"), HtmlTemplatePrinter::text(m_form.FramEditSelPro1->GetSummaryValue(4))});
    QStringList clauses = clauseTexts(numbered);
    for (QString& c : clauses) c = HtmlTemplatePrinter::text(c);
    values.append({QStringLiteral("[合同条款]"), clauses.join(QStringLiteral("<br />"))});
    const QString totals =
        m_dm.ShowProductLinesInListView(*m_form.FramEditSelPro1, *LV_Print, discountsPrinted() ? 1 : 0, -1);
    Lbl_PrintCount->setText(totals);
    values.append({QStringLiteral("[合计信息]"), HtmlTemplatePrinter::text(totals)});
    values.append({QStringLiteral("[产品明细]"), TDM::ListViewToHtml(*LV_Print, 0, false)});
    return HtmlTemplatePrinter::fill(*page, values);
}
