#include "tfmedittlsprofelit.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "busycursor.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "giftmessages.h"
#include "lookup/categorycombo.h"
#include "query/tclientquery.h"

namespace {

constexpr FieldSpec GiftFields[] = {
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEdittlsprofelit::NameList,
     .picker = "Sbtn_sName"},
    // Whole numbers from SEdt_icount, which the form keeps itself.
    {.column = "icount", .kind = FieldKind::Quantity},
    {.column = "shabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEdittlsprofelit::StatusList,
     .picker = "Sbtn_sSertat"},
    {.column = "fmoeny", .widget = "Edt_fmoeny", .kind = FieldKind::Money},
    {.column = "sCustcom", .widget = "Edt_sCustcom", .picker = "Sbtn_sCustcom"},
    {.column = "sCustLm", .widget = "Edt_sCustLm"},
    {.column = "sBegDate", .widget = "DTP_sBegDate", .kind = FieldKind::Date},
    {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "Sbtn_sEmAgent"},
    {.column = "sRepromang", .widget = "Edt_sRepromang", .picker = "SBtn_sRepromang"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "CBB_sMemo", .kind = FieldKind::Lookup},
    {.column = "iFk6064", .kind = FieldKind::Integer},
    {.column = "iFK6061", .kind = FieldKind::Integer},
    {.column = "iFK6066", .kind = FieldKind::Integer},
    {.column = "iFK7002", .kind = FieldKind::Integer},
};

constexpr RecordTable GiftTable{.table = "tlsprofferlit",
                                .documentNumbers = false,
                                .prefix = "ZP-",
                                .writeFailed = &sales::msg::GiftWriteFailed,
                                .loadFailed = &sales::msg::GiftLoadFailed,
                                .uniqueNumber = "sNo"};

constexpr int GiftToCustomer = 6061, GiftToDealer = 6066, GiftToSupplier = 7002, GiftPromotion = 6064;

const QString GiftGiven = QStringLiteral("已送出");
const QString GiftSent = QStringLiteral("已发送");
const QString GiftPending = QStringLiteral("待处理");
const QString GiftRecipientsKey = QStringLiteral("qdprofelitmsg");

qint64 giftLinkOf(const QVariant& v) {
    return v.isNull() || !v.isValid() ? qint64(-1) : v.toLongLong();
}

}  // namespace

TFmEdittlsprofelit::TFmEdittlsprofelit(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, GiftFields, GiftTable, parent) {
    setWindowTitle(QStringLiteral("赠品记录"));
    m_fromSaleBill = open.WidgetTags.value(QString::fromLatin1(SaleBillMark), 0) == 1;
    PromotionId = open.linkedId(GiftPromotion);
    CustomerId = open.linkedId(GiftToCustomer);
    DealerId = open.linkedId(GiftToDealer);
    SupplierId = open.linkedId(GiftToSupplier);

    Cbb_sName = editor<QComboBox>(u"sName");
    Cbb_sHabitus = editor<QComboBox>(u"shabitus");
    SEdt_icount = FormWidgets::spinBox("SEdt_icount", 0, 99999999, 1, Pnl_Print);
    Sbtn_sCustcom = picker(u"sCustcom");
    Sbtn_sName = picker(u"sName");
    Sbtn_sSertat = picker(u"shabitus");
    Sbtn_sEmAgent = picker(u"sEmAgent");
    SBtn_sRepromang = picker(u"sRepromang");
    Edt_RemdSenPro = FormWidgets::lineEdit("Edt_RemdSenPro", this);
    Edt_RemdSenPro->setToolTip(QStringLiteral("写用户名，多个人用逗号隔开"));
    SBtn_GetMsgLmLit = FormWidgets::button("SBtn_GetMsgLmLit", "...", this);
    SBtn_GetMsgLmLit->setFixedWidth(28);
    FormWidgets::label("Lbl_fmoenyUnit", "元", Pnl_Print);
    Lbl_Category->setText(QStringLiteral("赠送类别:"));
    Lbl_sNo->setText(QStringLiteral("编    号:"));

    layOut();
    connectControls();

    if (m_fromSaleBill) {
        Sbtn_sCustcom->setProperty("Tag", 1);
        // The bill names the buyer; the status is the bill's business.
        for (QWidget* w :
             std::initializer_list<QWidget*>{editor(u"sCustcom"), Sbtn_sCustcom, Cbb_sHabitus, Sbtn_sSertat})
            w->setEnabled(false);
        Sbtn_sSortName->hide();
    }
}

