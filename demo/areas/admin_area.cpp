// The publisher's back office: the client restaurants (list and detail) and the verification of
// their fiscal chains. Only the publisher's team (is_tavik_staff) is served.

#include "areas/archive_chain.h"
#include "areas/area_support.h"
#include "areas/attestation_pdf.h"
#include "areas/compta_ledger.h"
#include "areas/demo_areas.h"
#include "areas/nightly_jobs.h"
#include "areas/ticket_z_record.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace tavik::demo {

namespace {

// Serves the publisher's back office over the demo store: a searchable list of client restaurants,
// the detail of one, a verification run of its fiscal chains, and the issuing of attestations. The
// rows of admin_restos are the base; activity and conformity are worked out again at each read
// from the restaurant's own rows and are not written back, while a verification run does store its
// result in the conformity record. An attestation can be issued only after the configuration has
// been saved with a market-release date and a signature image has been sent, in that order. The
// routes are registered at the end, and each one refuses callers outside the publisher's team
// before it reads anything.
const QString kAdminRestos = QStringLiteral("admin_restos");
// Each row names a restaurant, one chain and its list of anomalies; verify() reads them and
// changes none, so a break shows again at every run.
const QString kChainBreaks = QStringLiteral("admin_chain_breaks");

// The chains every verification walks, in the server's order.
const QStringList& fiscalChains() {
    // The names must match the chain_name of the break rows letter for letter: a break under any
    // other name is not reported. The position in the list also gives each chain its number in the
    // answer of verify().
    static const QStringList chains{QStringLiteral("ECRITURE_JOURNAL"),
                                    QStringLiteral("TICKET_ADDITION"),
                                    QStringLiteral("REMBOURSEMENT"),
                                    QStringLiteral("MOUVEMENT_CAISSE"),
                                    QStringLiteral("TICKET_Z"),
                                    QStringLiteral("JEF_EVENT"),
                                    QStringLiteral("FACTURE_B2B"),
                                    QStringLiteral("AVOIR_B2B"),
                                    QStringLiteral("PAIEMENT_FACTURE_B2B"),
                                    QStringLiteral("JET_EVENT"),
                                    QStringLiteral("ARCHIVE_COMPTABLE"),
                                    QStringLiteral("ATTESTATION_286_CGI"),
                                    QStringLiteral("CA3_DECLARATION")};
    return chains;
}

// The restaurant's activity from its own rows: its last 30 business days' sales as its books and its
// dashboard hold them and its bill tickets,
// its terminals with their last contact, its people's last sign-in (the publisher's team left out),
// so that the publisher reads the figures its dashboard, its bill tickets and its terminals page
// show. A client restaurant the demo keeps no rows for keeps the activity the seed gives it.
QJsonObject activiteOf(DemoBackend& backend, const QJsonObject& resto) {
    // The id is the same in admin_restos and in restos, so that one value serves for the lookups
    // below.
    const QString restoId = resto.value(QStringLiteral("id")).toString();
    // Starts from the recorded activity, so keys that are not recomputed below stay as the row has
    // them.
    QJsonObject activite = resto.value(QStringLiteral("activite")).toObject();
    // The test is on restos, the restaurants the demo really runs, and not on admin_restos, where
    // the publisher's whole list lies. A restaurant created through the back office gets a row in
    // both, so its activity is computed from the start.
    if (!backend.store().find(QStringLiteral("restos"), restoId)) {
        return activite;
    }
    // Counts in business days and not in calendar days, so sales after midnight can still belong
    // to the day before, as the books have it.
    const QDate today = compta_ledger::jourDeService(backend.now());
    // 29 days back and not 30, because both ends count: today and the 29 days before it make 30.
    const QDate first = today.addDays(-29);
    const QList<QJsonObject> tickets = ticket_z_record::ticketsAdditionOfDays(backend, restoId, first, today);
    // Summed in whole cents and divided once at the end, so that no rounding error builds up over
    // the days: 1234567 cents become 12345.67 euros.
    qint64 cents = 0;
    for (const qint64 day :
         compta_ledger::ventesTtcParJour(backend.store(), restoId, first, today, backend.now())) {
        cents += day;
    }
    QJsonArray devices;
    for (const QJsonObject& device :
         backend.store().where(QStringLiteral("devices"), QStringLiteral("id_resto"), restoId)) {
        devices.append(
            QJsonObject{{QStringLiteral("nom"), device.value(QStringLiteral("name"))},
                        {QStringLiteral("type"), device.value(QStringLiteral("has_caisse")).toBool()
                                                     ? QStringLiteral("Caisse")
                                                     : QStringLiteral("Terminal")},
                        {QStringLiteral("last_seen"), area::deviceLastSeen(backend, device)}});
    }
    // Empty until a sign-in is found. An empty text parses to an invalid date, which Qt orders
    // before every valid one, so the first real sign-in wins and a user who never signed in never
    // replaces anything.
    QString lastSignIn;
    for (const QJsonObject& user :
         backend.store().where(QStringLiteral("users"), QStringLiteral("id_resto"), restoId)) {
        // The dates are compared as instants and not as text, so two sign-ins written with
        // different offsets are still ordered properly.
        const QString at = user.value(area::kLastSignInKey).toString();
        if (!user.value(QStringLiteral("is_tavik_staff")).toBool() &&
            QDateTime::fromString(at, Qt::ISODateWithMs) >
                QDateTime::fromString(lastSignIn, Qt::ISODateWithMs)) {
            lastSignIn = at;
        }
    }
    // From here the recorded figures are overwritten in the copy only; the row in the store keeps
    // its own.
    activite.insert(QStringLiteral("ca_30j_eur"), double(cents) / 100.0);
    activite.insert(QStringLiteral("tickets_30j"), int(tickets.size()));
    // Null, and not an empty text, says that nobody of the restaurant has signed in yet.
    activite.insert(QStringLiteral("derniere_connexion_at"),
                    lastSignIn.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(lastSignIn));
    activite.insert(QStringLiteral("devices"), devices);
    return activite;
}

// The restaurant as the publisher reads it, its activity from its own rows.
// The restaurant's conformity dated by what was done: its last sealed archive, and the later of
// its last verification run by hand and the nightly chain check, whose dates the seed's record
// only stands in for until they happen.
QJsonObject conformiteOf(DemoBackend& backend, const QJsonObject& resto) {
    // A working copy: the dates moved forward below are for the answer, and the next read works
    // them out again from the stored record.
    QJsonObject conformite = resto.value(QStringLiteral("conformite")).toObject();
    const QString restoId = resto.value(QStringLiteral("id")).toString();
    // Moves a date forward and never back: the recorded one is replaced only when it is missing or
    // unreadable, or when the new one is later. It holds the copy by reference, so its changes
    // show in what the method returns.
    const auto later = [&conformite](const QString& key, const std::optional<QDateTime>& at) {
        const QDateTime recorded = QDateTime::fromString(conformite.value(key).toString(), Qt::ISODateWithMs);
        if (at && (!recorded.isValid() || *at > recorded)) {
            conformite.insert(key, area::isoTime(*at));
        }
    };
    // Stays empty when the restaurant has no sealed archive; the recorded date is then kept.
    std::optional<QDateTime> sealed;
    for (const QJsonObject& archive :
         backend.store().where(archive_chain::kCollection, QStringLiteral("id_resto"), restoId)) {
        const QDateTime at = QDateTime::fromString(archive.value(QStringLiteral("generated_at")).toString(),
                                                   Qt::ISODateWithMs);
        // Only archives whose status is GENEREE count, and an unreadable generated_at is passed
        // over, so that one bad row cannot hide the dates of the others.
        if (archive.value(QStringLiteral("statut")).toString() == u"GENEREE" && at.isValid() &&
            (!sealed || at > *sealed)) {
            sealed = at;
        }
    }
    later(QStringLiteral("derniere_archive_at"), sealed);
    // A null date means the restaurant was never verified, as for one just created, and the
    // nightly check does not fill it in. Once a run by hand has put a date there, later nightly
    // checks move it forward.
    if (!conformite.value(QStringLiteral("derniere_verif_at")).isNull()) {
        // The job is found by its name, accents included; the health page of the operations area
        // looks for the same text, so renaming the job has to be done in both places.
        later(QStringLiteral("derniere_verif_at"),
              nightly_jobs::lastRunOf(backend, QStringLiteral("Vérification des chaînes")));
    }
    return conformite;
}

// Takes the row by value and replaces two of its parts, so the caller's row and the store stay as
// they were. Neither part reads the other, and their order does not matter.
QJsonObject restoOf(DemoBackend& backend, QJsonObject resto) {
    resto.insert(QStringLiteral("activite"), activiteOf(backend, resto));
    resto.insert(QStringLiteral("conformite"), conformiteOf(backend, resto));
    return resto;
}

// The short form for the list. It goes through activiteOf() as the detail does, so the two pages
// cannot disagree on sales or on the last sign-in. An empty owner gives a null name, and the
// terminals are reduced to their count.
QJsonObject rowOf(DemoBackend& backend, const QJsonObject& resto) {
    const QJsonObject patron = resto.value(QStringLiteral("patron")).toObject();
    const QJsonObject activite = activiteOf(backend, resto);
    return QJsonObject{
        {QStringLiteral("id"), resto.value(QStringLiteral("id"))},
        {QStringLiteral("nom"), resto.value(QStringLiteral("nom"))},
        {QStringLiteral("siret"), resto.value(QStringLiteral("siret"))},
        {QStringLiteral("ca_30j_eur"), activite.value(QStringLiteral("ca_30j_eur"))},
        {QStringLiteral("derniere_connexion_at"), activite.value(QStringLiteral("derniere_connexion_at"))},
        {QStringLiteral("patron_nom"), patron.isEmpty() ? QJsonValue() : patron.value(QStringLiteral("nom"))},
        {QStringLiteral("devices_count"), activite.value(QStringLiteral("devices")).toArray().size()},
        {QStringLiteral("created_at"), resto.value(QStringLiteral("created_at"))},
    };
}

local_http::HttpAnswer restosPage(DemoBackend& backend, const DemoCall& call) {
    // Blanks around the search are dropped, so a search of blanks only lists every restaurant.
    const QString q = call.query(QStringLiteral("q")).trimmed();
    // A missing or unreadable offset parses as 0, and a negative one is raised to 0, so the index
    // below never starts before the list.
    const int offset = std::max(0, call.query(QStringLiteral("offset")).toInt());
    // Kept within 1 to 100. A missing limit parses as 0 and so gives a page of one row; a limit of
    // 500 gives 100.
    const int limit = std::clamp(call.query(QStringLiteral("limit")).toInt(), 1, 100);
    QList<QJsonObject> matching;
    for (const QJsonObject& resto : backend.store().rows(kAdminRestos)) {
        const QString nom = resto.value(QStringLiteral("nom")).toString();
        const QString siret = resto.value(QStringLiteral("siret")).toString();
        // The name matches in any case, the SIRET on any run of its digits: "845" finds each SIRET
        // that holds these three digits in a row.
        if (q.isEmpty() || nom.contains(q, Qt::CaseInsensitive) || siret.contains(q)) {
            matching.append(resto);
        }
    }
    QJsonArray items;
    // The activity is computed for the rows of the page only, since each one costs several passes
    // over the store. An offset past the end gives an empty page, with the total still right.
    for (int i = offset; i < matching.size() && i < offset + limit; ++i) {
        items.append(rowOf(backend, matching.at(i)));
    }
    return reply::json(
        QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("total_count"), int(matching.size())}});
}

