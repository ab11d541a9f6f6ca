// The windows as an office user reads them, over one server on a fresh demo database and the client
// composed as the program composes it: every record form opened on a demo record, every list window
// and every module window of its own (a calendar, the journal, the notes) at the size a module tab
// gives it, each of their tab pages in turn, show
// - no label or button whose text is wider than the widget,
// - no editor lower than its minimum size hint, none that shows the end of its text or a faint
//   read-only or disabled value, no date editor that cuts its date,
// - no figure, date or document number cut in a grid or list cell,
// - no combo box without an editor that cuts its text, no grid that cannot scroll sideways and cuts a
//   column, no list without its header too narrow for its texts, no grid that elides a text where
//   all its columns fit whole,
// - no list, table or tree without room for two rows of records,
// - no stored figure of a record form other than its field's kind shows it,
// - no text a window paints itself (a card, a calendar cell, a view strip drawn into a picture) under
//   4.5:1 against what is under it, no list cell given a ground of its own (a shaded row) drawn in
//   another, as the screen's pixels show it;
// and every module window opened as a tab closes with its tab, by its "退出" or by Escape; every
// window a record form's "..." opens (the 选择 pickers, the option lists) reads as well, no number,
// code or date cut in its lists.
// The fonts are those the client starts with; the group "xcb" of client/app/CMakeLists.txt runs the
// check once more on a display server with the installed fonts.
// A failure names the module and the widget or the column.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <cmath>
#include <functional>

#include "clientfixture.h"
#include "clientmodules.h"
#include "demowalk.h"
#include "dialogs.h"
#include "dm/modulecatalogue.h"
#include "dm/openmodules.h"
#include "dm/tdm.h"
#include "lookup/categorycombo.h"
#include "paintedtext.h"
#include "record/recordform.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "tabhost.h"
#include "testregistry.h"
#include "testserver.h"

namespace readabletest {

// Where a module tab's window opens in a main window on a common desktop.
constexpr QSize TabArea(1400, 860);

QString nameOf(const QWidget& w) {
    QString name = w.objectName();
    if (name.isEmpty()) name = QString::fromLatin1(w.metaObject()->className());
    for (const QWidget* p = w.parentWidget(); p && name.count(u'/') < 2; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(u"qt_")) {
            name = p->objectName() + u'/' + name;
            break;
        }
    return name;
}

int widestLine(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// A cell a reader takes as exact: a figure, a date (with its time), a document number
// ("XS-261216-000012") or an account number (a phone number is none of these).
bool exactCell(const QString& text) {
    static const QRegularExpression exact(QStringLiteral(
        R"(^(-?[0-9]{1,3}(,[0-9]{3})*(\.[0-9]+)?%?|-?[0-9]{1,10}(\.[0-9]+)?%?|)"
        R"([0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-9]{2}(:[0-9]{2})?)?|[A-Z]{1,4}-[0-9]{6}-[0-9]+|[0-9]{12,})$)"));
    return exact.match(text.trimmed()).hasMatch();
}

QStringList cutLabelsAndButtons(const QWidget& window) {
    QStringList faults;
    for (const QLabel* l : window.findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().trimmed().isEmpty() || l->wordWrap() || !l->pixmap().isNull() ||
            Qt::mightBeRichText(l->text()))
            continue;
        const int needs = widestLine(l->fontMetrics(), l->text()) + 2 * l->margin();
        if (needs > l->contentsRect().width())
            faults << QStringLiteral("label %1 \"%2\" needs %3 px, has %4")
                          .arg(nameOf(*l), l->text())
                          .arg(needs)
                          .arg(l->contentsRect().width());
    }
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const QString text = QString(b->text()).remove(u'&');
        if (!b->isVisible() || text.trimmed().isEmpty()) continue;
        int needs = widestLine(b->fontMetrics(), text);
        if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
            needs += b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                     b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
        else
            needs += 4;
        if (!b->icon().isNull()) needs += b->iconSize().width();
        if (needs > b->width())
            faults << QStringLiteral("button %1 \"%2\" needs %3 px, has %4")
                          .arg(nameOf(*b), text)
                          .arg(needs)
                          .arg(b->width());
    }
    return faults;
}

QStringList squashedEditors(const QWidget& window) {
    QStringList faults;
    const auto check = [&](const QWidget& e) {
        if (e.isVisible() && e.height() < e.minimumSizeHint().height())
            faults << QStringLiteral("editor %1 is %2 px high, needs %3")
                          .arg(nameOf(e))
                          .arg(e.height())
                          .arg(e.minimumSizeHint().height());
    };
    for (const QLineEdit* e : window.findChildren<QLineEdit*>())
        if (!qobject_cast<const QAbstractSpinBox*>(e->parentWidget()) &&
            !qobject_cast<const QComboBox*>(e->parentWidget()))
            check(*e);
    for (const QComboBox* e : window.findChildren<QComboBox*>()) check(*e);
    for (const QAbstractSpinBox* e : window.findChildren<QAbstractSpinBox*>()) check(*e);
    return faults;
}

