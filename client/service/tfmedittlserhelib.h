// TFmEdittlserhelib "服务知识库": one entry of the service knowledge base (table tlservhelplib, code
// 6054, numbers "FZ-"; an empty number at the first save becomes the new id). The entries double
// as the priced service items a service order picks (subject sName, cost fmoney). A member of the
// record-form base: its field table, its layout and these extras:
//
// - five option lists, each with a "..." button that opens the list's editor;
// - the read count, shown read-only: the list window raises it each time it shows an entry's text,
//   so the form inserts 0 and never writes it back (a save would lose the reads counted meanwhile);
// - the cost is checked before an id is drawn: a text that is no number leaves the entry new and
//   the counter as it was;
// - attachments through the base's panel; the print of the panel with the page footer.
#pragma once

#include "record/recordform.h"

class QComboBox;
class QLineEdit;
class QTabWidget;

class TFmEdittlserhelib : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6054;

    TFmEdittlserhelib(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    QLineEdit *Edt_fMoney, *SEdt_iReadCou;
    QTabWidget* PageControl1;

protected:
    bool beforeSave() override;

private:
    void layOut();
    void connectListEditors();
};
