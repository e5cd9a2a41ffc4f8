/*
 * Shows a two-step form that creates a restaurant and its first owner, then a result view with the
 * owner's access. Both views are built once into a stacked widget, and follow applies each
 * controller state to them: view, card, buttons and errors. Actions go the other way: the buttons
 * read the fields into input records and call the controller, whose new state returns through the
 * listener. Typed texts stay in the fields_ map, so its readers and the error display depend on
 * the keys given to addField. The page itself keeps only the choice to reveal the password.
 */
#include "features/admin/resto_creation/pages/resto_creation_page.h"

#include "features/admin/resto_creation/utils/password_mask.h"
#include "features/admin/resto_creation/widgets/resto_creation_widgets.h"
#include "features/admin/widgets/admin_page_header.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_text_field.h"
#include "platform/async/launch.h"
#include "platform/os/os_services.h"
#include "platform/os/os_services_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/forms/field_errors.h"
#include "shared/utils/credential_clipboard.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// Upper limit of the stack's width; a narrower window shrinks the form below it.
constexpr int kWizardMaxWidth = 720;

// The inline error above the step's card: the error icon and the message on a pale error ground.
class RestoInlineError : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(c.errorBorder, 1));
        painter.setBrush(c.errorSurface);
        // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole border
        // inside the widget: at a width of 100 the rectangle runs from 0.5 to 99.5 and the stroke
        // covers 0 to 100.
        drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
    }
};

// Blocks anything but digits, and the star also lets the field be emptied again. It says nothing
// about length: the field's maxLength caps it, and a shorter entry such as "123" passes here.
QRegularExpressionValidator* digitsOnly(QObject* parent) {
    return new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), parent);
}

}  // namespace

RestoCreationPage::RestoCreationPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"RestoCreationPage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AdminPageHeader(u"Créer un resto"_s, nullptr, this));
    auto* scroll = verticalScrollArea(this);
    layout->addWidget(scroll, 1);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* outer = new QHBoxLayout(body);
    outer->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    stack_ = new QStackedWidget(body);
    stack_->setMaximumWidth(kWizardMaxWidth);
    outer->addWidget(stack_, 1, Qt::AlignTop);
    // The stack takes the width up to its maximum; this stretch absorbs what is left, which keeps
    // the form on the left of a wide window.
    outer->addStretch(0);
    // The wizard must be added first: follow selects it as index 0 and the result as index 1. Both
    // have to exist before the listener below, because it fires at once and follow touches their
    // widgets.
    stack_->addWidget(buildWizard());
    stack_->addWidget(buildResult());
    // Watched for the page's life: the wizard (and the password) goes with the page.
    scope_.listen(
        restoCreationControllerProvider, this, [this](const RestoCreationState& state) { follow(state); },
        FireImmediately);
    // Set only after the listener's first call has run. The field and button callbacks capture the
    // page, not this pointer, so they find it when the user acts.
    controller_ = &scope_.notifier(restoCreationControllerProvider);
}

// The result is typed as a plain QWidget but is an AdminPanelCard, which is what makes the
// static_cast to reach column() valid in addField and in both builders. Passing another kind of
// widget to addField would break that cast.
QWidget* RestoCreationPage::buildCard(const QString& title, const QString& objectName, QWidget* parent) {
    auto* card = new AdminPanelCard(parent, 24);
    card->setObjectName(objectName);
    card->column()->setSpacing(space::s16);
    auto* heading = new QLabel(title, card);
    AppTextStyle style = textStyles(this).titleSmall.weight(600).withColor(colors(this).textPrimary);
    style.size = 15;
    style.applyTo(heading);
    card->column()->addWidget(heading);
    return card;
}

// Appends a labelled field to the card and registers it under key, which is also its object name.
// Keys must be unique across both cards, since a second insert under the same key replaces the
// first: the restaurant uses "email" and the owner "patronEmail".
KitTextField* RestoCreationPage::addField(QWidget* card, const QString& key, const QString& label,
                                          const QString& hint, int maxLength) {
    auto* field = new KitTextField(
        adminFieldConfig(label, hint, {.objectName = key, .maxLength = maxLength, .counter = true}), card);
    field->onChanged([this](const QString&) { controller_->clearErrors(); });
    // Enter moves the focus on in tab order and does not submit; only the buttons advance the
    // wizard.
    field->onSubmitted([this] { focusNextChild(); });
    static_cast<AdminPanelCard*>(card)->column()->addWidget(field);
    fields_.insert(key, field);
    return field;
}