QStringList cutCells(const QWidget& window) {
    QStringList faults;
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!view->isVisible() || !model) continue;
        const auto* tree = qobject_cast<const QTreeView*>(view);
        const QHeaderView* header = tree ? tree->header() : nullptr;
        if (!tree) {
            const auto* table = qobject_cast<const QTableView*>(view);
            if (!table) continue;
            header = table->horizontalHeader();
        }
        for (int c = 0; c < model->columnCount(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) <= 0) continue;
            // The first column of a tree is indented; its cells are names, not figures.
            if (tree && c == 0 && tree->rootIsDecorated()) continue;
            for (int r = 0; r < std::min(model->rowCount(), 40); ++r) {
                const QModelIndex index = model->index(r, c);
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty() || !exactCell(text)) continue;
                const int needs = view->sizeHintForIndex(index).width();
                if (needs > header->sectionSize(c)) {
                    faults << QStringLiteral("%1 column \"%2\": \"%3\" needs %4 px, has %5")
                                  .arg(nameOf(*view),
                                       model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), text)
                                  .arg(needs)
                                  .arg(header->sectionSize(c));
                    break;
                }
            }
        }
    }
    return faults;
}

// The empty date is stored as day 0 (1899-12-30) or day 1; shown, it must read as empty.
QStringList emptyDatesShown(const QWidget& window) {
    QStringList faults;
    const auto check = [&](const QWidget& w, const QString& text) {
        if (w.isVisible() && (text.contains(u"1899-12-3") || text.contains(u"1899/12/3")))
            faults << QStringLiteral("%1 shows the empty date as \"%2\"").arg(nameOf(w), text);
    };
    for (const QLabel* l : window.findChildren<QLabel*>()) check(*l, l->text());
    for (const QLineEdit* e : window.findChildren<QLineEdit*>()) check(*e, e->text());
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!view->isVisible() || !model || qobject_cast<const QHeaderView*>(view)) continue;
        for (int r = 0; r < std::min(model->rowCount(), 40); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                check(*view, model->index(r, c).data(Qt::DisplayRole).toString());
    }
    return faults;
}

// ---- What editors and figures show: the text's start, no exponent, a readable read-only text ----

// The pixels a line edit gives its text: its width less the frame, the text margins and the two
// pixels a line edit keeps on each side.
int textRoom(const QLineEdit& e) {
    const int frame = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &e) : 0;
    const QMargins m = e.textMargins();
    return e.width() - 2 * frame - m.left() - m.right() - 4;
}

// A line edit (a combo box's and a date's too) whose text is wider than the box shows its start:
// the text before the cursor fits, so the edit is not scrolled to the end.
QStringList editorsShowingTheirEnd(const QWidget& window) {
    QStringList faults;
    for (const QLineEdit* e : window.findChildren<QLineEdit*>()) {
        if (!e->isVisible() || e->echoMode() != QLineEdit::Normal ||
            qobject_cast<const QAbstractSpinBox*>(e->parentWidget()))
            continue;
        const QFontMetrics fm = e->fontMetrics();
        const int room = textRoom(*e);
        if (fm.horizontalAdvance(e->text()) <= room) continue;
        if (fm.horizontalAdvance(e->text().left(e->cursorPosition())) > room)
            faults << QStringLiteral("editor %1 shows the end of \"%2\" (%3 px in %4)")
                          .arg(nameOf(*e), e->text())
                          .arg(fm.horizontalAdvance(e->text()))
                          .arg(room);
    }
    return faults;
}

// A figure as Qt writes a double by default ("8e+05", "1.5e-07"), never what a user reads.
bool exponentForm(const QString& text) {
    static const QRegularExpression exponent(
        QStringLiteral(R"((?<![\w.])-?[0-9]+(\.[0-9]+)?e[+-][0-9]+(?![\w.]))"));
    return exponent.match(text).hasMatch();
}

// What a view's cell shows: its delegate's text of the display value (a double in a model is
// written by the delegate, not by the model).
QString shownText(const QAbstractItemView& view, const QModelIndex& index) {
    const QVariant value = index.data(Qt::DisplayRole);
    if (const auto* d = qobject_cast<const QStyledItemDelegate*>(view.itemDelegateForIndex(index)))
        return d->displayText(value, view.locale());
    return value.toString();
}

