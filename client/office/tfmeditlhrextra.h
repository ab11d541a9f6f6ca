// TFmEditlhrextra "人事附加": the record form of module 6095, one dated entry about an employee
// beside the personnel file (a reward, a training, an allowance ...) over tlhrextra, filed under a
// department.
//
// The entry names its employee by id (iFK6013) with the name and number as they stood when picked.
// Opened from a personnel file, a new entry starts on that employee. While an entry is new, the
// picker takes several employees at once: the save then writes one entry per employee, all under
// one number, in one batch whose ids are taken as one block, so either every employee gets
// the entry or none does. The number shown is a preview another window may show as well: the
// batch stores the number of its first id, checked free in the same batch. Which employees a batch is for is
// the picker's list of ids; each one's name, number and department are read from its own file, never paired
// up from the shown texts.
#pragma once

#include <QList>

#include "record/recordform.h"

class TFmEditlhrextra : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6095;
    static constexpr int StaffModule = 6013;

    struct Employee {
        qint64 id = -1;
        QString name, number, sortNo, sortName;
    };

    TFmEditlhrextra(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // 保存: one entry, or after the question one entry per employee of the batch, and then closes.
    bool SaveEntry();
    // Sbtn_sEmNo: several employees while the entry is new, one once it is stored; a cancel
    // unlinks the employee and empties the name.
    void PickEmployees();
    // Sbtn_sUser: one login user as 记录人.
    void PickRecorder();

    // The employees of a batch (two or more), empty when the entry is for one employee.
    const QList<Employee>& batch() const { return m_batch; }
    qint64 linkedEmployee() const;

    QPushButton *Sbtn_sEmNo, *Sbtn_sUser;

protected:
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    void afterSave() override;

private:
    bool checkEntry();
    // The employee's row; false after a failed read (said), found false when there is none.
    bool readEmployee(qint64 id, Employee& employee, bool& found);
    void showEmployee(const Employee& employee);
    // The "code|name" of the employee's department in this module's tree, empty when the tree has
    // no such item.
    QString departmentOf(const Employee& employee) const;
    bool saveBatch();

    bool m_started = false;
    QList<Employee> m_batch;
    // The first ids of this window's batches so far: a preview naming one names its own.
    QList<qint64> m_batchFirstIds;
};
