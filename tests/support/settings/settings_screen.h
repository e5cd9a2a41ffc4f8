#pragma once

// A settings page over the stand-in back-end: restaurant "r1" (switchable to "r2"), a signed-in
// owner (or the user a test gives), the establishment's full record and its fiscal parameters.

#include "core/models/user_model.h"
#include "support/staff_screen_test.h"

#include <QJsonObject>

namespace tavik::test {

// The whole settings record of an establishment as the server writes it.
QJsonObject settingsRestoJson(const QString& id = QStringLiteral("r1"));
// Fiscal parameters: monthly regime, due when paid, deposit rate 10 among "20", "10", "5.5".
QJsonObject settingsFiscalJson(const QString& restoId = QStringLiteral("r1"));
// A 422 answer naming the fields with their messages, in order.
QJsonObject settingsValidationJson(const QList<QPair<QString, QString>>& fieldMessages);
// An error answer with a server code.
QJsonObject settingsCodeJson(const QString& code, const QString& message = {});

class SettingsScreenTest : public StaffScreenTest {
  protected:
    // Scripts the record and the hours of r1 and r2, then starts with `user` (an owner by default)
    // holding `permissions` (every one by default, as an owner does).
    void startSettings(QSize size = {1280, 900}, std::optional<UserModel> user = std::nullopt,
                       std::optional<PermissionSet> permissions = std::nullopt,
                       std::vector<Override> extra = {});
    void switchResto(std::optional<QString> restoId);
    QStringList waitToasts(int n = 1);
    // Dismisses every toast shown or waiting.
    void clearToasts();
};

}  // namespace tavik::test