// One verification run: every chain checked; the seeded breaks turn their chain into an anomaly.
local_http::HttpAnswer verify(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.body().value(QStringLiteral("id_resto")).toString();
    // An id that is missing or not a text reads as empty and gets 400; an id that no restaurant
    // has gets 404. Past both checks the row is known to exist, which the direct read of it after
    // the loop relies on.
    if (restoId.isEmpty()) {
        return reply::error(400, QStringLiteral("id_resto requis."));
    }
    if (!backend.store().find(kAdminRestos, restoId)) {
        return reply::notFound(QStringLiteral("Resto introuvable."));
    }
    // One time for the whole run: each chain, the run itself and the conformity record carry it,
    // so they can be matched with each other.
    const QString now = area::isoTime(backend.now());
    QJsonArray chains;
    int withAnomalies = 0;
    int n = 0;
    for (const QString& name : fiscalChains()) {
        // A fresh list for each chain. Several break rows may name the same chain; their anomalies
        // are joined here in store order.
        QJsonArray anomalies;
        for (const QJsonObject& brk :
             backend.store().where(kChainBreaks, QStringLiteral("id_resto"), restoId)) {
            if (brk.value(QStringLiteral("chain_name")).toString() == name) {
                for (const QJsonValue& a : brk.value(QStringLiteral("anomalies")).toArray()) {
                    anomalies.append(a);
                }
            }
        }
        // Counts chains and not anomalies: a chain with three anomalies adds 1.
        withAnomalies += anomalies.isEmpty() ? 0 : 1;
        // n is raised inside the id, the first entry, and the entries after it read the new value,
        // since a braced list is evaluated from left to right. The first chain so gets number 1,
        // 57 records (40 + 17) and 13 ms. Moving the id below those entries would shift their
        // figures by one chain.
        chains.append(QJsonObject{
            {QStringLiteral("id"), QStringLiteral("chain-%1-%2").arg(restoId).arg(++n)},
            {QStringLiteral("id_resto"), restoId},
            {QStringLiteral("chain_name"), name},
            {QStringLiteral("statut"),
             anomalies.isEmpty() ? QStringLiteral("OK") : QStringLiteral("ANOMALIE")},
            {QStringLiteral("nb_records_checked"), 40 + 17 * n},
            {QStringLiteral("nb_anomalies"), int(anomalies.size())},
            {QStringLiteral("anomalies"), anomalies},
            {QStringLiteral("started_at"), now},
            {QStringLiteral("finished_at"), now},
            {QStringLiteral("duration_ms"), 12 + n},
            {QStringLiteral("signature"), QStringLiteral("sig-%1").arg(n)},
            {QStringLiteral("created_at"), now},
        });
    }
    // The restaurant's conformity now shows this run.
    QJsonObject resto = *backend.store().find(kAdminRestos, restoId);
    // Taken from the stored record and not from conformiteOf(), so that dates worked out for
    // display are not written into the store.
    QJsonObject conformite = resto.value(QStringLiteral("conformite")).toObject();
    conformite.insert(QStringLiteral("chaine_integre"), withAnomalies == 0);
    // Written over whatever was there. As the date is no longer null after this, conformiteOf()
    // starts to compare it with the nightly check.
    conformite.insert(QStringLiteral("derniere_verif_at"), now);
    resto.insert(QStringLiteral("conformite"), conformite);
    // Both this and the insert into resto are needed: each step so far changed a copy, and only
    // the replace reaches the store.
    backend.store().replace(kAdminRestos, resto);
    return reply::json(QJsonObject{
        {QStringLiteral("id_resto"), restoId},
        {QStringLiteral("statut_global"),
         withAnomalies == 0 ? QStringLiteral("OK") : QStringLiteral("ANOMALIE")},
        {QStringLiteral("nb_chains_verified"), int(fiscalChains().size())},
        {QStringLiteral("nb_chains_with_anomalies"), withAnomalies},
        {QStringLiteral("nb_chains_with_errors"), 0},
        {QStringLiteral("started_at"), now},
        {QStringLiteral("finished_at"), now},
        {QStringLiteral("duration_ms_total"), 180},
        {QStringLiteral("triggered_by_user_id"), call.who.userId},
        {QStringLiteral("chains"), chains},
        {QStringLiteral("global_signature"), QStringLiteral("demo-global-signature")},
    });
}

