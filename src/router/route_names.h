#pragma once

#include <QString>

#include <optional>

namespace tavik {

// The one place where the application's locations are written: the paths of the route table and
// the builders of parameterised locations. Screens navigate with these, never with paths typed
// anew.
//
// Ids put into a path are percent-encoded as one path segment, so that an id holding "/", "?" or
// "%" (or reading "." or "..") still names the entry it was meant for; the router decodes it back.
class RouteNames {
  public:
    // Application entry and session pages.
    static inline const QString bootstrap = QStringLiteral("/_bootstrap");
    static inline const QString auth = QStringLiteral("/auth");
    static inline const QString pin = QStringLiteral("/_pin");
    static inline const QString onboarding = QStringLiteral("/onboarding");
    static inline const QString authForcePassword = QStringLiteral("/auth/nouveau-mot-de-passe");
    static inline const QString kds = QStringLiteral("/kds");
    static inline const QString cfd = QStringLiteral("/cfd");

    // Customer pages.
    static inline const QString client = QStringLiteral("/client");
    static inline const QString clientRedirection = QStringLiteral("/client/redirection");
    static inline const QString clientOnboarding = QStringLiteral("/client/onboarding");
    static inline const QString clientAddition = QStringLiteral("/client/addition");
    static inline const QString clientCatalogue = QStringLiteral("/client/catalogue");
    static inline const QString clientPanier = QStringLiteral("/client/panier");
    static inline const QString clientSuivi = QStringLiteral("/client/suivi");
    static inline const QString clientWishlist = QStringLiteral("/client/wishlist");
    static inline const QString clientConditions = QStringLiteral("/client/conditions");
    static inline const QString clientLoyaltyAuth = QStringLiteral("/client/fidelite/connexion");
    static inline const QString clientLoyaltyAccount = QStringLiteral("/client/fidelite");

    // Public booking pages.
    static inline const QString reservationPublicRestos = QStringLiteral("/client/reservation");
    static inline const QString reservationPublicConfirmation =
        QStringLiteral("/client/reservation/confirmation/:reservationId");
    static inline const QString reservationPublicHoldLink = QStringLiteral("/client/e/:token");
    static inline const QString reservationPublicWizard = QStringLiteral("/client/reservation/:restoId");

