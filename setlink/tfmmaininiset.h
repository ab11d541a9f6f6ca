// The settings program's one window: edits the server address, the three ports and the way the
// client reaches the server, in the Settings.ini of a folder (the program's own).
//
// The window keeps the file's lines for its whole life: keys it does not own are written back as they
// were read. Its outer height is 290 pixels, or 468 with the help text shown; the heights count a
// 28-pixel caption bar, so the widget's own (client) height is 28 less.
#pragma once

#include <QWidget>

#include "settingsfile.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QFrame;

namespace setlink {

class TFmMainInISet : public QWidget {
    Q_OBJECT
public:
    static constexpr int CaptionHeight = 28;
    static constexpr int CompactHeight = 290;
    static constexpr int HelpHeight = 468;

    // The height the window has, caption included.
    int outerHeight() const { return height() + CaptionHeight; }

    explicit TFmMainInISet(const QString& folder, QWidget* parent = nullptr);

    QLineEdit* Edt_ServerIP;
    QLineEdit* Edt_WinSocketNo;
    QLineEdit* Edt_ChatSocketNo;
    QLineEdit* Edit_phonePort;
    QRadioButton* Rbtn_Lan;
    QRadioButton* RBtn_Wan;
    QFrame* Pnl_ClietnSetH;
    QLineEdit* Edt_SerUrl;
    QLabel* Lbl_Info;
    QLabel* Lbl_ServerIP;
    QPushButton* SBtn_Save;
    QPushButton* SBtn_Close;
    QLabel* Lbl_showHelp;
    QLabel* Lbl_Help;

public Q_SLOTS:
    void SBtn_SaveClick();
    void Lbl_showHelpClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void updateDomainPanel();

    SettingsFile m_file;
    bool m_shown = false;
};

}  // namespace setlink
