// TFmEditlchangpric "编辑产品调价": the price change of one product row (module 6085, tlchangpric,
// numbers "TJ-"), a member of the record-form base.
//
// A change names the product row it applies to (ProductRowId, the row's iID: one product number in
// one warehouse), its old and new sales and discounted prices (unit prices, 8 decimals), the reason,
// basis, agent and the marketing plan or promotion it belongs to (PlanId, PromotionId). Saved with
// the status "已调价" it writes the new prices into that one row of qdhproductinfo, in the same batch
// as the record, and the update must find the row: a product row deleted meanwhile, or an update the
// server refuses, leaves neither the record nor the prices, and no saved flag. "待调价" only plans.
// The prices go to the row when this window applies them (a new applied change, one applied now,
// new prices or another row), as the record's own fields are written (RecordSession::writeAlso):
// held to the row's prices as read when the change was loaded or its product picked, so a price
// another user set meanwhile refuses the save instead of being overwritten; an applied change
// saved again for its other fields leaves the row's prices alone.
//
// The save's checks, ahead of the base's and in this order: the right (11 new, 12 stored), the
// category, the status, a product row for "已调价", prices that read as numbers. Nothing is
// written before they all pass.
//
// The opener may hand a new record the product row (7003), a marketing plan (6041) or a promotion
// (6064, which brings its plan along); "新增" starts without any of them. Deleting a change in the
// list restores no price: a price is no booking.
#pragma once

#include <memory>

#include "record/recordform.h"

class QComboBox;
class QPushButton;

class TFmEditlchangpric : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6085;
    static constexpr int PlanModule = 6041, PromotionModule = 6064, ProductModule = 7003;

    TFmEditlchangpric(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // The linked records; -1 none.
    qint64 ProductRowId = -1;
    qint64 PlanId = -1;
    qint64 PromotionId = -1;

    // "选产品": the product picker over 7003; the chosen row's values as the picker lists them. A
    // cancel keeps the texts and unlinks the product.
    void Sbtn_sProductClick();
    void Sbtn_sEmAgentClick();
    // The running marketing plans and promotions; a cancel empties the name and unlinks.
    void SBtn_sRemrkmissClick();
    void SBtn_sRepromomangClick();
    // The product row's number, name, 规格 (size), model, unit and prices into the form (the
    // write of the new prices is the save's own statement). False when the read failed (shown); no
    // row changes nothing.
    bool ProductPrices(qint64 rowId);
    // The name of a marketing plan (6041), or of a promotion (6064) with its plan and plan name.
    bool LoadCampaign(qint64 id, int kind);

    static const QString Applied;
    static const QString Planned;

    QComboBox* Cbb_sHabitus;
    QPushButton *Sbtn_sProduct, *Sbtn_sReason, *Sbtn_sName, *Sbtn_sEmAgent, *SBtn_sRemrkmiss,
        *SBtn_sRepromomang;

protected:
    void showEvent(QShowEvent* event) override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    void afterSave() override;

private:
    void lockApplied(bool locked);
    bool applying() const;
    // The record picker for one running plan or promotion; the id, -1 when cancelled.
    qint64 pickCampaign(int kind, QString& name);

    bool m_opened = false;
    // The product row as read: the base of the prices an applied change writes.
    std::unique_ptr<RecordSession> m_productRow;
    void readProductRow(qint64 rowId);
};
