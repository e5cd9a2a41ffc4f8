/*
 * Shows one terminal, found by its id, and lets the user edit it, switch its account on or off and
 * change its password. The constructor listens to the terminal's provider and hands each value to
 * the stack, along with seed, which builds the form, and refreshFromDevice, which updates what is
 * not typed in. The three actions run as coroutines that share busy_, so that one request is sent
 * at a time, and rely on loaded_, the record last received. Saving and switching the account end
 * by invalidating the providers, which brings the new record back through the same listener.
 */
#include "features/staff/etablissement/pages/details_device_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/api/validation_errors.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/permission_code.h"
#include "core/utils/date_format.h"
#include "core/utils/validators.h"
#include "features/staff/etablissement/data/employes_terminaux_api.h"
#include "features/staff/etablissement/sheets/device_dialogs.h"
#include "features/staff/etablissement/state/employes_terminaux_providers.h"
#include "features/staff/etablissement/utils/async_shown.h"
#include "features/staff/etablissement/utils/device_presence.h"
#include "features/staff/etablissement/widgets/account_activation_prompt.h"
#include "features/staff/etablissement/widgets/device_printer_block.h"
#include "features/staff/etablissement/widgets/employes_terminaux_tiles.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "features/staff/etablissement/widgets/etablissement_detail_stack.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/once_per_double_click.h"
#include "shared/components/spinner.h"
#include "shared/components/switch_tile.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/forms/field_errors.h"
#include "shared/widgets/gated_page.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// The terminals' list and its counts, still held by the page under this one, read the saved
// terminal too.
void invalidateDevicesList(const Scope& scope) {
    scope.invalidate(etablissementDevicesProvider);
    scope.invalidate(etablissementDevicesStatsProvider);
}

// The formatter takes text, so the moment is written as ISO 8601 first. No moment gives an empty
// string.
QString deviceDateText(const std::optional<QDateTime>& moment) {
    return moment ? formatFRDateHourMin(moment->toString(Qt::ISODateWithMs)) : QString();
}

// The block becomes the parent of `content`, which may therefore be created without one. An empty
// caption adds no label, for content that carries its own.
QWidget* deviceBlock(const QString& caption, QWidget* content, QWidget* parent) {
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    if (!caption.isEmpty()) {
        column->addWidget(etablissementCaption(caption, block));
    }
    content->setParent(block);
    column->addWidget(content);
    return block;
}

QPushButton* deviceActionButton(const QString& text, bool danger, QWidget* parent,
                                const QString& objectName) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    (danger ? TavikButtonStyles::danger(parent) : TavikButtonStyles::standard())
        .applyTo(button, ButtonKind::filled);
    return button;
}

}  // namespace

DetailsDevicePage::DetailsDevicePage(Scope scope, QString id, QWidget* parent)
    : QWidget(parent), scope_(scope), id_(std::move(id)) {
    setObjectName(u"detailsDevicePage"_s);
    // The page's one sheet: its cards, the access channels' box and the presence dot.
    setStyleSheet(etablissementCardRules(colors(this)) + channelChecksRules(colors(this)) +
                  statBadgeRules(colors(this)));
    setProperty("id", id_);
    auto* column = etablissementPageColumn(this);
    auto* header = new QWidget(this);
    header->setFixedHeight(60);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, space::s16, 0);
    headerRow->addWidget(etablissementLabel(u"Détails terminal"_s, textStyles(this).titleLarge.weight(600),
                                            header, u"pageTitle"_s));
    followEtablissementHeader(header, headerRow);
    column->addWidget(header);
    column->addWidget(new KitDivider(this, &AppColors::border));

    // The callback invalidates only the provider of this id, which makes the terminal load again.
    stack_ = new EtablissementDetailStack(
        u"Impossible de charger le terminal."_s, [this] { scope_.invalidate(deviceDetailProvider(id_)); }, 40,
        3.0, this);
    column->addWidget(stack_, 1);

    // This must stay after the creation of stack_: FireImmediately runs the callback during the
    // constructor, and the callback uses stack_ at once.
    scope_.listen(
        deviceDetailProvider(id_), this,
        [this](const AsyncValue<DeviceModel>& value) {
            stack_->showRecord(
                value, loaded_, [this](const DeviceModel& device) { return seed(device); },
                [this](const DeviceModel& device) { refreshFromDevice(device); });
        },
        FireImmediately);
}

DetailsDevicePage::~DetailsDevicePage() = default;

