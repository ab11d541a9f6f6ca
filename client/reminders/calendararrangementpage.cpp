// The schedule window's arrangement page ("安排视图"): the year plan sgYear with one bar panel per
// arrangement and month row, the range menu and the year arrows, and the colour legend sgColor.
// The plan's arithmetic lives in arrangementplan.h; this file makes and places the widgets.
#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "arrangementplan.h"
#include "calendargrid.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "readabletext.h"
#include "tfrmcalendar.h"
#include "wireerror.h"

namespace reminders {

namespace {

constexpr int ArrangementMonthColumnWidth = 50;
constexpr int ArrangementHeaderHeight = 22;
constexpr int LegendColumns = 8;

// A bar: the category's colour, a white frame and the subject at 2,2.
class ArrangementBarPanel : public QWidget {
public:
    ArrangementBarPanel(QWidget* parent, QColor colour, QString caption)
        : QWidget(parent), m_colour(colour), m_caption(std::move(caption)) {
        setObjectName(QStringLiteral("ArrangementBar"));
        setContextMenuPolicy(Qt::CustomContextMenu);
    }
    std::function<void()> doubleClicked;
    void setColour(QColor colour) {
        m_colour = colour;
        update();
    }
    QColor colour() const { return m_colour; }
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), m_colour);
        p.setPen(Qt::white);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawText(rect().adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, m_caption);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && doubleClicked) doubleClicked();
    }

private:
    QColor m_colour;
    QString m_caption;
};

class ArrangementCellDelegate : public QStyledItemDelegate {
public:
    using Paint = std::function<void(QPainter&, const QRect&, const QModelIndex&, bool selected)>;
    ArrangementCellDelegate(QObject* parent, Paint paint)
        : QStyledItemDelegate(parent), m_paint(std::move(paint)) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        p->setClipRect(option.rect);
        m_paint(*p, option.rect, index, option.state.testFlag(QStyle::State_Selected));
        p->restore();
    }

private:
    Paint m_paint;
};

void paintArrangementCell(QPainter& p, const QRect& r, const QModelIndex& index, bool selected, int lastDay) {
    const int row = index.row(), column = index.column();
    const QString text = index.data(Qt::DisplayRole).toString();
    if (row == 0) {
        const QColor band(0xA0, 0xAC, 0xB3);
        p.fillRect(r, band);
        p.setPen(ui::readableOn(Qt::white, band));
        p.drawText(r, Qt::AlignCenter, text);
        return;
    }
    if (column == 0) {
        p.fillRect(r, Qt::white);
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        p.drawLine(r.topLeft(), r.topRight());
        p.setPen(Qt::black);
        p.drawText(r.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        return;
    }
    if (text.isEmpty()) {
        p.fillRect(r, QColor(0xF0, 0xF0, 0xF0));
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        return;
    }
    const int weekday = (column - 1) % 7;  // 0 Sunday, 6 Saturday
    if (selected) {
        p.fillRect(r, QColor(0x00, 0x80, 0xFF));
        p.setPen(QColor(0x00, 0x80, 0xC0));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        p.fillRect(r, weekday == 0 || weekday == 6 ? QColor(0xFF, 0xFF, 0xCC) : QColor(Qt::white));
        p.setPen(QColor(0xF0, 0xF0, 0xF0));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::gray);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        const int day = text.toInt();
        if (day == 1) p.drawLine(r.topLeft(), r.bottomLeft());
        if (day == lastDay) p.drawLine(r.topRight(), r.bottomRight());
    }
    // The day's number, muted under what is booked on it, still read on the weekend's yellow.
    p.setPen(selected ? QColor(Qt::white)
                      : ui::readableOn(QColor(0xC0, 0xC0, 0xC0), QColor(0xFF, 0xFF, 0xCC)));
    p.drawText(r.adjusted(2, 0, 0, -1), Qt::AlignLeft | Qt::AlignBottom, text);
}

