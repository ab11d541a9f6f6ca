#include "tfmeditdeptworrept.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "attachments/attachmentlist.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "relatedwork.h"
#include "workreportmessages.h"

namespace {

namespace rp = office::report;

constexpr FieldSpec ReportFields[] = {
    {.column = "sName", .widget = "Edt_sName"},
    // Shown, never typed: a new report's is its creator.
    {.column = "sEmReport", .widget = "Edt_sEmReport"},
    {.column = "sDeptReprot",
     .widget = "Edt_sDeptReprot",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3},
    {.column = "sTitleReport",
     .widget = "Cbb_sTitleReport",
     .kind = FieldKind::Lookup,
     .lookupType = 6053,
     .picker = "Sbtn_sTitleReport"},
    {.column = "fFinishRate", .widget = "Edt_fFinishRate", .kind = FieldKind::Money},
    {.column = "fValue", .widget = "Edt_fValue", .kind = FieldKind::Money},
    {.column = "fSpend", .widget = "Edt_fSpend", .kind = FieldKind::Money},
    {.column = "sProblem", .widget = "Edt_sProblem"},
    {.column = "sChance", .widget = "Edt_sChance"},
    {.column = "sSolution",
     .widget = "Cbb_sSolution",
     .kind = FieldKind::Lookup,
     .lookupType = 6595,
     .picker = "Sbtn_sSolution"},
    {.column = "sImprovement", .widget = "Edt_sImprovement"},
    {.column = "sNextWork", .widget = "Edt_sNextWork"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "CBB_sMemo", .kind = FieldKind::Memo},
    // The approver: one of the users listed, or typed.
    {.column = "sEmEvalue", .widget = "Edt_sEmEvalue", .kind = FieldKind::Lookup},
    {.column = "sDeptEvalue",
     .widget = "Edt_sDeptEvalue",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3},
    {.column = "sTitleEvalue",
     .widget = "Cbb_sTitleEvalue",
     .kind = FieldKind::Lookup,
     .lookupType = 6053,
     .picker = "Sbtn_sTitleEvalue"},
    {.column = "sEvaluation",
     .widget = "Cbb_sEvaluation",
     .kind = FieldKind::Lookup,
     .lookupType = 6596,
     .picker = "Sbtn_sEvaluation"},
    {.column = "fevaluation", .widget = "Edt_fevaluation", .kind = FieldKind::Money},
    // The approver's own layout: blanks kept.
    {.column = "sMemoEval", .widget = "Mem_sMemoEval", .kind = FieldKind::Memo, .asTyped = true},
    // A date column despite its letter; no approval date is day 0.
    {.column = "sDateEvalue",
     .widget = "DTP_sDateEvalue",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "sHabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "待批示"},
    {.column = "sArranwork", .widget = "Edt_sArranwork"},
    {.column = "iFk6040", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
};

// The reporter's part, which a save by anyone the rules shut out of it writes back as loaded.
const QStringList ReportColumns{
    "sNo",     "sName",     "sDeptReprot",  "sTitleReport", "fFinishRate", "fValue", "fSpend",     "sProblem",
    "sChance", "sSolution", "sImprovement", "sNextWork",    "dDate",       "sMemo",  "sArranwork", "iFk6040"};
// The approver's part.
const QStringList ApprovalColumns{"sEmEvalue",   "sDeptEvalue", "sTitleEvalue", "sEvaluation",
                                  "fevaluation", "sMemoEval",   "sDateEvalue",  "sHabitus"};
// What the approval panel holds on a new report, which nobody has approved yet.
const QStringList PanelColumns{"sDeptEvalue", "sTitleEvalue", "sEvaluation", "fevaluation", "sMemoEval"};

struct NumberBox {
    const char16_t* column;
    const char* caption;
};
constexpr NumberBox NumberBoxes[] = {{u"fFinishRate", "工作达成率"},
                                     {u"fValue", "创造价值"},
                                     {u"fSpend", "花费"},
                                     {u"fevaluation", "领导打分"}};

}  // namespace

TFmEditdeptworrept::TFmEditdeptworrept(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, ReportFields,
                 {.table = "tldeptworrept", .prefix = "BB-", .loadFailed = &office::msg::ReportLoadFailed},
                 parent) {
    setWindowTitle(QStringLiteral("工作报告"));
    Lbl_sNo->setText(QStringLiteral("编    号:"));
    Lbl_Category->setText(QStringLiteral("类    别:"));
    Sbtn_Print->hide();
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "自动发消息", this);
    CHB_AutoMsgRmd->setChecked(true);
    Btn_ShowEvalue = FormWidgets::button("Btn_ShowEvalue", "显示批示内容>", Pnl_Print);
    Btn_Arranwork = FormWidgets::button("Btn_Arranwork", "选择", Pnl_Print);
    Btn_Arranwork->setToolTip(QStringLiteral("选择相关分配的工作"));
    editor(u"sEmReport")->setEnabled(false);
    editor<QLineEdit>(u"sArranwork")->setReadOnly(true);
    auto* status = editor<QComboBox>(u"sHabitus");
    status->addItems(
        {QString::fromUtf16(rp::Pending), QString::fromUtf16(rp::Approved), QString::fromUtf16(rp::Void)});

    auto* body = ui::build(
        *Pnl_Print,
        ui::column({
            ui::group(
                "Pnl_Report", "",
                ui::grid({
                    {{"主    题:", "Edt_sName", 3}, {"*报告人:", "Edt_sEmReport"}},
                    {{"部门:", "Edt_sDeptReprot"}, {"职务:", "Box_sTitleReport"}, {"日期:", "DTP_dDate"}},
                    {{"工作达成率:", "Edt_fFinishRate"},
                     {"% 创造价值:", "Edt_fValue"},
                     {"元 花费:", "Edt_fSpend"}},
                    {{"遇到问题:", "Edt_sProblem", 5}},
                    {{"发现机会:", "Edt_sChance", 5}},
                    {{"解决情况:", "Box_sSolution", 5}},
                    {{"工作改进:", "Edt_sImprovement", 5}},
                    {{"下步工作:", "Edt_sNextWork", 5}},
                    {{"相关分配的工作：", "Edt_sArranwork", 3}, {"", "Btn_Arranwork"}},
                })),
            ui::grid({{{"[工作简述]", "CBB_sMemo"}}}).stretched(1),
            ui::row({ui::group("Pnl_EvalueN", "",
                               ui::grid({{{"*批示人:", "Edt_sEmEvalue"},
                                          {"状态:", "Cbb_sHabitus"},
                                          {"批示日期:", "DTP_sDateEvalue"}}})),
                     "Btn_ShowEvalue"}),
            ui::group("Pnl_Evalue", "",
                      ui::grid({
                          {{"领导批示:", "Box_sEvaluation"}, {"领导打分:", "Edt_fevaluation"}},
                          {{"批示人职务:", "Box_sTitleEvalue"}, {"批示人部门:", "Edt_sDeptEvalue"}},
                          {{"批示内容:", "Mem_sMemoEval", 3}},
                      })),
        }));
    setBody(body);
    Pnl_Report = Pnl_Print->findChild<QWidget*>(QStringLiteral("Pnl_Report"));
    Pnl_EvalueN = Pnl_Print->findChild<QWidget*>(QStringLiteral("Pnl_EvalueN"));
    Pnl_Evalue = Pnl_Print->findChild<QWidget*>(QStringLiteral("Pnl_Evalue"));
    // Panels the rules disable keep their white face.
    for (QWidget* panel : {Pnl_Report, Pnl_Evalue}) FormWidgets::fillBackground(panel, Qt::white);
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) {
        root->insertWidget(2, attachments());
        root->insertWidget(3, CHB_AutoMsgRmd);
    }

