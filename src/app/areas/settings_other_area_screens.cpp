#include "features/staff/settings/widgets/settings_other_area_screens.h"

#include "features/auth/sheets/forgot_password_sheet.h"

namespace tavik::settings {

std::unique_ptr<QWidget> newForgotPasswordSheet(Scope scope, std::function<void()> onSuccess) {
    return std::make_unique<auth::ForgotPasswordSheet>(scope, std::move(onSuccess));
}

}  // namespace tavik::settings
