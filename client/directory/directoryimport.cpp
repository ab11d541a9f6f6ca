#include "directoryimport.h"

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "import/importmessages.h"
#include "import/rowfate.h"
#include "query/clientbatch.h"
#include "query/recordids.h"
#include "wireerror.h"

namespace directory {

QString DirectoryImport::people(const ImportTarget& target) {
    if (target.pool) return Pool;
    const QString s = target.salesperson.trimmed();
    return s.isEmpty() ? target.loginUser : s;
}

int DirectoryImport::employees(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString DirectoryImport::mainContact(const Company& c) {
    return c.job.trimmed().isEmpty() ? c.contact : c.contact + c.job;
}

QString DirectoryImport::memo(const Company& c) {
    return QStringLiteral("企业类型：") + c.companyType + QStringLiteral("：成立于：") + c.registered +
           QStringLiteral("年 ") + c.profile;
}

std::optional<bool> DirectoryImport::CompanyExists(const QString& name) {
    TMyClientQuery& q = m_dm.query(1);
    q.Close();
    q.SQL = QStringLiteral("SELECT iID FROM tlcustomercom WHERE sName=:asName");
    q.Params[u"asName"] = name;
    try {
        q.Open();
    } catch (const WireError&) {
        q.Close();
        return std::nullopt;
    }
    const bool found = !q.Eof();
    q.Close();
    return found;
}

DirectoryImport::Written DirectoryImport::ImportCompany(const Company& c, const ImportTarget& t,
                                                        QWidget* parent, QString& why) {
    const qsizetype bar = t.categoryItem.indexOf(u'|');
    const QString sortNo = bar < 0 ? t.categoryItem : t.categoryItem.left(bar);
    const QString sortName = bar < 0 ? QString() : t.categoryItem.mid(bar + 1);
    const QString person = people(t);
    const int id =
        m_dm.recordIds().reserveOrTell(CustomerModule, 1, client::msg::ImportNoCounter, parent, &why);
    if (id <= 0) return Written::NoId;
    ClientBatch batch(m_dm.dmNormal().pool());
    batch.setSubject(QStringLiteral("directory-import:%1:").arg(sortNo) + c.name);
    batch.insertsRow(QStringLiteral("tlcustomercom"), QStringLiteral("iID"), id);
    ClientParams& p = batch.add(QStringLiteral(
        "INSERT INTO tlcustomercom  (iID,sSortNo,sNo,sSortName,sName,sProvince,sCity,sPhone,sFax,sEmail,"
        "sAddress,sMainlm,sReserve1,iemcount,sMemo,sJudge,sWritePeople,sResponPeople,dDate,dReserve1) "
        "VALUES (:aiID,:asSortNo,:asNo,:asSortName,:asName,:asProvince,:asCity,:asPhone,:asFax,:asEmail,"
        ":asAddress,:asMainlm,:asReserve1,:aiemcount,:asMemo,:asJudge,:asWritePeople,:asResponPeople,"
        ":adDate,:adReserve1)"));
    p[u"aiID"] = id;
    p[u"asSortNo"] = sortNo;
    p[u"asNo"] = m_dm.MakeDocumentNo(QStringLiteral("KU-"), CustomerModule, 0, id);
    p[u"asSortName"] = sortName;
    p[u"asName"] = c.name;
    p[u"asProvince"] = t.province.trimmed();
    p[u"asCity"] = t.city.trimmed();
    p[u"asPhone"] = c.tel;
    p[u"asFax"] = c.fax;
    p[u"asEmail"] = c.email.left(EmailLength);
    p[u"asAddress"] = c.address;
    p[u"asMainlm"] = mainContact(c);
    p[u"asReserve1"] = c.mobile;
    p[u"aiemcount"] = employees(c.employees);
    p[u"asMemo"] = memo(c);
    p[u"asJudge"] = QStringLiteral("未审核");
    p[u"asWritePeople"] = person;
    p[u"asResponPeople"] = person;
    p[u"adDate"] = t.today;
    p[u"adReserve1"] = t.today;
    // A failed insert is told in the window's memo line only, never in a box.
    try {
        batch.Exec();
    } catch (const WireError& e) {
        switch (importrules::fateOf(e)) {
            case importrules::RowFate::StoredEarlier:
                return Written::StoredEarlier;
            case importrules::RowFate::Unknown:
                return Written::Unknown;
            case importrules::RowFate::Refused:
            case importrules::RowFate::NotWritten:
                break;
        }
        return Written::Failed;
    }
    return Written::Stored;
}

}  // namespace directory
