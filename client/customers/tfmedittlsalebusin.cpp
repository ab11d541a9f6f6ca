#include "tfmedittlsalebusin.h"
#include "pickers/commonpicks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <array>
#include <string_view>

#include "attachments/attachmentlist.h"
#include "busycursor.h"
#include "customerkeys.h"
#include "customermessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "jetdate.h"
#include "lookup/categorycombo.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "query/sqlquote.h"

namespace {

const QString Ended = QStringLiteral("已结束");
const QString Open = QStringLiteral("进行中");
const QString Supervisor = QStringLiteral("销售主管");
const QString Usual = QStringLiteral("一般");
const QString Important = QStringLiteral("重要");
const char* const AutoMessageKey = customerkeys::ContactAutoMessage;
const char* const RecipientsKey = customerkeys::ContactRecipients;
const QDate NoDate = jetdate::epoch();

// Sunday first, as QDate::dayOfWeek() % 7 counts.
const char* const WeekdayNames[] = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

// Shortcut label colours, stored $BBGGRR.
constexpr quint32 HoverColour = 16744448, RestColour = 10987431, ChosenColour = 4227327;

// The columns in the order the statements name them.
constexpr FieldSpec FieldsWithSaleBills[] = {
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = 6262,
     .picker = "Sbtn_stitle"},
    {.column = "sType", .widget = "Cbb_sType", .kind = FieldKind::Lookup, .picker = "Sbtn_sType"},
    {.column = "sRelCustom", .widget = "Edt_sRelCustom"},
    {.column = "sRelCuLm", .widget = "Edt_sRelCuLm", .kind = FieldKind::Lookup},
    {.column = "sRelChance", .widget = "Edt_sRelChance", .picker = "Sbtn_RelSaleChanc"},
    {.column = "sRelCont", .widget = "Edt_sRelCont", .picker = "Sbtn_RelCon"},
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
    {.column = "fhowlong", .widget = "Edt_fhowlong", .kind = FieldKind::Money},
    {.column = "sHabitus", .onNew = OnNew::Initial, .initial = "进行中"},
    {.column = "performer"},
    {.column = "fSpend", .widget = "Edt_fSpend", .kind = FieldKind::Money},
    {.column = "dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Mem_sMemo", .kind = FieldKind::Memo},
    {.column = "iFK6017", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    {.column = "iFK7001", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    {.column = "sgift", .widget = "CBB_sgift", .kind = FieldKind::Lookup, .picker = "SBtn_sgift"},
    {.column = "sadd", .widget = "CBB_sadd", .kind = FieldKind::Lookup, .picker = "Sbtn_sadd"},
    {.column = "sefftevalu", .widget = "CBB_sefftevalu", .kind = FieldKind::Lookup},
    {.column = "igiftcou", .widget = "Edt_igiftcou", .kind = FieldKind::Integer},
    {.column = "iFK6061", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    {.column = "iFK6066", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    {.column = "iFK7002", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    {.column = "iFK7015", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    // Always written as -1.
    {.column = "fReserve1", .kind = FieldKind::Money, .onNew = OnNew::Initial, .initial = "-1"},
    // From data version 1012 on.
    {.column = "sRelSales", .widget = "Edt_sRelSales", .picker = "SBtn_sRelSales"},
    {.column = "iFK6025", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    {.column = "dBegDate", .widget = "DTP_dBegDate", .kind = FieldKind::DateTime},
    // Day 0 while the contact is not over.
    {.column = "dEndDate",
     .widget = "DTP_dEndDate",
     .kind = FieldKind::DateTime,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
};

// The same without the sale-bill pair, for databases before data version 1012.
constexpr auto SaleBusinessFields = [] {
    std::array<FieldSpec, std::size(FieldsWithSaleBills) - 2> out{};
    size_t n = 0;
    for (const FieldSpec& f : FieldsWithSaleBills)
        if (std::string_view(f.column) != "sRelSales" && std::string_view(f.column) != "iFK6025")
            out[n++] = f;
    return out;
}();

std::span<const FieldSpec> fieldsFor(const TDM& dm) {
    if (dm.DataVersion >= 1012) return FieldsWithSaleBills;
    return SaleBusinessFields;
}

// The link kinds with their id columns.
struct LinkColumn {
    int code;
    const char* column;
};
constexpr LinkColumn LinkColumns[] = {{6017, "iFK6017"}, {7001, "iFK7001"}, {6061, "iFK6061"},
                                      {6066, "iFK6066"}, {7002, "iFK7002"}, {7015, "iFK7015"},
                                      {6025, "iFK6025"}};

// Companies and their contacts, by the company's module code.
struct RelatedCompany {
    int code;
    const char* table;
    const char* contactTable;
    const char* relationCaption;  // the relation button's label
    const char* pickedCaption;    // the label after the picker
};
constexpr RelatedCompany RelatedCompanies[] = {
    {6061, "tlcustomercom", "tlcustlm", "客户：", "相关客户:"},
    {6066, "tlsalecustom", "tlsalelm", "经销商：", "经销商:"},
    {7002, "tjsupplcust", "tlsuppllm", "供应商：", "供应商:"},
};

const RelatedCompany* relatedCompany(int code) {
    for (const RelatedCompany& k : RelatedCompanies)
        if (k.code == code) return &k;
    return nullptr;
}

QString weekdayName(const QDate& date) {
    return QString::fromUtf8(WeekdayNames[date.dayOfWeek() % 7]);
}

// A number as typed: blank counts as 0.
bool parsesAsNumber(const QString& text, bool whole) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return true;
    bool ok = false;
    if (whole)
        t.toLongLong(&ok);
    else
        QLocale::c().toDouble(t, &ok);
    return ok;
}

void setLabelFont(QLabel* label, bool bold, bool underline) {
    QFont f = label->font();
    f.setBold(bold);
    f.setUnderline(underline);
    label->setFont(f);
}

void colourLabel(QLabel* label, quint32 stored, bool transparent) {
    const QColor background = FlatPainting::storedColour(stored);
    const QString text = transparent ? QStringLiteral("black") : QStringLiteral("white");
    label->setStyleSheet(
        transparent
            ? QStringLiteral("color: %1;").arg(text)
            : QStringLiteral("color: %1; background: %2; padding: 2px 6px;").arg(text, background.name()));
}

}  // namespace

TFmEdittlsalebusin::TFmEdittlsalebusin(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, fieldsFor(dm),
                 {.table = "tlsalebusin",
                  .documentNumbers = false,
                  .prefix = "SW-",
                  .writeFailed = &customers::msg::BusinWriteFailed},
                 parent),
      m_saleBills(dm.DataVersion >= 1012) {
    setWindowTitle(QStringLiteral("联系记录"));
    closeShrink = QSize(45, 45);
    m_presetStart = dm.helpers().now();
    for (const LinkColumn& l : LinkColumns) m_links.insert(l.code, open.linkedId(l.code));
    if (!m_saleBills) m_links.remove(6025);
    makeControls();
    makeFollowUpPanel();
    layOut();
    connectControls();
}

QDateTimeEdit* TFmEdittlsalebusin::dateEdit(QStringView column) const {
    return editor<QDateTimeEdit>(column);
}

QComboBox* TFmEdittlsalebusin::box(QStringView column) const {
    return editor<QComboBox>(column);
}

QLineEdit* TFmEdittlsalebusin::line(QStringView column) const {
    return editor<QLineEdit>(column);
}

void TFmEdittlsalebusin::makeControls() {
    SBtn_Save->setText(QStringLiteral("保存关闭"));
    SBtn_Close->setText(QStringLiteral("取消"));
    Lbl_SaveHit->setText(QStringLiteral("保存成功"));
    Sbtn_stitle = picker(u"sName");
    Sbtn_sType = picker(u"sType");
    SBtn_sgift = picker(u"sgift");
    Sbtn_sadd = picker(u"sadd");
    Sbtn_sefftevalu = FormWidgets::button("Sbtn_sefftevalu", "...", Pnl_Print);
    Sbtn_sCustCom = FormWidgets::button("Sbtn_sCustCom", "...", Pnl_Print);
    SBtn_RelCusComLm = FormWidgets::button("SBtn_RelCusComLm", "...", Pnl_Print);
    SBtn_RelCusComLm->setToolTip(QStringLiteral("显示单位联系人"));
    Sbtn_RelSaleChanc = picker(u"sRelChance");
    Sbtn_RelCon = picker(u"sRelCont");
    // Without the sale-bill columns the button stays, hidden, so the code that uses it needs no test.
    SBtn_sRelSales =
        m_saleBills ? picker(u"sRelSales") : FormWidgets::button("SBtn_sRelSales", "...", Pnl_Print);
    Sbtn_sUser = FormWidgets::button("Sbtn_sUser", "", Pnl_Print);
    Sbtn_sUser->setToolTip(QStringLiteral("选择业务员"));
    SBtn_InportRemind = FormWidgets::button("SBtn_InportRemind", "设置提醒", Pnl_Print);
    SBtn_InportRemind->setCheckable(true);
    Sbtn_saveftevalu = FormWidgets::button("Sbtn_saveftevalu", "保存领导评价", Pnl_Print);
    SBtn_GetMsgLmLit = FormWidgets::button("SBtn_GetMsgLmLit", "...", Pnl_Print);
    ChB_sHab = FormWidgets::checkBox("ChB_sHab", "结束此联系", Pnl_Print);
    CHb_imporant = FormWidgets::checkBox("CHb_imporant", "标记", Pnl_Print);
    CHb_imporant->setToolTip(QStringLiteral("对此条记录做标记，方便区分查看"));
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "发消息给", Pnl_Print);
    Edt_RemdSenPro = FormWidgets::lineEdit("Edt_RemdSenPro", Pnl_Print);
    Edt_RemdSenPro->setToolTip(QStringLiteral("写用户名，多个人用逗号隔开"));
    Lbl_sRelCustom = FormWidgets::label("Lbl_sRelCustom", "客户：", Pnl_Print);
    Lbl_sRelSales = FormWidgets::label("Lbl_sRelSales", "相关销售单：", Pnl_Print);
    Lbl_sefftevalu = FormWidgets::label("Lbl_sefftevalu", "领导评价：", Pnl_Print);
    Img_mark = FormWidgets::label("Img_mark", "★", Pnl_Print);
    Img_mark->setStyleSheet(QStringLiteral("color: #e04000; font-weight: bold;"));
    Img_mark->hide();
    Mem_Contact = new QPlainTextEdit(Pnl_Print);
    Mem_Contact->setObjectName(QStringLiteral("Mem_Contact"));
    Mem_Contact->setReadOnly(true);

    DTP_dBegdateTime = new QTimeEdit(Pnl_Print);
    DTP_dBegdateTime->setObjectName(QStringLiteral("DTP_dBegdateTime"));
    DTP_dBegdateTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    DTP_dEndDateTime = new QTimeEdit(Pnl_Print);
    DTP_dEndDateTime->setObjectName(QStringLiteral("DTP_dEndDateTime"));
    DTP_dEndDateTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    for (const char16_t* column : {u"dBegDate", u"dEndDate"})
        dateEdit(column)->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));

    line(u"sRelCustom")->setReadOnly(true);
    for (const char16_t* fixed : {u"sImport", u"sPri"}) box(fixed)->setEditable(false);
}

void TFmEdittlsalebusin::makeFollowUpPanel() {
    Pnl_followup = new QWidget(this);
    Pnl_followup->setObjectName(QStringLiteral("Pnl_followup"));
    Pnl_followup->hide();
    Lbl_folwupCominfo = FormWidgets::label("Lbl_folwupCominfo", "跟进：", Pnl_followup);
    CHb_NextBus = FormWidgets::checkBox("CHb_NextBus", "下次回访日期：", Pnl_followup);
    DTP_dBegDateNext = new QDateEdit(Pnl_followup);
    DTP_dBegDateNext->setObjectName(QStringLiteral("DTP_dBegDateNext"));
    DTP_dBegDateNext->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DTP_dBegDateNext->setCalendarPopup(true);
    DTP_dBegDateNext->setMinimumDate(NoDate);
    DTP_dBegDateNext->setSpecialValueText(QStringLiteral(" "));
    lbl_NextDays = FormWidgets::label("lbl_NextDays", "(2天后提醒)", Pnl_followup);
    SBtn_Yes = FormWidgets::button("SBtn_Yes", "是", Pnl_followup);
    SBtn_No = FormWidgets::button("SBtn_No", "否", Pnl_followup);

    auto* question = FormWidgets::label("Lbl_FollowQuestion", "是否继续跟进客户？", Pnl_followup);
    QFont big = question->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    question->setFont(big);

    FormWidgets::label("Lbl_Shortcuts", "快捷选项：", Pnl_followup);
    const char* const nextNames[] = {"下周一", "下周二", "下周三", "下周四", "下周五", "下周六"};
    for (int tag = 0; tag < 5; ++tag) {
        auto* l = new QLabel(QStringLiteral("本周%1").arg(tag + 1), Pnl_followup);
        l->setObjectName(QStringLiteral("Lbl_ThisWeek%1").arg(tag + 1));
        l->setProperty("Tag", tag);
        thisWeekLabels << l;
    }
    for (int tag = 0; tag < 6; ++tag) {
        auto* l = new QLabel(QString::fromUtf8(nextNames[tag]), Pnl_followup);
        l->setObjectName(QStringLiteral("Lbl_NextWeek%1").arg(tag + 1));
        l->setProperty("Tag", tag);
        nextWeekLabels << l;
    }
    for (QLabel* l : thisWeekLabels + nextWeekLabels) {
        l->setCursor(Qt::PointingHandCursor);
        l->setProperty("Transparent", false);
        colourLabel(l, RestColour, false);
        l->installEventFilter(this);
    }

    Pnl_followup->setLayout(ui::build(
        *Pnl_followup, ui::column({
                           "Lbl_FollowQuestion",
                           "Lbl_folwupCominfo",
                           ui::spacing(8),
                           "Lbl_Shortcuts",
                           ui::row({"Lbl_ThisWeek1", "Lbl_ThisWeek2", "Lbl_ThisWeek3", "Lbl_ThisWeek4",
                                    "Lbl_ThisWeek5", ui::stretch()}),
                           ui::row({"Lbl_NextWeek1", "Lbl_NextWeek2", "Lbl_NextWeek3", "Lbl_NextWeek4",
                                    "Lbl_NextWeek5", "Lbl_NextWeek6", ui::stretch()}),
                           ui::spacing(8),
                           ui::row({"CHb_NextBus", "DTP_dBegDateNext", "lbl_NextDays", ui::stretch()}),
                           ui::stretch(),
                           ui::row({ui::stretch(), "SBtn_Yes", "SBtn_No"}),
                       })));
    layout()->addWidget(Pnl_followup);
}

void TFmEdittlsalebusin::layOut() {
    // The editors with a picker come boxed from their field rows; these boxes hold more.
    ui::box(*Pnl_Print, "Box_sRelCustom", {"Edt_sRelCustom", "Sbtn_sCustCom", "SBtn_RelCusComLm"});
    ui::box(*Pnl_Print, "Box_sefftevalu", {"CBB_sefftevalu", "Sbtn_sefftevalu", "Sbtn_saveftevalu"});
    ui::box(*Pnl_Print, "Box_dBegDate", {"DTP_dBegDate", "DTP_dBegdateTime"});
    ui::box(*Pnl_Print, "Box_dEndDate", {"DTP_dEndDate", "DTP_dEndDateTime"});
    ui::box(*Pnl_Print, "Box_Marks", {"ChB_sHab", "CHb_imporant", "Img_mark"});
    ui::box(*Pnl_Print, "Box_performer", {"Sbtn_sUser", "SBtn_InportRemind"});
    ui::box(*Pnl_Print, "Box_AutoMsg", {"CHB_AutoMsgRmd", "Edt_RemdSenPro", "SBtn_GetMsgLmLit"});
    SBtn_GetMsgLmLit->setFixedWidth(28);
    attachments();

    setBody(ui::build(
        *this,
        ui::column({
            ui::grid({
                {{"主题：", "Box_sName", 3}, {"方式：", "Box_sType"}},
                {{.widget = "Box_sRelCustom", .span = 3, .label = "Lbl_sRelCustom"},
                 {"联系人：", "Edt_sRelCuLm"}},
                {{"开始时间：", "Box_dBegDate"}, {"结束时间:", "Box_dEndDate"}, {"", "Box_Marks"}},
                {{"重要：", "Cbb_sImport"}, {"紧急：", "Cbb_sPri"}, {"业务员：", "Box_performer"}},
            }),
            ui::tabs("PageControl1",
                     {
                         {"内容", "Mem_sMemo"},
                         {"细节",
                          ui::column({
                              ui::grid({
                                  {{"相关商机报价：", "Box_sRelChance"}, {"相关合同：", "Box_sRelCont"}},
                                  {{.widget = "Box_sRelSales", .label = "Lbl_sRelSales"}},
                                  {{"持续小时:", "Edt_fhowlong"}, {"花费:", "Edt_fSpend"}},
                                  {{"赠送礼品:", "Box_sgift"}, {"数量:", "Edt_igiftcou"}},
                                  {{"活动地点:", "Box_sadd", 3}},
                                  {{.widget = "Box_sefftevalu", .span = 3, .label = "Lbl_sefftevalu"}},
                                  {{"", "Box_AutoMsg", 3}},
                              }),
                              ui::stretch(),
                          }),
                          "Pnl_Details"},
                         {"附件", "lvAttPanel"},
                         {"联系", "Mem_Contact"},
                     },
                     1),
        })));
    PageControl1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    if (!m_saleBills) dropSaleBillControls();
    resize(720, 560);
}

void TFmEdittlsalebusin::dropSaleBillControls() {
    Lbl_sRelSales->hide();
    SBtn_sRelSales->hide();
}

void TFmEdittlsalebusin::connectControls() {
    // "新增" keeps the company and contact; "取消" closes without OK.
    disconnect(SBtn_New, &QPushButton::clicked, this, nullptr);
    connect(SBtn_New, &QPushButton::clicked, this, [this] {
        if (this->dm().HasRight(open().Rights, RecordSession::AddRight, 0, this)) newByButton();
    });
    disconnect(SBtn_Close, &QPushButton::clicked, this, nullptr);
    connect(SBtn_Close, &QPushButton::clicked, this, &QDialog::reject);

    const struct {
        QPushButton* button;
        const char16_t* column;
        int type;
    } lists[] = {{Sbtn_stitle, u"sName", 6262},
                 {Sbtn_sType, u"sType", 6263},
                 {SBtn_sgift, u"sgift", 6523},
                 {Sbtn_sadd, u"sadd", 6524},
                 {Sbtn_sefftevalu, u"sefftevalu", 6525}};
    for (const auto& l : lists) {
        QComboBox* combo = box(l.column);
        const int type = l.type;
        connect(l.button, &QPushButton::clicked, this, [this, combo, type] {
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*combo, Module, type, 2, false, ignored);
        });
        // Filled when first entered, keeping what is typed.
        if (type != 6262) combo->installEventFilter(this);
    }
    connect(Sbtn_sCustCom, &QPushButton::clicked, this, [this] { PickParty(); });
    connect(SBtn_RelCusComLm, &QPushButton::clicked, this, &TFmEdittlsalebusin::ShowRelation);
    connect(Sbtn_RelSaleChanc, &QPushButton::clicked, this, &TFmEdittlsalebusin::PickQuote);
    connect(Sbtn_RelCon, &QPushButton::clicked, this, &TFmEdittlsalebusin::PickContract);
    connect(SBtn_sRelSales, &QPushButton::clicked, this, &TFmEdittlsalebusin::PickSaleBill);
    connect(Sbtn_sUser, &QPushButton::clicked, this, &TFmEdittlsalebusin::PickPerformer);
    connect(SBtn_GetMsgLmLit, &QPushButton::clicked, this, &TFmEdittlsalebusin::PickRecipients);
    connect(Sbtn_saveftevalu, &QPushButton::clicked, this, &TFmEdittlsalebusin::SaveEvaluation);
    connect(SBtn_InportRemind, &QPushButton::clicked, this, &TFmEdittlsalebusin::SetReminder);
    connect(ChB_sHab, &QCheckBox::clicked, this, &TFmEdittlsalebusin::SetEnded);
    connect(CHB_AutoMsgRmd, &QCheckBox::clicked, this, &TFmEdittlsalebusin::SetAutoMessage);
    connect(CHb_NextBus, &QCheckBox::clicked, this, &TFmEdittlsalebusin::SetNextVisit);
    connect(CHb_imporant, &QCheckBox::toggled, this, [this](bool on) {
        box(u"sImport")->setCurrentIndex(box(u"sImport")->findText(on ? Important : Usual));
        Img_mark->setVisible(on);
    });
    connect(dateEdit(u"dBegDate"), &QDateTimeEdit::dateChanged, this, [this] {
        if (!m_quiet) followStart();
    });
    connect(DTP_dBegdateTime, &QTimeEdit::timeChanged, this, [this] {
        if (!m_quiet) followStart();
    });
    connect(DTP_dBegDateNext, &QDateEdit::dateChanged, this, [this] { showDays(); });
    connect(box(u"sRelCuLm"), &QComboBox::editTextChanged, this, [this] {
        if (PageControl1->currentIndex() == 3) ShowContactDetails();
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        Lbl_SaveHit->hide();
        if (page == 2 && attachments()->lvAtt->topLevelItemCount() == 0 && session().id() > 0) {
            attachments()->setRecord(Module, session().id());
            attachments()->LoadAttachmentList();
        }
        if (page == 3) ShowContactDetails();
    });
    for (const char16_t* column : {u"fhowlong", u"fSpend", u"igiftcou"}) {
        QLineEdit* e = line(column);
        connect(e, &QLineEdit::editingFinished, this, [e] {
            if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
        });
    }
    connect(SBtn_Yes, &QPushButton::clicked, this, &TFmEdittlsalebusin::AnswerYes);
    connect(SBtn_No, &QPushButton::clicked, this, &TFmEdittlsalebusin::AnswerNo);
}

void TFmEdittlsalebusin::setStart(const QDateTime& start) {
    m_presetStart = start;
    const bool quiet = m_quiet;
    m_quiet = true;
    dateEdit(u"dBegDate")->setDateTime(start);
    DTP_dBegdateTime->setTime(start.time());
    m_quiet = quiet;
}

QDateTime TFmEdittlsalebusin::start() const {
    return QDateTime(dateEdit(u"dBegDate")->date(), DTP_dBegdateTime->time());
}

QDateTime TFmEdittlsalebusin::end() const {
    const QDate d = dateEdit(u"dEndDate")->date();
    if (d <= NoDate) return {};
    return QDateTime(d, DTP_dEndDateTime->time());
}

void TFmEdittlsalebusin::setEnd(const QDateTime& end) {
    if (!end.isValid() || end.date() <= NoDate) {
        dateEdit(u"dEndDate")->setDateTime(QDateTime(NoDate, QTime(0, 0)));
        DTP_dEndDateTime->setTime(QTime(0, 0));
        return;
    }
    dateEdit(u"dEndDate")->setDateTime(end);
    DTP_dEndDateTime->setTime(end.time());
}

followup::Company TFmEdittlsalebusin::company() const {
    return followup::companyOf(link(6061), link(6066), link(7002));
}

QDate TFmEdittlsalebusin::nextDate() const {
    const QDate d = DTP_dBegDateNext->date();
    return d <= NoDate ? QDate() : d;
}

void TFmEdittlsalebusin::SetEnded(bool ended) {
    ChB_sHab->setChecked(ended);
    if (ended) {
        if (!end().isValid()) setEnd(dm().helpers().now());
    } else {
        setEnd({});
    }
}

void TFmEdittlsalebusin::followStart() {
    const QDateTime now = dm().helpers().now();
    const QDateTime begin = start();
    if (begin.date() > now.date())
        SetEnded(false);
    else if (begin.date() == now.date())
        SetEnded(now.time() >= begin.time());
    else
        SetEnded(true);
}

void TFmEdittlsalebusin::showCaption() {
    const QDate entry = value(u"dDate").toDate();
    setWindowTitle(weekdayName(entry) + u' ' + entry.toString(QStringLiteral("yyyy-MM-dd")));
    Sbtn_sUser->setText(value(u"performer").toString());
}

bool TFmEdittlsalebusin::evaluationAllowed() const {
    if (ViewCode() == OwnView) return dm().CurrentUser.title == Supervisor;
    return true;
}

bool TFmEdittlsalebusin::signsEvaluation() const {
    if (ViewCode() == Module) return true;
    if (ViewCode() == OwnView) return dm().CurrentUser.title == Supervisor;
    return false;
}

void TFmEdittlsalebusin::enableEvaluation(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(Lbl_sefftevalu), editor(u"sefftevalu"),
                       static_cast<QWidget*>(Sbtn_sefftevalu), static_cast<QWidget*>(Sbtn_saveftevalu)})
        w->setEnabled(enabled);
}

