// TFmchanageprowarn "批量调整产品库存警戒": sets one stock warning limit - the lower (fwhmin) or
// the upper (fwhmax) - for every product row of a warehouse and of the warehouses below it (the
// codes that begin with its code), in one UPDATE. -1 means no limit.
//
// The warehouse list holds the categories of module 7003 the user's group may see ("code|name",
// drawn as the indented name); the chosen code goes to the hidden label Lbl_sSortNo. The value is
// bound as a number, the code followed by "%" as the LIKE pattern. A value the key filter lets
// through but that is no number ("-", "1-2") is refused with a message before anything is written.
// "执行修改" is enabled when the value gets the focus and disabled again after a change went
// through, so one entry is not applied twice by accident.
#pragma once

#include <QDialog>

class CategoryCombo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDM;

class TFmchanageprowarn : public QDialog {
    Q_OBJECT
public:
    explicit TFmchanageprowarn(TDM& dm, QWidget* parent = nullptr);

    // "执行修改": true when the limit was written.
    bool SBtn_OKClick();

    CategoryCombo* Cbb_sSortName;
    QLabel* Lbl_sSortNo;
    QComboBox* CBB_ProwhMinMax;
    QLineEdit* Edit_wancount;
    QPushButton* SBtn_OK;
    QLabel* Lbl_hit;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDM& m_dm;
    bool m_filled = false;
};
