#include "tfmutlmultsearch.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "customquerymessages.h"
#include "daterangerow.h"
#include "dm/tdm.h"
#include "formwidgets.h"
#include "multisearch.h"

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");

struct Column {
    const char* heading;
    int width;
};
constexpr Column Columns[customquery::MultiSearchColumns] = {
    {"No.", 20}, {"(", 15},    {"条件", 90}, {"符号", 70}, {"内容", 88},
    {")", 15},   {"逻辑", 48}, {"", 0},      {"", 0},
};

}  // namespace

TFmUtlmultsearch::TFmUtlmultsearch(TDM& dm, int moduleCode, const QString& rights, const QString& savedRows,
                                   QWidget* parent)
    : QDialog(parent), ModuleCode(moduleCode), RightsString(rights), SavedRows(savedRows), m_dm(dm) {
    setObjectName(QStringLiteral("FmUtlmultsearch"));
    setWindowTitle(QStringLiteral("Morvane组合查询"));

    const auto grid = [this](const char* name) {
        auto* g = new QTableWidget(this);
        g->setObjectName(QString::fromLatin1(name));
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->verticalHeader()->setDefaultSectionSize(18);
        g->horizontalHeader()->setMinimumSectionSize(0);
        g->setTextElideMode(Qt::ElideNone);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        return g;
    };
    SG_Main = grid("SG_Main");
    SG_Main2 = grid("SG_Main2");
    SG_Main2->hide();

    QWidget* cells = SG_Main->viewport();
    CbB_ListTitleTextSet = FormWidgets::comboBox("CbB_ListTitleTextSet", cells);
    CbB_ListTitleFieldSet = FormWidgets::comboBox("CbB_ListTitleFieldSet", cells);
    CBB_FormulaTxt = FormWidgets::comboBox("CBB_FormulaTxt", cells);
    CbB_SearchTxt = FormWidgets::comboBox("CbB_SearchTxt", cells);
    CbB_SearchTxt->setEditable(true);
    CbB_SearchTxt->setInsertPolicy(QComboBox::NoInsert);
    CbB_SearchTxt->lineEdit()->installEventFilter(this);
    DTP_dDate = ui::dayEditor("DTP_dDate", {}, cells, QStringLiteral("查询日期"));
    CBB_LogicTxt = FormWidgets::comboBox("CBB_LogicTxt", cells);
    CBB_LogicTxt->addItems({QStringLiteral("结束"), QStringLiteral("并且"), QStringLiteral("或者")});
    for (QWidget* w :
         {static_cast<QWidget*>(CbB_ListTitleTextSet), static_cast<QWidget*>(CbB_ListTitleFieldSet),
          static_cast<QWidget*>(CBB_FormulaTxt), static_cast<QWidget*>(CbB_SearchTxt),
          static_cast<QWidget*>(DTP_dDate), static_cast<QWidget*>(CBB_LogicTxt)})
        w->hide();

    SBtn_New = FormWidgets::button("SBtn_New", "新增", this);
    SBtn_Save = FormWidgets::button("SBtn_Save", "确定", this);
    SBtn_Close = FormWidgets::button("SBtn_Close", "关闭", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SBtn_New);
    buttons->addStretch();
    buttons->addWidget(SBtn_Save);
    buttons->addWidget(SBtn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(SG_Main, 1);
    layout->addWidget(SG_Main2);
    layout->addLayout(buttons);
    FormWidgets::setDefaultButton(this, nullptr);

    connect(SG_Main, &QTableWidget::cellClicked, this, &TFmUtlmultsearch::SG_MainSelectCell);
    connect(SG_Main, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { SG_MainSelectCell(row, column); });
    connect(CbB_ListTitleTextSet, &QComboBox::activated, this, &TFmUtlmultsearch::CbB_ListTitleTextSetChange);
    connect(CBB_FormulaTxt, &QComboBox::activated, this, &TFmUtlmultsearch::CBB_FormulaTxtChange);
    connect(CbB_SearchTxt, &QComboBox::editTextChanged, this, &TFmUtlmultsearch::CbB_SearchTxtChange);
    connect(DTP_dDate, &QDateEdit::dateChanged, this, &TFmUtlmultsearch::DTP_dDateChange);
    connect(CBB_LogicTxt, &QComboBox::activated, this, &TFmUtlmultsearch::CBB_LogicTxtChange);
    connect(SBtn_New, &QPushButton::clicked, this, &TFmUtlmultsearch::SBtn_NewClick);
    connect(SBtn_Save, &QPushButton::clicked, this, &TFmUtlmultsearch::SBtn_SaveClick);
    connect(SBtn_Close, &QPushButton::clicked, this, &TFmUtlmultsearch::SBtn_CloseClick);

    FormShow();
}

QString TFmUtlmultsearch::cell(int row, int column) const {
    const QTableWidgetItem* item = SG_Main->item(row, column);
    return item ? item->text() : QString();
}

void TFmUtlmultsearch::setCell(QTableWidget& grid, int row, int column, const QString& text) {
    QTableWidgetItem* item = grid.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid.setItem(row, column, item);
    }
    item->setText(text);
}

