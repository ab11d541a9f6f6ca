// RecordForm: the widget layer of every record form. It makes the components all members share
// (Lbl_ID, Lbl_sSortNo, Cbb_sSortName, Sbtn_sSortName, Edt_sNo, SBtn_New, SBtn_Save, SBtn_Close,
// Sbtn_Print, Lbl_SaveHit, Pnl_Print) and one editor per row of the member's field table, binds them
// to a RecordSession (recordsession.h) in one loop, and shows what the session decides.
//
// A member is a field table, a declared layout and its extras (README.md beside this file):
//
//     constexpr FieldSpec Fields[] = {
//         {.column = "sName",  .widget = "Edt_sName", .required = &msg::NeedName},
//         {.column = "sType",  .widget = "Cbb_sType", .kind = FieldKind::Lookup, .picker = "Sbtn_sType"},
//         {.column = "fMoney", .widget = "Edt_fMoney", .kind = FieldKind::Money},
//         {.column = "iFK6061"},
//     };
//     TFmEditSample::TFmEditSample(TDM& dm, const RecordOpen& open, QWidget* parent)
//         : RecordForm(dm, open, Fields, {.table = "tlsample"}, parent) {
//         setBody(ui::Grid{{"名称", "Edt_sName"}, {"方式", "Box_sType"}, ui::br, {"金额", "Edt_fMoney"}}
//                     .layout(*Pnl_Print));
//     }
//
// A row without a widget has no editor: the member sets it in code (setValue). A row with a picker gets
// an editor and a "..." button side by side in a box named "Box_" + column. Members speak in columns:
// value() and setValue() go through the column's editor where it has one, editor() hands it out.
// The form shows a value the way its kind does; an editor the user did not touch hands the session
// back the value it was given, not the shown text, so no save rounds or rewrites what nobody typed.
//
// declares its lines (declareLines) where they save with the record, and overrides extraStatements()
// for statements of its own in the same batch, beforeSave() for checks and
// changes of its own ahead of the base's (which come after them), beforeWrite() for the columns it
// keeps outside the editors, afterSave() for what follows a successful write, categoryText() where an empty
// category box stands for a default category. Values go into SQL as parameters only; a member that writes
// statements of its own binds every value the same way, and text that must be spliced (a stored filter it
// extends) goes through query/sqlquote.h.
//
// Showing fills the category combo (filler mode -6 on the view code, else the table code) and
// loads the record or starts a new one. The tags the openers read: Lbl_ID "Tag" the record id
// (-1, 0, > 0), SBtn_Save "Tag" 10 after a successful save, Cbb_sSortName "Tag" as opened.
// After a save the form glides towards the main window as it closes; closeStepMs 0 makes that
// instant (tests).
#pragma once

#include <QDialog>
#include <QHash>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <functional>
#include <optional>
#include <span>

#include "record/recordlinks.h"
#include "record/recordsession.h"

class AttachmentList;
class QHBoxLayout;
class CategoryCombo;
class ClientBatch;
class QLabel;
class QLayout;
class QLineEdit;
class QPrinter;
class QPushButton;
class RecordLines;
class TClientQuery;
class TDM;
namespace ui {
class ScrolledBody;
}

class RecordForm : public QDialog {
    Q_OBJECT
public:
    RecordForm(TDM& dm, const RecordOpen& open, std::span<const FieldSpec> fields, RecordTable table,
               QWidget* parent = nullptr);
    ~RecordForm() override;

    RecordSession& session() { return m_session; }
    const RecordSession& session() const { return m_session; }
    const RecordOpen& open() const { return m_session.open(); }
    int TableCode() const { return open().TableCode; }
    int ViewCode() const { return open().ViewCode; }
    int TreeTypeId() const { return open().TreeTypeId; }

