#include "tfmedithuman.h"
#include "pickers/commonpicks.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "attachments/attachmentlist.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "record/fieldkind.h"
#include "record/recordmessages.h"
#include "staffmessages.h"

namespace {

// Dates a personnel file may leave empty are stored as day 0, which the birthday and contract
// lists read as "none".
constexpr FieldSpec StaffFields[] = {
    {.column = "sName", .widget = "Edt_sName", .required = &office::msg::StaffNeedName},
    {.column = "sSex", .widget = "Cbb_sSex", .kind = FieldKind::Lookup, .picker = "Sbtn_sSex"},
    {.column = "sEducate", .widget = "Cbb_sEducate", .kind = FieldKind::Lookup, .picker = "Sbtn_sEducate"},
    {.column = "sNative", .widget = "Cbb_sNative", .kind = FieldKind::Lookup, .picker = "Sbtn_sNative"},
    {.column = "sEmplyType", .widget = "CBB_sEmplyType", .kind = FieldKind::Lookup, .picker = "SpeedButton1"},
    {.column = "sMarried", .widget = "Cbb_sMarried", .kind = FieldKind::Lookup, .picker = "Sbtn_sMarried"},
    {.column = "dBirthDay",
     .widget = "DTP_dBirthDay",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "sPost", .widget = "Cbb_sPost", .kind = FieldKind::Lookup, .picker = "Sbtn_sPost"},
    {.column = "sTitle", .widget = "Cbb_sTitle", .kind = FieldKind::Lookup, .picker = "Sbtn_sTitle"},
    {.column = "sOfficeRank",
     .widget = "Cbb_sOfficeRank",
     .kind = FieldKind::Lookup,
     .picker = "Sbtn_sOfficeRank"},
    {.column = "sTechTitle",
     .widget = "Cbb_sTechTitle",
     .kind = FieldKind::Lookup,
     .picker = "Sbtn_sTechTitle"},
    {.column = "sCollege", .widget = "Edt_sCollege"},
    {.column = "sProfession",
     .widget = "Cbb_sProfession",
     .kind = FieldKind::Lookup,
     .picker = "Sbtn_sProfession"},
    {.column = "sPhone", .widget = "Edt_sPhone"},
    {.column = "sInsuranceNo", .widget = "Edt_sInsuranceNo"},
    {.column = "sNation", .widget = "Cbb_sNation", .kind = FieldKind::Lookup, .picker = "Sbtn_sNation"},
    {.column = "sHuKouType",
     .widget = "Cbb_sHuKouType",
     .kind = FieldKind::Lookup,
     .picker = "Sbtn_sHuKouType"},
    {.column = "sHuKouStat", .widget = "Edt_sHuKouStat"},
    {.column = "sPolity", .widget = "Cbb_sPolity", .kind = FieldKind::Lookup, .picker = "Sbtn_sPolity"},
    {.column = "sLanguage", .widget = "Cbb_sLanguage", .kind = FieldKind::Lookup, .picker = "Sbtn_sLanguage"},
    {.column = "sForeignLangLevel",
     .widget = "Cbb_sForeignLangLevel",
     .kind = FieldKind::Lookup,
     .picker = "Sbtn_sForeignLangLevel"},
    {.column = "sComputerLevel",
     .widget = "Cbb_sComputerLevel",
     .kind = FieldKind::Lookup,
     .picker = "Sbtn_sComputerLevel"},
    {.column = "sSpecialSkill", .widget = "Edt_sSpecialSkill"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date, .zeroWhenEmpty = true},
    {.column = "sMemo", .widget = "Mem_sMemo", .kind = FieldKind::Memo, .asTyped = true},
    {.column = "dWorkTime",
     .widget = "DTP_dWorkTime",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "iWorkAge", .widget = "SEdt_iWorkAge", .kind = FieldKind::Integer},
    {.column = "dInTime",
     .widget = "DTP_dInTime",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "dOutTime",
     .widget = "DTP_dOutTime",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "iWorkAgeInCorp", .widget = "SEdt_iWorkAgeInCorp", .kind = FieldKind::Integer},
    {.column = "dSignTime",
     .widget = "DTP_dSignTime",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "dNoSignTime",
     .widget = "DTP_dNoSignTime",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "sSalaryRank",
     .widget = "Cbb_sSalaryRank",
     .kind = FieldKind::Lookup,
     .picker = "Sbtn_sSalaryRank"},
    {.column = "sEmail", .widget = "Edt_sEmail"},
    {.column = "sPostAddress", .widget = "Edt_sPostAddress"},
    {.column = "sPostCode", .widget = "Edt_sPostCode"},
    {.column = "sIDCard", .widget = "Edt_sIDCard"},
    {.column = "sBankCardName",
     .widget = "Cbb_sBankCardName",
     .kind = FieldKind::Lookup,
     .picker = "Sbtn_sBankCardName"},
    {.column = "sBankCardNo", .widget = "Edt_sBankCardNo"},
    {.column = "sResume", .widget = "Mem_sResume", .kind = FieldKind::Memo, .asTyped = true},
    {.column = "iFk6063", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    {.column = "sCompany", .widget = "Edt_sCompany", .picker = "SBtn_sCompany"},
    // The photo's columns are the save's own (the photo step).
    {.column = "sPhotoID"},
    {.column = "sPhotoName"},
    {.column = "sSelf1",
     .widget = "Cbb_sByOneself1",
     .kind = FieldKind::Lookup,
     .picker = "Sbtn_sByOneself1"},
    {.column = "sSelf2", .widget = "Cbb_sByOneself2", .kind = FieldKind::Lookup},
    {.column = "sSelf3", .widget = "Cbb_sByOneself3", .kind = FieldKind::Lookup},
    {.column = "sSelf4", .widget = "Cbb_sByOneself4", .kind = FieldKind::Lookup},
    {.column = "sSelf5", .widget = "Cbb_sByOneself5", .kind = FieldKind::Lookup},
    {.column = "sSelf6", .widget = "Cbb_sByOneself6", .kind = FieldKind::Lookup},
    {.column = "sSelf7", .widget = "Cbb_sByOneself7", .kind = FieldKind::Lookup},
    {.column = "sSelf8", .widget = "Cbb_sByOneself8", .kind = FieldKind::Lookup},
    {.column = "sSelf9", .widget = "Cbb_sByOneself9", .kind = FieldKind::Lookup},
    {.column = "sSelf10", .widget = "CBB_sByOneself10", .kind = FieldKind::Lookup},
    {.column = "dFirstSign",
     .widget = "DTP_dFirstSign",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "dprobation",
     .widget = "DTP_dprobation",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "dEmformal",
     .widget = "DTP_dEmformal",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "sHireForm", .widget = "CBB_sHireForm", .kind = FieldKind::Lookup, .picker = "SBtn_sHireForm"},
    {.column = "sworkpos", .widget = "CBB_sworkpos", .kind = FieldKind::Lookup, .picker = "SBtn_sworkpos"},
    {.column = "sworkposrank",
     .widget = "Cbb_sworkposrank",
     .kind = FieldKind::Lookup,
     .picker = "SBtn_sworkposrank"},
    {.column = "dworkpos",
     .widget = "DTP_dworkpos",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "fworkpos", .widget = "Edt_fworkpos", .kind = FieldKind::Money},
    {.column = "dBirthdayYL",
     .widget = "DTP_dBirthdayYL",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "iage", .widget = "Edt_iage", .kind = FieldKind::Integer},
};

// The option lists by their type numbers in TllMyBaseInfo (types, not module codes). The ten custom
// fields share one list; only the first has a "..." button.
struct StaffOptionList {
    const char16_t* column;
    int type;
};
constexpr StaffOptionList StaffOptionLists[] = {
    {u"sSex", 6065},           {u"sEducate", 6048},     {u"sNative", 6049},
    {u"sEmplyType", 6050},     {u"sMarried", 6051},     {u"sPost", 6052},
    {u"sTitle", 6053},         {u"sOfficeRank", 6054},  {u"sTechTitle", 6055},
    {u"sProfession", 6056},    {u"sNation", 6057},      {u"sHuKouType", 6058},
    {u"sPolity", 6059},        {u"sLanguage", 6060},    {u"sForeignLangLevel", 6061},
    {u"sComputerLevel", 6062}, {u"sSalaryRank", 6063},  {u"sBankCardName", 6064},
    {u"sworkpos", 6664},       {u"sworkposrank", 6665}, {u"sHireForm", 6666},
    {u"sSelf1", 6673},         {u"sSelf2", 6673},       {u"sSelf3", 6673},
    {u"sSelf4", 6673},         {u"sSelf5", 6673},       {u"sSelf6", 6673},
    {u"sSelf7", 6673},         {u"sSelf8", 6673},       {u"sSelf9", 6673},
    {u"sSelf10", 6673},
};

const QSize PhotoSize(105, 121);

}  // namespace

TFmEditHuMan::TFmEditHuMan(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, StaffFields, {.table = "tlhumaninfo", .prefix = "RY-"}, parent) {
    setWindowTitle(QStringLiteral("编辑人员档案"));
    Lbl_Category->setText(QStringLiteral("部门"));
    Sbtn_sSortName->setToolTip(QStringLiteral("选择人员部门"));

    for (int i = 1; i <= 10; ++i) {
        const QByteArray name = "Lbl_sSelf" + QByteArray::number(i);
        const QByteArray caption = "自定义" + QByteArray::number(i);
        FormWidgets::label(name.constData(), caption.constData(), Pnl_Print);
    }
    BBtn_SelfField = FormWidgets::button("BBtn_SelfField", "修改自定义信息", Pnl_Print);

    Pnl_EmPhoto = new QWidget(Pnl_Print);
    Pnl_EmPhoto->setObjectName(QStringLiteral("Pnl_EmPhoto"));
    imgPhoto = new QLabel(Pnl_EmPhoto);
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    imgPhoto->setFixedSize(PhotoSize);
    imgPhoto->setToolTip(QStringLiteral("双击选择照片\n建议hxw:123X96像素\nJPG格式"));
    imgPhoto->setCursor(Qt::PointingHandCursor);
    imgPhoto->installEventFilter(this);
    Sbtn_AddEmPhoto = FormWidgets::button("Sbtn_AddEmPhoto", "添加", Pnl_EmPhoto);
    Sbtn_AddEmPhoto->setToolTip(QStringLiteral("添加照片"));
    Sbtn_DelEmPhoto = FormWidgets::button("Sbtn_DelEmPhoto", "清除", Pnl_EmPhoto);
    Sbtn_DelEmPhoto->setToolTip(QStringLiteral("清除照片"));
    btnViewTrue = FormWidgets::button("btnViewTrue", "原图", Pnl_EmPhoto);
    btnViewTrue->setToolTip(QStringLiteral("按真实大小查看照片"));
    btnViewTrue->setEnabled(false);
    auto* photoButtons = new QHBoxLayout;
    photoButtons->setSpacing(2);
    for (QPushButton* b : {Sbtn_AddEmPhoto, Sbtn_DelEmPhoto, btnViewTrue}) photoButtons->addWidget(b);
    auto* photoColumn = new QVBoxLayout(Pnl_EmPhoto);
    photoColumn->setContentsMargins(0, 0, 0, 0);
    photoColumn->addWidget(imgPhoto, 0, Qt::AlignHCenter);
    photoColumn->addLayout(photoButtons);
    photoColumn->addStretch();

    setBody(ui::build(
        *Pnl_Print,
        ui::column({ui::tabs(
            "PC_Main",
            {{"基本信息",
              ui::row(
                  {ui::grid({
                       {{"姓名：", "Edt_sName"}, {"性别：", "Box_sSex"}, {"出生日期：", "DTP_dBirthDay"}},
                       {{"民族：", "Box_sNation"}, {"籍贯：", "Box_sNative"}, {"婚姻状况：", "Box_sMarried"}},
                       {{"学历：", "Box_sEducate"},
                        {"毕业院校：", "Edt_sCollege"},
                        {"专业：", "Box_sProfession"}},
                       {{"人员类型：", "Box_sEmplyType"},
                        {"在职状况：", "Box_sPost"},
                        {"职务：", "Box_sTitle"}},
                       {{"行政级别：", "Box_sOfficeRank"},
                        {"职称：", "Box_sTechTitle"},
                        {"政治面貌：", "Box_sPolity"}},
                       {{"电话：", "Edt_sPhone"},
                        {"身份证号：", "Edt_sIDCard"},
                        {"社保号：", "Edt_sInsuranceNo"}},
                       {{"户口类型：", "Box_sHuKouType"}, {"户口地址：", "Edt_sHuKouStat", 3}},
                       {{"外语语种：", "Box_sLanguage"},
                        {"外语水平：", "Box_sForeignLangLevel"},
                        {"计算机：", "Box_sComputerLevel"}},
                       {{"单位：", "Box_sCompany", 3}, {"编辑日期：", "DTP_dDate"}},
                       {{"爱好特长：", "Edt_sSpecialSkill", 5}},
                       {{"备注：", "Mem_sMemo", 5}},
                   }),
                   ui::column({"Pnl_EmPhoto", ui::stretch()})}),
              "TabSheet1"},
             {"补充信息",
              ui::column(
                  {ui::grid({
                       {{"何时工作：", "DTP_dWorkTime"}, {"工龄：", "SEdt_iWorkAge"}, {"年龄：", "Edt_iage"}},
                       {{"入单位时间：", "DTP_dInTime"},
                        {"本单位工龄：", "SEdt_iWorkAgeInCorp"},
                        {"离职时间：", "DTP_dOutTime"}},
                       {{"首次合同：", "DTP_dFirstSign"},
                        {"签合同时间：", "DTP_dSignTime"},
                        {"合同终止时间：", "DTP_dNoSignTime"}},
                       {{"试用开始：", "DTP_dprobation"},
                        {"转正日期：", "DTP_dEmformal"},
                        {"佣工形式：", "Box_sHireForm"}},
                       {{"岗位：", "Box_sworkpos"},
                        {"技能等级：", "Box_sworkposrank"},
                        {"技能鉴定时间：", "DTP_dworkpos"}},
                       {{"岗位技能分数：", "Edt_fworkpos"},
                        {"工资等级：", "Box_sSalaryRank"},
                        {"阴历生日：", "DTP_dBirthdayYL"}},
                       {{"银行卡名：", "Box_sBankCardName"},
                        {"卡号：", "Edt_sBankCardNo"},
                        {"电子邮件：", "Edt_sEmail"}},
                       {{"通讯地址：", "Edt_sPostAddress", 3}, {"邮政编码：", "Edt_sPostCode"}},
                       {{"", "Box_sSelf1", 1, "Lbl_sSelf1"},
                        {"", "Cbb_sByOneself2", 1, "Lbl_sSelf2"},
                        {"", "Cbb_sByOneself3", 1, "Lbl_sSelf3"}},
                       {{"", "Cbb_sByOneself4", 1, "Lbl_sSelf4"},
                        {"", "Cbb_sByOneself5", 1, "Lbl_sSelf5"},
                        {"", "Cbb_sByOneself6", 1, "Lbl_sSelf6"}},
                       {{"", "Cbb_sByOneself7", 1, "Lbl_sSelf7"},
                        {"", "Cbb_sByOneself8", 1, "Lbl_sSelf8"},
                        {"", "Cbb_sByOneself9", 1, "Lbl_sSelf9"}},
                       {{"", "CBB_sByOneself10", 1, "Lbl_sSelf10"}, {"", "BBtn_SelfField"}},
                       {{"个人简历：", "Mem_sResume", 5}},
                   }),
                   ui::stretch()}),
              "TabSheet2"}},
            1)})));
    PC_Main = Pnl_Print->findChild<QTabWidget*>(QStringLiteral("PC_Main"));
    TabSheet1 = Pnl_Print->findChild<QWidget*>(QStringLiteral("TabSheet1"));
    TabSheet2 = Pnl_Print->findChild<QWidget*>(QStringLiteral("TabSheet2"));

    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) root->insertWidget(2, attachments());
    Sbtn_InBaInfo = FormWidgets::button("Sbtn_InBaInfo", "载入可选信息", this);
    Sbtn_InBaInfo->setToolTip(QStringLiteral("载入可选信息"));
    Sbtn_InBaInfo->setProperty("Tag", 0);
    addFootButton(Sbtn_InBaInfo);
    Sbtn_Print->setToolTip(QStringLiteral("打印当前人员档案"));

