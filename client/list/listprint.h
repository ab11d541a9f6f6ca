// Printing and export of the parts of the list window that other files build: the statistics
// table and chart of the statistics face, and the grid of the related records. Each takes the
// widget and the texts it needs, so the face and the panel call it from their own menus.
#pragma once

#include <QDate>
#include <QString>

#include "preparedreport.h"

class QAbstractItemView;
class QTreeWidget;
class QWidget;
class TDM;

namespace listprint {

// "打印统计表": unless the user is admin, position 14 of the rights (with its message) and the
// restricted preview without position 15 (the full one exports as "导出Excel" below). Header: the module
// caption and the chart's title; for a module whose statistics ask for it (the sale bills) the page setup
// comes first. False when refused.
bool PrintStatisticsTable(QTreeWidget& table, TDM& dm, const QString& rightsString,
                          const QString& moduleCaption, const QString& chartTitle, int baseModuleCode,
                          QWidget* parent);
// "导出Excel" of the statistics table: unless the user is admin, position 15 of the rights. The
// captions in row 1, one row per item, the totals row too; the chart's title is the proposed name.
bool ExportStatisticsTable(QTreeWidget& table, TDM& dm, const QString& rightsString,
                           const QString& chartTitle, QWidget* parent);
// The chart on a landscape page of its own, drawn as lines, areas and text (no picture of the
// screen); no page when the chart has no size.
PreparedReport ChartPage(QWidget& chart, const QString& title);
// The visible chart on that page, previewed for printing.
bool PrintChart(QWidget& chart, const QString& title, QWidget* parent);
// "打印" of the related records: the tab's iPrint must be 1 (else the message), the preview is
// restricted unless its iExport is 1. The tab's caption on top, the print date and the user below.
bool PrintRelatedGrid(QAbstractItemView& grid, const QString& caption, int iPrint, int iExport,
                      const QString& userName, const QDate& today, QWidget* parent);

}  // namespace listprint
