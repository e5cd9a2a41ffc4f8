#pragma once

// The creation of a purchase piece from its justificatif: the bookkeeper picks the document (PDF,
// PNG or JPG, 10 MB at most), the modal sends it with the piece type, and closes with the draft
// the server created and the file sent (EditeurPieceImportee). A refused file or a failed upload
// shows why in a banner and leaves the modal usable; while the file is sent nothing closes it.

#include "features/admin/editeur/models/editeur_enums.h"
#include "platform/state/scope.h"

#include <QWidget>

class QLabel;

namespace tavik {
class IconButton;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::editeur {

class EditeurBandeauErreur;

class EditeurImportPieceModal : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 520;

    EditeurImportPieceModal(Scope scope, EditeurAchatType type, QWidget* parent = nullptr);

    bool envoiEnCours() const { return envoi_; }
    TavikSheetFooter* footer() const { return footer_; }
    IconButton* boutonFermer() const { return fermer_; }
    QWidget* zoneChoix() const { return zone_; }
    EditeurBandeauErreur* bandeau() const { return bandeau_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void chooseAndSend();
    void setEnvoi(bool envoi);
    void setErreur(const std::optional<QString>& message);

    Scope scope_;
    EditeurAchatType type_;
    bool envoi_ = false;
    IconButton* fermer_;
    QWidget* zone_;
    QWidget* zoneRepos_;
    QWidget* zoneEnvoi_;
    EditeurBandeauErreur* bandeau_;
    TavikSheetFooter* footer_;
};

// "Ce fichier pèse 12.0 Mo : la limite est de 10 Mo. …" for a refused size in bytes.
QString messageTailleRefusee(qint64 octets);

}  // namespace tavik::editeur
