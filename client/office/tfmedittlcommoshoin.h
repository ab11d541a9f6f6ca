// TFmEdittlcommoshoin "编辑用品领用记录": the office register of module 6033 over tlcommoshoin, one issue
// of an office good (iFK6032, the linked good) to a person: kind, quantity issued, receiver, date,
// handled-by (the login user for a new one), status, and the quantity returned with its date.
//
// The good's stock count holds what the record booked: the baselines are the issued and returned
// quantities it already reflects (0 new, the stored ones after a load). A save writes the record and
// moves the count by what changed since, in one batch, so a failed write moves nothing: issued more
// takes more, returned more gives back. A record moved to another good gives its baselines back to
// the good it had and takes its full quantities from the new one. There is no check against the
// stock. After a save 保存 stays disabled until 新增 or the next opening.
//
// Deleting a record in the list gives its issued minus returned quantity back to its good (deleteHook).
#pragma once

#include "officeregister.h"
#include "registry/windowregistry.h"

class TFmEdittlcommoshoin : public OfficeRegister {
    Q_OBJECT
public:
    static constexpr int Module = 6033;
    static constexpr int GoodsModule = 6032;

    TFmEdittlcommoshoin(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    qint64 linkedGood() const;
    qint64 issuedBaseline() const { return m_issuedBase; }
    qint64 returnedBaseline() const { return m_returnedBase; }
    // Sbtn_SelesName: one good; a cancel empties the name and leaves the record without a good.
    void PickGood();

    // The list window's delete of an issue record: its quantities go back to its good in the
    // delete's batch; a record without a good, or whose good is gone, is deleted plainly.
    static bool deleteHook(const RecordServices& services, ClientBatch& batch, const RecordDeletion& record,
                           QWidget* parent);

    QPushButton *Sbtn_SelesName, *Sbtn_stype, *Sbtn_sHabitus, *SBtn_sEmshowin, *Sbtn_sEmAgent;

protected:
    void registerNew() override;
    void registerLoaded() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    void afterSave() override;

private:
    qint64 m_issuedBase = 0;
    qint64 m_returnedBase = 0;
    // The good the stock count was booked on: the stored one after a load, none for a new record.
    qint64 m_bookedGood = -1;
    bool m_started = false;
};
