// The windows that draw record ids outside the record forms, when the server refuses the draw (the
// counter at the top of what the client stores, or a group that may not add to the module): each
// shows the server's own sentence, which says whom to call, not its own text of a failed write, and
// stores nothing. An import stops there and says why in its memo too.
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "accountstore.h"
#include "clientfixture.h"
#include "companykinds.h"
#include "contractclauses.h"
#include "contracts.h"
#include "customers.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/usersettings.h"
#include "fakedirectory.h"
#include "import/excelimport.h"
#include "journalsession.h"
#include "lines/clauselinesmodel.h"
#include "lookup/tfmbaseinfoset.h"
#include "optionentry.h"
#include "refuseddraws.h"
#include "registry/recordopener.h"
#include "sheets/sheetreader.h"
#include "stringcodec.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmcustomer_edit.h"
#include "tfmcustomsourcenet.h"
#include "tfmedittjcon.h"
#include "tfmmyextrafile.h"
#include "tfmsalesuserlicensequick.h"
#include "tfmutlsalejournal.h"

namespace {

const QString Typed = QStringLiteral("编号被拒的条目");
const QString DirectoryUser = QStringLiteral("qmv_office");
const QString DirectoryPassword = QStringLiteral("s3cret-pw");

// One window of the table: its press, the rows it would store, and the memo an import logs to
// (empty where the window keeps none).
struct DrawingWindow {
    std::function<void()> press;
    QString countStatement;
    std::function<QString()> memo;
    std::shared_ptr<void> keep;
};

ModuleContext context(int module, int base) {
    ModuleContext c;
    c.moduleCode = c.viewCode = module;
    c.baseCode = c.tableCode = c.treeType = base;
    c.rights = testkit::AllRights;
    c.userName = QStringLiteral("admin");
    return c;
}

DrawingWindow businessJournal(TDM& dm) {
    auto w = std::make_shared<reminders::TFmUtlSalejournal>(
        dm, context(reminders::journal::OwnView, reminders::journal::BaseCode));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->NewJournal();
    w->Cbb_sMemo->setPlainText(Typed);
    return {[w] { w->SaveClick(); }, QStringLiteral("SELECT Count(*) FROM tlSalejournal"), {}, w};
}

// 我的文件夹's 上传: the file's record, then its attachment row (an inisys id).
DrawingWindow myFile(TDM& dm) {
    auto local = std::make_shared<testkit::TempDataFolder>();
    local->write(QStringLiteral("报价.txt"), QByteArray(999, 'x'));
    dm.ServerBuild = TFmmyextrafile::RequiredServerBuild;
    dm.WriteRegString(QLatin1String(usersetting::NoUploadReminder), QStringLiteral("1"));
    auto w =
        std::make_shared<TFmmyextrafile>(dm, context(TFmmyextrafile::ModuleNo, TFmmyextrafile::ModuleNo));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->showDeleteNotice = [] {};
    w->chooseFile = [local] { return local->filePath(QStringLiteral("报价.txt")); };
    return {[w] { w->Upload(); },
            QStringLiteral("SELECT (SELECT Count(*) FROM tlmyextrafile) + (SELECT Count(*) FROM inisys WHERE "
                           "iflag=%1)")
                .arg(TFmmyextrafile::ModuleNo),
            {},
            std::make_shared<std::pair<decltype(w), decltype(local)>>(w, local)};
}

DrawingWindow listOption(TDM& dm) {
    auto e = apptest::typedOptionEntry(dm, Typed);
    return {
        [e] { e->save(); }, QStringLiteral("SELECT Count(*) FROM TllMyBaseInfo WHERE iTypeID=6550"), {}, e};
}

// The contract's 条款 tab: a clause typed into the grid, then 保存 (as 导入常用条款 and the first save
// of clauses kept for a new contract save them).
DrawingWindow contractClauses(TDM& dm) {
    return {[&dm] {
                dm.recordOpener().runForm = [](RecordForm& shown) {
                    auto& f = static_cast<TFmEdittjCon&>(shown);
                    f.closeStepMs = 0;
                    f.show();
                    lines::ClauseLine c;
                    c.memo = Typed;
                    f.Clauses->model->appendClause(c);
                    f.Clauses->SBtn_ItemsSavClick();
                };
                dm.OpenRecordEditor(0, 1, QStringLiteral("admin"), 7001, 7001, 61, QString(),
                                    testkit::AllRights, 0);
            },
            QStringLiteral("SELECT Count(*) FROM tjConItemsLit"),
            {},
            {}};
}

struct Import {
    std::unique_ptr<ExcelImport> engine;
    QStringList memo;
};

std::shared_ptr<Import> customerImport(TDM& dm, const QStringList& columns) {
    auto i = std::make_shared<Import>();
    i->engine = std::make_unique<ExcelImport>(
        dm.recordServices(),
        ExcelImport::Setup{QStringLiteral("tlcustomercom"), QStringLiteral("客户"), 6061, 6061, 6511},
        [] { return std::nullopt; });
    ExcelImport& e = *i->engine;
    e.targetSortNo = QStringLiteral("0001");
    e.log = [raw = i.get()](const QString& line) { raw->memo << line; };
    if (!e.loadColumns()) return nullptr;
    QList<ImportColumn> kept;
    for (const QString& n : columns) kept << e.columns.at(e.columnIndex(n));
    e.columns = kept;
    return i;
}

// The Excel import's rows of new customers.
DrawingWindow excelRows(TDM& dm) {
    auto i = customerImport(dm, {QStringLiteral("sName")});
    if (!i) return {};
    return {[i] {
                sheets::SheetTable t;
                t.columnCount = 1;
                t.rows = {{i->engine->columns.at(0).caption}, {Typed + u'1'}, {Typed + u'2'}};
                i->engine->run(t);
            },
            QStringLiteral("SELECT Count(*) FROM tlcustomercom"), [i] { return i->memo.join(u'\n'); }, i};
}

// The Excel import's duplicates added as contacts of the customer they name.
DrawingWindow excelContacts(TDM& dm) {
    auto i = customerImport(dm, {QStringLiteral("sName"), QStringLiteral("sMainlm")});
    if (!i) return {};
    return {
        [i] {
            i->engine->addContacts({ImportRow{2, {QStringLiteral("甲公司"), QStringLiteral("王五")}, {}}});
        },
        QStringLiteral("SELECT Count(*) FROM tlcustlm"), [i] { return i->memo.join(u'\n'); }, i};
}

// 企业名录: two companies found and imported as customers.
DrawingWindow directoryImport(TDM& dm) {
    directory::DirectoryAccountStore(dm.dmNormal().pool(), CodecKeys().account)
        .save(DirectoryUser, DirectoryPassword, QStringLiteral("admin"));
    auto w = std::make_shared<TFmCustomSourceNet>(dm);
    w->show();
    QCoreApplication::processEvents();
    w->FormalLogin();
    w->CbB_Province->setCurrentIndex(w->CbB_Province->findText(QStringLiteral("广东省")));
    w->ProvinceChosen(w->CbB_Province->currentIndex());
    w->CbB_City->setCurrentIndex(w->CbB_City->findText(QStringLiteral("全部")));
    w->Edt_Keyword->setText(QStringLiteral("广州公司"));
    w->Search();
    w->Cbb_sSortName->addItem(QStringLiteral("0001|所有客户"));
    w->Cbb_sSortName->setCurrentIndex(w->Cbb_sSortName->count() - 1);
    w->Rb_Pool->setChecked(true);
    return {[w] {
                QVERIFY(w->Lv_Main->topLevelItemCount() == 2);
                w->ImportSelected();
            },
            QStringLiteral("SELECT Count(*) FROM tlcustomercom"), [w] { return w->Mem_Main->toPlainText(); },
            w};
}

// The customer form's 联系人 page of a customer with a main contact but no contact row yet: the
// page makes the row.
DrawingWindow mainContact(TDM& dm) {
    const CompanyKind& k = *CompanyKinds::byCode(6061);
    RecordOpen o;
    o.TableCode = o.ViewCode = 6061;
    o.TreeTypeId = k.treeCode;
    o.Table = QString::fromLatin1(k.table);
    o.RecordId = 501;
    o.Rights = testkit::AllRights;
    auto f = std::make_shared<TFmCustomer_Edit>(dm, o);
    f->closeStepMs = 0;
    f->show();
    return {[f] { f->PgeCol_Customer->setCurrentWidget(f->TabSheet_LM); },
            QStringLiteral("SELECT Count(*) FROM tlcustlm"),
            {},
            f};
}

// 用户授权's quick new user.
DrawingWindow newUser(TDM& dm) {
    auto d = std::make_shared<TFmSalesUserLicensequick>(dm);
    d->Edit_UserName->setText(Typed);
    d->CBB_UserGroup->setCurrentIndex(0);
    return {[d] { d->SBtn_SaveClick(); },
            QStringLiteral("SELECT Count(*) FROM tllSysUser WHERE sUserName='%1'").arg(Typed),
            {},
            d};
}

}  // namespace

class TestRefusedIdWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::FakeDirectory> m_directory;
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;

    TDM& dm() { return m_client->dm(); }

private Q_SLOTS:
    void init() {
        m_directory = std::make_unique<testkit::FakeDirectory>();
        QVERIFY(m_directory->listen());
        m_directory->accounts.insert(DirectoryUser, DirectoryPassword);
        m_directory->addCompanies(2, QStringLiteral("广州公司"), QStringLiteral("广东省"),
                                  QStringLiteral("广州市"));
        qputenv("ORDIX_DIRECTORY_URL", m_directory->baseUrl().toUtf8());
        testkit::TestServer::Options o;
        o.fixtureSql = {
            QStringLiteral(
                "INSERT INTO tjConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
                "sServiceCompany, shabitus, sJudge, iFk6061, iFk6066, iFk7002, iFk6063, sReserve1) "
                "VALUES (61, '0001', '工程合同', 'HX-061', '工程合同', '东方食品', '本公司', '进行中', "
                "'未审核', -1, -1, -1, -1, 'admin')"),
            QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sMainlm) VALUES "
                           "(501, '000101', '华东客户', '甲公司', '王五')"),
        };
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        dm().DataVersion = 1013;
        dm().ModuleTreeCodes = {7001, 7014, 6061, 6067, 6116};
        dm().ModuleRightsList = QStringList(5, testkit::AllRights);
        contracts::registerWindows(dm().windows());
        customers::registerWindows(dm().windows());
    }
    void cleanup() {
        m_client.reset();
        m_server.reset();
        m_directory.reset();
        qunsetenv("ORDIX_DIRECTORY_URL");
    }

    void theServersSentenceAndNothingStored_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("counter");  // at the top; 0: the inisys rows' counter
        QTest::addColumn<bool>("clerk");   // drawn by a user whose group may not add
        QTest::addColumn<QString>("said");
        const QString top = QStringLiteral("模块%1的记录编号已接近上限");
        const auto row = [&](const char* window, int counter, bool clerk = false, int named = 0) {
            QTest::addRow("%s", window) << QString::fromUtf8(window) << counter << clerk
                                        << (clerk ? QStringLiteral("您没有模块%1的【新增】权限").arg(named)
                                            : counter ? top.arg(counter)
                                                      : top.arg(QStringLiteral("inisys")));
        };
        row("我的业务日志", reminders::journal::BaseCode);
        row("我的文件夹 上传", TFmmyextrafile::ModuleNo);
        row("我的文件夹 上传 附件", 0);
        row("常用下拉选项", -1002);
        row("合同条款", 7014);
        row("Excel导入", 6061);
        row("Excel导入 无新增权限", 0, true, 6061);
        row("Excel导入 追加为联系人", 6067);
        row("企业名录 导入", 6061);
        row("客户 联系人页", 6067);
        row("用户授权 新增用户", -1004);
    }
    void theServersSentenceAndNothingStored() {
        QFETCH(QString, window);
        QFETCH(int, counter);
        QFETCH(bool, clerk);
        QFETCH(QString, said);
        using Make = DrawingWindow (*)(TDM&);
        const QHash<QString, Make> windows{
            {QStringLiteral("我的业务日志"), businessJournal},
            {QStringLiteral("我的文件夹 上传"), myFile},
            {QStringLiteral("我的文件夹 上传 附件"), myFile},
            {QStringLiteral("常用下拉选项"), listOption},
            {QStringLiteral("合同条款"), contractClauses},
            {QStringLiteral("Excel导入"), excelRows},
            {QStringLiteral("Excel导入 无新增权限"), excelRows},
            {QStringLiteral("Excel导入 追加为联系人"), excelContacts},
            {QStringLiteral("企业名录 导入"), directoryImport},
            {QStringLiteral("客户 联系人页"), mainContact},
            {QStringLiteral("用户授权 新增用户"), newUser},
        };
        DrawingWindow w = windows.value(window)(dm());
        QVERIFY(w.press);
        if (clerk)
            dm().dmNormal().setSessionToken(testkit::refuseddraws::clerkSession(*m_server));
        else if (counter != 0)
            testkit::refuseddraws::counterAtTop(*m_server, counter);
        else
            testkit::refuseddraws::inisysAtTop(*m_server);
        const int before = m_server->sql(w.countStatement).value(0, 0).toInt();

        ui::DialogRecorder boxes;
        w.press();
        QVERIFY2(!boxes.entries().isEmpty(), "nothing was told");
        // The refusal is the first thing told, and no box after it passes it off as the window's
        // own failure.
        QVERIFY2(boxes.entries().first().text.startsWith(said), qPrintable(boxes.entries().first().text));
        for (const auto& box : boxes.entries()) {
            QVERIFY2(!box.text.contains(QStringLiteral("失败")), qPrintable(box.text));
            QVERIFY2(!box.text.contains(QStringLiteral("出现错误")), qPrintable(box.text));
        }
        if (w.memo) QVERIFY2(w.memo().contains(said), qPrintable(w.memo()));
        QCOMPARE(m_server->sql(w.countStatement).value(0, 0).toInt(), before);
    }
};

ORDIX_TEST(TestRefusedIdWindows)
#include "test_refusedidwindows.moc"
