// The one set of makers for the named controls of windows built in code, in all three programs:
// each control gets the objectName its window's member has, so code and tests find it by that name.
// An empty name leaves a decoration unnamed. Texts are UTF-8.
//
// A window lays its controls out with layouts; `place` is for the few windows whose controls sit at
// fixed pixel positions (the login window's picture-exact build, Setlink's page), not the model.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QColor;
class QComboBox;
class QIcon;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QWidget;

class FormWidgets {
public:
    static QLabel* label(const char* name, const char* text, QWidget* parent);
    // A label that shows only a picture.
    static QLabel* picture(const char* name, const QPixmap& pixmap, QWidget* parent);
    static QPushButton* button(const char* name, const char* text, QWidget* parent);
    static QRadioButton* radio(const char* name, const char* text, QWidget* parent);
    static QCheckBox* checkBox(const char* name, const char* text, QWidget* parent);
    // A report list: no tree lines, whole rows selected one at a time, nothing edited in place,
    // the columns' captions (UTF-8) and widths from a table whose rows have `caption` and `width`.
    // A column widens for a figure, a date, a document number or a short text ("合计") of a new
    // row, so none of them is cut.
    template <class Table>
    static QTreeWidget* reportList(const char* name, const Table& columns, QWidget* parent) {
        QStringList captions;
        QList<int> widths;
        for (const auto& c : columns) {
            captions << QString::fromUtf8(c.caption);
            widths << c.width;
        }
        return reportList(name, captions, widths, parent);
    }
    static QTreeWidget* reportList(const char* name, const QStringList& captions, const QList<int>& widths,
                                   QWidget* parent);
    // The list never gets lower than its header and that many rows (of text or of its icons): a list
    // squeezed by its window to its header shows none of its records.
    static void keepRoomForRows(QTreeWidget* list, int rows = 2);
    static QComboBox* comboBox(const char* name, QWidget* parent);
    static QSpinBox* spinBox(const char* name, int min, int max, int step, QWidget* parent);
    // A flat picture button with a hint instead of a caption.
    static QToolButton* toolButton(const char* name, const char* hint, const QIcon& icon, QWidget* parent);
    // With a pattern, the edit takes only keys that keep its text matching it; every other key is
    // dropped.
    static QLineEdit* lineEdit(const char* name, QWidget* parent, const QString& pattern = QString());
    // An edit that shows '*' for every typed character.
    static QLineEdit* passwordEdit(const char* name, QWidget* parent);

    // Paints the widget's background in that colour (a window's or a panel's own colour).
    static void fillBackground(QWidget* widget, const QColor& colour);
    // The colour of the widget's text (labels, check boxes and edits alike).
    static void setTextColour(QWidget* widget, const QColor& colour);
    // Draws a view's rows by the style sheet rules given (cell lines, row colours), and its selected
    // rows in the palette's selection colours. A sheet rule for the items alone would leave the
    // selected row's background to the rule (none) while its text takes the selection's text colour
    // (white): a clicked row would read as emptied. A cell's own ground (the model's background, a
    // shaded row) is drawn under the rules, which would otherwise hide it; a view with a delegate of
    // its own draws the grounds itself.
    static void setRowStyle(QWidget& view, const QString& rules);

    // The button Enter presses in that window, wherever the focus is but on another button (which
    // Space presses); nullptr: Enter presses none. No other button of the window takes Enter on its own
    // (Qt's dialogs give every button that focus that role). A window changes it per step, so Enter
    // never runs a step the user has not reached.
    static void setDefaultButton(QWidget* window, QPushButton* button);

    // Puts a control at a fixed position, in pixels of its parent; returns it.
    template <typename W>
    static W* place(W* widget, int x, int y, int w, int h) {
        placeWidget(widget, x, y, w, h);
        return widget;
    }

private:
    static void placeWidget(QWidget* widget, int x, int y, int w, int h);
};
