#include "tfmeditofferconfdoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "approvalmessages.h"
#include "attachments/attachmentlist.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "record/fieldkind.h"

namespace {

namespace ap = office::approval;

constexpr const char* UserPicker = "选择人员";

constexpr FieldSpec ApprovalFields[] = {
    // The submission part.
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = 6151,
     .picker = "Sbtn_sName"},
    {.column = "sPri",
     .widget = "Cbb_sPri",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "一般",
     .lookupType = -3003},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sLMoffer", .widget = "Edt_sLMoffer", .picker = "Sbtn_sLMoffer"},
    {.column = "sDeptoffer",
     .widget = "Cbb_sDeptoffer",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3},
    {.column = "sTitleoffer",
     .widget = "Cbb_sTitleoffer",
     .kind = FieldKind::Lookup,
     .lookupType = 6053,
     .picker = "Sbtn_sTitleoffer"},
    // The allowed users, filled by the form.
    {.column = "sLmConfirm",
     .widget = "Edt_sLmConfirm",
     .kind = FieldKind::Lookup,
     .picker = "SBtn_sLmConfirm"},
    {.column = "sDeptConfirm",
     .widget = "Cbb_sDeptConfirm",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3},
    {.column = "sTitleConfirm",
     .widget = "Cbb_sTitleConfirm",
     .kind = FieldKind::Lookup,
     .lookupType = 6053,
     .picker = "Sbtn_sTitleConfirm"},
    {.column = "soffercc", .widget = "Edt_soffercc", .picker = "SBtn_soffercc"},
    {.column = "foffmoney", .widget = "Edt_foffmoney", .kind = FieldKind::Money},
    // The content: its editor lies outside the printed panel, the form binds it.
    {.column = "soffermemo", .kind = FieldKind::Memo},
    // The first review.
    {.column = "smidstconlm",
     .widget = "Edt_smidstconlm",
     .kind = FieldKind::Lookup,
     .picker = "SBtn_smidstconlm"},
    {.column = "sMidResult",
     .widget = "CBB_sMidResult",
     .kind = FieldKind::Lookup,
     .picker = "SBtn_sMidResult"},
    {.column = "smidstconfirm",
     .widget = "Cbb_smidstconfirm",
     .kind = FieldKind::Lookup,
     .lookupType = 6153,
     .picker = "Sbtn_smidstconfirm"},
    {.column = "smidstCondate",
     .widget = "DTP_smidstCondate",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    // The final review.
    {.column = "slastConLm", .widget = "Edt_slastConLm"},
    {.column = "slastResult",
     .widget = "CBB_slastResult",
     .kind = FieldKind::Lookup,
     .picker = "Sbtn_slastResult"},
    {.column = "sLastconfirm",
     .widget = "Cbb_sLastconfirm",
     .kind = FieldKind::Lookup,
     .lookupType = 6152,
     .picker = "Sbtn_sLastconfirm"},
    {.column = "slastCondate",
     .widget = "DTP_slastCondate",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "fconmoney", .widget = "Edt_fconmoney", .kind = FieldKind::Money},
    // The rest.
    {.column = "sHabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "待初审"},
    {.column = "sMemo", .widget = "Cbb_sMemo"},
    // The payment state: empty, "等待拨款" or "拨款完毕".
    {.column = "sReserve1", .widget = "Edit_sReserve1"},
};

// The columns of each part, which a user who may not change that part writes back as loaded. The
// review dates, the state and the payment state are the save's own.
const QStringList SubmissionColumns{
    "sName",        "sPri",          "dDate",    "sLMoffer",  "sDeptoffer", "sTitleoffer", "sLmConfirm",
    "sDeptConfirm", "sTitleConfirm", "soffercc", "foffmoney", "soffermemo", "slastConLm"};
const QStringList FirstReviewColumns{"smidstconlm", "sMidResult", "smidstconfirm"};
const QStringList FinalReviewColumns{"slastResult", "sLastconfirm", "fconmoney"};

const QColor LightYellow(0xFF, 0xFF, 0x80);
const QColor LockedGrey(0xD1, 0xD1, 0xD1);

QWidget* panel(const char* name, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

TFmEditofferconfdoc::TFmEditofferconfdoc(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, ApprovalFields, {.table = "tloffercondoc"}, parent) {
    setWindowTitle(QStringLiteral("呈批文件"));
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "自动发消息", this);
    CHB_AutoMsgRmd->setChecked(true);

    // Each part in a panel of its own, so the rules enable it as a whole.
    Pnl_sLMoffer = panel("Pnl_sLMoffer", Pnl_Print);
    Pnl_smidstconlm = panel("Pnl_smidstconlm", Pnl_Print);
    Pnl_slastConLm = panel("Pnl_slastConLm", Pnl_Print);
    auto moveInto = [this](QWidget* target, std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (auto* w = Pnl_Print->findChild<QWidget*>(QString::fromLatin1(name))) w->setParent(target);
    };
    // The unit right after the amount's box.
    FormWidgets::label("Lbl_foffmoneyUnit", "元", Pnl_Print);
    ui::box(*Pnl_Print, "Box_foffmoney", {"Edt_foffmoney", "Lbl_foffmoneyUnit"});
    moveInto(Pnl_sLMoffer,
             {"Box_sName", "Cbb_sPri", "DTP_dDate", "Box_sLMoffer", "Cbb_sDeptoffer", "Box_sTitleoffer",
              "Box_sLmConfirm", "Cbb_sDeptConfirm", "Box_sTitleConfirm", "Box_soffercc", "Box_foffmoney"});
    moveInto(Pnl_smidstconlm,
             {"Box_smidstconlm", "Box_sMidResult", "Box_smidstconfirm", "DTP_smidstCondate"});
    moveInto(Pnl_slastConLm,
             {"Edt_slastConLm", "Box_slastResult", "Box_sLastconfirm", "DTP_slastCondate", "Edt_fconmoney"});
    Pnl_sLMoffer->setLayout(ui::layoutForm(
        *Pnl_sLMoffer,
        {
            {{"主题：", "Box_sName", 3}, {"紧急度：", "Cbb_sPri"}},
            {{"呈批人：", "Box_sLMoffer"}, {"部门：", "Cbb_sDeptoffer"}, {"职务：", "Box_sTitleoffer"}},
            {{"终审人：", "Box_sLmConfirm"}, {"部门：", "Cbb_sDeptConfirm"}, {"职务：", "Box_sTitleConfirm"}},
            {{"抄送：", "Box_soffercc", 3}, {"日期：", "DTP_dDate"}},
            {{"呈批金额：", "Box_foffmoney"}},
        }));
    Pnl_smidstconlm->setLayout(ui::layoutForm(*Pnl_smidstconlm, {
                                                                    {{"初审人：", "Box_smidstconlm"},
                                                                     {"初审结果：", "Box_sMidResult"},
                                                                     {"初审日期：", "DTP_smidstCondate"}},
                                                                    {{"初审批示：", "Box_smidstconfirm", 5}},
                                                                }));
    Pnl_slastConLm->setLayout(ui::layoutForm(
        *Pnl_slastConLm, {
                             {{"终审人：", "Edt_slastConLm"},
                              {"终审结果：", "Box_slastResult"},
                              {"终审日期：", "DTP_slastCondate"}},
                             {{"终审批示：", "Box_sLastconfirm", 3}, {"批准金额(元)：", "Edt_fconmoney"}},
                         }));
    LV_Print = FormWidgets::reportList("LV_Print", QStringList{QStringLiteral("呈批内容")}, {568}, Pnl_Print);
    LV_Print->setWordWrap(true);
    LV_Print->setRootIsDecorated(false);
    LV_Print->header()->setStretchLastSection(true);
    LV_Print->hide();
    auto* grid = ui::layoutForm(*Pnl_Print, {
                                                {{"", "Pnl_sLMoffer", 3}},
                                                {{"", "LV_Print", 3}},
                                                {{"", "Pnl_smidstconlm", 3}},
                                                {{"", "Pnl_slastConLm", 3}},
                                                {{"状态：", "Cbb_sHabitus"}, {"备注：", "Cbb_sMemo"}},
                                            });
    setBody(grid);
    editor(u"sReserve1")->hide();

    // The content lies outside the printed panel; the printout carries it in LV_Print.
    Cbb_soffermemo = new QPlainTextEdit(this);
    Cbb_soffermemo->setObjectName(QStringLiteral("Cbb_soffermemo"));
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) {
        root->insertWidget(2, FormWidgets::label("Lbl_soffermemo", "呈批内容：", this));
        root->insertWidget(3, Cbb_soffermemo, 1);
        root->insertWidget(4, attachments());
        root->insertWidget(5, CHB_AutoMsgRmd);
    }

    editor<QLineEdit>(u"sLMoffer")->setReadOnly(true);
    editor<QLineEdit>(u"slastConLm")->setReadOnly(true);
    auto* state = editor<QComboBox>(u"sHabitus");
    state->addItems({ap::StateFirstPending, ap::StateFirstDone, ap::StateFinalPending, ap::StateFinalDone});
    if (state->lineEdit()) state->lineEdit()->setReadOnly(true);
    for (const char16_t* result : {u"sMidResult", u"slastResult"})
        editor<QComboBox>(QStringView(result))->addItems({ap::Agreed, ap::Refused});
    for (const char16_t* column : {u"sLmConfirm", u"smidstconlm", u"slastConLm", u"sPri"})
        FormWidgets::fillBackground(editor(column), LightYellow);
    for (const char16_t* column : {u"sLmConfirm", u"smidstconlm", u"soffercc"})
        picker(QStringView(column))->setToolTip(QString::fromUtf8(UserPicker));

    // The final approver is always the final reviewer too.
    connect(editor<QComboBox>(u"sLmConfirm"), &QComboBox::editTextChanged, this,
            [this](const QString& name) { editor<QLineEdit>(u"slastConLm")->setText(name); });

    struct OptionList {
        const char16_t* column;
        int type;
    };
    for (const OptionList& list :
         {OptionList{u"sName", 6151}, OptionList{u"sLastconfirm", 6152}, OptionList{u"smidstconfirm", 6153},
          OptionList{u"sTitleoffer", 6053}, OptionList{u"sTitleConfirm", 6053},
          OptionList{u"sMidResult", 6613}, OptionList{u"slastResult", 6613}}) {
        const QString name = QString::fromUtf16(list.column);
        const int type = list.type;
        connect(picker(name), &QPushButton::clicked, this, [this, name, type] {
            auto* box = editor<QComboBox>(name);
            const QString typed = box->currentText();
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*box, Module, type, 2, false, ignored);
            if (box->currentText().isEmpty()) box->setEditText(typed);
        });
    }
    struct UserPick {
        const char16_t* column;
        int pickMode;
    };
    for (const UserPick& pick : {UserPick{u"sLMoffer", 1}, UserPick{u"sLmConfirm", 1},
                                 UserPick{u"smidstconlm", 1}, UserPick{u"soffercc", 8}}) {
        const QString name = QString::fromUtf16(pick.column);
        const int mode = pick.pickMode;
        connect(picker(name), &QPushButton::clicked, this, [this, name, mode] {
            QString chosen;
            this->dm().dmNormal().SelectLoginUsers(text(name), mode, -99, QString(), chosen, this);
            setText(name, chosen);
        });
    }