QStringList exponentFigures(const QWidget& window) {
    QStringList faults;
    const auto check = [&](const QWidget& w, const QString& text) {
        if (w.isVisible() && exponentForm(text))
            faults << QStringLiteral("%1 shows a figure in exponent form: \"%2\"").arg(nameOf(w), text);
    };
    for (const QLabel* l : window.findChildren<QLabel*>()) check(*l, l->text());
    for (const QLineEdit* e : window.findChildren<QLineEdit*>()) check(*e, e->text());
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!view->isVisible() || !model || qobject_cast<const QHeaderView*>(view)) continue;
        for (int r = 0; r < std::min(model->rowCount(), 40); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                const QModelIndex index = model->index(r, c);
                const QString text = shownText(*view, index);
                if (exponentForm(text)) {
                    faults << QStringLiteral("%1 column \"%2\" shows a figure in exponent form: \"%3\"")
                                  .arg(nameOf(*view),
                                       model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                                       text);
                    r = model->rowCount();
                    break;
                }
            }
    }
    return faults;
}

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// An editor a user may not change (read-only, or disabled as a locked record's are) still reads:
// its text against its background at least 4.5:1.
QStringList faintReadOnlyEditors(const QWidget& window) {
    QStringList faults;
    const auto check = [&](const QWidget& w, bool readOnly, QPalette::ColorRole text,
                           QPalette::ColorRole back) {
        if (!w.isVisible() || (!readOnly && w.isEnabled())) return;
        const QPalette::ColorGroup group = w.isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QColor fore = w.palette().color(group, text), ground = w.palette().color(group, back);
        const double ratio = contrast(fore, ground);
        if (ratio < 4.5)
            faults << QStringLiteral("read-only editor %1: text %2 on %3 is %4:1")
                          .arg(nameOf(w), fore.name(), ground.name())
                          .arg(ratio, 0, 'f', 1);
    };
    for (const QLineEdit* e : window.findChildren<QLineEdit*>())
        if (!qobject_cast<const QComboBox*>(e->parentWidget()))
            check(*e, e->isReadOnly(), QPalette::Text, QPalette::Base);
    for (const QComboBox* c : window.findChildren<QComboBox*>())
        if (c->isEditable())
            check(*c, c->lineEdit()->isReadOnly(), QPalette::Text, QPalette::Base);
        else
            check(*c, false, QPalette::ButtonText, QPalette::Button);
    for (const QPlainTextEdit* e : window.findChildren<QPlainTextEdit*>())
        check(*e, e->isReadOnly(), QPalette::Text, QPalette::Base);
    for (const QTextEdit* e : window.findChildren<QTextEdit*>())
        check(*e, e->isReadOnly() && !e->inherits("QTextBrowser"), QPalette::Text, QPalette::Base);
    return faults;
}

QStringList unreadEditorsAndFigures(const QWidget& window) {
    return editorsShowingTheirEnd(window) + exponentFigures(window) + faintReadOnlyEditors(window);
}

// ---- end of the editors' and figures' block ----

// ---- Date editors: the whole date ----

// A date or date-time editor shows its whole value: its date fits the line edit the editor keeps
// beside its arrow button, in the font the editor is shown in (the last digit is not under the
// button).
QStringList cutDateEditors(const QWidget& window) {
    QStringList faults;
    for (const QDateTimeEdit* d : window.findChildren<QDateTimeEdit*>()) {
        const QLineEdit* e = d->findChild<QLineEdit*>();
        if (!d->isVisible() || !e || e->text().trimmed().isEmpty()) continue;
        const int needs = e->fontMetrics().horizontalAdvance(e->text());
        if (needs > textRoom(*e))
            faults << QStringLiteral("date editor %1 cuts \"%2\" (%3 px in %4)")
                          .arg(nameOf(*d), e->text())
                          .arg(needs)
                          .arg(textRoom(*e));
    }
    return faults;
}

// ---- end of the date editors' block ----

// ---- Combo boxes and grids: the whole of what they show ----

// The width of a widget left in view inside its parents (a panel of fixed width cuts what is wider).
int widthInView(const QWidget& w) {
    QRect r = w.rect();
    for (const QWidget* c = &w; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
        r.translate(c->pos());
        r &= c->parentWidget()->rect();
    }
    return std::max(0, r.width());
}

// A combo box without an editor shows its whole current text: the style draws it a pixel inside
// the field beside the arrow, and a narrower field shows a fragment of its first character.
QStringList cutComboBoxes(const QWidget& window) {
    QStringList faults;
    for (const QComboBox* c : window.findChildren<QComboBox*>()) {
        if (!c->isVisible() || c->isEditable() || c->currentText().isEmpty()) continue;
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.frame = c->hasFrame();
        o.subControls = QStyle::SC_All;
        const QRect field =
            c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        const int room = std::min(field.right() + 1, widthInView(*c)) - field.left() - 2;
        int needs = c->fontMetrics().horizontalAdvance(c->currentText());
        if (!c->itemIcon(c->currentIndex()).isNull()) needs += c->iconSize().width() + 4;
        if (needs > room)
            faults << QStringLiteral("combo box %1 cuts \"%2\" (%3 px in %4)")
                          .arg(nameOf(*c), c->currentText())
                          .arg(needs)
                          .arg(room);
    }
    return faults;
}

