// The print-settings dialog (caption "打印设置"): how many lines a document's product list prints
// with at least ("0" to "10" and "12"), kept in the user's settings and in PrintSetting. Saving
// leaves the dialog open. A stored value that is not one of the choices shows the first.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class UserSettings;

namespace client {

class TFmMyPrintSet : public QDialog {
    Q_OBJECT
public:
    // page: the page to show. printSetting: the run-wide value a save updates.
    TFmMyPrintSet(UserSettings& settings, int& printSetting, int page = 0, QWidget* parent = nullptr);

    QTabWidget* Pctrl_Main;
    QLabel* Lbl_SaleBillInfo;
    QComboBox* CBB_SaleBill_PritCount;
    QPushButton* Sbtn_SaveSet;

public Q_SLOTS:
    void Sbtn_SaveSetClick();

private:
    void FormShow(int page);

    UserSettings& m_settings;
    int& m_printSetting;
};

}  // namespace client
