// TFmEdittlmanagedoc "文档管理": the office register of module 6016 over tlmanagedoc, one document of
// the office: title, keywords, secrecy level, source, authors, filing, last-edit and creation dates,
// state, its whole text and attachments.
//
// 打印 prints the panel with the text below the fields: the hidden one-column list LV_Print stands in
// for the text box, the text a row for each line it wraps into (the panel at least 688 pixels wide).
#pragma once

#include "officeregister.h"

class QTreeWidget;

class TFmEdittlmanagedoc : public OfficeRegister {
    Q_OBJECT
public:
    static constexpr int Module = 6016;
    static constexpr int PrintColumnWidth = 568;

    TFmEdittlmanagedoc(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // 打印: the print right, then the panel with the document's text.
    void PrintDocument();

    QPushButton *Sbtn_sRank, *Sbtn_sComeFrom, *Sbtn_sHabitus, *Sbtn_sAuthor;
    QTreeWidget* LV_Print;

protected:
    void registerNew() override;
};
