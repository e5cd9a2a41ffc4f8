/*
 * Shows the booking rules as cards of widgets and keeps them equal to one form object. The state
 * listener brings in the loaded record: the first value builds the cards and fills the form. From
 * then on an edit is written to the form, and sync copies the form back to the widgets. A save
 * sends the form's diff through the controller, then refills the form from the controller's state.
 * sync does nothing until the cards exist and the form is filled, so any listener may call it
 * early.
 */
#include "features/staff/reservations/config/pages/reservation_config_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/build_settings.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/utils/reservation_rules.h"
#include "features/staff/reservations/config/state/reservation_config_controller.h"
#include "features/staff/reservations/config/utils/reservation_config_errors.h"
#include "features/staff/reservations/config/utils/reservation_rules_texts.h"
#include "features/staff/reservations/config/widgets/reservation_duration_rules_editor.h"
#include "features/staff/reservations/config/widgets/reservation_hold_section.h"
#include "features/staff/reservations/config/widgets/reservation_link_text.h"
#include "features/staff/reservations/config/widgets/reservation_rules_blocks.h"
#include "features/staff/reservations/config/widgets/reservation_service_windows_editor.h"
#include "platform/async/launch.h"
#include "platform/os/os_services.h"
#include "platform/os/os_services_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/kit_chip_row.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/segmented_control.h"
#include "shared/components/spinner.h"
#include "shared/components/switch_tile.h"
#include "shared/components/time_picker_dialog.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// The save uses the same describer, so an AppException reads alike whether the load or the save
// raised it.
QString configLoadFailure(const std::exception_ptr& error) {
    return failureMessage(error,
                          {.describe = [](const AppException& e) { return reservationConfigErrorMessage(e); },
                           .fault = u"Une erreur est survenue."_s});
}

}  // namespace

ReservationConfigPage::ReservationConfigPage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope), siteBase_(QString::fromUtf8(build_settings::kPublicSiteUrl)) {
    setObjectName(u"reservationConfigPage"_s);
    fillRulesPageBackground(this);
    // The page's one sheet: the link's box, where the link reads as text without the frame of a
    // field, and the box of the sentence the client reads.
    setStyleSheet(
        u"#reservationLinkBox { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; } "
        u"#reservationLink { border: none; padding: 0; background: transparent; } "
        u"#clientSentenceBox { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(control) "; }"_s.arg(
            sheetColor(colors(this).border)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPushButton* toTables = rulesButton(u"Tables réservables"_s, KitIcon::table, ButtonKind::outlined, this,
                                        u"headerReservableTables"_s);
    connect(toTables, &QPushButton::clicked, this,
            [this] { openRoute(RouteNames::staffReservationReservableTables); });
    column->addWidget(rulesPageHeader(scope_, u"Réservations — Configuration"_s, false, this, toTables));

    stack_ = new KitPageStates(this);
    loading_ = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new Spinner(40, 4.0, loading_), 0, Qt::AlignCenter);
    stack_->setLoading(loading_);
    body_ = new QWidget(stack_);
    stack_->setContent(body_);
    column->addWidget(stack_, 1);

    // The bar starts hidden; sync decides when it appears, from the edit right, the dirty state
    // and a running save.
    bar_ = new DirtyBar({.onDiscard = [this] { onCancel(); }, .onSave = [this] { onSave(); }}, this);
    bar_->setObjectName(u"reservationConfigDirtyBar"_s);
    bar_->hide();
    column->addWidget(bar_);

    // Clearing the filled mark makes showState accept the next loaded record. Without it the form
    // would keep the previous restaurant's values, because a filled form is not hydrated again.
    listenRestoScopeChange(scope_, this, [this](const std::optional<QString>&) { form_.clearFilled(); });
    // The edit right is read afresh in each sync and not stored, so a change of permissions needs
    // just another pass.
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { sync(); });
    scope_.listen(currentRestoInfoProvider, this, [this](const auto&) { syncLink(); });
    // This listener comes last because it fires at once, inside the constructor: showState already
    // uses stack_ and bar_, and buildCards uses body_.
    scope_.listen(
        reservationConfigControllerProvider, this,
        [this](const AsyncValue<ReservationConfig>& value) { showState(value); }, FireImmediately);
}

// Before the link card is built syncLink returns early, so the new base is just stored and shows
// up with the first sync.
void ReservationConfigPage::setPublicSiteBase(const QString& base) {
    siteBase_ = base;
    syncLink();
}

