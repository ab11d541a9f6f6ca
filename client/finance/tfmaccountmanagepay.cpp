// The finance window's page "呈批费用": the approval documents waiting for their money, paid as
// expense records through the other income and expense form and marked paid out once the done
// expenses recorded against a document reach its approved amount, or by hand.
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "approvedexpenses.h"
#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "financefigures.h"
#include "financewindowmessages.h"
#include "formwidgets.h"
#include "lists/listsorting.h"
#include "media/sharedimages.h"
#include "readabletext.h"
#include "tfmaccountmanage.h"

namespace {

struct DisbursementColumn {
    const char* caption;
    int width;
    ListSorting::SortKind kind;
};

// The approved amount sorts as a number and the two dates as dates; the rest as the lists' text.
constexpr DisbursementColumn DisbursementColumns[] = {
    {"呈批编号", 145, ListSorting::SortKind::Text},  {"拨款状态", 68, ListSorting::SortKind::Text},
    {"呈批日期", 90, ListSorting::SortKind::Date},   {"呈批主题", 168, ListSorting::SortKind::Text},
    {"呈批人", 78, ListSorting::SortKind::Text},     {"初审人", 78, ListSorting::SortKind::Text},
    {"初审结果", 68, ListSorting::SortKind::Text},   {"终审人", 78, ListSorting::SortKind::Text},
    {"终审结果", 68, ListSorting::SortKind::Text},   {"终审日期", 90, ListSorting::SortKind::Date},
    {"批准金额", 90, ListSorting::SortKind::Number}, {"备注说明", 210, ListSorting::SortKind::Text},
};

constexpr int DocumentPicture = 125, PaidPicture = 24, TotalsPicture = 143;
constexpr qint64 TotalsRow = -1;

qint64 rowId(const QTreeWidgetItem& item) {
    return item.data(0, Qt::UserRole).toLongLong();
}

}  // namespace

void TFmaccountmanage::buildDisbursement() {
    auto* page = new QVBoxLayout(TabSheet_Disburse);
    page->setContentsMargins(8, 6, 8, 6);
    Lbl_FYCP_Title =
        FormWidgets::label("Lbl_FYCP_Title", "           其他收支-呈批费用拨款管理", TabSheet_Disburse);
    QFont title = Lbl_FYCP_Title->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 3);
    Lbl_FYCP_Title->setFont(title);
    auto* actions = new QHBoxLayout;
    SBtn_FYCP_Pay = FormWidgets::button("SBtn_FYCP_Pay", "支付拨款", TabSheet_Disburse);
    SBtn_FYCP_Complete = FormWidgets::button("SBtn_FYCP_Complete", "确认拨款完毕", TabSheet_Disburse);
    Lbl_CPFY_CZ_hit = FormWidgets::label("Lbl_CPFY_CZ_hit", "操作成功！", TabSheet_Disburse);
    Lbl_CPFY_CZ_hit->setStyleSheet(QStringLiteral("color:red;font-weight:bold;"));
    Lbl_CPFY_CZ_hit->hide();
    actions->addWidget(Lbl_FYCP_Title);
    actions->addStretch(1);
    actions->addWidget(Lbl_CPFY_CZ_hit);
    actions->addWidget(SBtn_FYCP_Pay);
    actions->addWidget(SBtn_FYCP_Complete);
    page->addLayout(actions);
    LV_FYCP = FormWidgets::reportList("LV_FYCP", DisbursementColumns, TabSheet_Disburse);
    LV_FYCP->header()->setSectionsClickable(true);
    page->addWidget(LV_FYCP, 1);

    PM_FYCP_Complete = new QMenu(this);
    PM_FYCP_Complete->setObjectName(QStringLiteral("PM_FYCP_Complete"));
    PMN_FYCP_Confirm = PM_FYCP_Complete->addAction(QString::fromUtf8("确定"));
    PMN_FYCP_Confirm->setObjectName(QStringLiteral("PMN_FYCP_Confirm"));
    PMN_FYCP_GiveUp = PM_FYCP_Complete->addAction(QString::fromUtf8("放弃"));
    PMN_FYCP_GiveUp->setObjectName(QStringLiteral("PMN_FYCP_GiveUp"));

    connect(SBtn_FYCP_Pay, &QPushButton::clicked, this, [this] { PayDisbursement(); });
    connect(LV_FYCP, &QTreeWidget::itemDoubleClicked, this, [this] { PayDisbursement(); });
    // The menu pops up under the button's lower left corner when the mouse is released on it.
    connect(SBtn_FYCP_Complete, &QPushButton::released, this, [this] {
        PM_FYCP_Complete->popup(SBtn_FYCP_Complete->mapToGlobal(QPoint(0, SBtn_FYCP_Complete->height())));
    });
    connect(PMN_FYCP_Confirm, &QAction::triggered, this, [this] { ConfirmDisbursement(); });
    connect(LV_FYCP, &QTreeWidget::itemSelectionChanged, this, [this] { disbursementSelected(); });
    connect(LV_FYCP->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortDisbursements(c); });
    connect(PCtrl_main, &QTabWidget::currentChanged, this, [this] { Lbl_CPFY_CZ_hit->hide(); });
}

