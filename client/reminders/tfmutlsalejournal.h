// TFmUtlSalejournal: the business journal "业务日志" (module 6089, all journals of the granted
// categories, and its own view 6090 "我的业务日志", the user's journals as author or approver), a
// tab window of the main window. The left side picks the period and lists its journals; the right
// side edits one journal and its comment. What a save or comment may do is decided by the
// widget-free JournalSession (journalsession.h); the window only mirrors its rule in the buttons.
#pragma once

#include <QDate>
#include <QList>
#include <QWidget>
#include <memory>

#include "journalreview.h"
#include "journalsession.h"
#include "registry/windowregistry.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QMenu;
class QStackedWidget;
class QTableWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class AttachmentList;
class CategoryCombo;
class TDM;
class TMyPanel;

namespace reminders {

class TFmUtlSalejournal : public QWidget {
    Q_OBJECT
public:
    enum ListColumn { ColTitle, ColAuthor, ColDate, ColStatus };
    enum PeriodKind { PeriodDay = 0, PeriodWeek = 20, PeriodMonth = 30 };
    static constexpr int TitleWidth = 130;

    TFmUtlSalejournal(TDM& dm, const ModuleContext& context, QWidget* parent = nullptr);
    ~TFmUtlSalejournal() override;

    // Set by the dispatcher's context.
    int TableCode = journal::BaseCode;
    int SortTypeId = 0;
    int ModuleCode = journal::BaseCode;
    QString ModuleCaption;
    QString JournalFilter;
    QString ModuleRights;
    // The first granted category; LookupLists::NoCategory() when none is granted.
    QString CategoryCode;
    // The contact review's salesperson condition and the rights of the contact-records entry.
    QString ContactFilter;
    QString ContactRights;

    TMyPanel *Pnl_left_List = nullptr, *Pnl_RightM = nullptr, *Pnl_LeftTop2 = nullptr,
             *Pnl_Top_YWRZ = nullptr;
    QPushButton *Sbtn_Close = nullptr, *Sbtn_Refresh = nullptr, *SBtn_PreMonth = nullptr,
                *SBtn_NextMonth = nullptr, *Sbtn_CalendarToady = nullptr, *Sbtn_WeekDay = nullptr,
                *Sbtn_WeekCal = nullptr, *Sbtn_WeekMonth = nullptr, *SBtn_CalView_Prev = nullptr,
                *SBtn_CalView_Next = nullptr, *SBtn_ListSearch = nullptr, *SBtn_ListDel = nullptr,
                *SBtn_New = nullptr, *SBtn_Save = nullptr, *SBtn_ShowSname = nullptr, *Sbtn_sType = nullptr,
                *Sbtn_sSortName = nullptr, *Sbtn_sConfLm = nullptr, *Sbtn_sConfirm = nullptr,
                *Sbtn_SaveConf = nullptr;
    QCalendarWidget* Calendar_Main = nullptr;
    QStackedWidget* Pctrl_Left = nullptr;  // 0 the calendar, 1 "时间段"
    QTabWidget* Pctrl_Main = nullptr;
    QWidget *TabS_Journal = nullptr, *TabS_List = nullptr;
    QLabel *Lbl_Today = nullptr, *Lbl_CalView_Info = nullptr, *Lbl_LeftTop_GL_Emsale = nullptr,
           *Lbl_ID = nullptr, *Lbl_sSortNo = nullptr, *Label_psnr = nullptr, *Igm_sHabitus_W = nullptr,
           *Igm_sHabitus_Y = nullptr;
    QDateEdit *DTP_begin = nullptr, *DTP_End = nullptr, *DTP_dConf = nullptr, *DTP_dDate = nullptr;
    QComboBox *CbB_SearchTxt = nullptr, *Cbb_sType = nullptr, *Edt_sConfLm = nullptr,
              *Cbb_sConfirm2 = nullptr;
    CategoryCombo *Cbb_sSortName = nullptr, *Cbb_sSortName_business = nullptr;
    QTreeWidget* LV_Main = nullptr;
    QCheckBox *CHB_shoTit = nullptr, *CHB_AutoMsgRmd = nullptr, *Chb_ExtraGL = nullptr;
    QLabel* Img_ExtraGL = nullptr;
    QMenu* PMN_delete = nullptr;
    // Attachments of the shown journal, on the panel "附件" opens.
    QWidget* Pnl_Extra = nullptr;
    AttachmentList* Attachments = nullptr;
    QPushButton* Sbtn_ShowFujian = nullptr;
    // The contact review page.
    QTableWidget* SG_BusIness = nullptr;
    QPushButton *SBtn_BusAdd = nullptr, *SBtn_BusEdit = nullptr, *SBtn_BusDel = nullptr,
                *SBtn_ExportToMyNote = nullptr, *SBtn_BusRefresh = nullptr;
    QMenu* PMN_delete_busin = nullptr;
    QLineEdit *Edt_sNo = nullptr, *Edt_sName = nullptr, *Edt_sHabitus = nullptr, *Edt_sEmAgent = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr, *Cbb_sConfirm = nullptr;
    QSpinBox *SpEdt_FontSize = nullptr, *SEdt_Year = nullptr, *SEdt_Month = nullptr;

