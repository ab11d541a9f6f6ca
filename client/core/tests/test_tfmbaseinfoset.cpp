// The option editor "常用下拉选项设置" against a real server: new category codes, the limit of 99
// children, names with quotes, renames that carry over to the records (all or nothing), the
// personal modules, the close box of a picker.
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "lookup/lookupmessages.h"
#include "lookup/tfmbaseinfoset.h"
#include "lookupfixture.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

QTreeWidgetItem* nodeWithCode(TFmBaseInfoSet& editor, const QString& code) {
    const qsizetype at = editor.nodeCodes().indexOf(code);
    if (at < 0) return nullptr;
    QTreeWidgetItemIterator it(editor.TV_main);
    for (qsizetype i = 0; i < at; ++i) ++it;
    return *it;
}

}  // namespace

class TestTFmBaseInfoSet : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    // A picker of a tree (mode 3) or list (2), with the base-information rights.
    std::unique_ptr<TFmBaseInfoSet> picker(int type, int mode, int callingModule = 0) {
        auto editor = std::make_unique<TFmBaseInfoSet>(m_setup->dm());
        editor->TypeId = type;
        editor->Mode = mode;
        editor->CallingModule = callingModule;
        editor->showDeleteNotice = [] {};
        editor->prepare();
        return editor;
    }
    bool addBelow(TFmBaseInfoSet& editor, const QString& parentCode, const QString& name) {
        if (!parentCode.isEmpty()) {
            QTreeWidgetItem* node = nodeWithCode(editor, parentCode);
            if (!node) return false;
            editor.TV_main->setCurrentItem(node);
        }
        editor.newEntry();
        editor.Edt_BaseInfo->setText(name);
        editor.save();
        return true;
    }
    QString scalar(const QString& sql) { return m_server->sql(sql).value(0, 0).toString(); }

