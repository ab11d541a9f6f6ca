// The profile card against a real server: a user without a photo sees the default picture shipped
// beside the program (and keeps a copy under his cache), adding a photo shows it and stores it as his
// only photo row, and replacing it asks first and leaves one row.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "attachments/attachmentlist.h"
#include "attachments/userphotos.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "mainwindowfixture.h"
#include "testregistry.h"
#include "tfmmynameinfocard.h"
#include "useradminmessages.h"

namespace {

QByteArray jpeg(const QColor& colour) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

QColor centre(const QLabel& picture) {
    return picture.pixmap().toImage().pixelColor(picture.pixmap().width() / 2, picture.pixmap().height() / 2);
}

}  // namespace

class TestTFmMyNameInfoCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultPictureThenOwnPhotoThenReplaced() {
        testkit::TestServer server(testkit::ClientFixture::usersServerOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        // The default picture the build puts beside the program: blue here.
        f.folder.write(QStringLiteral("myuicon/none.jpg"), jpeg(Qt::blue));
        f.folder.write(QStringLiteral("red.jpg"), jpeg(Qt::red));
        f.folder.write(QStringLiteral("green.jpg"), jpeg(Qt::green));
        QVERIFY(MainWindowFixture::login(*f.dm, QStringLiteral("zhang")));
        const auto photoRows = [&] {
            return server.sql(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iflag=1004 AND iPara2=2"))
                .value(0, 0)
                .toInt();
        };

        ui::DialogRecorder rec;
        auto card = std::make_unique<TFmMyNameInfoCard>(*f.dm);
        card->show();
        QCOMPARE(card->windowTitle(), QString::fromUtf8("我的信息设置"));
        QCOMPARE(card->Lbl_MyName->text(), QString::fromUtf8("zhang[销售部]"));
        QVERIFY(!card->Img_ExtraGL->pixmap().isNull());
        QVERIFY(centre(*card->Img_ExtraGL).blue() > 200);
        const UserPhotos photos(f.dmNormal->pool(), f.dmNormal->cltFile, f.dmNormal->UserDataDir);
        QVERIFY(QFile::exists(photos.cachedFile(2)));

        QString chosen = f.folder.filePath(QStringLiteral("red.jpg"));
        card->lvAtt_Tx->chooseFile = [&](int, const QString&) { return chosen; };
        card->Sbtn_MyPhoto->click();  // no photo yet: no question
        QVERIFY(!rec.ids().contains(QLatin1String(shell::msg::AskReplacePhoto.id)));
        QCOMPARE(photoRows(), 1);
        QVERIFY(centre(*card->Img_ExtraGL).red() > 200);

        // Replacing asks, deletes the old row and file, and adds the new one.
        chosen = f.folder.filePath(QStringLiteral("green.jpg"));
        rec.queueAnswers({true});
        card->Sbtn_MyPhoto->click();
        QVERIFY(rec.ids().contains(QLatin1String(shell::msg::AskReplacePhoto.id)));
        QCOMPARE(photoRows(), 1);
        QVERIFY(centre(*card->Img_ExtraGL).green() > 200);

        // Saying no keeps the photo.
        rec.queueAnswers({false});
        card->Sbtn_MyPhoto->click();
        QCOMPARE(photoRows(), 1);

        // A new card shows the stored photo.
        card = std::make_unique<TFmMyNameInfoCard>(*f.dm);
        card->show();
        QVERIFY(centre(*card->Img_ExtraGL).green() > 200);
    }
};

ORDIX_TEST(TestTFmMyNameInfoCard)
#include "test_tfmmynameinfocard.moc"
