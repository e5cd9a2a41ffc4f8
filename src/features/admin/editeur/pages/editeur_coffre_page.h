#pragma once

// "Historique et coffre fiscal": the publisher's fiscal documents by year and VAT period, each
// period with its status, bounds and deadline, the documents its checklist expects and, once the
// period is frozen, its declared amounts. Documents are filed (upload sheet), previewed, opened
// through a fresh download link and deleted (the server refuses a deletion in a filed period; the
// button is off there already). Only deletions and downloads make the page busy.

#include "features/admin/editeur/models/editeur_ca3.h"
#include "features/admin/editeur/models/editeur_document_fiscal.h"
#include "features/admin/editeur/models/editeur_periode_tva.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/coffre_vues.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <map>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class CoffreExplorateur;
class Router;
}  // namespace tavik

namespace tavik::editeur {

class EditeurSelecteur;

// The checklist block of a period: the expected types in order, then the missing ones not
// expected; a check mark for each type present, "Accusé de réception manquant" or "Manquant"
// for the others. Empty (nothing shown, messages included) when there is no type to show.
struct EditeurCoffreChecklist {
    QList<EditeurDocumentFiscalType> attendus;
    QList<EditeurDocumentFiscalType> presents;
    QList<EditeurDocumentFiscalType> manquants;
    QStringList messages;

    QList<CoffreChecklistLigne> lignes() const;
};

class EditeurCoffrePage : public QWidget {
    Q_OBJECT
  public:
    explicit EditeurCoffrePage(Scope scope, Router* router = nullptr, QWidget* parent = nullptr);
    ~EditeurCoffrePage() override;

    bool occupe() const { return occupe_; }
    const std::optional<EditeurDocumentFiscalType>& filtre() const { return filtre_; }
    CoffreExplorateur* explorateur() const { return explorateur_; }
    QPushButton* boutonDeposer() const { return deposer_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct MontantsPeriode {
        ProviderSubscription abonnement;
        AsyncValue<EditeurCa3> valeur;
    };

    EditeurCoffreCle cle() const { return EditeurCoffreCle{filtre_}; }
    void watchCoffre();
    void showCoffre(const AsyncValue<EditeurDocumentFiscalListe>& valeur);
    void buildExplorer();
    void majVues();
    void planifierVues();
    // Follows the declared amounts of the frozen periods of the open years; true when it began
    // following new ones.
    bool watchMontants(const QSet<int>& ouvertes);
    QWidget* entete();
    void majEntete();
    QList<CoffreAnneeVue> vues() const;
    CoffreAnneeVue carteAnnee(const EditeurDocumentFiscalAnneeGroupe& annee) const;
    CoffrePeriodeVue cartePeriode(const EditeurDocumentFiscalPeriodeGroupe& groupe, int annee,
                                  int index) const;
    void montantsPeriode(const QString& periodeId, CoffrePeriodeVue& vue) const;
    void setContenu(QWidget* contenu);
    void setFiltre(std::optional<EditeurDocumentFiscalType> type);
    void setOccupe(bool occupe);
    const EditeurDocumentFiscal* document(const QString& id) const;

    void deposer(std::optional<QString> periodeId);
    void refresh();
    void supprimer(const EditeurDocumentFiscal& document);
    void download(const EditeurDocumentFiscal& document);
    void apercu(const EditeurDocumentFiscal& document);

    Scope scope_;
    QPointer<Router> router_;
    std::optional<EditeurDocumentFiscalType> filtre_;
    std::optional<QSet<int>> anneesOuvertes_;
    bool occupe_ = false;
    bool enMaj_ = false;
    bool vuesPlanifiees_ = false;

    QPushButton* retour_;
    QPushButton* deposer_;
    bool enteteCompacte_ = false;
    QVBoxLayout* colonne_;
    QPointer<QWidget> contenu_;
    QPointer<CoffreExplorateur> explorateur_;
    QPointer<QLabel> total_;
    QPointer<QWidget> chipEntete_;
    QPointer<QWidget> ligneEntete_;

    std::optional<EditeurDocumentFiscalListe> liste_;
    std::optional<EditeurChecklist> checklist_;
    QHash<QString, EditeurPeriodeTva> periodes_;
    QList<EditeurPeriodeTva> listePeriodes_;
    QHash<QString, EditeurChecklistLigne> lignesChecklist_;
    std::map<QString, MontantsPeriode> montants_;
    ProviderSubscription abonnementCoffre_;
    ProviderSubscription abonnementChecklist_;
    ProviderSubscription abonnementPeriodes_;
};

}  // namespace tavik::editeur
