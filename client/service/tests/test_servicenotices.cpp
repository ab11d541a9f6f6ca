// Who hears of a saved service order, and what they read.
#include <QTest>

#include "servicenotices.h"
#include "testregistry.h"

using service::OrderNotice;

class TestServiceNotices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recipientsAndTexts_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("acceptor");
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QStringList>("expected");  // recipients, text, recipients, text ...
        const QString toStaff =
            QStringLiteral("[受理中]服务请求:空调维修 受理时间:26-03-04 09:05东方食品-王经理");
        const QString toAcceptor = QStringLiteral(
            "[受理中]服务请求:空调维修开始:2026-03-05 10:00结束:2026-03-05 12:30东方食品-王经理");
        QTest::newRow("acceptor, two staff") << "admin"
                                             << " admin "
                                             << "zhang,Li"
                                             << "空调维修" << QStringList{"zhang,Li", toStaff};
        QTest::newRow("first of two staff") << "zhang"
                                            << "admin"
                                            << "zhang,Li"
                                            << "空调维修" << QStringList{};
        QTest::newRow("sole staff") << "zhang"
                                    << "admin"
                                    << " zhang "
                                    << "空调维修" << QStringList{"admin", toAcceptor};
        QTest::newRow("acceptor is sole staff")
            << "admin"
            << "admin"
            << "admin"
            << "空调维修" << QStringList{"admin", toStaff, "admin", toAcceptor};
        QTest::newRow("acceptor, no staff") << "admin"
                                            << "admin"
                                            << " "
                                            << "空调维修" << QStringList{};
        QTest::newRow("case differs") << "Admin"
                                      << "admin"
                                      << "zhang"
                                      << "空调维修" << QStringList{};
        QTest::newRow("no subject") << "admin"
                                    << "admin"
                                    << "zhang"
                                    << "  " << QStringList{};
    }
    void recipientsAndTexts() {
        QFETCH(QString, login);
        QFETCH(QString, acceptor);
        QFETCH(QString, staff);
        QFETCH(QString, subject);
        QFETCH(QStringList, expected);
        service::OrderNoticeInput in;
        in.loginUser = login;
        in.acceptor = acceptor;
        in.staff = staff;
        in.status = QStringLiteral("受理中");
        in.subject = subject;
        in.company = QStringLiteral("东方食品");
        in.contact = QStringLiteral("王经理");
        in.accepted = QDateTime(QDate(2026, 3, 4), QTime(9, 5, 40));
        in.startDate = QStringLiteral("2026-03-05");
        in.startTime = QStringLiteral("10:00");
        in.endDate = QStringLiteral("2026-03-05");
        in.endTime = QStringLiteral("12:30");
        QStringList got;
        for (const OrderNotice& n : service::orderNotices(in)) got << n.recipients << n.text;
        QCOMPARE(got, expected);
    }
};

ORDIX_TEST(TestServiceNotices)
#include "test_servicenotices.moc"