void TFmaccountmanage::ShowDisbursement() {
    PCtrl_main->setCurrentIndex(DisbursementPage);
    Sbtn_Close->hide();
    SBtn_Refresh->show();
    Sbtn_Back->show();
    if (LV_FYCP->topLevelItemCount() == 0) LoadDisbursements();
}

void TFmaccountmanage::BackToOverview() {
    PCtrl_main->setCurrentIndex(OverviewPage);
    SBtn_Refresh->show();
    Sbtn_Close->show();
    Sbtn_Back->hide();
}

bool TFmaccountmanage::LoadDisbursements() {
    ui::BusyCursor busy;
    const auto documents = approvedexpenses::loadWaiting(m_dm.dmNormal().pool(), this);
    if (!documents) return false;
    LV_FYCP->clear();
    for (const approvedexpenses::Document& d : *documents) {
        auto* item = new QTreeWidgetItem(QStringList{
            d.number, d.state, d.date, d.subject, d.applicant, d.firstReviewer, d.firstResult,
            d.finalReviewer, d.finalResult, d.finalDate, financefigures::money(d.approved), d.memo});
        item->setData(0, Qt::UserRole, d.id);
        SharedImages::setImages(*item, DocumentPicture, DocumentPicture);
        LV_FYCP->addTopLevelItem(item);
    }
    appendDisbursementTotals();
    paintDisbursementRows();
    disbursementSelected();
    return true;
}

void TFmaccountmanage::appendDisbursementTotals() {
    double approved = 0;
    const int count = LV_FYCP->topLevelItemCount();
    for (int i = 0; i < count; ++i) approved += LV_FYCP->topLevelItem(i)->text(PayApproved).toDouble();
    QStringList cells;
    for (int c = 0; c < PayColumnCount; ++c) cells << QString();
    cells[PayFinalDate] = QStringLiteral("合计:") + QString::number(count) + QStringLiteral("笔");
    cells[PayApproved] = financefigures::money(approved);
    auto* totals = new QTreeWidgetItem(cells);
    totals->setData(0, Qt::UserRole, TotalsRow);
    SharedImages::setImages(*totals, TotalsPicture, TotalsPicture);
    LV_FYCP->addTopLevelItem(totals);
}

void TFmaccountmanage::paintDisbursementRows() {
    const QColor blue(225, 240, 255);
    for (int i = 0; i < LV_FYCP->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LV_FYCP->topLevelItem(i);
        const bool totals = rowId(*item) == TotalsRow;
        const bool paid = item->text(PayState) == QString::fromUtf8(approvedexpenses::ShownPaid);
        QFont font = LV_FYCP->font();
        font.setBold(totals);
        for (int c = 0; c < PayColumnCount; ++c) {
            item->setBackground(c, i % 2 == 1 ? QBrush(blue) : QBrush(Qt::white));
            item->setForeground(c, totals ? QBrush(ui::readableRed())
                                   : paid ? QBrush(Qt::gray)
                                          : QBrush(Qt::black));
            item->setFont(c, font);
        }
    }
}

