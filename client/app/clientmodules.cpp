#include "clientmodules.h"

#include "browserwindows.h"
#include "cards.h"
#include "contracts.h"
#include "customers.h"
#include "customquery.h"
#include "dialogs.h"
#include "directory.h"
#include "dm/tdm.h"
#include "finance.h"
#include "keyboardwalk.h"
#include "memotabs.h"
#include "messaging.h"
#include "office.h"
#include "products.h"
#include "readabletext.h"
#include "record/dateeditor.h"
#include "registry/formservices.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "reminders.h"
#include "sales.h"
#include "service.h"
#include "shellwindows.h"
#include "tfmmyformmodal_f2.h"
#include "tfmutlmaktrept.h"

void setUpClientText(QCoreApplication& app) {
    ui::installTranslations(app);
    ui::useReadableDisabledText();
    dateeditor::fitEveryEditor();
    ui::tabLeavesEveryMemo();
    ui::walkEveryWindowByKeyboard();
}

QStringList registerClientModules(TDM& dm) {
    installFormServices(dm);
    const QStringList refused = registerClientWindows(dm.windows());
    messaging::installNoteHooks(dm);
    return refused;
}

QStringList registerClientWindows(WindowRegistry& registry) {
    messaging::registerWindows(registry);
    list::registerWindows(registry);
    // The statistics report lives with the list; its module is the sales overview's.
    list::registerStatisticsReport(registry, modulecode::StatisticsReport);
    shell::registerWindows(registry);
    browser::registerWindows(registry);
    customers::registerWindows(registry);
    products::registerWindows(registry);
    directory::registerWindows(registry);
    customquery::registerWindows(registry);
    cards::registerWindows(registry);
    reminders::registerWindows(registry);
    office::registerWindows(registry);
    finance::registerWindows(registry);
    sales::registerWindows(registry);
    contracts::registerWindows(registry);
    service::registerWindows(registry);
    return registry.errors();
}

std::span<const QLatin1StringView> toolsNotBuiltYet() {
    static constexpr QLatin1StringView NotBuilt[] = {
        tool::ShowAvailableStock,
        tool::ShowProductPartsList,
        tool::ShowProductSuitAnalysis,
        tool::ShowStockClosing,
    };
    return NotBuilt;
}
