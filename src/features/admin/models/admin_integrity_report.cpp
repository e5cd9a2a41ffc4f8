/*
 * Maps the result of a chain verification between JSON and three nested records: a report holds
 * chain reports, and each of those holds anomalies. Every fromJson reads its own level and passes
 * the level below as the element parser of a list, so one call on the outer report builds the
 * whole tree. Three constant tables pair enumerators with wire texts and serve both reading and
 * writing. The names from enumText are derived from those same texts, while the French labels of
 * displayText are separate switches. toString is built on toJson.
 */
#include "features/admin/models/admin_integrity_report.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// Used by r.enumValue when reading and by wireValue when writing, so one entry fixes both
// directions. A new enumerator needs a line here, a case in displayText, and a wire text that
// camelOf turns back into the enumerator's name.
constexpr WireName<IntegrityStatut> kIntegrityStatutWire[] = {
    {IntegrityStatut::ok, "OK"},
    {IntegrityStatut::anomalie, "ANOMALIE"},
    {IntegrityStatut::erreurSysteme, "ERREUR_SYSTEME"},
    {IntegrityStatut::unknown, "UNKNOWN"},
};

// Digits stay inside their word in these texts: the underscores alone mark where camelOf starts a
// capital, as in FACTURE_B2B for factureB2b.
constexpr WireName<IntegrityChainName> kIntegrityChainWire[] = {
    {IntegrityChainName::ecritureJournal, "ECRITURE_JOURNAL"},
    {IntegrityChainName::ticketAddition, "TICKET_ADDITION"},
    {IntegrityChainName::remboursement, "REMBOURSEMENT"},
    {IntegrityChainName::mouvementCaisse, "MOUVEMENT_CAISSE"},
    {IntegrityChainName::ticketZ, "TICKET_Z"},
    {IntegrityChainName::jefEvent, "JEF_EVENT"},
    {IntegrityChainName::factureB2b, "FACTURE_B2B"},
    {IntegrityChainName::avoirB2b, "AVOIR_B2B"},
    {IntegrityChainName::paiementFactureB2b, "PAIEMENT_FACTURE_B2B"},
    {IntegrityChainName::jetEvent, "JET_EVENT"},
    {IntegrityChainName::archiveComptable, "ARCHIVE_COMPTABLE"},
    {IntegrityChainName::attestation286Cgi, "ATTESTATION_286_CGI"},
    {IntegrityChainName::ca3Declaration, "CA3_DECLARATION"},
    {IntegrityChainName::unknown, "UNKNOWN"},
};

// The last entry gives the fallback value a wire text too, so an anomaly of unknown type can still
// be written out.
constexpr WireName<IntegrityAnomalyType> kIntegrityAnomalyWire[] = {
    {IntegrityAnomalyType::signatureInvalide, "SIGNATURE_INVALIDE"},
    {IntegrityAnomalyType::ruptureChaine, "RUPTURE_CHAINE"},
    {IntegrityAnomalyType::manque, "MANQUE"},
    {IntegrityAnomalyType::unknown, "UNKNOWN"},
};

}  // namespace

// An unrecognised server text is not kept: once read as unknown it is written back as UNKNOWN, so
// reading and then writing does not restore such a value.
QString wireValue(IntegrityStatut value) {
    return enumWireText(kIntegrityStatutWire, value);
}
QString wireValue(IntegrityChainName value) {
    return enumWireText(kIntegrityChainWire, value);
}
QString wireValue(IntegrityAnomalyType value) {
    return enumWireText(kIntegrityAnomalyWire, value);
}

QString displayText(IntegrityStatut value) {
    // Without a default case, compilers that check enum switches can point out an enumerator added
    // later and not handled here.
    switch (value) {
        case IntegrityStatut::ok:
            return u"OK"_s;
        case IntegrityStatut::anomalie:
            return u"Anomalie"_s;
        case IntegrityStatut::erreurSysteme:
            return u"Erreur système"_s;
        case IntegrityStatut::unknown:
            // Leaves the switch to reach the shared return below, which also answers for a value
            // outside the enumerators.
            break;
    }
    return u"Inconnu"_s;
}

