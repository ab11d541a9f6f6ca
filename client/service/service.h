// The service library's windows for the client's registry: the service order form (6012, and the
// own view 6109), the knowledge base (6054), return visits (6056), feedback (6022), returned goods
// (6023) and the dispatch calendar. The client calls registerWindows once at start-up; nothing
// registers itself.
#pragma once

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

// The list's statistics and column facts of the library's modules (registerWindows adds them).
void registerStatisticsTraits(WindowRegistry& registry);
void registerColumnTraits(WindowRegistry& registry);

// Opens a service order modally with its staff and booking day given by the caller (the dispatch
// calendar's assignment): loading keeps both, the booking time starts at 00:00. Answers the form's
// saved flag (10 after a save), -1 when nothing opened.
int openWithBooking(TDM& dm, qint64 orderId, const QString& staff, const QDate& bookDay,
                    const QString& rights, QWidget* parent = nullptr);

}  // namespace service