    disconnect(Sbtn_Print, &QPushButton::clicked, this, &RecordForm::Print);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmEditofferconfdoc::PrintApproval);

    // Adding and deleting attachments is for the document's submitter and reviewers only.
    AttachmentList* list = attachments();
    list->allowCommand = [this, rightsGate = list->allowCommand](int command) {
        const bool adding = command == 1 || command == 101;
        const bool deleting = command == 4 || command == -4 || command == 5;
        if ((adding || deleting) && !roles().handlesAttachments()) {
            ui::Dialogs::show(
                this, adding ? office::msg::ApprovalNoAttachAdd : office::msg::ApprovalNoAttachDelete);
            return false;
        }
        return rightsGate(command);
    };
}

QString TFmEditofferconfdoc::text(QStringView column) const {
    QWidget* w = editor(column);
    if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText().trimmed();
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text().trimmed();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return memo->toPlainText().trimmed();
    return value(column).toString().trimmed();
}

void TFmEditofferconfdoc::setText(QStringView column, const QString& value) {
    QWidget* w = editor(column);
    if (auto* box = qobject_cast<QComboBox*>(w))
        box->setEditText(value);
    else if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(value);
}

ap::Stored TFmEditofferconfdoc::stored() {
    if (session().id() <= 0) {
        // A new document: what the editors hold.
        return {.people = {text(u"sLMoffer"), text(u"smidstconlm"), text(u"sLmConfirm"), text(u"slastConLm")},
                .firstResult = text(u"sMidResult"),
                .finalResult = text(u"slastResult"),
                .state = text(u"sHabitus")};
    }
    auto loaded = [this](const char* column) {
        return session().loadedValue(QString::fromLatin1(column)).toString().trimmed();
    };
    return {.people = {loaded("sLMoffer"), loaded("smidstconlm"), loaded("sLmConfirm"), loaded("slastConLm")},
            .firstResult = loaded("sMidResult"),
            .finalResult = loaded("slastResult"),
            .state = loaded("sHabitus")};
}

