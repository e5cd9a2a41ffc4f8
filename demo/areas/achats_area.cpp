// Purchases: the two lists with their counters, filters, sorts and pages, one purchase with its
// payments and documents, its validation and deletion, the creation by declared amounts and the
// correction of a draft, the VAT rates reference, the number check, the duplicate detection and
// dismissal; the stored documents (uploaded files kept in memory, seeded ones drawn as one-page
// PDFs); and the goods receipts of a purchase order.

#include "areas/achats_mois_passes.h"
#include "areas/achats_rows.h"
#include "areas/area_support.h"
#include "areas/compta_ledger.h"
#include "areas/demo_areas.h"
#include "areas/facturx_rows.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavik::demo {

using namespace Qt::StringLiterals;
using namespace achats_rows;

namespace {

// An uploaded file's bytes are kept in its row (never sent: a private key), so that they last
// as long as the row does.
const QString kUploadedBytes = u"_bytes"_s;

// Tries the form with milliseconds first, then the plain ISO one. Text that is empty or unreadable
// gives nullopt, which achatsFiltres takes as no bound on that side, not as an error.
std::optional<QDateTime> achatInstantOf(const QString& text) {
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid()) {
        moment = QDateTime::fromString(text, Qt::ISODate);
    }
    return moment.isValid() ? std::optional<QDateTime>(moment) : std::nullopt;
}

// The common base of counts, search and listeSimple: one restaurant's purchases that pass the
// query's filters, which are combined with "and". A filter left out of the query lets everything
// through. statut_workflow is not read here; search applies it itself, so counts can still report
// on the other statuses.
QList<QJsonObject> achatsFiltres(DemoBackend& backend, const DemoCall& call, const QString& restoId) {
    // The parameter may be repeated, and a purchase passes when its type is one of the values
    // given.
    const QStringList types = call.request.query.allQueryItemValues(u"achat_types"_s, QUrl::FullyDecoded);
    // Only the exact text "true" turns the filter on; with another value, electronic and manual
    // purchases both stay in.
    const bool electroniques = call.query(u"electroniques"_s) == u"true"_s;
    // Trimmed and lowered once here, then compared with lowered fields, so " Froma " finds
    // "Fromagerie". A search made of spaces becomes empty and filters nothing.
    const QString q = call.query(u"q"_s).trimmed().toLower();
    const std::optional<QDateTime> start = achatInstantOf(call.query(u"start_date"_s));
    const std::optional<QDateTime> end = achatInstantOf(call.query(u"end_date"_s));
    QList<QJsonObject> out;
    for (const QJsonObject& row : backend.store().where(kAchatsRows, u"id_resto"_s, restoId)) {
        // The tests below read the answer form of the purchase, not the stored row, and that form
        // is also what is returned. Callers can thus sort, count and send the objects without
        // converting them again.
        const QJsonObject a = achatAnswer(backend, row);
        if (!types.isEmpty() && !types.contains(a.value("type"_L1).toString())) {
            continue;
        }
        if (electroniques && !a.value("est_electronique"_L1).toBool()) {
            continue;
        }
        if (!q.isEmpty() && !a.value("numero_facture"_L1).toString().toLower().contains(q) &&
            !a.value("fournisseur_nom"_L1).toString().toLower().contains(q)) {
            continue;
        }
        const QDateTime date = QDateTime::fromString(a.value("date_heure"_L1).toString(), Qt::ISODateWithMs);
        // Both bounds are inclusive: a purchase dated exactly at start or end is kept.
        if ((start && date < *start) || (end && date > *end)) {
            continue;
        }
        out.append(a);
    }
    return out;
}

// Computes the counters and amounts in one pass over the filtered purchases. The restaurant in the
// path is checked before any row is read.
local_http::HttpAnswer counts(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    QHash<QString, int> parStatut;
    int nouvelles = 0;
    int electroniques = 0;
    int echeance7j = 0;
    double aPayer = 0.0;
    double payee = 0.0;
    // The upper limit is a moment, while the lower one tested below is a calendar day. On a Monday
    // at 10:00, an invoice due that day at 00:00 still counts, one due the next Monday at 09:00
    // counts, and one due that Monday at 11:00 does not.
    const QDateTime dans7j = backend.now().toLocalTime().addDays(7);
    const QList<QJsonObject> achats = achatsFiltres(backend, call, call.arg(0));
    for (const QJsonObject& a : achats) {
        const QString statut = a.value("statut_workflow"_L1).toString();
        // The index operator creates a missing status at zero before adding one. Statuses never
        // met stay absent, and value() reads them as zero in the answer.
        parStatut[statut] += 1;
        nouvelles += a.value("est_nouvelle"_L1).toBool() ? 1 : 0;
        electroniques += a.value("est_electronique"_L1).toBool() ? 1 : 0;
        const double ht = montant(a.value("montant_ht"_L1));
        // Splits the amounts before tax in three: paid ones go to payee, those still to check
        // count in neither sum, and whatever other status remains goes to aPayer. A new status
        // would therefore count as money to pay, and its due date would enter the seven-day
        // counter, unless it is given its own branch.
        if (statut == u"PAYEE"_s) {
            payee += ht;
        } else if (statut != u"A_VERIFIER"_s) {
            aPayer += ht;
            const QDateTime echeance =
                QDateTime::fromString(a.value("date_echeance"_L1).toString(), Qt::ISODateWithMs);
            // Due from today to seven days ahead, as the list counts it.
            if (echeance.isValid() && echeance.date() >= backend.now().toLocalTime().date() &&
                echeance <= dans7j) {
                ++echeance7j;
            }
        }
    }
    // The counters are sent as numbers and the amounts as text with two decimals, for example
    // "245.80". The total covers the purchases that passed the filters, whatever their status.
    return reply::json(QJsonObject{{u"a_verifier"_s, parStatut.value(u"A_VERIFIER"_s)},
                                   {u"a_payer"_s, parStatut.value(u"A_PAYER"_s)},
                                   {u"paiement_programme"_s, parStatut.value(u"PAIEMENT_PROGRAMME"_s)},
                                   {u"solde_a_payer"_s, parStatut.value(u"SOLDE_A_PAYER"_s)},
                                   {u"payee"_s, parStatut.value(u"PAYEE"_s)},
                                   {u"total"_s, static_cast<int>(achats.size())},
                                   {u"nouvelles"_s, nouvelles},
                                   {u"electroniques"_s, electroniques},
                                   {u"montant_ht_a_payer"_s, QString::number(aPayer, 'f', 2)},
                                   // Left to the client, as older servers do: the list sums it itself.
                                   {u"montant_ht_echeance_7j"_s, QJsonValue::Null},
                                   {u"montant_ht_payee"_s, QString::number(payee, 'f', 2)},
                                   {u"echeance_7j"_s, echeance7j}});
}

