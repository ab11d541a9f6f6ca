// TFmEditlcerthonor "编辑": the record form of module 6094, one certificate, licence or honour of
// the company's register over tlcerthonor: what was awarded, to which of the own companies, by
// whom, under which number and for which period.
//
// The company is free text or picked from the own companies (iFK6063 names the picked one, -1
// none); a new entry opened from an own company starts with that company.
#pragma once

#include "record/recordform.h"

class TFmEditlcerthonor : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6094;
    static constexpr int CompanyModule = 6063;

    TFmEditlcerthonor(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // Sbtn_sCustCom: one own company; a cancel leaves no company (-1).
    // Sbtn_sUser: one login user as 经办人.
    void PickHandler();

    QPushButton *Sbtn_sCustCom, *Sbtn_sUser;

protected:
    // The honour's own company, its name as chosen; a cancel leaves none.
    PartyPick partyPick() const override;
    void partyPicked(const PartyChoice& choice) override;
    void afterNew() override;
    void afterLoad() override;
    void afterSave() override;

private:
    bool m_started = false;
};
