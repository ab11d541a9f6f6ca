#include "record/papertexts.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTreeWidget>
#include <QtMath>

#include "record/printpanellayout.h"

// Named: the unity build puts this file beside others with helpers of these names.
namespace papertext {

// The kinds of widget whose text a PaperText draws.
enum class Kind { None, Line, Combo, Label, Box };

bool plainLabel(const QLabel& l) {
    return l.textFormat() == Qt::PlainText ||
           (l.textFormat() == Qt::AutoText && !Qt::mightBeRichText(l.text()));
}

Kind kindOf(const QWidget& w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(&w)) {
        // The line edit of a combo box is the box's, that of a date or number box shows its value.
        const QWidget* up = w.parentWidget();
        if (e->echoMode() != QLineEdit::Normal || qobject_cast<const QComboBox*>(up) ||
            qobject_cast<const QAbstractSpinBox*>(up))
            return Kind::None;
        return Kind::Line;
    }
    if (qobject_cast<const QComboBox*>(&w)) return Kind::Combo;
    if (const auto* l = qobject_cast<const QLabel*>(&w)) return plainLabel(*l) ? Kind::Label : Kind::None;
    if (qobject_cast<const QPlainTextEdit*>(&w) || qobject_cast<const QTextEdit*>(&w)) return Kind::Box;
    return Kind::None;
}

// As QLineEdit gives it to its style.
QStyleOptionFrame lineEditOption(const QLineEdit& e, const QRect& rect) {
    QStyleOptionFrame option;
    option.initFrom(&e);
    option.rect = rect.marginsRemoved(e.contentsMargins());
    option.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &e) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (e.isReadOnly()) option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return option;
}

QStyleOptionComboBox comboOption(const QComboBox& c, const QRect& rect) {
    QStyleOptionComboBox option;
    option.initFrom(&c);
    option.rect = rect;
    option.editable = c.isEditable();
    option.frame = c.hasFrame();
    option.iconSize = c.iconSize();
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    return option;
}

// Where the widget shows its text, in its own pixels.
QRect textArea(const QWidget& w) {
    switch (kindOf(w)) {
        case Kind::Line: {
            const auto& e = static_cast<const QLineEdit&>(w);
            const QStyleOptionFrame option = lineEditOption(e, e.rect());
            // QLineEdit's own margins beside and above its text.
            return e.style()
                ->subElementRect(QStyle::SE_LineEditContents, &option, &e)
                .marginsRemoved(e.textMargins())
                .adjusted(2, 1, -2, -1);
        }
        case Kind::Combo: {
            const auto& c = static_cast<const QComboBox&>(w);
            const QStyleOptionComboBox option = comboOption(c, c.rect());
            return c.style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &c)
                .adjusted(2, 1, -2, -1);
        }
        case Kind::Label: {
            const auto& l = static_cast<const QLabel&>(w);
            const int m = l.margin();
            return l.contentsRect().adjusted(m, m, -m, -m);
        }
        case Kind::Box: {
            const auto& a = static_cast<const QAbstractScrollArea&>(w);
            const QTextDocument* document = nullptr;
            if (const auto* p = qobject_cast<const QPlainTextEdit*>(&w)) document = p->document();
            if (const auto* t = qobject_cast<const QTextEdit*>(&w)) document = t->document();
            const int m = document ? qCeil(document->documentMargin()) : 0;
            return a.viewport()->geometry().adjusted(m, m, -m, -m);
        }
        case Kind::None:
            break;
    }
    return w.rect();
}

// How the widget wraps its text.
QTextOption::WrapMode wrapOf(const QWidget& w) {
    if (const auto* l = qobject_cast<const QLabel*>(&w))
        return l->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap;
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(&w))
        return p->lineWrapMode() == QPlainTextEdit::NoWrap ? QTextOption::NoWrap : p->wordWrapMode();
    if (const auto* t = qobject_cast<const QTextEdit*>(&w))
        return t->lineWrapMode() == QTextEdit::NoWrap ? QTextOption::NoWrap : t->wordWrapMode();
    return QTextOption::NoWrap;
}

// Each paragraph of the text a line of its own at the least.
QString paragraphs(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

// Lays text out in layout in lines width wide, wrapped as mode wraps; the height of its lines.
qreal layOut(QTextLayout& layout, int width, QTextOption::WrapMode mode, Qt::Alignment alignment) {
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(mode);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(1, width));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// On paper a word longer than the line breaks where the line ends, as a memo box breaks it.
constexpr QTextOption::WrapMode PaperWrap = QTextOption::WrapAtWordBoundaryOrAnywhere;

bool insideView(const QWidget& w, const QWidget& panel) {
    for (const QWidget* up = w.parentWidget(); up && up != &panel; up = up->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(up)) return true;
    return false;
}

}  // namespace papertext

