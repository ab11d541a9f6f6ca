#include "tfmselffield.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "customquerymessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "query/clientbatch.h"

namespace {

// The dialog's stored $BBGGRR colours as shown.
const QColor TopBar(0xFF, 0x80, 0x00);
const QColor ButtonBar(0xA0, 0xAC, 0xB3);
const QColor EvenRow(0xEE, 0xEE, 0xEE);
constexpr int NumberWidth = 36, ArrowWidth = 26;

QWidget* bar(QWidget* parent, const QColor& colour, int height) {
    auto* w = new QWidget(parent);
    FormWidgets::fillBackground(w, colour);
    w->setFixedHeight(height);
    return w;
}

}  // namespace

TFmSelfField::TFmSelfField(TDM& dm, int moduleCode, int count, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_moduleCode(moduleCode), m_count(count) {
    setObjectName(QStringLiteral("FmSelfField"));
    setWindowTitle(QStringLiteral("修改自定义标题"));

    SG_Main = new QTableWidget(RowCount, 7, this);
    SG_Main->setObjectName(QStringLiteral("SG_Main"));
    SG_Main->horizontalHeader()->hide();
    SG_Main->verticalHeader()->hide();
    SG_Main->horizontalHeader()->setMinimumSectionSize(0);
    SG_Main->setTextElideMode(Qt::ElideNone);
    SG_Main->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_Main->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Main->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int r = 0; r < RowCount; ++r) {
        SG_Main->setRowHeight(r, 22);
        if (r < 4) SG_Main->setRowHidden(r, true);
    }
    for (int c = 0; c < 3; ++c) SG_Main->setColumnHidden(c, true);
    // The number and arrow columns are a little wider than the laid-out 28 and 22 pixels: the
    // fonts here draw "序号" and "->" wider.
    SG_Main->setColumnWidth(3, NumberWidth);
    SG_Main->setColumnWidth(4, 120);
    SG_Main->setColumnWidth(5, ArrowWidth);
    SG_Main->setColumnWidth(6, 120);
    setCell(4, 3, QStringLiteral("序号"));
    setCell(4, 4, QStringLiteral("修改前标题"));
    setCell(4, 6, QStringLiteral("请在这里修改"));
    SG_Main->setFixedWidth(NumberWidth + 120 + ArrowWidth + 120 + 2 * SG_Main->frameWidth());
    SG_Main->setFixedHeight(11 * 22 + 2 * SG_Main->frameWidth());

    CBB_Input = FormWidgets::comboBox("CBB_Input", SG_Main->viewport());
    CBB_Input->setEditable(true);
    CBB_Input->hide();

    auto* buttons = bar(this, ButtonBar, 34);
    SBtn_ReModify = FormWidgets::button("SBtn_ReModify", "重新设定", buttons);
    SBtn_Save = FormWidgets::button("SBtn_Save", "保存", buttons);
    SBtn_Close = FormWidgets::button("SBtn_Close", "关闭", buttons);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(6, 4, 6, 4);
    buttonRow->addWidget(SBtn_ReModify);
    buttonRow->addStretch();
    buttonRow->addWidget(SBtn_Save);
    buttonRow->addWidget(SBtn_Close);

    auto* status = new QWidget(this);
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(6, 2, 6, 2);
    statusRow->addWidget(FormWidgets::label("", "[提示]", status));
    Lbl_Hint = FormWidgets::label("Lbl_Hint", "自定义标题请不要超过6个字", status);
    statusRow->addWidget(Lbl_Hint, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar(this, TopBar, 8));
    layout->addWidget(SG_Main, 1, Qt::AlignHCenter);
    layout->addWidget(buttons);
    layout->addWidget(status);

    connect(SG_Main, &QTableWidget::cellClicked, this, &TFmSelfField::SG_MainSelectCell);
    connect(SG_Main, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { SG_MainSelectCell(row, column); });
    connect(CBB_Input, &QComboBox::editTextChanged, this, &TFmSelfField::CBB_InputChange);
    connect(SBtn_ReModify, &QPushButton::clicked, this, &TFmSelfField::SBtn_ReModifyClick);
    connect(SBtn_Save, &QPushButton::clicked, this, &TFmSelfField::SBtn_SaveClick);
    connect(SBtn_Close, &QPushButton::clicked, this, &TFmSelfField::SBtn_CloseClick);

    paintRows();
    LoadRows();
}

