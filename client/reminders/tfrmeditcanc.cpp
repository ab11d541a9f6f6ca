#include "tfrmeditcanc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "busycursor.h"
#include "calendarmessages.h"
#include "datetyping.h"
#include "dialogs.h"
#include "dm/dmhelpers.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "query/clientcoremessages.h"
#include "query/queryfailure.h"
#include "tfrmcalendar.h"
#include "wireerror.h"

namespace reminders {

namespace {

const QString EditCancTimeFormat = QStringLiteral("HH:mm");
const QString EditCancDayFormat = QStringLiteral("yyyy-MM-dd");
const QTime EditCancInitialTime(10, 0);

QToolButton* editCancButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    return b;
}

// The sign picture steps forward on a click, as its forward button does.
class EditCancSignLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && clicked) clicked();
        QLabel::mouseReleaseEvent(event);
    }
};

}  // namespace

TfrmEditCanc::TfrmEditCanc(TDM& dm, const CalendarEntryOpen& open, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_new(open.isNew), m_save(calendarEntrySave(dm.dmNormal().pool())) {
    setObjectName(QStringLiteral("TfrmEditCanc"));
    setWindowTitle(QStringLiteral("编辑日程"));
    setModal(true);
    buildWidgets();

    TdmNormal& normal = m_dm.dmNormal();
    QString code;
    normal.FillBaseInfoCombo(*edtTitle, ModuleCode, SubjectListType, 0, false, code);
    normal.FillBaseInfoCombo(*edtPlace, ModuleCode, PlaceListType, 0, false, code);
    edtTitle->setCurrentText(QString());
    edtPlace->setCurrentText(QString());
    m_stored.creator = m_dm.CurrentUserName;
    m_stored.id = open.id;
    lblCreater->setText(m_stored.creator);
    edtExecer->setText(m_dm.CurrentUserName);

    const QDate today = m_dm.helpers().today();
    dtpDate->setDate(today);
    dtpTime->setDateTime(QDateTime(today, EditCancInitialTime));
    try {
        m_colours = loadColourCategories(normal.pool());
    } catch (const WireError& e) {
        QueryFailure::show(e, nullptr, this);
    }
    for (const auto& [colour, name] : std::as_const(m_colours)) {
        cbType->addItem(name, colour);
        cbType->setItemData(cbType->count() - 1, FlatPainting::storedColour(colour), Qt::BackgroundRole);
    }
    cbType->setCurrentIndex(m_colours.isEmpty() ? -1 : 0);
    drawSign();
    setMultiDay(false);

    if (!open.isNew) return;
    if (open.start.isValid()) {
        dtpDate->setDate(open.start.date());
        dtpTime->setDateTime(
            QDateTime(open.start.date(), open.hourGiven ? open.start.time() : EditCancInitialTime));
    }
    if (open.multiDay) {
        rbMulti->setChecked(true);
        setMultiDay(true);
        dtpTime->setDateTime(QDateTime(open.lastDay, dtpTime->time()));
        dtpTimeChange();
    }
}

void TfrmEditCanc::buildWidgets() {
    auto* grid = new QGridLayout();
    int row = 0;
    auto caption = [&](const QString& text) { grid->addWidget(new QLabel(text, this), row, 0); };

    caption(QStringLiteral("日程主题："));
    edtTitle = new QComboBox(this);
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    edtTitle->setEditable(true);
    edtTitle->setInsertPolicy(QComboBox::NoInsert);
    SBtn_edtTitle = editCancButton(this, "SBtn_edtTitle", QStringLiteral("..."));
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(edtTitle, 1);
    titleRow->addWidget(SBtn_edtTitle);
    grid->addLayout(titleRow, row++, 1);

    caption(QStringLiteral("执行时间："));
    dtpDate = new QDateEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setDisplayFormat(EditCancDayFormat);
    dtpDate->setCalendarPopup(true);
    dtpTime = new QDateTimeEdit(this);
    dtpTime->setObjectName(QStringLiteral("dtpTime"));
    auto* timeRow = new QHBoxLayout();
    timeRow->addWidget(dtpDate, 1);
    timeRow->addWidget(dtpTime, 1);
    grid->addLayout(timeRow, row++, 1);
    for (QDateTimeEdit* typed : {static_cast<QDateTimeEdit*>(dtpDate), dtpTime})
        ui::DateTyping::install(*typed);

    rbSigle = new QRadioButton(QStringLiteral("单日日程"), this);
    rbSigle->setObjectName(QStringLiteral("rbSigle"));
    rbSigle->setChecked(true);
    rbMulti = new QRadioButton(QStringLiteral("多日安排"), this);
    rbMulti->setObjectName(QStringLiteral("rbMulti"));
    seDays = new QSpinBox(this);
    seDays->setObjectName(QStringLiteral("seDays"));
    seDays->setRange(1, 99999);
    seDays->setSuffix(QStringLiteral(" 天"));
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    auto* kindRow = new QHBoxLayout();
    kindRow->addWidget(rbSigle);
    kindRow->addWidget(rbMulti);
    kindRow->addWidget(seDays);
    kindRow->addWidget(cbType, 1);
    grid->addLayout(kindRow, row++, 1);

    caption(QStringLiteral("执行地点："));
    edtPlace = new QComboBox(this);
    edtPlace->setObjectName(QStringLiteral("edtPlace"));
    edtPlace->setEditable(true);
    edtPlace->setInsertPolicy(QComboBox::NoInsert);
    Sbtn_edtPlace = editCancButton(this, "Sbtn_edtPlace", QStringLiteral("..."));
    auto* placeRow = new QHBoxLayout();
    placeRow->addWidget(edtPlace, 1);
    placeRow->addWidget(Sbtn_edtPlace);
    grid->addLayout(placeRow, row++, 1);

    caption(QStringLiteral("相关内部人员："));
    edtExecer = new QLineEdit(this);
    edtExecer->setObjectName(QStringLiteral("edtExecer"));
    edtExecer->setReadOnly(true);
    btnExecer = editCancButton(this, "btnExecer", QStringLiteral("..."));
    auto* execerRow = new QHBoxLayout();
    execerRow->addWidget(edtExecer, 1);
    execerRow->addWidget(btnExecer);
    grid->addLayout(execerRow, row++, 1);

    caption(QStringLiteral("内容："));
    memCont = new QTextEdit(this);
    memCont->setObjectName(QStringLiteral("memCont"));
    memCont->setAcceptRichText(false);
    grid->addWidget(memCont, row++, 1);

    auto* signLabel = new EditCancSignLabel(this);
    signLabel->clicked = [this] { stepSign(1); };
    imgSign = signLabel;
    imgSign->setObjectName(QStringLiteral("imgSign"));
    imgSign->setFixedSize(36, 36);
    SpeedButton8 = editCancButton(this, "SpeedButton8", QStringLiteral("◀"));
    SpeedButton9 = editCancButton(this, "SpeedButton9", QStringLiteral("▶"));
    lblCreater = new QLabel(this);
    lblCreater->setObjectName(QStringLiteral("lblCreater"));
    CHB_shabitus = new QCheckBox(QStringLiteral("结束安排"), this);
    CHB_shabitus->setObjectName(QStringLiteral("CHB_shabitus"));
    auto* signRow = new QHBoxLayout();
    signRow->addWidget(SpeedButton8);
    signRow->addWidget(imgSign);
    signRow->addWidget(SpeedButton9);
    signRow->addSpacing(16);
    signRow->addWidget(new QLabel(QStringLiteral("创建人："), this));
    signRow->addWidget(lblCreater);
    signRow->addStretch(1);
    signRow->addWidget(CHB_shabitus);
    grid->addLayout(signRow, row++, 1);

    btnOK = new QPushButton(QStringLiteral("保存并关闭"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("关闭不保存"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid, 1);
    outer->addLayout(buttons);
    resize(520, 420);

    connect(rbSigle, &QRadioButton::clicked, this, &TfrmEditCanc::rbSigleClick);
    connect(rbMulti, &QRadioButton::clicked, this, &TfrmEditCanc::rbMultiClick);
    connect(dtpDate, &QDateEdit::dateChanged, this, [this](QDate day) {
        if (!rbMulti->isChecked()) {
            const QSignalBlocker block(dtpTime);
            dtpTime->setDate(day);
        }
        dtpTimeChange();
    });
    connect(dtpTime, &QDateTimeEdit::dateTimeChanged, this, &TfrmEditCanc::dtpTimeChange);
    connect(seDays, &QSpinBox::valueChanged, this, &TfrmEditCanc::seDaysChange);
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { stepSign(-1); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { stepSign(1); });
    connect(btnExecer, &QToolButton::clicked, this, &TfrmEditCanc::edtExecerButtonClick);
    const auto editList = [this](QToolButton* button, QComboBox* combo, int type) {
        connect(button, &QToolButton::clicked, this, [this, combo, type] {
            QString code;
            m_dm.dmNormal().FillBaseInfoCombo(*combo, ModuleCode, type, 2, false, code);
        });
    };
    editList(SBtn_edtTitle, edtTitle, SubjectListType);
    editList(Sbtn_edtPlace, edtPlace, PlaceListType);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmEditCanc::FormShow() {
    if (m_new) {
        setWindowTitle(QStringLiteral("新建日程安排"));
        return true;
    }
    setWindowTitle(QStringLiteral("修改日程安排"));
    ui::BusyCursor busy;
    std::optional<CalendarEntryRecord> stored;
    try {
        stored = loadCalendarEntry(m_dm.dmNormal().pool(), m_stored.id);
    } catch (const WireError& e) {
        QueryFailure::show(e, nullptr, this);
        return false;
    }
    if (!stored) return false;
    m_stored = *stored;
    m_loaded = true;
    edtTitle->setCurrentText(m_stored.subject);
    edtPlace->setCurrentText(m_stored.place);
    memCont->setPlainText(m_stored.content);
    lblCreater->setText(m_stored.creator);
    edtExecer->setText(m_stored.participants);
    CHB_shabitus->setChecked(m_stored.ended);
    m_sign = m_stored.sign;
    drawSign();
    const bool multi = m_stored.multiDay();
    (multi ? rbMulti : rbSigle)->setChecked(true);
    setMultiDay(multi);
    dtpDate->setDate(m_stored.exec.date());
    if (multi) {
        if (m_stored.type >= 0 && m_stored.type < cbType->count()) cbType->setCurrentIndex(m_stored.type);
        dtpTime->setDateTime(QDateTime(m_stored.lastDay, QTime(0, 0)));
    } else {
        dtpTime->setDateTime(m_stored.exec);
    }
    dtpTimeChange();
    return true;
}

void TfrmEditCanc::setMultiDay(bool multi) {
    dtpTime->setDisplayFormat(multi ? EditCancDayFormat : EditCancTimeFormat);
    // A format without a date pins the picker's date range to its day; the last day must move.
    dtpTime->clearMinimumDateTime();
    dtpTime->clearMaximumDateTime();
    dtpTime->setCalendarPopup(multi);
    seDays->setVisible(multi);
    cbType->setVisible(multi);
}

void TfrmEditCanc::rbSigleClick() {
    setMultiDay(false);
    const QSignalBlocker block(dtpTime);
    dtpTime->setDate(dtpDate->date());
}

void TfrmEditCanc::rbMultiClick() {
    setMultiDay(true);
    if (dtpTime->date() < dtpDate->date()) dtpTime->setDate(dtpDate->date());
    dtpTimeChange();
}

void TfrmEditCanc::dtpTimeChange() {
    // The count follows quietly: set back through seDaysChange it would move a last day before
    // the first onto the first, and the save must refuse that one instead.
    const QSignalBlocker block(seDays);
    seDays->setValue(int(dtpDate->date().daysTo(dtpTime->date())) + 1);
}

void TfrmEditCanc::seDaysChange() {
    if (!rbMulti->isChecked()) return;
    dtpTime->setDate(dtpDate->date().addDays(seDays->value() - 1));
}

void TfrmEditCanc::stepSign(int delta) {
    m_sign = (m_sign + delta + Signs) % Signs;
    drawSign();
}

void TfrmEditCanc::drawSign() {
    TdmNormal::DrawImageListIcon(*imgSign, m_sign + 7, false);
}

void TfrmEditCanc::edtExecerButtonClick() {
    QString names;
    m_dm.dmNormal().SelectLoginUsers(edtExecer->text(), 0, -100, QString(), names, this);
    edtExecer->setText(names);
}

CalendarEntryRecord TfrmEditCanc::record() const {
    CalendarEntryRecord e = m_stored;
    e.subject = edtTitle->currentText().trimmed();
    // An arrangement is whole days: the last-day picker shows no time, so it starts at midnight.
    e.exec = QDateTime(dtpDate->date(), rbMulti->isChecked() ? QTime(0, 0) : dtpTime->time());
    e.type = rbMulti->isChecked() ? std::max(0, cbType->currentIndex()) : SingleDayType;
    e.lastDay = e.multiDay() ? dtpTime->date() : dtpDate->date();
    e.sign = m_sign;
    e.place = edtPlace->currentText();
    e.content = memCont->toPlainText();
    e.participants = edtExecer->text();
    e.ended = CHB_shabitus->isChecked();
    return e;
}

bool TfrmEditCanc::btnOKClick() {
    if (!ui::DateTyping::finish(*this)) return false;
    CalendarEntryRecord e = record();
    if (const ui::MessageText* refusal = calendarEntryRefusal(e)) {
        ui::Dialogs::show(this, *refusal);
        return false;
    }
    if (!m_new && !m_loaded) return false;
    CalendarEntrySave saved = CalendarEntrySave::Saved;
    try {
        saved = saveCalendarEntry(m_save, e, m_new);
    } catch (const WireError& error) {
        QueryFailure::show(error, nullptr, this);
        return false;
    }
    if (saved == CalendarEntrySave::NoCounter) {
        ui::Dialogs::show(this, reminders::msg::CalendarNoCounter);
        return false;
    }
    // The press whose answer was lost stored the entry: it is the one the day shows now.
    if (saved == CalendarEntrySave::SavedEarlier) ui::Dialogs::show(this, client::msg::EarlierBatchStored);
    m_stored.id = e.id;
    accept();
    return true;
}

bool editCalendarEntry(TDM& dm, const CalendarEntryOpen& open, QWidget* parent) {
    TfrmEditCanc editor(dm, open, parent);
    if (!editor.FormShow()) return false;
    return editor.exec() == QDialog::Accepted;
}

}  // namespace reminders