QString arrangementHint(const Arrangement& a, const ArrangementBar& bar) {
    const QString format = QStringLiteral("yyyy-MM-dd");
    return a.subject + QStringLiteral("\n地点：") + a.place + QStringLiteral("\n内容：") + a.content +
           QStringLiteral("\n时间：从 ") + bar.start.toString(format) + QStringLiteral(" 到 ") +
           bar.end.toString(format);
}

quint32 legendColourOf(const QString& cellText) {
    return cellText.section(QLatin1Char(';'), 0, 0).toUInt();
}

}  // namespace

void TfrmCalendar::buildArrangementPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* top = new QWidget(page);
    top->setObjectName(QStringLiteral("Panel6"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 2, 4, 2);
    auto* controls = new QWidget(top);
    controls->setFixedWidth(262);
    auto* controlLayout = new QHBoxLayout(controls);
    controlLayout->setContentsMargins(0, 0, 0, 0);
    SpeedButton4 = new QToolButton(controls);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setText(QStringLiteral("◀"));
    Label3 = new QLabel(controls);
    Label3->setObjectName(QStringLiteral("Label3"));
    SpeedButton5 = new QToolButton(controls);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setText(QStringLiteral("▶"));
    btnRange = new QToolButton(controls);
    btnRange->setObjectName(QStringLiteral("btnRange"));
    btnRange->setText(QStringLiteral("全年"));
    btnRange->setMinimumWidth(80);
    controlLayout->addWidget(SpeedButton4);
    controlLayout->addWidget(Label3);
    controlLayout->addWidget(SpeedButton5);
    controlLayout->addWidget(btnRange);
    controlLayout->addStretch(1);
    topLayout->addWidget(controls);

    sgColor = new QTableWidget(2, LegendColumns, top);
    sgColor->setObjectName(QStringLiteral("sgColor"));
    sgColor->horizontalHeader()->hide();
    sgColor->verticalHeader()->hide();
    sgColor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgColor->setSelectionMode(QAbstractItemView::SingleSelection);
    sgColor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgColor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgColor->setShowGrid(false);
    sgColor->setFixedHeight(2 * 20 + 2);
    for (int r = 0; r < 2; ++r) {
        sgColor->setRowHeight(r, 20);
        for (int c = 0; c < LegendColumns; ++c) sgColor->setItem(r, c, new QTableWidgetItem());
    }
    sgColor->setItemDelegate(new ArrangementCellDelegate(sgColor, [](QPainter& p, const QRect& r,
                                                                     const QModelIndex& i, bool) {
        const QString text = i.data(Qt::DisplayRole).toString();
        if (text.isEmpty()) return;
        const QColor ground = FlatPainting::storedColour(legendColourOf(text));
        p.fillRect(r, ground);
        // Black on 深蓝 or 深红 could not be read: the name takes black or white, whichever reads.
        p.setPen(ui::readableOn(Qt::black, ground));
        p.drawText(r.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, text.section(QLatin1Char(';'), 1));
    }));
    sgColor->installEventFilter(this);
    topLayout->addWidget(sgColor, 1);
    edtClCap = new QLineEdit(sgColor->viewport());
    edtClCap->setObjectName(QStringLiteral("edtClCap"));
    edtClCap->hide();
    layout->addWidget(top);

    sgYear = new QTableWidget(1, ArrangementColumns, page);
    sgYear->setObjectName(QStringLiteral("sgYear"));
    sgYear->horizontalHeader()->hide();
    sgYear->verticalHeader()->hide();
    sgYear->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgYear->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgYear->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgYear->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgYear->setShowGrid(false);
    sgYear->setContextMenuPolicy(Qt::CustomContextMenu);
    sgYear->setItemDelegate(new ArrangementCellDelegate(sgYear, [this](QPainter& p, const QRect& r,
                                                                       const QModelIndex& i, bool selected) {
        const int month = arrangementFirstMonth + i.row() - 1;
        const int lastDay = i.row() > 0 && month <= 12 ? QDate(arrangementYear, month, 1).daysInMonth() : 0;
        paintArrangementCell(p, r, i, selected, lastDay);
    }));
    sgYear->installEventFilter(this);
    sgYear->viewport()->installEventFilter(this);
    layout->addWidget(sgYear, 1);

    pmYear = new QMenu(this);
    pmYear->setObjectName(QStringLiteral("pmYear"));
    auto* group = new QActionGroup(pmYear);
    const QStringList captions = arrangementRangeCaptions();
    const char* names[ArrangementRangeItems] = {"N4", "N5", "N6", "N7", "N8", "N9", "mnuAllYear"};
    for (int item = 0; item < ArrangementRangeItems; ++item) {
        QAction* a = pmYear->addAction(captions.at(item));
        a->setObjectName(QLatin1String(names[item]));
        a->setCheckable(true);
        group->addAction(a);
        rangeActions << a;
        connect(a, &QAction::triggered, this, [this, item] { chooseArrangementRange(item); });
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TfrmCalendar::btnRefreshClick);

    connect(SpeedButton4, &QToolButton::clicked, this, [this] { stepArrangementYear(-1); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { stepArrangementYear(1); });
    connect(btnRange, &QToolButton::released, this,
            [this] { pmYear->popup(btnRange->mapToGlobal(QPoint(0, btnRange->height()))); });
    connect(sgYear, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmMain->popup(sgYear->viewport()->mapToGlobal(at)); });
    connect(sgColor, &QTableWidget::cellClicked, this, &TfrmCalendar::sgColorClick);
    connect(sgColor, &QTableWidget::cellDoubleClicked, this, [this] { sgColorDblClick(); });
    connect(edtClCap, &QLineEdit::returnPressed, this, [this] { sgColor->setFocus(); });
    connect(edtClCap, &QLineEdit::editingFinished, this, &TfrmCalendar::edtClCapExit);
}

