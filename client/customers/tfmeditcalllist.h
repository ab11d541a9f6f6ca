// TFmEditCalllist "来电速记": the record form of module 6114 that notes an incoming telephone call -
// what the caller wanted, the number, for whom the call was, who handles it and, later, how and
// when it was handled. A member of the record-form base over table tlcalllist.
//
// The title (sName) is the first line of the content. A note still "未处理" is stored without a
// result and with handled time day 0, whatever the boxes hold. After a successful save, with
// "自动发消息给相关人员" ticked, the user the call was for ("咨询对象") is told through the message
// window (sent at once; an offline user gets it as a left message), unless that is the recorder's
// own login. Numbers: a new note shows "SJ-" + yyMMdd + "-" + the counter's next value; one saved
// with a blank number gets its id as text.
#pragma once

#include "record/recordform.h"

class QCheckBox;
class QPushButton;

class TFmEditCalllist : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6114;

    TFmEditCalllist(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // "查看来电记录": the calling module's list in a main-window tab; the form closes.
    void ViewCallList();
    // The text sent to the user the call was for.
    QString noticeText();

    QPushButton *SBtn_viewLDSJ, *SBtn_sEmSale, *SBtn_sEmClr, *Sbtn_sResultCl;
    QCheckBox* CHB_AutoMsgRmd;

protected:
    void afterNew() override;
    bool beforeSave() override;
    void afterSave() override;

private:
    void pickUser(QStringView column);
};
