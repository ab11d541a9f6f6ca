// TFmEditHuMan "编辑人员档案": the record form of module 6013, one employee's personnel file over
// tlhumaninfo, filed under a department. Two pages (基本信息, 补充信息), the own company the
// employee belongs to, a photo in the file service, ten custom fields with the module's titles and
// attached files.
//
// The option lists are loaded on the first showing of an empty file and by 载入可选信息 (appended
// at each click, the typed texts kept); a stored file opens with the stored texts only, so opening
// one costs no list reads.
//
// The photo follows the record's write: a new picture is uploaded before the write and the record
// names it; the old stored file is deleted only after the write succeeded, and a failed write
// deletes the new upload again. A failed upload keeps the old photo and saves the rest.
#pragma once

#include <QPixmap>
#include <functional>

#include "record/recordform.h"

class QDialog;
class QLabel;
class QTabWidget;

class TFmEditHuMan : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6013;
    static constexpr int TreeType = 6513;

    TFmEditHuMan(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // 载入可选信息: every option list appended once more.
    void LoadOptionLists();
    // The company picker over the own companies (6063); a cancel leaves no company (-1).
    // 添加照片 and the double click on the photo; 清除照片; the full-size view.
    void AddPhoto();
    void ClearPhoto();
    void ViewPhoto();

    // The photo as the form holds it: the picture chosen for the next save (full path; the stored
    // name for a stored photo), and the stored file's id and name.
    QString pendingPhoto() const { return m_pendingPhoto; }
    QString storedPhotoId() const { return m_storedPhotoId; }
    QString storedPhotoName() const { return m_storedPhotoName; }
    // The local file the shown stored photo was read from; empty when none was.
    QString shownPhotoFile() const { return m_shownPhotoFile; }

    // The picture dialog: the chosen file for a starting folder, empty when cancelled. Tests put
    // their own.
    std::function<QString(const QString& startFolder)> picDlg;
    // Shows the full-size view modally; tests put their own.
    std::function<void(QDialog&)> runPhotoView;

    QTabWidget* PC_Main;
    QWidget *TabSheet1, *TabSheet2;
    QPushButton *Sbtn_InBaInfo, *BBtn_SelfField;
    QWidget* Pnl_EmPhoto;
    QLabel* imgPhoto;
    QPushButton *Sbtn_AddEmPhoto, *Sbtn_DelEmPhoto, *btnViewTrue;

protected:
    // The staff member's own company, its name as chosen; a cancel leaves none.
    PartyPick partyPick() const override;
    void partyPicked(const PartyChoice& choice) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void beforeNew() override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;
    void afterFailedSave() override;

private:
    void fillOptionLists();
    void refillOptionList(const QString& column, int type);
    void showPicture(const QPixmap& picture);
    void showEmptyFrame();
    void showStoredPhoto();
    void choosePhoto(bool fromImage);
    // Whether the picture chosen is the form's own copy of the stored photo.
    bool choseStoredCopy() const;
    QString text(QStringView column) const;

    bool m_shownOnce = false;
    bool m_doubleClickAdd = false;
    QString m_keptCompany;
    qint64 m_keptCompanyId = -1;
    QString m_pendingPhoto, m_storedPhotoId, m_storedPhotoName;
    // A picture chosen since the photo was last read or stored: the next save stores it.
    bool m_photoChosen = false;
    // The save in progress: the file it uploaded and the stored file it replaces or clears.
    QString m_uploadedId, m_replacedId;
    QString m_shownPhotoFile;
    QString m_picFolder;
    QPixmap m_photo;
};
