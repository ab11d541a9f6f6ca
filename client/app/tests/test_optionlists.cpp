// Every drop-down of the composed client reads a list the database knows, of the kind the box
// expects, over one server on a fresh database (no demo data: what a new company starts with):
// - every record editor of the registry opened for a new record, and every module of the
//   administrator's module tree opened as a double-click on its node opens it;
// - each combo the lookup fillers filled (they mark it with the type they read) must find its type
//   among TllMyBaseInfoSet's rows: a plain list (kind 2) where it was filled with values, a category
//   tree (kind 3) where it was filled with categories. A plain box on a tree's number would list
//   another module's categories and write its values into that tree.
// A failure names the window, the box and the type.
// Every "..." of every record form, its option list or picker closed without a choice, leaves the
// fields as they were (a value not among the options included) and the form unchanged.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "clientfixture.h"
#include "clientmodules.h"
#include "demosuite.h"
#include "dialogs.h"
#include "dm/openmodules.h"
#include "dm/tdm.h"
#include "lookup/categorycombo.h"
#include "lookup/lookuplists.h"
#include "lookup/tfmbaseinfoset.h"
#include "record/fieldspec.h"
#include "record/recordform.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "tabhost.h"
#include "testregistry.h"
#include "testserver.h"

class TestOptionLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        m_server = std::make_unique<testkit::TestServer>();
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        QCOMPARE(registerClientModules(dm()).join(u'\n'), QString());
        QLoggingCategory::setFilterRules(QStringLiteral("ordix.request=false"));
        dm().LoadLoginUser(1);
        dm().LoggedIn = true;
        dm().setMainWindow(&m_host);
        // Pickers and questions asked on the way are looked at, then cancelled.
        connect(&m_modalWatch, &QTimer::timeout, this, [this] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                check(*modal, QStringLiteral("%1 asked by %2").arg(modal->objectName()).arg(m_where));
                modal->reject();
            }
        });
        m_modalWatch.start(20);
        dm().dispatcher().runModal = [this](QDialog& dialog) { check(dialog, m_where); };

        const Dataset kinds =
            m_server->sql(QStringLiteral("SELECT iTypeID, iFieldType FROM TllMyBaseInfoSet"));
        for (qsizetype r = 0; r < kinds.rowCount(); ++r)
            m_kinds.insert(kinds.value(r, 0).toInt(), kinds.value(r, 1).toInt());
    }

    void cleanupTestCase() {
        apptest::closeWindows(dm(), {});
        dm().setMainWindow(nullptr);
        m_client.reset();
        m_server.reset();
    }

    // A value added through "..." is in the box at once, chosen, in the next new record's box and
    // among the kinds of the administration window.
    void valueAddedThroughTheEditorIsOfferedAgain() {
        const QStringList added = addThrough(6079, u"sType", QStringLiteral("支付宝"));
        QCOMPARE(added, QStringList{QStringLiteral("支付宝")});
        QCOMPARE(itemsOf(6079, u"sType"), QStringList{QStringLiteral("支付宝")});

        TFmBaseInfoSet admin(dm());
        admin.show();
        QStringList kinds;
        for (int i = 0; i < admin.LV_Left->topLevelItemCount(); ++i)
            kinds << admin.LV_Left->topLevelItem(i)->text(1);
        QVERIFY2(kinds.contains(QStringLiteral("付款方式")), qPrintable(kinds.join(u',')));
    }

    // The service order's rating and the meetings' categories are two lists: a rating added through
    // "..." is offered as a rating only, and the meetings' tree shows only its categories.
    void serviceRatingsAndMeetingCategoriesStayApart() {
        QCOMPARE(addThrough(6012, u"sCusevalu", QStringLiteral("非常满意")),
                 QStringList{QStringLiteral("非常满意")});
        QCOMPARE(itemsOf(6012, u"sCusevalu"), QStringList{QStringLiteral("非常满意")});
        QStringList categories;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            form.show();
            for (int i = 0; i < form.Cbb_sSortName->count(); ++i)
                categories << form.Cbb_sSortName->itemText(i);
        };
        dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, 6043, 6043, 0, QString(),
                              QString(), 0);
        dm().recordOpener().runForm = {};
        QCOMPARE(categories, QStringList{QStringLiteral("0001|所有会议")});
    }

    void everyDropDownReadsARegisteredListOfItsKind() {
        RecordOpener& opener = dm().recordOpener();
        for (int code : dm().windows().recordEditorCodes()) {
            m_where = QStringLiteral("record editor %1").arg(code);
            ui::DialogRecorder boxes;
            opener.runForm = [this](RecordForm& form) {
                form.show();
                check(form, m_where);
            };
            dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, code, code, 0, QString(),
                                  QString(), 0);
            apptest::closeWindows(dm(), {});
        }
        opener.runForm = {};

        QTreeWidget tree;
        QStringList sortCodes;
        QVERIFY(dm().BuildSortNoTree(tree, 0, QString::number(dm().CurrentUser.userGroupNo),
                                     QStringLiteral("sOwnerSortNo"), QStringLiteral("sTableNameAli"),
                                     sortCodes, -2, nullptr, QString(), 0, nullptr));
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            const int code = (*it)->data(0, Qt::UserRole).toInt();
            m_where = QStringLiteral("module %1 (%2)").arg(code).arg((*it)->text(0));
            const QList<QWidget*> before = apptest::visibleWindows();
            const int opened = dm().openModules().count();
            ui::DialogRecorder boxes;
            dm().OpenModule(0, dm().CurrentUserId, dm().CurrentUserName, code, -1, QString(), QString(), 0, 0,
                            1, 1);
            for (int t = opened; t < dm().openModules().count(); ++t)
                if (QWidget* w = dm().openModules().windowAt(t)) check(*w, m_where);
            for (QWidget* w : apptest::visibleWindows())
                if (!before.contains(w)) check(*w, m_where);
            apptest::closeWindows(dm(), before);
        }
        QVERIFY(m_checked > 100);
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(u'\n')));
    }

    // Every "..." of every record form, closed without a choice (its option list, category tree,
    // picker or question cancelled as Esc cancels it), leaves the form as it was: the fields beside
    // it keep a value that is not among the options, and nothing counts as a change.
    void closingWhatADotButtonOpensKeepsTheFields() {
        const QString foreign = QStringLiteral("上门维修（不在选项中）");
        RecordOpener& opener = dm().recordOpener();
        QStringList faults;
        int pressed = 0;
        for (int code : dm().windows().recordEditorCodes()) {
            ui::DialogRecorder boxes;
            opener.runForm = [&](RecordForm& form) {
                form.show();
                for (QAbstractButton* dots : form.findChildren<QAbstractButton*>()) {
                    if (dots->text() != u"..." && dots->text() != u"…") continue;
                    if (!dots->isVisibleTo(&form) || !dots->isEnabled()) continue;
                    // The fields the button stands beside are given a value of none of its options.
                    if (QWidget* box = dots->parentWidget(); box && box->objectName().startsWith(u"Box_"))
                        for (const FieldSpec& f : form.session().fields())
                            if (*f.widget && box->isAncestorOf(form.editor(QString::fromUtf8(f.column))) &&
                                (f.kind == FieldKind::Text || f.kind == FieldKind::Lookup))
                                form.setValue(QString::fromUtf8(f.column), foreign);
                    if (dots == form.Sbtn_sSortName) form.Cbb_sSortName->setCurrentIndex(0);
                    const QMap<QString, QVariant> before = fieldValues(form);
                    const QString category = form.Cbb_sSortName->currentText();
                    const bool changed = form.hasUnsavedChanges();
                    const QList<QWidget*> windows = apptest::visibleWindows();
                    m_where = QStringLiteral("%1 %2").arg(code).arg(dots->objectName());
                    ++pressed;
                    dots->click();
                    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
                    for (QWidget* w : apptest::visibleWindows())
                        if (!windows.contains(w)) w->close();
                    const QMap<QString, QVariant> after = fieldValues(form);
                    for (auto it = before.cbegin(); it != before.cend(); ++it)
                        if (after.value(it.key()) != it.value())
                            faults << QStringLiteral("%1: %2 \"%3\" became \"%4\"")
                                          .arg(m_where, it.key(), it.value().toString(),
                                               after.value(it.key()).toString());
                    if (form.Cbb_sSortName->currentText() != category)
                        faults << QStringLiteral("%1: the category \"%2\" became \"%3\"")
                                      .arg(m_where, category, form.Cbb_sSortName->currentText());
                    if (form.hasUnsavedChanges() != changed)
                        faults << m_where + QStringLiteral(": counted as a change");
                }
            };
            dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, code, code, 0, QString(),
                                  QString(), 0);
            apptest::closeWindows(dm(), {});
        }
        opener.runForm = {};
        for (const QString& fault : faults) qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(pressed > 50);
    }