void ReservationConfigPage::openRoute(const QString& route) {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().push(route));
}

bool ReservationConfigPage::canEdit() const {
    return readPermissionOptimistic(scope_, PermissionCode::reservationManage);
}

// The order of the tests matters. Loading comes first, so a reload over a filled form leaves the
// cards and any unsaved edits on screen; the spinner is for a form that is still empty.
void ReservationConfigPage::showState(const AsyncValue<ReservationConfig>& value) {
    if (value.isLoading()) {
        if (!form_.isFilled()) {
            stack_->showLoading();
        }
        return;
    }
    // An error replaces the cards even when the form is filled, but the form itself is not
    // cleared. After a successful retry the hydrate below is skipped, and the edits made before
    // the failure come back with the bar.
    if (value.hasError()) {
        showRulesError(
            stack_, error_, configLoadFailure(value.error()),
            [scope = scope_] { scope.invalidate(reservationConfigControllerProvider); },
            u"reservationConfigError"_s);
        bar_->hide();
        return;
    }
    if (!value.hasValue()) {
        return;
    }
    // The cards are built once, at the first value; cards_ being null is the mark that this has
    // not happened yet.
    if (!cards_) {
        buildCards();
    }
    // A value that arrives while the form is filled does not overwrite it, which protects unsaved
    // edits. The save therefore hydrates the form itself.
    if (!form_.isFilled()) {
        form_.hydrate(value.value());
    }
    stack_->showContent();
    sync();
}

// Registers the input in two places: fields_, from which writeTexts refills it, and editable_,
// whose widgets sync enables or disables with the edit right. An input left out of them would miss
// both.
void ReservationConfigPage::bindText(ConfigText field, KitTextField* input) {
    fields_.insert(field, input);
    editable_ << input;
    input->onChanged([this, field](const QString& text) {
        form_.setText(field, text);
        sync();
    });
}

// Runs once on body_. sync uses the widget pointers without null checks, so every pointer it
// touches must be assigned by the builders called here, except rules_, which sync creates itself.
void ReservationConfigPage::buildCards() {
    auto* outer = new QVBoxLayout(body_);
    outer->setContentsMargins(0, 0, 0, 0);
    const RulesListArea area = rulesListArea(body_, {24, 24, 24, 24});
    area.scroll->setObjectName(u"reservationConfigScroll"_s);
    outer->addWidget(area.scroll);
    // The cast is unchecked: it relies on rulesListArea giving the scrolled widget a QHBoxLayout.
    // Another layout type there would compile and break fitMargins at run time.
    canvasRow_ = static_cast<QHBoxLayout*>(area.scroll->widget()->layout());
    cards_ = area.layout;
    cards_->setSpacing(space::s24);
    // The cards in their order (reservation_config_cards.cpp).
    buildLinkCard();
    buildActivationCard();
    buildCapacityCard();
    buildDurationsCard();
    buildPerSlotCard();
    buildInventoryCard();
    buildReservableTablesCard();
    buildValidationCard();
    buildHoldCard();
    buildCancellationCard();
    buildAutoDisableCard();
    buildSmsCard();
    buildNoShowCard();
    cards_->addSpacing(space::s8);
    cards_->addStretch(1);
    // The page may have been resized before the cards existed, so the margins are applied once
    // more now that there are layouts to set them on.
    fitMargins();
}

void ReservationConfigPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitMargins();
}

// Judges the phone case by the page's own width, not the window's. The null test covers resize
// events that arrive before buildCards; cardBodies_ is then simply empty.
void ReservationConfigPage::fitMargins() {
    // 24 around the cards and inside them; 16 on a phone, where a service window's row needs the room.
    const int margin = isMobile(width()) ? 16 : 24;
    if (canvasRow_) {
        canvasRow_->setContentsMargins(margin, margin, margin, margin);
    }
    for (QVBoxLayout* body : std::as_const(cardBodies_)) {
        body->setContentsMargins(margin, margin, margin, margin);
    }
}

// Replaces the whole editor, since the list of rules goes in through its constructor. The old one
// is hidden first because deleteLater keeps it alive until control returns to the event loop, and
// both would otherwise show in the slot. The callback stores the edited list in the form before
// sync reads the form's error.
void ReservationConfigPage::rebuildRulesEditor() {
    if (rules_) {
        rules_->hide();
        rules_->deleteLater();
    }
    rules_ = new ReservationDurationRulesEditor(
        form_.choices().durationRules,
        [this](const QList<ReservationDurationRule>& rules) {
            form_.choices().durationRules = rules;
            sync();
        },
        canEdit(), form_.durationRulesError(), body_);
    rulesSlot_->addWidget(rules_);
    rules_->show();
}

