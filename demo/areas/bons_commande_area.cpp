// The purchase orders of the establishment, one by one: read, created and updated from the order
// wizard (the server e-mails or texts the supplier when asked), their status changed, e-mailed
// again, drawn as a PDF and deleted. The list by establishment is the stock ledger's.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QJsonArray>

#include <algorithm>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// Names of the store's collections. Only the orders are written here; suppliers, articles,
// containers and VAT rates are looked up by id. An order is handled as a whole JSON object, copied
// out of the store, changed in memory and put back with replace, so a change that is not followed
// by replace is lost.
const QString kBons = u"bons_commande"_s;
const QString kFournisseursBc = u"fournisseurs"_s;
const QString kArticlesBc = u"inventory_items"_s;
const QString kContenantsBc = u"inventory_container_types"_s;
const QString kTvaBc = u"tva"_s;
// Asked for by each handler that creates, changes, sends or deletes an order. Reading an order and
// drawing its PDF do not ask for it.
const QString kBcManage = u"bonCommande.manage"_s;

// A missing key or a value that is not text gives an empty string, so callers test for emptiness
// rather than presence.
QString bcText(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

// Finds the order named by the first path argument, provided it belongs to the caller's
// establishment. Another establishment's order gives the same empty result as an unknown id, so
// the 404 does not tell the two apart.
std::optional<QJsonObject> bonBcOf(DemoBackend& backend, const DemoCall& call) {
    const auto row = backend.store().find(kBons, call.arg(0));
    if (!row || bcText(*row, "id_resto"_L1) != call.who.restoId) {
        return std::nullopt;
    }
    return row;
}

// Looks up by id alone, without comparing establishments; enregistrerBc makes that comparison
// before it stores a supplier's id on an order.
std::optional<QJsonObject> fournisseurBc(const DemoStore& store, const QString& id) {
    return store.find(kFournisseursBc, id);
}

// The order as the application reads it: its supplier's name and bank details, its lines, its
// sending counter. The bank details are the supplier's sheet as it is now, the one the payments
// and the transfer files read: a copy kept with the order would go stale once the sheet changes.
QJsonObject bonBcRecord(const DemoStore& store, const QJsonObject& row) {
    // The additions go on a copy that is only sent back to the client; the stored order keeps
    // neither the supplier's name nor the bank details.
    QJsonObject out = row;
    const auto fournisseur = fournisseurBc(store, bcText(row, "id_fournisseur"_L1));
    // An unknown supplier, a missing field and a blank one all become null, so the client has a
    // single "not filled in" case. Text that is present is passed on untrimmed.
    const auto duFournisseur = [&](QLatin1StringView key) {
        const QJsonValue value = fournisseur ? fournisseur->value(key) : QJsonValue();
        return value.isString() && !value.toString().trimmed().isEmpty() ? value
                                                                         : QJsonValue(QJsonValue::Null);
    };
    out.insert(u"fournisseur_nom"_s, duFournisseur("nom"_L1));
    out.insert(u"iban_fournisseur"_s, duFournisseur("iban"_L1));
    out.insert(u"bic_fournisseur"_s, duFournisseur("bic"_L1));
    // A line the seed wrote without its VAT takes its article's purchase rate, as a new line does.
    QJsonArray lignes;
    for (const QJsonValue& value : row.value("lignes"_L1).toArray()) {
        QJsonObject ligne = value.toObject();
        // A rate already on the line is kept: a line saved at 5.5 still reads 5.5 after its
        // article moves to another rate. Only a line without a numeric rate is looked up, and
        // again at each reading, since the result is not stored.
        if (!ligne.value("tva_achat_taux"_L1).isDouble()) {
            const auto item = store.find(kArticlesBc, bcText(ligne, "inventory_item_id"_L1));
            const auto tva = item ? store.find(kTvaBc, bcText(*item, "id_tva_achat"_L1)) : std::nullopt;
            ligne.insert(u"tva_achat_id"_s,
                         item ? item->value("id_tva_achat"_L1) : QJsonValue(QJsonValue::Null));
            ligne.insert(u"tva_achat_taux"_s, tva ? QJsonValue(tva->value("taux"_L1).toVariant().toDouble())
                                                  : QJsonValue(QJsonValue::Null));
        }
        lignes.append(ligne);
    }
    out.insert(u"lignes"_s, lignes);
    out.insert(u"email_send_count"_s, out.value("email_send_count"_L1).toInt());
    return out;
}

// The order's lines from the request's, named from the articles, their VAT and containers.
QJsonArray lignesBcDepuis(DemoBackend& backend, const QJsonArray& requested, const QString& bonId) {
    const QString now = area::isoTime(backend.now());
    QJsonArray lignes;
    int n = 0;
    for (const QJsonValue& value : requested) {
        const QJsonObject r = value.toObject();
        const QString itemId = bcText(r, "inventory_item_id"_L1);
        // An article that is not found does not reject the line: it is kept with a null label,
        // unit and VAT.
        const auto item = backend.store().find(kArticlesBc, itemId);
        const auto tva = item ? backend.store().find(kTvaBc, bcText(*item, "id_tva_achat"_L1)) : std::nullopt;
        const auto contenant = backend.store().find(kContenantsBc, bcText(r, "container_type_id"_L1));
        // Lines are rebuilt from nothing at each save: numbering restarts (order "bc7" gives
        // "bc7-l1", "bc7-l2"), creation times are new and received quantities return to 0. That
        // suits only orders on which nothing has been received, which enregistrerBc ensures by
        // updating drafts alone.
        QJsonObject ligne{
            {u"id"_s, u"%1-l%2"_s.arg(bonId).arg(++n)},
            {u"inventory_item_id"_s, itemId},
            {u"quantite_commandee"_s, r.value("quantite_commandee"_L1).toDouble()},
            {u"quantite_recue"_s, 0.0},
            {u"created_at"_s, now},
            {u"updated_at"_s, now},
            {u"inventory_item_libelle"_s, item ? item->value("libelle"_L1) : QJsonValue(QJsonValue::Null)},
            {u"inventory_item_unite"_s, item ? item->value("unite"_L1) : QJsonValue(QJsonValue::Null)},
            {u"tva_achat_id"_s, item ? item->value("id_tva_achat"_L1) : QJsonValue(QJsonValue::Null)},
            {u"tva_achat_taux"_s,
             tva ? QJsonValue(tva->value("taux"_L1).toVariant().toDouble()) : QJsonValue(QJsonValue::Null)},
            {u"nb_conteneurs_commandes"_s, r.value("nb_conteneurs_commandes"_L1)},
            {u"container_type_id"_s,
             contenant ? r.value("container_type_id"_L1) : QJsonValue(QJsonValue::Null)},
            {u"contenant_libelle"_s, contenant ? contenant->value("nom"_L1) : QJsonValue(QJsonValue::Null)},
            {u"contenant_contenance"_s,
             contenant ? contenant->value("contenance"_L1) : QJsonValue(QJsonValue::Null)},
            {u"prix_unitaire_estime"_s, r.value("prix_unitaire_estime"_L1)},
        };
        lignes.append(ligne);
    }
    return lignes;
}

// The next order number of the year the order is dated in ("BC-2027-001" on 1 January 2027).
QString prochainNumeroBc(const DemoStore& store, const QDateTime& date) {
    // The year is read in local time: with a clock one hour ahead of UTC, an order made at 23:30
    // UTC on 31 December 2026 is numbered in the BC-2027- series.
    return area::nextOfTheYear(store.rows(kBons), "numero", u"BC-%1-"_s.arg(date.toLocalTime().date().year()),
                               3);
}

// E-mails the order: the supplier's address takes it, or the attempt is recorded as unconfirmed.
bool envoyerEmailBc(DemoBackend& backend, QJsonObject& bon) {
    // No message leaves from here: the outcome depends only on the supplier's sheet holding a
    // non-blank address. The result is written on the caller's copy of the order, which the caller
    // must store whether this returns true or false.
    const auto fournisseur = fournisseurBc(backend.store(), bcText(bon, "id_fournisseur"_L1));
    const QString now = area::isoTime(backend.now());
    if (!fournisseur || bcText(*fournisseur, "email"_L1).trimmed().isEmpty()) {
        // The last sending time and the counter are left alone, so an order that was sent earlier
        // keeps that trace beside the new error.
        bon.insert(u"email_send_errors"_s,
                   u"Le fournisseur n'a pas d'adresse e-mail : BC_EMAIL_NON_ENVOYE"_s);
        bon.insert(u"last_email_error_at"_s, now);
        return false;
    }
    // A success also clears the error of an earlier attempt. A missing counter counts as 0, so the
    // first sending gives 1.
    bon.insert(u"last_email_sent_at"_s, now);
    bon.insert(u"email_send_count"_s, bon.value("email_send_count"_L1).toInt() + 1);
    bon.insert(u"email_send_errors"_s, QJsonValue(QJsonValue::Null));
    bon.insert(u"last_email_error_at"_s, QJsonValue(QJsonValue::Null));
    return true;
}

// Unlike the e-mail, a text leaves no trace on the order; the returned value is all the caller
// learns.
bool smsBcPart(DemoBackend& backend, const QJsonObject& bon) {
    const auto fournisseur = fournisseurBc(backend.store(), bcText(bon, "id_fournisseur"_L1));
    return fournisseur && !bcText(*fournisseur, "telephone"_L1).trimmed().isEmpty();
}

// Answers 502 although the order has already been saved, hence its id in the detail: the client
// can send that order again instead of creating a second one.
local_http::HttpAnswer envoiBcNonConfirme(const QString& bonId) {
    return reply::json(
        QJsonObject{
            {u"detail"_s, QJsonObject{{u"code"_s, u"BC_EMAIL_NON_ENVOYE"_s},
                                      {u"message"_s, u"L'e-mail n'a pas pu être envoyé au fournisseur."_s},
                                      {u"bon_commande_id"_s, bonId}}}},
        502);
}

// Saves a creation or an update, then sends it as asked: nothing sent keeps a draft; a save
// without any channel is marked sent; a channel that goes makes it sent.
local_http::HttpAnswer enregistrerBc(DemoBackend& backend, const DemoCall& call, bool creation) {
    if (auto refused = area::refuseWithout(backend, call, kBcManage)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    std::optional<QJsonObject> existing;
    if (!creation) {
        existing = bonBcOf(backend, call);
        if (!existing) {
            return reply::notFound(u"Bon de commande introuvable."_s);
        }
        // Rewriting replaces the lines and the order date, so it is refused as soon as the order
        // has left the draft status.
        if (bcText(*existing, "statut"_L1) != u"BROUILLON") {
            return reply::error(409, u"Seul un brouillon peut être modifié."_s,
                                u"BON_COMMANDE_INVALID_STATUS"_s);
        }
    } else if (auto refused = area::refuseOtherResto(call, bcText(body, "id_resto"_L1))) {
        return *refused;
    }
    // Both checks run before answering, so the form receives all its errors at once. A "lignes"
    // that is missing or not an array reads as empty and is refused too.
    QList<FieldError> errors;
    const QString fournisseurId = bcText(body, "id_fournisseur"_L1);
    const auto fournisseur = fournisseurBc(backend.store(), fournisseurId);
    if (!fournisseur || bcText(*fournisseur, "id_resto"_L1) != call.who.restoId) {
        errors.append({u"id_fournisseur"_s, u"Fournisseur inconnu."_s});
    }
    if (body.value("lignes"_L1).toArray().isEmpty()) {
        errors.append({u"lignes"_s, u"Ajoutez au moins une ligne."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // An update starts from the stored order and so keeps its number, author, creation time and
    // sending trace. The argument of value_or is evaluated in both cases, but on an update the
    // number it computes is simply dropped.
    QJsonObject bon = existing.value_or(QJsonObject{
        {u"numero"_s, prochainNumeroBc(backend.store(), backend.now())},
        {u"id_resto"_s, call.who.restoId},
        {u"email_send_count"_s, 0},
        {u"id_user"_s, call.who.userId},
    });
    const QString id = existing ? bcText(*existing, "id"_L1) : DemoStore::newId(u"bc"_s);
    bon.insert(u"id"_s, id);
    bon.insert(u"id_fournisseur"_s, fournisseurId);
    // The order date moves to the present at each save, including the update of a draft.
    bon.insert(u"date_commande"_s, area::isoTime(backend.now()));
    // A key missing from the body reads as undefined, and inserting an undefined value removes the
    // key. An update that omits the delivery date or the notes therefore erases them.
    bon.insert(u"date_livraison_prevue"_s, body.value("date_livraison_prevue"_L1));
    bon.insert(u"notes"_s, body.value("notes"_L1));
    bon.insert(u"lignes"_s, lignesBcDepuis(backend, body.value("lignes"_L1).toArray(), id));

    const bool brouillon = body.value("is_brouillon"_L1).toBool();
    const bool email = body.value("do_send_email"_L1).toBool();
    // Texts go out on creation only; do_send_sms is ignored on an update.
    const bool sms = creation && body.value("do_send_sms"_L1).toBool();
    bool emailParti = false;
    bool smsParti = false;
    // A draft goes nowhere, even if the body asks for a channel. Otherwise the two channels are
    // tried independently, and the failure of one does not prevent the other.
    if (!brouillon) {
        emailParti = email && envoyerEmailBc(backend, bon);
        smsParti = sms && smsBcPart(backend, bon);
    }
    // One channel that goes is enough. With both asked and a supplier who has a telephone but no
    // address, the order becomes ENVOYEE and keeps the e-mail error. With the e-mail alone, the
    // same supplier leaves it BROUILLON and the answer is 502.
    const bool aucunCanal = !brouillon && (email || sms) && !emailParti && !smsParti;
    bon.insert(u"statut"_s, brouillon || aucunCanal ? u"BROUILLON"_s : u"ENVOYEE"_s);
    const QString now = area::isoTime(backend.now());
    bon.insert(u"updated_at"_s, now);
    // The order is stored before the failure is answered, so the work entered and the recorded
    // error are kept.
    if (existing) {
        backend.store().replace(kBons, bon);
    } else {
        bon.insert(u"created_at"_s, now);
        backend.store().insert(kBons, bon);
    }
    if (aucunCanal) {
        return envoiBcNonConfirme(id);
    }
    const auto saved = backend.store().find(kBons, id);
    return reply::json(bonBcRecord(backend.store(), *saved), creation ? 201 : 200);
}

local_http::HttpAnswer changerStatutBc(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kBcManage)) {
        return *refused;
    }
    auto bon = bonBcOf(backend, call);
    if (!bon) {
        return reply::notFound(u"Bon de commande introuvable."_s);
    }
    const QString statut = bcText(*bon, "statut"_L1);
    const QString voulu = bcText(call.body(), "statut"_L1);
    // Two moves are allowed: a draft or sent order can be cancelled, and a partly received one can
    // be closed as received. Anything else gets 409, including a missing status, the current
    // status asked again, or the cancelling of a partly received order.
    const bool permis = (voulu == u"ANNULEE" && (statut == u"BROUILLON" || statut == u"ENVOYEE")) ||
                        (voulu == u"RECUE" && statut == u"RECUE_PARTIELLEMENT");
    if (!permis) {
        return reply::error(409, u"Le statut actuel ne permet pas cette action."_s,
                            u"BON_COMMANDE_INVALID_STATUS"_s);
    }
    bon->insert(u"statut"_s, voulu);
    bon->insert(u"updated_at"_s, area::isoTime(backend.now()));
    backend.store().replace(kBons, *bon);
    return reply::json(bonBcRecord(backend.store(), *bon));
}

local_http::HttpAnswer renvoyerBc(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kBcManage)) {
        return *refused;
    }
    auto bon = bonBcOf(backend, call);
    if (!bon) {
        return reply::notFound(u"Bon de commande introuvable."_s);
    }
    const bool parti = envoyerEmailBc(backend, *bon);
    // Only a draft changes status by being sent, and it then takes the sending time as its order
    // date. An order in another status keeps both its status and its date.
    if (parti && bcText(*bon, "statut"_L1) == u"BROUILLON") {
        bon->insert(u"statut"_s, u"ENVOYEE"_s);
        bon->insert(u"date_commande"_s, area::isoTime(backend.now()));
    }
    bon->insert(u"updated_at"_s, area::isoTime(backend.now()));
    // Stored after a failure as well, otherwise the error noted by envoyerEmailBc would be lost.
    backend.store().replace(kBons, *bon);
    return parti ? reply::json(bonBcRecord(backend.store(), *bon))
                 : envoiBcNonConfirme(bcText(*bon, "id"_L1));
}

local_http::HttpAnswer pdfBc(DemoBackend& backend, const DemoCall& call) {
    const auto bon = bonBcOf(backend, call);
    if (!bon) {
        return reply::notFound(u"Bon de commande introuvable."_s);
    }
    const QString numero = bcText(*bon, "numero"_L1);
    // The page is given only the title with the order's number, not its lines. The bytes travel as
    // base64 inside the JSON answer, with a file name such as "BC-2027-001.pdf".
    const QByteArray bytes = area::onePagePdf(u"Bon de commande "_s + numero);
    return reply::json(QJsonObject{{u"bc_id"_s, bon->value("id"_L1)},
                                   {u"bc_numero"_s, numero},
                                   {u"filename"_s, QString(numero + u".pdf"_s)},
                                   {u"pdf_base64"_s, QString::fromLatin1(bytes.toBase64())}});
}

local_http::HttpAnswer supprimerBc(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kBcManage)) {
        return *refused;
    }
    const auto bon = bonBcOf(backend, call);
    if (!bon) {
        return reply::notFound(u"Bon de commande introuvable."_s);
    }
    const QString statut = bcText(*bon, "statut"_L1);
    // A sent order has to be cancelled through the status route before it can be deleted; one that
    // is partly or fully received cannot be deleted here.
    if (statut != u"BROUILLON" && statut != u"ANNULEE") {
        return reply::error(409, u"Le statut actuel ne permet pas la suppression."_s,
                            u"BON_COMMANDE_INVALID_STATUS"_s);
    }
    backend.store().remove(kBons, bcText(*bon, "id"_L1));
    return reply::noContent();
}

}  // namespace

