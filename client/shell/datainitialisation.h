// DataInitialisation: the work of the data initialisation "数据初始化" without its window: the
// modules that can be emptied, the version row's mark and the emptying of one module.
//
// The list holds every shown module with a positive code in module-tree order, except the
// own-records views that share their base module's table; a module whose decoded table is empty
// or not a plain identifier is left out, since table names are spliced into the statements.
//
// One module empties in one batch, all or nothing: its table, its id counter, the attachment rows
// (inisys, by iflag) of every module over that table, and for the card book (5001) and the
// schedule (5005) the tables that hang on them (one of these missing from the database is named in
// the log and left out). A module whose batch fails is left whole, so its
// counter never falls below the ids its rows still hold and no attachment row outlives a record
// that a new one with a reused id would take over. The attachments' stored files stay on the server.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class TDM;

class DataInitialisation {
public:
    struct Module {
        int code = 0;
        QString name;   // display name (sTableNameAli)
        QString table;  // sTableName
    };
    // The version row's value for cleared or declined demonstration data.
    static constexpr int DemoCleared = 20;

    explicit DataInitialisation(TDM& dm) : m_dm(dm) {}

    // The modules of the list; nullopt when the catalogue could not be read.
    std::optional<QList<Module>> loadModules();
    // "UPDATE Tllistp SET iPara7=20 WHERE iID=-1"; false when it failed or found no row.
    bool markVersionRow();
    // The sixteen remembered document defaults of the own company and the receiving accounts:
    // names empty, ids "-1".
    void resetDocumentDefaults();
    // Empties one module, position its place in the list from 1: the log lines (one success line,
    // or the two error lines naming the table that failed).
    QStringList emptyModule(const Module& module, int position);

    static bool isPlainIdentifier(const QString& name);

private:
    struct Step {
        QString table;
        QString ending;  // what follows the display name in the error line
        int counter = 0;
    };
    // Module codes by lower-cased table, over the whole catalogue (views and hidden rows too).
    bool loadTableModules();
    // Why a table that hangs on a module cannot be read (not in this database); empty when it can.
    QString tableMissing(const QString& table);

    TDM& m_dm;
    std::optional<QMap<QString, QList<int>>> m_tableModules;
};
