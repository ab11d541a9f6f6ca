// MarketingRecordForm: what the marketing plan (TFmEdittlmarmis), the promotion (TFmEdittlpromang)
// and the market lead (TFmEditlmarketclue) share beyond the record-form base. Each edits one row
// of its table, numbered by id when the number is cleared (the counter's preview shows the
// form's prefix).
//
// - The save's checks, in order: the add or edit right, the category, then every figure of the
//   form: one left empty or holding no number ("-", "1.2.3") is refused with its caption and
//   focused, before an id is taken, so neither the record nor the counter moves. The base would
//   bind such a text as 0.
// - The "..." beside an option list opens the option editor for that list of the form's module
//   and refills the list; the one beside a user field opens the user picker with the names typed
//   and writes back the names chosen.
#pragma once

#include <initializer_list>
#include <span>

#include "record/recordform.h"

class MarketingRecordForm : public RecordForm {
    Q_OBJECT
public:
    // A figure of the form and the caption its refusal names.
    struct Figure {
        const char16_t* column;
        const char* caption;
    };
    // The option list behind a row's "..." button.
    struct OptionList {
        const char16_t* column;
        int type;
    };

    MarketingRecordForm(TDM& dm, const RecordOpen& open, std::span<const FieldSpec> fields, RecordTable table,
                        std::span<const Figure> figures, QWidget* parent = nullptr);

    // The first figure whose editor holds no number, nullptr when every one reads as a number.
    const Figure* unreadableFigure() const;

protected:
    void offerOptionEditors(std::span<const OptionList> lists);
    void offerUserPickers(std::initializer_list<const char16_t*> columns);
    // The column's editor with its unit ("元", "天") beside it, boxed as "Box_" + column.
    void withUnit(const char* column, const char* unit);

    bool beforeSave() override;

private:
    std::span<const Figure> m_figures;
};
