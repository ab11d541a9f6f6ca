// User and group names the relays and comma lists can carry.
#include <QTest>

#include "testregistry.h"
#include "usernamecheck.h"

using V = UserNameCheck::Verdict;
Q_DECLARE_METATYPE(UserNameCheck::Verdict)

class TestUserNameCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verdicts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<V>("verdict");
        QTest::newRow("plain") << QStringLiteral("zhang") << V::Ok;
        QTest::newRow("chinese with a blank") << QString::fromUtf8("李 明") << V::Ok;
        QTest::newRow("apostrophe") << QStringLiteral("O'Neil") << V::Ok;
        QTest::newRow("quote inside") << QStringLiteral("a\"b") << V::Ok;
        QTest::newRow("To without blanks") << QStringLiteral("Tom") << V::Ok;
        QTest::newRow("lone at sign") << QStringLiteral("li@home") << V::Ok;
        QTest::newRow("empty") << QString() << V::Empty;
        QTest::newRow("comma") << QStringLiteral("a,b") << V::Comma;
        QTest::newRow("full-width comma is fine") << QString::fromUtf8("张，三") << V::Ok;
        QTest::newRow("line end") << QStringLiteral("a\rb") << V::ControlCharacter;
        QTest::newRow("new line") << QStringLiteral("a\nb") << V::ControlCharacter;
        QTest::newRow("tab") << QStringLiteral("a\tb") << V::ControlCharacter;
        QTest::newRow("C1 control") << QStringLiteral("a\u0085b") << V::ControlCharacter;
        QTest::newRow("frame end") << QStringLiteral("a$&%@b") << V::FrameMark;
        QTest::newRow("field mark") << QStringLiteral("x@Uy") << V::FrameMark;
        QTest::newRow("receiver mark") << QStringLiteral("Li To Wang") << V::ToMark;
        QTest::newRow("reply mark") << QStringLiteral("[a]:b") << V::ReplyMark;
        QTest::newRow("leading quote") << QStringLiteral("\"zhang") << V::LeadingQuote;
    }
    void verdicts() {
        QFETCH(QString, name);
        QFETCH(V, verdict);
        QCOMPARE(UserNameCheck::check(name), verdict);
        QCOMPARE(UserNameCheck::offendingPart(verdict).isEmpty(), verdict == V::Ok || verdict == V::Empty);
    }
};

ORDIX_TEST(TestUserNameCheck)
#include "test_usernamecheck.moc"
