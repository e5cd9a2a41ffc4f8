/*
 * Shows how far the establishment's Stripe account has come, with the matching next step, and adds
 * a Tap to Pay section once the account is active. The page listens to a provider: showState picks
 * the error, loading, empty or content view, and showStatus rebuilds the content according to the
 * view stripeVueDe derives. TapToPaySection follows the same pattern with a provider of its own.
 * In both classes busy_ blocks a second request and lives in the class rather than in the button
 * or switch, because those widgets can be replaced while a request is running.
 */
#include "features/staff/settings/pages/settings_stripe_page.h"

#include "core/api/app_exception.h"
#include "core/api/services/service_providers.h"
#include "core/api/services/terminal_api.h"
#include "core/state/current_context_providers.h"
#include "core/terminal/tap_to_pay_providers.h"
#include "features/staff/settings/widgets/conditions_client_parts.h"
#include "features/staff/settings/widgets/settings_page_states.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_notice.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

QWidget* stripeBanner(KitNotice::Kind kind, KitIcon icon, const QString& text, const QString& name,
                      QWidget* parent) {
    return new KitNotice({.kind = kind,
                          .icon = icon,
                          .text = text,
                          .signalIcon = true,
                          .margins = {14, 12, 14, 12},
                          .objectName = name},
                         parent);
}

// Returns the frame and hands its column back through the second parameter, so callers fill the
// column while naming and placing the frame. The frame has a parent but no layout position until
// the caller adds it to one.
ConditionsCadre* stripeCard(QWidget* parent, QVBoxLayout** column) {
    const AppColors& c = colors(parent);
    auto* card = new ConditionsCadre(c.surface, c.border, parent);
    *column = new QVBoxLayout(card);
    (*column)->setContentsMargins(space::s18, space::s16, space::s18, space::s16);
    (*column)->setSpacing(space::s10);
    return card;
}

void stripeStatusRows(const StripeConnectAccountStatus& status, QVBoxLayout* column, QWidget* parent) {
    const AppColors& c = colors(parent);
    const QList<QPair<QString, bool>> rows{{u"Informations soumises"_s, status.detailsSubmitted},
                                           {u"Encaissements activés"_s, status.chargesEnabled},
                                           {u"Virements activés"_s, status.payoutsEnabled}};
    // A condition not yet met shows a neutral empty circle rather than an error colour, since it
    // may simply be pending.
    for (const auto& [label, on] : rows) {
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s10);
        auto* glyph = new QLabel(parent);
        glyph->setPixmap(kitIconPixmap(on ? KitIcon::checkCircle : KitIcon::emptyCircle, 18,
                                       on ? c.success : c.textTertiary));
        row->addWidget(glyph);
        row->addWidget(kitLabel(label, textStyles(parent).bodyMedium.withColor(c.textPrimary), parent), 1);
        column->addLayout(row);
    }
}

// The line is rich text so that only the value is bold, hence both parts are escaped: a value such
// as "a<b" is shown literally instead of being read as a tag. arg applies to the middle literal
// alone, so a "%1" inside the label or the value is left untouched.
QWidget* stripeDetailLine(const QString& label, const QString& value, const QString& name, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* line = kitLabel(QString(), textStyles(parent).bodySmall.withColor(c.textSecondary), parent);
    line->setObjectName(name);
    line->setTextFormat(Qt::RichText);
    line->setText(label.toHtmlEscaped() + u" <b style=\"color:%1\">"_s.arg(sheetColor(c.textPrimary)) +
                  value.toHtmlEscaped() + u"</b>"_s);
    return line;
}

KitButton* stripePrimary(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new KitButton(text, parent);
    button->setObjectName(name);
    TavikButtonStyles::large().applyTo(button, ButtonKind::filled);
    return button;
}

}  // namespace

