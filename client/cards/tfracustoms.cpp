#include "tfracustoms.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "cardbook.h"
#include "cardmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "media/sharedimages.h"
#include "query/clientbatch.h"
#include "query/tclientquery.h"

namespace {

constexpr int SexImageBase = 2;  // state + 2 in the small image list
const QString NoBirthday = QStringLiteral("18991230");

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

QLabel* caption(const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

TfraCustoms::TfraCustoms(TDM& dm, QWidget* parent) : QWidget(parent), m_dm(dm) {
    setObjectName(QStringLiteral("fraCustoms1"));
    imgSex = new QToolButton(this);
    imgSex->setObjectName(QStringLiteral("imgSex"));
    imgSex->setAutoRaise(true);
    imgSex->setToolTip(QStringLiteral("男/女"));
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

    auto* heading = new QLabel(QStringLiteral("  联系人信息"), this);
    heading->setObjectName(QStringLiteral("lblContactHeading"));
    heading->setStyleSheet(QStringLiteral("background:#2E5B85;color:white;font-weight:bold;padding:3px"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(2);
    nameRow->addWidget(imgSex);
    nameRow->addWidget(edtName, 1);
    int row = 0;
    auto pair = [&](const char* left, QWidget* l, const char* right, QWidget* r) {
        grid->addWidget(caption(left), row, 0);
        grid->addWidget(l, row, 1);
        if (r) {
            grid->addWidget(caption(right), row, 2);
            grid->addWidget(r, row, 3);
        }
        ++row;
    };
    grid->addWidget(caption("姓名："), row, 0);
    grid->addLayout(nameRow, row, 1);
    grid->addWidget(caption("拼  音："), row, 2);
    grid->addWidget(edtPinYin, row, 3);
    ++row;
    pair("部门：", cbDept, "职  务：", cbDuty);
    grid->addWidget(caption("电子邮件："), row, 0);
    grid->addWidget(edtMail, row++, 1, 1, 3);
    pair("生日：", dtBirth, "血  型：", cbBlood);
    pair("电话：", edtTel, "QQ/MSN：", edtMsn);
    pair("分机：", edtCall, "传  真：", edtFax);
    pair("宅电：", edtHometel, "手  机：", edtMobil);
    for (auto [text, w] : {std::pair{"家庭地址：", edtAddr}, {"邮政编码：", edtCode}, {"备注：", edtMemo}}) {
        grid->addWidget(caption(text), row, 0);
        grid->addWidget(w, row++, 1, 1, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(heading);
    box->addLayout(grid);

    connect(edtName, &QLineEdit::textChanged, this, [this] { edtNameChange(); });
    connect(imgSex, &QToolButton::clicked, this, [this] { imgSexClick(); });
    InitImages();
}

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
    TClientQuery& q = m_dm.dmNormal().cltQuery6;
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM tCustoms WHERE iID=:A");
    q.Params.item(0) = ContactId;
    if (!q.tryOpen(cards::msg::CardLoadFailed, this)) return false;
    if (!q.Eof()) {
        ContactId = q.field(u"iID").asInteger();
        const std::pair<QLineEdit*, const char16_t*> edits[] = {
            {edtName, u"sName"},    {edtMobil, u"sMobel"}, {edtCall, u"sPhone"}, {edtFax, u"sFax"},
            {edtHometel, u"sHome"}, {edtTel, u"sTel"},     {edtMail, u"sMail"},  {edtMsn, u"sICQ"},
            {edtCode, u"sCode"},    {edtAddr, u"sAddr1"},  {edtMemo, u"sMemo"}};
        for (const auto& [e, column] : edits) e->setText(q.field(column).asString());
        const std::pair<QComboBox*, const char16_t*> combos[] = {
            {cbBlood, u"sBlood"}, {cbDept, u"sDept"}, {cbDuty, u"sDuty"}};
        for (const auto& [c, column] : combos) c->setCurrentText(q.field(column).asString());
        edtPinYin->setText(q.field(u"sPinyin").asString());
        SexText = q.field(u"sSex").asString();
        m_sexState = SexText == QStringLiteral("男") ? 0 : 1;
        InitImages();
        const QString birth = q.field(u"dtBirth").asString().trimmed();
        const QDate date = QDate::fromString(birth, QStringLiteral("yyyyMMdd"));
        dtBirth->setText(birth.isEmpty() || birth == NoBirthday || !date.isValid()
                             ? QString()
                             : date.toString(QStringLiteral("yyyy-MM-dd")));
    }
    q.Close();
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
    if (edtName->text().isEmpty()) {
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

void TfraCustoms::SaveContact(ClientBatch& batch) const {
    ClientParams& del = batch.add(QStringLiteral("DELETE FROM tCustoms WHERE iID=:a AND  icusID=:b"));
    del.item(0) = ContactId;
    del.item(1) = CardId;
    ClientParams& ins =
        batch.add(QStringLiteral("INSERT INTO tCustoms ( iID, icusID, sName, sSex, sMobel, sPhone, sFax, "
                                 "sHome, sTel, sBlood, sMail, sICQ, "
                                 "sDept, sDuty, sCode, sAddr1, sMemo, sPinyin, sPhotoID, sPhotoName, dtBirth "
                                 ") VALUES(:sID, :dtID, :sName, "
                                 ":sSex, :sMobel, :sPhone, :sFax, :sHome, :sTel, :sBlood, :sMail, :sICQ, "
                                 ":sDept, :sDuty, :sCode, :sAddr1, "
                                 ":sMemo, :sPinyin, :sPhotoID, :sPhotoName,:adtBirth)"));
    const QVariant values[] = {ContactId,
                               CardId,
                               edtName->text(),
                               SexText,
                               edtMobil->text(),
                               edtCall->text(),
                               edtFax->text(),
                               edtHometel->text(),
                               edtTel->text(),
                               cbBlood->currentText(),
                               edtMail->text(),
                               edtMsn->text(),
                               cbDept->currentText(),
                               cbDuty->currentText(),
                               edtCode->text(),
                               edtAddr->text(),
                               edtMemo->text(),
                               edtPinYin->text(),
                               QString(),
                               QString(),
                               BirthdayText()};
    for (qsizetype i = 0; i < qsizetype(std::size(values)); ++i) ins.item(i) = values[i];
}