void TfrmCalendar::chooseArrangementRange(int item, bool refresh) {
    m_rangeItem = std::clamp(item, 0, ArrangementRangeItems - 1);
    rangeActions.at(m_rangeItem)->setChecked(true);
    btnRange->setText(arrangementRangeCaptions().at(m_rangeItem));
    std::tie(arrangementFirstMonth, arrangementLastMonth) = arrangementRangeMonths(m_rangeItem);
    BuildArrangementGrid(arrangementFirstMonth, arrangementLastMonth, arrangementYear);
    if (!refresh) return;
    setArrangementRange();
    btnRefreshClick();
}

void TfrmCalendar::stepArrangementYear(int delta) {
    arrangementYear = std::clamp(arrangementYear + delta, FirstNavigationYear, LastNavigationYear);
    chooseArrangementRange(m_rangeItem);
}

void TfrmCalendar::setArrangementRange() {
    const QDate lastMonth(arrangementYear, arrangementLastMonth, 1);
    dtpFrom->setDate(QDate(arrangementYear, arrangementFirstMonth, 1));
    dtpTo->setDate(lastMonth.addDays(lastMonth.daysInMonth() - 1));
}

void TfrmCalendar::BuildArrangementGrid(int firstMonth, int lastMonth, int year) {
    clearArrangementBars();
    sgYear->clearSelection();
    sgYear->setRowCount(lastMonth - firstMonth + 2);
    for (int r = 0; r < sgYear->rowCount(); ++r)
        for (int c = 0; c < ArrangementColumns; ++c) {
            QTableWidgetItem* item = sgYear->item(r, c);
            if (!item) sgYear->setItem(r, c, item = new QTableWidgetItem());
            if (r == 0)
                item->setText(arrangementHeaderText(c));
            else if (c == 0)
                item->setText(arrangementMonthName(firstMonth + r - 1));
            else {
                const QDate day = arrangementCellDate(year, firstMonth, r, c);
                item->setText(day.isValid() ? QString::number(day.day()) : QString());
            }
        }
    Label3->setText(QString::number(year) + QStringLiteral("年"));
    TabSheet5Resize();
}

