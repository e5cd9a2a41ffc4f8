/*
 * Converts the establishment, group and switch records between JSON and structs, and makes the two
 * requests that return them. The outer record is read and written through the functions of its
 * parts, and both directions use the same keys. switchEtablissement only returns the outcome;
 * applying the new user and restaurant is left to the caller. SwitchEtablissementDesynchronise
 * wraps an error that its creator hands over.
 */
#include "core/api/services/etablissements_api.h"

#include "core/api/app_exception.h"
#include "core/utils/json_reader.h"

namespace tavik {

EtablissementLien etablissementLienFromJson(JsonView json) {
    const JsonReader r(json);
    // Initialised by position, so the order must follow the struct's fields: restoId and nom are
    // both strings and would swap unnoticed.
    return EtablissementLien{r.string("resto_id"), r.string("nom"),
                             r.enumValue("role", kUserRoleWire, UserRole::unknown), r.boolean("is_active"),
                             r.optString("ville")};
}

Json toJson(const EtablissementLien& lien) {
    // A role that was read as unknown is written with the code of UserRole::unknown; the text
    // first received is not kept.
    return Json::object({{"resto_id", lien.restoId},
                         {"nom", lien.nom},
                         {"role", wireCode(lien.role)},
                         {"is_active", lien.isActive},
                         {"ville", lien.ville}});
}

GroupeInfo groupeInfoFromJson(JsonView json) {
    const JsonReader r(json);
    return GroupeInfo{r.string("id"), r.string("nom"), r.optString("mon_role_groupe"),
                      r.optInteger("nb_etablissements")};
}

Json toJson(const GroupeInfo& groupe) {
    return Json::object({{"id", groupe.id},
                         {"nom", groupe.nom},
                         {"mon_role_groupe", groupe.monRoleGroupe},
                         {"nb_etablissements", groupe.nbEtablissements}});
}

MesEtablissements mesEtablissementsFromJson(JsonView json) {
    const JsonReader r(json);
    return MesEtablissements{r.listOrEmpty("etablissements", &etablissementLienFromJson),
                             r.optRecord("groupe", &groupeInfoFromJson)};
}

Json toJson(const MesEtablissements& mes) {
    Json liens = Json::array();
    for (const EtablissementLien& lien : mes.etablissements) {
        liens.append(toJson(lien));
    }
    // Without a group the key is still written, with a default Json value.
    return Json::object(
        {{"etablissements", std::move(liens)}, {"groupe", mes.groupe ? toJson(*mes.groupe) : Json()}});
}

SwitchEtablissementResult SwitchEtablissementResult::fromJson(JsonView json) {
    const JsonReader r(json);
    return SwitchEtablissementResult{r.record("user", &UserModel::fromJson), r.string("resto_id"),
                                     r.enumValue("role", kUserRoleWire, UserRole::unknown)};
}

Json SwitchEtablissementResult::toJson() const {
    return Json::object({{"user", user}, {"resto_id", restoId}, {"role", wireCode(role)}});
}

namespace {

QString describeFailure(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined behaviour, so it is handled first.
    if (!error) {
        return QStringLiteral("null");
    }
    // An exception_ptr can only be inspected by rethrowing it. AppException is caught ahead of
    // std::exception so that its own toString text is used; a std::runtime_error("timeout") gives
    // "timeout".
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return e.toString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("exception inconnue");
    }
}

}  // namespace

// toString reads cause_, so cause_ must stay declared before what_: members are initialised in
// declaration order. The text is stored because what() is noexcept and returns a pointer that must
// stay valid as long as the exception.
SwitchEtablissementDesynchronise::SwitchEtablissementDesynchronise(std::exception_ptr cause)
    : cause_(std::move(cause)), what_(toString().toStdString()) {}

QString SwitchEtablissementDesynchronise::toString() const {
    return QStringLiteral("SwitchEtablissementDesynchronise: ") + describeFailure(cause_);
}

QCoro::Task<MesEtablissements> EtablissementsApi::getMesEtablissements() {
    const ApiResponse answer = co_await client_->get(QStringLiteral("/me/etablissements"));
    co_return mesEtablissementsFromJson(answer.data);
}

QCoro::Task<SwitchEtablissementResult> EtablissementsApi::switchEtablissement(const QString& restoId) {
    const Json body = Json::object({{"resto_id", restoId}});
    const ApiResponse answer = co_await client_->post(QStringLiteral("/me/switch-etablissement"), body);
    // Reading happens after the server has answered, so an error raised here does not prove that
    // the switch was refused.
    co_return SwitchEtablissementResult::fromJson(answer.data);
}

}  // namespace tavik
