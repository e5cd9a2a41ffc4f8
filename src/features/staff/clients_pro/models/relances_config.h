#pragma once

#include "core/utils/json.h"
#include "features/staff/clients_pro/models/enums/facture_b2b_enums.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// The automatic reminder settings of one establishment: a master switch and, per level, a switch,
// a delay in days and the e-mail templates. The server fills the templates with its models.
struct RelancesConfig {
    QString id{};
    QString idResto{};
    bool relancesActives = false;
    qint64 delaiRelanceAmiableJours = 0;
    qint64 delaiRelanceFermeJours = 0;
    qint64 delaiMiseEnDemeureJours = 0;
    bool amiableActive = false;
    bool fermeActive = false;
    bool miseEnDemeureActive = false;
    std::optional<QString> templateAmiableObjet{};
    std::optional<QString> templateAmiableCorps{};
    std::optional<QString> templateFermeObjet{};
    std::optional<QString> templateFermeCorps{};
    std::optional<QString> templateMiseEnDemeureObjet{};
    std::optional<QString> templateMiseEnDemeureCorps{};
    QDateTime createdAt{};
    QDateTime updatedAt{};

    // The fields of one level.
    bool active(NiveauRelance niveau) const;
    qint64 delai(NiveauRelance niveau) const;
    std::optional<QString> templateObjet(NiveauRelance niveau) const;
    std::optional<QString> templateCorps(NiveauRelance niveau) const;

    static RelancesConfig fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const RelancesConfig&) const = default;
};

size_t qHash(const RelancesConfig& config, size_t seed = 0);

}  // namespace tavik::clients_pro
