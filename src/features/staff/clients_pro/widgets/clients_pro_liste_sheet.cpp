/*
 * Two inputs drive the account picker: the list held by clientsProListProvider and the search text
 * kept in query_. A change in either one ends in render(), which rebuilds the whole body as an
 * error, a spinner, an empty state or the cards. A tap goes to choose(), which opens the consumer
 * picker on top and waits for it. The consumer picked there closes this sheet in turn, so the
 * result travels back through both modals to whoever awaits showClientsProListeSheet().
 */
#include "features/staff/clients_pro/widgets/clients_pro_liste_sheet.h"

#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "features/staff/clients_pro/utils/clients_pro_search.h"
#include "features/staff/clients_pro/widgets/client_pro_card.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "features/staff/clients_pro/widgets/consommateurs_liste_sheet.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

ClientsProListeSheet::ClientsProListeSheet(Scope scope, QWidget* parent)
    : ClientsProPickerPanel(scope, u"clientsProListeSheet"_s, parent) {
    setHeader(header());
    addSearchField(u"Recherchez un client, un siret..."_s, u"clientsProSearch"_s);
    scope_.listen(
        clientsProListProvider, this, [this](const auto&) { render(); }, FireImmediately);
}

QWidget* ClientsProListeSheet::header() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s8);
    row->addLayout(headerTitles(u"Comptes clients actifs"_s, u"Choisir le compte client à facturer"_s, this),
                   1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s);
    close->setObjectName(u"clientsProClose"_s);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    row->addWidget(close, 0, Qt::AlignTop);
    return header;
}

void ClientsProListeSheet::searchChanged(const QString& text) {
    query_ = text.trimmed().toLower();
    render();
}

void ClientsProListeSheet::render() {
    const AsyncValue<QList<ClientPro>> value = scope_.read(clientsProListProvider);
    // An error counts only when no reload is under way. After a retry the same value is loading
    // again, so it falls through to the spinner, or to the cards if it still holds a list.
    if (value.hasError() && !value.isLoading()) {
        // The retry holds its own copy of the scope and not the sheet; the reload comes back
        // through the listener set in the constructor.
        showBody(new ClientsProErrorView(value.error(),
                                         [scope = scope_] { scope.invalidate(clientsProListProvider); }));
        return;
    }
    if (!value.hasValue()) {
        showLoading();
        return;
    }
    const QList<ClientPro> offered = offeredClientsPro(value.value(), query_);
    if (offered.isEmpty()) {
        // query_ is already trimmed, so a search of spaces only gets the "no active account" text,
        // not the "no result" one.
        showBody(query_.isEmpty()
                     ? new EmptyStateWidget(KitIcon::group, u"Aucun compte client actif"_s,
                                            u"Aucun client professionnel actif pour cet établissement."_s)
                     : new EmptyStateWidget(KitIcon::searchOff, u"Aucun résultat"_s,
                                            u"Aucun client ne correspond à votre recherche."_s));
        return;
    }
    QList<QWidget*> rows;
    for (const ClientPro& client : offered) {
        // The client is captured by value: `offered` is gone once render() returns, long before a
        // tap.
        rows.append(new ClientProCard(client, [this, client] { choose(client); }));
    }
    showRows(rows);
}

void ClientsProListeSheet::choose(const ClientPro& client) {
    launch(this, [this, client]() -> QCoro::Task<> {
        // The sheet may be destroyed while the consumer picker is open, so after the wait it is
        // reached through this pointer only.
        QPointer<ClientsProListeSheet> self(this);
        auto asking = showConsommateursListeSheet(this, scope_, client.id, client.raisonSociale);
        const std::optional<ClientProConsommateur> consommateur = co_await asking;
        // Without a consumer the picker stays on the accounts, with its search.
        if (!consommateur || !self) {
            co_return;
        }
        closeTavikModal(self, *consommateur);
    });
}

QCoro::Task<std::optional<ClientProConsommateur>> showClientsProListeSheet(QWidget* context, Scope scope) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    auto sheet = std::make_unique<ClientsProListeSheet>(scope);
    auto shown = showTavikModal<ClientProConsommateur>(context, std::move(sheet), options);
    co_return co_await shown;
}

}  // namespace tavik::clients_pro
