/*
 * Shows an account's figures and its editable profile, and saves the profile through a form
 * notifier. Two subscriptions drive it: the overview goes to show(), which rebuilds the content,
 * and the form state goes to render(), which updates errors and the save button in place. What the
 * user types lives in form_, which is filled from the first overview and outlives the widgets, so
 * a rebuild lays new widgets over the same text. The pointers to lists, notes and save button
 * belong to the content on screen; show() clears them before replacing it, and a null enregistrer_
 * means that no live form is displayed.
 */
#include "features/staff/clients_pro/widgets/client_pro_detail_general_tab.h"

#include "core/utils/money.h"
#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "features/staff/clients_pro/utils/update_client_pro_checks.h"
#include "features/staff/clients_pro/widgets/client_pro_compte_courant_card.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_parts.h"
#include "features/staff/clients_pro/widgets/client_pro_form_parts.h"
#include "features/staff/clients_pro/widgets/client_pro_statut_field.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/labelled_field.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/forms/kit_form.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/deferred_rebuild.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// A field of the profile flow: as wide as asked, narrower when the line is.
class ProfileFieldSlot : public QWidget {
  public:
    // The height follows the width, so a note or an error that wraps in a narrow slot gets the
    // lines it needs.
    ProfileFieldSlot(int width, QWidget* parent) : QWidget(parent), width_(width) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(space::s4);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // The cast holds because the constructor installs a QVBoxLayout; giving the slot another
    // layout would break it.
    QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(layout()); }
    QSize sizeHint() const override { return {width_, QWidget::sizeHint().height()}; }
    // The zero minimum width is what lets the slot shrink below width_, for instance a 600 slot on
    // a line of 340.
    QSize minimumSizeHint() const override { return {0, QWidget::minimumSizeHint().height()}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return layout()->heightForWidth(w); }

  private:
    int width_;
};

// A list's entry of this wire code, -1 for none.
int entryOf(const KitDropDown* list, const QString& code) {
    // An empty code is settled before the search, and a code that is not in the list also gives
    // -1. Either way the list shows no choice.
    return code.isEmpty() ? -1 : list->findData(code);
}

// The order here is the order in the list. A stored frequency that is missing from this array
// finds no entry and shows as no choice; the same goes for the payment means below.
const FrequenceFacturation kProfileFrequences[] = {
    FrequenceFacturation::manuelle,     FrequenceFacturation::hebdomadaire, FrequenceFacturation::mensuelle,
    FrequenceFacturation::bimestrielle, FrequenceFacturation::semestrielle, FrequenceFacturation::annuelle,
};
const MoyenPaiementB2BPref kProfileMoyens[] = {MoyenPaiementB2BPref::virement,
                                               MoyenPaiementB2BPref::stripeLink, MoyenPaiementB2BPref::cheque,
                                               MoyenPaiementB2BPref::autre};
// Days are numbered from 1 on Monday, so day 3 is entry 2, Mercredi.
const QString kProfileWeekdays[] = {u"Lundi"_s,    u"Mardi"_s,  u"Mercredi"_s, u"Jeudi"_s,
                                    u"Vendredi"_s, u"Samedi"_s, u"Dimanche"_s};

// Feeds the skeleton's tiles, read-only lines and status. The skeleton's inputs stay without these
// values, because placeholderForm_ is made without a record.
ClientProOverview sampleOverview() {
    ClientProOverview o;
    o.id = u"placeholder"_s;
    o.raisonSociale = u"Client exemple SARL"_s;
    o.siret = u"12345678900012"_s;
    o.siren = u"123456789"_s;
    o.numeroTvaIntracommunautaire = u"FR12123456789"_s;
    o.adresseLigne1 = u"1 rue de l'exemple"_s;
    o.codePostal = u"75001"_s;
    o.ville = u"Paris"_s;
    o.pays = u"FR"_s;
    o.contactEmail = u"contact@exemple.fr"_s;
    o.facturationEmail = u"factures@exemple.fr"_s;
    o.statut = StatutClientPro::actif;
    o.delaiPaiementJours = 30;
    o.frequenceFacturation = FrequenceFacturation::mensuelle;
    o.moyenPaiementPrefere = MoyenPaiementB2BPref::virement;
    o.stats.encoursTotalEur = 1234.56;
    o.stats.encoursRetardEur = 234.56;
    o.stats.caEmis12MoisEur = 12345.67;
    o.stats.nbFacturesImpayees = 3;
    return o;
}

}  // namespace

