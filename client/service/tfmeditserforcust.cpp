#include "tfmeditserforcust.h"
#include "pickers/commonpicks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "attachments/attachmentlist.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "jetdate.h"
#include "lookup/categorycombo.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "query/sqlquote.h"
#include "record/fieldkind.h"
#include "servicemessages.h"
#include "servicenotices.h"

namespace {

const QString StatusAccepted = QStringLiteral("受理中");
const QString StatusCompleted = QStringLiteral("已完成");
const QString DefaultTitle = QStringLiteral("服 务 单");
const QString TitleKey = QStringLiteral("qdfwdtitle");
const QDate NoDate = jetdate::epoch();

// The columns in the order the statements name them. The four date-times have no editor of their
// own: each is a date field and a time field, joined at saving.
constexpr FieldSpec Fields[] = {
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = 6045,
     .picker = "SBtn_sName"},
    {.column = "sermode",
     .widget = "Cbb_sermode",
     .kind = FieldKind::Lookup,
     .lookupType = 6044,
     .picker = "Sbtn_sermode"},
    {.column = "sSerLM", .widget = "Edt_sSerLM", .picker = "Sbtn_sUser"},
    {.column = "sCusevalu",
     .widget = "Cbb_sCusevalu",
     .kind = FieldKind::Lookup,
     .lookupType = 6043,
     .picker = "Sbtn_sCusevalu"},
    // "受理中" or "已完成" only: the form gives the box its two items.
    {.column = "sHabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "受理中"},
    {.column = "dBegdate", .kind = FieldKind::DateTime, .onNew = OnNew::Empty, .zeroWhenEmpty = true},
    {.column = "dEnddate", .kind = FieldKind::DateTime, .onNew = OnNew::Empty, .zeroWhenEmpty = true},
    {.column = "dDate", .kind = FieldKind::DateTime},
    {.column = "sMemo", .widget = "Mem_sMemo", .kind = FieldKind::Memo},
    {.column = "sCompanyCus", .widget = "Edt_sCompanyCus", .picker = "SBtn_RelCusCom"},
    {.column = "fSerMoney", .widget = "Edt_fSerMoney", .kind = FieldKind::Money},
    {.column = "sPri",
     .widget = "CBB_sPri",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "一般",
     .lookupType = -3003},
    {.column = "sImport",
     .widget = "CBB_sImport",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "一般",
     .lookupType = -3002},
    {.column = "sLmCus", .widget = "Edt_sLmCus"},
    {.column = "iFK6061", .kind = FieldKind::Integer},
    {.column = "iFK6066", .kind = FieldKind::Integer},
    {.column = "sAskType", .widget = "CBB_sAskType", .kind = FieldKind::Lookup, .lookupType = 6044},
    {.column = "sPhoneCus", .widget = "Edt_sPhoneCus"},
    {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "SBtn_sEmAgent"},
    {.column = "sBookAddr", .widget = "Edt_sBookAddr"},
    {.column = "dBook", .kind = FieldKind::DateTime},
    {.column = "sBookType", .widget = "CBB_sBookType", .kind = FieldKind::Lookup, .lookupType = 6044},
    {.column = "sItem01", .widget = "Edt_sItem01", .picker = "Sbtn_sItem01"},
    {.column = "sItem02", .widget = "Edt_sItem02", .picker = "Sbtn_sItem02"},
    {.column = "sItem03", .widget = "Edt_sItem03", .picker = "Sbtn_sItem03"},
    {.column = "sItem04", .widget = "Edt_sItem04", .picker = "Sbtn_sItem04"},
    {.column = "sItem05", .widget = "Edt_sItem05", .picker = "Sbtn_sItem05"},
    {.column = "fItem01", .widget = "Edt_fItem01", .kind = FieldKind::Money},
    {.column = "fItem02", .widget = "Edt_fItem02", .kind = FieldKind::Money},
    {.column = "fItem03", .widget = "Edt_fItem03", .kind = FieldKind::Money},
    {.column = "fItem04", .widget = "Edt_fItem04", .kind = FieldKind::Money},
    {.column = "fItem05", .widget = "Edt_fItem05", .kind = FieldKind::Money},
};

// The party tables by kind.
constexpr LinkedField ServedPartyFields[] = {{u"sCompanyCus", u"sName"},
                                             {u"sLmCus", u"sMainlm"},
                                             {u"sPhoneCus", u"sPhone"},
                                             {u"sBookAddr", u"sAddress"}};
constexpr LinkedTable ServedParties[] = {
    {6061, "tlcustomercom", ServedPartyFields},
    {6066, "tlsalecustom", ServedPartyFields},
    {7002, "tjsupplcust", ServedPartyFields},
};
QString itemColumn(char kind, int row) {
    return QStringLiteral("%1Item0%2").arg(QLatin1Char(kind)).arg(row);
}

QDateEdit* dateField(const char* name, bool mayBeEmpty, QWidget* parent) {
    auto* e = new QDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    e->setCalendarPopup(true);
    if (mayBeEmpty) {
        // Day 0 is the empty date.
        e->setMinimumDate(NoDate);
        e->setSpecialValueText(QStringLiteral(" "));
    }
    return e;
}

QTimeEdit* timeField(const char* name, QWidget* parent) {
    auto* e = new QTimeEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(QStringLiteral("HH:mm"));
    return e;
}

}  // namespace

