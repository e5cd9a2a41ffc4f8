#pragma once

// The one client of the establishment's people and shared terminals: employees and their
// credentials, sessions, activity and permissions; terminals with their settings, secret and main
// cash register role; and the two summaries of the employees and terminals page. One request per
// call, nothing caught: every failure reaches the caller.

#include "core/models/device_model.h"
#include "core/models/user_model.h"
#include "features/staff/etablissement/models/create_user_request.h"
#include "features/staff/etablissement/models/employes_terminaux_stats.h"
#include "features/staff/etablissement/models/user_access_records.h"
#include "features/staff/etablissement/models/user_activity_list.h"
#include "features/staff/etablissement/models/user_permission_catalog.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::etablissement {

// What PUT "/users/{id}" sends; absent optional fields are left out of the body.
struct UserUpdate {
    QStringList allowedChannels{};
    std::optional<QString> email{};
    QString firstName{};
    std::optional<QString> hireDate{};
    bool isActive = true;
    QString lastName{};
    std::optional<QString> notes{};
    std::optional<QString> phone{};
    // Only when the role changes.
    std::optional<QString> role{};

    // The employee as loaded, sent back unchanged (no role).
    static UserUpdate of(const UserModel& user);
    Json toJson() const;
};

// What PUT "/devices/{id}" sends. The operator PIN is always required on a shared terminal.
struct DeviceUpdate {
    QStringList allowedChannels{};
    bool isActive = true;
    bool hasCaisse = false;
    bool hasReceiptPrinter = false;
    bool hasCashDrawer = false;
    std::optional<QString> name{};
    std::optional<DevicePrinterConfig> printerConfig{};

    Json toJson() const;
};

// What POST "/devices/" sends. The printer settings go only with a receipt printer.
struct DeviceCreation {
    QString idResto{};
    QString name{};
    QStringList allowedChannels{};
    bool hasCaisse = false;
    bool hasReceiptPrinter = false;
    bool hasCashDrawer = false;
    QString plainTextSecret{};
    std::optional<QString> printerName{};
    std::optional<qint64> paperWidth{};

    Json toJson() const;
};

// The drawer pulse every terminal is created and tested with: pin 0, 25 ms on, 250 ms off.
Json defaultDrawerPulse();

class EmployesTerminauxApi {
  public:
    explicit EmployesTerminauxApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<UserModel> getUserById(QString userId);
    QCoro::Task<UserModel> updateUser(QString userId, UserUpdate update);
    // The first 100 employees, in the server's order.
    QCoro::Task<QList<UserModel>> listUsers(QString restoId);
    // The first 100 terminals, in the server's order.
    QCoro::Task<QList<DeviceModel>> listDevices(QString restoId);
    QCoro::Task<DeviceModel> getDevice(QString deviceId);
    QCoro::Task<DeviceModel> updateDevice(QString deviceId, DeviceUpdate update);
    // The answer's "device"; an answer without one fails as a format error.
    QCoro::Task<DeviceModel> createDevice(DeviceCreation creation);
    QCoro::Task<DeviceModel> setMainCashRegister(QString deviceId);
    QCoro::Task<> resetDeviceSecret(QString deviceId, QString plainTextSecret);
    QCoro::Task<DeviceStats> devicesStats(QString restoId);
    QCoro::Task<UserStats> usersStats(QString restoId);
    // The first 80 events; the bounds are sent only when given.
    QCoro::Task<UserActivityList> getUserActivity(QString userId, std::optional<QString> dateDebut,
                                                  std::optional<QString> dateFin);
    // The temporary value, none when the answer is empty or has none.
    QCoro::Task<std::optional<QString>> resetUserPassword(QString userId);
    QCoro::Task<std::optional<QString>> resetUserPin(QString userId);
    QCoro::Task<UserActiveSessions> getActiveSessions(QString userId);
    QCoro::Task<ForceLogoutResult> forceLogoutAll(QString userId);
    QCoro::Task<CreatedUserCredentials> createUser(CreateUserRequest request);
    QCoro::Task<UserPermissionCatalog> getUserPermissionsCatalog(QString userId);
    QCoro::Task<> togglePermissionForUser(QString userId, QString permissionCode, bool allowed);

  private:
    QCoro::Task<std::optional<QString>> resetCredential(QString path, std::string key);

    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<EmployesTerminauxApi>> employesTerminauxApiProvider;

}  // namespace tavik::etablissement
