// The list window's printing: the print settings page, "打印" of the three views and of the
// statistics face, the statistics table, its chart and the related records.
#include "listprint.h"
#include "dm/texthelpers.h"

#include <QAction>
#include <QBuffer>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "busycursor.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "frozencolumnsgrid.h"
#include "hanface.h"
#include "listgridmodel.h"
#include "listmenus.h"
#include "listprintmessages.h"
#include "liststatisticsface.h"
#include "registry/windowregistry.h"
#include "reports/gridprint.h"
#include "reports/reportpreview.h"

namespace {

const QString PageFooter = QStringLiteral(" ") + QString::fromUtf8(" 第[_Rm_Page]页");

GridPrint::Part partAt(int position) {
    return position == 0 ? GridPrint::Part::Left
                         : (position == 2 ? GridPrint::Part::Right : GridPrint::Part::Centre);
}

// A table view's rows as it shows them: its visible columns in their visual order and widths.
GridPrint::Table tableOf(const QTableView& view) {
    const QHeaderView* header = view.horizontalHeader();
    const GridPrint::Table all = GridPrint::fromModel(*view.model());
    GridPrint::Table table;
    QList<int> order;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (logical >= 0 && !header->isSectionHidden(logical)) order << logical;
    }
    for (const int c : order) {
        table.headers << all.headers.value(c);
        table.widths << header->sectionSize(c);
        table.alignments << all.alignments.value(c);
    }
    for (const QStringList& row : all.rows) {
        QStringList cells;
        for (const int c : order) cells << row.value(c);
        table.rows << cells;
    }
    return table;
}

bool isAdmin(const TDM& dm) {
    return RightsCheck::isAdministrator(dm.CurrentUserName);
}

}  // namespace

namespace listprint {

bool PrintStatisticsTable(QTreeWidget& table, TDM& dm, const QString& rightsString,
                          const QString& moduleCaption, const QString& chartTitle, int baseModuleCode,
                          QWidget* parent) {
    bool restricted = false;
    if (!isAdmin(dm)) {
        if (!dm.HasRight(rightsString, 14, 0, parent)) return false;
        restricted = !RightsCheck::granted(rightsString, 15);
    }
    GridPrint::Options o;
    o.title = u8("打印");
    o.rowNumberCaption = QStringLiteral("No");
    o.header.set(GridPrint::Part::Centre, moduleCaption + chartTitle);
    o.header.pointSize = 12;
    o.footer.set(GridPrint::Part::Centre, PageFooter);
    if (dm.windows().traits().statistics(baseModuleCode).pageSetupBeforePrint)
        GridPrint::pageSetup(o, parent);
    ui::BusyCursor busy;
    GridPrint::preview(GridPrint::fromView(table), o, restricted, parent,
                       [&table, &dm, rightsString, chartTitle](QWidget* preview) {
                           ExportStatisticsTable(table, dm, rightsString, chartTitle, preview);
                       });
    return true;
}

bool ExportStatisticsTable(QTreeWidget& table, TDM& dm, const QString& rightsString,
                           const QString& chartTitle, QWidget* parent) {
    if (!isAdmin(dm) && !dm.HasRight(rightsString, 15, 0, parent)) return false;
    dm.dmNormal().ExportListViewToExcel(&table, chartTitle);
    return true;
}

PreparedReport ChartPage(QWidget& chart, const QString& title) {
    PreparedReport report;
    report.title = title.isEmpty() ? u8("打印") : title;
    report.pageSizeMm = QSizeF(297, 210);
    // The chart's scene as the view shows it, laid out for what it holds now (a chart just filled
    // lays itself out on a posted request); another widget as it draws itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* view = qobject_cast<QGraphicsView*>(&chart);
    const QRectF source = view && view->scene() ? view->sceneRect() : QRectF(chart.rect());
    if (source.width() < 1 || source.height() < 1) return report;
    constexpr double Margin = 10;
    const QSizeF room = report.pageSizeMm - QSizeF(2 * Margin, 2 * Margin);
    const QSizeF size = source.size().scaled(room, Qt::KeepAspectRatio);
    QPicture page;
    {
        // Recorded, not grabbed: the page holds the chart's lines, areas and texts themselves, so a
        // PDF of it can be searched and copied and prints sharp on any printer.
        QPainter p(&page);
        p.setRenderHint(QPainter::Antialiasing);
        const double u = PreparedReport::UnitsPerMm;
        const QRectF target((Margin + (room.width() - size.width()) / 2) * u, Margin * u, size.width() * u,
                            size.height() * u);
        if (view && view->scene()) {
            // One face for Chinese and digits alike, unshaped, as the record forms print: in two
            // families the played page sets the digits of "所有销售单据40笔" above the Chinese
            // beside them, and a shaped digit reads back as no digit.
            const QString han = hanface::family();
            QList<std::pair<QGraphicsItem*, QFont>> kept;
            for (QGraphicsItem* item : view->scene()->items()) {
                const auto paperFont = [&han](QFont font) {
                    font.setStyleStrategy(QFont::PreferNoShaping);
                    if (!han.isEmpty()) font.setFamilies(QStringList{han} + font.families());
                    return font;
                };
                if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) {
                    kept.append({item, text->font()});
                    text->setFont(paperFont(text->font()));
                } else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
                    kept.append({item, simple->font()});
                    simple->setFont(paperFont(simple->font()));
                }
            }
            view->scene()->render(&p, target, source);
            for (const auto& [item, font] : std::as_const(kept)) {
                if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                    text->setFont(font);
                else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                    simple->setFont(font);
            }
        } else {
            p.translate(target.topLeft());
            p.scale(target.width() / source.width(), target.height() / source.height());
            chart.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        }
    }
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    page.save(&out);
    report.pages << bytes;
    return report;
}

