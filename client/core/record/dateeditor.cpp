#include "record/dateeditor.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>

#include "jetdate.h"
#include "query/clientformats.h"
#include "record/editorwidth.h"

namespace dateeditor {

namespace {

const QDate NoDate = jetdate::epoch();

// The rule of fitEveryEditor for one editor: its date in its display format, every digit the widest
// of its font, in the field the style leaves beside the button it draws.
void fitWholeDate(QDateTimeEdit& d) {
    const QFontMetrics fm = d.fontMetrics();
    QChar widest = u'0';
    for (char16_t c = u'1'; c <= u'9'; ++c)
        if (fm.horizontalAdvance(QChar(c)) > fm.horizontalAdvance(widest)) widest = QChar(c);
    QString text = d.locale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)), d.displayFormat());
    for (QChar& c : text)
        if (c.isDigit()) c = widest;
    // The room the style leaves the date in an editor of some width: the rest is frame and button.
    const QRect some(0, 0, 400, d.sizeHint().height());
    QRect field;
    if (d.calendarPopup()) {
        QStyleOptionComboBox o;
        o.initFrom(&d);
        o.rect = some;
        o.editable = true;
        o.frame = d.hasFrame();
        o.subControls = QStyle::SC_All;
        field = d.style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, &d);
    } else {
        QStyleOptionSpinBox o;
        o.initFrom(&d);
        o.rect = some;
        o.frame = d.hasFrame();
        o.buttonSymbols = d.buttonSymbols();
        o.subControls = QStyle::SC_All;
        field = d.style()->subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxEditField, &d);
    }
    // The line edit inside keeps two pixels on each side of its text and one for its cursor.
    editorwidth::growTo(d, fm.horizontalAdvance(text) + 5 + some.width() - field.width());
}

// Sees every editor shown, and one whose font or style changes while shown. An editor a view
// opens in a cell is as wide as its cell.
class WholeDates : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::FontChange && type != QEvent::StyleChange) return false;
        auto* d = qobject_cast<QDateTimeEdit*>(watched);
        if (!d || !d->isVisible() || !d->parentWidget() ||
            qobject_cast<QAbstractItemView*>(d->parentWidget()->parentWidget()))
            return false;
        fitWholeDate(*d);
        return false;
    }
};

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

void fitEveryEditor() {
    auto* app = QCoreApplication::instance();
    app->installEventFilter(new WholeDates(app));
}

}  // namespace dateeditor
