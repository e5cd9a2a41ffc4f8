// The inbox of received e-invoices: the list by status, the search with its sorts and pages, the
// counters, one entry, its PDF (drawn on download), and the actions the platform carries (link to
// a purchase, refuse, set aside, dispute, put back: a refusal or a setting aside takes the draft
// purchase away, a put-back makes it again); and the automatic matching of its lines, whose
// preview and run answer as the server does (the demo matches lines to the restaurant's articles).

#include "areas/achats_rows.h"
#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/facturx_rows.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <functional>

namespace tavik::demo {

using namespace Qt::StringLiterals;
using namespace achats_rows;

namespace {

// The first path argument is the entry's id. An entry of another restaurant gives the same empty
// result as an unknown id, so callers answer one 404 for both and don't reveal that the id exists.
// The result is held by value: a change to it reaches the store only through a replace, as agir
// does.
std::optional<QJsonObject> entreeDuResto(DemoBackend& backend, const DemoCall& call) {
    const auto row = backend.store().find(kEinvoiceInboxRows, call.arg(0));
    if (!row || row->value("id_resto"_L1).toString() != call.who.restoId) {
        return std::nullopt;
    }
    return row;
}

// Here the path argument is the restaurant's id, not an entry's, and it isn't checked against the
// caller: liste and rechercher must call refuseOtherResto first. The filters combine, so a row has
// to pass both the statuses and the text.
QList<QJsonObject> entrees(DemoBackend& backend, const DemoCall& call) {
    // The parameter may be repeated (statuts=EN_ATTENTE&statuts=REFUSEE keeps both); with none
    // given, rows of every status pass.
    const QStringList statuts = call.request.query.allQueryItemValues(u"statuts"_s, QUrl::FullyDecoded);
    const QString q = call.query(u"q"_s).trimmed().toLower();
    QList<QJsonObject> out;
    for (const QJsonObject& row : backend.store().where(kEinvoiceInboxRows, u"id_resto"_s, call.arg(0))) {
        // The status tested is the one statutDeLaFacture works out, which compteurs also counts
        // by, so a filtered list and its counter agree. The actions test the stored "statut" field
        // instead.
        if (!statuts.isEmpty() && !statuts.contains(statutDeLaFacture(backend, row))) {
            continue;
        }
        // The number and the supplier's name are lowered to meet the lowered search text; one
        // match among the three fields is enough. The SIRET is compared as it stands, since digits
        // have no case.
        if (!q.isEmpty() && !row.value("numero_facture"_L1).toString().toLower().contains(q) &&
            !row.value("fournisseur_nom"_L1).toString().toLower().contains(q) &&
            !row.value("fournisseur_siret"_L1).toString().contains(q)) {
            continue;
        }
        // Rows become summaries before they are sorted, so the sorts of liste and rechercher read
        // the keys of einvoiceSummary, not those of the stored row. A new sort key has to exist in
        // the summary too.
        out.append(einvoiceSummary(backend, row));
    }
    return out;
}

// Answers a bare array, where rechercher wraps its page in an object with the total.
local_http::HttpAnswer liste(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    QList<QJsonObject> rows = entrees(backend, call);
    // The instants are compared as text, which gives the order of time only while they share one
    // ISO form. The stable sort leaves entries of the same instant in the order of the store.
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("received_at"_L1).toString() > b.value("received_at"_L1).toString();
    });
    const QJsonArray out = pageDemandee(call, rows, 50);
    return reply::json(out);
}

