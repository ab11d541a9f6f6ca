#include "registry/windowregistry.h"

bool WindowRegistry::refuse(const char* what, const QString& key) {
    m_errors << QLatin1StringView(what) + u' ' + key + QStringLiteral(" registered twice");
    return false;
}

bool WindowRegistry::addModules(std::span<const ModuleTraitRow> rows) {
    QString twice;
    return m_traits.add(rows, &twice, m_laterReplaces) || refuse("module row", twice);
}

bool WindowRegistry::addRights(std::span<const RightsTraitRow> rows) {
    QString twice;
    return m_traits.addRights(rows, &twice, m_laterReplaces) || refuse("rights row", twice);
}

bool WindowRegistry::addRoleTraits(std::span<const RoleTraitRow> rows) {
    QString twice;
    return m_traits.addRoles(rows, &twice, m_laterReplaces) || refuse("role row", twice);
}

bool WindowRegistry::addListTraits(std::span<const ListTraitRow> rows) {
    QString twice;
    return m_traits.addList(rows, &twice) || refuse("list traits row", twice);
}

bool WindowRegistry::addRelatedTraits(std::span<const RelatedTraitRow> rows) {
    QString twice;
    return m_traits.addRelated(rows, &twice) || refuse("related traits row", twice);
}

bool WindowRegistry::addStatistics(std::span<const StatisticsTraitRow> rows) {
    QString twice;
    return m_traits.addStatistics(rows, &twice) || refuse("statistics row", twice);
}

bool WindowRegistry::addColumns(std::span<const ColumnTraitRow> rows) {
    QString twice;
    return m_traits.addColumns(rows, &twice) || refuse("column row", twice);
}

bool WindowRegistry::addRecordEditor(RecordEditorEntry entry) {
    const int code = entry.tableCode;
    if (m_laterReplaces) {
        m_editors.insert_or_assign(code, std::move(entry));
        return true;
    }
    return m_editors.try_emplace(code, std::move(entry)).second ||
           refuse("record editor", QString::number(code));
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

template <typename Key, typename Value>
bool insert(std::map<Key, Value>& map, const Key& key, Value value, bool replace) {
    if (!replace) return map.try_emplace(key, std::move(value)).second;
    map.insert_or_assign(key, std::move(value));
    return true;
}

}  // namespace

bool WindowRegistry::addListWindow(int moduleCode, ModuleWindowFactory make) {
    return insert(m_lists, moduleCode, std::move(make), m_laterReplaces) ||
           refuse("list window", QString::number(moduleCode));
}

const ModuleWindowFactory* WindowRegistry::listWindow(int moduleCode) const {
    return find(m_lists, moduleCode);
}

bool WindowRegistry::addSpecialList(int baseCode, ModuleWindowFactory make) {
    return insert(m_specials, baseCode, std::move(make), m_laterReplaces) ||
           refuse("special list", QString::number(baseCode));
}

const ModuleWindowFactory* WindowRegistry::specialList(int baseCode) const {
    return find(m_specials, baseCode);
}

bool WindowRegistry::addSystemWindow(int code, ModuleWindowFactory make) {
    return insert(m_systems, code, std::move(make), m_laterReplaces) ||
           refuse("system window", QString::number(code));
}

const ModuleWindowFactory* WindowRegistry::systemWindow(int code) const {
    return find(m_systems, code);
}

bool WindowRegistry::addToolWindow(const QString& opener, ModuleWindowFactory make) {
    return insert(m_tools, opener, std::move(make), m_laterReplaces) || refuse("tool window", opener);
}

const ModuleWindowFactory* WindowRegistry::toolWindow(const QString& opener) const {
    return find(m_tools, opener);
}

bool WindowRegistry::addDeleteHook(int baseCode, DeleteHook hook) {
    return insert(m_deleteHooks, baseCode, std::move(hook), m_laterReplaces) ||
           refuse("delete hook", QString::number(baseCode));
}

QStringList WindowRegistry::toolNames() const {
    QStringList names;
    for (const auto& [name, make] : m_tools) names << name;
    return names;
}

const DeleteHook* WindowRegistry::deleteHook(int baseCode) const {
    const auto it = m_deleteHooks.find(baseCode);
    return it == m_deleteHooks.end() || !it->second ? nullptr : &it->second;
}

bool WindowRegistry::addLinePicker(const QString& name, LinePickerRun run) {
    return insert(m_linePickers, name, std::move(run), m_laterReplaces) || refuse("line picker", name);
}

const LinePickerRun* WindowRegistry::linePicker(const QString& name) const {
    const auto it = m_linePickers.find(name);
    return it == m_linePickers.end() || !it->second ? nullptr : &it->second;
}
