#include "tfmeditldeptworevalu.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "attachments/attachmentlist.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "relatedwork.h"
#include "workreportmessages.h"

namespace {

constexpr FieldSpec EvaluationFields[] = {
    {.column = "sName", .widget = "Edt_sName"},
    {.column = "sHabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "未开始",
     .lookupType = -3001},
    {.column = "sDeptAgent", .widget = "Edt_sDeptAgent", .picker = "Sbtn_sDeptAgent"},
    {.column = "sDeptTitle",
     .widget = "Cbb_sDeptTitle",
     .kind = FieldKind::Lookup,
     .lookupType = 6053,
     .picker = "Sbtn_sDeptTitle"},
    {.column = "sDeptLm", .widget = "Edt_sDeptLm", .picker = "Sbtn_sDeptLm"},
    {.column = "sEmValue", .widget = "Edt_sEmValue", .picker = "Sbtn_sEmValue"},
    {.column = "sTitleValue",
     .widget = "Cbb_sTitleValue",
     .kind = FieldKind::Lookup,
     .lookupType = 6053,
     .picker = "Sbtn_sTitleValue"},
    {.column = "sDeptValue",
     .widget = "Cbb_sDeptValue",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3,
     .picker = "Sbtn_sDeptValue"},
    {.column = "sType",
     .widget = "Cbb_sType",
     .kind = FieldKind::Lookup,
     .lookupType = 6614,
     .picker = "Sbtn_sType"},
    {.column = "sEvaluation",
     .widget = "Cbb_sEvaluation",
     .kind = FieldKind::Lookup,
     .lookupType = 6615,
     .picker = "Sbtn_sEvaluation"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "CBB_sMemo", .kind = FieldKind::Memo},
    {.column = "sArranwork", .widget = "Edt_sArranwork"},
    {.column = "iFk6040", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
};

constexpr int DepartmentList = 6047;

}  // namespace

TFmEditldeptworevalu::TFmEditldeptworevalu(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(
          dm, open, EvaluationFields,
          {.table = "tldeptworevalu", .prefix = "PG-", .loadFailed = &office::msg::EvaluationLoadFailed},
          parent) {
    setWindowTitle(QStringLiteral("编辑工作评估"));
    Lbl_sNo->setText(QStringLiteral("编号:"));
    Lbl_Category->setText(QStringLiteral("类别:"));
    Sbtn_Print->hide();
    Btn_Arranwork = FormWidgets::button("Btn_Arranwork", "选择", Pnl_Print);
    Btn_Arranwork->setToolTip(QStringLiteral("选择相关分配的工作"));
    editor<QLineEdit>(u"sArranwork")->setReadOnly(true);

    auto* grid = ui::layoutForm(
        *Pnl_Print,
        {
            {{"主题:", "Edt_sName", 3}, {"状态:", "Cbb_sHabitus"}},
            {{"部门负责人:", "Box_sDeptAgent"}, {"职务:", "Box_sDeptTitle"}, {"联络人:", "Box_sDeptLm"}},
            {{"评估人:", "Box_sEmValue"}, {"职务:", "Box_sTitleValue"}, {"部门:", "Box_sDeptValue"}},
            {{"评估方式:", "Box_sType"}, {"评估打分:", "Box_sEvaluation"}, {"日期:", "DTP_dDate"}},
            {{"相关分配的工作：", "Edt_sArranwork", 3}, {"", "Btn_Arranwork"}},
            {{"评估内容:", "CBB_sMemo", 5}},
        });
    grid->setRowStretch(5, 1);
    setBody(grid);
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) root->insertWidget(2, attachments());

    for (const char16_t* column : {u"sDeptAgent", u"sDeptLm", u"sEmValue"}) {
        const QString c = QString::fromUtf16(column);
        picker(c)->setToolTip(QStringLiteral("选择人员"));
        connect(picker(c), &QPushButton::clicked, this, [this, c] {
            auto* edit = editor<QLineEdit>(c);
            QString chosen;
            this->dm().dmNormal().SelectLoginUsers(edit->text(), 1, -100, QString(), chosen, this);
            edit->setText(chosen);
        });
    }
    struct OptionList {
        const char16_t* column;
        int type;
    };
    for (const OptionList& list : {OptionList{u"sDeptTitle", 6053}, OptionList{u"sTitleValue", 6053},
                                   OptionList{u"sType", 6614}, OptionList{u"sEvaluation", 6615}}) {
        const QString column = QString::fromUtf16(list.column);
        const int type = list.type;
        connect(picker(column), &QPushButton::clicked, this, [this, column, type] {
            auto* box = editor<QComboBox>(column);
            const QString typed = box->currentText();
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*box, Module, type, 2, false, ignored);
            if (box->currentText().isEmpty()) box->setEditText(typed);
        });
    }
    // The department picker: the name picked goes into the box, a cancel leaves it as it was.
    connect(picker(u"sDeptValue"), &QPushButton::clicked, this, [this] {
        QComboBox picked;
        picked.setEditable(true);
        QString code;
        this->dm().dmNormal().FillBaseInfoCombo(picked, Module, DepartmentList, 3, false, code);
        if (!picked.currentText().trimmed().isEmpty())
            editor<QComboBox>(u"sDeptValue")->setEditText(picked.currentText());
    });
    connect(Btn_Arranwork, &QPushButton::clicked, this, [this] {
        const office::relatedwork::Picked picked = office::relatedwork::pick(this->dm(), ViewCode(), this);
        setValue(u"sArranwork", picked.subject);
        setValue(u"iFk6040", picked.id);
    });
    resize(620, 480);
}

qint64 TFmEditldeptworevalu::linkedWork() {
    const QVariant link = value(u"iFk6040");
    return link.isValid() && !link.isNull() ? link.toLongLong() : -1;
}

void TFmEditldeptworevalu::afterNew() {
    // Opened from an assignment, the first evaluation is linked to it; "新增" starts one of none.
    const qint64 link = m_firstNew ? open().linkedId(office::relatedwork::AssignmentModule) : -1;
    m_firstNew = false;
    if (link <= 0) return;
    setValue(u"iFk6040", link);
    setValue(u"sArranwork", office::relatedwork::subjectOf(dm(), link, this));
}

void TFmEditldeptworevalu::afterLoad() {
    m_firstNew = false;
}