TFmEditserforcust::TFmEditserforcust(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, Fields,
                 {.table = "tlserforcust",
                  .prefix = "FW-",
                  .writeFailed = &service::msg::ServiceWriteFailed,
                  .loadFailed = &service::msg::ServiceLoadFailed,
                  .uniqueNumber = "sNo"},
                 parent),
      htmlPrint(dm),
      m_customerId(open.linkedId(6061)),
      m_dealerId(open.linkedId(6066)) {
    setWindowTitle(QStringLiteral("服务单"));
    closeShrink = QSize(24, 25);
    makeControls();
    makePrintMenu();
    layOut();
    connectControls();
    // The base applies no widget tags: a caller presetting staff and booking day is read here.
    auto* staff = line(u"sSerLM");
    staff->setProperty("Tag", open.WidgetTags.value(QString::fromLatin1(KeepTag), 0));
    if (keeps()) {
        m_presetStaff = open.WidgetTexts.value(QString::fromLatin1(KeepTag));
        m_presetBookDay = QDate::fromString(open.WidgetTexts.value(QString::fromLatin1(BookDayText)),
                                            QStringLiteral("yyyy-MM-dd"));
    }
}

QLineEdit* TFmEditserforcust::line(QStringView column) const {
    return editor<QLineEdit>(column);
}

QComboBox* TFmEditserforcust::box(QStringView column) const {
    return editor<QComboBox>(column);
}

bool TFmEditserforcust::keeps() const {
    return line(u"sSerLM")->property("Tag").toInt() == 1;
}

void TFmEditserforcust::makeControls() {
    Lbl_SaveHit->setText(QStringLiteral("保存完毕"));
    Lbl_Title = FormWidgets::label("Lbl_Title", "服 务 单", Pnl_Print);
    QFont big = Lbl_Title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Lbl_Title->setFont(big);
    Lbl_Title->setAlignment(Qt::AlignCenter);
    Lbl_Title->setToolTip(QStringLiteral("双击鼠标可以修改名称"));
    Lbl_Title->installEventFilter(this);
    Label6 = FormWidgets::label("Label6", "客户单位：", Pnl_Print);

    SBtn_RelCusCom = picker(u"sCompanyCus");
    Sbtn_sUser = picker(u"sSerLM");
    SBtn_sEmAgent = picker(u"sEmAgent");
    Sbtn_SumMoney = FormWidgets::button("Sbtn_SumMoney", "合计费用", Pnl_Print);
    Sbtn_MySendMbMsgNo = FormWidgets::button("Sbtn_MySendMbMsgNo", "短信", Pnl_Print);
    Sbtn_MySendMbMsgNo->setToolTip(QStringLiteral("发送手机短信"));
    Sbtn_MySendMbMsgNo->hide();
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "自动发消息", Pnl_Print);
    CHB_AutoMsgRmd->setChecked(true);

    // Digits, one ".", "-": a text such as "5-" still passes and is refused at saving.
    const QRegularExpression moneyKeys(QStringLiteral("[0-9-]*\\.?[0-9-]*"));
    for (int row = 1; row <= Items; ++row) {
        Edt_sItem[row - 1] = line(itemColumn('s', row));
        Edt_fItem[row - 1] = line(itemColumn('f', row));
        Sbtn_sItem[row - 1] = picker(itemColumn('s', row));
        Edt_fItem[row - 1]->setValidator(new QRegularExpressionValidator(moneyKeys, Edt_fItem[row - 1]));
    }
    line(u"fSerMoney")->setValidator(new QRegularExpressionValidator(moneyKeys, line(u"fSerMoney")));

    DTP_dBegdate = dateField("DTP_dBegdate", true, Pnl_Print);
    DTP_dBegdateTime = timeField("DTP_dBegdateTime", Pnl_Print);
    DTP_dEnddate = dateField("DTP_dEnddate", true, Pnl_Print);
    DTP_dEndTime = timeField("DTP_dEndTime", Pnl_Print);
    DTP_dDate = dateField("DTP_dDate", false, Pnl_Print);
    DTP_dDateTime = timeField("DTP_dDateTime", Pnl_Print);
    DTP_dBook = dateField("DTP_dBook", false, Pnl_Print);
    DTP_dBookTime = timeField("DTP_dBookTime", Pnl_Print);

    auto* status = box(u"sHabitus");
    status->setEditable(false);
    status->addItems({StatusAccepted, StatusCompleted});
    for (const char16_t* fixed : {u"sImport", u"sPri"}) box(fixed)->setEditable(false);
}