// The collection holds a single row, under the fixed id that follows; saving, signing and issuing
// all look it up by that id.
const QString kConfig = QStringLiteral("attestation_config");
const QString kConfigId = QStringLiteral("editeur");
const QString kConfigPath = QStringLiteral("/attestations-286-cgi/config");
const QString kAdminAttestations = QStringLiteral("attestations_286_cgi");

// The fields without which a configuration is refused. Each name is a key of the form's body and
// of the stored row alike.
const QStringList& requiredConfigFields() {
    static const QStringList fields{QStringLiteral("raison_sociale"),
                                    QStringLiteral("forme_juridique"),
                                    QStringLiteral("siret"),
                                    QStringLiteral("siren"),
                                    QStringLiteral("adresse_ligne1"),
                                    QStringLiteral("code_postal"),
                                    QStringLiteral("ville"),
                                    QStringLiteral("pays"),
                                    QStringLiteral("representant_legal_civilite"),
                                    QStringLiteral("representant_legal_prenom"),
                                    QStringLiteral("representant_legal_nom"),
                                    QStringLiteral("representant_legal_qualite"),
                                    QStringLiteral("logiciel_nom_commercial"),
                                    QStringLiteral("logiciel_nom_complet"),
                                    QStringLiteral("racine_version_majeure"),
                                    QStringLiteral("format_versions_mineures")};
    return fields;
}

