#include "tfmeditlchangpric.h"
#include "pickers/commonpicks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "pricechangemessages.h"
#include "query/clientbatch.h"
#include "query/numbers.h"
#include "query/tclientquery.h"
#include "record/recordmessages.h"

const QString TFmEditlchangpric::Applied = QStringLiteral("已调价");
const QString TFmEditlchangpric::Planned = QStringLiteral("待调价");

namespace {

constexpr FieldSpec PriceChangeFields[] = {
    {.column = "sNoPro", .widget = "Edt_sNoPro"},
    {.column = "sProduct", .widget = "Edt_sProduct", .picker = "Sbtn_sProduct"},
    {.column = "specif", .widget = "Edt_specif"},
    // The product row's model, kept with the change but not shown.
    {.column = "sType"},
    {.column = "fEachPrice", .widget = "Edt_fEachPrice", .kind = FieldKind::UnitPrice},
    {.column = "fdisprice", .widget = "Edt_fdisprice", .kind = FieldKind::UnitPrice},
    {.column = "fChEachPrice", .widget = "Edt_fChEachPrice", .kind = FieldKind::UnitPrice},
    {.column = "fchdisprice", .widget = "Edt_fchdisprice", .kind = FieldKind::UnitPrice},
    {.column = "sunit", .widget = "Edt_sunit"},
    {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "Sbtn_sEmAgent"},
    {.column = "sReason",
     .widget = "Cbb_sReason",
     .kind = FieldKind::Lookup,
     .lookupType = 6631,
     .picker = "Sbtn_sReason"},
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = 6632,
     .picker = "Sbtn_sName"},
    {.column = "sRemrkmiss", .widget = "Edt_sRemrkmiss", .picker = "SBtn_sRemrkmiss"},
    {.column = "sRepromomang", .widget = "Edt_sRepromomang", .picker = "SBtn_sRepromomang"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "CBB_sMemo", .kind = FieldKind::Lookup},
    // The links, kept in PlanId, PromotionId and ProductRowId.
    {.column = "iFk6041", .kind = FieldKind::Integer},
    {.column = "iFk6064", .kind = FieldKind::Integer},
    {.column = "iFk7003", .kind = FieldKind::Integer},
    // List 6633, filled by the form itself (its two statuses stand in for an empty list).
    {.column = "sHabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "已调价",
     // Whether the change is applied decides what its save writes to the product.
     .held = true},
};

constexpr const char16_t* PriceColumns[] = {u"fEachPrice", u"fdisprice", u"fChEachPrice", u"fchdisprice"};

// The product row's prices an applied change writes, held to what was read of them.
constexpr FieldSpec ProductPriceFields[] = {
    {.column = "fEachPrice", .kind = FieldKind::UnitPrice},
    {.column = "fdisprice", .kind = FieldKind::UnitPrice},
};

double pickedPrice(const QString& text) {
    return numbers::parse(text).value_or(0);
}

}  // namespace

