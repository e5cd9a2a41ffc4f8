/*
 * Lets the establishment connect, change or cut its e-invoicing platform. The config provider
 * drives the page: showState picks loading, error or content, and showConnected then draws the
 * entry form, the connected card and the save bar from the config and the flags editing_, dirty_
 * and busy_. Handlers change a flag and call showConnected again. submit and disconnect are
 * coroutines that raise busy_, call the API, invalidate the provider on success and check that the
 * page still exists before they touch it.
 */
#include "features/staff/settings/pages/facturation_electronique_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/settings/data/einvoice_api.h"
#include "features/staff/settings/widgets/conditions_client_parts.h"
#include "features/staff/settings/widgets/einvoice_aide_sheet.h"
#include "features/staff/settings/widgets/settings_page_states.h"
#include "features/staff/settings/widgets/settings_text_field.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_notice.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

// A refused connection or disconnection of the platform in the page's words; a fault of ours
// logged under the e-invoicing's logger with the call's line.
FailureText echecPa(QString titre, QString ligne) {
    return {.title = std::move(titre),
            .describe = [](const AppException& e) { return FacturationElectroniquePage::messageEchec(e); },
            .faultLine = std::move(ligne),
            .faultLogger = log_names::kEinvoice};
}

// Returned without a click handler, which each caller connects. The form and the connected card
// both hold one, so two widgets of the page are named einvoiceAide, in views that are not shown
// together.
QPushButton* einvoiceHelpButton(QWidget* parent) {
    auto* help = new QPushButton(u"Besoin d'aide ?"_s, parent);
    help->setObjectName(u"einvoiceAide"_s);
    TavikButtonStyles::small().applyTo(help, ButtonKind::text);
    const AppColors& c = colors(parent);
    help->setIcon(kitIconForButton(KitIcon::helpCircle, 16, c.primary, c.textTertiary));
    return help;
}

// An icon, a bold title, the body and an optional button, on a tinted and bordered card.
QWidget* einvoiceNotice(bool warning, KitIcon icon, const QString& title, const QString& body,
                        QPushButton* action, const QString& name, QWidget* parent) {
    auto* notice = new KitNotice({.kind = warning ? KitNotice::Kind::warning : KitNotice::Kind::information,
                                  .icon = icon,
                                  .text = body,
                                  .title = title,
                                  .iconSize = 20,
                                  .signalIcon = true,
                                  .margins = {14, 12, 14, 12},
                                  .spacing = 12,
                                  .actionsBelow = true,
                                  .objectName = name},
                                 parent);
    if (action) {
        notice->addControl(action);
    }
    return notice;
}

QLabel* einvoiceBadge(const QString& text, bool success, QWidget* parent) {
    const AppColors& c = colors(parent);
    return new ConditionsPastille(text, success ? c.successText : c.textSecondary,
                                  success ? c.successSurface : c.neutralFill, parent);
}

// Hands the value label back through value, which must not be null as it is written unchecked. The
// label is a child of the returned line, so a kept pointer is good only while that line lives.
QWidget* einvoiceInfoLine(const QString& label, QLabel** value, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s12);
    auto* caption = new QLabel(label, line);
    caption->setFixedWidth(180);
    caption->setWordWrap(true);
    textStyles(parent).bodySmall.withColor(c.textSecondary).applyTo(caption);
    row->addWidget(caption, 0, Qt::AlignTop);
    *value = new QLabel(line);
    (*value)->setWordWrap(true);
    textStyles(parent).bodyMedium.weight(500).withColor(c.textPrimary).applyTo(*value);
    row->addWidget(*value, 1);
    return line;
}

}  // namespace

// Blank counts as empty: three spaces are refused like no text at all. nullopt means the text is
// accepted, here and in validateUrl.
std::optional<QString> FacturationElectroniquePage::validateRequired(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return u"Ce champ est obligatoire."_s;
    }
    return std::nullopt;
}

