// The texts a widget paints, as a reader meets them: each text with the colour it is drawn in and
// the colour of what was filled under it before (a card's band, a cell, the widget's background),
// recorded from the widget's own painting (its children are not drawn). For windows that paint
// their cards and cells themselves, where no palette tells the colours. A label showing a picture
// drawn with texts (a view strip, a banner) is read from the picture's pixels: each line of text
// it shows, by the inked pixel that stands out most from what lies under it, since the painting
// that drew the picture is gone.
#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QImage;
class QWidget;

namespace testkit {

struct PaintedText {
    QString text;
    QColor fore;
    QColor back;
    QRectF where;  // in the widget's pixels
    double contrast = 21;
};

// What the widget paints itself, in its present state; for a label with a picture, the lines of
// text in the picture, named by where they are ("text drawn at x,y").
QList<PaintedText> paintedTexts(QWidget& widget);
// Each painted text that reads at less than 4.5:1 on what is under it, named after `name`.
QStringList faintPaintedTexts(QWidget& widget, const QString& name);

// ---- What the screen shows: the pixels drawn ----
// Where a style sheet, a palette or a delegate decides colours the painting calls do not tell, or
// overrides the colours the code sets, only the pixels say what a reader sees.

// The widget's area (all of it when `area` is null) as its window draws it: the ancestors' grounds,
// the widget and its children.
QImage drawnPixels(QWidget& widget, const QRect& area = QRect());
// The colour most pixels of that area are drawn in: a cell's or a strip's ground.
QColor drawnGround(QWidget& widget, const QRect& area = QRect());
// The lines of text the widget shows, read from its drawn pixels as a picture's are (each by its
// inked pixel that stands out most from what lies under it), named by where they are.
QList<PaintedText> drawnTexts(QWidget& widget);
// Each drawn text under 4.5:1, named after `name`.
QStringList faintDrawnTexts(QWidget& widget, const QString& name);
// The cells of the view's first 40 rows given a ground of their own (the model's background) that
// are drawn in another colour (a style sheet's item rule hides it); selected cells are left out.
QStringList undrawnCellColours(QAbstractItemView& view);

}  // namespace testkit
