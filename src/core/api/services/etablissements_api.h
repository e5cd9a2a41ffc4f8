#pragma once

// The establishments a staff user can reach, the multi-site group, and the switch between them.

#include "core/api/api_client.h"
#include "core/models/enums/user_role.h"
#include "core/models/user_model.h"
#include "core/state/mes_etablissements.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace tavik {

// Reading and writing the establishment records (core/state/mes_etablissements.h) as the server
// sends them: "etablissements" absent or null reads as none, each element must be an object with
// "resto_id", "nom", "role" (an unknown role reads as unknown) and "is_active"; "ville",
// "groupe", "mon_role_groupe" and "nb_etablissements" (any number, truncated) are optional.
EtablissementLien etablissementLienFromJson(JsonView json);
Json toJson(const EtablissementLien& lien);
GroupeInfo groupeInfoFromJson(JsonView json);
Json toJson(const GroupeInfo& groupe);
MesEtablissements mesEtablissementsFromJson(JsonView json);
Json toJson(const MesEtablissements& mes);

// The outcome of a switch.
struct SwitchEtablissementResult {
    UserModel user;
    QString restoId;
    UserRole role = UserRole::unknown;

    static SwitchEtablissementResult fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const SwitchEtablissementResult&) const = default;
};

// The client cannot confirm which establishment is active on the server: the user must reload the
// application before taking further payments. Not an AppException.
class SwitchEtablissementDesynchronise : public std::exception {
  public:
    explicit SwitchEtablissementDesynchronise(std::exception_ptr cause);

    // The error that made the outcome uncertain.
    const std::exception_ptr& cause() const { return cause_; }
    // "SwitchEtablissementDesynchronise: " followed by the cause's text.
    QString toString() const;
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    std::exception_ptr cause_;
    std::string what_;
};

// The refusal codes of a switch, passed on as they are (a clean refusal).
inline constexpr char kSwitchSansLien[] = "SWITCH_SANS_LIEN";
inline constexpr char kSwitchStaffInterdit[] = "SWITCH_STAFF_INTERDIT";
inline constexpr char kSwitchLienAdminInvalide[] = "SWITCH_LIEN_ADMIN_INVALIDE";

class EtablissementsApi {
  public:
    explicit EtablissementsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<MesEtablissements> getMesEtablissements();
    QCoro::Task<SwitchEtablissementResult> switchEtablissement(const QString& restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik
