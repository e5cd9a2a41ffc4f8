/*
 * Builds the three step cards of the form and drives them from the first field to the creation
 * request. What the user types or picks ends up in form_ under a request key, whichever widget it
 * came from, so submit() reads only the form. Faults found here and faults sent back by the server
 * both go through the notifier's state and come back to the fields in render(). The constructor's
 * order matters: the form comes before the cards that register fields in it, and the cards, tabs
 * and footer come before the first goToEtape() and the first render().
 */
#include "features/staff/clients_pro/pages/create_client_pro_page.h"

#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "features/staff/clients_pro/widgets/client_pro_form_parts.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/check_box_label.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/labelled_field.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/forms/kit_form.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/page_header_bar.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// Caps the width of the form's column only; the scroll area around it still takes the whole page.
constexpr int kContentMaxWidth = 900;

// One text with a blank line between paragraphs, handed to the payment method list as its
// explanation.
const QString kMoyenInfo =
    QStringList{
        u"Recommandé : Lien de paiement Stripe"_s,
        u"Simplifiez votre gestion : envoyez un lien de paiement sécurisé par email à votre client."_s,
        u"Gain de temps : Plus besoin de vérifier vos comptes. Une fois payé, la facture est marquée comme "
        u"réglée dans Tavik automatiquement via Webhook."_s,
        u"Zéro action manuelle : Tout est synchronisé en temps réel."_s,
        u"Frais : Stripe applique une commission standard (1,5 % + 0,25 € par transaction par carte "
        u"européenne)."_s,
        u"Si vous choisissez un mode différent, vous devrez mettre à jour manuellement les paiements."_s,
    }
        .join(u"\n\n"_s);
// The same kind of text for the frequency list. It describes in prose what each entry of
// kFrequences means, so a frequency added there needs a paragraph here.
const QString kFrequenceInfo =
    QStringList{
        u"• Manuelle : Aucune automatisation. Vous éditez la facture quand vous voulez."_s,
        u"• Hebdomadaire : Facturation automatique chaque semaine."_s,
        u"• Mensuelle : Une fois par mois à date fixe."_s,
        u"• Bimestrielle : Tous les deux mois (Mois impairs)."_s,
        u"• Semestrielle : Deux fois par an (Janvier et Juillet)."_s,
        u"• Annuelle : Une fois par an (en Janvier)."_s,
        u"Note : La facture est générée le jour de facturation défini (ex: le 5 du mois, ou tous les lundis "
        u"pour la fréquence hebdo.)."_s,
    }
        .join(u"\n\n"_s);

// The order here is the order of the list on screen. Each entry carries its enum value as item
// data, so reordering this array doesn't change what is sent.
const FrequenceFacturation kFrequences[] = {
    FrequenceFacturation::manuelle,     FrequenceFacturation::hebdomadaire, FrequenceFacturation::mensuelle,
    FrequenceFacturation::bimestrielle, FrequenceFacturation::semestrielle, FrequenceFacturation::annuelle,
};
// Display order of the payment methods, under the same rule as kFrequences.
const MoyenPaiementB2BPref kMoyens[] = {
    MoyenPaiementB2BPref::virement,
    MoyenPaiementB2BPref::stripeLink,
    MoyenPaiementB2BPref::cheque,
    MoyenPaiementB2BPref::autre,
};
// Monday comes first because chooseFrequence() reads day n at index n - 1: day 1 is Lundi, day 7
// is Dimanche.
const QString kWeekdays[] = {u"Lundi"_s,    u"Mardi"_s,  u"Mercredi"_s, u"Jeudi"_s,
                             u"Vendredi"_s, u"Samedi"_s, u"Dimanche"_s};

// Returns the card and, through `column`, the layout it has just been given, so `column` must not
// be null. addFields() reaches that same layout through card->layout(), which is why a builder can
// mix both ways of adding and still get its rows in the order of its calls.
QWidget* stepCard(QWidget* parent, QVBoxLayout** column) {
    auto* card = new QWidget(parent);
    card->setObjectName(u"clientProStepCard"_s);
    // Has the widget's background drawn from the style sheet, where the object name above is what
    // a rule can match.
    card->setAttribute(Qt::WA_StyledBackground);
    *column = new QVBoxLayout(card);
    (*column)->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    (*column)->setSpacing(space::s14);
    return card;
}

}  // namespace

