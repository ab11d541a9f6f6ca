#include "tfmedittlrevisit.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <utility>

#include "busycursor.h"
#include "dialogs.h"
#include "dispatchmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "query/tclientquery.h"
#include "record/fieldkind.h"

namespace {

constexpr FieldSpec RevisitFields[] = {
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = 6572,
     .picker = "Sbtn_sName"},
    {.column = "sReViMod",
     .widget = "Cbb_sReViMod",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "电话",
     .lookupType = 6586,
     .picker = "Sbtn_sReViMod"},
    {.column = "sCompanyCus", .widget = "Edt_sCompanyCus", .picker = "SBtn_RelCusCom"},
    {.column = "sLmCus", .widget = "Edt_sLmCus"},
    {.column = "sEmagent", .widget = "Edt_sEmagent", .picker = "Sbtn_sUser"},
    {.column = "sResult",
     .widget = "Cbb_sResult",
     .kind = FieldKind::Lookup,
     .lookupType = 6587,
     .picker = "Sbtn_sResult"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "CBB_sMemo", .kind = FieldKind::Memo},
    {.column = "sHabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "已完成",
     .lookupType = -3001},
    {.column = "sServi", .widget = "Edt_sServi", .picker = "SBtn_sServi"},
    {.column = "iFK6061", .kind = FieldKind::Integer},
    {.column = "iFK6066", .kind = FieldKind::Integer},
    {.column = "iFk7002", .kind = FieldKind::Integer},
    {.column = "iFk6012", .kind = FieldKind::Integer},
};

// The kinds a visit links to, as their module codes.
constexpr int RevisitCustomer = 6061, RevisitDealer = 6066, RevisitSupplier = 7002,
              RevisitServiceOrder = 6012;

// The statuses a visit may be saved with; the list's "已取消" is not one of them.
bool isRevisitStatus(const QString& status) {
    return status == u"未开始" || status == u"进行中" || status == u"已完成";
}

// The linked record's table and, for a company, how the contact page names it.
struct RevisitLinkKind {
    int kind;
    const char* table;
    const char* companyLine;
    const char* caption;
};
constexpr RevisitLinkKind RevisitLinkKinds[] = {
    {RevisitServiceOrder, "tlserforcust", "", ""},
    {RevisitCustomer, "tlcustomercom", "客户：", "相关客户："},
    {RevisitDealer, "tlsalecustom", "经销商：", "经 销 商："},
    {RevisitSupplier, "tjsupplcust", "供应商：", "供 应 商："},
};

constexpr LinkedField ServiceOrderFields[] = {
    {u"sServi", u"sNo"}, {u"sCompanyCus", u"sCompanyCus"}, {u"sLmCus", u"sLmCus"}};
constexpr LinkedField VisitedCompanyFields[] = {{u"sCompanyCus", u"sName"}, {u"sLmCus", u"sMainlm"}};
constexpr LinkedTable RevisitLinks[] = {
    {RevisitServiceOrder, "tlserforcust", ServiceOrderFields},
    {RevisitCustomer, "tlcustomercom", VisitedCompanyFields},
    {RevisitDealer, "tlsalecustom", VisitedCompanyFields},
    {RevisitSupplier, "tjsupplcust", VisitedCompanyFields},
};

