#include "features/staff/pos/utils/preview_signatures.h"

#include "features/staff/pos/utils/pos_json.h"

#include <algorithm>
#include <functional>

namespace tavik::pos {

namespace {

using ComponentPart = std::function<QString(JsonView component)>;

// The parts of the components whose quantity is above 0, sorted by character codes.
QString sortedComponentParts(JsonView components, const char* quantityKey, const ComponentPart& part) {
    QStringList parts;
    for (qsizetype i = 0; i < components.size(); ++i) {
        const JsonView component = components.at(i);
        const qint64 qty = toInt(component[quantityKey]);
        if (qty > 0) {
            parts << part(component) + u":x" + QString::number(qty);
        }
    }
    std::sort(parts.begin(), parts.end());
    return parts.join(u';');
}

QString draftWithBoth(JsonView c) {
    return normText(c["inventory_item_id"]) + u'@' + normText(c["section_component_id"]);
}
QString draftByItem(JsonView c) {
    return normText(c["inventory_item_id"]);
}
QString draftBySection(JsonView c) {
    return normText(c["section_component_id"]);
}
QString previewByComponent(JsonView c) {
    return normText(c["component_id"]);
}

QString lineKind(JsonView line) {
    return normText(line["kind"]).toLower();
}

QString customSignature(JsonView line, const char* marker, const ComponentPart& part) {
    return u"custom|" + normText(line["id_produit"]) + u'|' + normText(line["remarques"]) + u'|' +
           QLatin1StringView(marker) + u":[" + sortedComponentParts(line["components"], "quantite", part) +
           u']';
}

// A menu's sections: product parts sorted inside each section, the sections sorted.
QString menuSections(JsonView sections, const char* productsKey, const char* productKey,
                     const char* remarkKey, const char* sectionKey, const char* componentMarker,
                     const char* quantityKey, const ComponentPart& part) {
    QStringList sectionParts;
    for (qsizetype s = 0; s < sections.size(); ++s) {
        const JsonView section = sections.at(s);
        const JsonView products = section[productsKey];
        QStringList productParts;
        for (qsizetype p = 0; p < products.size(); ++p) {
            const JsonView product = products.at(p);
            productParts << normText(product[productKey]) + u'|' + normText(product[remarkKey]) + u'|' +
                                QLatin1StringView(componentMarker) + u":[" +
                                sortedComponentParts(product["components"], quantityKey, part) + u']';
        }
        std::sort(productParts.begin(), productParts.end());
        sectionParts << normText(section[sectionKey]) + u'{' + productParts.join(u',') + u'}';
    }
    std::sort(sectionParts.begin(), sectionParts.end());
    return sectionParts.join(u'|');
}

QString draftMenuSignature(JsonView line, const char* sectionsMarker, const char* componentMarker,
                           const ComponentPart& part) {
    return u"menu|" + normText(line["id_menu"]) + u'|' + QLatin1StringView(sectionsMarker) + u":[" +
           menuSections(line["sections"], "produits", "id_produit", "remarques", "id_section",
                        componentMarker, "quantite", part) +
           u']';
}

}  // namespace

QString draftLineSignature(JsonView line) {
    const QString kind = lineKind(line);
    if (kind == u"simple") {
        return u"simple|" + normText(line["id_produit"]) + u'|' + normText(line["remarques"]);
    }
    if (kind == u"custom") {
        return customSignature(line, "C", draftWithBoth);
    }
    if (kind == u"menu") {
        return draftMenuSignature(line, "S", "C", draftWithBoth);
    }
    return QString::fromUtf8(line.toBytes());
}

QStringList draftLineSignatureVariants(JsonView line) {
    const QString kind = lineKind(line);
    if (kind == u"custom") {
        return {customSignature(line, "C", draftWithBoth), customSignature(line, "Cid", draftByItem),
                customSignature(line, "Cid", draftBySection)};
    }
    if (kind == u"menu") {
        return {draftMenuSignature(line, "S", "C", draftWithBoth),
                draftMenuSignature(line, "Sid", "Cid", draftByItem),
                draftMenuSignature(line, "Sid", "Cid", draftBySection)};
    }
    return {draftLineSignature(line)};
}

QString previewLineSignature(JsonView line) {
    const QString kind = lineKind(line);
    if (kind == u"simple") {
        return u"simple|" + normText(line["product_id"]) + u'|' + normText(line["remarks"]);
    }
    if (kind == u"custom") {
        return u"custom|" + normText(line["product_id"]) + u'|' + normText(line["remarks"]) + u"|Cid:[" +
               sortedComponentParts(line["components"], "qty", previewByComponent) + u']';
    }
    if (kind == u"menu") {
        return u"menu|" + normText(line["menu_id"]) + u"|Sid:[" +
               menuSections(line["sections"], "products", "product_id", "remarks", "section_id", "Cid", "qty",
                            previewByComponent) +
               u']';
    }
    return QString::fromUtf8(line.toBytes());
}

}  // namespace tavik::pos
