/*
 * Builds the owner's set-up pages, each a scaffold filled with French texts, bullets and, except
 * on the e-invoicing page, a bottom part with cards or buttons. A click starts a coroutine through
 * launch, with the pressed button or the Stripe step as its context, and this opens a modal or
 * asks for a sign-up link. Data passes between pages through providers in the Scope and not by
 * direct calls: the article page invalidates the inventory list after its dialog, and the
 * container page listens to that same list. The Stripe page is a class because it keeps a busy
 * state and follows the account's status.
 */
#include "features/onboarding/widgets/onboarding_steps.h"

#include "core/api/app_exception.h"
#include "core/state/inventory_items_provider.h"
#include "features/onboarding/utils/onboarding_rules.h"
#include "features/onboarding/widgets/etablissement_email_card.h"
#include "features/onboarding/widgets/onboarding_other_area_screens.h"
#include "features/onboarding/widgets/onboarding_step_scaffold.h"
#include "features/staff/settings/state/stripe_connect_controller.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::onboarding {

using namespace Qt::StringLiterals;

namespace {

// The sheet that creates a table or a counter; its answer is not used here.
void openTableSheet(QWidget* context, Scope scope) {
    launch(context, [context, scope]() -> QCoro::Task<> {
        // The sheet gets the scope alone, so nothing tells it whether the table page or the
        // counter page opened it. A new one is built for each click and moved into the modal.
        auto sheet = newTableSheet(scope);
        auto shown = showTavikModalAny(context, std::move(sheet), {.isScrollControlled = true});
        co_await shown;
    });
}

// A primary action button whose action gets the button itself as context.
OnboardingCtaButton* actionButton(const QString& label, const QString& name, KitIcon icon,
                                  std::function<void(QWidget*)> action, bool primary = true) {
    // The constructor gets an empty action because the caller's action needs the button pointer,
    // which exists only once the constructor has returned; the click is therefore connected below.
    auto* button = new OnboardingCtaButton(label, {}, icon, primary);
    button->setObjectName(name);
    // The button is also the receiver of the connection, so the connection and the copy of the
    // action it holds end with the button.
    QObject::connect(button, &QPushButton::clicked, button, [button, action] { action(button); });
    return button;
}

}  // namespace

// Stacks the e-mail card above the opening-hours card and hands both to the scaffold as one bottom
// widget. In each bullet the last member is the lead, although it is shown first: the text "est
// publiée dans vos conditions…" with the lead "Votre adresse e-mail d'établissement" reads as one
// sentence, lead, blank, then text.
QWidget* buildEtablissementStep(Scope scope) {
    auto* bottom = new QWidget;
    auto* column = new QVBoxLayout(bottom);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);
    column->addWidget(new EtablissementEmailCard(scope));
    column->addWidget(newHorairesCard(scope));
    return new OnboardingStepScaffold(
        u"Votre établissement"_s,
        u"Deux réglages à faire ici : l'adresse e-mail que vos clients verront, et vos horaires d'ouverture "
        u"— c'est "
        u"ce qui pilote la disponibilité de la commande en ligne."_s,
        KitIcon::storefront,
        {{KitIcon::mail,
          u"est publiée dans vos conditions de vente : la loi impose que vos clients puissent vous écrire."_s,
          u"Votre adresse e-mail d'établissement"_s},
         {KitIcon::clock, u"définissent quand vos clients peuvent commander en ligne."_s, u"Vos horaires"_s},
         {KitIcon::sliders,
          u"se renseignent dans Paramètres › Légal & fiscal. Logo et coordonnées dans Paramètres › Informations."_s,
          u"SIRET et identité légale"_s}},
        bottom);
}

