#pragma once

// Bill tickets ("tickets d'addition"): the receipts the server issues, numbers, signs and chains
// when a bill is paid; their list rows, the statistics of a period and one ticket in full. The
// share of a payment mode is shared with the Z ticket.

#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::ventes {

// The share of one payment mode in a set of sales.
struct VenteModeItem {
    QString type{};
    QString label{};
    qint64 nb = 0;
    QString montant{};
    QString pct = QStringLiteral("0.0");

    static VenteModeItem fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const VenteModeItem&) const = default;
};

struct TicketAdditionListItem {
    QString id{};
    QString numeroTicketAddition{};
    QString numeroCommande{};
    QString dateEdition{};
    QString moyenPaiement{};
    double totalTtc = 0;
    double totalHt = 0;
    double totalTva = 0;
    // Linked tables are joined with "+".
    std::optional<QString> tableNumero{};
    bool isComptoir = false;
    bool hasRemise = false;
    double remiseTotale = 0;
    std::optional<QString> numeroFacture{};
    std::optional<QString> numeroTicketZ{};
    qint64 ticketPrintCount = 0;

    static TicketAdditionListItem fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const TicketAdditionListItem&) const = default;
};

struct TicketAdditionListResponse {
    QList<TicketAdditionListItem> items{};
    qint64 totalCount = 0;
    qint64 offset = 0;
    qint64 limit = 0;

    static TicketAdditionListResponse fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const TicketAdditionListResponse&) const = default;
};

struct TicketAdditionStats {
    QString idResto{};
    qint64 totalCount = 0;
    double totalCaTtc = 0;
    double totalCaHt = 0;
    double totalTva = 0;
    double panierMoyen = 0;
    QList<VenteModeItem> repartitionMoyensPaiement{};
    qint64 nbAvecRemise = 0;
    qint64 nbB2b = 0;
    qint64 nbComptoir = 0;
    qint64 nbTable = 0;

    static TicketAdditionStats fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const TicketAdditionStats&) const = default;
};

// One line of a bill ticket; every field may be absent.
struct TicketAdditionLineItem {
    std::optional<QString> type{};
    // Held as sent (a menu's composition...).
    std::optional<Json> details{};
    std::optional<QString> ligneId{};
    std::optional<QString> tauxTva{};
    std::optional<QString> photoUrl{};
    std::optional<double> prixTotal{};
    std::optional<QString> produitId{};
    std::optional<QString> description{};
    std::optional<QString> produitNom{};
    std::optional<double> unitPriceTtc{};
    std::optional<double> extraTotal{};
    QList<Json> detailTvaMenu{};
    // What the line may still give back, once its refunds are counted; absent from a server that
    // does not count them.
    std::optional<double> resteARembourser{};

    static TicketAdditionLineItem fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const TicketAdditionLineItem&) const = default;
};

// One bill ticket with every printed field.
struct TicketAdditionDetail {
    QString id{};
    QString numeroTicketAddition{};
    QString numeroCommande{};
    QString idPaiement{};
    QString dateEdition{};
    QString restoNom{};
    QString restoAdresse{};
    QString restoSiret{};
    std::optional<QString> restoTelephone{};
    std::optional<QString> tableNumero{};
    // No default here, unlike the list row.
    std::optional<bool> isComptoir{};
    QString moyenPaiement{};
    double remiseTotale = 0;
    double remiseLigneTotale = 0;
    double remiseCommandeTotale = 0;
    double totalBeforeRemise = 0;
    std::optional<QString> remiseCode{};
    double totalTtc = 0;
    double totalHt = 0;
    double totalTva = 0;
    // Held as sent; the client does not read inside it.
    QList<Json> tvaSummary{};
    QList<TicketAdditionLineItem> items{};
    // What the ticket may still give back, once its refunds are counted.
    std::optional<double> resteARembourser{};
    std::optional<QString> numeroFacture{};
    std::optional<QString> numeroTicketZ{};
    qint64 ticketPrintCount = 0;
    QString signature{};
    QString hashPrevTicket{};

    static TicketAdditionDetail fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const TicketAdditionDetail&) const = default;
};

size_t qHash(const VenteModeItem& value, size_t seed = 0);
size_t qHash(const TicketAdditionListItem& value, size_t seed = 0);
size_t qHash(const TicketAdditionListResponse& value, size_t seed = 0);
size_t qHash(const TicketAdditionStats& value, size_t seed = 0);
size_t qHash(const TicketAdditionLineItem& value, size_t seed = 0);
size_t qHash(const TicketAdditionDetail& value, size_t seed = 0);

}  // namespace tavik::ventes
