/*
 * Carries fiscal years and the summary of an FEC export between the server's JSON and plain value
 * structs. Each struct is filled by fromJson, written back under the same snake_case keys by
 * toJson, and rendered by toString under its C++ member names. The hashes cover the same fields as
 * the defaulted equality, so both types can serve as hash keys. Dates pass through as text and are
 * not checked here.
 */
#include "features/staff/comptabilite/models/fec_export.h"

#include "core/utils/json_reader.h"
#include "features/staff/comptabilite/models/compta_record_text.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

// Designated initializers must follow the declaration order of the struct, so moving a member in
// the header means moving it here too.
FecExercice FecExercice::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .dateDebut = r.string("date_debut"),
            .dateFin = r.string("date_fin"),
            .statut = r.string("statut"),
            .libelle = r.optString("libelle")};
}

Json FecExercice::toJson() const {
    return Json::object({{"id", id},
                         {"date_debut", dateDebut},
                         {"date_fin", dateFin},
                         {"statut", statut},
                         {"libelle", libelle}});
}

QString FecExercice::toString() const {
    // comptaRecordText takes only strings, so the optional label goes through comptaOptText, which
    // turns an absent one into "null".
    return comptaRecordText("FecExercice", {{"id", id},
                                            {"dateDebut", dateDebut},
                                            {"dateFin", dateFin},
                                            {"statut", statut},
                                            {"libelle", comptaOptText(libelle)}});
}

size_t qHash(const FecExercice& exercice, size_t seed) {
    // An absent label and an empty one both contribute an empty string; has_value() is what gives
    // them different input, as equality also treats them as different.
    return qHashMulti(seed, exercice.id, exercice.dateDebut, exercice.dateFin, exercice.statut,
                      exercice.libelle.value_or(QString()), exercice.libelle.has_value());
}

// The two counts and the size are not named, so they keep their default of 0, and siren stays
// absent. "0000-00-00" has the shape of a date but no valid month or day, so it must not reach
// date parsing.
FecSummary FecSummary::placeholder() {
    return {.idResto = u"—"_s,
            .raisonSociale = u"—"_s,
            .dateDebut = u"0000-00-00"_s,
            .dateFin = u"0000-00-00"_s,
            .nomFichier = u"—"_s,
            .generatedAt = u"—"_s};
}

FecSummary FecSummary::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.idResto = r.string("id_resto"),
            .raisonSociale = r.string("raison_sociale"),
            .dateDebut = r.string("date_debut"),
            .dateFin = r.string("date_fin"),
            .nbEcritures = r.integer("nb_ecritures"),
            .nbLignes = r.integer("nb_lignes"),
            .nomFichier = r.string("nom_fichier"),
            .tailleEstimeeOctets = r.integer("taille_estimee_octets"),
            .generatedAt = r.string("generated_at"),
            .siren = r.optString("siren")};
}

Json FecSummary::toJson() const {
    return Json::object({{"id_resto", idResto},
                         {"raison_sociale", raisonSociale},
                         {"date_debut", dateDebut},
                         {"date_fin", dateFin},
                         {"nb_ecritures", nbEcritures},
                         {"nb_lignes", nbLignes},
                         {"nom_fichier", nomFichier},
                         {"taille_estimee_octets", tailleEstimeeOctets},
                         {"generated_at", generatedAt},
                         {"siren", siren}});
}

QString FecSummary::toString() const {
    return comptaRecordText("FecSummary", {{"idResto", idResto},
                                           {"raisonSociale", raisonSociale},
                                           {"dateDebut", dateDebut},
                                           {"dateFin", dateFin},
                                           {"nbEcritures", QString::number(nbEcritures)},
                                           {"nbLignes", QString::number(nbLignes)},
                                           {"nomFichier", nomFichier},
                                           {"tailleEstimeeOctets", QString::number(tailleEstimeeOctets)},
                                           {"generatedAt", generatedAt},
                                           {"siren", comptaOptText(siren)}});
}

size_t qHash(const FecSummary& s, size_t seed) {
    // The first result becomes the seed of the second call, so all ten fields count towards the
    // final hash.
    seed = qHashMulti(seed, s.idResto, s.raisonSociale, s.dateDebut, s.dateFin, s.nbEcritures, s.nbLignes);
    return qHashMulti(seed, s.nomFichier, s.tailleEstimeeOctets, s.generatedAt, s.siren.value_or(QString()),
                      s.siren.has_value());
}

}  // namespace tavik::comptabilite
