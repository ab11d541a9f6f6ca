#include "tfmeditlappbuyofpro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "requisitionmessages.h"

namespace {

// The lists are the form's own (RequisitionLists below): a stored requisition opens without them.
constexpr FieldSpec RequisitionFields[] = {
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "待处理",
     .picker = "Sbtn_shabitus"},
    {.column = "sName", .widget = "Cbb_sName", .kind = FieldKind::Lookup, .picker = "Sbtn_sName"},
    {.column = "fappMoney", .widget = "Edt_fappMoney", .kind = FieldKind::Money},
    {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "Sbtn_sEmAgent"},
    {.column = "sLmConfirm", .widget = "Edt_sLmConfirm", .picker = "Sbtn_sLmConfirm"},
    // Rows A to E: each column of its own, whatever order the statements name them in.
    {.column = "sProA", .widget = "Cbb_sProA", .kind = FieldKind::Lookup},
    {.column = "sPecifA", .widget = "Cbb_sPecifA", .kind = FieldKind::Lookup},
    {.column = "sUnitA", .widget = "Cbb_sUnitA", .kind = FieldKind::Lookup},
    {.column = "fApCouA", .widget = "Edt_fApCouA", .kind = FieldKind::Quantity},
    {.column = "fCeCouA", .widget = "Edt_fCeCouA", .kind = FieldKind::Quantity},
    {.column = "dDateA", .widget = "DTP_dDateA", .kind = FieldKind::Date},
    {.column = "sPurpA", .widget = "Cbb_sPurpA", .kind = FieldKind::Lookup},
    {.column = "sProB", .widget = "Cbb_sProB", .kind = FieldKind::Lookup},
    {.column = "sPecifB", .widget = "Cbb_sPecifB", .kind = FieldKind::Lookup},
    {.column = "sUnitB", .widget = "Cbb_sUnitB", .kind = FieldKind::Lookup},
    {.column = "fApCouB", .widget = "Edt_fApCouB", .kind = FieldKind::Quantity},
    {.column = "fCeCouB", .widget = "Edt_fCeCouB", .kind = FieldKind::Quantity},
    {.column = "dDateB", .widget = "DTP_dDateB", .kind = FieldKind::Date},
    {.column = "sPurpB", .widget = "Cbb_sPurpB", .kind = FieldKind::Lookup},
    {.column = "sProC", .widget = "Cbb_sProC", .kind = FieldKind::Lookup},
    {.column = "sPecifC", .widget = "Cbb_sPecifC", .kind = FieldKind::Lookup},
    {.column = "sUnitC", .widget = "Cbb_sUnitC", .kind = FieldKind::Lookup},
    {.column = "fApCouC", .widget = "Edt_fApCouC", .kind = FieldKind::Quantity},
    {.column = "fCeCouC", .widget = "Edt_fCeCouC", .kind = FieldKind::Quantity},
    {.column = "dDateC", .widget = "DTP_dDateC", .kind = FieldKind::Date},
    {.column = "sPurpC", .widget = "Cbb_sPurpC", .kind = FieldKind::Lookup},
    {.column = "sProD", .widget = "Cbb_sProD", .kind = FieldKind::Lookup},
    {.column = "sPecifD", .widget = "Cbb_sPecifD", .kind = FieldKind::Lookup},
    {.column = "sUnitD", .widget = "Cbb_sUnitD", .kind = FieldKind::Lookup},
    {.column = "fApCouD", .widget = "Edt_fApCouD", .kind = FieldKind::Quantity},
    {.column = "fCeCouD", .widget = "Edt_fCeCouD", .kind = FieldKind::Quantity},
    {.column = "dDateD", .widget = "DTP_dDateD", .kind = FieldKind::Date},
    {.column = "sPurpD", .widget = "Cbb_sPurpD", .kind = FieldKind::Lookup},
    {.column = "sProE", .widget = "Cbb_sProE", .kind = FieldKind::Lookup},
    {.column = "sPecifE", .widget = "Cbb_sPecifE", .kind = FieldKind::Lookup},
    {.column = "sUnitE", .widget = "Cbb_sUnitE", .kind = FieldKind::Lookup},
    {.column = "fApCouE", .widget = "Edt_fApCouE", .kind = FieldKind::Quantity},
    {.column = "fCeCouE", .widget = "Edt_fCeCouE", .kind = FieldKind::Quantity},
    {.column = "dDateE", .widget = "DTP_dDateE", .kind = FieldKind::Date},
    {.column = "sPurpE", .widget = "Cbb_sPurpE", .kind = FieldKind::Lookup},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Lookup},
};

