// The announcement editor against a real server: the number preview and an emptied number, pinning,
// the notice to the users of the message window (online, and offline ones as notes), what a failed
// write or load leaves, view mode, both prints, and TDM::NewAnnouncement from the home page.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "announcefixture.h"
#include "attachments/attachmentlist.h"
#include "chatclient.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dialogs/tfmlvdateprint.h"
#include "lookup/categorycombo.h"
#include "messaging.h"
#include "office.h"
#include "officemessages.h"
#include "pdftext.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditannounce.h"
#include "tfmmainavig2015.h"

namespace {

RecordOpen opening(qint64 record = 0, const QString& rights = testkit::AllRights) {
    RecordOpen o;
    o.TableCode = o.ViewCode = TFmEditannounce::Module;
    o.TreeTypeId = TFmEditannounce::CategoryType;
    o.RecordId = record;
    o.Rights = rights;
    return o;
}

template <typename W = QComboBox>
W* edit(const TFmEditannounce& f, const char* name) {
    return qobject_cast<W*>(f.field(name));
}

void write(TFmEditannounce& f, const QString& title, const QString& text,
           const QString& publisher = QString()) {
    edit(f, "Cbb_stitle")->setEditText(title);
    edit<QPlainTextEdit>(f, "Mem_sMemo")->setPlainText(text);
    edit(f, "Edt_sEmAnn")->setEditText(publisher);
}

// Counts the paintings of the widgets it watches.
class PaintCount : public QObject {
public:
    int painted = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++painted;
        return false;
    }
};

testkit::TestServer::Options withFixture(const QStringList& sql) {
    testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
    o.fixtureSql += sql;
    return o;
}

}  // namespace

class TestAnnouncementEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;

    bool start(const QStringList& fixture = {}) {
        m_server = std::make_unique<testkit::TestServer>(withFixture(fixture));
        return m_server->start();
    }
    Dataset announcement(qint64 id) {
        return m_server->sql(
            QStringLiteral(
                "SELECT sNo, sImport, shabitus, sSortNo, stitle, sMemo, sPri FROM tlannounce WHERE iID=%1")
                .arg(id));
    }
    int count(const QString& sql) { return m_server->sql(sql).value(0, 0).toInt(); }
    static std::unique_ptr<TFmEditannounce> form(TDM& dm, const RecordOpen& open = opening()) {
        auto f = std::make_unique<TFmEditannounce>(dm, open);
        f->closeStepMs = 0;
        f->show();
        return f;
    }

