#include "treminddsgnform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimeEdit>
#include <QTimer>

#include "alarmmessages.h"
#include "datetyping.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/clientbatch.h"
#include "query/clientcoremessages.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "tfmmytimeremind.h"
#include "timedreminders.h"

namespace reminders {

namespace {

template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace

TRemindDsgnForm::TRemindDsgnForm(TDM& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_save(dm.dmNormal().pool(), {.table = "Remind", .idColumn = "RemindID", .counter = ReminderCounter}) {
    setObjectName(QStringLiteral("RemindDsgnForm"));
    setWindowTitle(QStringLiteral("我的定时提醒"));

    memRemindContent = named(new QPlainTextEdit(this), "memRemindContent");
    memRemindContent->setTabChangesFocus(true);
    const QDateTime now = m_dm.helpers().now();
    dtpRemindDate = named(new QDateEdit(now.date(), this), "dtpRemindDate");
    dtpRemindDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpRemindDate->setCalendarPopup(true);
    ui::DateTyping::install(*dtpRemindDate);
    dtpRemindTime = named(new QTimeEdit(now.time(), this), "dtpRemindTime");
    dtpRemindTime->setDisplayFormat(QStringLiteral("hh:mm"));
    rbFixRemind = named(new QRadioButton(QStringLiteral("固定："), this), "rbFixRemind");
    cbRemindType = named(new QComboBox(this), "cbRemindType");
    cbRemindType->addItems(periodNames());
    rbCustomRemind = named(new QRadioButton(QStringLiteral("自定义："), this), "rbCustomRemind");
    edtDays = named(new QLineEdit(QStringLiteral("20"), this), "edtDays");
    edtDays->setMaxLength(5);
    edtDays->setFixedWidth(60);
    cbPlaySound = named(new QCheckBox(QStringLiteral("播放声音："), this), "cbPlaySound");
    SBtn_Save = named(new QPushButton(QStringLiteral("确定"), this), "SBtn_Save");
    SBtn_Close = named(new QPushButton(QStringLiteral("取消"), this), "SBtn_Close");
    Lbl_ID = named(new QLabel(this), "Lbl_ID");
    Lbl_ID->setProperty("Tag", 0);
    Lbl_ID->hide();

    auto* hidden = new QWidget(this);
    hidden->hide();
    rbMusic = named(new QRadioButton(QStringLiteral("音乐"), hidden), "rbMusic");
    edtMusicFile = named(new QLineEdit(hidden), "edtMusicFile");
    rbSpeaker = named(new QRadioButton(QStringLiteral("PC喇叭"), hidden), "rbSpeaker");
    cbSpeakerType = named(new QComboBox(hidden), "cbSpeakerType");
    for (int i = 1; i <= 12; ++i) cbSpeakerType->addItem(QStringLiteral("声音%1").arg(i));
    auto* repeat = new QButtonGroup(this);
    repeat->addButton(rbFixRemind);
    repeat->addButton(rbCustomRemind);
    auto* sound = new QButtonGroup(this);
    sound->addButton(rbMusic);
    sound->addButton(rbSpeaker);
    rbFixRemind->setChecked(true);
    rbSpeaker->setChecked(true);
    applyRadios();

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("提醒内容(40字)"), this), 0, 0, 1, 4);
    grid->addWidget(memRemindContent, 1, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("提醒日期："), this), 2, 0);
    grid->addWidget(dtpRemindDate, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("提醒时间："), this), 2, 2);
    grid->addWidget(dtpRemindTime, 2, 3);
    grid->addWidget(rbFixRemind, 3, 0);
    grid->addWidget(cbRemindType, 3, 1);
    auto* days = new QHBoxLayout();
    days->addWidget(edtDays);
    days->addWidget(new QLabel(QStringLiteral("天一次"), this));
    days->addStretch(1);
    grid->addWidget(rbCustomRemind, 3, 2);
    grid->addLayout(days, 3, 3);
    grid->addWidget(cbPlaySound, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(SBtn_Save);
    buttons->addWidget(SBtn_Close);
    grid->addLayout(buttons, 5, 0, 1, 4);
    grid->addWidget(Lbl_ID, 6, 0);
    memRemindContent->setFixedHeight(80);

    connect(rbFixRemind, &QRadioButton::toggled, this, [this] { applyRadios(); });
    connect(rbMusic, &QRadioButton::toggled, this, [this] { applyRadios(); });
    connect(edtDays, &QLineEdit::editingFinished, this, [this] {
        // Focus also leaves the field when the dialog closes: only a field the user leaves counts.
        if (isVisible() && edtDays->isEnabled()) edtDaysExit();
    });
    connect(cbPlaySound, &QCheckBox::toggled, this, [this](bool on) {
        m_dm.WriteRegString(QLatin1String(RingSetting), on ? QStringLiteral("1") : QStringLiteral("0"));
        if (on) m_dm.dmNormal().PlayMessageSound(QStringLiteral("ring"), 0);
    });
    connect(SBtn_Save, &QPushButton::clicked, this, [this] { SBtn_SaveClick(); });
    connect(SBtn_Close, &QPushButton::clicked, this, &QDialog::reject);

    resize(460, 260);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

int TRemindDsgnForm::reminderId() const {
    return Lbl_ID->property("Tag").toInt();
}

void TRemindDsgnForm::setReminderId(int id) {
    Lbl_ID->setProperty("Tag", id);
}

qint64 TRemindDsgnForm::resultId() const {
    return result() == QDialog::Accepted ? reminderId() : -1;
}

void TRemindDsgnForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TRemindDsgnForm::FormShow() {
    if (m_shown) return;
    m_shown = true;
    if (reminderId() > 0) LoadReminder();
    if (m_dm.ReadRegString(QLatin1String(RingSetting)) == QLatin1String("1")) {
        // Ticking it rings once, as a tick by hand does.
        if (cbPlaySound->isChecked())
            m_dm.dmNormal().PlayMessageSound(QStringLiteral("ring"), 0);
        else
            cbPlaySound->setChecked(true);
    }
}

void TRemindDsgnForm::applyRadios() {
    cbRemindType->setEnabled(rbFixRemind->isChecked());
    edtDays->setEnabled(rbCustomRemind->isChecked());
    edtMusicFile->setEnabled(rbMusic->isChecked());
    cbSpeakerType->setEnabled(rbSpeaker->isChecked());
}

bool TRemindDsgnForm::LoadReminder() {
    TClientQuery& q = m_dm.dmNormal().cltQuery1;
    q.Close();
    q.SQL = QStringLiteral(
        "select RemindDate,RemindTime,RecycRemindType,RecycRemind,RemindEvent,RemindFile,RemindContent "
        "from Remind where RemindID=:aRemindID and UserID=:aUserID");
    q.param(u"aRemindID") = reminderId();
    q.param(u"aUserID") = m_dm.CurrentUserId;
    if (!q.tryOpen(reminders::msg::ReminderLoadFailed, this)) return false;
    if (q.Eof()) {
        q.Close();
        return true;
    }
    dtpRemindDate->setDate(MinuteToDate(int(q.field(u"RemindDate").asInteger())));
    // A stored 0 is midnight: it loads as 00:00, so saving unchanged keeps it.
    dtpRemindTime->setTime(MinuteToTime(int(q.field(u"RemindTime").asInteger())));
    const int value = int(q.field(u"RecycRemind").asInteger());
    if (q.field(u"RecycRemindType").asInteger() == 1) {
        rbCustomRemind->setChecked(true);
        edtDays->setText(QString::number(value));
    } else {
        rbFixRemind->setChecked(true);
        if (value >= 0 && value < cbRemindType->count()) cbRemindType->setCurrentIndex(value);
    }
    memRemindContent->setPlainText(q.field(u"RemindContent").asString());
    const QString file = q.field(u"RemindFile").asString();
    if (q.field(u"RemindEvent").asInteger() < 9) {
        rbMusic->setChecked(true);
        edtMusicFile->setText(file);
    } else {
        rbSpeaker->setChecked(true);
        bool ok = false;
        const int preset = file.toInt(&ok);
        if (ok && preset >= 0 && preset < cbSpeakerType->count()) cbSpeakerType->setCurrentIndex(preset);
    }
    q.Close();
    return true;
}

int TRemindDsgnForm::customDays() const {
    bool ok = false;
    const int days = edtDays->text().trimmed().toInt(&ok);
    return ok && days >= 1 ? days : 0;
}

void TRemindDsgnForm::edtDaysExit() {
    if (customDays() > 0) return;
    // The box's message takes the focus: put the field right first, so it does not fire again.
    edtDays->setText(QStringLiteral("1"));
    ui::Dialogs::show(this, reminders::msg::ReminderDaysBelowOne);
}

bool TRemindDsgnForm::SBtn_SaveClick() {
    if (!ui::DateTyping::finish(*this)) return false;
    if (memRemindContent->toPlainText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, reminders::msg::ReminderNeedContent);
        return false;
    }
    // The due rule divides by the day count: below 1 it never reaches the database.
    if (rbCustomRemind->isChecked() && customDays() == 0) {
        edtDaysExit();
        return false;
    }
    if (!SaveReminder()) return false;
    accept();
    return true;
}

