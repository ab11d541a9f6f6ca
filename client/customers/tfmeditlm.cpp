#include "tfmeditlm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "attachments/attachmentlist.h"
#include "busycursor.h"
#include "contactkinds.h"
#include "customermessages.h"
#include "desktopbrowser.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "query/clientbuild.h"
#include "wireerror.h"

namespace {

const QString AllCustomers = QStringLiteral("0001|所有客户");
constexpr int CompanyCodes[] = {6061, 6066, 7002};
constexpr int PhotoCommand = 101, DeleteQuietly = -4;
const QSize PhotoSize(120, 150);

const ContactKind& contactKindOf(int tableCode) {
    const ContactKind* k = ContactKinds::byTable(tableCode);
    return k ? *k : ContactKinds::all().front();
}

}  // namespace

TFmEditLm::TFmEditLm(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, contactKindOf(open.TableCode).fields,
                 {.table = contactKindOf(open.TableCode).table,
                  .prefix = "LM-",
                  .writeFailed = &customers::msg::ContactWriteFailed,
                  .loadFailed = &customers::msg::ContactLoadFailed},
                 parent),
      m_kind(contactKindOf(open.TableCode)) {
    setWindowTitle(QStringLiteral("联系人"));
    closeShrink = QSize(40, 25);
    for (int code : CompanyCodes) m_links.insert(code, open.linkedId(code));

    Sbtn_sCompany = FormWidgets::button("Sbtn_sCompany", "...", Pnl_Print);
    Sbtn_sBlood = FormWidgets::button("Sbtn_sBlood", "...", Pnl_Print);
    Sbtn_sDept = FormWidgets::button("Sbtn_sDept", "...", Pnl_Print);
    Sbtn_sDuty = FormWidgets::button("Sbtn_sDuty", "...", Pnl_Print);
    Sbtn_sUser = FormWidgets::button("Sbtn_sUser", "...", Pnl_Print);
    Sbtn_MySendMbMsg = FormWidgets::button("Sbtn_MySendMbMsg", "短信", Pnl_Print);
    Sbtn_MySendMbMsg->setToolTip(QStringLiteral("发送手机短信"));
    Lbl_11 = FormWidgets::label("Lbl_11", "电子邮件：", Pnl_Print);
    Lbl_11->setToolTip(QStringLiteral("点击发送邮件"));
    Lbl_11->setCursor(Qt::PointingHandCursor);
    Lbl_11->setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline;"));
    Lbl_11->installEventFilter(this);
    Img_male = FormWidgets::label("Img_male", "照片", Pnl_Print);
    Img_male->setToolTip(QStringLiteral("双击鼠标添加照片"));
    Img_male->setFixedSize(PhotoSize);
    Img_male->setAlignment(Qt::AlignCenter);
    Img_male->setFrameShape(QFrame::Box);
    Img_male->setStyleSheet(QStringLiteral("color: #a7a7a7;"));
    Img_male->installEventFilter(this);

    makeBoxes();

    auto* grid = ui::layoutForm(
        *Pnl_Print, {
                        {{"姓名：", "Edt_sName"}, {"性别：", "Cbb_sSex"}, {"手机：", "Box_sMobel"}},
                        {{"单位：", "Box_sCompany", 3}, {"业务员：", "Box_sUser"}},
                        {{"办公电话：", "Edt_sTel"}, {"分机：", "Edt_sPhone"}, {"传真：", "Edt_sFax"}},
                        {{"部门：", "Box_sDept"}, {"职务：", "Box_sDuty"}, {"血型：", "Box_sBlood"}},
                        {{"", "Edt_sMail"}, {"QQ：", "Edt_sICQ"}, {"阿里旺旺：", "Edt_sReserve2"}},
                        {{"住宅电话：", "Edt_sHome"}, {"生日：", "Dtp_dtBirth"}, {"纪念日：", "Dtp_dMedate"}},
                        {{"家庭地址：", "Edt_sAddr1", 3}, {"邮政编码：", "Edt_sCode"}},
                        {{"备注：", "Mem_sMemo", 5}},
                    });
    grid->addWidget(Lbl_11, 4, 0);
    grid->setRowStretch(7, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(grid, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(Img_male);
    side->addStretch();
    body->addLayout(side);
    setBody(body);

    // The photo is the contact's first attachment; the list itself stays out of sight.
    attachments()->hide();

    connect(Sbtn_sCompany, &QPushButton::clicked, this, [this] { PickParty(); });
    connect(Sbtn_MySendMbMsg, &QPushButton::clicked, this, &TFmEditLm::SendSms);
    const struct {
        QPushButton* button;
        const char16_t* column;
        int type;
    } lookups[] = {
        {Sbtn_sBlood, u"sBlood", 6528}, {Sbtn_sDept, u"sDept", 6529}, {Sbtn_sDuty, u"sDuty", 6053}};
    for (const auto& l : lookups) {
        auto* box = editor<QComboBox>(l.column);
        const int type = l.type;
        connect(l.button, &QPushButton::clicked, this, [this, box, type] {
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*box, TableCode(), type, 2, false, ignored);
        });
    }
    connect(Sbtn_sUser, &QPushButton::clicked, this, [this] {
        auto* edit = editor<QLineEdit>(u"sReserve1");
        QString chosen;
        this->dm().dmNormal().SelectLoginUsers(edit->text(), 0, -100, QString(), chosen, this);
        edit->setText(chosen);
    });
}

void TFmEditLm::makeBoxes() {
    // Editors with their buttons beside them, boxed before the layout places them by name.
    Sbtn_MySendMbMsg->setFixedWidth(40);
    ui::box(*Pnl_Print, "Box_sMobel", {"Edt_sMobel", "Sbtn_MySendMbMsg"});
    ui::box(*Pnl_Print, "Box_sCompany", {"Edt_sCompany", "Sbtn_sCompany"});
    ui::box(*Pnl_Print, "Box_sUser", {"Edt_sReserve1", "Sbtn_sUser"});
    ui::box(*Pnl_Print, "Box_sDept", {"Cbb_sDept", "Sbtn_sDept"});
    ui::box(*Pnl_Print, "Box_sDuty", {"Cbb_sDuty", "Sbtn_sDuty"});
    ui::box(*Pnl_Print, "Box_sBlood", {"Cbb_sBlood", "Sbtn_sBlood"});
    auto* sex = editor<QComboBox>(u"sSex");
    sex->setEditable(false);
    sex->addItems({QString(), QStringLiteral("女"), QStringLiteral("男")});
}

bool TFmEditLm::categoryLocked() const {
    return Cbb_sSortName->property("Tag").toInt() == 1;
}

void TFmEditLm::setOwnLink(qint64 id) {
    m_links.insert(m_kind.companyCode, id);
    setValue(QString::fromUtf8(m_kind.linkColumn), id);
}

void TFmEditLm::afterNew() {
    const bool byButton = m_started;
    m_started = true;
    Edt_sNo->setText(dm().MakeDocumentNo(QStringLiteral("LM"), TableCode(), 0, 0));
    editor<QLineEdit>(u"sReserve1")->setText(dm().CurrentUserName);
    if (byButton) {
        attachments()->lvAtt->clear();
        showPhoto(QString());
        if (!categoryLocked())
            for (int code : CompanyCodes) m_links.insert(code, -1);
    }
    const QString preset = open().DefaultCategory;
    const int at = preset.trimmed().isEmpty() ? -1 : Cbb_sSortName->findText(preset);
    if (at > 0) {
        Cbb_sSortName->setCurrentIndex(at);
        Lbl_sSortNo->setText(CategoryCombo::codeOf(preset));
    }
    if (categoryLocked()) {
        Sbtn_sSortName->setEnabled(false);
        if (Cbb_sSortName->currentText().isEmpty() && Cbb_sSortName->count() == 0) {
            Cbb_sSortName->addItem(preset.trimmed().isEmpty() ? AllCustomers : preset);
            Cbb_sSortName->setCurrentIndex(0);
            Lbl_sSortNo->setText(QStringLiteral("0001"));
        }
    }
    setOwnLink(m_links.value(m_kind.companyCode, -1));
    for (int code : CompanyCodes)
        if (m_links.value(code, -1) > 0) LoadLinkedRecord(m_links.value(code), code);
}

LinkedRecords TFmEditLm::linkedRecords() const {
    static constexpr LinkedField Company[] = {
        {u"sCompany", u"sName"}, {u"sTel", u"sPhone"}, {u"sFax", u"sFax"}};
    // The companies' tables as the contact kinds name them.
    static const QList<LinkedTable> Tables = [] {
        QList<LinkedTable> tables;
        for (const ContactKind& k : ContactKinds::all())
            tables << LinkedTable{k.companyCode, k.companyTable, Company};
        return tables;
    }();
    return {std::span<const LinkedTable>(Tables.constData(), size_t(Tables.size())),
            &customers::msg::ContactCompanyFailed};
}

void TFmEditLm::linkedRecordLoaded(int kind, const TClientQuery& row) {
    Q_UNUSED(kind);
    const QString code = row.field(u"sSortNo").asString();
    const QString name = row.field(u"sSortName").asString();
    // The contact takes its company's category, listed or not in the user's granted subtree.
    int at = Cbb_sSortName->findCategory(code, name);
    if (at < 0 && !code.isEmpty()) {
        Cbb_sSortName->addItem(code + u'|' + name);
        at = Cbb_sSortName->count() - 1;
    }
    Cbb_sSortName->setCurrentIndex(at);
    Lbl_sSortNo->setText(code);
}

void TFmEditLm::afterLoad() {
    const QString code = session().value(u"sSortNo").toString();
    if (Cbb_sSortName->count() == 0 && !code.isEmpty()) {
        Cbb_sSortName->addItem(code + u'|' + session().value(u"sSortName").toString());
        Cbb_sSortName->setCurrentIndex(0);
    }
    auto* sex = editor<QComboBox>(u"sSex");
    sex->setCurrentIndex(qMax(0, sex->findText(session().value(u"sSex").toString())));
    const QVariant link = session().value(QString::fromUtf8(m_kind.linkColumn));
    setOwnLink(link.isValid() ? link.toLongLong() : -1);
}

void TFmEditLm::ensureCategoryItem() {
    if (Cbb_sSortName->count() > 0) return;
    Cbb_sSortName->addItem(AllCustomers);
    Cbb_sSortName->setCurrentIndex(0);
    Lbl_sSortNo->setText(QStringLiteral("0001"));
}

bool TFmEditLm::beforeSave() {
    ensureCategoryItem();
    return true;
}

QString TFmEditLm::categoryText() const {
    const QString text = Cbb_sSortName->currentText();
    return text.trimmed().isEmpty() ? AllCustomers : text;
}

void TFmEditLm::showEvent(QShowEvent* event) {
    RecordForm::showEvent(event);
    if (m_photoShown) return;
    m_photoShown = true;
    if (session().id() > 0) showFirstAttachment();
}

void TFmEditLm::showFirstAttachment() {
    QTreeWidget* list = attachments()->lvAtt;
    if (list->topLevelItemCount() == 0) return;
    QTreeWidgetItem* first = list->topLevelItem(0);
    list->setCurrentItem(first);
    QString local;
    if (dm().dmNormal().DownloadModuleFile(first->text(1), first->text(0), false, true,
                                           first->data(0, Qt::UserRole).toLongLong(), TableCode(), local) &&
        !local.isEmpty())
        showPhoto(local);
}

void TFmEditLm::showPhoto(const QString& path) {
    m_photoPath = path;
    const QPixmap picture(path);
    if (path.isEmpty() || picture.isNull()) {
        Img_male->setPixmap(QPixmap());
        Img_male->setText(QStringLiteral("照片"));
        return;
    }
    Img_male->setPixmap(picture.scaled(PhotoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

PartyPick TFmEditLm::partyPick() const {
    return {.pick = {.table = m_kind.companyCode,
                     .columns = {{"sName", "单位名称", 218}, {"sNo", "编号", 140}},
                     .maxChoices = 1,
                     .caller = TableCode()},
            .kinds = {m_kind.companyCode},
            .into = {{0, u"sCompany"}},
            .otherKind = m_kind.otherCompany};
}

void TFmEditLm::partyPicked(const PartyChoice& choice) {
    // A picker closed without a choice leaves the company as it was; 清空 lets go of it.
    if (choice.cleared()) setOwnLink(-1);
    if (!choice) return;
    if (m_kind.companyCode == 6061) m_links.insert(6066, -1);
    if (m_kind.companyCode == 6066) m_links.insert(6061, -1);
    setOwnLink(choice.id);
}

void TFmEditLm::EditPhoto() {
    if (editor<QLineEdit>(u"sName")->text().trimmed().isEmpty()) {
        ui::Dialogs::show(this, customers::msg::ContactNeedName);
        return;
    }
    if (session().id() <= 0) {
        if (!dm().HasRight(open().Rights, RecordSession::AddRight, 0, this)) return;
        if (Cbb_sSortName->count() > 0 && Cbb_sSortName->currentText().isEmpty()) {
            ui::Dialogs::show(this, customers::msg::ContactNeedCategory);
            return;
        }
        ensureCategoryItem();
        if (!Save()) return;
    }
    if (!dm().HasRight(open().Rights, RecordSession::EditRight, 0, this)) return;
    AttachmentList& list = *attachments();
    QTreeWidgetItem* old = list.lvAtt->topLevelItemCount() > 0 ? list.lvAtt->topLevelItem(0) : nullptr;
    if (old) {
        if (!dm().HasRight(open().Rights, RecordSession::DeleteRight, 0, this)) return;
        if (!ui::Dialogs::askText(this, ClientBuild::ProductTitle(),
                                  QString::fromUtf8(customers::msg::ContactReplacePhoto.text),
                                  QString::fromUtf8(customers::msg::ContactReplacePhoto.id),
                                  customers::msg::ContactReplacePhoto.kind))
            return;
    }
    QString path;
    if (!list.AttachmentAction(PhotoCommand, &path)) return;
    if (old) {
        list.lvAtt->setCurrentItem(old);
        old->setSelected(true);
        list.AttachmentAction(DeleteQuietly);
    }
    if (!path.trimmed().isEmpty()) showPhoto(path);
}

void TFmEditLm::SendMail() {
    auto* mail = editor<QLineEdit>(u"sMail");
    const QString name = editor<QLineEdit>(u"sName")->text().trimmed();
    const QUrl url = ui::DesktopBrowser::mailto(mail->text(), name + QStringLiteral(",您好！"),
                                                QStringLiteral("致礼！\r") + dm().CurrentUserName);
    if (!url.isValid()) {
        ui::Dialogs::show(this, customers::msg::ContactNeedMail);
        mail->setFocus();
        return;
    }
    ui::BusyCursor busy;
    ui::DesktopBrowser::open(url);
}

void TFmEditLm::SendSms() {
    dm().ShowSendSms(editor<QLineEdit>(u"sMobel")->text().trimmed(), QString(), this);
}

bool TFmEditLm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Img_male && event->type() == QEvent::MouseButtonDblClick) {
        EditPhoto();
        return true;
    }
    if (watched == Lbl_11 && event->type() == QEvent::MouseButtonRelease) {
        SendMail();
        return true;
    }
    return RecordForm::eventFilter(watched, event);
}
