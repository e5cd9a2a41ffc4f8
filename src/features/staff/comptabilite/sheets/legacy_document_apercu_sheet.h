#pragma once

// One vault document's preview: an image document shown inline (pan and zoom), the reason when
// another is not, and "Ouvrir / télécharger", which opens the document outside the application
// through a link the server gives. The link is asked for as the sheet opens, so that the button
// is ready at once; a press before it came asks for one of its own.

#include "features/staff/comptabilite/models/legacy_document.h"
#include "features/staff/comptabilite/widgets/coffre_sheet_card.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <QByteArray>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavik {
class KitButton;
enum class KitIcon;
}  // namespace tavik

namespace tavik::comptabilite {

enum class EtatApercu { chargement, image, tropVolumineux, formatNonApercevable, echec };

class LegacyDocumentApercuSheet : public CoffreSheetCard {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 720;
    static constexpr int kHauteur = 680;

    LegacyDocumentApercuSheet(Scope scope, LegacyDocument document, QWidget* parent = nullptr);

    EtatApercu etat() const { return etat_; }
    const std::optional<QString>& adressePrechargee() const { return adresse_; }
    bool isOpening() const { return ouverture_; }
    KitButton* openButton() const { return ouvrir_; }
    // The central zone's widget of the state shown.
    QWidget* zone() const { return zone_; }

  private:
    void showEvenement(EtatApercu etat);
    QWidget* carte(KitIcon icon, const QString& texte, bool reessayer);
    QCoro::Task<> charger();
    QCoro::Task<> precharger();
    QCoro::Task<> ouvrir();

    Scope scope_;
    LegacyDocument document_;
    EtatApercu etat_ = EtatApercu::chargement;
    std::optional<QByteArray> octets_;
    std::optional<QString> adresse_;
    bool ouverture_ = false;
    QVBoxLayout* zoneHote_ = nullptr;
    QWidget* zone_ = nullptr;
    KitButton* ouvrir_ = nullptr;
};

// Centred, closed by a click outside.
QCoro::Task<> showLegacyDocumentApercuSheet(Scope scope, QWidget* context, LegacyDocument document);

}  // namespace tavik::comptabilite