bool TRemindDsgnForm::SaveReminder() {
    const bool custom = rbCustomRemind->isChecked();
    int soundKind = SoundSpeaker;
    QString soundFile;
    if (rbMusic->isChecked()) {
        soundKind = SoundMusic;
        soundFile = edtMusicFile->text();
    } else {
        soundFile =
            cbPlaySound->isChecked() ? QString::number(cbSpeakerType->currentIndex()) : QStringLiteral("-1");
    }
    const int shown = reminderId();
    EntrySave::Outcome outcome;
    const bool saved = QueryFailure::guard(
        [&] {
            outcome = m_save.save(shown, QString(), [&](ClientBatch& batch, const EntrySave::Entry& entry) {
                ClientParams& p =
                    entry.inserting
                        ? batch.add(QStringLiteral(
                              "Insert into Remind (UserID,RemindDate,RemindTime,RecycRemindType, "
                              "RecycRemind,RemindEvent,RemindFile,RemindContent,RemindID )  Values "
                              "(:aUserID,:aRemindDate,:aRemindTime,:aRecycRemindType,:aRecycRemind,"
                              ":aRemindEvent,:aRemindFile,:aRemindContent,:aRemindID)"))
                        : batch.add(QStringLiteral(
                                        "Update Remind set RemindDate=:aRemindDate, RemindTime=:aRemindTime, "
                                        "RecycRemindType=:aRecycRemindType, RecycRemind=:aRecycRemind, "
                                        "RemindEvent=:aRemindEvent, RemindFile=:aRemindFile, "
                                        "RemindContent=:aRemindContent where RemindID=:aRemindID and "
                                        "UserID=:aUserID"),
                                    ClientBatch::MustChangeRow);
                p[u"aUserID"] = m_dm.CurrentUserId;
                p[u"aRemindDate"] = MinuteNumber(dtpRemindDate->date(), QTime());
                p[u"aRemindTime"] = MinuteNumber(QDate(), dtpRemindTime->time());
                p[u"aRecycRemindType"] = custom ? 1 : 0;
                p[u"aRecycRemind"] = custom ? customDays() : cbRemindType->currentIndex();
                p[u"aRemindEvent"] = soundKind;
                p[u"aRemindFile"] = soundFile;
                p[u"aRemindContent"] = memRemindContent->toPlainText();
                p[u"aRemindID"] = entry.id;
            });
        },
        nullptr, this);
    if (!saved) return false;
    if (outcome.result == EntrySave::Result::NoCounter) {
        ui::Dialogs::show(this, reminders::msg::ReminderNoCounter);
        return false;
    }
    // The press whose answer was lost stored the reminder: it rings once, as stored.
    if (outcome.result == EntrySave::Result::SavedEarlier)
        ui::Dialogs::show(this, client::msg::EarlierBatchStored);
    const int id = int(outcome.entry.id);
    setReminderId(id);
    if (TFmMyTimeRemind* clock = TFmMyTimeRemind::of(m_dm)) clock->reloadDueList();
    return true;
}

QWidget* makeReminderEditor(TDM& dm, const ModuleContext& context) {
    auto* editor = new TRemindDsgnForm(dm);
    if (!context.text.isEmpty()) editor->memRemindContent->setPlainText(context.text);
    if (context.date.isValid()) editor->dtpRemindDate->setDate(context.date);
    if (context.time.isValid()) editor->dtpRemindTime->setTime(context.time);
    editor->setReminderId(context.toolRecordId);
    return editor;
}

}  // namespace reminders