    editor<QLineEdit>(u"sCompany")->setReadOnly(true);
    for (const StaffOptionList& list : StaffOptionLists) {
        const QString column = QString::fromUtf16(list.column);
        const int type = list.type;
        if (QPushButton* button = picker(column))
            connect(button, &QPushButton::clicked, this,
                    [this, column, type] { refillOptionList(column, type); });
    }
    connect(Sbtn_InBaInfo, &QPushButton::clicked, this, &TFmEditHuMan::LoadOptionLists);
    connect(picker(u"sCompany"), &QPushButton::clicked, this, [this] { PickParty(); });
    connect(Sbtn_AddEmPhoto, &QPushButton::clicked, this, &TFmEditHuMan::AddPhoto);
    connect(Sbtn_DelEmPhoto, &QPushButton::clicked, this, &TFmEditHuMan::ClearPhoto);
    connect(btnViewTrue, &QPushButton::clicked, this, &TFmEditHuMan::ViewPhoto);
    connect(BBtn_SelfField, &QPushButton::clicked, this,
            [this] { this->dm().EditCustomFieldCaptions(Module, *this, 10); });
    connect(PC_Main, &QTabWidget::currentChanged, this, [this](int page) {
        if (PC_Main->widget(page) == TabSheet2) this->dm().ApplyCustomFieldCaptions(Module, *this, 1);
    });

