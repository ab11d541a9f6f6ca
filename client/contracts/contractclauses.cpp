#include "contractclauses.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <utility>

#include "busycursor.h"
#include "contractmessages.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "formwidgets.h"
#include "jetdate.h"
#include "lines/clauselinesmodel.h"
#include "query/clientbatch.h"
#include "query/queryfailure.h"
#include "query/recordids.h"
#include "query/tclientquery.h"
#include "query/tmyclientquery.h"
#include "tfmedittjcon.h"
#include "tfmedittjconitems.h"
#include "wireerror.h"

namespace {

using lines::ClauseLine;
using lines::ClauseLinesModel;

// The grid's headings are the contract's own, not the picker's.
class ClauseGridHeadings : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            if (section == ClauseLinesModel::Seq) return QStringLiteral("No");
            if (section == ClauseLinesModel::Memo) return QStringLiteral("条款内容");
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

// Clause texts wrap inside their cell; the numbers are centred on shaded and white rows in turn.
class ClauseCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == ClauseLinesModel::Memo) {
            option->features |= QStyleOptionViewItem::WrapText;
            option->displayAlignment = Qt::AlignLeft | Qt::AlignTop;
        } else {
            option->displayAlignment = Qt::AlignCenter;
            option->backgroundBrush = index.row() % 2 ? option->palette.button() : QBrush(Qt::white);
        }
    }
};

// A clause date as the grid shows it into its parameter: a date (with its time when it has one),
// an empty or unreadable text day 0.
QVariant clauseDateParam(const QString& text) {
    const QString t = text.trimmed();
    const QDateTime at = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (at.isValid()) return at;
    const QDate day = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? day : jetdate::epoch();
}

QPushButton* clauseButton(const char* name, const char* text, QWidget* parent) {
    return FormWidgets::button(name, text, parent);
}

}  // namespace

