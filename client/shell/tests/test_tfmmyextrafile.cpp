// The my-files store against a real server: who sees which files (the owner, a shared viewer,
// another user, a user named "%", and li, wang and lin of a comma list), the quota on the user's
// own rows whatever the list shows, uploads that leave nothing behind when they fail, deletes with
// the stored file gone or kept, the public notice to every enabled user and the administrator's
// delete.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include "attachments/attachmentlist.h"
#include "attachments/attachmentmessages.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/messagewindow.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/usersettings.h"
#include "pickers/tfrmsellogins.h"
#include "query/filetransfer.h"
#include "registry/windowregistry.h"
#include "tempdatafolder.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmmyextrafile.h"

namespace {

// Users: 1 admin (the test kit's), 2 owner, 3 viewer, 4 other, 5 "%", 6 li, 7 wang, 8 lin, 9 gone
// (disabled), 10 o'brien. Dates are day numbers (2026-01-01 is 46023). Files: owner's private, shared with li
// and wang, public; other's private, shared with viewer, shared with viewer and lin; "%"'s own private one.
testkit::TestServer::Options storeOptions(QStringList extraSql = {}) {
    testkit::TestServer::Options o;
    o.fixtureSql << QStringLiteral(
        "INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (5, '销售部', 2)");
    QStringList users;
    const char* names[] = {"owner", "viewer", "other", "%", "li", "wang", "lin", "gone", "o''brien"};
    for (int i = 0; i < 9; ++i)
        users << QStringLiteral("(%1, '%2', 5, '销售部', '', %3, '', 0, 0, '', 0, %1)")
                     .arg(i + 2)
                     .arg(QString::fromUtf8(names[i]))
                     .arg(i == 7 ? 0 : 1);
    o.fixtureSql << QStringLiteral(
                        "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, "
                        "iAllow, sTitle, iStat, iLogCout, sReserve1, iReserve4, iNo) VALUES ") +
                        users.join(u',');
    o.fixtureSql << QStringLiteral(
        "INSERT INTO tlmyextrafile (iID, sSortNo, sNo, sSortName, sName, dDate, sMemo, sType, sUserCC, "
        "isize, "
        "sOwner) VALUES "
        "(101, '0001', 'WD-1', '所有类别', 'a.txt', 46023, '', '私有', '', 10, 'owner'), "
        "(102, '0001', 'WD-2', '所有类别', 'b.doc', 46024, '', '共享', 'li,wang', 20, 'owner'), "
        "(103, '0001', 'WD-3', '所有类别', 'c.xls', 46025, '', '公有', '', 30, 'owner'), "
        "(104, '0001', 'WD-4', '所有类别', 'd.txt', 46026, '', '私有', '', 40, 'other'), "
        "(105, '0001', 'WD-5', '所有类别', 'e.txt', 46027, '', '共享', 'viewer', 50, 'other'), "
        "(106, '0001', 'WD-6', '所有类别', 'f.txt', 46028, '', '共享', 'viewer,lin', 60, 'other'), "
        "(107, '0001', 'WD-7', '所有类别', 'g.txt', 46029, '', '私有', '', 70, '%')");
    o.fixtureSql << extraSql;
    return o;
}

// A message window that keeps what it was asked to send.
class SentMessages : public QWidget, public MessageWindow {
public:
    struct Call {
        QString text, names;
        int userId, mode;
    };
    QWidget* widget() override { return this; }
    void SendMessageToUsers(const QString& text, const QString& names, int userId, int mode) override {
        calls << Call{text, names, userId, mode};
    }
    QList<Call> calls;
};

// One user's client with the store open; boxes are recorded.
struct Store {
    Store(testkit::TestServer& server, qint64 userId, const QString& name, int serverBuild = 2008)
        : fixture(server, {testkit::ClientFixture::LoggedIn::No}) {
        fixture.dmNormal().setSessionToken(server.sessionFor(userId, name));
        TDM& dm = fixture.dm();
        dm.CurrentUserId = int(userId);
        dm.CurrentUserName = name;
        dm.ServerBuild = serverBuild;
        dm.windows().addToolWindow(QStringLiteral("SendMessageToUsers"), [this](TDM&, const ModuleContext&) {
            messages = new SentMessages;
            return static_cast<QWidget*>(messages);
        });
        ModuleContext c;
        c.moduleCode = c.baseCode = 4990;
        c.rights = QStringLiteral("1111111111111111111111111");
        window.reset(new TFmmyextrafile(dm, c));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->showDeleteNotice = [] {};
        window->chooseFile = [this] { return chosen; };
    }
    QStringList listed() const {
        QStringList names;
        for (int i = 0; i < window->LV_sOwner->topLevelItemCount(); ++i)
            names << window->LV_sOwner->topLevelItem(i)->text(TFmmyextrafile::ColName);
        names.sort();
        return names;
    }
    bool select(const QString& fileName) {
        for (int i = 0; i < window->LV_sOwner->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = window->LV_sOwner->topLevelItem(i);
            if (item->text(TFmmyextrafile::ColName) != fileName) continue;
            window->LV_sOwner->setCurrentItem(item);
            return window->SelectedId() == item->data(0, TFmmyextrafile::IdRole).toLongLong();
        }
        return false;
    }