    struct OptionList {
        const char16_t* column;
        int type;
    };
    for (const OptionList& list : {OptionList{u"sSolution", 6595}, OptionList{u"sTitleReport", 6053},
                                   OptionList{u"sEvaluation", 6596}, OptionList{u"sTitleEvalue", 6053}}) {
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
    connect(Btn_ShowEvalue, &QPushButton::clicked, this, [this] { showApproval(!m_approvalShown); });
    connect(Btn_Arranwork, &QPushButton::clicked, this, &TFmEditdeptworrept::pickWork);
    showApproval(false);
    resize(640, 720);
}

QString TFmEditdeptworrept::text(QStringView column) const {
    QWidget* w = editor(column);
    if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText().trimmed();
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text().trimmed();
    return value(column).toString().trimmed();
}

rp::Stored TFmEditdeptworrept::stored() {
    auto loaded = [this](const char* column) {
        return session().loadedValue(QString::fromLatin1(column)).toString().trimmed();
    };
    return {loaded("sEmReport"), loaded("sEmEvalue"), loaded("sHabitus")};
}

rp::Parts TFmEditdeptworrept::parts() {
    const bool isNew = session().id() <= 0;
    return rp::partsFor(dm().CurrentUserName, isNew ? rp::Stored{} : stored(), isNew);
}

void TFmEditdeptworrept::showEvent(QShowEvent* event) {
    // The approvers to choose from, before the base shows the report in the box.
    if (!m_usersListed) {
        m_usersListed = true;
        dm().FillUserCombo(*editor<QComboBox>(u"sEmEvalue"), 0);
    }
    RecordForm::showEvent(event);
}

qint64 TFmEditdeptworrept::linkedWork() {
    const QVariant link = value(u"iFk6040");
    return link.isValid() && !link.isNull() ? link.toLongLong() : -1;
}

void TFmEditdeptworrept::showApproval(bool shown) {
    m_approvalShown = shown;
    Pnl_Evalue->setVisible(shown);
}

void TFmEditdeptworrept::applyParts(const rp::Parts& p) {
    Pnl_Report->setEnabled(p.report);
    Btn_Arranwork->setEnabled(p.report);
    editor<QPlainTextEdit>(u"sMemo")->setReadOnly(!p.report);
    Pnl_EvalueN->setEnabled(p.approver || p.status);
    editor(u"sEmEvalue")->setEnabled(p.approver);
    editor(u"sDateEvalue")->setEnabled(p.approver);
    editor(u"sHabitus")->setEnabled(p.status);
    Pnl_Evalue->setEnabled(p.approval);
    SBtn_Save->setEnabled(p.save);
}

void TFmEditdeptworrept::pickWork() {
    const office::relatedwork::Picked picked = office::relatedwork::pick(dm(), ViewCode(), this);
    setValue(u"sArranwork", picked.subject);
    setValue(u"iFk6040", picked.id);
}

void TFmEditdeptworrept::afterNew() {
    m_sent.clear();
    setValue(u"sEmReport", dm().CurrentUserName);
    // Opened from an assignment, the first report is linked to it; "新增" starts one of no assignment.
    const qint64 link = m_firstNew ? open().linkedId(office::relatedwork::AssignmentModule) : -1;
    m_firstNew = false;
    if (link > 0) {
        setValue(u"iFk6040", link);
        setValue(u"sArranwork", office::relatedwork::subjectOf(dm(), link, this));
    }
    showApproval(false);
    applyParts(parts());
}

void TFmEditdeptworrept::afterLoad() {
    m_sent.clear();
    m_firstNew = false;
    applyParts(parts());
}

bool TFmEditdeptworrept::beforeSave() {
    const bool inserting = session().id() <= 0;
    // Without the right or a category the base refuses, before anything is asked.
    if (!session().granted(inserting ? RecordSession::AddRight : RecordSession::EditRight) ||
        categoryText().trimmed().isEmpty())
        return true;
    if (!inserting && !parts().save) {
        ui::Dialogs::show(this, office::msg::ReportNotYours);
        return false;
    }
    if (inserting) {
        if (text(u"sEmReport").isEmpty()) {
            ui::Dialogs::show(this, office::msg::ReportNeedReporter);
            return false;
        }
        if (text(u"sEmEvalue").isEmpty()) {
            ui::Dialogs::show(this, office::msg::ReportNeedApprover);
            editor(u"sEmEvalue")->setFocus();
            return false;
        }
    }
    // Checked before an id is taken: the binding would read such text as 0.
    for (const NumberBox& box : NumberBoxes) {
        const QString typed = text(box.column);
        if (typed == u"-" || !FieldKinds::isValidText(typed, FieldKind::Money)) {
            ui::Dialogs::show(this, office::msg::ReportBadNumber, {QString::fromUtf8(box.caption), typed});
            if (editor(box.column)->isEnabled()) editor(box.column)->setFocus();
            return false;
        }
    }
    if (!inserting &&
        rp::asksApproval(dm().CurrentUserName, stored(), text(u"sEvaluation"), text(u"sHabitus")) &&
        ui::Dialogs::ask(this, office::msg::ReportAskApproved)) {
        editor<QComboBox>(u"sHabitus")->setCurrentText(QString::fromUtf16(rp::Approved));
        const QDate approved = value(u"sDateEvalue").toDate();
        if (!approved.isValid() || approved <= QDate(1899, 12, 30))
            setValue(u"sDateEvalue", QDate::currentDate());
    }
    return true;
}

bool TFmEditdeptworrept::beforeWrite() {
    if (session().id() <= 0) {
        // A new report is its creator's and waits for approval; nobody has approved it yet.
        session().setValue(QStringLiteral("sEmReport"), dm().CurrentUserName.trimmed());
        session().setValue(QStringLiteral("sHabitus"), QString::fromUtf16(rp::Pending));
        for (const QString& column : PanelColumns)
            session().setValue(column, column.startsWith(u'f') ? QVariant(0.0) : QVariant(QString()));
        return true;
    }
    const rp::Parts p = parts();
    if (!p.save) {
        ui::Dialogs::show(this, office::msg::ReportNotYours);
        return false;
    }
    auto keep = [this](const QString& column) { session().setValue(column, session().loadedValue(column)); };
    keep(QStringLiteral("sEmReport"));
    if (!p.report)
        for (const QString& column : ReportColumns) keep(column);
    if (!p.approval)
        for (const QString& column : ApprovalColumns) keep(column);
    return true;
}

void TFmEditdeptworrept::afterSave() {
    auto v = [this](const char* column) {
        return session().value(QString::fromLatin1(column)).toString().trimmed();
    };
    m_sent.clear();
    // A new report is stored now: its rules are those of a stored one.
    applyParts(parts());
    if (!CHB_AutoMsgRmd->isChecked()) return;
    const rp::Report report{.reporter = v("sEmReport"),
                            .reporterDept = v("sDeptReprot"),
                            .approver = v("sEmEvalue"),
                            .approverDept = v("sDeptEvalue"),
                            .subject = v("sName"),
                            .status = v("sHabitus"),
                            .date = session().value(u"dDate").toDate()};
    m_sent = rp::noticesOf(dm().CurrentUserName, report);
    for (const office::WorkNotice& n : m_sent) dm().dmNormal().SendMessageToUsers(n.text, n.to, -1, -2);
}
