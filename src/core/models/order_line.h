#pragma once

// One ordered line and one payer's lines, as both the bill overview and the shared cart send them:
// the same keys, every one optional (empty text, false, 0, empty list), a present key of another
// type failing the read, amounts kept as the server's decimal text. The two differ only in how
// they keep a line's components and menu sections: raw JSON objects on the bill, records in the
// shared cart.

#include "core/models/record_text.h"
#include "core/utils/json.h"
#include "core/utils/json_reader.h"

#include <QList>
#include <QString>

#include <type_traits>

namespace tavik {

namespace detail {

// An element of `components` or `sections`: a record, or a JSON object kept as it came.
template <typename T>
T readOrderLineElement(JsonView v) {
    if constexpr (std::is_same_v<T, Json>) {
        json::expectObject(v);
        return v.toJson();
    } else {
        return T::fromJson(v);
    }
}

}  // namespace detail

template <typename Component, typename Section>
struct OrderLine {
    // The order line's id: what a payment session locks, what a cart selects or moves.
    QString ligneId{};
    QString idPayeur{};
    QString produitId{};
    bool isMenu = false;
    bool estPersonnalisable = false;
    QString produitNom{};
    QString unitPrice{};
    QString unitPriceAfterRemise{};
    // Empty when there is no discount.
    QString remise{};
    // A media path or a web address, resolved with resolveMediaUrl.
    QString photoUrl{};
    QString description{};
    QString remarques{};
    QList<Component> components{};
    QList<Section> sections{};
    // Seconds until the line is served, as the server estimates it.
    qint64 serviceTpsEstimation = 0;
    QString pickupCode{};

    static OrderLine fromJson(JsonView json) {
        const JsonReader r(json);
        return {
            .ligneId = r.stringOr("ligne_id"),
            .idPayeur = r.stringOr("id_payeur"),
            .produitId = r.stringOr("produit_id"),
            .isMenu = r.boolOr("is_menu", false),
            .estPersonnalisable = r.boolOr("est_personnalisable", false),
            .produitNom = r.stringOr("produit_nom"),
            .unitPrice = r.stringOr("unit_price"),
            .unitPriceAfterRemise = r.stringOr("unit_price_after_remise"),
            .remise = r.stringOr("remise"),
            .photoUrl = r.stringOr("photo_url"),
            .description = r.stringOr("description"),
            .remarques = r.stringOr("remarques"),
            .components = r.listOrEmpty("components", &detail::readOrderLineElement<Component>),
            .sections = r.listOrEmpty("sections", &detail::readOrderLineElement<Section>),
            .serviceTpsEstimation = r.integerOr("service_tps_estimation", 0),
            .pickupCode = r.stringOr("pickup_code"),
        };
    }

    Json toJson() const {
        return Json::object({
            {"ligne_id", ligneId},
            {"id_payeur", idPayeur},
            {"produit_id", produitId},
            {"is_menu", isMenu},
            {"est_personnalisable", estPersonnalisable},
            {"produit_nom", produitNom},
            {"unit_price", unitPrice},
            {"unit_price_after_remise", unitPriceAfterRemise},
            {"remise", remise},
            {"photo_url", photoUrl},
            {"description", description},
            {"remarques", remarques},
            {"components", components},
            {"sections", sections},
            {"service_tps_estimation", serviceTpsEstimation},
            {"pickup_code", pickupCode},
        });
    }

    // Its name ("BillItem" on the bill, "Items" in the shared cart) and fields.
    QString toString() const {
        return recordText(std::is_same_v<Component, Json> ? u"BillItem" : u"Items", toJson());
    }

    bool operator==(const OrderLine&) const = default;
};

// The lines of one payer (a customer of the table, or the staff).
template <typename Line>
struct PayerSection {
    QString clientId{};
    // The payer's display name; in the shared cart it may hold a role marker (see extractUserRole).
    QString clientNom{};
    QList<Line> items{};
    QString totalByClient{};
    // Lines ordered by staff rather than by a customer.
    bool isEmployee = false;

    static PayerSection fromJson(JsonView json) {
        const JsonReader r(json);
        return {
            .clientId = r.stringOr("client_id"),
            .clientNom = r.stringOr("client_nom"),
            .items = r.listOrEmpty("items", &Line::fromJson),
            .totalByClient = r.stringOr("total_by_client"),
            .isEmployee = r.boolOr("is_employee", false),
        };
    }

    Json toJson() const {
        return Json::object({
            {"client_id", clientId},
            {"client_nom", clientNom},
            {"items", items},
            {"total_by_client", totalByClient},
            {"is_employee", isEmployee},
        });
    }

    // Its name ("BillSection" on the bill, "SharedCartSection" in the shared cart) and fields.
    QString toString() const {
        return recordText(std::is_same_v<Line, OrderLine<Json, Json>> ? u"BillSection" : u"SharedCartSection",
                          toJson());
    }

    bool operator==(const PayerSection&) const = default;
};

}  // namespace tavik