void TFmEdittlsalebusin::afterNew() {
    const bool byButton = m_started;
    m_started = true;
    const bool quiet = m_quiet;
    m_quiet = true;
    SBtn_RelCusComLm->hide();
    CHb_imporant->setChecked(false);
    Pnl_followup->hide();
    attachments()->lvAtt->clear();
    line(u"igiftcou")->setText(QStringLiteral("0"));
    line(u"fhowlong")->setText(QStringLiteral("0"));
    line(u"fSpend")->setText(QStringLiteral("0"));
    ChB_sHab->setChecked(false);
    setEnd({});
    setValue(u"performer", dm().CurrentUserName);
    resetNextVisit();
    SBtn_InportRemind->setChecked(false);
    m_reminderId = -1;
    if (byButton) {
        setStart(dm().helpers().now());
    } else {
        setStart(m_presetStart);
    }
    showCaption();
    enableEvaluation(false);
    m_quiet = quiet;
}

void TFmEdittlsalebusin::newByButton() {
    const QString companyName = line(u"sRelCustom")->text();
    const QString contact = box(u"sRelCuLm")->currentText();
    m_quiet = true;
    if (!New()) {
        m_quiet = false;
        return;
    }
    line(u"sRelCustom")->setText(companyName);
    box(u"sRelCuLm")->setEditText(contact);
    if (companyName.trimmed().isEmpty())
        for (int code : {6061, 6066, 7002}) m_links.insert(code, -1);
    for (int code : {6017, 7015, 7001, 6025})
        if (m_links.contains(code)) m_links.insert(code, -1);
    CHb_NextBus->setEnabled(company().valid());
    if (!company().valid()) resetNextVisit();
    m_quiet = false;
    editor(u"sName")->setFocus();
}

