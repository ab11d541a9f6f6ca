// Stand-in record forms for the shell's wizards: one name field over a real business table, saved
// under a fixed category, registered where the business libraries will register theirs. Each
// opening is kept, and the test decides in runForm whether the user saves or cancels.
#pragma once

#include <QLineEdit>
#include <QList>

#include "dm/tdm.h"
#include "formlayout.h"
#include "record/fieldspec.h"
#include "record/recordform.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"

namespace standin {

constexpr FieldSpec NameFields[] = {{.column = "sName", .widget = "Edt_sName"}};

class NameForm : public RecordForm {
public:
    NameForm(TDM& dm, const RecordOpen& open, const char* table, QWidget* parent)
        : RecordForm(dm, open, NameFields, {.table = table, .documentNumbers = false}, parent) {
        setBody(ui::layoutForm(*Pnl_Print, {{{"名称", "Edt_sName"}}}));
        closeStepMs = 0;
    }

protected:
    QString categoryText() const override { return QStringLiteral("01|默认"); }
};

// Registers a stand-in for each table code over its table.
inline void registerForms(WindowRegistry& registry,
                          std::initializer_list<std::pair<int, const char*>> forms) {
    for (const auto& [code, table] : forms) {
        const char* t = table;
        registry.addRecordEditor(
            {.tableCode = code, .make = [t](TDM& dm, const RecordOpen& open, QWidget* parent) {
                 return std::make_unique<NameForm>(dm, open, t, parent);
             }});
    }
}

// Saves the form under that name (empty: closes it unsaved).
inline void saveAs(RecordForm& form, const QString& name) {
    if (name.isEmpty()) return;
    static_cast<QLineEdit*>(form.field("Edt_sName"))->setText(name);
    form.Save();
}

}  // namespace standin