void TFmEditserforcust::layOut() {
    ui::box(*Pnl_Print, "Box_Phone", {"Edt_sPhoneCus", "Sbtn_MySendMbMsgNo"});
    ui::box(*Pnl_Print, "Box_dDate", {"DTP_dDate", "DTP_dDateTime"});
    ui::box(*Pnl_Print, "Box_dBook", {"DTP_dBook", "DTP_dBookTime"});
    ui::box(*Pnl_Print, "Box_dBegdate", {"DTP_dBegdate", "DTP_dBegdateTime"});
    ui::box(*Pnl_Print, "Box_dEnddate", {"DTP_dEnddate", "DTP_dEndTime"});
    ui::box(*Pnl_Print, "Box_Total", {"Edt_fSerMoney", "Sbtn_SumMoney"});
    attachments();

    // The number belongs to the printed order: it leaves the base's head for the panel.
    Lbl_sNo->hide();
    Edt_sNo->setParent(Pnl_Print);
    setBody(ui::build(
        *this,
        ui::column({
            ui::grid({{{"", "Lbl_Title", 5}}}),
            ui::grid({
                {{"编号：", "Edt_sNo"}, {"受理方式：", "CBB_sAskType"}, {"受理时间：", "Box_dDate"}},
                {{"主题：", "Box_sName", 3}, {"受理人：", "Box_sEmAgent"}},
                {{.widget = "Box_sCompanyCus", .label = "Label6"},
                 {"姓名：", "Edt_sLmCus"},
                 {"电  话：", "Box_Phone"}},
                {{"预约时间：", "Box_dBook"}, {"预约方式:", "CBB_sBookType"}, {"服务人员：", "Box_sSerLM"}},
                {{"预约地点：", "Edt_sBookAddr", 5}},
                {{"服务方式：", "Box_sermode"},
                 {"开始时间：", "Box_dBegdate"},
                 {"结束时间：", "Box_dEnddate"}},
            }),
            ui::grid({
                {{"服务项目名称1", "Box_sItem01", 3}, {"费用1", "Edt_fItem01"}},
                {{"服务项目名称2", "Box_sItem02", 3}, {"费用2", "Edt_fItem02"}},
                {{"服务项目名称3", "Box_sItem03", 3}, {"费用3", "Edt_fItem03"}},
                {{"服务项目名称4", "Box_sItem04", 3}, {"费用4", "Edt_fItem04"}},
                {{"服务项目名称5", "Box_sItem05", 3}, {"费用5", "Edt_fItem05"}},
                {{"费用：", "Box_Total"}, {"客户评分：", "Box_sCusevalu"}},
            }),
            "LV_Print",
            ui::stretch(),
        })));
    // Status, importance, urgency and the message option above the printed panel, the remarks and
    // the attachments below it: none of them is printed.
    auto* root = qobject_cast<QVBoxLayout*>(layout());
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Pnl_Topc"));
    QLayout* bar = ui::build(*this, ui::grid({{{"状态：", "Cbb_sHabitus"},
                                               {"重要：", "CBB_sImport"},
                                               {"紧急：", "CBB_sPri"},
                                               {"", "CHB_AutoMsgRmd"}}}));
    bar->setContentsMargins(0, 0, 0, 0);
    top->setLayout(bar);
    root->insertWidget(root->indexOf(Pnl_Print), top);
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Pnl_Bottom"));
    QLayout* pages = ui::build(
        *this,
        ui::column({ui::tabs("PageControl1", {{"备注说明", "Mem_sMemo"}, {"相关附件", "lvAttPanel"}})}));
    pages->setContentsMargins(0, 0, 0, 0);
    bottom->setLayout(pages);
    root->insertWidget(root->indexOf(Pnl_Print) + 1, bottom);
    LV_Print->hide();
    PageControl1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    PageControl1->setCurrentIndex(0);
    resize(760, 680);
}

