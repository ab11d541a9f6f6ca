// The search panel on a host of its own: the typed search it hands over, the switches and the
// combined condition it keeps in the ListState, and the lookup values of the chosen column.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "dialogs.h"
#include "listsearchpanel.h"
#include "liststate.h"
#include "testregistry.h"

namespace {

class SearchHost : public list::ListSearchPanelHost {
public:
    list::ListState state;
    int searches = 0, closes = 0;
    QString node;
    QString period = QStringLiteral("第24周");
    // What the condition editor answers, and the rows it leaves.
    QString condition, editedRows;
    QStringList rowsSeen;
    std::optional<QStringList> values;
    QList<int> lookups;

    list::ListState& listState() override { return state; }
    void runSearch() override { ++searches; }
    void closeSearch() override { ++closes; }
    QString selectedCategoryCaption() const override { return node; }
    QString datePeriodCaption() const override { return period; }
    QString editCombinedCondition(QString& rows) override {
        rowsSeen << rows;
        rows = editedRows;
        return condition;
    }
    std::optional<QStringList> lookupValues(int typeId) override {
        lookups << typeId;
        return values;
    }
};

list::ColumnRow searchColumn(const char* caption, const char* field, int lookupType = 0) {
    list::ColumnRow c;
    c.caption = QString::fromUtf8(caption);
    c.fieldName = QString::fromLatin1(field);
    c.fieldType = lookupType > 0 ? 1 : 0;
    c.fieldSort = lookupType;
    return c;
}

}  // namespace

class TestListSearchPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedSearchGoesToTheHost() {
        SearchHost host;
        list::ListSearchPanel panel(host);
        panel.setColumns({searchColumn("客户单位", "sName"), searchColumn("来源", "sOringal", 12)});
        panel.show();
        QCOMPARE(panel.CbB_ListTitleFieldSet->currentText(), QStringLiteral("sName"));

        // The text trimmed, the placeholder counting as empty; fuzzy unless exact is ticked.
        panel.CbB_SearchTxt->setEditText(QStringLiteral("  甲  "));
        QCOMPARE(panel.selection().text, QStringLiteral("甲"));
        QCOMPARE(panel.selection().before, QStringLiteral("%"));
        QCOMPARE(panel.searchCaption(), QStringLiteral("客户单位-甲"));
        panel.tidySearchText();
        QCOMPARE(panel.CbB_SearchTxt->currentText(), QStringLiteral("甲"));
        panel.RBtn_SearchJ->setChecked(true);
        QCOMPARE(panel.selection().before, QString());
        QCOMPARE(panel.selection().column, QStringLiteral("sName"));
        panel.CbB_SearchTxt->setEditText(QStringLiteral("查询内容"));
        QCOMPARE(panel.selection().text, QString());
        QCOMPARE(panel.searchCaption(), QStringLiteral("客户单位"));

        panel.SBtn_ListSearch->click();
        QCOMPARE(host.searches, 1);
        QTest::keyClick(panel.CbB_SearchTxt->lineEdit(), Qt::Key_Return);
        QVERIFY(host.searches > 1);
        // On the statistics face "统计" stands in for "查询" and runs the same search.
        panel.setStatisticsFace(true);
        QVERIFY(panel.SBtn_ListSearch->isHidden());
        const int before = host.searches;
        panel.SBtn_ListSearch_stat->click();
        QCOMPARE(host.searches, before + 1);

