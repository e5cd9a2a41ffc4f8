/*
 * Declares three record types that nest by value, from the overall report down to a single
 * anomaly, and the enums they use. Each record offers the same set: fromJson to build it, toJson
 * and toString to output it, and a memberwise comparison. Each enum has three texts, and they are
 * not interchangeable: wireValue for the server, displayText for the screen, enumText for the
 * enumerator's name.
 */
#pragma once

// The answer of a verification of a restaurant's fiscal hash chains: the global status and
// counters, and one report per chain with the breaks it found. Enum texts the application does not
// know read as `unknown`.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::admin {

// The enumerators are matched to wire texts by name in a table, so their order has no meaning for
// the server.
enum class IntegrityStatut { ok, anomalie, erreurSysteme, unknown };

enum class IntegrityChainName {
    ecritureJournal,
    ticketAddition,
    remboursement,
    mouvementCaisse,
    ticketZ,
    jefEvent,
    factureB2b,
    avoirB2b,
    paiementFactureB2b,
    jetEvent,
    archiveComptable,
    attestation286Cgi,
    ca3Declaration,
    // Also the initial value of AdminChainReport::chainName, so a default-built report does not
    // pass for one of the real chains.
    unknown,
};

enum class IntegrityAnomalyType { signatureInvalide, ruptureChaine, manque, unknown };

QString wireValue(IntegrityStatut value);
QString wireValue(IntegrityChainName value);
QString wireValue(IntegrityAnomalyType value);
// "Anomalie", "Écritures journal", "Rupture de chaîne"...
QString displayText(IntegrityStatut value);
QString displayText(IntegrityChainName value);
// For unknown this returns "Anomalie", so the label alone does not reveal that the type was not
// recognised.
QString displayText(IntegrityAnomalyType value);
// "IntegrityStatut.ok".
QString enumText(IntegrityStatut value);
QString enumText(IntegrityChainName value);
QString enumText(IntegrityAnomalyType value);

struct AdminIntegrityAnomaly {
    IntegrityAnomalyType type = IntegrityAnomalyType::unknown;
    std::optional<QString> recordId{};
    std::optional<QString> recordLabel{};
    QString message{};
    // Expected and actual values are optional separately; check each one before comparing or
    // showing the pair.
    std::optional<QString> expectedHashPrev{};
    std::optional<QString> actualHashPrev{};
    std::optional<QString> expectedSignature{};
    std::optional<QString> actualSignature{};
    std::optional<qint64> sequencePosition{};
    std::optional<qint64> expectedSequence{};
    std::optional<QString> sequenceGroup{};

    static AdminIntegrityAnomaly fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminIntegrityAnomaly&) const = default;
};

struct AdminChainReport {
    QString id{};
    QString idResto{};
    IntegrityChainName chainName = IntegrityChainName::unknown;
    IntegrityStatut statut = IntegrityStatut::unknown;
    qint64 nbRecordsChecked = 0;
    // The server's count, held apart from the list below; changing the list does not update it.
    qint64 nbAnomalies = 0;
    QList<AdminIntegrityAnomaly> anomalies{};
    // Kept as received.
    std::optional<Json> context{};
    std::optional<QString> errorMessage{};
    std::optional<QString> triggeredByUserId{};
    QDateTime startedAt{};
    QDateTime finishedAt{};
    qint64 durationMs = 0;
    std::optional<QDateTime> periodeDebut{};
    std::optional<QDateTime> periodeFin{};
    QString signature{};
    QDateTime createdAt{};

    static AdminChainReport fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    // Compares every member, including ids, timestamps, signature and the nested anomalies, so two
    // runs with the same findings normally differ.
    bool operator==(const AdminChainReport&) const = default;
};

struct AdminIntegrityReport {
    QString idResto{};
    // Starts as unknown, not ok, so a report that was never filled does not read as a success.
    IntegrityStatut statutGlobal = IntegrityStatut::unknown;
    qint64 nbChainsVerified = 0;
    qint64 nbChainsWithAnomalies = 0;
    qint64 nbChainsWithErrors = 0;
    std::optional<QDateTime> periodeDebut{};
    std::optional<QDateTime> periodeFin{};
    QDateTime startedAt{};
    QDateTime finishedAt{};
    qint64 durationMsTotal = 0;
    std::optional<QString> triggeredByUserId{};
    QList<AdminChainReport> chains{};
    QString globalSignature{};

    static AdminIntegrityReport fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminIntegrityReport&) const = default;
};

}  // namespace tavik::admin
