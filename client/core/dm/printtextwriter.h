// PrintTextWriter: how a window writes plain text into the print window "数据打印" (the list
// windows' address lists, the contract form's text): set the module code that decides the window's
// extra panel, clear, add lines one by one, then show it. TdmNormal::PrintText() hands out the open
// window, making one when none is open; the reference is good until the user closes the window.
#pragma once

#include <QString>

class PrintTextWriter {
public:
    virtual ~PrintTextWriter() = default;

    // The module code of the list that writes (0: none); it picks the extra panel at showing.
    virtual void setModuleCode(int moduleCode) = 0;
    // Empties the text, leaving no line at all: the next line added becomes the first.
    virtual void clear() = 0;
    // Adds the text as a new line at the end (a text holding line breaks adds several lines).
    virtual void appendLine(const QString& line) = 0;
    // Shows the window, not modally, and brings it to the front.
    virtual void showText() = 0;
};