// Builds both faces of the step, the "active" chip and the connect button, in one column; the
// listener at the end then shows one and hides the other. The listener has to stay last, because
// its callback uses chip_ and button_, which are uninitialised pointers until they are assigned
// here.
StripeStep::StripeStep(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    const AppColors& c = colors(this);
    auto* bottom = new QWidget;
    auto* column = new QVBoxLayout(bottom);
    column->setContentsMargins(0, 0, 0, 0);
    chip_ = new QWidget;
    chip_->setObjectName(u"stripeActiveChip"_s);
    // Has the style draw the chip's background, so that a style sheet rule for its object name can
    // fill it.
    chip_->setAttribute(Qt::WA_StyledBackground);
    auto* chipRow = new QHBoxLayout(chip_);
    chipRow->setContentsMargins(space::s12, space::s8, space::s14, space::s8);
    auto* check = new QLabel;
    check->setPixmap(kitIconPixmap(KitIcon::checkCircle, 18, c.primary));
    chipRow->addWidget(check);
    auto* chipText = new QLabel(u"Paiement en ligne actif"_s);
    textStyles(this).labelLarge.weight(600).withColor(c.primary).applyTo(chipText);
    chipRow->addWidget(chipText);
    // The alignment keeps the chip at its own width on the left; without it the layout would
    // stretch the chip across the column as it does the button.
    column->addWidget(chip_, 0, Qt::AlignLeft);
    // This button takes its action in the constructor, unlike those of actionButton, since
    // connectStripe works on the step itself and needs no button as context.
    button_ = new OnboardingCtaButton(
        u"Connecter Stripe"_s, [this] { connectStripe(); }, KitIcon::arrowUpRight);
    button_->setObjectName(u"stripeConnect"_s);
    column->addWidget(button_);
    auto* outer = new QVBoxLayout(this);
    // Zero margins make the wrapped scaffold sit just as it does in the steps that return the
    // scaffold itself.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new OnboardingStepScaffold(
        u"Paiements en ligne"_s,
        u"Acceptez les paiements par carte de vos clients (au comptoir, à table ou via QR). Vous pouvez "
        u"aussi le "
        u"configurer plus tard."_s,
        KitIcon::creditCard,
        {{KitIcon::padlock, u"gère la sécurité des paiements ; les fonds arrivent sur votre compte."_s,
          u"Stripe"_s},
         {KitIcon::bolt, u"Sans Stripe, le paiement en ligne reste indisponible pour vos clients."_s}},
        bottom));
    scope_.listen(
        settings::stripeConnectControllerProvider, this,
        [this](const AsyncValue<std::optional<settings::StripeConnectAccountStatus>>& value) {
            // A status counts only when there is a value and no error; otherwise it is nullopt,
            // and the step falls back to the plain connect button.
            const std::optional<settings::StripeConnectAccountStatus> status =
                value.hasValue() && !value.hasError() ? value.value() : std::nullopt;
            // Three cases follow. Charges enabled: chip only. An account id but charges not
            // enabled: the button, reading "Reprendre l'inscription Stripe". No status or no id:
            // the button, reading "Connecter Stripe". An account that merely exists is thus not
            // shown as active.
            const bool active = status && status->chargesEnabled;
            chip_->setVisible(active);
            button_->setVisible(!active);
            button_->setText(status && status->connectedAccountId ? u"Reprendre l'inscription Stripe"_s
                                                                  : u"Connecter Stripe"_s);
            button_->update();
        },
        FireImmediately);
}

// Keeps the flag and the button's loading look in step: busy_ is what connectStripe tests,
// setLoading is what the user sees. Change them only through here, or the button could look free
// while clicks are ignored.
void StripeStep::setBusy(bool busy) {
    busy_ = busy;
    button_->setLoading(busy);
}