void TFmEdittlsprofelit::layOut() {
    ui::box(*Pnl_Print, "Box_fmoeny", {"Edt_fmoeny", "Lbl_fmoenyUnit"});
    auto* grid = ui::layoutForm(*Pnl_Print, {
                                                {{"赠品名称:", "Box_sName"}, {"数量:", "SEdt_icount"}},
                                                {{"状态:", "Box_shabitus"}, {"赠品价值:", "Box_fmoeny"}},
                                                {{"获赠单位:", "Box_sCustcom", 3}},
                                                {{"获赠人:", "Edt_sCustLm"}, {"赠送时间:", "DTP_sBegDate"}},
                                                {{"经办人:", "Box_sEmAgent"}, {"日期:", "DTP_dDate"}},
                                                {{"相关促销:", "Box_sRepromang", 3}},
                                                {{"备注说明:", "CBB_sMemo", 3}},
                                            });
    grid->setRowStretch(7, 1);
    setBody(grid);

    // The recipients of the notice sit above the buttons.
    auto* message = new QHBoxLayout;
    message->addWidget(FormWidgets::label("Lbl_RemdSenPro", "发消息给>", this));
    message->addWidget(Edt_RemdSenPro, 1);
    message->addWidget(SBtn_GetMsgLmLit);
    auto* root = qobject_cast<QVBoxLayout*>(layout());
    root->insertLayout(root->count() - 1, message);
    resize(560, 400);
}

void TFmEdittlsprofelit::connectControls() {
    // "关闭" is no OK: a form from a sale bill reports OK after a save only.
    disconnect(SBtn_Close, &QPushButton::clicked, this, nullptr);
    connect(SBtn_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(Sbtn_sCustcom, &QPushButton::clicked, this, &TFmEdittlsprofelit::Sbtn_sCustcomClick);
    connect(SBtn_sRepromang, &QPushButton::clicked, this, &TFmEdittlsprofelit::SBtn_sRepromangClick);
    connect(Sbtn_sEmAgent, &QPushButton::clicked, this, &TFmEdittlsprofelit::Sbtn_sEmAgentClick);
    connect(SBtn_GetMsgLmLit, &QPushButton::clicked, this, &TFmEdittlsprofelit::SBtn_GetMsgLmLitClick);
    const std::pair<QPushButton*, int> lists[] = {{Sbtn_sName, NameList}, {Sbtn_sSertat, StatusList}};
    for (const auto& [button, type] : lists) {
        QComboBox* combo = button == Sbtn_sName ? Cbb_sName : Cbb_sHabitus;
        connect(button, &QPushButton::clicked, this, [this, combo, type = type] {
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*combo, Module, type, 2, false, ignored);
        });
    }
}

void TFmEdittlsprofelit::offerEveryCategory() {
    // The base offered the group's subtree; a gift of a bill's buyer may go under any category.
    QString ignored;
    dm().dmNormal().FillBaseInfoCombo(*Cbb_sSortName, ViewCode(), TreeTypeId(), -7, false, ignored);
    const int at = session().id() > 0 ? Cbb_sSortName->findCategory(session().value(u"sSortNo").toString(),
                                                                    session().value(u"sSortName").toString())
                                      : 0;
    Cbb_sSortName->setCurrentIndex(at < Cbb_sSortName->count() ? at : -1);
}

void TFmEdittlsprofelit::showEvent(QShowEvent* event) {
    if (m_shownOnce) {
        RecordForm::showEvent(event);
        return;
    }
    // The base fills the lists, then loads the gift (afterLoad) or starts a new one (afterNew) and
    // puts in the opener's texts, which the links' records then overrule.
    RecordForm::showEvent(event);
    m_shownOnce = true;
    ui::BusyCursor busy;
    if (m_fromSaleBill) offerEveryCategory();
    if (open().RecordId <= 0) {
        const std::pair<int, qint64> links[] = {{GiftPromotion, PromotionId},
                                                {GiftToCustomer, CustomerId},
                                                {GiftToDealer, DealerId},
                                                {GiftToSupplier, SupplierId}};
        for (const auto& [kind, id] : links)
            if (id > 0) LoadLinkedRecord(id, kind);
    }
    Edt_RemdSenPro->setText(dm().ReadRegString(GiftRecipientsKey));
}

void TFmEdittlsprofelit::showCount(const QVariant& count) {
    m_shownCount = int(std::lround(count.toDouble()));
    SEdt_icount->setValue(m_shownCount);
}

void TFmEdittlsprofelit::afterNew() {
    if (m_shownOnce) {
        // "新增": a gift of its own, linked to nothing.
        PromotionId = CustomerId = DealerId = SupplierId = -1;
    }
    showCount(0);
    setValue(u"shabitus", m_fromSaleBill ? GiftPending : GiftGiven);
    // A form from a sale bill keeps the buyer it was handed for every new gift.
    if (m_fromSaleBill)
        setValue(u"sCustcom", open().WidgetTexts.value(QStringLiteral("Edt_sCustcom")).trimmed());
}

