#include "registry/recordopener.h"

#include <QPointer>

#include "dm/modulecatalogue.h"
#include "dm/tdm.h"
#include "gbk.h"
#include "record/fieldspec.h"
#include "record/recordform.h"
#include "registry/windowregistry.h"
#include "wireerror.h"

namespace {

// What a fixed buffer of 255 bytes held: the GBK text cut at a whole character.
QString fromBuffer(const QString& text) {
    if (gbk::encode(text).size() <= 255) return text;
    QString cut = text;
    while (gbk::encode(cut).size() > 255) cut.chop(1);
    return cut;
}

}  // namespace

QString RecordOpener::narrowRights(const QString& groupRights, const QString& given) {
    if (given.isEmpty()) return groupRights;
    QString out = groupRights;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (i >= given.size() || given.at(i) != u'1') out[i] = u'0';
    return out;
}

bool RecordOpener::prepare(const RecordEditorEntry& entry, int parentId, int tableCode, int viewCode,
                           qint64 recordId, const QString& defaultCategory, const QString& rights,
                           int sourceCode, RecordOpen& open) const {
    if (recordId < 0) return false;
    if (viewCode < 1) viewCode = tableCode;
    open = RecordOpen();
    open.TableCode = tableCode;
    open.TreeTypeId = entry.treeTypeId;
    if (open.TreeTypeId == 0) {
        try {
            if (const auto row = m_dm.catalogue().row(tableCode)) open.TreeTypeId = row->iSortTypeNo;
        } catch (const WireError&) {
        }
    }
    open.ViewCode = entry.keepsView ? viewCode : tableCode;
    open.Table = QString::fromUtf8(entry.table);
    open.Caption = QString::fromUtf8(entry.caption);
    for (int kind : entry.linked)
        if (entry.presetLinked) open.LinkedIds.insert(kind, -1);
    if (entry.linked.contains(sourceCode)) open.LinkedIds.insert(sourceCode, parentId);
    if (entry.sourceTagsCategory && sourceCode > 0) open.CategoryTag = 1;
    open.RecordId = recordId;
    open.DefaultCategory = fromBuffer(defaultCategory);
    open.Rights = narrowRights(m_dm.GetModuleRights(viewCode), fromBuffer(rights));
    return true;
}

int RecordOpener::OpenRecordEditor(int parentId, int, const QString&, int tableCode, int viewCode,
                                   qint64 recordId, const QString& defaultCategory, const QString& rights,
                                   int sourceCode, int, int, int, QWidget* parent) {
    const RecordEditorEntry* entry = m_registry.recordEditor(tableCode);
    if (!entry || !entry->make) return NotOpened;
    RecordOpen open;
    if (!prepare(*entry, parentId, tableCode, viewCode, recordId, defaultCategory, rights, sourceCode, open))
        return NotOpened;
    std::unique_ptr<RecordForm> form = entry->make(m_dm, open, parent);
    if (!form) return NotOpened;
    // The form is its parent's child as well: should the parent go while the form runs (the close
    // hold keeps the windows a handler waits in), the form goes with it, and what it stored is
    // read back by the lists that show it.
    const QPointer<RecordForm> running(form.get());
    if (runForm)
        runForm(*form);
    else
        form->exec();
    if (!running) {
        (void)form.release();
        return NotOpened;
    }
    return form->saveTag();
}
