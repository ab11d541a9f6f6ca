#include "service.h"

#include <QDate>
#include <QString>

#include "dm/tdm.h"
#include "registry/modulecodes.h"
#include "registry/recordopener.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmeditserforcust.h"
#include "tfmedittllawsuit.h"
#include "tfmedittlproback.h"
#include "tfmedittlrevisit.h"
#include "tfmedittlserhelib.h"
#include "tfmservicecalendar.h"

namespace service {

namespace {

std::unique_ptr<RecordForm> makeServiceOrder(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditserforcust>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeKnowledgeEntry(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEdittlserhelib>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeReturnVisit(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEdittlrevisit>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeFeedback(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEdittllawsuit>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeReturn(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEdittlproback>(dm, open, parent);
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
    registerModuleTraits(registry);
    registerRightsTraits(registry);
    registerStatisticsTraits(registry);
    registerColumnTraits(registry);
    // Opened through module 6012 or the own view 6109, which it keeps; from a customer's or a
    // dealer's records it starts with that party.
    registry.addRecordEditor({.tableCode = TFmEditserforcust::Module,
                              .treeTypeId = TFmEditserforcust::CategoryType,
                              .keepsView = true,
                              .linked = {modulecode::Customer, modulecode::Dealer},
                              .make = makeServiceOrder});
    // The knowledge base's list and the related tabs that show its entries open them here; the
    // category tree is the catalogue's.
    registry.addRecordEditor({.tableCode = TFmEdittlserhelib::Module, .make = makeKnowledgeEntry});
    // Return visits, from the list, a service order's or a company's related records: the caller
    // becomes the visit's link.
    registry.addRecordEditor(
        {.tableCode = TFmEdittlrevisit::Module,
         .treeTypeId = TFmEdittlrevisit::CategoryType,
         .linked = {modulecode::ServiceOrder, modulecode::Customer, modulecode::Dealer, modulecode::Supplier},
         .make = makeReturnVisit});
    // Feedback and returns, from their lists or a company's related records: the company that
    // opened one becomes its link. A return books nothing, so its delete needs no hook.
    registry.addRecordEditor({.tableCode = TFmEdittllawsuit::Module,
                              .treeTypeId = TFmEdittllawsuit::CategoryType,
                              .linked = {modulecode::Customer, modulecode::Dealer, modulecode::Supplier},
                              .make = makeFeedback});
    registry.addRecordEditor({.tableCode = TFmEdittlproback::Module,
                              .treeTypeId = TFmEdittlproback::CategoryType,
                              .linked = {modulecode::Customer, modulecode::Dealer, modulecode::Supplier},
                              .make = makeReturn});
    // The dispatch calendar, from the service order list's tools menu; the opener runs it modally
    // and deletes it.
    registry.addToolWindow(tool::ShowServiceCalendar, [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFmServiceCalendar(dm);
    });
}

int openWithBooking(TDM& dm, qint64 orderId, const QString& staff, const QDate& bookDay,
                    const QString& rights, QWidget* parent) {
    const RecordEditorEntry* entry = dm.windows().recordEditor(TFmEditserforcust::Module);
    if (!entry || !entry->make) return RecordOpener::NotOpened;
    RecordOpen open;
    if (!dm.recordOpener().prepare(*entry, -1, TFmEditserforcust::Module, TFmEditserforcust::Module, orderId,
                                   QString(), rights, 0, open))
        return RecordOpener::NotOpened;
    open.WidgetTags.insert(QString::fromLatin1(TFmEditserforcust::KeepTag), 1);
    open.WidgetTexts.insert(QString::fromLatin1(TFmEditserforcust::KeepTag), staff);
    open.WidgetTexts.insert(QString::fromLatin1(TFmEditserforcust::BookDayText),
                            bookDay.toString(QStringLiteral("yyyy-MM-dd")));
    std::unique_ptr<RecordForm> form = entry->make(dm, open, parent);
    if (!form) return RecordOpener::NotOpened;
    if (dm.recordOpener().runForm)
        dm.recordOpener().runForm(*form);
    else
        form->exec();
    return form->saveTag();
}

}  // namespace service
