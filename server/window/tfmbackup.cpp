#include "window/tfmbackup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDebug>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "backupschedule.h"
#include "serverhost.h"
#include "servermessages.h"
#include "settingsfile.h"
#include "settingskeys.h"

namespace {

const QString Filter = QStringLiteral("*.db");

QLabel* note(QWidget* parent, const char* text, int x, int y, int w, int h = 20) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(x, y, w, h);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, int x, int y, int w = 150) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, w, 30);
    return b;
}

QCheckBox* check(QWidget* parent, const char* name, const char* text, int x, int y, int w = 80) {
    auto* c = new QCheckBox(QString::fromUtf8(text), parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(x, y, w, 22);
    return c;
}

// Shows the hourglass for its lifetime.
struct Hourglass {
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

TFmBackup::TFmBackup(ServerHost& host, QWidget* parent) : QWidget(parent), m_host(host), m_tools(host) {
    setObjectName(QStringLiteral("FmBackup"));
    setWindowTitle(QString::fromUtf8("数据库工具"));
    m_chooseSave = [](QWidget* parent, const QString& proposed, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, QString::fromUtf8("备份数据库"), proposed, filter,
                                            nullptr, QFileDialog::DontConfirmOverwrite);
    };
    m_chooseOpen = [](QWidget* parent, const QString& folder, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, QString::fromUtf8("恢复备份数据库"), folder, filter);
    };

    PCtrl_Backup = new QTabWidget(this);
    PCtrl_Backup->setObjectName(QStringLiteral("PCtrl_Backup"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PCtrl_Backup);

    auto* manual = new QWidget;
    BBT_Backup = button(manual, "BBT_Backup", "手动备份当前数据", 20, 20, 170);
    note(manual,
         "说明：本功能只备份数据库中的数据。\n附件等文件保存在【服务端】旁边的文件夹[qdmyfile]中，"
         "请另行复制该文件夹存档。",
         20, 70, 380, 80);
    PCtrl_Backup->addTab(manual, QString::fromUtf8("手动备份"));

    auto* automatic = new QWidget;
    Chb_CanAutoBak = check(automatic, "Chb_CanAutoBak", "启用自动备份设置", 12, 8, 200);
    CHb_Monday = check(automatic, "CHb_Monday", "星期一", 12, 36);
    CHb_Tuesday = check(automatic, "CHb_Tuesday", "星期二", 97, 36);
    CHb_Wednesday = check(automatic, "CHb_Wednesday", "星期三", 182, 36);
    ChB_Thursday = check(automatic, "ChB_Thursday", "星期四", 267, 36);
    CHb_Friday = check(automatic, "CHb_Friday", "星期五", 12, 62);
    CHB_Saturday = check(automatic, "CHB_Saturday", "星期六", 97, 62);
    CHB_Sunday = check(automatic, "CHB_Sunday", "星期天", 182, 62);
    RBtn_SerFisrtRun = new QRadioButton(QString::fromUtf8("服务端启动时备份"), automatic);
    RBtn_SerFisrtRun->setObjectName(QStringLiteral("RBtn_SerFisrtRun"));
    RBtn_SerFisrtRun->setGeometry(12, 94, 160, 22);
    RBtn_SerFisrtRun->setChecked(true);
    Rbtn_ByTime = new QRadioButton(QString::fromUtf8("自定义备份的时间"), automatic);
    Rbtn_ByTime->setObjectName(QStringLiteral("Rbtn_ByTime"));
    Rbtn_ByTime->setGeometry(12, 120, 160, 22);
    DTE_AutoBakTime = new QTimeEdit(QTime(12, 30), automatic);
    DTE_AutoBakTime->setObjectName(QStringLiteral("DTE_AutoBakTime"));
    DTE_AutoBakTime->setDisplayFormat(QStringLiteral("HH:mm"));
    DTE_AutoBakTime->setGeometry(176, 119, 80, 24);
    SBtn_SaveAbkSet = button(automatic, "SBtn_SaveAbkSet", "保存设置", 12, 152, 110);
    Lbl_AutoDb = note(automatic, "", 12, 190, 400, 40);
    Lbl_AutoDb->setObjectName(QStringLiteral("Lbl_AutoDb"));
    Lbl_AutoDb->setStyleSheet(QStringLiteral("color: #c00000;"));
    PCtrl_Backup->addTab(automatic, QString::fromUtf8("自动备份"));

    auto* restore = new QWidget;
    BBT_Backup_3 = button(restore, "BBT_Backup_3", "备份当前数据", 20, 20);
    BBT_Restore = button(restore, "BBT_Restore", "恢复历史备份", 200, 20);
    BBT_Restore->setEnabled(false);
    note(restore, "步骤：先备份当前数据 => 再恢复历史备份", 20, 70, 380);
    BBT_SipBackup_ToRestore =
        check(restore, "BBT_SipBackup_ToRestore", "我知道如何操作,我要直接开始恢复备份", 20, 110, 330);
    // A backup holds the data only; what the restore cannot bring back has to be said here as well.
    note(
        restore,
        "说明：本功能只恢复数据库中的数据，不恢复附件。\n附件等文件保存在【服务端】旁边的文件夹[qdmyfile]中，"
        "如需恢复，请另行复制该文件夹的存档。",
        20, 140, 380, 80)
        ->setObjectName(QStringLiteral("Lbl_RestoreNote"));
    PCtrl_Backup->addTab(restore, QString::fromUtf8("恢复数据"));

    auto* compact = new QWidget;
    BBT_Backup_2 = button(compact, "BBT_Backup_2", "备份当前数据", 20, 20);
    BBT_Repaire = button(compact, "BBT_Repaire", "整理压缩", 200, 20);
    BBT_Repaire->setEnabled(false);
    note(compact, "步骤：先备份当前数据 => 再整理压缩", 20, 70, 380);
    note(compact, "( 对数据库进行压缩整理,以提高效能)", 20, 94, 380);
    PCtrl_Backup->addTab(compact, QString::fromUtf8("整理压缩"));

    connect(BBT_Backup, &QPushButton::clicked, this, &TFmBackup::BBT_BackupClick);
    connect(BBT_Backup_3, &QPushButton::clicked, this, &TFmBackup::BBT_Backup_3Click);
    connect(BBT_Backup_2, &QPushButton::clicked, this, &TFmBackup::BBT_Backup_2Click);
    connect(BBT_Restore, &QPushButton::clicked, this, &TFmBackup::BBT_RestoreClick);
    connect(BBT_Repaire, &QPushButton::clicked, this, &TFmBackup::BBT_RepaireClick);
    connect(SBtn_SaveAbkSet, &QPushButton::clicked, this, &TFmBackup::SBtn_SaveAbkSetClick);
    connect(BBT_SipBackup_ToRestore, &QCheckBox::toggled, this, &TFmBackup::updateRestoreButton);

    BackupSchedule& schedule = m_host.backupSchedule();
    Lbl_AutoDb->setText(schedule.status());
    connect(&schedule, &BackupSchedule::statusChanged, Lbl_AutoDb, &QLabel::setText);
}

QCheckBox* TFmBackup::weekdayBox(int day) const {
    QCheckBox* const boxes[] = {CHb_Monday, CHb_Tuesday,  CHb_Wednesday, ChB_Thursday,
                                CHb_Friday, CHB_Saturday, CHB_Sunday};
    return day >= 1 && day <= 7 ? boxes[day - 1] : nullptr;
}

void TFmBackup::showFirstPage() {
    PCtrl_Backup->setCurrentIndex(0);
}

void TFmBackup::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TFmBackup::FormShow() {
    showFirstPage();
    m_tools.makeBackupFolder();
    SettingsFile file(m_host.config().dataFolder);
    if (!file.load()) {
        ui::Dialogs::show(this, server::msg::ToolsSettingsMissing);
        return;
    }
    const QString mode = file.value(settingkeys::AtbakdaCan.key(), QStringLiteral("0")).trimmed();
    if (mode == QLatin1String("0")) {
        Chb_CanAutoBak->setChecked(false);
    } else if (mode == QLatin1String("1")) {
        Chb_CanAutoBak->setChecked(true);
        RBtn_SerFisrtRun->setChecked(true);
    } else if (mode == QLatin1String("2")) {
        Chb_CanAutoBak->setChecked(true);
        Rbtn_ByTime->setChecked(true);
    }
    const BackupSettings s = BackupSettings::read(file);
    DTE_AutoBakTime->setTime(s.time);
    // Boxes are only ticked here, never cleared: what the user ticked since stays ticked.
    for (int day : s.weekdays) weekdayBox(day)->setChecked(true);
}

void TFmBackup::SBtn_SaveAbkSetClick() {
    BackupSettings s;
    s.mode = !Chb_CanAutoBak->isChecked()    ? BackupSettings::Off
             : RBtn_SerFisrtRun->isChecked() ? BackupSettings::AtStart
                                             : BackupSettings::AtTime;
    s.time = DTE_AutoBakTime->time();
    for (int day = 1; day <= 7; ++day)
        if (weekdayBox(day)->isChecked()) s.weekdays.insert(day);
    SettingsFile file(m_host.config().dataFolder);
    file.load();  // a missing file is made with these keys
    s.write(file);
    QString error;
    if (!file.save(&error)) return ui::Dialogs::show(this, server::msg::BackupSettingsWriteFailed, {error});
    ui::Dialogs::show(this, server::msg::BackupSettingsSaved);
}

template <typename Fn>
auto TFmBackup::withServicesStopped(Fn step) {
    m_host.beginMaintenance();
    const auto result = step();
    m_host.endMaintenance();
    return result;
}

QString TFmBackup::runCopy(const QString& source, const QString& target) {
    const Hourglass wait;
    setEnabled(false);
    QFutureWatcher<QString> watcher;
    QEventLoop loop;
    connect(&watcher, &QFutureWatcher<QString>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(
        QtConcurrent::run([source, target] { return DatabaseTools::copyDatabase(source, target); }));
    if (!watcher.isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    setEnabled(true);
    return watcher.result();
}

bool TFmBackup::BackupDatabase() {
    const QString source = m_tools.databasePath();
    m_tools.makeBackupFolder();
    QString target =
        m_chooseSave(this, m_tools.proposedBackupPath(QDateTime::currentDateTime()), Filter).trimmed();
    if (target.isEmpty()) {
        ui::Dialogs::show(this, server::msg::BackupCancelled);
        return false;
    }
    if (QFileInfo(target).suffix() != QLatin1String("db")) target += QStringLiteral(".db");
    const QFileInfo t(target);
    const QFileInfo s(source);
    if (t.absoluteFilePath() == s.absoluteFilePath() ||
        (t.exists() && t.canonicalFilePath() == s.canonicalFilePath())) {
        ui::Dialogs::show(this, server::msg::BackupOverDatabase);
        return false;
    }
    if (t.exists() && !ui::Dialogs::ask(this, server::msg::ConfirmOverwrite)) {
        ui::Dialogs::show(this, server::msg::BackupCancelled);
        return false;
    }
    const QString error = runCopy(source, target);
    if (!error.isEmpty()) {
        qWarning().noquote() << "backup failed:" << error;
        ui::Dialogs::show(this, server::msg::BackupFailed);
        return false;
    }
    ui::Dialogs::show(this, server::msg::BackupDone);
    return true;
}

void TFmBackup::BBT_BackupClick() {
    if (!ui::Dialogs::ask(this, server::msg::ConfirmBackup)) {
        ui::Dialogs::show(this, server::msg::BackupCancelled);
        return;
    }
    withServicesStopped([this] { return BackupDatabase(); });
}

void TFmBackup::BBT_Backup_3Click() {
    m_restoreBackedUp = false;
    updateRestoreButton();
    m_restoreBackedUp = withServicesStopped([this] { return BackupDatabase(); });
    updateRestoreButton();
}

void TFmBackup::BBT_Backup_2Click() {
    BBT_Repaire->setEnabled(false);
    BBT_Repaire->setEnabled(withServicesStopped([this] { return BackupDatabase(); }));
}

void TFmBackup::updateRestoreButton() {
    BBT_Restore->setEnabled(m_restoreBackedUp || BBT_SipBackup_ToRestore->isChecked());
}

bool TFmBackup::RestoreDatabase() {
    m_tools.makeBackupFolder();
    const QString file = m_chooseOpen(this, m_tools.backupFolder(), Filter);
    if (file.isEmpty()) return false;
    if (QStringLiteral(".") + QFileInfo(file).suffix().toUpper() != QLatin1String(".DB")) {
        ui::Dialogs::show(this, server::msg::NotOurDatabase);
        return false;
    }
    const DatabaseTools::RestoreOutcome out = withServicesStopped([&] {
        const Hourglass wait;
        m_host.backupSchedule().waitIdle();
        return m_tools.restore(file);
    });
    switch (out.result) {
        case DatabaseTools::RestoreResult::Restored:
            ui::Dialogs::show(this, server::msg::RestoreDone);
            return true;
        case DatabaseTools::RestoreResult::NotOurs:
            ui::Dialogs::show(this, server::msg::NotOurDatabase);
            break;
        case DatabaseTools::RestoreResult::Newer:
            ui::Dialogs::show(this, server::msg::NewerDatabase);
            break;
        case DatabaseTools::RestoreResult::Failed:
            ui::Dialogs::show(this, server::msg::RestoreFailed);
            break;
    }
    return false;
}

void TFmBackup::BBT_RestoreClick() {
    if (!ui::Dialogs::ask(this, server::msg::ConfirmRestore)) return;
    RestoreDatabase();
}

bool TFmBackup::CompactDatabase() {
    const DatabaseTools::CompactOutcome out = withServicesStopped([this] {
        const Hourglass wait;
        return m_tools.compact();
    });
    switch (out.result) {
        case DatabaseTools::CompactResult::Compacted:
            ui::Dialogs::show(this, server::msg::CompactDone);
            BBT_Repaire->setEnabled(false);
            return true;
        case DatabaseTools::CompactResult::InUse:
            ui::Dialogs::show(this, server::msg::DatabaseInUse);
            break;
        case DatabaseTools::CompactResult::Failed:
            ui::Dialogs::show(this, server::msg::CompactFailed);
            break;
    }
    return false;
}

void TFmBackup::BBT_RepaireClick() {
    if (!ui::Dialogs::ask(this, server::msg::ConfirmCompact)) return;
    CompactDatabase();
}
