#include "tfmeditlselfcompany.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "attachments/attachmentlist.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "owncompanymessages.h"
#include "query/clientfield.h"
#include "query/queryfailure.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "wireerror.h"

namespace {

constexpr FieldSpec Fields[] = {
    {.column = "sName", .widget = "Edt_sName"},
    {.column = "sCEO", .widget = "Edt_sCEO"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sAddoffice", .widget = "Edt_sAddoffice"},
    {.column = "sComLm", .widget = "Edt_sComLm"},
    {.column = "sPhone", .widget = "Edt_sPhone"},
    {.column = "sFax", .widget = "Edt_sFax"},
    // After the office address: loading shows the stored warehouse address over the copy.
    {.column = "sAddwareh", .widget = "Edt_sAddwareh"},
    {.column = "sComBoss", .widget = "Edt_sComBoss"},
    {.column = "dbegdate",
     .widget = "DTP_dbegdate",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "denddate",
     .widget = "DTP_denddate",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "sNoManagLic", .widget = "Edt_sNoManagLic"},
    {.column = "sAllowLic", .widget = "Edt_sAllowLic"},
    {.column = "sAddReg", .widget = "Edt_sAddReg"},
    {.column = "sNoorgcode", .widget = "Edt_sNoorgcode"},
    {.column = "sNoTaxNat", .widget = "Edt_sNoTaxNat"},
    {.column = "sNoTaxLoc", .widget = "Edt_sNoTaxLoc"},
    {.column = "sValueadtaxNo", .widget = "Edt_sValueadtaxNo"},
    {.column = "sBankBase", .widget = "Edt_sBankBase"},
    {.column = "sBankNoBase", .widget = "Edt_sBankNoBase"},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
};

// The documents' default own company: which value takes the name, the office address or the id.
enum class DefaultFrom { Name, Address, Id };
constexpr struct {
    const char* key;
    DefaultFrom from;
} DocumentDefaults[] = {
    // sale bills
    {"sscomna", DefaultFrom::Name},
    {"sscomid", DefaultFrom::Id},
    // stock-out vouchers
    {"ckcomna", DefaultFrom::Name},
    {"ckcomad", DefaultFrom::Address},
    {"ckcomid", DefaultFrom::Id},
    // stock-in vouchers
    {"rkcomna", DefaultFrom::Name},
    {"rkcomad", DefaultFrom::Address},
    {"rkcomid", DefaultFrom::Id},
    // invoices
    {"xskp_dw", DefaultFrom::Name},
    {"xskp_id", DefaultFrom::Id},
};

}  // namespace

TFmEditlselfcompany::TFmEditlselfcompany(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, Fields,
                 {.table = "tlselfcompany", .prefix = "BD-", .loadFailed = &finance::msg::OwnCompanyDbError},
                 parent) {
    setWindowTitle(QStringLiteral("编辑本单位信息"));
    Lbl_sNo->setText(QStringLiteral("自编号："));
    Lbl_sCompany = FormWidgets::label("Lbl_sCompany", "已保存单位：", Pnl_Print);
    CBB_sCompany = new QComboBox(Pnl_Print);
    CBB_sCompany->setObjectName(QStringLiteral("CBB_sCompany"));
    CBB_sCompany->setMinimumWidth(220);
    CBB_sCompany->setProperty("Tag", open.WidgetTags.value(QStringLiteral("CBB_sCompany"), 0));
    Sbtn_Del = FormWidgets::button("Sbtn_Del", "删除", Pnl_Print);
    m_name = editor<QLineEdit>(u"sName");
    m_office = editor<QLineEdit>(u"sAddoffice");
    m_warehouse = editor<QLineEdit>(u"sAddwareh");
    m_warehouse->setProperty("Tag", 0);
    m_phone = editor<QLineEdit>(u"sPhone");
    attachments();

    setBody(ui::build(
        *this,
        ui::column({
            ui::row({"Lbl_sCompany", "CBB_sCompany", "Sbtn_Del", ui::stretch()}),
            ui::grid({{{"本单位名称：", "Edt_sName", 3}}}),
            ui::tabs("PCtrl_Main",
                     {
                         {"联系信息",
                          ui::grid({
                              {{"总经理：", "Edt_sCEO"}, {"编辑日期：", "DTP_dDate"}},
                              {{"办公地址：", "Edt_sAddoffice", 3}},
                              {{"联络人：", "Edt_sComLm"}, {"联系电话：", "Edt_sPhone"}},
                              {{"传真：", "Edt_sFax"}},
                              {{"库房地址：", "Edt_sAddwareh", 3}},
                          }),
                          "TabSheet_Contact"},
                         {"登记信息",
                          ui::grid({
                              {{"法人代表：", "Edt_sComBoss"}, {"创建日期：", "DTP_dbegdate"}},
                              {{"营业执照号：", "Edt_sNoManagLic"}, {"执照截至：", "DTP_denddate"}},
                              {{"发证机关：", "Edt_sAllowLic"}, {"组织机构代码：", "Edt_sNoorgcode"}},
                              {{"注册地址：", "Edt_sAddReg", 3}},
                              {{"国税登记证号：", "Edt_sNoTaxNat"}, {"地税登记证号：", "Edt_sNoTaxLoc"}},
                              {{"一般纳税人识别号：", "Edt_sValueadtaxNo", 3}},
                              {{"基本户开户行：", "Edt_sBankBase"}, {"基本户账号：", "Edt_sBankNoBase"}},
                          }),
                          "TabSheet_Register"},
                     }),
            ui::tabs("PCtrl_Botm", {{"备注", "Cbb_sMemo"}, {"附件", "lvAttPanel"}}, 1),
        })));
    PCtrl_Main = findChild<QTabWidget*>(QStringLiteral("PCtrl_Main"));
    PCtrl_Botm = findChild<QTabWidget*>(QStringLiteral("PCtrl_Botm"));
    showCompanyChoice(false);
    resize(640, 560);

    m_name->installEventFilter(this);
    m_warehouse->installEventFilter(this);
    connect(m_office, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_warehouse->property("Tag").toInt() == 0) m_warehouse->setText(text);
    });
    connect(CBB_sCompany, &QComboBox::activated, this, [this](int index) {
        const qint64 id = CBB_sCompany->itemData(index).toLongLong();
        if (id > 0) Load(id);
    });
    connect(Sbtn_Del, &QPushButton::clicked, this, &TFmEditlselfcompany::DeleteClick);
}

