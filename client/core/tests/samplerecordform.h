// A sample member of the record-form pattern over a fixture table: tlsample (9901) with its
// lines in tlsampleline, category tree 9501 (lookupfixture.h). Group 0 (the administrator's) may
// use every category of 9901; 9902 has a catalogue row and no rights row, so its category combo
// stays empty. An insert of the name "fail" is refused (a trigger).
#pragma once

#include <QGridLayout>
#include <QStringList>

#include "dialogs.h"
#include "dm/tdm.h"
#include "formlayout.h"
#include "lookupfixture.h"
#include "query/clientbatch.h"
#include "record/fieldspec.h"
#include "record/recordform.h"
#include "registry/windowregistry.h"

namespace sample {

constexpr int Table = 9901, TableWithoutGrant = 9902;

inline constexpr ui::MessageText NeedName{"sample.needName", ui::MessageKind::Information, ui::CaptionNotice,
                                          "请录入名称"};

constexpr FieldSpec Fields[] = {
    {.column = "sName", .widget = "Edt_sName", .required = &NeedName},
    {.column = "fMoney", .widget = "Edt_fMoney", .kind = FieldKind::Money},
    {.column = "dDate", .widget = "Dtp_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Mem_sMemo", .kind = FieldKind::Memo},
    // A figure other windows book as well.
    {.column = "fStock", .widget = "Edt_fStock", .kind = FieldKind::Quantity, .delta = true},
};

// Each save rewrites the record's one line.
class TFmEditSample : public RecordForm {
public:
    TFmEditSample(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr)
        : RecordForm(dm, open, Fields, {.table = "tlsample", .uniqueNumber = "sNo"}, parent) {
        setBody(ui::layoutForm(*Pnl_Print, {
                                               {{"名称", "Edt_sName"}, {"金额", "Edt_fMoney"}},
                                               {{"日期", "Dtp_dDate"}, {"库存", "Edt_fStock"}},
                                               {{"备注", "Mem_sMemo", 3}},
                                           }));
        closeStepMs = 0;
    }

protected:
    void extraStatements(ClientBatch& batch, qint64 id, bool) override {
        batch.add(QStringLiteral("DELETE FROM tlsampleline WHERE iFK=:aiFK"))[u"aiFK"] = id;
        ClientParams& line =
            batch.add(QStringLiteral("INSERT INTO tlsampleline (iFK, sName) VALUES (:aiFK, :asName)"));
        line[u"aiFK"] = id;
        line[u"asName"] = QStringLiteral("line");
    }
};

inline std::unique_ptr<RecordForm> make(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditSample>(dm, open, parent);
}

// As a business library's registerWindows table would offer its forms.
inline void registerWindows(WindowRegistry& registry) {
    registry.addRecordEditor({.tableCode = Table, .treeTypeId = lookupfixture::Tree, .make = make});
}

inline QStringList sql() {
    QStringList s = lookupfixture::sql();
    s << QStringLiteral(
             "CREATE TABLE tlsample (iID INTEGER PRIMARY KEY, sSortNo TEXT, sNo TEXT, sSortName TEXT, "
             "sName TEXT, fMoney REAL DEFAULT 0, dDate DATE, sMemo TEXT, fStock REAL DEFAULT 0)")
      << QStringLiteral("CREATE TABLE tlsampleline (iID INTEGER PRIMARY KEY, iFK INTEGER, sName TEXT)")
      << QStringLiteral(
             "INSERT INTO TllMyTable_f (iSerNo, iValue, sOwnerSortNo, ishow) VALUES (9901, 0, '99', 0), "
             "(9902, 0, '98', 0)")
      << QStringLiteral(
             "INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iReserve2, sPara1) VALUES "
             "(9101, 9901, 0, 0, '')")
      << QStringLiteral(
             "CREATE TRIGGER refuse_fail BEFORE INSERT ON tlsample WHEN NEW.sName='fail' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    return s;
}

inline RecordOpen opening(qint64 id = 0, const QString& rights = QString(25, u'1'), int table = Table) {
    RecordOpen o;
    o.TableCode = table;
    o.ViewCode = table;
    o.TreeTypeId = lookupfixture::Tree;
    o.RecordId = id;
    o.Rights = rights;
    return o;
}

}  // namespace sample