// The tests run from the earliest stage to the latest and the first match wins. An account with
// its details submitted and charges enabled but payouts still disabled passes the first two tests,
// fails the third and ends as verification. An account whose details are not submitted stays at
// inscriptionEnCours whatever the other two flags say.
StripeVue stripeVueDe(const StripeConnectAccountStatus& status) {
    if (!status.connectedAccountId) {
        return StripeVue::sansCompte;
    }
    if (!status.detailsSubmitted) {
        return StripeVue::inscriptionEnCours;
    }
    if (status.chargesEnabled && status.payoutsEnabled) {
        return StripeVue::actif;
    }
    return StripeVue::verification;
}

SettingsStripePage::SettingsStripePage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"settingsStripePage"_s);
    fillWithPageBackground(this);
    const AppColors& c = colors(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    stack_ = new KitPageStates(this);
    outer->addWidget(stack_);
    loading_ = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new Spinner(32, 3.0, loading_), 0, Qt::AlignCenter);
    stack_->setLoading(loading_);
    // Shown when the provider delivers a result that holds no status, which is distinct from a
    // failure or a pending load.
    empty_ = new EmptyStateWidget(KitIcon::storefront, u"Aucun établissement actif"_s, std::nullopt, stack_);
    stack_->setEmpty(empty_);
    scroll_ = new CenteredScrollColumn(640, stack_, CenteredScrollColumn::Placement::start);
    scroll_->setObjectName(u"settingsStripeScroll"_s);
    scroll_->widget()->layout()->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    // The status goes in above: the room below a short status stays empty rather than swelling its
    // notice and cards.
    scroll_->column()->addStretch(1);
    stack_->setContent(scroll_);
    error_ = nullptr;
    (void)c;
    // The listener fires at once, so showState already runs inside this constructor. The stack,
    // its views and the null error_ must therefore be set before this call.
    scope_.listen(
        stripeConnectControllerProvider, this, [this](const auto&) { showState(); }, FireImmediately);
}

void SettingsStripePage::showState() {
    const AsyncValue<std::optional<StripeConnectAccountStatus>> value =
        scope_.read(stripeConnectControllerProvider);
    // Only an error with no earlier value takes over the page. When a refresh fails but a value is
    // still held, the code goes on and keeps showing that status.
    if (value.hasError() && !value.hasValue()) {
        if (value.isLoading() && error_ && stack_->currentWidget() == error_) {
            return;  // "Réessayer": the error stays until the new result
        }
        // The error view is rebuilt for each failure because its message can change. The former
        // one leaves the stack first, so error views do not pile up.
        if (error_) {
            stack_->removeWidget(error_);
            error_->deleteLater();
        }
        QString message = u"Une erreur est survenue."_s;
        // The stored error has to be rethrown for its type to be known. An AppException supplies
        // its own message, and anything else keeps the general sentence set above.
        try {
            std::rethrow_exception(value.error());
        } catch (const AppException& e) {
            message = e.message();
        } catch (...) {
        }
        const AppColors& c = colors(this);
        error_ = new QWidget(stack_);
        error_->setObjectName(u"stripeErrorState"_s);
        auto* column = new QVBoxLayout(error_);
        column->addStretch();
        auto* glyph = new QLabel(error_);
        glyph->setPixmap(kitIconPixmap(KitIcon::errorCircle, 48, c.danger));
        column->addWidget(glyph, 0, Qt::AlignHCenter);
        auto* title = kitLabel(u"Impossible de charger le statut Stripe"_s,
                               textStyles(this).titleSmall.withColor(c.textPrimary), error_);
        title->setAlignment(Qt::AlignHCenter);
        column->addWidget(title);
        auto* detail = kitLabel(message, textStyles(this).bodySmall.withColor(c.textSecondary), error_);
        detail->setAlignment(Qt::AlignHCenter);
        column->addWidget(detail);
        auto* retry = new QPushButton(u"Réessayer"_s, error_);
        retry->setObjectName(u"stripeRetry"_s);
        TavikButtonStyles::standard().applyTo(retry, ButtonKind::outlined);
        // Invalidating makes the provider load again, and the listener then brings the outcome
        // back through showState, so the button needs no result handling of its own.
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(stripeConnectControllerProvider); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        column->addStretch();
        stack_->setError(error_);
        stack_->showError();
        return;
    }
    // Loading is tested even when a value is held, so a reload shows the spinner until the fresh
    // status arrives.
    if (value.isLoading() || !value.hasValue()) {
        stack_->showLoading();
        return;
    }
    const std::optional<StripeConnectAccountStatus>& status = value.value();
    if (!status) {
        stack_->showEmpty();
        return;
    }
    // The content is filled before it is brought to the front, so the previous status does not
    // appear first.
    showStatus(*status);
    stack_->showContent();
}

