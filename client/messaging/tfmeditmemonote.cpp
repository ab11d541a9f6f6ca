#include "tfmeditmemonote.h"
#include "dm/texthelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "busycursor.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "messaging.h"
#include "notemessages.h"
#include "query/clientbatch.h"
#include "query/recordids.h"
#include "query/tclientquery.h"
#include "wireerror.h"

namespace {

using messaging::msg::NoteNeedsText;

// The writer and the time are set by New, the receiver text, the holder and the kind by the save:
// nobody types them, so they have no editors.
constexpr FieldSpec Fields[] = {
    {.column = "sUser"},
    {.column = "iUserID", .kind = FieldKind::Integer},
    {.column = "sEmRece"},
    {.column = "iIDEmRece", .kind = FieldKind::Integer},
    {.column = "iType", .kind = FieldKind::Integer},
    {.column = "dDate", .kind = FieldKind::DateTime},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo, .required = &NoteNeedsText},
    {.column = "sName", .widget = "Edt_sName"},
};

const char* const DefaultCategory = "0001|所有便签";

// The separator of a receiver list: "," when the ids hold one, else ";" when they do, else none.
QChar separatorOf(const QString& ids) {
    if (ids.contains(u',')) return u',';
    if (ids.contains(u';')) return u';';
    return QChar();
}

}  // namespace

RecordOpen TFmEditMemoNote::openFor(TDM& dm, qint64 noteId) {
    RecordOpen o;
    o.TableCode = o.ViewCode = ModuleCode;
    o.TreeTypeId = CategoryType;
    o.DefaultCategory = u8(DefaultCategory);
    o.Rights = dm.GetModuleRights(ModuleCode);
    o.RecordId = noteId > 0 ? noteId : 0;
    o.Caption = u8("便签");
    return o;
}

TFmEditMemoNote::TFmEditMemoNote(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, Fields,
                 {.table = "tMemos",
                  .documentNumbers = false,
                  .prefix = "BQ",
                  .writeFailed = &messaging::msg::NoteSaveFailed},
                 parent),
      m_dm(dm) {
    setObjectName(QStringLiteral("FmEditMemoNote"));
    setWindowTitle(u8("便签"));
    resize(430, 360);

    Cbb_sMemo = editor<QPlainTextEdit>(u"sMemo");
    Edt_sName = editor<QLineEdit>(u"sName");

    CHb_Share = FormWidgets::checkBox("CHb_Share", "公有", Pnl_Print);
    CHb_Share->setToolTip(u8("公有后所有人能查看"));
    CHb_Memo = FormWidgets::checkBox("CHb_Memo", "标记备忘", Pnl_Print);
    CHb_Memo->hide();
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "自动发消息给收件人", Pnl_Print);
    CHB_AutoMsgRmd->setChecked(true);
    CHB_AutoMsgRmd->hide();

    Pnl_sendUser = new QWidget(Pnl_Print);
    Pnl_sendUser->setObjectName(QStringLiteral("Pnl_sendUser"));
    Edt_sEmRece = FormWidgets::comboBox("Edt_sEmRece", Pnl_sendUser);
    Edt_sEmRece->setEditable(true);
    Edt_sEmRece->setProperty("Tag", -1);
    Sbtn_sUser = FormWidgets::button("Sbtn_sUser", "...", Pnl_sendUser);
    Sbtn_sUser->setFixedWidth(28);
    auto* sendRow = new QHBoxLayout(Pnl_sendUser);
    sendRow->setContentsMargins(0, 0, 0, 0);
    sendRow->addWidget(new QLabel(u8("收件人："), Pnl_sendUser));
    sendRow->addWidget(Edt_sEmRece, 1);
    sendRow->addWidget(Sbtn_sUser);
    Pnl_sendUser->hide();

    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(u8("标题:"), Pnl_Print));
    titleRow->addWidget(Edt_sName, 1);
    titleRow->addWidget(CHb_Share);
    body->addLayout(titleRow);
    body->addWidget(Cbb_sMemo, 1);
    body->addWidget(Pnl_sendUser);
    setBody(body);

    // The number is the base's but not shown here; nor is printing.
    Edt_sNo->hide();
    Lbl_ID->hide();
    Lbl_sSortNo->hide();
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == u8("编号")) l->hide();
    Sbtn_Print->hide();
    SBtn_Save->setText(u8("确定"));

    Sbtn_SendUSer = FormWidgets::button("Sbtn_SendUSer", "收件人", this);
    Sbtn_reply = FormWidgets::button("Sbtn_reply", "回复", this);
    Sbtn_reply->hide();
    SBtn_ViewAllList = FormWidgets::button("SBtn_ViewAllList", "浏览更多便签", this);
    Pmn_ViewAll = new QMenu(this);
    Pmn_ViewAll->setObjectName(QStringLiteral("Pmn_ViewAll"));
    const char* const pages[] = {"查看我的便签", "查看给我的留言", "查看公有便签"};
    for (int page = 0; page < 3; ++page)
        connect(Pmn_ViewAll->addAction(u8(pages[page])), &QAction::triggered, this,
                [this, page] { ViewMoreNotes(page); });
    for (QPushButton* b : {Sbtn_SendUSer, Sbtn_reply, SBtn_ViewAllList}) addFootButton(b);

    // The base's New and Save give way to the note's own.
    disconnect(SBtn_New, &QPushButton::clicked, this, nullptr);
    disconnect(SBtn_Save, &QPushButton::clicked, this, nullptr);
    connect(SBtn_New, &QPushButton::clicked, this, &TFmEditMemoNote::NewNote);
    connect(SBtn_Save, &QPushButton::clicked, this, &TFmEditMemoNote::SaveNote);
    connect(Sbtn_reply, &QPushButton::clicked, this, &TFmEditMemoNote::Reply);
    connect(Sbtn_sUser, &QPushButton::clicked, this, &TFmEditMemoNote::PickReceivers);
    connect(Sbtn_SendUSer, &QPushButton::clicked, this,
            [this] { Pnl_sendUser->setVisible(!Pnl_sendUser->isVisible()); });
    connect(SBtn_ViewAllList, &QPushButton::clicked, this, [this] {
        Pmn_ViewAll->popup(SBtn_ViewAllList->mapToGlobal(QPoint(0, SBtn_ViewAllList->height())));
    });
    connect(Edt_sEmRece, &QComboBox::activated, this, [this](int index) {
        const QVariant id = Edt_sEmRece->itemData(index);
        if (id.isValid()) ReceiverIds = QString::number(id.toLongLong());
    });
}