// Filters, narrows to one status, sorts, then cuts the page, in that order: sorting after the cut
// would only order the rows of one page, and the total has to describe the whole filtered list.
local_http::HttpAnswer search(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    QList<QJsonObject> achats = achatsFiltres(backend, call, call.arg(0));
    const QString statut = call.query(u"statut_workflow"_s);
    if (!statut.isEmpty()) {
        // Done here and not in achatsFiltres, because counts shares that function and needs the
        // purchases of every status.
        achats.removeIf(
            [&statut](const QJsonObject& a) { return a.value("statut_workflow"_L1).toString() != statut; });
    }
    const QString sort = call.query(u"sort"_s);
    // The text a date sort compares. An unknown or missing sort falls back to created_at. ISO
    // dates compare in time order as plain text as long as they are written in the same form and
    // offset.
    const auto key = [&sort](const QJsonObject& a) -> QString {
        if (sort == u"date_facture_desc"_s) {
            return a.value("date_heure"_L1).toString();
        }
        if (sort == u"echeance_asc"_s) {
            return a.value("date_echeance"_L1).toString();
        }
        return a.value("created_at"_L1).toString();
    };
    // A stable sort keeps purchases with equal keys in their earlier order, so a row does not jump
    // between two pages from one request to the next. The comparisons must stay strict, since a
    // test that answered true for equal items would break the sort's contract.
    std::stable_sort(achats.begin(), achats.end(), [&](const QJsonObject& x, const QJsonObject& y) {
        // Compared as numbers: as text, "99.00" would come before "259.32" in a descending list.
        if (sort == u"montant_ttc_desc"_s) {
            return montant(x.value("montant_ttc"_L1)) > montant(y.value("montant_ttc"_L1));
        }
        // The one ascending order, nearest due date first. A purchase whose due date is absent has
        // an empty key and so comes ahead of the dated ones.
        if (sort == u"echeance_asc"_s) {
            return key(x) < key(y);
        }
        return key(x) > key(y);
    });
    // The page is a separate array, so the total below is still taken from the filtered list and
    // tells the client how many rows exist beyond this page.
    const QJsonArray items = pageDemandee(call, achats, 200);
    return reply::json(QJsonObject{{u"items"_s, items},
                                   {u"total"_s, static_cast<int>(achats.size())},
                                   {u"offset"_s, std::max(0, call.query(u"offset"_s).toInt())},
                                   {u"limit"_s, std::clamp(call.query(u"limit"_s).toInt(), 1, 200)}});
}

// Serves two routes, the restaurant's whole list and the list for one supplier; an empty
// fournisseurId means no supplier filter. Unlike search, it answers with a bare array, without
// total or offset, and its order is fixed: latest invoice date first.
local_http::HttpAnswer listeSimple(DemoBackend& backend, const DemoCall& call, const QString& fournisseurId) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    QList<QJsonObject> achats = achatsFiltres(backend, call, call.arg(0));
    if (!fournisseurId.isEmpty()) {
        achats.removeIf(
            [&](const QJsonObject& a) { return a.value("fournisseur_id"_L1).toString() != fournisseurId; });
    }
    std::stable_sort(achats.begin(), achats.end(), [](const QJsonObject& x, const QJsonObject& y) {
        return x.value("date_heure"_L1).toString() > y.value("date_heure"_L1).toString();
    });
    const QJsonArray out = pageDemandee(call, achats, 200);
    return reply::json(out);
}

// The ownership check for the routes that take a purchase id. An unknown id and a purchase of
// another restaurant both give nullopt, so callers answer the same 404 and do not reveal that the
// id exists elsewhere. The row returned is the caller's own copy: a change to it reaches the store
// only through replace().
std::optional<QJsonObject> achatDuResto(DemoBackend& backend, const DemoCall& call, const QString& id) {
    const auto row = backend.store().find(kAchatsRows, id);
    if (!row || row->value("id_resto"_L1).toString() != call.who.restoId) {
        return std::nullopt;
    }
    return row;
}

// Returns the errors instead of an answer, so that creer can add its own to the list; an empty
// list means the date is good. A missing date_heure reads as empty text and fails like a malformed
// one, which means a correction has to send the date too.
QList<FieldError> controleDateAchat(const QJsonObject& body) {
    // The amounts are the route table's reader's.
    QList<FieldError> errors;
    if (!QDateTime::fromString(body.value("date_heure"_L1).toString(), Qt::ISODateWithMs).isValid()) {
        errors.append({u"date_heure"_s, u"Date invalide."_s});
    }
    return errors;
}

