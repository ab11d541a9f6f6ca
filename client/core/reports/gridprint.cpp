#include "reports/gridprint.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QBuffer>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTreeView>
#include <algorithm>
#include <functional>

#include "chinesefont.h"
#include "query/numbers.h"
#include "reports/reportpreview.h"

namespace {

constexpr double Unit = PreparedReport::UnitsPerMm;
constexpr double MmPerPixel = 25.4 / 96;
constexpr int DefaultWidthPx = 80;
// Room between a cell's frame and its text, and between bands.
constexpr double CellPadMm = 0.8;
constexpr double BandGapMm = 1.5;
// The least size the cells' text shrinks to when a table is narrowed to the paper's width: a printed
// Chinese character stays legible.
constexpr double MinPointSize = 7;

GridPrint::PageSetupRunner& pageSetupRunner() {
    static GridPrint::PageSetupRunner r;
    return r;
}

QString plainLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QFont fontOf(const QString& family, double pointSize, bool bold = false) {
    QFont font = chinesefont::withFamilies(QFont(), family);
    font.setPixelSize(qMax(1, qRound(pointSize * 25.4 / 72 * Unit)));
    font.setBold(bold);
    // Shaped Latin runs of the CJK fonts take alternate digit glyphs that a PDF cannot map back to
    // text; plain glyphs read back as what was written.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

struct PrintColumn {
    QString header;
    double width = 0;  // units
    Qt::Alignment align = Qt::AlignLeft;
};

class Layout {
public:
    Layout(const GridPrint::Table& table, const GridPrint::Options& options, QSizeF pageMm)
        : m_table(table),
          m_options(options),
          m_page(pageMm * Unit),
          m_cellFont(fontOf(options.family, options.pointSize)),
          m_headFont(fontOf(options.family, options.pointSize, true)) {
        const double margin = qMax(0.0, options.marginMm) * Unit;
        m_left = margin;
        m_right = m_page.width() - margin;
        m_top = margin;
        m_bottom = m_page.height() - margin;
        int number = 0;
        for (qsizetype r = 0; r < table.rows.size(); ++r)
            m_numbers << (table.unnumberedRows.contains(r) ? 0 : ++number);
        makeColumns();
    }

    // The pages; ranges, when given, gets each page's rows as (first, count).
    PreparedReport pages(QList<std::pair<qsizetype, qsizetype>>* ranges = nullptr) {
        PreparedReport report;
        report.pageSizeMm = m_page / Unit;
        report.title = m_options.title;
        const double footer = bandHeight(m_options.footer);
        const qsizetype rows = m_table.rows.size();
        int number = 1;
        // Each slice of columns runs through every row before the next slice starts.
        for (const QList<int>& slice : m_slices) {
            useSlice(slice);
            const double freshRoom = roomOfPage();
            qsizetype next = 0;
            // The lines still to print of a row that a page could not hold whole.
            QStringList continued;
            do {
                QPicture picture;
                QPainter p(&picture);
                p.setRenderHint(QPainter::Antialiasing);
                double y = m_top;
                y = drawBand(p, m_options.header, y, number);
                if (number == 1) y = drawBand(p, m_options.caption, y, number);
                const double end = m_bottom - (footer > 0 ? footer + BandGapMm * Unit : 0);
                y = drawRow(p, headerCells(), y, end, m_headFont, true);
                // The rows that start on this page.
                const qsizetype firstRow = continued.isEmpty() ? next : next + 1;
                qsizetype started = 0;
                // One row or part of one at least on every page, so every page moves on.
                bool first = true;
                while (next < rows) {
                    const QStringList cells = continued.isEmpty() ? rowCells(next) : continued;
                    const double height = rowHeight(cells, m_cellFont);
                    if (continued.isEmpty()) ++started;
                    if (y + height <= end) {
                        y = drawRow(p, cells, y, end, m_cellFont, false);
                        continued.clear();
                        first = false;
                        ++next;
                        continue;
                    }
                    // A row that a fresh page holds starts there; one taller than any page fills
                    // what is left of this one and goes on at the top of the next, line by line.
                    if (!first && height <= freshRoom) {
                        if (continued.isEmpty()) --started;
                        break;
                    }
                    const auto [part, rest] = splitRow(cells, end - y);
                    if (part.isEmpty()) {
                        if (!first) {
                            if (continued.isEmpty()) --started;
                            break;
                        }
                        // Not one line fits an empty page: it is drawn cut rather than never.
                        y = drawRow(p, cells, y, end, m_cellFont, false);
                        continued.clear();
                        ++next;
                        break;
                    }
                    y = drawRow(p, part, y, end, m_cellFont, false);
                    continued = rest;
                    first = false;
                    break;
                }
                if (ranges) ranges->append({firstRow, started});
                if (footer > 0) drawBand(p, m_options.footer, m_bottom - footer, number);
                p.end();
                QByteArray bytes;
                QBuffer out(&bytes);
                out.open(QIODevice::WriteOnly);
                picture.save(&out);
                report.pages.append(bytes);
                ++number;
            } while (next < rows);
        }
        return report;
    }

    // The room a page after the first gives the rows: below the page header and the column headers.
    double roomOfPage() const {
        double y = m_top;
        if (const double header = bandHeight(m_options.header); header > 0) y += header + BandGapMm * Unit;
        const double footer = bandHeight(m_options.footer);
        const double end = m_bottom - (footer > 0 ? footer + BandGapMm * Unit : 0);
        return end - y - rowHeight(headerCells(), m_headFont);
    }

private:
    void makeColumns() {
        const bool numbered = !m_options.rowNumberCaption.isEmpty();
        if (numbered) m_all.append({m_options.rowNumberCaption, 0, Qt::AlignCenter});
        QList<double> natural;
        for (qsizetype c = 0; c < m_table.headers.size(); ++c) {
            const int px =
                c < m_table.widths.size() && m_table.widths[c] > 0 ? m_table.widths[c] : DefaultWidthPx;
            const Qt::Alignment align = c < m_table.alignments.size() ? m_table.alignments[c] : Qt::AlignLeft;
            m_all.append({m_table.headers[c], 0, align});
            natural << px * MmPerPixel * Unit;
        }
        measureTexts();
        // The row numbers are as wide as the widest of them.
        if (numbered) natural.prepend(least(0, 1));
        const double room = m_right - m_left;
        QList<double> widths;
        for (qsizetype i = 0; i < m_all.size(); ++i) widths << qMax(natural[i], least(i, 1));
        if (sumOf(widths) <= room || m_all.isEmpty()) {
            setWidths(widths);
            m_slices = {allColumns()};
            return;
        }
        // Too wide for the paper. With frozen columns the table goes onto pages side by side, the
        // frozen ones (and the row numbers) repeated on each, at the widths the view shows.
        const int frozen = repeatedColumns(qMax(0, m_table.frozenColumns));
        if (m_table.frozenColumns > 0 && frozen < m_all.size() && sumOf(widths.first(frozen)) <= room / 2) {
            setWidths(widths);
            sliceAcross(frozen);
            return;
        }
        // Else onto the paper's width: the text shrinks until every cell and header fits on one line
        // of its column, down to the least size that still reads; a column is never narrower than its
        // widest figure, date, number or word.
        const double floor = qMin(1.0, MinPointSize / m_options.pointSize);
        double scale = 1;
        for (int i = 0; i < 8 && sumOf(full(scale, true)) > room && scale > floor; ++i)
            scale = qMax(floor, scale * room / sumOf(full(scale, true)) * 0.99);
        useFontScale(scale);
        const QList<double> leastWidths = least(scale), cells = full(scale, false), both = full(scale, true);
        if (sumOf(both) <= room) {
            // The room left over goes to the columns as the view widens them.
            setWidths(fitted(natural, both, room));
            m_slices = {allColumns()};
        } else if (sumOf(cells) <= room) {
            // Every cell on one line, the headers share the rest.
            setWidths(topped(cells, both, room));
            m_slices = {allColumns()};
        } else if (sumOf(leastWidths) <= room) {
            // The short cells on one line, the long texts wrap in what is left.
            setWidths(topped(leastWidths, cells, room));
            m_slices = {allColumns()};
        } else {
            // Not even that fits: the columns go onto pages side by side, the row numbers on each.
            for (qsizetype i = 0; i < m_all.size(); ++i)
                widths[i] = qBound(leastWidths[i], natural[i] * scale, cells[i]);
            setWidths(widths);
            sliceAcross(repeatedColumns(0));
        }
    }

    // The row numbers and so many leading columns of the table.
    int repeatedColumns(int leading) const {
        const int numbered = m_options.rowNumberCaption.isEmpty() ? 0 : 1;
        return int(qMin<qsizetype>(m_all.size(), numbered + leading));
    }

    QList<int> allColumns() const {
        QList<int> every;
        for (int i = 0; i < m_all.size(); ++i) every << i;
        return every;
    }

    static double sumOf(const QList<double>& widths) {
        double sum = 0;
        for (const double w : widths) sum += w;
        return sum;
    }

    void setWidths(const QList<double>& widths) {
        for (qsizetype i = 0; i < m_all.size(); ++i) m_all[i].width = widths.value(i);
    }

    // The widths that fill the room in the proportions of the natural ones, with every column that
    // would come out narrower than its least at that least.
    static QList<double> fitted(const QList<double>& natural, const QList<double>& least, double room) {
        QList<bool> pinned(natural.size(), false);
        double scale = 1;
        for (bool changed = true; changed;) {
            changed = false;
            double free = 0, taken = 0;
            for (qsizetype i = 0; i < natural.size(); ++i) {
                if (pinned[i])
                    taken += least[i];
                else
                    free += natural[i];
            }
            if (free <= 0) break;
            scale = (room - taken) / free;
            for (qsizetype i = 0; i < natural.size(); ++i)
                if (!pinned[i] && natural[i] * scale < least[i]) pinned[i] = changed = true;
        }
        QList<double> widths;
        for (qsizetype i = 0; i < natural.size(); ++i) widths << (pinned[i] ? least[i] : natural[i] * scale);
        return widths;
    }

    // Each column at its base width and as much more towards its top as the others get, until the
    // room is used: the short wants are met whole.
    static QList<double> topped(const QList<double>& base, const QList<double>& top, double room) {
        return levelled(room, [&](double level) {
            QList<double> widths;
            for (qsizetype i = 0; i < base.size(); ++i)
                widths << base[i] + qBound(0.0, top[i] - base[i], level);
            return widths;
        });
    }

    // The widths at the highest level whose sum stays within the room (the sum grows with the level).
    static QList<double> levelled(double room, const std::function<QList<double>(double)>& at) {
        double low = 0, high = 1;
        while (sumOf(at(high)) < room && high < 1e9) high *= 2;
        for (int i = 0; i < 50; ++i) {
            const double mid = (low + high) / 2;
            (sumOf(at(mid)) > room ? high : low) = mid;
        }
        return at(low);
    }

    // The columns after the repeated ones in slices that each fill a page's room beside them.
    void sliceAcross(int repeated) {
        double repeatedWidth = 0;
        for (int i = 0; i < repeated; ++i) repeatedWidth += m_all[i].width;
        const double rest = m_right - m_left - repeatedWidth;
        QList<int> slice;
        double used = 0;
        for (int i = repeated; i < m_all.size(); ++i) {
            // A column wider than a page's room on its own is narrowed to that room.
            m_all[i].width = qMin(m_all[i].width, rest);
            if (!slice.isEmpty() && used + m_all[i].width > rest) {
                m_slices << sliceWithFrozen(repeated, slice);
                slice.clear();
                used = 0;
            }
            slice << i;
            used += m_all[i].width;
        }
        m_slices << sliceWithFrozen(repeated, slice);
    }

    void useFontScale(double scale) {
        m_cellFont = fontOf(m_options.family, m_options.pointSize * scale);
        m_headFont = fontOf(m_options.family, m_options.pointSize * scale, true);
    }

    // How much wider a text is at the font scaled so than at the table's own size.
    double growth(double scale) const {
        return double(fontOf(m_options.family, m_options.pointSize * scale).pixelSize()) /
               fontOf(m_options.family, m_options.pointSize).pixelSize();
    }

    // A text's width at the table's size as a column's width at the font scaled so: laid out again
    // at the printer's resolution the text may come out a hair wider.
    double columnWidth(double textWidth, double scale) const {
        return textWidth > 0 ? textWidth * growth(scale) * 1.02 + 2 * CellPadMm * Unit + 0.2 * Unit : 0;
    }

    // The least width of each column at the font scaled so: the widest piece of its cells that a line
    // cannot break and its header in two lines, so that no cell is cut at its column's edge.
    double least(qsizetype column, double scale) const { return columnWidth(m_texts[column].piece, scale); }
    QList<double> least(double scale) const {
        QList<double> widths;
        for (qsizetype i = 0; i < m_all.size(); ++i) widths << least(i, scale);
        return widths;
    }
    // The width each column needs for every cell's lines on one line, and with the header's lines too
    // (never less than its least).
    QList<double> full(double scale, bool header) const {
        QList<double> widths;
        for (qsizetype i = 0; i < m_all.size(); ++i) {
            const TextWidths& t = m_texts[i];
            widths << columnWidth(std::max({t.piece, t.line, header ? t.header : 0.0}), scale);
        }
        return widths;
    }

    // The widths of each column's texts at the table's own size: the widest piece of its cells that a
    // line cannot break (or the header in two lines, if wider), the widest line of its cells, and the
    // header's widest line.
    void measureTexts() {
        const QFontMetricsF cell(m_cellFont), head(m_headFont);
        const bool numbered = !m_options.rowNumberCaption.isEmpty();
        m_texts.clear();
        for (const PrintColumn& c : m_all) {
            double line = 0, twoLines = 0;
            for (const QString& l : plainLines(c.header).split(u'\n')) {
                line = qMax(line, head.horizontalAdvance(l));
                twoLines = qMax(twoLines, inTwoLines(head, l));
            }
            m_texts.append({twoLines, 0, line});
        }
        // The row numbers' caption stays on one line above them.
        if (numbered)
            m_texts[0].piece =
                qMax(m_texts[0].header,
                     cell.horizontalAdvance(QString::number(qMax<qsizetype>(m_table.rows.size(), 10))));
        const int first = numbered ? 1 : 0;
        for (const QStringList& row : m_table.rows)
            for (qsizetype c = first; c < m_all.size(); ++c) {
                const QString text = plainLines(row.value(c - first));
                if (text.isEmpty()) continue;
                TextWidths& t = m_texts[c];
                double line = 0;
                for (const QString& l : text.split(u'\n')) line = qMax(line, cell.horizontalAdvance(l));
                t.line = qMax(t.line, line);
                if (line > t.piece) t.piece = widestPiece(cell, text, t.piece);
            }
    }

    // The least width that holds the line in two lines at most, broken where a line may break: a
    // header that stands a character to a line reads as no word.
    double inTwoLines(const QFontMetricsF& fm, const QString& line) const {
        double least = fm.horizontalAdvance(line);
        if (!m_options.wordWrap) return least;
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
        while (breaks.toNextBoundary() >= 0 && breaks.position() < line.size()) {
            const qsizetype at = breaks.position();
            least = qMin(least, qMax(fm.horizontalAdvance(line.left(at).trimmed()),
                                     fm.horizontalAdvance(line.mid(at).trimmed())));
        }
        return least;
    }

    // The wider of `atLeast` and the widest piece of the text that its lines cannot break at: the
    // whole of a figure, a date or a document number, a Latin word, one Chinese character; the whole
    // of each line when cells do not wrap.
    double widestPiece(const QFontMetricsF& fm, const QString& text, double atLeast) const {
        double widest = atLeast;
        for (const QString& line : plainLines(text).split(u'\n')) {
            if (!m_options.wordWrap) {
                widest = qMax(widest, fm.horizontalAdvance(line));
                continue;
            }
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
            qsizetype from = 0;
            while (breaks.toNextBoundary() >= 0) {
                const qsizetype to = breaks.position();
                widest = qMax(widest, fm.horizontalAdvance(line.mid(from, to - from).trimmed()));
                from = to;
            }
        }
        return widest;
    }

    static QList<int> sliceWithFrozen(int frozen, const QList<int>& rest) {
        QList<int> slice;
        for (int i = 0; i < frozen; ++i) slice << i;
        return slice + rest;
    }

    void useSlice(const QList<int>& slice) {
        m_index = slice;
        m_columns.clear();
        double total = 0;
        for (const int i : slice) {
            m_columns << m_all[i];
            total += m_all[i].width;
        }
        const double room = m_right - m_left;
        m_x = m_options.centreHorizontally ? m_left + qMax(0.0, (room - total) / 2) : m_left;
    }

    QStringList headerCells() const {
        QStringList cells;
        for (const PrintColumn& c : m_columns) cells << c.header;
        return cells;
    }

    QStringList rowCells(qsizetype row) const {
        QStringList all;
        if (!m_options.rowNumberCaption.isEmpty())
            all << (m_numbers.value(row) > 0 ? QString::number(m_numbers.value(row)) : QString());
        const QStringList& values = m_table.rows[row];
        for (qsizetype c = 0; c < m_table.headers.size(); ++c) all << values.value(c);
        QStringList cells;
        for (const int i : m_index) cells << all.value(i);
        return cells;
    }

    // Each cell's text as the lines it is drawn in at its column's width.
    QStringList lineBreaks(qsizetype column, const QString& text) const {
        QStringList out;
        const double inner = qMax(1.0, m_columns[column].width - 2 * CellPadMm * Unit);
        for (const QString& paragraph : plainLines(text).split(u'\n')) {
            if (paragraph.isEmpty() || !m_options.wordWrap) {
                out << paragraph;
                continue;
            }
            QTextLayout layout(paragraph, m_cellFont);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(inner);
                out << paragraph.mid(line.textStart(), line.textLength());
            }
            layout.endLayout();
        }
        return out;
    }

    // The row cut after as many lines as room holds: the cells of the part that fits and of the rest.
    // An empty part when not even one line fits.
    std::pair<QStringList, QStringList> splitRow(const QStringList& cells, double room) const {
        QList<QStringList> lines;
        qsizetype most = 0;
        for (qsizetype c = 0; c < m_columns.size(); ++c) {
            lines << lineBreaks(c, cells.value(c));
            most = qMax(most, lines.last().size());
        }
        const auto cut = [&](qsizetype count, bool head) {
            QStringList out;
            for (const QStringList& l : std::as_const(lines)) {
                const qsizetype n = qMin(count, l.size());
                out << (head ? l.first(n) : l.mid(n)).join(u'\n');
            }
            return out;
        };
        // The most lines that fit: the height grows with the count.
        qsizetype fits = 0, over = most + 1;
        while (over - fits > 1) {
            const qsizetype mid = (fits + over) / 2;
            (rowHeight(cut(mid, true), m_cellFont) <= room ? fits : over) = mid;
        }
        if (fits == 0 || fits >= most) return {};
        return {cut(fits, true), cut(fits, false)};
    }

    int textFlags(Qt::Alignment align) const {
        int flags = int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        if (!(align & Qt::AlignHorizontal_Mask)) flags |= Qt::AlignLeft;
        if (m_options.wordWrap) flags |= Qt::TextWordWrap;
        return flags;
    }

    double rowHeight(const QStringList& cells, const QFont& font) const {
        const QFontMetricsF fm(font);
        const double pad = CellPadMm * Unit;
        double height = fm.height();
        for (qsizetype c = 0; c < m_columns.size(); ++c) {
            const double inner = qMax(1.0, m_columns[c].width - 2 * pad);
            const QRectF box = fm.boundingRect(QRectF(0, 0, inner, 1e9), textFlags(m_columns[c].align),
                                               plainLines(cells.value(c)));
            height = qMax(height, box.height());
        }
        return height + 2 * pad;
    }

    // Draws the row from y, cut at end; the y below it.
    double drawRow(QPainter& p, const QStringList& cells, double y, double end, const QFont& font,
                   bool header) const {
        const double height = qMin(rowHeight(cells, font), qMax(0.0, end - y));
        const double pad = CellPadMm * Unit;
        p.setFont(font);
        double x = m_x;
        for (qsizetype c = 0; c < m_columns.size(); ++c) {
            const QRectF cell(x, y, m_columns[c].width, height);
            if (header) p.fillRect(cell, QColor(0xEE, 0xEE, 0xEE));
            if (m_options.gridLines) {
                p.setPen(QPen(Qt::black, 0.15 * Unit));
                p.setBrush(Qt::NoBrush);
                p.drawRect(cell);
            }
            p.setPen(Qt::black);
            p.save();
            p.setClipRect(cell);
            const Qt::Alignment align = header ? Qt::AlignHCenter : m_columns[c].align;
            p.drawText(cell.adjusted(pad, pad, -pad, -pad), textFlags(align), plainLines(cells.value(c)));
            p.restore();
            x += m_columns[c].width;
        }
        return y + height;
    }

    double bandHeight(const GridPrint::Band& band) const {
        if (band.isEmpty()) return 0;
        const QFont font = fontOf(band.family, band.pointSize);
        const QFontMetricsF fm(font);
        double height = 0;
        const QRectF room(0, 0, m_right - m_left, 1e9);
        // The page number's digits may be wider than the field's name, never taller.
        for (const QString& text : {band.left, band.centre, band.right})
            if (!text.isEmpty())
                height = qMax(
                    height, fm.boundingRect(room, Qt::TextWordWrap, plainLines(GridPrint::pageText(text, 1)))
                                .height());
        return height;
    }

    // Draws the band from y; the y below it and its gap.
    double drawBand(QPainter& p, const GridPrint::Band& band, double y, int number) const {
        const double height = bandHeight(band);
        if (height <= 0) return y;
        p.setFont(fontOf(band.family, band.pointSize));
        p.setPen(Qt::black);
        const QRectF room(m_left, y, m_right - m_left, height);
        const std::pair<const QString*, int> parts[] = {
            {&band.left, Qt::AlignLeft}, {&band.centre, Qt::AlignHCenter}, {&band.right, Qt::AlignRight}};
        for (const auto& [text, align] : parts)
            if (!text->isEmpty())
                p.drawText(room, align | Qt::AlignTop | Qt::TextWordWrap,
                           plainLines(GridPrint::pageText(*text, number)));
        return y + height + BandGapMm * Unit;
    }

    const GridPrint::Table& m_table;
    const GridPrint::Options& m_options;
    QSizeF m_page;  // units
    QFont m_cellFont, m_headFont;
    // The widths of each column's texts at the table's own size.
    struct TextWidths {
        double piece = 0, line = 0, header = 0;
    };
    QList<TextWidths> m_texts;
    // Each row's number; 0 for a row that takes none.
    QList<int> m_numbers;
    // Every column; the slices of them that go onto pages side by side; the slice being laid out.
    QList<PrintColumn> m_all;
    QList<QList<int>> m_slices;
    QList<int> m_index;
    QList<PrintColumn> m_columns;
    double m_left = 0, m_right = 0, m_top = 0, m_bottom = 0, m_x = 0;
};

QSizeF pageMmOf(const GridPrint::Options& options) {
    const QSizeF mm = options.pageTenthsMm / 10.0;
    return mm.isValid() && !mm.isEmpty() ? mm : QSizeF(210, 297);
}

}  // namespace

