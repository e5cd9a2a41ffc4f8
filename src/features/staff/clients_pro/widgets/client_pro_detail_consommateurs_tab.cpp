/*
 * Shows one customer's consumers by keeping a single body widget in a column and swapping it as
 * the consumer provider changes state. Two subscriptions opened in the constructor feed it: one
 * keeps the customer's name for the creation sheet, the other drives show(), which picks a
 * skeleton, an error view or the list. The sheets run as launched coroutines. A successful
 * creation does not touch the widgets itself: it invalidates the provider, and the new list comes
 * back through the same subscription.
 */
#include "features/staff/clients_pro/widgets/client_pro_detail_consommateurs_tab.h"

#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "features/staff/clients_pro/widgets/consommateur_detail_sheet.h"
#include "features/staff/clients_pro/widgets/consommateur_row_tile.h"
#include "features/staff/clients_pro/widgets/create_consommateur_sheet.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

ClientProConsommateur placeholderConsommateur(int i) {
    // The index goes into the id, so the sample rows differ by id while the rest of their content
    // is identical.
    ClientProConsommateur c;
    c.id = u"placeholder-%1"_s.arg(i);
    c.prenom = u"Jean"_s;
    c.nom = u"Dupont"_s;
    c.email = u"jean.dupont@exemple.fr"_s;
    c.telephone = u"06 12 34 56 78"_s;
    c.actif = true;
    c.createdAt = QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    c.updatedAt = c.createdAt;
    return c;
}

}  // namespace

ClientProDetailConsommateursTab::ClientProDetailConsommateursTab(Scope scope, QString clientProId,
                                                                 QWidget* parent)
    : QWidget(parent), scope_(scope), clientProId_(std::move(clientProId)) {
    setObjectName(u"clientProDetailConsommateursTab"_s);
    // The section's one style sheet, its tiles' rules: its tests show it on its own.
    setStyleSheet(clientsProListPartsRules(colors(this)));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    scope_.listen(
        clientProOverviewProvider(clientProId_), this,
        [this](const AsyncValue<ClientProOverview>& overview) {
            // An overview without a value clears the name again, so a creation sheet opened at
            // that moment receives an empty string.
            raisonSociale_ = overview.valueOrNull() ? overview.valueOrNull()->raisonSociale : QString();
        },
        FireImmediately);
    // FireImmediately runs show() during construction, so column_ must already exist when this
    // subscription is made.
    scope_.listen(
        consommateursProvider(clientProId_), this,
        [this](const AsyncValue<QList<ClientProConsommateur>>& value) { show(value); }, FireImmediately);
}

// Replaces the current body, which is null on the first call. Detaching the old widget takes it
// out of the layout at once, while deleteLater() keeps the object alive until control returns to
// the event loop, since the swap can start from a signal of that very widget.
void ClientProDetailConsommateursTab::showBody(QWidget* body) {
    if (body_) {
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    body_ = body;
    column_->addWidget(body_, 1);
}

void ClientProDetailConsommateursTab::show(const AsyncValue<QList<ClientProConsommateur>>& value) {
    // True for a first load, when there is neither a value nor an error to keep on screen.
    if (value.isLoading() && !value.hasValue() && !value.hasError()) {
        QList<ClientProConsommateur> placeholders;
        for (int i = 0; i < 3; ++i) {
            placeholders.append(placeholderConsommateur(i));
        }
        auto* skeleton = new SkeletonView(buildList(placeholders, true));
        skeleton->setObjectName(u"consommateursTabSkeleton"_s);
        showBody(skeleton);
        return;
    }
    // Tested before the error, so a reload leaves whichever body is showing in place.
    if (value.isRefreshing()) {
        return;  // the list stays until the new one arrives
    }
    if (value.hasError()) {
        // The retry callback holds copies of the scope and the id, so it does not reach back into
        // the tab.
        auto* error = new ClientsProErrorView(value.error(), [scope = scope_, id = clientProId_] {
            scope.invalidate(consommateursProvider(id));
        });
        error->setObjectName(u"consommateursTabError"_s);
        showBody(error);
        return;
    }
    showBody(buildList(value.value(), false));
}

QWidget* ClientProDetailConsommateursTab::buildList(const QList<ClientProConsommateur>& consommateurs,
                                                    bool placeholders) {
    const AppColors& c = colors(this);
    auto* scroll = verticalScrollArea();
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s24);
    column->setSpacing(space::s12);

    auto* top = new QHBoxLayout;
    top->addStretch();
    auto* ajouter = new QPushButton(u"Ajouter"_s, content);
    ajouter->setObjectName(u"consommateursTabAjouter"_s);
    ajouter->setIcon(kitIconForButton(KitIcon::plus, 18, c.onAccent, c.textTertiary));
    TavikButtonStyles::standard().applyTo(ajouter, ButtonKind::filled);
    // In the skeleton the button is drawn but left unconnected.
    if (!placeholders) {
        connect(ajouter, &QPushButton::clicked, this, [this] { addConsommateur(); });
    }
    top->addWidget(ajouter);
    column->addLayout(top);

    // The empty state goes below the add button, so a first consumer can still be created from
    // here.
    if (consommateurs.isEmpty()) {
        column->addWidget(new EmptyStateWidget(KitIcon::group, u"Aucun consommateur"_s,
                                               u"Ce client pro n'a aucun consommateur rattaché."_s, content));
    }
    for (const ClientProConsommateur& consommateur : consommateurs) {
        std::function<void()> open;
        if (!placeholders) {
            // The consumer is captured by value because the loop variable refers into a list that
            // may be gone by the time of the tap. Placeholder tiles get an empty function instead.
            open = [this, consommateur] { openDetail(consommateur); };
        }
        column->addWidget(new ConsommateurRowTile(consommateur, std::move(open), content), 0, Qt::AlignTop);
    }
    column->addStretch(1);
    return scroll;
}

void ClientProDetailConsommateursTab::addConsommateur() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<ClientProDetailConsommateursTab> self(this);
        const Scope scope = scope_;
        const QString id = clientProId_;
        auto creating = showCreateConsommateurSheet(this, scope, id, raisonSociale_);
        const std::optional<bool> created = co_await creating;
        // Comparing the optional with true rejects both a sheet closed without an answer (nullopt)
        // and an explicit false, so neither causes a reload.
        if (self && created == true) {
            scope.invalidate(consommateursProvider(id));
        }
    });
}

void ClientProDetailConsommateursTab::openDetail(const ClientProConsommateur& consommateur) {
    launch(this, showConsommateurDetailSheet(this, scope_, clientProId_, consommateur));
}

}  // namespace tavik::clients_pro