// Wires the page from the inside out: form, scrolled cards, footer, then the starting step and the
// subscription to the notifier.
CreateClientProPage::CreateClientProPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"createClientProPage"_s);
    // A click on an empty part of the page takes the focus, so the field being edited loses it.
    setFocusPolicy(Qt::ClickFocus);
    setStyleSheet(clientProFormStyleSheet(this));
    // Must exist before the build functions run: addFields() calls form_->make() and
    // buildConditions() calls form_->attach().
    form_ = new KitForm(clientProCreationSpecs(), this);
    for (const ClientProField& row : clientProFields()) {
        // A row copied from another has its message shown under the field it is copied from, the
        // one the user can actually mend. submit() does the copying.
        if (row.copiedFrom) {
            form_->showUnder(row.spec.key, *row.copiedFrom);
        }
    }
    // A field mended takes its own message away; the others stay until theirs are.
    connect(form_, &KitForm::mended, this, [this](const QString& key) {
        scope_.notifier(createClientProFormNotifierProvider).clearFieldError(key);
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageHeaderBar(u"Nouveau client pro"_s, this));

    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"createClientProScroll"_s);
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(space::s16, space::s16, space::s16, space::s24);
    auto* inner = new QWidget(content);
    inner->setMaximumWidth(kContentMaxWidth);
    outer->addWidget(inner);
    auto* body = new QVBoxLayout(inner);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(space::s16);

    // A tab calls goToEtape() directly, so the user can jump from step 1 to step 3 without passing
    // through step 2.
    tabs_ = new ClientProStepTabs([this](int etape) { goToEtape(etape); }, inner);
    body->addWidget(tabs_);
    // The position in this list is the step number minus one; goToEtape() relies on it. Braces
    // also guarantee that the three builders run from left to right, so the fields join the form
    // in step order.
    steps_ = {buildIdentite(inner), buildContact(inner), buildConditions(inner)};
    for (QWidget* step : steps_) {
        body->addWidget(step);
    }
    body->addWidget(clientProInfoBox(
        u"Un client pro est destiné aux entreprises ou clients qui consomment régulièrement chez vous et que "
        u"vous ne facturez pas à chaque ticket. Leurs additions s'accumulent sur un compte courant dédié, "
        u"puis "
        u"vous émettez une facture groupée (manuellement ou automatiquement). Le paiement peut s'effectuer "
        u"par "
        u"lien Stripe, virement, chèque ou autre selon votre configuration."_s,
        inner));
    // Takes up the spare height, so a short step stays at the top instead of spreading out.
    body->addStretch(1);
    column->addWidget(scroll, 1);

    // The footer's two callbacks stay the same for all steps; onRightButton() and onLeftButton()
    // look at etape_ to decide what a press means.
    footer_ = new TavikSheetFooter({.primaryLabel = u"Suivant"_s,
                                    .onPrimary = [this] { onRightButton(); },
                                    .cancelLabel = u"Annuler"_s,
                                    .onCancel = [this] { onLeftButton(); },
                                    .insets = QMargins(16, 12, 16, 12)},
                                   this);
    footer_->setObjectName(u"createClientProFooter"_s);
    column->addWidget(footer_);

    // Hides steps 2 and 3, which the builders left visible, and sets the footer's labels. It uses
    // tabs_, steps_ and footer_, so it can't move above them.
    goToEtape(1);
    // render() runs at once with the current state, so it needs form_ and footer_ in place by now.
    scope_.listen(
        createClientProFormNotifierProvider, this,
        [this](const CreateClientProFormState& state) { render(state); }, FireImmediately);
}

KitTextField* CreateClientProPage::field(const QString& key) const {
    return form_->field(key);
}

// `parent` must already have a layout, since the fields are added through parent->layout().
void CreateClientProPage::addFields(QWidget* parent, ClientProFieldPlace place) {
    for (const ClientProField& row : clientProFields()) {
        // Rows without a creation part are not on this page; the others are shown only in the
        // place they name.
        if (!row.creation || row.creation->place != place) {
            continue;
        }
        // The object name is built from the request key: raison_sociale becomes
        // clientPro_raison_sociale.
        parent->layout()->addWidget(form_->make(row.spec.key, parent,
                                                {.objectName = u"clientPro_"_s + row.spec.key,
                                                 .look = KitTextField::Look::standard,
                                                 .caption = KitTextField::Caption::strong,
                                                 .minimumHeight = 40}));
    }
}

QWidget* CreateClientProPage::buildIdentite(QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QWidget* card = stepCard(parent, &column);
    addFields(card, ClientProFieldPlace::identite);
    column->addWidget(
        clientProInfoBox(u"Les coordonnées légales sont automatiquement reportées sur les factures "
                         u"B2B et les documents téléchargeables."_s,
                         card));
    return card;
}

