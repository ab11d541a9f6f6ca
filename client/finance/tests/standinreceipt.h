// A money document for the booking tests, standing in for the receipts to come: a record of
// tlsalgmoney that, while "已到账" and linked to a sale bill, books its amount on its account and on
// the bill's received and unpaid figures. It uses the booking layer the way a money form does.
#pragma once

#include "booking/moneyamount.h"
#include "booking/moneybooking.h"
#include "record/recordform.h"

namespace standin {

inline constexpr int Module = 6079;
inline constexpr const char* Done = "已到账";

inline constexpr FieldSpec ReceiptFields[] = {
    {.column = "shabitus", .widget = "Edt_shabitus"},
    {.column = "fmoney", .widget = "Edt_fmoney", .kind = FieldKind::Money},
    {.column = "iFK6028"},
    {.column = "iFK6025"},
};

inline booking::MoneyDocument receiptDocument() {
    return {.table = QStringLiteral("tlsalgmoney"),
            .guarded = {QStringLiteral("shabitus"), QStringLiteral("fmoney"), QStringLiteral("iFK6025"),
                        QStringLiteral("iFK6028")},
            .bookings = [](const booking::ColumnValues& row) {
                booking::Bookings out;
                const qint64 bill = row(u"iFK6025").toLongLong();
                if (row(u"shabitus").toString().trimmed() != QString::fromUtf8(Done) || bill <= 0) return out;
                const double amount = booking::cents(row(u"fmoney").toDouble());
                out << booking::Booking{booking::Target::AccountBalance, row(u"iFK6028").toLongLong(), amount}
                    << booking::Booking{booking::Target::SaleBillReceived, bill, amount};
                return out;
            }};
}

class Receipt : public RecordForm {
public:
    Receipt(TDM& dm, const RecordOpen& open)
        : RecordForm(dm, open, ReceiptFields, {.table = "tlsalgmoney"}),
          m_booking(session(), receiptDocument()) {
        closeStepMs = 0;
    }

protected:
    QString categoryText() const override { return QStringLiteral("0001|所有收款"); }
    bool beforeSave() override {
        static constexpr booking::AmountField Amounts[] = {{.column = "fmoney", .caption = "收款金额"}};
        return booking::checkAmounts(*this, Amounts);
    }
    bool beforeWrite() override {
        m_booking.prepare();
        return true;
    }
    void extraStatements(ClientBatch& batch, qint64, bool) override { m_booking.addTo(batch); }

private:
    booking::DocumentBooking m_booking;
};

}  // namespace standin
