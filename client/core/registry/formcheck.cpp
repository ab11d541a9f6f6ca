#include "registry/formcheck.h"

#include <QSet>
#include <QTabBar>

#include "record/fieldspec.h"
#include "record/recordform.h"
#include "registry/windowregistry.h"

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
            if (names.contains(name)) problems << prefix + QStringLiteral("widget name twice: ") + name;
            names.insert(name);
        }
    }
    return problems;
}