ClientProDetailGeneralTab::ClientProDetailGeneralTab(Scope scope, QString clientProId, QWidget* parent)
    : QWidget(parent), scope_(scope), clientProId_(std::move(clientProId)) {
    setObjectName(u"clientProDetailGeneralTab"_s);
    body_ = new QVBoxLayout(this);
    body_->setContentsMargins(0, 0, 0, 0);
    // Subscribed before the form state: both fire at once, and if the overview is already there,
    // show() has built form_ and the button by the time render() first runs. If it is not,
    // render() finds no button and returns.
    scope_.listen(
        clientProOverviewProvider(clientProId_), this,
        [this](const AsyncValue<ClientProOverview>& value) { show(value); }, FireImmediately);
    scope_.listen(
        updateClientProFormNotifierProvider(clientProId_), this,
        [this](const UpdateClientProFormState& state) { render(state); }, FireImmediately);
}

void ClientProDetailGeneralTab::show(const AsyncValue<ClientProOverview>& value) {
    // A refresh must not rebuild the form under the user's hands. The button is part of the test
    // because, when an error view is up, there is no form to protect and a value kept from before
    // can be drawn.
    if (value.isRefreshing() && value.hasValue() && enregistrer_) {
        return;
    }
    // The forms outlive the content, so they must let go of its widgets before these are replaced.
    // Either form may still be null here.
    for (KitForm* form : {form_, placeholderForm_}) {
        if (form) {
            form->forgetWidgets();
        }
    }
    // Cleared before any branch: the error branch leaves them null, and a render() that comes
    // while the error is up then does nothing.
    frequence_ = jour_ = moyen_ = nullptr;
    jourBox_ = nullptr;
    notes_ = nullptr;
    enregistrer_ = nullptr;
    if (value.hasError() && !value.isLoading()) {
        auto* error = new ClientsProErrorView(value.error(), [scope = scope_, id = clientProId_] {
            scope.invalidate(clientProOverviewProvider(id));
        });
        error->setObjectName(u"generalTabError"_s);
        swapBodyContent(body_, content_, error);
        return;
    }
    if (!value.hasValue()) {
        // A form of its own, made once and used again by later skeletons, keeps the sample widgets
        // away from the text in form_.
        if (!placeholderForm_) {
            placeholderForm_ = new KitForm(clientProProfileSpecs(), this);
        }
        auto* skeleton = new SkeletonView(buildData(sampleOverview(), true));
        skeleton->setObjectName(u"generalTabSkeleton"_s);
        swapBodyContent(body_, content_, skeleton);
        // buildData() has just pointed the members at the skeleton's widgets. They are dropped
        // again because a button left set would pass for a live form: render() would go on to
        // form_, which is null until the first overview.
        placeholderForm_->forgetWidgets();
        frequence_ = jour_ = moyen_ = nullptr;
        notes_ = nullptr;
        enregistrer_ = nullptr;
        return;
    }
    // Done for the first overview only. Later ones renew the tiles, the read-only lines and the
    // status, while the inputs keep the text held in form_, so typing is not overwritten by the
    // server's values.
    if (!prefilled_) {
        prefill(value.value());
        prefilled_ = true;
    }
    // After a save the profile comes back: the user stays where they were in the form.
    DeferredRebuild::rebuildKeepingPlace(
        this, [&] { swapBodyContent(body_, content_, buildData(value.value(), false)); });
    // The new widgets know nothing of the form state; this puts back the field errors and the busy
    // button.
    render(scope_.read(updateClientProFormNotifierProvider(clientProId_)));
}

// Null until the first overview has created the form.
KitTextField* ClientProDetailGeneralTab::field(const QString& key) const {
    return form_ ? form_->field(key) : nullptr;
}

void ClientProDetailGeneralTab::prefill(const ClientProOverview& o) {
    delete form_;
    form_ = new KitForm(clientProProfileSpecs(), static_cast<const ClientProFiche&>(o), this);
    for (const ClientProField& row : clientProFields()) {
        // Errors on a copied field are sent to the field it is copied from; render() relies on
        // this for the billing e-mail.
        if (row.copiedFrom) {
            form_->showUnder(row.spec.key, *row.copiedFrom);
        }
    }
    // The notifier holds the errors, so a mended field must be cleared there too, or the next
    // render() would show the old error again.
    connect(form_, &KitForm::mended, this, [this](const QString& key) {
        scope_.notifier(updateClientProFormNotifierProvider(clientProId_)).clearFieldError(key);
    });
}

