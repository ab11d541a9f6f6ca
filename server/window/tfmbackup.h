// The database tools window ("数据库工具"), placed without border in the server window's page
// "数据备份恢复": manual backup, the automatic backup's settings, restore and compaction.
//
// Restore and compaction are offered only after a backup made from their own page succeeded (or,
// for restore, the user ticks that they know what they do). Every interactive step stops the
// services and starts them again afterwards; the copy itself runs on a worker thread while the
// window waits, so it stays painted. The file dialogs can be replaced (tests).
#pragma once

#include <QWidget>
#include <functional>

#include "databasetools.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class ServerHost;

class TFmBackup : public QWidget {
    Q_OBJECT
public:
    // A save dialog: (folder, proposed file, filter) → the chosen file or empty.
    using SaveChooser = std::function<QString(QWidget*, const QString& proposed, const QString& filter)>;
    // An open dialog: (folder, filter) → the chosen file or empty.
    using OpenChooser = std::function<QString(QWidget*, const QString& folder, const QString& filter)>;

    explicit TFmBackup(ServerHost& host, QWidget* parent = nullptr);

    void setSaveChooser(SaveChooser c) { m_chooseSave = std::move(c); }
    void setOpenChooser(OpenChooser c) { m_chooseOpen = std::move(c); }
    // Back to the first page (each later choice of the host page).
    void showFirstPage();

    // The manual backup through the save dialog; true when a copy was written.
    bool BackupDatabase();
    bool RestoreDatabase();
    bool CompactDatabase();

    QTabWidget* PCtrl_Backup;
    QPushButton* BBT_Backup;
    QCheckBox* Chb_CanAutoBak;
    QCheckBox* CHb_Monday;
    QCheckBox* CHb_Tuesday;
    QCheckBox* CHb_Wednesday;
    QCheckBox* ChB_Thursday;
    QCheckBox* CHb_Friday;
    QCheckBox* CHB_Saturday;
    QCheckBox* CHB_Sunday;
    QRadioButton* RBtn_SerFisrtRun;
    QRadioButton* Rbtn_ByTime;
    QTimeEdit* DTE_AutoBakTime;
    QPushButton* SBtn_SaveAbkSet;
    QLabel* Lbl_AutoDb;
    QPushButton* BBT_Backup_3;
    QPushButton* BBT_Restore;
    QCheckBox* BBT_SipBackup_ToRestore;
    QPushButton* BBT_Backup_2;
    QPushButton* BBT_Repaire;

    QCheckBox* weekdayBox(int day) const;

public Q_SLOTS:
    void BBT_BackupClick();
    void BBT_Backup_3Click();
    void BBT_Backup_2Click();
    void BBT_RestoreClick();
    void BBT_RepaireClick();
    void SBtn_SaveAbkSetClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    // Stops the services, runs step, starts them again.
    template <typename Fn>
    auto withServicesStopped(Fn step);
    QString runCopy(const QString& source, const QString& target);
    void updateRestoreButton();

    ServerHost& m_host;
    DatabaseTools m_tools;
    SaveChooser m_chooseSave;
    OpenChooser m_chooseOpen;
    bool m_restoreBackedUp = false;
};