    // The editor made from the field row with that widget name; nullptr for none.
    QWidget* field(const char* widgetName) const;
    // The editor of a column; nullptr for a row without one.
    QWidget* editor(QStringView column) const;
    template <typename W>
    W* editor(QStringView column) const {
        return qobject_cast<W*>(editor(column));
    }
    // The "..." button of a row with a picker; nullptr for none.
    QPushButton* picker(QStringView column) const;
    // A column's value: what its editor holds (as the session would take it) or, without an editor or
    // while the editor is untouched, the session's.
    QVariant value(QStringView column) const;
    // Puts the value into the session and into the column's editor; the editor then counts as untouched.
    void setValue(QStringView column, const QVariant& value);
    // The same for a value a statement of the member's own has just stored: the next save neither
    // writes it again nor holds to the value read before (RecordSession::setStoredValue).
    void setStoredValue(QStringView column, const QVariant& value);
    // A button of the member at the foot, before the base's own.
    void addFootButton(QPushButton* button);
    // The member's body: what is printed, inside Pnl_Print.
    void setBody(QLayout* layout);

    // The commands, as the buttons run them. New asks before it clears work the user did (false:
    // kept, nothing done).
    bool New();
    bool Save();
    // Reads a stored record into the editors (the form's own or another of its table); false when
    // the read failed, which leaves the session unable to save.
    bool Load(qint64 id);
    void Print();
    // The attachment panel, made on first call; the base gates its commands by the record's
    // state and rights.
    AttachmentList* attachments();

    int saveTag() const;
    int recordTag() const;
    // Whether the form holds what a save would store and the record as shown new, loaded or saved
    // does not: a field holds another value than it did then, whoever put it there (the user, a
    // picker, a "..." button, an import into the form: work done on the user's behalf), an editor
    // outside the fields the user worked in (the number, the category) shows another, or its
    // declared lines changed. Going through the editors, a pick that was cancelled, a box chosen
    // back to what it held: none.
    bool hasUnsavedChanges() const;

    // The party picker every form with a party runs: the picker opens on partyPick()'s description;
    // a chosen record of a kind it takes puts the returned columns into the fields it names, one of
    // another kind shows the description's message. partyPicked() then does the member's
    // bookkeeping, whatever the answer (a cancel included: it leaves the fields and the links as
    // they were).
    PartyChoice PickParty();
    // The one step of every pick into the form's fields: opens the picker on the description and,
    // for a choice it takes, writes the chosen values into the fields named through the session
    // (the editors show them, the record counts as changed). Closed without a choice
    // (PartyChoice::cancelled()) it leaves every field as it was, and the caller leaves its links as
    // they were too. The caller does what follows from the answer.
    PartyChoice PickIntoFields(const PartyPick& pick);
    // Reads the linked record of that kind (linkedRecords() names its table) and puts its columns
    // into the fields named, then linkedRecordLoaded() takes the rest of the row. False when no
    // record was read: an unknown kind, no id, none found or a failed read (said).
    bool LoadLinkedRecord(qint64 id, int kind);

    QLabel* Lbl_ID;
    QLabel* Lbl_sSortNo;
    CategoryCombo* Cbb_sSortName;
    QPushButton* Sbtn_sSortName;
    QLineEdit* Edt_sNo;
    QPushButton *SBtn_New, *SBtn_Save, *SBtn_Close, *Sbtn_Print;
    QLabel* Lbl_SaveHit;
    // The caption before Cbb_sSortName ("类别"; a member names its own kind of category).
    QLabel* Lbl_Category;
    // The caption before Edt_sNo ("编号"; a member whose number is something else names it).
    QLabel* Lbl_sNo;
    QWidget* Pnl_Print;

    // The print preview; tests print straight to the printer they set up.
    std::function<void(QPrinter&, QWidget& printed)> runPrintPreview;
    int closeStepMs = 10;