ContractClauses::ContractClauses(TFmEdittjCon& form, TDM& dm) : QObject(&form), m_form(form), m_dm(dm) {
    auto* page = form.findChild<QWidget*>(QStringLiteral("Pnl_Items"));
    model = new ClauseLinesModel(this);
    auto* headings = new ClauseGridHeadings(this);
    headings->setSourceModel(model);
    SG_Main = new QTableView(page);
    // The product lines' grid on the next tab has the name SG_Main already.
    SG_Main->setObjectName(QStringLiteral("SG_Clauses"));
    SG_Main->setModel(headings);
    SG_Main->setItemDelegate(new ClauseCellDelegate(SG_Main));
    SG_Main->setWordWrap(true);
    SG_Main->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Main->verticalHeader()->hide();
    SG_Main->verticalHeader()->setMinimumSectionSize(1);
    SG_Main->verticalHeader()->setDefaultSectionSize(ClauseLinesModel::RowHeight);
    SG_Main->horizontalHeader()->setFixedHeight(ClauseLinesModel::RowHeight);
    for (int c = ClauseLinesModel::Memo + 1; c < ClauseLinesModel::ColumnCount; ++c) SG_Main->hideColumn(c);
    SG_Main->setColumnWidth(ClauseLinesModel::Seq, 18 + 10);
    SG_Main->horizontalHeader()->setStretchLastSection(true);
    Mm_sItems = new QPlainTextEdit(page);
    Mm_sItems->setObjectName(QStringLiteral("Mm_sItems"));
    Mm_sItems->setReadOnly(true);
    Mm_sItems->setFixedHeight(60);

    SBtn_ItemsAdd = clauseButton("SBtn_ItemsAdd", "导入常用条款", page);
    SBtn_NewItemTK = clauseButton("SBtn_NewItemTK", "录入", page);
    SBtn_EditItemTK = clauseButton("SBtn_EditItemTK", "修改", page);
    SBtn_ItemsDel = clauseButton("SBtn_ItemsDel", "删除", page);
    SBtn_ItemsSav = clauseButton("SBtn_ItemsSav", "保存", page);
    SBtn_MovUp = clauseButton("SBtn_MovUp", "上移", page);
    SBtn_MovDown = clauseButton("SBtn_MovDown", "下移", page);
    Sbnt_zTkRh = clauseButton("Sbnt_zTkRh", "+", page);
    Sbnt_zTkRh->setToolTip(QStringLiteral("增大条款显示宽度"));
    Sbnt_jTkRh = clauseButton("Sbnt_jTkRh", "-", page);
    Sbnt_jTkRh->setToolTip(QStringLiteral("减小条款显示宽度"));
    SBtn_MovUp->setEnabled(false);
    SBtn_MovDown->setEnabled(false);

    auto* outer = qobject_cast<QBoxLayout*>(page->layout());
    while (QLayoutItem* item = outer->takeAt(0)) delete item;
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(SG_Main, 1);
    left->addWidget(Mm_sItems);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {SBtn_ItemsAdd, SBtn_NewItemTK, SBtn_EditItemTK, SBtn_ItemsDel, SBtn_ItemsSav,
                           SBtn_MovUp, SBtn_MovDown})
        buttons->addWidget(b);
    auto* heights = new QHBoxLayout;
    heights->addWidget(Sbnt_zTkRh);
    heights->addWidget(Sbnt_jTkRh);
    buttons->addLayout(heights);
    buttons->addStretch(1);
    row->addLayout(left, 1);
    row->addLayout(buttons);
    outer->addLayout(row);

    connect(SBtn_ItemsAdd, &QPushButton::clicked, this, &ContractClauses::SBtn_ItemsAddClick);
    connect(SBtn_NewItemTK, &QPushButton::clicked, this, &ContractClauses::SBtn_NewItemTKClick);
    connect(SBtn_EditItemTK, &QPushButton::clicked, this, &ContractClauses::SBtn_EditItemTKClick);
    connect(SG_Main, &QTableView::doubleClicked, this, &ContractClauses::SBtn_EditItemTKClick);
    connect(SBtn_ItemsDel, &QPushButton::clicked, this, &ContractClauses::SBtn_ItemsDelClick);
    connect(SBtn_ItemsSav, &QPushButton::clicked, this, &ContractClauses::SBtn_ItemsSavClick);
    connect(SBtn_MovUp, &QPushButton::clicked, this, [this] { MoveClause(true); });
    connect(SBtn_MovDown, &QPushButton::clicked, this, [this] { MoveClause(false); });
    connect(Sbnt_zTkRh, &QPushButton::clicked, this, &ContractClauses::Sbnt_zTkRhClick);
    connect(Sbnt_jTkRh, &QPushButton::clicked, this, &ContractClauses::Sbnt_jTkRhClick);
    connect(SG_Main->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ContractClauses::selectionChanged);
    connect(form.PageContract_Edit, &QTabWidget::currentChanged, this, [this, page](int index) {
        if (m_form.PageContract_Edit->widget(index) == page) tabShown();
    });

    form.hooks.loadClauses = [this](qint64 id) { LoadClauses(id); };
    // Clauses kept for a new contract are written by its first save.
    form.hooks.saveClauses = [this](qint64 id) {
        const bool unwritten = m_owner <= 0 && model->rowCount() > 0;
        m_owner = id;
        if (unwritten) SBtn_ItemsSavClick();
    };
}

QString ContractClauses::linesTable() const {
    return m_form.sales() ? QStringLiteral("tjConItemsLit") : QStringLiteral("tjBuyConItemsLit");
}

int ContractClauses::lineModule() const {
    return m_form.sales() ? TFmEdittjConItems::SalesLineModule : TFmEdittjConItems::PurchaseLineModule;
}

bool ContractClauses::allowed(bool needSaved) {
    if (m_form.audited()) {
        ui::Dialogs::show(&m_form, contracts::msg::ContractLocked);
        return false;
    }
    if (needSaved && m_form.recordTag() <= 0) {
        ui::Dialogs::show(&m_form, contracts::msg::ContractNotSaved);
        return false;
    }
    return true;
}

bool ContractClauses::editRight() {
    return m_dm.HasRight(m_form.open().Rights, RecordSession::EditRight, 0, &m_form);
}

QList<int> ContractClauses::rowHeights() const {
    QList<int> heights;
    for (int r = 0; r < model->rowCount(); ++r) heights << SG_Main->rowHeight(r);
    return heights;
}