// Creates the purchase from the body, links its document if one was named, and answers 201 with
// the same form the lists use.
local_http::HttpAnswer creer(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    // No restaurant appears in this route's path, so the one named in the body is what gets
    // checked.
    if (auto refused = area::refuseOtherResto(call, body.value("id_resto"_L1).toString())) {
        return *refused;
    }
    // The date and type errors are gathered before answering, so a form with both wrong gets both
    // messages at once.
    QList<FieldError> errors = controleDateAchat(body);
    area::requireText(body, u"type"_s, errors);
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // Drawn before the row is built, because the row and the link on the document both carry it.
    const QString id = DemoStore::newId(u"achat"_s);
    const QJsonObject row = nouvelAchat(backend, body, id);
    backend.store().insert(kAchatsRows, row);
    // Attaches a document that was uploaded earlier, which is how the by-achat list then finds it.
    // A null or absent document_id is not a string and skips the link. The purchase is inserted
    // first, so the link points to a row that exists.
    if (const QJsonValue documentId = body.value("document_id"_L1); documentId.isString()) {
        backend.store().merge(kDocumentsStockRows, documentId.toString(), QJsonObject{{u"achat_id"_s, id}});
    }
    return reply::json(achatAnswer(backend, row), 201);
}

// Corrects a draft. The checks run from ownership to status to content, and the stored row is
// replaced once, at the end, so a refused request leaves it as it was.
local_http::HttpAnswer corriger(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> row = achatDuResto(backend, call, call.arg(0));
    if (!row) {
        return reply::notFound(u"Achat introuvable."_s);
    }
    // Once validated, a purchase is frozen. The status is tested before the body is looked at, so
    // a validated purchase gets this 409 even when the date sent is wrong too.
    if (row->value("statut"_L1).toString() != u"BROUILLON"_s) {
        return reply::error(409, u"Une facture validée ne peut plus être modifiée."_s,
                            u"ACHAT_DEJA_VALIDE"_s);
    }
    const QJsonObject body = call.body();
    const QList<FieldError> errors = controleDateAchat(body);
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    for (auto it = body.begin(); it != body.end(); ++it) {
        row->insert(it.key(), it.value());
    }
    if (body.contains("date_heure"_L1)) {
        noterDateAchat(backend, *row, body.value("date_heure"_L1).toString());
    }
    // Set after the copy of the body, so that the stored amounts are the ones parsed by the call
    // and written by montantPoint, not the raw form the client sent. Moving these lines above the
    // loop would let the raw values win.
    row->insert(u"montant_ht"_s, compta_ledger::montantPoint(call.amount(u"montant_ht"_s).value_or(0)));
    row->insert(u"montant_ttc"_s, compta_ledger::montantPoint(call.amount(u"montant_ttc"_s).value_or(0)));
    if (body.contains("lignes_tva"_L1)) {
        // The new lines replace the whole previous list, numbered again under this purchase's id.
        // When the body has no lignes_tva, the lines and the total worked out below are not
        // recomputed.
        const QJsonArray lignes =
            lignesTvaNumerotees(body.value("lignes_tva"_L1).toArray(), row->value("id"_L1).toString());
        // Only STANDARD lines add to the deductible VAT: one of 13.52 in that regime and one of
        // 8.00 in INTRACOM give "13.52". The result overwrites a montant_tva_deductible copied
        // from the body, so the total agrees with its lines.
        double deductible = 0.0;
        for (const QJsonValue& l : lignes) {
            if (l.toObject().value("regime"_L1).toString() == u"STANDARD"_s) {
                deductible += l.toObject().value("montant_tva"_L1).toDouble();
            }
        }
        row->insert(u"lignes_tva"_s, lignes);
        row->insert(u"montant_tva_deductible"_s, QString::number(deductible, 'f', 2));
    }
    // Written last, so an updated_at sent in the body cannot stay in the row.
    row->insert(u"updated_at"_s, area::isoTime(backend.now()));
    backend.store().replace(kAchatsRows, *row);
    return reply::json(achatAnswer(backend, *row));
}

// achatValide works out the validated row from the stored one. It is written back before the
// answer is built, so the client sees the state that later reads will find.
local_http::HttpAnswer valider(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> row = achatDuResto(backend, call, call.arg(0));
    if (!row) {
        return reply::notFound(u"Achat introuvable."_s);
    }
    row = achatValide(backend, *row);
    backend.store().replace(kAchatsRows, *row);
    return reply::json(achatAnswer(backend, *row));
}

// Removes a purchase when it is a draft and not electronic. The two refusals carry different codes
// so that the client can tell them apart.
local_http::HttpAnswer supprimer(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> row = achatDuResto(backend, call, call.arg(0));
    if (!row) {
        return reply::notFound(u"Achat introuvable."_s);
    }
    // Tested before the status, so an electronic purchase that is still a draft gets the e-invoice
    // code and not a deletion.
    if (row->value("est_electronique"_L1).toBool()) {
        return reply::error(409, u"Une facture reçue par la Plateforme Agréée ne peut pas être supprimée."_s,
                            u"ACHAT_EINVOICE_SUPPRIMER_INTERDIT"_s);
    }
    if (row->value("statut"_L1).toString() != u"BROUILLON"_s) {
        return reply::error(409, u"Une facture validée ne peut pas être supprimée."_s,
                            u"ACHAT_DEJA_VALIDE"_s);
    }
    backend.store().remove(kAchatsRows, row->value("id"_L1).toString());
    return reply::noContent();
}

// Follows the purchase's incoming_einvoice_id to the row of the received invoice. There are two
// different 404 messages: one for a purchase that is not found, one for a purchase that has no
// electronic document behind it.
local_http::HttpAnswer piece(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> row = achatDuResto(backend, call, call.arg(0));
    if (!row) {
        return reply::notFound(u"Achat introuvable."_s);
    }
    const auto einvoice =
        backend.store().find(kEinvoiceInboxRows, row->value("incoming_einvoice_id"_L1).toString());
    if (!einvoice) {
        return reply::notFound(u"Cette facture n'a pas de pièce électronique."_s);
    }
    return reply::json(pieceElectronique(backend, *row, *einvoice));
}

