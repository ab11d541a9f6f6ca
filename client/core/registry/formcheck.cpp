#include "registry/formcheck.h"

#include <QSet>
#include <QTabBar>
#include <QVariant>
#include <algorithm>

#include "dm/modulecatalogue.h"
#include "dm/tdm.h"
#include "record/fieldspec.h"
#include "record/recordform.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"

namespace {

// Whether an ancestor of the object, below the form, carries the property OwnNameScope.
bool insideOwnScope(const QObject* object, const QObject* form) {
    for (const QObject* up = object->parent(); up && up != form; up = up->parent())
        if (up->property(FormCheck::OwnNameScope).toBool()) return true;
    return false;
}

}  // namespace

QStringList FormCheck::recordForms(TDM& dm, const WindowRegistry& registry, const Columns& columnsOf) {
    QStringList problems;
    for (int code : registry.recordEditorCodes()) {
        const RecordEditorEntry& entry = *registry.recordEditor(code);
        RecordOpen open;
        open.TableCode = code;
        open.ViewCode = code;
        open.Table = QString::fromUtf8(entry.table);
        std::unique_ptr<RecordForm> form = entry.make(dm, open, nullptr);
        const QString prefix = QString::number(code) + u' ';
        const QString table = form->session().table();
        const QStringList columns = columnsOf(table);
        if (columns.isEmpty()) {
            problems << prefix + QStringLiteral("no table ") + table;
            continue;
        }
        for (const char* base : {"iID", "sSortNo", "sSortName", "sNo"})
            if (!columns.contains(QLatin1String(base), Qt::CaseInsensitive))
                problems << prefix + table + QStringLiteral(" has no ") + QLatin1String(base);
        for (const FieldSpec& f : form->session().fields())
            if (!columns.contains(QString::fromUtf8(f.column), Qt::CaseInsensitive))
                problems << prefix + table + QStringLiteral(" has no ") + QString::fromUtf8(f.column);
        QSet<QString> names;
        for (const QObject* child : form->findChildren<QObject*>()) {
            const QString name = child->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
            // A tab bar's scroll buttons are Qt's own parts, named alike in every tab bar.
            if (qobject_cast<const QTabBar*>(child->parent())) continue;
            // An embedded frame (the line grid) names its parts in a scope of its own, as the forms
            // that host it name theirs: a host's total may share a name with the frame's.
            if (insideOwnScope(child, form.get())) continue;
            if (names.contains(name)) problems << prefix + QStringLiteral("widget name twice: ") + name;
            names.insert(name);
        }
    }
    return problems;
}

QStringList FormCheck::openers(const WindowRegistry& registry, std::span<const QLatin1StringView> notBuilt) {
    QStringList problems;
    const auto listed = [&notBuilt](const QString& name) {
        return std::find(notBuilt.begin(), notBuilt.end(), name) != notBuilt.end();
    };
    for (QLatin1StringView name : tool::All) {
        const bool window = registry.toolWindow(name) != nullptr;
        if (!window && !listed(name)) problems << name + QStringLiteral(" has no window");
        if (window && listed(name))
            problems << name + QStringLiteral(" has a window but is listed as not built");
    }
    for (const QString& name : registry.toolNames())
        if (std::find(std::begin(tool::All), std::end(tool::All), name) == std::end(tool::All))
            problems << name + QStringLiteral(" is opened by no opener");
    return problems;
}

QStringList FormCheck::moduleRows(TDM& dm, const WindowRegistry& registry, const QList<int>& uncatalogued) {
    QStringList problems;
    for (int code : registry.traits().codes())
        if (code > 0 && !uncatalogued.contains(code) && !dm.catalogue().row(code))
            problems << QString::number(code) + QStringLiteral(" has no catalogue row");
    return problems;
}
