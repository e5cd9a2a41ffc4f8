#pragma once

// What the order wizard is opened with: a new order, or the draft order to modify. It also keys the
// wizard's state, so every creation wizard shares one state and each modified order has its own.

#include <QHashFunctions>
#include <QString>

#include <functional>
#include <optional>

namespace tavik::achats {

struct BonCommandeFormArgs {
    static BonCommandeFormArgs create() { return {}; }
    static BonCommandeFormArgs modify(QString bonCommandeId) { return {std::move(bonCommandeId)}; }

    bool isModify() const { return bonCommandeId.has_value(); }

    std::optional<QString> bonCommandeId{};  // none: a creation

    // "BonCommandeFormArgs.create()" or "BonCommandeFormArgs.modify(bonCommandeId: bc1)".
    QString toString() const;
    bool operator==(const BonCommandeFormArgs&) const = default;
};

}  // namespace tavik::achats

template <>
struct std::hash<tavik::achats::BonCommandeFormArgs> {
    std::size_t operator()(const tavik::achats::BonCommandeFormArgs& args) const {
        return args.bonCommandeId ? qHash(*args.bonCommandeId, 7) : 0;
    }
};
