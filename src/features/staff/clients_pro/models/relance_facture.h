#pragma once

#include "core/utils/json.h"
#include "features/staff/clients_pro/models/enums/facture_b2b_enums.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// One reminder sent, or attempted, for an invoice.
struct RelanceFacture {
    QString id{};
    QString idFactureB2b{};
    QString idResto{};
    NiveauRelance niveau = NiveauRelance::relanceAmiable;
    QDateTime envoyeeAt{};
    QString declencheePar{};  // "AUTO" for the automatic reminders
    QString destinataireEmail{};
    QString objet{};
    QString statutEnvoi{};  // "ECHEC" when the e-mail did not leave
    std::optional<QString> declencheeParUserId{};
    std::optional<QString> erreurMessage{};

    bool estAutomatique() const;
    bool estEchec() const;

    static RelanceFacture fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const RelanceFacture&) const = default;
};

size_t qHash(const RelanceFacture& relance, size_t seed = 0);

}  // namespace tavik::clients_pro