// Editable fields take their values from the record here and not in refreshFromDevice, so a
// refresh alone does not overwrite what the user has typed. The title, code line, presence and
// dates are created empty and wait for refreshFromDevice to fill them.
QWidget* DetailsDevicePage::seed(const DeviceModel& device) {
    auto* scroll = verticalScrollArea(stack_);
    content_ = new QWidget(scroll);
    content_->setObjectName(u"deviceContent"_s);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s16);

    auto* identity = new EtablissementCard(QString(), content_);
    auto* identityRow = new QHBoxLayout;
    auto* icon = new QLabel(identity);
    icon->setPixmap(kitIconPixmap(KitIcon::tablet, 36, colors(this).primary));
    identityRow->addWidget(icon, 0, Qt::AlignTop);
    auto* identityTexts = new QVBoxLayout;
    deviceName_ =
        etablissementLabel(QString(), textStyles(this).titleMedium.weight(700), identity, u"deviceTitle"_s);
    // Limits the title to two lines of its font plus 4 pixels: a line spacing of 20 gives a
    // maximum of 44.
    deviceName_->setMaximumHeight(deviceName_->fontMetrics().lineSpacing() * 2 + 4);
    deviceCode_ =
        etablissementLabel(QString(), textStyles(this).bodySmall.withColor(colors(this).textSecondary),
                           identity, u"deviceCodeLine"_s);
    identityTexts->addWidget(deviceName_);
    identityTexts->addWidget(deviceCode_);
    identityRow->addLayout(identityTexts, 1);
    identity->body()->addLayout(identityRow);
    column->addWidget(identity);

    auto* panel = new EtablissementCard(u"INFORMATIONS GÉNÉRALES"_s, content_);
    auto* grid = new ResponsiveColumns(panel);
    panel->body()->addWidget(grid);

    name_ = new KitTextField(
        {.label = u"NOM"_s, .objectName = u"deviceNameField"_s, .placeholder = u"Comptoir bar"_s});
    name_->setText(device.name);
    // Typing removes the name's own error and keeps those of the printer fields. The map is copied
    // because setFieldErrors replaces the whole set.
    name_->onChanged([this](const QString&) {
        if (fieldErrors_.contains(u"nom"_s)) {
            auto errors = fieldErrors_;
            errors.remove(u"nom"_s);
            setFieldErrors(errors);
        }
    });
    auto* code = new KitTextField({.label = u"CODE (Identifiant de connexion)"_s,
                                   .objectName = u"deviceCodeField"_s,
                                   .placeholder = u"TERMINAL1"_s});
    code->setText(device.code);
    // The code is shown for reference only: save() does not put it in the update.
    code->lineEdit()->setReadOnly(true);
    auto* lock = new QLabel(code);
    lock->setPixmap(kitIconPixmap(KitIcon::lockOutline, 18, colors(this).textSecondary));
    code->addTrailing(lock);
    channels_ = new ChannelChecks(u"CANAUX D'ACCÈS"_s);
    channels_->setCodes(device.allowedChannels);

    presenceHost_ = new QWidget;
    presenceLayout_ = new QVBoxLayout(presenceHost_);
    presenceLayout_->setContentsMargins(0, 0, 0, 0);
    // deviceBlock becomes the parent of presenceHost_. refreshFromDevice relies on this when it
    // hides the host's parent, so that the caption goes with the content.
    auto* presenceBlock = deviceBlock(u"ÉTAT DE CONNEXION"_s, presenceHost_, panel);

    caisse_ =
        new SwitchTile(u"Cet appareil tient sa propre session caisse"_s,
                       u"Ouverture avec fond initial, mouvements (apport / sortie / dépôt coffre), fermeture "
                       u"avec décompte et écart, génération d'un Ticket Z."_s);
    caisse_->setOn(device.hasCaisse);
    // Whether the terminal can become the main register depends on this switch as it stands on
    // screen, before any save, so each toggle recomputes the notes and the state of the other
    // switch.
    caisse_->onToggled([this](bool) { refreshMainRegisterNotes(); });

    auto* printerCell = new QWidget;
    auto* printerColumn = new QVBoxLayout(printerCell);
    printerColumn->setContentsMargins(0, 0, 0, 0);
    printer_ = new SwitchTile(u"Imprimante thermique"_s,
                              u"Cet appareil a une imprimante thermique branchée."_s, printerCell);
    printer_->setOn(device.hasReceiptPrinter);
    printerColumn->addWidget(printer_);
    // The block is built even when there is no printer, then hidden, so that turning the printer
    // on only has to show it. Turning the printer off hides the block without clearing it, and
    // save() therefore checks the printer switch before using what the block holds.
    printerBlock_ = new DevicePrinterBlock(scope_, DevicePrinterForm::fromDevice(device), printerCell);
    printerBlock_->drawerSwitch()->setOn(device.hasCashDrawer);
    printerBlock_->setVisible(device.hasReceiptPrinter);
    printerColumn->addWidget(printerBlock_);
    printer_->onToggled([this](bool on) { printerBlock_->setVisible(on); });

    auto* mainCell = new QWidget;
    auto* mainColumn = new QVBoxLayout(mainCell);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainRegister_ =
        new SwitchTile(u"Caisse principale de l'établissement"_s,
                       u"Ce poste recevra désormais tous les paiements Stripe, virements de clients pro, "
                       u"et cartes bancaires encaissées depuis les téléphones des serveurs. Ces ventes "
                       u"entreront dans son Ticket Z de fin de service."_s,
                       mainCell);
    mainRegister_->setOn(device.isMainCashRegister);
    mainColumn->addWidget(mainRegister_);
    const AppTextStyle note = textStyles(this).bodySmall.withColor(colors(this).warning);
    // Both notes are created here, and refreshMainRegisterNotes decides which of them is visible.
    mainRegisterNeedsTill_ = etablissementLabel(
        u"Pour pouvoir être désigné caisse principale, ce poste doit d'abord avoir l'option « Ce poste tient "
        u"sa "
        u"propre session caisse » activée plus haut."_s,
        note, mainCell, u"mainRegisterNeedsTill"_s);
    mainRegisterNeedsActive_ = etablissementLabel(
        u"Pour pouvoir être désigné caisse principale, ce poste doit être actif. Réactivez-le d'abord."_s,
        note, mainCell, u"mainRegisterNeedsActive"_s);
    mainColumn->addWidget(mainRegisterNeedsTill_);
    mainColumn->addWidget(mainRegisterNeedsActive_);

    const QList<QWidget*> cells{
        deviceBlock(QString(), name_, panel),     deviceBlock(QString(), code, panel),
        deviceBlock(QString(), channels_, panel), presenceBlock,
        deviceBlock(QString(), caisse_, panel),   deviceBlock(QString(), printerCell, panel),
        deviceBlock(QString(), mainCell, panel)};
    for (QWidget* cell : cells) {
        grid->addCell(cell);
    }
    column->addWidget(panel);

    auto* actions = new QWidget(content_);
    auto* actionsRow = new QHBoxLayout(actions);
    actionsRow->setContentsMargins(0, 0, 0, 0);
    actionsRow->addStretch();
    // All three buttons exist from the start and refreshFromDevice chooses among them: an active
    // terminal shows deactivate and save, an inactive one shows only reactivate.
    deactivate_ = deviceActionButton(u"Désactiver le terminal"_s, true, actions, u"deactivateDevice"_s);
    save_ = deviceActionButton(u"Enregistrer"_s, false, actions, u"saveDevice"_s);
    actOncePerDoubleClick(save_);
    reactivate_ = deviceActionButton(u"Réactiver le compte"_s, true, actions, u"reactivateDevice"_s);
    actionsRow->addWidget(deactivate_);
    actionsRow->addWidget(save_);
    actionsRow->addWidget(reactivate_);
    connect(deactivate_, &QPushButton::clicked, this, [this] { deactivate(); });
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(reactivate_, &QPushButton::clicked, this, [this] { reactivate(); });
    // The guard wraps the whole row, so the three buttons share one permission.
    column->addWidget(new PermissionGuard(scope_, PermissionCode::devicesManage, actions, nullptr, content_));

    auto* resetRow = new ChevronRow(u"RÉINITIALISER MOT DE PASSE"_s, content_);
    resetRow->setObjectName(u"resetDeviceSecret"_s);
    connect(resetRow, &QPushButton::clicked, this, [this] { resetPassword(); });
    // The password row has the same permission but a guard of its own, and refreshFromDevice does
    // not hide it for an inactive terminal.
    column->addWidget(
        new PermissionGuard(scope_, PermissionCode::devicesManage, resetRow, nullptr, content_));

    createdAt_ =
        etablissementLabel(QString(), textStyles(this).bodySmall.withColor(colors(this).textSecondary),
                           content_, u"deviceCreatedAt"_s);
    updatedAt_ =
        etablissementLabel(QString(), textStyles(this).bodySmall.withColor(colors(this).textSecondary),
                           content_, u"deviceUpdatedAt"_s);
    createdAt_->setAlignment(Qt::AlignCenter);
    updatedAt_->setAlignment(Qt::AlignCenter);
    column->addWidget(createdAt_);
    column->addWidget(updatedAt_);
    column->addStretch();
    scroll->setWidget(content_);
    return scroll;
}