void TFmEditserforcust::connectControls() {
    // "新增" needs the add right and leaves no party.
    disconnect(SBtn_New, &QPushButton::clicked, this, nullptr);
    connect(SBtn_New, &QPushButton::clicked, this, [this] {
        if (this->dm().HasRight(open().Rights, RecordSession::AddRight, 0, this)) NewByButton();
    });
    const struct {
        const char16_t* column;
        int type;
    } lists[] = {{u"sermode", 6044}, {u"sCusevalu", 6043}, {u"sName", 6045}};
    for (const auto& l : lists) {
        QComboBox* combo = box(l.column);
        const int type = l.type;
        connect(picker(l.column), &QPushButton::clicked, this, [this, combo, type] {
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*combo, Module, type, 2, false, ignored);
        });
    }
    connect(SBtn_RelCusCom, &QPushButton::clicked, this, [this] { PickParty(); });
    connect(Sbtn_sUser, &QPushButton::clicked, this, &TFmEditserforcust::PickStaff);
    connect(SBtn_sEmAgent, &QPushButton::clicked, this, &TFmEditserforcust::PickAcceptor);
    connect(Sbtn_SumMoney, &QPushButton::clicked, this, [this] {
        if (!SumMoney()) {
            for (QLineEdit* e : Edt_fItem)
                if (!FieldKinds::isValidText(e->text(), FieldKind::Money)) {
                    ui::Dialogs::show(this, service::msg::ServiceNotMoney, {e->text()});
                    e->setFocus();
                    break;
                }
        }
    });
    for (int row = 1; row <= Items; ++row) {
        connect(Sbtn_sItem[row - 1], &QPushButton::clicked, this, [this, row] { PickItem(row); });
        // Typed only: a load or a new order puts the stored fees and total in as they are.
        connect(Edt_fItem[row - 1], &QLineEdit::textEdited, this, [this] { SumMoney(); });
    }
    QLineEdit* total = line(u"fSerMoney");
    connect(total, &QLineEdit::editingFinished, this, [total] {
        if (total->text().trimmed().isEmpty()) total->setText(QStringLiteral("0"));
    });
    connect(line(u"sPhoneCus"), &QLineEdit::textChanged, this,
            [this](const QString& text) { Sbtn_MySendMbMsgNo->setVisible(TDM::IsMobileNumber(text)); });
    connect(Sbtn_MySendMbMsgNo, &QPushButton::clicked, this, &TFmEditserforcust::SendSms);
    line(u"sSerLM")->installEventFilter(this);
    connect(Cbb_sSortName, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { Lbl_sSortNo->setText(text.section(u'|', 0, 0)); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (PageControl1->widget(page) == attachments() && attachments()->lvAtt->topLevelItemCount() == 0 &&
            session().id() > 0) {
            attachments()->setRecord(TableCode(), session().id());
            attachments()->LoadAttachmentList();
        }
    });
}

// --- Dates ---

void TFmEditserforcust::showDateTime(QDateEdit* date, QTimeEdit* time, const QDateTime& value) {
    if (!value.isValid() || value.date() <= NoDate) {
        date->setDate(date->minimumDate() <= NoDate ? NoDate : dm().helpers().today());
        time->setTime(QTime(0, 0));
        return;
    }
    date->setDate(value.date());
    time->setTime(value.time());
}

