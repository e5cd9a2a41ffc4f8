// The supplier directory: the establishment's suppliers with their counters, one supplier, its
// creation and update, the company lookup of the supplier form, and the purchase orders a supplier
// detail lists.

#include "areas/achats_rows.h"
#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "core/utils/bank_details.h"

#include <QJsonArray>

#include <algorithm>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

const QString kFournisseurs = u"fournisseurs"_s;
// The orders the purchase orders area lists and writes: a supplier's counters and its page read
// the same rows, so a new order counts at once and the list's filter agrees with the card.
const QString kBonsCommande = u"bons_commande"_s;
const QString kArticles = u"inventory_items"_s;
const QString kBanqueFournisseurs = u"banque_fournisseurs"_s;
const QString kAnnuaire = u"annuaire_entreprises"_s;
const QString kFournisseursManage = u"fournisseurs.manage"_s;
const QStringList kOptionalKeys = {u"siret"_s,
                                   u"iban"_s,
                                   u"bic"_s,
                                   u"description"_s,
                                   u"telephone"_s,
                                   u"email"_s,
                                   u"tva_intra_communautaire"_s,
                                   u"rcs"_s,
                                   u"adresse"_s};

std::optional<QJsonObject> fournisseurOf(const DemoStore& store, const DemoCall& call, const QString& id) {
    const auto row = store.find(kFournisseurs, id);
    if (!row || row->value("id_resto"_L1).toString() != call.who.restoId) {
        return std::nullopt;
    }
    return row;
}

QList<QJsonObject> bonsDuFournisseur(const DemoStore& store, const QString& id) {
    return store.where(kBonsCommande, u"id_fournisseur"_s, id);
}

// The supplier with its two counters: articles that prefer it, orders still running. An order
// runs once it is with the supplier and until it is wholly received: the stock dashboard asks for
// those two statuses, and a draft the supplier has not seen is not yet an order in progress.
QJsonObject withCounters(const DemoStore& store, QJsonObject fournisseur) {
    const QString id = fournisseur.value("id"_L1).toString();
    const qsizetype articles = store.where(kArticles, u"id_fournisseur_prefere"_s, id).size();
    qsizetype enCours = 0;
    for (const QJsonObject& bon : bonsDuFournisseur(store, id)) {
        const QString statut = bon.value("statut"_L1).toString();
        enCours += statut == u"ENVOYEE" || statut == u"RECUE_PARTIELLEMENT" ? 1 : 0;
    }
    fournisseur.insert(u"nb_articles_associes"_s, articles);
    fournisseur.insert(u"nb_bons_commande_en_cours"_s, enCours);
    return fournisseur;
}

QJsonArray pageOf(QList<QJsonObject> rows, const DemoCall& call, bool counters, const DemoStore& store) {
    const int offset = std::max(0, call.query(u"offset"_s).toInt());
    const int limit =
        std::clamp(call.query(u"limit"_s).isEmpty() ? 100 : call.query(u"limit"_s).toInt(), 1, 100);
    QJsonArray out;
    for (qsizetype i = offset; i < rows.size() && out.size() < limit; ++i) {
        out.append(counters ? withCounters(store, rows[i]) : rows[i]);
    }
    return out;
}