// Fields that may be left empty when saving. The market-release date is among them, yet
// emitAttestation() refuses to issue without it, so a configuration can be saved before the date
// is known.
const QStringList& optionalConfigFields() {
    static const QStringList fields{QStringLiteral("tva_intra"), QStringLiteral("rcs"),
                                    QStringLiteral("capital_social"), QStringLiteral("adresse_ligne2"),
                                    QStringLiteral("logiciel_date_mise_marche")};
    return fields;
}

local_http::HttpAnswer saveConfig(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    // Errors are gathered over all the fields, so the form can mark them in one go.
    QList<FieldError> errors;
    for (const QString& field : requiredConfigFields()) {
        area::requireText(body, field, errors);
    }
    const QString siret = body.value(QStringLiteral("siret")).toString();
    // An empty SIRET is left to the required-field check above, so that it is not reported twice.
    // The length is tested beside the pattern because "$" also matches before a final line break,
    // which would let 15 characters through.
    if (!siret.isEmpty() &&
        (siret.size() != 14 || !QRegularExpression(QStringLiteral("^[0-9]{14}$")).match(siret).hasMatch())) {
        errors.append({QStringLiteral("siret"), QStringLiteral("Le SIRET doit compter 14 chiffres.")});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    const std::optional<QJsonObject> existing = backend.store().find(kConfig, kConfigId);
    // Starts from the saved row, so a new save keeps the signature flag and its date; only a first
    // save sets them to none.
    QJsonObject row =
        existing.value_or(QJsonObject{{QStringLiteral("id"), kConfigId},
                                      {QStringLiteral("has_signature_image"), false},
                                      {QStringLiteral("signature_image_uploaded_at"), QJsonValue()}});
    // Only listed fields are copied, so the body cannot set the signature flag or another key. An
    // optional field that the body leaves out is undefined, and inserting that removes the key: a
    // save replaces the old values and does not merge with them.
    for (const QString& field : requiredConfigFields() + optionalConfigFields()) {
        row.insert(field, body.value(field));
    }
    // One configuration exists at most, under a fixed id.
    const QString now = area::isoTime(backend.now());
    row.insert(QStringLiteral("id"), kConfigId);
    // The creation date survives later saves; only updated_at moves.
    row.insert(QStringLiteral("created_at"),
               existing ? existing->value(QStringLiteral("created_at")) : QJsonValue(now));
    row.insert(QStringLiteral("updated_at"), now);
    // The replace fails when there is no row yet, and the row is then inserted, so first and later
    // saves share one path.
    if (!backend.store().replace(kConfig, row)) {
        backend.store().insert(kConfig, row);
    }
    return reply::json(row);
}

local_http::HttpAnswer saveSignature(DemoBackend& backend, const DemoCall& call) {
    // The signature is a flag on the configuration's row, so that row has to be there first;
    // without it the answer is 422.
    std::optional<QJsonObject> config = backend.store().find(kConfig, kConfigId);
    if (!config) {
        return reply::error(422, QStringLiteral("Enregistrez d'abord la configuration."));
    }
    for (const local_http::MultipartPart& part : call.request.multipart()) {
        // The part has to be called "image" and to begin with the first four bytes of a PNG file;
        // the file name and the declared type play no role. Other parts are passed over, and the
        // first match ends the search.
        if (part.name == u"image" && part.body.startsWith("\x89PNG")) {
            // The row keeps the fact and the time of the upload, not the picture itself.
            config->insert(QStringLiteral("has_signature_image"), true);
            config->insert(QStringLiteral("signature_image_uploaded_at"), area::isoTime(backend.now()));
            backend.store().replace(kConfig, *config);
            return reply::json(*config);
        }
    }
    return reply::error(422, QStringLiteral("Une image PNG est attendue sous le nom \"image\"."));
}

local_http::HttpAnswer emitAttestation(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> resto = backend.store().find(kAdminRestos, call.arg(0));
    if (!resto) {
        return reply::notFound(QStringLiteral("Resto introuvable."));
    }
    const std::optional<QJsonObject> config = backend.store().find(kConfig, kConfigId);
    // Three conditions, one answer: a saved configuration, its signature and its market-release
    // date. The test for a missing configuration comes first because the other two read from it.
    if (!config || !config->value(QStringLiteral("has_signature_image")).toBool() ||
        config->value(QStringLiteral("logiciel_date_mise_marche")).toString().isEmpty()) {
        return reply::error(400, QStringLiteral("Configuration éditeur incomplète."),
                            QStringLiteral("ATTESTATION_CONFIG_INCOMPLETE"));
    }
    const QJsonObject body = call.body();
    const QString now = area::isoTime(backend.now());
    const QString ville = body.value(QStringLiteral("emise_a_ville")).toString();
    // Reads a field of the configuration. It refers to the local copy, which is known to hold a
    // value after the check above. The values are copied into the attestation, so a later change
    // of the configuration leaves issued ones as they are.
    const auto c = [&config](const char* key) { return config->value(QLatin1StringView(key)); };
    // The number follows the count of stored attestations: none gives 43, written 0043, and seven
    // give 50, written 0050. Rows of this collection must not be removed, or a number would come
    // up twice.
    const int number = int(backend.store().rows(kAdminAttestations).size()) + 43;
    QJsonObject row;
    row.insert(QStringLiteral("id_resto"), call.arg(0));
    row.insert(QStringLiteral("numero_attestation"),
               QStringLiteral("ATT-2026-%1").arg(number, 4, 10, QLatin1Char('0')));
    row.insert(QStringLiteral("client_raison_sociale"), resto->value(QStringLiteral("nom")));
    row.insert(QStringLiteral("client_siret"), resto->value(QStringLiteral("siret")));
    row.insert(QStringLiteral("client_adresse"), QJsonValue());
    row.insert(QStringLiteral("editeur_raison_sociale"), c("raison_sociale"));
    row.insert(QStringLiteral("editeur_forme_juridique"), c("forme_juridique"));
    row.insert(QStringLiteral("editeur_siret"), c("siret"));
    row.insert(QStringLiteral("editeur_representant_civilite"), c("representant_legal_civilite"));
    row.insert(QStringLiteral("editeur_representant_prenom"), c("representant_legal_prenom"));
    row.insert(QStringLiteral("editeur_representant_nom"), c("representant_legal_nom"));
    row.insert(QStringLiteral("editeur_representant_qualite"), c("representant_legal_qualite"));
    row.insert(QStringLiteral("logiciel_nom_commercial"), c("logiciel_nom_commercial"));
    row.insert(QStringLiteral("logiciel_nom_complet"), c("logiciel_nom_complet"));
    row.insert(QStringLiteral("logiciel_version"), QStringLiteral("2.5.0"));
    row.insert(QStringLiteral("logiciel_version_racine_majeure"), c("racine_version_majeure"));
    row.insert(QStringLiteral("logiciel_format_versions_mineures"), c("format_versions_mineures"));
    // The configuration holds a day alone; midnight UTC is added to make it an instant. The check
    // above has made sure that the day is not empty, so the text is never a bare time.
    row.insert(QStringLiteral("logiciel_date_mise_marche"),
               QString(c("logiciel_date_mise_marche").toString() + QStringLiteral("T00:00:00.000Z")));
    row.insert(
        QStringLiteral("perimetre_couvert"),
        QStringLiteral("Prise de commande, encaissement, tickets Z et journal des évènements fiscaux."));
    row.insert(QStringLiteral("perimetre_non_couvert"),
               QStringLiteral("Les ventes saisies dans un autre logiciel."));
    row.insert(QStringLiteral("emise_at"), now);
    // The town given with the request comes first; without one the publisher's own town from the
    // configuration is used.
    row.insert(QStringLiteral("emise_a_ville"), ville.isEmpty() ? c("ville") : QJsonValue(ville));
    row.insert(QStringLiteral("emise_by_user_id"), call.who.userId);
    row.insert(QStringLiteral("signature_short"), QStringLiteral("MEUCIQC7…demo=="));
    row.insert(QStringLiteral("chain_version"), 1);
    // A new attestation is in force: the four fields on revocation are present but null.
    row.insert(QStringLiteral("revoquee_at"), QJsonValue());
    row.insert(QStringLiteral("motif_revocation"), QJsonValue());
    row.insert(QStringLiteral("motif_revocation_libre"), QJsonValue());
    row.insert(QStringLiteral("revoquee_by_user_id"), QJsonValue());
    // Its PDF is made as it is issued: the record's size and fingerprint are the file's.
    row = area::storeWrittenRow(backend, kAdminAttestations, attestation_pdf::sealed(row), std::nullopt,
                                QStringLiteral("att"));
    return reply::json(row, 201);
}

}  // namespace

