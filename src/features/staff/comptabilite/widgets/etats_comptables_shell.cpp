#include "features/staff/comptabilite/widgets/etats_comptables_shell.h"

#include "core/state/current_context_providers.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/empty_state_widget.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// The actions in one row that wraps on a narrow window (8 apart).
QList<QWidget*> actionsEnFlot(const QList<QWidget*>& actions) {
    if (actions.size() < 2) {
        return actions;
    }
    auto* flot = new QWidget;
    flot->setObjectName(u"etatsActions"_s);
    auto* layout = new FlowLayout(flot, 8, 8);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* action : actions) {
        layout->addWidget(action);
    }
    return {flot};
}

}  // namespace

EtatsComptablesShell::EtatsComptablesShell(const QString& title, const std::optional<QString>& subtitle,
                                           std::function<void()> onBack, QList<QWidget*> actions,
                                           QWidget* body, QWidget* parent)
    : SocleComptaShell(title, subtitle.value_or(QString()), body, actionsEnFlot(actions), std::move(onBack),
                       parent) {
    setObjectName(u"etatsComptablesShell"_s);
}

AccesEtatsComptables accesEtatsComptables(const Scope& scope) {
    const std::optional<UserModel> user = scope.read(currentUserProvider);
    if (!user || (user->role != UserRole::patron && user->role != UserRole::admin)) {
        return {.refus = new EmptyStateWidget(
                    KitIcon::lockOutline, u"Accès non autorisé"_s,
                    u"Les états comptables sont réservés au gérant de l'établissement."_s),
                .restoId = std::nullopt};
    }
    const std::optional<QString> restoId = scope.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        return {.refus = new EmptyStateWidget(
                    KitIcon::storefront, u"Aucun établissement sélectionné"_s,
                    u"Sélectionnez un établissement pour consulter ses états comptables."_s),
                .restoId = std::nullopt};
    }
    return {.refus = nullptr, .restoId = restoId};
}

void listenToAccesEtatsComptables(const Scope& scope, QObject* owner, std::function<void()> rebuild) {
    scope.listen(currentUserProvider, owner, [rebuild](const auto&) { rebuild(); });
    scope.listen(currentRestoIdProvider, owner, [rebuild](const auto&) { rebuild(); });
}

}  // namespace tavik::comptabilite