// Rebuilds the whole content for a new status instead of patching widgets, since each view has its
// own set of cards and buttons.
void SettingsStripePage::showStatus(const StripeConnectAccountStatus& status) {
    // An unchanged status keeps the existing widgets, and with them the Tap to Pay section and any
    // request it has running. Without this test, each reload would destroy and recreate them.
    if (shown_ == status && content_) {
        return;
    }
    shown_ = status;
    vue_ = stripeVueDe(status);
    if (content_) {
        // deleteLater waits for the event loop, so the old content is hidden now to keep it from
        // showing beside the new one.
        content_->hide();
        content_->deleteLater();
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QWidget* column = scroll_->column()->parentWidget();
    content_ = new QWidget(column);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s16);
    // The former button goes away with the old content. Clearing the pointer matters for the
    // active view, which sets no primary button and would otherwise leave it dangling.
    primary_ = nullptr;
    QVBoxLayout* card = nullptr;
    switch (*vue_) {
        case StripeVue::sansCompte: {
            auto* box = stripeCard(content_, &card);
            box->setObjectName(u"stripeSansCompte"_s);
            card->addWidget(
                kitLabel(u"Connecter votre compte Stripe"_s, t.titleSmall.withColor(c.textPrimary), box));
            card->addWidget(
                kitLabel(u"Connectez votre compte Stripe pour encaisser vos clients (paiement à table, QR "
                         u"code). Vous serez "
                         u"redirigé vers Stripe pour renseigner vos informations bancaires en toute "
                         u"sécurité — Tavik ne stocke "
                         u"aucune donnée bancaire."_s,
                         t.bodySmall.withColor(c.textSecondary), box));
            primary_ = stripePrimary(u"Connecter mon compte Stripe"_s, u"stripeConnecter"_s, box);
            card->addWidget(primary_);
            layout->addWidget(box);
            break;
        }
        case StripeVue::inscriptionEnCours:
        case StripeVue::verification: {
            // The two unfinished stages share one layout: only the notice differs, and both offer
            // the button that asks for an onboarding link.
            const bool pending = *vue_ == StripeVue::inscriptionEnCours;
            layout->addWidget(stripeBanner(
                pending ? KitNotice::Kind::warning : KitNotice::Kind::information,
                pending ? KitIcon::infoCircle : KitIcon::clock,
                pending
                    ? u"Votre inscription Stripe n'est pas terminée. Finalisez-la pour activer l'encaissement."_s
                    : u"Vos informations ont été soumises. Stripe vérifie votre compte — cela peut prendre "
                      u"quelques "
                      u"minutes à quelques heures."_s,
                pending ? u"stripeInscriptionEnCours"_s : u"stripeVerification"_s, content_));
            auto* box = stripeCard(content_, &card);
            stripeStatusRows(status, card, box);
            layout->addWidget(box);
            primary_ = stripePrimary(u"Continuer l'inscription"_s, u"stripeContinuer"_s, content_);
            layout->addWidget(primary_);
            break;
        }
        case StripeVue::actif: {
            layout->addWidget(
                stripeBanner(KitNotice::Kind::positive, KitIcon::checkCircle,
                             u"Votre compte Stripe est actif. Vous pouvez encaisser vos clients."_s,
                             u"stripeActif"_s, content_));
            auto* box = stripeCard(content_, &card);
            stripeStatusRows(status, card, box);
            if (status.onboardingCompletedAt) {
                card->addWidget(
                    stripeDetailLine(u"Compte vérifié le"_s,
                                     status.onboardingCompletedAt->toLocalTime().toString(u"dd/MM/yyyy"_s),
                                     u"stripeVerifieLe"_s, box));
            }
            // The currency is optional and may be empty, and the line is left out in both cases.
            // Otherwise it is put in capitals, so "eur" reads "EUR".
            if (status.defaultCurrency && !status.defaultCurrency->isEmpty()) {
                card->addWidget(
                    stripeDetailLine(u"Devise"_s, status.defaultCurrency->toUpper(), u"stripeDevise"_s, box));
            }
            if (status.connectedAccountId && !status.connectedAccountId->isEmpty()) {
                card->addWidget(
                    kitLabel(u"Identifiant du compte"_s, t.labelSmall.withColor(c.textSecondary), box));
                auto* id = new QLabel(*status.connectedAccountId, box);
                id->setObjectName(u"stripeIdentifiant"_s);
                id->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
                // Lets the user select the identifier with the mouse and copy it.
                id->setTextInteractionFlags(Qt::TextSelectableByMouse);
                card->addWidget(id);
            }
            layout->addWidget(box);
            // Kept out of primary_ on purpose: the shared wiring after the switch would connect it
            // to connectStripe and give it the busy state.
            auto* dashboard = stripePrimary(u"Ouvrir mon dashboard Stripe"_s, u"stripeDashboard"_s, content_);
            dashboard->setIcon(kitIconForButton(KitIcon::arrowUpRight, 18, c.onPrimary, c.textTertiary));
            connect(dashboard, &QPushButton::clicked, this, [this] { openDashboard(); });
            layout->addWidget(dashboard);
            layout->addWidget(new TapToPaySection(scope_, content_));
            break;
        }
    }
    // The status can change while onboarding is starting, so a button built in the meantime takes
    // over the current busy state. The active view has no primary button, hence the test.
    if (primary_) {
        primary_->setBusy(busy_);
        connect(primary_, &QPushButton::clicked, this, [this] { connectStripe(); });
    }
    // Index 0 puts the content above the stretch added in the constructor, which takes up the
    // remaining height.
    scroll_->column()->insertWidget(0, content_);
}

