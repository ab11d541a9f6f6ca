#include "record/dateeditor.h"

#include <QDateEdit>
#include <QDateTimeEdit>

#include "jetdate.h"
#include "query/clientformats.h"

namespace dateeditor {

namespace {

const QDate NoDate = jetdate::epoch();

}  // namespace

QDateTimeEdit* make(const QString& name, FieldKind kind, QWidget* parent) {
    QDateTimeEdit* d = kind == FieldKind::Date ? new QDateEdit(parent) : new QDateTimeEdit(parent);
    d->setObjectName(name);
    ClientFormats::setUp(*d);
    d->setCalendarPopup(true);
    d->setMinimumDate(NoDate);
    d->setSpecialValueText(QStringLiteral(" "));
    return d;
}

void show(QDateTimeEdit& editor, const QVariant& value, FieldKind kind) {
    const QDateTime when =
        kind == FieldKind::Date ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
    editor.setDateTime(
        !when.isValid() || FieldKinds::isEmptyDate(when.date()) ? QDateTime(NoDate, QTime(0, 0)) : when);
}

QVariant value(const QDateTimeEdit& editor, FieldKind kind) {
    const bool none = editor.date() <= NoDate;
    if (kind == FieldKind::Date) return none ? QDate() : editor.date();
    return none ? QDateTime() : editor.dateTime();
}

}  // namespace dateeditor