// Tests for a blank first, so an empty field is reported as required and not as a bad URL. Refused
// after that are a text with no scheme, a scheme such as ftp, and an http or https one with no
// host behind it.
std::optional<QString> FacturationElectroniquePage::validateUrl(const QString& text) {
    if (auto required = validateRequired(text)) {
        return required;
    }
    // Trimmed as submit trims it, so the text checked is the text sent. Strict mode refuses
    // malformed characters that Qt's tolerant parser would repair.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty()) {
        return u"URL invalide (http(s)://...)."_s;
    }
    return std::nullopt;
}

// Static, so echecPa can refer to it without holding a page. Two kinds of error get words suited
// to this form; the others show the exception's own message.
QString FacturationElectroniquePage::messageEchec(const AppException& error) {
    if (error.kind() == AppErrorKind::validation) {
        return u"Vérifiez les URLs et les identifiants saisis."_s;
    }
    if (error.kind() == AppErrorKind::unauthorized) {
        return u"Session expirée, reconnectez-vous."_s;
    }
    return error.message();
}

// Builds the three states under stack_, then listens. buildForm and buildConnected set member
// pointers that showConnected uses without a null check, so both must have run before a provider
// can call back.
FacturationElectroniquePage::FacturationElectroniquePage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"facturationElectroniquePage"_s);
    fillWithPageBackground(this);
    const AppColors& c = colors(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    stack_ = new KitPageStates(this);
    outer->addWidget(stack_, 1);
    loading_ = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new Spinner(32, 3.0, loading_), 0, Qt::AlignCenter);
    stack_->setLoading(loading_);

    error_ = new QWidget(stack_);
    error_->setObjectName(u"einvoiceErrorView"_s);
    auto* errorColumn = new QVBoxLayout(error_);
    errorColumn->addStretch();
    auto* errorIcon = new QLabel(error_);
    errorIcon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 64, c.danger));
    errorColumn->addWidget(errorIcon, 0, Qt::AlignHCenter);
    auto* errorText = new QLabel(u"Impossible de charger la configuration"_s, error_);
    errorText->setAlignment(Qt::AlignHCenter);
    errorText->setWordWrap(true);
    textStyles(this).titleSmall.withColor(c.textPrimary).applyTo(errorText);
    errorColumn->addWidget(errorText);
    auto* retry = new QPushButton(u"Réessayer"_s, error_);
    retry->setObjectName(u"einvoiceRetry"_s);
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::filled);
    connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(einvoicePaConfigProvider); });
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch();
    stack_->setError(error_);

    formHost_ = new QWidget(stack_);
    auto* hostColumn = new QVBoxLayout(formHost_);
    hostColumn->setContentsMargins(0, 0, 0, 0);
    hostColumn->setSpacing(0);
    auto* scroll = new CenteredScrollColumn(640, formHost_);
    scroll->setObjectName(u"einvoiceScroll"_s);
    scroll->widget()->layout()->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    hostColumn->addWidget(scroll, 1);
    QVBoxLayout* column = scroll->column();
    QWidget* columnWidget = column->parentWidget();
    column->setSpacing(space::s16);
    formView_ = new QWidget(columnWidget);
    formView_->setObjectName(u"einvoiceConfigForm"_s);
    auto* formColumn = new QVBoxLayout(formView_);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->setSpacing(space::s14);
    buildForm(formColumn, formView_);
    column->addWidget(formView_);
    connectedView_ = new ConditionsCadre(c.surface, c.border, columnWidget);
    connectedView_->setObjectName(u"einvoiceConnectedView"_s);
    auto* connectedColumn = new QVBoxLayout(connectedView_);
    connectedColumn->setContentsMargins(space::s20, space::s18, space::s20, space::s18);
    connectedColumn->setSpacing(space::s12);
    buildConnected(connectedColumn, connectedView_);
    column->addWidget(connectedView_);
    column->addStretch();
    // Added to hostColumn below the scroll area and not inside it, so the bar stays in place while
    // the form scrolls.
    bar_ = new DirtyBar({.onDiscard = [this] { onCancel(); }, .onSave = [this] { submit(); }}, formHost_);
    bar_->setObjectName(u"einvoiceDirtyBar"_s);
    bar_->hide();
    hostColumn->addWidget(bar_);
    stack_->setContent(formHost_);

    scope_.listen(currentRestoInfoProvider, this, [this](const auto&) { refreshSiret(); });
    // Must stay the last step: FireImmediately calls showState before the constructor returns, and
    // that can go on to showConnected and every widget it uses.
    scope_.listen(
        einvoicePaConfigProvider, this, [this](const auto&) { showState(); }, FireImmediately);
}

