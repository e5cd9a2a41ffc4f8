/*
 * Decides which actions an invoice row offers, shows them in a popover and runs the chosen one.
 * factureActionLabels() works from its arguments alone: the constructor calls it to know whether a
 * button is needed, and ouvrir() calls it again to build the entries. An entry hands its label to
 * run(), which picks the action by comparing texts. Regenerating the link and resending the mail
 * follow one path: confirm, disable the button, call the API, enable it again, report. A new link
 * or a recorded payment also invalidates the cached data.
 */
#include "features/staff/clients_pro/widgets/facture_b2b_actions_menu.h"

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/clients_pro/avoirs/utils/avoir_regles.h"
#include "features/staff/clients_pro/avoirs/widgets/emettre_avoir_sheet.h"
#include "features/staff/clients_pro/data/factures_b2b_api.h"
#include "features/staff/clients_pro/e_invoice_emission/widgets/einvoice_emission_wizard.h"
#include "features/staff/clients_pro/state/client_pro_detail_providers.h"
#include "features/staff/clients_pro/widgets/paiements_facture_b2b_sheets.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/popover/tavik_popover.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/icon_button.h"

#include <QHBoxLayout>
#include <QPointer>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// These texts are both the captions on screen and the keys matched by the icon table and by run(),
// so reword them here and nowhere else.
const QString kEmettreEInvoice = u"Émettre en facture électronique"_s;
const QString kEmettreAvoir = u"Émettre un avoir"_s;
const QString kEnregistrerReglement = u"Enregistrer un règlement"_s;
const QString kReglementsRecus = u"Règlements reçus"_s;
const QString kRenvoyer = u"Renvoyer la facture par e-mail"_s;
const QString kRegenerer = u"Régénérer le lien de paiement"_s;
const QString kSeparator = u"—"_s;

bool isOneOf(StatutFactureB2B statut, std::initializer_list<StatutFactureB2B> among) {
    return std::find(among.begin(), among.end(), statut) != among.end();
}

// Without a current user there is no role, and the empty value is passed on for the credit note
// rule to judge.
std::optional<UserRole> currentRole(const Scope& scope) {
    const std::optional<UserModel> user = scope.read(currentUserProvider);
    return user ? std::optional<UserRole>(user->role) : std::nullopt;
}

}  // namespace

// Entries are appended in display order. For an issued, unpaid invoice without credit notes, on a
// compact row, with the right to manage invoices and a credit note allowed, the result is:
// e-invoice, credit note, separator, record a payment, payments received, separator, resend,
// regenerate the link.
QStringList factureActionLabels(const FactureB2B& f, bool compact, bool gereLesFactures,
                                std::optional<UserRole> role) {
    using S = StatutFactureB2B;
    QStringList labels;
    if (compact) {
        if (f.statut == S::emise) {
            labels << kEmettreEInvoice;
        }
        if (peutEmettreUnAvoir(f, gereLesFactures, role)) {
            labels << kEmettreAvoir;
        }
        // The separator is added only after at least one compact entry, so the menu cannot start
        // with one.
        if (!labels.isEmpty()) {
            labels << kSeparator;
        }
    }
    if (isOneOf(f.statut, {S::emise, S::partiellementPayee}) && gereLesFactures) {
        labels << kEnregistrerReglement;
    }
    // Anything past the draft stage can have its payments consulted, even without the right to
    // manage invoices.
    if (!isOneOf(f.statut, {S::brouillon, S::brouillonAnnule})) {
        labels << kReglementsRecus;
    }
    // These three statuses also pass the test above, so this separator always follows an entry.
    if (isOneOf(f.statut, {S::emise, S::payee, S::partiellementPayee})) {
        labels << kSeparator << kRenvoyer;
    }
    // The link can be regenerated only while nothing has been paid or credited. The amounts are
    // compared in cents: a single cent received is enough to remove the entry.
    if (f.statut == S::emise && centimes(f.montantPaye) <= 0 && centimes(f.montantAvoirsTotal) <= 0) {
        labels << kRegenerer;
    }
    // A separator never ends the menu.
    while (!labels.isEmpty() && labels.last() == kSeparator) {
        labels.removeLast();
    }
    // Empty for a draft or a cancelled draft on a wide row, as none of the tests above passes; the
    // constructor then creates no button.
    return labels;
}

