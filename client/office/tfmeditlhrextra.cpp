#include "tfmeditlhrextra.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "attachments/attachmentlist.h"
#include "busycursor.h"
#include "dialogs.h"
#include "dm/documentnumbers.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "hrextramessages.h"
#include "lookup/categorycombo.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "query/queryfailure.h"
#include "query/recordids.h"
#include "query/tclientquery.h"
#include "query/uniquenumber.h"
#include "record/fieldkind.h"
#include "record/recordmessages.h"
#include "wireerror.h"

namespace {

constexpr FieldSpec HrExtraFields[] = {
    {.column = "sType",
     .widget = "Cbb_sType",
     .kind = FieldKind::Lookup,
     .lookupType = 6660,
     .picker = "Sbtn_sType"},
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .lookupType = 6658,
     .picker = "Sbtn_shabitus"},
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = 6657,
     .picker = "Sbtn_sName"},
    {.column = "sEmName", .widget = "Edt_sEmName"},
    {.column = "sEmNo", .widget = "Edt_sEmNo", .picker = "Sbtn_sEmNo"},
    {.column = "dBegDate", .widget = "DTP_dBegDate", .kind = FieldKind::Date, .onNew = OnNew::Empty},
    {.column = "dEndDate", .widget = "DTP_dEndDate", .kind = FieldKind::Date, .onNew = OnNew::Empty},
    {.column = "fmoney", .widget = "Edt_fmoney", .kind = FieldKind::Money},
    {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "Sbtn_sUser"},
    // The moment the entry was made, as the picker holds it.
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::DateTime},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Lookup},
    {.column = "iFK6013", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    {.column = "fReserve1", .widget = "Edt_fReserve1", .kind = FieldKind::Money},
};

// The option lists and their "..." buttons, by type number.
struct HrExtraOptionList {
    const char16_t* column;
    int type;
};
constexpr HrExtraOptionList HrExtraOptionLists[] = {{u"sType", 6660}, {u"shabitus", 6658}, {u"sName", 6657}};

// A figure the user typed, as the save takes it: empty, "-" or no number is refused.
bool isFigureText(const QString& text) {
    return !text.isEmpty() && text != u"-" && FieldKinds::isValidText(text, FieldKind::Money);
}

}  // namespace

TFmEditlhrextra::TFmEditlhrextra(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, HrExtraFields,
                 {.table = "tlhrextra",
                  .documentNumbers = false,
                  .prefix = "RZ-",
                  .loadFailed = &office::msg::HrExtraDbError},
                 parent) {
    setWindowTitle(QStringLiteral("人事附加"));
    Lbl_Category->setText(QStringLiteral("部门"));
    Sbtn_sSortName->setToolTip(QStringLiteral("选择人员部门"));
    Sbtn_sEmNo = picker(u"sEmNo");
    Sbtn_sEmNo->setToolTip(QStringLiteral("选择人员"));
    Sbtn_sUser = picker(u"sEmAgent");
    editor<QLineEdit>(u"sEmName")->setReadOnly(true);
    editor<QLineEdit>(u"sEmNo")->setReadOnly(true);
    editor<QDateTimeEdit>(u"dDate")->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));

    auto* grid =
        ui::layoutForm(*Pnl_Print, {
                                       {{"类型：", "Box_sType"}, {"状态：", "Box_shabitus"}},
                                       {{"记录主题：", "Box_sName", 3}},
                                       {{"姓名：", "Edt_sEmName"}, {"人员编号：", "Box_sEmNo"}},
                                       {{"开始日期：", "DTP_dBegDate"}, {"截至日期：", "DTP_dEndDate"}},
                                       {{"金额：", "Edt_fmoney"}, {"积分：", "Edt_fReserve1"}},
                                       {{"记录人：", "Box_sEmAgent"}, {"日期：", "DTP_dDate"}},
                                       {{"备注：", "Cbb_sMemo", 3}},
                                   });
    grid->setRowStretch(7, 1);
    setBody(grid);
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) root->insertWidget(2, attachments());
    Sbtn_Print->setToolTip(QStringLiteral("打印"));

    // The save is the form's own: a batch of entries is written here, not by the base.
    disconnect(SBtn_Save, &QPushButton::clicked, this, nullptr);
    connect(SBtn_Save, &QPushButton::clicked, this, [this] { SaveEntry(); });
    connect(Sbtn_sEmNo, &QPushButton::clicked, this, &TFmEditlhrextra::PickEmployees);
    connect(Sbtn_sUser, &QPushButton::clicked, this, &TFmEditlhrextra::PickRecorder);
    for (const HrExtraOptionList& list : HrExtraOptionLists) {
        auto* box = editor<QComboBox>(QStringView(list.column));
        const int type = list.type;
        connect(picker(QStringView(list.column)), &QPushButton::clicked, this, [this, box, type] {
            const QString typed = box->currentText();
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*box, Module, type, 2, false, ignored);
            if (box->currentText().isEmpty()) box->setEditText(typed);
        });
    }
}

