#include "features/auth/pages/pin_user_login_page.h"

#include "platform/async/launch.h"
#include "shared/components/pin/pin_user_login_sheet.h"
#include "theme/context_extensions.h"

#include <QPointer>
#include <QTimer>

namespace tavik::auth {

using namespace Qt::StringLiterals;

PinUserLoginPage::PinUserLoginPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"PinUserLoginPage"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#PinUserLoginPage { background: %1; }"_s.arg(colors(this).background.name()));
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
            auto sheet = openPinUserLoginSheet(this);
            co_await sheet;
        });
    });
}

}  // namespace tavik::auth