// Adds the inputs of one place, in the order of clientProFields(). Rows without a profile are
// skipped, and the notes place is left to buildData(), which makes a text box for it.
void ClientProDetailGeneralTab::addTexts(KitForm* form, QWidget* parent, ClientProProfilePlace place) {
    for (const ClientProField& row : clientProFields()) {
        if (row.profile && row.profile->place == place) {
            addText(form, parent, row);
        }
    }
}

void ClientProDetailGeneralTab::addText(KitForm* form, QWidget* parent, const ClientProField& row) {
    auto* slot = new ProfileFieldSlot(row.profile->width, parent);
    slot->column()->addWidget(form->make(row.spec.key, slot,
                                         {.objectName = u"clientProProfil_"_s + row.spec.key,
                                          .look = KitTextField::Look::standard,
                                          .caption = KitTextField::Caption::strong,
                                          .minimumHeight = 40}));
    // The parent must already have its layout; buildData() gives flowHost its flow before the
    // first call.
    parent->layout()->addWidget(slot);
}

// Adds a read-only line to the flow. It is not tied to the form, so it shows the overview's value
// and changes with a rebuild.
void ClientProDetailGeneralTab::addInfo(QWidget* parent, const QString& caption,
                                        const std::optional<QString>& value, int width) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* slot = new ProfileFieldSlot(width, parent);
    auto* label = new QLabel(caption, slot);
    t.labelMedium.weight(700).withColor(c.textSecondary).applyTo(label);
    slot->column()->addWidget(label);
    // A value made of spaces counts as missing and gives a dash; any other is shown as it is,
    // untrimmed.
    const QString shown = value && !value->trimmed().isEmpty() ? *value : u"—"_s;
    auto* text = detailElided(shown, 1, t.bodyMedium.withColor(c.textPrimary), slot);
    text->setObjectName(u"clientProInfo_"_s + caption);
    text->setMinimumHeight(36);
    slot->column()->addWidget(text);
    parent->layout()->addWidget(slot);
}

// Refills the day list to suit the frequency held by the form, then selects the form's day in it.
// The same number changes meaning with the frequency: 3 is Mercredi when weekly and the third of
// the month otherwise. jour_ and jourBox_ must both exist before the call.
void ClientProDetailGeneralTab::fillJours(KitForm* form) {
    const QString frequence = form->text(kFrequenceFacturationKey);
    jour_->clear();
    if (frequence == wireCode(FrequenceFacturation::hebdomadaire)) {
        for (int day = 1; day <= 7; ++day) {
            jour_->addItem(kProfileWeekdays[day - 1], QString::number(day));
        }
        jour_->setPlaceholderText(u"Jour de la semaine..."_s);
    } else {
        // Stops at 28, the last day that every month has.
        for (int day = 1; day <= 28; ++day) {
            jour_->addItem(QString::number(day), QString::number(day));
        }
        jour_->setPlaceholderText(u"Jour du mois..."_s);
    }
    // A stored day that the list lacks, such as 15 with a weekly frequency, shows as no choice;
    // the form's text is not changed here.
    jour_->setCurrentIndex(entryOf(jour_, form->text(kJourFacturationKey)));
    // Without a frequency, or with a manual one, the whole slot is hidden, caption and error
    // included. The list has still been filled, with the days of the month.
    jourBox_->setVisible(!frequence.isEmpty() && frequence != wireCode(FrequenceFacturation::manuelle));
}

