#pragma once

// Chooses the supplier of a purchase piece among the publisher's active suppliers (one page of
// 50, narrowed by a search 350 ms after the last keystroke). The current supplier of the piece,
// when given, carries a check mark. Closes with the chosen EditeurFournisseur, or with nothing.

#include "features/admin/editeur/models/editeur_fournisseur.h"
#include "features/admin/editeur/widgets/editeur_feuille_liste.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <optional>

class QLineEdit;

namespace tavik {}

namespace tavik::editeur {

class EditeurFournisseurPickerSheet : public EditeurFeuilleListe {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 560;
    static constexpr int kHauteurMax = 620;

    EditeurFournisseurPickerSheet(Scope scope, std::optional<QString> fournisseurIdSelectionne = std::nullopt,
                                  QWidget* parent = nullptr);

    QLineEdit* recherche() const { return recherche_; }
    const EditeurFournisseursFiltre& filtre() const { return filtre_; }

  private:
    void onRecherche(const QString& texte);
    void suivre();
    void montrer(const AsyncValue<EditeurFournisseurListe>& valeur);
    QWidget* ligne(const EditeurFournisseur& fournisseur, QWidget* parent);

    Scope scope_;
    std::optional<QString> selectionne_;
    EditeurFournisseursFiltre filtre_;
    QLineEdit* recherche_;
    ProviderSubscription abonnement_;
};

}  // namespace tavik::editeur
