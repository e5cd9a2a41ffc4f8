/*
 * Converts the archive records between JSON and their structs, and supplies the codes, French
 * labels and debug names of the two enums. Reading and writing use the same wire tables,
 * kTypeArchiveWire and kStatutArchiveWire, so a code has one definition for both directions. A
 * code that the tables do not hold is read as unknown, and the label functions have a text for
 * that case. Optional values stay empty when read and are written back as null, so absent never
 * turns into zero or an empty text.
 */
#include "features/staff/comptabilite/archives/models/archive_comptable.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Sizes travel as any JSON number: the fraction is dropped.
std::optional<qint64> tailleOctets(const JsonReader& r, std::string_view key) {
    // Example: 1536.9 gives 1536. A missing size stays empty, so it cannot be mistaken for a file
    // of 0 bytes.
    const std::optional<double> valeur = r.optNumber(key);
    if (!valeur) {
        return std::nullopt;
    }
    return static_cast<qint64>(std::trunc(*valeur));
}

// A default Json stands for null, which keeps the key in the object when there is no date.
Json instantOuNull(const std::optional<QDateTime>& instant) {
    return instant ? Json(*instant) : Json();
}

}  // namespace

QString codeTypeArchive(TypeArchive type) {
    return enumWireText(kTypeArchiveWire, type);
}

// unknown leaves the switch and reaches the last return. There is no default case, so a compiler
// that checks switches can report a new type that lacks its label.
QString libelleTypeArchive(TypeArchive type) {
    switch (type) {
        case TypeArchive::mensuelle:
            return u"Mois"_s;
        case TypeArchive::trimestrielle:
            return u"Trimestre"_s;
        case TypeArchive::annuelle:
            return u"Année"_s;
        case TypeArchive::adHoc:
            return u"Période libre"_s;
        case TypeArchive::unknown:
            break;
    }
    return u"Type inconnu"_s;
}

// The types a user can choose, in display order. unknown is left out, since it only stands for a
// code that could not be recognised when reading.
QList<TypeArchive> typesArchiveProposes() {
    return {TypeArchive::mensuelle, TypeArchive::trimestrielle, TypeArchive::annuelle, TypeArchive::adHoc};
}

QString toString(TypeArchive type) {
    // Indexed by the enum's numeric value, so the names must keep the order in which TypeArchive
    // declares its values. A value added to the enum needs its name at the same position;
    // otherwise a wrong name is returned or the read goes past the end.
    static const char* const noms[] = {"mensuelle", "trimestrielle", "annuelle", "adHoc", "unknown"};
    return u"TypeArchive."_s + QLatin1StringView(noms[static_cast<int>(type)]);
}

QString codeStatutArchive(StatutArchive statut) {
    return enumWireText(kStatutArchiveWire, statut);
}

QString libelleStatutArchive(StatutArchive statut) {
    switch (statut) {
        case StatutArchive::enGeneration:
            return u"En cours"_s;
        case StatutArchive::generee:
            return u"Scellée"_s;
        case StatutArchive::echec:
            return u"Échec"_s;
        case StatutArchive::expiree:
            return u"Expirée"_s;
        case StatutArchive::unknown:
            break;
    }
    return u"Statut inconnu"_s;
}

// A longer explanation to go with libelleStatutArchive. The two switches cover the same values, so
// a new status needs an entry in both.
QString descriptionStatutArchive(StatutArchive statut) {
    switch (statut) {
        case StatutArchive::enGeneration:
            return u"Le serveur constitue l'archive. Actualisez la liste dans un instant."_s;
        case StatutArchive::generee:
            return u"Archive scellée : empreinte posée, contenu figé."_s;
        case StatutArchive::echec:
            return u"La génération a échoué. Vous pouvez la relancer sur la même période."_s;
        case StatutArchive::expiree:
            return u"Durée de conservation écoulée : cette archive est en attente de purge."_s;
        case StatutArchive::unknown:
            break;
    }
    return u"Statut non reconnu par cette version de l'application."_s;
}

// The order here is the one offered to the user, with sealed archives first; it is independent of
// the enum's order, and unknown is left out.
QList<StatutArchive> statutsArchiveProposes() {
    return {StatutArchive::generee, StatutArchive::enGeneration, StatutArchive::echec,
            StatutArchive::expiree};
}