local_http::HttpAnswer rechercher(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    QList<QJsonObject> rows = entrees(backend, call);
    const QString sort = call.query(u"sort"_s);
    // An absent or unknown sort falls through to the newest reception first, so it is never
    // refused. The amount is compared as a number, because as text "90" would come before "100" in
    // a descending order.
    std::stable_sort(rows.begin(), rows.end(), [&sort](const QJsonObject& a, const QJsonObject& b) {
        if (sort == u"montant_ttc_desc"_s) {
            return a.value("montant_ttc"_L1).toDouble() > b.value("montant_ttc"_L1).toDouble();
        }
        const char* key = sort == u"date_facture_desc"_s ? "date_facture" : "received_at";
        return a.value(QLatin1String(key)).toString() > b.value(QLatin1String(key)).toString();
    });
    const QJsonArray items = pageDemandee(call, rows, 50);
    // The total counts the matches before the page is cut, so a client can tell how many remain. A
    // negative or unreadable offset is echoed as 0.
    return reply::json(QJsonObject{{u"items"_s, items},
                                   {u"total"_s, static_cast<int>(rows.size())},
                                   {u"offset"_s, std::max(0, call.query(u"offset"_s).toInt())},
                                   {u"limit"_s, std::clamp(call.query(u"limit"_s).toInt(), 1, 50)}});
}

// Counts in one pass over the restaurant's rows and ignores the filters of the list, so the
// counters stay the same while the user searches.
local_http::HttpAnswer compteurs(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    QHash<QString, int> parStatut;
    int total = 0;
    for (const QJsonObject& row : backend.store().where(kEinvoiceInboxRows, u"id_resto"_s, call.arg(0))) {
        parStatut[statutDeLaFacture(backend, row)] += 1;
        ++total;
    }
    // QHash::value gives 0 for a status that was not met, so the five counters are present even
    // for an empty inbox. The total counts each row, including one whose status is none of the
    // five.
    return reply::json(QJsonObject{{u"en_attente"_s, parStatut.value(u"EN_ATTENTE"_s)},
                                   {u"reception_cree"_s, parStatut.value(u"RECEPTION_CREE"_s)},
                                   {u"achat_cree"_s, parStatut.value(u"ACHAT_CREE"_s)},
                                   {u"ignoree"_s, parStatut.value(u"IGNOREE"_s)},
                                   {u"refusee"_s, parStatut.value(u"REFUSEE"_s)},
                                   {u"total"_s, total}});
}

// Applies an action to an entry in one of the allowed statuses, then answers the entry.
local_http::HttpAnswer agir(
    DemoBackend& backend, const DemoCall& call, const QStringList& depuis,
    const std::function<std::optional<local_http::HttpAnswer>(QJsonObject&)>& action) {
    // Works on a copy of the row. The action edits that copy, and nothing of it is stored until
    // the replace below.
    std::optional<QJsonObject> row = entreeDuResto(backend, call);
    if (!row) {
        return reply::notFound(u"Facture électronique introuvable."_s);
    }
    // Tested before the action runs, so an action can rely on starting from one of its own
    // statuses. A second refusal of the same entry stops here, as REFUSEE is not among the
    // statuses it may start from.
    if (!depuis.contains(row->value("statut"_L1).toString())) {
        return reply::error(409, u"Action impossible dans l'état actuel de la facture."_s);
    }
    // An answer returned by the action ends the call before the replace, so its edits to the row
    // are dropped. What the action wrote to the store itself would remain: each action must finish
    // its checks before it touches a purchase.
    if (auto refused = action(*row)) {
        return *refused;
    }
    row->insert(u"updated_at"_s, area::isoTime(backend.now()));
    backend.store().replace(kEinvoiceInboxRows, *row);
    // Read after the action, because the action may have changed the link. A put-back that made a
    // new draft marks that draft EN_ATTENTE; a refusal that removed the draft finds no id and
    // writes nothing; a purchase that was kept receives the new status.
    if (const QJsonValue achatId = row->value("achat_id"_L1); achatId.isString()) {
        backend.store().merge(kAchatsRows, achatId.toString(),
                              QJsonObject{{u"einvoice_statut"_s, row->value("statut"_L1)}});
    }
    // Built after both writes, so anything the detail reads from the store already reflects the
    // action.
    return reply::json(einvoiceDetail(backend, *row));
}