    // Printing a personnel file is no more than the right to it.
    disconnect(Sbtn_Print, &QPushButton::clicked, this, &RecordForm::Print);
    connect(Sbtn_Print, &QPushButton::clicked, this,
            [this] { this->dm().HasRight(this->open().Rights, RecordSession::PrintRight, 0, this); });

    AttachmentList* list = attachments();
    list->allowCommand = [this, rightsGate = list->allowCommand](int command) {
        if ((command == 1 || command == 101) && session().id() <= 0 && !m_doubleClickAdd) {
            ui::Dialogs::show(this, office::msg::StaffAttachNeedsSave);
            return false;
        }
        return rightsGate(command);
    };
    list->lvAtt->viewport()->installEventFilter(this);

    picDlg = [this](const QString& startFolder) {
        return QFileDialog::getOpenFileName(this, QString(), startFolder,
                                            QStringLiteral("*.jpg;jpeg (*.jpg *.jpeg)"));
    };
    runPhotoView = [](QDialog& view) { view.exec(); };
    showEmptyFrame();
}

QString TFmEditHuMan::text(QStringView column) const {
    QWidget* w = editor(column);
    if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText().trimmed();
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text().trimmed();
    return value(column).toString().trimmed();
}

void TFmEditHuMan::showEvent(QShowEvent* event) {
    const bool first = !m_shownOnce;
    m_shownOnce = true;
    RecordForm::showEvent(event);
    if (first) PC_Main->setCurrentWidget(TabSheet1);
}

