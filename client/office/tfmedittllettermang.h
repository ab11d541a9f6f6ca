// TFmEdittllettermang "编辑往来信函": the office register of module 6034 over tllettermang, one letter
// in or out: sender and addressee with their organisations, subject, date, state, remarks and
// attachments. After a successful save the users named in 收信人 are told of the letter.
#pragma once

#include "officeregister.h"

class TFmEdittllettermang : public OfficeRegister {
    Q_OBJECT
public:
    static constexpr int Module = 6034;

    TFmEdittllettermang(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // The notice to the addressees of the letter the edits show.
    QString noticeText() const;

    QPushButton* Sbtn_shabitus;

protected:
    void afterSave() override;
};