int TFmUtlmultsearch::ResetGrid(QTableWidget& grid) {
    grid.clear();
    grid.setColumnCount(customquery::MultiSearchColumns);
    grid.setRowCount(2);
    int width = 0;
    for (int c = 0; c < customquery::MultiSearchColumns; ++c) {
        setCell(grid, 0, c, QString::fromUtf8(Columns[c].heading));
        grid.setColumnWidth(c, Columns[c].width);
        grid.setColumnHidden(c, c >= 7);
        if (c <= 6) width += Columns[c].width;
    }
    return width;
}

void TFmUtlmultsearch::resetDialog() {
    m_placing = true;
    Condition.clear();
    DTP_dDate->setDate(QDate::currentDate());
    m_row = 0;
    for (QWidget* w : {static_cast<QWidget*>(CbB_ListTitleTextSet), static_cast<QWidget*>(CBB_FormulaTxt),
                       static_cast<QWidget*>(CbB_SearchTxt), static_cast<QWidget*>(DTP_dDate),
                       static_cast<QWidget*>(CBB_LogicTxt)})
        w->hide();
    const int width = ResetGrid(*SG_Main);
    resize(width + 35 + 2 * SG_Main->frameWidth(), 280);
    ResetGrid(*SG_Main2);
    m_placing = false;
    ui::BusyCursor busy;
    LoadColumns(*CbB_ListTitleFieldSet, *CbB_ListTitleTextSet, ModuleCode);
}

void TFmUtlmultsearch::FormShow() {
    resetDialog();
    if (!SavedRows.trimmed().isEmpty()) RestoreRows(SavedRows, *SG_Main);
}

void TFmUtlmultsearch::LoadColumns(QComboBox& fields, QComboBox& captions, int moduleCode) {
    TMyClientQuery& q = m_dm.query(2);
    q.Close();
    q.SQL = customquery::columnStatement(moduleCode, RightsString, m_dm.DataVersion);
    if (!q.tryOpen(customquery::msg::MultiSearchReadFailed, this)) return;
    fields.clear();
    captions.clear();
    m_fields.clear();
    while (!q.Eof()) {
        const QString name = q.field(u"sFieldName").asString();
        const qint64 type = q.field(u"iFieldType").asInteger();
        const qint64 sort = q.field(u"iFieldSort").asInteger();
        fields.addItem(name, type > 0 && sort > 0 ? sort : 0);
        captions.addItem(q.field(u"sFieldNameAli").asString());
        m_fields.insert(name);
        q.Next();
    }
    q.Close();
    fields.setCurrentIndex(-1);
    captions.setCurrentIndex(-1);
}

