#include "tfmeditlcerthonor.h"
#include "pickers/commonpicks.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "attachments/attachmentlist.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "hrextramessages.h"
#include "query/clientfield.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "wireerror.h"

namespace {

constexpr FieldSpec CertificateFields[] = {
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .lookupType = 6656,
     .picker = "Sbtn_shabitus"},
    {.column = "sName", .widget = "Edt_sName"},
    {.column = "sCompany", .widget = "Edt_sCompany", .picker = "Sbtn_sCustCom"},
    {.column = "Senddept", .widget = "Edt_Senddept"},
    {.column = "sJudgeDept", .widget = "Edt_sJudgeDept"},
    {.column = "sCerNo", .widget = "Edt_sCerNo"},
    // 生效日期 and 日期 keep the moment the entry was made, as their pickers hold it.
    {.column = "dBegDate", .widget = "DTP_dBegDate", .kind = FieldKind::DateTime},
    {.column = "dEndDate", .widget = "DTP_dEndDate", .kind = FieldKind::Date, .onNew = OnNew::Empty},
    {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "Sbtn_sUser"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::DateTime},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Lookup},
    {.column = "iFK6063", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
};

}  // namespace

TFmEditlcerthonor::TFmEditlcerthonor(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, CertificateFields,
                 {.table = "tlcerthonor",
                  .documentNumbers = false,
                  .prefix = "RZ-",
                  .loadFailed = &office::msg::CertDbError},
                 parent) {
    setWindowTitle(QStringLiteral("编辑"));
    Sbtn_sSortName->setToolTip(QStringLiteral("选择人员部门"));
    Sbtn_sCustCom = picker(u"sCompany");
    Sbtn_sUser = picker(u"sEmAgent");
    for (const char16_t* column : {u"dBegDate", u"dDate"})
        editor<QDateTimeEdit>(QStringView(column))->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));

    auto* grid =
        ui::layoutForm(*Pnl_Print, {
                                       {{"名称：", "Edt_sName", 3}},
                                       {{"状态：", "Box_shabitus"}, {"证照编号：", "Edt_sCerNo"}},
                                       {{"获得单位：", "Box_sCompany", 3}},
                                       {{"发证机构：", "Edt_Senddept"}, {"评审机构：", "Edt_sJudgeDept"}},
                                       {{"生效日期：", "DTP_dBegDate"}, {"截至日期：", "DTP_dEndDate"}},
                                       {{"经办人：", "Box_sEmAgent"}, {"日期：", "DTP_dDate"}},
                                       {{"备注：", "Cbb_sMemo", 3}},
                                   });
    grid->setRowStretch(7, 1);
    setBody(grid);
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) root->insertWidget(2, attachments());

    connect(Sbtn_sCustCom, &QPushButton::clicked, this, [this] { PickParty(); });
    connect(Sbtn_sUser, &QPushButton::clicked, this, &TFmEditlcerthonor::PickHandler);
    connect(picker(u"shabitus"), &QPushButton::clicked, this, [this] {
        auto* box = editor<QComboBox>(u"shabitus");
        const QString typed = box->currentText();
        QString ignored;
        this->dm().dmNormal().FillBaseInfoCombo(*box, Module, 6656, 2, false, ignored);
        if (box->currentText().isEmpty()) box->setEditText(typed);
    });
}

PartyPick TFmEditlcerthonor::partyPick() const {
    return {.pick = picks::ownCompany("单位名称", "单位编号", Module)};
}

void TFmEditlcerthonor::partyPicked(const PartyChoice& choice) {
    // A picker closed without a choice leaves the company as it was.
    if (choice.cancelled()) return;
    // The chosen row's name as it stands: a name holding "," keeps it.
    const QString name = choice ? choice.columns.value(0) : QString();
    setValue(u"sCompany", name);
    setValue(u"iFK6063", !name.isEmpty() ? choice.id : qint64(-1));
}
void TFmEditlcerthonor::PickHandler() {
    auto* edit = editor<QLineEdit>(u"sEmAgent");
    QString chosen;
    dm().dmNormal().SelectLoginUsers(edit->text(), 1, -100, QString(), chosen, this);
    edit->setText(chosen);
}

void TFmEditlcerthonor::afterNew() {
    // Only the entry the form opens with starts with the company it was opened from; 新增 starts
    // with none.
    const qint64 linked = m_started ? -1 : open().linkedId(CompanyModule);
    m_started = true;
    setValue(u"iFK6063", linked);
    if (linked <= 0) return;
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral("SELECT sName FROM tlselfcompany WHERE iID=:aiID");
    q.param(u"aiID") = linked;
    try {
        q.Open();
        if (!q.Eof()) setValue(u"sCompany", q.field(u"sName").asString().trimmed());
        q.Close();
    } catch (const WireError& e) {
        QueryFailure::show(e, &office::msg::CertDbError, this);
    }
}

void TFmEditlcerthonor::afterLoad() {
    m_started = true;
}

void TFmEditlcerthonor::afterSave() {
    ui::Dialogs::show(this, office::msg::CertSaved);
}