QString TFmSelfField::cell(int row, int column) const {
    const QTableWidgetItem* item = SG_Main->item(row, column);
    return item ? item->text() : QString();
}

void TFmSelfField::setCell(int row, int column, const QString& text) {
    QTableWidgetItem* item = SG_Main->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        SG_Main->setItem(row, column, item);
    }
    item->setText(text);
}

// Even rows on a light grey, the hidden rows and the heading on the button bar's colour, the
// captions and arrows of the data rows in bold.
void TFmSelfField::paintRows() {
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < 7; ++c) {
            setCell(r, c, cell(r, c));
            QTableWidgetItem* item = SG_Main->item(r, c);
            if (r == 3 || r == 4)
                item->setBackground(ButtonBar);
            else if (r % 2 == 0)
                item->setBackground(EvenRow);
            if (r >= FirstDataRow && (c == 4 || c == 5)) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
        }
}

void TFmSelfField::LoadRows() {
    for (int r = FirstDataRow; r < RowCount; ++r)
        for (int c = 0; c < 7; ++c) setCell(r, c, QString());
    TMyClientQuery& q = m_dm.query(1);
    q.Close();
    q.SQL = QStringLiteral(
        "SELECT * FROM TllMyFiled_f WHERE (iSerNo=:aiSerNo) AND (iCustomField=1) ORDER by iNo");
    q.param(u"aiSerNo") = m_moduleCode;
    if (!q.tryOpen(customquery::msg::SelfFieldLoadFailed, this)) return;
    int row = FirstDataRow;
    for (int n = 1; !q.Eof() && row < RowCount; ++n, ++row) {
        const QString caption = q.field(u"sFieldNameAli").asString();
        setCell(row, 0, QString::number(q.field(u"iID").asInteger()));
        setCell(row, 3, QString::number(n));
        setCell(row, 4, caption);
        setCell(row, 5, QStringLiteral("->"));
        setCell(row, 6, caption);
        q.Next();
    }
    q.Close();
}

void TFmSelfField::SG_MainSelectCell(int row, int column) {
    if (column != 6 || row < FirstDataRow) return;
    m_editRow = -1;  // no copying while the box takes the cell's text
    const QRect r = SG_Main->visualItemRect(SG_Main->item(row, column));
    CBB_Input->setGeometry(r.left() + 1, r.top() + 1, SG_Main->columnWidth(6) - 2, r.height() - 1);
    CBB_Input->setEditText(cell(row, 6));
    m_editRow = row;
    CBB_Input->show();
    CBB_Input->setFocus();
}

void TFmSelfField::CBB_InputChange(const QString& text) {
    if (m_editRow >= FirstDataRow) setCell(m_editRow, 6, text);
}

void TFmSelfField::SBtn_ReModifyClick() {
    m_editRow = -1;
    CBB_Input->hide();
    LoadRows();
}

void TFmSelfField::SBtn_SaveClick() {
    m_editRow = -1;
    CBB_Input->hide();
    ClientBatch batch(m_dm.dmNormal().pool());
    for (int r = FirstDataRow; r < RowCount; ++r) {
        const QString id = cell(r, 0).trimmed();
        if (id.isEmpty()) break;
        const QString caption = cell(r, 6).trimmed();
        if (cell(r, 4).trimmed() == caption) continue;
        ClientParams& p = batch.add(
            QStringLiteral(" UPDATE TllMyFiled_f SET sFieldNameAli=:asFieldNameAli WHERE iID=:aiID"));
        p[u"asFieldNameAli"] = caption;
        p[u"aiID"] = id.toLongLong();
    }
    batch.tryExec(customquery::msg::SelfFieldSaveFailed, this);
    accept();
}

void TFmSelfField::SBtn_CloseClick() {
    reject();
}
