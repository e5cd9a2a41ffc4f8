/*
 * Lets restaurant staff complete, save, preview and publish the terms their customers accept,
 * along with the consumer mediator's details. Provider changes reach showState(), which picks the
 * state to show, builds the cards on the first data, fills the fields once per establishment and
 * hands the data to showEtat(). That method rebuilds the parts whose data changed and ends in
 * refresh(), which derives buttons, warnings and the list of missing items from the saved state
 * and the typed text. Passages are kept in textes_ and the mediator's texts in their fields; both
 * are compared with baselines to tell whether something is modified. Saving, publishing and
 * reading a version run as coroutines, so after each wait they check that the page still exists
 * before touching it. Previewing and publishing first save a modified draft, because both work
 * from saved text.
 */
#include "features/staff/settings/pages/settings_conditions_client_page.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/settings/data/conditions_client_api_provider.h"
#include "features/staff/settings/state/conditions_client_controllers.h"
#include "features/staff/settings/state/resto_settings_controller.h"
#include "features/staff/settings/utils/conditions_client_texts.h"
#include "features/staff/settings/utils/settings_error_message.h"
#include "features/staff/settings/widgets/conditions_apercu_sheet.h"
#include "features/staff/settings/widgets/conditions_client_parts.h"
#include "features/staff/settings/widgets/settings_page_states.h"
#include "features/staff/settings/widgets/settings_text_field.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_notice.h"
#include "shared/components/once_per_double_click.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/settings_form_card.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

const QString kApercuTitre = u"Aperçu de vos conditions"_s;
const QString kApercuSousTitre =
    u"Brouillon — non publié. Vos clients liront ce document après publication."_s;
const QString kErreurGenerique = unexpectedFailureMessage();
// A consumer mediation service, as the example the mediator's fields give.
const QString kMediateurExemple = u"CM2C"_s;
const QString kMediateurSiteExemple = u"https://www.cm2c.net"_s;

// The order matters: mediateurCourant() pairs these keys with the fields by index, so 0 is the
// name, 1 the site, 2 the postal address and 3 the e-mail.
const QStringList kMediateurCles{u"mediateur_nom"_s, u"mediateur_site_web"_s, u"mediateur_adresse"_s,
                                 u"mediateur_email"_s};

// Returns the first entry with that key, or a null QString when there is none. Qt compares a null
// string equal to an empty one, so an absent key and an emptied text count as the same.
QString valeurDans(const QList<QPair<QString, QString>>& textes, const QString& cle) {
    for (const auto& [key, text] : textes) {
        if (key == cle) {
            return text;
        }
    }
    return {};
}

// Whether some key of `courant` holds another text than in `baseline` (missing there: "").
bool differeDe(const QList<QPair<QString, QString>>& courant,
               const QList<QPair<QString, QString>>& baseline) {
    // The comparison goes one way: a key held by `baseline` alone is not looked at, and an empty
    // `courant` never differs. With an empty baseline, {a: ""} is unchanged while {a: "x"} is a
    // change.
    for (const auto& [key, text] : courant) {
        if (text != valeurDans(baseline, key)) {
            return true;
        }
    }
    return false;
}

QPushButton* conditionsBoutonContour(const QString& text, KitIcon icon, const QString& name,
                                     QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    TavikButtonStyles::standard().applyTo(button, ButtonKind::outlined);
    const AppColors& c = colors(parent);
    button->setIcon(kitIconForButton(icon, 18, c.textPrimary, c.textTertiary));
    return button;
}

// Empties a slot's column (its widgets are deleted).
QVBoxLayout* viderSlot(QWidget* slot) {
    // The cast relies on the slot coming from nouveauSlot(), which gives it a QVBoxLayout. A
    // widget with another kind of layout must not be passed here.
    auto* column = static_cast<QVBoxLayout*>(slot->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater() waits for the event loop, so without hide() the old widget could still
            // be painted over the new content. The deferred deletion also lets a rebuild start
            // from a signal of a widget inside the slot without destroying the sender during its
            // own call.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() gives up ownership of the layout item, so it is freed here; deleting the item
        // leaves its widget alone, which is why the widget is handled separately above.
        delete item;
    }
    return column;
}

// A slot holds a fixed place among the cards, so its content can be replaced later without
// disturbing the order of its neighbours. Its layout is what viderSlot() expects to find.
QWidget* nouveauSlot(QWidget* parent) {
    auto* slot = new QWidget(parent);
    auto* column = new QVBoxLayout(slot);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    return slot;
}

// The template's passages as the editors show them (their saved texts left out).
QList<ConditionsClientEmplacement> formeDesEditeurs(QList<ConditionsClientEmplacement> emplacements) {
    // The list is a copy, so the caller's texts stay untouched. With the values removed, two
    // states that differ by their saved texts alone compare equal, and showEtat() can keep the
    // existing editors.
    for (ConditionsClientEmplacement& emplacement : emplacements) {
        emplacement.valeur.reset();
    }
    return emplacements;
}

}  // namespace

// Builds the four states of the page, no establishment, loading, error and content, but leaves the
// cards out: they are created by buildContent() when the first data arrives.
SettingsConditionsClientPage::SettingsConditionsClientPage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"settingsConditionsClientPage"_s);
    fillWithPageBackground(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    stack_ = new KitPageStates(this);
    outer->addWidget(stack_);
    noResto_ = new SettingsNoRestoState(stack_);
    stack_->addState(noResto_);
    loading_ = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new Spinner(32, 3.0, loading_), 0, Qt::AlignCenter);
    stack_->setLoading(loading_);
    // Retrying invalidates the provider; the listener set by followResto() then brings the outcome
    // back to showState().
    error_ =
        new SettingsErrorState([this] { scope_.invalidate(conditionsClientControllerProvider); }, stack_);
    stack_->setError(error_);
    scroll_ = new CenteredScrollColumn(QWIDGETSIZE_MAX, stack_);
    scroll_->setObjectName(u"settingsConditionsClientPageScroll"_s);
    scroll_->widget()->layout()->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    stack_->setContent(scroll_);

    listenRestoScopeChange(scope_, this, [this](const std::optional<QString>&) {
        // The next state fills the fields again; the former establishment's edits are dropped.
        hydrated_ = false;
        followResto();
    });
    followResto();
}

