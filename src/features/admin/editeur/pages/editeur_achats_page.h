#pragma once

// The publisher's purchase pieces, one type per route (invoices or credit notes): the figures
// over the filter, the filter bar (search, payment, entry, mechanism, VAT period) and the date
// range of the invoice date, then the matching pieces 25 at a time (a table on desktop widths,
// cards below). "Nouvelle facture" imports a justificatif and opens the draft it made; a row
// opens its piece. Both come back to a refreshed list.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_achats_requetes.h"
#include "features/admin/widgets/admin_result_slot.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavik {
class ListSearchField;
}

namespace tavik::editeur {

class EditeurAchatsStats;
class EditeurBarreFiltres;

class EditeurAchatsPage : public QWidget {
    Q_OBJECT
  public:
    // `periodeId`: the "periode_id" of the location, taken once as the first filter's period.
    EditeurAchatsPage(Scope scope, EditeurAchatType type, std::optional<QString> periodeId = std::nullopt,
                      QWidget* parent = nullptr);

    const EditeurAchatsFiltre& filtre() const { return filtre_; }
    ListSearchField* recherche() const { return recherche_; }
    EditeurBarreFiltres* barre() const { return barre_; }
    QPushButton* boutonDates() const { return dates_; }
    QPushButton* boutonCreer() const { return creer_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool estAvoirs() const { return type_ == EditeurAchatType::avoir; }
    void majFiltre(EditeurAchatsFiltre filtre);
    void onRechercheChange(const QString& texte);
    void effacerFiltres();
    void goToPage(qint64 offset);
    void refresh();
    void openDetail(const EditeurAchat& achat);
    void creer();
    void chooseDates();

    void suivre();
    void montrer(const AsyncValue<EditeurAchatListe>& valeur);
    void showPieces(const EditeurAchatListe& liste);
    void majBarre();
    void placeDatesButton();
    void suivrePeriodes();

    Scope scope_;
    EditeurAchatType type_;
    EditeurAchatsFiltre filtre_;
    ListSearchField* recherche_;
    EditeurBarreFiltres* barre_;
    // The scrolled body, under which the result's blocks are built.
    QWidget* corps_ = nullptr;
    EditeurAchatsStats* stats_;
    QPushButton* dates_;
    QPushButton* creer_;
    admin::AdminResultSlot resultat_;
    ProviderSubscription abonnement_;
    ProviderSubscription periodes_;
    QList<std::pair<QString, QString>> periodesConnues_;
    std::optional<EditeurAchatListe> montree_;
    bool montreeLarge_ = false;
};

}  // namespace tavik::editeur
