#include "readabletext.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {

namespace {

double luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QColor readableDisabledText(const QColor& text, const QColor& back) {
    const QColor faded = QColor::fromRgbF(text.redF() + (back.redF() - text.redF()) / 3,
                                          text.greenF() + (back.greenF() - text.greenF()) / 3,
                                          text.blueF() + (back.blueF() - text.blueF()) / 3);
    return contrast(faded, back) >= 4.5 ? faded : text;
}

}  // namespace

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& text, const QColor& back) {
    if (contrast(text, back) >= 4.5) return text;
    const QColor towards =
        contrast(Qt::black, back) >= contrast(Qt::white, back) ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor c = QColor::fromRgbF(text.redF() + (towards.redF() - text.redF()) * t,
                                          text.greenF() + (towards.greenF() - text.greenF()) * t,
                                          text.blueF() + (towards.blueF() - text.blueF()) * t);
        if (contrast(c, back) >= 4.5) return c;
    }
    return towards;
}

QColor readableRed() {
    return readableOn(Qt::red, QColor(0xE1, 0xF0, 0xFF));
}

QPalette withReadableDisabledText(QPalette palette) {
    for (const auto& [text, back] : {std::pair{QPalette::Text, QPalette::Base},
                                     {QPalette::ButtonText, QPalette::Button},
                                     {QPalette::WindowText, QPalette::Window}})
        palette.setColor(QPalette::Disabled, text,
                         readableDisabledText(palette.color(QPalette::Active, text),
                                              palette.color(QPalette::Disabled, back)));
    // The selection's text on its highlight (white on the style's light blue is 3.7:1): the
    // highlight darkens until the text reads.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Highlight,
                         ui::readableOn(palette.color(group, QPalette::Highlight),
                                        palette.color(group, QPalette::HighlightedText)));
    return palette;
}

void useReadableDisabledText() {
    QApplication::setPalette(withReadableDisabledText(QApplication::palette()));
}

}  // namespace ui
