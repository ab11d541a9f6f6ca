// What the money tests start from: the bank accounts and sale bills of their fixtures, the login of
// a group holding every right of the money forms it opens, and those forms as a user fills them.
//
// Accounts: 1 "基本户" (1000.00) and, where asked, 2 "一般户" (200.00). Sale bills of 乙公司
// (customer 32): 11 open 100 and 12 open 1000, oldest first, so 300 on the batch page books 100 on
// bill 11 and 200 on bill 12; where asked, bill 13 of 丙公司 (customer 33) open 1000.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "finance.h"
#include "pickers/tfrmselperson.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "tests/listwindowfixture.h"
#include "tfmeditlledgerzz.h"

namespace financetest {

inline const QString AllRights = QString(25, u'1');

inline QString accounts(bool withSecond) {
    return QString::fromUtf8(
               "INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, sType, shabitus, fremain, "
               "fcremoney, iFk6061, iFk6066) VALUES (1, '0001', '所有类别', 'ZH1', '基本户', '基本户', "
               "'使用中', 1000, 0, -1, -1)") +
           (withSecond
                ? QString::fromUtf8(", (2, '0001', '所有类别', 'ZH2', '一般户', '一般户', '使用中', 200, "
                                    "0, -1, -1)")
                : QString());
}

inline QString saleBills(bool withThird) {
    return QString::fromUtf8(
               "INSERT INTO tlsalebill (iID, sNo, sSortNo, sSortName, sCustom, sComInvo, sTypeinvo, sEmSale, "
               "sHabitus, sAlInvo, fRealTotalMoney, fgetmoney, fungetmoney, fwritinvo, iFK6061, iFK6066, "
               "dDate) VALUES "
               "(11, 'XS-11', '0001', '所有销售单据', '乙公司', '乙公司开票', '', '王五', '进行中', "
               "'同意开票', "
               "100, 0, 100, 0, 32, -1, 46001), "
               "(12, 'XS-12', '0001', '所有销售单据', '乙公司', '乙公司开票', '', '王五', '进行中', "
               "'同意开票', "
               "1000, 0, 1000, 0, 32, -1, 46002)") +
           (withThird
                ? QString::fromUtf8(
                      ", (13, 'XS-13', '0001', '所有销售单据', '丙公司', '丙公司开票', '', '王五', '进行中', "
                      "'同意开票', 1000, 0, 1000, 0, 33, -1, 46003)")
                : QString());
}

// The rows that give the group every right of the modules.
inline QStringList rightsRows(int group, const QList<int>& modules) {
    QStringList rows;
    for (int module : modules) rows << listtest::rightsRow(group, module, AllRights);
    return rows;
}

// As after the administrator's login in the group, whose module tree holds every right of the
// modules; the money windows registered.
inline void logIn(TDM& dm, int group, const QList<int>& modules) {
    listtest::loginAs(dm, QStringLiteral("admin"), group);
    dm.DataVersion = 1013;
    dm.ModuleTreeCodes = modules;
    dm.ModuleRightsList.clear();
    for (qsizetype i = 0; i < modules.size(); ++i) dm.ModuleRightsList << AllRights;
    finance::registerWindows(dm.windows());
}

// A new record of the form's module in a form of its own, shown; from the sale bill where one is
// named.
template <class Form>
std::unique_ptr<Form> newRecord(TDM& dm, qint64 bill = 0) {
    const RecordEditorEntry* entry = dm.windows().recordEditor(Form::Module);
    if (!entry) return nullptr;
    RecordOpen o;
    o.TableCode = o.ViewCode = Form::Module;
    o.TreeTypeId = entry->treeTypeId;
    o.Rights = AllRights;
    if (bill > 0) o.LinkedIds.insert(modulecode::SaleBill, bill);
    std::unique_ptr<Form> f(static_cast<Form*>(entry->make(dm, o, nullptr).release()));
    f->closeStepMs = 0;
    f->show();
    return f;
}

// The batch page of a new document of the module from the bill, 300 typed as its amount; null
// when the form or its amount box is missing.
template <class Form>
std::unique_ptr<Form> batchPage(TDM& dm, const char* amountField, qint64 bill) {
    std::unique_ptr<Form> f = newRecord<Form>(dm, bill);
    if (!f) return nullptr;
    f->PCtl_Left->setCurrentIndex(1);
    auto* amount = qobject_cast<QLineEdit*>(f->field(amountField));
    if (!amount) return nullptr;
    amount->setText(QStringLiteral("300"));
    return f;
}

// A new transfer in a form of its own, shown.
inline std::unique_ptr<TFmEditlledgerzz> newTransfer(TDM& dm) {
    return newRecord<TFmEditlledgerzz>(dm);
}

// A transfer of `amount` from account 1 to account 2 typed into the form, its pickers answering with
// the two accounts as a user picks them.
inline void typeTransfer(TDM& dm, TFmEditlledgerzz& f, const QString& amount) {
    QList<qint64> picks{1, 2};
    dm.dmNormal().runPicker = [picks](QDialog& d) mutable {
        const qint64 id = picks.takeFirst();
        auto& p = static_cast<TfrmSelPerson&>(d);
        QStringList columns = id == 1
                                  ? QStringList{QStringLiteral("基本户"), QStringLiteral("ZH1"),
                                                QStringLiteral("基本户"), QString(), QStringLiteral("1000")}
                                  : QStringList{QStringLiteral("一般户"), QStringLiteral("ZH2"),
                                                QStringLiteral("一般户"), QString(), QStringLiteral("200")};
        if (!p.ReturnColumns.startsWith(u'1')) columns.removeFirst();
        p.ChosenTexts = columns.join(u',');
        p.ChosenIds = QString::number(id);
        p.ChosenColumns = {columns};
        return int(QDialog::Accepted);
    };
    f.SBtn_sLegSour->click();
    f.SBtn_sLegNow->click();
    dm.dmNormal().runPicker = nullptr;
    f.Edt_fMoney->setText(amount);
}

}  // namespace financetest