// Adds one event to the history kept in the row's piece. It changes only the row it is given; agir
// stores it afterwards. If the piece or its history is missing, Qt gives an empty object or array,
// so the first event creates them.
void journaliser(QJsonObject& row, const QString& cible, const QJsonObject& champs) {
    QJsonObject piece = row.value("piece"_L1).toObject();
    QJsonArray acks = piece.value("ack_history"_L1).toArray();
    // The caller's fields go in first and the fixed ones after, so a fixed key wins if both carry
    // the same name.
    QJsonObject ack = champs;
    ack.insert(u"target_status"_s, cible);
    ack.insert(u"attempted_jours"_s, 0);
    ack.insert(u"success"_s, true);
    ack.insert(u"provider"_s, row.value("provider"_L1));
    acks.append(ack);
    // Qt's JSON getters return copies, so the change has to be put back level by level: the event
    // in the history, the history in the piece, the piece in the row. Leaving out one step would
    // lose the event.
    piece.insert(u"ack_history"_s, acks);
    row.insert(u"piece"_s, piece);
}

// A refusal or a setting aside cannot undo quantities already in stock.
std::optional<local_http::HttpAnswer> refusSiReceptionValidee(DemoBackend& backend, const QJsonObject& row) {
    // Without a linked reception nothing stands in the way. The same holds for an id that finds no
    // reception, and for a reception not yet VALIDEE.
    const QJsonValue receptionId = row.value("reception_id"_L1);
    if (!receptionId.isString()) {
        return std::nullopt;
    }
    const auto reception = backend.store().find(kReceptionsRows, receptionId.toString());
    if (reception && reception->value("statut"_L1).toString() == u"VALIDEE"_s) {
        return reply::error(409, u"L'entrée de stock liée est validée."_s, u"EINVOICE_RECEPTION_VALIDEE"_s);
    }
    return std::nullopt;
}

// The draft purchase made from the e-invoice goes with a refusal or a setting aside.
void retirerBrouillon(DemoBackend& backend, QJsonObject& row) {
    const QJsonValue achatId = row.value("achat_id"_L1);
    if (!achatId.isString()) {
        return;
    }
    // Only a draft is removed. A purchase that has gone further stays in the store and stays
    // linked, and agir then copies the entry's new status onto it.
    const auto achat = backend.store().find(kAchatsRows, achatId.toString());
    if (achat && achat->value("statut"_L1).toString() == u"BROUILLON"_s) {
        backend.store().remove(kAchatsRows, achatId.toString());
        // The link must go with the draft: recreerBrouillon does nothing while an achat_id is
        // present, so a put-back would otherwise make no new draft.
        row.remove(u"achat_id"_s);
    }
}

// Put back into the circuit: a draft purchase to check is made again from the e-invoice.
void recreerBrouillon(DemoBackend& backend, QJsonObject& row) {
    // A link still present means the purchase outlived the setting aside, so a second one would
    // duplicate it.
    if (row.value("achat_id"_L1).isString()) {
        return;
    }
    // Generated once and used three times: as the purchase's id, as the stem of its VAT line's id,
    // and as the link written on the entry.
    const QString id = DemoStore::newId(u"achat"_s);
    const double ht = row.value("montant_ht"_L1).toDouble();
    const double tva = row.value("montant_tva"_L1).toDouble();
    // The rate in percent, rounded to one decimal: 11 of VAT on 200 gives 0.055, times 1000 is 55,
    // divided by 10 is 5.5. A base that is not above zero gets the rate 0, which also avoids a
    // division by zero.
    const double taux = ht > 0 ? std::round(tva / ht * 1000) / 10 : 0.0;
    // The purchase's head amounts are stored as text with two decimals (12.5 becomes "12.50"),
    // while its VAT line below keeps plain numbers.
    const auto texte = [](double montant) { return QString::number(montant, 'f', 2); };
    // The single VAT line carries the whole base and the whole tax, so its sums match the head
    // amounts. An entry without a document type becomes a FACTURE, the same default that linking
    // uses when it compares types.
    backend.store().insert(
        kAchatsRows,
        QJsonObject{{u"id"_s, id},
                    {u"id_resto"_s, row.value("id_resto"_L1)},
                    {u"type"_s, row.value("type_document"_L1).toString(u"FACTURE"_s)},
                    {u"statut"_s, u"BROUILLON"_s},
                    {u"fournisseur_id"_s, row.value("fournisseur_id"_L1)},
                    {u"fournisseur_nom"_s, row.value("fournisseur_nom"_L1)},
                    {u"numero_facture"_s, row.value("numero_facture"_L1)},
                    {u"jours"_s, row.value("jours"_L1)},
                    {u"echeance_jours"_s, 30},
                    {u"montant_ht"_s, texte(ht)},
                    {u"montant_tva_deductible"_s, texte(tva)},
                    {u"montant_ttc"_s, texte(row.value("montant_ttc"_L1).toDouble())},
                    {u"moyen_achat"_s, u"VIREMENT"_s},
                    {u"saisie_mode"_s, u"MONTANTS_PROCLAMES"_s},
                    {u"lignes_tva"_s, QJsonArray{QJsonObject{{u"id"_s, QString(id + u"-tva1"_s)},
                                                             {u"base_ht"_s, ht},
                                                             {u"montant_tva"_s, tva},
                                                             {u"regime"_s, u"STANDARD"_s},
                                                             {u"nature"_s, u"BIENS_SERVICES"_s},
                                                             {u"taux"_s, taux},
                                                             {u"tva_saisie_manuellement"_s, false},
                                                             {u"ordre"_s, 0}}}},
                    {u"source"_s, u"PDP_AUTO"_s},
                    {u"est_electronique"_s, true},
                    {u"incoming_einvoice_id"_s, row.value("id"_L1)},
                    {u"est_nouvelle"_s, true}});
    // Completes the link in the other direction, as the purchase already names the entry. agir
    // relies on it to find the new draft and to store the row with its link.
    row.insert(u"achat_id"_s, id);
}

}  // namespace