    ui::DialogRecorder recorder;
    testkit::ClientFixture fixture;
    std::unique_ptr<TFmmyextrafile> window;
    // Made on first use; the data module deletes it when it goes.
    SentMessages* messages = nullptr;
    QString chosen;
};

qint64 count(const testkit::TestServer& server, const QString& table, const QString& where) {
    return server.sql(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where)
        .value(0, 0)
        .toLongLong();
}

// The stored file of a record's attachment row on the server.
QString storedFile(const testkit::TestServer& server, qint64 recordId) {
    const Dataset row =
        server.sql(QStringLiteral("SELECT iID, sPara4 FROM inisys WHERE iflag=4990 AND iPara2=") +
                   QString::number(recordId));
    if (row.rowCount() != 1) return QString();
    const QString name =
        FileTransfer::storedName(4990, row.value(0, 1).toString(), row.value(0, 0).toLongLong());
    QDirIterator it(server.dataFolder(), {name}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

}  // namespace

class TestTFmmyextrafile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachUserListsWhatHeMaySee_data() {
        QTest::addColumn<int>("userId");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("all");
        QTest::addColumn<QStringList>("mine");
        const auto l = [](const char* names) {
            return QString::fromLatin1(names).split(u' ', Qt::SkipEmptyParts);
        };
        QTest::newRow("owner") << 2 << "owner" << l("a.txt b.doc c.xls") << l("a.txt b.doc c.xls");
        QTest::newRow("shared viewer") << 3 << "viewer" << l("c.xls e.txt f.txt") << l("");
        QTest::newRow("other") << 4 << "other" << l("c.xls d.txt e.txt f.txt") << l("d.txt e.txt f.txt");
        QTest::newRow("a user named %") << 5 << "%" << l("c.xls g.txt") << l("g.txt");
        QTest::newRow("li, first of the list") << 6 << "li" << l("b.doc c.xls") << l("");
        QTest::newRow("wang, last of the list") << 7 << "wang" << l("b.doc c.xls") << l("");
        QTest::newRow("lin, not li") << 8 << "lin" << l("c.xls f.txt") << l("");
        QTest::newRow("a quote in the name") << 10 << "o'brien" << l("c.xls") << l("");
    }
    void eachUserListsWhatHeMaySee() {
        QFETCH(int, userId);
        QFETCH(QString, user);
        QFETCH(QStringList, all);
        QFETCH(QStringList, mine);
        testkit::TestServer server(storeOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        Store s(server, userId, user);
        QCOMPARE(s.listed(), all);
        QVERIFY(s.recorder.entries().isEmpty());
        s.window->CHB_MyCreate->setChecked(true);
        QCOMPARE(s.listed(), mine);
        QCOMPARE(s.window->Lbl_Count->text(), QString::number(mine.size()) + QStringLiteral("条记录"));
    }

    void rowsShowVisibilityCountsAndQuota() {
        testkit::TestServer server(storeOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        Store s(server, 2, QStringLiteral("owner"));
        QTreeWidget& list = *s.window->LV_sOwner;
        // Newest first.
        QCOMPARE(list.topLevelItem(0)->text(0), QStringLiteral("c.xls"));
        QCOMPARE(list.topLevelItem(0)->text(TFmmyextrafile::ColViewers), QStringLiteral("所有用户"));
        QCOMPARE(list.topLevelItem(0)->background(0).color(), QColor(179, 211, 255));
        QCOMPARE(list.topLevelItem(1)->background(0).color(), QColor(225, 240, 255));
        QCOMPARE(list.topLevelItem(1)->text(TFmmyextrafile::ColSize), QStringLiteral("20KB"));
        QCOMPARE(
            s.window->Lbl_FileStat->text(),
            QStringLiteral("信息：\n    共[3]个附件文档\n      [1]个私有\n      [1]个共享\n      [1]个公有"));
        QCOMPARE(s.window->UsedSpace(), qint64(60));
        QCOMPARE(s.window->Lbl_isize->text(), QStringLiteral("私有空间(1500M)\n    剩余1499.9M 使用0.0%"));

        QVERIFY(s.select(QStringLiteral("b.doc")));
        QVERIFY(
            s.window->Memo_FileInfo->toPlainText().contains(QStringLiteral("[可查看此附件用户]：li,wang")));
        // A click on empty space leaves no record selected.
        list.clearSelection();
        QCOMPARE(s.window->SelectedId(), qint64(-1));
    }

    void searchNeedsTextAndKeepsTheQuota() {
        testkit::TestServer server(storeOptions({QStringLiteral(
            "INSERT INTO tlmyextrafile (iID, sName, dDate, sType, sUserCC, isize, sOwner) VALUES "
            "(120, 'big.zip', 46054, '私有', '', 1497940, 'owner')")}));
        QVERIFY2(server.start(), qPrintable(server.error()));
        Store s(server, 2, QStringLiteral("owner"));
        QCOMPARE(s.window->UsedSpace(), qint64(1498000));

        s.window->Search();
        QCOMPARE(s.recorder.lastId(), QStringLiteral("myfiles.searchEmpty"));
        s.window->Edt_SearTxt->setText(QStringLiteral("c.x"));
        s.window->Search();
        QCOMPARE(s.listed(), QStringList{QStringLiteral("c.xls")});
        // The quota still counts every own file, not the rows found.
        QCOMPARE(s.window->UsedSpace(), qint64(1498000));

        testkit::TempDataFolder local;
        QFile big(local.filePath(QStringLiteral("new.bin")));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(2500000));
        big.close();
        s.chosen = big.fileName();
        s.recorder.clear();
        QVERIFY(!s.window->Upload());
        QCOMPARE(s.recorder.ids(), QStringList{QStringLiteral("myfiles.tooBig")});
        QCOMPARE(count(server, QStringLiteral("tlmyextrafile"), QStringLiteral("sName='new.bin'")),
                 qint64(0));
    }

    void uploadStoresRecordRowAndFile() {
        testkit::TestServer server(storeOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        Store s(server, 2, QStringLiteral("owner"));
        testkit::TempDataFolder local;
        QVERIFY(local.write(QStringLiteral("报告.txt"), QByteArray(999, 'x')));
        s.chosen = local.filePath(QStringLiteral("报告.txt"));
        QVERIFY(s.window->Upload());
        // The reminder asked (message id 20001); no other box.
        QCOMPARE(s.recorder.ids(), QStringList{QStringLiteral("20001")});
        const Dataset row = server.sql(QStringLiteral(
            "SELECT iID, sNo, isize, sType, sOwner, sSortNo, sSortName FROM tlmyextrafile WHERE "
            "sName='报告.txt'"));
        QCOMPARE(row.rowCount(), qsizetype(1));
        const qint64 id = row.value(0, 0).toLongLong();
        QVERIFY(row.value(0, 1).toString().startsWith(QStringLiteral("WD-")));
        QCOMPARE(row.value(0, 2).toLongLong(), qint64(1));
        QCOMPARE(row.value(0, 3).toString(), QStringLiteral("私有"));
        QCOMPARE(row.value(0, 4).toString(), QStringLiteral("owner"));
        QCOMPARE(row.value(0, 5).toString(), QStringLiteral("0001"));
        QCOMPARE(row.value(0, 6).toString(), QStringLiteral("所有类别"));
        QFile stored(storedFile(server, id));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), QByteArray(999, 'x'));
        QCOMPARE(s.window->LV_sOwner->topLevelItem(0)->text(0), QStringLiteral("报告.txt"));
        QCOMPARE(s.window->SelectedId(), id);
        QCOMPARE(s.window->UsedSpace(), qint64(61));

        // The same name again asks first; "no" uploads nothing.
        s.recorder.clear();
        s.recorder.queueAnswers({false});
        QVERIFY(!s.window->Upload());
        QCOMPARE(s.recorder.ids(), QStringList{QStringLiteral("myfiles.sameName")});
        QCOMPARE(count(server, QStringLiteral("tlmyextrafile"), QStringLiteral("sName='报告.txt'")),
                 qint64(1));
    }

    void failedUploadLeavesNoRecordNorRow_data() {
        QTest::addColumn<int>("serverBuild");
        QTest::addColumn<QString>("message");
        QTest::newRow("transfer fails") << 2008 << "myfiles.uploadFailed";
        QTest::newRow("server below 2008")
            << 2007 << QString::fromUtf8(client::msg::AttachmentServerTooOld.id);
    }
    void failedUploadLeavesNoRecordNorRow() {
        QFETCH(int, serverBuild);
        QFETCH(QString, message);
        testkit::TestServer server(storeOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        Store s(server, 2, QStringLiteral("owner"), serverBuild);
        s.window->chooseFile = [] { return QStringLiteral("/nonexistent/lost.txt"); };
        QVERIFY(!s.window->Upload());
        QCOMPARE(s.recorder.lastId(), message);
        QCOMPARE(count(server, QStringLiteral("tlmyextrafile"), QStringLiteral("sName='lost.txt'")),
                 qint64(0));
        QCOMPARE(count(server, QStringLiteral("inisys"), QStringLiteral("iflag=4990")), qint64(0));
        QCOMPARE(s.listed().size(), 3);
    }

    void deleteFollowsTheStoredFile() {
        testkit::TestServer server(storeOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        Store s(server, 2, QStringLiteral("owner"));
        testkit::TempDataFolder local;
        QVERIFY(local.write(QStringLiteral("gone.txt"), "g") && local.write(QStringLiteral("kept.txt"), "k"));
        s.chosen = local.filePath(QStringLiteral("gone.txt"));
        QVERIFY(s.window->Upload());
        const qint64 goneId = s.window->SelectedId();
        s.chosen = local.filePath(QStringLiteral("kept.txt"));
        QVERIFY(s.window->Upload());
        const qint64 keptId = s.window->SelectedId();

        // The stored file cannot be removed (a folder with content in its place): the record stays.
        const QString kept = storedFile(server, keptId);
        QVERIFY(QFile::remove(kept) && QDir().mkpath(kept + QStringLiteral("/inside")));
        QVERIFY(s.select(QStringLiteral("kept.txt")));
        s.recorder.clear();
        QVERIFY(!s.window->DeleteSelected(1));
        QCOMPARE(s.recorder.ids(), QStringList{QStringLiteral("myfiles.fileNotDeleted")});
        QCOMPARE(count(server, QStringLiteral("tlmyextrafile"), QStringLiteral("iID=%1").arg(keptId)),
                 qint64(1));
        QCOMPARE(count(server, QStringLiteral("inisys"), QStringLiteral("iPara2=%1").arg(keptId)), qint64(1));
        QVERIFY(s.listed().contains(QStringLiteral("kept.txt")));

        // The stored file already gone: both rows go, and the user is told.
        QVERIFY(QFile::remove(storedFile(server, goneId)));
        QVERIFY(s.select(QStringLiteral("gone.txt")));
        s.recorder.clear();
        QVERIFY(s.window->DeleteSelected(0));
        QCOMPARE(s.recorder.ids(),
                 (QStringList{QStringLiteral("myfiles.askDelete"), QStringLiteral("myfiles.fileGone")}));
        QCOMPARE(s.recorder.lastText(), QStringLiteral("服务端处附件文件不存在，建议删除附件关联记录"));
        QCOMPARE(count(server, QStringLiteral("tlmyextrafile"), QStringLiteral("iID=%1").arg(goneId)),
                 qint64(0));
        QCOMPARE(count(server, QStringLiteral("inisys"), QStringLiteral("iPara2=%1").arg(goneId)), qint64(0));
        QVERIFY(!s.listed().contains(QStringLiteral("gone.txt")));
        QCOMPARE(s.window->UsedSpace(), qint64(61));
    }

    void makingPublicTellsEveryEnabledUser() {
        testkit::TestServer server(storeOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        Store s(server, 2, QStringLiteral("owner"));
        QVERIFY(s.select(QStringLiteral("a.txt")));
        s.window->MakePublic();
        QCOMPARE(s.recorder.ids(),
                 (QStringList{QStringLiteral("myfiles.askPublic"), QStringLiteral("myfiles.public")}));
        QCOMPARE(server.sql(QStringLiteral("SELECT sType FROM tlmyextrafile WHERE iID=101"))
                     .value(0, 0)
                     .toString(),
                 QStringLiteral("公有"));
        QVERIFY(s.messages);
        QCOMPARE(s.messages->calls.size(), 1);
        const SentMessages::Call& call = s.messages->calls.first();
        QCOMPARE(call.mode, -2);
        QVERIFY(call.names.endsWith(u','));
        QStringList names = call.names.chopped(1).split(u',');
        names.sort();
        QCOMPARE(names, QString::fromUtf8("% admin li lin o'brien other owner viewer wang").split(u' '));
        QVERIFY(call.text.endsWith(QStringLiteral(" owner 公有[a.txt],您可以在我的文件夹中查看")));

        // Another user's file: public is the creator's alone.
        Store other(server, 4, QStringLiteral("other"));
        QVERIFY(other.select(QStringLiteral("c.xls")));
        other.window->MakePublic();
        QCOMPARE(other.recorder.ids(), QStringList{QStringLiteral("myfiles.notCreatorPublic")});
        QVERIFY(!other.messages);
    }

    void sharingListsTheFileForTheChosenUsers() {
        testkit::TestServer server(storeOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        Store s(server, 2, QStringLiteral("owner"));
        s.fixture.dmNormal().runPicker = [](QDialog& d) {
            auto& p = static_cast<TfrmSelLogins&>(d);
            p.prepare();
            p.itemOf(QStringLiteral("lin"))->setCheckState(0, Qt::Checked);
            p.itemOf(QStringLiteral("%"))->setCheckState(0, Qt::Checked);
            p.confirm();
            return p.result();
        };
        QVERIFY(s.select(QStringLiteral("a.txt")));
        s.window->Share();
        QCOMPARE(s.recorder.ids(),
                 (QStringList{QStringLiteral("myfiles.askShare"), QStringLiteral("myfiles.shared")}));
        QStringList viewers = server.sql(QStringLiteral("SELECT sUserCC FROM tlmyextrafile WHERE iID=101"))
                                  .value(0, 0)
                                  .toString()
                                  .split(u',');
        viewers.sort();
        QCOMPARE(viewers, (QStringList{QStringLiteral("%"), QStringLiteral("lin")}));
        QVERIFY(s.messages && s.messages->calls.size() == 1);
        QCOMPARE(s.messages->calls.first().mode, -2);
        QVERIFY(s.messages->calls.first().text.endsWith(
            QStringLiteral(" owner共享[a.txt]您可以在我的文件夹中查看")));

        Store lin(server, 8, QStringLiteral("lin"));
        QCOMPARE(lin.listed(),
                 (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.xls"), QStringLiteral("f.txt")}));
        Store percent(server, 5, QStringLiteral("%"));
        QCOMPARE(percent.listed(),
                 (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.xls"), QStringLiteral("g.txt")}));
    }

    void adminDeletesOthersFilesOnlyThroughHisItem() {
        testkit::TestServer server(storeOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        Store admin(server, 1, QStringLiteral("admin"));
        QVERIFY(admin.window->MI_DeleteAdmin->isEnabled());
        QVERIFY(admin.select(QStringLiteral("c.xls")));
        QVERIFY(!admin.window->MI_DeleteAtt->isEnabled());
        QVERIFY(!admin.window->MI_DeleteMine->isEnabled());
        QVERIFY(admin.window->SBtn_Delete->isEnabled());
        QVERIFY(!admin.window->DeleteSelected(0));
        QVERIFY(!admin.window->DeleteSelected(1));
        QCOMPARE(admin.recorder.ids(), (QStringList{QStringLiteral("myfiles.notCreatorDelete"),
                                                    QStringLiteral("myfiles.notCreatorDelete")}));
        QVERIFY(admin.window->DeleteSelected(2));
        QCOMPARE(count(server, QStringLiteral("tlmyextrafile"), QStringLiteral("iID=103")), qint64(0));

        // Anyone else gets the own-file rule from the administrator's item.
        Store other(server, 4, QStringLiteral("other"));
        QVERIFY(!other.window->MI_DeleteAdmin->isEnabled());
        QVERIFY(other.select(QStringLiteral("e.txt")));
        QVERIFY(other.select(QStringLiteral("f.txt")));
        QVERIFY(other.window->DeleteSelected(2));
        Store viewer(server, 3, QStringLiteral("viewer"));
        QVERIFY(viewer.select(QStringLiteral("e.txt")));
        QVERIFY(!viewer.window->DeleteSelected(2));
        QCOMPARE(viewer.recorder.lastId(), QStringLiteral("myfiles.notCreatorDelete"));
    }

    void viewStyleIsKeptPerUser() {
        testkit::TestServer server(storeOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        Store s(server, 2, QStringLiteral("owner"));
        QCOMPARE(s.window->Pnl_List->currentWidget(), static_cast<QWidget*>(s.window->LV_sOwnerIcons));
        QVERIFY(s.window->SBtn_LV_Icon->isChecked());
        s.window->SBtn_LV_Icon->click();
        QCOMPARE(s.fixture.dm().ReadRegString(QStringLiteral("qdmyfilelvvs")), QStringLiteral("1"));
        // Opened again: report rows, the icon button up.
        TFmmyextrafile reopened(s.fixture.dm(), ModuleContext{});
        reopened.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(reopened.Pnl_List->currentWidget(), static_cast<QWidget*>(reopened.LV_sOwner));
        QVERIFY(!reopened.SBtn_LV_Icon->isChecked());
    }
};

ORDIX_TEST(TestTFmmyextrafile)
#include "test_tfmmyextrafile.moc"
