// TFmEditofferconfdoc "呈批文件": the record form of module 6015 (also opened through its own view
// 6059), one approval document over tloffercondoc. The submitter names a final approver and,
// optionally, a first reviewer; each of them then saves the document with a result, moving its state
// "待初审" -> "待终审"/"已初审" -> "已终审". A final "同意" marks the granted amount "等待拨款" for
// the finance window to pay.
//
// What the login user may change follows from the people of the stored document
// (approvalrules.h). The save repeats those rules: a user who is none of the people cannot save a
// stored document, and the columns of a part the user may not change are written as loaded.
//
// Notices go out after a successful write (mode -2) while "自动发消息" is ticked, so a failed save
// sends nothing and a new document's notice carries the number its save gave.
#pragma once

#include <QList>

#include "approvalrules.h"
#include "record/recordform.h"

class QCheckBox;
class QPlainTextEdit;
class QTreeWidget;

class TFmEditofferconfdoc : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6015;
    static constexpr int OwnView = 6059;

    TFmEditofferconfdoc(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // The document's people and results as loaded (a new document: as the editors hold them).
    office::approval::Stored stored();
    office::approval::Roles roles();
    // The notices the last successful save sent (or would have, with 自动发消息 off: none).
    const QList<office::approval::Notice>& sentNotices() const { return m_sent; }

    void PrintApproval();

    QCheckBox* CHB_AutoMsgRmd;
    QWidget *Pnl_sLMoffer, *Pnl_smidstconlm, *Pnl_slastConLm;
    QTreeWidget* LV_Print;
    QPlainTextEdit* Cbb_soffermemo;

protected:
    void showEvent(QShowEvent* event) override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;

private:
    void fillLists();
    void applyParts(const office::approval::Parts& parts);
    void setReviewInputsEnabled(bool enabled);
    void lockMemo(bool locked);
    QString text(QStringView column) const;
    void setText(QStringView column, const QString& value);
    QStringList reviewInputs(bool first) const;

    bool m_listsFilled = false;
    office::approval::SaveFacts m_facts;
    QList<office::approval::Notice> m_sent;
};