void ContractClauses::setRows(QList<ClauseLine> rows, const QList<int>& heights) {
    model->setRows(std::move(rows));
    for (int r = 0; r < model->rowCount(); ++r)
        SG_Main->setRowHeight(r, heights.value(r, ClauseLinesModel::RowHeight));
    selectionChanged();
}

void ContractClauses::LoadClauses(qint64 contractId) {
    if (contractId == -2) {
        QList<ClauseLine> rows = model->rows();
        for (ClauseLine& c : rows) c.id = 0;
        setRows(std::move(rows), rowHeights());
        m_owner = -1;
        return;
    }
    model->setRows({});
    m_moved = false;
    SBtn_MovUp->setEnabled(false);
    SBtn_MovDown->setEnabled(false);
    SBtn_ItemsSav->setEnabled(true);
    Mm_sItems->clear();
    m_owner = contractId > 0 ? contractId : -1;
    if (contractId <= 0) return;
    TMyClientQuery& q = m_dm.query(2);
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM ") + linesTable() + QStringLiteral(" WHERE iFK") +
            QString::number(m_form.TableCode()) + QStringLiteral(" =:aiFK ORDER by iRowNo");
    q.param(u"aiFK") = contractId;
    if (!q.tryOpen(contracts::msg::ClauseLoadFailed, &m_form)) return;
    QList<ClauseLine> rows;
    while (!q.Eof()) {
        ClauseLine c = ClauseLine::fromRow([&q](QStringView f) { return q.field(f).value(); });
        c.id = q.field(u"iID").asInteger();
        c.rowNo = int(rows.size()) + 1;
        rows << c;
        q.Next();
    }
    q.Close();
    const QList<int> heights(rows.size(), ClauseLinesModel::RowHeight + RowStep);
    setRows(std::move(rows), heights);
}

bool ContractClauses::SaveClauses(qint64 contractId) {
    QList<ClauseLine> rows = model->rows();
    const auto fresh =
        std::count_if(rows.cbegin(), rows.cend(), [](const ClauseLine& c) { return c.id < 1; });
    qint64 nextId = 0;
    if (fresh > 0) {
        nextId = m_dm.recordIds().reserveOrTell(lineModule(), int(fresh), contracts::msg::ClauseSaveFailed,
                                                &m_form);
        if (nextId < 1) return false;
    }
    const QString table = linesTable();
    const QString code = QString::number(m_form.TableCode());
    const QString insert =
        QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (iID,iRowNo") +
        QStringLiteral(",sMemo,sNo,sSortName,sHabitus") + QStringLiteral(",sEmAgent,dDate,sName,sKeywords") +
        QStringLiteral(",sItems,sSortNo") + QStringLiteral(",sSortInfo") + QStringLiteral(",iFK") + code +
        QStringLiteral(")") + QStringLiteral(" VALUES ") + QStringLiteral(" (:aiID,:aiRowNo") +
        QStringLiteral(",:asMemo,:asNo,:asSortName,:asHabitus") +
        QStringLiteral(",:asEmAgent,:adDate,:asName,:asKeywords") + QStringLiteral(",:asItems,:asSortNo") +
        QStringLiteral(",:asSortInfo") + QStringLiteral(",:aiFK") + code + QStringLiteral(")");
    const QString update =
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + QStringLiteral(" iRowNo=:aiRowNo") +
        QStringLiteral(",sMemo=:asMemo,sNo=:asNo,sSortName=:asSortName,sHabitus=:asHabitus") +
        QStringLiteral(",sEmAgent=:asEmAgent,dDate=:adDate,sName=:asName,sKeywords=:asKeywords") +
        QStringLiteral(",sItems=:asItems,sSortNo=:asSortNo") + QStringLiteral(",sSortInfo=:asSortInfo") +
        QStringLiteral(",iFK") + code + QStringLiteral("=:aiFK") + code + QStringLiteral(" WHERE iID=:aiID");
    const QString number = m_form.Edt_sNo->text().trimmed();
    const QString contractParam = QStringLiteral("aiFK") + code;
    ClientBatch batch(m_dm.recordServices().pool);
    // The first new clause tells what became of a lost press where the server can no longer say.
    if (fresh > 0) batch.insertsRow(table, QStringLiteral("iID"), nextId);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        ClauseLine& c = rows[i];
        const bool inserting = c.id < 1;
        if (inserting) c.id = nextId++;
        if (c.rowNo <= 0) c.rowNo = int(i) + ClauseLinesModel::FirstGridRow;
        ClientParams& p = batch.add(inserting ? insert : update);
        p[u"aiID"] = c.id;
        p[u"aiRowNo"] = c.rowNo;
        p[u"asMemo"] = c.memo.trimmed();
        p[u"asNo"] = c.no.trimmed();
        p[u"asSortName"] = c.sortName.trimmed();
        p[u"asHabitus"] = c.habitus.trimmed();
        p[u"asEmAgent"] = c.emAgent.trimmed();
        p[u"adDate"] = clauseDateParam(c.date);
        p[u"asName"] = c.name.trimmed();
        p[u"asKeywords"] = c.keywords.trimmed();
        p[u"asItems"] = c.items.trimmed();
        p[u"asSortNo"] = c.sortNo.trimmed();
        p[u"asSortInfo"] = number;
        p[contractParam] = contractId;
    }
    try {
        batch.Exec();
    } catch (const WireError& e) {
        QueryFailure::show(e, &contracts::msg::ClauseSaveFailed, &m_form);
        // An earlier press found stored: the clauses as stored, their new ones with their ids, so
        // the next press does not insert them again.
        if (e.errorClass() == WireError::Class::EarlierStored ||
            e.errorClass() == WireError::Class::EarlierOtherStored)
            LoadClauses(contractId);
        return false;
    }
    // The rows take their ids only now: after a failure they are still unwritten, and a retry
    // inserts each of them once.
    const int current = selectedRow();
    setRows(std::move(rows), rowHeights());
    m_moved = false;
    if (current >= 0) selectRow(current);
    return true;
}