qint64 TFmEditlhrextra::linkedEmployee() const {
    const QVariant id = value(u"iFK6013");
    return id.isValid() ? id.toLongLong() : -1;
}

bool TFmEditlhrextra::readEmployee(qint64 id, Employee& employee, bool& found) {
    found = false;
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral("SELECT iID, sName, sNo, sSortNo, sSortName FROM tlhumaninfo WHERE iID=:aiID");
    q.param(u"aiID") = id;
    try {
        q.Open();
        if (!q.Eof()) {
            found = true;
            employee = {.id = id,
                        .name = q.field(u"sName").asString().trimmed(),
                        .number = q.field(u"sNo").asString().trimmed(),
                        .sortNo = q.field(u"sSortNo").asString().trimmed(),
                        .sortName = q.field(u"sSortName").asString().trimmed()};
        }
        q.Close();
    } catch (const WireError& e) {
        QueryFailure::show(e, &office::msg::HrExtraDbError, this);
        return false;
    }
    return true;
}

QString TFmEditlhrextra::departmentOf(const Employee& employee) const {
    const int at = Cbb_sSortName->findCategory(employee.sortNo, employee.sortName);
    return at < 0 ? QString() : Cbb_sSortName->itemText(at);
}

void TFmEditlhrextra::showEmployee(const Employee& employee) {
    setValue(u"sEmName", employee.name);
    setValue(u"sEmNo", employee.number);
    // The personnel departments are another module's tree: one this tree lacks leaves it as it was.
    const int at = Cbb_sSortName->findCategory(employee.sortNo, employee.sortName);
    if (at >= 0) Cbb_sSortName->setCurrentIndex(at);
}

void TFmEditlhrextra::afterNew() {
    m_batch.clear();
    setValue(u"sEmAgent", dm().CurrentUserName);
    // Only the entry the form opens with starts on the employee it was opened from; 新增 starts
    // on none.
    const qint64 linked = m_started ? -1 : open().linkedId(StaffModule);
    m_started = true;
    setValue(u"iFK6013", linked);
    if (linked <= 0) return;
    Employee employee;
    bool found = false;
    if (readEmployee(linked, employee, found) && found) showEmployee(employee);
}

void TFmEditlhrextra::afterLoad() {
    m_started = true;
    m_batch.clear();
}

void TFmEditlhrextra::PickEmployees() {
    const bool stored = session().id() > 0;
    // The current choice goes to the picker only where its names pair with its ids: the picker
    // splits the names at ",".
    QString names, ids;
    const auto plainName = [](const QString& name) { return !name.contains(u','); };
    if (!m_batch.isEmpty()) {
        QStringList n, i;
        for (const Employee& e : m_batch) {
            n << e.name;
            i << QString::number(e.id);
        }
        if (std::all_of(n.cbegin(), n.cend(), plainName)) {
            names = n.join(u',');
            ids = i.join(u',');
        }
    } else if (const QString name = value(u"sEmName").toString().trimmed();
               linkedEmployee() > 0 && !name.isEmpty() && plainName(name)) {
        names = name;
        ids = QString::number(linkedEmployee());
    }
    const PickedRecords picked = dm().dmNormal().PickRecords(
        {.table = StaffModule,
         .columns = {{"sNo", "人员编号"}, {"sName", "人员姓名"}, {"sSortName", "所属部门"}},
         .returns = {1},
         .maxChoices = stored ? 1 : 0,
         .caller = Module},
        this, names, ids);

    QList<qint64> chosen;
    if (picked.table != -1)
        for (const QString& chosenText : picked.ids.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 id = chosenText.trimmed().toLongLong(&ok);
            if (ok && id > 0 && !chosen.contains(id)) chosen << id;
        }
    QList<Employee> employees;
    for (qint64 id : chosen) {
        Employee employee;
        bool found = false;
        if (!readEmployee(id, employee, found)) return;
        if (found) employees << employee;
    }
    if (employees.isEmpty()) {
        // Cancelled: no employee any more; the number stays as it was.
        m_batch.clear();
        setValue(u"sEmName", QString());
        setValue(u"iFK6013", qint64(-1));
        return;
    }
    if (employees.size() == 1) {
        m_batch.clear();
        setValue(u"iFK6013", employees.first().id);
        showEmployee(employees.first());
        return;
    }
    m_batch = employees;
    QStringList shownNames, numbers;
    for (const Employee& e : employees) {
        shownNames << e.name;
        numbers << e.number;
    }
    setValue(u"sEmName", shownNames.join(u','));
    setValue(u"sEmNo", numbers.join(u','));
}

void TFmEditlhrextra::PickRecorder() {
    auto* edit = editor<QLineEdit>(u"sEmAgent");
    QString chosen;
    dm().dmNormal().SelectLoginUsers(edit->text(), 1, -100, QString(), chosen, this);
    edit->setText(chosen);
}

