/*
 * Shows an account's status and runs the whole change of it. `modifier` is a coroutine that waits
 * for the sheet's choice, then for a confirmation when the choice is not `actif`, then for the
 * request, and finally reads the outcome from the action's state. On success it invalidates the
 * overview and the list instead of editing the labels in place. The field may be destroyed during
 * a wait, so its existence is checked after each one. The sheet and the field take their
 * explanations from the same function.
 */
#include "features/staff/clients_pro/widgets/client_pro_statut_field.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/clients_pro/state/client_pro_statut_notifier.h"
#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_parts.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/tappable_card.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

// The switch has no default, so the compiler can warn when a new status lacks a text. The empty
// string at the end covers a value that matches no case.
QString statutExplication(StatutClientPro statut) {
    switch (statut) {
        case StatutClientPro::actif:
            return u"Le personnel peut lui ouvrir une ardoise et vous pouvez lui envoyer des factures."_s;
        case StatutClientPro::inactif:
            return u"Compte fermé : plus d'ardoise possible, et plus aucune facture ne peut être émise — "
                   u"même "
                   u"pour solder ce qu’il doit encore. L'historique est conservé."_s;
        case StatutClientPro::bloque:
            return u"Le personnel ne peut plus lui ouvrir d'ardoise : la caisse refuse toute nouvelle "
                   u"consommation sur son compte. Vous pouvez toujours lui envoyer une facture pour "
                   u"encaisser "
                   u"ce qu’il doit déjà."_s;
    }
    return {};
}

// Rethrows the stored exception to find its type, so `error` must not be null. Three kinds of
// AppException get their own sentence; the others leave the switch and reach the general one at
// the end.
QString statutFailureMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        switch (e.kind()) {
            case AppErrorKind::forbidden:
                return u"Vous n'avez pas l'autorisation de changer le statut de ce client."_s;
            case AppErrorKind::notFound:
                return u"Ce client est introuvable."_s;
            case AppErrorKind::network:
                return u"Connexion impossible. Vérifiez votre réseau et réessayez."_s;
            default:
                break;
        }
    } catch (...) {
        // Reached for exceptions that are not an AppException; these are logged, since the toast's
        // general text tells nothing about the cause.
        ErrorReporter::log(u"Échec du changement de statut client pro"_s, log_names::kTavik, error);
    }
    return u"Une erreur est survenue, le statut n'a pas été modifié."_s;
}

ClientProStatutSheet::ClientProStatutSheet(StatutClientPro current, QWidget* parent) : QWidget(parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"clientProStatutSheet"_s);
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // Qt draw the fill and border set below.
    setAttribute(Qt::WA_StyledBackground);
    setMaximumWidth(520);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setStyleSheet(
        u"#clientProStatutSheet { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(sheet) "; }"
        u"#clientProStatutCourant { background: %3; border: 1px solid %4; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }"_s.arg(
            sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.surfaceMuted),
            sheetColor(c.accent)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s12);
    column->addWidget(
        kitLabel(u"Statut du compte client"_s, t.titleLarge.weight(700).withColor(c.textPrimary), this));
    column->addWidget(
        kitLabel(u"Le statut décide de ce que le personnel peut faire avec ce client en salle."_s,
                 t.bodyMedium.withColor(c.textSecondary), this));
    // The cards follow the order of this list, whatever the current status is.
    for (const StatutClientPro statut :
         {StatutClientPro::actif, StatutClientPro::inactif, StatutClientPro::bloque}) {
        const bool isCurrent = statut == current;
        QWidget* card = nullptr;
        // The current status is a plain widget with no tap handler, so the sheet cannot return the
        // status the account already has.
        if (isCurrent) {
            card = new QWidget(this);
            card->setObjectName(u"clientProStatutCourant"_s);
            card->setAttribute(Qt::WA_StyledBackground);
        } else {
            // Closing the modal with the status makes it the result that
            // `showClientProStatutSheet` awaits. `statut` is captured by value because the loop
            // variable changes before a tap comes.
            card = new TappableCard([this, statut] { closeTavikModal(this, statut); }, 16, this);
            card->setObjectName(u"clientProStatut_"_s + wireCode(statut));
            card->setCursor(Qt::PointingHandCursor);
        }
        card->setAccessibleName(statusScreenLabel(statut));
        auto* texts = new QVBoxLayout(card);
        texts->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
        texts->setSpacing(space::s4);
        auto* head = new QHBoxLayout;
        auto* label =
            kitLabel(statusScreenLabel(statut), t.bodyLarge.weight(600).withColor(c.textPrimary), card);
        // Lets a press on the text reach the card beneath, which handles the tap. The explanation
        // below is treated the same way.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        head->addWidget(label, 1);
        if (isCurrent) {
            auto* courant = new QLabel(u"Statut actuel"_s, card);
            t.labelMedium.weight(600).withColor(c.accent).applyTo(courant);
            head->addWidget(courant);
        }
        texts->addLayout(head);
        auto* explication = kitLabel(statutExplication(statut), t.bodySmall.withColor(c.textSecondary), card);
        explication->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(explication);
        column->addWidget(card);
    }
    auto* cancel = new QPushButton(u"Annuler"_s, this);
    cancel->setObjectName(u"clientProStatutAnnuler"_s);
    TavikButtonStyles::sheetCancel(this).applyTo(cancel, ButtonKind::outlined);
    // Closes without a status; the caller then gets an empty optional and changes nothing.
    connect(cancel, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addSpacing(space::s4);
    column->addWidget(cancel);
}

