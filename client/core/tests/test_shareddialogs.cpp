// The small shared dialogs: what the notice dialog offers per message id and where its
// do-not-remind choice goes, the print settings, the busy window's one second, the progress window,
// the calculator button's program.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dialogs/calculatormessages.h"
#include "dialogs/desktopcalculator.h"
#include "dialogs/tfmmymessagedlg.h"
#include "dialogs/tfmmyprintset.h"
#include "dialogs/tfmshowdelete.h"
#include "dialogs/tfrmprocess.h"
#include "dm/dmmessages.h"
#include "dm/usersettings.h"
#include "testregistry.h"

using client::TFMMyMessageDlg;

namespace {
QString reminderSetting(UserSettings& s) {
    return s.readString(QString::fromLatin1(usersetting::NoUploadReminder));
}
}  // namespace

class TestSharedDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rightsNoticeCannotBeCancelled() {
        testkit::ClientFixture s;
        TFMMyMessageDlg dialog(QStringLiteral("x"), 10001, s.settings());
        dialog.show();
        QVERIFY(dialog.BitBtn_cancel->isHidden());
        QVERIFY(dialog.CHB_NoRemind->isHidden());
        QVERIFY(dialog.Lbl_admin->isVisible() && dialog.Img_LoginUserImg->isVisible());
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        TFMMyMessageDlg closed(QStringLiteral("x"), 10001, s.settings());
        closed.show();
        closed.close();
        QCOMPARE(closed.result(), int(QDialog::Rejected));
    }

    void otherNoticesOfferCancel() {
        testkit::ClientFixture s;
        TFMMyMessageDlg dialog(QStringLiteral("line one\rline two"), 7, s.settings());
        dialog.show();
        QVERIFY(dialog.BitBtn_cancel->isVisible());
        QVERIFY(dialog.CHB_NoRemind->isHidden() && dialog.Lbl_admin->isHidden());
        QCOMPARE(dialog.Lbl_info->text(), QStringLiteral("line one\nline two"));
        QTest::mouseClick(dialog.BitBtn_cancel, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void noRemindChoiceIsStoredEvenWhenCancelled() {
        testkit::ClientFixture s;
        {
            TFMMyMessageDlg dialog(QStringLiteral("upload?"), 20001, s.settings());
            dialog.show();
            QVERIFY(dialog.CHB_NoRemind->isVisible() && !dialog.CHB_NoRemind->isChecked());
            QTest::mouseClick(dialog.CHB_NoRemind, Qt::LeftButton);
            QTest::mouseClick(dialog.BitBtn_cancel, Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        QCOMPARE(reminderSetting(s.settings()), QStringLiteral("1"));

        TFMMyMessageDlg again(QStringLiteral("upload?"), 20001, s.settings());
        again.show();
        QVERIFY(again.CHB_NoRemind->isChecked());
        QTest::mouseClick(again.CHB_NoRemind, Qt::LeftButton);
        QCOMPARE(reminderSetting(s.settings()), QStringLiteral("0"));
    }

    void printSettingsShowAndSave_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << QString() << QStringLiteral("0");
        QTest::newRow("12") << QStringLiteral("12") << QStringLiteral("12");
        QTest::newRow("not a number") << QStringLiteral("abc") << QStringLiteral("0");
        QTest::newRow("not a choice") << QStringLiteral("11") << QStringLiteral("0");
    }
    void printSettingsShowAndSave() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        testkit::ClientFixture s;
        if (!stored.isNull()) s.settings().writeString(QString::fromLatin1(usersetting::PrintLines), stored);
        int printSetting = -5;
        client::TFmMyPrintSet dialog(s.settings(), printSetting);
        QCOMPARE(dialog.CBB_SaleBill_PritCount->currentText(), shown);
        QCOMPARE(dialog.CBB_SaleBill_PritCount->count(), 12);

        ui::DialogRecorder rec;
        dialog.CBB_SaleBill_PritCount->setCurrentText(QStringLiteral("12"));
        QTest::mouseClick(dialog.Sbtn_SaveSet, Qt::LeftButton);
        QCOMPARE(printSetting, 12);
        QCOMPARE(s.settings().readString(QString::fromLatin1(usersetting::PrintLines)), QStringLiteral("12"));
        QCOMPARE(rec.ids(), QStringList{QString::fromLatin1(client::msg::PrintSettingsSaved.id)});
    }

    void printSettingsThatCannotBeStoredSaySo() {
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("notafolder"), "x");
        UserSettings settings(dir.filePath(QStringLiteral("notafolder/ordix.ini")));
        int printSetting = 3;
        client::TFmMyPrintSet dialog(settings, printSetting);
        ui::DialogRecorder rec;
        dialog.CBB_SaleBill_PritCount->setCurrentText(QStringLiteral("12"));
        QTest::mouseClick(dialog.Sbtn_SaveSet, Qt::LeftButton);
        QCOMPARE(printSetting, 3);
        QCOMPARE(rec.ids(), QStringList{QString::fromLatin1(client::msg::SettingsNotSaved.id)});
    }

    // The calculator: the usual programs on the path first, then the desktop's calculator entry
    // through whichever launcher is there; with nothing found the button says so.
    void calculatorIsFoundOnThePathOrThroughTheLauncher() {
        QTemporaryDir bin, apps;
        const auto tool = [&bin](const char* name) {
            QFile f(bin.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        const auto entry = [&apps](const char* file, const QByteArray& body) {
            QFile f(apps.filePath(QLatin1String(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Desktop Entry]\nType=Application\nName=Calc\nExec=calc\n" + body);
        };
        const QByteArray path = qgetenv("PATH");
        const auto restore = qScopeGuard([&path] { qputenv("PATH", path); });
        qputenv("PATH", bin.path().toLocal8Bit());
        using C = DesktopCalculator;

        QVERIFY(C::find(QString(), {apps.path()}).isEmpty());
        entry("a-hidden.desktop", "Categories=Utility;Calculator;\nNoDisplay=true\n");
        entry("b-editor.desktop", "Categories=Utility;TextEditor;\n");
        entry("c-calc.desktop", "Categories=Utility;Calculator;\n");
        // An entry without a launcher to start it is no calculator to offer.
        QVERIFY(C::find(QString(), {apps.path()}).isEmpty());
        tool("gio");
        QCOMPARE(C::find(QString(), {apps.path()}).arguments,
                 (QStringList{QStringLiteral("launch"), apps.filePath(QStringLiteral("c-calc.desktop"))}));
        tool("gtk-launch");
        C::Command viaLauncher = C::find(QString(), {apps.path()});
        QCOMPARE(viaLauncher.program, bin.filePath(QStringLiteral("gtk-launch")));
        QCOMPARE(viaLauncher.arguments, QStringList{QStringLiteral("c-calc.desktop")});
        tool("mate-calc");
        QCOMPARE(C::find(QString(), {apps.path()}).program, bin.filePath(QStringLiteral("mate-calc")));
        QVERIFY(C::find(QStringLiteral("no-such-calc"), {apps.path()}).isEmpty());

        // Nothing at all on an empty path: the button stays and tells the user.
        qputenv("PATH", QByteArray());
        testkit::ClientFixture s;
        s.settings().writeString(QString::fromLatin1(usersetting::CalculatorProgram), QString());
        DesktopCalculator calculator(s.settings());
        QStringList started;
        calculator.launch = [&started](const QString& program, const QStringList&) {
            started << program;
            return true;
        };
        QPushButton button;
        calculator.attach(button);
        ui::DialogRecorder rec;
        button.click();
        QVERIFY(started.isEmpty());
        QCOMPARE(rec.ids(), QStringList{QString::fromLatin1(client::msg::CalculatorNotFound.id)});
    }

    void busyWindowStaysAboutOneSecond() {
        testkit::ClientFixture s;
        QElapsedTimer clock;
        clock.start();
        s.dm().ShowDeleteTool();
        QVERIFY2(clock.elapsed() >= 950 && clock.elapsed() < 3000,
                 qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!QApplication::overrideCursor());
    }

    void progressWindowFollowsTheTransferAndFreesItself() {
        QPointer<client::TfrmProcess> window = new client::TfrmProcess;
        window->show();
        window->FileClientProgress(42);
        QCOMPARE(window->ProgressBar1->value(), 42);
        window->close();
        QTRY_VERIFY(window.isNull());
    }
};

ORDIX_TEST(TestSharedDialogs)
#include "test_shareddialogs.moc"
