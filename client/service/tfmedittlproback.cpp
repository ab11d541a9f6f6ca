#include "tfmedittlproback.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "busycursor.h"
#include "companylinks.h"
#include "dialogs.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "feedbackmessages.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "lines/fixedcolumns.h"
#include "lines/linestore.h"
#include "lookup/categorycombo.h"
#include "query/tclientquery.h"
#include "record/fieldkind.h"
#include "registry/formcheck.h"

namespace {

constexpr FieldSpec ReturnFields[] = {
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = 6406,
     .picker = "Sbtn_sReason"},
    {.column = "sCustCom", .widget = "Edt_sCustCom", .picker = "Sbtn_sCustCom"},
    {.column = "sCustLM", .widget = "Edt_sCustLM"},
    {.column = "dproback", .widget = "DTP_dproback", .kind = FieldKind::Date},
    // The lines' sums, taken from their exact values at every save.
    {.column = "fsumback", .widget = "Edt_fsumback", .kind = FieldKind::Money},
    {.column = "fcouback", .widget = "Edt_fcouback", .kind = FieldKind::Quantity},
    // "未退货" or "已退货": the form gives the box its two items.
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "已退货"},
    {.column = "sEmagent", .widget = "Edt_sEmagent", .picker = "Sbtn_sUser"},
    {.column = "sprobadew",
     .widget = "Cbb_sprobadew",
     .kind = FieldKind::Lookup,
     .lookupType = 6408,
     .picker = "Sbtn_sprobadew"},
    // The edit date follows the return date at every save.
    {.column = "dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    {.column = "iFK6061", .kind = FieldKind::Integer},
    {.column = "iFK6066", .kind = FieldKind::Integer},
    {.column = "iFk7002", .kind = FieldKind::Integer},
};

}  // namespace

TFmEdittlproback::TFmEdittlproback(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, ReturnFields,
                 {.table = "tlproback",
                  .documentNumbers = false,
                  .prefix = "TH-",
                  .writeFailed = &service::msg::ReturnDatabaseFailed,
                  .loadFailed = &service::msg::ReturnDatabaseFailed,
                  .uniqueNumber = "sNo"},
                 parent) {
    setWindowTitle(QStringLiteral("退货服务"));
    makeControls();
    layOut();
    connectControls();
}

TFmEdittlproback::~TFmEdittlproback() = default;

void TFmEdittlproback::makeControls() {
    Lbl_Category->setText(QStringLiteral("退货类别:"));
    Lbl_sNo->setText(QStringLiteral("编    号:"));
    Edt_sCustCom = editor<QLineEdit>(u"sCustCom");
    Edt_sCustLM = editor<QLineEdit>(u"sCustLM");
    Edt_sEmagent = editor<QLineEdit>(u"sEmagent");
    Edt_fsumback = editor<QLineEdit>(u"fsumback");
    Edt_fcouback = editor<QLineEdit>(u"fcouback");
    Cbb_shabitus = editor<QComboBox>(u"shabitus");
    Cbb_shabitus->setEditable(false);
    Cbb_shabitus->addItems({QStringLiteral("未退货"), QStringLiteral("已退货")});
    Sbtn_sCustCom = picker(u"sCustCom");
    Sbtn_sUser = picker(u"sEmagent");
    FormWidgets::label("Lbl_shabitus", "状态:", Pnl_Print);
    Cbb_shabitus->setMinimumWidth(120);
    // A return has no print.
    Sbtn_Print->hide();
    FramEditSelPro1 = new TFramEditSelPro(dm(), Pnl_Print);
    FramEditSelPro1->setObjectName(QStringLiteral("FramEditSelPro1"));
    // The grid names its parts in a scope of its own.
    FramEditSelPro1->setProperty(FormCheck::OwnNameScope, true);
    declareLines(FramEditSelPro1->declare(
        {.hostCode = Module,
         .context =
             [this] {
                 return lines::SaveContext{.categoryCode = Cbb_sSortName->currentText().section(u'|', 0, 0),
                                           .categoryName = Cbb_sSortName->currentText().section(u'|', 1),
                                           .date = value(u"dproback").toDate(),
                                           .counterpart = Edt_sCustCom->text().trimmed(),
                                           .person = Edt_sEmagent->text().trimmed()};
             },
         .totals =
             [] {
                 using Sum = lines::HeaderTotals::Sum;
                 return lines::HeaderTotals{.table = QStringLiteral("tlproback"),
                                            .sums = {{QStringLiteral("fcouback"), Sum::Quantity},
                                                     {QStringLiteral("fsumback"), Sum::Discounted}}};
             }}));
}