ap::Roles TFmEditofferconfdoc::roles() {
    return ap::rolesOf(dm().CurrentUserName, stored().people);
}

void TFmEditofferconfdoc::showEvent(QShowEvent* event) {
    if (!m_listsFilled) fillLists();
    RecordForm::showEvent(event);
}

void TFmEditofferconfdoc::fillLists() {
    m_listsFilled = true;
    for (const char16_t* column : {u"sLmConfirm", u"smidstconlm"}) {
        auto* people = editor<QComboBox>(QStringView(column));
        dm().FillUserCombo(*people, 0);
        people->insertItem(0, QString());
    }
}

QStringList TFmEditofferconfdoc::reviewInputs(bool first) const {
    return first ? QStringList{"Box_sMidResult", "Box_smidstconfirm", "DTP_smidstCondate"}
                 : QStringList{"Box_slastResult", "Box_sLastconfirm", "DTP_slastCondate", "Edt_fconmoney"};
}

void TFmEditofferconfdoc::setReviewInputsEnabled(bool enabled) {
    for (bool first : {true, false})
        for (const QString& name : reviewInputs(first))
            if (auto* w = Pnl_Print->findChild<QWidget*>(name)) w->setEnabled(enabled);
}

void TFmEditofferconfdoc::lockMemo(bool locked) {
    Cbb_soffermemo->setReadOnly(locked);
    FormWidgets::fillBackground(Cbb_soffermemo, locked ? LockedGrey : QColor(Qt::white));
}