// Asks for an onboarding link and opens it in the system browser. The page shows the busy state
// from the click until the browser call or the failure, not for as long as the user spends on
// Stripe.
void SettingsStripePage::connectStripe() {
    if (busy_) {
        return;
    }
    busy_ = true;
    if (primary_) {
        primary_->setBusy(true);
    }
    launch(this, [this]() -> QCoro::Task<> {
        // The page may be closed during the await. The guarded pointer is tested before each use
        // of a member or a toast, while the local copy of the scope serves the calls that do not
        // need the page.
        QPointer<SettingsStripePage> self(this);
        const Scope scope = scope_;
        try {
            auto starting = scope.notifier(stripeConnectControllerProvider).startOnboarding();
            // The link is opened whether or not the page still exists. Only the toast that follows
            // depends on it.
            const StripeConnectOnboardingLink link = co_await starting;
            // Only a secure address of the provider's is handed to the system.
            const OpenUrlResult opened =
                scope.read(osServicesProvider)
                    ->openUrl(QUrl(link.onboardingUrl, QUrl::StrictMode), {u"https"_s});
            // A refused or failed opening is reported by a return value, not by an exception, so
            // it is handled here rather than in the catch below.
            if (self) {
                if (opened == OpenUrlResult::Opened) {
                    Toast::info(this, u"Inscription Stripe ouverte"_s,
                                u"Une fois terminée, revenez sur cette page : le statut se met à jour "
                                u"automatiquement."_s);
                } else {
                    Toast::error(this, u"Ouverture impossible"_s, u"Impossible d'ouvrir la page Stripe."_s);
                }
            }
        } catch (const AppException& e) {
            if (self) {
                // A refusal of rights gets a sentence naming the roles that may act. Other
                // failures show the message carried by the exception.
                if (e.kind() == AppErrorKind::forbidden) {
                    Toast::error(this, u"Accès refusé"_s,
                                 u"Seul le gérant (PATRON) ou un administrateur peut gérer Stripe."_s);
                } else {
                    Toast::error(this, u"Erreur Stripe"_s, e.message());
                }
            }
        }
        // Runs after success and after a caught AppException alike. primary_ is read again here
        // because showStatus may have replaced or removed the button during the wait.
        if (self) {
            busy_ = false;
            if (primary_) {
                primary_->setBusy(false);
            }
        }
    });
}