void GridPrint::Band::set(Part part, const QString& text) {
    left.clear();
    centre.clear();
    right.clear();
    (part == Part::Left ? left : part == Part::Right ? right : centre) = text;
}

GridPrint::Table GridPrint::fromModel(const QAbstractItemModel& model, const QList<int>& widths) {
    Table table;
    for (int c = 0; c < model.columnCount(); ++c) {
        table.headers << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        table.widths << widths.value(c, DefaultWidthPx);
        table.alignments << Qt::Alignment(model.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    }
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex index = model.index(r, c);
            // A figure prints as the lists show it, never in the exponent form of a double's text.
            const QVariant shown = model.data(index, Qt::DisplayRole);
            cells << (shown.typeId() == QMetaType::Double ? numbers::plainText(shown.toDouble())
                                                          : shown.toString());
            const QVariant align = model.data(index, Qt::TextAlignmentRole);
            if (r == 0 && align.isValid()) table.alignments[c] = Qt::Alignment(align.toInt());
        }
        table.rows << cells;
    }
    return table;
}

GridPrint::Table GridPrint::fromView(const QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    if (!model) return {};
    const QHeaderView* header = nullptr;
    if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        header = tree->header();
    else
        header = view.findChild<QHeaderView*>();
    const Table all = fromModel(*model);
    QList<int> order;
    for (int v = 0; v < model->columnCount(); ++v) {
        const int logical = header ? header->logicalIndex(v) : v;
        if (logical < 0 || (header && header->isSectionHidden(logical))) continue;
        order << logical;
    }
    Table table;
    for (const int c : order) {
        table.headers << all.headers[c];
        table.widths << (header ? header->sectionSize(c) : DefaultWidthPx);
        table.alignments << all.alignments[c];
    }
    for (const QStringList& row : all.rows) {
        QStringList cells;
        for (const int c : order) cells << row.value(c);
        table.rows << cells;
    }
    return table;
}

