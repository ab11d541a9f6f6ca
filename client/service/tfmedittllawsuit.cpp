#include "tfmedittllawsuit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>

#include "attachments/attachmentlist.h"
#include "busycursor.h"
#include "companylinks.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "feedbackmessages.h"
#include "feedbackrules.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "jetdate.h"
#include "lookup/categorycombo.h"
#include "query/tclientquery.h"
#include "record/fieldkind.h"

namespace {

// The columns in the order the statements name them. The five date-times have no editor of their
// own: each is a date field and a time field, joined at saving.
constexpr FieldSpec FeedbackFields[] = {
    {.column = "sName", .widget = "Cbb_sName", .kind = FieldKind::Lookup, .lookupType = 6398},
    {.column = "sCustCom", .widget = "Edt_sCustCom", .picker = "Sbtn_sCustCom"},
    {.column = "sCustLM", .widget = "Edt_sCustLM"},
    {.column = "sLSType", .widget = "Cbb_sLSType", .kind = FieldKind::Lookup, .lookupType = 6399},
    {.column = "sDeptBylaw",
     .widget = "Cbb_sDeptBylaw",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3},
    {.column = "sEmByLaw", .widget = "Edt_sEmByLaw", .picker = "SBtn_sEmByLaw"},
    {.column = "sEmLM", .widget = "Edt_sEmLM", .picker = "Sbtn_sUser"},
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "已受理待处理",
     .lookupType = 6400,
     .picker = "Sbtn_shabitus"},
    {.column = "sImport",
     .widget = "Cbb_sImport",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "一般",
     .lookupType = -3002},
    {.column = "sPri",
     .widget = "Cbb_sPri",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "一般",
     .lookupType = -3003},
    {.column = "dbegls", .kind = FieldKind::DateTime},
    {.column = "dEndls", .kind = FieldKind::DateTime},
    {.column = "sEmdealw", .widget = "Edt_sEmdealw", .picker = "Sbtn_sEmdealw"},
    {.column = "dDealw", .kind = FieldKind::DateTime, .onNew = OnNew::Empty, .zeroWhenEmpty = true},
    {.column = "fDealw", .widget = "Edt_fDealw", .kind = FieldKind::Money},
    {.column = "sReslw",
     .widget = "Cbb_sReslw",
     .kind = FieldKind::Lookup,
     .lookupType = 6403,
     .picker = "Sbtn_sReslw"},
    {.column = "drelapse", .kind = FieldKind::DateTime, .onNew = OnNew::Empty, .zeroWhenEmpty = true},
    {.column = "sEmrelap", .widget = "Edt_sEmrelap", .picker = "SBtn_sEmrelap"},
    {.column = "srelapse",
     .widget = "Cbb_srelapse",
     .kind = FieldKind::Lookup,
     .lookupType = 6404,
     .picker = "Sbtn_srelapse"},
    {.column = "dDate", .kind = FieldKind::DateTime},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    {.column = "iFK6061", .kind = FieldKind::Integer},
    {.column = "iFK6066", .kind = FieldKind::Integer},
    {.column = "iFK7002", .kind = FieldKind::Integer},
    {.column = "sReserve1", .widget = "Edt_sReserve1"},
};

// A date field; one that may stay blank shows day 0 as blank.
QDateEdit* feedbackDateField(const char* name, bool mayBeBlank, QWidget* parent) {
    auto* e = new QDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    e->setCalendarPopup(true);
    if (mayBeBlank) {
        e->setMinimumDate(jetdate::epoch());
        e->setSpecialValueText(QStringLiteral(" "));
    }
    return e;
}

QTimeEdit* feedbackTimeField(const char* name, QWidget* parent) {
    auto* e = new QTimeEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(QStringLiteral("HH:mm"));
    return e;
}

}  // namespace

TFmEdittllawsuit::TFmEdittllawsuit(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, FeedbackFields,
                 {.table = "tllawsuit",
                  .documentNumbers = false,
                  .prefix = "TS-",
                  .writeFailed = &service::msg::FeedbackDatabaseFailed,
                  .loadFailed = &service::msg::FeedbackDatabaseFailed},
                 parent) {
    setWindowTitle(QStringLiteral("用户反馈"));
    makeControls();
    layOut();
    connectControls();
}

