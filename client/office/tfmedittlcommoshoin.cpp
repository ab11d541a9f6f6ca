#include "tfmedittlcommoshoin.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "query/tclientquery.h"
#include "registermembers.h"
#include "wireerror.h"

namespace {

// In the order the statements write them.
constexpr FieldSpec IssueFields[] = {
    {.column = "sName", .widget = "Edt_sName", .picker = "Sbtn_SelesName"},
    {.column = "icount", .widget = "SEdt_icount", .kind = FieldKind::Integer},
    {.column = "sEmshowin", .widget = "Edt_sEmshowin", .picker = "SBtn_sEmshowin"},
    {.column = "stype",
     .widget = "Cbb_stype",
     .kind = FieldKind::Lookup,
     .lookupType = 6428,
     .picker = "Sbtn_stype"},
    {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "Sbtn_sEmAgent"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    {.column = "iFK6032", .kind = FieldKind::Integer},
    {.column = "sHabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .lookupType = 6651,
     .picker = "Sbtn_sHabitus"},
    {.column = "dReturn", .widget = "DTP_dReturn", .kind = FieldKind::Date, .onNew = OnNew::Empty},
    {.column = "iCret", .widget = "SEdt_iCret", .kind = FieldKind::Integer},
};

// Adds signed to the good's count (a negative figure takes from it).
void addToGood(ClientBatch& batch, qint64 good, qint64 signedQuantity) {
    ClientParams& p =
        batch.add(QStringLiteral("UPDATE tlcommomanag SET icount=icount+:aquantity WHERE iID=:agood"));
    p[u"aquantity"] = signedQuantity;
    p[u"agood"] = good;
}

}  // namespace

TFmEdittlcommoshoin::TFmEdittlcommoshoin(TDM& dm, const RecordOpen& open, QWidget* parent)
    : OfficeRegister(dm, open, office::registers::GoodsIssues, IssueFields, {}, parent) {
    Sbtn_SelesName = picker(u"sName");
    Sbtn_stype = picker(u"stype");
    Sbtn_sHabitus = picker(u"sHabitus");
    SBtn_sEmshowin = picker(u"sEmshowin");
    Sbtn_sEmAgent = picker(u"sEmAgent");
    editor(u"sName")->setEnabled(false);
    wireOptions(u"stype");
    wireOptions(u"sHabitus");
    wirePeople(u"sEmshowin", 1);
    wirePeople(u"sEmAgent", 1);
    connect(Sbtn_SelesName, &QPushButton::clicked, this, &TFmEdittlcommoshoin::PickGood);

    auto* grid =
        ui::layoutForm(*Pnl_Print, {
                                       {{"物品名称：", "Box_sName"}, {"类型：", "Box_stype"}},
                                       {{"领用数量：", "SEdt_icount"}, {"领 取 人：", "Box_sEmshowin"}},
                                       {{"领取日期：", "DTP_dDate"}, {"经办人：", "Box_sEmAgent"}},
                                       {{"状态：", "Box_sHabitus"}, {"归还日期：", "DTP_dReturn"}},
                                       {{"归还数量：", "SEdt_iCret"}},
                                       {{"备注说明：", "Cbb_sMemo", 3}},
                                   });
    grid->setRowStretch(5, 1);
    setRegisterBody(grid);
}

qint64 TFmEdittlcommoshoin::linkedGood() const {
    return value(u"iFK6032").toLongLong();
}

void TFmEdittlcommoshoin::registerNew() {
    m_issuedBase = 0;
    m_returnedBase = 0;
    m_bookedGood = -1;
    SBtn_Save->setEnabled(true);
    setValue(u"sEmAgent", dm().CurrentUserName);
    // Only the record the form opens with starts on the good it was opened from; 新增 starts on none.
    const qint64 linked = m_started ? -1 : open().linkedId(GoodsModule);
    m_started = true;
    setValue(u"iFK6032", linked);
    if (linked <= 0) return;
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral("SELECT sName FROM tlcommomanag WHERE iID=:aiID");
    q.param(u"aiID") = linked;
    try {
        q.Open();
        if (!q.Eof()) editor<QLineEdit>(u"sName")->setText(q.field(u"sName").asString());
        q.Close();
    } catch (const WireError&) {
        // A failed read changes nothing and says nothing.
    }
}

void TFmEdittlcommoshoin::registerLoaded() {
    m_started = true;
    m_issuedBase = session().loadedValue(u"icount").toLongLong();
    m_returnedBase = session().loadedValue(u"iCret").toLongLong();
    m_bookedGood = session().loadedValue(u"iFK6032").toLongLong();
}

void TFmEdittlcommoshoin::PickGood() {
    // A picker closed without a choice leaves the good as it was.
    PickIntoFields(
        {.pick =
             {.table = GoodsModule,
              .columns = {{"sName", "物品名称"}, {"sNo", "编号"}, {"icount", "数量"}, {"sHabitus", "状态"}},
              .maxChoices = 1,
              .caller = Module},
         .into = {{0, u"sName"}, {PickedField::Id, u"iFK6032"}},
         .emptyWhenNone = true});
}

void TFmEdittlcommoshoin::extraStatements(ClientBatch& batch, qint64, bool) {
    const qint64 good = linkedGood();
    const qint64 issued = value(u"icount").toLongLong();
    const qint64 returned = value(u"iCret").toLongLong();
    qint64 issuedBase = m_issuedBase;
    qint64 returnedBase = m_returnedBase;
    if (m_bookedGood != good) {
        // Moved to another good: the one it had gets back what it gave, the new one gives it all.
        if (m_bookedGood > 0) addToGood(batch, m_bookedGood, issuedBase - returnedBase);
        issuedBase = 0;
        returnedBase = 0;
    }
    if (good <= 0) return;
    addToGood(batch, good, -(issued - issuedBase));
    addToGood(batch, good, returned - returnedBase);
}

void TFmEdittlcommoshoin::afterSave() {
    // The baselines stay where they were: the same record is not saved twice from this form.
    SBtn_Save->setEnabled(false);
}

bool TFmEdittlcommoshoin::deleteHook(const RecordServices&, ClientBatch& batch, const RecordDeletion& record,
                                     QWidget*) {
    ClientParams& p = batch.add(
        QStringLiteral("UPDATE tlcommomanag SET icount=icount+(SELECT COALESCE(icount,0)-COALESCE(iCret,0) "
                       "FROM tlcommoshoin "
                       "WHERE iID=:aissue) WHERE iID=(SELECT iFK6032 FROM tlcommoshoin WHERE iID=:arecord)"));
    p[u"aissue"] = record.recordId;
    p[u"arecord"] = record.recordId;
    return true;
}