// Lays out main address, billing address and contact on one card, with the billing fields in a
// widget of their own so that a single tick box can hide them together.
QWidget* CreateClientProPage::buildContact(QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QWidget* card = stepCard(parent, &column);
    column->addWidget(clientProSectionTitle(u"ADRESSE PRINCIPALE"_s, card));
    addFields(card, ClientProFieldPlace::adressePrincipale);

    column->addWidget(clientProSectionTitle(u"ADRESSE DE FACTURATION"_s, card));
    auto* sameRow = new QHBoxLayout;
    sameRow->setSpacing(space::s8);
    // The box has no text of its own because a QCheckBox doesn't wrap its text. A separate label
    // does, and toggleOnLabelClick() makes a click on it count as a click on the box.
    sameAddress_ = new QCheckBox(card);
    sameAddress_->setObjectName(u"clientProSameAddress"_s);
    auto* sameLabel = new QLabel(u"Identique à l'adresse principale"_s, card);
    sameLabel->setWordWrap(true);
    toggleOnLabelClick(sameAddress_, sameLabel);
    sameRow->addWidget(sameAddress_);
    sameRow->addWidget(sameLabel, 1);
    column->addLayout(sameRow);
    billingFields_ = new QWidget(card);
    // The layout has to be set before addFields() below, which adds to it through
    // billingFields_->layout().
    auto* billing = new QVBoxLayout(billingFields_);
    billing->setContentsMargins(0, 0, 0, 0);
    billing->setSpacing(space::s14);
    addFields(billingFields_, ClientProFieldPlace::adresseFacturation);
    column->addWidget(billingFields_);
    // Ticked, the billing fields hide and are not sent; their texts stay for when it is unticked.
    connect(sameAddress_, &QCheckBox::toggled, this, [this](bool same) {
        billingFields_->setVisible(!same);
        // The keys are looked up in the field table rather than listed here, so a new billing row
        // is left out too. Ticking calls setLeftOut(key, true) for each of them, unticking
        // setLeftOut(key, false). The box starts unticked, which fits the starting state: fields
        // visible and none left out.
        for (const ClientProField& row : clientProFields()) {
            if (row.creation && row.creation->place == ClientProFieldPlace::adresseFacturation) {
                form_->setLeftOut(row.spec.key, same);
            }
        }
    });

    column->addWidget(clientProSectionTitle(u"CONTACT"_s, card));
    addFields(card, ClientProFieldPlace::contact);
    column->addWidget(
        clientProInfoBox(u"Les informations de contact du client servent à l'envoi automatisé des "
                         u"rappels de facturation et des liens de paiement Stripe."_s,
                         card));
    return card;
}