void TFmEditofferconfdoc::applyParts(const ap::Parts& parts) {
    Pnl_sLMoffer->setEnabled(parts.submission);
    lockMemo(!parts.submission);
    Pnl_smidstconlm->setEnabled(parts.firstReview);
    if (auto* name = Pnl_Print->findChild<QWidget*>(QStringLiteral("Box_smidstconlm")))
        name->setEnabled(parts.firstReviewerName);
    Pnl_slastConLm->setEnabled(parts.finalReview);
    Pnl_Print->setEnabled(parts.printPanel);
    SBtn_Save->setEnabled(parts.save);
}

void TFmEditofferconfdoc::afterNew() {
    Cbb_soffermemo->clear();
    attachments()->lvAtt->clear();
    LV_Print->clear();
    SBtn_Save->setProperty("Tag", 0);
    m_sent.clear();
    setText(u"sLMoffer", dm().CurrentUserName);
    editor<QComboBox>(u"sMidResult")->setCurrentIndex(-1);
    editor<QComboBox>(u"slastResult")->setCurrentIndex(-1);
    setValue(u"foffmoney", 0.0);
    setValue(u"fconmoney", 0.0);
    // A new document holds the submission and the choice of the first reviewer only.
    applyParts({});
    setReviewInputsEnabled(false);
}

void TFmEditofferconfdoc::afterLoad() {
    Cbb_soffermemo->setPlainText(value(u"soffermemo").toString());
    m_sent.clear();
    setReviewInputsEnabled(true);
    applyParts(ap::partsFor(dm().CurrentUserName, stored()));
}

