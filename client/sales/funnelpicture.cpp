#include "funnelpicture.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "readabletext.h"
#include "salesfunnel.h"

namespace {

// The funnel narrows from the full width at the top to the spout's width at the top of the bottom
// band; the spout narrows a little more.
constexpr double SpoutTop = 112, SpoutBottom = 92;
// Graded from the top band to the bottom one: the six bands under white names deep enough for
// them to read at 4.5:1 even on the band's lightened middle, the two pale ones at the spout under
// blue names.
constexpr QRgb BandColours[] = {0x17397a, 0x1d4589, 0x225097, 0x275aa3,
                                0x2a5fa8, 0x2d63ac, 0xbfe0fa, 0xdcedfc};
// The band's shade across its width: darker at its sides, lighter in its middle, where its name is.
constexpr int SideDarker = 115, MiddleLighter = 112;

// One band: a slice of the funnel between two widths, centred.
class FunnelBandSlice : public QWidget {
public:
    FunnelBandSlice(double topWidth, double bottomWidth, QColor colour, QWidget* parent)
        : QWidget(parent), m_top(topWidth), m_bottom(bottomWidth), m_colour(colour) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double cx = width() / 2.0, h = height() - 1;  // one pixel parts the bands
        QPainterPath slice;
        slice.moveTo(cx - m_top / 2, 0);
        slice.lineTo(cx + m_top / 2, 0);
        slice.lineTo(cx + m_bottom / 2, h);
        slice.lineTo(cx - m_bottom / 2, h);
        slice.closeSubpath();
        QLinearGradient shade(cx - m_top / 2, 0, cx + m_top / 2, 0);
        shade.setColorAt(0, m_colour.darker(SideDarker));
        shade.setColorAt(0.5, m_colour.lighter(MiddleLighter));
        shade.setColorAt(1, m_colour.darker(SideDarker));
        p.fillPath(slice, shade);
    }

private:
    double m_top, m_bottom;
    QColor m_colour;
};

QString bandName(const char* prefix, int number) {
    return QLatin1String(prefix) + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

}  // namespace

FunnelPicture::FunnelPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Pnl_Funnel"));
    int total = 0;
    for (int h : BandHeights) total += h;
    setFixedSize(Width, total);
    const int funnelHeight = total - BandHeights.back();
    const auto widthAt = [&](int y) { return Width - (Width - SpoutTop) * y / funnelHeight; };
    int y = 0;
    for (int i = 0; i < int(BandHeights.size()); ++i) {
        const int h = BandHeights.at(size_t(i));
        const bool spout = i + 1 == int(BandHeights.size());
        const double top = spout ? SpoutTop : widthAt(y), bottom = spout ? SpoutBottom : widthAt(y + h);
        auto* band = new FunnelBandSlice(top, bottom, QColor(BandColours[i]), this);
        band->setObjectName(bandName("Img_rank_", i + 1));
        band->setGeometry(0, y, Width, h);
        auto* label = new QLabel(band);
        label->setObjectName(bandName("Lbl_rank_", i + 1));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(0, 0, Width, h);
        QFont font = label->font();
        font.setBold(true);
        font.setPixelSize(i < 4 ? 15 : 13);
        label->setFont(font);
        // White names on the deep bands, blue on the pale ones, each made to read on the band's middle.
        const QColor name = ui::readableOn(i < 6 ? QColor(Qt::white) : QColor(Qt::blue),
                                           QColor(BandColours[i]).lighter(MiddleLighter));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(name.name()));
        m_bands.at(size_t(i)) = band;
        m_labels.at(size_t(i)) = label;
        y += h;
    }
}

void FunnelPicture::showStages(const QList<StageShare>& stages) {
    const int n = int(stages.size());
    for (int k = 1; k <= salesfunnel::BandCount; ++k) {
        // Band k from the bottom is picture 9 - k from the top.
        const int picture = salesfunnel::BandCount + 1 - k;
        const int stage = salesfunnel::bandStage(k, n);
        label(picture)->setText(stage < 0 ? QString()
                                          : stages.at(stage).name + u'\n' + stages.at(stage).share);
        band(picture)->setVisible(salesfunnel::bandShown(k, n));
    }
}