bool ContractClauses::SBtn_ItemsSavClick() {
    if (!allowed(true) || !editRight()) return false;
    ui::BusyCursor busy;
    if (!SaveClauses(m_form.recordTag())) return false;
    m_owner = m_form.recordTag();
    m_form.Lbl_SaveHit->setText(QStringLiteral("合同条款已保存"));
    m_form.Lbl_SaveHit->show();
    return true;
}

void ContractClauses::SBtn_ItemsAddClick() {
    if (!allowed(true) || !editRight()) return;
    const int before = model->rowCount();
    const QList<int> heights = rowHeights();
    const int last = m_dm.EditLinesInProductPicker(m_form.sales() ? 0 : m_form.SupplierId(), 0,
                                                   m_form.TableCode(), 2, 0, QStringLiteral("tjConBaseItems"),
                                                   linesTable(), *model, QString(), &m_form);
    if (last < 0) return;
    // Rows the picker kept take the heights they had when their number stayed; every row then grows.
    QList<int> grown;
    for (int r = 0; r < model->rowCount(); ++r)
        grown << (r < before ? heights.value(r, ClauseLinesModel::RowHeight) : ClauseLinesModel::RowHeight) +
                     RowStep;
    QList<ClauseLine> picked = model->rows();
    setRows(std::move(picked), grown);
    if (model->rowCount() > 0) SBtn_ItemsSavClick();
}

void ContractClauses::openClauseEditor(qint64 recordId) {
    const qint64 contract = m_form.recordTag();
    const int code = lineModule();
    m_dm.OpenRecordEditor(int(contract), m_dm.CurrentUserId, m_dm.CurrentUserName, code, code, recordId,
                          QString(), m_dm.GetModuleRights(code), m_form.TableCode());
    LoadClauses(contract);
    m_form.Sbtn_Print->setEnabled(true);
}

void ContractClauses::SBtn_NewItemTKClick() {
    if (!allowed(true)) return;
    openClauseEditor(0);
}

