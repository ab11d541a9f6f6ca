// RecordOpener: TDM.OpenRecordEditor over the window registry. Opens the record form of a table
// code modally and answers its saved flag (10 when a save succeeded; anything else otherwise, -1
// when no form opened).
//
// Contract of the arguments (callers' order): parent id, user id and name (unused; callers pass
// the login user), table code, view code (below 1: the table code), record id (0 new, above 0
// existing, below 0 opens nothing), default category "code|name", rights, source code (the module
// of the record the call comes from; with a matching linked kind the parent id becomes that link)
// and three reserved integers. Texts arrive as fixed buffers of at most 255 bytes.
//
// Rights: callers of related lists pass fixed strings ("11111111111111111111"); a given string
// only narrows the group's own rights of the view code (the table code when none): a position is
// granted when both say "1". An empty string is the group's rights.
#pragma once

#include <QString>
#include <functional>

class RecordForm;
class TDM;
class WindowRegistry;
struct RecordEditorEntry;
struct RecordOpen;
class QWidget;

class RecordOpener {
public:
    static constexpr int NotOpened = -1;

    RecordOpener(TDM& dm, const WindowRegistry& registry) : m_dm(dm), m_registry(registry) {}

    int OpenRecordEditor(int parentId, int userId, const QString& userName, int tableCode, int viewCode,
                         qint64 recordId, const QString& defaultCategory, const QString& rights,
                         int sourceCode, int reserved1 = 0, int reserved2 = 1, int reserved3 = 0,
                         QWidget* parent = nullptr);

    // The fields a form of that row gets; nullopt-like false when the row opens nothing.
    bool prepare(const RecordEditorEntry& entry, int parentId, int tableCode, int viewCode, qint64 recordId,
                 const QString& defaultCategory, const QString& rights, int sourceCode,
                 RecordOpen& open) const;

    // Both strings "1" at a position; the length is the group's.
    static QString narrowRights(const QString& groupRights, const QString& given);

    // Shows the form modally; tests put their own.
    std::function<void(RecordForm&)> runForm;

private:
    TDM& m_dm;
    const WindowRegistry& m_registry;
};
