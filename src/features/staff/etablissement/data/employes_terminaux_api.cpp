#include "features/staff/etablissement/data/employes_terminaux_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "core/utils/json_reader.h"

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// An answer that must hold a record: an empty body is a format error, not a missing record.
JsonView requiredAnswer(const ApiResponse& answer) {
    json::expectObject(answer.data);
    return answer.data;
}

}  // namespace

Json defaultDrawerPulse() {
    return Json::object({{"m", 0}, {"t1", 25}, {"t2", 250}});
}

UserUpdate UserUpdate::of(const UserModel& user) {
    return {.allowedChannels = user.allowedChannels,
            .email = user.email,
            .firstName = user.firstName,
            .hireDate = user.hireDate,
            .isActive = user.isActive,
            .lastName = user.lastName,
            .notes = user.notes,
            .phone = user.phone};
}

Json UserUpdate::toJson() const {
    Json body = Json::object();
    if (email) {
        body.set("email", *email);
    }
    body.set("first_name", firstName);
    body.set("last_name", lastName);
    if (role) {
        body.set("role", *role);
    }
    body.set("is_active", isActive);
    body.set("allowed_channels", allowedChannels);
    if (phone) {
        body.set("phone", *phone);
    }
    if (hireDate) {
        body.set("hire_date", *hireDate);
    }
    if (notes) {
        body.set("notes", *notes);
    }
    return body;
}

Json DeviceUpdate::toJson() const {
    Json body = Json::object();
    if (name) {
        body.set("name", *name);
    }
    body.set("allowed_channels", allowedChannels);
    body.set("is_active", isActive);
    body.set("requires_user_pin", true);
    body.set("has_caisse", hasCaisse);
    body.set("has_receipt_printer", hasReceiptPrinter);
    body.set("has_cash_drawer", hasCashDrawer);
    if (printerConfig) {
        body.set("printer_config", printerConfig->toJson());
    }
    return body;
}

Json DeviceCreation::toJson() const {
    Json body = Json::object({
        {"id_resto", idResto},
        {"name", name},
        {"allowed_channels", allowedChannels},
        {"is_active", true},
        {"requires_user_pin", true},
        {"has_caisse", hasCaisse},
        {"has_receipt_printer", hasReceiptPrinter},
        {"has_cash_drawer", hasCashDrawer},
        {"plain_text_secret", plainTextSecret},
    });
    if (hasReceiptPrinter) {
        Json printer = Json::object({{"printer_name", printerName}});
        if (paperWidth) {
            printer.set("paper_width", *paperWidth);
        }
        printer.set("drawer", defaultDrawerPulse());
        body.set("printer_config", std::move(printer));
    }
    return body;
}

QCoro::Task<UserModel> EmployesTerminauxApi::getUserById(QString userId) {
    auto request = client_->get(Endpoints::userById(userId));
    const ApiResponse answer = co_await request;
    co_return UserModel::fromJson(requiredAnswer(answer));
}

QCoro::Task<UserModel> EmployesTerminauxApi::updateUser(QString userId, UserUpdate update) {
    auto request = client_->put(Endpoints::userById(userId), update.toJson());
    const ApiResponse answer = co_await request;
    co_return UserModel::fromJson(requiredAnswer(answer));
}

QCoro::Task<QList<UserModel>> EmployesTerminauxApi::listUsers(QString restoId) {
    auto request = client_->get(Endpoints::usersByResto(restoId), {{u"offset"_s, 0}, {u"limit"_s, 100}});
    const ApiResponse answer = co_await request;
    co_return answers::list<UserModel>(answer);
}

QCoro::Task<QList<DeviceModel>> EmployesTerminauxApi::listDevices(QString restoId) {
    auto request =
        client_->get(u"/devices/"_s, {{u"id_resto"_s, restoId}, {u"offset"_s, 0}, {u"limit"_s, 100}});
    const ApiResponse answer = co_await request;
    co_return answers::list<DeviceModel>(answer);
}

QCoro::Task<DeviceModel> EmployesTerminauxApi::getDevice(QString deviceId) {
    auto request = client_->get(Endpoints::deviceDetail(deviceId));
    const ApiResponse answer = co_await request;
    co_return DeviceModel::fromJson(requiredAnswer(answer));
}

QCoro::Task<DeviceModel> EmployesTerminauxApi::updateDevice(QString deviceId, DeviceUpdate update) {
    auto request = client_->put(Endpoints::deviceDetail(deviceId), update.toJson());
    const ApiResponse answer = co_await request;
    co_return DeviceModel::fromJson(requiredAnswer(answer));
}