// Asks the controller for a sign-up link, opens it in the browser and reports the outcome in a
// toast. The sign-up itself goes on outside the application, so success here means only that the
// page was opened; the chip appears later, when the listened status has charges enabled.
void StripeStep::connectStripe() {
    // A second call while a link is being requested does nothing, so that one sign-up is started
    // at a time.
    if (busy_) {
        return;
    }
    setBusy(true);
    launch(this, [this]() -> QCoro::Task<> {
        // The step can be destroyed while the request is pending. The guard is taken before the
        // first await and becomes null in that case; each use of the widget after the await tests
        // it first.
        QPointer<StripeStep> guard(this);
        // A local copy, so that the code after the await reads the provider without going through
        // a step that may be gone.
        const Scope scope = scope_;
        try {
            auto start = scope.notifier(settings::stripeConnectControllerProvider).startOnboarding();
            // Strict parsing turns a malformed address into an invalid QUrl instead of repairing
            // it, and the list passed with it holds the one accepted scheme.
            const settings::StripeConnectOnboardingLink link = co_await start;
            // An address given by the server is opened only over https.
            const OpenUrlResult opened =
                scope.read(osServicesProvider)
                    ->openUrl(QUrl(link.onboardingUrl, QUrl::StrictMode), {u"https"_s});
            if (guard) {
                // Any result other than Opened, a refused scheme included, ends in the same error
                // toast.
                if (opened == OpenUrlResult::Opened) {
                    Toast::info(this, u"Inscription Stripe"_s,
                                u"Finalisez votre inscription dans le navigateur, puis revenez ici."_s);
                } else {
                    Toast::error(this, u"Erreur"_s, u"Impossible d'ouvrir la page Stripe."_s);
                }
            }
        } catch (const AppException& e) {
            if (guard) {
                Toast::error(this, u"Erreur"_s, onboardingErrorMessage(e));
            }
        }
        // Reached after success as well as after a caught AppException, so the button becomes
        // usable again and the user can ask for another link.
        if (guard) {
            setBusy(false);
        }
    });
}

// A purely informative page: it takes no scope, and with no bottom widget given the scaffold ends
// after the bullets.
QWidget* buildEinvoiceStep() {
    return new OnboardingStepScaffold(
        u"Facturation électronique"_s,
        u"La facture électronique devient progressivement obligatoire en France. Tavik s'en occupe pour vous."_s,
        KitIcon::receipt,
        {{KitIcon::listCheck, u"Vos factures sont émises au bon format vers la plateforme de votre choix."_s},
         {KitIcon::gear, u"dans Paramètres › Facturation électronique (rien d'obligatoire ici)."_s,
          u"À activer quand vous voulez"_s}});
}

// The texts after a lead start with a colon because the scaffold puts a blank between the two:
// "Service au comptoir" and ": un code de retrait…" give the French spacing "comptoir : un code".
QWidget* buildComptoirStep(Scope scope) {
    return new OnboardingStepScaffold(
        u"Créer un comptoir"_s,
        u"Un comptoir, c'est un point de vente rapide (bar, snack, vente à emporter)."_s, KitIcon::till,
        {{KitIcon::banknotes, u": le client règle d'abord, puis est servi."_s,
          u"Toujours « payer avant commande »"_s},
         {KitIcon::ticket, u": un code de retrait est remis au client pour récupérer sa commande."_s,
          u"Service au comptoir"_s}},
        actionButton(u"Créer un comptoir"_s, u"createComptoir"_s, KitIcon::plus,
                     [scope](QWidget* context) { openTableSheet(context, scope); }));
}

// Opens the same sheet as the counter step; the two differ in their texts, their icon and the
// object name of their button.
QWidget* buildTableStep(Scope scope) {
    return new OnboardingStepScaffold(
        u"Créer une table"_s,
        u"Les tables structurent votre salle et permettent la commande à table par QR code."_s,
        KitIcon::table,
        {{KitIcon::arrowsLeftRight,
          u": pour une table, vous choisissez le moment du paiement (contrairement au comptoir)."_s,
          u"Payer avant ou après"_s},
         {KitIcon::serviceBell, u": au comptoir, un code de retrait est délivré au client."_s,
          u"Service à table ou au comptoir"_s}},
        actionButton(u"Créer une table"_s, u"createTable"_s, KitIcon::plus,
                     [scope](QWidget* context) { openTableSheet(context, scope); }));
}

