// TFmEditlwhprochang "编辑产品调拨": the product transfer record (module 6098, table tlwhprochang,
// numbers "DB-"), a member of the record-form base. A transfer moves one product row with its whole
// stock to another warehouse by relabelling the row (producttransfer.h) and keeps a record of it.
//
// The product is picked from the product rows (the record picker over 7003); the picked row's
// values come from the picker's column list, so a name holding "," stays whole. The destination is
// only picked, from the warehouse categories (the hidden list Edt_swhnow2, its code in the hidden
// label Lbl_sSortNo2); its field is read-only, so no typed name can go with a stale code.
//
// A new transfer's save writes the record and the move in one batch. It is refused, before anything
// is written, without a picked row (a cancelled picker leaves the texts but no row) and when the
// destination already holds a row of the product's number. The move is guarded on the row still
// standing where it was read and on the destination still holding no such row, so a change made by
// another client meanwhile fails the whole save and leaves neither the record nor the move. A
// transfer is written once: after its save, and whenever a stored one opens, "保存" is disabled. An
// emptied number becomes the record's id.
#pragma once

#include "record/recordform.h"

class CategoryCombo;
class QLabel;
class QPushButton;

class TFmEditlwhprochang : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6098;

    TFmEditlwhprochang(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // The picked product row; -1 none.
    qint64 ProductRowId = -1;
    QLabel* Lbl_sSortNo2;
    CategoryCombo* Edt_swhnow2;
    QPushButton *SBtn_SName, *SBtn_swhnow, *SBtn_sEmGetMoney;

public Q_SLOTS:
    void SBtn_SNameClick();
    void SBtn_swhnowClick();
    void SBtn_sEmGetMoneyClick();

protected:
    void showEvent(QShowEvent* event) override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    void afterSave() override;

private:
    void destinationChanged();

    bool m_destinationsFilled = false;
    // What the save read of the picked row: its number and where it stands.
    QString m_rowNumber, m_rowWarehouse;
};