// Subscribes to the providers once, and not before an establishment is known. A page opened
// without one shows noResto_; when an id arrives it subscribes and shows the state. If the id
// later goes away, subscribed_ is already true, so the first test is passed over and showState()
// brings noResto_ back.
void SettingsConditionsClientPage::followResto() {
    const std::optional<QString> id = scope_.read(currentRestoIdProvider);
    if ((!id || id->isEmpty()) && !subscribed_) {
        stack_->showState(noResto_);
        return;
    }
    if (!subscribed_) {
        subscribed_ = true;
        scope_.listen(conditionsClientControllerProvider, this, [this](const auto&) { showState(); });
        // The establishment's settings feed the automatic-fill card alone, so a change there
        // rebuilds that card and nothing else. The test on etat_ is required: rebuildReprise()
        // dereferences it, and the card's slot does not exist before the first state either.
        scope_.listen(restoSettingsControllerProvider, this, [this](const auto&) {
            if (etat_) {
                rebuildReprise();
            }
        });
    }
    showState();
}

// Chooses what the stack shows. The order of the tests is the rule: establishment first, then
// loading, then error, then data.
void SettingsConditionsClientPage::showState() {
    const std::optional<QString> id = scope_.read(currentRestoIdProvider);
    if (!id || id->isEmpty()) {
        stack_->showState(noResto_);
        return;
    }
    const AsyncValue<ConditionsClientEtat> value = scope_.read(conditionsClientControllerProvider);
    // The spinner replaces the page when there is neither a value nor an error yet, or when the
    // provider is reloading. In other loading phases a value already held stays on screen, so the
    // fields being typed in do not vanish, and an error already held keeps the error state.
    if (value.isLoading() && ((!value.hasValue() && !value.hasError()) || value.isReloading())) {
        stack_->showLoading();
        return;
    }
    // Tested before the value, so data that is still held alongside an error is not shown as if it
    // were current.
    if (value.hasError()) {
        stack_->showError();
        return;
    }
    if (!value.hasValue()) {
        return;
    }
    // The next three steps depend on their order. hydrate() writes into the mediator's fields,
    // which buildContent() creates, and showEtat() builds the passage editors from textes_, which
    // hydrate() fills.
    if (!contentBuilt_) {
        buildContent();
    }
    // Later states of the same establishment skip this step. Filling the fields again each time,
    // for example after saving the mediator, would overwrite passages still being typed.
    if (!hydrated_) {
        hydrated_ = true;
        hydrate(*value.valueOrNull());
    }
    showEtat(*value.valueOrNull());
    stack_->showContent();
}

// ---- Fields and baselines ----

QString SettingsConditionsClientPage::texte(const QString& cle) const {
    return valeurDans(textes_, cle);
}

// Replaces the text in place or appends a new entry, so a key appears once in the list and keeps
// its position.
void SettingsConditionsClientPage::setTexte(const QString& cle, const QString& text) {
    for (auto& entry : textes_) {
        if (entry.first == cle) {
            entry.second = text;
            return;
        }
    }
    textes_.append({cle, text});
}

// Texts are trimmed here rather than while typing, so the user's spaces are not disturbed but do
// not count as a change: " Bonjour " against a baseline of "Bonjour" is unmodified. Blank passages
// are included, so that emptying one reaches the save as an empty text.
SettingsConditionsClientPage::Textes SettingsConditionsClientPage::completionsCourantes() const {
    Textes out;
    for (const auto& [cle, text] : textes_) {
        out.append({cle, text.trimmed()});
    }
    return out;
}

// Empty until buildContent() has run. The four fields are created together, so testing the first
// is enough. Unlike the passages, these texts have no copy elsewhere: the fields are the source.
SettingsConditionsClientPage::Textes SettingsConditionsClientPage::mediateurCourant() const {
    if (!mediateurNom_) {
        return {};
    }
    return {{kMediateurCles[0], mediateurNom_->text().trimmed()},
            {kMediateurCles[1], mediateurSite_->text().trimmed()},
            {kMediateurCles[2], mediateurAdresse_->text().trimmed()},
            {kMediateurCles[3], mediateurEmail_->text().trimmed()}};
}

bool SettingsConditionsClientPage::brouillonModifie() const {
    return differeDe(completionsCourantes(), baselinePassages_);
}

bool SettingsConditionsClientPage::mediateurModifie() const {
    return differeDe(mediateurCourant(), baselineMediateur_);
}

// Loads the saved texts of one establishment into the page and makes them the reference for later
// changes. The mediator's fields must already exist.
void SettingsConditionsClientPage::hydrate(const ConditionsClientEtat& etat) {
    for (const ConditionsClientEmplacement& emplacement : etat.gabarit.emplacements) {
        setTexte(emplacement.cle, emplacement.valeur.value_or(QString()));
    }
    // On the first pass there are no editors yet, and buildEditeur() will read textes_ itself.
    // This loop serves the editors left from an establishment shown before.
    for (const Editeur& editeur : editeurs_) {
        editeur.field->setText(texte(editeur.cle));
    }
    const ConditionsClientMediateur& m = etat.mediateur;
    mediateurNom_->setText(m.mediateurNom.value_or(QString()));
    mediateurSite_->setText(m.mediateurSiteWeb.value_or(QString()));
    mediateurAdresse_->setText(m.mediateurAdresse.value_or(QString()));
    mediateurEmail_->setText(m.mediateurEmail.value_or(QString()));
    // The baselines are read back through the same functions that later supply the current texts,
    // so both sides are trimmed alike. Taken directly from `etat`, a saved text with a trailing
    // space would look modified as soon as the page opened.
    baselinePassages_ = completionsCourantes();
    baselineMediateur_ = mediateurCourant();
}

// ---- Content ----