local_http::HttpAnswer tauxTva() {
    return reply::json(QJsonObject{
        {u"taux_defaut"_s, u"20"_s},
        {u"territoires"_s,
         QJsonArray{QJsonObject{{u"nom"_s, u"France métropolitaine"_s},
                                {u"taux"_s, QJsonArray{u"20"_s, u"10"_s, u"5.5"_s, u"2.1"_s}}},
                    QJsonObject{{u"nom"_s, u"Corse"_s},
                                {u"taux"_s, QJsonArray{u"20"_s, u"13"_s, u"10"_s, u"2.1"_s, u"0.9"_s}}},
                    QJsonObject{{u"nom"_s, u"Départements d'outre-mer"_s},
                                {u"taux"_s, QJsonArray{u"8.5"_s, u"2.1"_s, u"1.75"_s}}}}},
        {u"regimes"_s,
         QJsonArray{u"STANDARD"_s, u"AUCUNE"_s, u"INTRACOM"_s, u"EXTRACOM"_s, u"AUTOLIQUIDATION"_s}},
        {u"natures"_s, QJsonArray{u"BIENS_SERVICES"_s, u"IMMOBILISATION"_s}}});
}

// Tells whether this supplier's number is already used by a purchase of the same type. The number
// is compared without regard to case, so "fx-2031" meets "FX-2031", while the supplier must be
// identical.
local_http::HttpAnswer existe(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    const QString fournisseur = call.query(u"fournisseur_id"_s);
    const QString numero = call.query(u"numero_facture"_s).trimmed();
    const QString type = call.query(u"type"_s);
    // Stays as the answer when nothing matches, and is also the object a suggestion is added to,
    // so a suggestion comes with exists still false.
    QJsonObject out{{u"exists"_s, false}};
    for (const QJsonObject& row : backend.store().where(kAchatsRows, u"id_resto"_s, restoId)) {
        if (row.value("fournisseur_id"_L1).toString() != fournisseur ||
            row.value("numero_facture"_L1).toString().compare(numero, Qt::CaseInsensitive) != 0) {
            continue;
        }
        if (row.value("type"_L1).toString() == type) {
            // Assigns a whole new object, which drops a suggestion left by an earlier row: once
            // the number is truly taken, that is the only thing reported.
            out = QJsonObject{{u"exists"_s, true},
                              {u"achat_id"_s, row.value("id"_L1)},
                              {u"numero_facture"_s, row.value("numero_facture"_L1)},
                              {u"type"_s, type}};
            break;
        }
        // A credit note bearing the number of an existing invoice is not a repeat but probably
        // refers to it. Asking for AVOIR with the number of a stored FACTURE thus answers exists
        // false with that invoice as its suggested origin. If several rows qualify, the last one
        // read is kept.
        if (type == u"AVOIR"_s) {
            const QJsonObject a = achatAnswer(backend, row);
            out.insert(u"facture_origine_suggeree"_s,
                       QJsonObject{{u"achat_id"_s, a.value("id"_L1)},
                                   {u"numero_facture"_s, a.value("numero_facture"_L1)},
                                   {u"date_heure"_s, a.value("date_heure"_L1)},
                                   {u"montant_ttc"_s, montant(a.value("montant_ttc"_L1))}});
        }
    }
    return reply::json(out);
}

// Looks for purchases that may be the same invoice entered twice. The rule is the same supplier
// plus the same number or the same amount; having both raises the score from PROBABLE to CERTAIN.
// With 259.32 asked, a row of the same number at 240.00 is PROBABLE, and one at 259.32 is CERTAIN.
local_http::HttpAnswer detecterDoublon(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    // The purchase being edited, left out of the comparison since it would match itself. The same
    // id is used again after the loop, to read the suspicion stored on that purchase.
    const QString exclure = call.query(u"exclure_achat_id"_s);
    const QString fournisseur = call.query(u"fournisseur_id"_s);
    const QString numero = call.query(u"numero_facture"_s);
    const double ttc = call.query(u"montant_ttc"_s).toDouble();
    QJsonArray matches;
    for (const QJsonObject& row : backend.store().where(kAchatsRows, u"id_resto"_s, restoId)) {
        if (row.value("id"_L1).toString() == exclure ||
            row.value("type"_L1).toString() != call.query(u"type"_s)) {
            continue;
        }
        // The emptiness tests here and on the next line matter: without them, two purchases that
        // both lack a supplier or a number would count as sharing it.
        const bool memeFournisseur =
            !fournisseur.isEmpty() && row.value("fournisseur_id"_L1).toString() == fournisseur;
        const bool memeNumero = !numero.isEmpty() && row.value("numero_facture"_L1).toString() == numero;
        // Amounts are floating point, so they are compared within half a cent: rounding noise is
        // absorbed, yet 259.32 and 259.33 remain different.
        const bool memeMontant = std::abs(montant(row.value("montant_ttc"_L1)) - ttc) < 0.005;
        if (!memeFournisseur || (!memeNumero && !memeMontant)) {
            continue;
        }
        const QJsonObject a = achatAnswer(backend, row);
        matches.append(QJsonObject{{u"kind"_s, u"ACHAT"_s},
                                   {u"id"_s, a.value("id"_L1)},
                                   {u"score"_s, memeNumero && memeMontant ? u"CERTAIN"_s : u"PROBABLE"_s},
                                   {u"motif"_s, memeNumero ? u"Même fournisseur et même numéro"_s
                                                           : u"Même fournisseur et même montant"_s},
                                   {u"numero_facture"_s, a.value("numero_facture"_L1)},
                                   {u"date_facture"_s, a.value("date_heure"_L1)},
                                   {u"montant_ttc"_s, montant(a.value("montant_ttc"_L1))},
                                   {u"fournisseur_nom"_s, a.value("fournisseur_nom"_L1)},
                                   {u"statut"_s, a.value("statut"_L1)}});
    }
    // A purchase the seed suspects of repeating a received e-invoice finds it too.
    if (const auto exclue = backend.store().find(kAchatsRows, exclure)) {
        // A purchase without a suspicion gives an empty object here, whose cible_kind is not
        // EINVOICE, so nothing is added. That is also the state ecarterDoublon leaves behind.
        const QJsonObject suspect = exclue->value("doublon_suspect"_L1).toObject();
        if (suspect.value("cible_kind"_L1).toString() == u"EINVOICE"_s) {
            if (const auto e =
                    backend.store().find(kEinvoiceInboxRows, suspect.value("cible_id"_L1).toString())) {
                // Score and reason are those stored with the suspicion, not worked out by the rule
                // above. The kind tells the client that this id belongs to a received e-invoice
                // and not to a purchase.
                matches.append(QJsonObject{{u"kind"_s, u"EINVOICE"_s},
                                           {u"id"_s, e->value("id"_L1)},
                                           {u"score"_s, suspect.value("score"_L1)},
                                           {u"motif"_s, suspect.value("motif"_L1)},
                                           {u"numero_facture"_s, e->value("numero_facture"_L1)},
                                           {u"montant_ttc"_s, e->value("montant_ttc"_L1)},
                                           {u"fournisseur_nom"_s, e->value("fournisseur_nom"_L1)},
                                           {u"statut"_s, e->value("statut"_L1)}});
            }
        }
    }
    return reply::json(QJsonObject{{u"matches"_s, matches}});
}