namespace {

// What both actions say of a failure, but for a conflict.
FailureText factureActionFailureText(QString title, QString conflict, QString where) {
    return {.title = std::move(title),
            .forbidden = u"Vous n'avez pas l'autorisation d'effectuer cette action sur cette facture."_s,
            .notFound = u"Facture introuvable."_s,
            .conflict = std::move(conflict),
            .other = unexpectedFailureMessage(),
            .where = std::move(where)};
}

}  // namespace

FailureText regenererLienFailureText() {
    return factureActionFailureText(
        u"Lien non régénéré"_s,
        u"Le paiement en ligne n’est pas disponible : la facture doit être émise ou partiellement "
        u"payée, et l’établissement doit avoir activé les paiements en ligne."_s,
        u"_FactureB2BActionsMenuState._onRegenererLien"_s);
}

// The statuses named in the conflict text are those for which factureActionLabels() offers the
// resend; keep the two in step.
FailureText renvoyerEmailFailureText() {
    return factureActionFailureText(
        u"Envoi impossible"_s, u"Seule une facture émise, partiellement payée ou payée peut être renvoyée."_s,
        u"_FactureB2BActionsMenuState._onRenvoyerEmail"_s);
}

FactureB2BActionsMenu::FactureB2BActionsMenu(Scope scope, FactureB2B facture, bool compact, QWidget* parent)
    : QWidget(parent), scope_(scope), facture_(std::move(facture)), compact_(compact) {
    setObjectName(u"factureActionsMenu"_s);
    // Set before the early returns, so a row without a button takes the same width and the columns
    // stay aligned.
    setFixedWidth(44);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // A credit note gets no menu whatever its status, and button_ stays null.
    if (facture_.type == TypeFactureB2B::avoir) {
        return;
    }
    const bool manage = scope_.read(hasPermissionProvider(PermissionCode::facturesManage));
    if (factureActionLabels(facture_, compact_, manage, currentRole(scope_)).isEmpty()) {
        return;
    }
    button_ = new IconButton(KitIcon::moreVertical, u"Plus d'actions"_s, this, 40);
    button_->setObjectName(u"factureActionsButton"_s);
    row->addWidget(button_, 0, Qt::AlignCenter);
    connect(button_, &QToolButton::clicked, this, [this] { ouvrir(); });
}

// The right and the role are read again at each opening, so a change since the row was built is
// taken into account. The invoice itself is still the copy received by the constructor.
void FactureB2BActionsMenu::ouvrir() {
    const bool manage = scope_.read(hasPermissionProvider(PermissionCode::facturesManage));
    QList<TavikPopoverItem> items;
    const std::pair<QString, KitIcon> icons[] = {
        {kEmettreEInvoice, KitIcon::bolt},
        {kEmettreAvoir, KitIcon::undo},
        {kEnregistrerReglement, KitIcon::banknotes},
        {kReglementsRecus, KitIcon::receipt},
        {kRenvoyer, KitIcon::mail},
        {kRegenerer, KitIcon::link},
    };
    for (const QString& label : factureActionLabels(facture_, compact_, manage, currentRole(scope_))) {
        if (label == kSeparator) {
            items.append(TavikPopoverItem::separator());
            continue;
        }
        // Fallback for a label that has no line in the table above; a new action needs its icon
        // added there.
        KitIcon icon = KitIcon::receipt;
        for (const auto& [name, kit] : icons) {
            if (name == label) {
                icon = kit;
            }
        }
        // The popover's entries can outlive this row, for instance when the list is rebuilt, so
        // they hold a guarded pointer and do nothing once the row is gone.
        QPointer<FactureB2BActionsMenu> self(this);
        items.append({icon, label, [self, label] {
                          if (self) {
                              self->run(label);
                          }
                      }});
    }
    launch(this, showTavikPopover(button_, items));
}

// A text that matches no action, the separator included, does nothing.
void FactureB2BActionsMenu::run(const QString& label) {
    if (label == kEmettreEInvoice) {
        launch(this, showEmitEInvoiceWizard(this, scope_, facture_));
    } else if (label == kEmettreAvoir) {
        launch(this, showEmettreAvoirSheet(this, scope_, facture_));
    } else if (label == kEnregistrerReglement) {
        enregistrerReglement();
    } else if (label == kReglementsRecus) {
        voirReglements();
    } else if (label == kRenvoyer) {
        renvoyerEmail();
    } else if (label == kRegenerer) {
        regenererLien();
    }
}

void FactureB2BActionsMenu::setBusy(bool busy) {
    busy_ = busy;
    // run() is public and can be called on a menu that has no button.
    if (button_) {
        button_->setEnabled(!busy);
    }
}

