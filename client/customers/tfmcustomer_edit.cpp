#include "tfmcustomer_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "attachments/attachmentlist.h"
#include "busycursor.h"
#include "companykinds.h"
#include "companymessages.h"
#include "contactkinds.h"
#include "customerkeys.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "gbk.h"
#include "lookup/categorycombo.h"
#include "query/clientbatch.h"
#include "query/queryfailure.h"
#include "wireerror.h"

namespace {

const CompanyKind& kindOf(int tableCode) {
    const CompanyKind* k = CompanyKinds::byCode(tableCode);
    return k ? *k : CompanyKinds::all().front();
}

constexpr int AuditRight = 4;
constexpr int ShortNameBytes = 12, EmailBytes = 50;
const QString Audited = QStringLiteral("已审核");
const QString NotAudited = QStringLiteral("未审核");
const QString Unnamed = QStringLiteral("未 命 名");
const QString NotFilled = QStringLiteral("未填写");
const QString SharedPool = QStringLiteral("团队共享");

// Whether the user stands in a comma-joined people list: alone, first, last or in the middle.
bool inPeopleList(const QString& list, const QString& user) {
    if (user.isEmpty()) return false;
    const QStringList members = list.split(u',');
    return members.contains(user);
}

}  // namespace

TFmCustomer_Edit::TFmCustomer_Edit(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, CompanyKinds::fields(),
                 {.table = kindOf(open.TableCode).table,
                  .prefix = kindOf(open.TableCode).prefix,
                  .writeFailed = &customers::msg::CompanyWriteFailed,
                  .loadFailed = &customers::msg::CompanyLoadFailed},
                 parent),
      m_kind(kindOf(open.TableCode)) {
    setWindowTitle(QStringLiteral("编辑单位信息"));
    Lbl_SaveHit->setText(QStringLiteral("保存单位成功"));
    makeWidgets();
    makeLayout();
    connectRules();
    connectContacts();
    connectCompanyTabs();
    connectCustomFields();
    connectLookups();
}

bool TFmCustomer_Edit::ownView() const {
    return CallerCode() == m_kind.ownView;
}

int TFmCustomer_Edit::contactEditedFlag() const {
    return SBtn_FindEditLmInfo->property("Tag").toInt();
}

qint64 TFmCustomer_Edit::mainContactId() const {
    return combo(u"sMainlm")->property("Tag").toLongLong();
}

QString TFmCustomer_Edit::text(QStringView column) const {
    QWidget* w = editor(column);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
    return QString();
}

void TFmCustomer_Edit::setText(QStringView column, const QString& value) {
    QWidget* w = editor(column);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(value);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            c->setEditText(value);
        else
            c->setCurrentIndex(c->findText(value));
    }
}

QComboBox* TFmCustomer_Edit::combo(QStringView column) const {
    return editor<QComboBox>(column);
}