QDateTime TFmEditserforcust::combined(const QDateEdit* date, const QTimeEdit* time) const {
    if (date->date() <= NoDate) return {};
    return QDateTime(date->date(), QTime(time->time().hour(), time->time().minute()));
}

// --- New, load, show ---

void TFmEditserforcust::afterNew() {
    // A new order prints blank remarks lines first (PMN_P_PrintClick).
    LV_Print->clear();
    line(u"sSerLM")->setProperty("Tag", 0);
    Lbl_sSortNo->setText(Cbb_sSortName->currentText().section(u'|', 0, 0));
    attachments()->lvAtt->clear();
    for (QLineEdit* e : Edt_fItem) e->setText(QStringLiteral("0"));
    line(u"fSerMoney")->setText(QStringLiteral("0"));
    line(u"sEmAgent")->setText(dm().CurrentUserName);
    const QDateTime now = dm().helpers().now();
    showDateTime(DTP_dBegdate, DTP_dBegdateTime, {});
    showDateTime(DTP_dEnddate, DTP_dEndTime, {});
    showDateTime(DTP_dDate, DTP_dDateTime, now);
    showDateTime(DTP_dBook, DTP_dBookTime, now);
}

void TFmEditserforcust::afterLoad() {
    m_customerId = session().value(u"iFK6061").isNull() ? -1 : session().value(u"iFK6061").toLongLong();
    m_dealerId = session().value(u"iFK6066").isNull() ? -1 : session().value(u"iFK6066").toLongLong();
    Label6->setText(m_dealerId > 0 ? QStringLiteral("经 销 商：") : QStringLiteral("客户单位："));
    showDateTime(DTP_dBegdate, DTP_dBegdateTime, session().value(u"dBegdate").toDateTime());
    showDateTime(DTP_dEnddate, DTP_dEndTime, session().value(u"dEnddate").toDateTime());
    showDateTime(DTP_dDate, DTP_dDateTime, session().value(u"dDate").toDateTime());
    if (keeps()) {
        line(u"sSerLM")->setText(m_presetStaff);
        showDateTime(DTP_dBook, DTP_dBookTime, QDateTime(m_presetBookDay, QTime(0, 0)));
    } else {
        showDateTime(DTP_dBook, DTP_dBookTime, session().value(u"dBook").toDateTime());
    }
    // The total stays as stored: a total agreed apart from its fees is no mistake to put right.
}

void TFmEditserforcust::showEvent(QShowEvent* event) {
    RecordForm::showEvent(event);
    if (m_showDone) return;
    m_showDone = true;
    if (ViewCode() == OwnView) Sbtn_sSortName->setEnabled(false);
    const QString title = dm().ReadRegString(TitleKey).trimmed();
    Lbl_Title->setText(title.isEmpty() ? DefaultTitle : title);
    if (session().id() <= 0) {
        if (m_customerId > 0)
            LoadLinkedRecord(m_customerId, 6061);
        else if (m_dealerId > 0)
            LoadLinkedRecord(m_dealerId, 6066);
        if (keeps()) {
            line(u"sSerLM")->setText(m_presetStaff);
            if (m_presetBookDay.isValid())
                showDateTime(DTP_dBook, DTP_dBookTime, QDateTime(m_presetBookDay, {}));
        }
    }
}

void TFmEditserforcust::NewByButton() {
    if (!New()) return;
    m_customerId = -1;
    m_dealerId = -1;
    Label6->setText(QStringLiteral("客户单位："));
}

// --- The party ---

PartyPick TFmEditserforcust::partyPick() const {
    QString title, filter;
    if (dm().OwnCustomersOnly != 0 && ViewCode() == OwnView) {
        const QString user = sqlquote::literal(dm().CurrentUserName);
        title = QStringLiteral("我的业务单位");
        filter = QStringLiteral(" ((sResponPeople=") + user + QStringLiteral(") OR (sWritePeople=") + user +
                 QStringLiteral(")) AND ");
    }
    RecordPick pick = picks::businessCompany("单位名称", "主联系人", ViewCode());
    pick.title = title;
    pick.filter = filter;
    // The name and contact are declared so that 清空 empties them; a choice loads them again.
    return {.pick = pick,
            .kinds = {6061, 6066},
            .into = {{0, u"sCompanyCus", PickedField::None, true}, {1, u"sLmCus", PickedField::None, true}}};
}