// The handlers are kept by the back-end and run later, so they capture a copy of the pointer and
// not a reference to this function's local variables. The back-end must outlive its routes.
void addEInvoicesArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    // Gives every route of this area the same access level, so a route added through it cannot
    // forget one. The handlers don't use this helper once registered.
    const auto route = [&backend](const char* method, const QString& pattern, DemoHandler handler) {
        backend.route(method, pattern, Access::Person, std::move(handler));
    };
    const QString base = u"/einvoice-inbox/inbox/"_s;
    // In the three by-resto routes the placeholder is the restaurant's id, checked with
    // refuseOtherResto. In the routes after them it is the entry's id, checked through
    // entreeDuResto.
    route("GET", base + u"by-resto/{}/search"_s, [b](const DemoCall& c) { return rechercher(*b, c); });
    route("GET", base + u"by-resto/{}/counts"_s, [b](const DemoCall& c) { return compteurs(*b, c); });
    route("GET", base + u"by-resto/{}"_s, [b](const DemoCall& c) { return liste(*b, c); });
    route("GET", base + u"{}"_s, [b](const DemoCall& c) {
        const auto row = entreeDuResto(*b, c);
        return row ? reply::json(einvoiceDetail(*b, *row))
                   : reply::notFound(u"Facture électronique introuvable."_s);
    });
    route("GET", base + u"{}/pdf"_s, [b](const DemoCall& c) {
        const auto row = entreeDuResto(*b, c);
        if (!row) {
            return reply::notFound(u"Facture électronique introuvable."_s);
        }
        // An entry without the flag counts as having a PDF; only a flag that is present and not
        // true is refused.
        if (row->contains("has_pdf"_L1) && !row->value("has_pdf"_L1).toBool()) {
            return reply::notFound(u"Cette facture est arrivée au format XML seul."_s);
        }
        const QString numero = row->value("numero_facture"_L1).toString();
        // The filename* form of the header takes ASCII only, so the name is percent-encoded: the
        // number "F 12/3" gives "facture-F%2012%2F3.pdf". Accents, spaces and slashes in a
        // supplier's number therefore can't break the header.
        const QByteArray name = QUrl::toPercentEncoding(u"facture-"_s + numero + u".pdf"_s);
        return local_http::HttpAnswer{200,
                                      facturx_rows::receivedPdf(*b, *row),
                                      {{"Content-Type", "application/pdf"},
                                       {"Content-Disposition", "attachment; filename*=UTF-8''" + name}}};
    });
    route("POST", base + u"{}/rapprocher"_s, [b](const DemoCall& c) {
        // The action captures the call by reference, which holds because agir runs it before
        // returning and doesn't keep it.
        return agir(*b, c, {u"EN_ATTENTE"_s, u"RECEPTION_CREE"_s},
                    [b, &c](QJsonObject& row) -> std::optional<local_http::HttpAnswer> {
                        const auto achat =
                            b->store().find(kAchatsRows, c.body().value("achat_id"_L1).toString());
                        // A purchase of another restaurant is answered as if it did not exist, as
                        // for the entries themselves.
                        if (!achat || achat->value("id_resto"_L1).toString() != c.who.restoId) {
                            return reply::notFound(u"Achat introuvable."_s);
                        }
                        // A purchase takes one e-invoice at most: the merge below sets this flag,
                        // so a second link to the same purchase stops here.
                        if (achat->value("est_electronique"_L1).toBool()) {
                            return reply::error(409, u"Cette facture porte déjà une pièce électronique."_s,
                                                u"EINVOICE_ACHAT_DEJA_LIE"_s);
                        }
                        // An AVOIR can't be linked to a FACTURE, nor the other way round. An entry
                        // without a type is taken as a FACTURE.
                        if (achat->value("type"_L1).toString() !=
                            row.value("type_document"_L1).toString(u"FACTURE"_s)) {
                            return reply::error(409, u"Les deux pièces doivent être de même nature."_s,
                                                u"EINVOICE_TYPE_INCOMPATIBLE"_s);
                        }
                        row.insert(u"statut"_s, u"ACHAT_CREE"_s);
                        row.insert(u"achat_id"_s, achat->value("id"_L1));
                        // The purchase's side of the link is written here, since agir itself only
                        // adds the status to it. It comes last, after every check, because a store
                        // write is not undone by a refusal.
                        b->store().merge(kAchatsRows, achat->value("id"_L1).toString(),
                                         QJsonObject{{u"est_electronique"_s, true},
                                                     {u"incoming_einvoice_id"_s, row.value("id"_L1)},
                                                     {u"source"_s, u"PDP_AUTO"_s}});
                        return std::nullopt;
                    });
    });
    route("POST", base + u"{}/refuse"_s, [b](const DemoCall& c) {
        return agir(*b, c, {u"EN_ATTENTE"_s, u"RECEPTION_CREE"_s},
                    [b, &c](QJsonObject& row) -> std::optional<local_http::HttpAnswer> {
                        if (row.value("fournisseur_siren"_L1).toString().isEmpty()) {
                            return reply::error(409, u"SIREN du fournisseur absent."_s,
                                                u"EINVOICE_REFUS_SIREN_MANQUANT"_s);
                        }
                        // Comes before the first change: once the linked stock entry is validated,
                        // neither the status, the history nor the draft may move.
                        if (auto refused = refusSiReceptionValidee(*b, row)) {
                            return refused;
                        }
                        row.insert(u"statut"_s, u"REFUSEE"_s);
                        journaliser(row, u"REFUSED"_s,
                                    {{u"reason"_s, c.body().value("reason"_L1)},
                                     {u"reason_code"_s, c.body().value("reason_code"_L1)}});
                        retirerBrouillon(*b, row);
                        return std::nullopt;
                    });
    });
    // Unlike a refusal, a setting aside needs no supplier SIREN and adds nothing to the history;
    // the reason is kept on the entry itself.
    route("POST", base + u"{}/ignore"_s, [b](const DemoCall& c) {
        return agir(*b, c, {u"EN_ATTENTE"_s, u"RECEPTION_CREE"_s},
                    [b, &c](QJsonObject& row) -> std::optional<local_http::HttpAnswer> {
                        if (auto refused = refusSiReceptionValidee(*b, row)) {
                            return refused;
                        }
                        row.insert(u"statut"_s, u"IGNOREE"_s);
                        // If the body has no reason the value is undefined, and Qt then leaves the
                        // key out instead of storing a null.
                        row.insert(u"ignored_reason"_s, c.body().value("reason"_L1));
                        retirerBrouillon(*b, row);
                        return std::nullopt;
                    });
    });
    // A dispute changes neither the status nor the purchase: it only adds an event to the history,
    // so the entry can still be linked, refused or set aside afterwards.
    route("POST", base + u"{}/litige"_s, [b](const DemoCall& c) {
        return agir(*b, c, {u"EN_ATTENTE"_s, u"RECEPTION_CREE"_s},
                    [&c](QJsonObject& row) -> std::optional<local_http::HttpAnswer> {
                        // An entry that lacks this flag reads as false and is refused.
                        if (!row.value("litige_disponible"_L1).toBool()) {
                            return reply::error(409, u"Contestation indisponible."_s,
                                                u"EINVOICE_LITIGE_INDISPONIBLE"_s);
                        }
                        journaliser(row, u"DISPUTED"_s,
                                    {{u"reason"_s, c.body().value("commentaire"_L1)},
                                     {u"reason_code"_s, c.body().value("reason_code"_L1)}});
                        return std::nullopt;
                    });
    });
    // Accepts only an entry that was set aside; a refused one gets the 409 of agir.
    route("POST", base + u"{}/unignore"_s, [b](const DemoCall& c) {
        return agir(*b, c, {u"IGNOREE"_s}, [b](QJsonObject& row) -> std::optional<local_http::HttpAnswer> {
            row.insert(u"statut"_s, u"EN_ATTENTE"_s);
            row.remove(u"ignored_reason"_s);
            // Makes a draft only if the setting aside took one away or there was none; a purchase
            // that was kept is still linked and is left alone.
            recreerBrouillon(*b, row);
            return std::nullopt;
        });
    });
    // Stores nothing: it only estimates, from the number of lines, what a run would cost.
    route("POST", base + u"{}/preview-ai-matching-cost"_s, [b](const DemoCall& c) {
        const auto row = entreeDuResto(*b, c);
        if (!row) {
            return reply::notFound(u"Facture électronique introuvable."_s);
        }
        const int lignes = static_cast<int>(row->value("lignes"_L1).toArray().size());
        const QJsonObject piece = row->value("piece"_L1).toObject();
        // The price is a fixed 0.04 a line, so 5 lines give 0.20. The candidates are the whole
        // article collection, the same one the run draws from.
        QJsonObject out{
            {u"cost_eur"_s, 0.04 * lignes},
            {u"pricing_mode"_s, u"PAR_LIGNE"_s},
            {u"invoice_lines_count"_s, lignes},
            {u"candidates_count"_s, static_cast<int>(b->store().rows(u"inventory_items"_s).size())},
            {u"candidates_source"_s, u"CATALOGUE"_s},
            {u"analyse_existante"_s, piece.contains("ai_matching"_L1)},
            {u"analyses_precedentes"_s, piece.contains("ai_matching"_L1) ? 1 : 0}};
        // Present only after an earlier run. instantUtc turns the stored matched_at_jours, which a
        // run sets to 0, into an instant.
        if (piece.contains("ai_matching"_L1)) {
            out.insert(
                u"analyse_existante_at"_s,
                instantUtc(*b,
                           piece.value("ai_matching"_L1).toObject().value("matched_at_jours"_L1).toDouble()));
        }
        return reply::json(out);
    });
    // Stores the row itself instead of going through agir, so it accepts an entry in whatever
    // status and leaves that status unchanged.
    route("POST", base + u"{}/run-ai-matching"_s, [b](const DemoCall& c) {
        std::optional<QJsonObject> row = entreeDuResto(*b, c);
        if (!row) {
            return reply::notFound(u"Facture électronique introuvable."_s);
        }
        QJsonObject piece = row->value("piece"_L1).toObject();
        // A new run overwrites the earlier matches and analysis, and it is billed again, so it
        // needs an explicit confirmation in the body.
        if (piece.contains("ai_matching"_L1) && !c.body().value("relance_confirmee"_L1).toBool()) {
            return reply::error(409, u"Une analyse existe déjà : confirmez la relance."_s,
                                u"AI_MATCHING_DEJA_FAIT"_s);
        }
        const QJsonArray lignes = row->value("lignes"_L1).toArray();
        QJsonArray matches;
        QJsonArray analysees;
        const QList<QJsonObject> articles = b->store().rows(u"inventory_items"_s);
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            // Falls by 17 from one line to the next, which spreads the first three over the
            // classes counted below: 95, 78, 61.
            const int confidence = 95 - static_cast<int>(i) * 17;
            matches.append(QJsonObject{{u"confidence"_s, confidence}});
            QJsonObject ligne = lignes.at(i).toObject();
            ligne.insert(u"confidence"_s, confidence);
            if (!articles.isEmpty()) {
                const QJsonObject article = articles.at(i % articles.size());
                ligne.insert(u"matched_inventory_item_id"_s, article.value("id"_L1));
                ligne.insert(u"matched_inventory_item_libelle"_s, article.value("libelle"_L1));
                ligne.insert(u"matched_inventory_item_unite"_s, article.value("unite"_L1));
            }
            // The enriched lines go into the answer only; the stored entry keeps its lines as
            // received and gains just the confidences, under its piece.
            analysees.append(ligne);
        }
        // The accepted cost is read in hundredths, so 12 becomes 0.12; without one the run is
        // recorded at 0.
        const double cout = double(c.amount(u"accepted_cost_eur"_s).value_or(0)) / 100.0;
        piece.insert(u"matches"_s, matches);
        piece.insert(u"ai_matching"_s,
                     QJsonObject{{u"matched_at_jours"_s, 0},
                                 {u"provider"_s, u"DEMO_IA"_s},
                                 {u"confidence_threshold"_s, 70},
                                 {u"bon_commande_id"_s, c.body().value("bon_commande_id"_L1)},
                                 {u"candidates_source"_s, u"CATALOGUE"_s},
                                 {u"candidates_count"_s, static_cast<int>(articles.size())},
                                 {u"lines_count"_s, static_cast<int>(lignes.size())},
                                 {u"cost_billed_eur"_s, cout},
                                 {u"pricing_mode"_s, u"PAR_LIGNE"_s},
                                 {u"duration_ms"_s, 1200},
                                 {u"ai_usage_event_id"_s, DemoStore::newId(u"ai"_s)}});
        // The piece was a copy, so it has to be put back into the row before the row is stored.
        row->insert(u"piece"_s, piece);
        row->insert(u"ai_matching_done"_s, true);
        row->insert(u"ai_matching_cost_eur"_s, cout);
        b->store().replace(kEinvoiceInboxRows, *row);
        int haute = 0;
        int moyenne = 0;
        int basse = 0;
        for (const QJsonValue& m : matches) {
            // Classes start at 85 and 70, both included. The three confidences 95, 78 and 61 count
            // as one high, one medium and one low.
            const int conf = m.toObject().value("confidence"_L1).toInt();
            (conf >= 85 ? haute : conf >= 70 ? moyenne : basse) += 1;
        }
        // The usage event's id is read back from the piece, so the answer names the very event
        // that was stored; a second newId would name another.
        return reply::json(QJsonObject{
            {u"incoming_einvoice"_s, QJsonObject{{u"lignes"_s, analysees}}},
            {u"matches_summary"_s, QJsonObject{{u"high_confidence"_s, haute},
                                               {u"medium_confidence"_s, moyenne},
                                               {u"low_confidence"_s, basse},
                                               {u"no_match"_s, 0},
                                               {u"container_type_matched"_s, 0},
                                               {u"total_invoice_lines"_s, static_cast<int>(lignes.size())}}},
            {u"cost_billed_eur"_s, cout},
            {u"pricing_mode"_s, u"PAR_LIGNE"_s},
            {u"duration_ms"_s, 1200},
            {u"status"_s, u"OK"_s},
            {u"ai_usage_event_id"_s,
             piece.value("ai_matching"_L1).toObject().value("ai_usage_event_id"_L1)}});
    });
}

}  // namespace tavik::demo