void TFmEdittlsalebusin::afterLoad() {
    m_quiet = true;
    for (const LinkColumn& l : LinkColumns) {
        if (l.code == 6025 && !m_saleBills) continue;
        const QVariant v = session().value(QString::fromUtf8(l.column));
        m_links.insert(l.code, v.isNull() ? -1 : v.toLongLong());
    }
    const QDateTime begin = session().value(u"dBegDate").toDateTime();
    if (begin.isValid()) DTP_dBegdateTime->setTime(begin.time());
    setEnd(session().value(u"dEndDate").toDateTime());
    ChB_sHab->setChecked(session().value(u"sHabitus").toString() == Ended);
    CHb_imporant->setChecked(session().value(u"sImport").toString() == Important);
    if (Cbb_sSortName->currentIndex() < 0) {
        const QString code = session().value(u"sSortNo").toString();
        Cbb_sSortName->addItem(code + u'|' + session().value(u"sSortName").toString());
        Cbb_sSortName->setCurrentIndex(Cbb_sSortName->count() - 1);
    }
    SBtn_RelCusComLm->show();
    showCaption();
    enableEvaluation(evaluationAllowed());
    loadNextVisit();
}

void TFmEdittlsalebusin::showEvent(QShowEvent* event) {
    RecordForm::showEvent(event);
    if (m_showDone) return;
    m_showDone = true;
    m_quiet = true;
    if (open().RecordId <= 0) {
        // The linked records fill the new one, in this order.
        for (int code : LinkOrder)
            if (link(code) > 0) fillFromLink(code, link(code));
        const bool hasCompany = company().valid();
        CHb_NextBus->setEnabled(hasCompany);
        if (hasCompany) {
            DTP_dBegDateNext->show();
        } else {
            resetNextVisit();
            DTP_dBegDateNext->hide();
        }
    }
    PageControl1->setTabVisible(3, !line(u"sRelCustom")->text().trimmed().isEmpty());
    CHB_AutoMsgRmd->setChecked(dm().ReadRegString(QString::fromLatin1(AutoMessageKey)) ==
                               QStringLiteral("1"));
    Edt_RemdSenPro->setText(dm().ReadRegString(QString::fromLatin1(RecipientsKey)));
    Edt_RemdSenPro->setVisible(CHB_AutoMsgRmd->isChecked());
    SBtn_GetMsgLmLit->setVisible(CHB_AutoMsgRmd->isChecked());
    editor(u"sName")->setFocus();
    m_quiet = false;
}