// Hands the sheet to the modal, which owns it from then on, and suspends until it closes. The
// result is the tapped status, or empty when none was chosen.
QCoro::Task<std::optional<StatutClientPro>> showClientProStatutSheet(QWidget* context,
                                                                     StatutClientPro current) {
    auto choosing = showTavikModal<StatutClientPro>(
        context, std::make_unique<ClientProStatutSheet>(current),
        TavikModalOptions{.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await choosing;
}

// The status is fixed at construction: nothing in this class updates `statut_`, the label or the
// explanation afterwards. Showing another status takes a new field.
ClientProStatutField::ClientProStatutField(Scope scope, QString clientProId, StatutClientPro statut,
                                           QWidget* parent)
    : QWidget(parent), scope_(scope), clientProId_(std::move(clientProId)), statut_(statut) {
    setObjectName(u"clientProStatutField"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setFixedWidth(300);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s4);
    column->addWidget(detailCaption(u"STATUT"_s, this));
    auto* row = new QHBoxLayout;
    auto* label = detailElided(
        statusScreenLabel(statut_), 1,
        t.bodyMedium.weight(600).withColor(statut_ == StatutClientPro::actif ? c.textPrimary : c.error),
        this);
    label->setObjectName(u"clientProStatutLabel"_s);
    row->addWidget(label, 1);
    modifier_ = new QPushButton(u"Modifier"_s, this);
    modifier_->setObjectName(u"clientProStatutModifier"_s);
    TavikButtonStyles::small().applyTo(modifier_, ButtonKind::text);
    row->addWidget(modifier_);
    column->addLayout(row);
    column->addWidget(kitLabel(statutExplication(statut_), t.bodySmall.withColor(c.textSecondary), this));
    connect(modifier_, &QPushButton::clicked, this, [this] { modifier(); });
    // Firing at once gives the button its right state from the start, so a field built while a
    // change for this client is still running begins disabled. Later state changes enable or
    // disable it, which prevents a second change from starting during the request.
    scope_.listen(
        clientProStatutActionProvider(clientProId_), this,
        [this](const ActionState& state) { modifier_->setEnabled(!state.isLoading()); }, FireImmediately);
}

void ClientProStatutField::modifier() {
    launch(this, [this]() -> QCoro::Task<> {
        // The guard and the copies of the scope and the id are made before the first wait, while
        // the field surely exists. The pointer becomes null if the field is destroyed during a
        // wait.
        QPointer<ClientProStatutField> self(this);
        const Scope scope = scope_;
        const QString id = clientProId_;
        auto choosing = showClientProStatutSheet(this, statut_);
        const std::optional<StatutClientPro> chosen = co_await choosing;
        // Stops on a cancelled sheet as well as on a destroyed field; the code after it uses
        // `this` again as parent of the dialog.
        if (!chosen || !self) {
            co_return;
        }
        // Going back to `actif` takes nothing away from the client and is sent at once. Choosing
        // `bloque` gives the blocking question, `inactif` the closing one.
        if (*chosen != StatutClientPro::actif) {
            const bool inactif = *chosen == StatutClientPro::inactif;
            ConfirmQuestion question{
                .title = inactif ? u"Fermer ce compte client ?"_s : u"Bloquer ce client ?"_s,
                .message =
                    inactif
                        ? u"Plus aucune ardoise et plus aucune facture ne pourront être créées pour ce "
                          u"client — "
                          u"même pour solder ce qu’il doit encore. S’il vous doit de l’argent, préférez « "
                          u"Bloqué ». "
                          u"L’historique est conservé et le compte peut être rouvert."_s
                        : u"Le personnel ne pourra plus lui ouvrir d’ardoise : la caisse refusera toute "
                          u"nouvelle "
                          u"consommation sur son compte. Vous pourrez toujours lui envoyer une facture pour "
                          u"encaisser ce qu’il doit déjà, et le débloquer quand il aura réglé."_s,
                .confirmLabel = inactif ? u"Fermer le compte"_s : u"Bloquer le client"_s,
                .isDestructive = true};
            auto asking = showConfirmDialog(this, question);
            const bool confirmed = co_await asking;
            // A refusal ends the whole change: nothing has been sent yet and the sheet is not
            // opened again.
            if (!confirmed || !self) {
                co_return;
            }
        }
        const auto& action = clientProStatutActionProvider(id);
        // The callback is empty because only the subscription matters. It lasts until the
        // coroutine ends, so the action still has a listener if the field, with its own, goes away
        // during the request.
        ProviderSubscription keep = scope.listen(action, [](const ActionState&) {});
        auto sending = scope.notifier(action).changer(*chosen);
        co_await sending;
        if (!self) {
            co_return;
        }
        // The awaited call hands back no result here; success or failure is taken from the
        // action's state.
        const ActionState state = scope.read(action);
        if (state.hasError()) {
            Toast::error(this, u"Erreur"_s, statutFailureMessage(state.error()));
            co_return;
        }
        // The overview and the list both depend on the account's status, so both are invalidated,
        // and only after the change has succeeded.
        scope.invalidate(clientProOverviewProvider(id));
        scope.invalidate(clientsProListProvider);
        const QString description =
            *chosen == StatutClientPro::actif
                ? u"Le client est de nouveau actif : le personnel peut lui ouvrir une ardoise."_s
            : *chosen == StatutClientPro::inactif
                ? u"Compte fermé : plus d’ardoise ni de nouvelle facture pour ce client."_s
                : u"Client bloqué : la caisse refusera toute nouvelle consommation sur son compte."_s;
        Toast::success(this, u"Statut modifié"_s, description);
    });
}

}  // namespace tavik::clients_pro