void TFmEdittllawsuit::makeControls() {
    Lbl_Category->setText(QStringLiteral("类别:"));
    Lbl_sNo->setText(QStringLiteral("编号:"));
    Lbl_SaveHit->setText(QStringLiteral("保存完毕"));
    Lbl_Title = FormWidgets::label("Lbl_Title", "用户反馈单", Pnl_Print);
    QFont big = Lbl_Title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Lbl_Title->setFont(big);
    Lbl_Title->setAlignment(Qt::AlignCenter);
    FormWidgets::label("Lbl_shabitus", "状态:", Pnl_Print);
    FormWidgets::label("Lbl_Settings", "设置：", Pnl_Print);
    Sbtn_sName = FormWidgets::button("Sbtn_sName", "反馈主题", Pnl_Print);
    Sbtn_sLSType = FormWidgets::button("Sbtn_sLSType", "反馈方式", Pnl_Print);
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "自动发消息", Pnl_Print);
    CHB_AutoMsgRmd->setChecked(true);

    Cbb_sName = editor<QComboBox>(u"sName");
    Cbb_sLSType = editor<QComboBox>(u"sLSType");
    Cbb_shabitus = editor<QComboBox>(u"shabitus");
    Cbb_sReslw = editor<QComboBox>(u"sReslw");
    Cbb_srelapse = editor<QComboBox>(u"srelapse");
    for (const char16_t* fixed : {u"sImport", u"sPri"}) editor<QComboBox>(fixed)->setEditable(false);
    Edt_sCustCom = editor<QLineEdit>(u"sCustCom");
    Edt_sCustLM = editor<QLineEdit>(u"sCustLM");
    Edt_sReserve1 = editor<QLineEdit>(u"sReserve1");
    Edt_sEmByLaw = editor<QLineEdit>(u"sEmByLaw");
    Edt_sEmLM = editor<QLineEdit>(u"sEmLM");
    Edt_sEmdealw = editor<QLineEdit>(u"sEmdealw");
    Edt_sEmrelap = editor<QLineEdit>(u"sEmrelap");
    Edt_fDealw = editor<QLineEdit>(u"fDealw");
    Sbtn_sCustCom = picker(u"sCustCom");
    Sbtn_sUser = picker(u"sEmLM");
    SBtn_sEmByLaw = picker(u"sEmByLaw");
    Sbtn_sEmdealw = picker(u"sEmdealw");
    SBtn_sEmrelap = picker(u"sEmrelap");

    DTP_dDate = feedbackDateField("DTP_dDate", false, Pnl_Print);
    DTP_dDateTime = feedbackTimeField("DTP_dDateTime", Pnl_Print);
    DTP_dbegls = feedbackDateField("DTP_dbegls", false, Pnl_Print);
    DTP_dbeglsTime = feedbackTimeField("DTP_dbeglsTime", Pnl_Print);
    DTP_dEndls = feedbackDateField("DTP_dEndls", false, Pnl_Print);
    DTP_dEndlsTime = feedbackTimeField("DTP_dEndlsTime", Pnl_Print);
    DTP_dDealw = feedbackDateField("DTP_dDealw", true, Pnl_Print);
    DTP_dDealwTime = feedbackTimeField("DTP_dDealwTime", Pnl_Print);
    DTP_drelapse = feedbackDateField("DTP_drelapse", true, Pnl_Print);
    DTP_drelapseTime = feedbackTimeField("DTP_drelapseTime", Pnl_Print);
}

void TFmEdittllawsuit::layOut() {
    ui::box(*Pnl_Print, "Pnl_Settings", {"Lbl_Settings", "Sbtn_sName", "Sbtn_sLSType", "CHB_AutoMsgRmd"});
    ui::box(*Pnl_Print, "Box_dDate", {"DTP_dDate", "DTP_dDateTime"});
    ui::box(*Pnl_Print, "Box_dbegls", {"DTP_dbegls", "DTP_dbeglsTime"});
    ui::box(*Pnl_Print, "Box_dEndls", {"DTP_dEndls", "DTP_dEndlsTime"});
    ui::box(*Pnl_Print, "Box_dDealw", {"DTP_dDealw", "DTP_dDealwTime"});
    ui::box(*Pnl_Print, "Box_drelapse", {"DTP_drelapse", "DTP_drelapseTime"});
    setBody(ui::build(*this, ui::column({
                                 ui::row({"Pnl_Settings", ui::stretch()}),
                                 "Lbl_Title",
                                 ui::grid({
                                     {{"反馈主题:", "Cbb_sName", 3}},
                                     {{"反馈单位:", "Box_sCustCom"}, {"反馈人:", "Edt_sCustLM"}},
                                     {{"电话:", "Edt_sReserve1"}, {"反馈方式:", "Cbb_sLSType"}},
                                     {{"反馈时间:", "Box_dbegls"}, {"期望解决时间:", "Box_dEndls"}},
                                     {{"相关部门:", "Cbb_sDeptBylaw"}, {"相关人员:", "Box_sEmByLaw"}},
                                     {{"受理人:", "Box_sEmLM"}, {"受理时间：", "Box_dDate"}},
                                     {{"重要:", "Cbb_sImport"}, {"紧急:", "Cbb_sPri"}},
                                     {{.widget = "Box_shabitus", .label = "Lbl_shabitus"}},
                                     {{"处理人:", "Box_sEmdealw"}, {"处理时间:", "Box_dDealw"}},
                                     {{"处理费用:", "Edt_fDealw"}, {"处理结果:", "Box_sReslw"}},
                                     {{"回访人:", "Box_sEmrelap"}, {"回访时间:", "Box_drelapse"}},
                                     {{"回访结果:", "Box_srelapse", 3}},
                                 }),
                                 ui::tabs("PageControl1",
                                          {
                                              {"备注说明", "Cbb_sMemo"},
                                              {"相关附件", "lvAttPanel"},
                                          },
                                          1),
                             })));
    Lbl_Title->hide();
    // 620 x 513 where the controls fit; this platform's editors are taller, so the height follows
    // what the layout needs.
    const QSize needed = layout() ? layout()->minimumSize() : QSize();
    setFixedSize(qMax(620, needed.width()), qMax(513, needed.height()));
}

void TFmEdittllawsuit::connectControls() {
    // "新增" needs the add right and starts a feedback without a company.
    disconnect(SBtn_New, &QPushButton::clicked, this, nullptr);
    connect(SBtn_New, &QPushButton::clicked, this, [this] {
        if (this->dm().HasRight(open().Rights, RecordSession::AddRight, 0, this)) NewByButton();
    });
    disconnect(Sbtn_Print, &QPushButton::clicked, this, nullptr);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmEdittllawsuit::PrintFeedback);
    const struct {
        QComboBox* combo;
        QPushButton* button;
        int type;
    } lists[] = {{Cbb_sName, Sbtn_sName, 6398},
                 {Cbb_sLSType, Sbtn_sLSType, 6399},
                 {Cbb_shabitus, picker(u"shabitus"), 6400},
                 {Cbb_sReslw, picker(u"sReslw"), 6403},
                 {Cbb_srelapse, picker(u"srelapse"), 6404}};
    for (const auto& l : lists) {
        QComboBox* combo = l.combo;
        const int type = l.type;
        connect(l.button, &QPushButton::clicked, this, [this, combo, type] {
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*combo, Module, type, 2, false, ignored);
        });
    }
    connect(Sbtn_sCustCom, &QPushButton::clicked, this, [this] { PickParty(); });
    for (auto [button, edit] :
         {std::pair{Sbtn_sUser, Edt_sEmLM}, std::pair{SBtn_sEmByLaw, Edt_sEmByLaw},
          std::pair{Sbtn_sEmdealw, Edt_sEmdealw}, std::pair{SBtn_sEmrelap, Edt_sEmrelap}}) {
        QLineEdit* target = edit;
        connect(button, &QPushButton::clicked, this, [this, target] { pickUser(target); });
    }
}

// --- Dates ---

void TFmEdittllawsuit::showDateTime(QDateEdit* date, QTimeEdit* time, const QDateTime& value) {
    if (!value.isValid() || value.date() <= jetdate::epoch()) {
        date->setDate(date->minimumDate() <= jetdate::epoch() ? jetdate::epoch() : dm().helpers().today());
        time->setTime(QTime(0, 0));
        return;
    }
    date->setDate(value.date());
    time->setTime(value.time());
}

QDateTime TFmEdittllawsuit::combined(const QDateEdit* date, const QTimeEdit* time) {
    if (date->date() <= jetdate::epoch()) return {};
    return QDateTime(date->date(), QTime(time->time().hour(), time->time().minute()));
}

