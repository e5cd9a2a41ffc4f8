#pragma once

// "Paramètres fiscaux": the publisher's VAT identity, the two facts from which the server proposes
// each period's filing deadline, the option for debits on sales, the declared periodicity history
// (a new one declared in its sheet), the yearly VAT against the periodicity threshold, and notes.
// Edits mark the form dirty; the dirty bar saves every field at once (an empty text as null) or
// fills the form again from the loaded settings.

#include "features/admin/editeur/models/editeur_parametres_fiscaux.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitTextField;
class DirtyBar;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::editeur {

class EditeurListeChoix;

class EditeurParametresFiscauxPage : public QWidget {
    Q_OBJECT
  public:
    explicit EditeurParametresFiscauxPage(Scope scope, QWidget* parent = nullptr);

    bool modifie() const { return modifie_; }
    bool enregistrement() const { return enregistrement_; }
    KitTextField* champ(const QString& cle) const { return champs_.value(cle); }
    EditeurListeChoix* formesJuridiques() const { return forme_; }
    ToggleSwitch* interrupteurDebits() const { return debits_; }
    DirtyBar* barre() const { return barre_; }
    QPushButton* boutonDeclarer() const { return declarer_; }

  private:
    void showParametres(const AsyncValue<EditeurParametresFiscaux>& valeur);
    void showSeuil(const AsyncValue<EditeurSeuilPeriodicite>& valeur);
    void buildForm();
    void majSections();
    void hydrater(const EditeurParametresFiscaux& parametres);
    void markChanged();
    void showErrors(const QMap<QString, QString>& erreurs);
    void setEnregistrement(bool enCours);
    void enregistrer();
    void refresh();
    void declarerPeriodicite();

    Scope scope_;
    std::optional<EditeurParametresFiscaux> parametres_;
    std::optional<QString> formeJuridique_;
    bool modifie_ = false;
    bool enregistrement_ = false;
    bool hydrate_ = false;
    bool interne_ = false;

    QVBoxLayout* colonne_;
    QPointer<QWidget> contenu_;
    QPointer<QWidget> formulaire_;
    QVBoxLayout* colonneFormulaire_ = nullptr;
    QPointer<QWidget> bandeau_;
    QPointer<QWidget> chipRegime_;
    QPointer<QLabel> siren_;
    QPointer<QWidget> blocPeriodicite_;
    // Holds the chip of the periodicity in force, above the button that declares a change.
    QPointer<QWidget> blocFrequence_;
    QVBoxLayout* colonneSeuil_ = nullptr;
    QPointer<QWidget> contenuSeuil_;
    QMap<QString, KitTextField*> champs_;
    EditeurListeChoix* forme_ = nullptr;
    ToggleSwitch* debits_ = nullptr;
    QLabel* sousTitreDebits_ = nullptr;
    QPushButton* declarer_ = nullptr;
    DirtyBar* barre_;
    ProviderSubscription abonnementParametres_;
    ProviderSubscription abonnementSeuil_;
};

}  // namespace tavik::editeur