private Q_SLOTS:
    void cleanup() { m_server.reset(); }

    void numbersAndPinning() {
        QVERIFY(start());
        testkit::ClientFixture setup(*m_server);
        ui::DialogRecorder boxes;
        auto f = form(setup.dm());
        QVERIFY2(QRegularExpression(QStringLiteral("^GG\\d{6}-000001$")).match(f->Edt_sNo->text()).hasMatch(),
                 qPrintable(f->Edt_sNo->text()));
        QCOMPARE(edit(*f, "Cbb_sImport")->currentText(), QStringLiteral("一般"));
        QCOMPARE(edit(*f, "Cbb_sPri")->currentText(), QStringLiteral("一般"));
        QCOMPARE(edit(*f, "Cbb_shabitus")->currentText(), QStringLiteral("公告中"));
        QVERIFY(edit(*f, "Cbb_sImport")->findText(QStringLiteral("置顶")) >= 0);
        QVERIFY(f->CHB_AutoMsgRmd->isChecked());
        f->CHB_AutoMsgRmd->setChecked(false);

        // An emptied number stores the new id; ticking "置顶显示" pins it.
        f->Edt_sNo->clear();
        write(*f, QStringLiteral("放假通知"), QStringLiteral("国庆放假"));
        f->Chb_Top->click();
        QCOMPARE(edit(*f, "Cbb_sImport")->currentText(), QStringLiteral("置顶"));
        QVERIFY(f->Save());
        QCOMPARE(f->saveTag(), 10);
        Dataset row = announcement(1);
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("1"));
        QCOMPARE(row.value(0, 1).toString(), QStringLiteral("置顶"));
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("公告中"));
        QCOMPARE(row.value(0, 3).toString(), QStringLiteral("0001"));

        // Loaded pinned, the box is ticked; unticking makes it ordinary again.
        auto g = form(setup.dm(), opening(1));
        QVERIFY(g->Chb_Top->isChecked());
        g->CHB_AutoMsgRmd->setChecked(false);
        g->Chb_Top->click();
        QVERIFY(g->Save());
        QCOMPARE(announcement(1).value(0, 1).toString(), QStringLiteral("一般"));
        QCOMPARE(boxes.ids(), QStringList());
    }

    void noticeReachesTheListedUsers() {
        QVERIFY(start());
        ChatClient admin(*m_server, 1, QStringLiteral("admin"));
        ChatClient zhang(*m_server, 2, QStringLiteral("zhang"));
        messaging::installNoteHooks(admin.dm(), {.runModal = {}, .closeStepMs = 0});
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")));
        ui::DialogRecorder boxes;

        auto f = form(admin.dm());
        write(*f, QStringLiteral("周会"), QStringLiteral("周一九点"), QStringLiteral("admin"));
        QVERIFY(f->Save());
        const QString sent = f->noticeText();
        QVERIFY2(
            QRegularExpression(QStringLiteral("^admin \\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d 发布公告:周会$"))
                .match(sent)
                .hasMatch(),
            qPrintable(sent));
        QTRY_VERIFY2(zhang.log().contains(QStringLiteral(" 发布公告:周会")), qPrintable(zhang.log()));

        // Without a title the announcement is stored and the user asked for one; nothing is sent.
        f->SBtn_New->click();
        write(*f, QString(), QStringLiteral("没有标题"), QStringLiteral("admin"));
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::AnnounceNeedTitle)});
        QCOMPARE(count(QStringLiteral("SELECT Count(*) FROM tlannounce")), 2);

        // Li is offline and the list holds the online users only: he gets nothing, not even a note.
        QTest::qWait(400);
        QCOMPARE(zhang.log().count(QStringLiteral("发布公告:")), 1);
        QCOMPARE(count(QStringLiteral("SELECT Count(*) FROM tMemos WHERE iIDEmRece=3")), 0);
    }

    void anOfflineUserFindsANoteWhenEveryUserIsListed() {
        QVERIFY(start());
        // Every user listed, and an undelivered notice left as a note without asking.
        ChatClient admin(*m_server, 1, QStringLiteral("admin"),
                         {{QStringLiteral("qdmsgshowonline"), QStringLiteral("0")},
                          {QStringLiteral("qdmsgznote"), QStringLiteral("1")}});
        messaging::installNoteHooks(admin.dm(), {.runModal = {}, .closeStepMs = 0});
        // The note is written under the notes' own rights.
        admin.dm().ModuleTreeCodes = {6075};
        admin.dm().ModuleRightsList = {testkit::AllRights};
        QTRY_VERIFY(admin.window->isConnected() && admin.listsOnline(QStringLiteral("admin")));
        ui::DialogRecorder boxes;
        auto f = form(admin.dm());
        write(*f, QStringLiteral("停电通知"), QStringLiteral("周六停电"), QStringLiteral("admin"));
        QVERIFY(f->Save());
        QTRY_COMPARE(count(QStringLiteral(
                         "SELECT Count(*) FROM tMemos WHERE iIDEmRece=3 AND sMemo LIKE '%停电通知%'")),
                     1);
    }

    void aFailedInsertSendsNothingAndKeepsNoId() {
        QVERIFY(
            start({QStringLiteral("CREATE TRIGGER refuse_announce BEFORE INSERT ON tlannounce BEGIN "
                                  "SELECT RAISE(ABORT, 'refused'); END")}));
        ChatClient admin(*m_server, 1, QStringLiteral("admin"));
        ChatClient zhang(*m_server, 2, QStringLiteral("zhang"));
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")));
        ui::DialogRecorder boxes;
        auto f = form(admin.dm());
        write(*f, QStringLiteral("不会发出"), QStringLiteral("x"), QStringLiteral("admin"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordWriteFailed)});
        QCOMPARE(f->recordTag(), 0);
        QCOMPARE(f->saveTag(), 0);
        QVERIFY(f->Lbl_SaveHit->isHidden());
        QTest::qWait(400);
        QVERIFY(!zhang.log().contains(QStringLiteral("不会发出")));
    }

    void aFailedLoadOrAVanishedRowSavesNothing() {
        // The table cannot be read: said, and 保存 is disabled.
        QVERIFY(start({QStringLiteral("DROP TABLE tlannounce")}));
        {
            testkit::ClientFixture setup(*m_server);
            ui::DialogRecorder boxes;
            auto f = form(setup.dm(), opening(5));
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordLoadFailed)});
            QVERIFY(!f->SBtn_Save->isEnabled());
        }
        // A row deleted meanwhile: the save fails instead of writing blank fields back.
        QVERIFY(start());
        testkit::ClientFixture setup(*m_server);
        ui::DialogRecorder boxes;
        auto f = form(setup.dm(), opening(99));
        f->CHB_AutoMsgRmd->setChecked(false);
        f->Cbb_sSortName->setCurrentIndex(0);
        write(*f, QStringLiteral("标题"), QStringLiteral("x"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordVanished)});
        QCOMPARE(count(QStringLiteral("SELECT Count(*) FROM tlannounce")), 0);
        QCOMPARE(f->saveTag(), 0);
    }

    void viewModeOnlyReads() {
        QVERIFY(start(announcefixture::statements()));
        testkit::ClientFixture setup(*m_server);
        ui::DialogRecorder boxes;
        auto f = form(setup.dm(), opening(3, QString(20, u'0')));
        QVERIFY(f->viewMode());
        for (QWidget* w : std::initializer_list<QWidget*>{f->CHB_AutoMsgRmd, f->SBtn_New, f->SBtn_Save,
                                                          f->Sbtn_sSortName, f->Chb_Top})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        QCOMPARE(edit(*f, "Cbb_stitle")->currentText(), QStringLiteral("季度会议"));
        f->MI_PrintDirect->trigger();
        QCOMPARE(boxes.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
        QVERIFY2(boxes.lastText().contains(QStringLiteral("【打印】")), qPrintable(boxes.lastText()));
        QVERIFY(f->attachments()->allowCommand(2) && f->attachments()->allowCommand(3));
        QVERIFY(!f->attachments()->allowCommand(1));
    }

    void printsTheFieldsAndTheText() {
        QVERIFY(start(announcefixture::statements()));
        testkit::ClientFixture setup(*m_server);
        ui::DialogRecorder boxes;
        auto f = form(setup.dm(), opening(6));

        f->MI_PrintText->trigger();
        auto* window = qobject_cast<client::TFmLVDatePrint*>(setup.dmNormal().printTextWindow());
        QVERIFY(window);
        // Appended after what the window holds (a new one starts with an empty line).
        const QString printed = window->REM_Date->toPlainText();
        QVERIFY2(printed.endsWith(
                     QStringLiteral("【编号】：GG6 【状态】：公告中 【类别】：人事\n【公告标题】：体检安排\n"
                                    "【紧急度】：加急 【重要度】：一般 【日期】：2026-03-06\n"
                                    "【发布】：行政部 【发布人】：admin\n空腹前往")),
                 qPrintable(printed));
        delete window;

        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        // A text longer and wider than its box on screen.
        const QString paragraph = QStringLiteral(
            "各部门员工请于本周五上午八点到一楼大厅集合，统一乘车前往市第一人民医院体检中心进行年度健康体检，"
            "体检前一天晚上十点后请勿进食，体检当天请空腹前往并携带身份证。");
        QStringList lines{paragraph};
        for (int n = 2; n <= 7; ++n) lines << QStringLiteral("第%1行").arg(n);
        edit<QPlainTextEdit>(*f, "Mem_sMemo")->setPlainText(lines.join(u'\n'));
        const QString pdf = setup.folder().path() + QStringLiteral("/announce.pdf");
        PaintCount scrollBars;
        f->runPrintPreview = [&](QPrinter& printer, QWidget& page) {
            for (QScrollBar* bar : page.findChildren<QScrollBar*>()) bar->installEventFilter(&scrollBars);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            f->paintPrint(printer);
        };
        f->MI_PrintDirect->trigger();
        const QString text = testkit::pdfText(pdf);
        const QString bare = QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
        for (const QString& expected :
             QStringList{QStringLiteral("体检安排"), QStringLiteral("行政部"), QStringLiteral("第1页")} +
                 lines)
            QVERIFY2(bare.contains(expected), qPrintable(expected + u'\n' + text));
        QVERIFY2(!text.contains(u'…'), qPrintable(text));
        QVERIFY(f->LV_Print->isHidden());
        QVERIFY(edit<QPlainTextEdit>(*f, "Mem_sMemo")->isVisible());
        QCOMPARE(boxes.ids(), QStringList());
        // The page holds the text, not the screen's scroll bars, and nothing runs past the panel
        // (the text box's header strip ran to the paper's edge, its text past the box): drawn
        // centred, what is on the page stands as far from its right edge as from its left, and
        // every word of it within.
        QCOMPARE(scrollBars.painted, 0);
        const QImage page = testkit::pdfPageImage(pdf, 1, 72);
        int left = page.width(), right = -1;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 250) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        QVERIFY2(qAbs(left - (page.width() - 1 - right)) <= 2,
                 qPrintable(QStringLiteral("drawn from %1 to %2 on a page %3 wide")
                                .arg(left)
                                .arg(right)
                                .arg(page.width())));
        for (const testkit::PdfWord& w : testkit::pdfWords(pdf))
            QVERIFY2(w.box.right() <= right + 1, qPrintable(w.text + QStringLiteral(" past the panel")));
    }

    // A text longer than the form's box prints from the first page on, under the fields, its lines
    // as long as the paper is wide (the form's narrow box gave them about twenty characters), every
    // paragraph whole and in order, however many sheets it takes; the form keeps its size.
    void aLongTextPrintsFromTheFirstPageAcrossThePaper_data() {
        QTest::addColumn<int>("paragraphs");
        QTest::newRow("half a page") << 8;
        QTest::newRow("nearly a page") << 16;
        QTest::newRow("a page and a half") << 30;
        QTest::newRow("four pages") << 90;
    }
    void aLongTextPrintsFromTheFirstPageAcrossThePaper() {
        QFETCH(int, paragraphs);
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY(start(announcefixture::statements()));
        testkit::ClientFixture setup(*m_server);
        auto f = form(setup.dm(), opening(6));
        QStringList text;
        for (int n = 1; n <= paragraphs; ++n)
            text << QStringLiteral(
                        "%1、全体员工请注意本周五下午三点在三楼会议室召开季度总结大会请各部门负责人提前准备汇"
                        "报材料")
                        .arg(n);
        edit<QPlainTextEdit>(*f, "Mem_sMemo")->setPlainText(text.join(u'\n'));
        QTest::qWait(50);
        const QSize before = f->size();
        const QString pdf = setup.folder().path() + QStringLiteral("/long.pdf");
        // Through the print preview, printed to a file once it is open, as a user prints.
        QTimer preview;
        QObject::connect(&preview, &QTimer::timeout, &preview, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            auto* widget = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
            if (!widget) return;
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(pdf);
            widget->print();
            dialog->accept();
        });
        preview.start(20);
        f->MI_PrintDirect->trigger();
        preview.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(f->size(), before.expandedTo(f->minimumSize()));

        const auto bare = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
        const QString printed = testkit::pdfText(pdf);
        const QStringList sheets = printed.split(u'\f', Qt::SkipEmptyParts);
        QVERIFY2(bare(sheets.value(0)).contains(QStringLiteral("1、全体员工")), qPrintable(printed));
        // Read across the sheets without what each sheet adds: its number, the text box's caption.
        const QString all = bare(printed).remove(QRegularExpression(QStringLiteral("第\\d+页|公告内容")));
        qsizetype at = 0;
        for (const QString& paragraph : text) {
            at = all.indexOf(paragraph, at);
            QVERIFY2(at >= 0, qPrintable(paragraph + u'\n' + printed));
        }
        int longest = 0;
        for (const QString& line : sheets.value(0).split(u'\n'))
            if (const QString b = bare(line); b.size() > longest && text.join(QString()).contains(b))
                longest = int(b.size());
        QVERIFY2(longest >= 40, qPrintable(QStringLiteral("%1 characters a line\n").arg(longest) + printed));
    }

    void homePageAddsThroughNewAnnouncement() {
        QVERIFY(start());
        testkit::ClientFixture setup(*m_server);
        TDM& dm = setup.dm();
        office::registerWindows(dm.windows());
        dm.ModuleTreeCodes = {TFmEditannounce::Module};
        dm.ModuleRightsList = {QStringLiteral("1111111111011111")};
        ui::DialogRecorder boxes;
        int opened = 0;
        dm.recordOpener().runForm = [&](RecordForm& r) {
            auto& f = static_cast<TFmEditannounce&>(r);
            ++opened;
            f.closeStepMs = 0;
            f.show();
            f.CHB_AutoMsgRmd->setChecked(false);
            write(f, QStringLiteral("新年致辞"), QStringLiteral("祝大家新年快乐"));
            f.Save();
        };
        TFmmainavig2015 home(dm);
        auto click = [&home] {
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(home.Img_Tb2014_AddAnnou, &release);
        };

        // Without position 11: refused in the rights-hint dialog, no editor.
        QCOMPARE(dm.NewAnnouncement(), -1);
        QCOMPARE(boxes.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
        QCOMPARE(boxes.lastText(), QStringLiteral("您没有新增发布公告的权限，请联系admin授权"));
        QCOMPARE(opened, 0);

        boxes.clear();
        dm.ModuleRightsList = {testkit::AllRights};
        click();
        QCOMPARE(opened, 1);
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(home.Lbl_Tb2014_interAnnou->text(), QStringLiteral("【新年致辞】祝大家新年快乐"));
        QCOMPARE(dm.NewAnnouncement(), 10);
        QCOMPARE(count(QStringLiteral("SELECT Count(*) FROM tlannounce WHERE sSortNo='0001'")), 2);
    }
};

ORDIX_TEST(TestAnnouncementEditor)
#include "test_tfmeditannounce.moc"