void SettingsConditionsClientPage::buildContent() {
    // Runs once, guarded by this flag in showState(). A refresh() triggered while the cards are
    // being built does nothing, because etat_ stays empty until showEtat() is first called.
    contentBuilt_ = true;
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QVBoxLayout* cards = scroll_->column();
    QWidget* column = cards->parentWidget();

    auto* intro = new SettingsFormCard(u"Vos conditions de vente et de réservation"_s, {}, {}, column);
    intro->setObjectName(u"conditions-intro"_s);
    intro->body()->addWidget(kitLabel(
        u"Ce sont les règles que vos clients acceptent quand ils réservent une table ou commandent avec "
        u"leur téléphone. Le contrat est conclu entre vos clients et votre établissement : Tavik fournit le "
        u"logiciel, rédige le document avec vous et en garde la trace, mais n'est jamais partie au contrat."_s,
        t.bodyMedium.withColor(c.textPrimary), intro));
    intro->body()->addWidget(conditionsBandeau(
        ConditionsBandeauVariante::info,
        u"Rien ici ne bloque votre caisse : vous encaissez et vous prenez des réservations avec ou sans "
        u"conditions publiées. Tant que vous n'avez rien publié, aucune phrase d'acceptation n'est montrée à "
        u"vos clients."_s,
        intro));
    cards->addWidget(intro);

    // These three slots start empty and fix the order of their cards; showEtat() fills them
    // through the matching rebuild methods.
    avertissementSlot_ = nouveauSlot(column);
    cards->addWidget(avertissementSlot_);
    statutSlot_ = nouveauSlot(column);
    cards->addWidget(statutSlot_);
    repriseSlot_ = nouveauSlot(column);
    cards->addWidget(repriseSlot_);

    // The mediator.
    carteMediateur_ = new SettingsFormCard(
        u"Médiateur de la consommation"_s,
        u"Si un client n'est pas content et que vous n'arrivez pas à vous entendre avec lui, il doit pouvoir "
        u"s'adresser gratuitement à une personne indépendante qui essaie de vous mettre d'accord, sans "
        u"passer "
        u"par un tribunal : c'est le médiateur de la consommation. Vous devez en choisir un et donner ses "
        u"coordonnées à vos clients."_s,
        {}, column);
    carteMediateur_->setObjectName(u"conditions-mediateur"_s);
    carteMediateur_->body()->setSpacing(space::s14);
    // The reminder and the help block sit in slots above the fields, so they can come and go while
    // the fields, and any text typed in them, stay in place.
    rappelSlot_ = nouveauSlot(carteMediateur_);
    carteMediateur_->body()->addWidget(rappelSlot_);
    aideSlot_ = nouveauSlot(carteMediateur_);
    carteMediateur_->body()->addWidget(aideSlot_);
    mediateurNom_ = new KitTextField(
        settingsFieldConfig(
            settingsInputDecoration(u"Nom du médiateur"_s, {}, u"Exemple : "_s + kMediateurExemple),
            {.objectName = u"conditions-mediateur-nom"_s}),
        carteMediateur_);
    mediateurSite_ = new KitTextField(
        settingsFieldConfig(
            settingsInputDecoration(u"Site internet du médiateur"_s,
                                    u"Adresse complète, commençant par https://"_s),
            {.objectName = u"conditions-mediateur-site"_s, .hints = Qt::ImhUrlCharactersOnly}),
        carteMediateur_);
    mediateurAdresse_ = new KitTextField(
        settingsFieldConfig(settingsInputDecoration(u"Adresse postale du médiateur"_s,
                                                    u"Votre client doit pouvoir lui écrire par courrier."_s),
                            {.objectName = u"conditions-mediateur-adresse"_s, .maxLines = 4}),
        carteMediateur_);
    mediateurEmail_ = new KitTextField(
        settingsFieldConfig(
            settingsInputDecoration(u"E-mail du médiateur (facultatif)"_s),
            {.objectName = u"conditions-mediateur-email"_s, .hints = Qt::ImhEmailCharactersOnly}),
        carteMediateur_);
    // Every edit runs refresh(), which compares the fields with the baseline and so enables or
    // disables the mediator's save button.
    for (KitTextField* field : {mediateurNom_, mediateurSite_, mediateurAdresse_, mediateurEmail_}) {
        field->onChanged([this](const QString&) { refresh(); });
        carteMediateur_->body()->addWidget(field);
    }
    enregistrerMediateur_ = new KitButton(u"Enregistrer le médiateur"_s, carteMediateur_);
    actOncePerDoubleClick(enregistrerMediateur_);
    enregistrerMediateur_->setObjectName(u"conditions-mediateur-enregistrer"_s);
    TavikButtonStyles::standard().applyTo(enregistrerMediateur_, ButtonKind::filled);
    connect(enregistrerMediateur_, &QPushButton::clicked, this, [this] { enregistrerMediateur(); });
    carteMediateur_->body()->addWidget(enregistrerMediateur_, 0, Qt::AlignLeft);
    cards->addWidget(carteMediateur_);

    // The passages.
    auto* passages = new SettingsFormCard(
        u"Ce que vous seul pouvez dire"_s,
        u"Le reste du document est déjà rédigé. Ces passages sont propres à votre établissement."_s, {},
        column);
    passages->setObjectName(u"conditions-passages"_s);
    passages->body()->setSpacing(space::s14);
    // The editors are built later from the template's passages, so this box stays empty here.
    // rebuildEditeurs() refills it, while the save button below it is permanent.
    editeursBox_ = nouveauSlot(passages);
    static_cast<QVBoxLayout*>(editeursBox_->layout())->setSpacing(space::s20);
    passages->body()->addWidget(editeursBox_);
    enregistrerBrouillon_ = new KitButton(u"Enregistrer le brouillon"_s, passages);
    actOncePerDoubleClick(enregistrerBrouillon_);
    enregistrerBrouillon_->setObjectName(u"conditions-brouillon-enregistrer"_s);
    TavikButtonStyles::standard().applyTo(enregistrerBrouillon_, ButtonKind::filled);
    connect(enregistrerBrouillon_, &QPushButton::clicked, this, [this] { onEnregistrerBrouillon(); });
    passages->body()->addWidget(enregistrerBrouillon_, 0, Qt::AlignLeft);
    cards->addWidget(passages);

    // The publication.
    auto* publication = new SettingsFormCard(
        u"Publier vos conditions"_s,
        u"Publier crée une version datée, qui ne sera plus jamais modifiée. Les réservations et les "
        u"commandes "
        u"déjà acceptées restent rattachées à la version que le client a lue : vous pourrez toujours la "
        u"produire, mot pour mot."_s,
        {}, column);
    publication->setObjectName(u"conditions-publication"_s);
    publication->body()->setSpacing(space::s12);
    manquantsSlot_ = nouveauSlot(publication);
    publication->body()->addWidget(manquantsSlot_);
    // Created once; refresh() merely shows or hides it, since its text does not depend on the
    // state.
    aJour_ = conditionsBandeau(
        ConditionsBandeauVariante::info,
        u"Vos conditions publiées sont déjà à jour : il n'y a rien de nouveau à publier."_s, publication);
    aJour_->setObjectName(u"conditions-a-jour"_s);
    publication->body()->addWidget(aJour_);
    auto* actions = new QWidget(publication);
    auto* flow = new FlowLayout(actions, 12, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    apercu_ =
        conditionsBoutonContour(u"Voir comme vos clients"_s, KitIcon::eye, u"conditions-apercu"_s, actions);
    connect(apercu_, &QPushButton::clicked, this, [this] { ouvrirApercu(); });
    flow->addWidget(apercu_);
    publier_ = new KitButton(u"Publier mes conditions"_s, actions);
    publier_->setObjectName(u"conditions-publier"_s);
    TavikButtonStyles::standard().applyTo(publier_, ButtonKind::filled);
    publier_->setIcon(kitIconForButton(KitIcon::send, 18, c.onPrimary, c.textTertiary));
    connect(publier_, &QPushButton::clicked, this, [this] { publier(); });
    flow->addWidget(publier_);
    publication->body()->addWidget(actions);
    cards->addWidget(publication);

    // The history card receives the scope and two callbacks, and showEtat() does not rebuild it.
    // The page keeps the pointer so that voirVersion() can mark the version being read.
    historique_ = new ConditionsCarteHistorique(
        scope_, [this](const ConditionsClientVersionResume& version) { voirVersion(version); },
        [this](const QString& url) { ouvrirLien(url); }, column);
    cards->addWidget(historique_);
    // Takes up the spare height when the cards are shorter than the view, so they stay at the top
    // instead of being stretched.
    cards->addStretch(1);
}

// Takes in a new state while disturbing as little of the page as possible. The comparison must
// come before the assignment, otherwise the state would be compared with itself and nothing would
// be rebuilt.
void SettingsConditionsClientPage::showEtat(const ConditionsClientEtat& etat) {
    const bool sameEtat = etat_ && *etat_ == etat;
    etat_ = etat;
    if (!sameEtat) {
        rebuildAvertissement();
        rebuildStatut();
        rebuildReprise();
        rebuildMediateurRappel();
        // An empty optional differs from any list, even an empty one, so the refresh() below
        // rebuilds the missing items for the new state whatever was displayed before.
        manquantsAffiches_.reset();
    }
    // A draft save that changes nothing but the stored values leaves the shape equal, so the
    // editors survive with their focus and cursor. The second condition covers a template without
    // passages: its shape equals the initial empty list, yet rebuildEditeurs() still has to run to
    // hide the box.
    if (formeDesEditeurs(etat.gabarit.emplacements) != emplacementsConstruits_ || editeurs_.isEmpty()) {
        rebuildEditeurs();
    }
    // Last, because it reads etat_ and walks editeurs_, both of which may just have been replaced.
    refresh();
}

// A blank warning hides the whole slot, not just its content, so the column leaves no gap in its
// place.
void SettingsConditionsClientPage::rebuildAvertissement() {
    QVBoxLayout* column = viderSlot(avertissementSlot_);
    const QString text = etat_->gabarit.avertissement;
    avertissementSlot_->setVisible(!text.trimmed().isEmpty());
    if (text.trimmed().isEmpty()) {
        return;
    }
    column->addWidget(new KitNotice({.kind = KitNotice::Kind::warning,
                                     .icon = KitIcon::gavel,
                                     .text = text,
                                     .title = u"À lire avant de publier"_s,
                                     .iconSize = 20,
                                     .signalIcon = true,
                                     .objectName = u"conditions-avertissement"_s},
                                    avertissementSlot_));
}

// Builds the status card in one of two forms. Without an active version it says that customers see
// no terms; with one it describes that version and offers to open it. The preview button is
// present in both.
void SettingsConditionsClientPage::rebuildStatut() {
    QVBoxLayout* column = viderSlot(statutSlot_);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* card = new SettingsFormCard(u"Ce que vos clients voient aujourd'hui"_s, {}, {}, statutSlot_);
    card->setObjectName(u"conditions-statut"_s);
    card->body()->setSpacing(space::s10);
    auto* actions = new QWidget(card);
    auto* flow = new FlowLayout(actions, 12, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    if (!etat_->versionActive) {
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s10);
        auto* icon = new QLabel(card);
        icon->setPixmap(kitIconPixmap(KitIcon::infoCircle, 20, c.textSecondary));
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(kitLabel(u"Aucune version publiée. Vos clients ne voient aucune condition, et aucune "
                                u"phrase d'acceptation ne leur est montrée."_s,
                                t.bodyMedium.withColor(c.textPrimary), card),
                       1);
        card->body()->addLayout(row);
    } else {
        const ConditionsClientVersionResume& version = *etat_->versionActive;
        auto* line =
            kitLabel(statutVersionTexte(version), t.bodyMedium.weight(600).withColor(c.textPrimary), card);
        line->setObjectName(u"conditions-statut-version"_s);
        card->body()->addWidget(line);
        card->body()->addWidget(
            kitLabel(u"C'est ce document que vos clients acceptent en réservant ou en commandant."_s,
                     t.bodySmall.withColor(c.textSecondary), card));
        auto* ouvrir = conditionsBoutonContour(u"Ouvrir le document publié"_s, KitIcon::openInNew,
                                               u"conditions-voir-version-active"_s, actions);
        // Copied for the click handler, because `version` refers into etat_, which the next state
        // replaces.
        const QString url = version.urlHtml;
        connect(ouvrir, &QPushButton::clicked, this, [this, url] { ouvrirLien(url); });
        flow->addWidget(ouvrir);
    }
    // Once a version is published, the preview shows the draft and not necessarily what customers
    // read, so the label changes with it.
    auto* apercu =
        conditionsBoutonContour(etat_->versionActive ? u"Voir mon brouillon"_s : u"Voir comme vos clients"_s,
                                KitIcon::eye, u"conditions-apercu-statut"_s, actions);
    connect(apercu, &QPushButton::clicked, this, [this] { ouvrirApercu(); });
    flow->addWidget(apercu);
    card->body()->addWidget(actions);
    column->addWidget(card);
}

// Called for a new state and also when the establishment's settings change, so it must work on its
// own from etat_ and the provider's present value.
void SettingsConditionsClientPage::rebuildReprise() {
    QVBoxLayout* column = viderSlot(repriseSlot_);
    const AsyncValue<Resto> resto = scope_.read(restoSettingsControllerProvider);
    // Null when the settings have no value yet or are in error, even if an older value is still
    // held. The card is built in that case too and receives the null pointer.
    const Resto* record = resto.hasValue() && !resto.hasError() ? &*resto.valueOrNull() : nullptr;
    column->addWidget(new ConditionsCarteRepriseAutomatique(
        *etat_, record, [this](const QString& cle) { allerVersChamp(cle); }, repriseSlot_));
}

void SettingsConditionsClientPage::rebuildMediateurRappel() {
    QVBoxLayout* rappel = viderSlot(rappelSlot_);
    const ConditionsClientMediateur& m = etat_->mediateur;
    // Judged on the saved state, not on the fields: typing the details does not remove the
    // reminder, a new state holding them does. The e-mail is optional and so is not counted. A
    // saved name and site without a postal address is still incomplete.
    const bool incomplet = !m.mediateurNom || !m.mediateurAdresse || !m.mediateurSiteWeb;
    rappelSlot_->setVisible(incomplet);
    if (incomplet) {
        auto* banner =
            conditionsBandeau(ConditionsBandeauVariante::rappel,
                              u"Il vous en manque un. Ce rappel ne bloque ni vos encaissements ni vos "
                              u"réservations : seule la publication de vos conditions a besoin de ces "
                              u"coordonnées."_s,
                              rappelSlot_);
        banner->setObjectName(u"conditions-mediateur-rappel"_s);
        rappel->addWidget(banner);
    }
    QVBoxLayout* aide = viderSlot(aideSlot_);
    // The help block may be null, in which case the slot is hidden and nothing is added to it.
    QWidget* bloc = conditionsBlocAide(etat_->aideMediateur, aideSlot_);
    aideSlot_->setVisible(bloc != nullptr);
    if (bloc) {
        aide->addWidget(bloc);
    }
}

// Recreates all the passage editors. What was typed survives, because buildEditeur() reads it back
// from textes_.
void SettingsConditionsClientPage::rebuildEditeurs() {
    QVBoxLayout* column = viderSlot(editeursBox_);
    // Must accompany the emptying of the box: these entries hold plain pointers to widgets that
    // are now waiting to be deleted, and refresh() follows them.
    editeurs_.clear();
    // Remembers the shape these editors were built from, which showEtat() compares with the next
    // state's.
    emplacementsConstruits_ = formeDesEditeurs(etat_->gabarit.emplacements);
    for (const ConditionsClientEmplacement& emplacement : etat_->gabarit.emplacements) {
        column->addWidget(buildEditeur(emplacement, editeursBox_));
    }
    editeursBox_->setVisible(!editeurs_.isEmpty());
}

QWidget* SettingsConditionsClientPage::buildEditeur(const ConditionsClientEmplacement& emplacement,
                                                    QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const QString cle = emplacement.cle;
    // A passage that textes_ does not know yet gets an empty entry, so it is part of what a save
    // sends. The baseline reads an absent key as empty, so this alone does not make the draft
    // modified.
    if (std::none_of(textes_.begin(), textes_.end(), [&](const auto& entry) { return entry.first == cle; })) {
        textes_.append({cle, QString()});
    }
    auto* block = new QWidget(parent);
    block->setObjectName(u"conditions-passage-"_s + cle);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    auto* head = new QHBoxLayout;
    head->setSpacing(space::s8);
    head->addWidget(kitLabel(emplacement.libelle, t.bodyMedium.weight(600).withColor(c.textPrimary), block),
                    1);
    head->addWidget(emplacement.obligatoire
                        ? new ConditionsPastille(u"Obligatoire"_s, c.warningText, c.warningSurface, block)
                        : new ConditionsPastille(u"Facultatif"_s, c.textSecondary, c.neutralFill, block),
                    0, Qt::AlignTop);
    column->addLayout(head);
    if (!emplacement.aide.trimmed().isEmpty()) {
        column->addWidget(kitLabel(emplacement.aide, t.bodySmall.withColor(c.textSecondary), block));
    }
    Editeur editeur{.cle = cle, .obligatoire = emplacement.obligatoire};
    editeur.field = new KitTextField(
        settingsFieldConfig(
            settingsInputDecoration(emplacement.libelle, {}, emplacement.exemple.value_or(QString())),
            {.objectName = u"conditions-emplacement-"_s + cle, .maxLines = 6}),
        block);
    // The text is set before the change handler is attached, so filling the field does not run
    // refresh() while this editor is still incomplete.
    editeur.field->setText(texte(cle));
    // The raw text is stored, spaces included; trimming happens when texts are compared or sent.
    // The key is captured by value, as `emplacement` does not outlive the rebuild.
    editeur.field->onChanged([this, cle](const QString& text) {
        setTexte(cle, text);
        refresh();
    });
    column->addWidget(editeur.field);

    // Built for optional passages as well, which lets refresh() treat all editors alike; it shows
    // this row when the passage is both required and blank.
    editeur.aCompleter = new QWidget(block);
    editeur.aCompleter->setObjectName(u"conditions-a-completer-"_s + cle);
    auto* warning = new QHBoxLayout(editeur.aCompleter);
    warning->setContentsMargins(0, 0, 0, 0);
    warning->setSpacing(space::s6);
    auto* icon = new QLabel(editeur.aCompleter);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 16, c.error));
    warning->addWidget(icon, 0, Qt::AlignTop);
    warning->addWidget(kitLabel(u"À compléter : vos conditions ne peuvent pas être publiées tant que ce "
                                u"passage est vide."_s,
                                t.bodySmall.withColor(c.errorText), editeur.aCompleter),
                       1);
    column->addWidget(editeur.aCompleter);

    auto* actions = new QWidget(block);
    auto* flow = new FlowLayout(actions, 4, 0);
    flow->setContentsMargins(0, 0, 0, 0);
    if (emplacement.exemple) {
        auto* reprendre = conditionsBoutonTexte(u"Reprendre le texte d'exemple"_s, KitIcon::undo,
                                                u"conditions-exemple-"_s + cle, actions);
        // The example is copied for the same reason as the key. The field can be captured as a
        // pointer, since it and the button belong to the same block and disappear together.
        const QString exemple = *emplacement.exemple;
        KitTextField* field = editeur.field;
        // Both the field and textes_ are written, so the result does not depend on whether setting
        // the text from code triggers the field's change handler. The same holds for the button
        // that empties the passage.
        connect(reprendre, &QPushButton::clicked, this, [this, cle, exemple, field] {
            field->setText(exemple);
            setTexte(cle, exemple);
            refresh();
        });
        flow->addWidget(reprendre);
    }
    editeur.vider = conditionsBoutonTexte(u"Vider ce passage"_s, KitIcon::backspace,
                                          u"conditions-vider-"_s + cle, actions);
    KitTextField* field = editeur.field;
    connect(editeur.vider, &QPushButton::clicked, this, [this, cle, field] {
        field->setText(QString());
        setTexte(cle, QString());
        refresh();
    });
    flow->addWidget(editeur.vider);
    column->addWidget(actions);
    // The list stores a copy, so this has to wait until all the editor's pointers are set; one
    // assigned afterwards would be missing from the copy that refresh() uses.
    editeurs_.append(editeur);
    return block;
}