    // Staff pages.
    static inline const QString staff = QStringLiteral("/staff");
    static inline const QString staffDashboard = QStringLiteral("/staff/dashboard");
    static inline const QString staffGroupe = QStringLiteral("/staff/groupe");
    static inline const QString staffGroupeAcces = QStringLiteral("/staff/groupe/acces");
    static inline const QString staffPersonnel = QStringLiteral("/staff/personnel");
    static inline const QString staffPersonnelDetail = QStringLiteral("/staff/personnel/:id");
    static inline const QString staffAchatsFournisseurs = QStringLiteral("/staff/achats/fournisseurs");
    static inline const QString staffAchatsFournisseurDetail =
        QStringLiteral("/staff/achats/fournisseurs/:id");
    static inline const QString staffAchatsBonsCommande = QStringLiteral("/staff/achats/bons-commande");
    static inline const QString staffAchatsBonCommandeCreate =
        QStringLiteral("/staff/achats/bons-commande/create");
    static inline const QString staffAchatsBonCommandeDetail =
        QStringLiteral("/staff/achats/bons-commande/:id");
    static inline const QString staffAchatsFacturesAchats = QStringLiteral("/staff/achats/factures/achats");
    static inline const QString staffAchatsFactureManuelle =
        QStringLiteral("/staff/achats/factures/achats/manuelle");
    static inline const QString staffAchatsFactureNouvelle =
        QStringLiteral("/staff/achats/factures/achats/nouvelle/:documentId");
    static inline const QString staffAchatsFacturesRecues = QStringLiteral("/staff/achats/factures-recues");
    static inline const QString staffAchatsFacturesEcheancier =
        QStringLiteral("/staff/achats/factures/echeancier");
    static inline const QString staffAchatsFactureModifier =
        QStringLiteral("/staff/achats/factures/achats/modifier/:id");
    static inline const QString staffAchatsFactureAchatDetail =
        QStringLiteral("/staff/achats/factures/achats/:id");
    static inline const QString staffAchatsFacturesAvoir = QStringLiteral("/staff/achats/factures/avoir");
    static inline const QString staffAchatsAvoirNouvelle =
        QStringLiteral("/staff/achats/factures/avoir/nouvelle/:documentId");
    static inline const QString staffClientsPro = QStringLiteral("/staff/clients-pro");
    static inline const QString staffClientsProCreate = QStringLiteral("/staff/clients-pro/create");
    static inline const QString staffClientsProBalanceAgee =
        QStringLiteral("/staff/clients-pro/balance-agee");
    static inline const QString staffClientsProRelancesAuto =
        QStringLiteral("/staff/clients-pro/relances-auto");
    static inline const QString staffClientsProEFacturesEmises =
        QStringLiteral("/staff/clients-pro/e-factures-emises");
    static inline const QString staffClientsProDetail = QStringLiteral("/staff/clients-pro/:id");
    static inline const QString staffStocksArticlesInventaire =
        QStringLiteral("/staff/stocks/articles-inventaire");
    static inline const QString staffStocksArticleDetail =
        QStringLiteral("/staff/stocks/articles-inventaire/:id");
    static inline const QString staffStocksMouvements = QStringLiteral("/staff/stocks/mouvements");
    static inline const QString staffStocksEntreeStockBc =
        QStringLiteral("/staff/stocks/entree-stock/bon-commande/:bcId");
    static inline const QString staffStocksEntreeStockEFacture =
        QStringLiteral("/staff/stocks/entree-stock/facture-electronique/:receptionId");
    static inline const QString staffStocksDashboard = QStringLiteral("/staff/stocks/dashboard");
    static inline const QString staffStocksInventaires = QStringLiteral("/staff/stocks/inventaires");
    static inline const QString staffStocksInventaireSession =
        QStringLiteral("/staff/stocks/inventaires/:id");
    static inline const QString staffVentesTicketsZ = QStringLiteral("/staff/ventes/tickets-z");
    static inline const QString staffVentesTicketZDetail = QStringLiteral("/staff/ventes/tickets-z/:id");
    static inline const QString staffVentesTicketsAddition = QStringLiteral("/staff/ventes/tickets-addition");
    static inline const QString staffVentesRemboursements = QStringLiteral("/staff/ventes/remboursements");
    static inline const QString staffVentesRemises = QStringLiteral("/staff/ventes/remises");
    static inline const QString staffVentesPourboires = QStringLiteral("/staff/ventes/pourboires");
    static inline const QString staffVentesSessionsCaisse = QStringLiteral("/staff/ventes/sessions-caisse");
    static inline const QString staffVentesSessionCaisseDetail =
        QStringLiteral("/staff/ventes/sessions-caisse/:id");
    static inline const QString staffEtablissementQrCodes = QStringLiteral("/staff/etablissement/qr-codes");
    static inline const QString staffEtablissementEmployesTerminaux =
        QStringLiteral("/staff/etablissement/employes-terminaux");
    static inline const QString staffEtablissementEmployeDetail =
        QStringLiteral("/staff/etablissement/employes-terminaux/employe/:id");
    static inline const QString staffEtablissementDeviceDetail =
        QStringLiteral("/staff/etablissement/employes-terminaux/device/:id");
    static inline const QString staffEtablissementCatalogue =
        QStringLiteral("/staff/etablissement/catalogue");
    static inline const QString staffEtablissementCatalogueHappyHour =
        QStringLiteral("/staff/etablissement/catalogue/happy-hour");
    static inline const QString staffEtablissementPostesPreparation =
        QStringLiteral("/staff/etablissement/postes-preparation");
    static inline const QString staffEtablissementTablesComptoirs =
        QStringLiteral("/staff/etablissement/tables-comptoirs");
    static inline const QString staffEtablissementCommandeEnLigneTables =
        QStringLiteral("/staff/etablissement/tables-comptoirs/commande-en-ligne");
    static inline const QString staffEtablissementTableDetail =
        QStringLiteral("/staff/etablissement/tables-comptoirs/detail/:id");
    static inline const QString staffComptabiliteTvaCa3 = QStringLiteral("/staff/comptabilite/tva-ca3");
    static inline const QString staffComptabiliteTvaCa3Historique =
        QStringLiteral("/staff/comptabilite/tva-ca3/historique");
    static inline const QString staffComptabiliteCoffreArchives =
        QStringLiteral("/staff/comptabilite/coffre-archives");
    static inline const QString staffComptabiliteArchives = QStringLiteral("/staff/comptabilite/archives");
    static inline const QString staffComptabiliteExportCompta =
        QStringLiteral("/staff/comptabilite/export-compta");
    static inline const QString staffComptabiliteJournalEvenements =
        QStringLiteral("/staff/comptabilite/journal-evenements");
    static inline const QString staffComptabilitePlanComptable =
        QStringLiteral("/staff/comptabilite/plan-comptable");
    static inline const QString staffComptabiliteJournauxEcritures =
        QStringLiteral("/staff/comptabilite/journaux-ecritures");
    static inline const QString staffComptabilitePackComptable =
        QStringLiteral("/staff/comptabilite/pack-comptable");
    static inline const QString staffComptabiliteBalance = QStringLiteral("/staff/comptabilite/balance");
    static inline const QString staffComptabiliteGrandLivre =
        QStringLiteral("/staff/comptabilite/grand-livre/:compte");
    static inline const QString staffKdsPreparation = QStringLiteral("/staff/kds/preparation");
    static inline const QString staffExploitationAdditionLarge =
        QStringLiteral("/staff/exploitation/addition-large");
    static inline const QString staffExploitationAdditionNarrow =
        QStringLiteral("/staff/exploitation/addition-narrow");
    static inline const QString staffExploitationMapLive = QStringLiteral("/staff/exploitation/map-live");
    static inline const QString staffExploitationReservations =
        QStringLiteral("/staff/exploitation/reservations");
    static inline const QString staffExploitationResumeTable =
        QStringLiteral("/staff/exploitation/resume-table/:idTable");
    static inline const QString staffReservationConfig =
        QStringLiteral("/staff/exploitation/reservations/config");
    static inline const QString staffReservationReservableTables =
        QStringLiteral("/staff/exploitation/reservations/tables-reservables");
    static inline const QString staffReservationCombinations =
        QStringLiteral("/staff/exploitation/reservations/combinaisons");
    static inline const QString staffExploitationClickAndCollect =
        QStringLiteral("/staff/exploitation/click-and-collect");
    static inline const QString staffClickAndCollectConfig =
        QStringLiteral("/staff/exploitation/click-and-collect/config");
    static inline const QString staffExploitationFidelite = QStringLiteral("/staff/exploitation/fidelite");
    static inline const QString staffService = QStringLiteral("/staff/service");
    static inline const QString staffPos = QStringLiteral("/staff/pos");
    static inline const QString staffPosMobile = QStringLiteral("/staff/pos/mobile");
    static inline const QString staffOfflineSync = QStringLiteral("/staff/offline/sync");
    static inline const QString staffAide = QStringLiteral("/staff/aide");
    static inline const QString staffInformationsTavik = QStringLiteral("/staff/informations-tavik");