// --- PaperText ---

PaperText::PaperText(QWidget& original, const QString& text)
    : QWidget(original.parentWidget()), m_original(&original), m_text(papertext::paragraphs(text)) {
    setObjectName(original.objectName() + QStringLiteral("_paper"));
    setFont(original.font());
    setPalette(original.palette());
    const QRect area = papertext::textArea(original);
    m_margins = QMargins(area.left(), area.top(), original.width() - 1 - area.right(),
                         original.height() - 1 - area.bottom());
    m_originalHeight = original.height();
    switch (papertext::kindOf(original)) {
        case papertext::Kind::Line:
            m_alignment = static_cast<QLineEdit&>(original).alignment();
            break;
        case papertext::Kind::Label:
            m_alignment = static_cast<QLabel&>(original).alignment();
            break;
        case papertext::Kind::Box:
            m_alignment = Qt::AlignLeft | Qt::AlignTop;
            break;
        case papertext::Kind::Combo:
        case papertext::Kind::None:
            m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
            break;
    }
    setSizePolicy(original.sizePolicy());
    setMinimumWidth(original.minimumWidth());
    setMaximumWidth(original.maximumWidth());
}

int PaperText::heightForWidth(int width) const {
    QTextLayout layout(m_text, font());
    const int lines = qCeil(papertext::layOut(layout, width - m_margins.left() - m_margins.right(),
                                              papertext::PaperWrap, m_alignment));
    return qMax(m_originalHeight, lines + m_margins.top() + m_margins.bottom());
}

QSize PaperText::sizeHint() const {
    const int width = m_original ? m_original->sizeHint().width() : this->width();
    return QSize(width, minimumSizeHint().height());
}

// As tall as the lines at the original's width; growToLines() makes it taller where the layout
// gives it less.
QSize PaperText::minimumSizeHint() const {
    const int width = m_original ? m_original->minimumSizeHint().width() : 0;
    return QSize(width,
                 qMax(minimumHeight(), heightForWidth(m_original ? m_original->width() : this->width())));
}

QRect PaperText::textRect(const QSize& size) const {
    return QRect(QPoint(0, 0), size).marginsRemoved(m_margins);
}

QList<std::pair<int, int>> PaperText::lineSpans() const {
    QTextLayout layout(m_text, font());
    const QRect area = textRect(size());
    const qreal height = papertext::layOut(layout, area.width(), papertext::PaperWrap, m_alignment);
    qreal top = area.top();
    if (height < area.height() && (m_alignment & Qt::AlignVCenter)) top += (area.height() - height) / 2;
    QList<std::pair<int, int>> spans;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        spans.append({qFloor(top + line.y()), qCeil(top + line.y() + line.height())});
    }
    return spans;
}

void PaperText::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (QWidget* o = m_original) {
        if (o->autoFillBackground()) p.fillRect(rect(), o->palette().brush(o->backgroundRole()));
        switch (papertext::kindOf(*o)) {
            case papertext::Kind::Line: {
                const auto& e = static_cast<const QLineEdit&>(*o);
                const QStyleOptionFrame option = papertext::lineEditOption(e, rect());
                e.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, &e);
                break;
            }
            case papertext::Kind::Combo: {
                const auto& c = static_cast<const QComboBox&>(*o);
                const QStyleOptionComboBox option = papertext::comboOption(c, rect());
                c.style()->drawComplexControl(QStyle::CC_ComboBox, &option, &p, &c);
                break;
            }
            case papertext::Kind::Label:
            case papertext::Kind::Box: {
                const auto& f = static_cast<const QFrame&>(*o);
                const int frame = f.frameWidth();
                if (const auto* a = qobject_cast<const QAbstractScrollArea*>(&f))
                    p.fillRect(rect().adjusted(frame, frame, -frame, -frame),
                               a->viewport()->palette().brush(a->viewport()->backgroundRole()));
                if (f.frameShape() == QFrame::NoFrame) break;
                QStyleOptionFrame option;
                option.initFrom(&f);
                option.rect = rect();
                option.frameShape = f.frameShape();
                const bool ownWidths = f.frameShape() == QFrame::Box || f.frameShape() == QFrame::HLine ||
                                       f.frameShape() == QFrame::VLine ||
                                       f.frameShape() == QFrame::StyledPanel ||
                                       f.frameShape() == QFrame::Panel;
                option.lineWidth = ownWidths ? f.lineWidth() : frame;
                option.midLineWidth = ownWidths ? f.midLineWidth() : 0;
                if (f.frameShadow() == QFrame::Sunken) option.state |= QStyle::State_Sunken;
                if (f.frameShadow() == QFrame::Raised) option.state |= QStyle::State_Raised;
                f.style()->drawControl(QStyle::CE_ShapedFrame, &option, &p, &f);
                break;
            }
            case papertext::Kind::None:
                break;
        }
    }
    QTextLayout layout(m_text, font());
    const QRect area = textRect(size());
    const qreal height = papertext::layOut(layout, area.width(), papertext::PaperWrap, m_alignment);
    qreal top = area.top();
    if (height < area.height()) {
        if (m_alignment & Qt::AlignVCenter) top += (area.height() - height) / 2;
        if (m_alignment & Qt::AlignBottom) top += area.height() - height;
    }
    const bool editor = m_original && papertext::kindOf(*m_original) != papertext::Kind::Label;
    const QPalette::ColorGroup group =
        m_original && !m_original->isEnabled() ? QPalette::Disabled : QPalette::Active;
    p.setPen(palette().color(
        group, editor ? QPalette::Text : (m_original ? m_original->foregroundRole() : QPalette::WindowText)));
    // Only the lines of the part painted: a page drawn up to a break between two lines holds none
    // of the lines below it, which are on the next page (clipped, a PDF would still hold their text).
    layout.draw(&p, QPointF(area.left(), top), {}, QRectF(event->rect()));
}