void TFmUtlmultsearch::FillOptions(QComboBox& values, int typeId) {
    TMyClientQuery& q = m_dm.query(2);
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM TllMyBaseInfo WHERE iTypeID=") + QString::number(typeId);
    if (!q.tryOpen(customquery::msg::MultiSearchReadFailed, this)) return;
    const QString text = values.currentText();
    const bool placing = m_placing;
    m_placing = true;
    values.clear();
    while (!q.Eof()) {
        values.addItem(q.field(u"sName").asString());
        q.Next();
    }
    values.setEditText(text);
    m_placing = placing;
    q.Close();
}

void TFmUtlmultsearch::placeOver(QWidget* editor, int column) {
    const QRect r = SG_Main->visualRect(SG_Main->model()->index(m_row, column));
    editor->setGeometry(r.left() + 1, r.top() + 1, SG_Main->columnWidth(column) - 1, r.height() - 1);
    editor->show();
}

void TFmUtlmultsearch::offerOperators(const QString& fieldName) {
    CBB_FormulaTxt->clear();
    CBB_FormulaTxt->addItems(customquery::operatorsFor(fieldName));
    CBB_FormulaTxt->setCurrentIndex(-1);
}

QChar TFmUtlmultsearch::valueKind() const {
    const QString field = m_row > 0 ? cell(m_row, 7) : QString();
    return field.isEmpty() ? QChar() : field.front();
}

void TFmUtlmultsearch::SG_MainSelectCell(int row, int column) {
    Q_UNUSED(column)
    if (row <= 0 || m_placing) return;
    m_placing = true;
    if (row < SG_Main->rowCount() - 1 && cell(row + 1, 2).isEmpty())
        SG_Main->setRowCount(SG_Main->rowCount() - 1);
    m_row = row;
    placeOver(CbB_ListTitleTextSet, 2);
    placeOver(CBB_FormulaTxt, 3);
    placeOver(CbB_SearchTxt, 4);
    placeOver(CBB_LogicTxt, 6);
    DTP_dDate->hide();
    CbB_ListTitleFieldSet->hide();
    if (!cell(row, 2).isEmpty()) {
        const int index = CbB_ListTitleTextSet->findText(cell(row, 2));
        CbB_ListTitleTextSet->setCurrentIndex(index);
        CbB_ListTitleFieldSet->setCurrentIndex(index);
        if (cell(row, 8).isEmpty()) setCell(row, 8, QStringLiteral("0"));
        CbB_SearchTxt->clear();
        if (cell(row, 8).toInt() > 0) {
            ui::BusyCursor busy;
            FillOptions(*CbB_SearchTxt, cell(row, 8).toInt());
        }
        offerOperators(cell(row, 7));
        if (cell(row, 8) == u"-1") {
            CbB_SearchTxt->hide();
            placeOver(DTP_dDate, 4);
            if (cell(row, 4).isEmpty()) setCell(row, 4, DTP_dDate->date().toString(DateFormat));
            const QDate day = QDate::fromString(cell(row, 4), DateFormat);
            if (day.isValid()) DTP_dDate->setDate(day);
        }
        CBB_FormulaTxt->setCurrentIndex(CBB_FormulaTxt->findText(cell(row, 3)));
        CBB_LogicTxt->setCurrentIndex(CBB_LogicTxt->findText(cell(row, 6)));
        CbB_SearchTxt->setEditText(cell(row, 4));
    } else {
        for (QTableWidget* g : {SG_Main, SG_Main2}) {
            setCell(*g, row, 0, QString::number(row));
            setCell(*g, row, 1, QStringLiteral("("));
            setCell(*g, row, 5, QStringLiteral(")"));
        }
        CbB_ListTitleTextSet->setCurrentIndex(-1);
        CBB_LogicTxt->setCurrentIndex(-1);
        CBB_FormulaTxt->clear();
        CbB_SearchTxt->clear();
        CbB_SearchTxt->setEditText(QString());
        CbB_ListTitleFieldSet->setCurrentIndex(-1);
    }
    m_placing = false;
}

