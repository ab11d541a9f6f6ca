// The list window as the settings panel's host: the module, the tint, the shown view's widths, the
// reloads.
#include <QHeaderView>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "columnlayout.h"
#include "columnsettingspanel.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "listgridmodel.h"
#include "listmenus.h"
#include "listsettingkeys.h"
#include "tfmmyformmodal_f2.h"

namespace {

class WindowColumnSettingsHost : public list::ColumnSettingsHost {
public:
    explicit WindowColumnSettingsHost(TFmMyFormModal_f2& window) : w(window) {}

    int moduleCode() const override { return w.ModuleCode; }
    int baseModuleCode() const override { return w.BaseModuleCode; }
    QColor rowTint() const override { return w.RowTint; }
    void setRowTint(int tint) override { w.setRowTint(tint, true); }
    std::optional<QList<QPair<QString, int>>> shownColumnWidths() const override {
        QList<QPair<QString, int>> columns;
        switch (w.Nb_Main->currentIndex()) {
            case 0:
                for (int c = 0; c < w.gridModel().columnCount(); ++c)
                    columns.append(
                        {w.gridModel().headerData(c, Qt::Horizontal).toString(), w.DB_Main->columnWidth(c)});
                break;
            case 1:
                for (int c = 1; c < w.SG_Main->columnCount(); ++c)
                    if (const QTableWidgetItem* head = w.SG_Main->horizontalHeaderItem(c))
                        columns.append({head->text(), w.SG_Main->columnWidth(c)});
                break;
            case 2:
                for (int c = 0; c < w.LV_Main->columnCount(); ++c)
                    columns.append({w.LV_Main->headerItem()->text(c), w.LV_Main->columnWidth(c)});
                break;
            default:
                return std::nullopt;
        }
        return columns;
    }
    void reloadColumns() override {
        w.PrepareView(true);
        w.RefreshList(0);
    }
    void refreshList() override { w.TBtn_ReFresh->click(); }
    void printList() override { w.Menus->PrintList(); }

private:
    TFmMyFormModal_f2& w;
};

}  // namespace

QWidget* TFmMyFormModal_f2::buildColumnSettings(QWidget* parent) {
    m_columnSettingsHost = std::make_unique<WindowColumnSettingsHost>(*this);
    ColumnSettings = new list::ColumnSettingsPanel(m_dm, *m_columnSettingsHost, parent);
    // The frozen columns are the user's choice for the module's lists: kept as soon as changed, taken
    // up by the next refresh here and by every window of the module opened later.
    connect(ColumnSettings->SEdt_ContCols, &QSpinBox::valueChanged, this,
            [this](int count) { m_dm.WriteRegString(fixedColumnsKey(), QString::number(count)); });
    return ColumnSettings;
}

QString TFmMyFormModal_f2::fixedColumnsKey() const {
    return QLatin1StringView(listkeys::FixedColumnsOf) + QString::number(BaseModuleCode);
}