QWidget* buildArticleStep(Scope scope) {
    // The new article's dialog; whatever happened inside, the next step then reads the list again.
    OnboardingCtaButton* create =
        actionButton(u"Créer un article"_s, u"createArticle"_s, KitIcon::plus, [scope](QWidget* context) {
            // The options are filled member by member to have a centred dialog that also controls
            // its own scrolling.
            launch(context, [context, scope]() -> QCoro::Task<> {
                TavikModalOptions options;
                options.variant = TavikModalVariant::centeredDialog;
                options.isScrollControlled = true;
                auto modal = newInventoryItemModal(scope);
                auto shown = showTavikModalAny(context, std::move(modal), options);
                co_await shown;
                // Must come after the await: invalidated earlier, the list could be read again
                // before the new article exists, and the container step would still find none. It
                // also runs when the dialog was merely dismissed, which costs one reload.
                scope.invalidate(inventoryItemsProvider);
            });
        });
    return new OnboardingStepScaffold(
        u"Article d'inventaire"_s,
        u"Un article d'inventaire représente ce que vous avez physiquement en stock — la matière première, "
        u"pas le "
        u"produit vendu."_s,
        KitIcon::box,
        {{KitIcon::shelves,
          u": canettes, bouteilles, kg de farine… La quantité doit refléter ce que vous avez vraiment."_s,
          u"Votre stock réel"_s},
         {KitIcon::split, u": une canette et une bouteille du même soda sont deux articles distincts."_s,
          u"Séparez les formats"_s},
         {KitIcon::link, u"Vos produits de carte consommeront ensuite ces articles."_s}},
        create);
}

// Shows either a note asking for an article first or a button that adds a container to the first
// article. The click handler and the list listener outlive this function, so they share the
// article through a shared_ptr: the listener writes it, the handler reads it.
QWidget* buildContenantStep(Scope scope) {
    auto* bottom = new QWidget;
    auto* column = new QVBoxLayout(bottom);
    column->setContentsMargins(0, 0, 0, 0);
    const AppColors& c = colors(bottom);

    auto* note = new QFrame;
    note->setObjectName(u"contenantNeedsArticle"_s);
    auto* noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    noteRow->setSpacing(space::s10);
    auto* noteIcon = new QLabel;
    noteIcon->setPixmap(kitIconPixmap(KitIcon::infoCircle, 18, c.textSecondary));
    // Aligned to the top so that the icon stays beside the first line when the text wraps.
    noteRow->addWidget(noteIcon, 0, Qt::AlignTop);
    auto* noteText =
        new QLabel(u"Créez d'abord un article d'inventaire pour pouvoir lui ajouter des contenants."_s);
    noteText->setWordWrap(true);
    textStyles(bottom).bodyMedium.withColor(c.textSecondary).applyTo(noteText);
    noteRow->addWidget(noteText, 1);
    column->addWidget(note);

    // The article the button adds a container to: the first of the list.
    auto first = std::make_shared<std::optional<InventoryItem>>();
    // Created without a label, since the label names the article; the listener sets it before the
    // button is shown with one.
    OnboardingCtaButton* button =
        actionButton(QString(), u"addContenant"_s, KitIcon::plus, [scope, first](QWidget* context) {
            // With no article there is nothing to attach a container to, so the click is dropped
            // before the optional is dereferenced.
            if (!*first) {
                return;
            }
            // The article is copied at the moment of the click. If the list changes while the
            // coroutine is running, the dialog keeps the article named on the button when it was
            // pressed.
            launch(context, [context, scope, article = **first]() -> QCoro::Task<> {
                TavikModalOptions options;
                options.variant = TavikModalVariant::centeredDialog;
                options.isScrollControlled = true;
                auto modal = newInventoryContainerModal(scope, article);
                auto shown = showTavikModalAny(context, std::move(modal), options);
                co_await shown;
            });
        });
    column->addWidget(button);

    // Loading and failure count as an empty list.
    scope.listen(
        inventoryItemsProvider, bottom,
        [note, button, first](const AsyncValue<QList<InventoryItem>>& items) {
            // A list that is being reloaded is not used even if it still carries its former value,
            // so the note can stand in for the button until the reload ends.
            const bool usable = items.hasValue() && !items.hasError() && !items.isLoading();
            *first = usable && !items.value().isEmpty() ? std::optional(items.value().first()) : std::nullopt;
            // Note and button are opposites of one condition, so exactly one of them is shown.
            note->setVisible(!*first);
            button->setVisible(first->has_value());
            // For a list whose first article is "Cola", the label becomes "Ajouter un contenant à
            // « Cola »". Without an article the old label may stay, as the button is hidden.
            if (*first) {
                button->setText(u"Ajouter un contenant à « "_s + (*first)->libelle + u" »"_s);
                button->update();
            }
        },
        FireImmediately);

    return new OnboardingStepScaffold(
        u"Contenants & stocks"_s,
        u"Un contenant décrit un format de service à partir d'un article : par exemple une pinte de 50 cl "
        u"tirée d'un "
        u"fût."_s,
        KitIcon::glass,
        {{KitIcon::ruler,
          u": définit la contenance servie (25 cl, 50 cl, une part…) à partir d'un article."_s,
          u"Le contenant"_s},
         {KitIcon::trendingDown, u": chaque vente décrémente automatiquement l'article correspondant."_s,
          u"Les mouvements de stock"_s}},
        bottom);
}