// Each listed item leads to the place where it can be filled in, through allerVersChamp(). An
// empty list hides the slot.
void SettingsConditionsClientPage::rebuildManquants(const QList<ConditionsClientManquant>& manquants) {
    QVBoxLayout* column = viderSlot(manquantsSlot_);
    manquantsSlot_->setVisible(!manquants.isEmpty());
    if (!manquants.isEmpty()) {
        column->addWidget(new ConditionsBlocManquants(
            manquants, [this](const QString& cle) { allerVersChamp(cle); }, manquantsSlot_));
    }
}

// The one place that turns state, typed text and running operations into what is enabled and
// visible. It can be called at any time and must follow any change to the texts, the baselines or
// the three busy flags.
void SettingsConditionsClientPage::refresh() {
    // Field handlers can fire before the first state is in place, when there is nothing to compute
    // from.
    if (!etat_ || !contentBuilt_) {
        return;
    }
    const bool passagesModifies = brouillonModifie();
    enregistrerBrouillon_->setEnabled(passagesModifies && !savingBrouillon_);
    enregistrerBrouillon_->setBusy(savingBrouillon_);
    enregistrerMediateur_->setEnabled(mediateurModifie() && !savingMediateur_);
    enregistrerMediateur_->setBusy(savingMediateur_);
    for (const Editeur& editeur : editeurs_) {
        // A passage made of spaces alone counts as empty: a required one shows its warning, and
        // the button to empty it is hidden.
        const bool vide = texte(editeur.cle).trimmed().isEmpty();
        editeur.aCompleter->setVisible(editeur.obligatoire && vide);
        editeur.vider->setVisible(!vide);
    }

    // The state's missing items are combined with the texts as typed, so the list can change
    // between two saves, without waiting for a new state.
    const QList<ConditionsClientManquant> manquants = manquantsEffectifs(etat_->manquants, textes_);
    // refresh() runs while the user types, so the block is recreated only when the list really
    // differs from the one displayed.
    if (manquantsAffiches_ != manquants) {
        manquantsAffiches_ = manquants;
        rebuildManquants(manquants);
    }
    // The state's flag speaks of the saved draft, so unsaved edits cancel it. With the flag true
    // and nothing missing, the up-to-date banner shows and publishing is disabled; typing one
    // letter hides the banner and enables publishing; removing that letter restores both. Unsaved
    // mediator edits play no part here.
    const bool rienDeNouveau = etat_->identiqueALaVersionActive && !passagesModifies;
    aJour_->setVisible(manquants.isEmpty() && rienDeNouveau);
    // The preview saves a modified draft itself, so it is held back while a draft save is already
    // running.
    apercu_->setEnabled(!savingBrouillon_);
    publier_->setEnabled(manquants.isEmpty() && !rienDeNouveau && !publishing_);
    publier_->setBusy(publishing_);
}

