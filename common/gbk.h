// GBK text at the edges of the programs.
//
// Inside the programs every text is a QString. Bytes in GBK appear only where they leave a program:
// the settings file, the string codec, relay frames and the files whose encoding is fixed. These two
// functions are the one place that converts, so a byte array is never read as UTF-8 by accident.
#pragma once

#include <QByteArray>
#include <QString>

namespace gbk {

// Text to GBK bytes. Characters GBK cannot hold become '?'.
QByteArray encode(QStringView text);

// The text of an HTML page to GBK bytes, every character kept: one GBK cannot hold is written as a
// numeric character reference ("&#x20BB7;"), which a browser reads as that character whatever
// encoding the page declares. A lone half of a surrogate pair becomes U+FFFD's reference.
QByteArray encodeHtml(QStringView text);

// GBK bytes to text. Invalid sequences become U+FFFD.
QString decode(QByteArrayView bytes);

// The length of the text in GBK bytes (a Chinese character counts two), as fixed-width fields and
// centred captions measure it.
int byteLength(QStringView text);

// The longest start of the text that fits in that many GBK bytes, never cut inside a character.
QString leftBytes(QStringView text, int bytes);

}  // namespace gbk

// GB18030: GBK's superset that holds every character (emoji, the rarest CJK) and writes each character
// GBK holds in GBK's own bytes, so a peer that speaks GBK reads what it always read. The relays' text
// and the string codec use it.
namespace gb18030 {

QByteArray encode(QStringView text);
QString decode(QByteArrayView bytes);

// The characters of the text that do not come back as they were (a lone half of a surrogate pair),
// each once, in the order met; empty when the whole text is carried.
QString uncarried(QStringView text);

}  // namespace gb18030