void SettingsStripePage::openDashboard() {
    const OpenUrlResult opened = scope_.read(osServicesProvider)
                                     ->openUrl(QUrl(QString::fromLatin1(kStripeDashboardUrl)), {u"https"_s});
    if (opened != OpenUrlResult::Opened) {
        Toast::error(this, u"Ouverture impossible"_s, u"Impossible d'ouvrir le dashboard Stripe."_s);
    }
}

TapToPaySection::TapToPaySection(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"tapToPaySection"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // As the listener fires at once, showState runs during construction, and the layout it adds
    // the card to must already be in place.
    scope_.listen(
        tapToPaySettingsProvider, this, [this](const auto&) { showState(); }, FireImmediately);
}

void TapToPaySection::showState() {
    // The early return below needs an existing card: on the very first load there is none, so the
    // code goes on and draws the spinner row.
    const AsyncValue<std::optional<TerminalSettingsResp>> value = scope_.read(tapToPaySettingsProvider);
    // A reload keeps the former settings on screen.
    if (value.isLoading() && body_ && !value.hasError()) {
        return;
    }
    if (body_) {
        body_->hide();
        body_->deleteLater();
        // Cleared because the next branch can return without building a card, and a later call
        // would otherwise hide a deleted widget.
        body_ = nullptr;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QVBoxLayout* card = nullptr;
    // A result without settings leaves the section with no card at all, unlike an error or a
    // pending load, which both draw one.
    if (value.hasValue() && !value.value()) {
        return;
    }
    auto* box = stripeCard(this, &card);
    body_ = box;
    layout()->addWidget(box);
    // As on the page, an error hides the settings only when no earlier value is held. If one is,
    // the card is drawn from it.
    if (value.hasError() && !value.hasValue()) {
        box->setObjectName(u"tapToPayErreur"_s);
        card->addWidget(kitLabel(u"Tap to Pay"_s, t.titleSmall.withColor(c.textPrimary), box));
        card->addWidget(kitLabel(u"Impossible de charger les réglages Tap to Pay."_s,
                                 t.bodySmall.withColor(c.textSecondary), box));
        auto* retry = new QPushButton(u"Réessayer"_s, box);
        retry->setObjectName(u"tapToPayRetry"_s);
        TavikButtonStyles::standard().applyTo(retry, ButtonKind::outlined);
        connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(tapToPaySettingsProvider); });
        card->addWidget(retry, 0, Qt::AlignLeft);
        return;
    }
    if (!value.hasValue()) {
        auto* row = new QHBoxLayout;
        row->addWidget(new Spinner(16, 2.0, box));
        row->addWidget(
            kitLabel(u"Chargement des réglages Tap to Pay…"_s, t.bodySmall.withColor(c.textSecondary), box),
            1);
        card->addLayout(row);
        return;
    }
    const TerminalSettingsResp& settings = *value.value();
    box->setObjectName(u"tapToPayReglages"_s);
    auto* head = new QHBoxLayout;
    head->setSpacing(space::s12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s4);
    texts->addWidget(kitLabel(u"Tap to Pay"_s, t.titleSmall.withColor(c.textPrimary), box));
    texts->addWidget(
        kitLabel(u"Encaissez par carte sans contact directement sur votre téléphone — iPhone ou Android "
                 u"NFC. Comptabilisé comme carte bancaire."_s,
                 t.bodySmall.withColor(c.textSecondary), box));
    head->addLayout(texts, 1);
    auto* toggle = new ToggleSwitch(box);
    toggle->setObjectName(u"tapToPaySwitch"_s);
    toggle->setAccessibleName(u"Tap to Pay"_s);
    // Set before the signal is connected, so showing the server's value does not count as a click
    // and sends nothing.
    toggle->setChecked(settings.tapToPayEnabled);
    // A card rebuilt while an update is running starts with its switch disabled. onToggle enables
    // it again when the update ends.
    toggle->setEnabled(!busy_);
    // With a stored value of false, a click arrives with on set to true: the switch goes back to
    // false, then onToggle sends true. The blocker keeps that step back from emitting toggled and
    // calling this handler again.
    connect(toggle, &ToggleSwitch::toggled, this, [this, toggle, was = settings.tapToPayEnabled](bool on) {
        // The switch moves only once the server has accepted the change.
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(was);
        onToggle(on);
    });
    head->addWidget(toggle, 0, Qt::AlignTop);
    card->addLayout(head);
    // The location is information only: the text states whether it exists, and nothing in this
    // section creates it.
    card->addWidget(stripeDetailLine(
        u"Location Terminal :"_s,
        settings.locationCreated ? u"créée"_s : u"à créer (automatique au premier encaissement)"_s,
        u"tapToPayLocation"_s, box));
    if (settings.stripeTestMode) {
        card->addWidget(
            stripeBanner(KitNotice::Kind::information, KitIcon::infoCircle,
                         u"Compte Stripe en mode test : les encaissements Tap to Pay utiliseront un lecteur "
                         u"simulé (aucun débit réel)."_s,
                         u"tapToPayModeTest"_s, box));
    }
}

