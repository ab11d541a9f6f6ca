// TFmEdittlmeetimang "编辑会议管理": the office register of module 6043 over tlmeetimang, one meeting:
// subject, kind, organising department, cost, place, participants, start and end, chair, record
// date, conclusion, state, minutes and attachments.
//
// 打印 prints text, not the panel: the meeting as eight lines and then the minutes are appended to
// the shared print window "数据打印", so several meetings collect there.
#pragma once

#include "officeregister.h"

class QPlainTextEdit;

class TFmEdittlmeetimang : public OfficeRegister {
    Q_OBJECT
public:
    static constexpr int Module = 6043;

    TFmEdittlmeetimang(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // The eight lines of the print, separated by a carriage return, items of a line by one blank.
    QString printText() const;
    // 打印: the print right, then the text and the minutes to the print window.
    void PrintMeeting();

    QPushButton *Sbtn_address, *Sbtn_sName, *Sbtn_shabitus, *Sbtn_sfashion, *Sbtn_sdeptpoship;
    QPushButton *Sbtn_spresenter, *SBtn_sPartEms;
};