void TFmEdittlproback::layOut() {
    setBody(ui::build(*this,
                      ui::column({
                          ui::row({"Lbl_shabitus", "Cbb_shabitus", ui::stretch()}),
                          ui::tabs("TabSet_main",
                                   {
                                       {"备注说明", "Cbb_sMemo"},
                                       {"退货信息",
                                        ui::grid({
                                            {{"退货原因:", "Box_sName"}, {"退货单位:", "Box_sCustCom"}},
                                            {{"退 货 人:", "Edt_sCustLM"}, {"退货日期:", "DTP_dproback"}},
                                            {{"退货总额:", "Edt_fsumback"}, {"退货总数:", "Edt_fcouback"}},
                                            {{"经 办 人:", "Box_sEmagent"}, {"退货处理:", "Box_sprobadew"}},
                                        }),
                                        "Pnl_ReturnInfo"},
                                   }),
                          ui::column({"FramEditSelPro1"}).stretched(1),
                      })));
    TabSet_main = findChild<QTabWidget*>(QStringLiteral("TabSet_main"));
    TabSet_main->setCurrentIndex(1);
    // 603 x 372 where the controls fit; this platform's editors and the grid need more height.
    const QSize needed = layout() ? layout()->minimumSize() : QSize();
    setMinimumSize(qMax(603, needed.width()), qMax(372, needed.height()));
    resize(qMax(603, needed.width()), qMax(560, needed.height()));
}

void TFmEdittlproback::connectControls() {
    // "新增" needs the add right and starts a return without a company or lines.
    disconnect(SBtn_New, &QPushButton::clicked, this, nullptr);
    connect(SBtn_New, &QPushButton::clicked, this, [this] {
        if (this->dm().HasRight(open().Rights, RecordSession::AddRight, 0, this)) NewByButton();
    });
    const struct {
        const char16_t* column;
        int type;
    } lists[] = {{u"sName", 6406}, {u"sprobadew", 6408}};
    for (const auto& l : lists) {
        auto* combo = editor<QComboBox>(l.column);
        const int type = l.type;
        connect(picker(l.column), &QPushButton::clicked, this, [this, combo, type] {
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*combo, Module, type, 2, false, ignored);
        });
    }
    connect(Sbtn_sCustCom, &QPushButton::clicked, this, [this] { PickParty(); });
    connect(Sbtn_sUser, &QPushButton::clicked, this, &TFmEdittlproback::PickAgent);
    FramEditSelPro1->bindings.SBtn_AddProClick = [this] {
        FramEditSelPro1->SBtn_AddProClick();
        CopyTotals();
        FramEditSelPro1->SetupFixedColumns(6031, 1);
    };
    FramEditSelPro1->bindings.SBtn_DelClick = [this] {
        FramEditSelPro1->SBtn_DelClick();
        CopyTotals();
    };
}

// --- Showing, new, load ---

void TFmEdittlproback::showEvent(QShowEvent* event) {
    if (!m_setUp) {
        m_setUp = true;
        TFramEditSelPro& frame = *FramEditSelPro1;
        frame.HostRights = open().Rights;
        frame.setUpLines({.currency = false});
        // The base fills the category and the lists, then loads (afterLoad) or starts a new return
        // (afterNew), now that the grid is laid out.
        RecordForm::showEvent(event);
    } else {
        RecordForm::showEvent(event);
    }
    if (m_showDone) return;
    m_showDone = true;
    if (session().id() > 0) return;
    const ui::BusyCursor busy;
    for (const auto& [kind, id] : {std::pair{Customer, m_customerId}, std::pair{Dealer, m_dealerId},
                                   std::pair{Supplier, m_supplierId}})
        if (id > 0) LoadLinkedRecord(id, kind);
}

