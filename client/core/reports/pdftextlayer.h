// The text layer of the PDFs the prints write: every character drawn can be searched and copied.
//
// The PDF writer maps each glyph of an embedded font back to its character by asking the font
// which code of the Basic Multilingual Plane gives that glyph. A character beyond that plane (an
// extension-B ideograph such as 𠮷, an emoji) has no such code: it is drawn, but the text layer
// leaves it out, and search and copy lose it. complete() finds, in each font of a written PDF, the
// glyphs its text map leaves out; draws the characters beyond the plane of the same face into a
// probe PDF of the same writer, which writes each glyph's outline byte for byte the same; names
// each missing glyph by the probe's glyph of equal outline; and adds those names to the font's
// text map as an incremental update at the end of the file (what was written before stays as it
// was). A PDF whose text map lacks nothing is left untouched; a face the machine does not have is
// left as it was drawn.
#pragma once

#include <QString>

class QPrinter;

namespace pdftextlayer {

// False when the file could not be read as one of the writer's PDFs or not written back.
bool complete(const QString& pdfPath);
// For a printer that has just finished a PDF file (the PDF format with an output file name):
// complete() of that file; nothing for any other printer.
void complete(const QPrinter& printer);

}  // namespace pdftextlayer