bool TFmEditlselfcompany::savedCompaniesMode() const {
    return CBB_sCompany->property("Tag").toInt() == 1;
}

void TFmEditlselfcompany::showCompanyChoice(bool shown) {
    for (QWidget* w : {static_cast<QWidget*>(Lbl_sCompany), static_cast<QWidget*>(CBB_sCompany),
                       static_cast<QWidget*>(Sbtn_Del)})
        w->setVisible(shown);
}

void TFmEditlselfcompany::showEvent(QShowEvent* event) {
    RecordForm::showEvent(event);
    if (m_filled) return;
    m_filled = true;
    PCtrl_Main->setCurrentIndex(0);
    PCtrl_Botm->setCurrentIndex(0);
    if (!savedCompaniesMode() || !FillCompanyList() || CBB_sCompany->count() == 0) return;
    {
        const QSignalBlocker quiet(CBB_sCompany);
        CBB_sCompany->setCurrentIndex(0);
    }
    Load(CBB_sCompany->itemData(0).toLongLong());
    if (CBB_sCompany->count() > 1) showCompanyChoice(true);
}

void TFmEditlselfcompany::afterNew() {
    if (!savedCompaniesMode()) showCompanyChoice(false);
    m_warehouse->setProperty("Tag", 0);
    setValue(u"sComLm", dm().CurrentUserName);
    m_name->setFocus();
}

