// The captions and hints of the record forms as the composed client shows them: each registered
// record editor opened for a new record on a fresh demo database, and the number label, the
// attachment list's hint and pop-up menu and the pickers' hints read from the form shown.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "attachments/attachmentlist.h"
#include "clientfixture.h"
#include "demosuite.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "record/recordform.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

enum class Shown { Text, Hint, Menu };

struct Caption {
    const char* form;   // the form's class
    const char* title;  // its window title where one class serves two kinds; empty: any
    const char* widget;
    Shown shown;
    const char* expected;
};

constexpr Caption Captions[] = {
    {"TFmEditproductinfo", "", "Lbl_sNo", Shown::Text, "No."},
    {"TFmEdittlExpoPromang", "编辑出库单", "Lbl_sNo", Shown::Text, "出库单号："},
    {"TFmEdittlExpoPromang", "编辑入库单", "Lbl_sNo", Shown::Text, "入库单号："},
    {"TFmEditlwhprochang", "", "Lbl_sNo", Shown::Text, "编号:"},
    {"TFmEditlchangpric", "", "Lbl_sNo", Shown::Text, "编号:"},
    {"TFmEdittlsalebill", "", "Lbl_sNo", Shown::Text, "No."},
    {"TFmEditSaleChance", "", "Lbl_sNo", Shown::Text, "报价单号："},
    {"TFmEditlpriceform", "", "Lbl_sNo", Shown::Text, "编    号："},
    {"TFmEdittlsprofelit", "", "Lbl_sNo", Shown::Text, "编    号:"},
    {"TFmEdittjCon", "", "Lbl_sNo", Shown::Text, "合同编号："},
    {"TFmEdittjConPay", "", "Lbl_sNo", Shown::Text, "No."},
    {"TFmEdittjConProgress", "", "Lbl_sNo", Shown::Text, "编号："},
    {"TFmEdittjConChange", "", "Lbl_sNo", Shown::Text, "编号："},
    {"TFmEdittjConItems", "", "Lbl_sNo", Shown::Text, "No."},
    {"TFmEditlselfcompany", "", "Lbl_sNo", Shown::Text, "自编号："},
    {"TFmEditlledmielit", "", "Lbl_sNo", Shown::Text, "编号："},
    {"TFmEdittlrevisit", "", "Lbl_sNo", Shown::Text, "编号："},
    {"TFmEditlsalgmoney", "", "Sbtn_sType", Shown::Hint, "设置付款方式"},
    {"TFmEdittlsalebill", "", "lvAtt", Shown::Hint, "点击鼠标右键操作附件"},
    {"TFmEdittlsalebill", "", "pmAtt", Shown::Menu,
     "打开(&O)|添加附件(&N)...|附件另存为(&A)...|删除(&D)|仅删除附件关联记录(&D)"},
};

QString key(const char* form, const char* title, const char* widget) {
    return QLatin1String(form) + u'/' + QString::fromUtf8(title) + u'/' + QLatin1String(widget);
}

// What the widget of that name shows; the attachment list's parts are looked for in its panel.
QString shownBy(RecordForm& form, const Caption& c) {
    QObject* where = &form;
    const QLatin1String name(c.widget);
    if (name == QLatin1String("lvAtt") || name == QLatin1String("pmAtt")) where = form.attachments();
    QWidget* w = where->findChild<QWidget*>(name);
    if (!w) return QStringLiteral("(no %1)").arg(name);
    switch (c.shown) {
        case Shown::Text:
            if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
            return QStringLiteral("(not a label)");
        case Shown::Hint:
            return w->toolTip();
        case Shown::Menu: {
            QStringList items;
            for (const QAction* a : w->actions())
                if (!a->isSeparator()) items << a->text();
            return items.join(u'|');
        }
    }
    return QString();
}

}  // namespace

class TestFormCaptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(apptest::startDemoSuite(m_server, m_client), QString());
        dm().LoadLoginUser(1);
        dm().LoggedIn = true;
        dm().dispatcher().runModal = [](QDialog&) {};
        // A window that asks modally on the way is answered with cancel.
        connect(&m_modalWatch, &QTimer::timeout, this, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
        });
        m_modalWatch.start(20);
    }
    void cleanupTestCase() {
        m_client.reset();
        m_server.reset();
    }

    void numberLabelsAndHintsOfTheForms() {
        QMap<QString, QString> seen;
        RecordOpener& opener = dm().recordOpener();
        ui::DialogRecorder boxes;
        opener.runForm = [&seen](RecordForm& form) {
            form.show();
            const QString title = form.windowTitle();
            const QLatin1String cls(form.metaObject()->className());
            for (const Caption& c : Captions) {
                if (cls != QLatin1String(c.form)) continue;
                if (*c.title && title != QString::fromUtf8(c.title)) continue;
                seen.insert(key(c.form, c.title, c.widget), shownBy(form, c));
            }
        };
        for (int code : dm().windows().recordEditorCodes())
            dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, code, code, 0, QString(),
                                  QString(), 0);
        opener.runForm = {};
        for (const Caption& c : Captions) {
            const QString k = key(c.form, c.title, c.widget);
            QVERIFY2(seen.contains(k), qPrintable(k + QStringLiteral(" not opened")));
            QCOMPARE(seen.value(k), QString::fromUtf8(c.expected));
        }
    }

private:
    TDM& dm() { return m_client->dm(); }

    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    QTimer m_modalWatch;
};

ORDIX_TEST(TestFormCaptions)
#include "test_formcaptions.moc"
