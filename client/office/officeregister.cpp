#include "officeregister.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "attachments/attachmentlist.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "jetdate.h"
#include "query/clientformats.h"
#include "query/numbers.h"
#include "registermessages.h"

namespace {

// The date an empty date edit holds (day 0), shown blank.
const QDate EmptyDay = jetdate::epoch();

bool sameMinute(QTime a, QTime b) {
    return a.hour() == b.hour() && a.minute() == b.minute();
}

}  // namespace

OfficeRegister::OfficeRegister(TDM& dm, const RecordOpen& open, const RegisterMember& member,
                               std::span<const FieldSpec> fields, std::span<const RegisterMoment> moments,
                               QWidget* parent)
    : RecordForm(dm, open, fields,
                 {.table = member.table,
                  .documentNumbers = false,
                  .prefix = member.prefix,
                  .writeFailed = member.writeFailed,
                  .loadFailed = member.loadFailed},
                 parent),
      m_member(member) {
    setWindowTitle(QString::fromUtf8(member.caption));
    Lbl_Category->setText(QString::fromUtf8(member.categoryLabel));
    Sbtn_sSortName->setToolTip(QString::fromUtf8(CategoryHint));
    printPage.footer = member.printFooter;

    for (const RegisterMoment& moment : moments) {
        MomentEdits m;
        m.row = &moment;
        m.date = new QDateEdit(Pnl_Print);
        m.date->setObjectName(QString::fromUtf8(moment.dateWidget));
        ClientFormats::setUp(*m.date);
        m.date->setCalendarPopup(true);
        m.date->setMinimumDate(EmptyDay);
        m.date->setSpecialValueText(QStringLiteral(" "));
        m.time = new QTimeEdit(Pnl_Print);
        m.time->setObjectName(QString::fromUtf8(moment.timeWidget));
        ClientFormats::setUp(*m.time);
        m.time->setDisplayFormat(QStringLiteral("HH:mm"));
        auto* box = new QWidget(Pnl_Print);
        box->setObjectName(u"Box_" + QString::fromUtf8(moment.column));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        row->addWidget(m.date, 3);
        row->addWidget(m.time, 2);
        // The time of an empty moment shows blank; a date put in shows its time again, midnight too.
        QDateEdit* date = m.date;
        QTimeEdit* time = m.time;
        connect(date, &QDateEdit::dateChanged, time, [date, time] {
            const bool empty = date->date() <= EmptyDay;
            time->setSpecialValueText(empty ? QStringLiteral(" ") : QString());
            if (empty) time->setTime(QTime(0, 0));
            time->update();
        });
        m.date->setDate(EmptyDay);
        m.time->setSpecialValueText(QStringLiteral(" "));
        m_moments << m;
    }
}