// --- Linked records and companies ---

void TFmEdittlsalebusin::fillFromLink(int code, qint64 id) {
    if (!LoadLinkedRecord(id, code)) return;
    if (relatedCompany(code)) {
        fillContacts(code, id);
        SetEnded(true);
    }
}

LinkedRecords TFmEdittlsalebusin::linkedRecords() const {
    static constexpr LinkedField Company[] = {{u"sRelCustom", u"sName"}, {u"sRelCuLm", u"sMainlm"}};
    static constexpr LinkedField Quote[] = {
        {u"sRelChance", u"sNo"}, {u"sRelCustom", u"sCustom"}, {u"sRelCuLm", u"sCusLM"}};
    static constexpr LinkedField SaleBill[] = {
        {u"sRelSales", u"sNo"}, {u"sRelCustom", u"sCustom"}, {u"sRelCuLm", u"sCusLM"}};
    static constexpr LinkedField SalesContract[] = {{u"sRelCont", u"sNo"}, {u"sRelCustom", u"sConCompany"}};
    static constexpr LinkedField PurchaseContract[] = {{u"sRelCont", u"sNo"},
                                                       {u"sRelCustom", u"sServiceCompany"}};
    static constexpr LinkedTable Tables[] = {
        {6061, "tlcustomercom", Company},
        {6066, "tlsalecustom", Company},
        {7002, "tjsupplcust", Company},
        {6017, "tlsalechance", Quote},
        {6025, "tlsalebill", SaleBill},
        {7001, "tjConBaseInfo", SalesContract},
        {7015, "tjBuyConBaseInfo", PurchaseContract},
    };
    return {Tables, &customers::msg::BusinLinkFailed};
}

