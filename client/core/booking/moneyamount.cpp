#include "booking/moneyamount.h"

#include <QLineEdit>

#include "booking/bookingmessages.h"
#include "query/numbers.h"
#include "record/fieldkind.h"
#include "record/recordform.h"

namespace booking {

std::optional<double> amountOf(QStringView text, EmptyAmount empty) {
    const QString t = text.trimmed().toString();
    if (t.isEmpty()) return empty == EmptyAmount::Zero ? std::optional<double>(0.0) : std::nullopt;
    // The parser reads a lone "-" as 0, which is right for a cell being typed but is no amount.
    if (t == u"-" || !FieldKinds::isValidText(t, FieldKind::Money)) return std::nullopt;
    return FieldKinds::toParam(t, FieldKind::Money).toDouble();
}

double cents(double value) {
    return FieldKinds::toParam(value, FieldKind::Money).toDouble();
}

bool sameCents(double a, double b) {
    return cents(a) == cents(b);
}

QString centsEqualSql(QStringView column, QStringView param) {
    const QString c = column.toString(), p = param.toString();
    return u"(Abs(IIf(" + c + u" Is Null,0," + c + u")-" + p + u")<0.005)";
}

bool checkAmounts(RecordForm& form, std::span<const AmountField> fields) {
    for (const AmountField& f : fields) {
        auto* edit = form.editor<QLineEdit>(QString::fromUtf8(f.column));
        if (!edit) continue;
        const std::optional<double> amount = amountOf(edit->text(), f.empty);
        if (amount && !(f.aboveZero && edit->isEnabled() && *amount <= 0)) continue;
        ui::Dialogs::show(
            &form, amount ? client::msg::BookingAmountNotAboveZero : client::msg::BookingAmountNotNumber,
            {QString::fromUtf8(f.caption), edit->text()});
        edit->setFocus();
        return false;
    }
    return true;
}

}  // namespace booking