void addBonsCommandeArea(DemoBackend& backend) {
    // The route handlers run after this function has returned, so they capture this pointer by
    // value. The backend must outlive its routes.
    DemoBackend* b = &backend;
    const auto on = [&backend, b](const char* method, const QString& pattern,
                                  local_http::HttpAnswer (*handler)(DemoBackend&, const DemoCall&)) {
        backend.route(method, pattern, Access::Person,
                      [b, handler](const DemoCall& call) { return handler(*b, call); });
    };
    // Creation and update are registered directly because enregistrerBc takes a third argument,
    // which the plain function pointer expected by "on" cannot carry.
    backend.route("POST", u"/bons-commande-fournisseur/"_s, Access::Person,
                  [b](const DemoCall& call) { return enregistrerBc(*b, call, true); });
    backend.route("GET", u"/bons-commande-fournisseur/{}"_s, Access::Person, [b](const DemoCall& call) {
        const auto bon = bonBcOf(*b, call);
        return bon ? reply::json(bonBcRecord(b->store(), *bon))
                   : reply::notFound(u"Bon de commande introuvable."_s);
    });
    backend.route("PUT", u"/bons-commande-fournisseur/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return enregistrerBc(*b, call, false); });
    on("DELETE", u"/bons-commande-fournisseur/{}"_s, supprimerBc);
    on("PATCH", u"/bons-commande-fournisseur/{}/statut"_s, changerStatutBc);
    on("POST", u"/bons-commande-fournisseur/{}/send-email"_s, renvoyerBc);
    on("GET", u"/bons-commande-fournisseur/{}/pdf"_s, pdfBc);
}

}  // namespace tavik::demo