void TFmCustomer_Edit::makeWidgets() {
    QWidget* p = Pnl_Print;
    Lbl_sName = FormWidgets::label("Lbl_sName", m_kind.nameLabel, p);
    Lbl_ID->hide();
    lbl_NextDays = FormWidgets::label("lbl_NextDays", "(0天后)", p);
    lbl_LastDays = FormWidgets::label("lbl_LastDays", "上次：天前", p);
    Lbl_bot_buslist = FormWidgets::label("Lbl_bot_buslist", "联系记录", p);

    Cbb_sDuty = FormWidgets::comboBox("Cbb_sDuty", p);
    Cbb_sDept = FormWidgets::comboBox("Cbb_sDept", p);
    for (QComboBox* c : {Cbb_sDuty, Cbb_sDept}) c->setEditable(true);
    Edt_sICQ = FormWidgets::lineEdit("Edt_sICQ", p);
    Edt_LM_sReserve2 = FormWidgets::lineEdit("Edt_LM_sReserve2", p);

    CHb_NextBus = FormWidgets::checkBox("CHb_NextBus", "下次回访日期：", p);
    ChB_AtuoSameInfo = FormWidgets::checkBox("ChB_AtuoSameInfo", "新增重复判断", p);
    ChB_AtuoSameInfo->setToolTip(QStringLiteral("新增录入时，判断是否有重复记录"));
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "保存后发消息给", p);
    Edt_RemdSenPro = FormWidgets::lineEdit("Edt_RemdSenPro", p);
    Edt_RemdSenPro->setToolTip(QStringLiteral("写用户名，多个人用逗号隔开"));

    SBtn_FindEditLmInfo = FormWidgets::button("SBtn_FindEditLmInfo", "编辑联系人", p);
    SBtn_FindEditLmInfo->setProperty("Tag", 0);
    Sbtn_AddLM = FormWidgets::button("Sbtn_AddLM", "增加联系人", p);
    Sbtn_ShareCust = FormWidgets::button("Sbtn_ShareCust", "共享此客户(客户池中可查看)", p);
    SBtn_sComInvo = FormWidgets::button("SBtn_sComInvo", "发票抬头同单位名称", p);
    Sbtn_sResponPeople = picker(u"sResponPeople");
    Sbtn_sWritePeople = picker(u"sWritePeople");
    Sbtn_Web = FormWidgets::button("Sbtn_Web", "网址", p);
    Sbtn_SendMail = FormWidgets::button("Sbtn_SendMail", "邮件", p);
    Sbtn_dBegDateNext = FormWidgets::button("Sbtn_dBegDateNext", "单独保存下次回访日期", p);
    // The web, mail and separate next-date commands come with the form's lookups and follow-up.
    for (QPushButton* b : {Sbtn_Web, Sbtn_SendMail, Sbtn_dBegDateNext}) b->hide();

    Sbtn_NewLm = FormWidgets::button("Sbtn_NewLm", "新增", p);
    Sbtn_EditLm = FormWidgets::button("Sbtn_EditLm", "编辑", p);
    Sbtn_DeletLm = FormWidgets::button("Sbtn_DeletLm", "删除", p);
    LV_LMList = new QTreeWidget(p);
    LV_LMList->setObjectName(QStringLiteral("LV_LMList"));
    LV_LMList->setRootIsDecorated(false);
    LV_LMList->setHeaderLabels({QStringLiteral("姓名"), QStringLiteral("性别"), QStringLiteral("部门"),
                                QStringLiteral("职务"), QStringLiteral("手机"), QStringLiteral("办公电话"),
                                QStringLiteral("传真"), QStringLiteral("QQ"), QStringLiteral("阿里旺旺"),
                                QStringLiteral("邮件")});

    // The audit mark is a pick list; the main contact starts as free text.
    auto* judge = combo(u"sJudge");
    judge->setEditable(false);
    judge->addItems({NotAudited, Audited});
    combo(u"sMainlm")->setProperty("Tag", -1);
    auto* money = qobject_cast<QLineEdit*>(editor(u"fmarkmoney"));
    money->setAlignment(Qt::AlignRight);

    FormWidgets::label("Lbl_fmarkmoneyUnit", "万", p);
    ui::box(*p, "Box_sComInvo", {"Edt_sComInvo", "SBtn_sComInvo"});
    ui::box(*p, "Box_fmarkmoney", {"Edt_fmarkmoney", "Lbl_fmarkmoneyUnit"});
    ui::box(*p, "Box_sMainlm", {"CBB_sMainlm", "SBtn_FindEditLmInfo", "Sbtn_AddLM"});
    ui::box(*p, "Box_NextDate", {"DTP_dBegDateNext", "lbl_NextDays", "Sbtn_dBegDateNext"});
    makeLookups();
}