const RevisitLinkKind* revisitLinkKind(int kind) {
    for (const RevisitLinkKind& k : RevisitLinkKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

}  // namespace

TFmEdittlrevisit::TFmEdittlrevisit(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, RevisitFields,
                 {.table = "tlrevisit",
                  .documentNumbers = false,
                  .prefix = "HF-",
                  .writeFailed = &service::msg::RevisitDatabaseFailed,
                  .loadFailed = &service::msg::RevisitDatabaseFailed},
                 parent) {
    setWindowTitle(QStringLiteral("回访管理"));
    // A return visit is not printed.
    Sbtn_Print->hide();
    makeControls();
    layOut();
    connectControls();
}

void TFmEdittlrevisit::makeControls() {
    Lbl_Category->setText(QStringLiteral("回访类别："));
    Lbl_sNo->setText(QStringLiteral("编号："));
    Lbl_SaveHit->setText(QStringLiteral("保存完毕"));
    Lbl_5 = FormWidgets::label("Lbl_5", "客户单位：", Pnl_Print);
    Edt_sCompanyCus = editor<QLineEdit>(u"sCompanyCus");
    Edt_sLmCus = editor<QLineEdit>(u"sLmCus");
    Edt_sEmagent = editor<QLineEdit>(u"sEmagent");
    Edt_sServi = editor<QLineEdit>(u"sServi");
    Cbb_sHabitus = editor<QComboBox>(u"sHabitus");
    SBtn_RelCusCom = picker(u"sCompanyCus");
    Sbtn_sUser = picker(u"sEmagent");
    SBtn_sServi = picker(u"sServi");
    Edt_RemdSenPro = FormWidgets::lineEdit("Edt_RemdSenPro", Pnl_Print);
    Edt_RemdSenPro->setToolTip(QStringLiteral("写用户名，多个人用逗号隔开"));
    SBtn_GetMsgLmLit = FormWidgets::button("SBtn_GetMsgLmLit", "...", Pnl_Print);
    Memo_ComInof = new QPlainTextEdit(Pnl_Print);
    Memo_ComInof->setObjectName(QStringLiteral("Memo_ComInof"));
    FormWidgets::label("Lbl_Questions", "(常用提问)", Pnl_Print);
}

void TFmEdittlrevisit::layOut() {
    ui::box(*Pnl_Print, "Box_Recipients", {"Edt_RemdSenPro", "SBtn_GetMsgLmLit"});
    ui::box(*Pnl_Print, "Box_Subject", {"Box_sName", "Lbl_Questions"});
    setBody(
        ui::build(*this, ui::column({
                             ui::grid({
                                 {{"回访主题：", "Box_Subject", 3}},
                                 {{.widget = "Box_sCompanyCus", .label = "Lbl_5"}, {"姓名：", "Edt_sLmCus"}},
                                 {{"方式：", "Box_sReViMod"}, {"回访效果：", "Box_sResult"}},
                                 {{"回访人员：", "Box_sEmagent"}, {"回访日期：", "DTP_dDate"}},
                                 {{"状态：", "Cbb_sHabitus"}, {"相关服务：", "Box_sServi"}},
                             }),
                             ui::tabs("PCtrl_Botm",
                                      {
                                          {"备注说明", "CBB_sMemo"},
                                          {"联系信息", "Memo_ComInof"},
                                      },
                                      1),
                             ui::grid({{{"发消息给>", "Box_Recipients", 3}}}),
                         })));
    PCtrl_Botm = findChild<QTabWidget*>(QStringLiteral("PCtrl_Botm"));
    PCtrl_Botm->setCurrentIndex(0);
    // 551 x 289 where the controls fit; this platform's editors are taller, so the height follows
    // what the layout needs.
    const QSize needed = layout() ? layout()->minimumSize() : QSize();
    setFixedSize(qMax(551, needed.width()), qMax(289, needed.height()));
}

void TFmEdittlrevisit::connectControls() {
    // "新增" needs the add right and starts a visit without links.
    disconnect(SBtn_New, &QPushButton::clicked, this, nullptr);
    connect(SBtn_New, &QPushButton::clicked, this, [this] {
        if (this->dm().HasRight(open().Rights, RecordSession::AddRight, 0, this)) NewByButton();
    });
    const struct {
        const char16_t* column;
        int type;
    } lists[] = {{u"sName", 6572}, {u"sReViMod", 6586}, {u"sResult", 6587}};
    for (const auto& l : lists) {
        auto* combo = editor<QComboBox>(l.column);
        const int type = l.type;
        connect(picker(l.column), &QPushButton::clicked, this, [this, combo, type] {
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*combo, Module, type, 2, false, ignored);
        });
    }
    connect(SBtn_RelCusCom, &QPushButton::clicked, this, [this] { PickParty(); });
    connect(SBtn_sServi, &QPushButton::clicked, this, &TFmEdittlrevisit::PickServiceOrder);
    connect(Sbtn_sUser, &QPushButton::clicked, this, &TFmEdittlrevisit::PickVisitor);
    connect(SBtn_GetMsgLmLit, &QPushButton::clicked, this, &TFmEdittlrevisit::PickRecipients);
    connect(PCtrl_Botm, &QTabWidget::currentChanged, this, &TFmEdittlrevisit::pageChanged);
}

