// The client's network-settings dialog: where the server is (an address in the company network, or
// a dynamic domain name from a branch office) and on which three ports, written to the client's
// Settings.ini.
//
// The dialog keeps its own copy of the file's lines from show to destroy, so keys it does not own
// survive a save. It closes with Accepted only after a successful save (saved() tells the same). The
// start-up probe opens it for one of two failures (OpenedBy) and it adjusts a few controls for that
// before it is shown. The LAN search it starts is a function given to it; by default the real search,
// looking where LanSearchOptions::fromEnvironment says.
//
// Setlink has a window of the same name; this one lives in the namespace client.
#pragma once

#include <QDialog>
#include <functional>

#include "settingsfile.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace client {

class TFmMainInISet : public QDialog {
    Q_OBJECT
public:
    // Who opened the dialog: the user, or the start-up probe after it failed by address or by domain.
    enum class OpenedBy { User, ProbeByAddress, ProbeByDomain };
    enum Tab { TabLink, TabPorts, TabHelp, TabGuide };

    // The LAN search: takes the chat port as typed, returns the chosen address or empty.
    using LanSearch = std::function<QString(const QString& chatPort, QWidget* parent)>;

    explicit TFmMainInISet(const QString& folder, OpenedBy openedBy = OpenedBy::User,
                           QWidget* parent = nullptr);

    void setLanSearch(LanSearch search) { m_search = std::move(search); }
    bool saved() const { return m_saved; }

    QPushButton* SBtn_Save;
    QPushButton* SBtn_Close;
    QTabWidget* PCtrl_Main;
    QRadioButton* Rbtn_Lan;
    QLabel* Lbl_IPSetInfo;
    QLineEdit* Edt_ServerIP;
    QPushButton* Sbtn_SearchMySerIp;
    QLabel* Image_LanIP;
    QLabel* Image_LanIP_None;
    QLabel* Lbl_SearchMySerIp;
    QPushButton* Sbtn_SearchMySerIp2;
    QPushButton* SBtn_Save2;
    QRadioButton* RBtn_Wan;
    QLabel* Lbl_SerUrlTit;
    QLabel* Img_SerUrlTit;
    QLineEdit* Edt_SerUrl;
    QLabel* Lbl_PortS;
    QLineEdit* Edt_WinSocketNo;
    QLabel* Lbl_PortC;
    QLineEdit* Edt_ChatSocketNo;
    QLabel* Lbl_PortH;
    QLineEdit* Edit_phonePort;
    QPushButton* Btn_Support;
    QRadioButton* Rbtn_Guid_lan;
    QRadioButton* Rbtn_Guid_wan;
    QPushButton* SBtn_HelpNext01;
    QLabel* Lbl_Help_first_workinfo;

public Q_SLOTS:
    void SBtn_SaveClick();
    void SearchMySerIpClick();
    void SBtn_HelpNext01Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLinkTab();
    QWidget* buildPortsTab();
    QWidget* buildHelpTab();
    QWidget* buildGuideTab();
    void applyProbeFailure(OpenedBy openedBy);
    void FormShow();
    void Rbtn_LanClick();
    void RBtn_WanClick();
    void Rbtn_GuidClick();
    void setDomainVisible(bool visible);
    void addressChanged();

    SettingsFile m_file;
    LanSearch m_search;
    bool m_shown = false;
    bool m_saved = false;
    // Edt_ServerIP's touched mark: an address field was entered.
    bool m_touched = false;
};

}  // namespace client