QString toString(StatutArchive statut) {
    // The same rule as for TypeArchive: the position of a name is the enum's value. Do not reorder
    // it to match statutsArchiveProposes.
    static const char* const noms[] = {"enGeneration", "generee", "echec", "expiree", "unknown"};
    return u"StatutArchive."_s + QLatin1StringView(noms[static_cast<int>(statut)]);
}

// The opt readers mark the fields an archive may lack, such as the file's details and the end of
// generation; the others are expected in each record. The designated initialisers must follow the
// order in which the struct declares its members, or the code does not compile.
ArchiveComptable ArchiveComptable::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .idResto = r.string("id_resto"),
            .numeroArchive = r.string("numero_archive"),
            .type = r.enumValue("type", kTypeArchiveWire, TypeArchive::unknown),
            .periodeDebut = r.dateTime("periode_debut"),
            .periodeFin = r.dateTime("periode_fin"),
            .periodeLabel = r.string("periode_label"),
            .statut = r.enumValue("statut", kStatutArchiveWire, StatutArchive::unknown),
            .startedAt = r.dateTime("started_at"),
            .generatedAt = r.optDateTime("generated_at"),
            .expiredAt = r.optDateTime("expired_at"),
            .errorMessage = r.optString("error_message"),
            .generatedByUserId = r.optString("generated_by_user_id"),
            .fileName = r.optString("file_name"),
            .fileSizeBytes = tailleOctets(r, "file_size_bytes"),
            .fileSha256 = r.optString("file_sha256"),
            .hashPrevArchive = r.optString("hash_prev_archive"),
            .signature = r.optString("signature"),
            .manifeste = r.optJsonObject("manifeste")};
}

// Writes the keys that fromJson reads, with null for a missing value. A type or status read as
// unknown does not get its original code back, because the struct keeps only the enum value.
Json ArchiveComptable::toJson() const {
    return Json::object({{"id", id},
                         {"id_resto", idResto},
                         {"numero_archive", numeroArchive},
                         {"type", codeTypeArchive(type)},
                         {"periode_debut", periodeDebut},
                         {"periode_fin", periodeFin},
                         {"periode_label", periodeLabel},
                         {"statut", codeStatutArchive(statut)},
                         {"started_at", startedAt},
                         {"generated_at", instantOuNull(generatedAt)},
                         {"expired_at", instantOuNull(expiredAt)},
                         {"error_message", errorMessage},
                         {"generated_by_user_id", generatedByUserId},
                         {"file_name", fileName},
                         {"file_size_bytes", fileSizeBytes},
                         {"file_sha256", fileSha256},
                         {"hash_prev_archive", hashPrevArchive},
                         {"signature", signature},
                         {"manifeste", manifeste ? *manifeste : Json()}});
}

// Only the archive's id, the verdict and its reason are required. The hashes and sizes are
// optional, so a check that has no actual file to describe can still be read.
ArchiveVerification ArchiveVerification::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.archiveId = r.string("archive_id"),
            .ok = r.boolean("ok"),
            .reason = r.string("reason"),
            .numeroArchive = r.optString("numero_archive"),
            .expectedSha256 = r.optString("expected_sha256"),
            .actualSha256 = r.optString("actual_sha256"),
            .expectedSize = tailleOctets(r, "expected_size"),
            .actualSize = tailleOctets(r, "actual_size")};
}

// "integre" has three outcomes: true, false, or empty when no result is given. Callers should test
// for a value first, so that a missing result is not taken for a broken chain.
EtatChaineArchives EtatChaineArchives::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.integre = r.optBool("integre"), .archiveRompue = r.optString("archive_rompue")};
}

// The optional values are passed as they are, without a helper, and the sizes come out as the
// whole numbers that tailleOctets kept.
Json ArchiveVerification::toJson() const {
    return Json::object({{"archive_id", archiveId},
                         {"ok", ok},
                         {"reason", reason},
                         {"numero_archive", numeroArchive},
                         {"expected_sha256", expectedSha256},
                         {"actual_sha256", actualSha256},
                         {"expected_size", expectedSize},
                         {"actual_size", actualSize}});
}

}  // namespace tavik::comptabilite
