#include "reminders.h"

#include "contactschedule.h"
#include "registry/modulecodes.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmbusinesscalendar.h"
#include "tfmmysupperasis_f.h"
#include "tfmmytimeremind.h"
#include "tfmremindcrmwork.h"
#include "tfmutlsalejournal.h"
#include "tfrmcalendar.h"
#include "treminddsgnform.h"

namespace reminders {

void registerWindows(WindowRegistry& registry) {
    registerModuleTraits(registry);
    registerRightsTraits(registry);
    registerRoleTraits(registry);
    // The contact schedule serves both contact-record codes; the dispatcher opens 6108 through 6019's.
    registry.addListWindow(contacts::AllRecordsCode, makeContactSchedule);
    registry.addSpecialList(TfrmCalendar::ModuleCode, makeCalendarWindow);
    registry.addSpecialList(journal::BaseCode, makeJournalWindow);
    // The work desk opens through its opener and its module alike; the open-module list keeps one.
    registry.addToolWindow(tool::OpenWorkDesk, makeWorkDesk);
    registry.addSpecialList(TFmRemindCRMWork::ModuleCode, makeWorkDesk);
    registry.addSystemWindow(modulecode::Assistant, makeAssistant);
    // The alarm clock is kept for the session; the reminder editor is run modally by its opener.
    registry.addToolWindow(tool::ShowAlarmClock, makeAlarmClock);
    registry.addToolWindow(tool::EditTimedReminder, makeReminderEditor);
}

}  // namespace reminders
