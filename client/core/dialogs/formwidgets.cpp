#include "dialogs/formwidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {
template <typename W>
W* named(W* w, const char* name) {
    if (*name) w->setObjectName(QLatin1String(name));
    return w;
}
}  // namespace

QLabel* FormWidgets::label(const char* name, const char* text, QWidget* parent) {
    return named(new QLabel(QString::fromUtf8(text), parent), name);
}

QPushButton* FormWidgets::button(const char* name, const char* text, QWidget* parent) {
    return named(new QPushButton(QString::fromUtf8(text), parent), name);
}

QRadioButton* FormWidgets::radio(const char* name, const char* text, QWidget* parent) {
    return named(new QRadioButton(QString::fromUtf8(text), parent), name);
}

QLineEdit* FormWidgets::lineEdit(const char* name, QWidget* parent, const QString& pattern) {
    auto* e = named(new QLineEdit(parent), name);
    if (!pattern.isEmpty()) e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
    return e;
}

void FormWidgets::fillBackground(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
}