bool PaperText::fits(const QWidget& original, const QString& text) {
    const papertext::Kind kind = papertext::kindOf(original);
    if (kind == papertext::Kind::None || text.trimmed().isEmpty()) return true;
    const QRect area = papertext::textArea(original);
    QTextLayout layout(papertext::paragraphs(text), original.font());
    const qreal height = papertext::layOut(layout, area.width(), papertext::wrapOf(original), Qt::AlignLeft);
    for (int i = 0; i < layout.lineCount(); ++i)
        if (layout.lineAt(i).naturalTextWidth() > area.width() + 0.5) return false;
    // A line edit's line may reach into its frame, and is drawn whole there.
    return kind == papertext::Kind::Line || kind == papertext::Kind::Combo || height <= area.height() + 1;
}

QString PaperText::shownText(const QWidget& w) {
    switch (papertext::kindOf(w)) {
        case papertext::Kind::Line:
            return static_cast<const QLineEdit&>(w).text();
        case papertext::Kind::Combo: {
            const auto& c = static_cast<const QComboBox&>(w);
            return c.isEditable() && c.lineEdit() ? c.lineEdit()->text() : c.currentText();
        }
        case papertext::Kind::Label:
            return static_cast<const QLabel&>(w).text();
        case papertext::Kind::Box:
            if (const auto* p = qobject_cast<const QPlainTextEdit*>(&w)) return p->toPlainText();
            return static_cast<const QTextEdit&>(w).toPlainText();
        case papertext::Kind::None:
            break;
    }
    return QString();
}

// --- PaperTexts ---

namespace papertext {

// A widget shown or hidden lays out its parents up to the window at once: the form's layout then puts
// the panel, laid out for paper, back where the screen has it. It is put back where it was.
auto keepingPlace(QWidget& panel) {
    return qScopeGuard([&panel, placed = panel.geometry()] { panel.setGeometry(placed); });
}

// The texts of the panel a PaperText may stand in for, as they show now.
template <typename Each>
void forEachText(QWidget& panel, Each each) {
    for (QWidget* w : panel.findChildren<QWidget*>()) {
        if (w->isHidden() || !w->isVisibleTo(&panel) || insideView(*w, panel) ||
            qobject_cast<PaperText*>(w) || kindOf(*w) == Kind::None)
            continue;
        each(*w);
    }
}

}  // namespace papertext

PaperTexts::PaperTexts(QWidget& panel) : m_panel(panel), m_focus(QApplication::focusWidget()) {
    const auto keepPlace = papertext::keepingPlace(panel);
    for (QTreeWidget* list : panel.findChildren<QTreeWidget*>())
        if (!list->isHidden() && list->isVisibleTo(&panel) && !papertext::insideView(*list, panel) &&
            (list->wordWrap() || cutsCells(*list)))
            growList(*list);
    for (QTableView* grid : panel.findChildren<QTableView*>())
        if (!grid->isHidden() && grid->isVisibleTo(&panel) && !papertext::insideView(*grid, panel) &&
            grid->model())
            growGrid(*grid);
}

