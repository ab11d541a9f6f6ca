#include "registry/modulelibraries.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "gbk.h"
#include "registry/modulelibrary.h"

ModuleLibraries::ModuleLibraries(QString folder) : m_folder(std::move(folder)) {}

ModuleLibraries::~ModuleLibraries() {
    freeAll();
}

QByteArray ModuleLibraries::textArgument(const QString& text) {
    QString cut = text;
    QByteArray bytes = gbk::encode(cut);
    while (bytes.size() > 255) {
        cut.chop(1);
        bytes = gbk::encode(cut);
    }
    return bytes;  // QByteArray keeps a terminating NUL after its data
}

bool ModuleLibraries::isLoaded(const QString& fileName) const {
    for (const Loaded& l : m_loaded)
        if (l.fileName == fileName) return true;
    return false;
}

namespace {

bool invoke(OrdixModuleEntry entry, const ModuleLibraryCall& a) {
    const QByteArray user = ModuleLibraries::textArgument(a.loginUserName);
    const QByteArray category = ModuleLibraries::textArgument(a.defaultCategory);
    const QByteArray extra = ModuleLibraries::textArgument(a.extraText);
    try {
        entry(a.parentId, a.loginUserId, user.constData(), a.baseCode, a.recordId, category.constData(),
              extra.constData(), a.sourceCode, a.extraValue, a.openMode, a.windowMode);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

ModuleLibraries::Result ModuleLibraries::call(const QString& fileName, const QString& function,
                                              const ModuleLibraryCall& args) {
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') || fileName == u"." ||
        fileName == u"..")
        return {Outcome::Missing, {}};
    const QString path = QDir(m_folder).filePath(fileName);
    if (!QFileInfo(path).isFile()) return {Outcome::Missing, {}};
    const QByteArray symbol = function.toLatin1();

    for (Loaded& l : m_loaded) {
        if (l.fileName != fileName) continue;
        auto entry = reinterpret_cast<OrdixModuleEntry>(l.library->resolve(symbol.constData()));
        if (!entry) return {Outcome::NoExport, l.library->errorString()};
        invoke(entry, args);
        return {Outcome::Called, {}};
    }

    auto library = std::make_unique<QLibrary>(QFileInfo(path).absoluteFilePath());
    if (!library->load()) return {Outcome::LoadFailed, library->errorString()};
    auto entry = reinterpret_cast<OrdixModuleEntry>(library->resolve(symbol.constData()));
    if (!entry) {
        const QString reason = library->errorString();
        library->unload();
        return {Outcome::NoExport, reason};
    }
    if (!invoke(entry, args)) {
        library->unload();
        return {Outcome::Raised, {}};
    }
    m_loaded.push_back({fileName, std::move(library)});
    return {Outcome::Called, {}};
}

void ModuleLibraries::freeAll() {
    for (Loaded& l : m_loaded) l.library->unload();
    m_loaded.clear();
}