// Registers the routes. The handlers keep a pointer to the backend, which therefore has to live as
// long as its routes do.
void addAdminArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    // The pattern for all the routes here: refuseUnlessPublisher() gives an answer when the caller
    // is refused and nothing when he may go on. It has to come first, so that a refused caller
    // cannot learn from a 404 which ids exist.
    backend.route("GET", QStringLiteral("/admin/restos"), Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseUnlessPublisher(*b, call)) {
            return *refused;
        }
        return restosPage(*b, call);
    });
    backend.route("GET", QStringLiteral("/admin/restos/{}"), Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseUnlessPublisher(*b, call)) {
            return *refused;
        }
        const std::optional<QJsonObject> resto = b->store().find(kAdminRestos, call.arg(0));
        // The row found is passed through restoOf(), so the detail shows the computed activity and
        // conformity and not the recorded ones.
        return resto ? reply::json(restoOf(*b, *resto))
                     : reply::notFound(QStringLiteral("Resto introuvable."));
    });
    backend.route("POST", QStringLiteral("/integrity/verify"), Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseUnlessPublisher(*b, call)) {
            return *refused;
        }
        return verify(*b, call);
    });
    // Emission needs the publisher's attestation configuration complete (identity, market-release
    // date, signature): without it the server refuses with 400.
    backend.route("POST", QStringLiteral("/attestations-286-cgi/emit/{}"), Access::Person,
                  [b](const DemoCall& call) {
                      if (auto refused = area::refuseUnlessPublisher(*b, call)) {
                          return *refused;
                      }
                      return emitAttestation(*b, call);
                  });
    backend.route("GET", kConfigPath, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseUnlessPublisher(*b, call)) {
            return *refused;
        }
        const std::optional<QJsonObject> config = b->store().find(kConfig, kConfigId);
        // 404 says that nothing has been saved yet, which is the normal state before the first
        // PUT.
        return config ? reply::json(*config) : reply::notFound(QStringLiteral("Aucune configuration."));
    });
    backend.route("PUT", kConfigPath, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseUnlessPublisher(*b, call)) {
            return *refused;
        }
        return saveConfig(*b, call);
    });
    backend.route("POST", kConfigPath + QStringLiteral("/signature-image"), Access::Person,
                  [b](const DemoCall& call) {
                      if (auto refused = area::refuseUnlessPublisher(*b, call)) {
                          return *refused;
                      }
                      return saveSignature(*b, call);
                  });
}

}  // namespace tavik::demo