QWidget* ClientProDetailGeneralTab::buildData(const ClientProOverview& o, bool placeholder) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto [scroll, column] =
        detailScrollColumn(placeholder ? u"generalTabSkeletonScroll"_s : u"generalTabScroll"_s);
    QWidget* inner = scroll->widget();
    // show() calls prefill() before it builds real data, so form_ is set by then, and the skeleton
    // gets placeholderForm_.
    KitForm* form = placeholder || !form_ ? placeholderForm_ : form_;

    auto* tiles = new QWidget(inner);
    auto* tilesFlow = new FlowLayout(tiles, 12, 12);
    QList<QFrame*> tileFrames;
    const std::pair<QString, QString> figures[] = {
        {u"ENCOURS TOTAL"_s, formatPriceDoubleToFrench(o.stats.encoursTotalEur)},
        {u"DONT EN RETARD"_s, formatPriceDoubleToFrench(o.stats.encoursRetardEur)},
        {u"CA ÉMIS 12 MOIS"_s, formatPriceDoubleToFrench(o.stats.caEmis12MoisEur)},
        {u"FACTURES IMPAYÉES"_s, QString::number(o.stats.nbFacturesImpayees)},
    };
    for (const auto& [caption, value] : figures) {
        QFrame* tile = detailCard(tiles);
        tileFrames.append(tile);
        auto* tileColumn = new QVBoxLayout(tile);
        tileColumn->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
        tileColumn->addWidget(detailCaption(caption, tile));
        auto* figure = kitLabel(value, t.headlineSmall.weight(700).withColor(c.textPrimary), tile);
        figure->setObjectName(u"generalTabFigure"_s);
        tileColumn->addWidget(figure);
        tilesFlow->addWidget(tile);
    }
    // The tiles follow the window across the phone width in place: building the tab again would
    // take the form, and what is being typed in it, along.
    const auto sizeTiles = [tileFrames](bool wide) {
        for (QFrame* tile : tileFrames) {
            tile->setFixedWidth(wide ? 300 : 170);
        }
    };
    // The watcher is a child of the tiles and goes with them, so the frames it holds do not
    // outlive their use. The first sizing is done by hand, from the width of the moment.
    const auto* phoneWidth = new BreakpointWatcher(tiles, kTabletMinWidth, sizeTiles);
    sizeTiles(phoneWidth->wide());
    column->addWidget(tiles);
    // The current account card works on the real account, so the skeleton does without it.
    if (!placeholder) {
        column->addWidget(new ClientProCompteCourantCard(scope_, clientProId_, inner));
    }

    QFrame* card = detailCard(inner);
    card->setObjectName(u"clientProDetailCard"_s);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    cardColumn->setSpacing(space::s16);
    auto* flowHost = new QWidget(card);
    auto* flow = new FlowLayout(flowHost, 16, 14);
    flowHost->setLayout(flow);
    // The flow places its children in the order they are added, so the calls from here to the
    // notes set the reading order of the card.
    addTexts(form, flowHost, ClientProProfilePlace::identite);
    addInfo(flowHost, u"SIRET"_s, o.siret, 300);
    addInfo(flowHost, u"SIREN"_s, o.siren, 300);
    addInfo(flowHost, u"TVA INTRA"_s, o.numeroTvaIntracommunautaire, 300);
    addTexts(form, flowHost, ClientProProfilePlace::activite);
    {
        auto* slot = new ProfileFieldSlot(600, flowHost);
        auto* note = new QWidget(slot);
        auto* row = new QHBoxLayout(note);
        row->setContentsMargins(0, 0, 0, 0);
        auto* lock = new QLabel(note);
        lock->setPixmap(kitIconPixmap(KitIcon::padlock, 16, c.textSecondary));
        row->addWidget(lock, 0, Qt::AlignTop);
        row->addWidget(
            kitLabel(u"SIRET, SIREN et numéro de TVA ne sont pas modifiables : ils identifient "
                     u"l'entreprise sur les factures déjà émises. En cas d'erreur de saisie, créez "
                     u"une nouvelle fiche client avec les bons numéros."_s,
                     t.bodySmall.withColor(c.textSecondary), note),
            1);
        slot->column()->addWidget(note);
        flow->addWidget(slot);
    }
    addTexts(form, flowHost, ClientProProfilePlace::adresses);
    addInfo(flowHost, u"EMAIL DE FACTURATION"_s, o.facturationEmail, 600);
    addTexts(form, flowHost, ClientProProfilePlace::contact);
    addTexts(form, flowHost, ClientProProfilePlace::conditions);

    // Wraps a drop-down in a slot with its own error label and attaches both to the form, so that
    // errors on a list appear as they do on the text inputs. The label stays hidden until there is
    // a message. The slot is returned so that the day list can be hidden as a whole.
    auto addList = [&](const QString& key, const QString& caption, KitDropDown* list, const QString& hint) {
        auto* slot = new ProfileFieldSlot(250, flowHost);
        QWidget* box = clientProListField(caption, list, hint, std::nullopt, slot);
        slot->column()->addWidget(box);
        auto* error = new QLabel(slot);
        error->setWordWrap(true);
        t.bodySmall.withColor(c.error).applyTo(error);
        error->hide();
        slot->column()->addWidget(error);
        form->attach(key, {.anchor = slot, .message = error});
        flow->addWidget(slot);
        return slot;
    };
    moyen_ = new KitDropDown;
    moyen_->setObjectName(u"clientProProfilMoyen"_s);
    for (const MoyenPaiementB2BPref m : kProfileMoyens) {
        moyen_->addItem(label(m), wireCode(m));
    }
    addList(kMoyenPaiementKey, u"MOYEN DE PAIEMENT"_s, moyen_, u"Sélectionnez..."_s);
    moyen_->setCurrentIndex(entryOf(moyen_, form->text(kMoyenPaiementKey)));
    frequence_ = new KitDropDown;
    frequence_->setObjectName(u"clientProProfilFrequence"_s);
    for (const FrequenceFacturation f : kProfileFrequences) {
        frequence_->addItem(label(f), wireCode(f));
    }
    addList(kFrequenceFacturationKey, u"FRÉQUENCE DE FACTURATION"_s, frequence_, u"Sélectionnez..."_s);
    frequence_->setCurrentIndex(entryOf(frequence_, form->text(kFrequenceFacturationKey)));
    jour_ = new KitDropDown;
    jour_->setObjectName(u"clientProProfilJour"_s);
    jourBox_ = addList(kJourFacturationKey, u"JOUR DE FACTURATION"_s, jour_, u"Jour du mois..."_s);
    // Comes after the frequency and the day list are in place, since it fills the one according to
    // the other.
    fillJours(form);
    // The handlers are connected after the first selections, so filling the lists does not write
    // to the form. They capture the local form, not form_, so the skeleton's lists stay tied to
    // the skeleton's form.
    connect(moyen_, &KitDropDown::activated, this, [this, form](int index) {
        form->setText(kMoyenPaiementKey, moyen_->itemData(index).toString());
    });
    connect(frequence_, &KitDropDown::activated, this, [this, form](int index) {
        // Choosing a frequency, even the same one, empties the day.
        form->setText(kFrequenceFacturationKey, frequence_->itemData(index).toString());
        // Must come before fillJours(), which reads the day back: a 3 left from a monthly choice
        // would otherwise turn into Mercredi when the user picks weekly.
        form->setText(kJourFacturationKey, QString());
        fillJours(form);
    });
    connect(jour_, &KitDropDown::activated, this, [this, form](int index) {
        form->setText(kJourFacturationKey, jour_->itemData(index).toString());
    });

    {
        // The status is not attached to the form: it has a widget of its own, which gets the scope
        // and the account's id. The skeleton shows a plain label in its place.
        auto* slot = new ProfileFieldSlot(300, flowHost);
        if (placeholder) {
            slot->column()->addWidget(detailCaption(u"STATUT"_s, slot));
            slot->column()->addWidget(kitLabel(statusScreenLabel(o.statut), t.bodyMedium, slot));
        } else {
            slot->column()->addWidget(new ClientProStatutField(scope_, clientProId_, o.statut, slot));
        }
        flow->addWidget(slot);
    }
    // The notes take several lines: a text box of their own under their caption.
    for (const ClientProField& row : clientProFields()) {
        if (!row.profile || row.profile->place != ClientProProfilePlace::notes) {
            continue;
        }
        const QString key = row.spec.key;
        auto* slot = new ProfileFieldSlot(row.profile->width, flowHost);
        auto* caption = new QLabel(row.spec.caption, slot);
        t.labelMedium.weight(700).withColor(c.textSecondary).applyTo(caption);
        slot->column()->addWidget(caption);
        auto* notesField = new KitTextField({.objectName = u"clientProProfil_"_s + key,
                                             .maxLines = 2,
                                             .look = KitTextField::Look::standard,
                                             .bareEdit = true},
                                            slot);
        notes_ = notesField->textEdit();
        // Tab moves on to the next field instead of typing a tab into the notes.
        notes_->setTabChangesFocus(true);
        // Set before textChanged is connected, so that filling the box does not count as an edit.
        notes_->setPlainText(form->text(key));
        // Room for five lines plus 20 pixels: with a line spacing of 18, that is 5 * 18 + 20 =
        // 110.
        notes_->setFixedHeight(5 * notes_->fontMetrics().lineSpacing() + 20);
        slot->column()->addWidget(notesField);
        form->attach(key, {.anchor = slot});
        connect(notes_, &QPlainTextEdit::textChanged, this, [this, form, key] {
            // Focus tells the user's typing from a change made in code: the first goes through
            // choose(), the second through setText().
            if (notes_->hasFocus()) {
                form->choose(key, notes_->toPlainText());
            } else {
                form->setText(key, notes_->toPlainText());
            }
        });
        flow->addWidget(slot);
    }
    cardColumn->addWidget(flowHost);
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    enregistrer_ = new KitButton(u"Enregistrer"_s, card);
    enregistrer_->setObjectName(u"clientProProfilEnregistrer"_s);
    TavikButtonStyles::standard().applyTo(enregistrer_, ButtonKind::filled);
    enregistrer_->setSpinnerStyle(16, c.white);
    // The skeleton's button is left unconnected, so it cannot start a save.
    if (!placeholder) {
        connect(enregistrer_, &QPushButton::clicked, this, [this] { enregistrerProfil(); });
    }
    footer->addWidget(enregistrer_);
    cardColumn->addLayout(footer);
    column->addWidget(card);
    column->addSpacing(space::pageEnd);
    column->addStretch(1);
    return scroll;
}

