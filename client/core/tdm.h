// TDM (DM): the client's shared data module, made right after the connection data module and living
// as long. Its services (login context, module catalogue and dispatcher, rights, per-user settings)
// build on what is here: its own eleven query objects, bound to the connection data module's pool,
// and the lists of open modules and module rights. Making it sends nothing to the server.
#pragma once

#include <QStringList>
#include <array>
#include <memory>

#include "tmyclientquery.h"

class DocumentNumbers;
class ModuleCatalogue;
class RecordIds;
class TdmNormal;

class TDM {
public:
    static constexpr int QueryCount = 11;

    explicit TDM(TdmNormal& dmNormal);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    TdmNormal& dmNormal() const { return m_dmNormal; }

    // The first (1) to eleventh (11) query object.
    TMyClientQuery& query(int number) const { return *m_queries.at(size_t(number - 1)); }

    // Module code of each open module tab, and rights string of each node of the module tree.
    QStringList OpenModuleList;
    QStringList ModuleRightsList;

    // --- Module catalogue, record ids and document numbers (modulecatalogue.h, recordids.h,
    // documentnumbers.h): helpers made with TDM, the methods below forward to them.
    // The next record id of a module's table (-1 without its catalogue row); throws WireError.
    int NextRecordId(int moduleNumber) const;
    // The document number of a table; Sequence <= 0 previews the counter's next value.
    QString MakeDocumentNo(const QString& Prefix, int TableCode, int DateForm, int Sequence) const;
    const RecordIds& recordIds() const { return *m_recordIds; }
    const ModuleCatalogue& catalogue() const { return *m_catalogue; }
    const DocumentNumbers& documentNumbers() const { return *m_documentNumbers; }

private:
    TdmNormal& m_dmNormal;
    std::array<std::unique_ptr<TMyClientQuery>, QueryCount> m_queries;
    // Module catalogue, record ids and document numbers.
    std::unique_ptr<RecordIds> m_recordIds;
    std::unique_ptr<ModuleCatalogue> m_catalogue;
    std::unique_ptr<DocumentNumbers> m_documentNumbers;
};