bool PaperTexts::cutsCells(const QTreeWidget& list) {
    const QFontMetrics fm(list.font());
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = list.topLevelItem(r);
        for (int c = 0; c < list.columnCount(); ++c) {
            if (list.isColumnHidden(c) || item->text(c).isEmpty()) continue;
            const int width = printpanel::cellTextWidth(list, c);
            for (const QString& line : item->text(c).split(u'\n'))
                if (fm.horizontalAdvance(line) > width) return true;
        }
    }
    return false;
}

PaperTexts::~PaperTexts() {
    const auto keepPlace = papertext::keepingPlace(m_panel);
    for (const StandIn& s : std::as_const(m_standIns)) {
        if (!s.text) continue;
        if (s.original) {
            QLayout* layout = s.text->parentWidget() ? s.text->parentWidget()->layout() : nullptr;
            if (layout) delete layout->replaceWidget(s.text, s.original);
            s.original->show();
        }
        delete s.text;
    }
    for (const GrownList& g : std::as_const(m_lists)) {
        if (!g.list) continue;
        for (int r = 0; r < g.list->topLevelItemCount() && r < g.sizeHints.size(); ++r)
            g.list->topLevelItem(r)->setData(0, Qt::SizeHintRole, g.sizeHints.at(r));
        g.list->setMinimumSize(g.minimum);
        g.list->setMaximumSize(g.maximum);
        g.list->setWordWrap(g.wordWrap);
        g.list->setUniformRowHeights(g.uniformRows);
    }
    for (const GrownGrid& g : std::as_const(m_grids)) {
        if (!g.grid) continue;
        g.grid->setWordWrap(g.wordWrap);
        for (int r = 0; r < g.rowHeights.size() && r < g.grid->model()->rowCount(g.grid->rootIndex()); ++r)
            if (g.grid->rowHeight(r) != g.rowHeights.at(r)) g.grid->setRowHeight(r, g.rowHeights.at(r));
        g.grid->setMinimumSize(g.minimum);
        g.grid->setMaximumSize(g.maximum);
    }
    if (m_focus && QApplication::focusWidget() != m_focus) m_focus->setFocus();
}

bool PaperTexts::wrapLabelsWithin(int width, const std::function<void()>& layOut) {
    QLayout* layout = m_panel.layout();
    if (!layout) return false;
    const auto keepPlace = papertext::keepingPlace(m_panel);
    const auto needs = [&] {
        layOut();
        layout->invalidate();
        return layout->totalMinimumSize().width();
    };
    // A label as long as a quarter of the page holds a value, not a caption: captions keep their line.
    const int longest = qMax(1, width / 4);
    QList<const QWidget*> placedByHand;
    bool wrapped = false;
    for (int now = needs(); now > width; now = needs()) {
        QLabel* widest = nullptr;
        int widestNeeds = 0;
        papertext::forEachText(m_panel, [&](QWidget& w) {
            auto* label = qobject_cast<QLabel*>(&w);
            if (!label || label->wordWrap() || label->text().trimmed().isEmpty() ||
                placedByHand.contains(label))
                return;
            if (const int least = label->minimumSizeHint().width(); least > longest && least > widestNeeds) {
                widest = label;
                widestNeeds = least;
            }
        });
        if (!widest) break;
        // Drawn wrapped in its place, anywhere in a word longer than the line (a label wraps between
        // words only), as narrow as its layout needs it: a few characters at the least.
        if (!standIn(*widest, widest->text())) {
            placedByHand << widest;
            continue;
        }
        PaperText& text = *m_standIns.last().text;
        text.setMinimumWidth(4 * text.fontMetrics().averageCharWidth());
        wrapped = true;
    }
    return wrapped;
}

bool PaperTexts::growToLines() {
    const auto keepPlace = papertext::keepingPlace(m_panel);
    bool grown = false;
    for (const StandIn& s : std::as_const(m_standIns))
        if (const int need = s.text ? s.text->heightForWidth(s.text->width()) : 0;
            s.text && s.text->height() < need) {
            s.text->setMinimumHeight(need);
            grown = true;
        }
    // Measured where the layout puts each text now: a text that fitted before others grew may have
    // given its room to them (a memo box under a name that wraps).
    QList<QWidget*> cut;
    papertext::forEachText(m_panel, [&cut](QWidget& w) {
        if (!PaperText::fits(w, PaperText::shownText(w))) cut << &w;
    });
    for (QWidget* w : std::as_const(cut)) grown = standIn(*w, PaperText::shownText(*w)) || grown;
    return grown;
}

