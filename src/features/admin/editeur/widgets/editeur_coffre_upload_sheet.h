#pragma once

// Files one document in the vault: a file picked on the device (pdf, png, jpg, jpeg, xml, csv,
// txt; 50 MiB at most), its type, the VAT period it belongs to (or none, "documents à classer"),
// a title (the file's name when left empty) and optional notes. A missing file or title never
// reaches the server; a refusal keeps everything entered with the server's messages. Closes with
// the filed EditeurDocumentFiscal.

#include "features/admin/editeur/models/editeur_document_fiscal.h"
#include "features/admin/editeur/models/editeur_periode_tva.h"
#include "platform/state/scope.h"
#include "shared/components/media/models/picked_media.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace tavik {
class KitForm;
class KitTextField;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::editeur {

class EditeurBandeauErreur;
class EditeurSelecteur;

class EditeurCoffreUploadSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr qint64 kTailleMax = 52'428'800;
    static constexpr int kLargeurMax = 560;

    EditeurCoffreUploadSheet(Scope scope, QList<EditeurPeriodeTva> periodes, std::optional<QString> periodeId,
                             EditeurDocumentFiscalType typeInitial, QWidget* parent = nullptr);

    EditeurDocumentFiscalType type() const { return type_; }
    const std::optional<QString>& periodeChoisie() const { return periodeId_; }
    const std::optional<PickedMedia>& fichier() const { return fichier_; }
    QPushButton* boutonFichier() const { return boutonFichier_; }
    QLabel* erreurFichier() const { return erreurFichier_; }
    EditeurSelecteur* selecteurType() const { return selecteurType_; }
    EditeurSelecteur* selecteurPeriode() const { return selecteurPeriode_; }
    KitTextField* champTitre() const;
    KitTextField* champNotes() const;
    EditeurBandeauErreur* bandeau() const { return bandeau_; }
    TavikSheetFooter* footer() const { return footer_; }
    bool envoiEnCours() const { return envoi_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void chooseFile();
    void enregistrer();
    void setErreurFichier(const std::optional<QString>& erreur);
    void setEnvoi(bool enCours);
    void majBoutonFichier();

    Scope scope_;
    EditeurDocumentFiscalType type_;
    std::optional<QString> periodeId_;
    std::optional<PickedMedia> fichier_;
    bool envoi_ = false;

    QPushButton* boutonFichier_;
    QLabel* erreurFichier_;
    EditeurSelecteur* selecteurType_;
    EditeurSelecteur* selecteurPeriode_;
    // The file, the title and the notes, their checks and the messages under each.
    KitForm* form_;
    EditeurBandeauErreur* bandeau_;
    TavikSheetFooter* footer_;
};

}  // namespace tavik::editeur
