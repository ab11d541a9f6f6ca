#include "tfmeditannounce.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "announcerules.h"
#include "attachments/attachmentlist.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "lookup/lookuplists.h"
#include "officemessages.h"
#include "record/printpanellayout.h"

namespace {

const QString Pinned = QStringLiteral("置顶");
const QString Ordinary = QStringLiteral("一般");

constexpr FieldSpec AnnounceFields[] = {
    {.column = "sPri",
     .widget = "Cbb_sPri",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "一般",
     .lookupType = -3003},
    // The fixed list -3002 and "置顶": the form gives the box its items.
    {.column = "sImport",
     .widget = "Cbb_sImport",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "一般"},
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "公告中",
     .lookupType = 6555,
     .picker = "Sbtn_shabitus"},
    {.column = "stitle",
     .widget = "Cbb_stitle",
     .kind = FieldKind::Lookup,
     .lookupType = 6554,
     .picker = "Sbtn_stitle"},
    // Department names only.
    {.column = "sDeptann",
     .widget = "Edt_sDeptann",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3},
    // The allowed users, filled by the form.
    {.column = "sEmAnn", .widget = "Edt_sEmAnn", .kind = FieldKind::Lookup},
    {.column = "dDate", .widget = "Dtp_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Mem_sMemo", .kind = FieldKind::Memo},
};

}  // namespace

TFmEditannounce::TFmEditannounce(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, AnnounceFields, {.table = "tlannounce", .documentNumbers = false, .prefix = "GG"},
                 parent) {
    setWindowTitle(QStringLiteral("编辑公告"));
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "自动发消息", this);
    CHB_AutoMsgRmd->setChecked(true);
    Chb_Top = FormWidgets::checkBox("Chb_Top", "置顶显示", Pnl_Print);
    LV_Print = FormWidgets::reportList("LV_Print", QStringList{QStringLiteral("公告内容")}, {600}, Pnl_Print);
    LV_Print->setWordWrap(true);
    LV_Print->setRootIsDecorated(false);
    LV_Print->header()->setStretchLastSection(true);
    // Paper only: it never scrolls.
    LV_Print->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LV_Print->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LV_Print->hide();

    auto* importance = editor<QComboBox>(u"sImport");
    importance->addItems(LookupLists::fixedList(-3002));
    importance->addItem(Pinned);

    auto* grid = ui::layoutForm(*Pnl_Print, {
                                                {{"紧急度：", "Cbb_sPri"}, {"重要度：", "Cbb_sImport"}},
                                                {{"状态：", "Box_shabitus"}, {"日期：", "Dtp_dDate"}},
                                                {{"公告标题：", "Box_stitle", 3}},
                                                {{"发布部门：", "Edt_sDeptann"}, {"发布人：", "Edt_sEmAnn"}},
                                                {{"公告内容：", "Mem_sMemo", 3}},
                                                {{"", "Chb_Top"}},
                                            });
    // The printed text stands where the editor of the text is.
    grid->addWidget(LV_Print, 4, 1, 1, 3);
    grid->setRowStretch(4, 1);
    setBody(grid);

    // The attachments sit under the printed panel, so they are not printed.
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) {
        root->insertWidget(2, attachments());
        root->insertWidget(3, CHB_AutoMsgRmd);
    }

    PMN_Print = new QMenu(this);
    PMN_Print->setObjectName(QStringLiteral("PMN_Print"));
    MI_PrintDirect = PMN_Print->addAction(QStringLiteral("直接打印"));
    MI_PrintDirect->setObjectName(QStringLiteral("MI_PrintDirect"));
    MI_PrintText = PMN_Print->addAction(QStringLiteral("导为文本"));
    MI_PrintText->setObjectName(QStringLiteral("MI_PrintText"));
    disconnect(Sbtn_Print, &QPushButton::clicked, this, &RecordForm::Print);
    Sbtn_Print->setMenu(PMN_Print);
    connect(MI_PrintDirect, &QAction::triggered, this, &TFmEditannounce::PrintDirect);
    connect(MI_PrintText, &QAction::triggered, this, &TFmEditannounce::PrintAsText);

    // "关闭" answers the opener as the form's saved flag says.
    disconnect(SBtn_Close, &QPushButton::clicked, this, &QDialog::accept);
    connect(SBtn_Close, &QPushButton::clicked, this,
            [this] { done(saveTag() == RecordSession::SavedFlag ? Accepted : Rejected); });

    connect(Chb_Top, &QCheckBox::clicked, this, [this](bool checked) {
        editor<QComboBox>(u"sImport")->setEditText(checked ? Pinned : Ordinary);
    });
    struct OptionList {
        const char16_t* column;
        int type;
    };
    for (const OptionList& list : {OptionList{u"shabitus", 6555}, OptionList{u"stitle", 6554}}) {
        const QString name = QString::fromUtf16(list.column);
        const int type = list.type;
        connect(picker(name), &QPushButton::clicked, this, [this, name, type] {
            auto* box = editor<QComboBox>(name);
            const QString typed = box->currentText();
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*box, Module, type, 2, false, ignored);
            if (box->currentText().isEmpty()) box->setEditText(typed);
        });
    }

    if (viewMode())
        for (QWidget* w :
             std::initializer_list<QWidget*>{CHB_AutoMsgRmd, SBtn_New, SBtn_Save, Sbtn_sSortName, Chb_Top})
            w->hide();
}