OfficeRegister::MomentEdits* OfficeRegister::moment(QStringView column) {
    for (MomentEdits& m : m_moments)
        if (column.compare(QLatin1String(m.row->column), Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

const OfficeRegister::MomentEdits* OfficeRegister::moment(QStringView column) const {
    return const_cast<OfficeRegister*>(this)->moment(column);
}

QDateEdit* OfficeRegister::momentDate(QStringView column) const {
    const MomentEdits* m = moment(column);
    return m ? m->date : nullptr;
}

QTimeEdit* OfficeRegister::momentTime(QStringView column) const {
    const MomentEdits* m = moment(column);
    return m ? m->time : nullptr;
}

QDateTime OfficeRegister::momentShown(QStringView column) const {
    const MomentEdits* m = moment(column);
    if (!m || m->date->date() <= EmptyDay) return {};
    const QTime t = m->time->time();
    return QDateTime(m->date->date(), QTime(t.hour(), t.minute()));
}

void OfficeRegister::showMoment(MomentEdits& m, const QDateTime& value) {
    if (!value.isValid() || FieldKinds::isEmptyDate(value.date())) {
        m.date->setDate(EmptyDay);
        m.time->setTime(QTime(0, 0));
    } else {
        m.date->setDate(value.date());
        m.time->setTime(value.time());
    }
    m.shownDate = m.date->date();
    m.shownTime = m.time->time();
}

void OfficeRegister::setMoment(QStringView column, const QDateTime& value) {
    MomentEdits* m = moment(column);
    if (!m) return;
    session().setValue(QString::fromUtf8(m->row->column), value);
    showMoment(*m, value);
}

void OfficeRegister::splitMoments() {
    for (MomentEdits& m : m_moments)
        showMoment(m, session().value(QString::fromUtf8(m.row->column)).toDateTime());
}

void OfficeRegister::afterNew() {
    if (m_missing) {
        m_missing = false;
        SBtn_Save->setEnabled(true);
    }
    splitMoments();
    registerNew();
}

void OfficeRegister::afterLoad() {
    // The session's load leaves everything as it was when no row comes back; a record that is not
    // there must not be saved from empty editors under its id.
    if (!session().loadedValue(u"sNo").isValid()) {
        m_missing = true;
        SBtn_Save->setEnabled(false);
        splitMoments();
        ui::Dialogs::show(this, office::msg::RegisterRecordMissing);
        return;
    }
    m_missing = false;
    splitMoments();
    registerLoaded();
}

bool OfficeRegister::isNumberText(const QString& text) {
    const QString t = text.trimmed();
    if (!numbers::parse(t)) return false;
    return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
}

bool OfficeRegister::beforeSave() {
    if (m_missing) {
        ui::Dialogs::show(this, office::msg::RegisterRecordMissing);
        return false;
    }
    registerPrepare();
    // Checked before any id is taken, so a refused save leaves the counter where it was.
    for (const FieldSpec& f : session().fields()) {
        if (!FieldKinds::isDecimal(f.kind) || !*f.widget) continue;
        auto* edit = qobject_cast<QLineEdit*>(field(f.widget));
        if (!edit || isNumberText(edit->text())) continue;
        ui::Dialogs::show(this, office::msg::RegisterNotANumber, {edit->text()});
        edit->setFocus();
        return false;
    }
    return registerCheck();
}

bool OfficeRegister::beforeWrite() {
    for (MomentEdits& m : m_moments) {
        const QDate date = m.date->date();
        const QTime time = m.time->time();
        if (date == m.shownDate && sameMinute(time, m.shownTime)) continue;
        const QString column = QString::fromUtf8(m.row->column);
        session().setValue(column, momentShown(column));
        m.shownDate = date;
        m.shownTime = time;
    }
    return true;
}

void OfficeRegister::pickUsers(QStringView column, int mode) {
    auto* edit = editor<QLineEdit>(column);
    if (!edit) return;
    QString chosen;
    dm().dmNormal().SelectLoginUsers(edit->text(), mode, -100, QString(), chosen, this);
    edit->setText(chosen);
}

void OfficeRegister::wirePeople(QStringView column, int mode) {
    const QString name = column.toString();
    if (QPushButton* button = picker(column))
        connect(button, &QPushButton::clicked, this, [this, name, mode] { pickUsers(name, mode); });
}

void OfficeRegister::wireOptions(QStringView column) {
    const FieldSpec* f = session().fieldOf(column);
    QPushButton* button = picker(column);
    if (!f || !button) return;
    const QString name = column.toString();
    const int type = f->lookupType;
    connect(button, &QPushButton::clicked, this, [this, name, type] {
        auto* box = editor<QComboBox>(name);
        if (!box) return;
        const QString typed = box->currentText();
        QString ignored;
        dm().dmNormal().FillBaseInfoCombo(*box, TableCode(), type, 2, false, ignored);
        if (box->currentText().isEmpty()) box->setEditText(typed);
    });
}

void OfficeRegister::setRegisterBody(QLayout* body) {
    setBody(body);
    if (!m_member.attachments) return;
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) root->insertWidget(2, attachments());
}