// Also sets siretCard_, editingNote_ and the entries of fields_. validateFields, clearFields and
// recomputeDirty walk the whole of fields_ and dereference each entry, so a new Field value needs
// its own field(...) line here.
void FacturationElectroniquePage::buildForm(QVBoxLayout* column, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* help = einvoiceHelpButton(parent);
    connect(help, &QPushButton::clicked, this, [this] { launch(this, showEinvoiceAide(this)); });
    column->addWidget(help, 0, Qt::AlignRight);
    column->addWidget(einvoiceNotice(false, KitIcon::receipt,
                                     u"Réforme 2026 de la facturation électronique"_s,
                                     u"À partir de 2026, la facturation électronique devient progressivement "
                                     u"obligatoire pour les entreprises "
                                     u"françaises. Configurez ici la connexion à votre Plateforme Agréée "
                                     u"(PA) : c'est elle qui transmet vos "
                                     u"factures et qui vous remet celles de vos fournisseurs. Tavik les "
                                     u"prépare au format électronique et les lui "
                                     u"confie."_s,
                                     nullptr, u"einvoiceReforme"_s, parent));

    auto* how = new ConditionsCadre(c.surface, c.border, parent);
    how->setObjectName(u"einvoiceHowItWorks"_s);
    auto* howColumn = new QVBoxLayout(how);
    howColumn->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    howColumn->setSpacing(space::s8);
    howColumn->addWidget(
        kitLabel(u"Comment ça marche"_s, t.bodyMedium.weight(600).withColor(c.textPrimary), how));
    const QStringList steps{u"Renseignez votre plateforme"_s, u"Saisissez vos identifiants de connexion"_s,
                            u"C'est activé"_s};
    for (int i = 0; i < steps.size(); ++i) {
        auto* step = new QHBoxLayout;
        step->setSpacing(space::s10);
        auto* number = new ConditionsPastille(QString::number(i + 1), c.primary, c.surfaceMuted, how);
        step->addWidget(number);
        step->addWidget(kitLabel(steps[i], t.bodySmall.withColor(c.textPrimary), how), 1);
        howColumn->addLayout(step);
    }
    column->addWidget(how);

    auto* goLegal = new QPushButton(u"Aller à Légal & fiscal"_s);
    goLegal->setObjectName(u"einvoiceAllerLegal"_s);
    TavikButtonStyles::small().applyTo(goLegal, ButtonKind::text);
    // In a button text a lone & marks the next character as a shortcut, while && draws one
    // ampersand, so the label reads "Légal & fiscal".
    goLegal->setText(u"Aller à Légal && fiscal"_s);
    connect(goLegal, &QPushButton::clicked, this, [this] {
        launch(this, scope_.read(appRouterProvider)->router().go(RouteNames::staffParametresLegalFiscal));
    });
    siretCard_ =
        einvoiceNotice(true, KitIcon::warningTriangle, u"SIRET manquant"_s,
                       u"Renseignez d'abord le SIRET de votre établissement dans l'onglet Légal & fiscal "
                       u"avant de configurer la facturation électronique."_s,
                       goLegal, u"einvoiceSiretManquant"_s, parent);
    // Hidden until refreshSiret has a loaded establishment to judge by, so it does not flash up
    // during loading.
    siretCard_->hide();
    column->addWidget(siretCard_);
    editingNote_ =
        kitLabel(u"Pour des raisons de sécurité, les identifiants doivent être ressaisis intégralement."_s,
                 t.bodySmall.withColor(c.warningText), parent);
    editingNote_->setObjectName(u"einvoiceRessaisie"_s);
    editingNote_->hide();
    column->addWidget(editingNote_);

    // Makes one field, stores it in fields_ under its index and wires its changes. The handler
    // copies index, so it stays valid once this lambda is gone.
    const auto field = [this, parent](Field index, const QString& label, const QString& note,
                                      const QString& name, Qt::InputMethodHints hints) {
        auto* f = new KitTextField(
            settingsFieldConfig(settingsInputDecoration(label, note), {.objectName = name, .hints = hints}),
            parent);
        fields_[index] = f;
        // touched_ is set before validateFields, which shows errors on touched fields alone: a
        // half-typed URL is marked at once while the fields not yet visited stay unmarked.
        // recomputeDirty then updates the bar if the form went from blank to filled or back.
        f->onChanged([this, index](const QString&) {
            touched_[index] = true;
            validateFields(false);
            recomputeDirty();
        });
        return f;
    };
    column->addWidget(field(nom, u"Nom de la plateforme (PA)"_s, u"Ex. chorus_pro, afnor_pdp, docaposte"_s,
                            u"einvoice-nom"_s, Qt::ImhNone));
    column->addWidget(kitLabel(u"Identifiants de connexion (fournis par votre plateforme)"_s,
                               t.bodyMedium.weight(600).withColor(c.textPrimary), parent));
    column->addWidget(
        kitLabel(u"Disponibles dans l'espace client de votre plateforme, rubrique API / intégration."_s,
                 t.bodySmall.withColor(c.textSecondary), parent));
    column->addWidget(field(flowUrl, u"URL du Flow Service"_s, u"URL du flow service de votre PA"_s,
                            u"einvoice-flow-url"_s, Qt::ImhUrlCharactersOnly));
    column->addWidget(field(tokenUrl, u"URL OAuth2 (token)"_s, u"Endpoint OAuth2 de récupération de jeton"_s,
                            u"einvoice-token-url"_s, Qt::ImhUrlCharactersOnly));
    column->addWidget(
        field(clientId, u"Identifiant client (Client ID)"_s, {}, u"einvoice-client-id"_s, Qt::ImhNone));
    column->addWidget(field(clientSecret, u"Secret client (Client Secret)"_s,
                            u"Ne sera plus affiché après enregistrement."_s, u"einvoice-client-secret"_s,
                            Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText));
    fields_[clientSecret]->lineEdit()->setEchoMode(QLineEdit::Password);
    column->addWidget(kitLabel(
        u"Vos identifiants sont chiffrés et stockés de manière sécurisée. Ils ne vous seront jamais réaffichés."_s,
        t.bodySmall.withColor(c.textSecondary), parent));
}

