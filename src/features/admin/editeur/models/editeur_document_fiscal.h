#pragma once

// The vault of the publisher's fiscal documents as the server describes it: the documents grouped
// by calendar year and by VAT period (in the server's order, never re-sorted), and the checklist
// of what each period is expected to hold. The server decides the expected types, the retention
// and the first deletion day; the client only shows them.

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

struct EditeurDocumentFiscal {
    // The keys of its upload that the upload sheet's fields are named by; a refusal names the
    // file "fichier".
    struct Cles {
        static constexpr std::string_view fichier = "fichier";
        static constexpr std::string_view titre = "titre";
        static constexpr std::string_view notes = "notes";
    };

    QString id;
    EditeurDocumentFiscalType type = EditeurDocumentFiscalType::autre;
    QString titre;
    QString nomOrigine;
    QString mime;
    qint64 tailleOctets = 0;
    QString sha256;
    QDateTime uploadedAt;
    qint64 dureeLegaleAnnees = 0;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QString> periodeId;
    std::optional<QString> notes;
    std::optional<QDate> peutEtreSupprimeLe;

    // Its media type begins with "image/", whatever the case.
    bool estImage() const;

    static EditeurDocumentFiscal fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurDocumentFiscal&) const = default;
};

struct EditeurDocumentFiscalPeriodeGroupe {
    QString periodeLibelle;
    std::optional<QString> periodeId;
    std::optional<EditeurStatutPeriodeTva> periodeStatut;
    QList<EditeurDocumentFiscal> documents;
    QList<EditeurDocumentFiscalType> typesManquants;

    static EditeurDocumentFiscalPeriodeGroupe fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurDocumentFiscalPeriodeGroupe&) const = default;
};

struct EditeurDocumentFiscalAnneeGroupe {
    int annee = 0;
    qint64 nbDocuments = 0;
    QList<EditeurDocumentFiscalPeriodeGroupe> periodes;

    static EditeurDocumentFiscalAnneeGroupe fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurDocumentFiscalAnneeGroupe&) const = default;
};

struct EditeurDocumentFiscalListe {
    qint64 total = 0;
    QList<EditeurDocumentFiscalAnneeGroupe> annees;

    static EditeurDocumentFiscalListe fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurDocumentFiscalListe&) const = default;
};

struct EditeurChecklistLigne {
    QString periodeId;
    QString periodeLibelle;
    EditeurStatutPeriodeTva periodeStatut = EditeurStatutPeriodeTva::brouillon;
    QDate dateLimiteDepot;
    bool complete = false;
    QList<EditeurDocumentFiscalType> typesAttendus;
    QList<EditeurDocumentFiscalType> typesPresents;
    QList<EditeurDocumentFiscalType> typesManquants;
    QStringList messages;

    static EditeurChecklistLigne fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurChecklistLigne&) const = default;
};

struct EditeurChecklist {
    qint64 total = 0;
    QList<EditeurChecklistLigne> lignes;

    static EditeurChecklist fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurChecklist&) const = default;
};

// The key of the vault query: its type filter (none: every type).
struct EditeurCoffreCle {
    std::optional<EditeurDocumentFiscalType> type;

    bool operator==(const EditeurCoffreCle&) const = default;
};
size_t qHash(const EditeurCoffreCle& cle, size_t seed = 0);

}  // namespace tavik::editeur
