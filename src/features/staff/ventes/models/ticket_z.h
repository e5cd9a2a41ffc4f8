/*
 * Declares the Z ticket records as plain aggregates that fromJson fills and toJson writes out
 * again. Optional members mark values that may be missing, while members with a default text such
 * as "0.00" always have something to display. Payment mode shares reuse VenteModeItem from the
 * bill tickets, so a change to that struct also changes the Z ticket's JSON, equality and hash.
 */
#pragma once

// Z tickets: the fiscal closing report of a cash session, built, numbered and sealed by the
// server. The list row and the full record; amounts and percentages stay the decimal texts the
// server wrote, and the seal is shown as received, never computed here.

#include "core/utils/json.h"
#include "features/staff/ventes/models/ticket_addition.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::ventes {

// One row of the Z tickets list.
struct TicketZListItem {
    QString id{};
    QString numeroTicketZ{};
    // The end of the period it covers.
    QString date{};
    QString plageHoraire{};
    QString totalTtc{};
    // Unset means that no difference was given, which is not the same as a difference of zero.
    std::optional<QString> ecartEspeces{};
    std::optional<QString> operateurNom{};
    std::optional<QString> deviceName{};

    static TicketZListItem fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const TicketZListItem&) const = default;
};

// One line of a Z ticket's VAT breakdown.
struct VentilationTvaItem {
    QString taux{};
    QString tauxLabel{};
    QString baseHt{};
    QString tva{};
    QString ttc{};
    // Same text as the fallback in fromJson, so a line built by default and one parsed without pct
    // agree.
    QString pct = QStringLiteral("0.0");

    static VentilationTvaItem fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const VentilationTvaItem&) const = default;
};

// Has to remain an aggregate, without constructors of its own, because fromJson builds it with
// designated initializers. Reordering the members here means reordering them there.
struct TicketZ {
    QString id{};
    QString idResto{};
    QString numeroTicketZ{};
    QString dateDebut{};
    QString dateFin{};
    QString restoNom{};
    std::optional<QString> restoAdresse{};
    std::optional<QString> restoSiret{};
    std::optional<QString> restoTelephone{};
    std::optional<QString> operateurId{};
    std::optional<QString> operateurNom{};
    std::optional<QString> idDevice{};
    std::optional<QString> deviceName{};
    QString totalTtc{};
    QString totalHt{};
    QString totalTva{};
    QString totalTva55{};
    QString totalTva10{};
    QString totalTva20{};
    // These defaults repeat the fallbacks of fromJson; the tax amounts above have none and start
    // empty.
    QString totalHt55 = QStringLiteral("0.00");
    QString totalHt10 = QStringLiteral("0.00");
    QString totalHt20 = QStringLiteral("0.00");
    QString totalTtc55 = QStringLiteral("0.00");
    QString totalTtc10 = QStringLiteral("0.00");
    QString totalTtc20 = QStringLiteral("0.00");
    QString pctTva55 = QStringLiteral("0.0");
    QString pctTva10 = QStringLiteral("0.0");
    QString pctTva20 = QStringLiteral("0.0");
    QList<VentilationTvaItem> ventilationTva{};
    // Stays false unless the reply says otherwise, so the breakdown is not taken as exact by
    // default.
    bool ventilationTvaExacte = false;
    qint64 nbRemises = 0;
    QString totalRemises{};
    qint64 nbRecus = 0;
    qint64 nbFactures = 0;
    qint64 nbTicketAddition = 0;
    qint64 nbRemboursements = 0;
    QString montantRemboursements{};
    QString ticketMoyen = QStringLiteral("0.00");
    QList<VenteModeItem> ventesParModePaiement{};
    std::optional<QString> acomptesImputes{};
    std::optional<qint64> nbAcomptesImputes{};
    QString pctAcomptesImputes = QStringLiteral("0.0");
    // The cash amounts are optional one by one: some may be set while others are not, so test each
    // before use.
    std::optional<QString> fondOuvertureEspeces{};
    std::optional<QString> apportsEspeces{};
    std::optional<QString> sortiesEspeces{};
    std::optional<QString> depotCoffreEspeces{};
    std::optional<QString> ventesEspeces{};
    std::optional<QString> retraitCoffreEspeces{};
    std::optional<QString> remboursementsEspeces{};
    std::optional<QString> especesTheoriques{};
    std::optional<QString> especesComptes{};
    std::optional<QString> ecartEspeces{};
    QString signature{};
    QString hashPrevTicketZ{};
    std::optional<QString> commentaire{};
    QString disclaimer{};

    static TicketZ fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    // Compares texts, not amounts: "5.0" and "5.00" make two tickets unequal.
    bool operator==(const TicketZ&) const = default;
};

// Declared in the namespace of the records so that QHash and QSet find these overloads by
// argument-dependent lookup.
size_t qHash(const TicketZListItem& value, size_t seed = 0);
size_t qHash(const VentilationTvaItem& value, size_t seed = 0);
size_t qHash(const TicketZ& value, size_t seed = 0);

}  // namespace tavik::ventes
