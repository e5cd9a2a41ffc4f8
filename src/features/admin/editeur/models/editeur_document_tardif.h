#pragma once

// A purchase piece entered after its VAT period was prepared or filed, as the server reports it:
// the piece keeps its own period, and the server says what it calls for (reopening and
// recomputing a prepared period, or a regularisation on a later period once the return is frozen)
// and whether the right to deduct its VAT has expired.

#include "features/admin/editeur/models/editeur_enums.h"

#include "core/utils/json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::editeur {

struct EditeurDocumentTardif {
    QString achatId;
    QString achatNumero;
    QDate dateExigibilite;
    QDateTime dateSaisie;
    QString periodeId;
    QString periodeLibelle;
    EditeurStatutPeriodeTva periodeStatut = EditeurStatutPeriodeTva::brouillon;
    QString comportement;
    QString message;
    QString montantTva = QStringLiteral("0");
    std::optional<QString> casMoteur;
    std::optional<QString> codeLigneCa3;
    std::optional<QDate> butoirRecuperation;
    std::optional<QString> explicationFr;
    std::optional<QString> referenceLegale;
    std::optional<QString> regularisationExistanteId;

    bool droitPerime() const { return casMoteur == u"DROIT_PERIME"; }
    bool appelleRegularisation() const { return comportement == u"SIGNALEMENT_REGULARISATION"; }
    bool appelleRecalcul() const { return comportement == u"SIGNALEMENT_RECALCUL"; }

    static EditeurDocumentTardif fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurDocumentTardif&) const = default;
};

struct EditeurDocumentsTardifsListe {
    qint64 total = 0;
    QList<EditeurDocumentTardif> documents;

    static EditeurDocumentsTardifsListe fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurDocumentsTardifsListe&) const = default;
};

// The key of the late-documents read. The page always reads it with the default key (periods
// still in draft left out); the key only names the entry.
struct EditeurDocumentsTardifsCle {
    bool inclureBrouillons = false;
    bool operator==(const EditeurDocumentsTardifsCle&) const = default;
};
inline size_t qHash(const EditeurDocumentsTardifsCle& cle, size_t seed = 0) {
    return seed ^ size_t(cle.inclureBrouillons);
}

}  // namespace tavik::editeur