// Puts both steps' cards in one column, where follow shows one at a time. As the cards are hidden
// and not rebuilt, texts typed in one step are still there after going back and forth.
QWidget* RestoCreationPage::buildWizard() {
    const AppColors& c = colors(this);
    auto* wizard = new QWidget(stack_);
    wizard->setObjectName(u"restoCreationWizard"_s);
    auto* column = new QVBoxLayout(wizard);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s20);
    auto* intro = new WrapLabel(
        u"Créez un nouvel établissement client et son premier compte patron. Le mot de "
        "passe temporaire sera affiché une seule fois et envoyé au patron par email."_s,
        wizard);
    intro->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(intro);
    column->addWidget(intro);
    steps_ = new RestoStepIndicator(wizard);
    column->addWidget(steps_);

    inlineError_ = new RestoInlineError(wizard);
    inlineError_->setObjectName(u"restoCreationError"_s);
    auto* errorRow = new QHBoxLayout(inlineError_);
    errorRow->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    errorRow->setSpacing(space::s10);
    auto* errorIcon = new QLabel(inlineError_);
    errorIcon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 18, c.error));
    errorRow->addWidget(errorIcon, 0, Qt::AlignTop);
    inlineErrorText_ = new WrapLabel(inlineError_);
    inlineErrorText_->setObjectName(u"restoCreationErrorText"_s);
    inlineErrorText_->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.errorText).applyTo(inlineErrorText_);
    errorRow->addWidget(inlineErrorText_, 1);
    // Hidden until a state carries a global error; a hidden widget takes no room in the column, so
    // the card moves up.
    inlineError_->hide();
    column->addWidget(inlineError_);

    restoCard_ = buildCard(u"Établissement"_s, u"restoCreationRestoCard"_s, wizard);
    addField(restoCard_, u"nom"_s, u"Nom de l'établissement *"_s, u"Le Bistrot du Marché"_s, 255);
    addField(restoCard_, u"adresse"_s, u"Adresse *"_s, u"12 rue de la Paix"_s, 255);
    addField(restoCard_, u"codePostal"_s, u"Code postal"_s, u"75011"_s, 5)
        ->lineEdit()
        ->setValidator(digitsOnly(this));
    addField(restoCard_, u"ville"_s, u"Ville"_s, u"Paris"_s, 100);
    // The input hint only asks an input method for a suitable keyboard. It does not filter
    // characters the way the digit validators do, so a number typed with spaces, like the sample
    // text, is accepted.
    addField(restoCard_, u"telephone"_s, u"Téléphone"_s, u"01 23 45 67 89"_s, 20)
        ->lineEdit()
        ->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    addField(restoCard_, u"email"_s, u"Email de l'établissement"_s, u"contact@bistrot-marche.fr"_s, 255)
        ->lineEdit()
        ->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    static_cast<AdminPanelCard*>(restoCard_)
        ->column()
        ->addWidget(
            restoCreationNote(false,
                              u"Adresse publique de l'établissement (conditions de vente, fournisseurs). "
                              "Différente de l'e-mail de connexion du patron, qui se saisit à l'étape "
                              "suivante."_s,
                              restoCard_));
    addField(restoCard_, u"siret"_s, u"SIRET"_s, u"14 chiffres"_s, 14)
        ->lineEdit()
        ->setValidator(digitsOnly(this));
    addField(restoCard_, u"siren"_s, u"SIREN"_s, u"9 chiffres"_s, 9)
        ->lineEdit()
        ->setValidator(digitsOnly(this));
    addField(restoCard_, u"formeJuridique"_s, u"Forme juridique"_s, u"SAS, SARL, EI…"_s, 50);
    addField(restoCard_, u"rcs"_s, u"RCS"_s, u"RCS Paris 000 000 000"_s, 50);
    addField(restoCard_, u"capital"_s, u"Capital social"_s, u"ex. 10000"_s, 50)
        ->lineEdit()
        ->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    addField(restoCard_, u"tvaIntra"_s, u"TVA intracommunautaire"_s, u"FR00000000000"_s, 20);
    // Sits in the restaurant card but is not part of WizardRestoInput: submit reads it separately
    // and puts it in the request's idGroupe.
    addField(restoCard_, u"idGroupe"_s, u"Rattacher à un groupe existant"_s,
             u"Identifiant du groupe (laisser vide si 1er établissement)"_s, 36);
    auto* restoColumn = static_cast<AdminPanelCard*>(restoCard_)->column();
    restoColumn->addWidget(
        restoCreationNote(false,
                          u"SIRET et adresse complète recommandés : ils alimentent l'attestation "
                          "de conformité 286 du resto (champs vides sinon)."_s,
                          restoCard_));
    restoColumn->addWidget(restoCreationNote(
        false,
        u"Groupe : à renseigner uniquement pour un 2e établissement d'un client déjà créé — copiez "
        u"l'identifiant "
        "de groupe depuis la fiche d'un de ses établissements. Vide = nouveau groupe créé automatiquement."_s,
        restoCard_));
    column->addWidget(restoCard_);

    patronCard_ = buildCard(u"Premier compte patron"_s, u"restoCreationPatronCard"_s, wizard);
    addField(patronCard_, u"patronFirstName"_s, u"Prénom *"_s, u"Camille"_s, 100);
    addField(patronCard_, u"patronLastName"_s, u"Nom *"_s, u"Martin"_s, 100);
    addField(patronCard_, u"patronEmail"_s, u"Email *"_s, u"camille.martin@exemple.fr"_s, 255)
        ->lineEdit()
        ->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    static_cast<AdminPanelCard*>(patronCard_)
        ->column()
        ->addWidget(restoCreationNote(
            false, u"Un email de bienvenue avec les accès sera envoyé automatiquement à cette adresse."_s,
            patronCard_));
    // Matches the first step until follow sets the visibility of both cards.
    patronCard_->hide();
    column->addWidget(patronCard_);

    auto* nav = new QHBoxLayout;
    nav->setSpacing(space::s12);
    previous_ = new QPushButton(u"Précédent"_s, wizard);
    previous_->setObjectName(u"restoCreationPrevious"_s);
    TavikButtonStyles::standard().applyTo(previous_, ButtonKind::outlined);
    // Going back needs no validation, and the owner's fields keep their texts.
    connect(previous_, &QPushButton::clicked, this, [this] { controller_->goTo(RestoWizardStep::resto); });
    nav->addWidget(previous_);
    nav->addStretch(1);
    TavikPrimaryButton::Config next;
    next.label = u"Suivant"_s;
    next.icon = KitIcon::chevronRight;
    next.onPressed = [this] { nextFromResto(); };
    next_ = new TavikPrimaryButton(next, wizard);
    next_->setObjectName(u"restoCreationNext"_s);
    nav->addWidget(next_);
    TavikPrimaryButton::Config create;
    create.label = u"Créer le resto"_s;
    create.icon = KitIcon::check;
    create.onPressed = [this] { submit(); };
    // Shares the right end of the row with next_. follow shows exactly one of the two, and
    // primaryButton relies on that.
    create_ = new TavikPrimaryButton(create, wizard);
    create_->setObjectName(u"restoCreationSubmit"_s);
    create_->hide();
    nav->addWidget(create_);
    column->addLayout(nav);
    // The stacked widget is sized for the taller of its two pages, so this stretch takes the spare
    // height and keeps the content at the top.
    column->addStretch(1);
    return wizard;
}