    // The paper of a panel print, in tenths of a millimetre as the print settings give it. A page
    // wider than high prints in landscape.
    struct PanelPage {
        QSizeF size{2100, 2970};
        double margin = 38;
        // Left, top, right and bottom apart, when any is set; margin otherwise.
        QMarginsF sides{};
        // The line " 第N页" at the foot of every page; without it a print of more than one sheet
        // still numbers them.
        bool footer = true;
        // The width inside the margins in the screen's pixels (96 a inch): a panel laid out this
        // wide prints at the paper's width.
        int printableWidth() const;
    };
    // The font a widget of a panel print is drawn in on paper: its own size and weight in the
    // suite's face, unshaped.
    static QFont paperFont(const QFont& screen);
    // Renders the printed panel onto the printer, title "打印": its widgets draw themselves, so a
    // PDF holds their text. Scaled to the page's width (never enlarged) and cut into pages.
    static void printPanel(QPrinter& printer, QWidget& panel, const PanelPage& page);
    static void printPanel(QPrinter& printer, QWidget& panel);
    static QString footerText(int page);
    // Where each page of a panel print starts, in the panel's pixels, for pages sliceHeight high: a
    // break moves up to the top of a line of text, an editor or a row of a list it would cut, so
    // nothing is printed half on one page and half on the next (what is higher than a page is cut).
    static QList<int> pageTops(QWidget& panel, int sliceHeight);
    // The paper Print() lays Pnl_Print out on: A4 with the page footer unless the member says otherwise.
    PanelPage printPage;
    // What Print()'s preview paints: Pnl_Print on printPage. A test's runPrintPreview calls it the way
    // the preview would.
    void paintPrint(QPrinter& printer);
    // Pnl_Print on page in the print preview "打印" (runPrintPreview where a test set it);
    // beforePaint runs before each painting, for a panel the preview's own layout may move.
    void previewPrint(QPrinter& printer, const PanelPage& page,
                      const std::function<void()>& beforePaint = {});
    // The print preview "打印" of a panel on page, for any window: the preview and the printer get
    // the same pages, the panel painted each time at the place and size it had when the preview
    // opened (the caller's layout for paper); beforePaint runs before each painting.
    static void previewPanel(QPrinter& printer, QWidget& panel, const PanelPage& page,
                             const std::function<void()>& beforePaint = {}, QWidget* parent = nullptr);

protected:
    // The member's extra statements of a save, after the record's own and its lines' in the same batch.
    virtual void extraStatements(ClientBatch& batch, qint64 id, bool inserting);
    // The record's columns this save's statements compute on the server instead of writing the
    // form's figure (RecordSession::setComputedColumns): read again and shown after the write. By
    // default the declared lines' header totals; a member whose extra statements compute more
    // (sums of other documents) adds those. Asked after the lines are planned.
    virtual QStringList computedColumns() const;
    // The document's lines, saved with the record (record/recordlines.h): the base plans them after
    // beforeWrite(), puts their statements right after the record's and commits or forgets them.
    void declareLines(RecordLines& lines) { m_lines = &lines; }
    // Plans the lines of this save now, for a member whose own steps must follow the plan (a refusal
    // there must leave nothing made); the base then does not plan them again. False after it said why.
    bool planLines();
    // Where the lines' statements stood in the last save's batch: [first, end).
    qsizetype linesFrom() const { return m_linesFrom; }
    qsizetype linesEnd() const { return m_linesEnd; }
    virtual void afterLoad() {}
    // Runs first in New(), while the editors still hold the record shown: a member that starts the
    // new record as a copy takes what it keeps from here.
    virtual void beforeNew() {}
    virtual void afterNew() {}
    // Runs first in Save(), before the editors are read: a member checks its editors or sets them,
    // or stops the save (false) after saying why.
    virtual bool beforeSave() { return true; }
    // Runs after the editors were read into the session and before the write: a member sets the
    // columns it keeps outside the editors, or stops the save (false) after saying why.
    virtual bool beforeWrite() { return true; }
    // Runs after a successful write, and after a save whose answer was lost is found stored (the
    // form showing the record as stored). Where the user typed more since, the form stays open over
    // that work whatever the member asks (a close is not done) and 保存 stays on for it where the
    // record as loaded takes a save. What it puts into the fields (a figure read again) is the
    // record as saved, not the user's work.
    virtual void afterSave() {}
    // From afterSave(): 保存 is off, the record being saved, until the user does work in the form
    // (types, chooses, picks, changes a line); then it is on again, as on the record reopened. A
    // member whose saved record takes no further save turns 保存 off itself instead.
    void waitForWork();
    // Runs when a save that passed beforeWrite() wrote nothing (refused by the session or failed by
    // the server; its message shown): a member puts back what its beforeSave() or beforeWrite()
    // filled in for that save, and undoes what it did outside the record (a file it uploaded).
    virtual void afterFailedSave() {}
    // A new record whose typed number another record holds (the check of moduleCode's table, by
    // default TableCode()): asks to renumber it (the number box is emptied, so the save numbers the
    // record from its new id) or to give the save up (false). A table whose numbers may repeat also
    // offers to keep the number. True when the number is free, the record not new or the check
    // failed (it said so; the save's own check still holds).
    bool askTakenNumber(int moduleCode = 0);
    // The "code|name" the record is saved under; by default the category box's text.
    virtual QString categoryText() const;
    // The text a line edit of a row shows for a value; by default its kind's (FieldKinds::toDisplay).
    // A member whose form shows a figure in another format (a user's quantity format) says so here:
    // an editor left untouched still hands back the value it was given, not the shown text.
    virtual QString displayText(const FieldSpec& field, const QVariant& value) const;