QString displayText(IntegrityChainName value) {
    // The labels are plural because each one names a whole chain of records, not a single record.
    switch (value) {
        case IntegrityChainName::ecritureJournal:
            return u"Écritures journal"_s;
        case IntegrityChainName::ticketAddition:
            return u"Tickets addition"_s;
        case IntegrityChainName::remboursement:
            return u"Remboursements"_s;
        case IntegrityChainName::mouvementCaisse:
            return u"Mouvements de caisse"_s;
        case IntegrityChainName::ticketZ:
            return u"Tickets Z"_s;
        case IntegrityChainName::jefEvent:
            return u"Événements JEF"_s;
        case IntegrityChainName::factureB2b:
            return u"Factures B2B"_s;
        case IntegrityChainName::avoirB2b:
            return u"Avoirs B2B"_s;
        case IntegrityChainName::paiementFactureB2b:
            return u"Paiements factures B2B"_s;
        case IntegrityChainName::jetEvent:
            return u"Événements JET"_s;
        case IntegrityChainName::archiveComptable:
            return u"Archives comptables"_s;
        case IntegrityChainName::attestation286Cgi:
            return u"Attestations 286 CGI"_s;
        case IntegrityChainName::ca3Declaration:
            return u"Déclarations CA3"_s;
        case IntegrityChainName::unknown:
            break;
    }
    // Distinct from the status fallback "Inconnu", since this label names a chain.
    return u"Chaîne inconnue"_s;
}

QString displayText(IntegrityAnomalyType value) {
    switch (value) {
        case IntegrityAnomalyType::signatureInvalide:
            return u"Signature invalide"_s;
        case IntegrityAnomalyType::ruptureChaine:
            return u"Rupture de chaîne"_s;
        case IntegrityAnomalyType::manque:
            return u"Enregistrement manquant"_s;
        case IntegrityAnomalyType::unknown:
            break;
    }
    // An unknown type still gets a usable label, the same word that displayText gives for
    // IntegrityStatut::anomalie.
    return u"Anomalie"_s;
}

namespace {

// "ERREUR_SYSTEME" -> "erreurSysteme".
QString camelOf(const QString& wire) {
    QString out;
    // Set by an underscore and cleared by the next kept character, so it capitalises one character
    // at most.
    bool upper = false;
    for (const QChar ch : wire) {
        if (ch == u'_') {
            // The underscore itself is dropped. Several in a row act like one, and a trailing one
            // has no effect.
            upper = true;
            continue;
        }
        // For ATTESTATION_286_CGI the flag is spent on the 2, which has no case, and the later
        // underscore raises the C: the result is attestation286Cgi.
        out += upper ? ch.toUpper() : ch.toLower();
        upper = false;
    }
    return out;
}

}  // namespace

QString enumText(IntegrityStatut value) {
    // Built from the wire text, not from the enumerator, so changing a text in the table changes
    // this name as well. erreurSysteme goes through ERREUR_SYSTEME and gives
    // IntegrityStatut.erreurSysteme.
    return u"IntegrityStatut."_s + camelOf(wireValue(value));
}
QString enumText(IntegrityChainName value) {
    return u"IntegrityChainName."_s + camelOf(wireValue(value));
}
QString enumText(IntegrityAnomalyType value) {
    return u"IntegrityAnomalyType."_s + camelOf(wireValue(value));
}

AdminIntegrityAnomaly AdminIntegrityAnomaly::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initialisers must follow the declaration order of the struct, so a field moved in
    // the header has to move here too. Only type and message are read without an optional form;
    // the hashes, signatures and sequence numbers may each be absent.
    return {
        .type = r.enumValue("type", kIntegrityAnomalyWire, IntegrityAnomalyType::unknown),
        .recordId = r.optString("record_id"),
        .recordLabel = r.optString("record_label"),
        .message = r.string("message"),
        .expectedHashPrev = r.optString("expected_hash_prev"),
        .actualHashPrev = r.optString("actual_hash_prev"),
        .expectedSignature = r.optString("expected_signature"),
        .actualSignature = r.optString("actual_signature"),
        .sequencePosition = r.optInteger("sequence_position"),
        .expectedSequence = r.optInteger("expected_sequence"),
        .sequenceGroup = r.optString("sequence_group"),
    };
}

Json AdminIntegrityAnomaly::toJson() const {
    // The enum goes through wireValue, while the optional fields are handed over as they are. The
    // keys match those of fromJson, and a renamed key has to change in both places.
    return Json::object({
        {"type", wireValue(type)},
        {"record_id", recordId},
        {"record_label", recordLabel},
        {"message", message},
        {"expected_hash_prev", expectedHashPrev},
        {"actual_hash_prev", actualHashPrev},
        {"expected_signature", expectedSignature},
        {"actual_signature", actualSignature},
        {"sequence_position", sequencePosition},
        {"expected_sequence", expectedSequence},
        {"sequence_group", sequenceGroup},
    });
}

