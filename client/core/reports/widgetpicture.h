// Widgets recorded as a picture for paper: what QWidget::render draws into a painter on this device
// is kept in a QPicture as a screen shows it, each widget clipped to the part of it that shows.
//
// A widget rendered straight onto a printer is drawn into a pixmap first (a PDF would hold a picture
// without its text), so prints record their widgets into a picture and play it on the paper. But a
// picture keeps only the clips the painting sets itself, not the one a screen keeps around each
// widget (the painting's system clip), and the painting of many widgets reaches past their edges: a
// chosen tab's foot is drawn down into its page, a list's header draws its sections whole, a style
// sets its own clip to a whole shape. Recorded into a bare QPicture, that painting covered what was
// painted before it (the caption under a tab printed as fragments) or ran past the panel. This device
// hands every drawing on to the picture with that clip added to its own.
#pragma once

#include <QPaintDevice>
#include <memory>

class QPicture;

class WidgetPicture : public QPaintDevice {
public:
    // Records into picture, which keeps what was painted once the painter on this device ends.
    explicit WidgetPicture(QPicture& picture);
    ~WidgetPicture() override;

    QPaintEngine* paintEngine() const override;

protected:
    // The picture's own: texts and lines are laid out as the picture lays them out.
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QPicture& m_picture;
    std::unique_ptr<Engine> m_engine;
};
