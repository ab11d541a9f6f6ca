// Dates and times read "yyyy-MM-dd" and "hh:mm:ss" whatever the locale, on screen and in text.
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include "query/clientformats.h"
#include "testregistry.h"

class TestClientFormats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void germanLocaleStillReadsIsoDates() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(QLocale().toString(QDate(2026, 3, 4), QLocale::ShortFormat) != QStringLiteral("2026-03-04"));
        const QDateTime t(QDate(2026, 3, 4), QTime(9, 5, 7));
        QCOMPARE(ClientFormats::dateText(t.date()), QStringLiteral("2026-03-04"));
        QCOMPARE(ClientFormats::timeText(t.time()), QStringLiteral("09:05:07"));
        QCOMPARE(ClientFormats::dateTimeText(t), QStringLiteral("2026-03-04 09:05:07"));
        QCOMPARE(ClientFormats::parseDateTime(QStringLiteral("2026-03-04 09:05:07")), t);
        QCOMPARE(ClientFormats::parseDate(QStringLiteral("2026-03-04")), t.date());
        QVERIFY(!ClientFormats::parseDate(QStringLiteral("04.03.2026")).isValid());
        QCOMPARE(ClientFormats::dateText(QDate()), QString());

        QDateEdit edit(t.date());
        ClientFormats::setUp(edit);
        QCOMPARE(edit.findChild<QLineEdit*>()->text(), QStringLiteral("2026-03-04"));
    }
};

ORDIX_TEST(TestClientFormats)
#include "test_clientformats.moc"
