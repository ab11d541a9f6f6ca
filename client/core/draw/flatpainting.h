// FlatPainting: the client's flat look, drawn by its forms on owner-painted panels (tmypanel.h),
// splitters and picture labels: white boxes with a thin grey border, slanted grip strokes, a drawn
// tab strip (the active tab's caption white on a dark gradient, the others dark grey on white, each
// at 4.5:1 or more), and picture tiles from the shared image lists.
//
// Colours are stored the way the users' settings keep them, $BBGGRR (blue in the high byte);
// storedColour() is the one conversion. Coordinates are pixels of the painted widget or image. A
// line from a to b covers a and stops one pixel short of b, and a rectangle from (x1, y1) to
// (x2, y2) covers x1..x2-1 and y1..y2-1, as the forms' drawings were measured.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QImage;
class QLabel;
class QPainter;
class QWidget;

class FlatPainting {
public:
    // How a tab strip draws its active tab and captions: the tab's rows from the top, each a line
    // colour and the colour of its two end pixels ($BBGGRR), and the top of the captions (the
    // active caption one pixel lower and one to the right).
    struct TabStripLook {
        const quint32 (*rows)[2] = nullptr;
        int rowCount = 0;
        int captionTop = 6;
    };
    // The 25 rows most strips use.
    static const TabStripLook& standardTabStrip();
    // A strip 35 pixels high: the 25 rows, then the shading back up over ten more, the captions
    // lower.
    static const TabStripLook& tallTabStrip();

    static QColor storedColour(quint32 bbggrr) {
        return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
    }

    // The paint handlers, on a painter over a W x H surface.
    static void paintRoundPanel(QPainter& p, int w, int h);
    static void paintFlatPanel(QPainter& p, int w, int h);
    static void paintSplitterGrip(QPainter& p, int w, int h);
    // Captions separated by ";", tabs of the picture's width divided by their number; the active
    // tab in the gradient. Draws the whole image.
    static void drawTabStrip(QImage& picture, const QString& captions, int active,
                             const QFont& font = QFont(), const TabStripLook& look = standardTabStrip());

    // The same as handlers of a widget's painting (call them from its paint event, or assign them
    // to a TMyPanel's OnPaint).
    static void PaintRoundPanel(QWidget* sender);
    static void PaintFlatPanel(QWidget* sender);
    static void PaintSplitterGrip(QWidget* sender);
    // Into a picture label, at its size.
    static void DrawTabStrip(QLabel& picture, const QString& captions, int active,
                             const TabStripLook& look = standardTabStrip());
    // The label filled white with one picture at (0, 0): index + 7 of the small list when small,
    // else index of the 48 x 48 list.
    static void DrawImageListIcon(QLabel& picture, int index, bool small);

    // The active tab's line and edge colours of row y (0 to 24).
    static QColor tabLineColour(int y);
    static QColor tabEdgeColour(int y);
};
