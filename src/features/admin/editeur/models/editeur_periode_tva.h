#pragma once

// The publisher's VAT periods as the server answers them: bounds, filing deadline and its
// milestones, lifecycle state and the moves the server allows now. The client never decides a
// move: it offers those listed in `transitionsPossibles`.

#include "features/admin/editeur/models/editeur_ca3.h"
#include "features/admin/editeur/models/editeur_enums.h"

#include "core/utils/json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace tavik::editeur {

struct EditeurEcheanceProposition {
    bool disponible = false;
    std::optional<QDate> dateProposee;
    std::optional<QString> justificationFr;
    std::optional<QString> referenceLegale;
    std::optional<QString> motifIndisponibilite;
    std::optional<qint64> ecartAvecValeurStockeeJours;

    static EditeurEcheanceProposition fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurEcheanceProposition&) const = default;
};

struct EditeurJalonAlerte {
    QString code;
    QDate dateJalon;
    QString libelle;
    QString message;
    bool atteint = false;

    static EditeurJalonAlerte fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurJalonAlerte&) const = default;
};

struct EditeurPeriodeTva {
    // The keys of its creation and correction that the period sheet's fields are named by.
    struct Cles {
        static constexpr std::string_view dateDebut = "date_debut";
        static constexpr std::string_view dateFin = "date_fin";
        static constexpr std::string_view notes = "notes";
    };

    QString id;
    EditeurFrequenceTva frequence = EditeurFrequenceTva::mensuelle;
    QDate dateDebut;
    QDate dateFin;
    QString libelle;
    bool estPartielle = false;
    QDate dateLimiteDepot;
    EditeurDeadlineSource deadlineSource = EditeurDeadlineSource::calculee;
    EditeurStatutPeriodeTva statut = EditeurStatutPeriodeTva::brouillon;
    QDateTime createdAt;
    QDateTime updatedAt;
    qint64 annee = 0;
    bool echeanceConfirmee = false;
    EditeurEcheanceProposition echeanceProposee;
    bool estFigee = false;
    std::optional<QString> deadlineJustification;
    std::optional<QDateTime> deadlineConfirmeeAt;
    std::optional<QDateTime> preparedAt;
    std::optional<QDateTime> filedAt;
    std::optional<QDateTime> lockedAt;
    std::optional<QString> hashSnapshot;
    std::optional<QString> hashPrev;
    std::optional<QString> versionMoteur;
    std::optional<QString> notes;
    QList<EditeurJalonAlerte> alertes;
    QStringList transitionsPossibles;
    qint64 nbDocuments = 0;
    QList<EditeurDocumentFiscalType> documentsManquants;
    qint64 nbCorrectionsEnAttente = 0;
    QList<EditeurAvertissementCa3> avertissementsCorrections;

    // Exact, case-sensitive match in the server's list.
    bool peutTransitionner(const QString& transition) const {
        return transitionsPossibles.contains(transition);
    }
    bool peutPreparer() const { return peutTransitionner(QStringLiteral("preparer")); }
    bool peutDeposer() const { return peutTransitionner(QStringLiteral("deposer")); }
    bool peutVerrouiller() const { return peutTransitionner(QStringLiteral("verrouiller")); }
    bool peutRouvrir() const { return peutTransitionner(QStringLiteral("rouvrir")); }
    // Preparing is offered once allowed, and enabled once the deadline is confirmed.
    bool peutPreparerMaintenant() const { return peutPreparer() && echeanceConfirmee; }

    static EditeurPeriodeTva fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurPeriodeTva&) const = default;
};

struct EditeurPeriodeTvaListe {
    qint64 total = 0;
    QList<EditeurPeriodeTva> periodes;

    static EditeurPeriodeTvaListe fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurPeriodeTvaListe&) const = default;
};

// The key of the period list. Only the empty filter is in use: any two are equal, so the whole
// program shares one list.
struct EditeurPeriodesFiltre {
    bool operator==(const EditeurPeriodesFiltre&) const { return true; }
};
inline size_t qHash(const EditeurPeriodesFiltre&, size_t seed = 0) {
    return seed;
}

}  // namespace tavik::editeur
