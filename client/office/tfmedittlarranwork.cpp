#include "tfmedittlarranwork.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "attachments/attachmentlist.h"
#include "cooperationmessages.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"

namespace {

namespace as = office::assignment;

constexpr FieldSpec AssignmentFields[] = {
    {.column = "shabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "未开始",
     .lookupType = -3001},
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
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = 6509,
     .picker = "Sbtn_sName"},
    {.column = "sEmarrwk", .widget = "Edt_sEmarrwk"},
    {.column = "sEmarrwkDuty", .widget = "Cbb_sEmarrwkDuty", .kind = FieldKind::Lookup, .lookupType = 6053},
    {.column = "sEmarrwkDept",
     .widget = "Cbb_sEmarrwkDept",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3},
    // The performer is picked or typed.
    {.column = "sEmdowk", .widget = "Edt_sEmdowk", .picker = "Sbtn_sEmdowk"},
    {.column = "sEmdowkduty", .widget = "Cbb_sEmdowkduty", .kind = FieldKind::Lookup, .lookupType = 6053},
    {.column = "sEmdowkDept",
     .widget = "Cbb_sEmdowkDept",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3},
    {.column = "sReserve1", .widget = "Edt_sReserve1", .picker = "SBtn_sReserve1"},
    {.column = "dBegdate", .widget = "DTP_dBegdate", .kind = FieldKind::Date},
    {.column = "denddate", .widget = "DTP_denddate", .kind = FieldKind::Date},
    // The work lists and reports read a day number here: an empty actual date is day 0.
    {.column = "dBegdatefact",
     .widget = "DTP_dBegdatefact",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "denddatefact",
     .widget = "DTP_denddatefact",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "sEvaluate", .widget = "Edt_sEvaluate"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Mem_sMemo", .kind = FieldKind::Memo},
};

// The assignment itself, which only its assigner changes: the columns a save by anyone else writes
// back as loaded, and the widgets that show it.
const QStringList AssignmentColumns{"sName",    "sEmarrwk", "sEmarrwkDuty", "sEmarrwkDept",
                                    "dBegdate", "denddate", "sEvaluate",    "sEmdowk"};
const QStringList AssignmentWidgets{"Box_sName",    "Cbb_sEmarrwkDuty", "Cbb_sEmarrwkDept", "DTP_dBegdate",
                                    "DTP_denddate", "Edt_sEvaluate",    "Box_sEmdowk"};

}  // namespace

TFmEdittlarranwork::TFmEdittlarranwork(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, AssignmentFields,
                 {.table = "tlarranwork", .prefix = "GZ-", .loadFailed = &office::msg::AssignmentLoadFailed},
                 parent) {
    setWindowTitle(QStringLiteral("工作分配"));
    Lbl_sNo->setText(QStringLiteral("编    号:"));
    Lbl_Category->setText(QStringLiteral("类别:"));
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "自动发消息", this);
    CHB_AutoMsgRmd->setChecked(true);
    // A panel the rules disable keeps its white face.
    FormWidgets::fillBackground(Pnl_Print, Qt::white);

    auto* grid = ui::layoutForm(
        *Pnl_Print,
        {
            {{"工作主题:", "Box_sName", 3}, {"状态:", "Cbb_sHabitus"}},
            {{"重要:", "Cbb_sImport"}, {"紧急:", "Cbb_sPri"}, {"日期:", "DTP_dDate"}},
            {{"分配人:", "Edt_sEmarrwk"}, {"职务:", "Cbb_sEmarrwkDuty"}, {"部门:", "Cbb_sEmarrwkDept"}},
            {{"执行人:", "Box_sEmdowk"}, {"职务:", "Cbb_sEmdowkduty"}, {"部门:", "Cbb_sEmdowkDept"}},
            {{"抄送：", "Box_sReserve1", 5}},
            {{"分配开始：", "DTP_dBegdate"}, {"结束:", "DTP_denddate"}},
            {{"实际从:", "DTP_dBegdatefact"}, {"至", "DTP_denddatefact"}},
            {{"工作评价:", "Edt_sEvaluate", 5}},
            {{"[内容简述]", "Mem_sMemo", 5}},
        });
    grid->setRowStretch(8, 1);
    setBody(grid);
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) {
        root->insertWidget(2, attachments());
        root->insertWidget(3, CHB_AutoMsgRmd);
    }

    // The assigner is never typed or picked.
    editor(u"sEmarrwk")->setEnabled(false);
    editor<QLineEdit>(u"sReserve1")->setReadOnly(true);
    picker(u"sReserve1")->setToolTip(QStringLiteral("选择抄送人员，不易过多"));
    struct UserPick {
        const char16_t* column;
        int pickMode;
    };
    for (const UserPick& pick : {UserPick{u"sEmdowk", 1}, UserPick{u"sReserve1", 5}}) {
        const QString column = QString::fromUtf16(pick.column);
        const int mode = pick.pickMode;
        connect(picker(column), &QPushButton::clicked, this, [this, column, mode] {
            auto* edit = editor<QLineEdit>(column);
            QString chosen;
            this->dm().dmNormal().SelectLoginUsers(edit->text(), mode, -100, QString(), chosen, this);
            edit->setText(chosen);
        });
    }
    connect(picker(u"sName"), &QPushButton::clicked, this, [this] {
        auto* box = editor<QComboBox>(u"sName");
        const QString typed = box->currentText();
        QString ignored;
        this->dm().dmNormal().FillBaseInfoCombo(*box, Module, 6509, 2, false, ignored);
        if (box->currentText().isEmpty()) box->setEditText(typed);
    });
}