void TFmEdittlproback::resetLines() {
    FramEditSelPro1->newLines(true);
    FramEditSelPro1->SetupFixedColumns(6031, 1);
}

void TFmEdittlproback::loadLines(qint64 id) {
    const ui::BusyCursor busy;
    // Saved without its lines, the return would lose them and its totals.
    if (!FramEditSelPro1->loadLines(id, this)) SBtn_Save->setEnabled(false);
    FramEditSelPro1->SetupFixedColumns(6031, 1);
}

void TFmEdittlproback::afterNew() {
    Lbl_sSortNo->setText(Cbb_sSortName->currentText().section(u'|', 0, 0));
    setValue(u"sEmagent", dm().CurrentUserName);
    Edt_fsumback->setText(QStringLiteral("0"));
    Edt_fcouback->setText(QStringLiteral("0"));
    m_customerId = open().linkedId(Customer);
    m_dealerId = open().linkedId(Dealer);
    m_supplierId = open().linkedId(Supplier);
    // The grid is laid out once the form shows; "新增" clears its lines.
    if (m_setUp) resetLines();
}

void TFmEdittlproback::afterLoad() {
    const auto link = [this](QStringView column) {
        const QVariant v = session().value(column);
        return v.isValid() && !v.isNull() ? v.toLongLong() : qint64(-1);
    };
    m_customerId = link(u"iFK6061");
    m_dealerId = link(u"iFK6066");
    m_supplierId = link(u"iFk7002");
    if (m_setUp) {
        resetLines();
        loadLines(session().id());
    }
}

void TFmEdittlproback::NewByButton() {
    if (!New()) return;
    m_customerId = m_dealerId = m_supplierId = -1;
}

// --- The company and the agent ---

LinkedRecords TFmEdittlproback::linkedRecords() const {
    return {service::CompanyTables, &service::msg::ReturnDatabaseFailed};
}

PartyPick TFmEdittlproback::partyPick() const {
    return {.pick = {.table = Customer,
                     .columns = {{"sName", "单位名称"}, {"sMainlm", "主联系人"}, {"sSpelling", "拼音码"}},
                     .returns = {0, 1},
                     .maxChoices = 1,
                     .caller = TableCode()},
            .kinds = {Customer, Dealer, Supplier},
            .into = {{0, u"sCustCom"}, {1, u"sCustLM"}}};
}

void TFmEdittlproback::partyPicked(const PartyChoice& choice) {
    if (choice.cleared()) m_customerId = m_dealerId = m_supplierId = -1;
    if (!choice) return;
    m_customerId = choice.kind == Customer ? choice.id : -1;
    m_dealerId = choice.kind == Dealer ? choice.id : -1;
    m_supplierId = choice.kind == Supplier ? choice.id : -1;
}

void TFmEdittlproback::PickAgent() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(Edt_sEmagent->text(), 1, -100, QString(), chosen, this);
    Edt_sEmagent->setText(chosen);
}

// --- The save ---

void TFmEdittlproback::CopyTotals() {
    // The lines' exact sums, never their shown text: money at cents, quantities at four decimals.
    const lines::LineGridModel& model = FramEditSelPro1->model();
    setValue(u"fsumback", model.summaryNumber(3).value_or(0));
    setValue(u"fcouback", model.summaryNumber(4).value_or(0));
}

bool TFmEdittlproback::beforeSave() {
    const int right = session().id() > 0 ? RecordSession::EditRight : RecordSession::AddRight;
    if (!dm().HasRight(open().Rights, right, 0, this)) return false;
    if (Cbb_sSortName->currentText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, service::msg::ReturnNeedCategory);
        return false;
    }
    if (Cbb_shabitus->currentText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, service::msg::ReturnNeedStatus);
        return false;
    }
    CopyTotals();
    return true;
}

bool TFmEdittlproback::beforeWrite() {
    session().setValue(QStringLiteral("iFK6061"), m_customerId);
    session().setValue(QStringLiteral("iFK6066"), m_dealerId);
    session().setValue(QStringLiteral("iFk7002"), m_supplierId);
    session().setValue(QStringLiteral("dDate"), value(u"dproback"));
    return true;
}

void TFmEdittlproback::afterSave() {
    ui::Dialogs::show(this, service::msg::ReturnSaved);
}