bool TFmEditannounce::viewMode() const {
    return !open().Rights.contains(u'1');
}

void TFmEditannounce::showEvent(QShowEvent* event) {
    if (!m_listsFilled) fillLists();
    RecordForm::showEvent(event);
}

void TFmEditannounce::fillLists() {
    m_listsFilled = true;
    auto* people = editor<QComboBox>(u"sEmAnn");
    dm().FillUserCombo(*people, 0);
    people->insertItem(0, QString());
}

void TFmEditannounce::afterNew() {
    Chb_Top->setChecked(false);
    attachments()->lvAtt->clear();
    LV_Print->clear();
    SBtn_Save->setProperty("Tag", 0);
}

void TFmEditannounce::afterLoad() {
    Chb_Top->setChecked(value(u"sImport").toString().trimmed() == Pinned);
}

QString TFmEditannounce::noticeText() const {
    const QDate date = editor<QDateEdit>(u"dDate")->date();
    return office::announce::noticeText(editor<QComboBox>(u"sEmAnn")->currentText().trimmed(),
                                        QDateTime(date, dm().helpers().now().time()),
                                        editor<QComboBox>(u"stitle")->currentText().trimmed());
}

void TFmEditannounce::afterSave() {
    if (!CHB_AutoMsgRmd->isChecked()) return;
    if (editor<QComboBox>(u"stitle")->currentText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, office::msg::AnnounceNeedTitle);
        return;
    }
    dm().dmNormal().SendMessageToUsers(noticeText(), QString(), -1, -2);
}

void TFmEditannounce::PrintDirect() {
    if (!dm().HasRight(open().Rights, RecordSession::PrintRight, 0, this)) return;
    auto* text = editor<QPlainTextEdit>(u"sMemo");
    LV_Print->clear();
    // The list stands in for the editor while the panel prints, as tall as the whole text and the
    // panel as tall as its layout then needs, so the text prints whole.
    const QRect geometry = Pnl_Print->geometry();
    QList<QWidget*> hidden;
    printpanel::hide({text}, hidden);
    LV_Print->show();
    // The panel as wide as the paper, so the text runs the paper's width and not the form's.
    Pnl_Print->resize(qMax(Pnl_Print->width(), printPage.printableWidth()), Pnl_Print->height());
    Pnl_Print->layout()->activate();
    // A long text starts on the first page, under the captions above it.
    printpanel::fillWithLines(*LV_Print, text->toPlainText(), paperFont(LV_Print->font()));
    printpanel::fitToList(*LV_Print, *Pnl_Print, Pnl_Print->width());
    Print();
    printpanel::restore(*Pnl_Print, geometry, hidden, {LV_Print});
    if (QLayout* own = layout()) own->invalidate();
}

void TFmEditannounce::PrintAsText() {
    if (!dm().HasRight(open().Rights, RecordSession::PrintRight, 0, this)) return;
    auto combo = [this](const char16_t* column) {
        return editor<QComboBox>(QStringView(column))->currentText().trimmed();
    };
    office::announce::PrintedFields f;
    f.number = Edt_sNo->text().trimmed();
    f.status = combo(u"shabitus");
    f.categoryName = CategoryCombo::nameOf(Cbb_sSortName->currentText());
    f.title = combo(u"stitle");
    f.urgency = combo(u"sPri");
    f.importance = combo(u"sImport");
    f.date = editor<QDateEdit>(u"dDate")->date();
    f.department = combo(u"sDeptann");
    f.publisher = combo(u"sEmAnn");
    dm().dmNormal().ShowPrintText(office::announce::printHeader(f), 0,
                                  editor<QPlainTextEdit>(u"sMemo")->toPlainText(), 1);
}
