// The server's port dialog: the three ports the server listens on, in the Settings.ini of its data
// folder.
//
// The address, the connection kind and the domain of the file are not the server's business: their
// controls exist, hidden, and carry the loaded values back unchanged, as every key the dialog does
// not own is kept. Without a settings file the hidden address is the loopback address, so the
// ports can still be saved. It closes with Accepted after a save; the caller restarts the services.
#pragma once

#include <QDialog>

#include "settingsfile.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace server {

class TFmMainInISet : public QDialog {
    Q_OBJECT
public:
    static constexpr int Width = 520;
    static constexpr int Height = 270;

    explicit TFmMainInISet(const QString& folder, QWidget* parent = nullptr);

    // The first IPv4 address of the network interfaces, or empty without a network.
    static QString firstAddress();

    QLabel* Lbl_Info;
    QLabel* Lbl_IPSetInfo;
    QLabel* Lbl_PortS;
    QLabel* Lbl_PortC;
    QLabel* Lbl_PortH;
    QLineEdit* Edt_WinSocketNo;
    QLineEdit* Edt_ChatSocketNo;
    QLineEdit* Edit_phonePort;
    QLineEdit* Edt_ServerIP;
    QRadioButton* Rbtn_Lan;
    QRadioButton* RBtn_Wan;
    QFrame* Pnl_ClietnSetH;
    QLineEdit* Edt_SerUrl;
    QLabel* Lbl_LinkSer;
    QLabel* Lbl_showHelp;
    QPushButton* SBtn_Save;
    QPushButton* SBtn_Close;

public Q_SLOTS:
    void SBtn_SaveClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    SettingsFile m_file;
    bool m_shown = false;
};

}  // namespace server