    TDM& dm() const { return m_dm; }

    // What the party picker lists, which kinds it takes and where the columns go.
    virtual PartyPick partyPick() const { return {}; }
    // After every party pick: choice says whether one was taken (and put into the fields).
    virtual void partyPicked(const PartyChoice& choice) { Q_UNUSED(choice); }
    // The tables of the records the form links to, by kind.
    virtual LinkedRecords linkedRecords() const { return {}; }
    // After a linked record's columns were put into the fields: row is the record read.
    virtual void linkedRecordLoaded(int kind, const TClientQuery& row) {
        Q_UNUSED(kind);
        Q_UNUSED(row);
    }

    // What the form loses in width and height at each step of its closing glide, in pixels.
    QSize closeShrink{40, 45};
    // Where that glide aims, from the main window's top left corner.
    QPoint closeTarget{185, 140};

    // The size the form's design gives it: it opens at that size (within the screen), grown where its
    // body needs more, as any form grows to show its body whole as far as the screen lets it.
    void setOwnSize(const QSize& size);

    // Closes the form without the question of unsaved work, for a member that stored what the form
    // holds by a write of its own (a batch of several records, a follow-up answered after its save).
    void closeWithoutAsking(int result = QDialog::Accepted);
    // A part of the form that saves itself apart from the record (at once or by a button of its
    // own): what the user does there is not the record's unsaved work. Declared before showing.
    void keepApart(QWidget& part);

    // Showing: the form within the available area of its screen (ui::fitToScreen): what stands above
    // its button row (the head, Pnl_Print and what a member put beside it) scrolls where the screen
    // is too small for it, the button row stays in view, and the window lies inside the area.
    void showEvent(QShowEvent* event) override;
    // Showing: no button takes Enter but the one a member made the default; a dialog would otherwise
    // make its first button the default, and Enter in a line edit would press it while the user types.
    void setVisible(bool visible) override;
    // Every way out of the form ends here: "关闭" and a member's own closing (accept), Esc and the
    // window's close button (reject). A form with unsaved changes asks before it closes them away,
    // No the default, and stays open unless told to; untouched or just saved it closes at once.
    void done(int result) override;
    // The questions of done() before the form closes: false where the user keeps it open. A member
    // that closes in a way of its own asks them first.
    bool confirmClose();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab go through the form in reading order (ui::readingOrder, common/ui): the head,
    // the body row by row, left to right, the button row last, whatever order the member made its
    // widgets in; taken from where they stand at each press, so a field shown or moved since counts.
    bool focusNextPrevChild(bool next) override;
    // Where a record shown new or loaded starts: its first field in reading order, in the body below
    // the head (ui::firstField), else the first of the head.
    void focusFirstField();

private:
    void makeEditors();
    // Moves what the form holds above its button row into the body that scrolls: done once, at the
    // first showing, when the member has laid its form out.
    void wrapBody();
    void toWidgets();
    void fromWidgets();
    // Whether the store holds every figure of the record exactly (numbers::heldExactly, at the
    // decimals of its kind); the first it cannot is named, with its caption, and has the focus.
    bool figuresHeld();
    // A field's caption: the text of the label whose buddy its editor is, else the column.
    QString fieldCaption(const QWidget* editor, const QString& column) const;
    void showValue(const FieldSpec& f, QWidget* w, const QVariant& v);
    QVariant editorValue(const FieldSpec& f, const QWidget* w) const;
    void showRecordState();
    void showOutcome(const RecordOutcome& outcome);
    // What findOutLostSave() learnt of a save whose answer was lost: no such save open, the server
    // still not to be asked (said), nothing stored (a save may follow), stored (the record shown as
    // stored, its member's end of a save run), or not known (the record shown as stored now).
    enum class LostSaveFound { None, StillOpen, NotStored, Stored, Unknown };
    // Asks the server what became of that save and shows the record as found, with what the user
    // did to its fields and lines since kept over it as work not yet saved and named in the message.
    LostSaveFound findOutLostSave();
    // The caption of the button that saves, as the messages asking for another press name it.
    QString saveCaption() const;
    bool allowAttachment(int command);
    void glideToMainWindow();
    // Notes what the user does in the form's editors (not what the program puts there) from now on.
    void watchUserEdits();
    // Now the form shows its record as stored, or as it starts: nothing of the user's to lose.
    void markUnchanged();
    // The user did something in the form's editors (in editor, when it is none of a field's): a save
    // turned off waiting for work is on again where that changed what the form holds.
    void workDone(QWidget* editor = nullptr);
    // What an editor outside the fields shows, to tell whether it still shows it.
    static QVariant shownByEditor(const QWidget& w);
    // A save waiting for work is on again once the form holds some (hasUnsavedChanges()).
    void takeSaveAgain();
    // The member's end of a save (afterSave()), and what follows it in the base.
    void endSave();
    // Every field's value as the next save would take it, as a statement parameter.
    QMap<QString, QVariant> fieldValues() const;

