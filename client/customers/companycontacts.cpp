// The contacts of a company inside its record form: the main contact's fields on the base tab, the
// contact list of the tab "联系人" and its buttons, and the contact writes that go with a save.
//
// The main contact is a row of the kind's contact table like any other; the company row keeps its
// name and mobile (sMainlm, sReserve1). Its row is read with the company and written in the
// company's save as the company itself is (RecordSession::writeAlso): only the fields changed in
// this window, each refused when another user changed it meanwhile. The first contact added to a company
// becomes its main one; deleting the main contact leaves sMainlm as it was. The contact form runs under the
// company form's own rights.
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "busycursor.h"
#include "companykinds.h"
#include "companymessages.h"
#include "contactkinds.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lookup/categorycombo.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "query/recordids.h"
#include "record/recordmessages.h"
#include "record/recordsession.h"
#include "registry/recordopener.h"
#include "tfmcustomer_edit.h"
#include "tfmeditlm.h"

namespace {

// The main contact's columns the company form edits: written with the company as changed.
constexpr FieldSpec MainContactFields[] = {
    {.column = "sName"}, {.column = "sDept"},     {.column = "sDuty"},
    {.column = "sTel"},  {.column = "sFax"},      {.column = "sMobel"},
    {.column = "sICQ"},  {.column = "sReserve2"}, {.column = "sMail"},
};

}  // namespace

void TFmCustomer_Edit::connectContacts() {
    RecordOpen contact;
    contact.TableCode = contact.ViewCode = m_kind.contactCode;
    contact.Table = QString::fromLatin1(m_kind.contacts().table);
    m_contactRow =
        std::make_unique<RecordSession>(dm().recordServices(), contact, MainContactFields,
                                        RecordTable{.table = m_kind.contacts().table, .head = false});
    session().writeAlso(*m_contactRow);
    // A change the user makes to a field of the main contact marks it edited.
    const auto edited = [this] {
        setContactEdited(1);
        SBtn_Save->setEnabled(true);
    };
    for (QLineEdit* e : {Edt_sICQ, Edt_LM_sReserve2, editor<QLineEdit>(u"sReserve1")})
        connect(e, &QLineEdit::textEdited, this, edited);
    for (QComboBox* c : {Cbb_sDuty, Cbb_sDept}) {
        connect(c, &QComboBox::activated, this, edited);
        connect(c->lineEdit(), &QLineEdit::textEdited, this, edited);
    }
    // A new company's telephone, fax and e-mail are its main contact's too.
    const struct {
        const char16_t* company;
        QString* contact;
    } copies[] = {{u"sPhone", &m_contactTel}, {u"sFax", &m_contactFax}, {u"sEmail", &m_contactMail}};
    for (const auto& c : copies) {
        QString* target = c.contact;
        connect(editor<QLineEdit>(c.company), &QLineEdit::textChanged, this,
                [this, target](const QString& t) {
                    if (session().id() <= 0) *target = t;
                });
    }
    auto* main = combo(u"sMainlm");
    connect(main, &QComboBox::activated, this, &TFmCustomer_Edit::mainContactChosen);
    connect(Sbtn_AddLM, &QPushButton::clicked, this, [this] { NewContact(true); });
    connect(Sbtn_NewLm, &QPushButton::clicked, this, [this] { NewContact(false); });
    connect(Sbtn_EditLm, &QPushButton::clicked, this, &TFmCustomer_Edit::EditContact);
    connect(SBtn_FindEditLmInfo, &QPushButton::clicked, this, &TFmCustomer_Edit::EditMainContact);
    connect(Sbtn_DeletLm, &QPushButton::clicked, this, &TFmCustomer_Edit::DeleteSelectedContact);
    connect(LV_LMList, &QTreeWidget::itemDoubleClicked, this, [this] { EditContact(); });
    LV_LMList->viewport()->installEventFilter(this);
    LV_LMList->setMouseTracking(true);
    connect(LV_LMList, &QTreeWidget::itemEntered, this,
            [](QTreeWidgetItem* item) { item->setToolTip(0, TDM::ListViewInfoTip(*item)); });
}

