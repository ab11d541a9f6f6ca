#pragma once
// The list window's flat text buttons, found by their object name.
#include <QToolButton>

namespace list {

inline QToolButton* textToolButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1StringView(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

}  // namespace list