    TDM& m_dm;
    RecordSession m_session;
    // Each editor's value as it was last shown: an editor still holding it is untouched.
    QMap<QString, QVariant> m_shownValues;
    // The editors made from the rows, by widget name: found even where an embedded frame has a
    // widget of the same name, and wherever the layout puts them.
    QHash<QString, QWidget*> m_editors;
    // What the session held before an edit was taken from an editor: a save that failed leaves the
    // edit in the session, and an editor turned back to its shown value must give the session this
    // value back, not keep the failed save's.
    QMap<QString, QVariant> m_valuesBeforeEdit;
    QString m_shownNumber;
    std::optional<QVariant> m_numberBeforeEdit;
    QHBoxLayout* m_foot = nullptr;
    ui::ScrolledBody* m_body = nullptr;
    QSize m_ownSize;
    QHBoxLayout* m_head = nullptr;
    AttachmentList* m_attachments = nullptr;
    RecordLines* m_lines = nullptr;
    bool m_linesPlanned = false;
    qsizetype m_linesFrom = -1, m_linesEnd = -1;
    bool m_shown = false;
    // The first showing is loading the record or starting a new one.
    bool m_firstShowing = false;
    bool m_closing = false;
    // The next close asks nothing (closeWithoutAsking).
    bool m_closeUnasked = false;
    // A close is not done: the member's end of a save found stored runs while the window holds work
    // typed since.
    bool m_closeHeld = false;
    // The window shows work typed since a save found stored, over that record: 新增 asks before it
    // clears it.
    bool m_workKept = false;
    // Each editor's value when the save whose answer was lost went: work typed since is an editor
    // holding another now, not a stored value that save added to (a note's recipients).
    QMap<QString, QVariant> m_editorsAtLostSave;
    // The form's editors outside its fields (the number, the category, a member's own boxes), each
    // with what it showed at markUnchanged(), and those the user worked in since: one of them
    // showing another value now is unsaved work.
    struct OtherEditor {
        QPointer<QWidget> editor;
        QVariant unchanged;
        bool worked = false;
    };
    QList<OtherEditor> m_otherEditors;
    // The fields' values at markUnchanged(): a field holding another now is unsaved work.
    QMap<QString, QVariant> m_unchangedValues;
    // 保存 is off after a save until the user does work in the form (waitForWork()).
    bool m_saveWaits = false;
    // The member's afterSave() runs: a value it sets is the record as saved.
    bool m_endingSave = false;
    // The application's focus watched while a save waits for work; let go before the form's parts
    // are destroyed, since focus moves while its widgets go.
    QMetaObject::Connection m_focusWatch;
    QList<QPointer<QWidget>> m_keptApart;
    // The field the first showing put the focus in.
    QPointer<QWidget> m_startFocus;
};
