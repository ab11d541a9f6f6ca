// CategoryNameCombo: a list of category items "code|name" that shows the names only: in the
// drop-down list a deeper category stands further right (6 pixels for each character before the
// separator, as codes grow by two characters a level), and the closed box shows the current name.
#pragma once

#include <QComboBox>

class CategoryNameCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CategoryNameCombo(QWidget* parent = nullptr);

    // The index of the item whose text is exactly text; -1 when none.
    int indexOfText(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