void TFmEditserforcust::partyPicked(const PartyChoice& choice) {
    if (choice.cleared()) m_customerId = m_dealerId = -1;
    if (!choice) return;
    const bool customer = choice.kind == 6061;
    m_customerId = customer ? choice.id : -1;
    m_dealerId = customer ? -1 : choice.id;
    Label6->setText(customer ? QStringLiteral("客户单位：") : QStringLiteral("经 销 商："));
    LoadLinkedRecord(choice.id, choice.kind);
}

LinkedRecords TFmEditserforcust::linkedRecords() const {
    return {ServedParties, &service::msg::ServiceLoadFailed};
}

// --- Items and money ---

void TFmEditserforcust::PickItem(int row) {
    if (row < 1 || row > Items) return;
    const PickedRecords picked = dm().dmNormal().PickRecords({.table = KnowledgeBase,
                                                              .columns = {{"sHabitus", "状态", 68},
                                                                          {"sName", "服务主题", 168},
                                                                          {"fMoney", "相关费用", 68},
                                                                          {"dLastDate", "最近使用", 92}},
                                                              .returns = {1, 2},
                                                              .maxChoices = 1,
                                                              .title = QStringLiteral("服务项目(服务知识库)"),
                                                              .caller = ViewCode()},
                                                             this);
    // The chosen entry's subject and fee as a list: a subject holding "," stays whole.
    if (picked.rows.isEmpty() || picked.rows.first().size() < 2) return;
    Edt_sItem[row - 1]->setText(picked.rows.first().at(0));
    // The cost as the fees show money, "80.00"; a blank one is 0.
    const QString fee = picked.rows.first().at(1).trimmed();
    Edt_fItem[row - 1]->setText(
        fee.isEmpty() ? QStringLiteral("0")
        : FieldKinds::isValidText(fee, FieldKind::Money)
            ? FieldKinds::toDisplay(FieldKinds::fromDisplay(fee, FieldKind::Money), FieldKind::Money)
            : fee);
    SumMoney();
}

bool TFmEditserforcust::SumMoney() {
    double sum = 0;
    for (QLineEdit* e : Edt_fItem) {
        if (!FieldKinds::isValidText(e->text(), FieldKind::Money)) return false;
        sum += FieldKinds::fromDisplay(e->text(), FieldKind::Money).toDouble();
    }
    line(u"fSerMoney")->setText(FieldKinds::toDisplay(sum, FieldKind::Money));
    return true;
}

// --- People ---

void TFmEditserforcust::PickStaff() {
    QLineEdit* staff = line(u"sSerLM");
    QString chosen;
    dm().dmNormal().SelectLoginUsers(staff->text(), 5, -100, QString(), chosen, this);
    staff->setText(chosen);
}

void TFmEditserforcust::PickAcceptor() {
    QLineEdit* acceptor = line(u"sEmAgent");
    QString chosen;
    dm().dmNormal().SelectLoginUsers(acceptor->text(), 1, -100, QString(), chosen, this);
    acceptor->setText(chosen);
}

bool TFmEditserforcust::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Lbl_Title && event->type() == QEvent::MouseButtonDblClick) {
        EditTitle();
        return true;
    }
    // Long staff lists are read in the hint.
    if (watched == line(u"sSerLM") && (event->type() == QEvent::Enter || event->type() == QEvent::ToolTip))
        line(u"sSerLM")->setToolTip(line(u"sSerLM")->text());
    return RecordForm::eventFilter(watched, event);
}

// --- SMS and title ---

void TFmEditserforcust::SendSms() {
    const QString phone = line(u"sPhoneCus")->text().trimmed();
    dm().ShowSendSms(
        phone, box(u"sName")->currentText() + QStringLiteral("服务已经受理,单号") + Edt_sNo->text(), this);
}

void TFmEditserforcust::EditTitle() {
    std::optional<QString> typed;
    if (askTitle) {
        typed = askTitle(DefaultTitle);
    } else {
        bool ok = false;
        const QString text = QInputDialog::getText(this, QStringLiteral("编辑"), QString(), QLineEdit::Normal,
                                                   DefaultTitle, &ok);
        if (ok) typed = text;
    }
    if (!typed || typed->trimmed().isEmpty()) return;
    dm().WriteRegString(TitleKey, typed->trimmed());
    Lbl_Title->setText(typed->trimmed());
}