// The chosen entry of the main-contact combo becomes the contact whose fields show.
void TFmCustomer_Edit::mainContactChosen() {
    auto* main = combo(u"sMainlm");
    m_contactName = main->currentText();
    m_contactId = main->property("Tag").toLongLong();
    if (!main->isEditable()) {
        ui::BusyCursor busy;
        LoadContactDetails(session().id(), true, main->currentText());
    }
}

void TFmCustomer_Edit::FillContactNames(qint64 companyId, const QString&) {
    if (companyId <= 0) return;
    auto* main = combo(u"sMainlm");
    const QString kept = main->currentText();
    TMyClientQuery& q = dm().query(4);
    q.Close();
    q.SQL = QStringLiteral("SELECT sName FROM %1 WHERE iFK%2=:aiFK ORDER BY iID")
                .arg(QLatin1String(m_kind.contacts().table))
                .arg(m_kind.tableCode);
    q.param(u"aiFK") = companyId;
    if (!q.tryOpen(customers::msg::CompanyContactNamesFailed, this)) return;
    QStringList names;
    for (; !q.Eof(); q.Next()) names << q.field(u"sName").asString();
    q.Close();
    QSignalBlocker quiet(main);
    main->clear();
    main->addItems(names);
    main->setEditable(names.isEmpty());
    if (names.isEmpty())
        main->setEditText(kept);
    else
        main->setCurrentIndex(main->findText(kept));
    SBtn_FindEditLmInfo->setVisible(session().id() > 0 && !names.isEmpty());
}

bool TFmCustomer_Edit::LoadContactDetails(qint64 id, bool byName, const QString& name) {
    if (id <= 0 || (byName && name.isEmpty())) return false;
    qint64 contact = id;
    if (byName) {
        TMyClientQuery& q = dm().query(4);
        q.Close();
        q.SQL = QStringLiteral("SELECT iID FROM %1 WHERE (iFK%2=:aiFK) AND (sName=:asName)")
                    .arg(QLatin1String(m_kind.contacts().table))
                    .arg(m_kind.tableCode);
        q.param(u"aiFK") = id;
        q.param(u"asName") = name;
        if (!q.tryOpen(customers::msg::CompanyContactLoadFailed, this)) return false;
        const bool found = !q.Eof();
        if (found) contact = q.field(u"iID").asInteger();
        q.Close();
        if (!found) return false;
    }
    if (!loadContactRow(contact)) return false;
    setMainContactId(contact);
    const auto stored = [this](const char16_t* column) { return m_contactRow->value(column).toString(); };
    m_contactName = stored(u"sName");
    Cbb_sDept->setEditText(stored(u"sDept"));
    Cbb_sDuty->setEditText(stored(u"sDuty"));
    m_contactFax = stored(u"sFax");
    m_contactTel = stored(u"sTel");
    setText(u"sReserve1", stored(u"sMobel"));
    Edt_sICQ->setText(stored(u"sICQ"));
    Edt_LM_sReserve2->setText(stored(u"sReserve2"));
    m_contactMail = stored(u"sMail");
    return true;
}

bool TFmCustomer_Edit::loadContactRow(qint64 contactId) {
    m_contactRow->newRecord();
    const RecordOutcome loaded = m_contactRow->load(contactId);
    if (!loaded.ok()) {
        ui::Dialogs::show(this, customers::msg::CompanyContactLoadFailed);
        return false;
    }
    return m_contactRow->isLoaded();
}

