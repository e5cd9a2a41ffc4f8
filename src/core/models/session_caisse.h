#pragma once

// The cash register's records: sessions, their drawer movements, closing answers and the cash
// payments waiting to be deposited. Amounts are held as the server sends them (doubles).

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik {

// One movement of a drawer. `signature` and `hashPrevMouvement` belong to the server's chain of
// movements: carried as opaque text, never computed or checked here.
struct MouvementCaisse {
    QString id{};
    QString idSessionCaisse{};
    QString idResto{};
    std::optional<QString> idDevice{};
    std::optional<QString> idUser{};
    // "OUVERTURE", "FERMETURE", "APPORT", "SORTIE", "DEPOT_COFFRE", "RETRAIT_COFFRE", "VENTE_ESPECES",
    // "REMBOURSEMENT_ESPECES", "ECART_COMPTAGE"... passed through unchanged.
    QString type{};
    // A magnitude; the direction is `sens`.
    double montant = 0;
    QString sens{};
    std::optional<QString> motif{};
    QDateTime dateHeure{};
    std::optional<QString> sourceType{};
    std::optional<QString> sourceId{};
    QString signature{};
    QString hashPrevMouvement{};
    QDateTime createdAt{};

    // "IN" is money entering the drawer; any other value is money leaving it.
    bool isIncoming() const { return sens == QLatin1StringView("IN"); }

    static MouvementCaisse fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const MouvementCaisse&) const = default;
};

// A cash session of one device's drawer.
struct SessionCaisse {
    QString id{};
    QString idResto{};
    QString idDevice{};
    QString idUserOuverture{};
    std::optional<QString> idUserFermeture{};
    std::optional<QString> userOuverturePrenom{};
    std::optional<QString> userOuvertureNom{};
    std::optional<QString> userFermeturePrenom{};
    std::optional<QString> userFermetureNom{};
    // "OUVERTE", "FERMEE" (closed, Z ticket missing) or "CLOTUREE" (closed with its Z ticket).
    QString statut{};
    QDateTime ouverteAt{};
    std::optional<QDateTime> fermeeAt{};
    std::optional<QDateTime> clotureeAt{};
    double fondOuverture = 0;
    std::optional<double> comptageOuverture{};
    std::optional<double> comptageFermeture{};
    std::optional<double> theoriqueFermeture{};
    std::optional<double> ecartFermeture{};
    std::optional<QString> commentaireFermeture{};
    std::optional<QString> idTicketZ{};
    std::optional<QString> deviceName{};
    std::optional<double> soldeTheorique{};
    // In the server's order.
    QList<MouvementCaisse> mouvements{};

    static SessionCaisse fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const SessionCaisse&) const = default;
};

// The reference to an issued Z ticket.
struct TicketZRef {
    QString id{};

    static TicketZRef fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const TicketZRef&) const = default;
};

// The answer to closing a session.
struct CloseSessionCaisseResponse {
    SessionCaisse session{};
    std::optional<TicketZRef> ticketZ{};
    // Why the Z ticket was not issued at closing.
    std::optional<QString> ticketZError{};

    static CloseSessionCaisseResponse fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const CloseSessionCaisseResponse&) const = default;
};

// One page of the session history.
struct SessionCaisseListResponse {
    QList<SessionCaisse> items{};
    qint64 totalCount = 0;
    qint64 offset = 0;
    qint64 limit = 0;

    static SessionCaisseListResponse fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const SessionCaisseListResponse&) const = default;
};

// A cash payment taken on a device without a drawer, waiting to be deposited into a session.
struct CashPendingPayment {
    QString paiementId{};
    double montant = 0;
    QDateTime datePaiement{};
    std::optional<QString> idUser{};
    std::optional<QString> userPrenom{};
    std::optional<QString> userNom{};
    std::optional<QString> numeroTicketAddition{};
    std::optional<QString> tableNumero{};
    std::optional<QString> idCommande{};
    QString idResto{};

    static CashPendingPayment fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const CashPendingPayment&) const = default;
};

}  // namespace tavik
