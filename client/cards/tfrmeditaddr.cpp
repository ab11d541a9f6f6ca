#include "tfrmeditaddr.h"

#include <QAction>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "busycursor.h"
#include "cardbook.h"
#include "cardmessages.h"
#include "categorynamecombo.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "provincecities.h"
#include "query/clientbatch.h"
#include "query/tclientquery.h"
#include "tfracustoms.h"

namespace {

QLabel* caption(const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QComboBox* editableCombo(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

}  // namespace

QStringList TfrmEditAddr::countries() {
    return {QStringLiteral("中国"),     QStringLiteral("日本"),     QStringLiteral("美国"),
            QStringLiteral("加拿大"),   QStringLiteral("澳大利亚"), QStringLiteral("印度"),
            QStringLiteral("马来西亚"), QStringLiteral("新加坡"),   QStringLiteral("日本"),
            QStringLiteral("韩国")};
}

QStringList TfrmEditAddr::menuLabels() {
    return {QStringLiteral("电话："),     QStringLiteral("传真："),     QStringLiteral("地址："),
            QStringLiteral("邮编："),     QStringLiteral("网址："),     QStringLiteral("邮箱："),
            QStringLiteral("公司帐号："), QStringLiteral("开户银行："), QStringLiteral("公司税号："),
            QStringLiteral("其他：")};
}

QStringList TfrmEditAddr::newCardLabels() {
    return {QStringLiteral("电话:"), QStringLiteral("传真:"), QStringLiteral("地址:"),
            QStringLiteral("邮编:"), QStringLiteral("网址:")};
}

TfrmEditAddr::TfrmEditAddr(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("frmEditAddr"));
    setWindowTitle(QStringLiteral("新增名片信息"));
    pnlCom = new QWidget(this);
    pnlCom->setObjectName(QStringLiteral("pnlCom"));
    edtName = new QLineEdit(pnlCom);
    edtName->setObjectName(QStringLiteral("edtName"));
    // The blank key is refused in the short name.
    refuseTypedKeys(*edtName, QStringLiteral(" "));
    cbSortName = new CategoryNameCombo(pnlCom);
    cbSortName->setObjectName(QStringLiteral("cbSortName"));
    SpeedButton2 = new QToolButton(pnlCom);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("…"));
    SpeedButton2->setToolTip(QStringLiteral("选择类别"));
    edtCom = new QLineEdit(pnlCom);
    edtCom->setObjectName(QStringLiteral("edtCom"));
    cbCountry = editableCombo(pnlCom, "cbCountry", countries());
    cbProvence = editableCombo(pnlCom, "cbProvence", provincecities::provinces());
    cbCity = editableCombo(pnlCom, "cbCity", {});
    SpeedButton1 = new QToolButton(pnlCom);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("新增条目"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pmTel = new QMenu(this);
    pmTel->setObjectName(QStringLiteral("pmTel"));
    int item = 0;
    for (const QString& label : menuLabels()) {
        QAction* a = pmTel->addAction(label);
        a->setObjectName(QStringLiteral("N%1").arg(++item));
        connect(a, &QAction::triggered, this, [this, label] { AddEntryLine(label, QString()); });
    }
    Lbl_SortNo = new QLabel(QStringLiteral("0001"), pnlCom);
    Lbl_SortNo->setObjectName(QStringLiteral("Lbl_SortNo"));
    Lbl_SortNo->hide();

    auto* heading = new QLabel(QStringLiteral("  单位信息"), pnlCom);
    heading->setStyleSheet(QStringLiteral("background:#2E5B85;color:white;font-weight:bold;padding:3px"));
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    auto* sortRow = new QHBoxLayout;
    sortRow->setSpacing(2);
    sortRow->addWidget(cbSortName, 1);
    sortRow->addWidget(SpeedButton2);
    grid->addWidget(caption("单位简称："), 0, 0);
    grid->addWidget(edtName, 0, 1);
    grid->addWidget(caption("类别："), 0, 2);
    grid->addLayout(sortRow, 0, 3);
    grid->addWidget(caption("单位名称："), 1, 0);
    grid->addWidget(edtCom, 1, 1, 1, 3);
    auto* place = new QHBoxLayout;
    for (auto [text, c] : {std::pair{"国家：", cbCountry}, {"省区：", cbProvence}, {"城市：", cbCity}}) {
        place->addWidget(caption(text));
        place->addWidget(c, 1);
    }
    grid->addLayout(place, 2, 0, 1, 4);
    grid->setColumnMinimumWidth(0, 75);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    m_lines = new QGridLayout;
    m_lines->setVerticalSpacing(4);
    m_lines->setColumnMinimumWidth(0, 75);
    m_lines->setColumnStretch(1, 1);
    auto* addRow = new QHBoxLayout;
    addRow->addStretch();
    addRow->addWidget(SpeedButton1);
    auto* com = new QVBoxLayout(pnlCom);
    com->setContentsMargins(0, 0, 0, 6);
    com->addWidget(heading);
    com->addLayout(grid);
    com->addLayout(m_lines);
    com->addLayout(addRow);

    fraCustoms1 = new TfraCustoms(dm, this);
    btnOK = new QPushButton(QStringLiteral("保存并关闭"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("关闭不保存"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* box = new QVBoxLayout(this);
    box->addWidget(pnlCom);
    box->addWidget(fraCustoms1);
    box->addStretch();
    box->addLayout(buttons);
    resize(560, 560);

    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { pmTel->popup(SpeedButton1->mapToGlobal(QPoint(0, SpeedButton1->height()))); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(cbSortName, &QComboBox::activated, this, [this] { cbSortNameChange(); });
    connect(cbProvence, &QComboBox::activated, this, [this] { FillCities(cbProvence->currentText()); });
    connect(cbProvence->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { FillCities(cbProvence->currentText()); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    QString unused;
    dm.dmNormal().FillBaseInfoCombo(*cbSortName, CardBook::ModuleCode, CardBook::ModuleCode, -6, false,
                                    unused);
    cbSortName->setCurrentIndex(-1);
    fraCustoms1->FillOptions();
}

void TfrmEditAddr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmEditAddr::FormShow() {
    if (m_shown) return;
    m_shown = true;
    if (EditMode == 1) {
        loadCard();
        return;
    }
    for (const QString& label : newCardLabels()) AddEntryLine(label, QString());
    if (cbSortName->count() > 0 && cbSortName->currentIndex() < 0) cbSortName->setCurrentIndex(0);
}

void TfrmEditAddr::loadCard() {
    setWindowTitle(QStringLiteral("修改名片资料"));
    TClientQuery& q = m_dm.dmNormal().cltQuery6;
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM tComs WHERE iID=:A");
    q.Params.item(0) = CardId;
    if (!q.tryOpen(cards::msg::CardLoadFailed, this)) return;
    if (q.Eof()) {
        q.Close();
        return;
    }
    edtName->setText(q.field(u"sName").asString());
    edtCom->setText(q.field(u"sCom").asString());
    cbCountry->setCurrentText(q.field(u"sCountry").asString());
    cbProvence->setCurrentText(q.field(u"sProvence").asString());
    cbCity->setCurrentText(q.field(u"sCity").asString());
    m_citiesOf = cbProvence->currentText().trimmed();
    cbCity->addItems(provincecities::citiesOf(m_citiesOf, provincecities::Variant::CardEditor));
    cbCity->setCurrentText(q.field(u"sCity").asString());
    selectCategory(q.field(u"sSortNo").asString(), q.field(u"sSortName").asString());
    QList<std::pair<QString, QString>> lines;
    for (int n = 1; n <= CardBook::Slots; ++n) {
        const QString value = q.field(QStringLiteral("sValue%1").arg(n)).asString();
        if (!value.isEmpty()) lines.append({q.field(QStringLiteral("sDef%1").arg(n)).asString(), value});
    }
    MainContactId = q.field(u"ilmID").asInteger();
    q.Close();
    for (const auto& [label, value] : lines) AddEntryLine(label, value);
    fraCustoms1->ContactId = MainContactId;
    fraCustoms1->CardId = CardId;
    fraCustoms1->EditMode = 1;
    fraCustoms1->LoadContact();
}

void TfrmEditAddr::selectCategory(const QString& code, const QString& name) {
    Lbl_SortNo->setText(code);
    cbSortName->setCurrentIndex(cbSortName->indexOfText(code + QStringLiteral("|") + name));
}

bool TfrmEditAddr::AddEntryLine(const QString& label, const QString& value) {
    if (EntryLines.size() >= MaxEntryLines) {
        ui::Dialogs::show(this, cards::msg::CardTooManyLines);
        return false;
    }
    const int n = int(EntryLines.size()) + 1;
    auto* l = new QLabel(label, pnlCom);
    l->setObjectName(QStringLiteral("lblEntry%1").arg(n));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedWidth(75);
    auto* e = new QLineEdit(value, pnlCom);
    e->setObjectName(QStringLiteral("edtEntry%1").arg(n));
    m_lines->addWidget(l, n - 1, 0);
    m_lines->addWidget(e, n - 1, 1);
    EntryLines.append({l, e});
    // The dialog grows with its lines while it stays clear of the screen's bottom.
    if (isVisible()) {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (s && frameGeometry().bottom() < s->availableGeometry().bottom() - 50)
            resize(width(), height() + 24);
    }
    return true;
}

void TfrmEditAddr::FillCities(const QString& province) {
    const QString name = province.trimmed();
    if (name == m_citiesOf) return;
    m_citiesOf = name;
    cbCity->clear();
    cbCity->addItems(provincecities::citiesOf(name, provincecities::Variant::CardEditor));
    cbCity->setCurrentIndex(-1);
}

void TfrmEditAddr::cbSortNameChange() {
    Lbl_SortNo->setText(cbSortName->currentText().section(u'|', 0, 0));
}

void TfrmEditAddr::SpeedButton2Click() {
    const QString previous = cbSortName->currentText();
    QString code;
    m_dm.dmNormal().FillBaseInfoCombo(*cbSortName, CardBook::ModuleCode, CardBook::ModuleCode, 3, false,
                                      code);
    // A cancelled pick keeps the card where it was.
    if (code.isEmpty()) {
        cbSortName->setCurrentIndex(cbSortName->indexOfText(previous));
        return;
    }
    Lbl_SortNo->setText(code);
    for (int i = 0; i < cbSortName->count(); ++i)
        if (cbSortName->itemText(i).section(u'|', 0, 0) == code) cbSortName->setCurrentIndex(i);
}

void TfrmEditAddr::btnOKClick() {
    if (!fraCustoms1->ValidateContact()) return;
    const QString sortText = cbSortName->currentText();
    const QString sortName = sortText.contains(u'|') ? sortText.section(u'|', 1) : sortText;
    ui::BusyCursor busy;
    CardBook book(m_dm);
    qint64 cardId = CardId, contactId = MainContactId;
    if (EditMode == 0) {
        const std::optional<qint64> card = book.nextId(CardBook::ModuleCode, this);
        if (!card) return;
        cardId = *card;
    }
    // A stored card without a main contact gets one now.
    if (EditMode == 0 || contactId <= 0) {
        const std::optional<qint64> contact = book.nextId(CardBook::ContactCounter, this);
        if (!contact) return;
        contactId = *contact;
    }
    const QString name = edtName->text();
    const QVariantList common = {name,
                                 edtCom->text(),
                                 cbCountry->currentText(),
                                 cbProvence->currentText(),
                                 cbCity->currentText(),
                                 m_dm.CurrentUserName,
                                 PinyinInitials(name),
                                 contactId};
    ClientBatch b(m_dm.dmNormal().pool());
    QVariantList values;
    if (EditMode == 0) {
        QString columns, marks;
        QVariantList texts, labels;
        for (qsizetype i = 0; i < EntryLines.size(); ++i)
            if (!EntryLines.at(i).edit->text().isEmpty()) {
                columns += QStringLiteral(",sValue%1").arg(i + 1);
                marks += QStringLiteral(",:v%1").arg(i + 1);
                texts << EntryLines.at(i).edit->text();
            }
        for (qsizetype i = 0; i < EntryLines.size(); ++i)
            if (!EntryLines.at(i).edit->text().isEmpty()) {
                columns += QStringLiteral(",sdef%1").arg(i + 1);
                marks += QStringLiteral(",:d%1").arg(i + 1);
                labels << EntryLines.at(i).label->text();
            }
        ClientParams& p =
            b.add(QStringLiteral(
                      "INSERT INTO tComs(iID,sName,sCom,sCountry,sProvence,sCity,sUser,sPinyin,ilmID,sType,"
                      "sSortNo,sSortName") +
                  columns + QStringLiteral(",dtCreate) VALUES (:a,:b,:c,:d,:e,:f,:g,:h,:j,:k,:l,:m") + marks +
                  QStringLiteral(",:n)"));
        values << cardId << common << QStringLiteral("99") << Lbl_SortNo->text() << sortName << texts
               << labels << m_dm.helpers().today();
        for (qsizetype i = 0; i < values.size(); ++i) p.item(i) = values.at(i);
    } else {
        QString set;
        QVariantList texts, labels;
        for (int n = 1; n <= CardBook::Slots; ++n) {
            set += QStringLiteral(",sValue%1=:v%1").arg(n);
            const bool line = n <= EntryLines.size();
            texts << (line ? EntryLines.at(n - 1).edit->text() : QString());
        }
        for (int n = 1; n <= CardBook::Slots; ++n) {
            set += QStringLiteral(",sdef%1=:d%1").arg(n);
            const bool line =
                n <= EntryLines.size() && !EntryLines.at(n - 1).edit->text().trimmed().isEmpty();
            labels << (line ? EntryLines.at(n - 1).label->text() : QString());
        }
        ClientParams& p =
            b.add(QStringLiteral(
                      "UPDATE tComs SET sName=:a2,sCom=:a3,sCountry=:a4,sProvence=:a5,sCity=:a6,sUser=:a7,"
                      "sPinyin=:a8,ilmID=:a9,sSortNo=:a10,sSortName=:a11") +
                      set + QStringLiteral(" WHERE iID =:kk"),
                  ClientBatch::MustChangeRow);
        values << common << Lbl_SortNo->text() << sortName << texts << labels << cardId;
        for (qsizetype i = 0; i < values.size(); ++i) p.item(i) = values.at(i);
    }
    fraCustoms1->ContactId = contactId;
    fraCustoms1->CardId = cardId;
    fraCustoms1->SaveContact(b);
    if (!b.tryExec(cards::msg::CardSaveFailed, this)) {
        fraCustoms1->ContactId = MainContactId;
        fraCustoms1->CardId = CardId;
        return;
    }
    CardId = cardId;
    MainContactId = contactId;
    accept();
}