void TFmCustomer_Edit::makeLayout() {
    resize(820, 640);
    // The widgets of the pages the company's lists fill (companyhistory.cpp, companycustomfields.cpp).
    makeCompanyTabs();
    makeCustomFields();
    auto* judge = new QLabel(QStringLiteral("审核"), Pnl_Print);
    judge->setObjectName(QStringLiteral("Lbl_sJudge"));
    attachments();

    setBody(ui::build(
        *this,
        ui::column({
            ui::tabs(
                "PgeCol_Customer",
                {
                    {"基础",
                     ui::column({
                         ui::grid({
                             {{.widget = "Edt_sName", .span = 3, .label = "Lbl_sName"},
                              {"企业简称", "Edt_sSimpleName"}},
                             {{"电话", "Box_sPhone"}, {"传真", "Edt_sFax"}, {"邮件", "Box_sEmail"}},
                             {{"主联系人", "Box_sMainlm", 3}, {"手机", "Box_sMobel"}},
                             {{"部门", "Box_Cbb_sDept"}, {"职务", "Box_Cbb_sDuty"}, {"QQ", "Edt_sICQ"}},
                             {{"旺旺", "Edt_LM_sReserve2"}, {"网址", "Box_sWeb"}, {"邮编", "Edt_sPostCode"}},
                             {{"地址", "Edt_sAddress", 3}, {"所在地区：", "Box_sArea"}},
                             {{"国家", "Box_sCountry"}, {"省份", "Cbb_sProvince"}, {"城市", "Cbb_sCity"}},
                             {{"行业", "Box_sZone"}, {"来源", "Box_sOringal"}, {"重要：", "Box_sImportant"}},
                             {{"业务员", "Box_sResponPeople"},
                              {" 客服", "Box_sWritePeople"},
                              {"录入", "Dtp_dDate"}},
                         }),
                         // The follow-up on a row of its own, the audit and the sharing below it: on
                         // one row the date and the long button had no room at the form's size.
                         ui::row(
                             {"CHb_NextBus", "Box_NextDate", "lbl_LastDays", "Pnl_followUp", ui::stretch()}),
                         ui::row({ui::stretch(), "Lbl_sJudge", "Cbb_sJudge", "Sbtn_ShareCust"}),
                         ui::stretch(),
                     }),
                     "TabSheet_Base"},
                    {"登记",
                     ui::column({
                         ui::grid({
                             {{"单位性质：", "Box_sAttribution"},
                              {"信誉：", "Box_sHonorStage"},
                              {"法人：", "Edt_sLawMan"}},
                             {{"开户银行：", "Box_sBankName"},
                              {"银行账号：", "Edt_sBankNo"},
                              {"税    号：", "Edt_sTaxNo"}},
                             {{"营业执照：", "Edt_sNoManagLic"},
                              {"注册资金：", "Box_fmarkmoney"},
                              {"人员规模：", "Edt_iemcount"}},
                             {{"注册地址：", "Edt_smarkadd", 3}, {"老总姓名：", "Edt_sceoname"}},
                             {{"主营：", "Box_smainwork"},
                              {"业内名气：", "Box_stradefame"},
                              {"拼音", "Edt_sSpelling"}},
                             {{"发票类型", "Edt_sTypeinvo"}, {"开票抬头：", "Box_sComInvo", 3}},
                         }),
                         ui::stretch(),
                     }),
                     "TabSheet_Register"},
                    {"自定义",
                     ui::column({
                         "Lbl_ZDYHint",
                         "Lbl_ZDYTitles",
                         ui::row({"Chb_Self1", "Chb_Self2", "Chb_Self3", "Chb_Self4", "Chb_Self5"}),
                         ui::row({"Chb_Self6", "Chb_Self7", "Chb_Self8", "Chb_Self9", "Chb_Self10"}),
                         "Lbl_ZDYWho",
                         ui::row({"CHB_AutoMsgRmd", ui::Layout("Edt_RemdSenPro").stretched(1),
                                  "SBtn_GetMsgLmLit"}),
                         ui::stretch(),
                     }),
                     "TabSheet_ZDY"},
                    {"联系人",
                     ui::column({
                         ui::row({"Sbtn_NewLm", "Sbtn_EditLm", "Sbtn_DeletLm", ui::stretch()}),
                         ui::Layout("LV_LMList").stretched(1),
                     }),
                     "TabSheet_LM"},
                },
                3),
            "Pnl_ByCustomSet",
            ui::row({"ChB_AtuoSameInfo", ui::stretch(), "Sbtn_addbuss2014"}),
            ui::tabs("Pctrl_Bottom",
                     {
                         {"备注", ui::column({"Mem_sMemo"}), "TabSheet_Memo"},
                         {"联系",
                          ui::column({
                              ui::row({"Lbl_bot_buslist", ui::stretch(), "Sbtn_AddBusin", "Sbtn_DelBusin",
                                       "Sbtn_Viewbuss2014"}),
                              ui::Layout("LV_Business").stretched(1),
                          }),
                          "TabSheet_Business"},
                         {"报价单", ui::column({"LV_BJD"}), "TabSheet_Quote"},
                         {"销售订单", ui::column({"LV_salebill"}), "TabSheet_SaleBill"},
                         {"附件", ui::column({"lvAttPanel"}), "TabSheet_Attach"},
                     },
                     2),
        })));
    PgeCol_Customer = findChild<QTabWidget*>(QStringLiteral("PgeCol_Customer"));
    Pctrl_Bottom = findChild<QTabWidget*>(QStringLiteral("Pctrl_Bottom"));
    PgeCol_Customer->setCornerWidget(Sbtn_Set);
    TabSheet_Base = findChild<QWidget*>(QStringLiteral("TabSheet_Base"));
    TabSheet_Register = findChild<QWidget*>(QStringLiteral("TabSheet_Register"));
    TabSheet_LM = findChild<QWidget*>(QStringLiteral("TabSheet_LM"));
    TabSheet_Memo = findChild<QWidget*>(QStringLiteral("TabSheet_Memo"));
    TabSheet_Attach = findChild<QWidget*>(QStringLiteral("TabSheet_Attach"));
    TabSheet_ZDY = findChild<QWidget*>(QStringLiteral("TabSheet_ZDY"));
    TabSheet_Business = findChild<QWidget*>(QStringLiteral("TabSheet_Business"));
    TabSheet_Quote = findChild<QWidget*>(QStringLiteral("TabSheet_Quote"));
    TabSheet_SaleBill = findChild<QWidget*>(QStringLiteral("TabSheet_SaleBill"));
}

