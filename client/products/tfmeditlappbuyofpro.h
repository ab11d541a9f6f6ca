// TFmEditlappbuyofpro "编辑请购单": a purchase requisition (module 6096, tlappbuyofpro, numbers
// "QG-"), a member of the record-form base. A department (the record's category) asks for up to
// five items, rows A to E of free texts (name, 规格 (the item's size or model), unit, requested and approved
// quantity, date needed, purpose) helped by option lists, and an amount; the items are no product records and
// touch no stock.
//
// The 22 option lists (status 6663, subject 6661, and per row item 6424, 规格 6425, unit
// 6267, purpose 6662) load once per window: a new record loads them at once, a stored one shows its
// texts with empty lists until "载入选项". Loading keeps each box's text and lists every option
// once, however often it runs.
//
// The save's checks, ahead of the base's: the right (11 new, 12 stored), a department, an amount and
// quantities that read as numbers (an empty one is 0). The print is the panel with its title
// "请   购   单" on A4, without the page footer.
#pragma once

#include "record/recordform.h"

class QComboBox;
class QLabel;
class QPushButton;

class TFmEditlappbuyofpro : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6096;
    static constexpr int Rows = 5;

    TFmEditlappbuyofpro(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // Fills the 22 lists from the server without changing the text any box shows; each option once.
    void LoadOptionLists();
    bool optionListsLoaded() const { return m_listsLoaded; }

    QLabel* Lbl_Title;
    QPushButton* SBtn_LoadOption;
    // The column buttons: the option editors of items, 规格, units and purposes.
    QPushButton *SBtn_sPro, *SBtn_sPecif, *SBtn_sUnit, *SBtn_sPurp;

protected:
    void afterNew() override;
    bool beforeSave() override;

private:
    QComboBox* box(const QString& column) const;

    bool m_listsLoaded = false;
};