    // Lbl_ID.Tag: -1 a new journal, 0 none (or a failed insert), else the shown row.
    qint64 journalId() const { return m_id; }
    journal::JournalSession& session() { return *m_session; }

    // Mode 0 the period, 1 the search text; the number of rows. A failing query shows the query
    // layer's message and leaves the list as it was (-1).
    int LoadJournalList(int mode);
    void ShowSelectedJournal();
    void NewJournal();
    void SaveClick();
    void SaveConfClick();
    void SearchClick();
    void RefreshClick();
    void TodayClick();
    void WeekClick();
    void MonthClick();
    void StepPeriod(int delta);
    void CalendarChange();
    void ShowTitleClick();
    void MemoMouseDown();
    // The salesperson box: picks one user (or clears the choice) and reloads both pages.
    void ExtraGLClick();
    void DeleteJournalClick();
    void ShowAttachmentsClick();
    // A double click into the attachments: opens the selected one, else adds one.
    void AttachmentsDoubleClick();

    // The contact review: fills SG_BusIness for the period; false when a query failed.
    bool LoadContactReview();
    const QList<journal::ReviewRow>& reviewGrid() const { return m_review; }
    void ContactReviewToText();
    void ImportReviewClick();
    void AddContactClick();
    void EditContactClick();
    void ContactDoubleClick(int row);
    void DeleteContactClick();
    // The list's rows in order: id, title, author, date, status, image.
    struct ShownRow {
        qint64 id;
        QString title, author, date, status;
        int image;
    };
    QList<ShownRow> shownRows() const;
    bool periodCaptionRed() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    void formShow();
    void setPeriod(QDate begin, QDate end);
    void showPeriodButtons(QPushButton* pressed);
    void paintPeriodCaption();
    void fillEditor(const journal::JournalRecord& r);
    journal::JournalRecord editorRecord() const;
    void setEditorLocks();
    void setStatusImage(const QString& status);
    void setApprover(const QString& name, bool red);
    void updateCommentCounter();
    void selectCategory(const QString& code, const QString& name);
    QString categoryCode() const;
    QDate today() const;
    void setSalesperson(const QString& name);
    bool mayAttach(int command);
    // Points the attachment panel at the shown journal (none for a new one).
    void followJournal();
    void showReview();
    int reviewOwnerCode() const;
    qint64 reviewObject(int row, int column) const;

    TDM& m_dm;
    std::unique_ptr<journal::JournalSession> m_session;
    qint64 m_id = 0;
    bool m_shown = false;
    bool m_settingTitleBox = false;
    bool m_settingSalesperson = false;
    QList<journal::ReviewRow> m_review;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};

// The factory the registry keeps for module 6089 (and its view 6090).
QWidget* makeJournalWindow(TDM& dm, const ModuleContext& context);

}  // namespace reminders