// Built before any answer exists: follow fills the rows later, and the callbacks look up the
// controller's result when clicked.
QWidget* RestoCreationPage::buildResult() {
    const AppColors& c = colors(this);
    auto* result = new QWidget(stack_);
    result->setObjectName(u"restoCreationResult"_s);
    auto* column = new QVBoxLayout(result);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s20);
    auto* head = new QHBoxLayout;
    head->setSpacing(space::s12);
    auto* icon = new QLabel(result);
    icon->setPixmap(kitIconPixmap(KitIcon::checkCircle, 32, c.success));
    head->addWidget(icon);
    auto* title = new WrapLabel(u"Resto créé avec succès"_s, result);
    textStyles(this).titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    head->addWidget(title, 1);
    column->addLayout(head);
    auto* card = buildCard(u"Accès du premier patron"_s, u"restoCreationAccessCard"_s, result);
    emailRow_ = new RestoCredentialRow(
        u"Email"_s, u"restoCreationEmail"_s, false,
        [this] {
            // Read at the click and not captured, so after "Créer un autre resto" the button
            // copies the new owner's address and not the earlier one.
            if (const auto& answer = controller_->state().result) {
                copyValue(answer->patronEmail, u"Email"_s, false);
            }
        },
        card);
    static_cast<AdminPanelCard*>(card)->column()->addWidget(emailRow_);
    passwordRow_ = new RestoCredentialRow(
        u"Mot de passe temporaire"_s, u"restoCreationPassword"_s, true,
        [this] {
            // Takes the password from the controller and not from the row, which may hold only the
            // mask; copying therefore works without revealing it.
            if (const auto& answer = controller_->state().result) {
                copyValue(answer->patronTemporaryPassword, u"Mot de passe"_s, true);
            }
        },
        card);
    connect(passwordRow_, &RestoCredentialRow::eyeClicked, this, [this] {
        // The flag belongs to the page and outlives each redraw; showPassword then applies it to
        // the row.
        passwordRevealed_ = !passwordRevealed_;
        showPassword();
    });
    static_cast<AdminPanelCard*>(card)->column()->addWidget(passwordRow_);
    static_cast<AdminPanelCard*>(card)->column()->addWidget(
        restoCreationNote(true,
                          u"Ce mot de passe est affiché une seule fois. Il a aussi été envoyé au "
                          "patron par email de bienvenue."_s,
                          card));
    column->addWidget(card);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    TavikPrimaryButton::Config open;
    open.label = u"Voir la fiche du resto"_s;
    open.icon = KitIcon::storefront;
    open.onPressed = [this] {
        if (const auto& answer = controller_->state().result) {
            const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
            launch(this, router->router().replace(RouteNames::adminRestoDetailFor(answer->restoId)));
        }
    };
    auto* openButton = new TavikPrimaryButton(open, result);
    openButton->setObjectName(u"restoCreationOpen"_s);
    actions->addWidget(openButton);
    column->addLayout(actions);
    auto* another = new QPushButton(u"Créer un autre resto"_s, result);
    another->setObjectName(u"restoCreationAnother"_s);
    TavikButtonStyles::small().applyTo(another, ButtonKind::text);
    connect(another, &QPushButton::clicked, this, [this] { resetAll(); });
    column->addWidget(another, 0, Qt::AlignLeft);
    column->addStretch(1);
    return result;
}

