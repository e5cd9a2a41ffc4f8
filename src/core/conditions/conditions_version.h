#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

namespace tavik {

// One published version of a restaurant's conditions of sale. Customer actions send its `id` as
// the version they accepted. Every key is required.
struct ConditionsVersion {
    QString id{};
    QString idResto{};
    qint64 numero = 0;
    QDateTime publishedAt{};
    QString templateCode{};
    QString templateVersion{};
    // The text, in the small Markdown subset read by parseConditionsMarkdown.
    QString contenuMarkdown{};
    // As the server computed it; not checked here.
    QString contenuSha256{};
    bool estActive = false;
    // A printable rendering of the version.
    QString urlHtml{};

    static ConditionsVersion fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ConditionsVersion&) const = default;
};

}  // namespace tavik
