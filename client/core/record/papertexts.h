// Every text of a printed panel whole on paper. On screen an editor scrolls a text longer than its box,
// a combo box and a label cut it at their edge and a memo box shows the lines its height holds; a list
// of wrapping rows measured in the screen's face ends a cell in "…" in the paper's. On a paper a
// customer signs nothing typed may be cut: while a PaperTexts lives (the painting of one print), each
// shown text that does not fit where its widget shows it is drawn by a PaperText standing in the
// widget's place in its layout, the widget's frame and look, its text wrapped at the widget's width
// (between words, and anywhere in a word longer than the line) and as tall as the lines need; every
// word-wrapping tree list, and every other one that cuts a cell at its column's edge, wraps its cells,
// its rows as tall as their wrapped cells and the list as tall as its rows; a table grid that cuts a
// cell (wider than its column, or more lines than its row shows) likewise.
// The layouts then grow the panel, and the page breaks move to the top of a line (PaperText::lineSpans).
// Each text is measured again once others grew (a memo box under a name that wraps gets less room),
// until every text fits. A label holding a long value wraps instead of widening the panel past the
// page. The destructor puts every widget back as it was.
//
// Widgets are measured in the fonts they have when the PaperTexts is made: the print's.
#pragma once

#include <QList>
#include <QPointer>
#include <QSize>
#include <QTextOption>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <utility>

class QTableView;
class QTreeWidget;

// A text drawn wrapped in a widget's place, in its frame: what a field that cannot show its whole
// text shows on paper.
class PaperText : public QWidget {
    Q_OBJECT
public:
    // Stands in for original (a line edit, a combo box, a label or a text box), showing text.
    PaperText(QWidget& original, const QString& text);

    // As tall as the text's lines at width. Not told to the layouts as a height for width: a scroll
    // area around a panel with such a layout fits the panel to its own width.
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The vertical span of each line of text, in this widget's pixels: a page breaks between two.
    QList<std::pair<int, int>> lineSpans() const;

    // Whether text fits where original shows it, as original lays it out; a widget of a kind not
    // drawn by a PaperText always fits.
    static bool fits(const QWidget& original, const QString& text);
    // The text the widget shows, for the kinds a PaperText stands in for; empty otherwise.
    static QString shownText(const QWidget& w);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect(const QSize& size) const;
    QPointer<QWidget> m_original;
    QString m_text;
    // The text's place inside the original's rectangle: the frame and the margins around it.
    QMargins m_margins;
    Qt::Alignment m_alignment;
    int m_originalHeight = 0;
};

class PaperTexts {
public:
    // Grows the word-wrapping lists, and the lists and grids that cut a cell, to their wrapped rows.
    explicit PaperTexts(QWidget& panel);
    ~PaperTexts();
    PaperTexts(const PaperTexts&) = delete;
    PaperTexts& operator=(const PaperTexts&) = delete;

    // A label never wraps on screen, and one holding a long value (an address copied onto the
    // paper) would widen the panel past the page, which is then printed smaller: while the panel's
    // layout needs more than width, the widest label longer than a quarter of it is stood in for by
    // a PaperText that wraps within what its layout gives it. layOut lays the panel out again after
    // each. True when a label was.
    bool wrapLabelsWithin(int width, const std::function<void()>& layOut);
    // Every text measured where the layout has put it now: one that does not fit is stood in for,
    // and each stand-in made as tall as its lines at the width its layout gave it, where the
    // layout's estimate for that width fell short (a grid's is one). True when one grew or a text
    // was stood in for: the layouts must run again, and this again, until nothing changes.
    bool growToLines();

private:
    struct StandIn {
        QPointer<QWidget> original;
        QPointer<PaperText> text;
    };
    struct GrownList {
        QPointer<QTreeWidget> list;
        QList<QVariant> sizeHints;
        QSize minimum, maximum;
        bool wordWrap = true, uniformRows = false;
    };
    struct GrownGrid {
        QPointer<QTableView> grid;
        QList<int> rowHeights;
        QSize minimum, maximum;
        bool wordWrap = true;
    };
    // Whether a cell's text is wider than its column: the list shows it cut.
    static bool cutsCells(const QTreeWidget& list);
    bool standIn(QWidget& original, const QString& text);
    void growList(QTreeWidget& list);
    // The rows of a grid that cut a cell made as tall as its wrapped cells, the grid as its rows.
    void growGrid(QTableView& grid);
    QWidget& m_panel;
    QList<StandIn> m_standIns;
    QList<GrownList> m_lists;
    QList<GrownGrid> m_grids;
    QPointer<QWidget> m_focus;
};