void TFmEdittlrevisit::showEvent(QShowEvent* event) {
    PCtrl_Botm->setCurrentIndex(0);
    RecordForm::showEvent(event);
    if (m_showDone) return;
    m_showDone = true;
    if (session().id() <= 0) {
        const ui::BusyCursor busy;
        for (const auto& [kind, id] :
             {std::pair{RevisitCustomer, m_customerId}, std::pair{RevisitDealer, m_dealerId},
              std::pair{RevisitSupplier, m_supplierId}, std::pair{RevisitServiceOrder, m_serviceOrderId}})
            if (id > 0) LoadLinkedRecord(id, kind);
    }
    Edt_RemdSenPro->setText(dm().ReadRegString(QString::fromLatin1(RecipientsKey)));
}

void TFmEdittlrevisit::afterNew() {
    Lbl_sSortNo->setText(Cbb_sSortName->currentText().section(u'|', 0, 0));
    Edt_sEmagent->setText(dm().CurrentUserName);
    Memo_ComInof->clear();
    Lbl_5->setText(QStringLiteral("客户单位："));
    m_customerId = open().linkedId(RevisitCustomer);
    m_dealerId = open().linkedId(RevisitDealer);
    m_supplierId = open().linkedId(RevisitSupplier);
    m_serviceOrderId = open().linkedId(RevisitServiceOrder);
}

void TFmEdittlrevisit::afterLoad() {
    const auto link = [this](QStringView column) {
        const QVariant v = value(column);
        return v.isValid() && !v.isNull() ? v.toLongLong() : qint64(-1);
    };
    m_customerId = link(u"iFK6061");
    m_dealerId = link(u"iFK6066");
    m_supplierId = link(u"iFk7002");
    m_serviceOrderId = link(u"iFk6012");
    Memo_ComInof->clear();
}

void TFmEdittlrevisit::NewByButton() {
    if (!New()) return;
    m_customerId = m_dealerId = m_supplierId = m_serviceOrderId = -1;
}

bool TFmEdittlrevisit::beforeSave() {
    const int right = session().id() > 0 ? RecordSession::EditRight : RecordSession::AddRight;
    if (!dm().HasRight(open().Rights, right, 0, this)) return false;
    if (!isRevisitStatus(Cbb_sHabitus->currentText().trimmed())) {
        ui::Dialogs::show(this, service::msg::RevisitNeedStatus);
        return false;
    }
    if (Cbb_sSortName->currentText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, service::msg::RevisitNeedCategory);
        return false;
    }
    return true;
}

bool TFmEdittlrevisit::beforeWrite() {
    session().setValue(QStringLiteral("iFK6061"), m_customerId);
    session().setValue(QStringLiteral("iFK6066"), m_dealerId);
    session().setValue(QStringLiteral("iFk7002"), m_supplierId);
    session().setValue(QStringLiteral("iFk6012"), m_serviceOrderId);
    return true;
}

void TFmEdittlrevisit::afterSave() {
    const QString recipients = Edt_RemdSenPro->text().trimmed();
    const QString subject = editor<QComboBox>(u"sName")->currentText().trimmed();
    if (recipients.isEmpty() || subject.isEmpty()) return;
    const QDate day = value(u"dDate").toDate();
    const QString text = day.toString(QStringLiteral("yy-MM-dd")) + Cbb_sHabitus->currentText().trimmed() +
                         QStringLiteral("[回访]") + subject + QLatin1Char(' ') +
                         Edt_sCompanyCus->text().trimmed() + QLatin1Char('-') + Edt_sLmCus->text().trimmed() +
                         QStringLiteral(" 相关服务:") + Edt_sServi->text().trimmed();
    dm().dmNormal().SendMessageToUsers(text, Edt_RemdSenPro->text(), -1, -2);
}

// ---- links ----

LinkedRecords TFmEdittlrevisit::linkedRecords() const {
    return {RevisitLinks, &service::msg::RevisitDatabaseFailed};
}

