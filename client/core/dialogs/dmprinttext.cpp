// The data module's way to the print window "数据打印" (dm/tdmnormal.h says what each does).
#include "dialogs/tfmlvdateprint.h"
#include "dm/tdmnormal.h"

PrintTextWriter& TdmNormal::PrintText() {
    if (auto* open = qobject_cast<client::TFmLVDatePrint*>(m_printText.window.data())) return *open;
    auto* window = new client::TFmLVDatePrint(userSettings());
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_printText.window = window;
    return *window;
}

void TdmNormal::ShowPrintText(const QString& title, int, const QString& memo, int mode) {
    PrintTextWriter& writer = PrintText();
    if (mode == 0) {
        writer.clear();
        writer.appendLine(memo);
    } else if (mode == 1) {
        writer.appendLine(title);
        writer.appendLine(memo);
    }
    writer.showText();
}
