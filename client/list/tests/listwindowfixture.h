// The list window as the dispatcher makes it, for the window tests: the module context read from
// the catalogue, a fixed today, and the login user of a test group.
#pragma once

#include <QDate>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

#include "dm/tdm.h"
#include "listlibraryfacts.h"
#include "registry/moduledispatcher.h"
#include "tfmmyformmodal_f2.h"

namespace listtest {

inline const QDate Today(2025, 6, 11);

// The Jet day number of a date, as the tables store dates.
inline qint64 dayNumber(const QDate& day) {
    return QDate(1899, 12, 30).daysTo(day);
}

// The first item of a tree, at any depth, whose first column reads `text`; nullptr when none does.
inline QTreeWidgetItem* node(QTreeWidget& tree, const QString& text) {
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->text(0) == text) return *it;
    return nullptr;
}

inline std::unique_ptr<TFmMyFormModal_f2> openWindow(TDM& dm, int code) {
    ModuleContext c;
    c.moduleCode = code;
    c.baseCode = dm.windows().traits().baseOf(code);
    c.name = QStringLiteral("My_Fm") + QString::number(code);
    c.userName = dm.CurrentUserName;
    int mysys = 0, exoFm = 0;
    QString dll, fn;
    if (dm.dispatcher().readContext(c, mysys, exoFm, dll, fn) != ModuleDispatcher::ContextRead::Read)
        return nullptr;
    auto w = std::make_unique<TFmMyFormModal_f2>(dm, c);
    w->today = [] { return Today; };
    return w;
}

inline void loginAs(TDM& dm, const QString& name, int group, const QString& title = QString()) {
    dm.CurrentUserName = name;
    dm.CurrentUser.userName = name;
    dm.CurrentUser.userGroupNo = group;
    dm.CurrentUser.title = title;
}

// A rights row of a test group: the five flags set, the given rights string.
inline QString rightsRow(int group, int module, const QString& rights,
                         const QString& granted = QStringLiteral("0")) {
    return QStringLiteral(
               "INSERT INTO tllSysUserLicense (iUserGroupNo, iSerNo, iNew, iEdit, iDelete, iPrint, "
               "iExport, iExtraMol, iReserve1, iReserve2, sPara1) VALUES (%1, %2, 1, 1, 1, 1, 1, 0, 0, "
               "%3, '%4')")
        .arg(group)
        .arg(module)
        .arg(granted, rights);
}

// A rights string with the given positions (from 1) granted.
inline QString rights(std::initializer_list<int> positions) {
    QString r(26, u'0');
    for (int p : positions) r[p - 1] = u'1';
    return r;
}

}  // namespace listtest
