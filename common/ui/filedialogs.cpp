#include "filedialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

#include "screenfit.h"

namespace ui {

namespace {

// The width a name gets at the least, in characters of the view's face.
constexpr int NameCharacters = 24;

QTreeView* detailView(QFileDialog& dialog) {
    return dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
}

// Wider, within the screen, where the columns after the name leave it less than its least width.
void widenForColumns(QFileDialog& dialog) {
    QTreeView* view = detailView(dialog);
    if (!view) return;
    const QHeaderView* header = view->header();
    const QAbstractItemView& cells = *view;
    int others = 0;
    for (int section = 1; section < header->count(); ++section)
        if (!header->isSectionHidden(section))
            others += qMax(header->sectionSizeHint(section), cells.sizeHintForColumn(section));
    const int wanted = others + view->fontMetrics().averageCharWidth() * NameCharacters;
    const int missing = wanted - view->viewport()->width();
    if (missing <= 0) return;
    const QRect room = roomOnScreen(dialog);
    const int width = qMin(dialog.width() + missing, room.width());
    if (width <= dialog.width()) return;
    dialog.resize(width, dialog.height());
    if (dialog.isVisible()) keepInside(dialog);
}

class FileDialogs : public QObject {
public:
    explicit FileDialogs(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("ui_fileDialogs"));
    }

protected:
    // Only widgets are looked at: the application's filter sees objects of code built without type
    // information too (see modalcompanions.cpp).
    __attribute__((no_sanitize("vptr"))) bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) makeReadable(*dialog);
        return false;
    }
};

}  // namespace

void keepFileDialogsReadable() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app) ||
        app->findChild<QObject*>(QStringLiteral("ui_fileDialogs"), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new FileDialogs(app));
}

void makeReadable(QFileDialog& dialog) {
    QTreeView* view = detailView(dialog);
    if (!view) return;
    QHeaderView* header = view->header();
    // The dialog restores the widths a user left at its last close, the name's included: what
    // follows the name is sized by what it shows instead, every time.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int section = 1; section < header->count(); ++section)
        header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
    header->setMinimumSectionSize(view->fontMetrics().averageCharWidth() * 4);
    widenForColumns(dialog);
    // The folder's rows come in after the dialog shows (a date wider than its caption): measured
    // again once they did.
    if (auto* model = dialog.findChild<QFileSystemModel*>();
        model && !dialog.property("ui_readableColumns").toBool()) {
        dialog.setProperty("ui_readableColumns", true);
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                         [d = QPointer<QFileDialog>(&dialog)] {
                             QTimer::singleShot(0, d, [d] {
                                 if (d) widenForColumns(*d);
                             });
                         });
    }
}

}  // namespace ui
