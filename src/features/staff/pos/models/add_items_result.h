#pragma once

// The server's answer when the till sends its order draft (to checkout or to preparation).

#include "core/utils/json_reader.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::pos {

struct AddItemsResult {
    QString commandeId{};
    QStringList createdContenirIds{};
    QStringList createdContenirMenuIds{};
    std::optional<QString> idClientPayeur{};

    // Fails with JsonReadError without "commande_id" or with a list holding anything but texts.
    static AddItemsResult fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AddItemsResult&) const = default;
};

size_t qHash(const AddItemsResult& result, size_t seed = 0);

}  // namespace tavik::pos