TFmEditlchangpric::TFmEditlchangpric(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, PriceChangeFields,
                 {.table = "tlchangpric",
                  .documentNumbers = false,
                  .prefix = "TJ-",
                  .writeFailed = &products::msg::PriceDatabaseError,
                  .loadFailed = &products::msg::PriceDatabaseError,
                  .uniqueNumber = "sNo"},
                 parent) {
    setWindowTitle(QStringLiteral("编辑产品调价"));
    RecordOpen row;
    row.TableCode = row.ViewCode = ProductModule;
    row.Table = QStringLiteral("qdhproductinfo");
    m_productRow = std::make_unique<RecordSession>(dm.recordServices(), row, ProductPriceFields,
                                                   RecordTable{.table = "qdhproductinfo", .head = false});
    session().writeAlso(*m_productRow);
    Lbl_Category->setText(QStringLiteral("类别:"));
    Lbl_sNo->setText(QStringLiteral("编号:"));
    Cbb_sHabitus = editor<QComboBox>(u"sHabitus");
    Sbtn_sProduct = picker(u"sProduct");
    Sbtn_sProduct->setText(QStringLiteral("选产品"));
    Sbtn_sProduct->setToolTip(QStringLiteral("请选择需要调价的产品"));
    Sbtn_sProduct->setFixedWidth(Sbtn_sProduct->sizeHint().width());
    Sbtn_sReason = picker(u"sReason");
    Sbtn_sName = picker(u"sName");
    Sbtn_sEmAgent = picker(u"sEmAgent");
    SBtn_sRemrkmiss = picker(u"sRemrkmiss");
    SBtn_sRepromomang = picker(u"sRepromomang");
    // What the product row says is shown, not typed: the picker or the opener fills it.
    for (const char16_t* column : {u"sNoPro", u"sProduct", u"specif", u"sunit", u"fEachPrice", u"fdisprice"})
        editor<QLineEdit>(column)->setReadOnly(true);

    QGridLayout* grid = ui::layoutForm(
        *Pnl_Print, {
                        {{"产品编号:", "Edt_sNoPro"}, {"产品名称:", "Box_sProduct"}},
                        {{"规格型号:", "Edt_specif"}, {"计量单位:", "Edt_sunit"}},
                        {{"原价格:", "Edt_fEachPrice"}, {"原折扣价:", "Edt_fdisprice"}},
                        {{"调整后价格:", "Edt_fChEachPrice"}, {"调后折扣价:", "Edt_fchdisprice"}},
                        {{"调价原因:", "Box_sReason"}, {"调价依据:", "Box_sName"}},
                        {{"相关营销:", "Box_sRemrkmiss"}, {"相关促销:", "Box_sRepromomang"}},
                        {{"经办人:", "Box_sEmAgent"}, {"调价日期:", "DTP_dDate"}},
                        {{"状态:", "Cbb_sHabitus"}},
                        {{"备注:", "CBB_sMemo", 3}},
                    });
    grid->setRowStretch(grid->rowCount(), 1);
    setBody(grid);

    connect(Sbtn_sProduct, &QPushButton::clicked, this, &TFmEditlchangpric::Sbtn_sProductClick);
    connect(Sbtn_sEmAgent, &QPushButton::clicked, this, &TFmEditlchangpric::Sbtn_sEmAgentClick);
    connect(SBtn_sRemrkmiss, &QPushButton::clicked, this, &TFmEditlchangpric::SBtn_sRemrkmissClick);
    connect(SBtn_sRepromomang, &QPushButton::clicked, this, &TFmEditlchangpric::SBtn_sRepromomangClick);
    const auto editList = [this](const char16_t* column, int type) {
        QString ignored;
        this->dm().dmNormal().FillBaseInfoCombo(*editor<QComboBox>(column), Module, type, 2, false, ignored);
    };
    connect(Sbtn_sReason, &QPushButton::clicked, this, [editList] { editList(u"sReason", 6631); });
    connect(Sbtn_sName, &QPushButton::clicked, this, [editList] { editList(u"sName", 6632); });
}

void TFmEditlchangpric::showEvent(QShowEvent* event) {
    // The statuses are in the list before the base's New or Load puts the record's in.
    if (!m_opened) {
        QString ignored;
        dm().dmNormal().FillBaseInfoCombo(*Cbb_sHabitus, Module, 6633, 0, false, ignored);
        if (Cbb_sHabitus->count() == 0) Cbb_sHabitus->addItems({Applied, Planned});
    }
    RecordForm::showEvent(event);
}

bool TFmEditlchangpric::applying() const {
    return value(u"sHabitus").toString().trimmed() == Applied;
}

void TFmEditlchangpric::lockApplied(bool locked) {
    Cbb_sHabitus->setEnabled(!locked);
    Sbtn_sProduct->setEnabled(!locked);
}

void TFmEditlchangpric::afterNew() {
    setValue(u"sEmAgent", dm().CurrentUserName);
    lockApplied(false);
    if (m_opened) {
        // "新增" starts a change of no product, plan or promotion.
        ProductRowId = PlanId = PromotionId = -1;
        return;
    }
    m_opened = true;
    ProductRowId = open().linkedId(ProductModule);
    PlanId = open().linkedId(PlanModule);
    PromotionId = open().linkedId(PromotionModule);
    if (ProductRowId > 0) ProductPrices(ProductRowId);
    if (PlanId > 0) LoadCampaign(PlanId, PlanModule);
    if (PromotionId > 0) LoadCampaign(PromotionId, PromotionModule);
}

