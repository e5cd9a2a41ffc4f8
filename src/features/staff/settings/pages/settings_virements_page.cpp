/*
 * Lets a user with the right permission switch supplier transfers on or off for the current
 * establishment and set the ceiling of one transfer. The current establishment's id leads the
 * page: each change of it moves the subscription to that establishment's capabilities, whose state
 * picks the page to show. The first usable capabilities fill the form. From then on the fields
 * belong to the user until the establishment changes. Saving checks the ceiling, sends both
 * values, then invalidates the capabilities so that they are read again. The controls are usable
 * only with the permission and while no save is running.
 */
#include "features/staff/settings/pages/settings_virements_page.h"

#include "core/api/app_exception.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/factures/data/paiements_fournisseur_api.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/settings/utils/plafond_virement.h"
#include "features/staff/settings/utils/settings_error_message.h"
#include "features/staff/settings/widgets/settings_page_states.h"
#include "features/staff/settings/widgets/settings_text_field.h"
#include "platform/async/launch.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/once_per_double_click.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/settings_form_card.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;
using achats::VirementCapabilities;
using achats::virementCapabilitiesProvider;

// The widgets are all built before the two listeners and the first followResto, because these show
// pages of the stack and set the state of the switch, field and button.
SettingsVirementsPage::SettingsVirementsPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"settingsVirementsPage"_s);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors(this).background);
    setPalette(palette);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    stack_ = new KitPageStates(this);
    outer->addWidget(stack_);
    noResto_ = new SettingsNoRestoState(stack_);
    stack_->addState(noResto_);
    loading_ = new QWidget(stack_);
    loading_->setObjectName(u"virementsLoading"_s);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new Spinner(32, 3.0, loading_), 0, Qt::AlignCenter);
    stack_->setLoading(loading_);
    // Retrying only invalidates the current establishment's capabilities; the listener set in
    // followResto then brings the page up to date. The id is tested because the button's callback
    // outlives any one choice of establishment.
    error_ = new SettingsErrorState(
        [this] {
            if (restoId_) {
                scope_.invalidate(virementCapabilitiesProvider(*restoId_));
            }
        },
        stack_);
    stack_->setError(error_);

    unavailable_ = new QWidget(stack_);
    unavailable_->setObjectName(u"virementsRailIndisponible"_s);
    auto* unavailableColumn = new QVBoxLayout(unavailable_);
    unavailableColumn->setContentsMargins(space::s32, space::s32, space::s32, space::s32);
    unavailableColumn->addStretch();
    auto* wallet = new QLabel(unavailable_);
    wallet->setPixmap(kitIconPixmap(KitIcon::savings, 56, c.placeholderIcon));
    unavailableColumn->addWidget(wallet, 0, Qt::AlignHCenter);
    unavailableColumn->addSpacing(space::s16);
    auto* unavailableTitle = new WrapLabel(u"Virement fournisseur indisponible"_s, unavailable_);
    unavailableTitle->setWordWrap(true);
    unavailableTitle->setAlignment(Qt::AlignHCenter);
    t.titleMedium.weight(600).withColor(c.textPrimary).applyTo(unavailableTitle);
    unavailableColumn->addWidget(unavailableTitle);
    unavailableColumn->addSpacing(space::s8);
    auto* unavailableLine = new WrapLabel(
        u"Le paiement des fournisseurs par virement n’est pas activé sur ce serveur."_s, unavailable_);
    unavailableLine->setWordWrap(true);
    unavailableLine->setAlignment(Qt::AlignHCenter);
    t.bodyMedium.withColor(c.textSecondary).applyTo(unavailableLine);
    unavailableColumn->addWidget(unavailableLine);
    unavailableColumn->addStretch();
    stack_->addState(unavailable_);

    auto* scroll = new CenteredScrollColumn(640, stack_, CenteredScrollColumn::Placement::start);
    scroll->widget()->layout()->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    form_ = scroll;
    stack_->setContent(scroll);
    QWidget* column = scroll->column()->parentWidget();
    auto* card = new SettingsFormCard(u"Virements fournisseurs"_s, {}, {}, column);
    card->setObjectName(u"virementsCard"_s);
    card->body()->setSpacing(space::s16);
    scroll->column()->addWidget(card);
    scroll->column()->addStretch();
    // The card keeps to the top left rather than the centre of a wide window.
    if (auto* centre = qobject_cast<QHBoxLayout*>(scroll->widget()->layout())) {
        centre->setStretch(0, 0);
    }

    auto* switchRow = new QWidget(card);
    auto* switchLine = new QHBoxLayout(switchRow);
    switchLine->setContentsMargins(0, 0, 0, 0);
    switchLine->setSpacing(space::s12);
    auto* switchTexts = new QVBoxLayout;
    switchTexts->setSpacing(space::s2);
    auto* switchTitle =
        new WrapLabel(u"Autoriser le paiement des fournisseurs par virement depuis Tavik"_s, switchRow);
    switchTitle->setWordWrap(true);
    t.bodyMedium.weight(500).withColor(c.textPrimary).applyTo(switchTitle);
    switchTexts->addWidget(switchTitle);
    auto* switchLineText = new WrapLabel(
        u"Le virement est exécuté par votre banque via Bridge, établissement de "
        u"paiement agréé ACPR — l’argent ne transite jamais par Tavik."_s,
        switchRow);
    switchLineText->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(switchLineText);
    switchTexts->addWidget(switchLineText);
    switchLine->addLayout(switchTexts, 1);
    switch_ = new ToggleSwitch(switchRow);
    switch_->setObjectName(u"virementsEnabled"_s);
    switch_->setAccessibleName(switchTitle->text());
    switchLine->addWidget(switch_, 0, Qt::AlignVCenter);
    card->body()->addWidget(switchRow);
    // A flip of the switch is only remembered here; nothing is sent until the save button is
    // pressed.
    connect(switch_, &ToggleSwitch::toggled, this, [this](bool on) { allowed_ = on; });

    plafond_ = new KitTextField(
        settingsFieldConfig(
            settingsInputDecoration(
                u"Plafond par virement (€)"_s,
                u"Montant maximal d’un virement initié depuis Tavik. Au-delà, utilisez l’export "
                u"SEPA."_s),
            {.objectName = u"virementsPlafond"_s, .hints = Qt::ImhFormattedNumbersOnly}),
        card);
    // Filters characters, not form: digits, dots, commas, whitespace and the no-break space, so "1
    // 500,50" can be typed, but so can "1,,5" or nothing. Whether the text is an amount is settled
    // by parsePlafond when saving.
    plafond_->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"^[0-9.,\\s\\x{00A0}]*$"_s), plafond_));
    card->body()->addWidget(plafond_);

    readOnlyRow_ = new QWidget(card);
    readOnlyRow_->setObjectName(u"virementsReadOnly"_s);
    auto* readOnlyLine = new QHBoxLayout(readOnlyRow_);
    readOnlyLine->setContentsMargins(0, 0, 0, 0);
    readOnlyLine->setSpacing(space::s8);
    auto* lock = new QLabel(readOnlyRow_);
    lock->setPixmap(kitIconPixmap(KitIcon::lockOutline, 18, c.textSecondary));
    readOnlyLine->addWidget(lock, 0, Qt::AlignTop);
    auto* readOnlyText = new WrapLabel(
        u"Lecture seule — la modification de ces réglages requiert la permission "
        u"d’exécution des paiements fournisseurs."_s,
        readOnlyRow_);
    readOnlyText->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(readOnlyText);
    readOnlyLine->addWidget(readOnlyText, 1);
    card->body()->addWidget(readOnlyRow_);

    save_ = new KitButton(u"Enregistrer"_s, card);
    actOncePerDoubleClick(save_);
    save_->setObjectName(u"virementsSave"_s);
    TavikButtonStyles::large().applyTo(save_, ButtonKind::filled);
    card->body()->addWidget(save_);
    connect(save_, &QPushButton::clicked, this, [this] { onSave(); });

    // A change of permission touches only the state of the controls, so an amount being typed is
    // kept.
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { syncForm(); });
    scope_.listen(currentRestoIdProvider, this, [this](const auto&) { followResto(); });
    // Called by hand for the first state, so that the page does not wait for a change of
    // establishment to show something.
    followResto();
}

