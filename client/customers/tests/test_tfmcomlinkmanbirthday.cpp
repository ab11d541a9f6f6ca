// Contact birthdays against a real server: who is listed in which mode, the greeting's numbers and
// its limit, the contact form opened from the list under an own-records view, and the print.
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "custtoolsfixture.h"
#include "custtoolsmessages.h"
#include "record/recordform.h"
#include "registry/recordopener.h"
#include "reports/reportpreview.h"
#include "tfmcomlinkmanbirthday.h"
#include "tfmeditlm.h"

namespace {

// Customers 11 (A), 12 (A,B shared) and 13 (B); contacts born in December except 4 (November) and
// 5 (no birthday, day 0, which is itself a December day).
QStringList birthdayRows() {
    QStringList s;
    s << QStringLiteral(
        "INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sResponPeople) VALUES "
        "(11, '0001', '重点客户', '东方食品', 'A'), (12, '0001', '重点客户', '共享公司', 'A,B'), "
        "(13, '0001', '重点客户', '西山贸易', 'B')");
    const struct {
        int id;
        const char* name;
        const char* sex;
        const char* mobile;
        QDate birth;
        int company;
    } contacts[] = {
        {1, "张三", "男", "13900000001", QDate(1990, 12, 20), 11},
        {2, "李四", "女", "13900000002", QDate(1980, 12, 5), 12},
        {3, "王五", "男", "", QDate(1975, 12, 30), 13},
        {4, "赵六", "女", "13900000004", QDate(1985, 11, 3), 11},
        {5, "钱七", "男", "13900000005", QDate(), 11},
    };
    for (const auto& c : contacts)
        s << QStringLiteral(
                 "INSERT INTO tlcustlm (iID, sSortNo, sSortName, sName, sSex, sMobel, dtBirth, sCompany, "
                 "sReserve1, "
                 "iFK6061) VALUES (%1, '0001', '重点客户', '%2', '%3', '%4', %5, '公司%6', '业务%1', %6)")
                 .arg(c.id)
                 .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.sex), QString::fromLatin1(c.mobile),
                      c.birth.isValid() ? custtools::day(c.birth) : QStringLiteral("0"))
                 .arg(c.company);
    return s;
}

QStringList names(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(1);
    return out;
}

}  // namespace