QString TFmEdittlarranwork::text(QStringView column) const {
    QWidget* w = editor(column);
    if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText().trimmed();
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text().trimmed();
    return value(column).toString().trimmed();
}

as::Stored TFmEdittlarranwork::stored() {
    if (session().id() <= 0) return {text(u"sEmarrwk"), text(u"sEmdowk"), text(u"sEvaluate")};
    auto loaded = [this](const char* column) {
        return session().loadedValue(QString::fromLatin1(column)).toString().trimmed();
    };
    return {loaded("sEmarrwk"), loaded("sEmdowk"), loaded("sEvaluate")};
}

as::Parts TFmEdittlarranwork::parts() {
    return as::partsFor(dm().CurrentUserName, stored(), session().id() <= 0);
}

void TFmEdittlarranwork::applyParts(const as::Parts& p) {
    for (const QString& name : AssignmentWidgets)
        if (auto* w = Pnl_Print->findChild<QWidget*>(name)) w->setEnabled(p.assignment);
    Pnl_Print->setEnabled(p.panel);
    SBtn_Save->setEnabled(p.save);
}

void TFmEdittlarranwork::afterNew() {
    m_sent.clear();
    setValue(u"sEmarrwk", dm().CurrentUserName);
    applyParts({});
}

void TFmEdittlarranwork::afterLoad() {
    m_sent.clear();
    applyParts(parts());
}

bool TFmEdittlarranwork::mayWrite(const as::Parts& p) {
    if (p.save) return true;
    ui::Dialogs::show(
        this, p.evaluatedForPerformer ? office::msg::AssignmentEvaluated : office::msg::AssignmentNotYours);
    return false;
}

bool TFmEdittlarranwork::beforeSave() {
    const bool inserting = session().id() <= 0;
    // Without the right or a category the base refuses, before anything is asked.
    if (!session().granted(inserting ? RecordSession::AddRight : RecordSession::EditRight) ||
        categoryText().trimmed().isEmpty())
        return true;
    if (!inserting) return mayWrite(parts());
    struct Required {
        const char16_t* column;
        const ui::MessageText& message;
    };
    for (const Required& r : {Required{u"sName", office::msg::AssignmentNeedSubject},
                              Required{u"sEmdowk", office::msg::AssignmentNeedPerformer},
                              Required{u"sEmarrwk", office::msg::AssignmentNeedAssigner}}) {
        if (text(r.column).isEmpty()) {
            ui::Dialogs::show(this, r.message);
            if (editor(r.column)->isEnabled()) editor(r.column)->setFocus();
            return false;
        }
    }
    return true;
}

bool TFmEdittlarranwork::beforeWrite() {
    // A new assignment is its creator's, whatever the disabled editor was made to hold.
    if (session().id() <= 0) {
        session().setValue(QStringLiteral("sEmarrwk"), dm().CurrentUserName.trimmed());
        return true;
    }
    const as::Parts p = parts();
    if (!mayWrite(p)) return false;
    auto keep = [this](const QString& column) { session().setValue(column, session().loadedValue(column)); };
    keep(QStringLiteral("sEmarrwk"));
    if (!p.assignment)
        for (const QString& column : AssignmentColumns) keep(column);
    return true;
}

void TFmEdittlarranwork::afterSave() {
    auto v = [this](const char* column) {
        return session().value(QString::fromLatin1(column)).toString().trimmed();
    };
    m_sent.clear();
    // A new assignment is stored now: its rules are those of a stored one.
    applyParts(parts());
    if (!CHB_AutoMsgRmd->isChecked()) return;
    const as::Work work{.assigner = v("sEmarrwk"),
                        .assignerDept = v("sEmarrwkDept"),
                        .performer = v("sEmdowk"),
                        .performerDept = v("sEmdowkDept"),
                        .copies = v("sReserve1"),
                        .subject = v("sName"),
                        .status = v("shabitus"),
                        .date = session().value(u"dDate").toDate()};
    m_sent = as::noticesOf(dm().CurrentUserName, work);
    for (const office::WorkNotice& n : m_sent) dm().dmNormal().SendMessageToUsers(n.text, n.to, -1, -2);
}