bool PrintChart(QWidget& chart, const QString& title, QWidget* parent) {
    ui::BusyCursor busy;
    const PreparedReport report = ChartPage(chart, title);
    if (report.pages.isEmpty()) return false;
    ReportPreview().ShowPreparedReport(report, parent);
    return true;
}

bool PrintRelatedGrid(QAbstractItemView& grid, const QString& caption, int iPrint, int iExport,
                      const QString& userName, const QDate& today, QWidget* parent) {
    if (iPrint != 1) {
        ui::Dialogs::show(parent, list::msg::ListRelatedNoPrint);
        return false;
    }
    GridPrint::Options o;
    o.title = u8("-[打印]");
    o.rowNumberCaption = u8("序号");
    o.centreHorizontally = false;
    o.caption.set(GridPrint::Part::Centre, caption);
    o.footer.set(GridPrint::Part::Centre, u8("  打印日期：") + today.toString(QStringLiteral("yyyy-MM-dd")) +
                                              u8(" 制表人:") + userName);
    auto* table = qobject_cast<QTableView*>(&grid);
    ui::BusyCursor busy;
    GridPrint::preview(table ? tableOf(*table) : GridPrint::fromView(grid), o, iExport != 1, parent);
    return true;
}

}  // namespace listprint

namespace list {

void ListMenus::PrintList() {
    if (!m_dm.HasRight(m_host.rightsString(), 14, 0, this)) return;
    const bool restricted = !RightsCheck::granted(m_host.rightsString(), 15);
    const ListViews v = m_host.views();
    const int page = v.pages->currentIndex();
    if (page == StatisticsFace::Page) {
        // The face shows one chart at a time: print the one visible.
        QWidget* chart = m_host.visibleChart();
        listprint::PrintChart(chart ? *chart : *v.pages->currentWidget(), u8("打印"), this);
        return;
    }
    // The preview's "导出Excel" exports the view as "导Excel" does.
    const auto exportSheet = [this](QWidget*) { ExportList(); };
    GridPrint::Options o;
    if (page == 1 || page == 2) {
        o.title = u8("打印");
        o.header.set(GridPrint::Part::Centre, m_host.printCaption());
        o.footer.set(GridPrint::Part::Centre, PageFooter);
        GridPrint::Table table;
        if (page == 1) {
            // The grid's first column numbers the rows already; what the grid freezes stays on every
            // page of a print wider than the paper.
            table = tableOf(*v.strings);
            table.frozenColumns = v.strings->frozenInEffect();
        } else {
            o.rowNumberCaption = QStringLiteral("No");
            table = GridPrint::fromView(*v.items);
        }
        GridPrint::pageSetup(o, this);
        ui::BusyCursor busy;
        GridPrint::preview(table, o, restricted, this, exportSheet);
        return;
    }
    // The DB view: the settings beside the list, and the preview with their texts and positions.
    const ListPrintTexts texts = m_host.preparePrint();
    o.title = m_module.caption + u8("-[打印]");
    o.rowNumberCaption = u8("序号");
    o.centreHorizontally = false;
    o.caption.pointSize = 12;
    o.caption.set(partAt(texts.captionAt), texts.caption);
    o.header.set(partAt(texts.headAt), texts.head);
    o.footer.set(partAt(texts.footAt), texts.foot);
    ui::BusyCursor busy;
    GridPrint::preview(tableOf(*v.grid), o, restricted, this, exportSheet);
}

}  // namespace list