// ---- Draft ----

QCoro::Task<std::optional<ConditionsClientEtat>> SettingsConditionsClientPage::enregistrerBrouillon(
    bool silencieux) {
    // Saves the passages for the explicit save, the preview and the publication. The result is
    // empty when the save failed or another establishment is on screen by the time the answer
    // comes. If the page was destroyed meanwhile, the answer is passed on as received, so callers
    // must check their own guard before using the page.
    QPointer<SettingsConditionsClientPage> guard(this);
    const Scope scope = scope_;
    // Remembered before the wait, so that the answer can be matched with the establishment it was
    // meant for.
    const std::optional<QString> restoId = scope.read(currentRestoIdProvider);
    savingBrouillon_ = true;
    refresh();
    FailureText failure =
        settingsFailure(u"Enregistrement impossible"_s, u"conditions brouillon"_s, kErreurGenerique);
    // This refusal gets its own message, since trying again cannot succeed until the page has the
    // new template.
    failure.codes = {{u"CONDITIONS_EMPLACEMENT_INCONNU"_s,
                      u"Le modèle a changé : rechargez la page avant d'enregistrer."_s}};
    auto saving = attemptAction(
        this, scope.notifier(conditionsClientControllerProvider).saveBrouillon(completionsCourantes()),
        std::move(failure));
    std::optional<ConditionsClientEtat> saved = co_await saving;
    // Nothing below may run on a destroyed page: the toast, the flag and refresh() all use its
    // members.
    if (!guard) {
        co_return saved;
    }
    std::optional<ConditionsClientEtat> result;
    // Answered once another establishment is shown: that page's fields are not what was saved.
    if (saved && scope.read(currentRestoIdProvider) == restoId) {
        baselinePassages_ = completionsCourantes();
        result = std::move(saved);
        // The preview and the publication save silently, as the user asked for something else and
        // sees that outcome instead.
        if (!silencieux) {
            Toast::success(this, u"Brouillon enregistré"_s,
                           u"Vos clients ne le voient pas encore : il n'engage personne tant que vous ne "
                           u"publiez pas."_s);
        }
    }
    // Reached after a success, a failure or a change of establishment alike; otherwise the save
    // button would remain busy.
    savingBrouillon_ = false;
    refresh();
    co_return result;
}

