// TfrmEditCust: the contact dialog "新建联系人", which adds a further contact person to a card: the
// contact panel alone. Its id comes from counter 5002 when the dialog is shown (ContactId 0).
#pragma once

#include <QDialog>

class QPushButton;
class TDM;
class TfraCustoms;

class TfrmEditCust : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditCust(TDM& dm, QWidget* parent = nullptr);

    qint64 ContactId = 0;
    qint64 CardId = 0;
    int EditMode = 0;

    TfraCustoms* fraCustoms1;
    QPushButton *btnOK, *btnCancel;

    // Takes the id and hands the ids to the panel; runs once, at the first showing. False when no
    // id could be had (the dialog then refuses to save).
    bool FormShow();
    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDM& m_dm;
    bool m_shown = false;
};