private Q_SLOTS:
    void nextChildCode_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("next");
        QTest::newRow("after the highest child")
            << "0003" << QStringList{"0003", "000301", "000304"} << "000305";
        QTest::newRow("first of an empty tree") << "00" << QStringList() << "0001";
        QTest::newRow("grandchildren do not count") << "01" << QStringList{"0101", "010199"} << "0102";
        QTest::newRow("99 with gaps takes the first free")
            << "01" << QStringList{"0101", "0102", "0199"} << "0103";
        QStringList full;
        for (int i = 1; i <= 99; ++i) full << QStringLiteral("01%1").arg(i, 2, 10, QLatin1Char('0'));
        QTest::newRow("99 children are the limit") << "01" << full << QString();
    }
    void nextChildCode() {
        QFETCH(QString, parent);
        QFETCH(QStringList, codes);
        QFETCH(QString, next);
        QCOMPARE(TFmBaseInfoSet::nextChildCode(parent, codes).value_or(QString()), next);
    }

    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = lookupfixture::sql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        lookupfixture::grantBaseInformation(m_setup->dm());
        m_setup->dm().CurrentUserName = QStringLiteral("admin");
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void addsBelowTheChosenCategoryWithTheNameIntact() {
        ui::DialogRecorder recorder;
        auto editor = picker(lookupfixture::Tree, 3);
        QVERIFY(addBelow(*editor, QStringLiteral("0102"), QStringLiteral("O'Brien 区")));
        QCOMPARE(recorder.ids(), QStringList());
        QCOMPARE(scalar(QStringLiteral(
                     "SELECT sSortNo FROM TllMyBaseInfo WHERE sName='O''Brien 区' AND iTypeID=9501")),
                 QStringLiteral("010203"));
        QVERIFY(editor->nodeCodes().contains(QStringLiteral("010203")));
    }

    void theFirstCategoryOfAnEmptyTreeIs0001() {
        ui::DialogRecorder recorder;
        auto editor = picker(lookupfixture::EmptyTree, 3);
        QVERIFY(addBelow(*editor, QString(), QStringLiteral("全部")));
        QCOMPARE(scalar(QStringLiteral("SELECT sSortNo FROM TllMyBaseInfo WHERE iTypeID=9504")),
                 QStringLiteral("0001"));
    }

    void aHundredthChildIsRefused() {
        ui::DialogRecorder recorder;
        auto editor = picker(lookupfixture::FullTree, 3);
        QVERIFY(addBelow(*editor, QStringLiteral("01"), QStringLiteral("多余")));
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::EditorTooManyChildren.id));
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM TllMyBaseInfo WHERE sName='多余'")),
                 QStringLiteral("0"));
    }

    void renameFromTheCustomerPickerCarriesOverAllOrNothing() {
        ui::DialogRecorder recorder;
        auto editor = picker(6511, 3, 6061);
        editor->TV_main->setCurrentItem(nodeWithCode(*editor, QStringLiteral("0001")));
        editor->changeEntry();
        editor->Edt_BaseInfo->setText(QStringLiteral("重点客户"));
        editor->save();
        QCOMPARE(recorder.ids(), QStringList());
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM TllMyBaseInfo WHERE IDinfo=1")),
                 QStringLiteral("重点客户"));
        QCOMPARE(scalar(QStringLiteral("SELECT sSortName FROM tlcustomercom WHERE iID=1")),
                 QStringLiteral("重点客户"));
        QCOMPARE(scalar(QStringLiteral("SELECT sSortName FROM tlcustomercom WHERE iID=2")),
                 QStringLiteral("别的"));
        QCOMPARE(scalar(QStringLiteral("SELECT sSortName FROM tlcustlm WHERE iID=1")),
                 QStringLiteral("重点客户"));

        // The contacts cannot be written: the category and the customers keep their names too.
        editor->TV_main->setCurrentItem(nodeWithCode(*editor, QStringLiteral("0001")));
        editor->changeEntry();
        editor->Edt_BaseInfo->setText(QStringLiteral("普通客户"));
        editor->save();
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::EditorRenameRecordsFailed.id));
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM TllMyBaseInfo WHERE IDinfo=1")),
                 QStringLiteral("重点客户"));
        QCOMPARE(scalar(QStringLiteral("SELECT sSortName FROM tlcustomercom WHERE iID=1")),
                 QStringLiteral("重点客户"));
    }

    void renameInTheAdministrationTouchesOnlyTheCategory() {
        ui::DialogRecorder recorder;
        TFmBaseInfoSet editor(m_setup->dm());
        editor.TabCtrl_Type->setCurrentIndex(1);
        editor.prepare();
        QTreeWidgetItem* kind = nullptr;
        for (int i = 0; i < editor.LV_Left->topLevelItemCount(); ++i)
            if (editor.LV_Left->topLevelItem(i)->data(0, TFmBaseInfoSet::IdRole).toInt() == 6511)
                kind = editor.LV_Left->topLevelItem(i);
        QVERIFY(kind);
        editor.LV_Left->setCurrentItem(kind);
        Q_EMIT editor.LV_Left->itemClicked(kind, 0);
        QVERIFY(editor.onTreePage());
        editor.TV_main->setCurrentItem(nodeWithCode(editor, QStringLiteral("0001")));
        editor.changeEntry();
        editor.Edt_BaseInfo->setText(QStringLiteral("重点客户"));
        editor.save();
        QCOMPARE(recorder.ids(), QStringList());
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM TllMyBaseInfo WHERE IDinfo=1")),
                 QStringLiteral("重点客户"));
        QCOMPARE(scalar(QStringLiteral("SELECT sSortName FROM tlcustomercom WHERE iID=1")),
                 QStringLiteral("所有客户"));
    }

    void aUserInAPersonalModuleChangesNothing() {
        m_setup->dm().CurrentUserName = QStringLiteral("zhang");
        ui::DialogRecorder recorder;
        auto editor = picker(lookupfixture::Tree, 3);
        editor->PersonalModule = true;
        QVERIFY(addBelow(*editor, QStringLiteral("01"), QStringLiteral("新地区")));
        editor->TV_main->setCurrentItem(nodeWithCode(*editor, QStringLiteral("02")));
        editor->changeEntry();
        editor->Edt_BaseInfo->setText(QStringLiteral("改名"));
        editor->save();
        editor->deleteEntry();
        editor->deleteCategoryOnly();
        const QString edit = QString::fromLatin1(client::msg::EditorPersonalEdit.id);
        const QString remove = QString::fromLatin1(client::msg::EditorPersonalDelete.id);
        QCOMPARE(recorder.ids(), (QStringList{edit, edit, remove, remove}));
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM TllMyBaseInfo WHERE iTypeID=9501")),
                 QStringLiteral("6"));
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM TllMyBaseInfo WHERE IDinfo=2006")),
                 QStringLiteral("华北"));
    }

    void deletesASubtreeOrOneCategory() {
        ui::DialogRecorder recorder;
        recorder.queueAnswers({true});
        auto editor = picker(lookupfixture::Tree, 3);
        editor->TV_main->setCurrentItem(nodeWithCode(*editor, QStringLiteral("0102")));
        editor->deleteEntry();
        QCOMPARE(scalar(QStringLiteral(
                     "SELECT Count(*) FROM TllMyBaseInfo WHERE iTypeID=9501 AND sSortNo LIKE '0102%'")),
                 QStringLiteral("0"));
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM TllMyBaseInfo WHERE iTypeID=9501")),
                 QStringLiteral("3"));
        editor->TV_main->setCurrentItem(nodeWithCode(*editor, QStringLiteral("01")));
        editor->deleteCategoryOnly();
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::EditorDeleteRoot.id));
        editor->TV_main->setCurrentItem(nodeWithCode(*editor, QStringLiteral("0101")));
        editor->deleteCategoryOnly();
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM TllMyBaseInfo WHERE iTypeID=9501")),
                 QStringLiteral("2"));
    }

    void treeRightsAreTheBaseInformationModules() {
        lookupfixture::grantBaseInformation(m_setup->dm(), QStringLiteral("0000000000011"));
        ui::DialogRecorder recorder;
        auto editor = picker(lookupfixture::Tree, 3);
        editor->newEntry();
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::EditorNoAddRight.id));
        QVERIFY(editor->Pnl_RightTop->isHidden());
    }

    void theCloseBoxReturnsTheLastSelection() {
        auto editor = picker(lookupfixture::Plain, 2);
        editor->show();
        editor->LV_Main->setCurrentItem(editor->LV_Main->topLevelItem(1));
        editor->close();
        QCOMPARE(editor->result(), int(QDialog::Accepted));
        QCOMPARE(editor->ChosenName, QStringLiteral("c"));
        QCOMPARE(editor->ChosenId, 2102);
    }
};

ORDIX_TEST(TestTFmBaseInfoSet)
#include "test_tfmbaseinfoset.moc"
