#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_shell.h"

#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/widgets/list_header_bar.h"

#include <QVBoxLayout>

namespace tavik::comptabilite {

SocleComptaShell::SocleComptaShell(Scope scope, const QString& title, const QString& subtitle, QWidget* body,
                                   QList<QWidget*> actions, std::optional<QString> backRoute, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("socleComptaShell"));
    ListHeaderOptions options{.subtitle = subtitle, .onBack = {}, .largeTitleFrom = 1100};
    if (backRoute) {
        options.onBack = [this, scope, route = *backRoute] {
            auto router = scope.read(appRouterProvider);
            launch(this, router->router().go(route));
        };
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new ListHeaderBar(title, std::move(actions), std::move(options), this);
    column->addWidget(header_);
    column->addWidget(body, 1);
}

void SocleComptaShell::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

}  // namespace tavik::comptabilite
