#pragma once

// The figures above the purchase list: three stat cards over the first 200 pieces of the current
// filter, read once per filter whatever the page shown (paging does not reload them). A small
// blank while the first read runs, nothing when it fails, the previous figures while a new read
// runs. Each card is 300 wide on desktop widths, the full width below.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_achats_requetes.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik::editeur {

class EditeurAchatsStats : public QWidget {
    Q_OBJECT
  public:
    EditeurAchatsStats(Scope scope, bool avoirs, QWidget* parent = nullptr);

    // Follows the figures of `filtre` (their key drops the offset and limit).
    void setFiltre(const EditeurAchatsFiltre& filtre);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void montrer(const AsyncValue<EditeurAchatListe>& valeur);
    void construire();

    Scope scope_;
    bool avoirs_;
    std::optional<EditeurAchatsFiltre> cle_;
    std::optional<EditeurAchatListe> montree_;
    bool echec_ = false;
    bool montreeLarge_ = false;
    QVBoxLayout* colonne_;
    QWidget* contenu_ = nullptr;
    ProviderSubscription abonnement_;
};

}  // namespace tavik::editeur