void TFmUtlmultsearch::CbB_ListTitleTextSetChange(int index) {
    if (m_row <= 0) return;
    m_placing = true;
    CbB_ListTitleFieldSet->setCurrentIndex(index);
    // Every column, the first one too, brings its own lookup type: a row switched from a date
    // column to another must not keep the date's "-1".
    if (index >= 0) {
        const int type = CbB_ListTitleFieldSet->itemData(index).toInt();
        CbB_SearchTxt->clear();
        if (type > 0) {
            ui::BusyCursor busy;
            FillOptions(*CbB_SearchTxt, type);
            setCell(m_row, 8, QString::number(type));
        } else {
            setCell(m_row, 8, QStringLiteral("0"));
        }
        CbB_SearchTxt->setEditText(QString());
    }
    const QString caption = CbB_ListTitleTextSet->itemText(index);
    if (index >= 0 && !caption.trimmed().isEmpty()) {
        const QString field = CbB_ListTitleFieldSet->itemText(index);
        setCell(m_row, 2, caption);
        setCell(m_row, 7, field);
        offerOperators(field);
        // An operator of the former column that this one does not offer goes with it.
        const int op = CBB_FormulaTxt->findText(cell(m_row, 3));
        if (op < 0) setCell(m_row, 3, QString());
        CBB_FormulaTxt->setCurrentIndex(op);
        if (!field.startsWith(u'd')) {
            DTP_dDate->hide();
            placeOver(CbB_SearchTxt, 4);
        } else {
            setCell(m_row, 8, QStringLiteral("-1"));
            CbB_SearchTxt->hide();
            placeOver(DTP_dDate, 4);
        }
    }
    m_placing = false;
}

void TFmUtlmultsearch::CBB_FormulaTxtChange(int index) {
    if (m_row > 0 && index >= 0) setCell(m_row, 3, CBB_FormulaTxt->itemText(index));
}

void TFmUtlmultsearch::CbB_SearchTxtChange(const QString& text) {
    if (m_placing || m_row <= 0) return;
    if (cell(m_row, 3).isEmpty()) {
        ui::Dialogs::show(this, customquery::msg::MultiSearchNeedField, {QString::number(m_row)});
        return;
    }
    if (!text.trimmed().isEmpty()) setCell(m_row, 4, text);
}

void TFmUtlmultsearch::CbB_SearchTxtExit() {
    const QChar kind = valueKind();
    if ((kind == u'f' || kind == u'i') && CbB_SearchTxt->currentText().trimmed().isEmpty())
        CbB_SearchTxt->setEditText(QStringLiteral("0"));
}