void SettingsConditionsClientPage::onEnregistrerBrouillon() {
    // The flag is raised inside the coroutine, so this test stops a second request while the first
    // waits for its answer.
    if (savingBrouillon_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        auto saving = enregistrerBrouillon(false);
        co_await saving;
    });
}

// Shows the document rendered for the last known state, or for the draft just saved when there
// were unsaved edits.
void SettingsConditionsClientPage::ouvrirApercu() {
    if (!etat_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<SettingsConditionsClientPage> guard(this);
        QString markdown = etat_->apercuMarkdown;
        // The rendered text comes with the state, so typed changes cannot appear in it before a
        // save. If that save fails, the preview is not opened, rather than showing a document
        // without the latest edits.
        if (brouillonModifie()) {
            auto saving = enregistrerBrouillon(true);
            const std::optional<ConditionsClientEtat> saved = co_await saving;
            if (!saved || !guard) {
                co_return;
            }
            markdown = saved->apercuMarkdown;
        }
        auto showing = showConditionsApercuSheet(this, markdown, kApercuSousTitre, kApercuTitre);
        co_await showing;
    });
}

// ---- Publication ----

void SettingsConditionsClientPage::publier() {
    // The flag is tested and raised before the coroutine is launched, so a second click cannot
    // start another publication. Every path that ends with the page alive has to lower it again.
    if (publishing_ || !etat_) {
        return;
    }
    publishing_ = true;
    refresh();
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<SettingsConditionsClientPage> guard(this);
        const Scope scope = scope_;
        const std::optional<QString> restoId = scope.read(currentRestoIdProvider);
        try {
            // The publication call carries no text: it works from the saved draft, so edits must
            // be saved first.
            if (brouillonModifie()) {
                auto saving = enregistrerBrouillon(true);
                const std::optional<ConditionsClientEtat> saved = co_await saving;
                // The result is also empty when the establishment changed during the save, which
                // keeps the publication from being sent for another one. This early return skips
                // the end of the coroutine, so the flag is lowered here.
                if (!saved) {
                    if (guard) {
                        publishing_ = false;
                        refresh();
                    }
                    co_return;
                }
                if (!guard) {
                    co_return;
                }
            }
            auto publishing = scope.notifier(conditionsClientControllerProvider).publier();
            const ConditionsClientVersion version = co_await publishing;
            // The publication itself has gone through at this point; without the page there is
            // just nobody left to tell.
            if (!guard) {
                co_return;
            }
            // If another establishment is on screen, neither the message nor the baseline concerns
            // it.
            if (scope.read(currentRestoIdProvider) == restoId) {
                baselinePassages_ = completionsCourantes();
                Toast::success(
                    this, u"Conditions publiées (version "_s + QString::number(version.numero) + u")"_s,
                    u"C'est ce document que vos clients accepteront désormais. Il reste consultable "
                    u"tel quel."_s);
            }
        } catch (const AppException& e) {
            // An expected refusal carries a code that is turned into a specific message. Any other
            // exception is logged and shown with the generic text.
            if (guard) {
                toastErreurPublication(e);
            }
        } catch (const std::exception&) {
            ErrorReporter::log(u"conditions publier"_s, log_names::kTavik, std::current_exception());
            if (guard) {
                Toast::error(this, u"Erreur"_s, kErreurGenerique);
            }
        }
        // Common end for a success and for both kinds of exception.
        if (guard) {
            publishing_ = false;
            refresh();
        }
    });
}

