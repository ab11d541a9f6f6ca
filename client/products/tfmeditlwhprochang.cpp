#include "tfmeditlwhprochang.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "producttransfer.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "record/recordmessages.h"
#include "transfermessages.h"
#include "wireerror.h"

namespace {

constexpr FieldSpec TransferFields[] = {
    {.column = "sName", .widget = "Edt_sName", .picker = "SBtn_SName"},
    {.column = "specif", .widget = "Edt_specif"},
    {.column = "sUnit", .widget = "Edt_sunit"},
    {.column = "fEachPrice", .widget = "Edt_fEachPrice", .kind = FieldKind::UnitPrice},
    {.column = "fdisprice", .widget = "Edt_fdisprice", .kind = FieldKind::UnitPrice},
    {.column = "swhSour", .widget = "Edt_swhSour"},
    {.column = "swhnow", .widget = "Edt_swhnow", .picker = "SBtn_swhnow"},
    {.column = "sEmagent", .widget = "Edt_sEmagent", .picker = "SBtn_sEmGetMoney"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    // An editable box with no list of its own.
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Lookup},
    // The row's stock when the product was picked; not shown.
    {.column = "fdcount", .widget = "Edt_fdcount", .kind = FieldKind::Quantity},
    {.column = "iFk7003", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
};

// The code the destination label holds while no warehouse was picked.
const QString TransferNoDestinationCode = QStringLiteral("00");

double transferPickedNumber(const QString& text) {
    return numbers::parse(text).value_or(0);
}

}  // namespace

TFmEditlwhprochang::TFmEditlwhprochang(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, TransferFields,
                 {.table = "tlwhprochang",
                  .documentNumbers = false,
                  .prefix = "DB-",
                  .writeFailed = &products::msg::TransferWriteFailed,
                  .loadFailed = &products::msg::TransferLoadFailed,
                  .uniqueNumber = "sNo"},
                 parent) {
    setWindowTitle(QStringLiteral("编辑产品调拨"));
    Lbl_sNo->setText(QStringLiteral("编号:"));
    SBtn_SName = picker(u"sName");
    SBtn_SName->setToolTip(QStringLiteral("选择调拨产品"));
    SBtn_swhnow = picker(u"swhnow");
    SBtn_swhnow->setToolTip(QStringLiteral("选择调入仓库"));
    SBtn_sEmGetMoney = picker(u"sEmagent");
    Sbtn_sSortName->setToolTip(QStringLiteral("选择类别"));
    Lbl_sSortNo2 = FormWidgets::label("Lbl_sSortNo2", "00", Pnl_Print);
    Lbl_sSortNo2->hide();
    Edt_swhnow2 = new CategoryCombo(Pnl_Print);
    Edt_swhnow2->setObjectName(QStringLiteral("Edt_swhnow2"));
    Edt_swhnow2->hide();
    editor<QLineEdit>(u"fdcount")->hide();
    // What the record shows of the product and of the destination comes from the pickers only.
    for (const char16_t* column :
         {u"sName", u"specif", u"sUnit", u"fEachPrice", u"fdisprice", u"swhSour", u"swhnow"})
        editor<QLineEdit>(column)->setReadOnly(true);

    auto* grid =
        ui::layoutForm(*Pnl_Print, {
                                       {{"产品名:", "Box_sName"}, {"规格型号:", "Edt_specif"}},
                                       {{"计量单位:", "Edt_sunit"}, {"单价:", "Edt_fEachPrice"}},
                                       {{"折扣价:", "Edt_fdisprice"}, {"调拨前仓库:", "Edt_swhSour"}},
                                       {{"调入仓库:", "Box_swhnow"}, {"经办人:", "Box_sEmagent"}},
                                       {{"日期:", "DTP_dDate"}},
                                       {{"备注:", "Cbb_sMemo", 3}},
                                   });
    grid->setRowStretch(6, 1);
    setBody(grid);

    connect(SBtn_SName, &QPushButton::clicked, this, &TFmEditlwhprochang::SBtn_SNameClick);
    connect(SBtn_swhnow, &QPushButton::clicked, this, &TFmEditlwhprochang::SBtn_swhnowClick);
    connect(SBtn_sEmGetMoney, &QPushButton::clicked, this, &TFmEditlwhprochang::SBtn_sEmGetMoneyClick);
    connect(Edt_swhnow2, &QComboBox::currentIndexChanged, this, [this] { destinationChanged(); });
}

void TFmEditlwhprochang::showEvent(QShowEvent* event) {
    if (!m_destinationsFilled) {
        m_destinationsFilled = true;
        QString ignored;
        const QSignalBlocker quiet(Edt_swhnow2);
        dm().dmNormal().FillBaseInfoCombo(*Edt_swhnow2, products::transfer::ProductModule,
                                          products::transfer::ProductModule, 0, false, ignored);
        Edt_swhnow2->setCurrentIndex(-1);
    }
    RecordForm::showEvent(event);
}

void TFmEditlwhprochang::afterNew() {
    SBtn_Save->setEnabled(true);
    ProductRowId = -1;
    m_rowNumber.clear();
    m_rowWarehouse.clear();
    Lbl_sSortNo2->setText(TransferNoDestinationCode);
    {
        const QSignalBlocker quiet(Edt_swhnow2);
        Edt_swhnow2->setCurrentIndex(-1);
    }
    setValue(u"sEmagent", dm().CurrentUserName);
}

void TFmEditlwhprochang::afterLoad() {
    ProductRowId = session().value(u"iFk7003").toLongLong();
    SBtn_Save->setEnabled(false);
}

void TFmEditlwhprochang::SBtn_SNameClick() {
    const PickedRecords picked = dm().dmNormal().PickRecords({.table = products::transfer::ProductModule,
                                                              .columns = {{"sName", "产品名称"},
                                                                          {"specif", "规格型号"},
                                                                          {"sunit", "单位"},
                                                                          {"fEachPrice", "单价"},
                                                                          {"fdisprice", "折扣价"},
                                                                          {"fwhnow", "库存量"},
                                                                          {"swarehouse", "所属仓库"}},
                                                              .returns = {0, 1, 2, 3, 4, 5, 6},
                                                              .maxChoices = 1,
                                                              .title = QStringLiteral("选择调拨产品"),
                                                              .caller = TableCode()},
                                                             this);
    bool ok = false;
    const qint64 id = picked.ids.section(u',', 0, 0).trimmed().toLongLong(&ok);
    // A cancelled picker leaves the texts shown but no row: the save asks for a product again.
    ProductRowId = ok && id > 0 && !picked.rows.isEmpty() ? id : -1;
    if (ProductRowId < 0) return;
    // The row's values as the picker holds them, column by column: a name holding "," stays whole.
    const QStringList v = picked.rows.first();
    setValue(u"sName", v.value(0));
    setValue(u"specif", v.value(1));
    setValue(u"sUnit", v.value(2));
    setValue(u"fEachPrice", transferPickedNumber(v.value(3)));
    setValue(u"fdisprice", transferPickedNumber(v.value(4)));
    setValue(u"fdcount", transferPickedNumber(v.value(5)));
    setValue(u"swhSour", v.value(6));
}

void TFmEditlwhprochang::SBtn_swhnowClick() {
    const QString before = Edt_swhnow2->currentText();
    QString code;
    {
        const QSignalBlocker quiet(Edt_swhnow2);
        dm().dmNormal().FillBaseInfoCombo(*Edt_swhnow2, products::transfer::ProductModule,
                                          products::transfer::ProductModule, 3, false, code);
        // A closed picker keeps the destination chosen before.
        if (code.isEmpty()) Edt_swhnow2->setCurrentIndex(Edt_swhnow2->findText(before));
    }
    destinationChanged();
}

void TFmEditlwhprochang::destinationChanged() {
    if (Edt_swhnow2->currentIndex() < 0) return;
    Lbl_sSortNo2->setText(Edt_swhnow2->currentCode());
    setValue(u"swhnow", Edt_swhnow2->currentName());
}

void TFmEditlwhprochang::SBtn_sEmGetMoneyClick() {
    auto* agent = editor<QLineEdit>(u"sEmagent");
    QString chosen;
    dm().dmNormal().SelectLoginUsers(agent->text(), 1, -100, QString(), chosen, this);
    agent->setText(chosen);
}

bool TFmEditlwhprochang::beforeSave() {
    const bool inserting = session().id() <= 0;
    if (!dm().HasRight(open().Rights, inserting ? RecordSession::AddRight : RecordSession::EditRight, 0,
                       this))
        return false;
    if (Cbb_sSortName->currentText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, client::msg::RecordNeedCategory);
        return false;
    }
    if (value(u"sName").toString().trimmed().isEmpty() || (inserting && ProductRowId <= 0)) {
        ui::Dialogs::show(this, products::msg::TransferNeedProduct);
        return false;
    }
    const QString destination = value(u"swhnow").toString().trimmed();
    if (destination.isEmpty()) {
        ui::Dialogs::show(this, products::msg::TransferNeedDestination);
        return false;
    }
    // A stored transfer has moved its row already; its save writes the record only.
    if (!inserting) return true;
    using namespace products::transfer;
    std::optional<ProductRow> row;
    bool destinationHolds = false;
    try {
        row = readRow(dm().dmNormal().pool(), ProductRowId);
        destinationHolds = row && findStockRow(dm().dmNormal().pool(), row->number, destination).has_value();
    } catch (const WireError& e) {
        QueryFailure::show(e, &products::msg::TransferReadRowFailed, this);
        return false;
    }
    if (!row) {
        ProductRowId = -1;
        ui::Dialogs::show(this, products::msg::TransferNeedProduct);
        return false;
    }
    if (destinationHolds) {
        ui::Dialogs::show(this, products::msg::TransferDestinationHolds);
        return false;
    }
    m_rowNumber = row->number;
    m_rowWarehouse = row->warehouse;
    // The record names where the row stood when it moved, whatever the picker listed earlier.
    setValue(u"swhSour", row->warehouse);
    return true;
}

bool TFmEditlwhprochang::beforeWrite() {
    setValue(u"iFk7003", ProductRowId);
    return true;
}

void TFmEditlwhprochang::extraStatements(ClientBatch& batch, qint64, bool inserting) {
    if (!inserting) return;
    products::transfer::addRowMove(batch, {.rowId = ProductRowId,
                                           .number = m_rowNumber,
                                           .fromWarehouse = m_rowWarehouse,
                                           .toCode = Lbl_sSortNo2->text(),
                                           .toName = session().value(u"swhnow").toString().trimmed()});
}

void TFmEditlwhprochang::afterSave() {
    SBtn_Save->setEnabled(false);
    ui::Dialogs::show(this, products::msg::TransferSaved);
}
