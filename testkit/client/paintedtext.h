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
#include <QRectF>
#include <QString>
#include <QStringList>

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

}  // namespace testkit