void TFmEdittlsprofelit::afterLoad() {
    PromotionId = giftLinkOf(session().value(u"iFk6064"));
    CustomerId = giftLinkOf(session().value(u"iFK6061"));
    DealerId = giftLinkOf(session().value(u"iFK6066"));
    SupplierId = giftLinkOf(session().value(u"iFK7002"));
    showCount(session().value(u"icount"));
}

bool TFmEdittlsprofelit::beforeWrite() {
    if (SEdt_icount->value() != m_shownCount)
        session().setValue(QStringLiteral("icount"), SEdt_icount->value());
    session().setValue(QStringLiteral("iFk6064"), PromotionId);
    session().setValue(QStringLiteral("iFK6061"), CustomerId);
    session().setValue(QStringLiteral("iFK6066"), DealerId);
    session().setValue(QStringLiteral("iFK7002"), SupplierId);
    return true;
}

QString TFmEdittlsprofelit::noticeText() const {
    return value(u"dDate").toDate().toString(QStringLiteral("yy-MM-dd")) + QStringLiteral("[已送赠品]") +
           value(u"sName").toString().trimmed() + u'(' + SEdt_icount->text() + QStringLiteral(") 获赠单位:") +
           value(u"sCustcom").toString().trimmed() + u'(' + value(u"sCustLm").toString().trimmed() + u')';
}

void TFmEdittlsprofelit::afterSave() {
    m_shownCount = SEdt_icount->value();
    const QString status = value(u"shabitus").toString().trimmed();
    const QString to = Edt_RemdSenPro->text().trimmed();
    if ((status == GiftGiven || status == GiftSent) && !to.isEmpty())
        dm().dmNormal().SendMessageToUsers(noticeText(), to, -1, -2);
    if (m_fromSaleBill) accept();
}

// ---- Links and pickers ----

LinkedRecords TFmEdittlsprofelit::linkedRecords() const {
    static constexpr LinkedField Promotion[] = {{u"sRepromang", u"sName"}};
    static constexpr LinkedField Company[] = {{u"sCustcom", u"sName"}, {u"sCustLm", u"sMainlm"}};
    static constexpr LinkedTable Tables[] = {{GiftPromotion, "tlpromomang", Promotion},
                                             {GiftToCustomer, "tlcustomercom", Company},
                                             {GiftToDealer, "tlsalecustom", Company},
                                             {GiftToSupplier, "tjsupplcust", Company}};
    return {Tables, &sales::msg::GiftPrefillFailed};
}

void TFmEdittlsprofelit::Sbtn_sCustcomClick() {
    // The picker may switch to dealers and suppliers.
    const PartyChoice choice = PickIntoFields(
        {.pick = {.table = GiftToCustomer,
                  .columns = {{"sName", "单位名称"}, {"sMainlm", "主联系人"}, {"sSpelling", "拼音码"}},
                  .returns = {0, 1},
                  .maxChoices = 1,
                  .caller = ViewCode()},
         .into = {{0, u"sCustcom"}, {1, u"sCustLm"}}});
    if (!choice) return;
    CustomerId = choice.kind == GiftToCustomer ? choice.id : -1;
    DealerId = choice.kind == GiftToDealer ? choice.id : -1;
    SupplierId = choice.kind == GiftToSupplier ? choice.id : -1;
}

void TFmEdittlsprofelit::SBtn_sRepromangClick() {
    // A picker closed without a choice leaves the promotion as it was.
    const PartyChoice choice = PickIntoFields({.pick = {.table = GiftPromotion,
                                                        .columns = {{"sName", "促销活动名称"},
                                                                    {"shabitus", "状态"},
                                                                    {"dBegDate", "开始日期"},
                                                                    {"dEndDate", "截止日期"}},
                                                        .maxChoices = 1,
                                                        .caller = ViewCode()},
                                               .into = {{0, u"sRepromang"}},
                                               .emptyWhenNone = true});
    if (choice.cancelled()) return;
    PromotionId = choice ? choice.id : -1;
}

void TFmEdittlsprofelit::Sbtn_sEmAgentClick() {
    auto* edit = editor<QLineEdit>(u"sEmAgent");
    QString chosen;
    dm().dmNormal().SelectLoginUsers(edit->text(), 1, -100, QString(), chosen, this);
    edit->setText(chosen);
}

void TFmEdittlsprofelit::SBtn_GetMsgLmLitClick() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(Edt_RemdSenPro->text(), 0, -100, QString(), chosen, this);
    Edt_RemdSenPro->setText(chosen);
    dm().WriteRegString(GiftRecipientsKey, chosen.trimmed());
}
