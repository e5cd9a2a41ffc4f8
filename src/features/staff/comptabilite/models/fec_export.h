#pragma once

// What the FEC export works on: the restaurant's fiscal years as the server lists them for the
// audit file, and what the FEC of a period or a fiscal year would hold. Dates travel as the
// server's "2025-01-01" texts and are kept as such; the period arithmetic on them lives in
// `export_periode_options`.

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct FecExercice {
    QString id;
    QString dateDebut;  // first day
    QString dateFin;    // last day
    QString statut;     // as the server sent it
    std::optional<QString> libelle;

    static FecExercice fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const FecExercice&) const = default;
};
size_t qHash(const FecExercice& exercice, size_t seed = 0);

struct FecSummary {
    QString idResto;
    QString raisonSociale;
    QString dateDebut;
    QString dateFin;
    qint64 nbEcritures = 0;
    qint64 nbLignes = 0;
    QString nomFichier;  // the name the FEC is saved under
    qint64 tailleEstimeeOctets = 0;
    QString generatedAt;  // never parsed
    std::optional<QString> siren;

    // "—" texts, "0000-00-00" dates and zero counts: what the page shows under its skeleton.
    static FecSummary placeholder();
    static FecSummary fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const FecSummary&) const = default;
};
size_t qHash(const FecSummary& summary, size_t seed = 0);

}  // namespace tavik::comptabilite
