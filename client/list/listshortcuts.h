// The shortcut tree at the top of the left pane (TV_Left_Usally): today's, this week's and this
// month's records, the records in progress or still to receive or issue, the companies to call back
// or called, the contracts new or due, by the module traits.
//
// A click writes the selection to the ListState (search mode, status, date column) and asks the
// host to load it; the category tree, the date bar, the heat analysis and the print caption are the
// host's. The tree reads no other region's widgets.
#pragma once

#include <QDate>
#include <QString>
#include <QTreeWidget>

class ModuleTraits;

namespace list {

struct ListSelection;
struct ListState;

// What the shortcut tree needs of its window.
class ShortcutTreeHost {
public:
    virtual ~ShortcutTreeHost() = default;
    virtual ListState& listState() = 0;
    virtual QDate currentDay() const = 0;
    // A shortcut takes the selection from the category tree.
    virtual void clearCategory() = 0;
    // Loads a selection ranging over the date column given; loads a date range over the state's.
    virtual void loadSelection(const ListSelection& selection, const QString& dateColumn) = 0;
    virtual void loadRange(const QDate& begin, const QDate& end) = 0;
    // The heat analysis switched off: the follow-up shortcuts list the companies themselves.
    virtual void heatOff() = 0;
    // The date bar on a date column, and on its day (0), week (1) or month (2) view.
    virtual void dateBarColumn(const QString& column) = 0;
    virtual void dateBarView(int kind) = 0;
    // The print caption headed by the text ("制表人" and the date follow).
    virtual void setPrintCaption(const QString& head) = 0;
};

class ShortcutTree : public QTreeWidget {
    Q_OBJECT
public:
    ShortcutTree(const ModuleTraits& traits, int moduleCode, const QString& moduleCaption,
                 ShortcutTreeHost& host, QWidget* parent = nullptr);

    // The module's shortcuts for the current day; the accounts have none (the tree hides).
    void build();
    // Loads a shortcut by its code (100 in progress, 200/300/400 new today, this week, this month,
    // 210.. to call back, 220.. called, 610/620 to receive or issue, 721.. contracts new or due);
    // group nodes (negative) load nothing.
    void applyUsualNode(int code);

private:
    const ModuleTraits& m_traits;
    int m_moduleCode;
    QString m_moduleCaption;
    ShortcutTreeHost& m_host;
};

}  // namespace list