QTreeWidgetItem* TFmaccountmanage::selectedDocument() const {
    const QList<QTreeWidgetItem*> selected = LV_FYCP->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TFmaccountmanage::disbursementSelected() {
    const QTreeWidgetItem* item = selectedDocument();
    SBtn_FYCP_Pay->setEnabled(item && item->text(PayState) == QString::fromUtf8(approvedexpenses::Waiting));
    Lbl_CPFY_CZ_hit->hide();
}

void TFmaccountmanage::setDocumentState(QTreeWidgetItem& item, const char* state) {
    item.setText(PayState, QString::fromUtf8(state));
    SharedImages::setImages(item, PaidPicture, PaidPicture);
    paintDisbursementRows();
    // A marked document is paid no more.
    SBtn_FYCP_Pay->setEnabled(false);
    Lbl_CPFY_CZ_hit->show();
}

void TFmaccountmanage::PayDisbursement() {
    if (!mayAddOtherMoney()) return;
    if (!SBtn_FYCP_Pay->isEnabled()) return;
    QTreeWidgetItem* item = selectedDocument();
    if (!item || rowId(*item) == TotalsRow) {
        ui::Dialogs::show(this, finance::msg::DisburseNoDocument);
        return;
    }
    if (item->text(PayState) == QString::fromUtf8(approvedexpenses::ShownPaid)) {
        ui::Dialogs::show(this, finance::msg::DisburseAlreadyPaid);
        return;
    }
    const qint64 id = rowId(*item);
    const QString number = item->text(PayNumber);
    const double approved = item->text(PayApproved).toDouble();
    ConnectionPool& pool = m_dm.dmNormal().pool();
    // A failed read stops here: taking it for 0 would propose the whole amount once more.
    const std::optional<double> paid = approvedexpenses::paidSoFar(pool, number, this);
    if (!paid) return;
    const QMap<QString, QString> presets{
        {QStringLiteral("Edt_fexmoney"),
         financefigures::money(approvedexpenses::stillToPay(approved, *paid))},
        {QStringLiteral("Cbb_sMemo"),
         approvedexpenses::expenseMemo(item->text(PayApplicant), number, item->text(PaySubject))},
        {QStringLiteral("Edit_sReserve1"), number},
    };
    // The full mask only narrows: the record opener grants what the group has of 6031.
    runOtherMoney(false, QString(25, u'1'), presets);

    // Saved or not, the document is marked once its done expenses reach the approved amount.
    const std::optional<double> now = approvedexpenses::paidSoFar(pool, number, this);
    if (!now || !approvedexpenses::fullyPaid(approved, *now)) return;
    if (!approvedexpenses::markPaidOut(pool, id, this)) return;
    setDocumentState(*item, approvedexpenses::ShownPaid);
}

void TFmaccountmanage::ConfirmDisbursement() {
    QTreeWidgetItem* item = selectedDocument();
    // The totals row is no document to mark.
    if (!item || rowId(*item) == TotalsRow) {
        ui::Dialogs::show(this, finance::msg::DisburseNothingToConfirm);
        return;
    }
    if (!approvedexpenses::markPaidOut(m_dm.dmNormal().pool(), rowId(*item), this)) return;
    setDocumentState(*item, approvedexpenses::PaidOut);
}

void TFmaccountmanage::SortDisbursements(int column) {
    if (column < 0 || column >= PayColumnCount) return;
    // The totals row leaves before the sort and comes back after it when documents remain to sum.
    if (LV_FYCP->topLevelItemCount() > 1) delete LV_FYCP->takeTopLevelItem(LV_FYCP->topLevelItemCount() - 1);
    m_ascending = !m_ascending;
    m_sortColumn = column;
    const ListSorting::SortKind kind = DisbursementColumns[column].kind;
    QList<QTreeWidgetItem*> items = LV_FYCP->invisibleRootItem()->takeChildren();
    std::stable_sort(items.begin(), items.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return (kind == ListSorting::SortKind::Text
                    ? ListSorting::ListViewCompare(column, m_ascending, *a, *b)
                    : ListSorting::ListViewCompare(column, m_ascending, kind, *a, *b)) < 0;
    });
    LV_FYCP->addTopLevelItems(items);
    if (LV_FYCP->topLevelItemCount() > 1) appendDisbursementTotals();
    paintDisbursementRows();
}
