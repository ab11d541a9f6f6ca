#include "tfmedittlcooperlit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "attachments/attachmentlist.h"
#include "cooperationmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"

namespace {

namespace co = office::cooperation;

constexpr FieldSpec SlipFields[] = {
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = 6506,
     .picker = "Sbtn_sName"},
    {.column = "sEmcopraspon", .widget = "Edt_sEmcopraspon", .picker = "SBtn_sEmcopraspon"},
    {.column = "sDeptcopraspon",
     .widget = "Cbb_sDeptcopraspon",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3,
     .picker = "Sbtn_sDeptcopraspon"},
    {.column = "sEmtakeOn", .widget = "Edt_sEmtakeOn", .picker = "SBtn_sEmtakeOn"},
    {.column = "sDepttakeOn",
     .widget = "Cbb_sDepttakeOn",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3,
     .picker = "Sbtn_sDepttakeOn"},
    {.column = "sReserve1", .widget = "Edt_sReserve1", .picker = "SBtn_sReserve1"},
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
    // The base checks it after the category, as the save asks for them.
    {.column = "shabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .required = &office::msg::SlipNeedStatus,
     .onNew = OnNew::Initial,
     .initial = "进行中",
     .lookupType = 6507,
     .picker = "Sbtn_shabitus"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Mem_sMemo", .kind = FieldKind::Memo},
    {.column = "sResultEv",
     .widget = "CBB_sResultEv",
     .kind = FieldKind::Lookup,
     .lookupType = 6591,
     .picker = "Sbtn_sResultEv"},
};

}  // namespace

TFmEdittlcooperlit::TFmEdittlcooperlit(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, SlipFields, {.table = "tlcooperlit", .prefix = "XZ-"}, parent) {
    setWindowTitle(QStringLiteral("协作单"));
    Lbl_sNo->setText(QStringLiteral("编    号:"));
    Lbl_Category->setText(QStringLiteral("类别:"));
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "发消息给", this);
    CHB_AutoMsgRmd->setChecked(true);

    auto* grid = ui::layoutForm(
        *Pnl_Print, {
                        {{"协作主题:", "Box_sName", 3}},
                        {{"协作发起人：", "Box_sEmcopraspon"}, {"发起部门:", "Box_sDeptcopraspon"}},
                        {{"协作人:", "Box_sEmtakeOn"}, {"部  门:", "Box_sDepttakeOn"}},
                        {{"抄送：", "Box_sReserve1", 3}},
                        {{"重要度:", "Cbb_sImport"}, {"优先级:", "Cbb_sPri"}},
                        {{"状态:", "Box_shabitus"}, {"日期:", "DTP_dDate"}},
                        {{"[协作内容]", "Mem_sMemo", 3}},
                        {{"效果评价:", "Box_sResultEv", 3}},
                    });
    grid->setRowStretch(6, 1);
    setBody(grid);
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) {
        root->insertWidget(2, attachments());
        root->insertWidget(3, CHB_AutoMsgRmd);
    }

    for (const char16_t* column : {u"sEmcopraspon", u"sEmtakeOn", u"sReserve1"})
        editor<QLineEdit>(QStringView(column))->setReadOnly(true);
    picker(u"sReserve1")->setToolTip(QStringLiteral("选择抄送人员，不易过多"));
    connect(picker(u"sEmcopraspon"), &QPushButton::clicked, this, [this] { pickUsers(u"sEmcopraspon", 1); });
    connect(picker(u"sEmtakeOn"), &QPushButton::clicked, this, [this] { pickUsers(u"sEmtakeOn", 1); });
    connect(picker(u"sReserve1"), &QPushButton::clicked, this, [this] { pickUsers(u"sReserve1", 8); });

    // Each "..." of an option list opens the option editor of that list.
    struct OptionList {
        const char16_t* column;
        int type;
    };
    for (const OptionList& list :
         {OptionList{u"sName", 6506}, OptionList{u"shabitus", 6507}, OptionList{u"sResultEv", 6591},
          OptionList{u"sDepttakeOn", 6047}, OptionList{u"sDeptcopraspon", 6047}}) {
        const QString column = QString::fromUtf16(list.column);
        const int type = list.type;
        connect(picker(column), &QPushButton::clicked, this, [this, column, type] {
            auto* box = editor<QComboBox>(column);
            const QString typed = box->currentText();
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*box, Module, type, 2, false, ignored);
            if (box->currentText().isEmpty()) box->setEditText(typed);
        });
    }
}

void TFmEdittlcooperlit::pickUsers(QStringView column, int pickMode) {
    auto* edit = editor<QLineEdit>(column);
    QString chosen;
    dm().dmNormal().SelectLoginUsers(edit->text(), pickMode, -100, QString(), chosen, this);
    edit->setText(chosen);
}

void TFmEdittlcooperlit::lockInitiator(bool locked) {
    editor(u"sEmcopraspon")->setEnabled(!locked);
    picker(u"sEmcopraspon")->setEnabled(!locked);
}

void TFmEdittlcooperlit::afterNew() {
    m_sent.clear();
    setValue(u"sEmcopraspon", dm().CurrentUserName);
    // From the own view a new slip is always the login user's.
    lockInitiator(ViewCode() == OwnView);
}

void TFmEdittlcooperlit::afterLoad() {
    m_sent.clear();
    lockInitiator(
        co::initiatorLocked(dm().CurrentUserName, session().loadedValue(u"sEmcopraspon").toString()));
}

bool TFmEdittlcooperlit::beforeWrite() {
    const QString initiator = QStringLiteral("sEmcopraspon");
    if (session().id() <= 0) {
        if (ViewCode() == OwnView) session().setValue(initiator, dm().CurrentUserName);
    } else if (co::initiatorLocked(dm().CurrentUserName, session().loadedValue(initiator).toString())) {
        session().setValue(initiator, session().loadedValue(initiator));
    }
    return true;
}

void TFmEdittlcooperlit::afterSave() {
    auto v = [this](const char* column) { return session().value(QString::fromLatin1(column)).toString(); };
    m_sent.clear();
    // The slip is stored now: its initiator is the initiator's own from here on.
    lockInitiator(co::initiatorLocked(dm().CurrentUserName, v("sEmcopraspon")));
    if (!CHB_AutoMsgRmd->isChecked()) return;
    const co::Slip slip{.initiator = v("sEmcopraspon").trimmed(),
                        .initiatorDept = v("sDeptcopraspon").trimmed(),
                        .cooperator = v("sEmtakeOn").trimmed(),
                        .cooperatorDept = v("sDepttakeOn").trimmed(),
                        .copies = v("sReserve1").trimmed(),
                        .subject = v("sName").trimmed(),
                        .status = v("shabitus").trimmed(),
                        .date = session().value(u"dDate").toDate()};
    m_sent = co::noticesOf(dm().CurrentUserName, slip);
    for (const office::WorkNotice& n : m_sent) dm().dmNormal().SendMessageToUsers(n.text, n.to, -1, -2);
}
