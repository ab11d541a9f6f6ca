// CategoryCombo: the owner-drawn combo of categories. Each item's text is "code|name"; only the
// name is drawn, indented 6 pixels per character before the "|" (12 pixels a level) and 2 pixels
// below the item's top, in the list and in the closed box alike. The item text stays whole, so
// code that reads or selects items works on "code|name".
#pragma once

#include <QComboBox>

class CategoryCombo : public QComboBox {
    Q_OBJECT
public:
    static constexpr int IndentPerCharacter = 6;
    static constexpr int TopOffset = 2;

    explicit CategoryCombo(QWidget* parent = nullptr);

    // The parts of "code|name"; a text without "|" is all name, with no code.
    static QString codeOf(const QString& item);
    static QString nameOf(const QString& item);
    // Left indent of an item's name, in pixels.
    static int indentOf(const QString& item);

    // The item "code|name" when present, else -1.
    int findCategory(const QString& code, const QString& name) const;
    QString currentCode() const { return codeOf(currentText()); }
    QString currentName() const { return nameOf(currentText()); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
