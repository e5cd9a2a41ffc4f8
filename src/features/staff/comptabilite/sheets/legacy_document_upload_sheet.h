#pragma once

// Files one document into the vault: the file (read whole when picked), its type, a title and,
// optionally, the previous software, the period it covers and notes. The checks run on
// "Importer" only; the sheet closes with true once the server has stored the file, and keeps
// everything entered when the upload fails.

#include "features/staff/comptabilite/models/legacy_document.h"
#include "features/staff/comptabilite/widgets/coffre_sheet_card.h"
#include "platform/state/scope.h"
#include "shared/components/media/models/picked_media.h"

#include <QCoro/QCoroTask>

#include <QDate>

#include <optional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik {
class KitButton;
class ElidedLabel;
}  // namespace tavik

namespace tavik::comptabilite {

struct LegacyUploadDepart {
    std::optional<LegacyDocumentType> type{};
    std::optional<QDate> periodeDebut{};
    std::optional<QDate> periodeFin{};
};

class LegacyDocumentUploadSheet : public CoffreSheetCard {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 520;
    static constexpr int kTitreMax = 255;
    static constexpr int kEditeurMax = 100;
    static constexpr int kNotesMax = 5000;
    // In the order the file dialog offers them.
    static const QStringList kExtensions;

    LegacyDocumentUploadSheet(Scope scope, QString restoId, LegacyUploadDepart depart = {},
                              QWidget* parent = nullptr);

    const std::optional<PickedMedia>& fichier() const { return fichier_; }
    std::optional<LegacyDocumentType> type() const { return type_; }
    std::optional<QDate> periodeDebut() const { return debut_; }
    std::optional<QDate> periodeFin() const { return fin_; }
    bool isBusy() const { return busy_; }

    KitDropDown* typeList() const { return typeList_; }
    QLineEdit* titre() const { return titre_; }
    QLineEdit* editeur() const { return editeur_; }
    QPlainTextEdit* notes() const { return notes_; }
    KitButton* importButton() const { return importer_; }

  private:
    void refreshFile();
    void refreshDates();
    void refreshBusy();
    QCoro::Task<> chooseFile();
    QCoro::Task<> chooseDate(bool debut);
    QCoro::Task<> soumettre();

    Scope scope_;
    QString restoId_;
    std::optional<PickedMedia> fichier_;
    std::optional<LegacyDocumentType> type_;
    std::optional<QDate> debut_;
    std::optional<QDate> fin_;
    bool busy_ = false;

    QPushButton* choisir_ = nullptr;
    QWidget* ligneFichier_ = nullptr;
    ElidedLabel* nomFichier_ = nullptr;
    QLabel* tailleFichier_ = nullptr;
    QPushButton* changer_ = nullptr;
    KitDropDown* typeList_ = nullptr;
    QLineEdit* titre_ = nullptr;
    QLineEdit* editeur_ = nullptr;
    QBoxLayout* dates_ = nullptr;
    QPushButton* debutBouton_ = nullptr;
    QPushButton* finBouton_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    KitButton* importer_ = nullptr;
};

// Opens the sheet centred, closable by a click outside, not draggable; true only after a
// successful import.
QCoro::Task<bool> showLegacyDocumentUploadSheet(Scope scope, QWidget* context, QString restoId,
                                                LegacyUploadDepart depart = {});

}  // namespace tavik::comptabilite