bool TFmEditHuMan::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgPhoto && event->type() == QEvent::MouseButtonDblClick) {
        choosePhoto(true);
        return true;
    }
    // The list's double click on empty space adds a file; a file not saved yet says so in the
    // base's words there, and in its own from the menu and the button.
    if (watched == attachments()->lvAtt->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        m_doubleClickAdd = true;
        const bool handled = RecordForm::eventFilter(watched, event);
        m_doubleClickAdd = false;
        return handled;
    }
    return RecordForm::eventFilter(watched, event);
}

void TFmEditHuMan::fillOptionLists() {
    QString ignored;
    for (const StaffOptionList& list : StaffOptionLists) {
        auto* box = editor<QComboBox>(QStringView(list.column));
        if (!box) continue;
        const QString typed = box->currentText();
        dm().dmNormal().FillBaseInfoCombo(*box, Module, list.type, 0, true, ignored);
        // Appending to an empty box would select the first option: the text stays as it was.
        box->setEditText(typed);
    }
    Sbtn_InBaInfo->setProperty("Tag", 1);
}

void TFmEditHuMan::LoadOptionLists() {
    fillOptionLists();
}

void TFmEditHuMan::refillOptionList(const QString& column, int type) {
    auto* box = editor<QComboBox>(column);
    const QString typed = box->currentText();
    QString ignored;
    dm().dmNormal().FillBaseInfoCombo(*box, Module, type, 2, false, ignored);
    if (box->currentText().isEmpty()) box->setEditText(typed);
}