void ClientProDetailGeneralTab::render(const UpdateClientProFormState& state) {
    // No live form is on screen, only a skeleton or an error, and form_ may be null. Past this
    // test it is set, since the button is kept only after prefill().
    if (!enregistrer_) {
        return;
    }
    // The billing e-mail is the contact's: the server's word on it shows under the contact's field.
    form_->showErrors(state.fieldErrors);
    // Blocks a second click while saving; the state that ends the submission enables the button
    // again.
    enregistrer_->setBusy(state.isSubmitting);
    enregistrer_->setEnabled(!state.isSubmitting);
}

// Checks the form, then submits it in a coroutine. Errors are not shown directly: they go to the
// notifier, whose new state comes back through render() and marks the fields.
void ClientProDetailGeneralTab::enregistrerProfil() {
    auto& notifier = scope_.notifier(updateClientProFormNotifierProvider(clientProId_));
    // Asks the notifier itself, so that a second call during a save stops here whatever the state
    // of the button.
    if (scope_.read(updateClientProFormNotifierProvider(clientProId_)).isSubmitting) {
        return;
    }
    const ClientProFieldErrors errors = form_->check();
    if (!errors.isEmpty()) {
        notifier.setFieldErrors(errors);
        Toast::error(this, u"Champs à corriger"_s, profileErrorsSummary(errors));
        return;
    }
    // A manual frequency has no billing day.
    form_->setLeftOut(kJourFacturationKey,
                      form_->text(kFrequenceFacturationKey) == wireCode(FrequenceFacturation::manuelle));
    // Taken after setLeftOut(), so that the body reflects it. That flag is set again on each save,
    // to false for other frequencies, so the day returns once the user leaves the manual one. The
    // coroutine works on this snapshot: what is typed during the save is not part of it.
    const ClientProUpdate values{.fields = form_->body()};
    launch(this, [this, values]() -> QCoro::Task<> {
        // The tab can be destroyed while the save is awaited; the pointer is then null, and no
        // member may be touched after that.
        QPointer<ClientProDetailGeneralTab> self(this);
        const Scope scope = scope_;
        const auto& provider = updateClientProFormNotifierProvider(clientProId_);
        // A listener that does nothing but last as long as the coroutine: the notifier keeps a
        // subscriber until the save ends, even if the tab and its own subscription are gone.
        ProviderSubscription keep = scope.listen(provider, [](const UpdateClientProFormState&) {});
        auto saving = scope.notifier(provider).submit(values);
        const bool saved = co_await saving;
        // The save has ended but there is no tab left to show a toast on.
        if (!self) {
            co_return;
        }
        if (saved) {
            Toast::success(this, u"Enregistré"_s, u"Modification(s) enregistrée(s) avec succès"_s);
            co_return;
        }
        // Field errors need nothing here, since they reach the inputs through render(). A toast is
        // shown just for an error that belongs to no field.
        if (const std::optional<QString> global = scope.read(provider).globalError) {
            Toast::error(this, u"Erreur"_s, *global);
        }
    });
}

}  // namespace tavik::clients_pro