// Redraws the page from one controller state. In the wizard branch each widget is set both ways on
// each call, so the previous state does not matter. The success branch returns early and leaves
// the hidden wizard as it was until another state arrives.
void RestoCreationPage::follow(const RestoCreationState& state) {
    // Both parts are needed: a success step without a result falls through to the wizard and, not
    // being the patron step, shows the restaurant card.
    if (state.step == RestoWizardStep::success && state.result) {
        emailRow_->setValue(state.result->patronEmail);
        showPassword();
        stack_->setCurrentIndex(1);
        return;
    }
    stack_->setCurrentIndex(0);
    const bool onPatron = state.step == RestoWizardStep::patron;
    steps_->setCurrent(onPatron ? 1 : 0);
    restoCard_->setVisible(!onPatron);
    patronCard_->setVisible(onPatron);
    previous_->setVisible(onPatron);
    // Going back is blocked while a request runs, so the step does not change under it.
    previous_->setEnabled(!state.isSubmitting);
    next_->setVisible(!onPatron);
    create_->setVisible(onPatron);
    create_->setLoading(state.isSubmitting);
    // Errors are matched to fields through the map, so the keys of fieldErrors have to be those
    // given to addField.
    showFieldErrors(fields_, state.fieldErrors);
    inlineError_->setVisible(state.globalError.has_value());
    // The text is emptied when there is no error, so an old message cannot come back with the box.
    inlineErrorText_->setText(state.globalError.value_or(QString()));
}

