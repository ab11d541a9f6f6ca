// Every statement shape of the suite's documents runs on its fixture with the result Jet gives.
// The shapes and the fixture are made by corpus/extract_shapes.py, whose expected results come from
// a plain reading of the Jet forms, independent of the translator.
#include <QFile>
#include <QTest>

#include "jetconnection.h"
#include "jettranslator.h"
#include "testregistry.h"

namespace {

QString corpusFile(const char* name) {
    QFile f(QStringLiteral(ORDIX_JET_CORPUS_DIR "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A shape's parameters get one value per type letter, as extract_shapes.py binds them.
SqlParams paramsFor(const QStringList& names) {
    SqlParams params;
    for (const QString& name : names) {
        if (name == u"aiNew") {
            params.append({name, 9});
            continue;
        }
        const bool prefixed = name.size() > 1 && name[0] == u'a' && QStringView(u"isfd").contains(name[1]);
        const QChar letter = prefixed ? name[1] : name[0];
        QVariant value = 1;
        if (letter == u's') value = QStringLiteral("a");
        if (letter == u'f') value = 1.5;
        if (letter == u'd') value = QDate(2025, 12, 12);
        params.append({name, value});
    }
    return params;
}

}  // namespace

class TestJetCorpus : public QObject {
    Q_OBJECT
    std::shared_ptr<JetTranslator> m_translator = std::make_shared<JetTranslator>();
    JetConnection m_db{m_translator};

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_db.open(QStringLiteral(":memory:")));
        const QString fixture = corpusFile("fixture.sql");
        QVERIFY(!fixture.isEmpty());
        const JetResult r = m_db.executeScript(fixture);
        QVERIFY2(r.ok(), qPrintable(r.error));
    }

    void shapeRunsAsJetRunsIt_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("expected");
        const QStringList lines = corpusFile("shapes.txt").split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines.size() > 300);
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith(u'#')) continue;
            const QStringList cols = lines[i].split(u'\t');
            QCOMPARE(cols.size(), 3);
            QTest::addRow("line %d", i + 1) << cols[2] << cols[1];
        }
    }
    void shapeRunsAsJetRunsIt() {
        QFETCH(QString, shape);
        QFETCH(QString, expected);
        const auto translation = m_translator->translate(shape);
        QVERIFY2(translation->ok(), qPrintable(shape % u"\n  " % translation->error));
        // Each shape sees the fixture as it was written.
        QVERIFY(m_db.executeScript(QStringLiteral("SAVEPOINT shape")).ok());
        const JetResult r = m_db.run(shape, paramsFor(translation->parameters));
        m_db.executeScript(QStringLiteral("ROLLBACK TO shape; RELEASE shape"));
        QVERIFY2(r.ok(), qPrintable(shape % u"\n  " % translation->sql % u"\n  " % r.error));
        const bool query = expected.startsWith(u"rows ");
        const qint64 count = query ? r.rowCount : r.rowsAffected;
        QVERIFY2(QString::number(count) == expected.mid(expected.indexOf(u' ') + 1),
                 qPrintable(shape % u"\n  " % translation->sql % u"\n  got " % QString::number(count) %
                            u", Jet gives " % expected));
        QCOMPARE(r.dataset.rowCount(), query ? count : 0);
    }
};

ORDIX_TEST(TestJetCorpus)
#include "test_jetcorpus.moc"
