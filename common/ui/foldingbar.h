// FoldingBar: a window's row of commands that folds what does not fit. Its row is laid out at the
// width its widgets ask for; where the bar is narrower, the widgets that would not be whole are out
// of view, and a "»" button at the bar's end lists the buttons among them in its menu, each entry
// clicking its button (a button with a menu of its own brings that menu). The bar asks for no more
// width than that button, so a long row never widens its window (and the main window around a
// module's window) past the screen. What must stay in view (a window's "退出") stands beside the
// bar, not in it.
#pragma once

#include <QWidget>

class QHBoxLayout;
class QMenu;
class QToolButton;

namespace ui {

class FoldingBar : public QWidget {
public:
    explicit FoldingBar(QWidget* parent = nullptr);

    // The row: widgets are added to it as to any row, the bar's children once added.
    QHBoxLayout* row() const { return m_row; }
    // The "»" button, shown while widgets are folded.
    QToolButton* moreButton() const { return m_more; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lays the row out at the bar's width or at the row's own, whichever is wider, and shows what
    // fits whole.
    void place();
    // The entries of the folded buttons, made as the menu opens.
    void fillMenu();

    QWidget* m_view;
    QWidget* m_content;
    QHBoxLayout* m_row;
    QToolButton* m_more;
    QMenu* m_menu;
    // From here on (in the row's pixels) the widgets are folded; the row's width when none is.
    int m_foldAt = 0;
};

}  // namespace ui
