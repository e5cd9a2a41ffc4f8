#pragma once

// The client of the server's purchases ("/achats"): the two list answers, one purchase, its
// validation and deletion, its electronic piece, the creation by declared amounts and the
// correction, the VAT rates reference, the document-number check, the duplicate detection and
// dismissal, a supplier's last purchases, the unpaid invoices and the creation from a Factur-X file.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/utils/precise_date_time.h"
#include "features/staff/achats/factures/models/achat_counts.h"
#include "features/staff/achats/factures/models/achat_doublon.h"
#include "features/staff/achats/factures/models/achat_enums.h"
#include "features/staff/achats/factures/models/achat_from_facturx_result.h"
#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/models/piece_electronique.h"
#include "features/staff/achats/factures/models/taux_tva_referentiel.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik::achats {

// The filters shared by the counters and the search of a purchase list.
struct AchatsListeFiltres {
    QStringList types;  // "FACTURE", "AVOIR"
    std::optional<bool> electroniques;
    std::optional<QDateTime> debut;
    std::optional<QDateTime> fin;
    std::optional<QString> q;
};

// A purchase created by its declared totals and VAT lines.
struct CreationProclamee {
    QString type;    // "FACTURE" or "AVOIR"
    QString statut;  // "BROUILLON" or "VALIDEE"
    QString restoId;
    double montantHt = 0.0;  // already rounded to cents
    double montantTtc = 0.0;
    PreciseDateTime dateHeure;
    QDate periodeTva;
    QList<AchatLigneTvaRequest> lignesTva;
    std::optional<QString> documentId;
    std::optional<PreciseDateTime> dateEcheance;
    std::optional<QString> fournisseurId;
    std::optional<QString> numeroFacture;
    std::optional<QString> bonCommandeId;
    std::optional<QString> idLigneCompte;
    std::optional<QString> tvaReversementMode;  // wire string of AchatTvaReversementMode
    std::optional<QString> achatOrigineId;
    std::optional<bool> avoirNetDeTaxe;
};

// A link of a correction: left as it is (nothing given), set to a value, or cleared (sent as null).
struct LienCorrige {
    std::optional<QString> valeur;
    bool effacer = false;

    static LienCorrige efface() { return {std::nullopt, true}; }
    static LienCorrige vers(const QString& value) { return {value, false}; }
};

struct CorrectionProclamee {
    double montantHt = 0.0;
    double montantTtc = 0.0;
    PreciseDateTime dateHeure;
    std::optional<PreciseDateTime> dateEcheance;  // cannot be cleared here
    std::optional<QString> fournisseurId;
    std::optional<QDate> periodeTva;
    std::optional<QList<AchatLigneTvaRequest>> lignesTva;  // a given empty list is sent empty
    std::optional<bool> avoirNetDeTaxe;
    LienCorrige numeroFacture;
    LienCorrige bonCommandeId;
    LienCorrige idLigneCompte;
    LienCorrige tvaReversementMode;
    LienCorrige achatOrigineId;
};

// What the duplicate detection compares a purchase with.
struct DetectionDoublon {
    PreciseDateTime dateFacture;
    QString exclureAchatId;  // may be empty
    std::optional<QString> fournisseurId;
    std::optional<QString> fournisseurSiren;
    std::optional<QString> fournisseurSiret;
    QString restoId;
    std::optional<double> montantTtc;
    std::optional<QString> numeroFacture;
    QString type;
};

// The deductible VAT of a creation: the VAT of the standard-regime lines, not rounded.
double tvaDeductibleProclamee(const QList<AchatLigneTvaRequest>& lignes);
// The request bodies, keys in the server's order.
Json corpsCreationProclamee(const CreationProclamee& creation);
Json corpsCorrectionProclamee(const CorrectionProclamee& correction);
// The query of the counters, and of a search with its own keys after the shared ones.
QueryParams requeteCompteurs(const AchatsListeFiltres& filtres);
QueryParams requeteRecherche(const AchatsListeFiltres& filtres, qint64 limit,
                             std::optional<AchatStatutWorkflow> statutWorkflow, AchatSearchSort sort,
                             qint64 offset);

class FacturesApi {
  public:
    explicit FacturesApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<AchatCounts> counts(QString restoId, AchatsListeFiltres filtres);
    QCoro::Task<AchatSearchResult> search(QString restoId, AchatsListeFiltres filtres, qint64 limit,
                                          std::optional<AchatStatutWorkflow> statutWorkflow = std::nullopt,
                                          AchatSearchSort sort = AchatSearchSort::createdAtDesc,
                                          qint64 offset = 0);
    QCoro::Task<Facture> getById(QString id);
    QCoro::Task<> del(QString id);
    QCoro::Task<Facture> validate(QString id);
    // The received e-invoice behind the purchase; NotFoundException when it has none.
    QCoro::Task<PieceElectronique> pieceElectronique(QString id);
    // The new purchase's id.
    QCoro::Task<QString> createProclame(CreationProclamee creation);
    QCoro::Task<Facture> patch(QString id, CorrectionProclamee correction);
    QCoro::Task<TauxTvaReferentiel> tauxTva();
    QCoro::Task<AchatExists> exists(QString fournisseurId, QString restoId, QString numeroFacture,
                                    QString type);
    QCoro::Task<DetectDoublonResult> detectDoublon(DetectionDoublon detection);
    QCoro::Task<DoublonDismissResult> dismissDoublon(QString achatId, QString cibleId,
                                                     AchatDoublonCibleType cibleType);
    QCoro::Task<QList<Facture>> listByRestoAndFournisseur(QString restoId, QString fournisseurId,
                                                          qint64 limit = 5);
    // The restaurant's invoices (the first 200).
    QCoro::Task<QList<Facture>> listByRestoNStatut(QString restoId);
    // Sent once: an accounting write is never repeated behind the user's back.
    QCoro::Task<AchatFromFacturxResult> createFromFacturx(QByteArray bytes, QString fileName,
                                                          QString restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<FacturesApi>> facturesApiProvider;

}  // namespace tavik::achats
