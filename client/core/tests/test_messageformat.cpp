// A message's placeholders: one digit each, filled in one pass, so that a digit after a placeholder
// stays text and an argument (a name a user typed) comes out as typed.
#include <QTest>

#include "dialogs.h"
#include "testregistry.h"

class TestMessageFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void format_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a digit after the placeholder")
            << "%11)选择是[Yes]即保存" << QStringList{QStringLiteral("相似：东方\n")}
            << "相似：东方\n1)选择是[Yes]即保存";
        QTest::newRow("an argument holding a placeholder")
            << "单位[%1]与[%2]" << QStringList{QStringLiteral("%2公司"), QStringLiteral("乙")}
            << "单位[%2公司]与[乙]";
        QTest::newRow("out of order")
            << "%2-%1" << QStringList{QStringLiteral("a"), QStringLiteral("b")} << "b-a";
        QTest::newRow("no argument for it") << "共%1条%2" << QStringList{QStringLiteral("3")} << "共3条%2";
        QTest::newRow("no arguments, 100%") << "完成100%" << QStringList{} << "完成100%";
        QTest::newRow("a wide digit is text") << "%１" << QStringList{QStringLiteral("x")} << "%１";
    }
    void format() {
        QFETCH(QString, text);
        QFETCH(QStringList, args);
        QFETCH(QString, shown);
        const QByteArray utf8 = text.toUtf8();
        const ui::MessageText m{"test.format", ui::MessageKind::Information, ui::CaptionNotice,
                                utf8.constData()};
        QCOMPARE(ui::Dialogs::format(m, args), shown);
    }
};

ORDIX_TEST(TestMessageFormat)
#include "test_messageformat.moc"
