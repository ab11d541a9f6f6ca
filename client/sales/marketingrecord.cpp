#include "marketingrecord.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "marketingmessages.h"
#include "query/numbers.h"
#include "record/recordmessages.h"

namespace {

// A typed figure the save can take: "" and "-" read as 0 to the parser, but nobody typed a number.
bool readsAsFigure(const QString& typed) {
    const QString text = typed.trimmed();
    const bool hasDigit = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    return hasDigit && numbers::parse(text).has_value();
}

}  // namespace

MarketingRecordForm::MarketingRecordForm(TDM& dm, const RecordOpen& open, std::span<const FieldSpec> fields,
                                         RecordTable table, std::span<const Figure> figures, QWidget* parent)
    : RecordForm(dm, open, fields, table, parent), m_figures(figures) {}

const MarketingRecordForm::Figure* MarketingRecordForm::unreadableFigure() const {
    for (const Figure& figure : m_figures) {
        const auto* edit = editor<QLineEdit>(figure.column);
        if (edit && !readsAsFigure(edit->text())) return &figure;
    }
    return nullptr;
}

void MarketingRecordForm::offerOptionEditors(std::span<const OptionList> lists) {
    for (const OptionList& list : lists) {
        auto* combo = editor<QComboBox>(list.column);
        QPushButton* button = picker(list.column);
        if (!combo || !button) continue;
        const int type = list.type;
        connect(button, &QPushButton::clicked, this, [this, combo, type] {
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*combo, TableCode(), type, 2, false, ignored);
        });
    }
}

void MarketingRecordForm::offerUserPickers(std::initializer_list<const char16_t*> columns) {
    for (const char16_t* column : columns) {
        auto* edit = editor<QLineEdit>(column);
        QPushButton* button = picker(column);
        if (!edit || !button) continue;
        connect(button, &QPushButton::clicked, this, [this, edit] {
            QString chosen;
            this->dm().dmNormal().SelectLoginUsers(edit->text(), 0, -100, QString(), chosen, this);
            edit->setText(chosen);
        });
    }
}

void MarketingRecordForm::withUnit(const char* column, const char* unit) {
    const QByteArray name = QByteArray("Lbl_") + column + "Unit";
    FormWidgets::label(name.constData(), unit, Pnl_Print);
    const FieldSpec* f = session().fieldOf(QString::fromUtf8(column));
    if (!f || !*f->widget) return;
    const QByteArray box = QByteArray("Box_") + column;
    ui::box(*Pnl_Print, box.constData(), {f->widget, name.constData()});
}

bool MarketingRecordForm::beforeSave() {
    // A record that could not be read is refused by the session, in the words of its load.
    if (session().loadFailed()) return true;
    const int right = session().id() > 0 ? RecordSession::EditRight : RecordSession::AddRight;
    if (!dm().HasRight(open().Rights, right, 0, this)) return false;
    if (categoryText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, client::msg::RecordNeedCategory);
        return false;
    }
    if (const Figure* figure = unreadableFigure()) {
        ui::Dialogs::show(this, sales::msg::MarketingNotANumber, {QString::fromUtf8(figure->caption)});
        editor(figure->column)->setFocus();
        return false;
    }
    return true;
}
