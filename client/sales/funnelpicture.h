// FunnelPicture: the funnel of the sales funnel window, eight stacked bands 361 pixels wide,
// Img_rank_01 at the top to Img_rank_08 at the bottom, 88, 64, 49, 47, 41, 37, 37 and 47 pixels
// high (408 together). Each band is a slice of one trapezoid narrowing downwards, the bottom band
// its spout, painted in colours graded from deep blue at the top to pale blue at the bottom; each
// carries a centred label Lbl_rank_01 .. Lbl_rank_08 (1 to 4 white bold 15 pixels, 5 and 6 white
// bold 13, 7 and 8 blue bold 13), every one reading at 4.5:1 or more on its band.
//
// Which stage a band shows is salesfunnel::bandStage's rule; this class only draws.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <array>

class QLabel;

class FunnelPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 361;
    static constexpr std::array<int, 8> BandHeights{88, 64, 49, 47, 41, 37, 37, 47};

    struct StageShare {
        QString name;
        QString share;
    };

    explicit FunnelPicture(QWidget* parent = nullptr);

    // The stages in their order with their shares: the last at the bottom band, bands without a
    // stage hidden (the bottom one stays, empty).
    void showStages(const QList<StageShare>& stages);

    // Band 1 is the top picture (Img_rank_01), 8 the bottom.
    QWidget* band(int number) const { return m_bands.at(size_t(number - 1)); }
    QLabel* label(int number) const { return m_labels.at(size_t(number - 1)); }

private:
    std::array<QWidget*, 8> m_bands{};
    std::array<QLabel*, 8> m_labels{};
};
