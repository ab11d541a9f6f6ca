// Replays the translator's fuzz corpus, and any crash input saved beside it, as an ordinary test.
#include <QDir>
#include <QTest>

#include "jetfuzzinput.h"
#include "testregistry.h"

class TestJetFuzzCorpus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void corpusRunsClean() {
        const QDir dir(QStringLiteral(ORDIX_JET_FUZZ_CORPUS));
        const QStringList files = dir.entryList(QDir::Files);
        QVERIFY2(files.size() > 10, qPrintable(dir.path()));
        for (const QString& name : files) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            jetfuzz::runOne(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        }
    }
};

ORDIX_TEST(TestJetFuzzCorpus)
#include "test_jetfuzzcorpus.moc"