void TFmCustomer_Edit::addInsertMainContact(ClientBatch& batch, qint64 companyId,
                                            const QString& companyName) {
    const QString entry = categoryEntry();
    const QString code = CategoryCombo::codeOf(entry);
    Lbl_sSortNo->setText(code);
    const QString table = QString::fromLatin1(m_kind.contacts().table);
    const QString link = QStringLiteral("iFK%1").arg(m_kind.tableCode);
    ClientParams& p = batch.add(
        QStringLiteral(
            "INSERT INTO %1 (iID,sSortNo,sNo,sSortName,sName,sCompany,%2,sReserve1,dDate,sDept,sDuty,sTel,"
            "sFax,sMobel,sICQ,sReserve2,sMail) VALUES (:aiID,:asSortNo,:asNo,:asSortName,:asName,"
            ":asCompany,:a%2,:asReserve1,:adDate,:asDept,:asDuty,:asTel,:asFax,:asMobel,:asICQ,"
            ":asReserve2,:asMail)")
            .arg(table, link));
    p[u"aiID"] = m_newContactId;
    p[u"asSortNo"] = code;
    p[u"asNo"] = m_newContactNo;
    p[u"asSortName"] = CategoryCombo::nameOf(entry);
    p[u"asName"] = combo(u"sMainlm")->currentText().trimmed();
    p[u"asCompany"] = companyName.trimmed();
    p[QString(u"a" + link)] = companyId;
    p[u"asReserve1"] = text(u"sResponPeople").trimmed();
    const QDate entered = qobject_cast<QDateEdit*>(editor(u"dDate"))->date();
    p[u"adDate"] = entered.isValid() && entered > QDate(1899, 12, 30) ? entered : QDate(1899, 12, 30);
    p[u"asDept"] = Cbb_sDept->currentText().trimmed();
    p[u"asDuty"] = Cbb_sDuty->currentText().trimmed();
    p[u"asTel"] = m_contactTel.trimmed();
    p[u"asFax"] = m_contactFax.trimmed();
    p[u"asMobel"] = text(u"sReserve1").trimmed();
    p[u"asICQ"] = Edt_sICQ->text().trimmed();
    p[u"asReserve2"] = Edt_LM_sReserve2->text().trimmed();
    p[u"asMail"] = m_contactMail.trimmed();
}

bool TFmCustomer_Edit::putContactIntoRow() {
    // A contact shown but not read as a row: read now, the base of this save. One deleted meanwhile
    // cannot take the details typed for it.
    if (m_contactRow->id() != m_contactId || !m_contactRow->isLoaded()) {
        if (!loadContactRow(m_contactId)) {
            // A failed read said so already.
            if (!m_contactRow->loadFailed()) ui::Dialogs::show(this, client::msg::DocumentChanged);
            return false;
        }
    }
    RecordSession& row = *m_contactRow;
    row.setValue(QStringLiteral("sName"), m_contactName);
    row.setValue(QStringLiteral("sDept"), Cbb_sDept->currentText().trimmed());
    row.setValue(QStringLiteral("sDuty"), Cbb_sDuty->currentText().trimmed());
    row.setValue(QStringLiteral("sTel"), m_contactTel.trimmed());
    row.setValue(QStringLiteral("sFax"), m_contactFax.trimmed());
    row.setValue(QStringLiteral("sMobel"), text(u"sReserve1").trimmed());
    row.setValue(QStringLiteral("sICQ"), Edt_sICQ->text().trimmed());
    row.setValue(QStringLiteral("sReserve2"), Edt_LM_sReserve2->text().trimmed());
    row.setValue(QStringLiteral("sMail"), m_contactMail.trimmed());
    return true;
}

void TFmCustomer_Edit::addSyncContactCategory(ClientBatch& batch, qint64 companyId) {
    const QString entry = categoryEntry();
    ClientParams& p =
        batch.add(QStringLiteral("UPDATE %1 SET sSortName=:asSortName,sSortNo=:asSortNo WHERE iFK%2=:aiFK")
                      .arg(QLatin1String(m_kind.contacts().table))
                      .arg(m_kind.tableCode));
    p[u"asSortName"] = CategoryCombo::nameOf(entry);
    p[u"asSortNo"] = CategoryCombo::codeOf(entry);
    p[u"aiFK"] = companyId;
}

