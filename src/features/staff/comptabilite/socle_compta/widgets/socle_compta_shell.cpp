#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_shell.h"

#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/widgets/list_header_bar.h"

#include <QVBoxLayout>

namespace tavik::comptabilite {

SocleComptaShell::SocleComptaShell(Scope scope, const QString& title, const QString& subtitle, QWidget* body,
                                   QList<QWidget*> actions, std::optional<QString> backRoute, QWidget* parent)
    : SocleComptaShell(title, subtitle, body, std::move(actions),
                       backRoute ? std::function<void()>([this, scope, route = *backRoute] {
                           auto router = scope.read(appRouterProvider);
                           launch(this, router->router().go(route));
                       })
                                 : std::function<void()>(),
                       parent) {}

SocleComptaShell::SocleComptaShell(const QString& title, const QString& subtitle, QWidget* body,
                                   QList<QWidget*> actions, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("socleComptaShell"));
    ListHeaderOptions options{.subtitle = subtitle, .onBack = std::move(onBack), .largeTitleFrom = 1100};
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
