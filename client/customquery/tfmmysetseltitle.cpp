#include "tfmmysetseltitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "customquerymessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "query/clientbatch.h"

namespace {

bool isCompanyModule(int code) {
    return code == 6061 || code == 6066 || code == 7002;
}

constexpr int Products = 7003;

}  // namespace

TFmMySetseltitle::TFmMySetseltitle(TDM& dm, int moduleCode, int fieldNumber, const QString& fieldName,
                                   QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_moduleCode(moduleCode),
      m_fieldNumber(fieldNumber),
      m_fieldName(fieldName) {
    setObjectName(QStringLiteral("FmMySetseltitle"));
    setWindowTitle(QStringLiteral("自定标题"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(360, 85);

    Edit_SelfTit = FormWidgets::lineEdit("Edit_SelfTit", this);
    Sbtn_Ok = FormWidgets::button("Sbtn_Ok", "确定", this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->addWidget(FormWidgets::label("", "自定义标题名：", this));
    row->addWidget(Edit_SelfTit, 1);
    row->addWidget(Sbtn_Ok);
    FormWidgets::setDefaultButton(this, Sbtn_Ok);
    connect(Sbtn_Ok, &QPushButton::clicked, this, &TFmMySetseltitle::Sbtn_OkClick);

    LoadTitle();
}

void TFmMySetseltitle::LoadTitle() {
    TMyClientQuery& q = m_dm.query(1);
    q.Close();
    const ui::MessageText* failure = nullptr;
    if (isCompanyModule(m_moduleCode)) {
        q.SQL = QStringLiteral(
            "SELECT * FROM TllMyFiled_f WHERE (iSerNo=:aiSerNo) AND (iCustomField=1) AND "
            "(sFieldName=:asFieldName)");
        q.param(u"aiSerNo") = m_moduleCode;
        q.param(u"asFieldName") = QString(QStringLiteral("sSelf") + QString::number(m_fieldNumber));
        failure = &customquery::msg::SelfTitleLoadFailed;
    } else if (m_moduleCode == Products) {
        q.SQL = QStringLiteral(
            "SELECT * FROM TllMyFiled_f WHERE (iSerNo=:aiSerNo) AND  (sFieldName=:asFieldName)");
        q.param(u"aiSerNo") = m_moduleCode;
        q.param(u"asFieldName") = m_fieldName;
        failure = &customquery::msg::AttributeTitleLoadFailed;
    } else {
        return;
    }
    if (!q.tryOpen(*failure, this)) return;
    if (!q.Eof()) Edit_SelfTit->setText(q.field(u"sFieldNameAli").asString());
    q.Close();
}

void TFmMySetseltitle::Sbtn_OkClick() {
    QString title = Edit_SelfTit->text().trimmed();
    if (title.isEmpty()) title = QStringLiteral("自定义") + QString::number(m_fieldNumber);
    if (isCompanyModule(m_moduleCode)) {
        TMyClientQuery& q = m_dm.query(1);
        q.Close();
        q.SQL = QStringLiteral(
            "UPDATE TllMyFiled_f SET sFieldNameAli=:asFieldNameAli  WHERE (iSerNo=:aiSerNo) "
            "AND (iCustomField=1) AND (sFieldName=:asFieldName)");
        q.param(u"asFieldNameAli") = title;
        q.param(u"aiSerNo") = m_moduleCode;
        q.param(u"asFieldName") = QString(QStringLiteral("sSelf") + QString::number(m_fieldNumber));
        if (!q.tryExecSQL(customquery::msg::SelfTitleSaveFailed, this)) return;
    } else if (m_moduleCode == Products) {
        // The product's own caption and its copies in the line grids change together or not at all.
        ClientBatch batch(m_dm.dmNormal().pool());
        const auto rename = [&](int module) {
            ClientParams& p =
                batch.add(QStringLiteral("UPDATE TllMyFiled_f SET sFieldNameAli=:asFieldNameAli  WHERE "
                                         "(iSerNo=:aiSerNo) AND (sFieldName=:asFieldName)"));
            p[u"asFieldNameAli"] = title;
            p[u"aiSerNo"] = module;
            p[u"asFieldName"] = m_fieldName;
        };
        rename(Products);
        for (int module : LineModules) rename(module);
        if (!batch.tryExec(customquery::msg::AttributeTitleSaveFailed, this)) return;
    } else {
        return;
    }
    Edit_SelfTit->setText(title);
    accept();
}

QString TFmMySetseltitle::resultText() const {
    return Edit_SelfTit->text();
}