// Offers two independent creations, a product and a menu. Neither reloads a list afterwards, as no
// step here shows products or menus.
QWidget* buildProduitStep(Scope scope) {
    auto* bottom = new QWidget;
    auto* column = new QVBoxLayout(bottom);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    column->addWidget(
        actionButton(u"Créer un produit"_s, u"createProduit"_s, KitIcon::plus, [scope](QWidget* context) {
            launch(context, [context, scope]() -> QCoro::Task<> {
                auto shown = showTavikModalAny(context, newProduitPage(scope), {.isScrollControlled = true});
                co_await shown;
            });
        }));
    // The closing false makes this button outlined, which leaves the product button above as the
    // page's main action.
    column->addWidget(actionButton(
        u"Créer un menu"_s, u"createMenu"_s, KitIcon::menuBook,
        [scope](QWidget* context) {
            launch(context, [context, scope]() -> QCoro::Task<> {
                auto shown = showTavikModalAny(context, newMenuPage(scope), {.isScrollControlled = true});
                co_await shown;
            });
        },
        false));
    return new OnboardingStepScaffold(
        u"Créer un produit"_s,
        u"Les produits composent votre carte. Un menu regroupe plusieurs produits à un tarif global."_s,
        KitIcon::fastfood,
        {{KitIcon::link, u": mono-article (une canette) ou multi-articles (un burger = pain + steak + …)."_s,
          u"Un produit consomme des articles"_s},
         {KitIcon::sliders, u": options de choix (cuisson, taille…) proposées au client."_s,
          u"Personnalisable"_s},
         {KitIcon::plusCircle, u": suppléments payants (sauce, boisson…) en quantité limitée."_s,
          u"Extras"_s}},
        bottom);
}

QWidget* buildQrStep(Scope scope) {
    // The batch dialog; nothing here lists the codes, so nothing is reloaded after it.
    const auto openCreation = [scope](QWidget* context) {
        // The dialog is built inside the coroutine, so each click gets a new one rather than one
        // already moved into an earlier modal.
        launch(context, [context, scope]() -> QCoro::Task<> {
            auto modal = newQrCodeModal(scope);
            auto shown =
                showTavikModalAny(context, std::move(modal), {.variant = TavikModalVariant::centeredDialog});
            co_await shown;
        });
    };
    return new OnboardingStepScaffold(
        u"QR codes"_s,
        u"Vos clients scannent un QR pour voir la carte, commander et payer depuis leur téléphone."_s,
        KitIcon::qrCode,
        {{KitIcon::printer, u": un QR par table/comptoir, à imprimer et poser."_s, u"Générez-les en lot"_s},
         {KitIcon::link, u": reliez un QR à une table depuis la page QR codes après génération."_s,
          u"Assignez chaque QR"_s}},
        actionButton(u"Générer des QR codes"_s, u"createQrCodes"_s, KitIcon::plus, openCreation));
}

}  // namespace tavik::onboarding
