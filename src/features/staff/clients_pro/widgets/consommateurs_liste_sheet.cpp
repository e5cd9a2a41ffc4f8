/*
 * Lists the consumers of one account and closes with the one tapped. The list comes from
 * consommateursProvider for clientProId_ and the filter from searchQuery_; a change in either
 * leads to render(), which rebuilds the body. "Ajouter" opens the creation sheet and, on success,
 * only invalidates the provider, so the new entry arrives by the same route as any other reload.
 * The result goes to the caller awaiting showConsommateursListeSheet().
 */
#include "features/staff/clients_pro/widgets/consommateurs_liste_sheet.h"

#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "features/staff/clients_pro/utils/clients_pro_search.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "features/staff/clients_pro/widgets/consommateur_row_tile.h"
#include "features/staff/clients_pro/widgets/create_consommateur_sheet.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

ConsommateursListeSheet::ConsommateursListeSheet(Scope scope, QString clientProId, QString raisonSociale,
                                                 QWidget* parent)
    : ClientsProPickerPanel(scope, u"consommateursListeSheet"_s, parent),
      clientProId_(std::move(clientProId)),
      raisonSociale_(std::move(raisonSociale)) {
    setHeader(header());
    addSearchField(u"Recherchez un nom, tel..."_s, u"consommateursSearch"_s);
    const AppColors& c = colors(this);
    auto* ajouter = new QPushButton(u"Ajouter"_s);
    ajouter->setObjectName(u"consommateursAjouter"_s);
    ajouter->setIcon(kitIconForButton(KitIcon::plus, 18, c.onAccent, c.textTertiary));
    TavikButtonStyles::standard().applyTo(ajouter, ButtonKind::filled);
    connect(ajouter, &QPushButton::clicked, this, [this] { addConsommateur(); });
    // Appended after the search field, which holds the row's stretch, so the button keeps its own
    // width at the right.
    searchRow()->addWidget(ajouter);
    // The provider is keyed by the account, so clientProId_ has to be set before this point; the
    // initializer list sees to that.
    scope_.listen(
        consommateursProvider(clientProId_), this, [this](const auto&) { render(); }, FireImmediately);
}

QWidget* ConsommateursListeSheet::header() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s8);
    auto* back = new IconButton(KitIcon::arrowBack, u"Retour"_s);
    back->setObjectName(u"consommateursBack"_s);
    // Closes with no value: the caller's wait ends with nullopt, and the account picker underneath
    // stays open.
    connect(back, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    row->addWidget(back, 0, Qt::AlignTop);
    row->addLayout(headerTitles(u"Qui consomme ?"_s, u"Choisir le consommateur de ce client"_s, this), 1);
    return header;
}

void ConsommateursListeSheet::addConsommateur() {
    launch(this, [this]() -> QCoro::Task<> {
        // The sheet can go away while the creation sheet is open; the test on this pointer comes
        // before any use of a member after the wait.
        QPointer<ConsommateursListeSheet> self(this);
        auto creating = showCreateConsommateurSheet(this, scope_, clientProId_, raisonSociale_);
        const std::optional<bool> created = co_await creating;
        // The new consumer is not chosen by itself: the list reloads under the search in force.
        if (self && created == true) {
            // Reached only when the creation sheet answered true; a false answer or a plain close
            // leaves the list as it is. The listener then calls render(), which still has
            // searchQuery_.
            scope_.invalidate(consommateursProvider(clientProId_));
        }
    });
}

void ConsommateursListeSheet::searchChanged(const QString& text) {
    // Kept as typed, unlike the account picker's query; render() trims it only to tell a blank
    // search from a real one.
    searchQuery_ = text;
    render();
}

void ConsommateursListeSheet::render() {
    const AsyncValue<QList<ClientProConsommateur>> value = scope_.read(consommateursProvider(clientProId_));
    // While a retry is loading, the old error is passed over, so the spinner, or a list still
    // held, replaces the error view.
    if (value.hasError() && !value.isLoading()) {
        // Copies of the scope and the id let the retry run without reading the sheet.
        showBody(new ClientsProErrorView(value.error(), [scope = scope_, id = clientProId_] {
            scope.invalidate(consommateursProvider(id));
        }));
        return;
    }
    if (!value.hasValue()) {
        showLoading();
        return;
    }
    const QList<ClientProConsommateur> shown = filteredConsommateurs(value.value(), searchQuery_);
    if (shown.isEmpty()) {
        // Decides the wording: "   " counts as no search and points to the Ajouter button, while
        // "dup" without a match says that nothing corresponds.
        showBody(searchQuery_.trimmed().isEmpty()
                     ? new EmptyStateWidget(KitIcon::group, u"Aucun consommateur"_s,
                                            u"Ajoutez un consommateur avec le bouton Ajouter."_s)
                     : new EmptyStateWidget(KitIcon::searchOff, u"Aucun résultat"_s,
                                            u"Aucun consommateur ne correspond à votre recherche."_s));
        return;
    }
    QList<QWidget*> rows;
    for (const ClientProConsommateur& consommateur : shown) {
        // The tile gets an empty `onTap` because the tap is connected just below, with the sheet
        // as context, so the connection ends with the sheet. The lambda keeps its own copy of the
        // consumer, as the filtered list does not outlive render().
        auto* tile = new ConsommateurRowTile(consommateur, {});
        connect(tile, &QPushButton::clicked, this,
                [this, consommateur] { closeTavikModal(this, consommateur); });
        rows.append(tile);
    }
    showRows(rows);
}

// Gives nullopt when the sheet closes without a choice. The type given to showTavikModal is the
// one render() passes to closeTavikModal() on a tap; the two have to change together.
QCoro::Task<std::optional<ClientProConsommateur>> showConsommateursListeSheet(QWidget* context, Scope scope,
                                                                              QString clientProId,
                                                                              QString raisonSociale) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    auto sheet =
        std::make_unique<ConsommateursListeSheet>(scope, std::move(clientProId), std::move(raisonSociale));
    auto shown = showTavikModal<ClientProConsommateur>(context, std::move(sheet), options);
    co_return co_await shown;
}

}  // namespace tavik::clients_pro
