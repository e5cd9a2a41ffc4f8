/*
 * Shows a short notice with a spinner and a way back to the invoices, and on its first showing
 * starts the document import in a modal. The first show event schedules openNouveauFlux, which
 * waits for the user's permissions, then for the modal's result, and finally navigates. An
 * imported document goes on to the entry form as the route's extra; a closed modal leads back to
 * the invoice list. The page can be deleted during either wait, so the flow holds a QPointer to it
 * and tests it before touching the page again.
 */
#include "features/staff/achats/factures/pages/manual_purchase_invoice_page.h"

#include "core/permissions/current_permissions.h"
#include "features/staff/achats/factures/pages/nouvelle_facture_page.h"
#include "features/staff/achats/factures/widgets/facture_importee.h"
#include "features/staff/achats/factures/widgets/nouvelle_facture_import_modal.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::achats {

ManualPurchaseInvoicePage::ManualPurchaseInvoicePage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"manualPurchaseInvoicePage"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* dehors = new QVBoxLayout(this);
    dehors->setAlignment(Qt::AlignCenter);
    auto* colonne = new QWidget(this);
    colonne->setMaximumWidth(520);
    auto* col = new QVBoxLayout(colonne);
    col->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    col->setSpacing(space::s12);
    auto* spinner = new Spinner(24, 2.0, colonne);
    spinner->setColor(c.primary);
    col->addWidget(spinner, 0, Qt::AlignCenter);
    auto* titre = new WrapLabel(u"Ouverture du nouveau formulaire de facture…"_s, colonne);
    titre->setWordWrap(true);
    titre->setAlignment(Qt::AlignCenter);
    t.titleSmall.weight(600).withColor(c.textPrimary).applyTo(titre);
    col->addWidget(titre);
    auto* texte = new WrapLabel(
        u"La saisie d'un ticket passe désormais par le formulaire de facture d'achat : photo "
        u"ou PDF d'abord, puis les montants — avec plusieurs taux de TVA si besoin."_s,
        colonne);
    texte->setWordWrap(true);
    texte->setAlignment(Qt::AlignCenter);
    t.bodyMedium.withColor(c.textSecondary).applyTo(texte);
    col->addWidget(texte);
    auto* retour = new QPushButton(u"Retour aux factures"_s, colonne);
    TavikButtonStyles::standard().applyTo(retour, ButtonKind::text);
    connect(retour, &QPushButton::clicked, this, [this] {
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        launch(router.get(), router->router().go(RouteNames::staffAchatsFacturesAchats));
    });
    col->addWidget(retour, 0, Qt::AlignCenter);
    dehors->addWidget(colonne);
}

// A widget gets a show event again after being hidden, so the flag limits the import to the first
// one. It is set before the timer is queued, so a second show event arriving before the timer
// fires cannot queue another import.
void ManualPurchaseInvoicePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (fluxOuvert_) {
        return;
    }
    fluxOuvert_ = true;
    // After the first frame.
    QTimer::singleShot(0, this, [this] { launch(this, openNouveauFlux()); });
}

QCoro::Task<> ManualPurchaseInvoicePage::openNouveauFlux() {
    QPointer<ManualPurchaseInvoicePage> self(this);
    PermissionSet permissions;
    try {
        auto loading = scope_.future(currentPermissionsProvider);
        permissions = co_await loading;
    } catch (...) {
        // Without the permissions nothing opens. The page stays as it is, and its button back to
        // the invoices still works.
        co_return;
    }
    // The pointer is tested first: after the wait the page may be gone, and showTavikModal below
    // needs it as its parent.
    if (!self || !permissions.contains(PermissionCode::facturesManage)) {
        co_return;
    }
    auto importing = showTavikModal<FactureImportee>(
        this, std::make_unique<NouvelleFactureImportModal>(scope_, AchatDocumentKind::facture, false),
        {.isScrollControlled = true});
    const std::optional<FactureImportee> importee = co_await importing;
    if (!self) {
        co_return;
    }
    // An empty result means the modal gave no document, so the user returns to the list instead of
    // staying on the spinner.
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    if (!importee) {
        launch(router.get(), router->router().go(RouteNames::staffAchatsFacturesAchats));
        co_return;
    }
    // The route is built from the stored document's id, and the whole import result travels with
    // it as a std::any holding a FactureImportee, the exact type a reader has to cast to.
    launch(router.get(),
           router->router().replace(routeFormulairePour(AchatDocumentKind::facture, importee->document.id),
                                    std::any(*importee)));
}

}  // namespace tavik::achats