// Updates the parts that follow the record and leaves the name, the channels, and the till and
// printer switches alone. It uses the widgets made by seed, so seed must have run before.
void DetailsDevicePage::refreshFromDevice(const DeviceModel& device) {
    deviceName_->setText(device.name);
    deviceCode_->setText(u"Code terminal (Identifiant) : "_s + device.code);
    // takeAt only detaches an item from the layout. The widget and the item must both be deleted,
    // or the old presence line would stay on screen beside the new one.
    while (QLayoutItem* item = presenceLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* presence =
        new DevicePresenceLigne(device.lastSeenAt, scope_.read(clockProvider)->now(), presenceHost_);
    presenceLayout_->addWidget(presence);
    // The explanation takes its state from the line just built, so the two cannot disagree about
    // the moment they were computed for.
    presenceLayout_->addWidget(
        etablissementLabel(explicationPresence(presence->presence().etat),
                           textStyles(this).bodySmall.withColor(colors(this).textSecondary), presenceHost_,
                           u"presenceExplanation"_s));
    // The parent is the captioned block made in seed; hiding only the host would leave the caption
    // "ÉTAT DE CONNEXION" alone on the page.
    presenceHost_->parentWidget()->setVisible(device.isActive);
    deactivate_->setVisible(device.isActive);
    save_->setVisible(device.isActive);
    reactivate_->setVisible(!device.isActive);
    createdAt_->setText(u"Date de création : "_s + deviceDateText(device.createdAt));
    updatedAt_->setText(u"Dernière modification : "_s + deviceDateText(device.updatedAt));
    refreshMainRegisterNotes();
}

// Mixes two sources: the till switch as shown, possibly unsaved, and the main register and active
// flags of the saved record.
void DetailsDevicePage::refreshMainRegisterNotes() {
    if (!mainRegister_ || !loaded_) {
        return;
    }
    // The role moves by designating another terminal: on the current main register the switch
    // stays on and cannot be turned off.
    if (loaded_->isMainCashRegister) {
        mainRegister_->setOn(true);
    }
    // With the till off, the switch is disabled and the first note explains why. Disabling does
    // not turn it off, so both "main register on" and "till off" can hold at once, a case that
    // save() refuses. An inactive account only shows its note and does not disable the switch.
    mainRegister_->toggle()->setEnabled(caisse_->isOn() && !loaded_->isMainCashRegister);
    mainRegisterNeedsTill_->setVisible(!caisse_->isOn());
    mainRegisterNeedsActive_->setVisible(!loaded_->isActive);
}

// Replaces all the errors of the form. A key missing from the map clears its field, so callers
// pass the complete set, and an empty map clears everything.
void DetailsDevicePage::setFieldErrors(QMap<QString, QString> errors) {
    fieldErrors_ = std::move(errors);
    showFieldErrors({{u"nom"_s, name_}}, fieldErrors_);
    const auto error = [this](const QString& key) {
        return fieldErrors_.contains(key) ? std::optional(fieldErrors_.value(key)) : std::nullopt;
    };
    printerBlock_->setErrors(error(u"printerIp"_s), error(u"printerPort"_s));
}

// Shared by the three actions. `method` only completes the fault line: "_onSave" gives
// "DetailsDevicePage._onSave".
void DetailsDevicePage::toastForError(const std::exception_ptr& error, const QString& method) {
    showFailure(this, error,
                {.network = u"Connexion impossible. Vérifiez votre réseau et réessayez."_s,
                 .conflict = u"Impossible de mettre ce terminal comme caisse principale."_s,
                 .validation = u"Veuillez vérifier la validité du mot de passe."_s,
                 .other = unexpectedFailureMessage(),
                 .faultLine = u"Unhandled exception in DetailsDevicePage."_s + method});
}

// Checks the form locally, sends the update, then designates the main register if that was asked.
// A failed local check returns before busy_ is set, so the user can correct the form and save
// again.
void DetailsDevicePage::save() {
    if (busy_ || !loaded_) {
        return;
    }
    // Reached when the user turns the main register on and then the till off, or turns the till
    // off on the current main register, whose switch is held on.
    if (mainRegister_->isOn() && !caisse_->isOn()) {
        Toast::warning(this, u"Impossible"_s,
                       u"Un terminal ne peut pas être la caisse principale s'il n'a pas de caisse."_s);
        return;
    }
    QMap<QString, QString> errors;
    const FieldValidator nameCheck =
        Validators::chaine({Validators::requis(u"Nom"_s), Validators::longueur(u"Nom"_s, 1, 255)});
    if (const auto message = nameCheck(name_->text())) {
        errors.insert(u"nom"_s, *message);
    }
    const DevicePrinterForm printerForm = printerBlock_->form();
    // The address and port matter only for a network printer that is switched on. Without this
    // condition, a bad address in the hidden block would stop the save with an error the user
    // cannot see.
    if (printer_->isOn() && printerForm.mode == PrinterConnectionMode::network) {
        if (const auto message = validatePrinterIp(printerForm.ip)) {
            errors.insert(u"printerIp"_s, *message);
        }
        if (const auto message = validatePrinterPort(printerForm.port)) {
            errors.insert(u"printerPort"_s, *message);
        }
    }
    // Also called when nothing is wrong, to remove the errors of the previous attempt.
    setFieldErrors(errors);
    if (!errors.isEmpty()) {
        return;
    }
    DeviceUpdate update;
    update.allowedChannels = channels_->codes();
    update.hasCaisse = caisse_->isOn();
    update.hasReceiptPrinter = printer_->isOn();
    // The drawer switch sits in the printer block and keeps its position when that is hidden. With
    // the printer off and the drawer still on, false is sent.
    update.hasCashDrawer = printer_->isOn() && printerBlock_->drawerSwitch()->isOn();
    update.isActive = true;
    update.name = name_->text();
    update.printerConfig = printerConfigToSave(printerForm, *loaded_, printer_->isOn());
    // Only a change is sent: a terminal that is already the main register is not designated again.
    const bool designate = mainRegister_->isOn() && !loaded_->isMainCashRegister;
    // Set before the coroutine is launched, so a second click stops at the guard at the top. The
    // update and `designate` are captured by value, so switches moved during the request do not
    // alter it.
    busy_ = true;
    launch(this, [this, update, designate]() -> QCoro::Task<> {
        // The page can be destroyed while a request is pending. After each co_await, the pointer
        // must be checked before any member is touched.
        QPointer<DetailsDevicePage> alive(this);
        const std::shared_ptr<EmployesTerminauxApi> api = scope_.read(employesTerminauxApiProvider);
        std::exception_ptr failure;
        try {
            auto saving = api->updateDevice(id_, update);
            co_await saving;
            // The update goes first so that a till switched on in this same save is already
            // recorded when the designation is requested.
            if (alive && designate) {
                try {
                    auto designating = api->setMainCashRegister(id_);
                    // Only an AppException is absorbed here. Another standard exception reaches
                    // the outer handler and is reported as a failure of the whole save.
                    co_await designating;
                } catch (const AppException&) {
                    // Whatever the server answered, the update itself went through: say that the
                    // designation failed, then that the rest was saved.
                    if (alive) {
                        Toast::error(this, u"Erreur"_s,
                                     u"Impossible de mettre ce terminal comme caisse principale."_s);
                    }
                }
            }
        } catch (const std::exception&) {
            // The exception is kept rather than handled on the spot, so that the check on the page
            // and the release of busy_ are written once for success and failure.
            failure = std::current_exception();
        }
        if (!alive) {
            co_return;
        }
        busy_ = false;
        if (failure) {
            // Thrown again only to find its type. For a validation failure, the server's "name" is
            // mapped to the form's "nom" and the message appears under the field.
            try {
                std::rethrow_exception(failure);
            } catch (const ValidationException& e) {
                const QMap<QString, QString> mapped = mapValidationErrors(e, {{u"name"_s, u"nom"_s}});
                // An empty map would clear the errors already shown, so it is not applied.
                if (!mapped.isEmpty()) {
                    setFieldErrors(mapped);
                }
            } catch (const std::exception&) {
                // Other failures have no field to show; the toast below tells them.
            }
            toastForError(failure, u"_onSave"_s);
            co_return;
        }
        // Also reached when only the designation failed: the user then sees the error first and
        // this message after it.
        Toast::success(this, u"Enregistré"_s, u"Modification(s) enregistrée(s) avec succès"_s);
        // The detail makes this page reload its record, and the list and counts follow for the
        // page underneath.
        scope_.invalidate(deviceDetailProvider(id_));
        invalidateDevicesList(scope_);
    });
}

// Asks for confirmation, then sends the saved record again with only the active flag changed. It
// dereferences loaded_ without a test, so callers must check it first, as deactivate() and
// reactivate() do.
QCoro::Task<> DetailsDevicePage::setActive(bool active) {
    QPointer<DetailsDevicePage> alive(this);
    // Copied before the dialog opens, because loaded_ may be replaced while the user decides.
    const DeviceModel device = *loaded_;
    auto asking = askAccountActivation(this, active,
                                       u"Le compte ne sera plus accessible, mais ses informations "
                                       u"et son activité resteront consultables."_s);
    const std::optional<bool> confirmed = co_await asking;
    // A dialog closed without an answer counts as a refusal, like false. busy_ is tested again
    // because another action may have started while the dialog was open.
    if (confirmed != true || !alive || busy_) {
        co_return;
    }
    busy_ = true;
    DeviceUpdate update;
    // These values come from the record and not from the form, so a name typed but not saved is
    // not sent along with the change of state.
    update.allowedChannels = device.allowedChannels;
    update.isActive = active;
    update.hasCaisse = device.hasCaisse;
    update.hasReceiptPrinter = device.hasReceiptPrinter;
    update.hasCashDrawer = device.hasCashDrawer;
    update.name = device.name;
    update.printerConfig = device.printerConfig;
    std::exception_ptr failure;
    try {
        auto sending = scope_.read(employesTerminauxApiProvider)->updateDevice(id_, update);
        co_await sending;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!alive) {
        co_return;
    }
    // Released before the result is examined, so that a failure also leaves the page usable.
    busy_ = false;
    if (failure) {
        toastForError(failure, active ? u"_onReactivate"_s : u"_onDeactivate"_s);
        co_return;
    }
    Toast::success(this, u"Enregistré"_s, active ? u"Compte réactivé"_s : u"Compte désactivé"_s);
    scope_.invalidate(deviceDetailProvider(id_));
    invalidateDevicesList(scope_);
}

void DetailsDevicePage::deactivate() {
    if (busy_ || !loaded_) {
        return;
    }
    // Tests the saved record and not the switch: turning the switch on without saving does not
    // prevent the deactivation.
    if (loaded_->isMainCashRegister) {
        Toast::warning(
            this, u"Impossible"_s,
            u"Ce terminal est désigné comme caisse principale, veuillez désigner une autre caisse principale "
            u"avant de désactiver ce compte terminal."_s);
        return;
    }
    launch(this, [this]() -> QCoro::Task<> { co_await setActive(false); });
}

void DetailsDevicePage::reactivate() {
    if (busy_ || !loaded_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> { co_await setActive(true); });
}

void DetailsDevicePage::resetPassword() {
    if (busy_ || !loaded_) {
        return;
    }
    // Copied now so that the dialog keeps naming the terminal the user clicked on, even if the
    // record is refreshed meanwhile.
    const QString code = loaded_->code;
    const QString name = loaded_->name;
    launch(this, [this, code, name]() -> QCoro::Task<> {
        QPointer<DetailsDevicePage> alive(this);
        auto asking = showResetDevicePasswordSheet(this, code, name);
        std::optional<QString> secret = co_await asking;
        // No value and an empty text both end here without a request. The page and busy_ are
        // checked again since time has passed in the dialog.
        if (!secret || secret->isEmpty() || !alive || busy_) {
            co_return;
        }
        busy_ = true;
        std::exception_ptr failure;
        try {
            auto sending = scope_.read(employesTerminauxApiProvider)->resetDeviceSecret(id_, *secret);
            // Cleared as soon as the request is created, so that this variable does not hold the
            // password while the answer is awaited.
            secret.reset();
            co_await sending;
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        if (!alive) {
            co_return;
        }
        busy_ = false;
        if (failure) {
            toastForError(failure, u"_onResetPassword"_s);
            co_return;
        }
        // Unlike the other two actions, this one invalidates no provider: the password is not
        // among the values the page displays.
        Toast::success(this, u"Enregistré"_s, u"Mot de passe changé"_s);
    });
}

}  // namespace tavik::etablissement