// Dismisses the suspicion stored on a purchase, after which detecterDoublon no longer reports its
// e-invoice. Calling it twice does no harm: the second call finds nothing to remove and says so
// through deja_ecarte.
local_http::HttpAnswer ecarterDoublon(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> row = achatDuResto(backend, call, call.arg(0));
    if (!row) {
        return reply::notFound(u"Achat introuvable."_s);
    }
    const QJsonObject body = call.body();
    // Has to be read before the removal on the next line, after which the key is gone in both
    // cases.
    const bool deja = !row->contains("doublon_suspect"_L1);
    row->remove(u"doublon_suspect"_s);
    backend.store().replace(kAchatsRows, *row);
    return reply::json(QJsonObject{{u"achat_id"_s, row->value("id"_L1)},
                                   {u"cible_type"_s, body.value("cible_type"_L1)},
                                   {u"cible_id"_s, body.value("cible_id"_L1)},
                                   {u"deja_ecarte"_s, deja}});
}

// ---- stored documents ----

// The demo reads a Factur-X file from its name, so that a user can try each case with any PDF:
// "facturx" makes it one; "usd" bills it in dollars, "avoir" makes it a credit note, "inconnu" names
// a seller missing from the directory, "deja" a file already imported, "doublon" one already
// received through the e-invoicing platform.
const QString kAchatDejaImporte = u"achat-17"_s;

// Looks for the word anywhere in the name and ignores case, so one name can trigger several cases:
// "FacturX-Avoir.pdf" holds both "facturx" and "avoir".
bool nomDit(const QString& nom, const char* mot) {
    return nom.contains(QLatin1String(mot), Qt::CaseInsensitive);
}

// What the demo claims to have read in the file. The upload's preview and the purchase created
// from the file both come through here, so the two agree for the same name.
// "facturx-avoir-inconnu.pdf", for instance, gives credit note AV-FX-2031 with type code 381 from
// the unlisted seller.
QJsonObject facturxLu(DemoBackend& backend, const QString& nom) {
    const bool avoir = nomDit(nom, "avoir");
    QJsonObject preview{
        {u"numero_facture"_s, avoir ? u"AV-FX-2031"_s : u"FX-2031"_s},
        {u"date_facture"_s, backend.now().toLocalTime().date().addDays(-2).toString(Qt::ISODate)},
        {u"fournisseur_nom"_s,
         nomDit(nom, "inconnu") ? u"Torréfaction du Marais"_s : u"Fromagerie Quatrehomme"_s},
        {u"fournisseur_siret"_s, nomDit(nom, "inconnu") ? u"80012345700015"_s : u"41234567000019"_s},
        {u"montant_ht"_s, 245.8},
        {u"montant_tva"_s, 13.52},
        {u"montant_ttc"_s, 259.32},
        {u"devise"_s, nomDit(nom, "usd") ? u"USD"_s : u"EUR"_s},
        {u"profile"_s, u"EN 16931"_s},
        {u"has_lines"_s, true},
        {u"type_document"_s, avoir ? u"AVOIR"_s : u"FACTURE"_s},
        {u"type_code"_s, avoir ? u"381"_s : u"380"_s},
        {u"has_tva_breakdown"_s, !nomDit(nom, "sansventilation")},
        {u"warnings"_s, nomDit(nom, "usd") ? QJsonArray{u"Montants en devise étrangère."_s} : QJsonArray{}}};
    // The key is present only for such a name, so its absence means that no received invoice was
    // recognised.
    if (nomDit(nom, "doublon")) {
        preview.insert(u"doublon_einvoice"_s,
                       QJsonObject{{u"id"_s, u"einv-03"_s}, {u"statut"_s, u"IGNOREE"_s}});
    }
    return preview;
}