// Fields that already hold the form's text are skipped, so nothing is set again on an input that
// has not changed.
void ReservationConfigPage::writeTexts() {
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        if (it.value()->text() != form_.text(it.key())) {
            it.value()->setText(form_.text(it.key()));
        }
    }
}

// The one place where form state becomes widget state. Handlers change the form first and then
// call this; a value set straight on a widget would be replaced at the next pass.
void ReservationConfigPage::sync() {
    if (!cards_ || !form_.isFilled()) {
        return;
    }
    const bool edit = canEdit();
    // Texts and the rules editor are rewritten just when the form's generation moved, not on each
    // keystroke. For example, with shownGeneration_ at -1 and the form at 1, this branch runs and
    // stores 1; the next pass finds them equal and skips it. The first pass must enter here,
    // because rules_ is null until then and is used below.
    if (shownGeneration_ != form_.generation()) {
        shownGeneration_ = form_.generation();
        writeTexts();
        rebuildRulesEditor();
    }
    const ReservationConfigChoices& ch = form_.choices();
    for (QWidget* widget : std::as_const(editable_)) {
        widget->setEnabled(edit);
    }
    enabled_->setOn(ch.enabled);
    cutoff_->setText(displayCutoff(ch.sameDayCutoff));
    // Muted means that no time could be parsed, while the clear button follows the mere presence
    // of a value. A stored text that does not parse is thus muted and can still be cleared.
    cutoff_->setMuted(!parseTimeOfDay(ch.sameDayCutoff));
    cutoff_->setEnabled(edit);
    clearCutoff_->setVisible(ch.sameDayCutoff.has_value());
    clearCutoff_->setEnabled(edit);
    windows_->setWindows(ch.serviceWindows, edit);
    rules_->setCanEdit(edit);
    rules_->setError(form_.durationRulesError());
    maxCoversEnabled_->setOn(ch.maxCoversEnabled);
    maxCoversBox_->setVisible(ch.maxCoversEnabled);
    tableInventory_->setOn(ch.tableInventoryEnabled);
    autoAssign_->setOn(ch.autoAssignOnline);
    // Segment 0 stands for automatic confirmation and segment 1 for any other mode, so the
    // segments must be declared in that order.
    validation_->setSelected(ch.validationMode == ReservationValidationMode::autoConfirm ? 0 : 1);
    autoConfirmBox_->setVisible(ch.validationMode == ReservationValidationMode::autoConfirm);
    // Follows the stored record, not the edited choices, so switches on this page do not move the
    // notice before a save.
    depositNotice_->setVisible(form_.stored().depositEnabled);
    // The hold section gets a full snapshot on each pass. The no-show delay comes from the text
    // field's current value, so the section follows typing in another card.
    hold_->show({.holdEnabled = ch.holdEnabled,
                 .holdMode = ch.holdMode,
                 .vatRate = ch.holdVatRate,
                 .noShowDelay = form_.currentInt(ConfigText::noShowDelay),
                 .linkTtl = ch.holdLinkTtl,
                 .lateCancelCharged = ch.lateCancelChargeEnabled,
                 .lateCancelDelay = ch.lateCancelDelay,
                 .canEdit = edit,
                 .warning = form_.holdDelayWarning()});
    cancellationCard_->setVisible(ch.holdEnabled);
    lateCancel_->setOn(ch.lateCancelChargeEnabled);
    lateCancelDetails_->setVisible(ch.lateCancelChargeEnabled);
    lateCancelDelay_->setSelectedValue(ch.lateCancelDelay);
    // Rebuilt from the chosen delay and the amount as currently typed, so the preview changes
    // before anything is saved.
    clientSentence_->setText(lateCancelClientSentence(ch.lateCancelDelay, form_.currentHoldAmount()));
    perCoverLine_->setVisible(ch.holdMode != ReservationHoldMode::flat);
    autoDisable_->setOn(ch.autoDisableOrdering);
    autoDisableBox_->setVisible(ch.autoDisableOrdering);
    sms_->setOn(ch.smsEnabled);
    smsBox_->setVisible(ch.smsEnabled);
    bar_->setSaving(saving_);
    // saving_ keeps the bar up while the request runs, whatever the dirty state. Without the edit
    // right it stays hidden even over a dirty form.
    bar_->setVisible(edit && (saving_ || form_.isDirty()));
    syncLink();
}

