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

// GBK bytes to text. Invalid sequences become U+FFFD.
QString decode(QByteArrayView bytes);

// The length of the text in GBK bytes (a Chinese character counts two), as fixed-width fields and
// centred captions measure it.
int byteLength(QStringView text);

// The longest start of the text that fits in that many GBK bytes, never cut inside a character.
QString leftBytes(QStringView text, int bytes);

}  // namespace gbk
