// The search panel above the list (Pnl_SearchList): the column chooser and the search text, fuzzy or
// exact, the related category and related date switches, and the combined condition.
//
// The panel shows and edits the window's ListState (relatedCategory, relatedDate, combinedCondition
// and its rows); a search loads only when the host is asked to. The caption of the selected category
// node and the date bar's period come from the host, so the panel reads no other region's widgets.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "columnset.h"
#include "liststatement.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QToolButton;

namespace list {

struct ListState;

// What the search panel needs of its window.
class ListSearchPanelHost {
public:
    virtual ~ListSearchPanelHost() = default;
    virtual ListState& listState() = 0;
    // "查询" or Return in the search box: the typed search loads.
    virtual void runSearch() = 0;
    // "关闭查询".
    virtual void closeSearch() = 0;
    // The caption of the selected category node; empty when none is selected.
    virtual QString selectedCategoryCaption() const = 0;
    // The period the date bar shows, for the related date's caption.
    virtual QString datePeriodCaption() const = 0;
    // The combined-condition editor on the rows given (changed in place); the condition built, empty
    // when the user built none.
    virtual QString editCombinedCondition(QString& rows) = 0;
    // The names of a lookup type; nothing when they could not be read (the host has said so).
    virtual std::optional<QStringList> lookupValues(int typeId) = 0;
};

class ListSearchPanel : public QWidget {
    Q_OBJECT
public:
    explicit ListSearchPanel(ListSearchPanelHost& host, QWidget* parent = nullptr);

    // The chooser's captions and columns, the first one chosen.
    void setColumns(const QList<ColumnRow>& columns);
    // The typed search as it stands: the chosen column, the text trimmed, the placeholder counting as
    // empty, fuzzy or exact.
    ListSelection selection() const;
    // The search text put back trimmed, as the search that is about to run reads it.
    void tidySearchText();
    QString columnCaption() const;
    // The chosen caption and the text ("客户单位-甲"), for the heat analysis's caption.
    QString searchCaption() const;
    // A caption picked in the chooser: its column, and the lookup's values in the search box.
    void CbB_ListTitleTextSetChange();

    // The combined condition through the host's editor; none built drops it.
    void editCombinedCondition();
    // The combined condition and its readable rows, into the state and the panel.
    void setCombinedCondition(const QString& condition, const QString& rows);
    // The related date's caption as its switch stands.
    void ChB_RelDateSearchClick();
    void setRelatedDateCaption(const QString& period);
    // The related date off, when it is on.
    void dropRelatedDate();
    // The panel shown or hidden: closing unticks the related switches, opening drops the combined
    // condition.
    void setOpen(bool open);
    // The related date's switch is offered while the panel shows; its marker while it is on.
    void showRelatedDateSwitch();
    // On the statistics face "统计" stands in for "查询".
    void setStatisticsFace(bool face);

    QComboBox *CbB_ListTitleTextSet, *CbB_ListTitleFieldSet, *CbB_SearchTxt;
    QRadioButton *RBtn_SearchM, *RBtn_SearchJ;
    QToolButton *SBtn_ListSearch, *SBtn_ListSearch_stat, *SBtn_ListSearch_Close, *Sbtn_searchshowMJ,
        *Sbnt_ModMultiSql;
    QCheckBox *ChB_RelSortNoSearch, *ChB_RelDateSearch, *CHb_RelMyMutiSql;
    // The combined condition and its readable rows (not shown), and the related-date marker.
    QLabel *Lbl_sMyMultiSql, *Lbl_sMyMultiSqlTxt, *Img_ChB_RelDateSearch;

private:
    ListSearchPanelHost& m_host;
};

}  // namespace list
