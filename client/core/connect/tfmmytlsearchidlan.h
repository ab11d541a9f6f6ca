// The LAN server search window: finds the computers of the local network that listen on the
// client's chat port, and lets the user take one's address.
//
// A fast search sweeps the range with name-service requests (TComread) and then probes the chat port
// of the machines that answered; a deep search probes every address of its range. Probes run one host
// at a time (TScanHostThread) under a 125 ms host loop driven by a timer on the window's thread, so the
// window stays responsive without a nested event loop. A row of Lv_mian is a server computer when its
// column 0 carries IsServerRole. When nothing is found and the server program sits beside the client,
// the window offers to start it and then gives "127.0.0.1".
//
// Where the search may look and how it starts programs comes from LanSearchOptions; a range that a
// test run may not reach is refused before anything is sent.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <memory>

#include "connect/lansearchoptions.h"
#include "connect/lansearchrange.h"
#include "connect/ttgroupnet.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QFrame;
class TComread;
class TScanHostThread;

class TFmMytlSearchIDLan : public QDialog {
    Q_OBJECT
public:
    static constexpr int IsServerRole = Qt::UserRole + 1;
    static constexpr int HostLoopMs = 125;

    explicit TFmMytlSearchIDLan(const LanSearchOptions& options, QWidget* parent = nullptr);
    ~TFmMytlSearchIDLan() override;

    // The chat port to test, as the settings dialog's field holds it.
    void setPort(const QString& chatPort);

    // The ranges in force once shown; valid only when rangeAccepted().
    const LanSearchRange& sweepRange() const { return m_sweep; }
    const LanSearchRange& deepRange() const { return m_deep; }
    bool rangeAccepted() const { return m_rangeOk; }
    // Both searches are idle (none started, or the last one evaluated).
    bool isIdle() const;

    QPushButton* Btn_Exit;
    QPushButton* SBtnScanNetIP;
    QPushButton* ScanBtn;
    QPushButton* StopBtn;
    QPushButton* Btn_Help;
    QPushButton* Sbtn_OkSerIP;
    QPushButton* Sbtn_testServer;  // hidden: "列表中检索服务端"
    QLabel* Lbl_Range;
    QLabel* Lbl_MyIP;
    QLabel* Lbl_ProcessHit;
    QLabel* Lbl_ProcessHit_Sear;
    QLabel* Lbl_SerIpTit;
    QLabel* Lbl_fireWallhti;
    QLabel* Lbl_Linkserhit;
    QLabel* IPLabel;
    QLineEdit* Edit_SerIp;
    QProgressBar* ProgressBar;
    QTreeWidget* Lv_mian;

    // The hidden panel: ranges, waits, the machines' name table, the port list and the figures.
    QFrame* Pnl_Hidden;
    QLineEdit* Edt_SweepFrom;
    QLineEdit* Edt_SweepTo;
    QLineEdit* Edt_DeepFrom;
    QLineEdit* Edt_DeepTo;
    QSpinBox* SEdDelay;
    QSpinBox* TimeOutEdit;
    QTableWidget* SG_Machines;
    QListWidget* LB_Ports;
    QLabel* Lbl_CurrentIP;
    QLabel* Lbl_Count;
    QLabel* Lbl_Start;
    QLabel* Lbl_End;
    QLabel* Lbl_Used;

Q_SIGNALS:
    // A search ended: its result is evaluated and shown (or the range was refused).
    void searchFinished();

public Q_SLOTS:
    void SBtnScanNetIPClick();
    void ScanBtnClick();
    void StopBtnClick();
    void Sbtn_testServerClick();
    void Sbtn_OkSerIPClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Mode { Check, Deep };

    void FormShow();
    bool setUpRanges();
    void machineAnswered(const TTGroupNet& machine);
    void sweepFinished();
    void Lv_mianClick(QTreeWidgetItem* item);
    void startHostLoop(Mode mode, const QList<quint32>& hosts);
    void hostLoopTick();
    void hostLoopStep();
    void hostLoopDone();
    void recordHost(const TScanHostThread& probe);
    void evaluate(Mode mode);
    bool offerServerBeside();
    QList<quint16> checkedPorts() const;
    int serverRows() const;
    void markServer(QTreeWidgetItem* item, const QString& text);
    void setStatus(const QString& text);
    void setFoundVisible(bool visible);
    void stopAll();

    LanSearchOptions m_options;
    LanSearchRange m_sweep;
    LanSearchRange m_deep;
    bool m_rangeOk = false;
    bool m_shown = false;
    bool m_closing = false;

    QList<TTGroupNet> m_found;
    std::unique_ptr<TComread> m_sweepThread;
    QElapsedTimer m_sweepClock;
    qint64 m_sweepStartTick = 0;

    Mode m_mode = Mode::Check;
    bool m_idle = true;
    QList<quint32> m_hosts;
    QList<quint16> m_ports;
    int m_nextHost = 0;
    int m_marks = 0;
    QTimer m_loopTimer;
    std::unique_ptr<TScanHostThread> m_hostProbe;
};