QString GridPrint::pageText(const QString& text, int pageNumber) {
    QString out = text;
    out.replace(QStringLiteral("[_Rm_Page]"), QString::number(pageNumber));
    return out;
}

PreparedReport GridPrint::layOut(const Table& table, const Options& options, QSizeF pageMm) {
    Layout layout(table, options, pageMm.isValid() && !pageMm.isEmpty() ? pageMm : pageMmOf(options));
    return layout.pages();
}

PreparedReport GridPrint::layOut(const Table& table, const Options& options) {
    return layOut(table, options, pageMmOf(options));
}

QList<std::pair<qsizetype, qsizetype>> GridPrint::pageRows(const Table& table, const Options& options) {
    QList<std::pair<qsizetype, qsizetype>> ranges;
    Layout(table, options, pageMmOf(options)).pages(&ranges);
    return ranges;
}

void GridPrint::setPageSetupRunner(PageSetupRunner runner) {
    pageSetupRunner() = std::move(runner);
}

bool GridPrint::pageSetup(Options& options, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    ReportPreview::setUpPrinter(layOut(Table(), options), printer);
    QPageSetupDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PageSetupDialog"));
    const int answer = pageSetupRunner() ? pageSetupRunner()(dialog) : dialog.exec();
    if (answer != QDialog::Accepted) return false;
    const QSizeF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    if (mm.isValid() && !mm.isEmpty()) options.pageTenthsMm = mm * 10;
    return true;
}

void GridPrint::preview(const Table& table, const Options& options, bool restricted, QWidget* parent,
                        std::function<void(QWidget*)> exportSheet) {
    ReportPreview preview;
    preview.ShowPages(
        layOut(table, options), [table, options](QSizeF mm) { return layOut(table, options, mm); },
        restricted ? ReportPreview::Buttons::Restricted : ReportPreview::Buttons::Full, parent,
        std::move(exportSheet));
}

bool GridPrint::savePdf(const Table& table, const Options& options, const QString& path) {
    return ReportPreview::savePdf(layOut(table, options), path);
}
