/*
 * Turns a pre-bill's raw items into receipt rows, merging the ones that match. groupReceiptItems
 * builds a text key from an item's kind, product, price and remark or fingerprint; a new key opens
 * a row through rowFrom, a known one adds to its row through mergeInto. Items with a line discount
 * bypass the keys. The fingerprints sort choices and components first, so that the order of entry
 * does not split identical items. The remaining functions work out single values for display and
 * keep no state.
 */
#include "shared/widgets/receipt/receipt_items.h"

#include "core/printing/ticket_values.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace tavik {

namespace {

// The empty object lets later lookups by field name run on such an item, which still takes part in
// the grouping.
Json asMap(const Json& item) {
    return item.view().isObject() ? item : Json::object();
}

bool isTrueFlag(JsonView value) {
    return (value.isBool() && value.toBool()) ||
           (value.isString() && value.toString().compare(u"true", Qt::CaseInsensitive) == 0);
}

// The flag alone is not enough: a flagged product with no components in its list is keyed as a
// simple one.
bool isCustomItem(JsonView item) {
    const JsonView details = item["details"];
    return isTrueFlag(details["est_personnalisable"]) && details["components"].isArray() &&
           details["components"].size() > 0;
}

double lineDiscount(JsonView item) {
    return preBillRemiseLigne(item);
}

// The amount shown for one item: after its line discount when it has a price before discounts,
// else its total plus its share of the order discount.
double itemAmount(JsonView item) {
    // Before 12 with a line discount of 2 gives 10; with no price before discounts, a total of 9
    // and an order share of 1 also give 10.
    const double before = preBillPriceBeforeRemise(item);
    return before > 0 ? before - preBillRemiseLigne(item)
                      : ticketNumber(item["prix_total"]) + preBillRemiseCommande(item);
}

// Components reduced to their two ids and quantity, sorted by "section-inventory".
Json sortedComponents(JsonView components, bool idsAsText) {
    QList<std::pair<QString, Json>> keyed;
    if (components.isArray()) {
        for (qsizetype i = 0; i < components.size(); ++i) {
            const JsonView c = components.at(i);
            const QString section = ticketText(c["section_component_id"]);
            const QString inventory = ticketText(c["inventory_item_id"]);
            Json reduced = Json::object();
            if (idsAsText) {
                reduced.set("section_component_id", section);
                reduced.set("inventory_item_id", inventory);
            } else {
                reduced.set("section_component_id", c["section_component_id"].toJson());
                reduced.set("inventory_item_id", c["inventory_item_id"].toJson());
            }
            reduced.set("quantite", c["quantite"].toJson());
            keyed.append({section + u'-' + inventory, std::move(reduced)});
        }
    }
    // The order is that of text, not of numbers ("10-2" comes before "9-1"), which is enough to
    // make two lists comparable.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Json out = Json::array();
    for (auto& [key, value] : keyed) {
        out.append(std::move(value));
    }
    return out;
}

QString textKey(std::initializer_list<QString> parts) {
    return QStringList(parts).join(u'|');
}

// Opens a row with a count of 1. The whole item is kept in `source` because a menu's sections are
// read from there when the row is drawn.
ReceiptRow rowFrom(const Json& item) {
    const JsonView v = item.view();
    ReceiptRow row;
    row.nom = ticketText(v["produit_nom"]);
    row.type = ticketText(v["type"]).toUpper();
    row.description = ticketText(v["description"]);
    row.remarques = ticketText(v["remarques"]);
    row.unitPrice = ticketNumber(v["unit_price_ttc"]);
    row.prixTotal = ticketNumber(v["prix_total"]);
    const double before = preBillPriceBeforeRemise(v);
    row.priceBefore = before > 0 ? before : row.unitPrice;
    row.remiseLigne = preBillRemiseLigne(v);
    row.remiseCommande = preBillRemiseCommande(v);
    row.amount = itemAmount(v);
    row.extraTotal = ticketNumber(v["extra_total"]);
    row.tauxTva = v["taux_tva"].isMissing() ? Json() : v["taux_tva"].toJson();
    row.isCustom = isCustomItem(v);
    const JsonView components = v["details"]["components"];
    row.components = components.isArray() ? components.toJson() : Json::array();
    row.source = item;
    return row;
}

// Only amounts and the count grow; the texts, unit price, rate and components stay those of the
// first item. Three items of amount 4 end as count 3, amount 12.
void mergeInto(ReceiptRow& row, JsonView item) {
    row.prixTotal += ticketNumber(item["prix_total"]);
    row.priceBefore += preBillPriceBeforeRemise(item);
    row.remiseLigne += preBillRemiseLigne(item);
    row.remiseCommande += preBillRemiseCommande(item);
    row.amount += itemAmount(item);
    row.extraTotal += ticketNumber(item["extra_total"]);
    row.count += 1;
}

}  // namespace