// Moves the page to the establishment now selected. An empty id counts as no establishment, so the
// rest of the page has only one "none" case to test.
void SettingsVirementsPage::followResto() {
    const std::optional<QString> id = scope_.read(currentRestoIdProvider);
    const std::optional<QString> next = id && !id->isEmpty() ? id : std::nullopt;
    // Compared before restoId_ is overwritten. Going from A to B makes the form fill again; a
    // notification that leaves A in place keeps what the user has typed.
    if (next != restoId_) {
        // The form holds the former establishment's settings: the new one's are read afresh.
        seeded_ = false;
    }
    restoId_ = next;
    // The former establishment's capabilities are no longer watched (and are released).
    delete capabilitiesOwner_;
    // Cleared at once, since without an establishment no new owner is made and the next call would
    // otherwise delete the same object twice.
    capabilitiesOwner_ = nullptr;
    if (restoId_) {
        // The subscription is tied to this small object rather than to the page, which lets it end
        // with the establishment while the page lives on.
        capabilitiesOwner_ = new QObject(this);
        scope_.listen(virementCapabilitiesProvider(*restoId_), capabilitiesOwner_,
                      [this](const auto&) { showState(); });
    }
    // Needed in both cases: to show the no-establishment page, or to show capabilities already at
    // hand without waiting for a notification.
    showState();
}

