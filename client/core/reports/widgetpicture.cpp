#include "reports/widgetpicture.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>

class WidgetPicture::Engine : public QPaintEngine {
public:
    explicit Engine(QPicture& picture) : QPaintEngine(AllFeatures), m_picture(picture) {}

    bool begin(QPaintDevice*) override {
        m_clipDirty = true;
        return m_out.begin(&m_picture);
    }
    bool end() override { return m_out.end(); }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen) m_out.setPen(state.pen());
        if (dirty & DirtyBrush) m_out.setBrush(state.brush());
        if (dirty & DirtyBrushOrigin) m_out.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyBackground) m_out.setBackground(state.backgroundBrush());
        if (dirty & DirtyBackgroundMode) m_out.setBackgroundMode(state.backgroundMode());
        if (dirty & DirtyFont) m_out.setFont(state.font());
        if (dirty & DirtyTransform) {
            m_transform = state.transform();
            m_out.setTransform(m_transform);
            m_clipDirty = true;
        }
        if (dirty & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) m_clipDirty = true;
        if (dirty & DirtyHints) {
            m_out.setRenderHints(m_out.renderHints(), false);
            m_out.setRenderHints(state.renderHints());
        }
        if (dirty & DirtyCompositionMode) m_out.setCompositionMode(state.compositionMode());
        if (dirty & DirtyOpacity) m_out.setOpacity(state.opacity());
    }

    void drawRects(const QRectF* rects, int count) override {
        clip();
        m_out.drawRects(rects, count);
    }
    void drawLines(const QLineF* lines, int count) override {
        clip();
        m_out.drawLines(lines, count);
    }
    void drawEllipse(const QRectF& rect) override {
        clip();
        m_out.drawEllipse(rect);
    }
    void drawPath(const QPainterPath& path) override {
        clip();
        m_out.drawPath(path);
    }
    void drawPoints(const QPointF* points, int count) override {
        clip();
        m_out.drawPoints(points, count);
    }
    // The whole-number forms as they came, so the picture holds what a screen's painting draws.
    void drawRects(const QRect* rects, int count) override {
        clip();
        m_out.drawRects(rects, count);
    }
    void drawLines(const QLine* lines, int count) override {
        clip();
        m_out.drawLines(lines, count);
    }
    void drawEllipse(const QRect& rect) override {
        clip();
        m_out.drawEllipse(rect);
    }
    void drawPoints(const QPoint* points, int count) override {
        clip();
        m_out.drawPoints(points, count);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        drawPolygonOf(points, count, mode);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        drawPolygonOf(points, count, mode);
    }

    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override {
        clip();
        m_out.drawPixmap(rect, pixmap, source);
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override {
        clip();
        m_out.drawTiledPixmap(rect, pixmap, offset);
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override {
        clip();
        m_out.drawImage(rect, image, source, flags);
    }
    void drawTextItem(const QPointF& at, const QTextItem& text) override {
        clip();
        m_out.drawTextItem(at, text);
    }

private:
    template <typename Point>
    void drawPolygonOf(const Point* points, int count, PolygonDrawMode mode) {
        clip();
        switch (mode) {
            case OddEvenMode:
                m_out.drawPolygon(points, count, Qt::OddEvenFill);
                break;
            case WindingMode:
                m_out.drawPolygon(points, count, Qt::WindingFill);
                break;
            case ConvexMode:
                m_out.drawConvexPolygon(points, count);
                break;
            case PolylineMode:
                m_out.drawPolyline(points, count);
                break;
        }
    }

    // The clip of what is drawn next: the painting's own, within the part of the widget that shows
    // (the system clip, which the widget's rendering sets for each widget, in this device's pixels).
    void clip() {
        const QRegion shown = systemClip();
        if (!m_clipDirty && shown == m_shown) return;
        m_clipDirty = false;
        m_shown = shown;
        const QPainter* painting = painter();
        const bool own = painting && painting->hasClipping();
        QPainterPath path;
        if (!shown.isEmpty()) path.addRegion(shown);
        if (own) {
            const QPainterPath set = painting->deviceTransform().map(painting->clipPath());
            path = shown.isEmpty() ? set : path.intersected(set);
        }
        m_out.setTransform(QTransform());
        if (own || !shown.isEmpty())
            m_out.setClipPath(path);
        else
            m_out.setClipping(false);
        m_out.setTransform(m_transform);
    }

    QPicture& m_picture;
    QPainter m_out;
    QTransform m_transform;
    QRegion m_shown;
    bool m_clipDirty = true;
};

WidgetPicture::WidgetPicture(QPicture& picture)
    : m_picture(picture), m_engine(std::make_unique<Engine>(picture)) {}

WidgetPicture::~WidgetPicture() = default;

QPaintEngine* WidgetPicture::paintEngine() const {
    return m_engine.get();
}

int WidgetPicture::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return m_picture.width();
        case PdmHeight:
            return m_picture.height();
        case PdmWidthMM:
            return m_picture.widthMM();
        case PdmHeightMM:
            return m_picture.heightMM();
        case PdmNumColors:
            return m_picture.colorCount();
        case PdmDepth:
            return m_picture.depth();
        case PdmDpiX:
            return m_picture.logicalDpiX();
        case PdmDpiY:
            return m_picture.logicalDpiY();
        case PdmPhysicalDpiX:
            return m_picture.physicalDpiX();
        case PdmPhysicalDpiY:
            return m_picture.physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