// Ids are taken as text here, so 5 and "5" match, and spaces around the remark do not count.
QString receiptProductFingerprint(JsonView item) {
    Json fingerprint = Json::object();
    fingerprint.set("remarques", ticketText(item["remarques"]).trimmed());
    fingerprint.set("components", sortedComponents(item["details"]["components"], true));
    return fingerprint.toText();
}

// Choices are sorted within their section, while sections keep the order received. A section
// without choices still adds an empty list, so the choices of the next one do not take its place.
QString receiptMenuFingerprint(JsonView item) {
    Json out = Json::array();
    const JsonView sections = item["details"]["sections"];
    if (sections.isArray()) {
        for (qsizetype s = 0; s < sections.size(); ++s) {
            const JsonView section = sections.at(s);
            if (!section.isObject()) {
                continue;
            }
            QList<std::pair<QString, Json>> choices;
            const JsonView choix = section["choix"];
            if (choix.isArray()) {
                for (qsizetype c = 0; c < choix.size(); ++c) {
                    const JsonView choice = choix.at(c);
                    if (!choice.isObject()) {
                        continue;
                    }
                    Json reduced = Json::object();
                    reduced.set("produit_id",
                                choice["produit_id"].isMissing() ? Json() : choice["produit_id"].toJson());
                    reduced.set("remarques", ticketText(choice["remarques"]).trimmed());
                    reduced.set("components", sortedComponents(choice["components"], false));
                    choices.append({ticketText(choice["produit_id"]), std::move(reduced)});
                }
            }
            std::stable_sort(choices.begin(), choices.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            Json entry = Json::array();
            for (auto& [key, value] : choices) {
                entry.append(std::move(value));
            }
            out.append(std::move(entry));
        }
    }
    return out.toText();
}

QList<ReceiptRow> groupReceiptItems(const QList<Json>& items) {
    QList<ReceiptRow> rows;
    QHash<QString, qsizetype> rowOfKey;
    for (const Json& raw : items) {
        const Json item = asMap(raw);
        const JsonView v = item.view();
        // This row's index is not recorded in rowOfKey, so no later item can merge into it.
        if (lineDiscount(v) > 0) {
            rows.append(rowFrom(item));
            continue;
        }
        const QString id = ticketText(v["produit_id"]);
        const QString price = ticketText(v["unit_price_ttc"]);
        QString key;
        if (ticketText(v["type"]).toUpper() == u"MENU") {
            key = textKey({QStringLiteral("MENU"), id, price, receiptMenuFingerprint(v)});
        } else if (isCustomItem(v)) {
            key = textKey({QStringLiteral("CUSTOM"), id, price, ticketText(v["taux_tva"]),
                           receiptProductFingerprint(v)});
        } else {
            key = textKey({QStringLiteral("SIMPLE"), id, price, ticketText(v["taux_tva"]),
                           ticketText(v["remarques"]).trimmed()});
        }
        if (const auto found = rowOfKey.constFind(key); found != rowOfKey.constEnd()) {
            mergeInto(rows[*found], v);
        } else {
            // The size before the append is the index the new row takes, so the insert must come
            // first. Indexes stay valid when the list grows, which pointers to rows would not.
            // Items A, B, A give two rows: A with count 2, then B.
            rowOfKey.insert(key, rows.size());
            rows.append(rowFrom(item));
        }
    }
    return rows;
}

std::optional<int> receiptOrderDiscountPercent(double remiseCommandeTotale, double totalBeforeRemise,
                                               double remiseLigneTotale) {
    const double base = totalBeforeRemise - remiseLigneTotale;
    if (!(remiseCommandeTotale > 0) || !(base > 0)) {
        return std::nullopt;
    }
    // 10 off a base of 30 is 33.3 and shows 34. The small subtraction absorbs floating-point
    // noise, which could otherwise lift an exact 10 to 11.
    return int(std::ceil(100.0 * remiseCommandeTotale / base - 1e-9));
}

QString receiptTvaPill(JsonView tauxTva) {
    if (tauxTva.isAbsent()) {
        return {};
    }
    if (tauxTva.isNumber()) {
        return QStringLiteral("TVA ") + fmtNum(tauxTva) + u'%';
    }
    return QStringLiteral("TVA ") + ticketText(tauxTva);
}

QString receiptQuantity(double quantity) {
    // The bound keeps the conversion to qint64 in range and sends infinities to the other branch.
    if (std::floor(quantity) == quantity && std::abs(quantity) < 1e15) {
        return QString::number(qint64(quantity));
    }
    return QString::number(quantity, 'f', 1);
}

}  // namespace tavik