void ContractClauses::SBtn_EditItemTKClick() {
    if (!allowed(true)) return;
    const int r = selectedRow();
    if (r < 0) {
        ui::Dialogs::show(&m_form, contracts::msg::ClauseSelectToEdit);
        return;
    }
    // A row not written yet has no record: the form opens a new clause.
    openClauseEditor(qMax<qint64>(0, model->row(r).id));
}

void ContractClauses::SBtn_ItemsDelClick() {
    if (m_form.audited()) {
        ui::Dialogs::show(&m_form, contracts::msg::ContractLocked);
        return;
    }
    const int r = selectedRow();
    if (r < 0) {
        ui::Dialogs::show(&m_form, contracts::msg::ClauseSelectToDelete);
        return;
    }
    const qint64 id = model->row(r).id;
    // A stored clause leaves the table for good: that needs the edit right. A row not written
    // yet only leaves the grid.
    if (id > 0 && !editRight()) return;
    if (!ui::Dialogs::ask(&m_form, contracts::msg::ClauseConfirmDelete)) return;
    if (id > 0) {
        TClientQuery q(m_dm.recordServices().pool);
        q.SQL = QStringLiteral("DELETE * From ") + linesTable() + QStringLiteral(" WHERE iID=:aiID");
        q.param(u"aiID") = id;
        if (!q.tryExecSQL(contracts::msg::ClauseDeleteFailed, &m_form)) return;
    }
    QList<int> heights = rowHeights();
    heights.removeAt(r);
    QList<ClauseLine> rows = model->rows();
    rows.removeAt(r);
    setRows(std::move(rows), heights);
    SG_Main->setFocus();
}

void ContractClauses::MoveClause(bool up) {
    const int r = selectedRow();
    const int to = up ? r - 1 : r + 1;
    if (r < 0 || to < 0 || to >= model->rowCount()) return;
    const int column = SG_Main->currentIndex().column();
    QList<ClauseLine> rows = model->rows();
    QList<int> heights = rowHeights();
    // The clauses change places; the numbers stay with the places.
    std::swap(rows[r], rows[to]);
    std::swap(rows[r].rowNo, rows[to].rowNo);
    heights.swapItemsAt(r, to);
    setRows(std::move(rows), heights);
    m_moved = true;
    SG_Main->setCurrentIndex(SG_Main->model()->index(to, column));
}

void ContractClauses::Sbnt_zTkRhClick() {
    for (int r = 0; r < model->rowCount(); ++r) SG_Main->setRowHeight(r, SG_Main->rowHeight(r) + RowStep);
}

void ContractClauses::Sbnt_jTkRhClick() {
    for (int r = 0; r < model->rowCount(); ++r)
        if (SG_Main->rowHeight(r) > 2 * RowStep - 1)
            SG_Main->setRowHeight(r, SG_Main->rowHeight(r) - RowStep);
}

void ContractClauses::tabShown() {
    // The grid may hold clauses the table does not: kept for a new contract whose save could not
    // write them, imported where the write failed, moved and not saved yet. Read again they were
    // gone without a word; they stay until 保存 writes them.
    if (m_form.recordTag() > 0 && !holdsUnsaved()) LoadClauses(m_form.recordTag());
    m_form.CHB_NewAndConlit->setVisible(model->rowCount() > 0);
    m_form.Sbtn_Print->setEnabled(true);
}

bool ContractClauses::holdsUnsaved() const {
    const QList<ClauseLine>& rows = model->rows();
    return m_moved || std::any_of(rows.cbegin(), rows.cend(), [](const ClauseLine& c) { return c.id < 1; });
}

int ContractClauses::selectedRow() const {
    const QModelIndex current = SG_Main->currentIndex();
    return current.isValid() && current.row() < model->rowCount() ? current.row() : -1;
}

void ContractClauses::selectRow(int row) {
    SG_Main->setCurrentIndex(SG_Main->model()->index(row, ClauseLinesModel::Memo));
}

void ContractClauses::selectionChanged() {
    const int r = selectedRow();
    Mm_sItems->setPlainText(r >= 0 ? model->row(r).memo : QString());
    SBtn_MovDown->setEnabled(r >= 0 && r < model->rowCount() - 1);
    SBtn_MovUp->setEnabled(r > 0);
}
