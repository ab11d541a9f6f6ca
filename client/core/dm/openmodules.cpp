#include "dm/openmodules.h"

#include <QWidget>

#include "dm/mainwindowhost.h"

OpenModules::OpenModules(QStringList& codeView) : m_view(codeView) {}

OpenModules::~OpenModules() {
    // The windows may outlive this list (they belong to the main window): no call may reach it then.
    for (const Entry& e : std::as_const(m_entries))
        if (e.window) disconnect(e.window, nullptr, this, nullptr);
}

int OpenModules::add(QWidget& window, int moduleCode, const QString& caption) {
    if (!m_host || !m_host->tabsEnabled() || indexOf(window) >= 0) return 0;
    const int handle = m_nextHandle++;
    m_entries.append({&window, moduleCode, caption, handle});
    syncView();
    // A window deleted without closing its tab still leaves no entry behind. Its pointer is dead by
    // then, so the entry is found by the handle.
    connect(&window, &QObject::destroyed, this, [this, handle] {
        const int i = indexOfHandle(handle);
        if (i >= 0) removeAt(i);
    });
    m_host->appendModuleTab(caption);
    m_host->showModuleWindow(window);
    Q_EMIT changed();
    return handle;
}

bool OpenModules::remove(const QWidget& window) {
    const int i = indexOf(window);
    if (i < 0 || !m_host || !m_host->tabsEnabled()) return false;
    removeAt(i);
    return true;
}

bool OpenModules::removeCurrent() {
    if (!m_host || !m_host->tabsEnabled()) return false;
    const int i = m_host->currentModuleTab();
    if (i < 0 || i >= count()) return false;
    removeAt(i);
    return true;
}

void OpenModules::removeAt(int index) {
    const Entry gone = m_entries.takeAt(index);
    if (gone.window) disconnect(gone.window, nullptr, this, nullptr);
    syncView();
    if (m_host) {
        const bool wasCurrent = m_host->currentModuleTab() == index;
        m_host->removeModuleTab(index);
        if (wasCurrent && !m_entries.isEmpty()) activate(count() - 1);
    }
    Q_EMIT changed();
}

int OpenModules::indexOf(const QWidget& window) const {
    for (int i = 0; i < count(); ++i)
        if (m_entries.at(i).window == &window) return i;
    return -1;
}

int OpenModules::indexOfHandle(int handle) const {
    for (int i = 0; i < count(); ++i)
        if (m_entries.at(i).handle == handle) return i;
    return -1;
}

int OpenModules::indexOfCode(int moduleCode) const {
    for (int i = 0; i < count(); ++i)
        if (m_entries.at(i).moduleCode == moduleCode) return i;
    return -1;
}

QWidget* OpenModules::windowOfHandle(int handle) const {
    return windowAt(indexOfHandle(handle));
}

QWidget* OpenModules::windowAt(int index) const {
    return index >= 0 && index < count() ? m_entries.at(index).window.data() : nullptr;
}

void OpenModules::activate(int index) {
    if (!m_host || index < 0 || index >= count()) return;
    if (m_host->currentModuleTab() != index) m_host->selectModuleTab(index);
    if (QWidget* w = windowAt(index)) m_host->showModuleWindow(*w);
}

void OpenModules::syncView() {
    m_view.clear();
    for (const Entry& e : std::as_const(m_entries)) m_view << QString::number(e.moduleCode);
}