void TfrmCalendar::TabSheet5Resize() {
    // The grids' own size: their viewports follow only after the resize event this runs from.
    const int width = sgYear->contentsRect().width();
    const int height = sgYear->contentsRect().height();
    const int days = ArrangementColumns - 1;
    const int share = std::max(0, width - ArrangementMonthColumnWidth);
    sgYear->setColumnWidth(0, ArrangementMonthColumnWidth);
    for (int c = 1; c < ArrangementColumns; ++c)
        sgYear->setColumnWidth(c, share / days + (c - 1 < share % days ? 1 : 0));
    sgYear->setRowHeight(0, ArrangementHeaderHeight);
    const int months = sgYear->rowCount() - 1;
    for (int r = 1; r <= months; ++r)
        sgYear->setRowHeight(r, std::max(12, (height - ArrangementHeaderHeight) / std::max(1, months)));
    const int legendWidth = std::max(LegendColumns, sgColor->contentsRect().width());
    for (int c = 0; c < LegendColumns; ++c) sgColor->setColumnWidth(c, legendWidth / LegendColumns);
    LayoutBars();
}

void TfrmCalendar::clearArrangementBars() {
    qDeleteAll(m_barPanels);
    m_barPanels.clear();
    m_bars.clear();
}

void TfrmCalendar::refreshArrangements(QDate first, QDate last) {
    Label3->setText(QString::number(arrangementYear) + QStringLiteral("年"));
    TClientQuery q(m_dm.dmNormal().pool());
    QList<Arrangement> arrangements = loadArrangements(q, m_dm.CurrentUserName, first, last);
    sgYear->setUpdatesEnabled(false);
    clearArrangementBars();
    m_arrangements = std::move(arrangements);
    m_bars = arrangementBars(m_arrangements, arrangementYear, arrangementFirstMonth, arrangementLastMonth);
    m_barPanels.reserve(m_bars.size());
    for (const ArrangementBar& bar : std::as_const(m_bars)) {
        const Arrangement& a = m_arrangements.at(bar.arrangement);
        const quint32 colour =
            bar.category >= 0 && bar.category < colours.size() ? colours.at(bar.category).first : 0xFFFFFF;
        auto* panel =
            new ArrangementBarPanel(sgYear->viewport(), FlatPainting::storedColour(colour), a.subject);
        panel->setToolTip(arrangementHint(a, bar));
        const qint64 id = bar.id;
        panel->doubleClicked = [this, id] { TaskDblClick(id); };
        connect(panel, &QWidget::customContextMenuRequested, this,
                [this, panel](const QPoint& at) { pmMain->popup(panel->mapToGlobal(at)); });
        panel->show();
        m_barPanels << panel;
    }
    LayoutBars();
    sgYear->setUpdatesEnabled(true);
}

void TfrmCalendar::LayoutBars() {
    if (m_barPanels.isEmpty() || sgYear->rowCount() < 2) return;
    QList<int> widths;
    widths.reserve(ArrangementColumns);
    for (int c = 0; c < ArrangementColumns; ++c) widths << sgYear->columnWidth(c);
    const QList<QRect> rects =
        layoutArrangementBars(m_bars, widths, sgYear->rowHeight(0), sgYear->rowHeight(1));
    for (qsizetype i = 0; i < rects.size(); ++i) m_barPanels.at(i)->setGeometry(rects.at(i));
}

void TfrmCalendar::TaskDblClick(qint64 id) {
    CalendarEntryOpen open;
    open.isNew = false;
    open.id = id;
    // The refresh frees the bar whose event this is; it runs once the event is over.
    if (openEntryEditor && openEntryEditor(open)) Timer1->start();
}