bool TFmCustomer_Edit::InsertMainContact() {
    m_newContactId =
        dm().recordIds().reserveOrTell(m_kind.contactCode, 1, customers::msg::CompanyWriteFailed, this);
    if (m_newContactId < 0) return false;
    m_newContactNo =
        dm().MakeDocumentNo(QString::fromUtf8(m_kind.prefix), m_kind.contactCode, 0, m_newContactId);
    ClientBatch batch(dm().dmNormal().pool());
    addInsertMainContact(batch, session().id(), text(u"sName"));
    if (!batch.tryExec()) return false;
    setMainContactId(m_newContactId);
    loadContactRow(m_newContactId);
    putContactIntoCombo(combo(u"sMainlm")->currentText().trimmed());
    return true;
}

bool TFmCustomer_Edit::SetMainContact(qint64 companyId, const QString& name, const QString& mobile) {
    ClientBatch batch(dm().dmNormal().pool());
    ClientParams& p =
        batch.add(QStringLiteral("UPDATE %1 SET sMainlm=:asMainlm,sReserve1=:asReserve1 WHERE iID=:aiID")
                      .arg(session().table()));
    p[u"asMainlm"] = name;
    p[u"asReserve1"] = mobile;
    p[u"aiID"] = companyId;
    if (!batch.tryExec(customers::msg::CompanySetMainFailed, this)) return false;
    session().setValue(QStringLiteral("sMainlm"), name);
    return true;
}

void TFmCustomer_Edit::LoadContactList(qint64 companyId) {
    if (companyId <= 0) return;
    TMyClientQuery& q = dm().query(4);
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM %1 WHERE iFK%2=:aiFK ORDER BY iID")
                .arg(QLatin1String(m_kind.contacts().table))
                .arg(m_kind.tableCode);
    q.param(u"aiFK") = companyId;
    if (!q.tryOpen(customers::msg::CompanyContactListFailed, this)) return;
    LV_LMList->clear();
    for (; !q.Eof(); q.Next()) {
        QStringList cells;
        for (const char* column :
             {"sName", "sSex", "sDept", "sDuty", "sMobel", "sTel", "sFax", "sICQ", "sReserve2", "sMail"})
            cells << q.field(QString::fromLatin1(column)).asString();
        auto* item = new QTreeWidgetItem(LV_LMList, cells);
        item->setData(0, Qt::UserRole, q.field(u"iID").asInteger());
    }
    q.Close();
}

bool TFmCustomer_Edit::DeleteContact(qint64 contactId) {
    ClientBatch batch(dm().dmNormal().pool());
    batch.add(QStringLiteral("DELETE FROM %1 WHERE iID=:aiID")
                  .arg(QLatin1String(m_kind.contacts().table)))[u"aiID"] = contactId;
    return batch.tryExec(customers::msg::CompanyDeleteContactFailed, this);
}

QString TFmCustomer_Edit::OpenContactEditor(const QString& nameBefore, qint64 contactId) {
    const ContactKind& k = m_kind.contacts();
    const QString entry = categoryEntry();
    RecordOpen o;
    o.TableCode = k.tableCode;
    o.ViewCode = k.tableCode;
    o.TreeTypeId = k.categoryType;
    o.Table = QString::fromLatin1(k.table);
    o.Caption = QString::fromUtf8(k.title);
    o.RecordId = qMax<qint64>(contactId, 0);
    // The contact form works under this form's rights: it checks its own commands by them.
    o.Rights = open().Rights;
    o.DefaultCategory = entry;
    o.CategoryTag = 1;
    for (const CompanyKind& c : CompanyKinds::all()) o.LinkedIds.insert(c.tableCode, -1);
    o.LinkedIds.insert(m_kind.tableCode, session().id());
    TFmEditLm form(dm(), o, this);
    if (contactId <= 0) {
        form.Cbb_sSortName->clear();
        form.Cbb_sSortName->addItem(entry);
        form.Cbb_sSortName->setCurrentIndex(0);
    }
    if (dm().recordOpener().runForm)
        dm().recordOpener().runForm(form);
    else
        form.exec();
    const auto* nameEdit = qobject_cast<QLineEdit*>(form.editor(u"sName"));
    const QString nameAfter = nameEdit ? nameEdit->text().trimmed() : QString();
    if (form.saveTag() != RecordSession::SavedFlag) return QString();
    Lbl_SaveHit->setText(QStringLiteral("保存联系人成功"));
    Lbl_SaveHit->show();
    if (contactId <= 0) return QString();
    const QString main = combo(u"sMainlm")->currentText().trimmed();
    if (PgeCol_Customer->currentWidget() == TabSheet_Base && !main.isEmpty())
        setMainContactId(form.session().id());
    {
        ui::BusyCursor busy;
        LoadContactDetails(mainContactId(), false, QString());
    }
    return nameBefore.trimmed() == main ? nameAfter : QString();
}

