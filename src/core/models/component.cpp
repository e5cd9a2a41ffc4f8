/*
 * Decodes component lines and turns a composition into two kinds of text, one to compare and one
 * to read. The two treat the same data differently: componentFingerprint sorts, keeps unnamed
 * entries and takes a missing quantity as 0, while compositionTexts keeps the received order,
 * skips unnamed ingredients and takes a missing quantity as 1. Neither text can stand in for the
 * other.
 */
#include "core/models/component.h"

#include <QStringList>

#include <algorithm>

#include "core/models/record_text.h"

#include "core/utils/json_reader.h"

namespace tavik {

Ingredient Ingredient::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.ingredient = r.optString("ingredient"), .quantite = r.optInteger("quantite")};
}

Json Ingredient::toJson() const {
    return Json::object({{"ingredient", ingredient}, {"quantite", quantite}});
}

Component Component::fromJson(JsonView json) {
    const JsonReader r(json);
    std::optional<QList<Ingredient>> ingredients;
    // The list is read only when the key is there, so an absent one stays empty as an optional and
    // compares unequal to a list sent with no ingredient.
    if (!r.isAbsent("ingredients")) {
        ingredients = r.list("ingredients", &Ingredient::fromJson);
    }
    return {.section = r.optString("section"), .ingredients = std::move(ingredients)};
}

Json Component::toJson() const {
    return Json::object({{"section", section}, {"ingredients", ingredients}});
}

QString Ingredient::toString() const {
    return recordText(u"Ingredient", toJson());
}

QString Component::toString() const {
    return recordText(u"Component", toJson());
}

QString componentFingerprint(const QList<Component>& components) {
    if (components.isEmpty()) {
        return {};
    }
    QStringList parts;
    parts.reserve(components.size());
    for (const Component& c : components) {
        QStringList ingredients;
        if (c.ingredients) {
            ingredients.reserve(c.ingredients->size());
            for (const Ingredient& i : *c.ingredients) {
                ingredients.append(i.ingredient.value_or(QString()) + u':' +
                                   QString::number(i.quantite.value_or(0)));
            }
        }
        // Ingredients are sorted before the sections are, since a section's text must be settled
        // before it can be ordered. Mayo 1 and Ketchup 2 under "Sauce" give
        // "Sauce[Ketchup:2,Mayo:1]" in whichever order they came.
        std::sort(ingredients.begin(), ingredients.end());
        parts.append(c.section.value_or(QString()) + u'[' + ingredients.join(u',') + u']');
    }
    std::sort(parts.begin(), parts.end());
    return parts.join(u';');
}

QStringList compositionTexts(const QList<Component>& components) {
    using namespace Qt::StringLiterals;
    QStringList texts;
    for (const Component& c : components) {
        QStringList chosen;
        for (const Ingredient& i : c.ingredients.value_or(QList<Ingredient>())) {
            const QString name = i.ingredient.value_or(QString()).trimmed();
            if (name.isEmpty()) {
                continue;
            }
            // A missing quantity counts as one, and one, zero or a negative number shows the bare
            // name.
            const qint64 quantity = i.quantite.value_or(1);
            chosen.append(quantity > 1 ? QString::number(quantity) + u" × "_s + name : name);
        }
        // A section with no named ingredient gives no text, so the result can be shorter than
        // components and its indexes do not match theirs.
        if (chosen.isEmpty()) {
            continue;
        }
        const QString section = c.section.value_or(QString()).trimmed();
        texts.append(section.isEmpty() ? chosen.join(u", "_s) : section + u" : "_s + chosen.join(u", "_s));
    }
    return texts;
}

}  // namespace tavik