    // Settings pages (inside the staff frame).
    static inline const QString staffParametres = QStringLiteral("/staff/parametres");
    static inline const QString staffParametresInformations =
        QStringLiteral("/staff/parametres/informations");
    static inline const QString staffParametresLegalFiscal = QStringLiteral("/staff/parametres/legal-fiscal");
    static inline const QString staffParametresPreferences = QStringLiteral("/staff/parametres/preferences");
    static inline const QString staffParametresConges = QStringLiteral("/staff/parametres/conges");
    static inline const QString staffParametresConditionsClient =
        QStringLiteral("/staff/parametres/conditions-client");
    static inline const QString staffParametresPersonnalisation =
        QStringLiteral("/staff/parametres/personnalisation");
    static inline const QString staffParametresStripe = QStringLiteral("/staff/parametres/stripe");
    static inline const QString staffParametresVirements =
        QStringLiteral("/staff/parametres/virements-fournisseurs");
    static inline const QString staffParametresFacturationElectronique =
        QStringLiteral("/staff/parametres/facturation-electronique");
    static inline const QString staffParametresMonCompte = QStringLiteral("/staff/parametres/mon-compte");
    static inline const QString staffParametresPermissions = QStringLiteral("/staff/parametres/permissions");

    // Publisher pages.
    static inline const QString adminDashboard = QStringLiteral("/admin/dashboard");
    static inline const QString adminRestos = QStringLiteral("/admin/restos");
    static inline const QString adminRestoDetail = QStringLiteral("/admin/restos/:id");
    static inline const QString adminChat = QStringLiteral("/admin/chat");
    static inline const QString adminInformationsTavik = QStringLiteral("/admin/informations-tavik");
    static inline const QString adminAttestationConfig = QStringLiteral("/admin/attestation-config");
    static inline const QString adminCreerResto = QStringLiteral("/admin/creer-resto");
    static inline const QString adminProspects = QStringLiteral("/admin/prospects");
    static inline const QString adminSanteComptable = QStringLiteral("/admin/sante-comptable");
    static inline const QString adminBanqueReference = QStringLiteral("/admin/banque-reference");
    static inline const QString adminEquipe = QStringLiteral("/admin/equipe");
    static inline const QString adminEditeurParametresFiscaux =
        QStringLiteral("/admin/editeur/parametres-fiscaux");
    static inline const QString adminEditeurFournisseurs = QStringLiteral("/admin/editeur/fournisseurs");
    static inline const QString adminEditeurAchats = QStringLiteral("/admin/editeur/achats");
    static inline const QString adminEditeurAchatDetail = QStringLiteral("/admin/editeur/achats/:id");
    static inline const QString adminEditeurAvoirs = QStringLiteral("/admin/editeur/avoirs");
    static inline const QString adminEditeurAvoirDetail = QStringLiteral("/admin/editeur/avoirs/:id");
    static inline const QString adminEditeurVentesManuelles =
        QStringLiteral("/admin/editeur/ventes-manuelles");
    static inline const QString adminEditeurTvaCa3 = QStringLiteral("/admin/editeur/tva-ca3");
    static inline const QString adminEditeurCoffre = QStringLiteral("/admin/editeur/tva-ca3/historique");