TFmEditMemoNote::~TFmEditMemoNote() = default;

qint64 TFmEditMemoNote::writerId() const {
    return value(u"iUserID").toLongLong();
}

QString TFmEditMemoNote::writerName() const {
    return value(u"sUser").toString();
}

qint64 TFmEditMemoNote::loadedHolder() const {
    return Edt_sEmRece->property("Tag").toLongLong();
}

void TFmEditMemoNote::presetNew(const QString& names, const QString& text) {
    m_presetPending = true;
    m_presetNames = names;
    m_presetText = text;
}

void TFmEditMemoNote::showEvent(QShowEvent* event) {
    if (Edt_sEmRece->count() == 0) {
        // The receiver box first: the record is put into the editors after it.
        const QString typed = Edt_sEmRece->currentText();
        m_dm.FillUserCombo(*Edt_sEmRece, 0);
        Edt_sEmRece->setEditText(typed);
    }
    RecordForm::showEvent(event);
    if (m_presetPending) {
        m_presetPending = false;
        Edt_sEmRece->setEditText(m_presetNames);
        Cbb_sMemo->setPlainText(m_presetText);
        if (!ReceiverIds.trimmed().isEmpty() && !m_presetNames.trimmed().isEmpty()) Pnl_sendUser->show();
    }
}

void TFmEditMemoNote::setCaptionFrom(const QDateTime& when, const QString& writer) {
    setWindowTitle(u8("便签：") + when.toString(QStringLiteral("yyyy-MM-dd hh:mm")) + u' ' + writer);
}

void TFmEditMemoNote::afterNew() {
    const QDateTime now = m_dm.helpers().now();
    setValue(u"sUser", m_dm.CurrentUserName);
    setValue(u"iUserID", qint64(m_dm.CurrentUserId));
    setValue(u"dDate", now);
    Edt_sName->clear();
    setCaptionFrom(now, m_dm.CurrentUserName);
    Sbtn_reply->hide();
}

void TFmEditMemoNote::afterLoad() {
    RecordSession& s = session();
    const qint64 writer = s.value(u"iUserID").toLongLong();
    const qint64 holder = s.value(u"iIDEmRece").toLongLong();
    Edt_sEmRece->setEditText(s.value(u"sEmRece").toString());
    Edt_sEmRece->setProperty("Tag", holder);
    setCaptionFrom(s.value(u"dDate").toDateTime(), s.value(u"sUser").toString());
    CHb_Memo->setChecked(s.value(u"iType").toLongLong() == 1);
    CHb_Share->setChecked(holder == PublicHolder);
    CHb_Share->setEnabled(writer == m_dm.CurrentUserId);
    Sbtn_reply->setVisible(holder != PublicHolder);
    // A stored note's copies are written: the receivers of a save to come are chosen anew.
    ReceiverIds.clear();

    // Opened is read; a failure only leaves it unread.
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("UPDATE tMemos SET iEmRead=:aiEmRead  WHERE iID=:aiID");
    q.param(u"aiEmRead") = 1;
    q.param(u"aiID") = s.id();
    q.tryExecSQL();
}