const QHeaderView* columnHeader(const QAbstractItemView& view) {
    if (const auto* tree = qobject_cast<const QTreeView*>(&view)) return tree->header();
    if (const auto* table = qobject_cast<const QTableView*>(&view)) return table->horizontalHeader();
    return nullptr;
}

// A grid that cannot scroll sideways (a small month calendar, a calendar widget's day table) shows
// all its columns: one beyond the edge of its viewport, or of the panel around the grid, cannot be
// reached.
QStringList gridsCutAtTheSide(const QWidget& window) {
    QStringList faults;
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        const QHeaderView* header = columnHeader(*view);
        if (!view->isVisible() || !view->model() || !header ||
            view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            continue;
        const int shown = std::min(view->viewport()->width(), widthInView(*view->viewport()));
        int columns = 0, whole = 0;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) <= 0) continue;
            ++columns;
            if (header->sectionViewportPosition(c) + header->sectionSize(c) <= shown) ++whole;
        }
        if (whole < columns)
            faults << QStringLiteral("grid %1 shows %2 of its %3 columns whole (%4 px in %5)")
                          .arg(nameOf(*view))
                          .arg(whole)
                          .arg(columns)
                          .arg(header->length())
                          .arg(shown);
    }
    return faults;
}

// A list without its header ends its last column at its own edge, and a user can neither widen
// that column nor scroll to what it elides: the list is too narrow for the text.
QStringList listsCutAtTheirEdge(const QWidget& window) {
    QStringList faults;
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        const auto* tree = qobject_cast<const QTreeView*>(view);
        if (!tree || !view->isVisible() || !view->model() || !tree->isHeaderHidden() ||
            !tree->header()->stretchLastSection())
            continue;
        const QHeaderView* header = tree->header();
        int last = -1;
        for (int v = header->count() - 1; v >= 0 && last < 0; --v)
            if (!header->isSectionHidden(header->logicalIndex(v))) last = header->logicalIndex(v);
        if (last < 0) continue;
        const QAbstractItemModel* model = view->model();
        for (int r = 0; r < std::min(model->rowCount(), 40); ++r) {
            const QModelIndex index = model->index(r, last);
            if (index.data(Qt::DisplayRole).toString().isEmpty()) continue;
            const int needs = view->sizeHintForIndex(index).width();
            if (needs > header->sectionSize(last)) {
                faults << QStringLiteral("list %1 cuts \"%2\" (%3 px in %4)")
                              .arg(nameOf(*view), index.data(Qt::DisplayRole).toString())
                              .arg(needs)
                              .arg(header->sectionSize(last));
                break;
            }
        }
    }
    return faults;
}

// A grid elides no text beside empty room: where every column widened to what its rows show still
// fits the grid's viewport (a stretched last column to its text alone), a cut text ("苏州广源软件有限…")
// could have been shown whole.
QStringList gridsCutBesideRoom(const QWidget& window) {
    QStringList faults;
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        const QHeaderView* header = columnHeader(*view);
        const QAbstractItemModel* model = view->model();
        if (!view->isVisible() || !model || !header || header->isHidden()) continue;
        int lastShown = -1;
        for (int v = header->count() - 1; v >= 0 && lastShown < 0; --v)
            if (!header->isSectionHidden(header->logicalIndex(v))) lastShown = header->logicalIndex(v);
        int total = 0;
        QString cut;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) <= 0) continue;
            int needs = 0;
            QString widest;
            for (int r = 0; r < std::min(model->rowCount(), 40); ++r) {
                const QModelIndex index = model->index(r, c);
                const int w = view->sizeHintForIndex(index).width();
                if (w > needs) {
                    needs = w;
                    widest = index.data(Qt::DisplayRole).toString();
                }
            }
            const bool stretched = c == lastShown && header->stretchLastSection();
            total += stretched ? needs : std::max(needs, header->sectionSize(c));
            if (cut.isEmpty() && needs > header->sectionSize(c) && !widest.trimmed().isEmpty())
                cut = QStringLiteral("column \"%1\" cuts \"%2\" (%3 px in %4)")
                          .arg(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), widest)
                          .arg(needs)
                          .arg(header->sectionSize(c));
        }
        if (!cut.isEmpty() && total <= view->viewport()->width())
            faults << QStringLiteral("grid %1 %2 beside room: all its columns whole need %3 px of %4")
                          .arg(nameOf(*view), cut)
                          .arg(total)
                          .arg(view->viewport()->width());
    }
    return faults;
}

QStringList cutBoxesAndGrids(const QWidget& window) {
    return cutComboBoxes(window) + gridsCutAtTheSide(window) + listsCutAtTheirEdge(window) +
           gridsCutBesideRoom(window);
}

