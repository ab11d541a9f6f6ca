// The shared data module's record-form services: the lookup lists, the window registry and the
// record-editor opener, made here (not in dm/) because they are built on the data modules.
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lookup/lookuplists.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"

void TDM::makeFormServices() {
    m_lookups = std::make_shared<LookupLists>(*this);
    m_windows = std::make_shared<WindowRegistry>();
    m_recordOpener = std::make_shared<RecordOpener>(*this, *m_windows);
    m_dispatcher = std::make_shared<ModuleDispatcher>(*this, *m_windows, m_dmNormal.AppDir);
    m_dmNormal.setLookups(m_lookups.get());
    m_dmNormal.setDataModule(this);
}

int TDM::OpenRecordEditor(int parentId, int userId, const QString& userName, int tableCode, int viewCode,
                          qint64 recordId, const QString& defaultCategory, const QString& rights,
                          int sourceCode, int reserved1, int reserved2, int reserved3, QWidget* parent) {
    return m_recordOpener->OpenRecordEditor(parentId, userId, userName, tableCode, viewCode, recordId,
                                            defaultCategory, rights, sourceCode, reserved1, reserved2,
                                            reserved3, parent);
}