// Unlike the other two steps, this one has lists and a note that addFields() doesn't make, so each
// is connected by hand to a key of the form.
QWidget* CreateClientProPage::buildConditions(QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QWidget* card = stepCard(parent, &column);
    column->addWidget(clientProSectionTitle(u"CRÉDIT"_s, card));
    addFields(card, ClientProFieldPlace::credit);

    column->addWidget(clientProSectionTitle(u"FACTURATION"_s, card));
    moyen_ = new KitDropDown;
    moyen_->setObjectName(u"clientProMoyen"_s);
    // The label is for the eye; the enum value kept as item data is what the handler below turns
    // into the code to send.
    for (const MoyenPaiementB2BPref moyen : kMoyens) {
        moyen_->addItem(label(moyen), int(moyen));
    }
    column->addWidget(
        clientProListField(u"MODE DE PAIEMENT"_s, moyen_, u"Sélectionnez..."_s, kMoyenInfo, card));
    frequence_ = new KitDropDown;
    frequence_->setObjectName(u"clientProFrequence"_s);
    for (const FrequenceFacturation frequence : kFrequences) {
        frequence_->addItem(label(frequence), int(frequence));
    }
    column->addWidget(clientProListField(u"FRÉQUENCE FACTURATION"_s, frequence_, u"Sélectionnez..."_s,
                                         kFrequenceInfo, card));
    // Starts without entries and hidden, since the days on offer depend on the frequency.
    // chooseFrequence() fills it and shows its box.
    jour_ = new KitDropDown;
    jour_->setObjectName(u"clientProJour"_s);
    jourBox_ = clientProListField(u"JOUR DE FACTURATION"_s, jour_, u"Jour du mois..."_s, std::nullopt, card);
    jourBox_->hide();
    column->addWidget(jourBox_);
    connect(frequence_, &KitDropDown::activated, this, [this](int index) { chooseFrequence(index); });
    // Stores the day's number as text, never its label: Mercredi, third in the weekly list, is
    // stored as "3", and the 15th of the month as "15". The number therefore has a meaning only
    // together with the frequency.
    connect(jour_, &KitDropDown::activated, this, [this](int index) {
        form_->setText(kJourFacturationKey, QString::number(jour_->itemData(index).toInt()));
    });
    // Goes from index to enum value to wire code, so neither the label nor the position in the
    // list reaches the request.
    connect(moyen_, &KitDropDown::activated, this, [this](int index) {
        form_->setText(kMoyenPaiementKey,
                       wireCode(static_cast<MoyenPaiementB2BPref>(moyen_->itemData(index).toInt())));
    });

    column->addWidget(clientProSectionTitle(u"INFORMATION ADDITIONNELLE"_s, card));
    auto* noteCaption = new QLabel(u"NOTE INTERNE OPTIONNELLE"_s, card);
    textStyles(this).labelLarge.weight(600).withColor(colors(this).textPrimary).applyTo(noteCaption);
    column->addWidget(noteCaption);
    // A bare edit: the caption above it and the error label below it are made by this page.
    auto* noteField = new KitTextField({.objectName = u"clientPro_notes_internes"_s,
                                        .maxLines = 2,
                                        .look = KitTextField::Look::standard,
                                        .bareEdit = true},
                                       card);
    note_ = noteField->textEdit();
    // Tab moves on to the next control instead of typing a tab into the note.
    note_->setTabChangesFocus(true);
    note_->setPlaceholderText(u"Préférences, contraintes facturation, contacts secondaires etc..."_s);
    // Five lines of the current font plus a fixed margin, so the height follows the font size.
    note_->setFixedHeight(5 * note_->fontMetrics().lineSpacing() + 20);
    column->addWidget(noteField);
    noteError_ = new QLabel(card);
    noteError_->setObjectName(u"clientPro_notes_internesError"_s);
    noteError_->setWordWrap(true);
    textStyles(this).bodySmall.withColor(colors(this).error).applyTo(noteError_);
    noteError_->hide();
    column->addWidget(noteError_);
    // The form didn't make this field, so it is told which widget stands for the key and which
    // label carries its message.
    form_->attach(kNotesInternesKey, {.anchor = noteField, .message = noteError_});
    // textChanged fires for typing and for texts set by code alike. Focus tells them apart: with
    // it the text goes through choose(), without it through setText().
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        if (note_->hasFocus()) {
            form_->choose(kNotesInternesKey, note_->toPlainText());
        } else {
            form_->setText(kNotesInternesKey, note_->toPlainText());
        }
    });
    return card;
}

// Nothing is compared with the previous choice, so each run starts the day afresh. With Mensuelle
// and day 15 chosen, a switch to Hebdomadaire empties the 15, offers Lundi to Dimanche and leaves
// none selected.
void CreateClientProPage::chooseFrequence(int index) {
    // A new frequency always empties the day; the days follow it, and a manual one has none.
    const auto frequence = static_cast<FrequenceFacturation>(frequence_->itemData(index).toInt());
    form_->setText(kFrequenceFacturationKey, wireCode(frequence));
    form_->setText(kJourFacturationKey, QString());
    // Leaves the day out of the form for a manual frequency and brings it back for the others.
    // Without the second half, one passage through Manuelle would drop the day for good.
    form_->setLeftOut(kJourFacturationKey, frequence == FrequenceFacturation::manuelle);
    jour_->clear();
    if (frequence == FrequenceFacturation::hebdomadaire) {
        for (int day = 1; day <= 7; ++day) {
            jour_->addItem(kWeekdays[day - 1], day);
        }
        jour_->setPlaceholderText(u"Jour de la semaine..."_s);
    } else {
        // Stops at 28 because it is the last day that exists in every month, February included.
        for (int day = 1; day <= 28; ++day) {
            jour_->addItem(QString::number(day), day);
        }
        jour_->setPlaceholderText(u"Jour du mois..."_s);
    }
    // The form's day has just been emptied, so the list must not show one as chosen.
    jour_->setCurrentIndex(-1);
    jourBox_->setVisible(frequence != FrequenceFacturation::manuelle);
}