// ---- end of the combo boxes' and grids' block ----

// ---- Lists with room, painted text that reads ----

// The height of one row of the view: its first row's, else a line of its font.
int rowHeight(const QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    const int row = model && model->rowCount() > 0 ? view.sizeHintForRow(0) : -1;
    return row > 0 ? row : view.fontMetrics().height() + 2;
}

// A list, table or tree that holds records shows two of them at least: a view squeezed to its
// header shows none, and its records can be neither seen nor picked.
QStringList listsWithoutRoomForTwoRows(const QWidget& window) {
    QStringList faults;
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model() || qobject_cast<const QHeaderView*>(view) ||
            view->window() != window.window())
            continue;
        const int needs = 2 * rowHeight(*view);
        if (view->viewport()->height() < needs)
            faults << QStringLiteral("list %1 shows %2 px of rows, two need %3")
                          .arg(nameOf(*view))
                          .arg(view->viewport()->height())
                          .arg(needs);
    }
    return faults;
}

// What the window paints itself: the rows and cards of its lists (their delegates), its own
// widgets' painting (a calendar's cells, a card book's cards) and the pictures it draws texts into
// (a view strip), each read against what it stands on.
QStringList faintPaintedTexts(const QWidget& window) {
    QStringList faults;
    QList<QWidget*> painters;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        if (!qobject_cast<QHeaderView*>(view)) painters << view->viewport();
    for (QWidget* w : window.findChildren<QWidget*>())
        if (!QByteArray(w->metaObject()->className()).startsWith('Q')) painters << w;
    for (QLabel* l : window.findChildren<QLabel*>())
        if (!l->pixmap().isNull()) painters << l;
    for (QWidget* w : painters)
        if (w->isVisible() && w->isEnabled() && w->window() == window.window())
            faults << testkit::faintPaintedTexts(*w, nameOf(*w));
    return faults;
}

// The cells a list gives a ground of their own (a shaded row, a tinted cell) drawn in it, as the
// screen shows them: a style sheet's rule for the items would leave them white.
QStringList undrawnCellGrounds(const QWidget& window) {
    QStringList faults;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        if (view->isVisible() && !qobject_cast<QHeaderView*>(view) && view->window() == window.window())
            faults << testkit::undrawnCellColours(*view);
    return faults;
}

// A stored figure in a record's box shows as its field's kind shows it, in the user's formats
// (money in his decimals, days whole): never a member's own rounding of it ("12.0", "61.0").
QStringList rawFigures(const RecordForm& form, const QString& moneyFormat) {
    QStringList faults;
    FieldKinds::DisplayContext shown(FieldKinds::FormOption);
    shown.moneyFormat = moneyFormat;
    for (const FieldSpec& f : form.session().fields()) {
        if (!FieldKinds::isDecimal(f.kind) || !*f.widget) continue;
        const auto* e = qobject_cast<const QLineEdit*>(form.field(f.widget));
        if (!e || !e->isVisibleTo(&form) || e->text().trimmed().isEmpty()) continue;
        const QString text = e->text().trimmed();
        const QString as = FieldKinds::toDisplay(FieldKinds::fromDisplay(text, f.kind), f.kind, shown);
        if (text != as)
            faults << QStringLiteral("%1 shows \"%2\" where its kind shows \"%3\"").arg(nameOf(*e), text, as);
    }
    return faults;
}

QStringList unreadable(const QWidget& window) {
    return cutLabelsAndButtons(window) + squashedEditors(window) + cutCells(window) +
           emptyDatesShown(window) + unreadEditorsAndFigures(window) + cutDateEditors(window) +
           cutBoxesAndGrids(window) + listsWithoutRoomForTwoRows(window) + faintPaintedTexts(window) +
           undrawnCellGrounds(window);
}

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// With ORDIX_SWEEP_SHOTS naming a folder, each window walked is saved there as <name>.png (a record
// form once for each page of its first tab widget), to look at the windows as a user does (run on a
// display to see its real fonts).
void shoot(QWidget& window, const QString& name) {
    static const QString folder = qEnvironmentVariable("ORDIX_SWEEP_SHOTS");
    if (folder.isEmpty()) return;
    QTest::qWait(200);
    window.grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

// Every page of every tab widget in turn, as a user leafs through them; the faults of all, each
// once.
QStringList unreadableOnEveryPage(QWidget& window, const QString& name) {
    settle();
    shoot(window, name);
    QStringList faults = unreadable(window);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisible()) continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || i == was) continue;
            tabs->setCurrentIndex(i);
            settle();
            if (tabs == window.findChild<QTabWidget*>()) shoot(window, name + u'-' + QString::number(i));
            for (const QString& f : unreadable(*tabs->widget(i)))
                faults << tabs->tabText(i) + QStringLiteral(": ") + f;
        }
        tabs->setCurrentIndex(was);
    }
    faults.removeDuplicates();
    return faults;
}

}  // namespace readabletest

