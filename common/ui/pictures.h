// The suite's own pictures, drawn for it and shipped as SVG files in the folder "pictures" beside
// the programs: one set that every window uses (photo placeholder, wait, delete animation, About
// box, the LAN search's computers, the network settings' marks).
//
// A picture is drawn at the size asked for, in pixels. A missing file gives an empty framed box of
// that size, so a window never shows a stock icon of the platform in its place.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace ui {

enum class Picture {
    User,
    Wait,
    Delete1,
    Delete2,
    Delete3,
    Delete4,
    About,
    Server,
    Client,
    Found,
    NotFound,
    Domain
};

class Pictures {
public:
    static QPixmap get(Picture picture, QSize size);
    static QPixmap get(Picture picture, int side) { return get(picture, QSize(side, side)); }
    // The file of a picture.
    static QString file(Picture picture);
    // Where the pictures are: the folder "pictures" beside the running program.
    static QString folder();
};

}  // namespace ui