void TFmCustomer_Edit::setTabVisible(QTabWidget* tabs, QWidget* page, bool visible) {
    tabs->setTabVisible(tabs->indexOf(page), visible);
}

void TFmCustomer_Edit::connectRules() {
    auto* name = qobject_cast<QLineEdit*>(editor(u"sName"));
    auto* shortName = qobject_cast<QLineEdit*>(editor(u"sSimpleName"));
    auto* spelling = qobject_cast<QLineEdit*>(editor(u"sSpelling"));
    auto* title = qobject_cast<QLineEdit*>(editor(u"sComInvo"));
    connect(name, &QLineEdit::textChanged, this, [title](const QString& t) { title->setText(t.trimmed()); });
    // The short name, its spelling and the invoice title follow a name the user typed; leaving the
    // name as it was (Tab through a stored company) keeps the short name the company has.
    connect(name, &QLineEdit::editingFinished, this, [this, name, shortName, spelling, title] {
        if (!name->isModified()) return;
        name->setModified(false);
        shortName->setText(gbk::leftBytes(name->text().trimmed(), ShortNameBytes));
        if (!shortName->text().isEmpty()) spelling->setText(PinyinInitials(shortName->text()));
        if (session().id() <= 0) title->setText(name->text().trimmed());
    });
    connect(shortName, &QLineEdit::editingFinished, this, [name, shortName, spelling] {
        if (!shortName->isModified()) return;
        shortName->setModified(false);
        const QString s = shortName->text().trimmed();
        if (gbk::byteLength(s) >= gbk::byteLength(name->text().trimmed())) name->setText(s);
        if (!s.isEmpty()) spelling->setText(PinyinInitials(s));
    });
    connect(shortName, &QLineEdit::textChanged, this, [this, shortName, spelling] {
        if (PgeCol_Customer->currentWidget() != TabSheet_Register) return;
        const QString s = shortName->text().trimmed();
        if (!s.isEmpty()) spelling->setText(PinyinInitials(s));
    });
    connect(SBtn_sComInvo, &QPushButton::clicked, this,
            [name, title] { title->setText(name->text().trimmed()); });
    for (const char16_t* zeroWhenLeft : {u"fmarkmoney", u"iemcount"}) {
        auto* e = editor<QLineEdit>(zeroWhenLeft);
        connect(e, &QLineEdit::editingFinished, this, [e] {
            if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
        });
    }
    auto* judge = combo(u"sJudge");
    connect(judge, &QComboBox::activated, this, [this, judge](int index) {
        if (index == m_judgeIndex) return;
        if (dm().HasRight(open().Rights, AuditRight, 0, this)) {
            m_judgeIndex = index;
            return;
        }
        judge->setCurrentIndex(m_judgeIndex);
    });
    for (const char16_t* column : {u"sResponPeople", u"sWritePeople"}) {
        auto* e = editor<QLineEdit>(column);
        connect(picker(column), &QPushButton::clicked, this, [this, e] {
            QString chosen;
            this->dm().dmNormal().SelectLoginUsers(e->text(), 3, -100, QString(), chosen, this);
            e->setText(chosen);
        });
        connect(e, &QLineEdit::textChanged, e, [e](const QString& t) { e->setToolTip(t); });
    }
    connect(Sbtn_ShareCust, &QPushButton::clicked, this, &TFmCustomer_Edit::ShareCompany);
    connect(PgeCol_Customer, &QTabWidget::currentChanged, this, [this] {
        SBtn_Save->setEnabled(true);
        Lbl_SaveHit->hide();
        if (PgeCol_Customer->currentWidget() == TabSheet_LM) {
            SBtn_Save->setEnabled(false);
            ui::BusyCursor busy;
            LoadContactList(session().id());
            if (LV_LMList->topLevelItemCount() == 0 && session().id() > 0 &&
                !text(u"sMainlm").trimmed().isEmpty() && InsertMainContact())
                LoadContactList(session().id());
        } else if (PgeCol_Customer->currentWidget() == TabSheet_Base && m_contactName != text(u"sMainlm")) {
            mainContactChosen();
        }
    });
}