void TFmEditlchangpric::afterLoad() {
    m_opened = true;
    ProductRowId = session().value(u"iFk7003").toLongLong();
    PlanId = session().value(u"iFk6041").toLongLong();
    PromotionId = session().value(u"iFk6064").toLongLong();
    lockApplied(applying());
    readProductRow(ProductRowId);
}

void TFmEditlchangpric::readProductRow(qint64 rowId) {
    m_productRow->newRecord();
    if (rowId > 0) m_productRow->load(rowId);
}

bool TFmEditlchangpric::ProductPrices(qint64 rowId) {
    TClientQuery q(dm().recordServices().pool);
    q.SQL = QStringLiteral("SELECT * FROM qdhproductinfo WHERE iID=:aiID");
    q.param(u"aiID") = rowId;
    if (!q.tryOpen(products::msg::PriceDatabaseError, this)) return false;
    readProductRow(rowId);
    if (q.Eof()) return true;
    setValue(u"sNoPro", q.field(u"sNo").asString());
    setValue(u"sProduct", q.field(u"sName").asString());
    setValue(u"specif", q.field(u"specif").asString());
    setValue(u"sType", q.field(u"sType").asString());
    setValue(u"sunit", q.field(u"sunit").asString());
    setValue(u"fEachPrice", q.field(u"fEachPrice").asFloat());
    setValue(u"fdisprice", q.field(u"fdisprice").asFloat());
    return true;
}

bool TFmEditlchangpric::LoadCampaign(qint64 id, int kind) {
    const bool promotion = kind == PromotionModule;
    TClientQuery q(dm().recordServices().pool);
    q.SQL = promotion ? QStringLiteral("SELECT * FROM tlpromomang WHERE iID=:aiID")
                      : QStringLiteral("SELECT * FROM tlmarketmiss WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(products::msg::PriceDatabaseError, this)) return false;
    if (q.Eof()) return true;
    if (!promotion) {
        setValue(u"sRemrkmiss", q.field(u"sName").asString());
        return true;
    }
    setValue(u"sRepromomang", q.field(u"sName").asString());
    PlanId = q.field(u"iFK6041").asInteger();
    setValue(u"sRemrkmiss", q.field(u"sRemrkmiss").asString());
    return true;
}

void TFmEditlchangpric::Sbtn_sProductClick() {
    const PickedRecords picked = dm().dmNormal().PickRecords({.table = ProductModule,
                                                              .columns = {{"sName", "产品名称", 168},
                                                                          {"specif", "规格型号", 85},
                                                                          {"sunit", "计量单位", 68},
                                                                          {"fEachPrice", "价格", 60},
                                                                          {"fdisprice", "折扣价", 60},
                                                                          {"sNo", "编号", 140}},
                                                              .returns = {0, 1, 2, 3, 4, 5},
                                                              .maxChoices = 1,
                                                              .caller = Module},
                                                             this);
    bool ok = false;
    const qint64 id = picked.ids.section(u',', 0, 0).trimmed().toLongLong(&ok);
    ProductRowId = ok && !picked.rows.isEmpty() ? id : -1;
    if (picked.rows.isEmpty()) return;
    // The chosen row's values as they stand: a name holding "," keeps it and the prices theirs.
    const QStringList& row = picked.rows.first();
    setValue(u"sProduct", row.value(0));
    setValue(u"specif", row.value(1));
    setValue(u"sunit", row.value(2));
    setValue(u"fEachPrice", pickedPrice(row.value(3)));
    setValue(u"fdisprice", pickedPrice(row.value(4)));
    setValue(u"sNoPro", row.value(5));
}

void TFmEditlchangpric::Sbtn_sEmAgentClick() {
    auto* agent = editor<QLineEdit>(u"sEmAgent");
    QString chosen;
    dm().dmNormal().SelectLoginUsers(agent->text(), 1, -100, QString(), chosen, this);
    agent->setText(chosen);
}

qint64 TFmEditlchangpric::pickCampaign(int kind, QString& name) {
    const bool promotion = kind == PromotionModule;
    const PickedRecords picked = dm().dmNormal().PickRecords(picks::campaign(kind, promotion, Module), this);
    bool ok = false;
    const qint64 id = picked.ids.section(u',', 0, 0).trimmed().toLongLong(&ok);
    name = picked.rows.isEmpty() ? QString() : picked.rows.first().value(0);
    return ok && !picked.rows.isEmpty() ? id : -1;
}

void TFmEditlchangpric::SBtn_sRemrkmissClick() {
    QString name;
    const qint64 id = pickCampaign(PlanModule, name);
    // A picker closed without a choice leaves the field and its link as they were.
    if (id <= 0) return;
    PlanId = id;
    editor<QLineEdit>(u"sRemrkmiss")->setText(name);
}

void TFmEditlchangpric::SBtn_sRepromomangClick() {
    QString name;
    const qint64 id = pickCampaign(PromotionModule, name);
    // A picker closed without a choice leaves the field and its link as they were.
    if (id <= 0) return;
    PromotionId = id;
    editor<QLineEdit>(u"sRepromomang")->setText(name);
}

bool TFmEditlchangpric::beforeSave() {
    const bool inserting = session().id() <= 0;
    if (!dm().HasRight(open().Rights, inserting ? RecordSession::AddRight : RecordSession::EditRight, 0,
                       this))
        return false;
    if (categoryText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, client::msg::RecordNeedCategory);
        return false;
    }
    if (Cbb_sHabitus->currentText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, products::msg::PriceNeedStatus);
        return false;
    }
    // An applied change needs the row its prices go to; without one it would record a change that
    // changed nothing.
    if (applying() && ProductRowId <= 0) {
        ui::Dialogs::show(this, products::msg::PriceNeedProduct);
        return false;
    }
    // The number kinds read text that is no number as 0, which would write a price of 0.
    for (const char16_t* column : PriceColumns) {
        auto* edit = editor<QLineEdit>(column);
        if (FieldKinds::isValidText(edit->text(), FieldKind::UnitPrice)) continue;
        ui::Dialogs::show(this, products::msg::PriceNotNumber, {edit->text()});
        edit->setFocus();
        return false;
    }
    return true;
}

