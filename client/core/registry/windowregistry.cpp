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

namespace {

template <typename Key>
const ModuleWindowFactory* find(const std::map<Key, ModuleWindowFactory>& map, const Key& key) {
    const auto it = map.find(key);
    return it == map.end() || !it->second ? nullptr : &it->second;
}

}  // namespace

void WindowRegistry::addListWindow(int moduleCode, ModuleWindowFactory make) {
    m_lists.insert_or_assign(moduleCode, std::move(make));
}

const ModuleWindowFactory* WindowRegistry::listWindow(int moduleCode) const {
    return find(m_lists, moduleCode);
}

void WindowRegistry::addSpecialList(int baseCode, ModuleWindowFactory make) {
    m_specials.insert_or_assign(baseCode, std::move(make));
}

const ModuleWindowFactory* WindowRegistry::specialList(int baseCode) const {
    return find(m_specials, baseCode);
}

void WindowRegistry::addSystemWindow(int code, ModuleWindowFactory make) {
    m_systems.insert_or_assign(code, std::move(make));
}

const ModuleWindowFactory* WindowRegistry::systemWindow(int code) const {
    return find(m_systems, code);
}

void WindowRegistry::addToolWindow(const QString& opener, ModuleWindowFactory make) {
    m_tools.insert_or_assign(opener, std::move(make));
}

const ModuleWindowFactory* WindowRegistry::toolWindow(const QString& opener) const {
    return find(m_tools, opener);
}

void WindowRegistry::addDeleteHook(int baseCode, DeleteHook hook) {
    m_deleteHooks.insert_or_assign(baseCode, std::move(hook));
}

const DeleteHook* WindowRegistry::deleteHook(int baseCode) const {
    const auto it = m_deleteHooks.find(baseCode);
    return it == m_deleteHooks.end() || !it->second ? nullptr : &it->second;
}
