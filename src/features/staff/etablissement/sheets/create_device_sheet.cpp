/*
 * Builds the form that registers a terminal, checks it and submits it. The texts live in form_,
 * while the switches, channels and paper width are written to the form notifier; render brings the
 * switches, the printer box and the submitting state back from it. Both a text edit and a state
 * change end in validateAll. onPrimary submits once its checks pass, then closes the modal with
 * the created terminal, or shows a toast and leaves the sheet open.
 */
#include "features/staff/etablissement/sheets/create_device_sheet.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/state/current_context_providers.h"
#include "core/utils/validators.h"
#include "features/staff/etablissement/state/create_device_form_notifier.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "platform/async/launch.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/switch_tile.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/forms/kit_form.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

const FieldValidator& deviceNameValidator() {
    // Static, so the chain is built at the first call and shared by later ones.
    static const FieldValidator check =
        Validators::chaine({Validators::requis(u"Nom"_s), Validators::longueur(u"Nom"_s, 1, 255)});
    return check;
}

std::optional<QString> printerNameMessage(const QString& text) {
    // Spaces alone count as empty, but the text itself isn't altered: a name with spaces around it
    // passes as typed.
    if (text.trimmed().isEmpty()) {
        return u"Nom de l'imprimante requis"_s;
    }
    return std::nullopt;
}

// The terminal's text fields, by their request keys; the printer's name only while a printer is
// declared.
const QString kNameKey = u"name"_s;
const QString kSecretKey = u"plain_text_secret"_s;
const QString kPrinterNameKey = u"printer_name"_s;

// The printer's name is described here in every case; validateAll decides whether it takes part in
// the check.
QList<FieldSpec<>> deviceFields() {
    return {
        {.key = kNameKey,
         .caption = u"NOM"_s,
         .check = deviceNameValidator(),
         .input = {.hint = u"Ex: Tablette bar principal"_s}},
        {.key = kSecretKey,
         .caption = u"MOT DE PASSE PARTAGÉ"_s,
         .check = Validators::secretTerminal(),
         .input = {.hint = u"Ne mettez pas un mdp personnel"_s}},
        {.key = kPrinterNameKey,
         .caption = u"NOM IMPRIMANTE"_s,
         .check = printerNameMessage,
         .input = {.hint = u"Ex: TM-T20III"_s}},
    };
}

struct DeviceCreationFailure {
    QString title;
    QString description;
};

// Picks the toast from the kind of error alone. A conflict gets the same sentence that onPrimary
// shows when no channel is ticked, and kinds without a case fall through to the general message
// after the switch.
DeviceCreationFailure deviceCreationFailure(const AppException& e) {
    switch (e.kind()) {
        case AppErrorKind::validation:
            return {u"Impossible"_s, u"Vérifiez les informations saisies."_s};
        case AppErrorKind::conflict:
            return {u"Impossible"_s, u"Sélectionnez au moins un canal d'accès."_s};
        case AppErrorKind::forbidden:
            return {u"Permission refusée"_s, u"Vous n'avez pas la permission de gérer les terminaux."_s};
        case AppErrorKind::network:
            return {u"Réseau indisponible"_s, u"Réseau indisponible, vérifiez votre connexion."_s};
        default:
            break;
    }
    return {u"Erreur"_s, unexpectedFailureMessage()};
}

}  // namespace

