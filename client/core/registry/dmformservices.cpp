// The shared data module's record-form services: the lookup lists, the window registry, the
// record-editor opener and the module dispatcher, made here (not in dm/) because they are built on
// the data modules. The composition of the client (client/app) and the test fixtures call
// installFormServices once for each TDM they make.
#include "registry/formservices.h"

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lookup/lookuplists.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"

void installFormServices(TDM& dm) {
    TDM::FormServices s;
    s.lookups = std::make_shared<LookupLists>(dm);
    s.windows = std::make_shared<WindowRegistry>();
    s.recordOpener = std::make_shared<RecordOpener>(dm, *s.windows);
    s.dispatcher = std::make_shared<ModuleDispatcher>(dm, *s.windows, dm.dmNormal().AppDir);
    dm.setFormServices(std::move(s));
}

int TDM::OpenRecordEditor(int parentId, int userId, const QString& userName, int tableCode, int viewCode,
                          qint64 recordId, const QString& defaultCategory, const QString& rights,
                          int sourceCode, int reserved1, int reserved2, int reserved3, QWidget* parent) {
    return m_recordOpener->OpenRecordEditor(parentId, userId, userName, tableCode, viewCode, recordId,
                                            defaultCategory, rights, sourceCode, reserved1, reserved2,
                                            reserved3, parent);
}
