#include "tfmselprolistagain.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "dm/tdm.h"
#include "formwidgets.h"
#include "lines/linecolumns.h"
#include "lines/linegridmodel.h"
#include "media/sharedimages.h"

namespace {

constexpr int TickedPicture = 24, UntickedPicture = 25;

// Banded rows and the tick of each row in its line-number cell.
class MarkedRowsDelegate : public QStyledItemDelegate {
public:
    MarkedRowsDelegate(const TFmSelProListAgain& dialog, QObject* parent)
        : QStyledItemDelegate(parent), m_dialog(dialog) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect cell = option.rect;
        // The header is the grid's row 0, so model row r is the grid's row r + 1: odd grid rows white.
        painter->fillRect(cell, (index.row() + 1) % 2 == 1 ? QColor(Qt::white) : QColor(0xEE, 0xEE, 0xEE));
        if (option.state & QStyle::State_Selected) painter->fillRect(cell, QColor(0xE1, 0xF0, 0xFF));
        painter->setPen(Qt::black);
        painter->drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
        if (index.column() == m_dialog.lines().layout().rowNo) {
            const int picture = m_dialog.ticked(index.row()) ? TickedPicture : UntickedPicture;
            painter->drawPixmap(cell.right() + 1 - 20, cell.top() + 2, SharedImages::pixmap(picture));
        }
    }

private:
    const TFmSelProListAgain& m_dialog;
};

}  // namespace

TFmSelProListAgain::TFmSelProListAgain(TDM& dm, QWidget* parent)
    : QDialog(parent), m_lines(std::make_unique<lines::LineGridModel>(dm)) {
    setObjectName(QStringLiteral("TFmSelProListAgain"));
    setWindowTitle(QStringLiteral("复选产品"));
    SBtn_Save = FormWidgets::button("SBtn_Save", "确定", this);
    SBtn_Save->setToolTip(QStringLiteral("保存"));
    SBtn_Close = FormWidgets::button("SBtn_Close", "取消", this);
    SBtn_Close->setToolTip(QStringLiteral("关闭"));
    SBtn_SelectAllTitle_SF = FormWidgets::button("SBtn_SelectAllTitle_SF", "全选", this);
    SBtn_UnSelectAllTitle_SF = FormWidgets::button("SBtn_UnSelectAllTitle_SF", "反选", this);
    // Offered beside the others, and does nothing here.
    SBtn_New = FormWidgets::button("SBtn_New", "新增", this);
    Lbl_Hint = FormWidgets::label("Lbl_Hint", "鼠标在第一列点选", this);

    SG_Main = new QTableView(this);
    SG_Main->setObjectName(QStringLiteral("SG_Main"));
    SG_Main->setModel(m_lines.get());
    SG_Main->setItemDelegate(new MarkedRowsDelegate(*this, SG_Main));
    SG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Main->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Main->verticalHeader()->hide();
    SG_Main->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #E1F0FF; }"));

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_New, SBtn_Save, SBtn_Close, SBtn_SelectAllTitle_SF,
                                                      SBtn_UnSelectAllTitle_SF, Lbl_Hint})
        bar->addWidget(w);
    bar->addStretch();
    auto* root = new QVBoxLayout(this);
    root->addLayout(bar);
    root->addWidget(SG_Main, 1);
    resize(760, 420);

    connect(SBtn_Save, &QPushButton::clicked, this, &TFmSelProListAgain::SBtn_SaveClick);
    connect(SBtn_Close, &QPushButton::clicked, this, &TFmSelProListAgain::SBtn_CloseClick);
    connect(SBtn_SelectAllTitle_SF, &QPushButton::clicked, this,
            &TFmSelProListAgain::SBtn_SelectAllTitle_SFClick);
    connect(SBtn_UnSelectAllTitle_SF, &QPushButton::clicked, this,
            &TFmSelProListAgain::SBtn_UnSelectAllTitle_SFClick);
    connect(SG_Main, &QTableView::clicked, this,
            [this](const QModelIndex& index) { SG_MainSelectCell(index.column(), index.row()); });
}

TFmSelProListAgain::~TFmSelProListAgain() = default;

int TFmSelProListAgain::CopyLines(const lines::LineGridModel& source, lines::LineGridModel& target,
                                  int mode) {
    if (mode == 0) {
        const int count = lines::LineGridModel::CopyGrid(source, target, 0);
        if (&target == m_lines.get()) {
            m_marks = QList<bool>(count, true);
            showColumns();
        }
        return count;
    }
    QList<lines::LineRow> kept;
    for (int r = 0; r < source.rows().size(); ++r) {
        if (!m_marks.value(r, false)) continue;
        lines::LineRow row = source.row(r);
        row.rowNo = int(kept.size()) + 1;
        kept << row;
    }
    // With nothing ticked the host keeps one empty row to type into; the fixed layout keeps no rows
    // but lines.
    if (kept.isEmpty() && !target.layout().fixed) kept << lines::LineRow{};
    for (lines::LineRow& row : kept) row.cells.resize(target.columns().size());
    target.setRows(kept);
    return int(kept.size());
}

void TFmSelProListAgain::showColumns() {
    const QList<lines::LineColumn>& columns = m_lines->columns();
    for (int c = 0; c < columns.size(); ++c) {
        SG_Main->setColumnHidden(c, !columns.at(c).shown);
        if (columns.at(c).width > 0) SG_Main->setColumnWidth(c, columns.at(c).width);
    }
    const int rowNo = m_lines->layout().rowNo;
    SG_Main->setColumnHidden(rowNo, false);
    SG_Main->setColumnWidth(rowNo, 40);
}

void TFmSelProListAgain::repaintMarks() {
    SG_Main->viewport()->update();
}

void TFmSelProListAgain::SBtn_SaveClick() {
    accept();
}

void TFmSelProListAgain::SBtn_CloseClick() {
    reject();
}

void TFmSelProListAgain::SBtn_SelectAllTitle_SFClick() {
    for (bool& mark : m_marks) mark = true;
    repaintMarks();
}

void TFmSelProListAgain::SBtn_UnSelectAllTitle_SFClick() {
    for (bool& mark : m_marks) mark = !mark;
    repaintMarks();
}

void TFmSelProListAgain::SG_MainSelectCell(int column, int row) {
    if (column != m_lines->layout().rowNo || row < 0 || row >= m_marks.size()) return;
    m_marks[row] = !m_marks[row];
    repaintMarks();
}