QString AdminIntegrityAnomaly::toString() const {
    return recordText(u"AdminIntegrityAnomaly", toJson());
}

AdminChainReport AdminChainReport::fromJson(JsonView json) {
    const JsonReader r(json);
    // nb_anomalies is read on its own and is not compared with the length of the anomalies list,
    // so code that needs the listed entries should count the list. A missing list reads as empty,
    // and each element goes through AdminIntegrityAnomaly::fromJson.
    return {
        .id = r.string("id"),
        .idResto = r.string("id_resto"),
        .chainName = r.enumValue("chain_name", kIntegrityChainWire, IntegrityChainName::unknown),
        .statut = r.enumValue("statut", kIntegrityStatutWire, IntegrityStatut::unknown),
        .nbRecordsChecked = r.integer("nb_records_checked"),
        .nbAnomalies = r.integer("nb_anomalies"),
        .anomalies = r.listOrEmpty("anomalies", AdminIntegrityAnomaly::fromJson),
        .context = r.optJsonObject("context"),
        .errorMessage = r.optString("error_message"),
        .triggeredByUserId = r.optString("triggered_by_user_id"),
        .startedAt = r.dateTime("started_at"),
        .finishedAt = r.dateTime("finished_at"),
        .durationMs = r.integer("duration_ms"),
        .periodeDebut = r.optDateTime("periode_debut"),
        .periodeFin = r.optDateTime("periode_fin"),
        .signature = r.string("signature"),
        .createdAt = r.dateTime("created_at"),
    };
}

Json AdminChainReport::toJson() const {
    // The anomalies list is written through the elements' own toJson form. An unset context
    // becomes a default Json, so its key is present either way.
    return Json::object({
        {"id", id},
        {"id_resto", idResto},
        {"chain_name", wireValue(chainName)},
        {"statut", wireValue(statut)},
        {"nb_records_checked", nbRecordsChecked},
        {"nb_anomalies", nbAnomalies},
        {"anomalies", anomalies},
        {"context", context ? *context : Json()},
        {"error_message", errorMessage},
        {"triggered_by_user_id", triggeredByUserId},
        {"started_at", startedAt},
        {"finished_at", finishedAt},
        {"duration_ms", durationMs},
        {"periode_debut", periodeDebut},
        {"periode_fin", periodeFin},
        {"signature", signature},
        {"created_at", createdAt},
    });
}

QString AdminChainReport::toString() const {
    return recordText(u"AdminChainReport", toJson());
}

AdminIntegrityReport AdminIntegrityReport::fromJson(JsonView json) {
    const JsonReader r(json);
    // The global status and the three counters are the server's own figures: nothing here
    // recomputes them from chains. A missing chains list reads as empty, so the counters can be
    // non-zero while no detail is available.
    return {
        .idResto = r.string("id_resto"),
        .statutGlobal = r.enumValue("statut_global", kIntegrityStatutWire, IntegrityStatut::unknown),
        .nbChainsVerified = r.integer("nb_chains_verified"),
        .nbChainsWithAnomalies = r.integer("nb_chains_with_anomalies"),
        .nbChainsWithErrors = r.integer("nb_chains_with_errors"),
        .periodeDebut = r.optDateTime("periode_debut"),
        .periodeFin = r.optDateTime("periode_fin"),
        .startedAt = r.dateTime("started_at"),
        .finishedAt = r.dateTime("finished_at"),
        .durationMsTotal = r.integer("duration_ms_total"),
        .triggeredByUserId = r.optString("triggered_by_user_id"),
        .chains = r.listOrEmpty("chains", AdminChainReport::fromJson),
        .globalSignature = r.string("global_signature"),
    };
}

Json AdminIntegrityReport::toJson() const {
    // Writing the chains brings in their anomalies as well, so the result, and the text toString
    // makes of it, grows with the whole tree.
    return Json::object({
        {"id_resto", idResto},
        {"statut_global", wireValue(statutGlobal)},
        {"nb_chains_verified", nbChainsVerified},
        {"nb_chains_with_anomalies", nbChainsWithAnomalies},
        {"nb_chains_with_errors", nbChainsWithErrors},
        {"periode_debut", periodeDebut},
        {"periode_fin", periodeFin},
        {"started_at", startedAt},
        {"finished_at", finishedAt},
        {"duration_ms_total", durationMsTotal},
        {"triggered_by_user_id", triggeredByUserId},
        {"chains", chains},
        {"global_signature", globalSignature},
    });
}

QString AdminIntegrityReport::toString() const {
    return recordText(u"AdminIntegrityReport", toJson());
}

}  // namespace tavik::admin