PartyPick TFmEditHuMan::partyPick() const {
    return {.pick = picks::ownCompany("单位名称", "单位编号", Module)};
}

void TFmEditHuMan::partyPicked(const PartyChoice& choice) {
    // A picker closed without a choice leaves the company as it was.
    if (choice.cancelled()) return;
    // The chosen row's name as it stands: a name holding "," keeps it.
    const QString name = choice ? choice.columns.value(0) : QString();
    setValue(u"sCompany", name);
    setValue(u"iFk6063", !name.isEmpty() ? choice.id : qint64(-1));
    editor(u"sCompany")->setProperty("Tag", value(u"iFk6063"));
}
void TFmEditHuMan::beforeNew() {
    m_keptCompany = text(u"sCompany");
    const QVariant id = session().value(u"iFk6063");
    m_keptCompanyId = id.isValid() ? id.toLongLong() : -1;
}

void TFmEditHuMan::afterNew() {
    // A new file starts in the company of the one shown before it.
    setValue(u"sCompany", m_keptCompany);
    setValue(u"iFk6063", m_keptCompanyId);
    editor(u"sCompany")->setProperty("Tag", m_keptCompanyId);
    m_pendingPhoto.clear();
    m_photoChosen = false;
    m_storedPhotoId.clear();
    m_storedPhotoName.clear();
    m_shownPhotoFile.clear();
    showEmptyFrame();
    if (Sbtn_InBaInfo->property("Tag").toInt() == 0) fillOptionLists();
    PC_Main->setCurrentWidget(TabSheet1);
}

