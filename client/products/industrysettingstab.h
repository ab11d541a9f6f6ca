// IndustrySettingsTab: the product form's tab "行业设置" - the fourteen company-wide switches of
// the product attributes and line columns (productsettings.h), "保存设置" and "刷新设置".
//
// The tab works on the form it sits in (found by widget names: the attribute panels, their labels,
// the barcode and discount-price controls) and on the run's ProductLineSettings. Ticking takes effect
// on the form at once; ticking one of the six attributes (unless the boxes are muted, their "Tag"
// 1) asks for its title through TDM::AskCustomTitle, which stores the title itself. The changed mark
// is SBtn_SaveSetHY's "Tag": 1 changed (the settings window of mode 1 starts with it), 0 saved.
//
// A save writes every switch in one batch (all or nothing) and only then puts the boxes' values
// into ProductLineSettings, so the run never believes in settings the database did not take.
#pragma once

#include <functional>

#include <QWidget>
#include <array>

#include "productsettings.h"

class QCheckBox;
class QPushButton;
class TDM;

class IndustrySettingsTab : public QWidget {
    Q_OBJECT
public:
    // form: the product form whose panels the switches show and hide.
    IndustrySettingsTab(TDM& dm, QWidget& form, QWidget* parent);

    // The tab became the active page: the size-and-model panel ("规格") shows, and the boxes take the stored
    // switches and the run's attributes without asking for titles.
    void showPage();
    // "刷新设置": the eight plain switches read again from the catalogue, the six attributes (and
    // their captions) from the run's settings; the re-read switches go back into the run's settings.
    void SBtn_RefreshSetHYClick();
    // "保存设置": asks, then writes every switch in one batch; false when not asked to or failed.
    bool SBtn_SaveSetHYClick();

    int changeMark() const;
    void setChangeMark(int tag);
    // Something a save would store differs from what was read or saved last: a switch ticked or
    // cleared, an attribute's new title.
    bool hasChanges() const;
    // The form is a settings window: the record's panels and controls stay hidden whatever is ticked.
    void setPanelsKept(bool kept) { m_panelsKept = kept; }

    QCheckBox* box(size_t index) const { return m_boxes[index]; }
    // Called after a switch showed or hid the form's panels (the form rearranges what depends on them).
    std::function<void()> panelsShown;
    QPushButton *SBtn_SaveSetHY, *SBtn_RefreshSetHY;

private:
    void ticked(size_t index, bool on);
    void showPanels();
    void setMuted(bool muted);
    bool muted(size_t index) const;
    products::SwitchValues values() const;
    void fitHeight();
    // The switches as read or saved last, and whether a title was given since.
    products::SwitchValues m_kept{};
    bool m_titled = false;

    TDM& m_dm;
    QWidget& m_form;
    std::array<QCheckBox*, products::IndustrySwitchCount> m_boxes{};
    bool m_panelsKept = false;
};
