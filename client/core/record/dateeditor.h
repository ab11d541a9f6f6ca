// The date and date-time editors of the record forms, and a value of a date kind in and out of one:
// the widget side of the kind's converter (fieldkind.h). An editor's oldest date, day 0
// (1899-12-30), stands for "no date" and shows blank; a value the kind shows as empty (no date, a
// null, day 0) is put in as that day, and that day reads back as no date. A form's own editor that
// shows a date column (a linked record's deadline) is made and filled here too, so it shows an
// empty date as the form's rows do.
#pragma once

#include <QVariant>

#include "record/fieldkind.h"

class QDateTimeEdit;
class QWidget;

namespace dateeditor {

// A date (FieldKind::Date) or date-time editor named `name` in the client's formats, with the month
// calendar dropping down, blank on its oldest date.
QDateTimeEdit* make(const QString& name, FieldKind kind, QWidget* parent);
// Shows a record value of the kind; an empty one blank.
void show(QDateTimeEdit& editor, const QVariant& value, FieldKind kind);
// The record value the editor holds: QDate or QDateTime, an invalid one when blank.
QVariant value(const QDateTimeEdit& editor, FieldKind kind);

// From now on every date and date-time editor of the application, each time it is shown, is at
// least as wide as its date in its own font (every digit the widest one) beside its arrow button:
// in a record form or a module's own window, made here or anywhere. The editor's own size hint
// measures the date against a spin box's buttons, not the calendar button it shows, so a layout
// that gives it that hint hides the date's last digit under the button. Once, at start-up.
void fitEveryEditor();

}  // namespace dateeditor
