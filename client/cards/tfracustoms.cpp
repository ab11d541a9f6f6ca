#include "tfracustoms.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "cardbook.h"
#include "cardmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "formlayout.h"
#include "media/sharedimages.h"
#include "query/clientbatch.h"
#include "record/recordsession.h"

namespace {

constexpr int SexImageBase = 2;  // state + 2 in the small image list
const QString NoBirthday = QStringLiteral("18991230");

constexpr FieldSpec ContactFields[] = {
    {.column = "icusID", .kind = FieldKind::Integer},
    {.column = "sName"},
    {.column = "sSex"},
    {.column = "sMobel"},
    {.column = "sPhone"},
    {.column = "sFax"},
    {.column = "sHome"},
    {.column = "sTel"},
    {.column = "sBlood"},
    {.column = "sMail"},
    {.column = "sICQ"},
    {.column = "sDept"},
    {.column = "sDuty"},
    {.column = "sCode"},
    {.column = "sAddr1"},
    {.column = "sMemo"},
    {.column = "sPinyin"},
    {.column = "sPhotoID"},
    {.column = "sPhotoName"},
    {.column = "dtBirth"},
    // Written by no form: kept as read when the row is written again.
    {.column = "sSortNo", .nullWhenEmpty = true},
};

QLineEdit* edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QComboBox* combo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

RecordTable contactTable() {
    return {.table = "tCustoms",
            .documentNumbers = false,
            .writeFailed = &cards::msg::CardSaveFailed,
            .loadFailed = &cards::msg::CardLoadFailed,
            .head = false};
}

}  // namespace

std::span<const FieldSpec> TfraCustoms::fields() {
    return ContactFields;
}

TfraCustoms::TfraCustoms(TDM& dm, QWidget* parent) : QWidget(parent), m_dm(dm) {
    setObjectName(QStringLiteral("fraCustoms1"));
    imgSex = new QToolButton(this);
    imgSex->setObjectName(QStringLiteral("imgSex"));
    imgSex->setAutoRaise(true);
    imgSex->setToolTip(QStringLiteral("男/女"));
    imgSex->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    edtName = edit(this, "edtName");
    edtPinYin = edit(this, "edtPinYin");
    cbDept = combo(this, "cbDept");
    cbDuty = combo(this, "cbDuty");
    edtMail = edit(this, "edtMail");
    dtBirth = edit(this, "dtBirth");
    dtBirth->setInputMask(QStringLiteral("9999-99-99;_"));
    restrictTypedKeys(*dtBirth, QStringLiteral("0123456789"));
    cbBlood = combo(this, "cbBlood");
    edtTel = edit(this, "edtTel");
    edtMsn = edit(this, "edtMsn");
    edtCall = edit(this, "edtCall");
    edtFax = edit(this, "edtFax");
    edtHometel = edit(this, "edtHometel");
    edtMobil = edit(this, "edtMobil");
    edtAddr = edit(this, "edtAddr");
    edtCode = edit(this, "edtCode");
    edtMemo = edit(this, "edtMemo");
    m_editors = {{"sName", edtName},    {"sMobel", edtMobil}, {"sPhone", edtCall},   {"sFax", edtFax},
                 {"sHome", edtHometel}, {"sTel", edtTel},     {"sBlood", cbBlood},   {"sMail", edtMail},
                 {"sICQ", edtMsn},      {"sDept", cbDept},    {"sDuty", cbDuty},     {"sCode", edtCode},
                 {"sAddr1", edtAddr},   {"sMemo", edtMemo},   {"sPinyin", edtPinYin}};

    auto* heading = new QLabel(QStringLiteral("  联系人信息"), this);
    heading->setObjectName(QStringLiteral("lblContactHeading"));
    heading->setStyleSheet(QStringLiteral("background:#2E5B85;color:white;font-weight:bold;padding:3px"));
    ui::box(*this, "Box_sName", {"edtName", "imgSex"});
    QLayout* body = ui::build(*this, ui::column({
                                         "lblContactHeading",
                                         ui::grid({
                                             {{"姓名：", "Box_sName"}, {"拼  音：", "edtPinYin"}},
                                             {{"部门：", "cbDept"}, {"职  务：", "cbDuty"}},
                                             {{"电子邮件：", "edtMail", 3}},
                                             {{"生日：", "dtBirth"}, {"血  型：", "cbBlood"}},
                                             {{"电话：", "edtTel"}, {"QQ/MSN：", "edtMsn"}},
                                             {{"分机：", "edtCall"}, {"传  真：", "edtFax"}},
                                             {{"宅电：", "edtHometel"}, {"手  机：", "edtMobil"}},
                                             {{"家庭地址：", "edtAddr", 3}},
                                             {{"邮政编码：", "edtCode", 3}},
                                             {{"备注：", "edtMemo", 3}},
                                         }),
                                     }));
    body->setContentsMargins(0, 0, 0, 0);
    setLayout(body);

    RecordOpen open;
    open.TableCode = CardBook::ContactCounter;
    m_record = std::make_unique<RecordSession>(dm.recordServices(), open, fields(), contactTable());
    m_record->newRecord();

    connect(edtName, &QLineEdit::textChanged, this, [this] { edtNameChange(); });
    connect(imgSex, &QToolButton::clicked, this, [this] { imgSexClick(); });
    InitImages();
}