bool PaperTexts::standIn(QWidget& original, const QString& text) {
    QLayout* layout = original.parentWidget() ? original.parentWidget()->layout() : nullptr;
    // A widget placed by hand has no layout to grow the panel with it: it stays as it is.
    if (!layout) return false;
    auto* paper = new PaperText(original, text);
    QLayoutItem* was = layout->replaceWidget(&original, paper);
    if (!was) {
        delete paper;
        return false;
    }
    delete was;
    original.hide();
    paper->show();
    m_standIns.append({&original, paper});
    return true;
}

void PaperTexts::growList(QTreeWidget& list) {
    GrownList kept{
        &list, {}, list.minimumSize(), list.maximumSize(), list.wordWrap(), list.uniformRowHeights()};
    // A list that shows a long cell cut at its column's edge ("…") wraps it on paper, each row as
    // tall as its own lines.
    list.setWordWrap(true);
    list.setUniformRowHeights(false);
    // Measured again in the paper's face, from the rows' own heights.
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = list.topLevelItem(r);
        kept.sizeHints << item->data(0, Qt::SizeHintRole);
        item->setData(0, Qt::SizeHintRole, QVariant());
    }
    m_lists.append(kept);
    printpanel::wrapRows(list);
    int rows = 0;
    for (int r = 0; r < list.topLevelItemCount(); ++r) rows += list.sizeHintForRow(r);
    const int header = list.isHeaderHidden() ? 0 : list.header()->sizeHint().height();
    const int needed = header + rows + 2 * list.frameWidth() + 2;
    if (needed > list.height()) list.setFixedHeight(needed);
}

void PaperTexts::growGrid(QTableView& grid) {
    const QAbstractItemModel& model = *grid.model();
    const QModelIndex root = grid.rootIndex();
    const int rowCount = model.rowCount(root);
    GrownGrid kept{&grid, {}, grid.minimumSize(), grid.maximumSize(), grid.wordWrap()};
    for (int r = 0; r < rowCount; ++r) kept.rowHeights << grid.rowHeight(r);
    const QFontMetrics fm(grid.font());
    const int margin = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    // A cell is cut where a line of its text is wider than its column, or where it wraps into more
    // lines than its row shows.
    const auto cut = [&](int r) {
        for (int c = 0; c < model.columnCount(root); ++c) {
            if (grid.isColumnHidden(c)) continue;
            const QString text = model.index(r, c, root).data(Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            const int width = grid.columnWidth(c) - margin;
            for (const QString& line : text.split(u'\n'))
                if (fm.horizontalAdvance(line) > width) return true;
            if (grid.wordWrap() &&
                printpanel::wrappedTextHeight(text, grid.font(), width) > grid.rowHeight(r) - 2)
                return true;
        }
        return false;
    };
    QList<int> grown;
    for (int r = 0; r < rowCount; ++r)
        if (!grid.isRowHidden(r) && cut(r)) grown << r;
    if (grown.isEmpty()) return;
    m_grids.append(kept);
    grid.setWordWrap(true);
    for (int r : std::as_const(grown)) {
        // A row's height is the grid's to set only where its header lets it: one sized to its
        // contents (or stretched) takes its wrapped cells' height as soon as the grid wraps.
        const QHeaderView::ResizeMode mode = grid.verticalHeader()->sectionResizeMode(r);
        if (mode != QHeaderView::Interactive && mode != QHeaderView::Fixed) continue;
        // The delegate's own measure of the wrapped cells at their columns' widths, and no less
        // than the lines at the width the text has inside the cell.
        const int was = grid.rowHeight(r);
        grid.resizeRowToContents(r);
        int needs = qMax(was, grid.rowHeight(r));
        for (int c = 0; c < model.columnCount(root); ++c)
            if (!grid.isColumnHidden(c))
                needs = qMax(needs, printpanel::wrappedTextHeight(
                                        model.index(r, c, root).data(Qt::DisplayRole).toString(), grid.font(),
                                        grid.columnWidth(c) - margin) +
                                        margin);
        grid.setRowHeight(r, needs);
    }
    int rows = 0;
    for (int r = 0; r < rowCount; ++r)
        if (!grid.isRowHidden(r)) rows += grid.rowHeight(r);
    const QHeaderView* header = grid.horizontalHeader();
    const int captions = header->isHidden() ? 0 : header->height();
    const int needed = captions + rows + 2 * grid.frameWidth() +
                       (grid.horizontalScrollBar()->isVisible() ? grid.horizontalScrollBar()->height() : 0);
    if (needed > grid.height()) grid.setFixedHeight(needed);
}