void TFmCustomer_Edit::ShareCompany() {
    setText(u"sResponPeople", SharedPool);
}

void TFmCustomer_Edit::showEvent(QShowEvent* event) {
    if (!m_started) {
        m_started = true;
        setWindowTitle(QString::fromUtf8(m_kind.kindWord));
        Sbtn_ShareCust->setVisible(m_kind.shareable);
        setTabVisible(PgeCol_Customer, TabSheet_ZDY, false);
        CHB_AutoMsgRmd->setChecked(dm().ReadRegString(QLatin1StringView(customerkeys::CompanyAutoMessage)) ==
                                   u"1");
        ChB_AtuoSameInfo->setChecked(
            dm().ReadRegString(QLatin1StringView(customerkeys::DuplicateCheckOnNew)) == u"1");
        Edt_RemdSenPro->setText(dm().ReadRegString(QString::fromLatin1(m_kind.messageUsers)));
        connect(ChB_AtuoSameInfo, &QCheckBox::clicked, this, [this](bool on) {
            dm().WriteRegString(QLatin1StringView(customerkeys::DuplicateCheckOnNew),
                                on ? QStringLiteral("1") : QStringLiteral("0"));
        });
        QString ignored;
        for (const auto& [box, type] : {std::pair{Cbb_sDuty, 6053}, std::pair{Cbb_sDept, 6529}})
            dm().dmNormal().FillBaseInfoCombo(*box, m_kind.contactCode, type, 0, false, ignored);
        startCompanyTabs();
        startCustomFields();
        startLookups();
    }
    RecordForm::showEvent(event);
    setContactEdited(0);
    if (session().id() > 0)
        CHb_NextBus->setFocus();
    else
        editor(u"sName")->setFocus();
}

void TFmCustomer_Edit::afterNew() {
    Lbl_SaveHit->hide();
    for (QWidget* w : {static_cast<QWidget*>(Sbtn_AddLM), static_cast<QWidget*>(SBtn_FindEditLmInfo),
                       static_cast<QWidget*>(Sbtn_Web), static_cast<QWidget*>(Sbtn_SendMail),
                       static_cast<QWidget*>(Sbtn_dBegDateNext)})
        w->hide();
    setContactEdited(0);
    PgeCol_Customer->setCurrentIndex(0);
    Pctrl_Bottom->setCurrentIndex(0);
    for (QWidget* page : {TabSheet_Register, TabSheet_ZDY, TabSheet_LM})
        setTabVisible(PgeCol_Customer, page, false);
    for (QWidget* page : {TabSheet_Business, TabSheet_Quote, TabSheet_SaleBill})
        setTabVisible(Pctrl_Bottom, page, false);
    setTabVisible(Pctrl_Bottom, TabSheet_Attach, true);
    m_contactName = QStringLiteral("联系人姓名");
    m_storedCategory = Lbl_sSortNo->text();
    // The number is made when the company is first saved.
    Edt_sNo->clear();
    setText(u"fmarkmoney", QStringLiteral("0"));
    setText(u"iemcount", QStringLiteral("0"));
    m_judgeIndex = session().granted(AuditRight) ? 1 : 0;
    combo(u"sJudge")->setCurrentIndex(m_judgeIndex);
    setText(u"sResponPeople", dm().CurrentUserName);
    setText(u"sWritePeople", dm().CurrentUserName);
    CHb_NextBus->setChecked(false);
    lbl_NextDays->setText(QStringLiteral("(0天后)"));
    lbl_NextDays->hide();
    lbl_LastDays->setText(QStringLiteral("上次：天前"));
    lbl_LastDays->hide();
    if (AttachmentList* list = attachments()) list->lvAtt->clear();
    LV_LMList->clear();
    clearContactFields();
    setMainContactId(-1);
    auto* main = combo(u"sMainlm");
    main->clear();
    main->setEditable(true);
    main->setEditText(QString());
    for (QPushButton* b : {Sbtn_NewLm, Sbtn_EditLm, Sbtn_DeletLm}) b->setEnabled(false);
    ChB_AtuoSameInfo->show();
    setWindowTitle(QString::fromUtf8(m_kind.kindWord));
    companyTabsNew();
}