void FacturationElectroniquePage::buildConnected(QVBoxLayout* column, QWidget* parent) {
    const AppColors& c = colors(this);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(space::s8);
    badges->addWidget(einvoiceBadge(u"Activée"_s, true, parent));
    badgePlatform_ = einvoiceBadge(u"—"_s, false, parent);
    badgePlatform_->setObjectName(u"einvoicePlatformBadge"_s);
    badges->addWidget(badgePlatform_);
    badges->addStretch();
    auto* help = einvoiceHelpButton(parent);
    connect(help, &QPushButton::clicked, this, [this] { launch(this, showEinvoiceAide(this)); });
    badges->addWidget(help);
    column->addLayout(badges);
    column->addWidget(einvoiceInfoLine(u"Plateforme destinataire"_s, &destinationValue_, parent));
    // No member keeps this label because its text does not change: the card is shown only when
    // hasCredentials is true.
    QLabel* credentials = nullptr;
    column->addWidget(einvoiceInfoLine(u"Identifiants de connexion"_s, &credentials, parent));
    credentials->setText(u"configurés"_s);
    column->addWidget(kitLabel(
        u"La facturation électronique est active. Vos factures sont émises et reçues via votre Plateforme Agréée."_s,
        textStyles(this).bodySmall.withColor(c.textSecondary), parent));
    connectedButtons_ = new QWidget(parent);
    auto* buttons = new QHBoxLayout(connectedButtons_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(space::s8);
    auto* modifier = new QPushButton(u"Modifier"_s, connectedButtons_);
    modifier->setObjectName(u"einvoiceModifier"_s);
    TavikButtonStyles::standard().applyTo(modifier, ButtonKind::outlined);
    connect(modifier, &QPushButton::clicked, this, [this] { startEditing(); });
    modifier_ = modifier;
    buttons->addWidget(modifier);
    deconnecter_ = new KitButton(u"Déconnecter"_s, connectedButtons_);
    deconnecter_->setObjectName(u"einvoiceDeconnecter"_s);
    TavikButtonStyles::standard().applyTo(deconnecter_, ButtonKind::text);
    deconnecter_->setSpinnerStyle(16, c.danger);
    // Changes one role on a copy of the button's palette, so its other colours stay as they were.
    QPalette danger = deconnecter_->palette();
    danger.setColor(QPalette::ButtonText, c.danger);
    deconnecter_->setPalette(danger);
    connect(deconnecter_, &QPushButton::clicked, this, [this] { disconnect(); });
    buttons->addWidget(deconnecter_);
    buttons->addStretch();
    column->addWidget(connectedButtons_);
}

// Chooses the state when there is no value: a settled error shows the error view, no error shows
// loading, and an error being reloaded changes nothing, so after a retry the error view stays up
// until the answer comes.
void FacturationElectroniquePage::showState() {
    const AsyncValue<EinvoicePaConfig> value = scope_.read(einvoicePaConfigProvider);
    if (!value.hasValue()) {
        if (value.hasError() && !value.isLoading()) {
            stack_->showError();
        } else if (!value.hasError()) {
            stack_->showLoading();
        }
        return;
    }
    // A reload keeps the former state on screen until the new one comes.
    stack_->showContent();
    showConnected();
}

// Redraws what depends on the config, editing_, dirty_ and busy_; code that changes one of these
// must call it afterwards. It reads the provider itself, so any handler can call it without having
// a config at hand.
void FacturationElectroniquePage::showConnected() {
    const AsyncValue<EinvoicePaConfig> value = scope_.read(einvoicePaConfigProvider);
    const std::optional<EinvoicePaConfig> config =
        value.hasValue() ? std::optional<EinvoicePaConfig>(value.value()) : std::nullopt;
    // Stored credentials with editing_ on give false, so the form takes the card's place; a
    // missing config gives false too. Both views are set from this one value and so are not shown
    // together.
    const bool connected = config && config->hasCredentials && !editing_;
    connectedView_->setVisible(connected);
    formView_->setVisible(!connected);
    editingNote_->setVisible(editing_);
    if (config) {
        badgePlatform_->setText(config->provider ? einvoiceProviderLabel(*config->provider) : u"—"_s);
        destinationValue_->setText(config->paDestination.value_or(u"—"_s));
    }
    modifier_->setEnabled(!busy_);
    deconnecter_->setEnabled(!busy_);
    // busy_ covers both calls and connected tells them apart: during a disconnection the card is
    // up and its button spins, during a submit connected is false and the bar shows the saving.
    deconnecter_->setBusy(busy_ && connected);
    bar_->setSaving(busy_);
    bar_->setVisible(!connected && dirty_);
    refreshSiret();
}

// Warns on loaded data only: while the establishment is loading, or has no value, missing stays
// false. A null establishment, an absent SIRET and one made of spaces all count as missing. submit
// repeats this test before it sends.
void FacturationElectroniquePage::refreshSiret() {
    const AsyncValue<std::optional<RestoModel>> info = scope_.read(currentRestoInfoProvider);
    bool missing = false;
    if (info.hasValue() && !info.isLoading()) {
        const std::optional<RestoModel>& resto = info.value();
        missing = !resto || !resto->siret || resto->siret->trimmed().isEmpty();
    }
    siretCard_->setVisible(missing);
}

// Text other than spaces in any field makes the form dirty. showConnected runs only when the
// answer flips, so further typing in a filled form does not redraw the page.
void FacturationElectroniquePage::recomputeDirty() {
    bool dirty = false;
    for (KitTextField* field : fields_) {
        dirty = dirty || !field->text().trimmed().isEmpty();
    }
    if (dirty != dirty_) {
        dirty_ = dirty;
        showConnected();
    }
}

// Returns whether every field passes, touched or not, but shows errors on touched ones only. With
// just the name typed and all false, the result is false yet the empty fields show no error; with
// all true, as submit asks, each of them does.
bool FacturationElectroniquePage::validateFields(bool all) {
    bool valid = true;
    for (int i = 0; i < int(fields_.size()); ++i) {
        const QString text = fields_[i]->text();
        const std::optional<QString> failed =
            (i == flowUrl || i == tokenUrl) ? validateUrl(text) : validateRequired(text);
        if (all) {
            touched_[i] = true;
        }
        fields_[i]->setError(touched_[i] ? failed : std::nullopt);
        // The loop goes on after a failure, so one pass marks all the faulty fields and clears the
        // errors of the corrected ones.
        valid = valid && !failed;
    }
    return valid;
}

// Resets the fields and their flags but does not redraw: callers follow it with showConnected,
// which updates the bar.
void FacturationElectroniquePage::clearFields() {
    for (KitTextField* field : fields_) {
        field->setText(QString());
        field->setError(std::nullopt);
    }
    touched_.fill(false);
    dirty_ = false;
}

// Swaps the connected card for the form. Only the platform's name can be filled in again, from
// paDestination; the config holds no URL, client ID or secret, so those start blank.
void FacturationElectroniquePage::startEditing() {
    editing_ = true;
    const AsyncValue<EinvoicePaConfig> value = scope_.read(einvoicePaConfigProvider);
    clearFields();
    fields_[nom]->setText(value.hasValue() ? value.value().paDestination.value_or(QString()) : QString());
    // Set after clearFields, which put it to false: a stored name makes the form dirty from the
    // start, so showConnected shows the bar and with it the way to cancel.
    dirty_ = !fields_[nom]->text().trimmed().isEmpty();
    showConnected();
}

// Serves both uses of the form: while editing it brings the connected card back, and on a first
// connection it just blanks the fields.
void FacturationElectroniquePage::onCancel() {
    editing_ = false;
    clearFields();
    showConnected();
}

void FacturationElectroniquePage::submit() {
    // busy_ is tested first, so a second save during a call sends nothing and marks no field. This
    // return and the ones below come before busy_ is raised and leave nothing to undo.
    if (busy_ || !validateFields(true)) {
        return;
    }
    const AsyncValue<std::optional<RestoModel>> info = scope_.read(currentRestoInfoProvider);
    // An establishment still loading or without a value does not block the submit; the test
    // applies to known data only.
    if (info.hasValue() && !info.isLoading()) {
        const std::optional<RestoModel>& resto = info.value();
        if (!resto || !resto->siret || resto->siret->trimmed().isEmpty()) {
            Toast::warning(
                this, u"SIRET manquant"_s,
                u"Renseignez le SIRET de votre établissement dans l'onglet Légal & fiscal avant de "
                u"configurer la facturation électronique."_s);
            return;
        }
    }
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        Toast::error(this, u"Établissement introuvable"_s,
                     u"Impossible de déterminer votre établissement courant."_s);
        return;
    }
    // The secret exactly as typed: spaces may be part of it.
    PdpCredentials credentials{.flowServiceUrl = fields_[flowUrl]->text().trimmed(),
                               .tokenUrl = fields_[tokenUrl]->text().trimmed(),
                               .clientId = fields_[clientId]->text().trimmed(),
                               .clientSecret = fields_[clientSecret]->text()};
    const QString destination = fields_[nom]->text().trimmed();
    busy_ = true;
    showConnected();
    // The coroutine has its own credentials, destination and id, so what is sent is what passed
    // the checks, even if the fields or the current establishment change meanwhile.
    launch(this, [this, credentials = std::move(credentials), destination, id = *restoId]() -> QCoro::Task<> {
        // The page may be destroyed while the call runs. self is then null, and after the co_await
        // members may be used only behind it.
        QPointer<FacturationElectroniquePage> self(this);
        const Scope scope = scope_;
        auto configuring =
            attemptAction(this, scope.read(einvoiceApiProvider)->configurePa(credentials, destination, id),
                          echecPa(u"Échec de la configuration"_s, u"configurePa failed"_s));
        // The await ends first and self is read afterwards, when it counts. On failure the branch
        // is skipped and the fields keep what was typed for another try.
        if (co_await configuring && self) {
            Toast::success(this, u"Facturation électronique activée"_s, u"Votre plateforme est connectée."_s);
            scope.invalidate(einvoicePaConfigProvider);
            // Left on, editing_ would keep the form up even though credentials are now stored.
            editing_ = false;
            clearFields();
        }
        // Outside the success branch, as a failed call must end the busy state too.
        if (self) {
            busy_ = false;
            showConnected();
        }
    });
}