// A draft purchase made from the file's data, its supplier matched by SIRET when the directory has it.
local_http::HttpAnswer creerDepuisFacturx(DemoBackend& backend, const DemoCall& call) {
    QString nom;
    QString restoId;
    // The restaurant's id travels in a part of the form, in no guaranteed order, so the parts are
    // read through before the access check can run.
    for (const auto& part : call.request.multipart()) {
        if (part.name == u"file"_s) {
            nom = part.fileName;
        } else if (part.name == u"id_resto"_s) {
            restoId = QString::fromUtf8(part.body);
        }
    }
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    // A dollar file is turned away here although facturxLu can describe it: it may be uploaded and
    // previewed with its warning, but no purchase is made from it.
    if (!nomDit(nom, "facturx") || nomDit(nom, "usd")) {
        return reply::error(400, u"Ce fichier ne contient pas de facture Factur-X en euros."_s,
                            u"FACTURX_ILLISIBLE"_s);
    }
    if (nomDit(nom, "deja")) {
        // Assembled by hand because the detail also carries the id of the purchase already
        // imported, which lets the client lead the user to it.
        return reply::json(
            QJsonObject{{u"detail"_s, QJsonObject{{u"code"_s, u"ACHAT_FACTURX_DEJA_IMPORTE"_s},
                                                  {u"message"_s, u"Cette pièce a déjà été importée."_s},
                                                  {u"achat_id"_s, kAchatDejaImporte}}}},
            409);
    }
    const QJsonObject lu = facturxLu(backend, nom);
    const bool connu = !nomDit(nom, "inconnu");
    const bool avoir = nomDit(nom, "avoir");
    const QString id = DemoStore::newId(u"achat"_s);
    // The amounts repeat those of facturxLu, as text here and as numbers there, so change them
    // together. They hold as one set: 245.80 at 5.5 % is 13.519, rounded to 13.52, and the sum is
    // 259.32. The row starts as a draft, so it can still be corrected before validation.
    QJsonObject row{{u"id"_s, id},
                    {u"id_resto"_s, restoId},
                    {u"type"_s, avoir ? u"AVOIR"_s : u"FACTURE"_s},
                    {u"statut"_s, u"BROUILLON"_s},
                    {u"numero_facture"_s, lu.value("numero_facture"_L1)},
                    {u"jours"_s, 2},
                    {u"echeance_jours"_s, 30},
                    {u"montant_ht"_s, u"245.80"_s},
                    {u"montant_tva_deductible"_s, u"13.52"_s},
                    {u"montant_ttc"_s, u"259.32"_s},
                    {u"moyen_achat"_s, u"VIREMENT"_s},
                    {u"saisie_mode"_s, u"MONTANTS_PROCLAMES"_s},
                    {u"lignes_tva"_s, QJsonArray{QJsonObject{{u"id"_s, QString(id + u"-tva1"_s)},
                                                             {u"base_ht"_s, 245.8},
                                                             {u"montant_tva"_s, 13.52},
                                                             {u"regime"_s, u"STANDARD"_s},
                                                             {u"nature"_s, u"BIENS_SERVICES"_s},
                                                             {u"taux"_s, 5.5},
                                                             {u"tva_saisie_manuellement"_s, false},
                                                             {u"ordre"_s, 0}}}},
                    {u"source"_s, u"FACTUR_X"_s},
                    {u"est_electronique"_s, true},
                    {u"est_nouvelle"_s, true},
                    {u"created_at"_s, area::isoTime(backend.now())},
                    {u"updated_at"_s, area::isoTime(backend.now())}};
    // For an unlisted seller no supplier id is set, and the name read in the file, inserted next,
    // is what identifies the supplier until someone picks one.
    if (connu) {
        row.insert(u"fournisseur_id"_s, u"four-fromagerie"_s);
    }
    row.insert(u"fournisseur_nom"_s, lu.value("fournisseur_nom"_L1));
    backend.store().insert(kAchatsRows, row);
    return reply::json(
        QJsonObject{
            {u"achat"_s, achatAnswer(backend, row)},
            {u"parsing_meta"_s, QJsonObject{{u"profile"_s, u"EN 16931"_s},
                                            {u"has_lines"_s, true},
                                            {u"lines_count"_s, 3},
                                            {u"fournisseur_nom"_s, lu.value("fournisseur_nom"_L1)},
                                            {u"fournisseur_siret"_s, lu.value("fournisseur_siret"_L1)},
                                            {u"warnings"_s, QJsonArray{}}}},
            {u"matching_meta"_s, connu ? QJsonObject{{u"fournisseur_matched"_s, true},
                                                     {u"fournisseur_match_reason"_s, u"SIRET"_s},
                                                     {u"fournisseur_matched_id"_s, u"four-fromagerie"_s}}
                                       : QJsonObject{{u"fournisseur_matched"_s, false},
                                                     {u"fournisseur_match_reason"_s, u"AUCUN"_s}}}},
        201);
}

// The name a stored file keeps: the uploaded file's own name without any folder or control
// character, so that the restaurant sees the name it chose; the storage's key when none is left.
QString nomStocke(const QString& nom, const QString& id, bool pdf) {
    // Cuts after the last separator of either kind, so "C:\scans\facture.pdf" gives "facture.pdf".
    // With no separator both searches return -1, and the +1 starts the copy at 0, keeping the
    // whole name.
    QString base = nom.mid(std::max(nom.lastIndexOf(u'/'), nom.lastIndexOf(u'\\')) + 1);
    // Control characters go before the trim, so that spaces they were hiding at either end are
    // trimmed as well.
    base.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    base = base.trimmed();
    // "." and ".." name folders, not files, and a name such as "scans/" leaves nothing after the
    // cut. These cases fall back to the id, with an extension chosen from the content.
    if (base.isEmpty() || base == u"."_s || base == u".."_s) {
        return id + (pdf ? u".pdf"_s : u".bin"_s);
    }
    return base;
}