// Drops the customer's invoice list and this invoice's payments, so both are fetched again with
// the new amounts and status. The list is keyed by establishment and customer; with no current
// establishment its key cannot be built and only the payments are dropped.
void FactureB2BActionsMenu::invalider() {
    if (const std::optional<QString> restoId = currentRestoIdOf(scope_)) {
        scope_.invalidate(clientProFacturesProvider({*restoId, facture_.idClientPro}));
    }
    scope_.invalidate(facturePaiementsProvider(facture_.id));
}

void FactureB2BActionsMenu::regenererLien() {
    launch(this, [this]() -> QCoro::Task<> {
        // The row can disappear during either wait, the dialog or the request, so self is tested
        // after both.
        QPointer<FactureB2BActionsMenu> self(this);
        auto asking = showConfirmDialog(
            this,
            {.title = u"Régénérer le lien de paiement ?"_s,
             .message = u"Un nouveau lien de paiement en ligne sera créé pour la facture "_s +
                        facture_.numeroFacture +
                        u". L’ancien lien cessera de fonctionner : si le client l’a déjà reçu, renvoyez-lui "
                        u"la facture ensuite."_s,
             .confirmLabel = u"Régénérer"_s});
        const bool confirmed = co_await asking;
        if (!confirmed || !self) {
            co_return;
        }
        setBusy(true);
        // The failure texts are handed to attemptAction(); an empty result therefore gets no toast
        // of its own below.
        auto regenerating =
            attemptAction(this, scope_.read(facturesB2BApiProvider)->regeneratePaymentLink(facture_.id),
                          regenererLienFailureText());
        // Set when the link was made (the new link itself is not shown here).
        const auto regenerated = co_await regenerating;
        if (!self) {
            co_return;
        }
        // The button is enabled again before the result is examined, so a failure does not leave
        // the menu locked.
        setBusy(false);
        if (regenerated) {
            invalider();
            Toast::success(this, u"Lien de paiement régénéré"_s,
                           u"Renvoyez la facture par e-mail pour que le client reçoive le nouveau lien."_s);
        }
    });
}

void FactureB2BActionsMenu::renvoyerEmail() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<FactureB2BActionsMenu> self(this);
        auto asking = showConfirmDialog(
            this,
            {.title = u"Renvoyer la facture ?"_s,
             .message = u"La facture "_s + facture_.numeroFacture +
                        u" sera renvoyée par e-mail au contact de facturation du client, avec son lien de "
                        u"paiement. Le document lui-même n’est pas modifié."_s,
             .confirmLabel = u"Renvoyer"_s});
        const bool confirmed = co_await asking;
        if (!confirmed || !self) {
            co_return;
        }
        setBusy(true);
        auto sending = attemptAction(this, scope_.read(facturesB2BApiProvider)->resendEmail(facture_.id),
                                     renvoyerEmailFailureText());
        const std::optional<bool> sent = co_await sending;
        if (!self) {
            co_return;
        }
        setBusy(false);
        // There are three outcomes: true when the mail left, false when the call succeeded but the
        // mail did not leave, and empty when the call itself failed. Testing the optional alone
        // would take false for a success; comparing with true and false keeps the empty case out
        // of both branches.
        if (sent == true) {
            Toast::success(this, u"Facture renvoyée"_s,
                           u"Le client vient de recevoir la facture par e-mail."_s);
        } else if (sent == false) {
            Toast::warning(this, u"E-mail non parti"_s,
                           u"L'envoi a échoué. Vérifiez l'adresse e-mail du client puis réessayez."_s);
        }
    });
}

void FactureB2BActionsMenu::voirReglements() {
    launch(this, showPaiementsFactureB2BSheet(this, scope_, facture_));
}

// The sheet does the recording and returns whether it happened, so there is no busy state here; a
// sheet closed without recording changes nothing.
void FactureB2BActionsMenu::enregistrerReglement() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<FactureB2BActionsMenu> self(this);
        auto recording = showEnregistrerReglementB2BSheet(this, scope_, facture_);
        const bool recorded = co_await recording;
        if (!recorded || !self) {
            co_return;
        }
        // Both caches are concerned: the payment adds a line to the received ones and changes what
        // the invoice list shows as paid.
        invalider();
        Toast::success(this, u"Règlement enregistré"_s,
                       u"La facture a été mise à jour et les relances tiennent compte du montant reçu."_s);
    });
}

}  // namespace tavik::clients_pro