QList<TFmEditMemoNote::Receiver> TFmEditMemoNote::receivers() const {
    QList<Receiver> list;
    const QString ids = ReceiverIds.trimmed();
    if (ids.isEmpty()) return list;
    const QString box = Edt_sEmRece->currentText();
    const QChar separator = separatorOf(ids);
    if (separator.isNull()) {
        bool ok = false;
        const qint64 id = ids.toLongLong(&ok);
        if (ok) list << Receiver{id, box};
        return list;
    }
    const QStringList idList = ids.split(separator), names = box.split(separator);
    for (qsizetype i = 0; i < idList.size(); ++i) {
        bool ok = false;
        const qint64 id = idList[i].trimmed().toLongLong(&ok);
        if (ok) list << Receiver{id, i < names.size() ? names[i].trimmed() : QString()};
    }
    return list;
}

bool TFmEditMemoNote::beforeWrite() {
    RecordSession& s = session();
    const bool inserting = s.id() <= 0;
    // The base refuses a missing right itself, first.
    if (!s.granted(inserting ? RecordSession::AddRight : RecordSession::EditRight)) return true;
    const QString text = Cbb_sMemo->toPlainText().trimmed();
    if (text.isEmpty()) {
        ui::Dialogs::show(this, NoteNeedsText);
        Cbb_sMemo->setFocus();
        return false;
    }
    const qint64 writer = writerId();
    qint64 holder = loadedHolder();
    const QString box = Edt_sEmRece->currentText().trimmed();
    if (!inserting && holder == PublicHolder && writer != m_dm.CurrentUserId) {
        ui::Dialogs::show(this, messaging::msg::NoteOthersPublic);
        return false;
    }
    // A note without a category is saved in the default one.
    if (Cbb_sSortName->currentText().trimmed().isEmpty()) {
        int at = Cbb_sSortName->findText(u8(DefaultCategory));
        if (at < 0) {
            Cbb_sSortName->addItem(u8(DefaultCategory));
            at = Cbb_sSortName->count() - 1;
        }
        Cbb_sSortName->setCurrentIndex(at);
    }
    QString memo = text;
    QString receiverText = box;
    if (inserting) {
        holder = writer;
        receiverText = writerName();
        if (!box.isEmpty()) memo += u8("  (收件人：") + box + u')';
    }
    const bool isPublic = CHb_Share->isChecked();
    s.setValue(QStringLiteral("sMemo"), memo);
    s.setValue(QStringLiteral("sEmRece"), receiverText);
    s.setValue(QStringLiteral("iUserID"), writer);
    s.setValue(QStringLiteral("iIDEmRece"), isPublic                 ? qint64(PublicHolder)
                                            : holder == PublicHolder ? writer
                                                                     : holder);
    s.setValue(QStringLiteral("iType"), qint64(CHb_Memo->isChecked() ? 1 : 0));

    m_copies.clear();
    m_firstCopyId = -1;
    const QList<Receiver> wanted = receivers();
    if (isPublic && !ReceiverIds.trimmed().isEmpty()) {
        ui::Dialogs::show(this, messaging::msg::NotePublicNoCopies);
    } else if (!wanted.isEmpty()) {
        // A copy for a user deleted meanwhile is a note nobody can ever read.
        QList<qint64> ids;
        for (const Receiver& r : wanted) ids << r.id;
        if (const auto gone = messaging::usersGone(m_dm, ids); gone && !gone->isEmpty()) {
            QStringList names;
            for (const Receiver& r : wanted)
                if (gone->contains(r.id)) names << (r.name.isEmpty() ? QString::number(r.id) : r.name);
            ui::Dialogs::show(this, messaging::msg::NoteReceiverGone, {names.join(u',')});
            return false;
        }
        // The copies' ids as one block; a failure here writes nothing.
        m_firstCopyId = m_dm.recordIds().reserveOrTell(ModuleCode, int(wanted.size()),
                                                       messaging::msg::NoteSaveFailed, this);
        if (m_firstCopyId < 0) return false;
        m_copies = wanted;
    }
    return true;
}

void TFmEditMemoNote::extraStatements(ClientBatch& batch, qint64, bool) {
    const RecordSession& s = session();
    qint64 id = m_firstCopyId;
    for (const Receiver& r : m_copies) {
        ClientParams& p = batch.add(s.insertStatement());
        s.bindInsert(p, id++);
        p[u"aiIDEmRece"] = r.id;
        p[u"asEmRece"] = r.name;
    }
}