CreateDeviceSheet::CreateDeviceSheet(Scope scope, QWidget* parent)
    : EtablissementSheet(
          scope, u"Créer un terminal"_s,
          u"Enregistrer un nouvel appareil, permet l'enregistrement d'une caisse, et l'utilisation "
          u"partagé d'un terminal."_s,
          u"Créer"_s, 1400, {}, parent) {
    setObjectName(u"createDeviceSheet"_s);
    auto* grid = new ResponsiveColumns(this);
    body()->addWidget(grid);

    // The form gets all three descriptions at once, while make creates each field where the layout
    // needs it: two here, the printer's name further down inside printerBox_.
    form_ = new KitForm(deviceFields(), this);
    KitTextField* name = form_->make(kNameKey, nullptr, {.objectName = u"deviceName"_s});
    // The eye stands at the end of the edit, inside it: beside it, it left the hint no room on a phone.
    secret_ = form_->make(kSecretKey, nullptr, {.objectName = u"deviceSecret"_s, .maskable = true});
    secret_->onToggleMask([this] { secret_->setMasked(!secret_->isMasked()); });
    // The eye is found through the name of its action among the edit's tool buttons, so other
    // buttons there keep their name and focus policy.
    for (QToolButton* eye : secret_->lineEdit()->findChildren<QToolButton*>()) {
        if (eye->defaultAction() && eye->defaultAction()->objectName() == u"deviceSecretEye"_s) {
            eye->setObjectName(u"showSecret"_s);
            // The keyboard goes from the password to the channels.
            eye->setFocusPolicy(Qt::NoFocus);
        }
    }

    channels_ = new ChannelChecks(u"CANAUX D'ACCÈS"_s);
    caisse_ =
        new SwitchTile(u"Cet appareil tient sa propre session caisse"_s,
                       u"Ouverture avec fond initial, mouvements (apport / sortie / dépôt coffre), fermeture "
                       u"avec décompte et écart, génération d'un Ticket Z."_s);
    printer_ =
        new SwitchTile(u"Imprimante thermique"_s, u"Cet appareil a une imprimante thermique branchée."_s);

    auto* printerCell = new QWidget;
    auto* printerColumn = new QVBoxLayout(printerCell);
    printerColumn->setContentsMargins(0, 0, 0, 0);
    printerColumn->addWidget(printer_);
    // Everything that depends on the printer sits in this one box, so render shows or hides it
    // with a single call.
    printerBox_ = new QWidget(printerCell);
    auto* box = new QVBoxLayout(printerBox_);
    box->setContentsMargins(0, space::s4, 0, 0);
    box->addWidget(etablissementCaption(u"CONFIGURATION IMPRIMANTE"_s, printerBox_));
    box->addWidget(
        etablissementLabel(u"Tavik pilote directement les imprimantes thermiques branchées en USB filaire à "
                           u"votre PC sous Windows 10/11. "
                           u"L'application intègre le pilote d'impression — aucun logiciel additionnel à "
                           u"installer.\n\nPour la prise en "
                           u"charge des imprimantes réseau (Wi-Fi / Ethernet) et des tablettes iPad / "
                           u"Android, contactez-nous (prochaine "
                           u"version)."_s,
                           textStyles(this).bodySmall.withColor(colors(this).textSecondary), printerBox_));
    box->addWidget(form_->make(kPrinterNameKey, printerBox_, {.objectName = u"devicePrinterName"_s}));
    box->addWidget(etablissementLabel(u"Exactement celui écrit dans les paramètres Windows."_s,
                                      textStyles(this).bodySmall.withColor(colors(this).textSecondary),
                                      printerBox_));
    box->addWidget(etablissementCaption(u"LARGEUR PAPIER"_s, printerBox_));
    paperWidth_ = new KitDropDown(printerBox_);
    paperWidth_->setObjectName(u"devicePaperWidth"_s);
    paperWidth_->setPlaceholderText(u"Sélectionnez..."_s);
    // The item's data is the width as a number; the index handler below reads it back, so a new
    // width needs only a new item.
    paperWidth_->addItem(u"80 mm"_s, 80.0);
    paperWidth_->addItem(u"58 mm"_s, 58.0);
    // Nothing is chosen in advance: index -1 leaves the placeholder visible and means no width.
    // The notifier isn't told, since the handler is connected later.
    paperWidth_->setCurrentIndex(-1);
    box->addWidget(paperWidth_);
    drawer_ = new SwitchTile(u"Tiroir-caisse"_s, u"Un tiroir-caisse électrique est branché à l'imprimante."_s,
                             printerBox_);
    box->addWidget(drawer_);
    printerColumn->addWidget(printerBox_);

    // The order of this list is the order in which the cells are added to the responsive grid.
    const QList<QWidget*> cells{name, secret_, channels_, caisse_, printerCell};
    for (QWidget* cell : cells) {
        grid->addCell(cell);
    }

    auto* notice = new QHBoxLayout;
    auto* info = new QLabel(this);
    info->setPixmap(kitIconPixmap(KitIcon::infoCircle, 18, colors(this).info));
    notice->addWidget(info, 0, Qt::AlignTop);
    notice->addWidget(
        etablissementLabel(
            u"Si c'est la première caisse de l'établissement, elle sera automatiquement désignée comme "
            u"caisse principale (qui reçoit les paiements en ligne Stripe, comptes pro, et CB des "
            u"téléphones serveurs)."_s,
            textStyles(this).bodySmall.withColor(colors(this).textSecondary), this),
        1);
    body()->addLayout(notice);
    body()->addStretch();

    // Looks the notifier up at each use, so the handlers hold no reference to it. The explicit
    // this is needed because the constructor's scope parameter hides the method of that name.
    const auto form = [this]() -> CreateDeviceFormNotifier& {
        return this->scope().notifier(createDeviceFormNotifierProvider);
    };
    connect(form_, &KitForm::edited, this, [this] { validateAll(); });
    channels_->setCodes({u"BAR"_s, u"CUISINE"_s, u"SERVICE"_s});
    // Sends the three flags together, whichever box changed. It also clears the error left by
    // onPrimary, even when the change unticks the last channel; the next "Créer" tests the
    // channels again.
    channels_->onChanged([this, form] {
        form().setBar(channels_->bar()->isChecked());
        form().setCuisine(channels_->cuisine()->isChecked());
        form().setService(channels_->service()->isChecked());
        channels_->setError(std::nullopt);
    });
    // The switches write to the notifier, and its listener calls render, which sets them from the
    // state. The printer's switch reveals its box by this path, not directly.
    caisse_->onToggled([form](bool on) { form().setCaisse(on); });
    printer_->onToggled([form](bool on) { form().setImprimante(on); });
    drawer_->onToggled([form](bool on) { form().setTiroirCaisse(on); });
    connect(paperWidth_, &KitDropDown::currentIndexChanged, this, [this, form](int index) {
        // Index 0 stores 80.0, index 1 stores 58.0, and -1 stores no width.
        form().setPaperWidth(index < 0 ? std::nullopt
                                       : std::optional<double>(paperWidth_->itemData(index).toDouble()));
    });
    // Comes after all the widgets are built, because FireImmediately calls render at once, and
    // render uses the switches, printerBox_ and form_.
    this->scope().listen(
        createDeviceFormNotifierProvider, this, [this](const CreateDeviceFormState&) { render(); },
        FireImmediately);
    validateAll();
}

