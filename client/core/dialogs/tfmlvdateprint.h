// TFmLVDatePrint: the plain-text print window "数据打印". Other windows write lines into it (address
// lists for envelopes, the customers of sale bills, a contract as text, a memo) through
// PrintTextWriter; the user edits the text freely, changes its font size, prints, copies or saves
// it as a text file. One window at a time, freed when closed (TdmNormal::PrintText keeps it).
//
// The text is REM_Date, a plain-text edit without word wrap (on paper every line wraps at the page's
// width and goes on onto the next page, so nothing is cut); a new window holds one empty line,
// which the address lists count on: after it each address takes eight lines, the recipient being
// the sixth line of the text and then every eighth (line indexes 5, 13, 21, ... from 0). "替换"
// fills those lines with one recipient text.
//
// The font size is kept in the per-user value "prtxtfs" and the sale-bill envelope's extra line in
// "prtxtsalebillinfo". The print and save dialogs go through replaceable functions so tests stand
// in for the user.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "dm/printtextwriter.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QSpinBox;
class UserSettings;

namespace usersetting {
inline constexpr const char* PrintTextFontSize = "prtxtfs";                // the spin edit's text
inline constexpr const char* PrintTextSaleBillInfo = "prtxtsalebillinfo";  // envelope's extra line
}  // namespace usersetting

namespace client {

class TFmLVDatePrint : public QWidget, public PrintTextWriter {
    Q_OBJECT
public:
    static constexpr int DefaultFontSize = 9;

    explicit TFmLVDatePrint(UserSettings& settings, QWidget* parent = nullptr);

    int ModuleCode = 0;

    QPlainTextEdit* REM_Date;
    QPushButton *TBtn_Exit, *TBtn_Print, *TBtn_Save, *TBtn_Copy, *TBtn_SelAll;
    QSpinBox* SpinEdit_FontSize;
    QWidget* Pnl_Extra;
    QLineEdit* Edt_SetInfo;
    QCheckBox* CHB_OnlyNoContact;
    QPushButton* SBtn_Replace;
    QWidget* Pnl_bot;
    QLineEdit* Edit_SaleBillMyinfo;
    QPushButton* SBtn_SaveSet;

    // PrintTextWriter.
    void setModuleCode(int moduleCode) override;
    void clear() override;
    void appendLine(const QString& line) override;
    void showText() override;

    // The commands of the tool buttons.
    void Print();
    // False when cancelled or the file could not be written (said in a box).
    bool Save();
    void ReplaceRecipients();

    // The recipient replacement on lines of text: lines 5, 13, 21, ... before the last one become
    // eight spaces + name, all of them or only those blank after trimming. Four lines or fewer are
    // left as they are.
    static QStringList replaceRecipients(QStringList lines, const QString& name, bool onlyBlank);
    // The file name to write: ".txt" appended unless the name already ends in it.
    static QString textFileName(const QString& chosen);

    // The save dialog: the chosen file, empty when cancelled.
    std::function<QString(const QString& suggested)> chooseSaveFile;
    // The print dialog on the printer; false when cancelled.
    std::function<bool(QPrinter& printer)> runPrintDialog;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyFontSize();
    void showPanels();

    UserSettings& m_settings;
    // Cleared: the text holds no line, so the next line added is the first one.
    bool m_noLines = false;
};

}  // namespace client