bool TFmEditlselfcompany::refuse(const char* text, QWidget* focus) {
    dm().dmNormal().ConfirmHint(QString::fromUtf8(text), TdmNormal::RightsHintId, this);
    if (focus) focus->setFocus();
    return false;
}

bool TFmEditlselfcompany::beforeSave() {
    const int right = session().id() > 0 ? RecordSession::EditRight : RecordSession::AddRight;
    if (!dm().HasRight(open().Rights, right, 0, this)) return false;
    if (Cbb_sSortName->currentText().trimmed().isEmpty())
        return refuse(finance::msg::OwnCompanyNeedCategory, nullptr);
    if (m_name->text().trimmed().isEmpty()) return refuse(finance::msg::OwnCompanyNeedName, m_name);
    if (m_office->text().trimmed().isEmpty()) return refuse(finance::msg::OwnCompanyNeedAddress, m_office);
    return true;
}

void TFmEditlselfcompany::afterSave() {
    if (!savedCompaniesMode() || !FillCompanyList()) return;
    {
        const QSignalBlocker quiet(CBB_sCompany);
        CBB_sCompany->setCurrentIndex(CBB_sCompany->findData(session().id()));
    }
    if (CBB_sCompany->count() == 1)
        writeDocumentDefaults(dm(), session().value(u"sName").toString().trimmed(),
                              session().value(u"sAddoffice").toString().trimmed(), session().id());
    else if (CBB_sCompany->count() > 1)
        showCompanyChoice(true);
}

void TFmEditlselfcompany::writeDocumentDefaults(TDM& dm, const QString& name, const QString& address,
                                                qint64 id) {
    for (const auto& d : DocumentDefaults)
        dm.WriteRegString(QString::fromLatin1(d.key), d.from == DefaultFrom::Name      ? name
                                                      : d.from == DefaultFrom::Address ? address
                                                                                       : QString::number(id));
}

bool TFmEditlselfcompany::FillCompanyList() {
    const QSignalBlocker quiet(CBB_sCompany);
    CBB_sCompany->clear();
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral("SELECT iID,sName FROM tlselfcompany WHERE sSortNo LIKE :asSortNo") +
            sqlquote::likeEscape();
    q.param(u"asSortNo") = sqlquote::likeValue(QString(), Lbl_sSortNo->text().trimmed(), QStringLiteral("%"));
    try {
        q.Open();
        for (; !q.Eof(); q.Next())
            CBB_sCompany->addItem(q.field(u"sName").asString(), q.field(u"iID").asInteger());
    } catch (const WireError& e) {
        CBB_sCompany->clear();
        QueryFailure::show(e, &finance::msg::OwnCompanyListFailed, this);
        return false;
    }
    return true;
}

bool TFmEditlselfcompany::DeleteCompany(qint64 id) {
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral("DELETE FROM tlselfcompany WHERE iID=:aiID");
    q.param(u"aiID") = id;
    try {
        q.ExecSQL();
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::OwnCompanyDeleteFailed, this);
        return false;
    }
    return true;
}

void TFmEditlselfcompany::DeleteClick() {
    if (!dm().HasRight(open().Rights, RecordSession::DeleteRight, 0, this)) return;
    const qint64 id = session().id();
    if (id <= 0) {
        ui::Dialogs::show(this, finance::msg::OwnCompanyPickFirst);
        if (CBB_sCompany->isVisible()) CBB_sCompany->showPopup();
        return;
    }
    if (!ui::Dialogs::ask(this, finance::msg::OwnCompanyDeleteAsk)) return;
    if (!DeleteCompany(id)) return;
    FillCompanyList();
    NewCompany();
}

bool TFmEditlselfcompany::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_warehouse && event->type() == QEvent::FocusIn) m_warehouse->setProperty("Tag", 1);
    if (watched == m_name && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && PCtrl_Main->currentIndex() == 0) {
        m_phone->setFocus();
        return true;
    }
    return RecordForm::eventFilter(watched, event);
}