void TFmEditHuMan::afterLoad() {
    editor(u"sCompany")->setProperty("Tag", value(u"iFk6063"));
    m_storedPhotoId = value(u"sPhotoID").toString().trimmed();
    m_storedPhotoName = value(u"sPhotoName").toString().trimmed();
    m_pendingPhoto = m_storedPhotoName;
    m_photoChosen = false;
    showStoredPhoto();
}

bool TFmEditHuMan::beforeSave() {
    const bool inserting = session().id() <= 0;
    // Without the right the base refuses, before anything is asked.
    if (!session().granted(inserting ? RecordSession::AddRight : RecordSession::EditRight)) return true;
    for (const char16_t* column : {u"fworkpos", u"iage"})
        if (text(column).isEmpty()) editor<QLineEdit>(QStringView(column))->setText(QStringLiteral("0"));
    if (categoryText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, office::msg::StaffNeedDepartment);
        return false;
    }
    if (text(u"sName").isEmpty()) {
        ui::Dialogs::show(this, office::msg::StaffNeedName);
        editor(u"sName")->setFocus();
        return false;
    }
    // Checked before an id is taken: the binding would read such text as 0.
    if (const QString age = text(u"iage"); !FieldKinds::isValidText(age, FieldKind::Integer)) {
        ui::Dialogs::show(this, office::msg::StaffBadAge, {age});
        editor(u"iage")->setFocus();
        return false;
    }
    if (const QString score = text(u"fworkpos");
        score == u"-" || !FieldKinds::isValidText(score, FieldKind::Money)) {
        ui::Dialogs::show(this, office::msg::StaffBadScore, {score});
        editor(u"fworkpos")->setFocus();
        return false;
    }
    if (text(u"sCompany").isEmpty() && ui::Dialogs::ask(this, office::msg::StaffAskCompany)) PickParty();
    return true;
}

bool TFmEditHuMan::beforeWrite() {
    m_uploadedId.clear();
    m_replacedId.clear();
    const bool stored = session().id() > 0;
    // A save the base refuses for want of the right moves no file.
    if (!session().granted(stored ? RecordSession::EditRight : RecordSession::AddRight)) return true;
    QString id = m_storedPhotoId, name = m_storedPhotoName;
    if (m_pendingPhoto.isEmpty()) {
        // Cleared: the stored file goes once the record no longer names it.
        m_replacedId = m_storedPhotoId;
        id.clear();
        name.clear();
    } else if (m_photoChosen && !(stored && choseStoredCopy())) {
        // A picture the user chose is stored whatever its name: another file of the stored one's
        // name is another picture.
        QString uploaded;
        // A failed upload has said why; the record keeps the photo it had and the rest is saved.
        if (dm().dmNormal().UploadFile(m_pendingPhoto, uploaded) && !uploaded.isEmpty()) {
            m_uploadedId = uploaded;
            m_replacedId = m_storedPhotoId;
            id = uploaded;
            name = QFileInfo(m_pendingPhoto).fileName();
        }
    }
    session().setValue(QStringLiteral("sPhotoID"), id);
    session().setValue(QStringLiteral("sPhotoName"), name);
    return true;
}