void TFmCustomer_Edit::clearContactFields() {
    for (QLineEdit* e : {Edt_sICQ, Edt_LM_sReserve2}) e->clear();
    for (QString* s : {&m_contactTel, &m_contactFax, &m_contactMail}) s->clear();
    setText(u"sReserve1", QString());
    Cbb_sDuty->setEditText(QString());
    Cbb_sDept->setEditText(QString());
}

void TFmCustomer_Edit::afterLoad() {
    ChB_AtuoSameInfo->hide();
    m_storedCategory = session().value(u"sSortNo").toString();
    const int judge = combo(u"sJudge")->findText(session().value(u"sJudge").toString());
    combo(u"sJudge")->setCurrentIndex(judge);
    m_judgeIndex = qMax(0, judge);
    const QDate next = session().value(u"dReserve1").toDate();
    {
        // The loaded date stays in its edit: the box's click rule is for the user's clicks.
        QSignalBlocker quiet(CHb_NextBus);
        CHb_NextBus->setChecked(next.isValid() && next >= dm().helpers().now().date());
    }
    showDayLabels();
    Edt_sNo->setText(session().value(u"sNo").toString());
    // The main contact and the names of all contacts.
    const QString main = session().value(u"sMainlm").toString();
    clearContactFields();
    setText(u"sReserve1", session().value(u"sReserve1").toString());
    setMainContactId(-1);
    if (!main.trimmed().isEmpty()) {
        ui::BusyCursor busy;
        LoadContactDetails(session().id(), true, main);
        m_contactName = main;
    }
    auto* names = combo(u"sMainlm");
    names->setEditable(true);
    names->setEditText(main);
    FillContactNames(session().id(), text(u"sName"));
    showStored();
    setContactEdited(0);
    companyTabsLoaded();
}

void TFmCustomer_Edit::showDayLabels() {
    const QDate today = dm().helpers().now().date();
    const QDate next = session().value(u"dReserve1").toDate();
    const qint64 ahead = next.isValid() ? today.daysTo(next) : 0;
    lbl_NextDays->setText(QStringLiteral("(%1天后)").arg(ahead));
    lbl_NextDays->setVisible(CHb_NextBus->isChecked());
    const QDate last = session().value(u"dReserve2").toDate();
    if (last.isValid() && last > QDate(1899, 12, 31)) {
        const qint64 ago = last.daysTo(today);
        lbl_LastDays->setText(ago == 0
                                  ? QStringLiteral("上次：%1 (今天已联系)").arg(last.toString(u"yyyy-MM-dd"))
                                  : QStringLiteral("上次：%1 (%2天前)")
                                        .arg(last.toString(u"yyyy-MM-dd"), QString::number(ago)));
    } else {
        lbl_LastDays->setText(QStringLiteral("从未联系过"));
    }
    lbl_LastDays->show();
}

// What a stored company shows, after loading or saving.
void TFmCustomer_Edit::showStored() {
    ChB_AtuoSameInfo->hide();
    Sbtn_AddLM->show();
    SBtn_FindEditLmInfo->setVisible(combo(u"sMainlm")->count() > 0);
    for (QPushButton* b : {Sbtn_NewLm, Sbtn_EditLm, Sbtn_DeletLm}) b->setEnabled(true);
    setTabVisible(PgeCol_Customer, TabSheet_Register, true);
    setTabVisible(PgeCol_Customer, TabSheet_LM, true);
    showHistoryPages();
}