// The option list of a column, by the column's name without its row letter.
struct RequisitionList {
    const char* column;
    int type;
};
constexpr RequisitionList RequisitionLists[] = {
    {"shabitus", 6663}, {"sName", 6661}, {"sPro", 6424}, {"sPecif", 6425}, {"sUnit", 6267}, {"sPurp", 6662},
};

constexpr char16_t RequisitionRowLetters[] = u"ABCDE";

// The columns of one list: the header's one, or the five rows'.
QStringList optionListColumns(const RequisitionList& list) {
    const QString column = QString::fromLatin1(list.column);
    if (list.type == 6663 || list.type == 6661) return {column};
    QStringList columns;
    for (int r = 0; r < TFmEditlappbuyofpro::Rows; ++r) columns << column + QChar(RequisitionRowLetters[r]);
    return columns;
}

}  // namespace

TFmEditlappbuyofpro::TFmEditlappbuyofpro(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, RequisitionFields,
                 {.table = "tlappbuyofpro",
                  .documentNumbers = false,
                  .prefix = "QG-",
                  .writeFailed = &products::msg::RequisitionDatabaseError,
                  .loadFailed = &products::msg::RequisitionDatabaseError,
                  .uniqueNumber = "sNo"},
                 parent) {
    setWindowTitle(QStringLiteral("编辑请购单"));
    Lbl_Category->setText(QStringLiteral("请购部门:"));
    Sbtn_sSortName->setToolTip(QStringLiteral("选择人员部门"));
    printPage.footer = false;
    for (const RequisitionList& list : RequisitionLists)
        for (const QString& column : optionListColumns(list))
            // Enter keeps the typed text in the box only: the list holds the options alone, once each.
            box(column)->setInsertPolicy(QComboBox::NoInsert);
    editor<QComboBox>(u"sMemo")->setInsertPolicy(QComboBox::NoInsert);

    Lbl_Title = FormWidgets::label("Lbl_Title", "请   购   单", Pnl_Print);
    QFont big = Lbl_Title->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    Lbl_Title->setFont(big);
    Lbl_Title->setAlignment(Qt::AlignCenter);
    SBtn_LoadOption = FormWidgets::button("SBtn_LoadOption", "载入选项", this);
    SBtn_sPro = FormWidgets::button("SBtn_sPro", "物品", Pnl_Print);
    SBtn_sPecif = FormWidgets::button("SBtn_sPecif", "规格", Pnl_Print);
    SBtn_sUnit = FormWidgets::button("SBtn_sUnit", "单位", Pnl_Print);
    SBtn_sPurp = FormWidgets::button("SBtn_sPurp", "用途", Pnl_Print);

    auto* body = new QVBoxLayout;
    body->addWidget(Lbl_Title);
    body->addLayout(
        ui::layoutForm(*Pnl_Print, {
                                       {{"状态:", "Box_shabitus"}, {"请购主题:", "Box_sName"}},
                                       {{"请领金额:", "Edt_fappMoney"}, {"日期:", "DTP_dDate"}},
                                       {{"请购人:", "Box_sEmAgent"}, {"批准人:", "Box_sLmConfirm"}},
                                   }));
    auto* items = new QGridLayout;
    const char* captions[] = {"物品名称", "规格型号", "单位", "请购数量", "批准数量", "需用日期", "用途说明"};
    QPushButton* columnButtons[] = {SBtn_sPro, SBtn_sPecif, SBtn_sUnit, nullptr,
                                    nullptr,   nullptr,     SBtn_sPurp};
    for (int c = 0; c < 7; ++c) {
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(QString::fromUtf8(captions[c]), Pnl_Print), 1);
        if (columnButtons[c]) head->addWidget(columnButtons[c]);
        items->addLayout(head, 0, c + 1);
    }
    const char16_t* rowColumns[] = {u"sPro", u"sPecif", u"sUnit", u"fApCou", u"fCeCou", u"dDate", u"sPurp"};
    for (int r = 0; r < Rows; ++r) {
        items->addWidget(new QLabel(QString(QChar(RequisitionRowLetters[r])), Pnl_Print), r + 1, 0);
        for (int c = 0; c < 7; ++c)
            items->addWidget(
                editor(QString(QString::fromUtf16(rowColumns[c]) + QChar(RequisitionRowLetters[r]))), r + 1,
                c + 1);
    }
    body->addLayout(items);
    body->addLayout(ui::layoutForm(*Pnl_Print, {{{"备注:", "Cbb_sMemo", 3}}}));
    body->addStretch();
    setBody(body);
    addFootButton(SBtn_LoadOption);

    connect(SBtn_LoadOption, &QPushButton::clicked, this, &TFmEditlappbuyofpro::LoadOptionLists);
    // The column buttons edit the options; the rows' lists stay as they are until loaded again.
    const auto editOptions = [this](int type) {
        QComboBox scratch;
        QString ignored;
        this->dm().dmNormal().FillBaseInfoCombo(scratch, Module, type, 2, false, ignored);
    };
    connect(SBtn_sPro, &QPushButton::clicked, this, [editOptions] { editOptions(6424); });
    connect(SBtn_sPecif, &QPushButton::clicked, this, [editOptions] { editOptions(6425); });
    connect(SBtn_sUnit, &QPushButton::clicked, this, [editOptions] { editOptions(6267); });
    connect(SBtn_sPurp, &QPushButton::clicked, this, [editOptions] { editOptions(6662); });
    const auto editList = [this](const char16_t* column, int type) {
        QString ignored;
        this->dm().dmNormal().FillBaseInfoCombo(*editor<QComboBox>(column), Module, type, 2, false, ignored);
    };
    connect(picker(u"shabitus"), &QPushButton::clicked, this, [editList] { editList(u"shabitus", 6663); });
    connect(picker(u"sName"), &QPushButton::clicked, this, [editList] { editList(u"sName", 6661); });
    for (const char16_t* column : {u"sEmAgent", u"sLmConfirm"})
        connect(picker(column), &QPushButton::clicked, this, [this, column] {
            auto* person = editor<QLineEdit>(column);
            QString chosen;
            this->dm().dmNormal().SelectLoginUsers(person->text(), 1, -100, QString(), chosen, this);
            person->setText(chosen);
        });
}