QCoro::Task<DeviceModel> EmployesTerminauxApi::createDevice(DeviceCreation creation) {
    auto request = client_->post(u"/devices/"_s, creation.toJson());
    const ApiResponse answer = co_await request;
    co_return JsonReader(requiredAnswer(answer)).record("device", &DeviceModel::fromJson);
}

QCoro::Task<DeviceModel> EmployesTerminauxApi::setMainCashRegister(QString deviceId) {
    auto request = client_->post(Endpoints::deviceSetMainCashRegister(deviceId));
    const ApiResponse answer = co_await request;
    co_return DeviceModel::fromJson(requiredAnswer(answer));
}

QCoro::Task<> EmployesTerminauxApi::resetDeviceSecret(QString deviceId, QString plainTextSecret) {
    auto request = client_->patch(Endpoints::deviceResetSecret(deviceId),
                                  Json::object({{"plain_text_secret", plainTextSecret}}));
    co_await request;
}

QCoro::Task<DeviceStats> EmployesTerminauxApi::devicesStats(QString restoId) {
    auto request = client_->get(Endpoints::devicesStatsByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return DeviceStats::fromJson(requiredAnswer(answer));
}

QCoro::Task<UserStats> EmployesTerminauxApi::usersStats(QString restoId) {
    auto request = client_->get(Endpoints::usersStatsByResto(restoId));
    const ApiResponse answer = co_await request;
    co_return UserStats::fromJson(requiredAnswer(answer));
}

QCoro::Task<UserActivityList> EmployesTerminauxApi::getUserActivity(QString userId,
                                                                    std::optional<QString> dateDebut,
                                                                    std::optional<QString> dateFin) {
    QueryParams query;
    if (dateDebut) {
        query.append({u"date_debut"_s, *dateDebut});
    }
    if (dateFin) {
        query.append({u"date_fin"_s, *dateFin});
    }
    query.append({u"offset"_s, 0});
    query.append({u"limit"_s, 80});
    auto request = client_->get(Endpoints::userActivity(userId), query);
    const ApiResponse answer = co_await request;
    co_return UserActivityList::fromJson(requiredAnswer(answer));
}

QCoro::Task<std::optional<QString>> EmployesTerminauxApi::resetCredential(QString path, std::string key) {
    auto request = client_->patch(path);
    const ApiResponse answer = co_await request;
    if (answer.data.isNull()) {
        co_return std::nullopt;
    }
    co_return JsonReader(answer.data).optString(key);
}

QCoro::Task<std::optional<QString>> EmployesTerminauxApi::resetUserPassword(QString userId) {
    return resetCredential(Endpoints::userResetPassword(userId), "temporary_password");
}

QCoro::Task<std::optional<QString>> EmployesTerminauxApi::resetUserPin(QString userId) {
    return resetCredential(Endpoints::userResetPin(userId), "temporary_pin");
}

QCoro::Task<UserActiveSessions> EmployesTerminauxApi::getActiveSessions(QString userId) {
    auto request = client_->get(Endpoints::userActiveSessions(userId));
    const ApiResponse answer = co_await request;
    co_return UserActiveSessions::fromJson(requiredAnswer(answer));
}

QCoro::Task<ForceLogoutResult> EmployesTerminauxApi::forceLogoutAll(QString userId) {
    auto request = client_->post(Endpoints::userForceLogoutAll(userId));
    const ApiResponse answer = co_await request;
    co_return ForceLogoutResult::fromJson(requiredAnswer(answer));
}

QCoro::Task<CreatedUserCredentials> EmployesTerminauxApi::createUser(CreateUserRequest request) {
    auto sending = client_->post(u"/users/"_s, request.toJson());
    const ApiResponse answer = co_await sending;
    co_return CreatedUserCredentials::fromJson(requiredAnswer(answer));
}

QCoro::Task<UserPermissionCatalog> EmployesTerminauxApi::getUserPermissionsCatalog(QString userId) {
    auto request = client_->get(Endpoints::permissionsUserCatalogFor(userId));
    const ApiResponse answer = co_await request;
    co_return UserPermissionCatalog::fromJson(requiredAnswer(answer));
}

QCoro::Task<> EmployesTerminauxApi::togglePermissionForUser(QString userId, QString permissionCode,
                                                            bool allowed) {
    auto request = client_->put(
        u"/permissions/users"_s,
        Json::object({{"id_user", userId}, {"permission_code", permissionCode}, {"allowed", allowed}}));
    co_await request;
}

const Provider<std::shared_ptr<EmployesTerminauxApi>> employesTerminauxApiProvider{
    "employesTerminauxApiProvider",
    [](Ref& ref) { return std::make_shared<EmployesTerminauxApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::etablissement