bool TFmCustomer_Edit::beforeSave() {
    m_inserting = session().id() <= 0;
    m_insertsContact = m_updatesContact = false;
    m_unnamed.clear();
    return checkSave();
}

bool TFmCustomer_Edit::checkSave() {
    const QString& rights = open().Rights;
    if (combo(u"sJudge")->currentText() == Audited && !dm().HasRight(rights, AuditRight, 0, this))
        return false;
    if (!dm().HasRight(rights, m_inserting ? RecordSession::AddRight : RecordSession::EditRight, 0, this))
        return false;
    if (categoryEntry().trimmed().isEmpty()) {
        ui::Dialogs::show(this, customers::msg::CompanyNeedCategory);
        Cbb_sSortName->setFocus();
        return false;
    }
    if (text(u"sName").trimmed().isEmpty()) setText(u"sName", Unnamed);
    auto* main = combo(u"sMainlm");
    if (m_inserting && !text(u"sReserve1").trimmed().isEmpty() && main->currentText().trimmed().isEmpty()) {
        if (IsPersonName(text(u"sName"))) main->setEditText(text(u"sName").trimmed());
        if (main->currentText().trimmed().isEmpty()) {
            ui::Dialogs::show(this, customers::msg::CompanyNeedMainContact);
            main->setFocus();
            return false;
        }
    }
    if (contactEditedFlag() == 1 && main->currentText().trimmed().isEmpty()) main->setEditText(NotFilled);
    if (text(u"sResponPeople").trimmed().isEmpty() &&
        ui::Dialogs::ask(this, customers::msg::CompanyNoSalesperson, {text(u"sWritePeople")}))
        setText(u"sResponPeople", text(u"sWritePeople"));
    if (ownView() && !inPeopleList(text(u"sResponPeople").trimmed(), dm().CurrentUserName) &&
        !ui::Dialogs::ask(this, customers::msg::CompanyOtherSalesperson)) {
        Lbl_SaveHit->setText(QStringLiteral("放弃保存，请修改业务员"));
        Lbl_SaveHit->show();
        editor(u"sResponPeople")->setFocus();
        return false;
    }
    // A capital the key filter let through but that is no number: refused before an id is taken.
    const QString capital = text(u"fmarkmoney").trimmed();
    bool number = true;
    if (!capital.isEmpty()) capital.toDouble(&number);
    if (!number) {
        ui::Dialogs::show(this, customers::msg::CompanyCapitalNoNumber);
        PgeCol_Customer->setCurrentWidget(TabSheet_Register);
        editor(u"fmarkmoney")->setFocus();
        return false;
    }
    if (m_inserting && ChB_AtuoSameInfo->isChecked() && !duplicateCheck()) return false;
    auto* next = qobject_cast<QDateEdit*>(editor(u"dReserve1"));
    if (!CHb_NextBus->isChecked() && next->date() < dm().helpers().now().date())
        next->setDate(next->minimumDate());
    if (!text(u"sName").trimmed().isEmpty() && text(u"sComInvo").trimmed().isEmpty())
        setText(u"sComInvo", text(u"sName").trimmed());
    const QString mail = text(u"sEmail").trimmed();
    if (gbk::byteLength(mail) > EmailBytes) setText(u"sEmail", gbk::leftBytes(mail, EmailBytes));
    Lbl_SaveHit->setText(QStringLiteral("保存单位成功"));
    return true;
}

QString TFmCustomer_Edit::categoryEntry() const {
    return Cbb_sSortName->currentText();
}