void SettingsConditionsClientPage::toastErreurPublication(const AppException& error) {
    // An error without a code becomes an empty string, matches neither case below and ends in the
    // general message.
    const QString code = error.code().value_or(QString());
    // The refusal brings its own list of missing items, which is named in the toast. The state is
    // then invalidated, because the page had allowed a publication that its own list did not rule
    // out.
    if (code == u"CONDITIONS_PUBLICATION_INCOMPLETE"_s) {
        Toast::error(this, u"Publication refusée"_s,
                     publicationRefuseeTexte(libellesManquants(error.extra())));
        scope_.invalidate(conditionsClientControllerProvider);
        return;
    }
    // Shown as information rather than as an error: the document already published is the one the
    // user wanted.
    if (code == u"CONDITIONS_IDENTIQUES"_s) {
        Toast::info(this, u"Rien de nouveau à publier"_s,
                    u"Ce document est identique à votre version déjà publiée."_s);
        return;
    }
    Toast::error(this, u"Publication impossible"_s, settingsErrorMessage(error));
}

// ---- Mediator ----

void SettingsConditionsClientPage::enregistrerMediateur() {
    if (savingMediateur_ || !etat_) {
        return;
    }
    // Collects the fields that differ from the baseline and no others. If just the e-mail was
    // edited, the list holds the single pair for mediateur_email; an emptied field is sent as an
    // empty text.
    ConditionsClientApi::Completions changes;
    for (const auto& [cle, text] : mediateurCourant()) {
        if (text != valeurDans(baselineMediateur_, cle)) {
            changes.append({cle, text});
        }
    }
    if (changes.isEmpty()) {
        return;
    }
    // Checked whichever field changed, and before the busy flag is raised, so returning here
    // leaves the button usable.
    if (!siteMediateurAccepte(mediateurSite_->text().trimmed())) {
        Toast::error(this, u"Champ incorrect"_s,
                     u"Le site internet du médiateur doit commencer par https:// (exemple : "_s +
                         kMediateurSiteExemple + u")."_s);
        return;
    }
    savingMediateur_ = true;
    refresh();
    // The list is captured by value, since the coroutine continues after this method has returned.
    launch(this, [this, changes]() -> QCoro::Task<> {
        QPointer<SettingsConditionsClientPage> guard(this);
        const Scope scope = scope_;
        const std::optional<QString> restoId = scope.read(currentRestoIdProvider);
        FailureText failure =
            settingsFailure(u"Enregistrement impossible"_s, u"conditions mediateur"_s, kErreurGenerique);
        // A validation failure gets the same title as the local check on the site, so both read
        // alike to the user.
        failure.titles = {{FailureKind::validation, u"Champ incorrect"_s}};
        auto saving =
            attemptAction(this, scope.notifier(conditionsClientControllerProvider).saveMediateur(changes),
                          std::move(failure));
        const bool saved = (co_await saving).has_value();
        if (!guard) {
            co_return;
        }
        // The fields become the new reference if the save succeeded and the same establishment is
        // still shown; otherwise the baseline stays and the edits still count as unsaved.
        if (saved && scope.read(currentRestoIdProvider) == restoId) {
            baselineMediateur_ = mediateurCourant();
            Toast::success(this, u"Médiateur enregistré"_s,
                           u"Ses coordonnées apparaîtront dans vos conditions à la prochaine publication."_s);
        }
        savingMediateur_ = false;
        refresh();
    });
}