// --- Save ---

bool TFmEditserforcust::beforeSave() {
    const int right = session().id() > 0 ? RecordSession::EditRight : RecordSession::AddRight;
    if (!dm().HasRight(open().Rights, right, 0, this)) return false;
    if (Cbb_sSortName->currentText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, service::msg::ServiceNeedCategory);
        return false;
    }
    if (box(u"sName")->currentText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, service::msg::ServiceNeedSubject);
        box(u"sName")->setFocus();
        return false;
    }
    if (box(u"sHabitus")->currentText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, service::msg::ServiceNeedStatus);
        return false;
    }
    // Checked before an id is taken, so a refused amount leaves the record new and the counter as it was.
    QList<QLineEdit*> money(std::begin(Edt_fItem), std::end(Edt_fItem));
    money << line(u"fSerMoney");
    for (QLineEdit* e : money) {
        if (!FieldKinds::isValidText(e->text(), FieldKind::Money)) {
            ui::Dialogs::show(this, service::msg::ServiceNotMoney, {e->text()});
            e->setFocus();
            return false;
        }
    }
    for (QLineEdit* e : money)
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
    return true;
}

bool TFmEditserforcust::totalFollowsFees() const {
    double fees = 0;
    for (int i = 1; i <= Items; ++i)
        fees += session().value(QStringLiteral("fItem%1").arg(i, 2, 10, QLatin1Char('0'))).toDouble();
    return qRound64(fees * 100) == qRound64(session().value(u"fSerMoney").toDouble() * 100);
}

QStringList TFmEditserforcust::computedColumns() const {
    QStringList columns = RecordForm::computedColumns();
    if (totalFollowsFees()) columns << QStringLiteral("fSerMoney");
    return columns;
}

void TFmEditserforcust::extraStatements(ClientBatch& batch, qint64 id, bool inserting) {
    Q_UNUSED(inserting);
    // Saves write what changed: with another user's fee changed meanwhile, this form's sum would
    // leave out his. A total typed apart from the fees stays as typed.
    if (!totalFollowsFees()) return;
    QStringList sum;
    for (int i = 1; i <= Items; ++i)
        sum << QStringLiteral("COALESCE(fItem%1,0)").arg(i, 2, 10, QLatin1Char('0'));
    ClientParams& p = batch.add(QStringLiteral("UPDATE tlserforcust SET fSerMoney=Round(") + sum.join(u'+') +
                                QStringLiteral(",2) WHERE iID=:aiID"));
    p[u"aiID"] = id;
}

bool TFmEditserforcust::beforeWrite() {
    session().setValue(QStringLiteral("iFK6061"), m_customerId);
    session().setValue(QStringLiteral("iFK6066"), m_dealerId);
    session().setValue(QStringLiteral("dBegdate"), combined(DTP_dBegdate, DTP_dBegdateTime));
    session().setValue(QStringLiteral("dEnddate"), combined(DTP_dEnddate, DTP_dEndTime));
    session().setValue(QStringLiteral("dDate"), combined(DTP_dDate, DTP_dDateTime));
    session().setValue(QStringLiteral("dBook"), combined(DTP_dBook, DTP_dBookTime));
    return true;
}

void TFmEditserforcust::afterSave() {
    line(u"sSerLM")->setProperty("Tag", 0);
    notify();
}

void TFmEditserforcust::notify() {
    if (!CHB_AutoMsgRmd->isChecked()) return;
    service::OrderNoticeInput in;
    in.loginUser = dm().CurrentUserName;
    in.acceptor = line(u"sEmAgent")->text();
    in.staff = line(u"sSerLM")->text();
    in.status = box(u"sHabitus")->currentText();
    in.subject = box(u"sName")->currentText();
    in.company = line(u"sCompanyCus")->text();
    in.contact = line(u"sLmCus")->text();
    in.accepted = combined(DTP_dDate, DTP_dDateTime);
    in.startDate = DTP_dBegdate->text();
    in.startTime = DTP_dBegdateTime->text();
    in.endDate = DTP_dEnddate->text();
    in.endTime = DTP_dEndTime->text();
    for (const service::OrderNotice& n : service::orderNotices(in))
        dm().dmNormal().SendMessageToUsers(n.text, n.recipients, -1, -2);
}