// Channels and paper width are not copied back here: their widgets are written by the user and
// only reported to the notifier.
void CreateDeviceSheet::render() {
    const CreateDeviceFormState s = scope().read(createDeviceFormNotifierProvider);
    caisse_->setOn(s.caisse);
    printer_->setOn(s.imprimante);
    drawer_->setOn(s.tiroirCaisse);
    printerBox_->setVisible(s.imprimante);
    setSubmitting(s.isSubmitting);
    // Needed after a state change as well as after an edit: switching the printer on or off
    // changes whether its name is required.
    validateAll();
}

void CreateDeviceSheet::validateAll(KitForm::Reveal reveal) {
    // Every message from the first display, following each keystroke; the printer's name only
    // while a printer is declared.
    form_->setLeftOut(kPrinterNameKey, !scope().read(createDeviceFormNotifierProvider).imprimante);
    // Passes the complete result of the check, so a field that has become valid loses its message
    // in the same call.
    form_->showErrors(form_->check(), reveal);
}

void CreateDeviceSheet::onPrimary() {
    // Relies on the exclusion set by the last validateAll, which render repeats at each state
    // change; an empty printer name therefore doesn't block a terminal without a printer.
    if (!form_->check().isEmpty()) {
        // A refused "Créer" shows the first field to mend.
        validateAll(KitForm::Reveal::firstError);
        return;
    }
    const CreateDeviceFormState s = scope().read(createDeviceFormNotifierProvider);
    // Guards against a second click while the first request is still running, which could create
    // the terminal twice.
    if (s.isSubmitting) {
        return;
    }
    // The channels are not fields of form_, so its check can't see them. One ticked channel is
    // enough.
    if (!s.bar && !s.cuisine && !s.service) {
        channels_->setError(u"Sélectionnez au moins un canal d'accès."_s);
        return;
    }
    const std::optional<QString> restoId = scope().read(currentRestoIdProvider);
    // The texts are read before the coroutine starts and captured by value, so the request carries
    // what stood in the fields at the click.
    const QString name = form_->text(kNameKey);
    const QString secret = form_->text(kSecretKey);
    const QString printerName = form_->text(kPrinterNameKey);
    launch(this, [this, restoId, name, secret, printerName]() -> QCoro::Task<> {
        // The sheet can be closed while the request runs. After the wait, this is used only once
        // stillShown has accepted the pointer.
        QPointer<EtablissementSheet> alive(this);
        auto& form = scope().notifier(createDeviceFormNotifierProvider);
        std::optional<DeviceModel> created;
        try {
            // Without a current restaurant the id is sent as an empty string. The printer's name
            // is passed along even when the printer is switched off.
            auto submitting = form.submit(restoId.value_or(QString()), name, secret, printerName);
            created = co_await submitting;
        } catch (const AppException& e) {
            if (stillShown(alive)) {
                const DeviceCreationFailure failure = deviceCreationFailure(e);
                Toast::error(this, failure.title, failure.description);
            }
            // Leaves before the closing step, so the sheet stays open with its entries and can be
            // submitted again.
            co_return;
        } catch (const JsonError&) {
            // An answer without the created terminal: the sheet stays, nothing is lost.
            if (stillShown(alive)) {
                Toast::error(this, u"Erreur"_s, unexpectedFailureMessage());
            }
            co_return;
        }
        if (stillShown(alive)) {
            // Both handlers above return, so created holds a value whenever this line is reached.
            closeTavikModal(this, *created);
        }
    });
}

}  // namespace tavik::etablissement
