// The attachment panel's commands against a real server on loopback, with the file dialogs and the
// desktop stood in for: the build gate, the upload reminder, the photo size limit, opening, the
// two kinds of delete, and each item's picture of its file's kind.
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "attachments/attachmentlist.h"
#include "attachments/attachmentmessages.h"
#include "attachments/filetypepictures.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/usersettings.h"
#include "tempdatafolder.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

constexpr int Module = 6061;

struct Panel {
    explicit Panel(testkit::TestServer& server) : setup(server), list(setup.dmNormal(), 1) {
        list.setServerBuild(2008);
        list.setRecord(Module, 3);
        list.chooseFile = [this](int, const QString&) { return chosen; };
        list.openUrl = [this](const QUrl& url) { opened << url.toLocalFile(); };
    }
    void select(int index) {
        list.lvAtt->setCurrentItem(list.lvAtt->topLevelItem(index));
        list.lvAtt->topLevelItem(index)->setSelected(true);
    }
    testkit::ClientFixture setup;
    AttachmentList list;
    QString chosen;
    QStringList opened;
};

}  // namespace

class TestAttachmentList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandsRunOnTheSelectedAttachment() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        Panel panel(server);
        testkit::TempDataFolder local;
        QVERIFY(local.write(QStringLiteral("a.txt"), "aaa"));
        panel.chosen = local.filePath(QStringLiteral("a.txt"));
        ui::DialogRecorder recorder;

        panel.list.setServerBuild(2007);
        QVERIFY(!panel.list.AttachmentAction(1));
        QCOMPARE(recorder.lastId(), QString::fromUtf8(client::msg::AttachmentServerTooOld.id));
        panel.list.setServerBuild(2008);

        // The reminder asks first; "no" uploads nothing.
        recorder.clear();
        recorder.queueAnswers({false});
        QVERIFY(!panel.list.AttachmentAction(1));
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("20001")});
        QCOMPARE(panel.list.lvAtt->topLevelItemCount(), 0);
        // With the do-not-remind value the upload starts at once.
        QVERIFY(panel.setup.settings().writeString(QLatin1String(usersetting::NoUploadReminder),
                                                   QStringLiteral("1")));
        recorder.clear();
        QVERIFY(panel.list.AttachmentAction(1));
        QVERIFY(panel.list.AttachmentAction(1));
        QVERIFY(recorder.entries().isEmpty());
        QCOMPARE(panel.list.lvAtt->topLevelItemCount(), 2);

        // The list read back holds what the commands added.
        const QTreeWidgetItem* added = panel.list.lvAtt->topLevelItem(0);
        QVERIFY(panel.list.LoadAttachmentList(-1));
        QVERIFY(!panel.list.lvAtt->isHidden());
        QCOMPARE(panel.list.lvAtt->topLevelItemCount(), 2);
        added = panel.list.lvAtt->topLevelItem(0);
        QCOMPARE(added->text(0), QStringLiteral("a.txt"));
        QCOMPARE(added->data(0, Qt::UserRole + 1).toInt(), 3);

        QVERIFY(!panel.list.AttachmentAction(2));
        QCOMPARE(recorder.lastId(), QString::fromUtf8(client::msg::AttachmentSelectToOpen.id));
        panel.select(0);
        QVERIFY(panel.list.AttachmentAction(2));
        QCOMPARE(panel.opened.size(), 1);
        QCOMPARE(QFileInfo(panel.opened.first()).fileName(), QStringLiteral("a.txt"));

        // Unlinking removes the row only; deleting removes the other row with its file.
        recorder.clear();
        QVERIFY(panel.list.AttachmentAction(5));
        QCOMPARE(recorder.lastId(), QString::fromUtf8(client::msg::AttachmentConfirmUnlink.id));
        QCOMPARE(panel.list.lvAtt->topLevelItemCount(), 1);
        panel.select(0);
        QVERIFY(panel.list.AttachmentAction(4));
        QVERIFY(panel.list.LoadAttachmentList());
        QCOMPARE(panel.list.lvAtt->topLevelItemCount(), 0);

        // No rows: mode -1 leaves the list hidden.
        QVERIFY(panel.list.LoadAttachmentList(-1));
        QVERIFY(panel.list.lvAtt->isHidden());
    }

    // Each item shows the picture of its file's kind, the one 我的文件 shows for it.
    void itemsShowThePictureOfTheirKind() {
        testkit::TestServer::Options o;
        o.fixtureSql << QStringLiteral(
            "INSERT INTO inisys (iID, sPara1, sPara4, iPara2, iflag) VALUES (901, '报价.pdf', '202612', 3, "
            "6061), (902, '二〇二六年度产品价格清单.xlsx', '202612', 3, 6061), (903, '现场.jpg', '202612', "
            "3, 6061), (904, "
            "'合同.doc', '202612', 3, 6061)");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        Panel panel(server);
        QVERIFY(panel.list.LoadAttachmentList());
        QCOMPARE(panel.list.lvAtt->topLevelItemCount(), 4);
        const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
        const int kinds[] = {9, 1, 8, 0};
        for (int i = 0; i < 4; ++i) {
            const QTreeWidgetItem* item = panel.list.lvAtt->topLevelItem(i);
            QVERIFY2(!item->icon(0).isNull(), qPrintable(item->text(0)));
            QCOMPARE(picture(item->icon(0)), picture(filetypepictures::icon(kinds[i], 16)));
        }
        QVERIFY(picture(panel.list.lvAtt->topLevelItem(2)->icon(0)) !=
                picture(panel.list.lvAtt->topLevelItem(0)->icon(0)));
        // Each name shows whole beside its picture.
        panel.list.show();
        for (int i = 0; i < 4; ++i)
            QVERIFY(panel.list.lvAtt->columnWidth(0) >=
                    panel.list.lvAtt->sizeHintForIndex(panel.list.lvAtt->model()->index(i, 0)).width());
    }

    void contactPhotoSizeLimit_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("40999 bytes is 40K") << 40999 << true;
        QTest::newRow("41000 bytes is 41K") << 41000 << false;
    }
    void contactPhotoSizeLimit() {
        QFETCH(int, size);
        QFETCH(bool, accepted);
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        Panel panel(server);
        testkit::TempDataFolder local;
        QVERIFY(local.write(QStringLiteral("p.jpg"), QByteArray(size, 'j')));
        panel.chosen = local.filePath(QStringLiteral("p.jpg"));
        ui::DialogRecorder recorder;
        QString photo;
        QCOMPARE(panel.list.AttachmentAction(101, &photo), accepted);
        if (accepted) {
            QCOMPARE(photo, panel.chosen);
            QCOMPARE(panel.list.lvAtt->topLevelItem(0)->text(0), QString::fromUtf8("联系人照片.jpg"));
        } else {
            QCOMPARE(recorder.lastId(), QString::fromUtf8(client::msg::AttachmentPhotoTooBig.id));
            QVERIFY(recorder.lastText().contains(QStringLiteral("(41K)")));
            QCOMPARE(panel.list.lvAtt->topLevelItemCount(), 0);
        }
    }
};

ORDIX_TEST(TestAttachmentList)
#include "test_attachmentlist.moc"
