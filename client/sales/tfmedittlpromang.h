// TFmEdittlpromang "促销活动": a promotion, a member of the record-form base over tlpromomang
// (module 6064, numbered "CX-" by the counter's preview, a cleared number becoming the id;
// categories of tree type 7306): an activity with method, place, theme, budget and actual cost,
// attached to one marketing plan or to none. Gifts and price lists name a promotion by its id.
//
// The plan link lives in PlanId (-1 none), written as iFk6041 beside the plan's name in
// CBB_sRemrkmiss. A promotion opened from a plan (the opener's 6041 link) starts linked to it and
// shows its name; a loaded one takes the stored link; "新增" starts an unlinked one. The plan picker
// offers every plan; a cancelled pick removes the link. A new promotion is "进行中" with costs 0.
// Prints the panel (right 14).
#pragma once

#include "marketingrecord.h"

class QComboBox;

class TFmEdittlpromang : public MarketingRecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6064, CategoryTypeId = 7306, PlanModule = 6041;
    // The option lists of the method, place, evaluation and theme.
    static constexpr int TypeList = 6516, PlaceList = 6521, EvaluationList = 6522, ThemeList = 6515;
    static constexpr int DepartmentList = 6047;

    TFmEdittlpromang(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // ---- Form state ----
    // The linked plan, -1 none.
    qint64 PlanId = -1;

    // ---- Operations ----
    // The name of plan id into CBB_sRemrkmiss; no row changes nothing, a failed read says so.
    void ShowLinkedPlan(qint64 id);
    // The plan picker: the chosen plan's name and id, or after a cancel no name and no link.
    void Sbtn_sRemrkmissClick();

    QComboBox* Cbb_sHabitus;
    QLineEdit* CBB_sRemrkmiss;
    QPushButton* Sbtn_sRemrkmiss;

protected:
    void showEvent(QShowEvent* event) override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeWrite() override;

private:
    void layOut();
    bool m_shownOnce = false;
};