void TfrmCalendar::sgYearMouseUp() {
    const QList<QTableWidgetSelectionRange> ranges = sgYear->selectedRanges();
    if (ranges.isEmpty()) return;
    const QTableWidgetSelectionRange& range = ranges.first();
    if (range.rowCount() * range.columnCount() < 2) return;
    const auto [first, last] =
        arrangementSelectionDays(arrangementYear, arrangementFirstMonth, range.topRow(), range.leftColumn(),
                                 range.bottomRow(), range.rightColumn());
    if (!first.isValid() || !last.isValid()) return;
    CalendarEntryOpen open;
    open.start = QDateTime(first, QTime(0, 0));
    open.multiDay = true;
    open.lastDay = last;
    startEntry(open);
}

void TfrmCalendar::fillLegend() {
    for (int n = 0; n < 2 * LegendColumns; ++n) {
        QTableWidgetItem* item = sgColor->item(n / LegendColumns, n % LegendColumns);
        item->setText(n < colours.size()
                          ? QString::number(colours.at(n).first) + QLatin1Char(';') + colours.at(n).second
                          : QString());
    }
}

void TfrmCalendar::sgColorDblClick() {
    const int category = sgColor->currentRow() * LegendColumns + sgColor->currentColumn();
    if (category < 0 || category >= colours.size()) return;
    const QColor chosen =
        QColorDialog::getColor(FlatPainting::storedColour(colours.at(category).first), this);
    if (!chosen.isValid()) return;
    changeCategoryColour(category,
                         quint32(chosen.red()) | quint32(chosen.green()) << 8 | quint32(chosen.blue()) << 16);
}

void TfrmCalendar::changeCategoryColour(int category, quint32 bbggrr) {
    if (category < 0 || category >= colours.size()) return;
    QTableWidgetItem* item = sgColor->item(category / LegendColumns, category % LegendColumns);
    item->setText(QString::number(bbggrr) + QLatin1Char(';') + colours.at(category).second);
    try {
        TClientQuery q(m_dm.dmNormal().pool());
        q.SQL = QStringLiteral("UPDATE tColor SET cColor=:acColor WHERE iID=:aiID");
        q.param(u"acColor") = qint64(bbggrr);
        q.param(u"aiID") = category;
        q.ExecSQL();
    } catch (const WireError& e) {
        QueryFailure::show(e, nullptr, this);
        return;
    }
    colours[category].first = bbggrr;
    const QColor colour = FlatPainting::storedColour(bbggrr);
    for (qsizetype i = 0; i < m_bars.size(); ++i)
        if (m_bars.at(i).category == category)
            static_cast<ArrangementBarPanel*>(m_barPanels.at(i))->setColour(colour);
}

void TfrmCalendar::sgColorClick(int row, int column) {
    const QPoint cell(column, row);
    if (cell != m_legendClicked) {
        m_legendClicked = cell;
        return;
    }
    const int category = row * LegendColumns + column;
    if (category >= colours.size()) return;
    m_legendEditing = category;
    const QRect r = sgColor->visualRect(sgColor->model()->index(row, column));
    edtClCap->setGeometry(r.adjusted(0, 0, -10, 0));
    edtClCap->setText(sgColor->item(row, column)->text().section(QLatin1Char(';'), 1));
    edtClCap->show();
    edtClCap->setFocus();
    edtClCap->selectAll();
}

void TfrmCalendar::edtClCapExit() {
    if (m_legendEditing < 0) return;
    const int category = m_legendEditing;
    m_legendEditing = -1;
    const QString name = edtClCap->text();
    QTableWidgetItem* item = sgColor->item(category / LegendColumns, category % LegendColumns);
    item->setText(QString::number(legendColourOf(item->text())) + QLatin1Char(';') + name);
    edtClCap->hide();
    try {
        TClientQuery q(m_dm.dmNormal().pool());
        q.SQL = QStringLiteral("UPDATE tColor SET sName=:asName WHERE iID=:aiID");
        q.param(u"asName") = name;
        q.param(u"aiID") = category;
        q.ExecSQL();
    } catch (const WireError& e) {
        QueryFailure::show(e, nullptr, this);
        return;
    }
    colours[category].second = name;
}

}  // namespace reminders