QComboBox* TFmEditlappbuyofpro::box(const QString& column) const {
    return editor<QComboBox>(column);
}

void TFmEditlappbuyofpro::LoadOptionLists() {
    ui::BusyCursor busy;
    for (const RequisitionList& list : RequisitionLists) {
        const QStringList columns = optionListColumns(list);
        QStringList shown;
        for (const QString& column : columns) shown << box(column)->currentText();
        // One read per list; the rows share its options.
        QComboBox read;
        QString ignored;
        dm().dmNormal().FillBaseInfoCombo(read, Module, list.type, 0, false, ignored);
        QStringList options;
        for (int i = 0; i < read.count(); ++i)
            if (!options.contains(read.itemText(i))) options << read.itemText(i);
        for (qsizetype k = 0; k < columns.size(); ++k) {
            QComboBox* target = box(columns.at(k));
            target->clear();
            target->addItems(options);
            target->setEditText(shown.at(k));
        }
    }
    m_listsLoaded = true;
}

void TFmEditlappbuyofpro::afterNew() {
    if (!m_listsLoaded) LoadOptionLists();
}

bool TFmEditlappbuyofpro::beforeSave() {
    const bool inserting = session().id() <= 0;
    if (!dm().HasRight(open().Rights, inserting ? RecordSession::AddRight : RecordSession::EditRight, 0,
                       this))
        return false;
    if (categoryText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, products::msg::RequisitionNeedDepartment);
        return false;
    }
    // The number kinds read text that is no number as 0, which would write a figure nobody typed.
    QList<std::pair<QString, QString>> figures{{QStringLiteral("fappMoney"), QStringLiteral("请领金额")}};
    for (int r = 0; r < Rows; ++r) {
        figures.append(
            {u"fApCou" + QChar(RequisitionRowLetters[r]), u"请购数量" + QChar(RequisitionRowLetters[r])});
        figures.append(
            {u"fCeCou" + QChar(RequisitionRowLetters[r]), u"批准数量" + QChar(RequisitionRowLetters[r])});
    }
    for (const auto& [column, caption] : figures) {
        auto* edit = editor<QLineEdit>(column);
        if (FieldKinds::isValidText(edit->text(), session().fieldOf(column)->kind)) continue;
        ui::Dialogs::show(this, products::msg::RequisitionNotNumber, {caption, edit->text()});
        edit->setFocus();
        return false;
    }
    return true;
}
