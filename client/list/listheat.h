// The heat analysis panel of the customer and dealer lists (Pnl_CustAnasi): the day count and the
// cut-off both ways, the switch and the caption of the current analysis.
//
// The panel shows and edits the window's ListState (ListState::heat, heatCutoff); the condition
// itself is a piece of every list statement while the switch is on (liststatement.h). Switching
// never reloads. The caption names what the host says is selected; the panel reads no other
// region's widgets.
#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QToolButton;

namespace list {

struct ListState;

// What the heat panel needs of its window.
class ListHeatPanelHost {
public:
    virtual ~ListHeatPanelHost() = default;
    virtual ListState& listState() = 0;
    virtual QDate currentDay() const = 0;
    // The caption of the current selection (a node, a search, a topic value).
    virtual QString heatSelectionCaption() const = 0;
};

class ListHeatPanel : public QWidget {
    Q_OBJECT
public:
    ListHeatPanel(ListHeatPanelHost& host, const QString& moduleCaption, QWidget* parent = nullptr);

    // Shows the panel with the analysis on, or hides it with the analysis off.
    void toggle();
    // The cut-off from the day count; a count that is no whole number is refused with a message
    // and the cut-off and the last good count stay.
    void applyDayCount();
    // The day count from the cut-off.
    void applyCutoff();
    // The switch as it now stands (off clears the caption).
    void applySwitch();
    // "关闭": the analysis off, the panel hidden.
    void close();
    // The caption of the analysis about to load, while on.
    void updateCaption();

    QComboBox* CBB_DayCount;
    QDateEdit* DTP_dDate;
    QRadioButton* RBtn_Busin;
    QCheckBox* Chb_ON_RDFX;
    QLabel* LBl_HotAnsiInfo;
    QToolButton* SBtn_Rdfx;

private:
    ListHeatPanelHost& m_host;
    QString m_moduleCaption;
};

}  // namespace list
