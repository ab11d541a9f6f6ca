// The connection data module's pickers and the new party record, defined beside the windows they
// open: the data module's folder includes none of the folders built on it.
#include <QApplication>
#include <QLineEdit>
#include <algorithm>

#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "pickers/tfrmsellogins.h"
#include "pickers/tfrmselperson.h"
#include "query/sqlquote.h"
#include "record/fieldspec.h"
#include "record/recordform.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"

namespace {

// The company record form serves the three kinds of party, each through its table's code or its
// own-records view.
struct PartyForm {
    int table, ownView;
    const char* tableName;
    const char* title;
    int treeType;
};
constexpr PartyForm PartyForms[] = {
    {6061, 6104, "tlcustomercom", "客户单位信息", 6511},
    {6066, 6105, "tlsalecustom", "经销商信息", 6526},
    {7002, 6106, "tjsupplcust", "供应商信息", 7002},
};

}  // namespace

namespace {

QString joined(const QList<PickColumn>& columns, auto part) {
    QStringList parts;
    for (const PickColumn& c : columns) parts << part(c);
    return parts.join(u',');
}

}  // namespace

void RecordPick::onlyCompaniesOf(const QString& user) {
    title = QStringLiteral("我的业务单位");
    filter = u'(' + sqlquote::peopleListMatch(QStringLiteral("sResponPeople"), user) +
             QStringLiteral(" OR ") + sqlquote::peopleListMatch(QStringLiteral("sWritePeople"), user) +
             QStringLiteral(") AND ");
}

QString RecordPick::fieldList() const {
    return joined(columns, [](const PickColumn& c) { return c.field; });
}

QString RecordPick::captionList() const {
    return joined(columns, [](const PickColumn& c) { return c.caption; });
}

QString RecordPick::widthList() const {
    const bool given =
        std::any_of(columns.begin(), columns.end(), [](const PickColumn& c) { return c.width > 0; });
    return given ? joined(columns, [](const PickColumn& c) { return QString::number(c.width); }) : QString();
}

QString RecordPick::returnList() const {
    QStringList parts;
    for (int k : returns) parts << QString::number(k);
    return parts.isEmpty() ? QStringLiteral("0") : parts.join(u',');
}

qint64 PickedRecords::firstId() const {
    bool ok = false;
    const qint64 id = ids.section(u',', 0, 0).trimmed().toLongLong(&ok);
    return ok && id > 0 ? id : -1;
}

PickedRecords TdmNormal::PickRecords(const RecordPick& pick, QWidget* parent, const QString& names,
                                     const QString& ids) {
    PickedRecords answer;
    if (m_dataModule) {
        std::unique_ptr<TfrmSelPerson> picker;
        {
            ui::BusyCursor busy;
            picker = std::make_unique<TfrmSelPerson>(*m_dataModule, parent);
            picker->ChosenTexts = names;
            picker->ChosenIds = ids;
            picker->RowLimit = qMax(pick.rowLimit, 100);
            picker->CallerCode = pick.caller;
            picker->LayoutMode = pick.layout;
            picker->FilterIsStatement = pick.filterIsStatement ? 1 : 0;
            picker->FilterText = pick.filter;
            picker->Title = pick.title;
            picker->WidthList = pick.widthList();
            picker->MaxChoices = pick.maxChoices;
            picker->TableCode = pick.table;
            picker->ReturnColumns = pick.returnList();
            picker->FieldList = pick.fieldList();
            picker->CaptionList = pick.captionList();
            picker->listCurrentChoice();
        }
        if ((runPicker ? runPicker(*picker) : picker->exec()) == QDialog::Accepted) {
            answer.names = picker->ChosenTexts;
            answer.ids = picker->ChosenIds;
            answer.table = picker->TableCode;
            answer.rows = picker->ChosenColumns;
        }
    }
    if (answer.table == -1) {
        answer.names.clear();
        answer.ids = QStringLiteral("-1");
    }
    if (answer.ids.trimmed().isEmpty()) answer.ids = QStringLiteral("-1");
    return answer;
}

void TdmNormal::SelectLoginUsers(const QString& currentNames, int pickMode, int groupNo,
                                 const QString& groupName, QString& result, QWidget* parent) {
    result = currentNames;
    if (!m_dataModule) return;
    TfrmSelLogins picker(*m_dataModule, parent);
    picker.MaxChoices = pickMode;
    picker.GroupNo = groupNo;
    picker.GroupName = groupName;
    picker.ChosenNames = currentNames;
    picker.Init();
    if (runPicker)
        runPicker(picker);
    else
        picker.exec();
    result = picker.ChosenNames;
}

void TdmNormal::NewPartyRecord(int moduleCode, const QString& presetName, const QString& rights,
                               QString& name, QWidget* parent) {
    if (!m_dataModule) return;
    const PartyForm* party = nullptr;
    for (const PartyForm& p : PartyForms)
        if (p.table == moduleCode || p.ownView == moduleCode) party = &p;
    if (!party) return;
    const RecordEditorEntry* entry = m_dataModule->windows().recordEditor(party->table);
    if (!entry || !entry->make) return;
    RecordOpener& opener = m_dataModule->recordOpener();
    RecordOpen open;
    if (!opener.prepare(*entry, 0, party->table, moduleCode, 0, QString(), rights, 0, open)) return;
    open.ViewCode = moduleCode;
    open.Table = QString::fromUtf8(party->tableName);
    open.Caption = QString::fromUtf8(party->title);
    open.TreeTypeId = party->treeType;
    open.WidgetTexts.insert(QStringLiteral("Edt_sName"), presetName);
    std::unique_ptr<RecordForm> form = entry->make(*m_dataModule, open, parent);
    if (!form) return;
    if (opener.runForm)
        opener.runForm(*form);
    else
        form->exec();
    if (const auto* edit = form->findChild<QLineEdit*>(QStringLiteral("Edt_sName"))) name = edit->text();
}