class TestContactBirthdays : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsTheMonthsBirthdays_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("expected");
        // Earlier years first; the contact without a birthday never shows, not even in December.
        QTest::newRow("all in december") << 200 << "A" << 12 << QStringList{"王五", "李四", "张三"};
        QTest::newRow("all in november") << 200 << "A" << 11 << QStringList{"赵六"};
        QTest::newRow("all in january") << 200 << "A" << 1 << QStringList{};
        // A company shared as "A,B" is neither A's nor B's.
        QTest::newRow("mine as A") << 100 << "A" << 12 << QStringList{"张三"};
        QTest::newRow("mine as B") << 100 << "B" << 12 << QStringList{"王五"};
        QTest::newRow("mine as nobody") << 100 << "C" << 12 << QStringList{};
    }
    void listsTheMonthsBirthdays() {
        QFETCH(int, mode);
        QFETCH(QString, user);
        QFETCH(int, month);
        QFETCH(QStringList, expected);
        custtools::Setup s(birthdayRows());
        QVERIFY(s.started());
        s.login(1, user, 1);
        ui::DialogRecorder boxes;
        TFmComLinkManBirthday w(s.dm(), 6061, mode);
        QCOMPARE(w.windowTitle(),
                 mode == 100 ? QStringLiteral("我的联系人过生日的") : QStringLiteral("所有联系人过生日的"));
        QCOMPARE(w.SE_Year->value(), 2026);
        QCOMPARE(w.SE_Month->value(), 12);
        w.SE_Month->setValue(month);
        QTest::mouseClick(w.SBtn_Refresh, Qt::LeftButton);
        QCOMPARE(names(*w.LV_Main), expected);
        // Another year lists the same contacts; it only titles the print and the export.
        w.SE_Year->setValue(1999);
        QTest::mouseClick(w.SBtn_Refresh, Qt::LeftButton);
        QCOMPARE(names(*w.LV_Main), expected);
        QCOMPARE(w.title(), QStringLiteral("1999年%1月过生日的").arg(month));
        QCOMPARE(boxes.ids(), QStringList());
    }

    void rowsShowTheContactAndItsSalesperson() {
        custtools::Setup s(birthdayRows());
        QVERIFY(s.started());
        s.login(1, QStringLiteral("A"), 1);
        TFmComLinkManBirthday mine(s.dm(), 6104, 100);
        QCOMPARE(mine.LV_Main->topLevelItemCount(), 1);
        const QTreeWidgetItem* row = mine.LV_Main->topLevelItem(0);
        QCOMPARE(row->data(0, Qt::UserRole).toLongLong(), 1);
        QCOMPARE(row->text(0), QStringLiteral("重点客户"));
        QVERIFY(!row->icon(0).isNull());
        QCOMPARE(row->text(4), QStringLiteral("1990-12-20"));
        QCOMPARE(row->text(7), QStringLiteral("公司11"));
        QCOMPARE(row->text(8), QStringLiteral("A"));
        TFmComLinkManBirthday all(s.dm(), 6067, 200);
        QCOMPARE(all.LV_Main->topLevelItem(2)->text(8), QStringLiteral("业务1"));
    }

    void greetingTakesTickedMobilesUpTo600() {
        QStringList r = birthdayRows();
        r << QStringLiteral(
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
                 "INSERT INTO tlcustlm (iID, sName, sMobel, dtBirth, iFK6061) "
                 "SELECT 100 + i, 'c' || i, '138' || (10000000 + i), %1 + i % 20, 11 FROM n")
                 .arg(custtools::day(QDate(2000, 12, 1)));
        custtools::Setup s(r);
        QVERIFY(s.started());
        QStringList sent;
        s.dm().windows().addToolWindow(QStringLiteral("ShowSendSms"),
                                       [&](TDM&, const ModuleContext& c) -> QWidget* {
                                           sent << QStringList{c.phoneNumbers, c.messageText};
                                           return new QDialog;
                                       });
        ui::DialogRecorder boxes;
        TFmComLinkManBirthday w(s.dm(), 6061, 200);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 703);
        QTest::mouseClick(w.SBtn_SelectAll, Qt::LeftButton);
        QTest::mouseClick(w.SBtn_Sms, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList{custtools::id(customers::msg::BirthdaySmsLimit)});
        QCOMPARE(sent.size(), 2);
        const QStringList numbers = sent[0].split(u',');
        QCOMPARE(numbers.size(), 600);
        QCOMPARE(numbers.first(), QStringLiteral("13900000002"));
        QVERIFY(!numbers.contains(QString()));
        QCOMPARE(sent[1], QStringLiteral("祝您生日快乐"));

        // "反选" unticks every row: only the message, no SMS window.
        boxes.clear();
        sent.clear();
        QTest::mouseClick(w.SBtn_Invert, Qt::LeftButton);
        QTest::mouseClick(w.SBtn_Sms, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList{custtools::id(customers::msg::BirthdayNoMobiles)});
        QVERIFY(sent.isEmpty());
        // Ticked birthdayRows without a mobile are passed over without a word: the same.
        for (int i = 0; i < w.LV_Main->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = w.LV_Main->topLevelItem(i);
            if (item->text(3).isEmpty()) item->setCheckState(0, Qt::Checked);
        }
        QTest::mouseClick(w.SBtn_Sms, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList(2, custtools::id(customers::msg::BirthdayNoMobiles)));
        QVERIFY(sent.isEmpty());
    }

    void ownViewGroupSavesAContactOpenedFromTheList() {
        custtools::Setup s(birthdayRows());
        QVERIFY(s.started());
        s.login(2, QStringLiteral("A"), 5);
        // The group holds its own customers (6104), not the contact table (6067).
        s.grant({6104});
        QString rights;
        bool saved = false;
        s.dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<TFmEditLm&>(shown);
            f.closeStepMs = 0;
            f.show();
            rights = f.open().Rights;
            qobject_cast<QLineEdit*>(f.field("Edt_sTel"))->setText(QStringLiteral("0571-999"));
            saved = f.Save();
        };
        ui::DialogRecorder boxes;
        TFmComLinkManBirthday w(s.dm(), 6104, 100);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 1);
        w.LV_MainDblClick(w.LV_Main->topLevelItem(0));
        QVERIFY2(saved, qPrintable(boxes.ids().join(u',')));
        QCOMPARE(rights.mid(11, 1), QStringLiteral("1"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT sTel FROM tlcustlm WHERE iID=1")).toString(),
                 QStringLiteral("0571-999"));
    }

    void printsTheListUnderTheMonthHeader() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        custtools::Setup s(birthdayRows());
        QVERIFY(s.started());
        TFmComLinkManBirthday w(s.dm(), 6061, 200);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("birthdays.pdf"));
        QString title;
        QSizeF paper;
        ReportPreview::setRunner([&](QPrintPreviewDialog& dialog) {
            title = dialog.windowTitle();
            paper = dialog.printer()->pageLayout().fullRect(QPageLayout::Millimeter).size();
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            preview->updatePreview();
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            preview->print();
        });
        w.SBtn_PrintClick();
        ReportPreview::setRunner({});
        QCOMPARE(title, QStringLiteral("打印"));
        QCOMPARE(paper.toSize(), QSize(210, 297));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& part : {QStringLiteral("2026年12月过生日的"), QStringLiteral("No"),
                                    QStringLiteral("张三"), QStringLiteral("13900000002")})
            QVERIFY2(printed.contains(part), qPrintable(part + u'\n' + printed));
    }

    void openedThroughTheOpener() {
        custtools::Setup s(birthdayRows());
        QVERIFY(s.started());
        int rowsSeen = -1;
        QString caption;
        s.onModal = [&](QDialog& d) {
            caption = d.windowTitle();
            rowsSeen = d.findChild<QTreeWidget*>(QStringLiteral("LV_Main"))->topLevelItemCount();
        };
        s.dm().ShowContactBirthdays(6061, 200);
        QCOMPARE(caption, QStringLiteral("所有联系人过生日的"));
        QCOMPARE(rowsSeen, 3);
    }
};

ORDIX_TEST(TestContactBirthdays)
#include "test_tfmcomlinkmanbirthday.moc"