void TFmEdittlsalebusin::linkedRecordLoaded(int kind, const TClientQuery& row) {
    auto idOf = [&row](const char16_t* column) {
        const ClientField f = row.field(QStringView(column));
        return f.isNull() ? qint64(-1) : f.asInteger();
    };
    if (relatedCompany(kind)) {
        const QString name = row.field(u"sName").asString();
        const QString main = row.field(u"sMainlm").asString();
        const followup::Company c{kind, row.field(u"iID").asInteger()};
        Mem_Contact->setPlainText(QStringList{QStringLiteral("联系人：") + main,
                                              QStringLiteral("电话：") + row.field(u"sPhone").asString() +
                                                  QStringLiteral("传真：") + row.field(u"sFax").asString(),
                                              c.kindWord() + QStringLiteral("：") + name,
                                              QStringLiteral("邮件：") + row.field(u"sEmail").asString() +
                                                  QStringLiteral("网址：") + row.field(u"sWeb").asString(),
                                              QStringLiteral("地址：") + row.field(u"sAddress").asString()}
                                      .join(u'\n'));
        return;
    }
    // A document names the companies it was made for.
    m_links.insert(6061, idOf(u"iFK6061"));
    m_links.insert(6066, idOf(u"iFK6066"));
    if (kind == 7001 || kind == 7015) m_links.insert(7002, idOf(u"iFK7002"));
    if (kind == 7015) Sbtn_RelCon->setEnabled(false);
}

void TFmEdittlsalebusin::fillContacts(int code, qint64 id) {
    const RelatedCompany* k = relatedCompany(code);
    if (!k || id <= 0) return;
    QComboBox* contacts = box(u"sRelCuLm");
    const QString shown = contacts->currentText();
    TMyClientQuery& q = dm().query(2);
    q.Close();
    q.SQL = QStringLiteral("SELECT iID,sName FROM %1 WHERE iFK%2=:aiID")
                .arg(QLatin1String(k->contactTable))
                .arg(code);
    q.param(u"aiID") = id;
    if (!q.tryOpen()) return;
    contacts->clear();
    for (; !q.Eof(); q.Next()) contacts->addItem(q.field(u"sName").asString());
    q.Close();
    contacts->setEditText(shown);
}

