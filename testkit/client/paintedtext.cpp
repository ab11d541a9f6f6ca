#include "paintedtext.h"

#include <QGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextItem>
#include <QTransform>
#include <QWidget>
#include <climits>
#include <optional>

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

}  // namespace

QList<PaintedText> paintedTexts(QWidget& widget) {
    RecordingDevice device(widget, groundOf(widget));
    widget.render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return device.engine.texts;
}

QStringList faintPaintedTexts(QWidget& widget, const QString& name) {
    QStringList faults;
    for (const PaintedText& t : paintedTexts(widget))
        if (t.contrast < 4.5)
            faults << QStringLiteral("%1 paints \"%2\" in %3 on %4 (%5:1)")
                          .arg(name, t.text, t.fore.name(), t.back.name())
                          .arg(t.contrast, 0, 'f', 1);
    faults.removeDuplicates();
    return faults;
}

}  // namespace testkit
