// The personnel file form against a real server, opened through the record opener: the number
// preview and the counter, a full file saved and read back (dates, an emptied date, untrimmed
// remarks, custom fields, the company), the save's checks, the option lists of a stored file, the
// photo through the file service (replaced, cleared, an upload or a write that fails), custom
// titles, printing and the attachment gate of a file not saved yet.
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "attachments/attachmentlist.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "jetdate.h"
#include "office.h"
#include "pickers/tfrmselperson.h"
#include "query/downloadfolders.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "staffmessages.h"
#include "tempdatafolder.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedithuman.h"

namespace {

const QString AllStaffRights = QString(25, u'1');

QString staffRightsWithout(int position) {
    QString r = AllStaffRights;
    r[position - 1] = u'0';
    return r;
}

template <typename W = QComboBox>
W* staffWidget(const TFmEditHuMan& f, const char* name) {
    return qobject_cast<W*>(f.field(name));
}

// Two options of sex, one of education, two of the custom fields' list; the own company 7; a
// stored file 50 of department 0001 in that company; a trigger that fails every write of a file
// named "失败".
QStringList staffFixture() {
    return {
        QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, dDate) VALUES "
                       "(9001, 6065, '男', '', '', 46000), (9002, 6065, '女', '', '', 46001), "
                       "(9003, 6048, '本科', '', '', 46000), (9004, 6673, '甲类', '', '', 46000), "
                       "(9005, 6673, '乙类', '', '', 46001)"),
        QStringLiteral("INSERT INTO tlselfcompany (iID, sSortNo, sSortName, sName, sNo, sAddoffice) VALUES "
                       "(7, '0001', '所有类别', '甲公司', 'BD-7', '一号楼')"),
        QStringLiteral(
            "INSERT INTO tlhumaninfo (iID, sSortNo, sSortName, sNo, sName, sSex, iFk6063, sCompany, "
            "sPhotoID, sPhotoName, dDate, fworkpos, iage) VALUES (50, '0001', '所有类别', "
            "'RY-50', '李四', '女', 7, '甲公司', '', '', 46000, 0, 40)"),
        QStringLiteral(
            "CREATE TRIGGER staff_write_fails BEFORE UPDATE ON tlhumaninfo WHEN NEW.sName = '失败' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

// A small picture under a name of the test's choosing (PNG bytes: the loader reads the content).
QString writeStaffPicture(const testkit::TempDataFolder& folder, const QString& relative,
                          Qt::GlobalColor colour) {
    const QString path = folder.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(40, 50, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path, "PNG") ? path : QString();
}

}  // namespace

class TestStaffForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    testkit::TempDataFolder m_pictures;

    TDM& dm() { return m_setup->dm(); }
    Dataset sql(const QString& text) { return m_server->sql(text); }
    QVariant scalar(const QString& text) { return sql(text).value(0, 0); }
    qint64 counter() {
        return scalar(QStringLiteral("SELECT COALESCE(iValue,0) FROM TllMyTable_f WHERE iSerNo=6013"))
            .toLongLong();
    }
    static double dayOf(const QVariant& v) {
        return v.typeId() == QMetaType::QDateTime ? jetdate::fromDate(v.toDate()) : v.toDouble();
    }
    // The files the file service holds for uploads.
    QStringList storedFiles() {
        QStringList names;
        QDirIterator it(m_server->dataFolder() + QStringLiteral("/CltFile"), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) names << QFileInfo(it.next()).fileName();
        names.sort();
        return names;
    }
    bool storedFileExists(const QString& id) { return storedFiles().contains(id); }

