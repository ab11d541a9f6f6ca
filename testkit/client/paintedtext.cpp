#include "paintedtext.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGradient>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTextItem>
#include <QTransform>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "readabletext.h"

namespace testkit {

namespace {

// The colour a brush fills with; a gradient by the mean of its stops; none for a picture.
std::optional<QColor> fillColour(const QBrush& brush) {
    if (brush.style() == Qt::NoBrush || brush.style() == Qt::TexturePattern) return std::nullopt;
    if (const QGradient* g = brush.gradient()) {
        const QGradientStops stops = g->stops();
        if (stops.isEmpty()) return std::nullopt;
        double r = 0, gr = 0, b = 0;
        for (const QGradientStop& s : stops) {
            r += s.second.redF();
            gr += s.second.greenF();
            b += s.second.blueF();
        }
        const double n = double(stops.size());
        return QColor::fromRgbF(float(r / n), float(gr / n), float(b / n));
    }
    return brush.color();
}

QColor over(const QColor& fore, const QColor& back) {
    const double a = fore.alphaF();
    return QColor::fromRgbF(float(fore.redF() * a + back.redF() * (1 - a)),
                            float(fore.greenF() * a + back.greenF() * (1 - a)),
                            float(fore.blueF() * a + back.blueF() * (1 - a)));
}

class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(QColor ground) : QPaintEngine(AllFeatures), m_ground(ground) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen) m_pen = state.pen();
        if (state.state() & DirtyBrush) m_brush = state.brush();
        if (state.state() & DirtyTransform) m_transform = state.transform();
    }

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) fill(m_transform.mapRect(rects[i]));
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) fill(m_transform.mapRect(QRectF(rects[i])));
    }
    void drawPath(const QPainterPath& path) override { fill(m_transform.map(path).boundingRect()); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (mode != PolylineMode)
            fill(m_transform.map(QPolygonF(QList<QPointF>(points, points + count))).boundingRect());
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i) polygon << QPointF(points[i]);
        if (mode != PolylineMode) fill(m_transform.map(polygon).boundingRect());
    }
    void drawEllipse(const QRectF& r) override { fill(m_transform.mapRect(r)); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QString text = item.text().trimmed();
        if (text.isEmpty() || m_pen.style() == Qt::NoPen) return;
        const QRectF box = m_transform.mapRect(
            QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        const QColor back = backAt(box.center());
        PaintedText t{text, over(m_pen.color(), back), back, box};
        t.contrast = ui::contrast(t.fore, t.back);
        texts << t;
    }

    QList<PaintedText> texts;

private:
    QColor backAt(const QPointF& point) const {
        for (auto f = m_fills.crbegin(); f != m_fills.crend(); ++f)
            if (f->first.contains(point)) return f->second;
        return m_ground;
    }

    void fill(const QRectF& r) {
        if (const std::optional<QColor> c = fillColour(m_brush))
            m_fills.append({r, over(*c, backAt(r.center()))});
    }

    QColor m_ground;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    QList<std::pair<QRectF, QColor>> m_fills;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(const QWidget& widget, QColor ground) : engine(ground), m_widget(widget) {}
    QPaintEngine* paintEngine() const override { return &engine; }

    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return m_widget.width();
            case PdmHeight:
                return m_widget.height();
            case PdmWidthMM:
                return m_widget.widthMM();
            case PdmHeightMM:
                return m_widget.heightMM();
            case PdmNumColors:
                return INT_MAX;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmPhysicalDpiX:
                return m_widget.logicalDpiX();
            case PdmDpiY:
            case PdmPhysicalDpiY:
                return m_widget.logicalDpiY();
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget& m_widget;
};

// What shows behind a widget that fills nothing itself: the nearest widget that fills its background.
QColor groundOf(const QWidget& widget) {
    for (const QWidget* w = &widget; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow()) return w->palette().color(w->backgroundRole());
    return widget.palette().color(QPalette::Window);
}

// ---- Texts drawn into a picture ----