void TFmCustomer_Edit::NewContact(bool fromBaseTab) {
    if (!dm().HasRight(open().Rights, RecordSession::AddRight, 0, this)) return;
    if (session().id() <= 0) {
        ui::Dialogs::show(this, customers::msg::CompanySaveFirst);
        return;
    }
    OpenContactEditor(QString(), -1);
    ui::BusyCursor busy;
    FillContactNames(session().id(), text(u"sName"));
    if (!fromBaseTab) LoadContactList(session().id());
    auto* main = combo(u"sMainlm");
    if (main->count() == 1) {
        main->setCurrentIndex(0);
        SetMainContact(session().id(), main->itemText(0), text(u"sReserve1").trimmed());
        mainContactChosen();
    } else if (fromBaseTab && main->count() > 1 && isVisible()) {
        main->showPopup();
    }
}

void TFmCustomer_Edit::EditContact() {
    if (!dm().HasRight(open().Rights, RecordSession::EditRight, 0, this)) return;
    if (session().id() <= 0) {
        ui::Dialogs::show(this, customers::msg::CompanySaveFirst);
        return;
    }
    QTreeWidgetItem* row = LV_LMList->currentItem();
    if (!row) {
        ui::Dialogs::show(this, customers::msg::CompanyPickContact);
        return;
    }
    const QString renamed = OpenContactEditor(row->text(0), row->data(0, Qt::UserRole).toLongLong());
    FillContactNames(session().id(), text(u"sName"));
    auto* main = combo(u"sMainlm");
    if (!renamed.isEmpty() && main->count() > 0) {
        main->setCurrentIndex(main->findText(renamed));
        SetMainContact(session().id(), renamed, text(u"sReserve1").trimmed());
    }
    LoadContactList(session().id());
}

void TFmCustomer_Edit::EditMainContact() {
    if (!dm().HasRight(open().Rights, RecordSession::EditRight, 0, this)) return;
    if (session().id() <= 0) {
        ui::Dialogs::show(this, customers::msg::CompanyEnterAndSaveFirst);
        return;
    }
    if (mainContactId() <= 0) {
        ui::Dialogs::show(this, customers::msg::CompanyPickContact);
        return;
    }
    const QString renamed = OpenContactEditor(m_contactName, mainContactId());
    FillContactNames(session().id(), text(u"sName"));
    auto* main = combo(u"sMainlm");
    if (!renamed.isEmpty() && main->count() > 0) {
        main->setCurrentIndex(main->findText(renamed));
        SetMainContact(session().id(), renamed, text(u"sReserve1").trimmed());
        m_contactName = renamed;
    }
}

void TFmCustomer_Edit::DeleteSelectedContact() {
    if (!dm().HasRight(open().Rights, RecordSession::DeleteRight, 0, this)) return;
    QTreeWidgetItem* row = LV_LMList->currentItem();
    if (!row) {
        ui::Dialogs::show(this, customers::msg::CompanyPickContactToDelete);
        return;
    }
    if (!ui::Dialogs::ask(this, customers::msg::CompanyDeleteContact)) return;
    if (DeleteContact(row->data(0, Qt::UserRole).toLongLong())) delete row;
}

// A double click on the contact list's empty space adds a contact.
bool TFmCustomer_Edit::eventFilter(QObject* watched, QEvent* event) {
    if (companyTabsEvent(watched, event)) return true;
    if (LV_LMList && watched == LV_LMList->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        !LV_LMList->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        NewContact(false);
        return true;
    }
    return RecordForm::eventFilter(watched, event);
}