// Picks the page of the stack, the first case that applies winning: no establishment, loading,
// error, no transfer rail, form. It runs on each notification about the capabilities, so it must
// be harmless to repeat.
void SettingsVirementsPage::showState() {
    if (!restoId_) {
        stack_->showState(noResto_);
        return;
    }
    const AsyncValue<VirementCapabilities> value = scope_.read(virementCapabilitiesProvider(*restoId_));
    if (value.showsLoading()) {
        stack_->showLoading();
        return;
    }
    // An error whose retry is already under way is not shown as one; the value, if there is one,
    // is used instead.
    if (value.hasError() && !value.isLoading()) {
        stack_->showError();
        return;
    }
    // Nothing to show yet and no page called for: the one on screen stays.
    if (!value.hasValue()) {
        return;
    }
    const VirementCapabilities& caps = value.value();
    // Leaves before the filling below, so the form is still filled from the server if the rail
    // becomes active later.
    if (!caps.railActif) {
        stack_->showState(unavailable_);
        return;
    }
    // Only the first usable value for an establishment fills the form. A later one, such as the
    // reload that follows a save, leaves the switch and the amount as they stand on screen.
    if (!seeded_) {
        seeded_ = true;
        allowed_ = caps.virementRestoActif;
        // Setting the switch from code must not pass for a user's flip; allowed_ already holds the
        // value.
        const QSignalBlocker quiet(switch_);
        switch_->setChecked(allowed_);
        plafond_->setText(formatPlafond(caps.plafond));
    }
    stack_->showContent();
    syncForm();
}

// Asked afresh at each call, so the answer follows the current permissions. It governs the
// controls only: a refusal by the server is still handled in onSave.
bool SettingsVirementsPage::canEdit() const {
    return readPermissionOptimistic(scope_, PermissionCode::paiementsFournisseurExecute);
}

// Sets the controls from the permission and saving_, and must be called after either changes.
void SettingsVirementsPage::syncForm() {
    const bool editable = canEdit();
    const bool enabled = editable && !saving_;
    switch_->setEnabled(enabled);
    plafond_->setEditable(enabled);
    // Depends on the permission alone, so the read-only notice does not appear while a save has
    // the controls disabled.
    readOnlyRow_->setVisible(!editable);
    save_->setEnabled(enabled);
    save_->setBusy(saving_);
}

// Checks the ceiling, then sends it with the switch's value. The ceiling must be valid even when
// transfers are being switched off, since both go in the same request.
void SettingsVirementsPage::onSave() {
    if (saving_ || !restoId_) {
        return;
    }
    const std::optional<double> plafond = parsePlafond(plafond_->text());
    // Unreadable text and amounts of zero or less get the same message, so "0" and an empty parse
    // end here alike.
    if (!plafond || *plafond <= 0) {
        Toast::error(this, u"Plafond invalide"_s,
                     u"Saisissez un montant en euros strictement supérieur à 0."_s);
        return;
    }
    // The limit itself is accepted. The message spells it out in words of its own, so it has to be
    // changed along with the constant.
    if (*plafond > kPlafondMaximum) {
        Toast::error(this, u"Plafond invalide"_s, u"Le plafond ne peut pas dépasser 99 999 999,99 €."_s);
        return;
    }
    // Set before the request starts: a second call then returns at the top, and syncForm locks the
    // fields and shows the button as busy.
    saving_ = true;
    syncForm();
    // The id, switch and amount are copied now, so the request keeps the values that were checked
    // even if another establishment is selected while it runs.
    launch(this, [this, restoId = *restoId_, enabled = allowed_, ceiling = *plafond]() -> QCoro::Task<> {
        // The page may be closed during the wait, so each use of it after the await goes through
        // this pointer.
        QPointer<SettingsVirementsPage> guard(this);
        // A copy, because the invalidation after the await must not reach into a page that may be
        // gone.
        const Scope scope = scope_;
        try {
            const auto api = scope.read(achats::paiementsFournisseurApiProvider);
            auto saving = api->pspUpdateSettings(restoId, enabled, ceiling);
            co_await saving;
            // Done whether or not the page still exists, and for the establishment that was saved,
            // not the one selected by now.
            scope.invalidate(virementCapabilitiesProvider(restoId));
            if (guard) {
                Toast::success(this, u"Réglages enregistrés"_s,
                               enabled ? u"Virement fournisseur activé — plafond "_s +
                                             formatPlafond(ceiling) + u" € par virement."_s
                                       : u"Le paiement des fournisseurs par virement est désactivé."_s);
            }
        } catch (const AppException& e) {
            if (guard) {
                // A refusal for lack of rights gets its own wording; other errors go through the
                // settings' common messages.
                Toast::error(this, u"Enregistrement impossible"_s,
                             e.statusCode() == 403 ? u"Action non autorisée."_s : settingsErrorMessage(e));
                // The form is freed here because the co_return below skips the release at the end.
                // The typed values stay, ready for another try.
                saving_ = false;
                syncForm();
            }
            co_return;
        } catch (...) {
            // Left to the application's reporting of uncaught errors, once the form is usable again.
            if (guard) {
                saving_ = false;
                syncForm();
            }
            throw;
        }
        // Reached after a success only, as both handlers leave the coroutine themselves.
        if (guard) {
            saving_ = false;
            syncForm();
        }
    });
}

}  // namespace tavik::settings
