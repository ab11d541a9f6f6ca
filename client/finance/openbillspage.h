// The "批量" page that the money documents over sale bills share (receipts, invoices): the
// customer's or dealer's open bills, oldest first, each row ticked, with what is still open on it;
// the refresh, sum and batch buttons beneath.
#pragma once

#include <QList>
#include <QString>

class ConnectionPool;
class QCheckBox;
class QLineEdit;
class QPushButton;
class TDM;
class QTreeWidget;
class QWidget;

namespace openbills {

struct Page {
    QWidget* page = nullptr;
    QTreeWidget* list = nullptr;  // LV_Left
    QPushButton* refresh = nullptr;
    QPushButton* sum = nullptr;
    QPushButton* saveAll = nullptr;
};

// The page with its list (the open amount's column under openCaption) and its buttons, the batch
// button captioned saveAllCaption.
Page makePage(QWidget* parent, const char* openCaption, const char* saveAllCaption);

// What a bill still has open, as an expression over tlsalebill: the form's own constant, never input.
inline constexpr const char* Unpaid = "fungetmoney";
inline constexpr const char* Uninvoiced = "(fRealTotalMoney-fwritinvo)";

// Lists the open bills ("进行中", something open) of the dealer when one is given, else of the
// customer, within the category code prefix when it is not empty; the list is cleared first.
// Answers the total open. Throws WireError; a failed read leaves the list as it was.
double load(QTreeWidget& list, ConnectionPool& pool, const char* openAmount, qint64 customer, qint64 dealer,
            const QString& categoryPrefix);

// The ids of the ticked rows in list order, and the total they have open.
QList<qint64> tickedBills(const QTreeWidget& list);
double tickedTotal(const QTreeWidget& list);

// "发消息" with the recipients' names and their picker beside it, shown while ticked: the message a
// money document sends after its save. The tick is remembered under sendKey, the picked names under
// namesKey, each form its own.
struct Recipients {
    QCheckBox* send = nullptr;    // CHB_AutoMsgRmd
    QLineEdit* names = nullptr;   // Edt_RemdSenPro
    QPushButton* pick = nullptr;  // SBtn_GetMsgLmLit
    const char* sendKey = nullptr;
    const char* namesKey = nullptr;
};
Recipients makeRecipients(QWidget* parent, TDM& dm, const char* sendKey, const char* namesKey);
// The remembered tick and names, for a new document.
void restoreRecipients(TDM& dm, const Recipients& r);
// Sends the message to the names while ticked.
void sendToRecipients(TDM& dm, const Recipients& r, const QString& message);

}  // namespace openbills