    // Builders of parameterised locations.
    static QString adminEditeurAchatDetailFor(const QString& id);
    static QString adminEditeurAvoirDetailFor(const QString& id);
    static QString adminEditeurTvaCa3PourPeriode(const QString& periodeId);
    static QString adminRestoDetailFor(const QString& restoId);
    static QString conditionsClientFor(const QString& restoId);
    static QString reservationPublicConfirmationFor(const QString& reservationId);
    static QString reservationPublicWizardFor(const QString& restoId);
    static QString staffAchatsAvoirNouvelleFor(const QString& documentId);
    static QString staffAchatsBonCommandeDetailFor(const QString& id);
    static QString staffAchatsFactureAchatDetailFor(const QString& id);
    static QString staffAchatsFactureModifierFor(const QString& id);
    static QString staffAchatsFactureNouvelleFor(const QString& documentId);
    static QString staffAchatsFournisseurDetailFor(const QString& id);
    static QString staffClientsProDetailFor(const QString& id);
    static QString staffComptabiliteGrandLivreFor(const QString& compte, const QString& debut,
                                                  const QString& fin);
    static QString staffEtablissementDeviceDetailFor(const QString& id);
    static QString staffEtablissementEmployeDetailFor(const QString& id);
    static QString staffEtablissementTableDetailFor(const QString& id);
    static QString staffExploitationResumeTableFor(const QString& idTable,
                                                   const std::optional<QString>& idCommande, bool isComptoir,
                                                   int numTable);
    static QString staffStocksArticleDetailFor(const QString& id);
    static QString staffStocksEntreeStockBcFor(const QString& bcId,
                                               const std::optional<QString>& origine = {});
    static QString staffStocksEntreeStockEFactureFor(const QString& receptionId, const QString& origine);
    static QString staffStocksInventaireSessionFor(const QString& id);
    static QString staffVentesSessionCaisseDetailFor(const QString& id);
    static QString staffVentesTicketZDetailFor(const QString& id);

    // A value as one path segment: UTF-8 percent-encoding of everything but A-Z a-z 0-9 - . _ ~,
    // with "." and ".." written %2E and %2E%2E so that they stay a value, not a step.
    static QString pathSegment(const QString& value);
};

}  // namespace tavik
