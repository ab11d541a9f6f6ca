#include "reminders.h"

#include "registry/windowregistry.h"
#include "tfmutlsalejournal.h"
#include "tfrmcalendar.h"

namespace reminders {

void registerWindows(WindowRegistry& registry) {
    // The work desk, the schedule calendar and the contact schedule register here as they come.
    static_cast<void>(registry);
    registry.addSpecialList(TfrmCalendar::ModuleCode, makeCalendarWindow);
    registry.addSpecialList(journal::BaseCode, makeJournalWindow);
}

}  // namespace reminders