bool TFmEditlchangpric::beforeWrite() {
    setValue(u"iFk7003", ProductRowId);
    setValue(u"iFk6041", PlanId);
    setValue(u"iFk6064", PromotionId);
    return true;
}

void TFmEditlchangpric::extraStatements(ClientBatch& batch, qint64, bool inserting) {
    const RecordSession& change = session();
    if (change.value(u"sHabitus").toString().trimmed() != Applied) return;
    // The prices go to the product when this window applies them: a new applied change, one applied
    // now, new prices or another product. An applied change saved for its other fields leaves the
    // product's prices to whoever set them since.
    const QStringList changed = change.changedColumns();
    const bool applies = inserting || change.loadedValue(u"sHabitus").toString().trimmed() != Applied ||
                         changed.contains(u"fChEachPrice") || changed.contains(u"fchdisprice") ||
                         changed.contains(u"iFk7003");
    if (!applies) return;
    // The row as read is written as changed, each price held to what was read (writeAlso).
    if (m_productRow->id() != ProductRowId || !m_productRow->isLoaded()) readProductRow(ProductRowId);
    if (m_productRow->isLoaded()) {
        m_productRow->setValue(QStringLiteral("fEachPrice"), change.value(u"fChEachPrice"));
        m_productRow->setValue(QStringLiteral("fdisprice"), change.value(u"fchdisprice"));
        return;
    }
    // The one product row picked (one warehouse); a row deleted meanwhile fails the whole save.
    ClientParams& p = batch.add(
        QStringLiteral(
            "UPDATE qdhproductinfo SET fEachPrice=:afEachPrice,fdisprice=:afdisprice WHERE iID=:aiID"),
        ClientBatch::MustChangeRow);
    p[u"afEachPrice"] =
        RecordSession::param(*session().fieldOf(u"fChEachPrice"), session().value(u"fChEachPrice"));
    p[u"afdisprice"] =
        RecordSession::param(*session().fieldOf(u"fchdisprice"), session().value(u"fchdisprice"));
    p[u"aiID"] = ProductRowId;
}

void TFmEditlchangpric::afterSave() {
    lockApplied(true);
}
