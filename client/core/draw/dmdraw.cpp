// The connection data module's painting members, defined beside the flat look they forward to.
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"

void TdmNormal::PaintRoundPanel(QWidget* sender) {
    FlatPainting::PaintRoundPanel(sender);
}

void TdmNormal::PaintFlatPanel(QWidget* sender) {
    FlatPainting::PaintFlatPanel(sender);
}

void TdmNormal::PaintSplitterGrip(QWidget* sender) {
    FlatPainting::PaintSplitterGrip(sender);
}

void TdmNormal::DrawTabStrip(QLabel& picture, const QString& captions, int active) {
    FlatPainting::DrawTabStrip(picture, captions, active);
}

void TdmNormal::DrawImageListIcon(QLabel& picture, int index, bool small) {
    FlatPainting::DrawImageListIcon(picture, index, small);
}
