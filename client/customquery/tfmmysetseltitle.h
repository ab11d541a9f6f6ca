// TFmMySetseltitle "自定标题": one caption of one field. For the company tables (6061, 6066, 7002)
// the custom field "sSelf" + number; for the products (7003) a product attribute by its column
// (sColor ...), whose caption the eight document line tables carry too. Any other module shows an
// empty box and "确定" does nothing.
//
// "确定" saves the trimmed text, or "自定义" + number when it is empty (0 for an attribute), and ends
// with OK; the caption saved is then its result (ToolResult), which the opener hands back. The attribute's
// caption and its copies are one batch: a failure writes none of them and the dialog stays open.
#pragma once

#include <QDialog>

#include "registry/windowregistry.h"

class QLineEdit;
class QPushButton;
class TDM;

class TFmMySetseltitle : public QDialog, public ToolResult {
    Q_OBJECT
public:
    // The line tables that show a product attribute's caption, in the order they are written.
    static constexpr int LineModules[] = {6101, 6018, 6026, 7012, 7011, 7010, 7016, 6024};

    TFmMySetseltitle(TDM& dm, int moduleCode, int fieldNumber, const QString& fieldName,
                     QWidget* parent = nullptr);

    QLineEdit* Edit_SelfTit;
    QPushButton* Sbtn_Ok;

    // Reads the current caption into the box (FormShow).
    void LoadTitle();
    // The caption saved (what the box holds).
    QString resultText() const override;

public Q_SLOTS:
    void Sbtn_OkClick();

private:
    TDM& m_dm;
    int m_moduleCode;
    int m_fieldNumber;
    QString m_fieldName;
};
