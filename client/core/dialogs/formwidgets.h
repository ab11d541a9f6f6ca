// Makers of the named controls of the client's windows built in code: each control gets the
// objectName its window's member has, so code and tests find it by that name. An empty name leaves
// a decoration unnamed. Texts are UTF-8.
#pragma once

#include <QString>

class QColor;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class FormWidgets {
public:
    static QLabel* label(const char* name, const char* text, QWidget* parent);
    static QPushButton* button(const char* name, const char* text, QWidget* parent);
    static QRadioButton* radio(const char* name, const char* text, QWidget* parent);
    // With a pattern, the edit takes only keys that keep its text matching it; every other key is
    // dropped.
    static QLineEdit* lineEdit(const char* name, QWidget* parent, const QString& pattern = QString());
    // Paints the widget's background in that colour (a window's or a panel's own colour).
    static void fillBackground(QWidget* widget, const QColor& colour);
};
