#pragma once

// The inbox of received e-invoices: its counters, one row, one page of a search, one entry in
// full with its lines as received, and the filter of the received e-invoices page. Amounts are
// JSON numbers (a text amount fails the reading); dates stay the texts the server sent.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "core/utils/precise_date_time.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::achats {

struct EInvoiceCounts {
    qint64 enAttente = 0;
    qint64 receptionCree = 0;
    qint64 achatCree = 0;
    qint64 ignoree = 0;
    qint64 refusee = 0;
    qint64 total = 0;
    TAVIK_VALUE_RECORD(EInvoiceCounts, enAttente, receptionCree, achatCree, ignoree, refusee, total)

    static EInvoiceCounts fromJson(JsonView json);
    Json toJson() const;
};

struct EInvoiceLine {
    QString libelle;
    double quantite = 0.0;
    double prixUnitaireHt = 0.0;
    double tauxTva = 0.0;  // per cent: 20 means 20 %
    double montantHt = 0.0;
    TAVIK_VALUE_RECORD(EInvoiceLine, libelle, quantite, prixUnitaireHt, tauxTva, montantHt)

    static EInvoiceLine fromJson(JsonView json);
    Json toJson() const;
};

struct EInvoiceSummary {
    QString id;
    QString provider;
    QString source;
    QString statut;
    QString numeroFacture;
    QString dateFacture;
    std::optional<QString> dateEcheance;
    QString typeDocument = QStringLiteral("FACTURE");
    QString fournisseurNom;
    std::optional<QString> fournisseurSiret;
    std::optional<QString> fournisseurId;
    bool fournisseurMatched = false;
    double montantTtc = 0.0;
    QString devise;
    QString receivedAt;
    QString ackStatus;
    bool hasPdf = false;
    bool hasLines = false;
    std::optional<QString> receptionId;
    std::optional<QString> achatId;
    std::optional<QString> achatNumeroFacture;
    QString createdAt;
    TAVIK_VALUE_RECORD(EInvoiceSummary, id, provider, source, statut, numeroFacture, dateFacture,
                       dateEcheance, typeDocument, fournisseurNom, fournisseurSiret, fournisseurId,
                       fournisseurMatched, montantTtc, devise, receivedAt, ackStatus, hasPdf, hasLines,
                       receptionId, achatId, achatNumeroFacture, createdAt)

    static EInvoiceSummary fromJson(JsonView json);
    Json toJson() const;
};

struct EInvoiceSearchResponse {
    QList<EInvoiceSummary> items;
    qint64 total = 0;
    qint64 offset = 0;
    qint64 limit = 0;
    TAVIK_VALUE_RECORD(EInvoiceSearchResponse, items, total, offset, limit)

    static EInvoiceSearchResponse fromJson(JsonView json);
    Json toJson() const;
};

// The fields of a received e-invoice in full, shared by the inbox's entry and the electronic piece
// of a purchase; `Ligne` is a line as received or as analysed.
template <class Ligne>
struct EInvoiceFields {
    QString id;
    QString provider;
    QString source;
    std::optional<QString> providerInvoiceId;
    QString statut;
    QString numeroFacture;
    QString dateFacture;
    std::optional<QString> dateEcheance;
    QString devise;
    std::optional<QString> profile;
    QString typeDocument = QStringLiteral("FACTURE");
    std::optional<QString> typeCode;
    std::optional<QString> fournisseurSiret;
    QString fournisseurNom;
    std::optional<QString> fournisseurAdresse;
    std::optional<QString> fournisseurId;
    bool fournisseurMatched = false;
    std::optional<QString> fournisseurMatchReason;
    std::optional<QString> fournisseurSiren;
    std::optional<QString> acheteurSiren;
    std::optional<QString> payeeIban;
    std::optional<QString> payeeBic;
    bool fournisseurIbanPresent = false;
    std::optional<bool> payeeIbanDiffers;
    double montantHt = 0.0;
    double montantTva = 0.0;
    double montantTtc = 0.0;
    QString receivedAt;
    QString ackStatus;
    std::optional<QString> ackSentAt;
    bool hasPdf = false;
    std::optional<QString> pdfDocumentId;
    std::optional<QString> receptionId;
    std::optional<QString> receptionNumero;
    std::optional<QString> achatId;
    std::optional<QString> achatNumeroFacture;
    bool hasLines = false;
    qint64 linesCount = 0;
    QStringList warnings;
    bool aiMatchingDone = false;
    // Carried, not shown.
    std::optional<double> aiMatchingCostEur;
    bool litigeDisponible = false;
    std::optional<QString> ignoredReason;
    QList<Ligne> lignes;
    QString createdAt;
    QString updatedAt;

    // Reads them; the three flags are required in the inbox's answers and default to false in a piece.
    void read(JsonView json, bool drapeauxRequis);
    Json write() const;
};

#define TAVIK_EINVOICE_FIELDS                                                                             \
    id, provider, source, providerInvoiceId, statut, numeroFacture, dateFacture, dateEcheance, devise,    \
        profile, typeDocument, typeCode, fournisseurSiret, fournisseurNom, fournisseurAdresse,            \
        fournisseurId, fournisseurMatched, fournisseurMatchReason, fournisseurSiren, acheteurSiren,       \
        payeeIban, payeeBic, fournisseurIbanPresent, payeeIbanDiffers, montantHt, montantTva, montantTtc, \
        receivedAt, ackStatus, ackSentAt, hasPdf, pdfDocumentId, receptionId, receptionNumero, achatId,   \
        achatNumeroFacture, hasLines, linesCount, warnings, aiMatchingDone, aiMatchingCostEur,            \
        litigeDisponible, ignoredReason, lignes, createdAt, updatedAt

struct EInvoiceDetail : EInvoiceFields<EInvoiceLine> {
    TAVIK_VALUE_RECORD(EInvoiceDetail, TAVIK_EINVOICE_FIELDS)

    static EInvoiceDetail fromJson(JsonView json);
    Json toJson() const { return write(); }
};

// The sort of the received e-invoices search; each value prints as "EInvoiceSort.<name>".
enum class EInvoiceSort { receivedAtDesc, dateFactureDesc, montantTtcDesc };
QString wire(EInvoiceSort sort);
QString label(EInvoiceSort sort);
QString toString(EInvoiceSort sort);

// The key of a search of the received e-invoices page: equal filters share one search; the order
// of `statuts` counts. The date bounds and the accounted flag are set by no screen.
struct EInvoiceRecuesFilter {
    QString q;
    QStringList statuts;
    std::optional<PreciseDateTime> dateFrom;
    std::optional<PreciseDateTime> dateTo;
    std::optional<bool> comptabilisee;
    EInvoiceSort sort = EInvoiceSort::receivedAtDesc;
    qint64 offset = 0;
    qint64 limit = 50;
    TAVIK_VALUE_RECORD(EInvoiceRecuesFilter, q, statuts, dateFrom, dateTo, comptabilisee, sort, offset, limit)
};

}  // namespace tavik::achats

template <>
struct std::hash<tavik::achats::EInvoiceRecuesFilter> {
    std::size_t operator()(const tavik::achats::EInvoiceRecuesFilter& filter) const {
        return filter.hashCode();
    }
};
