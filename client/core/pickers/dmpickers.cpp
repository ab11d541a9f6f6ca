// The connection data module's pickers and the new party record, defined beside the windows they
// open: the data module's folder includes none of the folders built on it.
#include <QApplication>
#include <QLineEdit>

#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "pickers/tfrmsellogins.h"
#include "pickers/tfrmselperson.h"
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

int TdmNormal::SelectPersons(QString& names, QString& ids, const QString& captions, const QString& fieldList,
                             const QString& returnColumns, int tableCode, int maxChoices,
                             const QString& widths, const QString& title, const QString& condition,
                             int filterIsStatement, int layout, int callerCode, int rowLimit, QWidget* parent,
                             QList<QStringList>* chosenColumns) {
    int result = -1;
    if (chosenColumns) chosenColumns->clear();
    if (m_dataModule) {
        std::unique_ptr<TfrmSelPerson> picker;
        {
            ui::BusyCursor busy;
            picker = std::make_unique<TfrmSelPerson>(*m_dataModule, parent);
            picker->ChosenTexts = names;
            picker->ChosenIds = ids;
            picker->RowLimit = qMax(rowLimit, 100);
            picker->CallerCode = callerCode;
            picker->LayoutMode = layout;
            picker->FilterIsStatement = filterIsStatement;
            picker->FilterText = condition;
            picker->Title = title;
            picker->WidthList = widths;
            picker->MaxChoices = maxChoices;
            picker->TableCode = tableCode;
            picker->ReturnColumns = returnColumns;
            picker->FieldList = fieldList;
            picker->CaptionList = captions;
            picker->listCurrentChoice();
        }
        if ((runPicker ? runPicker(*picker) : picker->exec()) == QDialog::Accepted) {
            names = picker->ChosenTexts;
            ids = picker->ChosenIds;
            result = picker->TableCode;
            if (chosenColumns) *chosenColumns = picker->ChosenColumns;
        }
    }
    if (result == -1) {
        names.clear();
        ids = QStringLiteral("-1");
    }
    if (ids.trimmed().isEmpty()) ids = QStringLiteral("-1");
    return result;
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