// Asks, then deletes the stored connection, with the same guards as submit. Within the class this
// name hides QObject::disconnect, so cutting a signal connection here needs the qualified name.
void FacturationElectroniquePage::disconnect() {
    if (busy_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<FacturationElectroniquePage> self(this);
        const Scope scope = scope_;
        auto asking = showConfirmDialog(
            this,
            ConfirmQuestion{.title = u"Déconnecter la plateforme ?"_s,
                            .message =
                                u"La facturation électronique sera désactivée et les identifiants supprimés. "
                                u"Vous pourrez la reconfigurer à tout moment."_s,
                            .confirmLabel = u"Déconnecter"_s,
                            .cancelLabel = u"Annuler"_s,
                            .isDestructive = true},
            true, TavikModalVariant::adaptive);
        const bool confirmed = co_await asking;
        // The page may also go while the question is open, so a null self ends the action just as
        // a refusal does.
        if (!confirmed || !self) {
            co_return;
        }
        // Read after the answer, so the id is that of the establishment current when the deletion
        // starts.
        const std::optional<QString> restoId = scope.read(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            Toast::error(this, u"Établissement introuvable"_s,
                         u"Impossible de déterminer votre établissement courant."_s);
            co_return;
        }
        // Raised only after a yes and with an id in hand, so the returns above leave no busy state
        // behind.
        busy_ = true;
        showConnected();
        auto deleting = attemptAction(this, scope.read(einvoiceApiProvider)->deletePa(*restoId),
                                      echecPa(u"Échec de la déconnexion"_s, u"deletePa failed"_s));
        if (co_await deleting && self) {
            Toast::success(this, u"Plateforme déconnectée"_s,
                           u"La facturation électronique a été désactivée."_s);
            scope.invalidate(einvoicePaConfigProvider);
            editing_ = false;
            clearFields();
        }
        if (self) {
            busy_ = false;
            showConnected();
        }
    });
}

}  // namespace tavik::settings
