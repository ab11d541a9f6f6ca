// TFmEditannounce "编辑公告": the record form of module 6076, one company announcement - its
// category, number ("GG" + yyMMdd + "-" + six digits; an emptied number stores the new id), urgency,
// importance ("置顶" pins it to the top of the board), status, title, publishing department and
// person, date and text, with its attachments. A member of the record-form base over tlannounce.
//
// After a successful save, with "自动发消息" ticked, every user of the message window's user list is
// told "<publisher> yy-MM-dd hh:mm 发布公告:<title>" (hidden, at once); without a title the user is
// asked for one instead and nothing is sent. Which users the list holds is the message window's
// matter: only the online ones while its "仅显示在线用户" is ticked.
//
// View mode: opened with rights that grant no position (the work desk's twenty "0"), the form hides
// its notice box, "新增", "保存", the category picker and "置顶显示"; every command but opening and
// saving attachments ends in the rights message.
//
// Print ("打印", position 14): "直接打印" prints the field panel with the text as the single row of
// LV_Print, wrapped at the box's width and the box as tall as the whole text; "导为文本" appends the
// header block and the text to the print window.
#pragma once

#include "record/recordform.h"

class QAction;
class QCheckBox;
class QMenu;
class QTreeWidget;

class TFmEditannounce : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6076;
    // The category type a form opened without a module row uses.
    static constexpr int CategoryType = 6553;

    TFmEditannounce(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // True when the rights grant no position at all.
    bool viewMode() const;
    // The notice text for the editors' values as they stand.
    QString noticeText() const;

    void PrintDirect();
    void PrintAsText();

    QCheckBox *CHB_AutoMsgRmd, *Chb_Top;
    QMenu* PMN_Print;
    QAction *MI_PrintDirect, *MI_PrintText;
    QTreeWidget* LV_Print;

protected:
    void showEvent(QShowEvent* event) override;
    void afterNew() override;
    void afterLoad() override;
    void afterSave() override;

private:
    void fillLists();
    bool m_listsFilled = false;
};