// ---- Versions, links and going to a field ----

void SettingsConditionsClientPage::voirVersion(const ConditionsClientVersionResume& version) {
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        return;
    }
    // Marks the version in the history from the click until its sheet is closed, or until the
    // reading fails.
    versionEnLecture_ = version.id;
    historique_->setVersionEnLecture(versionEnLecture_);
    launch(this, [this, version, restoId = *restoId]() -> QCoro::Task<> {
        QPointer<SettingsConditionsClientPage> guard(this);
        const Scope scope = scope_;
        // Read through the API and not through the controller, so looking at an old version leaves
        // the page's own state untouched.
        auto reading = attemptAction(
            this, scope.read(conditionsClientApiProvider)->getVersion(restoId, version.id),
            settingsFailure(u"Lecture impossible"_s, u"conditions version"_s, kErreurGenerique));
        const std::optional<ConditionsClientVersion> full = co_await reading;
        if (!guard) {
            co_return;
        }
        // On failure `full` is empty and no sheet opens, but the mark in the history is still
        // removed below.
        if (full) {
            auto showing = showConditionsApercuSheet(this, full->contenuMarkdown, sousTitreVersion(version),
                                                     u"Version "_s + QString::number(full->numero));
            co_await showing;
        }
        // Checked a second time because the page may have been destroyed while the sheet was open.
        if (guard) {
            versionEnLecture_.reset();
            historique_->setVersionEnLecture(std::nullopt);
        }
    });
}

void SettingsConditionsClientPage::ouvrirLien(const QString& url) {
    if (url.isEmpty()) {
        return;
    }
    // A document's address comes from the server: only a secure web address goes to the browser.
    try {
        // StrictMode makes a malformed address an invalid QUrl instead of quietly correcting it.
        const OpenUrlResult result =
            scope_.read(osServicesProvider)->openUrl(QUrl(url, QUrl::StrictMode), {u"https"_s});
        if (result == OpenUrlResult::Opened) {
            return;
        }
    } catch (const std::exception&) {
        ErrorReporter::log(u"conditions lien"_s, log_names::kTavik, std::current_exception());
    }
    // Reached both when the opening did not succeed and when it threw, so the user gets the same
    // message either way.
    Toast::error(this, u"Ouverture impossible"_s, u"Impossible d'ouvrir le document dans le navigateur."_s);
}

// Sends the user to where a missing item is filled in. The establishment's address, telephone and
// e-mail lead to the information page, and "siret" to the legal and tax page. Any other key, such
// as "mediateur_nom", stays here and scrolls to the mediator's card.
void SettingsConditionsClientPage::allerVersChamp(const QString& cle) {
    QString route;
    if (cle == u"adresse_complete"_s || cle == u"telephone"_s || cle == u"email"_s) {
        route = RouteNames::staffParametresInformations;
    } else if (cle == u"siret"_s) {
        route = RouteNames::staffParametresLegalFiscal;
    } else {
        allerAuMediateur();
        return;
    }
    launch(this, scope_.read(appRouterProvider)->router().go(route));
}

void SettingsConditionsClientPage::allerAuMediateur() {
    if (!carteMediateur_) {
        return;
    }
    // The card's place is read at every step: cards above it may still be settling their height.
    QScrollBar* bar = scroll_->verticalScrollBar();
    const int start = bar->value();
    // The scroll goes on after this method returns, so each step checks that the card still
    // exists.
    QPointer<SettingsFormCard> card(carteMediateur_);
    // The scroll bar is both the parent of the animation and the context of its connections, so
    // all of this ends with it.
    auto* animation = new QVariantAnimation(bar);
    animation->setDuration(300);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    connect(animation, &QVariantAnimation::valueChanged, bar,
            [this, bar, card, start](const QVariant& value) {
                if (!card) {
                    return;
                }
                // Interpolates from the starting position to the target as it is now. From 200
                // towards 1000, half way gives 600; if the card has meanwhile moved to 1100, the
                // same step gives 650. At 1.0 the result is the target itself, wherever the scroll
                // began.
                bar->setValue(start + int(std::lround((mediateurCible(card) - start) * value.toDouble())));
            });
    // Cards above may still settle once the scroll has ended (on a busy machine, well after it):
    // the card keeps its place while the page's height changes, until the user moves the page.
    connect(animation, &QAbstractAnimation::finished, bar, [this, bar, card] {
        // Represents the period during which the card is held in place. Deleting it cuts the
        // connection to `placer`, whichever of the three endings below comes first.
        auto* suivi = new QObject(bar);
        const auto placer = [this, bar, card] {
            if (card) {
                bar->setValue(mediateurCible(card));
            }
        };
        placer();
        // The scroll bar's range changes when the height of the page or of the view does, which is
        // when the card may have moved.
        connect(bar, &QScrollBar::rangeChanged, suivi, placer);
        // setValue() does not emit actionTriggered, so the corrections made by `placer` do not end
        // the follow-up, while a scroll by the user does.
        connect(bar, &QAbstractSlider::actionTriggered, suivi, &QObject::deleteLater);
        connect(bar, &QAbstractSlider::sliderPressed, suivi, &QObject::deleteLater);
        // Limits the follow-up to two seconds, so that a later change of height no longer moves
        // the page. With `suivi` as context, the timer has no effect if it was deleted earlier.
        QTimer::singleShot(2000, suivi, &QObject::deleteLater);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The scroll position that puts the card a tenth of the view's height below the top edge. With the
// card at 900 and a view 600 high, that is 840. The range limits it: a maximum of 700 gives 700,
// and a card at 40 would give -20, which becomes the minimum.
int SettingsConditionsClientPage::mediateurCible(const QWidget* card) const {
    const QScrollBar* bar = scroll_->verticalScrollBar();
    // Measured within the scrolled widget, so the value does not depend on the current scroll
    // position.
    const int top = card->mapTo(scroll_->widget(), QPoint(0, 0)).y();
    return std::clamp(top - scroll_->viewport()->height() / 10, bar->minimum(), bar->maximum());
}

}  // namespace tavik::settings
