#pragma once

// "/admin/banque-reference": the shared catalogue of product and supplier sheets, for the
// super-administrator. Two tabs, each with its own search (350 ms after the last keystroke),
// state filter and page of 25; a counter, a table on desktop widths or cards below, the empty
// states, and the sheets that consult, create and delete.

#include "features/admin/banque/models/banque_records.h"
#include "features/admin/banque/utils/banque_textes.h"
#include "platform/state/scope.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik {
class ListSearchField;
}

namespace tavik::banque {

class BanqueReferencePage : public QWidget {
    Q_OBJECT
  public:
    explicit BanqueReferencePage(Scope scope, QWidget* parent = nullptr);
    ~BanqueReferencePage() override;

    BanqueOnglet onglet() const { return onglet_; }
    const BanqueReferenceFiltre& filtre(BanqueOnglet onglet) const;
    QLineEdit* searchField() const;
    QPushButton* newButton() const { return new_; }
    QPushButton* tabButton(BanqueOnglet onglet) const;
    KitDropDown* etatCombo() const { return etat_; }
    // The rows shown now, as their sheets' ids.
    QStringList shownIds() const { return shownIds_; }

    void changerOnglet(BanqueOnglet onglet);
    void allerAPage(int offset);
    void ouvrirFournisseur(std::optional<BanqueFournisseurFiche> fiche);
    void ouvrirProduit(std::optional<BanqueProduitFiche> fiche);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    BanqueReferenceFiltre& filtreCourant();
    void majFiltre(const BanqueReferenceFiltre& filtre);
    void onRechercheChange(const QString& text);
    void rebuildFilters();
    void follow();
    void rebuildContent();
    QWidget* buildProduits(const BanqueCatalogue<BanqueProduitFiche>& catalogue, QWidget* parent);
    QWidget* buildFournisseurs(const BanqueCatalogue<BanqueFournisseurFiche>& catalogue, QWidget* parent);
    QWidget* vide(const BanqueReferenceFiltre& filtre, int total, QWidget* parent);
    void rafraichir();

    Scope scope_;
    BanqueOnglet onglet_ = BanqueOnglet::produits;
    BanqueReferenceFiltre produits_;
    BanqueReferenceFiltre fournisseurs_;
    QPushButton* new_;
    QPushButton* tabProduits_;
    QPushButton* tabFournisseurs_;
    ListSearchField* search_;
    KitDropDown* etat_;
    QWidget* switchRow_;
    QCheckBox* sansValeur_;
    QWidget* filtersBar_;
    QVBoxLayout* contentColumn_;
    QPointer<QWidget> content_;
    ProviderSubscription catalogue_;
    QStringList shownIds_;
    bool desktop_ = true;
    bool loaded_ = false;
};

}  // namespace tavik::banque