// `etape` runs from 1 to 3: step 2 shows steps_.at(1) and hides the other two. A number outside
// that range would hide all the cards.
void CreateClientProPage::goToEtape(int etape) {
    etape_ = etape;
    // Only the step shown takes room (a stacked widget would take its tallest step's height).
    for (int i = 0; i < steps_.size(); ++i) {
        steps_.at(i)->setVisible(i == etape - 1);
    }
    tabs_->setCurrent(etape);
    // The labels must agree with onLeftButton() and onRightButton(): only step 1 cancels, only
    // step 3 creates.
    footer_->cancelButton()->setText(etape == 1 ? u"Annuler"_s : u"Précédent"_s);
    footer_->setPrimaryLabel(etape == 3 ? u"Créer le client"_s : u"Suivant"_s);
}

void CreateClientProPage::onRightButton() {
    if (etape_ < 3) {
        goToEtape(etape_ + 1);
    } else {
        submit();
    }
}

// Goes back one step, or leaves for the customer list from step 1. What was typed is not sent
// anywhere.
void CreateClientProPage::onLeftButton() {
    if (etape_ > 1) {
        goToEtape(etape_ - 1);
        return;
    }
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    // The navigation is launched with the router as its context, not this page, because it takes
    // the user away from this page.
    launch(router.get(), router->router().go(RouteNames::staffClientsPro));
}

// Checks the form locally first and calls the server only when nothing is wrong. Both kinds of
// failure end alike: messages under the fields, the step of the first fault in view, and a toast.
void CreateClientProPage::submit() {
    CreateClientProFormNotifier& notifier = scope_.notifier(createClientProFormNotifierProvider);
    const ClientProFieldErrors local = form_->check();
    if (!local.isEmpty()) {
        // Local faults are put in the notifier rather than shown directly, so render() displays
        // them just as it does the server's.
        notifier.setFieldErrors(local);
        // The first fault decides the step: one on the identity card brings a user on step 3 back
        // to step 1. A key without a step leaves the page where it is.
        if (const std::optional<int> etape = etapeForField(local.first().first); etape && *etape != etape_) {
            goToEtape(*etape);
        }
        Toast::error(this, u"Champs à corriger"_s, globalErrorMessage(local));
        return;
    }
    // Done after the check and just before body() is read, so the copies carry the final text of
    // their source field.
    for (const ClientProField& row : clientProFields()) {
        if (row.copiedFrom) {
            form_->setText(row.spec.key, form_->text(*row.copiedFrom));
        }
    }
    // The values are taken when the task is created, so typing during the request doesn't change
    // what is sent.
    launch(this, [this, values = ClientProCreation{.fields = form_->body()}]() -> QCoro::Task<> {
        // The page may be destroyed while the request runs. `self` turns null then, and the code
        // after the wait must test it before touching the page.
        QPointer<CreateClientProPage> self(this);
        const Scope scope = scope_;
        auto sending = scope.notifier(createClientProFormNotifierProvider).submit(values);
        const bool created = co_await sending;
        if (!self) {
            co_return;
        }
        if (created) {
            // Both providers hold data from before the creation; invalidating them makes the list
            // and the figures load again with the new customer.
            scope.invalidate(clientsProListProvider);
            scope.invalidate(clientsProStatsProvider);
            const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
            launch(router.get(), router->router().go(RouteNames::staffClientsPro));
            // Shown through the scope rather than the page, which is being left at this point.
            Toast::show(scope, ToastConfig::success(u"Client pro créé"_s));
            co_return;
        }
        // Read after the wait, so it holds the outcome of this request.
        const CreateClientProFormState& state = scope.notifier(createClientProFormNotifierProvider).state();
        if (!state.fieldErrors.isEmpty()) {
            // The toast carries the first message only; render() has the form show the whole set
            // under the fields.
            const auto& [key, message] = state.fieldErrors.first();
            if (const std::optional<int> etape = etapeForField(key); etape && *etape != etape_) {
                goToEtape(*etape);
            }
            Toast::error(this, u"Erreur"_s, message);
            co_return;
        }
        // No field is to blame here, so the general message is used, or a fixed sentence when
        // there is none.
        Toast::error(this, u"Erreur"_s, state.globalError.value_or(u"Une erreur est survenue"_s));
    });
}

// The one place where the notifier's state reaches the widgets, called at construction and after
// each change of that state.
void CreateClientProPage::render(const CreateClientProFormState& state) {
    footer_->setSubmitting(state.isSubmitting);
    // The billing e-mail is the contact's: the server's word on it shows under the contact's field.
    form_->showErrors(state.fieldErrors);
}

}  // namespace tavik::clients_pro