bool TFmEditofferconfdoc::beforeSave() {
    m_facts = {};
    setValue(u"soffermemo", Cbb_soffermemo->toPlainText().trimmed());
    const bool inserting = session().id() <= 0;
    // Without the right or a category the base refuses, before anything is asked.
    if (!session().granted(inserting ? RecordSession::AddRight : RecordSession::EditRight) ||
        categoryText().trimmed().isEmpty())
        return true;
    const QString login = dm().CurrentUserName.trimmed();
    const ap::Stored doc = stored();
    if (!inserting && !ap::partsFor(login, doc).save) {
        ui::Dialogs::show(this, office::msg::ApprovalNotYours);
        return false;
    }
    struct Amount {
        const char16_t* column;
        const char* caption;
    };
    for (const Amount& a : {Amount{u"foffmoney", "呈批金额"}, Amount{u"fconmoney", "批准金额"}}) {
        const QString typed = text(a.column);
        if (typed.isEmpty()) {
            setText(a.column, QStringLiteral("0"));
        } else if (typed == u"-" || !FieldKinds::isValidText(typed, FieldKind::Money)) {
            // The client's parser reads a bare sign as 0; as an amount it is still no number.
            ui::Dialogs::show(this, office::msg::ApprovalBadAmount, {QString::fromUtf8(a.caption)});
            editor(a.column)->setFocus();
            return false;
        }
    }

    // What the steps change, put into the editors only once every step has passed.
    QMap<QString, QVariant> changes;
    const QDate today = dm().helpers().today();
    if (inserting) {
        if (text(u"sLmConfirm").isEmpty()) {
            ui::Dialogs::show(this, office::msg::ApprovalNeedFinalApprover);
            return false;
        }
        if (text(u"smidstconlm") == text(u"slastConLm"))
            changes.insert(QStringLiteral("smidstconlm"), QString());
        if (text(u"smidstconlm").isEmpty() || changes.contains(QStringLiteral("smidstconlm")))
            changes.insert(QStringLiteral("sHabitus"), ap::StateFinalPending);
        m_facts.newDocument = true;
    } else {
        const ap::Roles r = ap::rolesOf(login, doc.people);
        QString state = doc.state;
        if (r.firstReviewer && doc.people.firstReviewer != doc.people.finalReviewer) {
            const QString result = text(u"sMidResult");
            if (result.isEmpty()) {
                ui::Dialogs::show(this, office::msg::ApprovalNeedFirstResult);
                return false;
            }
            if (result == ap::Agreed || result == ap::Refused) {
                changes.insert(QStringLiteral("smidstCondate"), today);
                if (state != ap::StateFinalDone)
                    state = result == ap::Agreed ? ap::StateFinalPending : ap::StateFirstDone;
            }
            m_facts.firstReviewed = true;
        }
        if (r.finalReviewer) {
            const QString result = text(u"slastResult");
            if (result.isEmpty()) {
                ui::Dialogs::show(this, office::msg::ApprovalNeedFinalResult);
                return false;
            }
            const double asked = value(u"foffmoney").toDouble();
            if (result == ap::Agreed && asked > 0 && value(u"fconmoney").toDouble() == 0) {
                const QString askedText = QString::number(asked, 'f', 2);
                switch (ui::Dialogs::askYesNoCancel(this, office::msg::ApprovalGrantAsked, {askedText})) {
                    case ui::Dialogs::Answer::Cancel:
                        ui::Dialogs::show(this, office::msg::ApprovalSaveCancelled);
                        m_facts = {};
                        return false;
                    case ui::Dialogs::Answer::Yes:
                        changes.insert(QStringLiteral("fconmoney"), asked);
                        break;
                    case ui::Dialogs::Answer::No:
                        break;
                }
            }
            changes.insert(QStringLiteral("slastCondate"), today);
            state = ap::StateFinalDone;
            if (result == ap::Agreed && text(u"sReserve1").isEmpty())
                changes.insert(QStringLiteral("sReserve1"), ap::AwaitingPayment);
            m_facts.finalReviewed = true;
        }
        if (state != doc.state) changes.insert(QStringLiteral("sHabitus"), state);
    }
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.key() == u"sHabitus" || it.key() == u"smidstconlm" || it.key() == u"sReserve1")
            setText(it.key(), it.value().toString());
        else
            setValue(it.key(), it.value());
    }
    return true;
}

bool TFmEditofferconfdoc::beforeWrite() {
    if (session().id() <= 0) return true;
    const ap::Parts parts = ap::partsFor(dm().CurrentUserName, stored());
    if (!parts.save) {
        ui::Dialogs::show(this, office::msg::ApprovalNotYours);
        return false;
    }
    auto keep = [this](const QStringList& columns) {
        for (const QString& c : columns) session().setValue(c, session().loadedValue(c));
    };
    if (!parts.submission) keep(SubmissionColumns);
    if (!parts.firstReview) keep(FirstReviewColumns);
    if (!parts.firstReviewerName) keep({QStringLiteral("smidstconlm")});
    if (!parts.finalReview) keep(FinalReviewColumns);
    return true;
}

void TFmEditofferconfdoc::afterSave() {
    auto v = [this](const char* column) {
        return session().value(QString::fromLatin1(column)).toString().trimmed();
    };
    m_facts.date = session().value(u"dDate").toDate();
    m_facts.number = v("sNo");
    m_facts.subject = v("sName");
    m_facts.state = v("sHabitus");
    m_facts.people = {v("sLMoffer"), v("smidstconlm"), v("sLmConfirm"), v("slastConLm")};
    m_facts.firstResult = v("sMidResult");
    m_facts.finalResult = v("slastResult");
    m_facts.copies = v("soffercc");
    m_sent.clear();
    if (CHB_AutoMsgRmd->isChecked()) {
        m_sent = ap::noticesOf(m_facts);
        for (const ap::Notice& n : m_sent) dm().dmNormal().SendMessageToUsers(n.text, n.to, -1, -2);
    }
    // Saved: 保存 waits for 新增 or the next opening.
    SBtn_Save->setEnabled(false);
}

void TFmEditofferconfdoc::PrintApproval() {
    if (!dm().HasRight(open().Rights, RecordSession::PrintRight, 0, this)) return;
    LV_Print->clear();
    LV_Print->addTopLevelItem(new QTreeWidgetItem(QStringList{Cbb_soffermemo->toPlainText().trimmed()}));
    LV_Print->show();
    Pnl_Print->layout()->activate();
    Print();
    LV_Print->hide();
}