std::optional<local_http::HttpAnswer> checkFournisseurBody(const QJsonObject& body) {
    QList<FieldError> errors;
    if (body.value("nom"_L1).toString().trimmed().isEmpty()) {
        errors.append({u"nom"_s, u"Le nom est requis."_s});
    }
    const QJsonValue siret = body.value("siret"_L1);
    if (siret.isString()) {
        const QString text = siret.toString();
        if (text.size() != 14 ||
            !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
            errors.append({u"siret"_s, u"Le SIRET doit contenir 14 chiffres."_s});
        }
    }
    // Bank details a transfer can be made to: a valid IBAN, and a BIC of its bank.
    const QString iban = achats_rows::ibanCompact(body.value("iban"_L1).toString());
    const QString bic = achats_rows::ibanCompact(body.value("bic"_L1).toString());
    if (!iban.isEmpty()) {
        if (iban.size() < 15 || iban.size() > 34) {
            errors.append({u"iban"_s, u"L'IBAN doit contenir entre 15 et 34 caractères."_s});
        } else if (const auto erreur = bank_details::erreurIban(iban)) {
            errors.append({u"iban"_s, *erreur});
        } else if (const auto autreBanque = bank_details::erreurBicPourIban(bic, iban)) {
            errors.append({u"bic"_s, *autreBanque});
        }
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    return std::nullopt;
}

local_http::HttpAnswer saveFournisseur(DemoBackend& backend, const DemoCall& call, bool creating) {
    if (auto refused = area::refuseWithout(backend, call, kFournisseursManage)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    if (auto refused = area::refuseOtherResto(call, body.value("id_resto"_L1).toString())) {
        return *refused;
    }
    if (auto invalid = checkFournisseurBody(body)) {
        return *invalid;
    }
    std::optional<QJsonObject> existing;
    if (!creating) {
        existing = fournisseurOf(backend.store(), call, call.arg(0));
        if (!existing) {
            return reply::notFound(u"Fournisseur introuvable."_s);
        }
    }
    const QString now = area::isoTime(backend.now());
    QJsonObject row{{u"nom"_s, body.value("nom"_L1).toString()},
                    {u"actif"_s, body.value("actif"_L1).toBool(true)},
                    {u"id_resto"_s, call.who.restoId},
                    {u"updated_at"_s, now}};
    // A key left out clears the field: the form sends only what it holds.
    for (const QString& key : kOptionalKeys) {
        row.insert(key, body.contains(key) ? body.value(key) : QJsonValue(QJsonValue::Null));
    }
    if (creating) {
        row.insert(u"id"_s, DemoStore::newId(u"four"_s));
        row.insert(u"created_at"_s, now);
        return reply::json(withCounters(backend.store(), backend.store().insert(kFournisseurs, row)), 201);
    }
    const auto saved = backend.store().merge(kFournisseurs, call.arg(0), row);
    return reply::json(withCounters(backend.store(), *saved));
}

// Companies whose name holds the query, or whose SIRET starts with it when it is made of digits:
// the publisher's supplier bank first, then the official directory.
local_http::HttpAnswer rechercheEntreprises(DemoBackend& backend, const DemoCall& call) {
    const QString q = call.query(u"q"_s).trimmed();
    QJsonArray items;
    if (q.size() >= 3) {
        const bool digits = std::all_of(q.begin(), q.end(), [](QChar c) { return c.isDigit(); });
        for (const QString& collection : {kBanqueFournisseurs, kAnnuaire}) {
            for (QJsonObject row : backend.store().rows(collection)) {
                const bool match = digits ? row.value("siret"_L1).toString().startsWith(q)
                                          : row.value("nom"_L1).toString().contains(q, Qt::CaseInsensitive);
                if (match && items.size() < 8) {
                    row.remove(u"id"_s);
                    items.append(row);
                }
            }
        }
    }
    return reply::json(QJsonObject{{u"items"_s, items}});
}

}  // namespace

void addFournisseursArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", u"/fournisseurs/recherche-entreprises"_s, Access::Signed,
                  [b](const DemoCall& call) { return rechercheEntreprises(*b, call); });
    backend.route(
        "GET", u"/fournisseurs/by-resto/{}/with-stats"_s, Access::Signed, [b](const DemoCall& call) {
            if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
                return *refused;
            }
            return reply::json(
                pageOf(b->store().where(kFournisseurs, u"id_resto"_s, call.arg(0)), call, true, b->store()));
        });
    backend.route("GET", u"/fournisseurs/{}"_s, Access::Signed, [b](const DemoCall& call) {
        const auto row = fournisseurOf(b->store(), call, call.arg(0));
        return row ? reply::json(withCounters(b->store(), *row))
                   : reply::notFound(u"Fournisseur introuvable."_s);
    });
    backend.route("POST", u"/fournisseurs"_s, Access::Person,
                  [b](const DemoCall& call) { return saveFournisseur(*b, call, true); });
    backend.route("PUT", u"/fournisseurs/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return saveFournisseur(*b, call, false); });

    backend.route(
        "GET", u"/bons-commande-fournisseur/by-fournisseur/{}"_s, Access::Signed, [b](const DemoCall& call) {
            if (!fournisseurOf(b->store(), call, call.arg(0))) {
                return reply::notFound(u"Fournisseur introuvable."_s);
            }
            QList<QJsonObject> bons = bonsDuFournisseur(b->store(), call.arg(0));
            std::sort(bons.begin(), bons.end(), [](const QJsonObject& x, const QJsonObject& y) {
                return x.value("date_commande"_L1).toString() > y.value("date_commande"_L1).toString();
            });
            return reply::json(pageOf(bons, call, false, b->store()));
        });
}

}  // namespace tavik::demo
