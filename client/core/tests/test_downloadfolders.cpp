// The download folders' parent and their clean-up at start: old folders go with all they hold, while
// fresh ones, folders with a file saved again, other entries, and whatever a link points at stay;
// a parent that is a link is neither used nor swept.
#include <fcntl.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTest>

#include "query/downloadfolders.h"
#include "tempdatafolder.h"
#include "testregistry.h"

namespace {

// Sets the modification time of a path (a link itself, not its target) to `daysAgo` days back.
bool age(const QString& path, int daysAgo) {
    const qint64 when = QDateTime::currentSecsSinceEpoch() - qint64(daysAgo) * 24 * 60 * 60;
    const timespec times[2] = {{time_t(when), 0}, {time_t(when), 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

}  // namespace

class TestDownloadFolders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sweepRemovesOnlyOldFoldersAndNeverFollowsLinks() {
        testkit::TempDataFolder temp;
        QVERIFY(temp.write(QStringLiteral("outside/keep.txt"), "outside"));
        const QString outside = temp.filePath(QStringLiteral("outside"));
        const QString parent = temp.filePath(QStringLiteral("downloads"));
        const auto folder = [&](const char* name) -> QString { return parent + u'/' + QLatin1String(name); };

        // Made in the order that leaves every folder's own time as set: contents first.
        QVERIFY(temp.write(QStringLiteral("downloads/old/a.doc"), "a"));
        QVERIFY(temp.write(QStringLiteral("downloads/nested/inner/b.doc"), "b"));
        QVERIFY(QFile::link(outside, folder("nested/inner/to-outside")));
        QVERIFY(QFile::link(outside, folder("nested/to-outside")));
        QVERIFY(temp.write(QStringLiteral("downloads/saved-again/c.doc"), "c"));
        QVERIFY(temp.write(QStringLiteral("downloads/fresh/d.doc"), "d"));
        QVERIFY(temp.write(QStringLiteral("downloads/old-file.txt"), "e"));
        QVERIFY(QFile::link(outside, folder("link-to-outside")));
        for (const char* path :
             {"old/a.doc", "old", "nested/inner/b.doc", "nested/inner/to-outside", "nested/inner",
              "nested/to-outside", "nested", "saved-again", "old-file.txt", "link-to-outside"})
            QVERIFY2(age(folder(path), 2), path);
        QVERIFY(age(outside, 2));

        QCOMPARE(DownloadFolders::sweep(parent, QDateTime::currentDateTimeUtc().addDays(-1)), 2);
        QCOMPARE(entriesOf(parent), QStringList({"fresh", "link-to-outside", "old-file.txt", "saved-again"}));
        QCOMPARE(entriesOf(folder("saved-again")), QStringList{"c.doc"});
        QCOMPARE(temp.read(QStringLiteral("outside/keep.txt")), QByteArray("outside"));
        QCOMPARE(entriesOf(outside), QStringList{"keep.txt"});
    }

    // Downloads go into private folders of their own under the parent, which is made private too.
    void createMakesPrivateFoldersUnderTheParent() {
        testkit::TempDataFolder temp;
        const QString parent = temp.filePath(QStringLiteral("downloads"));
        QString error;
        const QString first = DownloadFolders::create(parent, &error);
        QVERIFY2(!first.isEmpty(), qPrintable(error));
        const QString second = DownloadFolders::create(parent, &error);
        QVERIFY(second != first);
        QCOMPARE(QFileInfo(first).absolutePath(), QFileInfo(parent).absoluteFilePath());
        QVERIFY(QFileInfo(second).isDir());

        QVERIFY(QFile::setPermissions(parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
        QVERIFY(!DownloadFolders::create(parent).isEmpty());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(parent).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
    }

    // A parent that is a link (someone could have placed it in the shared temporary folder) is
    // refused: nothing is made behind it and nothing behind it is swept.
    void parentThatIsALinkIsRefused() {
        testkit::TempDataFolder temp;
        QVERIFY(temp.write(QStringLiteral("elsewhere/old/a.doc"), "a"));
        const QString elsewhere = temp.filePath(QStringLiteral("elsewhere"));
        QVERIFY(age(elsewhere + QStringLiteral("/old"), 2));
        const QString parent = temp.filePath(QStringLiteral("downloads"));
        QVERIFY(QFile::link(elsewhere, parent));

        QString error;
        QVERIFY(DownloadFolders::create(parent, &error).isEmpty());
        QVERIFY(error.contains(parent));
        QCOMPARE(DownloadFolders::sweep(parent, QDateTime::currentDateTimeUtc()), 0);
        QCOMPARE(entriesOf(elsewhere), QStringList{"old"});
        QCOMPARE(temp.read(QStringLiteral("elsewhere/old/a.doc")), QByteArray("a"));

        QCOMPARE(
            DownloadFolders::sweep(temp.filePath(QStringLiteral("missing")), QDateTime::currentDateTimeUtc()),
            0);
    }
};

ORDIX_TEST(TestDownloadFolders)
#include "test_downloadfolders.moc"