TavikPrimaryButton* RestoCreationPage::primaryButton() const {
    // isVisibleTo asks whether create_ would show if its parent did, so the answer is right even
    // before the page is on screen, when isVisible would be false for both buttons. On the result
    // view it still answers for the wizard's last step.
    return create_->isVisibleTo(create_->parentWidget()) ? create_ : next_;
}

// Collects the trimmed texts by position, in the declaration order of WizardRestoInput. All
// members are QString, so swapping two entries would still compile and, for example, send the
// SIREN as the SIRET.
WizardRestoInput RestoCreationPage::restoInput() const {
    const auto text = [this](const char* key) {
        // A missing key yields a null pointer, which is dereferenced at once: each key used here
        // needs its addField call in buildWizard.
        return fields_.value(QString::fromLatin1(key))->text().trimmed();
    };
    return {text("nom"),     text("adresse"), text("codePostal"), text("ville"),          text("telephone"),
            text("email"),   text("siret"),   text("siren"),      text("formeJuridique"), text("rcs"),
            text("capital"), text("tvaIntra")};
}

// Also filled by position: first name, last name, email. The owner's keys carry the "patron"
// prefix, unlike the members they fill.
WizardPatronInput RestoCreationPage::patronInput() const {
    return {fields_.value(u"patronFirstName"_s)->text().trimmed(),
            fields_.value(u"patronLastName"_s)->text().trimmed(),
            fields_.value(u"patronEmail"_s)->text().trimmed()};
}

void RestoCreationPage::nextFromResto() {
    // Ends the editing before the card is hidden; Qt would otherwise hand a hidden field's focus
    // to the next widget in the tab order.
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    // A refused input leaves the step as it is. When it is accepted, goTo only changes the state,
    // and follow swaps the cards.
    if (controller_ && controller_->validateResto(restoInput())) {
        controller_->goTo(RestoWizardStep::patron);
    }
}

// Gathers both steps into one request and starts the controller's work. Nothing is returned here:
// loading, errors and the final answer come back as states through follow.
void RestoCreationPage::submit() {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    CreateRestoWizardRequest request{restoInput(), patronInput(), std::nullopt};
    const QString groupe = fields_.value(u"idGroupe"_s)->text().trimmed();
    // A blank entry stays nullopt, so "  " counts as no group at all.
    if (!groupe.isEmpty()) {
        request.idGroupe = groupe;
    }
    // The lambda captures nothing and takes the controller and request as parameters. Parameters
    // live in the coroutine's own frame, whereas captures would belong to the temporary lambda,
    // which is destroyed at the end of this statement, possibly while the request is still
    // waiting.
    launch(this, [](RestoCreationController* controller, CreateRestoWizardRequest r) -> QCoro::Task<> {
        auto creating = controller->submit(std::move(r));
        co_await creating;
    }(controller_, std::move(request)));
}

void RestoCreationPage::resetAll() {
    // follow never writes the field texts, so a new state alone would bring back the previous
    // restaurant's entries. as_const keeps the loop from detaching the shared container.
    for (KitTextField* field : std::as_const(fields_)) {
        field->setText(QString());
    }
    // Without this, the next restaurant's password would appear in clear as soon as its result is
    // shown.
    passwordRevealed_ = false;
    // Comes last, so the state it sets is not followed by any change made while emptying the
    // fields.
    controller_->reset();
}

// Secrets go through the credential helper and other values straight to the system clipboard. The
// toast receives only copyName, so the copied value itself is never displayed.
void RestoCreationPage::copyValue(const QString& value, const QString& copyName, bool secret) {
    if (secret) {
        copyCredentialToClipboard(this, value);
    } else {
        scope_.read(osServicesProvider)->setClipboardText(value);
    }
    Toast::success(this, u"Copié"_s, copyName + u" copié."_s);
}

// Runs when a success state arrives and at each click on the eye. While hidden, the row is given
// only the masked text, not the password with a display flag, so revealing it means setting the
// value again from the controller's result.
void RestoCreationPage::showPassword() {
    const auto& answer = controller_->state().result;
    const QString password = answer ? answer->patronTemporaryPassword : QString();
    passwordRow_->setRevealed(passwordRevealed_);
    passwordRow_->setValue(passwordRevealed_ ? password : maskedTemporaryPassword(password));
}

}  // namespace tavik::admin