// Sends the requested value for the current establishment. The switch is already back in its
// former position at this point, so returning early or failing needs no undo.
void TapToPaySection::onToggle(bool enabled) {
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    if (busy_ || !restoId || restoId->isEmpty()) {
        return;
    }
    busy_ = true;
    // Looked up by name because the section keeps no pointer to the switch, which exists only when
    // the settings card is shown.
    if (auto* toggle = findChild<ToggleSwitch*>(u"tapToPaySwitch"_s)) {
        toggle->setEnabled(false);
    }
    launch(this, [this, enabled, id = *restoId]() -> QCoro::Task<> {
        QPointer<TapToPaySection> self(this);
        const Scope scope = scope_;
        try {
            auto updating = scope.read(terminalApiProvider)->updateSettings(id, enabled);
            co_await updating;
            // The new position comes from this reload: the provider delivers the settings again
            // and showState builds a fresh switch from them. It goes through the local scope, so
            // the reload is requested even if the section has been closed.
            scope.invalidate(tapToPaySettingsProvider);
            if (self) {
                if (enabled) {
                    Toast::success(this, u"Tap to Pay activé"_s,
                                   u"La tuile Tap to Pay apparaît sur les téléphones du personnel."_s);
                } else {
                    Toast::success(this, u"Tap to Pay désactivé"_s,
                                   u"La tuile Tap to Pay n'est plus proposée à l'encaissement."_s);
                }
            }
        } catch (const AppException& e) {
            if (self) {
                // The tests go from the refusal of rights to the one known code, then to the
                // exception's own message, so a forbidden answer gets the role sentence whatever
                // code it carries.
                if (e.kind() == AppErrorKind::forbidden) {
                    Toast::error(this, u"Accès refusé"_s,
                                 u"Seul le gérant ou un manager peut gérer Tap to Pay."_s);
                } else if (e.code() == u"STRIPE_NOT_READY"_s) {
                    Toast::error(this, u"Erreur Tap to Pay"_s,
                                 u"L'onboarding Stripe doit être complété avant d'activer Tap to Pay."_s);
                } else {
                    Toast::error(this, u"Erreur Tap to Pay"_s, e.message());
                }
            }
        }
        if (self) {
            // Cleared before the switch is enabled, since a click arriving while the flag is still
            // set would be ignored by onToggle.
            busy_ = false;
            if (auto* toggle = findChild<ToggleSwitch*>(u"tapToPaySwitch"_s)) {
                toggle->setEnabled(true);
            }
        }
    });
}

}  // namespace tavik::settings