void TFmEdittlrevisit::linkedRecordLoaded(int kind, const TClientQuery& q) {
    if (kind == RevisitServiceOrder) {
        const auto companyId = [&q](QStringView column) {
            const qint64 v = q.field(column).asInteger();
            return v > 0 ? v : qint64(-1);
        };
        // An order names a customer or a dealer; it has no supplier column.
        m_customerId = companyId(u"iFK6061");
        m_dealerId = companyId(u"iFK6066");
        m_supplierId = q.hasField(u"iFK7002") ? companyId(u"iFK7002") : -1;
        return;
    }
    const RevisitLinkKind* k = revisitLinkKind(kind);
    if (!k) return;
    const QString name = q.field(u"sName").asString(), contact = q.field(u"sMainlm").asString();
    Memo_ComInof->setPlainText(QStringList{
        QStringLiteral("联系人：") + contact,
        QStringLiteral("电话：") + q.field(u"sPhone").asString() + QStringLiteral("传真：") +
            q.field(u"sFax").asString(),
        QString::fromUtf8(k->companyLine) + name,
        QStringLiteral("邮件：") + q.field(u"sEmail").asString() + QStringLiteral("网址：") +
            q.field(u"sWeb").asString(),
        QStringLiteral("地址：") + q.field(u"sAddress").asString(),
    }
                                   .join(QLatin1Char('\n')));
}

void TFmEdittlrevisit::loadCompanies() {
    const ui::BusyCursor busy;
    if (m_customerId > 0) LoadLinkedRecord(m_customerId, RevisitCustomer);
    if (m_dealerId > 0) LoadLinkedRecord(m_dealerId, RevisitDealer);
    if (m_supplierId > 0) LoadLinkedRecord(m_supplierId, RevisitSupplier);
}

void TFmEdittlrevisit::pageChanged(int index) {
    if (index == 1 && Memo_ComInof->toPlainText().trimmed().isEmpty()) loadCompanies();
}

PartyPick TFmEdittlrevisit::partyPick() const {
    return {.pick = {.table = RevisitCustomer,
                     .columns = {{"sName", "单位名称"}, {"sMainlm", "主联系人"}, {"sSpelling", "拼音码"}},
                     .returns = {0, 1},
                     .maxChoices = 1,
                     .caller = TableCode()},
            .kinds = {RevisitCustomer, RevisitDealer, RevisitSupplier},
            .into = {{0, u"sCompanyCus"}, {1, u"sLmCus"}}};
}

void TFmEdittlrevisit::partyPicked(const PartyChoice& choice) {
    if (choice.cleared()) m_customerId = m_dealerId = m_supplierId = -1;
    if (choice) {
        m_customerId = choice.kind == RevisitCustomer ? choice.id : -1;
        m_dealerId = choice.kind == RevisitDealer ? choice.id : -1;
        m_supplierId = choice.kind == RevisitSupplier ? choice.id : -1;
        if (const RevisitLinkKind* k = revisitLinkKind(choice.kind))
            Lbl_5->setText(QString::fromUtf8(k->caption));
    }
    // A cancel shows the companies linked already.
    loadCompanies();
}

void TFmEdittlrevisit::PickServiceOrder() {
    // A picker closed without a choice leaves the service as it was.
    const PartyChoice choice = PickIntoFields(
        {.pick = {.table = RevisitServiceOrder,
                  .columns = {{"sHabitus", "状态", 86},
                              {"sName", "服务主题", 108},
                              {"sNo", "编号", 108},
                              {"sCompanyCus", "相关客户", 128},
                              {"dDate", "请求日期", 128}},
                  .returns = {2},
                  .maxChoices = 1,
                  .title = QStringLiteral("已完成的服务"),
                  .filter = QStringLiteral(" ((shabitus='已完成') OR (shabitus='已结束')) AND "),
                  .caller = TableCode()},
         .into = {{0, u"sServi"}},
         .emptyWhenNone = true});
    if (choice.cancelled()) return;
    m_serviceOrderId = choice ? choice.id : -1;
    if (choice) LoadLinkedRecord(choice.id, RevisitServiceOrder);
}

void TFmEdittlrevisit::PickVisitor() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(Edt_sEmagent->text(), 1, -100, QString(), chosen, this);
    Edt_sEmagent->setText(chosen);
}

void TFmEdittlrevisit::PickRecipients() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(Edt_RemdSenPro->text(), 0, -100, QString(), chosen, this);
    Edt_RemdSenPro->setText(chosen);
    dm().WriteRegString(QString::fromLatin1(RecipientsKey), chosen.trimmed());
}