void TFmEdittlsalebusin::setCompanyKind(int code) {
    for (int c : {6061, 6066, 7002})
        if (c != code) m_links.insert(c, -1);
}

void TFmEdittlsalebusin::companyChanged() {
    const bool hasCompany = company().valid();
    CHb_NextBus->setEnabled(hasCompany);
    DTP_dBegDateNext->setVisible(hasCompany);
    if (hasCompany) PageControl1->setTabVisible(3, true);
}

PartyPick TFmEdittlsalebusin::partyPick() const {
    PartyPick pick{.pick = picks::businessCompany("业务单位名称", "联系人", ViewCode()),
                   .kinds = {6061, 6066, 7002},
                   .into = {{0, u"sRelCustom"}, {1, u"sRelCuLm"}}};
    if (dm().OwnCustomersOnly != 0 && ViewCode() == OwnView) pick.pick.onlyCompaniesOf(dm().CurrentUserName);
    return pick;
}

void TFmEdittlsalebusin::partyPicked(const PartyChoice& choice) {
    if (choice.cleared()) {
        for (int kind : {6061, 6066, 7002}) m_links.insert(kind, -1);
        companyChanged();
    }
    const RelatedCompany* k = choice ? relatedCompany(choice.kind) : nullptr;
    if (!k) return;
    m_links.insert(choice.kind, choice.id);
    setCompanyKind(choice.kind);
    Lbl_sRelCustom->setText(QString::fromUtf8(k->pickedCaption));
    LoadLinkedRecord(choice.id, choice.kind);
    fillContacts(choice.kind, choice.id);
    companyChanged();
}

void TFmEdittlsalebusin::ShowRelation() {
    if (line(u"sRelCustom")->text().trimmed().isEmpty()) {
        PickParty();
        return;
    }
    const followup::Company c = company();
    if (const RelatedCompany* k = relatedCompany(c.code)) {
        Lbl_sRelCustom->setText(QString::fromUtf8(k->relationCaption));
        fillContacts(c.code, c.id);
        box(u"sRelCuLm")->showPopup();
    }
}

void TFmEdittlsalebusin::ShowContactDetails() {
    const QString companyName = line(u"sRelCustom")->text().trimmed();
    if (companyName.isEmpty()) {
        dm().dmNormal().ConfirmHint(QString::fromUtf8(customers::msg::BusinNeedCompany),
                                    TdmNormal::RightsHintId, this);
        Sbtn_sCustCom->setFocus();
        return;
    }
    const QString contact = box(u"sRelCuLm")->currentText().trimmed();
    if (contact.isEmpty()) return;
    // Supplier first, then dealer, then customer.
    const followup::Company pick = link(7002) > 0   ? followup::Company{7002, link(7002)}
                                   : link(6066) > 0 ? followup::Company{6066, link(6066)}
                                                    : followup::Company{6061, link(6061)};
    const RelatedCompany* k = relatedCompany(pick.code);
    if (!k) return;
    TMyClientQuery& q = dm().query(2);
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM %1 WHERE sName=:asName AND iFK%2=:aiID")
                .arg(QLatin1String(k->contactTable))
                .arg(pick.code);
    q.param(u"asName") = contact;
    q.param(u"aiID") = pick.id;
    if (!q.tryOpen()) return;
    if (q.Eof()) {
        q.Close();
        Mem_Contact->setPlainText(QString::fromUtf8(customers::msg::BusinNoContactDetails));
        return;
    }
    auto f = [&q](const char16_t* column) { return q.field(QStringView(column)).asString(); };
    Mem_Contact->setPlainText(
        QStringList{QStringLiteral("联系人：") + f(u"sName"), QStringLiteral("手  机：") + f(u"sMobel"),
                    QStringLiteral("部  门：") + f(u"sDept") + QStringLiteral("  职  务：") + f(u"sDuty"),
                    QStringLiteral("办公电话：") + f(u"sTel") + QStringLiteral("  分  机：") + f(u"sPhone"),
                    QStringLiteral("传  真：") + f(u"sFax"), QStringLiteral("邮  件：") + f(u"sMail"),
                    QStringLiteral("单  位：") + f(u"sCompany")}
            .join(u'\n'));
    q.Close();
}

// --- Link pickers ---

void TFmEdittlsalebusin::PickQuote() {
    const PartyChoice choice = PickIntoFields({.pick = {.table = 6017,
                                                        .columns = {{"sNo", "报价单号", 140},
                                                                    {"sCustom", "相关单位名称", 218},
                                                                    {"sCusLM", "联系人", 68},
                                                                    {"destisale", "预销日期", 96},
                                                                    {"shabitus", "状态", 55}},
                                                        .maxChoices = 1,
                                                        .title = QStringLiteral("进行中的商机报价"),
                                                        .filter = QStringLiteral(" (shabitus='进行中') AND "),
                                                        .caller = ViewCode()},
                                               .into = {{0, u"sRelChance"}}});
    if (!choice.cancelled()) m_links.insert(6017, choice.id);
}

void TFmEdittlsalebusin::PickContract() {
    // The picker may switch to the purchase contracts.
    const PartyChoice choice = PickIntoFields({.pick = {.table = 7001,
                                                        .columns = {{"shabitus", "状态", 70},
                                                                    {"sNo", "合同编号", 140},
                                                                    {"sName", "销售合同名称", 120},
                                                                    {"sConCompany", "合同甲方", 180},
                                                                    {"sServiceCompany", "合同乙方", 180}},
                                                        .returns = {1},
                                                        .maxChoices = 1,
                                                        .title = QStringLiteral("进行中销售合同"),
                                                        .filter = QStringLiteral(" (shabitus='进行中') AND "),
                                                        .caller = ViewCode()},
                                               .into = {{0, u"sRelCont"}}});
    if (choice.cancelled()) return;
    m_links.insert(7001, choice.kind == 7015 ? -1 : choice.id);
    m_links.insert(7015, choice.kind == 7015 ? choice.id : -1);
}