bool TFmEditlhrextra::checkEntry() {
    if (editor<QComboBox>(u"sType")->currentText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, office::msg::HrExtraNeedType);
        editor(u"sType")->setFocus();
        return false;
    }
    if (categoryText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, office::msg::HrExtraNeedDepartment);
        Cbb_sSortName->setFocus();
        return false;
    }
    // Checked before an id is taken: the binding would read such text as 0.
    for (const auto& [column, message] : {std::pair{u"fmoney", &office::msg::HrExtraBadMoney},
                                          std::pair{u"fReserve1", &office::msg::HrExtraBadPoints}}) {
        auto* edit = editor<QLineEdit>(QStringView(column));
        const QString typed = edit->text().trimmed();
        if (!isFigureText(typed)) {
            ui::Dialogs::show(this, *message, {typed});
            edit->setFocus();
            return false;
        }
    }
    return true;
}

bool TFmEditlhrextra::beforeSave() {
    const bool inserting = session().id() <= 0;
    // Without the right the base refuses, before anything is asked.
    if (!session().granted(inserting ? RecordSession::AddRight : RecordSession::EditRight)) return true;
    return checkEntry();
}

void TFmEditlhrextra::afterSave() {
    ui::Dialogs::show(this, office::msg::HrExtraSaved);
}

bool TFmEditlhrextra::SaveEntry() {
    if (m_batch.size() < 2 || session().id() > 0) return Save();
    if (!dm().HasRight(open().Rights, RecordSession::AddRight, 0, this)) return false;
    if (!checkEntry()) return false;
    if (!ui::Dialogs::ask(this, office::msg::HrExtraAskBatch)) return false;
    return saveBatch();
}

bool TFmEditlhrextra::saveBatch() {
    const auto count = int(m_batch.size());
    const int first = dm().recordIds().reserveOrTell(Module, count, office::msg::HrExtraDbError, this);
    if (first < 0) return false;

    RecordSession& s = session();
    // The session lends its statement and binding: every entry is the form's, with its employee's
    // own columns. What it held for the form is put back should the batch fail.
    const QStringList entryColumns = {QStringLiteral("sSortNo"), QStringLiteral("sSortName"),
                                      QStringLiteral("sNo"),     QStringLiteral("sEmName"),
                                      QStringLiteral("sEmNo"),   QStringLiteral("iFK6013")};
    QMap<QString, QVariant> kept;
    for (const QString& column : entryColumns) kept.insert(column, s.value(column));
    for (const FieldSpec& f : s.fields()) {
        const QString column = QString::fromUtf8(f.column);
        if (*f.widget) s.setValue(column, value(column));
    }
    // The number shown, where the window made it, is the first id's: another window may show it too.
    const DocumentNumbers::BlockNumber number = dm().documentNumbers().blockNumber(
        Edt_sNo->text(), first, m_batchFirstIds, [](qint64 id) { return QString::number(id); });
    m_batchFirstIds.append(first);
    s.setValue(QStringLiteral("sNo"), number.number);
    const QString formDepartment = categoryText();
    ClientBatch batch(dm().dmNormal().pool());
    // Pressed again, the same press; its first entry tells what became of it where the server can
    // no longer say.
    batch.setSubject(ClientBatch::subjectOf(this, u"batch extras"));
    batch.insertsRow(s.table(), QStringLiteral("iID"), first);
    qsizetype numberCheck = -1;
    for (int i = 0; i < count; ++i) {
        const Employee& e = m_batch.at(i);
        const QString ownDepartment = departmentOf(e);
        const QString department = ownDepartment.isEmpty() ? formDepartment : ownDepartment;
        s.setValue(QStringLiteral("sSortNo"), CategoryCombo::codeOf(department));
        s.setValue(QStringLiteral("sSortName"), CategoryCombo::nameOf(department));
        s.setValue(QStringLiteral("sEmName"), e.name);
        s.setValue(QStringLiteral("sEmNo"), e.number);
        s.setValue(QStringLiteral("iFK6013"), e.id);
        s.bindInsert(batch.add(s.insertStatement()), first + i);
        if (i == 0 && number.made)
            numberCheck =
                uniquenumber::addCheck(batch, s.table(), QStringLiteral("sNo"), number.number, first);
    }
    try {
        ui::BusyCursor busy;
        batch.Exec();
    } catch (const WireError& e) {
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) s.setValue(it.key(), it.value());
        if (uniquenumber::taken(e, numberCheck)) {
            ui::Dialogs::show(this, client::msg::RecordNumberTaken, {number.number});
            return false;
        }
        QueryFailure::show(e, &office::msg::HrExtraDbError, this);
        // A press before this one whose answer was lost was stored after all: this one sent
        // nothing, and the form ends as after that one.
        if (e.errorClass() != WireError::Class::EarlierStored) return false;
    }
    SBtn_Save->setProperty("Tag", RecordSession::SavedFlag);
    closeWithoutAsking();
    return true;
}
