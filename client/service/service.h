// The service library's windows for the client's registry: the service order form (6012, and the
// own view 6109), the knowledge base (6054), return visits (6056), feedback (6022), returned goods
// (6023) and the dispatch calendar. The client calls registerWindows once at start-up; nothing
// registers itself.
#pragma once

#include <span>

#include "registry/columntraits.h"
#include "registry/listtraits.h"
#include "registry/relatedtraits.h"
#include "registry/statisticstraits.h"

#include <QtGlobal>

class QDate;
class QString;
class QWidget;
class TDM;
class WindowRegistry;

namespace service {

void registerWindows(WindowRegistry& registry);
// The rows of the modules this library brings (registerWindows adds them).
void registerModuleTraits(WindowRegistry& registry);
// Their rows of the rights page (registerWindows adds them).
void registerRightsTraits(WindowRegistry& registry);

// The module facts this library registers beside its windows (also for tests that compose a list
// without the library's windows).
std::span<const StatisticsTraitRow> statisticsTraits();
std::span<const ColumnTraitRow> columnTraits();
std::span<const ListTraitRow> listTraits();
std::span<const RelatedTraitRow> relatedTraits();

// Opens a service order modally with its staff and booking day given by the caller (the dispatch
// calendar's assignment): loading keeps both, the booking time starts at 00:00. Answers the form's
// saved flag (10 after a save), -1 when nothing opened.
int openWithBooking(TDM& dm, qint64 orderId, const QString& staff, const QDate& bookDay,
                    const QString& rights, QWidget* parent = nullptr);

}  // namespace service
