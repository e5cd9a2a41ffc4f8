#include "features/auth/pages/pin_user_login_page.h"

#include "platform/async/launch.h"
#include "platform/routing/router.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/pin/pin_user_login_sheet.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_colors.h"
#include "theme/context_extensions.h"

#include <QPointer>
#include <QTimer>

namespace tavik::auth {

using namespace Qt::StringLiterals;

PinUserLoginPage::PinUserLoginPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"PinUserLoginPage"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#PinUserLoginPage { background: %1; }"_s.arg(sheetColor(colors(this).background)));
    connect(&scope_.read(appRouterProvider)->router(), &Router::locationChanged, this,
            [this](const QString& location) {
                if (location != RouteNames::pin) {
                    closeSheet();
                }
            });
}

PinUserLoginPage::~PinUserLoginPage() {
    closeSheet();
}

void PinUserLoginPage::closeSheet() {
    if (sheet_) {
        closeTavikModal(sheet_, false);
    }
}

void PinUserLoginPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once per page: showing it again (a resize, a change of window) opens no second sheet.
    if (sheetRequested_) {
        return;
    }
    sheetRequested_ = true;
    QTimer::singleShot(0, this, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto sheet = openPinUserLoginSheet(this, false, &sheet_);
            co_await sheet;
        });
    });
}

}  // namespace tavik::auth