QString TFmEdittllawsuit::dateText(const QDateEdit* date) {
    return date->date() <= jetdate::epoch() ? QString() : date->date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString TFmEdittllawsuit::timeText(const QDateEdit* date, const QTimeEdit* time) {
    return date->date() <= jetdate::epoch() ? QString() : time->time().toString(QStringLiteral("hh:mm"));
}

// --- New, load, show ---

void TFmEdittllawsuit::afterNew() {
    Lbl_sSortNo->setText(Cbb_sSortName->currentText().section(u'|', 0, 0));
    Edt_sEmLM->setText(dm().CurrentUserName);
    Edt_fDealw->setText(QStringLiteral("0"));
    attachments()->lvAtt->clear();
    const QDateTime now = dm().helpers().now();
    showDateTime(DTP_dDate, DTP_dDateTime, now);
    showDateTime(DTP_dbegls, DTP_dbeglsTime, now);
    showDateTime(DTP_dEndls, DTP_dEndlsTime, now.addDays(1));
    showDateTime(DTP_dDealw, DTP_dDealwTime, {});
    showDateTime(DTP_drelapse, DTP_drelapseTime, {});
    m_customerId = open().linkedId(Customer);
    m_dealerId = open().linkedId(Dealer);
    m_supplierId = open().linkedId(Supplier);
}

void TFmEdittllawsuit::afterLoad() {
    const auto link = [this](QStringView column) {
        const QVariant v = session().value(column);
        return v.isValid() && !v.isNull() ? v.toLongLong() : qint64(-1);
    };
    m_customerId = link(u"iFK6061");
    m_dealerId = link(u"iFK6066");
    m_supplierId = link(u"iFK7002");
    showDateTime(DTP_dDate, DTP_dDateTime, session().value(u"dDate").toDateTime());
    showDateTime(DTP_dbegls, DTP_dbeglsTime, session().value(u"dbegls").toDateTime());
    showDateTime(DTP_dEndls, DTP_dEndlsTime, session().value(u"dEndls").toDateTime());
    showDateTime(DTP_dDealw, DTP_dDealwTime, session().value(u"dDealw").toDateTime());
    showDateTime(DTP_drelapse, DTP_drelapseTime, session().value(u"drelapse").toDateTime());
}

void TFmEdittllawsuit::showEvent(QShowEvent* event) {
    RecordForm::showEvent(event);
    if (m_showDone) return;
    m_showDone = true;
    if (session().id() > 0) return;
    const ui::BusyCursor busy;
    for (const auto& [kind, id] : {std::pair{Customer, m_customerId}, std::pair{Dealer, m_dealerId},
                                   std::pair{Supplier, m_supplierId}})
        if (id > 0) LoadLinkedRecord(id, kind);
}

void TFmEdittllawsuit::NewByButton() {
    if (!New()) return;
    m_customerId = m_dealerId = m_supplierId = -1;
}

// --- The company and the people ---

LinkedRecords TFmEdittllawsuit::linkedRecords() const {
    return {service::CompanyTables, &service::msg::FeedbackDatabaseFailed};
}

PartyPick TFmEdittllawsuit::partyPick() const {
    return {.pick = {.table = Customer,
                     .columns = {{"sName", "单位名称"},
                                 {"sMainlm", "主联系人"},
                                 {"sPhone", "电话"},
                                 {"sSpelling", "拼音码"}},
                     .returns = {0, 1, 2},
                     .maxChoices = 1,
                     .caller = TableCode()},
            .kinds = {Customer, Dealer, Supplier},
            .into = {{0, u"sCustCom"}, {1, u"sCustLM"}, {2, u"sReserve1"}}};
}

void TFmEdittllawsuit::partyPicked(const PartyChoice& choice) {
    if (choice.cleared()) m_customerId = m_dealerId = m_supplierId = -1;
    if (!choice) return;
    m_customerId = choice.kind == Customer ? choice.id : -1;
    m_dealerId = choice.kind == Dealer ? choice.id : -1;
    m_supplierId = choice.kind == Supplier ? choice.id : -1;
}

void TFmEdittllawsuit::pickUser(QLineEdit* edit) {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(edit->text(), 1, -100, QString(), chosen, this);
    edit->setText(chosen);
}

// --- Save ---

bool TFmEdittllawsuit::beforeSave() {
    const int right = session().id() > 0 ? RecordSession::EditRight : RecordSession::AddRight;
    if (!dm().HasRight(open().Rights, right, 0, this)) return false;
    const auto refuse = [this](const ui::MessageText& m, QWidget* focus) {
        ui::Dialogs::show(this, m);
        if (focus) focus->setFocus();
        return false;
    };
    if (Cbb_sSortName->currentText().trimmed().isEmpty())
        return refuse(service::msg::FeedbackNeedCategory, Cbb_sSortName);
    if (Cbb_sName->currentText().trimmed().isEmpty())
        return refuse(service::msg::FeedbackNeedSubject, Cbb_sName);
    if (Cbb_shabitus->currentText().trimmed().isEmpty())
        return refuse(service::msg::FeedbackNeedStatus, Cbb_shabitus);
    // Checked before the questions and before the base draws an id: a refused cost asks nothing,
    // leaves the feedback new and the counter as it was.
    if (!FieldKinds::isValidText(Edt_fDealw->text(), FieldKind::Money)) {
        ui::Dialogs::show(this, service::msg::FeedbackNotMoney, {Edt_fDealw->text()});
        Edt_fDealw->setFocus();
        return false;
    }
    if (Edt_fDealw->text().trimmed().isEmpty()) Edt_fDealw->setText(QStringLiteral("0"));
    const service::FeedbackStage stage = service::feedbackStage(
        {.loginUser = dm().CurrentUserName,
         .handler = Edt_sEmdealw->text(),
         .visitor = Edt_sEmrelap->text(),
         .handlingResult = Cbb_sReslw->currentText(),
         .visitResult = Cbb_srelapse->currentText(),
         .status = Cbb_shabitus->currentText()},
        [this](const ui::MessageText& question) { return ui::Dialogs::askYesNoCancel(this, question); });
    if (stage.refusal)
        return refuse(*stage.refusal,
                      stage.refusal == &service::msg::FeedbackNeedResult ? Cbb_sReslw : Cbb_srelapse);
    if (stage.status != Cbb_shabitus->currentText()) Cbb_shabitus->setEditText(stage.status);
    return true;
}

bool TFmEdittllawsuit::beforeWrite() {
    session().setValue(QStringLiteral("iFK6061"), m_customerId);
    session().setValue(QStringLiteral("iFK6066"), m_dealerId);
    session().setValue(QStringLiteral("iFK7002"), m_supplierId);
    session().setValue(QStringLiteral("dDate"), combined(DTP_dDate, DTP_dDateTime));
    session().setValue(QStringLiteral("dbegls"), combined(DTP_dbegls, DTP_dbeglsTime));
    session().setValue(QStringLiteral("dEndls"), combined(DTP_dEndls, DTP_dEndlsTime));
    session().setValue(QStringLiteral("dDealw"), combined(DTP_dDealw, DTP_dDealwTime));
    session().setValue(QStringLiteral("drelapse"), combined(DTP_drelapse, DTP_drelapseTime));
    return true;
}

void TFmEdittllawsuit::afterSave() {
    notify();
}

void TFmEdittllawsuit::notify() {
    if (!CHB_AutoMsgRmd->isChecked()) return;
    const std::optional<service::FeedbackNotice> notice =
        service::feedbackNotice({.loginUser = dm().CurrentUserName,
                                 .acceptor = Edt_sEmLM->text(),
                                 .handler = Edt_sEmdealw->text(),
                                 .visitor = Edt_sEmrelap->text(),
                                 .staff = Edt_sEmByLaw->text(),
                                 .status = Cbb_shabitus->currentText(),
                                 .subject = Cbb_sName->currentText(),
                                 .company = Edt_sCustCom->text(),
                                 .person = Edt_sCustLM->text(),
                                 .accepted = combined(DTP_dDate, DTP_dDateTime),
                                 .dealDate = dateText(DTP_dDealw),
                                 .dealTime = timeText(DTP_dDealw, DTP_dDealwTime),
                                 .visitDate = dateText(DTP_drelapse),
                                 .visitTime = timeText(DTP_drelapse, DTP_drelapseTime)});
    if (notice) dm().dmNormal().SendMessageToUsers(notice->text, notice->recipients, -1, -2);
}

// --- Print ---

void TFmEdittllawsuit::PrintFeedback() {
    if (!dm().HasRight(open().Rights, RecordSession::PrintRight, 0, this)) return;
    // The printed form carries its title and every field but the status; the settings bar is the
    // screen's.
    QList<QWidget*> screenOnly{field("Pnl_Settings"), field("Lbl_shabitus"), field("Box_shabitus")};
    for (QWidget* w : screenOnly) w->hide();
    Lbl_Title->show();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    PanelPage page = printPage;
    page.footer = false;
    {
        const ui::BusyCursor busy;
        previewPrint(printer, page);
    }
    Lbl_Title->hide();
    for (QWidget* w : screenOnly) w->show();
}