bool TFmEditMemoNote::saveSteps() {
    // The receivers as pressed: a save found stored shows the stored writer's row after it.
    const QString box = Edt_sEmRece->currentText().trimmed();
    if (!Save()) return false;
    if (CHB_AutoMsgRmd->isChecked() && !box.isEmpty()) {
        const QString text = session().value(u"sMemo").toString();
        const QString firstLine = text.section(u'\n', 0, 0).section(u'\r', 0, 0);
        m_dm.dmNormal().SendMessageToUsers(
            firstLine + u8("……") + u' ' +
                session().value(u"dDate").toDateTime().toString(QStringLiteral("yy-MM-dd hh:mm")) + u' ' +
                writerName(),
            box, -1, -3);
    }
    return true;
}

bool TFmEditMemoNote::SaveNote() {
    if (!saveSteps()) return false;
    accept();
    return true;
}

void TFmEditMemoNote::NewNote() {
    if (!m_dm.HasRight(open().Rights, RecordSession::AddRight, 0, this)) return;
    if (!New()) return;
    ReceiverIds.clear();
    Edt_sEmRece->setEditText(QString());
    Edt_sEmRece->setProperty("Tag", -1);
    Cbb_sMemo->clear();
    CHb_Share->setChecked(false);
    CHb_Share->setEnabled(true);
}

void TFmEditMemoNote::Reply() {
    const QString writer = writerName();
    const qint64 writerOfShown = writerId();
    const QString shown = Cbb_sMemo->toPlainText();
    if (!New()) return;
    ReceiverIds = QString::number(writerOfShown);
    Edt_sEmRece->setProperty("Tag", writerOfShown);
    Edt_sEmRece->setEditText(writer);
    Cbb_sMemo->setPlainText(u'[' + m_dm.CurrentUserName + u8("]回复：") + QStringLiteral("\r\n\r\n---\n") +
                            shown);
    CHb_Share->setChecked(false);
    CHb_Share->setEnabled(true);
    Pnl_sendUser->show();
}

void TFmEditMemoNote::PickReceivers() {
    QString chosen;
    m_dm.dmNormal().SelectLoginUsers(Edt_sEmRece->currentText(), 0, -100, QString(), chosen, this);
    if (chosen.trimmed().isEmpty() || chosen == Edt_sEmRece->currentText()) return;
    QStringList ids;
    QStringList names;
    for (const QString& name : chosen.split(u',', Qt::SkipEmptyParts)) {
        const qint64 id = m_dm.dmNormal().UserIdByName(name.trimmed());
        if (id <= 0) continue;
        ids << QString::number(id);
        names << name.trimmed();
    }
    ReceiverIds = ids.join(u',');
    Edt_sEmRece->setEditText(names.join(u','));
}

void TFmEditMemoNote::ViewMoreNotes(int page) {
    if (session().id() <= 0 && !Cbb_sMemo->toPlainText().trimmed().isEmpty() &&
        !Cbb_sSortName->currentText().isEmpty())
        if (!saveSteps()) return;
    m_dm.OpenNoteList(page);
    accept();
}

void TFmEditMemoNote::done(int result) {
    if (!confirmClose()) return;
    if (AnimationPoint && closeStepMs > 0 && isVisible() && !testAttribute(Qt::WA_DontShowOnScreen)) {
        for (QPushButton* b : findChildren<QPushButton*>()) b->hide();
        glideTo(*AnimationPoint);
    }
    QDialog::done(result);
}

void TFmEditMemoNote::glideTo(QPoint target) {
    QRect g = geometry();
    setMinimumSize(0, 0);
    auto frame = [this, &g] {
        setGeometry(g);
        QEventLoop wait;
        QTimer::singleShot(closeStepMs, &wait, &QEventLoop::quit);
        wait.exec();
    };
    // Towards the point, a twentieth of the height and a twenty-fifth of the width left a step.
    for (int guard = 0; guard < 400 && g.topLeft() != target; ++guard) {
        const int dy = target.y() - g.top(), dx = target.x() - g.left();
        const int stepY = dy == 0 ? 0 : (qAbs(dy) / 20 > 0 ? dy / 20 : (dy > 0 ? 1 : -1));
        const int stepX = dx == 0 ? 0 : (qAbs(dx) / 25 > 0 ? dx / 25 : (dx > 0 ? 1 : -1));
        g.translate(stepX, stepY);
        frame();
    }
    while (g.width() > 5) {
        g.setSize(QSize(qMax(0, g.width() - 30), qMax(0, g.height() - 25)));
        frame();
    }
}