void TFmEdittlsalebusin::PickSaleBill() {
    if (!m_saleBills) return;
    const PartyChoice choice = PickIntoFields({.pick = {.table = 6025,
                                                        .columns = {{"sNo", "销售单号", 140},
                                                                    {"sCustom", "相关单位名称", 218},
                                                                    {"sCusLM", "联系人", 68},
                                                                    {"ddate", "销售日期", 96},
                                                                    {"shabitus", "状态", 55}},
                                                        .maxChoices = 1,
                                                        .title = QStringLiteral("进行中的销售单"),
                                                        .filter = QStringLiteral(" (shabitus='进行中') AND "),
                                                        .caller = ViewCode()},
                                               .into = {{0, u"sRelSales"}}});
    if (!choice.cancelled()) m_links.insert(6025, choice.id);
}

void TFmEdittlsalebusin::PickPerformer() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(value(u"performer").toString(), 1, -100, QString(), chosen, this);
    setValue(u"performer", chosen);
    showCaption();
}

void TFmEdittlsalebusin::PickRecipients() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(Edt_RemdSenPro->text(), 0, -100, QString(), chosen, this);
    Edt_RemdSenPro->setText(chosen);
    dm().WriteRegString(QString::fromLatin1(RecipientsKey), chosen.trimmed());
}

void TFmEdittlsalebusin::SetAutoMessage(bool on) {
    CHB_AutoMsgRmd->setChecked(on);
    Edt_RemdSenPro->setVisible(on);
    SBtn_GetMsgLmLit->setVisible(on);
    dm().WriteRegString(QString::fromLatin1(AutoMessageKey), on ? QStringLiteral("1") : QStringLiteral("0"));
}

// --- Reminder and evaluation ---

QString TFmEdittlsalebusin::reminderText() const {
    // The parts given, one ":" between each: an empty subject leaves no ":" in front.
    QStringList parts;
    for (const QString& part : {box(u"sName")->currentText().trimmed(), line(u"sRelCustom")->text().trimmed(),
                                box(u"sRelCuLm")->currentText().trimmed()})
        if (!part.isEmpty()) parts << part;
    parts << dateEdit(u"dBegDate")->text() + u' ' + DTP_dBegdateTime->text();
    return parts.join(u':');
}

void TFmEdittlsalebusin::SetReminder(bool down) {
    if (!down) {
        m_reminderId = -1;
        return;
    }
    const QDateTime begin = start();
    m_reminderId = dm().dmNormal().EditTimedReminder(reminderText(), m_reminderId, session().id(), Module,
                                                     begin.time(), begin.date(), this);
    if (m_reminderId == -1) SBtn_InportRemind->setChecked(false);
}

void TFmEdittlsalebusin::SaveEvaluation() {
    if (!dm().HasRight(open().Rights, RecordSession::EditRight, 0, this)) return;
    ClientBatch batch(dm().dmNormal().pool());
    ClientParams& p =
        batch.add(QStringLiteral("UPDATE tlsalebusin SET sefftevalu=:asefftevalu WHERE iID=:aiID"),
                  ClientBatch::MustChangeRow);
    p[u"asefftevalu"] = box(u"sefftevalu")->currentText().trimmed();
    p[u"aiID"] = session().id();
    if (batch.tryExec(customers::msg::BusinEvaluationFailed, this))
        ui::Dialogs::show(this, customers::msg::BusinEvaluationSaved);
}

// --- Save ---

bool TFmEdittlsalebusin::beforeSave() {
    const int right = session().id() > 0 ? RecordSession::EditRight : RecordSession::AddRight;
    if (!dm().HasRight(open().Rights, right, 0, this)) return false;
    if (Cbb_sSortName->currentText().isEmpty()) {
        ui::Dialogs::show(this, customers::msg::BusinNeedCategory);
        Sbtn_sSortName->click();
        return false;
    }
    // Checked before an id is taken, so a refused number leaves the record new and the counter as it was.
    const struct {
        const char16_t* column;
        bool whole;
    } numbers[] = {{u"fhowlong", false}, {u"fSpend", false}, {u"igiftcou", true}};
    for (const auto& n : numbers) {
        QLineEdit* e = line(n.column);
        if (!parsesAsNumber(e->text(), n.whole)) {
            ui::Dialogs::show(this, customers::msg::BusinNotNumber, {e->text()});
            e->setFocus();
            return false;
        }
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
    }
    m_quiet = true;
    if (ChB_sHab->isChecked()) {
        if (!end().isValid()) setEnd(dm().helpers().now());
    } else {
        setEnd({});
    }
    // The editors' date and time halves become one value each.
    dateEdit(u"dBegDate")->setDateTime(start());
    if (end().isValid()) dateEdit(u"dEndDate")->setDateTime(end());
    m_quiet = false;
    setValue(u"sHabitus", ChB_sHab->isChecked() ? Ended : Open);

    QComboBox* evaluation = box(u"sefftevalu");
    const QString text = evaluation->currentText().trimmed();
    const QString user = dm().CurrentUserName;
    if (signsEvaluation() && !text.isEmpty() && !text.contains(user) && !text.endsWith(u']'))
        evaluation->setEditText(text + QStringLiteral("-[") + user + u']');
    return true;
}

bool TFmEdittlsalebusin::beforeWrite() {
    for (const LinkColumn& l : LinkColumns) {
        if (l.code == 6025 && !m_saleBills) continue;
        session().setValue(QString::fromUtf8(l.column), link(l.code));
    }
    session().setValue(QStringLiteral("fReserve1"), -1.0);
    return true;
}

void TFmEdittlsalebusin::extraStatements(ClientBatch& batch, qint64, bool) {
    // The company's last contact, only forward, in the record's own batch.
    const QDate begin = start().date();
    if (begin <= dm().helpers().today()) followup::addLastContact(batch, company(), begin);
}

void TFmEdittlsalebusin::afterSave() {
    const followup::Company c = company();
    if (c.valid()) SBtn_RelCusComLm->show();
    if (c.valid() && ChB_sHab->isChecked()) {
        showFollowUpPanel();
        return;
    }
    finish();
}

void TFmEdittlsalebusin::finish() {
    notify();
    // The record is saved; the follow-up panel's answer is written by the answer itself.
    closeWithoutAsking();
}

QString TFmEdittlsalebusin::noticeText() const {
    return value(u"dDate").toDate().toString(QStringLiteral("yyyy-MM-dd")) + u' ' +
           dm().CurrentUser.userName + u' ' + QStringLiteral(" [") + Edt_sNo->text() +
           box(u"sName")->currentText() + QStringLiteral("]") + QStringLiteral(" ：") +
           line(u"sRelCustom")->text() + QStringLiteral("业务员：") + value(u"performer").toString();
}

void TFmEdittlsalebusin::notify() {
    const QString to = Edt_RemdSenPro->text().trimmed();
    if (!CHB_AutoMsgRmd->isChecked() || to.isEmpty()) return;
    dm().dmNormal().SendMessageToUsers(noticeText(), to, -1, -2);
}

