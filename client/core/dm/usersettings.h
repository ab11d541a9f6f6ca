// UserSettings: the client's per-user settings, string values by name, kept for one user of one
// machine (window layout, list options, last login, decimals, message options, the client id).
//
// The store is a QSettings INI file: by default the user's own, organisation "Quillary" and
// application "ordix" (the last two parts of ClientBuild::ProductRegistryKey), or any file a test
// names. Every value is stored and read as text; numbers are read from that text.
#pragma once

#include <QString>
#include <memory>

class QSettings;

// The value names the client core reads and writes; other subsystems name their own.
namespace usersetting {
inline constexpr const char* ProgramPath = "qdvx8path";             // the running program's path
inline constexpr const char* ClientId = "qdvxclipra";               // this installation's id
inline constexpr const char* QuantityDecimals = "qdsmyinofoxsw_f";  // choice of QuantityFormat
inline constexpr const char* MoneyDecimals = "qdsmymoneyxsw_f";     // choice of MoneyFormat
inline constexpr const char* PrintLines = "qdpritsetxsdhs";         // PrintSetting
inline constexpr const char* NoUploadReminder = "qdmymesdlg20001";  // "1" = upload reminder off
inline constexpr const char* CalculatorProgram = "qdcalcprogram";   // the calculator buttons' program
// "1": the main window opens the work desk after every login (set in the assistant only).
inline constexpr const char* WorkDeskAtLogin = "myasisremind";
}  // namespace usersetting

class UserSettings {
public:
    // The user's own store.
    UserSettings();
    // The store in that INI file (tests point it at a temporary one).
    explicit UserSettings(const QString& iniFile);
    ~UserSettings();
    UserSettings(const UserSettings&) = delete;
    UserSettings& operator=(const UserSettings&) = delete;

    // The value's text; empty when it is missing or cannot be read.
    QString readString(const QString& name) const;
    // Writes the value and flushes the store; false (and the old value kept) when the store
    // cannot be written.
    bool writeString(const QString& name, const QString& value);
    // The value as an integer; -1 when it is missing or is not an integer.
    int readInteger(const QString& name) const;
    bool contains(const QString& name) const;

    QString fileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};
