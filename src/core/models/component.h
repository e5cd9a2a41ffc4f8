#pragma once

// The component lines of the table summary (key "component") and of the waiters' dispatch items.
// Every field stays absent when its key is missing or null: there are no defaults.

#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik {

struct Ingredient {
    std::optional<QString> ingredient{};
    std::optional<qint64> quantite{};

    static Ingredient fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const Ingredient&) const = default;
};

struct Component {
    // The name of the product's section.
    std::optional<QString> section{};
    // Nothing when the key was absent (not an empty list).
    std::optional<QList<Ingredient>> ingredients{};

    static Component fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const Component&) const = default;
};

// The composition as one text that ignores the order of sections and of ingredients, so that two
// lines composed alike are recognised as the same.
QString componentFingerprint(const QList<Component>& components);

// The composition as the floor reads it, one text per section that has a choice, in the
// section's order: "Cuisson : Cuisson à point", "Suppléments : 2 × Bacon, Cheddar" (a quantity
// shown only above one).
QStringList compositionTexts(const QList<Component>& components);

}  // namespace tavik