private:
    TDM& dm() { return m_client->dm(); }

    // Opens a new record of the editor, adds the value to the column's list through its "..." as a
    // user does in the option editor and chooses it; the box's items afterwards, and the value it
    // shows first.
    QStringList addThrough(int code, QStringView column, const QString& value) {
        QStringList items;
        dm().lookups().runEditor = [&](TFmBaseInfoSet& editor) {
            editor.show();
            editor.TBtn_New->click();
            editor.Edt_BaseInfo->setText(value);
            editor.BitBtn_Save->click();
            const QList<QTreeWidgetItem*> found = editor.LV_Main->findItems(value, Qt::MatchExactly, 1);
            if (found.isEmpty()) return false;
            editor.LV_Main->setCurrentItem(found.first());
            editor.TBtn_Close->click();
            return editor.result() == QDialog::Accepted;
        };
        dm().recordOpener().runForm = [&](RecordForm& form) {
            form.show();
            form.picker(column)->click();
            auto* box = form.editor<QComboBox>(column);
            for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
            if (box->currentText() != value) items << QStringLiteral("shown: ") + box->currentText();
        };
        dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, code, code, 0, QString(),
                              QString(), 0);
        dm().recordOpener().runForm = {};
        dm().lookups().runEditor = {};
        return items;
    }

    // Every field of the form with an editor, as the next save would take it.
    static QMap<QString, QVariant> fieldValues(RecordForm& form) {
        QMap<QString, QVariant> values;
        for (const FieldSpec& f : form.session().fields())
            if (*f.widget)
                values.insert(QString::fromUtf8(f.column), form.value(QString::fromUtf8(f.column)));
        return values;
    }

    // The items of the column's box in a new record of the editor.
    QStringList itemsOf(int code, QStringView column) {
        QStringList items;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            form.show();
            auto* box = form.editor<QComboBox>(column);
            for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        };
        dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, code, code, 0, QString(),
                              QString(), 0);
        dm().recordOpener().runForm = {};
        return items;
    }

    void check(QWidget& window, const QString& where) {
        for (QComboBox* box : window.findChildren<QComboBox*>()) {
            const QVariant type = box->property(LookupLists::TypeProperty);
            if (!type.isValid()) continue;
            ++m_checked;
            const int wanted = box->property(LookupLists::TreeProperty).toBool() ? 3 : 2;
            const int kind = m_kinds.value(type.toInt(), 0);
            if (kind == wanted) continue;
            const QString fault =
                QStringLiteral("%1, %2, box %3: type %4 %5")
                    .arg(where, QString::fromLatin1(window.metaObject()->className()), box->objectName())
                    .arg(type.toInt())
                    .arg(kind == 0   ? QStringLiteral("is not registered")
                         : kind == 3 ? QStringLiteral("is a category tree")
                                     : QStringLiteral("is a plain list, not a category tree"));
            if (!m_faults.contains(fault)) m_faults << fault;
        }
    }

    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    testkit::TabHost m_host;
    QTimer m_modalWatch;
    QHash<int, int> m_kinds;
    QString m_where;
    QStringList m_faults;
    int m_checked = 0;
};

ORDIX_TEST(TestOptionLists)
#include "test_optionlists.moc"