// ---- A list window's rows: whole values, their documents' numbers, the demo's rows shown ----
namespace listrowstest {

// A cell whose cut reads as another value: what exactCell takes, a code ("CP0026", "JX0001"), a
// phone number, an e-mail address.
bool wholeValueCell(const QString& text) {
    static const QRegularExpression exact(QStringLiteral(
        R"(^([A-Z]{1,4}-?[0-9]{3,}|(\+?[0-9]{2,4}-)?[0-9]{7,8}|1[0-9]{10}|[^@\s]+@[^@\s]+\.[A-Za-z]+)$)"));
    return readabletest::exactCell(text) || exact.match(text.trimmed()).hasMatch();
}

struct GridView {
    const QAbstractItemView* view;
    const QHeaderView* header;
};

QList<GridView> shownGrids(const QWidget& window) {
    QList<GridView> out;
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model()) continue;
        if (const auto* tree = qobject_cast<const QTreeView*>(view))
            out << GridView{view, tree->header()};
        else if (const auto* table = qobject_cast<const QTableView*>(view))
            out << GridView{view, table->horizontalHeader()};
    }
    return out;
}

QString captionOf(const GridView& g, int column) {
    return g.view->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// A date, number, code, category ("...类别") or phone cell narrower than its text, or a date shown
// as its raw value ("2026-12-11T00:00:00.000").
QStringList cutValues(const QWidget& window) {
    static const QRegularExpression rawDate(QStringLiteral(R"(^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9])"));
    QStringList faults;
    for (const GridView& g : shownGrids(window)) {
        const QAbstractItemModel* model = g.view->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (g.header->isSectionHidden(c) || g.header->sectionSize(c) <= 0) continue;
            const bool category = captionOf(g, c).endsWith(u"类别");
            for (int r = 0; r < std::min(model->rowCount(), 40); ++r) {
                const QModelIndex index = model->index(r, c);
                const QString text = index.data(Qt::DisplayRole).toString();
                if (rawDate.match(text).hasMatch()) {
                    faults << QStringLiteral("%1 column \"%2\" shows the date \"%3\" raw")
                                  .arg(readabletest::nameOf(*g.view), captionOf(g, c), text);
                    break;
                }
                if (text.isEmpty() || !(category || wholeValueCell(text))) continue;
                const int needs = g.view->sizeHintForIndex(index).width();
                if (needs > g.header->sectionSize(c)) {
                    faults << QStringLiteral("%1 column \"%2\": \"%3\" needs %4 px, has %5")
                                  .arg(readabletest::nameOf(*g.view), captionOf(g, c), text)
                                  .arg(needs)
                                  .arg(g.header->sectionSize(c));
                    break;
                }
            }
        }
    }
    return faults;
}

// A line's "单据编号" or "单据类别" cell left blank.
QStringList blankDocumentColumns(const QWidget& window) {
    QStringList faults;
    for (const GridView& g : shownGrids(window)) {
        const QAbstractItemModel* model = g.view->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString caption = captionOf(g, c);
            if ((caption != u"单据编号" && caption != u"单据类别") || g.header->isSectionHidden(c) ||
                g.header->sectionSize(c) <= 0)
                continue;
            int blank = 0, rows = 0;
            for (int r = 0; r < model->rowCount(); ++r) {
                bool any = false;
                for (int k = 0; k < model->columnCount() && !any; ++k)
                    any = k != c && !model->index(r, k).data().toString().trimmed().isEmpty();
                if (!any) continue;  // the string grid's empty row
                ++rows;
                if (model->index(r, c).data().toString().trimmed().isEmpty()) ++blank;
            }
            if (blank > 0)
                faults << QStringLiteral("%1 leaves \"%2\" blank on %3 of %4 rows")
                              .arg(readabletest::nameOf(*g.view), caption)
                              .arg(blank)
                              .arg(rows);
        }
    }
    return faults;
}

// The rows the list's own view (its grid, string grid or list view) shows.
int rowsShown(const QWidget& window) {
    for (const char* name : {"DB_Main", "SG_Main", "LV_Main"}) {
        const auto* view = window.findChild<QAbstractItemView*>(QLatin1StringView(name));
        if (!view || !view->isVisible() || !view->model()) continue;
        const QAbstractItemModel* model = view->model();
        // The string grid's first column is its row number.
        const int first = QLatin1StringView(name) == "SG_Main" ? 1 : 0;
        int rows = 0;
        for (int r = 0; r < model->rowCount(); ++r) {
            bool any = false;
            for (int c = first; c < model->columnCount() && !any; ++c)
                any = !model->index(r, c).data().toString().trimmed().isEmpty();
            if (any) ++rows;
        }
        return rows;
    }
    return -1;
}

}  // namespace listrowstest