bool TFmUtlmultsearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CbB_SearchTxt->lineEdit()) {
        if (event->type() == QEvent::FocusOut) CbB_SearchTxtExit();
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            const QChar kind = valueKind();
            if (typed.size() == 1 && typed[0].isPrint() && (kind == u'f' || kind == u'i')) {
                const QChar c = typed[0];
                bool take = c.isDigit() && c.unicode() < 128;
                if (kind == u'f' && (c == u'-' || c == u'.')) take = true;
                if (kind == u'f' && c == u'.' && CbB_SearchTxt->currentText().contains(u'.')) take = false;
                if (!take) return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFmUtlmultsearch::DTP_dDateChange() {
    if (m_placing || m_row <= 0) return;
    const QString day = DTP_dDate->date().toString(DateFormat);
    setCell(m_row, 4, day);
    m_placing = true;
    CbB_SearchTxt->setEditText(day);
    m_placing = false;
}

void TFmUtlmultsearch::CBB_LogicTxtChange(int index) {
    if (m_row <= 0 || index < 0) return;
    const QString number = QString::number(m_row);
    const auto refuse = [this, &number](const ui::MessageText& m) {
        ui::Dialogs::show(this, m, {number});
        CBB_LogicTxt->setCurrentIndex(-1);
    };
    if (cell(m_row, 2).isEmpty()) return refuse(customquery::msg::MultiSearchNeedField);
    if (cell(m_row, 3).isEmpty()) return refuse(customquery::msg::MultiSearchNeedOperator);
    if (DTP_dDate->isVisible() || cell(m_row, 8) == u"-1") {
        const QString day = DTP_dDate->date().toString(DateFormat);
        setCell(m_row, 4, day);
        m_placing = true;
        CbB_SearchTxt->setEditText(day);
        m_placing = false;
    }
    const QString value = CbB_SearchTxt->currentText();
    if (value.trimmed().isEmpty()) return refuse(customquery::msg::MultiSearchNeedValue);
    const QString word = CBB_LogicTxt->itemText(index);
    setCell(m_row, 4, value);
    setCell(m_row, 6, word);
    m_placing = true;  // the grid's current cell may move; the editors stay on this row
    if (word == u"结束") {
        SG_Main->setRowCount(m_row + 1);
        SG_Main2->setRowCount(m_row + 1);
    } else if (m_row == SG_Main->rowCount() - 1) {
        SG_Main->setRowCount(m_row + 2);
        SG_Main2->setRowCount(m_row + 2);
    }
    m_placing = false;
}

void TFmUtlmultsearch::SBtn_NewClick() {
    SavedRows.clear();
    resetDialog();
}

bool TFmUtlmultsearch::BuildCondition(QTableWidget& grid, QTableWidget& twin, QString& condition) {
    QList<QStringList> rows;
    for (int r = 1; r < grid.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < customquery::MultiSearchColumns; ++c) {
            const QTableWidgetItem* item = grid.item(r, c);
            cells << (item ? item->text() : QString());
        }
        rows << cells;
    }
    const customquery::BuiltCondition built = customquery::buildCondition(rows, m_fields);
    if (!built.ok()) {
        const QStringList row{QString::number(built.faultRow)};
        if (built.fault == customquery::BuiltCondition::Field)
            ui::Dialogs::show(this, customquery::msg::MultiSearchNeedField, row);
        else if (built.fault == customquery::BuiltCondition::Operator)
            ui::Dialogs::show(this, customquery::msg::MultiSearchNeedOperator, row);
        else
            ui::Dialogs::show(this, customquery::msg::MultiSearchNeedValue, row);
        return false;
    }
    twin.setRowCount(int(built.sqlRows.size()) + 1);
    for (int r = 0; r < built.sqlRows.size(); ++r)
        for (int c = 0; c < customquery::MultiSearchColumns; ++c)
            setCell(twin, r + 1, c, built.sqlRows[r][c]);
    condition = built.condition;
    SavedRows = built.savedRows;
    return true;
}

void TFmUtlmultsearch::RestoreRows(const QString& savedRows, QTableWidget& grid) {
    const QList<QStringList> rows = customquery::decodeSavedRows(savedRows);
    if (rows.isEmpty()) return;
    m_placing = true;
    grid.setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < customquery::MultiSearchColumns; ++c) setCell(grid, r + 1, c, rows[r][c]);
    m_placing = false;
}

void TFmUtlmultsearch::SBtn_SaveClick() {
    const int last = SG_Main->rowCount() - 1;
    if (last < 1 || cell(last, 6) != u"结束") {
        ui::Dialogs::show(this, customquery::msg::MultiSearchNeedEnd, {QString::number(last)});
        return;
    }
    QString condition;
    if (!BuildCondition(*SG_Main, *SG_Main2, condition)) return;
    Condition = condition;
    accept();
}

void TFmUtlmultsearch::SBtn_CloseClick() {
    Condition.clear();
    reject();
}