void TFmEditHuMan::afterSave() {
    if (!m_replacedId.isEmpty()) dm().dmNormal().DeleteUploadedFile(m_replacedId);
    // Stored now, or the stored photo itself; a failed upload leaves the choice for the next save.
    if (!m_uploadedId.isEmpty() || choseStoredCopy()) m_photoChosen = false;
    // The copy the form read is no longer the stored photo's.
    if (!m_uploadedId.isEmpty()) m_shownPhotoFile.clear();
    m_storedPhotoId = session().value(u"sPhotoID").toString();
    m_storedPhotoName = session().value(u"sPhotoName").toString();
    m_uploadedId.clear();
    m_replacedId.clear();
}

void TFmEditHuMan::afterFailedSave() {
    // Nothing names the new upload: it goes, and the stored photo stays as it was.
    if (!m_uploadedId.isEmpty()) dm().dmNormal().DeleteUploadedFile(m_uploadedId);
    m_uploadedId.clear();
    m_replacedId.clear();
}

void TFmEditHuMan::showPicture(const QPixmap& picture) {
    m_photo = picture;
    imgPhoto->setPixmap(picture.scaled(PhotoSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    btnViewTrue->setEnabled(!picture.isNull());
}

void TFmEditHuMan::showEmptyFrame() {
    QPixmap frame(PhotoSize);
    frame.fill(Qt::white);
    QPainter p(&frame);
    p.setPen(Qt::gray);
    p.drawRect(frame.rect().adjusted(0, 0, -1, -1));
    p.setFont(font());
    p.setPen(Qt::black);
    const QFontMetrics metrics(font());
    p.drawText(QRect(0, 30, frame.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("照片"));
    p.end();
    m_photo = QPixmap();
    imgPhoto->setPixmap(frame);
    btnViewTrue->setEnabled(false);
}

void TFmEditHuMan::showStoredPhoto() {
    m_shownPhotoFile.clear();
    if (m_storedPhotoId.isEmpty()) {
        showEmptyFrame();
        return;
    }
    // Into a fresh private folder of its own, under the stored name's base name only.
    QString local;
    QPixmap picture;
    if (!dm().dmNormal().DownloadFile(m_storedPhotoId, m_storedPhotoName, false, false, local) ||
        !picture.load(local)) {
        showEmptyFrame();
        ui::Dialogs::show(this, office::msg::StaffPhotoUnreadable);
        return;
    }
    m_shownPhotoFile = local;
    showPicture(picture);
}

void TFmEditHuMan::choosePhoto(bool fromImage) {
    if (fromImage && m_picFolder.isEmpty()) m_picFolder = dm().dmNormal().AppDir + QStringLiteral("/Photo/");
    const QString chosen = picDlg ? picDlg(m_picFolder) : QString();
    if (chosen.isEmpty()) return;
    QPixmap picture;
    if (!picture.load(chosen)) {
        ui::Dialogs::show(this, office::msg::StaffPhotoUnreadable);
        return;
    }
    // The double click marks the picture for the save as 添加照片 does: a picture shown is the one
    // saved.
    m_pendingPhoto = chosen;
    m_photoChosen = true;
    showPicture(picture);
}

bool TFmEditHuMan::choseStoredCopy() const {
    return !m_shownPhotoFile.isEmpty() && !m_pendingPhoto.isEmpty() &&
           QFileInfo(m_pendingPhoto).canonicalFilePath() == QFileInfo(m_shownPhotoFile).canonicalFilePath();
}

void TFmEditHuMan::AddPhoto() {
    choosePhoto(false);
}

void TFmEditHuMan::ClearPhoto() {
    m_pendingPhoto.clear();
    m_photoChosen = false;
    showEmptyFrame();
}

void TFmEditHuMan::ViewPhoto() {
    if (m_photo.isNull()) return;
    QDialog view(this);
    view.setObjectName(QStringLiteral("FmViewPhoto"));
    view.setWindowTitle(QStringLiteral("查看照片全貌"));
    auto* whole = new QLabel(&view);
    whole->setObjectName(QStringLiteral("imgPhotoWhole"));
    whole->setPixmap(m_photo);
    auto* layout = new QVBoxLayout(&view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(whole);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    view.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        view.move(screen->availableGeometry().center() - view.rect().center());
    if (runPhotoView) runPhotoView(view);
}