// Stores an uploaded file as one row that holds both its description and its bytes. Access,
// presence and size are checked first, so a refused upload leaves nothing in the store.
local_http::HttpAnswer televerser(DemoBackend& backend, const DemoCall& call) {
    QByteArray bytes;
    QString nom;
    QHash<QString, QString> fields;
    // The file is kept apart and the other parts become named text fields. A field sent twice
    // keeps its last value.
    for (const auto& part : call.request.multipart()) {
        if (part.name == u"file"_s) {
            bytes = part.body;
            nom = part.fileName;
        } else {
            fields.insert(part.name, QString::fromUtf8(part.body));
        }
    }
    if (auto refused = area::refuseOtherResto(call, fields.value(u"id_resto"_s))) {
        return *refused;
    }
    if (bytes.isEmpty() || nom.isEmpty()) {
        return reply::invalid({{u"file"_s, u"Ce champ est requis."_s}});
    }
    // The limit is 10 485 760 bytes, and a file of exactly that size passes. It applies to the raw
    // bytes; the base64 text kept in the row is about a third longer.
    if (bytes.size() > 10 * 1024 * 1024) {
        return reply::error(413, u"Fichier trop volumineux (10 Mo au plus)."_s);
    }
    const QString id = DemoStore::newId(u"doc"_s);
    // Decided by the first bytes, not by the extension: a text file renamed "facture.pdf" is
    // stored as application/octet-stream and is not taken for a Factur-X either.
    const bool pdf = bytes.startsWith("%PDF");
    // Keeps the name twice: nom_original as it was sent, nom_fichier as cleaned by nomStocke. The
    // default type applies when the field is missing, not when it is sent empty.
    QJsonObject row{{u"id"_s, id},
                    {u"type"_s, fields.value(u"type"_s, u"FACTURE_FOURNISSEUR"_s)},
                    {u"nom_original"_s, nom},
                    {u"nom_fichier"_s, nomStocke(nom, id, pdf)},
                    {u"mime_type"_s, pdf ? u"application/pdf"_s : u"application/octet-stream"_s},
                    {u"taille_octets"_s, static_cast<int>(bytes.size())},
                    {u"id_resto"_s, fields.value(u"id_resto"_s)},
                    {u"created_at"_s, area::isoTime(backend.now())},
                    {u"is_facturx"_s, false}};
    if (fields.contains(u"achat_id"_s)) {
        row.insert(u"achat_id"_s, fields.value(u"achat_id"_s));
    }
    // Both conditions are needed, real PDF content and the word in the name. The preview is
    // computed now and stored, so its invoice date stays that of the upload day minus two.
    if (pdf && nom.contains(u"facturx"_s, Qt::CaseInsensitive)) {
        row.insert(u"is_facturx"_s, true);
        row.insert(u"facturx_preview"_s, facturxLu(backend, nom));
        if (nom.contains(u"deja"_s, Qt::CaseInsensitive)) {
            row.insert(u"facturx_existing_achat_id"_s, kAchatDejaImporte);
        }
    }
    // The author is recorded only if the account is found in the store; otherwise id_user and
    // user_nom are both left out.
    if (const auto user = backend.store().find(u"users"_s, call.who.userId)) {
        row.insert(u"id_user"_s, call.who.userId);
        row.insert(u"user_nom"_s, QString(user->value("first_name"_L1).toString() + u' ' +
                                          user->value("last_name"_L1).toString()));
    }
    // JSON has no type for raw bytes, hence base64, which is pure ASCII and so goes through
    // Latin-1 without loss. telecharger reverses these two steps.
    row.insert(kUploadedBytes, QString::fromLatin1(bytes.toBase64()));
    backend.store().insert(kDocumentsStockRows, row);
    return reply::json(documentAnswer(backend, row), 201);
}

// One listing for two links: key is the field to match, achat_id or reception_id, and the path
// gives its value. Documents of another restaurant are skipped silently, so an unknown or foreign
// id answers with an empty list and not a 404.
local_http::HttpAnswer documentsOu(DemoBackend& backend, const DemoCall& call, const QString& key) {
    QJsonArray out;
    for (const QJsonObject& row : backend.store().where(kDocumentsStockRows, key, call.arg(0))) {
        if (row.value("id_resto"_L1).toString() == call.who.restoId) {
            out.append(documentAnswer(backend, row));
        }
    }
    return reply::json(out);
}

