// The publisher's reference catalogue: its supplier sheets listed by pages of 500 and written one
// at a time, its product sheets (listed by the stock area's route) written and deleted. A SIRET or
// a bar code already in the catalogue is refused with its code.

#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/stock_entries.h"

#include <QJsonArray>

#include <algorithm>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

// Lists, adds and deletes the sheets of the shared supplier and product catalogue. Listing is open
// to the publisher's people, while each write or deletion first passes refuseUnlessSuperAdmin.
// Supplier rows are stored under one set of keys and shown under another: the POST handler
// translates on the way in and banqueSupplierSheet on the way out, so a new field has to be added
// to both.
const QString kBanqueSuppliers = u"banque_fournisseurs"_s;
const QString kBanqueProducts = u"banque_produits"_s;

// Missing, empty and non-text values all become null, so a reader of the sheet has one case to
// handle for "not given".
QJsonValue banqueText(const QJsonObject& row, const QString& key) {
    const QJsonValue value = row.value(key);
    return value.isString() && !value.toString().isEmpty() ? value : QJsonValue();
}

// The restaurants' supplier search reads these rows with its own keys ("siret", "tva_intra"...):
// the catalogue reads them under its own.
QJsonObject banqueSupplierSheet(const QJsonObject& row) {
    // The left key is the catalogue's and the right one the stored row's, as with "siret_siege"
    // read from "siret". A row without a boolean "actif" is shown as active.
    return QJsonObject{
        {u"id"_s, row.value(u"id"_s)},
        {u"nom"_s, row.value(u"nom"_s)},
        {u"actif"_s, row.value(u"actif"_s).isBool() ? row.value(u"actif"_s) : QJsonValue(true)},
        {u"enseigne_groupe"_s, banqueText(row, u"enseigne_groupe"_s)},
        {u"siret_siege"_s, banqueText(row, u"siret"_s)},
        {u"siren"_s, banqueText(row, u"siren"_s)},
        {u"tva_intra_communautaire"_s, banqueText(row, u"tva_intra"_s)},
        {u"adresse_siege"_s, banqueText(row, u"adresse"_s)},
        {u"telephone_standard"_s, banqueText(row, u"telephone"_s)},
        {u"email_contact_generique"_s, banqueText(row, u"email"_s)},
        {u"site_web"_s, banqueText(row, u"site_web"_s)},
        {u"created_at"_s, banqueText(row, u"created_at"_s)},
        {u"metadata_extra"_s,
         row.value(u"metadata_extra"_s).isObject() ? row.value(u"metadata_extra"_s) : QJsonValue()}};
}

// An empty result means the caller may go on. The right is read from the user's row at each call,
// so withdrawing it takes effect at the next request; a user no longer stored is refused.
std::optional<local_http::HttpAnswer> refuseUnlessSuperAdmin(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> user = backend.store().find(u"users"_s, call.who.userId);
    if (!user || !user->value(u"is_super_admin"_s).toBool()) {
        return reply::error(403, u"Réservé aux super-administrateurs de Tavik."_s);
    }
    return std::nullopt;
}

// The first object of the body's `key` list, or none.
std::optional<QJsonObject> banqueFirstOf(const DemoCall& call, const QString& key) {
    // A value that is not a list reads as an empty one, so a malformed body ends as a missing
    // field. Further entries are ignored: of three sheets sent, the first is written.
    const QJsonArray list = call.body().value(key).toArray();
    if (list.isEmpty() || !list.first().isObject()) {
        return std::nullopt;
    }
    return list.first().toObject();
}

}  // namespace

void addBanqueArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", u"/banque/fournisseurs"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseUnlessPublisher(*b, call)) {
            return *refused;
        }
        const int offset = std::max(0, call.query(u"offset"_s).toInt());
        // The bounds are applied silently: 2000 becomes 500, and a missing or unreadable limit
        // reads as 0 and becomes 1. A negative offset likewise becomes 0.
        const int limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 500);
        QJsonArray out;
        const QList<QJsonObject>& rows = b->store().rows(kBanqueSuppliers);
        // The end is cut to the number of rows: with 620 rows, offset 500 and limit 500 give rows
        // 500 to 619. An offset past the end gives an empty list, which tells the caller to stop.
        for (int i = offset; i < std::min<int>(rows.size(), offset + limit); ++i) {
            out.append(banqueSupplierSheet(rows.at(i)));
        }
        return reply::json(out);
    });
    backend.route("POST", u"/banque/fournisseurs/bulk"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = refuseUnlessSuperAdmin(*b, call)) {
            return *refused;
        }
        const std::optional<QJsonObject> sheet = banqueFirstOf(call, u"fournisseurs"_s);
        if (!sheet || sheet->value(u"nom"_s).toString().trimmed().isEmpty()) {
            return reply::invalid({{u"nom"_s, u"Ce champ est requis."_s}});
        }
        const QString siret = sheet->value(u"siret_siege"_s).toString();
        // The search uses the stored key "siret", not the body's "siret_siege". A sheet without a
        // SIRET skips the test, so several such suppliers can stand side by side.
        if (!siret.isEmpty() && b->store().firstWhere(kBanqueSuppliers, u"siret"_s, siret)) {
            return reply::error(409, u"SIRET déjà présent dans la banque."_s, u"BANQUE_SIRET_DUPLIQUE"_s);
        }
        // Built field by field, so other keys in the body are dropped. A field the body lacks is
        // undefined, which QJsonObject does not store; banqueText then shows it as null.
        QJsonObject row{{u"source"_s, u"banque"_s},
                        {u"nom"_s, sheet->value(u"nom"_s)},
                        {u"actif"_s, true},
                        {u"enseigne_groupe"_s, sheet->value(u"enseigne_groupe"_s)},
                        {u"siret"_s, sheet->value(u"siret_siege"_s)},
                        {u"siren"_s, sheet->value(u"siren"_s)},
                        {u"tva_intra"_s, sheet->value(u"tva_intra_communautaire"_s)},
                        {u"adresse"_s, sheet->value(u"adresse_siege"_s)},
                        {u"telephone"_s, sheet->value(u"telephone_standard"_s)},
                        {u"email"_s, sheet->value(u"email_contact_generique"_s)},
                        {u"site_web"_s, sheet->value(u"site_web"_s)}};
        const QJsonObject stored = area::storeWrittenRow(*b, kBanqueSuppliers, row, std::nullopt, u"bq"_s);
        return reply::json(QJsonObject{{u"fournisseurs"_s, QJsonArray{banqueSupplierSheet(stored)}}}, 201);
    });
    backend.route("DELETE", u"/banque/fournisseurs/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = refuseUnlessSuperAdmin(*b, call)) {
            return *refused;
        }
        // The removal itself tells whether the sheet existed, so deleting the same one twice gives
        // 204, then 404.
        if (!b->store().remove(kBanqueSuppliers, call.arg(0))) {
            return reply::error(404, u"Fiche introuvable."_s, u"BANQUE_FOURNISSEUR_INTROUVABLE"_s);
        }
        return reply::noContent();
    });
    backend.route("POST", u"/banque/produits/bulk"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = refuseUnlessSuperAdmin(*b, call)) {
            return *refused;
        }
        const std::optional<QJsonObject> sheet = banqueFirstOf(call, u"produits"_s);
        if (!sheet || sheet->value(u"libelle"_s).toString().trimmed().isEmpty()) {
            return reply::invalid({{u"libelle"_s, u"Ce champ est requis."_s}});
        }
        const QString ean = sheet->value(u"code_ean"_s).toString();
        // As with the SIRET, a product without a bar code is not compared with the others.
        if (!ean.isEmpty() && b->store().firstWhere(kBanqueProducts, u"code_ean"_s, ean)) {
            return reply::error(409, u"Code-barres déjà présent dans la banque."_s, u"BANQUE_EAN_DUPLIQUE"_s);
        }
        // Unlike a supplier, the product keeps the keys it was sent with, under the same names.
        // "actif" is set afterwards, so a new sheet starts active whatever the body says.
        QJsonObject row = *sheet;
        row.insert(u"actif"_s, true);
        const QJsonObject stored = area::storeWrittenRow(*b, kBanqueProducts, row, std::nullopt, u"bq"_s);
        return reply::json(QJsonObject{{u"produits"_s, QJsonArray{productBankRecord(*b, stored)}}}, 201);
    });
    backend.route("DELETE", u"/banque/produits/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = refuseUnlessSuperAdmin(*b, call)) {
            return *refused;
        }
        if (!b->store().remove(kBanqueProducts, call.arg(0))) {
            return reply::error(404, u"Fiche introuvable."_s, u"BANQUE_PRODUIT_INTROUVABLE"_s);
        }
        return reply::noContent();
    });
}

}  // namespace tavik::demo