// Each channel's median over the square of `radius` around every pixel: what lies under thin
// strokes, since a stroke covers less than half of the square while a ground's edge, straight,
// keeps its side.
QImage groundsOf(const QImage& image, int radius) {
    QImage ground(image.size(), QImage::Format_RGB32);
    std::vector<int> r, g, b;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            r.clear();
            g.clear();
            b.clear();
            for (int v = std::max(0, y - radius); v <= std::min(image.height() - 1, y + radius); ++v)
                for (int u = std::max(0, x - radius); u <= std::min(image.width() - 1, x + radius); ++u) {
                    const QRgb c = image.pixel(u, v);
                    r.push_back(qRed(c));
                    g.push_back(qGreen(c));
                    b.push_back(qBlue(c));
                }
            const auto median = [](std::vector<int>& values) {
                auto mid = values.begin() + std::ptrdiff_t(values.size() / 2);
                std::nth_element(values.begin(), mid, values.end());
                return *mid;
            };
            ground.setPixel(x, y, qRgb(median(r), median(g), median(b)));
        }
    return ground;
}

// The lines of text a picture shows, each read by its inked pixel that stands out most from what
// is under it. A line of text is a cluster of pixels apart from their ground, glyphs closer than a
// third of the font's height to each other joined, between 0.4 and 1.6 of the font's height high
// and not as high as the picture: a separator or a frame across the picture is no text. Only a
// picture of a line or two of text is read (no higher than four lines of the label's font, at
// least three times as wide as high): a photo or an icon is no caption.
QList<PaintedText> imageTexts(const QImage& image, int line) {
    QList<PaintedText> texts;
    const int w = image.width(), h = image.height();
    if (w <= 0 || h < line / 2) return texts;
    const QImage under = groundsOf(image, std::max(2, line / 2));
    const auto differs = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))}) > 40;
    };
    std::vector<char> ink(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ink[size_t(y) * size_t(w) + size_t(x)] = differs(image.pixel(x, y), under.pixel(x, y));
    // A rule drawn across the picture (a separator, a frame) is longer than any stroke of a glyph.
    const auto clearRuns = [&](bool down, int longest) {
        const int lines = down ? w : h, length = down ? h : w;
        for (int l = 0; l < lines; ++l)
            for (int from = 0; from < length;) {
                const auto at = [&](int i) {
                    return down ? size_t(i) * size_t(w) + size_t(l) : size_t(l) * size_t(w) + size_t(i);
                };
                if (!ink[at(from)]) {
                    ++from;
                    continue;
                }
                int to = from;
                while (to < length && ink[at(to)]) ++to;
                if (to - from > longest)
                    for (int i = from; i < to; ++i) ink[at(i)] = 0;
                from = to;
            }
    };
    clearRuns(true, line * 6 / 5);
    clearRuns(false, line * 2);
    // Clusters of inked pixels, joined across the gaps between glyphs.
    const int gap = std::max(1, line / 3);
    std::vector<int> cluster(ink.size(), -1);
    int clusters = 0;
    for (int start = 0; start < int(ink.size()); ++start) {
        if (!ink[size_t(start)] || cluster[size_t(start)] >= 0) continue;
        std::vector<int> open{start};
        cluster[size_t(start)] = clusters;
        QRect box(start % w, start / w, 1, 1);
        PaintedText t;
        t.contrast = 0;
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            const int x = at % w, y = at / w;
            box |= QRect(x, y, 1, 1);
            const QColor fore = QColor::fromRgb(image.pixel(x, y)), back = QColor::fromRgb(under.pixel(x, y));
            const double c = ui::contrast(fore, back);
            if (c > t.contrast) {
                t.contrast = c;
                t.fore = fore;
                t.back = back;
            }
            for (int v = std::max(0, y - 1); v <= std::min(h - 1, y + 1); ++v)
                for (int u = std::max(0, x - gap); u <= std::min(w - 1, x + gap); ++u) {
                    const size_t next = size_t(v) * size_t(w) + size_t(u);
                    if (!ink[next] || cluster[next] >= 0) continue;
                    cluster[next] = clusters;
                    open.push_back(int(next));
                }
        }
        ++clusters;
        if (box.height() < line * 0.4 || box.height() > line * 1.6 || box.height() >= h - 1 ||
            box.width() < line / 2)
            continue;
        t.text = QStringLiteral("text drawn at %1,%2").arg(box.x()).arg(box.y());
        t.where = QRectF(box);
        texts << t;
    }
    return texts;
}