// A photographed till receipt: a narrow paper slip with its name, drawn as a PNG.
QByteArray photoTicket(const QString& nom) {
    QImage image(360, 640, QImage::Format_RGB32);
    image.fill(QColor(0xE8, 0xE4, 0xDE));
    QPainter painter(&image);
    // The slip covers x from 60 to 300 and y from 40 to 600. What follows is placed inside these
    // limits, so moving the slip means moving the name and the bars too.
    painter.fillRect(QRect(60, 40, 240, 560), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(QRect(70, 60, 220, 40), Qt::AlignCenter, nom);
    // Draws sixteen bars, from y 120 to 540, in place of printed lines. As 28 leaves 1 when
    // divided by 3, the widths cycle through 120, 140 and 160; the longest ends at x 240, inside
    // the slip.
    for (int y = 120; y < 560; y += 28) {
        painter.fillRect(QRect(80, y, 120 + (y % 3) * 20, 6), QColor(0x55, 0x55, 0x55));
    }
    // Finishes the drawing before the image is encoded, so that the painter no longer holds it.
    painter.end();
    QByteArray bytes;
    // The buffer writes straight into bytes, and it must be open for writing before save() can use
    // it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers in one of two shapes: a temporary address with its lifetime, or the content itself in
// base64 with its size. The client has to look at which keys are present.
local_http::HttpAnswer telecharger(DemoBackend& backend, const DemoCall& call) {
    const auto row = backend.store().find(kDocumentsStockRows, call.arg(0));
    if (!row || row->value("id_resto"_L1).toString() != call.who.restoId) {
        return reply::notFound(u"Document introuvable."_s);
    }
    QJsonObject out = documentAnswer(backend, *row);
    if (row->value("par_adresse"_L1).toBool()) {
        // Kept by the storage: a temporary address, no content.
        const QString adresse =
            u"https://127.0.0.1/demo-documents/"_s + row->value("nom_fichier"_L1).toString();
        out.insert(u"download_url"_s, adresse);
        out.insert(u"download_url_expires_in"_s, 900);
    } else {
        QByteArray bytes;
        // The sources go from the most faithful to the most generic: the bytes the user uploaded,
        // a drawn receipt for an image, the PDF of the received e-invoice this document belongs
        // to, and finally a plain page bearing the name. Testing the uploaded bytes first ensures
        // that a user gets back their own file and not a drawing.
        if (row->contains(kUploadedBytes)) {
            bytes = QByteArray::fromBase64(row->value(kUploadedBytes).toString().toLatin1());
        } else if (row->value("mime_type"_L1).toString().startsWith(u"image/"_s)) {
            bytes = photoTicket(row->value("nom_original"_L1).toString());
        } else if (const auto einvoice = facturx_rows::inboxRowOfDocument(backend, call.arg(0))) {
            bytes = facturx_rows::receivedPdf(backend, *einvoice);
        } else {
            bytes = area::onePagePdf(row->value("nom_original"_L1).toString());
        }
        // Measured on the bytes being sent, since a file drawn on the spot need not have the size
        // noted in its row.
        out.insert(u"taille_octets"_s, static_cast<int>(bytes.size()));
        out.insert(u"file_base64"_s, QString::fromLatin1(bytes.toBase64()));
    }
    // Takes out what the document lists show but a download does not need: links, author and
    // Factur-X data. Removing a key that is absent has no effect, so one list serves every
    // document.
    for (const char* key : {"type", "reception_id", "achat_id", "id_resto", "id_user", "user_nom",
                            "created_at", "is_facturx", "facturx_preview", "facturx_existing_achat_id"}) {
        out.remove(QLatin1String(key));
    }
    return reply::json(out);
}

local_http::HttpAnswer supprimerDocument(DemoBackend& backend, const DemoCall& call) {
    const auto row = backend.store().find(kDocumentsStockRows, call.arg(0));
    if (!row || row->value("id_resto"_L1).toString() != call.who.restoId) {
        return reply::notFound(u"Document introuvable."_s);
    }
    // An uploaded file's bytes live in this row and disappear with it. The purchase it was
    // attached to is not touched.
    backend.store().remove(kDocumentsStockRows, call.arg(0));
    return reply::noContent();
}

// The purchase order itself is not looked up: each receipt is checked against the caller's
// restaurant, and an order with no visible receipt gives an empty list.
local_http::HttpAnswer receptionsDuBon(DemoBackend& backend, const DemoCall& call) {
    QJsonArray out;
    for (const QJsonObject& row : backend.store().where(kReceptionsRows, u"bon_commande_id"_s, call.arg(0))) {
        if (row.value("id_resto"_L1).toString() == call.who.restoId) {
            out.append(receptionAnswer(backend, row));
        }
    }
    return reply::json(out);
}

}  // namespace

void addAchatsArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    if (backend.loadedSeed()) {
        vivreLesMoisPasses(backend);
    }
    // Registers a handler of the common shape. The stored lambda copies the pointer b and the
    // function pointer, and refers to nothing local, because it is called long after this function
    // has returned. Handlers that need an extra argument do not fit the pointer type and are
    // registered with their own lambda.
    const auto on = [&backend, b](const char* method, const QString& pattern,
                                  local_http::HttpAnswer (*handler)(DemoBackend&, const DemoCall&)) {
        backend.route(method, pattern, Access::Person,
                      [b, handler](const DemoCall& call) { return handler(*b, call); });
    };
    // Fixed paths before the ones that take an id in the same place.
    backend.route("GET", u"/achats/taux-tva"_s, Access::Person, [](const DemoCall&) { return tauxTva(); });
    on("GET", u"/achats/exists"_s, existe);
    on("GET", u"/achats/detect-doublon"_s, detecterDoublon);
    on("POST", u"/achats/from-facturx"_s, creerDepuisFacturx);
    on("POST", u"/achats/"_s, creer);
    on("GET", u"/achats/by-resto/{}/counts"_s, counts);
    on("GET", u"/achats/by-resto/{}/search"_s, search);
    // The first placeholder is the restaurant, which listeSimple checks itself, and the second is
    // the supplier, passed on from here.
    backend.route("GET", u"/achats/by-resto/{}/fournisseur/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return listeSimple(*b, call, call.arg(1)); });
    backend.route("GET", u"/achats/by-resto/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return listeSimple(*b, call, QString()); });
    backend.route("GET", u"/achats/{}"_s, Access::Person, [b](const DemoCall& call) {
        const auto row = achatDuResto(*b, call, call.arg(0));
        return row ? reply::json(achatAnswer(*b, *row)) : reply::notFound(u"Achat introuvable."_s);
    });
    on("PATCH", u"/achats/{}"_s, corriger);
    on("DELETE", u"/achats/{}"_s, supprimer);
    on("POST", u"/achats/{}/validate"_s, valider);
    on("GET", u"/achats/{}/einvoice"_s, piece);
    on("POST", u"/achats/{}/doublon/dismiss"_s, ecarterDoublon);

    on("POST", u"/documents-stock/upload"_s, televerser);
    // This route and the next share documentsOu and differ only in the field they match.
    backend.route("GET", u"/documents-stock/by-achat/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return documentsOu(*b, call, u"achat_id"_s); });
    backend.route("GET", u"/documents-stock/by-reception/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return documentsOu(*b, call, u"reception_id"_s); });
    on("GET", u"/documents-stock/{}/download"_s, telecharger);
    on("DELETE", u"/documents-stock/{}"_s, supprimerDocument);
    on("GET", u"/receptions/by-bon-commande/{}"_s, receptionsDuBon);
}

}  // namespace tavik::demo