// --- The follow-up panel ---

void TFmEdittlsalebusin::resetNextVisit() {
    CHb_NextBus->setChecked(false);
    DTP_dBegDateNext->setDate(NoDate);
    lbl_NextDays->hide();
}

void TFmEdittlsalebusin::loadNextVisit() {
    CHb_NextBus->setChecked(false);
    CHb_NextBus->setEnabled(false);
    DTP_dBegDateNext->setDate(NoDate);
    DTP_dBegDateNext->hide();
    lbl_NextDays->hide();
    const followup::Company c = company();
    if (!c.valid()) return;
    CHb_NextBus->setEnabled(true);
    const std::optional<QDate> next = followup::readNextFollowUp(dm(), c);
    if (!next) return;
    DTP_dBegDateNext->setDate(*next);
    if (*next >= dm().helpers().today()) {
        CHb_NextBus->setChecked(true);
        DTP_dBegDateNext->show();
        showDays();
    }
}

void TFmEdittlsalebusin::showDays() {
    const QDate d = nextDate();
    lbl_NextDays->setText(
        followup::daysLabel(dm().helpers().today(), d.isValid() ? d : dm().helpers().today()));
    lbl_NextDays->setVisible(CHb_NextBus->isChecked());
}

void TFmEdittlsalebusin::SetNextVisit(bool ticked) {
    CHb_NextBus->setChecked(ticked);
    if (ticked) {
        if (!nextDate().isValid()) DTP_dBegDateNext->setDate(dm().helpers().today().addDays(2));
        DTP_dBegDateNext->show();
        showDays();
    } else {
        DTP_dBegDateNext->setDate(NoDate);
        DTP_dBegDateNext->hide();
        lbl_NextDays->hide();
    }
}

void TFmEdittlsalebusin::showFollowUpPanel() {
    setWindowOpacity(230 / 255.0);
    const QDate today = dm().helpers().today();
    const int day = today.dayOfWeek();
    for (int tag = 0; tag < thisWeekLabels.size(); ++tag) {
        QLabel* l = thisWeekLabels.at(tag);
        l->setVisible(followup::thisWeekOffered(today, tag));
        if (day <= 5 && tag == day - 1) {
            l->setText(QStringLiteral("今天周%1").arg(tag + 1));
            l->setProperty("Transparent", true);
            setLabelFont(l, true, false);
            colourLabel(l, RestColour, true);
        }
    }
    const followup::Company c = company();
    Lbl_folwupCominfo->setText(c.kindWord() + QStringLiteral("：") + line(u"sRelCustom")->text() +
                               QStringLiteral("  ") + box(u"sRelCuLm")->currentText());
    // The record's own panels give way to the question, the buttons under them too; the panel may
    // stand in the form's scrolled body, which stays.
    std::function<void(QLayout*)> hideAll = [&](QLayout* l) {
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem* item = l->itemAt(i);
            if (QWidget* w = item->widget(); w && w != Pnl_followup && !w->isAncestorOf(Pnl_followup))
                w->hide();
            else if (item->layout())
                hideAll(item->layout());
        }
    };
    hideAll(layout());
    if (QWidget* holder = Pnl_followup->parentWidget(); holder != this && holder->layout())
        hideAll(holder->layout());
    CHb_NextBus->setEnabled(true);
    SetNextVisit(true);
    Pnl_followup->show();
}

void TFmEdittlsalebusin::hoverShortcut(QLabel* label, bool in) {
    if (label == m_chosenShortcut) return;
    const bool transparent = label->property("Transparent").toBool();
    if (in) {
        const bool nextWeek = nextWeekLabels.contains(label);
        const int tag = label->property("Tag").toInt();
        const QDate today = dm().helpers().today();
        DTP_dBegDateNext->setDate(
            (nextWeek ? followup::nextWeekMonday(today) : followup::thisWeekMonday(today)).addDays(tag));
        colourLabel(label, HoverColour, transparent);
        setLabelFont(label, true, !transparent);
    } else {
        colourLabel(label, RestColour, transparent);
        setLabelFont(label, transparent, false);
    }
}

void TFmEdittlsalebusin::ChooseShortcut(bool nextWeek, int tag) {
    const QDate today = dm().helpers().today();
    if (!CHb_NextBus->isChecked()) SetNextVisit(true);
    DTP_dBegDateNext->setDate(
        (nextWeek ? followup::nextWeekMonday(today) : followup::thisWeekMonday(today)).addDays(tag));
    QLabel* label = (nextWeek ? nextWeekLabels : thisWeekLabels).value(tag);
    if (label) colourLabel(label, ChosenColour, false);
    m_chosenShortcut = label;
    lbl_NextDays->setStyleSheet(QStringLiteral("color: red;"));
    // "下周六" only sets the date; every other shortcut answers "是".
    if (!(nextWeek && tag == 5)) AnswerYes();
}

void TFmEdittlsalebusin::AnswerYes() {
    const followup::Company c = company();
    if (CHb_NextBus->isChecked() && c.valid()) followup::writeNextFollowUp(dm(), c, nextDate(), this);
    finish();
}

void TFmEdittlsalebusin::AnswerNo() {
    SetNextVisit(false);
    const followup::Company c = company();
    if (c.valid()) followup::writeNextFollowUp(dm(), c, QDate(), this);
    finish();
}

bool TFmEdittlsalebusin::eventFilter(QObject* watched, QEvent* event) {
    if (auto* label = qobject_cast<QLabel*>(watched)) {
        const bool thisWeek = thisWeekLabels.contains(label), nextWeek = nextWeekLabels.contains(label);
        if (thisWeek || nextWeek) {
            if (event->type() == QEvent::Enter) hoverShortcut(label, true);
            if (event->type() == QEvent::Leave) hoverShortcut(label, false);
            if (event->type() == QEvent::MouseButtonRelease) {
                ChooseShortcut(nextWeek, label->property("Tag").toInt());
                return true;
            }
        }
    }
    if (event->type() == QEvent::FocusIn) {
        const struct {
            const char16_t* column;
            int type;
        } lazy[] = {{u"sType", 6263}, {u"sgift", 6523}, {u"sadd", 6524}, {u"sefftevalu", 6525}};
        for (const auto& l : lazy) {
            QComboBox* combo = box(l.column);
            if (watched != combo || combo->count() > 0) continue;
            const QString typed = combo->currentText();
            QString ignored;
            dm().dmNormal().FillBaseInfoCombo(*combo, Module, l.type, 0, false, ignored);
            combo->setEditText(typed);
        }
    }
    return RecordForm::eventFilter(watched, event);
}
