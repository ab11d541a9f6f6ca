// The pictures of stored files, one drawing for every list that shows them (a record's attachments,
// 我的文件): for each file kind of AttachmentStore::FileTypeImageIndex (0 Word, 1 Excel, 2
// PowerPoint, 3 text, 4 web page, 5 media, 6 program, 7 archive, 8 picture, 9 any other) a page
// with a coloured band and the kind's mark; for 13, 14 and 15 the visibilities of 我的文件 (private,
// shared, public), a disc with its character.
#pragma once

#include <QIcon>
#include <QString>

namespace filetypepictures {

// The picture of an index at size x size pixels.
QIcon icon(int index, int size);
// The picture of a file's kind by its name's extension, at 16 and 32 pixels.
QIcon ofFile(const QString& fileName);

}  // namespace filetypepictures
