// TFmEdittlcooperlit "协作单": the record form of module 6057 (also opened through its own view
// 6058 "我的协作单"), one cooperation slip over tlcooperlit: an initiator asks a cooperator for help
// with a piece of work, copies go to other users, and the result is evaluated later.
//
// The three people fields are filled by the user picker only. The initiator is the login user on a
// new slip; only the initiator may change it afterwards, and a new slip from the own view keeps the
// login user. Everything else is open to whoever has the edit right (cooperationrules.h); the save
// writes the initiator as loaded where the form locks it.
//
// Notices go out after a successful write (mode -2) while "发消息给" is ticked: the initiator's save
// tells the cooperator and the copies, the cooperator's tells the initiator and the copies.
#pragma once

#include <QList>

#include "cooperationrules.h"
#include "record/recordform.h"

class QCheckBox;

class TFmEdittlcooperlit : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6057;
    static constexpr int OwnView = 6058;

    TFmEdittlcooperlit(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // The notices the last successful save sent (none with 发消息给 unticked).
    const QList<office::WorkNotice>& sentNotices() const { return m_sent; }

    QCheckBox* CHB_AutoMsgRmd;

protected:
    void afterNew() override;
    void afterLoad() override;
    bool beforeWrite() override;
    void afterSave() override;

private:
    void lockInitiator(bool locked);
    // The people pickers: one user for the initiator and the cooperator, at most eight copies.
    void pickUsers(QStringView column, int pickMode);

    QList<office::WorkNotice> m_sent;
};
