/*
 * Builds fiscal years, FEC summaries and refusals for the export tests, each from its arguments
 * and fixed values, with no state between calls.
 */
#include "support/comptabilite/export_compta_fixtures.h"

#include <QJsonValue>

namespace tavik::test {

// The label is present but null, so a reader has to do without it.
QJsonObject fecExerciceJson(const QString& id, const QString& debut, const QString& fin) {
    return QJsonObject{{"id", id},
                       {"date_debut", debut},
                       {"date_fin", fin},
                       {"statut", "OUVERT"},
                       {"libelle", QJsonValue()}};
}

// The file name is independent of the dates: the default one contains 20251231, so a test that
// moves `fin` passes a matching name too.
QJsonObject fecSummaryJson(const QString& nomFichier, const QString& debut, const QString& fin) {
    return QJsonObject{{"id_resto", "r1"},
                       {"raison_sociale", "Bistrot des Halles SAS"},
                       {"date_debut", debut},
                       {"date_fin", fin},
                       {"nb_ecritures", 12.0},
                       {"nb_lignes", 48},
                       {"nom_fichier", nomFichier},
                       {"taille_estimee_octets", 2048},
                       {"generated_at", "2026-01-10T10:00:00Z"},
                       {"siren", QJsonValue()}};
}

QJsonObject exportErrorJson(const QString& code) {
    return QJsonObject{{"detail", QJsonObject{{"code", code}, {"message", "refusé"}}}};
}

}  // namespace tavik::test