        // "关闭查询" asks the host only while the panel shows.
        panel.SBtn_ListSearch_Close->click();
        QCOMPARE(host.closes, 1);
        panel.hide();
        panel.SBtn_ListSearch_Close->click();
        QCOMPARE(host.closes, 1);
    }

    void chosenColumnBringsItsLookupValues() {
        SearchHost host;
        list::ListSearchPanel panel(host);
        panel.setColumns({searchColumn("客户单位", "sName", 5), searchColumn("来源", "sOringal", 12),
                          searchColumn("类别", "sSortName")});
        const auto choose = [&](int index) {
            panel.CbB_ListTitleTextSet->setCurrentIndex(index);
            Q_EMIT panel.CbB_ListTitleTextSet->activated(index);
        };
        const auto items = [&] {
            QStringList out;
            for (int i = 0; i < panel.CbB_SearchTxt->count(); ++i) out << panel.CbB_SearchTxt->itemText(i);
            return out;
        };
        host.values = QStringList{QStringLiteral("网络"), QStringLiteral("展会")};
        choose(1);
        QCOMPARE(panel.CbB_ListTitleFieldSet->currentText(), QStringLiteral("sOringal"));
        QCOMPARE(host.lookups, QList<int>{12});
        QCOMPARE(items(), *host.values);
        // Values that could not be read leave the box as it was; the first column asks for none.
        host.values.reset();
        choose(1);
        QCOMPARE(items().size(), 2);
        choose(0);
        QCOMPARE(host.lookups.size(), 2);
        QCOMPARE(items().size(), 2);
        // A plain column empties the box.
        choose(2);
        QVERIFY(items().isEmpty());
        QCOMPARE(host.lookups.size(), 2);
    }

    void switchesAndCombinedConditionLiveInTheState() {
        SearchHost host;
        ui::DialogRecorder recorder;
        list::ListSearchPanel panel(host);
        panel.show();

        // The related category needs a selected node; with one, its caption names it.
        panel.ChB_RelSortNoSearch->click();
        QCOMPARE(recorder.lastId(), QStringLiteral("list.related.category"));
        QVERIFY(!host.state.relatedCategory);
        host.node = QStringLiteral("仓一");
        panel.ChB_RelSortNoSearch->click();
        QVERIFY(host.state.relatedCategory);
        QCOMPARE(panel.ChB_RelSortNoSearch->text(), QStringLiteral("关联：[仓一]察看"));

        // The related date names the host's period, with its marker.
        panel.ChB_RelDateSearch->click();
        QVERIFY(host.state.relatedDate);
        QCOMPARE(panel.ChB_RelDateSearch->text(), QStringLiteral("关联[第24周]查询"));
        QVERIFY(!panel.Img_ChB_RelDateSearch->isHidden());

        // Closing unticks both, in the state as well.
        panel.setOpen(false);
        QVERIFY(!host.state.relatedCategory);
        QVERIFY(!host.state.relatedDate);
        QCOMPARE(panel.ChB_RelDateSearch->text(), QStringLiteral("关联[日期]查询"));
        QVERIFY(panel.Img_ChB_RelDateSearch->isHidden());
        panel.setOpen(true);

        // The editor's condition and rows go to the state; the editor starts from the rows kept.
        host.condition = QStringLiteral("(sName='甲二')");
        host.editedRows = QStringLiteral("sName,等于,甲二");
        panel.editCombinedCondition();
        QCOMPARE(host.state.combinedCondition, host.condition);
        QCOMPARE(host.state.combinedRows, host.editedRows);
        QCOMPARE(panel.Lbl_sMyMultiSqlTxt->text(), host.editedRows);
        QVERIFY(panel.CHb_RelMyMutiSql->isChecked());
        host.condition = QStringLiteral("(sName='甲三')");
        panel.editCombinedCondition();
        QCOMPARE(host.rowsSeen.last(), QStringLiteral("sName,等于,甲二"));
        // Unticking drops it; so does reopening the panel, and an editor that builds nothing.
        panel.CHb_RelMyMutiSql->click();
        QVERIFY(host.state.combinedCondition.isEmpty());
        QVERIFY(panel.CHb_RelMyMutiSql->isHidden());
        panel.editCombinedCondition();
        panel.setOpen(true);
        QVERIFY(host.state.combinedCondition.isEmpty());
        QVERIFY(host.state.combinedRows.isEmpty());
        panel.editCombinedCondition();
        host.condition = QStringLiteral("  ");
        panel.editCombinedCondition();
        QVERIFY(host.state.combinedCondition.isEmpty());
        QVERIFY(panel.CHb_RelMyMutiSql->isHidden());
    }
};

ORDIX_TEST(TestListSearchPanel)
#include "test_listsearchpanel.moc"
