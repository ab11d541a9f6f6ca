// ModuleLibraries: the module libraries loaded during the run, kept by file name until
// freeAll() (the main window's destruction). A library is taken only from the client's own folder,
// by a plain file name (no separators), and loaded by its full path. An entry is kept after the
// first call that returned normally; a library that could not load, or whose call raised, is
// released and tried again on the next call. The table grows as needed: a library whose windows
// may still be open is never unloaded before the end.
//
// A fault inside a library (a crash) cannot be caught; only exceptions thrown out of the call are.
#pragma once

#include <QString>
#include <memory>
#include <vector>

class QLibrary;

struct ModuleLibraryCall {
    int parentId = 0;
    int loginUserId = 0;
    QString loginUserName;
    int baseCode = 0;
    int recordId = 0;
    QString defaultCategory;
    QString extraText;
    int sourceCode = 0;
    int extraValue = 0;
    int openMode = 1;
    int windowMode = 1;
};

class ModuleLibraries {
public:
    enum class Outcome { Called, Missing, LoadFailed, NoExport, Raised };
    struct Result {
        Outcome outcome;
        QString reason;  // the system's text for LoadFailed and NoExport
    };

    explicit ModuleLibraries(QString folder);
    ~ModuleLibraries();
    ModuleLibraries(const ModuleLibraries&) = delete;
    ModuleLibraries& operator=(const ModuleLibraries&) = delete;

    const QString& folder() const { return m_folder; }
    void setFolder(const QString& folder) { m_folder = folder; }

    Result call(const QString& fileName, const QString& function, const ModuleLibraryCall& args);
    // Unloads every library, in the order they were loaded.
    void freeAll();
    int count() const { return int(m_loaded.size()); }
    bool isLoaded(const QString& fileName) const;

    // At most 255 bytes of GBK, cut at a whole character, NUL-terminated.
    static QByteArray textArgument(const QString& text);

private:
    struct Loaded {
        QString fileName;
        std::unique_ptr<QLibrary> library;
    };
    QString m_folder;
    std::vector<Loaded> m_loaded;
};