QList<PaintedText> pictureTexts(const QLabel& label, const QColor& ground) {
    const QPixmap pixmap = label.pixmap();
    if (pixmap.isNull()) return {};
    const int line = QFontMetrics(label.font()).height();
    QImage image(pixmap.size(), QImage::Format_RGB32);
    image.fill(ground);
    {
        QPainter p(&image);
        p.drawPixmap(0, 0, pixmap);
    }
    if (image.height() > 4 * line || image.width() < 3 * image.height()) return {};
    return imageTexts(image, line);
}

}  // namespace

QList<PaintedText> paintedTexts(QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label && !label->pixmap().isNull())
        return pictureTexts(*label, groundOf(widget));
    RecordingDevice device(widget, groundOf(widget));
    widget.render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return device.engine.texts;
}

QImage drawnPixels(QWidget& widget, const QRect& area) {
    QWidget* window = widget.window();
    const QRect within = (area.isNull() ? widget.rect() : area).intersected(widget.rect());
    QPixmap shot = window->grab(QRect(widget.mapTo(window, within.topLeft()), within.size()));
    shot.setDevicePixelRatio(1);
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

namespace {

// The colour most pixels of the area of the image are drawn in.
QColor mostDrawn(const QImage& image, const QRect& area) {
    const QRect within = area.intersected(image.rect());
    if (within.isEmpty()) return QColor();
    QHash<QRgb, int> counts;
    QRgb most = image.pixel(within.topLeft());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (++counts[c] > counts.value(most)) most = c;
        }
    return QColor::fromRgb(most);
}

}  // namespace

QColor drawnGround(QWidget& widget, const QRect& area) {
    const QImage image = drawnPixels(widget, area);
    return mostDrawn(image, image.rect());
}

QList<PaintedText> drawnTexts(QWidget& widget) {
    return imageTexts(drawnPixels(widget), widget.fontMetrics().height());
}

QStringList undrawnCellColours(QAbstractItemView& view) {
    QStringList faults;
    const QAbstractItemModel* model = view.model();
    if (!model) return faults;
    const auto* selection = view.selectionModel();
    QImage drawn;  // grabbed at the first cell with a ground of its own
    for (int r = 0; r < std::min(model->rowCount(), 40); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            const QVariant set = index.data(Qt::BackgroundRole);
            // A selected cell, and the one the cursor is on in a view that has the focus, show that.
            if (!set.isValid() || (selection && selection->isSelected(index)) ||
                (view.hasFocus() && index == view.currentIndex()))
                continue;
            const QBrush brush = set.value<QBrush>();
            const QRect cell = view.visualRect(index).intersected(view.viewport()->rect());
            if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255 || cell.width() < 4 ||
                cell.height() < 4)
                continue;
            if (drawn.isNull()) drawn = drawnPixels(*view.viewport());
            const QColor ground = mostDrawn(drawn, cell);
            if (ground.rgb() != brush.color().rgb())
                faults << QStringLiteral("%1 row %2 column %3 is drawn %4, its colour is %5")
                              .arg(view.objectName())
                              .arg(r + 1)
                              .arg(c + 1)
                              .arg(ground.name(), brush.color().name());
        }
    faults.removeDuplicates();
    return faults;
}

namespace {

QStringList faintOf(const QList<PaintedText>& texts, const QString& name) {
    QStringList faults;
    for (const PaintedText& t : texts)
        if (t.contrast < 4.5)
            faults << QStringLiteral("%1 paints \"%2\" in %3 on %4 (%5:1)")
                          .arg(name, t.text, t.fore.name(), t.back.name())
                          .arg(t.contrast, 0, 'f', 1);
    faults.removeDuplicates();
    return faults;
}

}  // namespace

QStringList faintPaintedTexts(QWidget& widget, const QString& name) {
    return faintOf(paintedTexts(widget), name);
}

QStringList faintDrawnTexts(QWidget& widget, const QString& name) {
    return faintOf(drawnTexts(widget), name);
}

}  // namespace testkit
