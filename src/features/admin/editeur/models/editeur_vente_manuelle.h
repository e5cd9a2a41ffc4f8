#pragma once

// The sales the publisher collects outside the Stripe subscription feed, entered by hand: one sale
// (or credit note), a page of them with the server's totals, the server's answer about one sale
// (the VAT period it was attached to and its warnings), and the list filter, which is also the
// key of the cached page.

#include "features/admin/editeur/models/editeur_avertissement.h"
#include "features/admin/editeur/models/editeur_enums.h"

#include "core/utils/json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::editeur {

struct EditeurVenteManuelle {
    QString id;
    QDate dateEncaissement;
    QString libelle;
    QString clientPays;
    QString montantHt = QStringLiteral("0");
    QString montantTva = QStringLiteral("0");
    QString devise;
    EditeurMecanismeVente mecanisme = EditeurMecanismeVente::venteFrance;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool estAvoir = false;
    std::optional<QDate> dateFacture;
    std::optional<QString> numeroFacture;
    std::optional<QString> clientNom;
    std::optional<QString> clientTvaIntra;
    std::optional<QString> taux;
    std::optional<QString> pieceStorageKey;
    std::optional<QString> pieceNomOrigine;
    std::optional<QString> notes;

    bool aPieceJointe() const { return pieceStorageKey && !pieceStorageKey->isEmpty(); }

    static EditeurVenteManuelle fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurVenteManuelle&) const = default;
};

struct EditeurVenteManuelleListe {
    QList<EditeurVenteManuelle> items;
    qint64 total = 0;
    qint64 offset = 0;
    qint64 limit = 0;
    QString totalHt = QStringLiteral("0");
    QString totalTva = QStringLiteral("0");

    static EditeurVenteManuelleListe fromJson(JsonView json);
    bool operator==(const EditeurVenteManuelleListe&) const = default;
};

struct EditeurVenteManuellePeriode {
    QString id;
    QString libelle;
    QDate dateDebut;
    QDate dateFin;
    QString statut;  // as sent, not decoded
    bool estFigee = false;

    static EditeurVenteManuellePeriode fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurVenteManuellePeriode&) const = default;
};

struct EditeurVenteManuelleDetail {
    EditeurVenteManuelle vente;
    std::optional<EditeurVenteManuellePeriode> periode;
    QList<EditeurAvertissement> avertissements;

    // The critical warnings, in their order.
    QList<EditeurAvertissement> critiques() const;

    static EditeurVenteManuelleDetail fromJson(JsonView json);
    bool operator==(const EditeurVenteManuelleDetail&) const = default;
};

struct EditeurVentesManuellesFiltre {
    std::optional<QString> q;
    std::optional<EditeurMecanismeVente> mecanisme;
    std::optional<bool> estAvoir;
    qint64 offset = 0;
    qint64 limit = 25;

    // A field left out keeps its value; an explicit std::nullopt clears it. The offset is always
    // the one given.
    struct Copie {
        std::optional<std::optional<QString>> q;
        std::optional<std::optional<EditeurMecanismeVente>> mecanisme;
        std::optional<std::optional<bool>> estAvoir;
    };
    EditeurVentesManuellesFiltre copyWith(qint64 nouvelOffset, const Copie& changement = {}) const;
    bool aUnFiltre() const;

    bool operator==(const EditeurVentesManuellesFiltre& autre) const {
        return q == autre.q && mecanisme == autre.mecanisme && estAvoir == autre.estAvoir &&
               offset == autre.offset;
    }
};
size_t qHash(const EditeurVentesManuellesFiltre& filtre, size_t seed = 0);

}  // namespace tavik::editeur
