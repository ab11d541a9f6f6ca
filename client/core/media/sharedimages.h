// SharedImages: the pictures that trees, lists and tab strips name by index, in a small (16 pixels)
// and a large (32 pixels) size. Every window of the client names the same picture by the same
// index: 14/182 a module group closed and open, 125/126/127 a module, 31/32 a category, 95/113
// the notes without and with unread ones, 132 the current tab, 141 a lock, 142 and 42 a warning, 24
// approved and 25 held back, 193 a figure below its preset, and so on. The
// pictures are drawn here, once per index and size; an index the table does not know (a catalogue's own
// picture number) gets a plain module picture tinted by its number, so neighbouring modules differ.
// 115 and 128 are a service order accepted and done.
// 143 is the totals row that closes an analysis list.
//
// Items of trees and lists carry the index under ImageRole (the normal picture) and SelectedImageRole
// (the picture while selected); -1 means no picture.
#pragma once

#include <QIcon>
#include <QPixmap>

class QTreeWidgetItem;

class SharedImages {
public:
    static constexpr int ImageRole = 0x0100 + 1;          // Qt::UserRole + 1
    static constexpr int SelectedImageRole = 0x0100 + 2;  // Qt::UserRole + 2
    static constexpr int Small = 16, Large = 32;

    // The picture of an index at a size (Small or Large; others are scaled); null for a negative index.
    static QPixmap pixmap(int index, int size = Small);
    static QIcon icon(int index, int size = Small);
    // Whether the index has a picture of its own in the table.
    static bool known(int index);

    // Sets an item's picture indexes (column 0) and shows the one that fits its selection.
    static void setImages(QTreeWidgetItem& item, int image, int selectedImage);
    // Shows the normal or the selected picture of an item, as its state asks.
    static void showImage(QTreeWidgetItem& item, bool selected);
};
