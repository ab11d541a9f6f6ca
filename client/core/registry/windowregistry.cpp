#include "registry/windowregistry.h"

void WindowRegistry::addRecordEditor(RecordEditorEntry entry) {
    const int code = entry.tableCode;
    m_editors.insert_or_assign(code, std::move(entry));
}

const RecordEditorEntry* WindowRegistry::recordEditor(int tableCode) const {
    const auto it = m_editors.find(tableCode);
    return it == m_editors.end() ? nullptr : &it->second;
}

QList<int> WindowRegistry::recordEditorCodes() const {
    QList<int> codes;
    for (const auto& [code, entry] : m_editors) codes << code;
    return codes;
}