    // Opens the form through the record opener, runs body on it shown and returns what the opener
    // read (10 after a save).
    int open(qint64 recordId, const std::function<void(TFmEditHuMan&)>& body,
             const QString& rights = AllStaffRights) {
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<TFmEditHuMan&>(shown);
            f.closeStepMs = 0;
            f.runPrintPreview = [](QPrinter&, QWidget&) { QFAIL("personnel files print nothing"); };
            f.show();
            body(f);
        };
        return dm().OpenRecordEditor(0, 1, QStringLiteral("admin"), TFmEditHuMan::Module,
                                     TFmEditHuMan::Module, recordId, QString(), rights, 0);
    }
    // The picker takes the first own company listed, or is cancelled.
    void answerPicker(bool choose) {
        m_setup->dmNormal().runPicker = [choose](QDialog& d) {
            if (!choose) return int(QDialog::Rejected);
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            if (p.lvSomeOne->topLevelItemCount() == 0) return int(QDialog::Rejected);
            p.lvSomeOne->topLevelItem(0)->setSelected(true);
            p.addSelected();
            return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }
    // Uploads a picture as the stored photo of file 50; its file id.
    QString storePhoto(const QString& path) {
        QString id;
        if (!m_setup->dmNormal().UploadFile(path, id)) return {};
        sql(QStringLiteral("UPDATE tlhumaninfo SET sPhotoID='%1', sPhotoName='%2' WHERE iID=50")
                .arg(id, QFileInfo(path).fileName()));
        return id;
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = staffFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        dm().ModuleTreeCodes = {TFmEditHuMan::Module};
        dm().ModuleRightsList = {AllStaffRights};
        office::registerWindows(dm().windows());
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void aNewFileSavesAndReadsBackAsEntered() {
        ui::DialogRecorder boxes;
        answerPicker(true);
        const qint64 before = counter();
        const QDate today = dm().helpers().today();
        const QString number = QStringLiteral("RY-%1-%2")
                                   .arg(today.toString(QStringLiteral("yyMMdd")))
                                   .arg(before + 1, 6, 10, QChar(u'0'));
        const char* dates[] = {"DTP_dBirthDay",  "DTP_dWorkTime", "DTP_dInTime",     "DTP_dOutTime",
                               "DTP_dFirstSign", "DTP_dSignTime", "DTP_dNoSignTime", "DTP_dprobation",
                               "DTP_dEmformal",  "DTP_dworkpos",  "DTP_dBirthdayYL", "DTP_dDate"};
        const QString memo = QStringLiteral("  第一行\n    缩进的第二行  ");
        const QString resume = QStringLiteral("\t2001 入学\n  2005 毕业");
        qint64 id = 0;
        const int tag = open(0, [&](TFmEditHuMan& f) {
            QCOMPARE(f.PC_Main->currentWidget(), f.TabSheet1);
            QCOMPARE(f.Edt_sNo->text(), number);
            QCOMPARE(counter(), before);
            // The lists of an empty file are loaded, the boxes left empty.
            QCOMPARE(staffWidget(f, "Cbb_sSex")->count(), 2);
            QCOMPARE(staffWidget(f, "Cbb_sSex")->currentText(), QString());
            QCOMPARE(staffWidget(f, "CBB_sByOneself10")->count(), 2);
            QCOMPARE(staffWidget<QDateEdit>(f, "DTP_dDate")->date(), today);
            QCOMPARE(staffWidget<QLineEdit>(f, "Edt_fworkpos")->text(), QStringLiteral("0.00"));
            QCOMPARE(staffWidget<QLineEdit>(f, "Edt_iage")->text(), QStringLiteral("0"));
            QVERIFY(staffWidget<QLineEdit>(f, "Edt_sCompany")->text().isEmpty());

            staffWidget<QLineEdit>(f, "Edt_sName")->setText(QStringLiteral("张三"));
            staffWidget(f, "Cbb_sSex")->setEditText(QStringLiteral("男"));
            staffWidget<QLineEdit>(f, "Edt_iage")->setText(QStringLiteral("30"));
            staffWidget<QLineEdit>(f, "Edt_fworkpos")->clear();
            for (int i = 0; i < 12; ++i)
                staffWidget<QDateEdit>(f, dates[i])->setDate(QDate(2000 + i, 1 + i, 10 + i));
            // Emptied again.
            auto* out = staffWidget<QDateEdit>(f, "DTP_dOutTime");
            out->setDate(out->minimumDate());
            staffWidget<QPlainTextEdit>(f, "Mem_sMemo")->setPlainText(memo);
            staffWidget<QPlainTextEdit>(f, "Mem_sResume")->setPlainText(resume);
            for (int i = 1; i <= 10; ++i) {
                const QByteArray name =
                    (i == 10 ? "CBB_sByOneself" : "Cbb_sByOneself") + QByteArray::number(i);
                staffWidget(f, name.constData())->setEditText(QStringLiteral("值%1").arg(i));
            }
            f.picker(u"sCompany")->click();
            QCOMPARE(staffWidget<QLineEdit>(f, "Edt_sCompany")->text(), QStringLiteral("甲公司"));
            f.SBtn_Save->click();
            QCOMPARE(f.saveTag(), 10);
            id = f.session().id();
        });
        QCOMPARE(tag, 10);
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(counter(), before + 1);
        const Dataset row =
            sql(QStringLiteral(
                    "SELECT sNo, sMemo, sResume, dOutTime, iFk6063, sCompany, fworkpos, iage, sSortName "
                    "FROM tlhumaninfo WHERE iID=%1")
                    .arg(id));
        QCOMPARE(row.value(0, 0).toString(), number);
        QCOMPARE(row.value(0, 1).toString(), memo);
        QCOMPARE(row.value(0, 2).toString(), resume);
        QCOMPARE(dayOf(row.value(0, 3)), 0.0);
        QCOMPARE(row.value(0, 4).toLongLong(), 7);
        QCOMPARE(row.value(0, 5).toString(), QStringLiteral("甲公司"));
        QCOMPARE(row.value(0, 6).toDouble(), 0.0);
        QCOMPARE(row.value(0, 7).toInt(), 30);
        QCOMPARE(row.value(0, 8).toString(), QStringLiteral("所有类别"));

        open(id, [&](TFmEditHuMan& f) {
            for (int i = 0; i < 12; ++i) {
                auto* d = staffWidget<QDateEdit>(f, dates[i]);
                if (QByteArray(dates[i]) == "DTP_dOutTime") {
                    QCOMPARE(d->date(), d->minimumDate());
                    QCOMPARE(d->text().trimmed(), QString());
                } else {
                    QCOMPARE(d->date(), QDate(2000 + i, 1 + i, 10 + i));
                }
            }
            QCOMPARE(staffWidget<QPlainTextEdit>(f, "Mem_sMemo")->toPlainText(), memo);
            QCOMPARE(staffWidget<QPlainTextEdit>(f, "Mem_sResume")->toPlainText(), resume);
            QCOMPARE(staffWidget<QLineEdit>(f, "Edt_fworkpos")->text(), QStringLiteral("0.00"));
            QCOMPARE(staffWidget(f, "Cbb_sByOneself1")->currentText(), QStringLiteral("值1"));
            QCOMPARE(staffWidget(f, "CBB_sByOneself10")->currentText(), QStringLiteral("值10"));
            QCOMPARE(staffWidget<QLineEdit>(f, "Edt_sCompany")->text(), QStringLiteral("甲公司"));
            QCOMPARE(staffWidget<QLineEdit>(f, "Edt_sCompany")->property("Tag").toLongLong(), 7);
            // Saved untouched: nothing changes, the remarks keep their blanks.
            f.SBtn_Save->click();
            QCOMPARE(f.saveTag(), 10);
        });
        QCOMPARE(scalar(QStringLiteral("SELECT sMemo FROM tlhumaninfo WHERE iID=%1").arg(id)).toString(),
                 memo);
    }

    void theSaveChecksBeforeAnIdIsTaken() {
        ui::DialogRecorder boxes;
        const qint64 before = counter();
        open(0, [&](TFmEditHuMan& f) {
            f.SBtn_Save->click();
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::StaffNeedName)});
            QCOMPARE(boxes.entries().last().text, QStringLiteral("请您录入姓名"));

            boxes.clear();
            staffWidget<QLineEdit>(f, "Edt_sName")->setText(QStringLiteral("王五"));
            staffWidget<QLineEdit>(f, "Edt_iage")->setText(QStringLiteral("abc"));
            f.SBtn_Save->click();
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::StaffBadAge)});
            QCOMPARE(counter(), before);
            QCOMPARE(f.saveTag(), 0);

            // Without a company the question comes; No saves all the same, with no company.
            boxes.clear();
            staffWidget<QLineEdit>(f, "Edt_iage")->setText(QStringLiteral("28"));
            boxes.queueAnswers({false});
            f.SBtn_Save->click();
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::StaffAskCompany)});
            QCOMPARE(f.saveTag(), 10);
        });
        QCOMPARE(counter(), before + 1);
        const Dataset row =
            sql(QStringLiteral("SELECT iFk6063, sCompany FROM tlhumaninfo WHERE sName='王五'"));
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.value(0, 0).toLongLong(), -1);
        QCOMPARE(row.value(0, 1).toString(), QString());

        // A cancelled picker leaves the company as it was.
        answerPicker(false);
        open(50, [&](TFmEditHuMan& f) {
            const QString company = staffWidget<QLineEdit>(f, "Edt_sCompany")->text();
            const qint64 link = f.value(u"iFk6063").toLongLong();
            f.picker(u"sCompany")->click();
            QCOMPARE(staffWidget<QLineEdit>(f, "Edt_sCompany")->text(), company);
            QCOMPARE(f.value(u"iFk6063").toLongLong(), link);
            QVERIFY(!f.hasUnsavedChanges());
        });
    }

    void aStoredFileLoadsItsListsOnRequestAndNewKeepsTheCompany() {
        ui::DialogRecorder boxes;
        open(50, [&](TFmEditHuMan& f) {
            auto* sex = staffWidget(f, "Cbb_sSex");
            QCOMPARE(sex->count(), 0);
            QCOMPARE(sex->currentText(), QStringLiteral("女"));
            QCOMPARE(f.Sbtn_InBaInfo->property("Tag").toInt(), 0);
            f.Sbtn_InBaInfo->click();
            QCOMPARE(sex->count(), 2);
            QCOMPARE(sex->currentText(), QStringLiteral("女"));
            QCOMPARE(f.Sbtn_InBaInfo->property("Tag").toInt(), 1);
            f.Sbtn_InBaInfo->click();
            QCOMPARE(sex->count(), 4);
            QCOMPARE(staffWidget(f, "Cbb_sEducate")->count(), 2);

            f.SBtn_New->click();
            QCOMPARE(f.recordTag(), -1);
            QCOMPARE(staffWidget<QLineEdit>(f, "Edt_sCompany")->text(), QStringLiteral("甲公司"));
            QCOMPARE(staffWidget<QLineEdit>(f, "Edt_sName")->text(), QString());
            // Already loaded: 新增 does not append them again.
            QCOMPARE(sex->count(), 4);
            staffWidget<QLineEdit>(f, "Edt_sName")->setText(QStringLiteral("赵六"));
            f.SBtn_Save->click();
            QCOMPARE(f.saveTag(), 10);
        });
        QCOMPARE(boxes.ids(), QStringList());
        const Dataset row =
            sql(QStringLiteral("SELECT iFk6063, sCompany FROM tlhumaninfo WHERE sName='赵六'"));
        QCOMPARE(row.value(0, 0).toLongLong(), 7);
        QCOMPARE(row.value(0, 1).toString(), QStringLiteral("甲公司"));
    }

    // What a save does with the photo: the stored id and name, which of the old and the new file the
    // file service still holds, and whether the record was written.
    void thePhotoFollowsTheWrite_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("name");  // the sPhotoName stored afterwards
        QTest::addColumn<bool>("newId");    // sPhotoID is a new upload's
        QTest::addColumn<bool>("oldKept");
        QTest::addColumn<int>("filesAdded");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QColor>("reopened");  // the photo the file shows when opened again
        const QColor red(Qt::red), blue(Qt::blue), green(Qt::green);
        QTest::newRow("a new file with a photo") << "new"
                                                 << "new.jpg" << true << true << 1 << true << blue;
        QTest::newRow("replaced") << "replace"
                                  << "new.jpg" << true << false << 0 << true << blue;
        QTest::newRow("another picture of the stored one's name")
            << "sameName"
            << "old.jpg" << true << false << 0 << true << green;
        QTest::newRow("the stored photo chosen again") << "storedCopy"
                                                       << "old.jpg" << false << true << 0 << true << red;
        QTest::newRow("the upload fails") << "uploadFails"
                                          << "old.jpg" << false << true << 0 << true << red;
        QTest::newRow("the write fails") << "writeFails"
                                         << "old.jpg" << false << true << 0 << false << red;
        QTest::newRow("cleared") << "clear"
                                 << "" << false << false << -1 << true << QColor();
    }
    void thePhotoFollowsTheWrite() {
        QFETCH(QString, step);
        QFETCH(QString, name);
        QFETCH(bool, newId);
        QFETCH(bool, oldKept);
        QFETCH(int, filesAdded);
        QFETCH(bool, saved);
        QFETCH(QColor, reopened);
        const QString oldId = storePhoto(writeStaffPicture(m_pictures, QStringLiteral("a/old.jpg"), Qt::red));
        QVERIFY(!oldId.isEmpty());
        QString chosen = writeStaffPicture(m_pictures, QStringLiteral("b/new.jpg"), Qt::blue);
        if (step == u"sameName")
            chosen = writeStaffPicture(m_pictures, QStringLiteral("c/old.jpg"), Qt::green);
        const qsizetype filesBefore = storedFiles().size();
        ui::DialogRecorder boxes;
        qint64 id = step == u"new" ? 0 : 50;
        const int tag = open(id, [&](TFmEditHuMan& f) {
            // The form's own copy of the stored photo, from the folder it was read into.
            if (step == u"storedCopy") chosen = f.shownPhotoFile();
            f.picDlg = [&](const QString&) { return chosen; };
            if (step == u"clear") {
                f.Sbtn_DelEmPhoto->click();
                QVERIFY(!f.btnViewTrue->isEnabled());
            } else {
                f.Sbtn_AddEmPhoto->click();
                QCOMPARE(f.pendingPhoto(), chosen);
                QVERIFY(f.btnViewTrue->isEnabled());
            }
            if (step == u"new") staffWidget<QLineEdit>(f, "Edt_sName")->setText(QStringLiteral("新人"));
            if (step == u"writeFails")
                staffWidget<QLineEdit>(f, "Edt_sName")->setText(QStringLiteral("失败"));
            // The chosen file is gone by the time of the save.
            if (step == u"uploadFails") QVERIFY(QFile::remove(chosen));
            boxes.queueAnswers({false});
            QCOMPARE(f.Save(), saved);
            id = f.session().id();
        });
        QCOMPARE(tag == 10, saved);
        const Dataset row =
            sql(QStringLiteral("SELECT sPhotoID, sPhotoName FROM tlhumaninfo WHERE iID=%1").arg(id));
        QCOMPARE(row.rowCount(), 1);
        const QString storedId = row.value(0, 0).toString();
        QCOMPARE(row.value(0, 1).toString(), name);
        if (name.isEmpty())
            QCOMPARE(storedId, QString());
        else if (newId)
            QVERIFY(storedId != oldId && storedFileExists(storedId));
        else
            QCOMPARE(storedId, oldId);
        QCOMPARE(storedFileExists(oldId), oldKept);
        QCOMPARE(storedFiles().size(), filesBefore + filesAdded);
        if (step == u"uploadFails") QVERIFY(!boxes.ids().isEmpty());
        if (step == u"writeFails")
            QVERIFY(boxes.ids().contains(ui::messageId(client::msg::RecordWriteFailed)));
        // Opened again, the file shows the photo the user chose.
        QColor shown;
        open(id, [&](TFmEditHuMan& f) {
            if (!f.shownPhotoFile().isEmpty()) shown = QImage(f.shownPhotoFile()).pixelColor(0, 0);
        });
        QCOMPARE(shown, reopened);
    }

    void aStoredPhotoIsShownFromADownloadFolder() {
        const QString path = writeStaffPicture(m_pictures, QStringLiteral("photo.jpg"), Qt::red);
        QVERIFY(!storePhoto(path).isEmpty());
        ui::DialogRecorder boxes;
        open(50, [&](TFmEditHuMan& f) {
            const QString shown = f.shownPhotoFile();
            QVERIFY2(shown.startsWith(DownloadFolders::userParent() + u'/'), qPrintable(shown));
            QCOMPARE(QFileInfo(shown).fileName(), QStringLiteral("photo.jpg"));
            QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("photo.jpg"))));
            QVERIFY(f.btnViewTrue->isEnabled());
            QSize whole;
            QString title;
            f.runPhotoView = [&](QDialog& view) {
                title = view.windowTitle();
                whole = view.findChild<QLabel*>(QStringLiteral("imgPhotoWhole"))->pixmap().size();
            };
            f.btnViewTrue->click();
            QCOMPARE(title, QStringLiteral("查看照片全貌"));
            QCOMPARE(whole, QSize(40, 50));
        });
        QCOMPARE(boxes.ids(), QStringList());

        // A stored photo the file service no longer has: said, and the file opens all the same.
        sql(QStringLiteral("UPDATE tlhumaninfo SET sPhotoID='2026010112000099999' WHERE iID=50"));
        open(50, [&](TFmEditHuMan& f) {
            QVERIFY(boxes.ids().contains(ui::messageId(office::msg::StaffPhotoUnreadable)));
            QVERIFY(f.shownPhotoFile().isEmpty());
            QVERIFY(!f.btnViewTrue->isEnabled());
            QVERIFY(f.SBtn_Save->isEnabled());
        });
    }

    void customTitlesPrintingAndTheAttachmentGate() {
        sql(QStringLiteral(
            "UPDATE TllMyFiled_f SET sFieldNameAli='工号牌' WHERE iSerNo=6013 AND sFieldName='sSelf3'"));
        ui::DialogRecorder boxes;
        open(0, [&](TFmEditHuMan& f) {
            auto* title = f.findChild<QLabel*>(QStringLiteral("Lbl_sSelf3"));
            QCOMPARE(title->text(), QStringLiteral("自定义3"));
            f.PC_Main->setCurrentWidget(f.TabSheet2);
            QCOMPARE(title->text(), QStringLiteral("工号牌"));

            f.Sbtn_Print->click();
            QCOMPARE(boxes.ids(), QStringList());

            // A file not saved yet takes no attachment: the menu's and button's words, the double
            // click's.
            f.attachments()->btnAttAdd->click();
            QCOMPARE(boxes.lastId(), ui::messageId(office::msg::StaffAttachNeedsSave));
            QWidget* viewport = f.attachments()->lvAtt->viewport();
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 5));
            QCOMPARE(boxes.lastId(), ui::messageId(client::msg::RecordAttachNeedsSave));
        });
        boxes.clear();
        open(
            50,
            [&](TFmEditHuMan& f) {
                f.Sbtn_Print->click();
                QVERIFY2(boxes.lastText().contains(QStringLiteral("【打印】")), qPrintable(boxes.lastText()));
            },
            staffRightsWithout(14));
    }
};

ORDIX_TEST(TestStaffForm)
#include "test_tfmedithuman.moc"