// Computed from the providers on each call, so the shown link and the copied one come from the
// same source. While the restaurant's record is not loaded the name is passed as nullopt.
QString ReservationConfigPage::publicLink() const {
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    const AsyncValue<std::optional<RestoModel>> info = scope_.read(currentRestoInfoProvider);
    std::optional<QString> name;
    if (info.hasValue() && info.value()) {
        name = info.value()->nom;
    }
    return reservationPublicLink(siteBase_, restoId.value_or(QString()), name);
}

// Kept apart from sync because the link depends on the current restaurant and not on the form; it
// can be refreshed while the form is empty. Without a restaurant id the whole card is hidden.
void ReservationConfigPage::syncLink() {
    if (!linkCard_) {
        return;
    }
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    linkCard_->setVisible(restoId && !restoId->isEmpty());
    link_->setLink(publicLink());
}

void ReservationConfigPage::copyLink() {
    scope_.read(osServicesProvider)->setClipboardText(publicLink());
    Toast::success(this, u"Lien copié"_s, u"Le lien de réservation est dans le presse-papiers."_s);
}

void ReservationConfigPage::pickCutoff() {
    if (!canEdit()) {
        return;
    }
    // With no cutoff set, or one that does not parse, the picker opens at 11:00.
    const QTime initial = parseTimeOfDay(form_.choices().sameDayCutoff).value_or(QTime(11, 0));
    launch(this, [this, initial]() -> QCoro::Task<> {
        // The page can be destroyed while the dialog is open. alive is tested after the await,
        // before form_ is touched; a dismissed dialog yields no time and leaves the cutoff as it
        // was.
        QPointer<ReservationConfigPage> alive(this);
        auto picking = showTimePickerDialog(this, initial);
        const std::optional<QTime> picked = co_await picking;
        if (!picked || !alive) {
            co_return;
        }
        // The form holds the cutoff with seconds: a picked 9:05 becomes "09:05:00".
        form_.choices().sameDayCutoff = picked->toString(u"HH:mm"_s) + u":00"_s;
        sync();
    });
}

// Refused during a save, because the running request was built from the values that a cancel would
// throw away.
void ReservationConfigPage::onCancel() {
    if (saving_) {
        return;
    }
    form_.cancel();
    sync();
}

// Local checks come before the diff, so an invalid form is explained by a toast. A valid form with
// no changed keys ends silently, without a request.
void ReservationConfigPage::onSave() {
    if (saving_ || !form_.isFilled()) {
        return;
    }
    if (const std::optional<ReservationConfigForm::Refusal> refusal = form_.saveRefusal()) {
        Toast::error(this, refusal->title, refusal->message);
        return;
    }
    Json changes = form_.buildDiff();
    if (changes.size() == 0) {
        return;
    }
    launch(this, [this, changes = std::move(changes)]() mutable { return save(std::move(changes)); });
}

// saving_ is raised before the await, so a second click on save or cancel returns at once.
QCoro::Task<> ReservationConfigPage::save(Json changes) {
    QPointer<ReservationConfigPage> alive(this);
    const Scope scope = scope_;
    saving_ = true;
    sync();
    auto saving = attemptAction(
        this, scope.notifier(reservationConfigControllerProvider).savePartial(std::move(changes)),
        {.describe = [](const AppException& e) { return reservationConfigErrorMessage(e); },
         .faultLine = u"save reservation config"_s});
    // Past this point the page may be gone; no member may be touched before alive is tested. The
    // scope was copied beforehand for use after the await.
    const bool saved = co_await saving;
    if (!alive) {
        co_return;
    }
    if (saved) {
        // Refills the form from the controller's state after the save. showState would not do it,
        // since the form is still filled.
        const AsyncValue<ReservationConfig> config = scope.read(reservationConfigControllerProvider);
        if (config.hasValue()) {
            form_.hydrate(config.value());
        }
        saving_ = false;
        sync();
        Toast::success(this, u"Enregistré"_s, u"La configuration des réservations a été mise à jour."_s);
    }
    // After a failure this is the reset that lets the user try again, with the typed values still
    // in the form.
    if (alive) {
        saving_ = false;
        sync();
    }
}

}  // namespace tavik::reservations