using namespace readabletest;

class TestReadableWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // The language and the fonts the client starts with (the test program gave the application
        // the suite's face alone): the family named first decides what headers and boxes measure.
        QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        setUpClientText(*QCoreApplication::instance());
        qInfo("platform %s, font %s", qPrintable(QGuiApplication::platformName()),
              qPrintable(QApplication::font().families().join(u',')));
        // The administrator's every right, as the login's module tree gives them: each form shows
        // all it can (a contract's settlements). A window that asks on the way (a picker) is
        // answered with cancel.
        QCOMPARE(m_suite.start(), QString());
        dm().dispatcher().runModal = [](QDialog&) {};
    }

    void cleanupTestCase() { m_suite.end(); }

    void everyRecordFormReadsOnADemoRecord() {
        QStringList faults;
        int walked = 0;
        for (int code : dm().windows().recordEditorCodes()) {
            const qint64 id = apptest::firstRecord(dm(), *m_suite.server, code);
            if (id <= 0) continue;
            ui::DialogRecorder boxes;
            bool opened = false;
            dm().recordOpener().runForm = [&](RecordForm& form) {
                opened = true;
                form.show();
                // The head row: the category by its name and the number, never a code or an id.
                if (form.Lbl_sSortNo->isVisible() || form.Lbl_ID->isVisible())
                    faults << QStringLiteral("form %1: the head shows the category code or the record id")
                                  .arg(code);
                if (form.Lbl_sNo->isVisible() && !form.Edt_sNo->isVisible())
                    faults << QStringLiteral("form %1: \"%2\" stands without its number box")
                                  .arg(code)
                                  .arg(form.Lbl_sNo->text());
                if (form.Cbb_sSortName->isVisible() && form.Cbb_sSortName->currentText().isEmpty())
                    faults << QStringLiteral("form %1: the category box names no category").arg(code);
                // The administrator reads a contract's settlements, not the notice for those who may not.
                if (const auto* denied = form.findChild<QLabel*>(QStringLiteral("Lbl_NoPayRight"));
                    denied && !denied->isHidden())
                    faults << QStringLiteral("form %1: \"%2\" to the administrator")
                                  .arg(code)
                                  .arg(denied->text());
                for (const QString& f :
                     unreadableOnEveryPage(form, QString::number(code)) + rawFigures(form, dm().MoneyFormat))
                    faults << QStringLiteral("form %1: %2").arg(code).arg(f);
                form.hide();
            };
            dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, code, code, id, QString(),
                                  QString(), 0);
            dm().recordOpener().runForm = {};
            if (opened) ++walked;
        }
        qInfo("record forms walked: %d", walked);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(walked > 40);
    }

    void everyListWindowReadsAtItsOpeningSize() {
        QStringList faults;
        const int walked = walkListWindows([&](int code, const ModuleCatalogue::Row&, QWidget& window) {
            shoot(window, QStringLiteral("list-") + QString::number(code));
            for (const QString& f : unreadable(window))
                faults << QStringLiteral("list %1: %2").arg(code).arg(f);
        });
        qInfo("list windows walked: %d", walked);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(walked > 30);
    }

    // The module windows of their own, as they open in a module tab, on every page: what a record
    // form and a list window show whole and readable (the journal's dates, its disabled date), and
    // no combo box, grid or list without its header cuts what it shows (a small calendar's Friday
    // and Saturday, the names of the customers due for a revisit).
    void everyModuleWindowOfItsOwnReads() {
        QStringList faults;
        QStringList walked;
        walkListWindows(
            [&](int code, const ModuleCatalogue::Row&, QWidget& window) {
                walked << QString::number(code);
                for (const QString& f :
                     unreadableOnEveryPage(window, QStringLiteral("window-") + QString::number(code)))
                    faults << QStringLiteral("window %1: %2").arg(code).arg(f);
            },
            Windows::OwnWindows);
        qInfo("module windows walked: %s", qPrintable(walked.join(u' ')));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        for (const char* calendar : {"5005", "6019", "6108"})
            QVERIFY2(walked.contains(QLatin1StringView(calendar)), calendar);
    }

    // Every module window opened as a tab closes with its tab, as a user leaves it: by its "退出"
    // where it has one, else by Escape. The window goes, and its tab with it.
    void everyModuleTabClosesWithItsWindow() {
        QStringList faults;
        int walked = 0;
        for (const Windows kind : {Windows::Lists, Windows::OwnWindows})
            walked += walkListWindows(
                [&](int code, const ModuleCatalogue::Row&, QWidget& window) {
                    const qsizetype tabs = m_suite.host.tabs.size();
                    const QPointer<QWidget> open(&window);
                    QAbstractButton* exit = nullptr;
                    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
                        if (!exit && b->isVisible() && QString(b->text()).remove(u'&').trimmed() == u"退出")
                            exit = b;
                    if (exit) {
                        QTest::mouseClick(exit, Qt::LeftButton);
                    } else {
                        QWidget* focus = QApplication::focusWidget();
                        QTest::keyClick(focus && window.isAncestorOf(focus) ? focus : &window,
                                        Qt::Key_Escape);
                    }
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    settle();
                    const QString how = exit ? QStringLiteral("\"退出\"") : QStringLiteral("Escape");
                    if (open && open->isVisible())
                        faults << QStringLiteral("module %1: %2 leaves the window open").arg(code).arg(how);
                    else if (m_suite.host.tabs.size() != tabs - 1 ||
                             (open && dm().openModules().indexOf(*open) >= 0))
                        faults << QStringLiteral("module %1: %2 closes the window and leaves its tab")
                                      .arg(code)
                                      .arg(how);
                },
                kind);
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(walked > 30);
    }

    // Over every list window as it opens on the demo: no date, number, code, category or phone cell
    // cut; no line without its document's number and category; no list empty whose module's table
    // holds demo rows.
    void everyListWindowShowsItsDemoRowsWhole() {
        QStringList faults;
        const int walked = walkListWindows([&](int code, const ModuleCatalogue::Row& row, QWidget& window) {
            for (const QString& f :
                 listrowstest::cutValues(window) + listrowstest::blankDocumentColumns(window))
                faults << QStringLiteral("list %1: %2").arg(code).arg(f);
            const bool wholeStatement = row.iFilterOrSqlTxt == 1 && !row.sSqlTxt.trimmed().isEmpty();
            if (!wholeStatement && listrowstest::rowsShown(window) == 0) {
                const QString filter = row.sFilter.trimmed();
                const Dataset held =
                    m_suite.server->sql(QStringLiteral("SELECT COUNT(*) FROM ") + row.sTableName +
                                        (filter.isEmpty() ? QString() : u" WHERE " + filter));
                if (held.rowCount() > 0 && held.value(0, 0).toInt() > 0)
                    faults << QStringLiteral("list %1 \"%2\" opens empty; the demo holds %3 of its rows")
                                  .arg(code)
                                  .arg(row.sTableNameAli)
                                  .arg(held.value(0, 0).toInt());
            }
        });
        // Each on its own line: a long message is cut by the test library.
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(walked > 30);
    }

    // Every window a record form's "..." opens (a 选择 list of records, an option list, the people),
    // as it opens on the demo: no number, code, date or figure cut in its lists, and none of the
    // faults of unreadable(). A failure names the form and the button.
    void everyPickerOfARecordFormReadsWhole() {
        QStringList faults;
        QString where;
        int looked = 0;
        m_suite.modalWatch.look = [&](QDialog& modal) {
            settle();
            ++looked;
            for (const QString& f : listrowstest::cutValues(modal) + unreadable(modal))
                faults << QStringLiteral("%1 (%2): %3").arg(where, modal.windowTitle(), f);
        };
        for (int code : dm().windows().recordEditorCodes()) {
            ui::DialogRecorder boxes;
            dm().recordOpener().runForm = [&](RecordForm& form) {
                form.show();
                apptest::pressEveryDots(form, [&](QAbstractButton& dots) {
                    where = QStringLiteral("form %1 %2").arg(code).arg(dots.objectName());
                });
                form.hide();
            };
            dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, code, code, 0, QString(),
                                  QString(), 0);
            dm().recordOpener().runForm = {};
            apptest::closeWindows(dm(), {});
        }
        m_suite.modalWatch.look = {};
        faults.removeDuplicates();
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(looked > 40);
    }

private:
    TDM& dm() { return m_suite.dm(); }

    // The windows a catalogued module with a table opens as its tab: the generic list window, or one
    // of its own (a calendar, the journal, the notes).
    enum class Windows { Lists, OwnWindows };

    // Opens the window of every catalogued module with a table that is of that kind, at the tab
    // area's size, hands it to look, and closes it; answers how many it walked.
    int walkListWindows(const std::function<void(int, const ModuleCatalogue::Row&, QWidget&)>& look,
                        Windows kind = Windows::Lists) {
        return apptest::walkModules(dm(), *m_suite.server,
                                    [&](int code, const ModuleCatalogue::Row& row, QWidget& window) {
                                        if (window.inherits("TFmMyFormModal_f2") != (kind == Windows::Lists))
                                            return false;
                                        window.resize(TabArea);
                                        window.show();
                                        settle();
                                        look(code, row, window);
                                        return true;
                                    });
    }

    apptest::AdminSuite m_suite;
};

ORDIX_TEST(TestReadableWindows)
#include "test_readablewindows.moc"
