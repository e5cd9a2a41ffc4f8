#include "core/models/component.h"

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

}  // namespace tavik