bool TFmCustomer_Edit::beforeWrite() {
    // The unnamed are numbered by their new id, in the same batch.
    if (m_inserting && (text(u"sName").trimmed().isEmpty() || text(u"sName").trimmed() == Unnamed))
        m_unnamed = QStringLiteral("未命名No");
    const QString main = combo(u"sMainlm")->currentText().trimmed();
    if (contactEditedFlag() == 1) {
        if (m_contactId < 1)
            m_insertsContact = true;
        else
            m_updatesContact = true;
    } else if (m_inserting && !main.isEmpty()) {
        m_insertsContact = true;
    }
    if (m_updatesContact && !putContactIntoRow()) return false;
    if (!m_insertsContact) return true;
    // The contact's id and number are taken before the batch; the number is the id's, which the
    // counter gives out once, so no other window's contact can store it too.
    try {
        m_newContactId = dm().NextRecordId(m_kind.contactCode);
    } catch (const WireError& e) {
        const RecordOutcome failed = session().drawFailure(e);
        QueryFailure::showText(*failed.message, failed.args, this);
        return false;
    }
    if (m_newContactId < 0) {
        ui::Dialogs::show(this, customers::msg::CompanyWriteFailed);
        return false;
    }
    m_newContactNo =
        dm().MakeDocumentNo(QString::fromUtf8(m_kind.prefix), m_kind.contactCode, 0, m_newContactId);
    return true;
}

void TFmCustomer_Edit::extraStatements(ClientBatch& batch, qint64 id, bool inserting) {
    QString name = text(u"sName").trimmed();
    if (inserting && !m_unnamed.isEmpty()) {
        name = u"未命名No" + QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
        ClientParams& p =
            batch.add(QStringLiteral("UPDATE %1 SET sName=:asName WHERE iID=:aiID").arg(session().table()));
        p[u"asName"] = name;
        p[u"aiID"] = id;
        m_unnamed = name;
    }
    if (m_insertsContact) addInsertMainContact(batch, id, name);
    if (!inserting && !combo(u"sMainlm")->currentText().trimmed().isEmpty() &&
        session().value(u"sSortNo").toString() != m_storedCategory)
        addSyncContactCategory(batch, id);
}

void TFmCustomer_Edit::afterSave() {
    if (!m_unnamed.isEmpty()) {
        QSignalBlocker quiet(editor(u"sName"));
        setText(u"sName", m_unnamed);
        session().setValue(QStringLiteral("sName"), m_unnamed);
    }
    Lbl_SaveHit->setText(QStringLiteral("保存单位成功"));
    const QString main = combo(u"sMainlm")->currentText().trimmed();
    if (m_insertsContact) {
        setMainContactId(m_newContactId);
        loadContactRow(m_newContactId);
        putContactIntoCombo(main);
    } else if (m_updatesContact) {
        setMainContactId(m_contactId);
    }
    m_insertsContact = m_updatesContact = false;
    m_storedCategory = Lbl_sSortNo->text();
    setWindowTitle(u"编辑" + QString::fromUtf8(m_kind.kindWord));
    showStored();
    setContactEdited(0);
    if (CHB_AutoMsgRmd->isChecked() && !Edt_RemdSenPro->text().trimmed().isEmpty()) {
        const QDate entered = qobject_cast<QDateEdit*>(editor(u"dDate"))->date();
        const QString message = entered.toString(u"yyyy-MM-dd") + u' ' + dm().CurrentUserName +
                                (m_inserting ? QStringLiteral("[已新增]") : QStringLiteral("[已保存]")) +
                                QString::fromUtf8(m_kind.kindWord) + u'[' + text(u"sName").trimmed() + u']';
        dm().dmNormal().SendMessageToUsers(message, Edt_RemdSenPro->text().trimmed(), -1, -2);
    }
}

void TFmCustomer_Edit::loadSimilar(qint64 id) {
    ui::BusyCursor busy;
    Load(id);
    setContactEdited(0);
}

void TFmCustomer_Edit::setContactEdited(int flag) {
    SBtn_FindEditLmInfo->setProperty("Tag", flag);
}

void TFmCustomer_Edit::setMainContactId(qint64 id) {
    combo(u"sMainlm")->setProperty("Tag", id);
    m_contactId = id;
    // Another contact's row, or none: nothing of the one before is written for it.
    if (m_contactRow && m_contactRow->id() != id) m_contactRow->newRecord();
}

void TFmCustomer_Edit::putContactIntoCombo(const QString& name) {
    auto* main = combo(u"sMainlm");
    QSignalBlocker quiet(main);
    if (main->findText(name) < 0) main->addItem(name);
    main->setEditable(false);
    main->setCurrentIndex(main->findText(name));
    m_contactName = name;
    SBtn_FindEditLmInfo->setVisible(true);
}