TfraCustoms::~TfraCustoms() = default;

void TfraCustoms::FillOptions() {
    QString unused;
    TdmNormal& n = m_dm.dmNormal();
    n.FillBaseInfoCombo(*cbDept, CardBook::ModuleCode, 6529, 0, false, unused);
    n.FillBaseInfoCombo(*cbDuty, CardBook::ModuleCode, 6053, 0, false, unused);
    n.FillBaseInfoCombo(*cbBlood, CardBook::ModuleCode, 6528, 0, false, unused);
    for (QComboBox* c : {cbDept, cbDuty, cbBlood}) c->setCurrentIndex(-1);
}

void TfraCustoms::InitImages() {
    imgSex->setIcon(SharedImages::icon(m_sexState + SexImageBase));
}

void TfraCustoms::imgSexClick() {
    if (m_sexState == 1) {
        m_sexState = 0;
        SexText = QStringLiteral("男");
    } else {
        m_sexState = 1;
        SexText = QStringLiteral("女");
    }
    InitImages();
}

void TfraCustoms::edtNameChange() {
    edtPinYin->setText(PinyinInitials(edtName->text()));
    Q_EMIT nameChanged(edtName->text());
}

bool TfraCustoms::LoadContact() {
    SexText.clear();
    if (EditMode != 1) return true;
    // A row that is missing stays unread: the save writes it whole again.
    m_record->newRecord();
    const RecordOutcome loaded = m_record->load(ContactId);
    if (!loaded.ok()) {
        if (loaded.message) ui::Dialogs::show(this, *loaded.message);
        return false;
    }
    for (const auto& [column, editor] : m_editors) {
        const QString text = m_record->value(QString::fromLatin1(column)).toString();
        if (auto* e = qobject_cast<QLineEdit*>(editor))
            e->setText(text);
        else if (auto* c = qobject_cast<QComboBox*>(editor))
            c->setCurrentText(text);
    }
    SexText = m_record->value(u"sSex").toString();
    m_sexState = SexText == QStringLiteral("男") ? 0 : 1;
    InitImages();
    const QString birth = m_record->value(u"dtBirth").toString().trimmed();
    const QDate date = QDate::fromString(birth, QStringLiteral("yyyyMMdd"));
    dtBirth->setText(birth.isEmpty() || birth == NoBirthday || !date.isValid()
                         ? QString()
                         : date.toString(QStringLiteral("yyyy-MM-dd")));
    return true;
}

QString TfraCustoms::BirthdayText() const {
    QString t = dtBirth->text();
    t.remove(u'-');
    t.remove(u' ');
    if (t.isEmpty()) return {};
    const QDate date = QDate::fromString(dtBirth->text().trimmed(), QStringLiteral("yyyy-M-d"));
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

bool TfraCustoms::ValidateContact() {
    // Stored trimmed, a name of blanks is no name.
    if (edtName->text().trimmed().isEmpty()) {
        ui::Dialogs::show(this, cards::msg::CardNeedContactName);
        return false;
    }
    QString digits = dtBirth->text();
    digits.remove(u'-');
    digits.remove(u' ');
    if (!digits.isEmpty() && BirthdayText().isEmpty()) {
        ui::Dialogs::show(this, cards::msg::CardBadBirthday);
        return false;
    }
    return true;
}

void TfraCustoms::storeInto(RecordSession& record) const {
    for (const auto& [column, editor] : m_editors) {
        const auto* e = qobject_cast<const QLineEdit*>(editor);
        const auto* c = qobject_cast<const QComboBox*>(editor);
        record.setValue(QLatin1String(column), e ? e->text() : c ? c->currentText() : QString());
    }
    record.setValue(QStringLiteral("icusID"), CardId);
    record.setValue(QStringLiteral("sSex"), SexText);
    record.setValue(QStringLiteral("dtBirth"), BirthdayText());
}

void TfraCustoms::SaveContact(ClientBatch& batch) {
    // The row as read is written by the card's save as changed (RecordSession::writeAlso).
    if (m_record->isLoaded() && m_record->id() == ContactId) {
        storeInto(*m_record);
        return;
    }
    ClientParams& del = batch.add(QStringLiteral("DELETE FROM tCustoms WHERE iID=:a AND icusID=:b"));
    del.item(0) = ContactId;
    del.item(1) = CardId;
    storeInto(*m_record);
    m_record->bindInsert(batch.add(m_record->insertStatement()), ContactId);
}

void TfraCustoms::contactStored() {
    if (m_record->isLoaded() && m_record->id() == ContactId) return;
    m_record->newRecord();
    m_record->load(ContactId);
}
