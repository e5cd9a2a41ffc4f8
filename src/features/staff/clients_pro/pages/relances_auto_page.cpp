/*
 * Shows the reminder settings and saves each change as soon as it is made. Data runs in a circle:
 * a control calls save(), which runs a change on the controller, and the controller's new value
 * comes back through show() to the controls. Because of this the master switch doesn't keep a new
 * position by itself but waits for that value. show() also chooses between the settings, a
 * skeleton and an error view, and master_ and cards_ are set only while the real settings are on
 * screen.
 */
#include "features/staff/clients_pro/pages/relances_auto_page.h"

#include "core/api/app_exception.h"
#include "core/permissions/current_permissions.h"
#include "core/utils/validators.h"
#include "features/staff/clients_pro/state/relances_config_controller.h"
#include "features/staff/clients_pro/utils/relance_niveau_textes.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "features/staff/clients_pro/widgets/mail_template_edit_sheet.h"
#include "features/staff/clients_pro/widgets/relance_niveau_card.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_icon.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/page_header_bar.h"
#include "shared/widgets/sheets/qty_edit_sheet.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// The level's enum value serves as an index into arrays of three cards, so the values must stay 0,
// 1 and 2.
int niveauIndex(NiveauRelance niveau) {
    return static_cast<int>(niveau);
}

// What the skeleton shows, whatever the real settings are.
RelancesConfig placeholderConfig() {
    // The delays are the defaults that kExplication quotes: 7, 21 and 30 days.
    RelancesConfig c;
    c.relancesActives = c.amiableActive = c.fermeActive = c.miseEnDemeureActive = true;
    c.delaiRelanceAmiableJours = 7;
    c.delaiRelanceFermeJours = 21;
    c.delaiMiseEnDemeureJours = 30;
    return c;
}

// The default delays are written out as prose, so this text doesn't follow the delays set on the
// page and has to be edited by hand if the defaults change.
const QString kExplication =
    u"Tavik envoie automatiquement par email des relances aux clients qui n'ont pas payé leur facture à "
    u"temps. "
    u"Vous configurez ici 3 niveaux progressifs :\n\nRappel amical — ton courtois, \"peut-être un oubli\" "
    u"(par "
    u"défaut 7 jours après l'échéance)\nRelance ferme — ton plus direct, mentions légales obligatoires (par "
    u"défaut 21 jours après l'envoi du rappel amical)\nMise en demeure — dernier avis avant éventuel "
    u"contentieux "
    u"(par défaut 30 jours après l'envoi de la relance ferme)\n\nChaque jour, Tavik vérifie vos factures "
    u"impayées "
    u"et envoie une relance par facture si nécessaire. Le \"ton\" dépend du nombre de jours écoulés depuis "
    u"l'échéance et des délais que vous configurez ici. Dès que le client paie, les relances "
    u"s'arrêtent.\n\nVous "
    u"pouvez à tout moment activer/désactiver chaque niveau de \"ton\", ajuster les délais. Les emails sont "
    u"préremplis avec des modèles prêts à l'emploi, personnalisables ci-dessus."_s;

}  // namespace

RelancesAutoPage::RelancesAutoPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"relancesAutoPage"_s);
    setFocusPolicy(Qt::ClickFocus);
    const AppColors& c = colors(this);
    // The pieces join into one literal before arg() runs, so %2, the border colour, is filled in
    // both in the cards' rule and in the divider's.
    setStyleSheet(
        u"#relanceNiveauCard, #relancesMasterCard, #relancesExplication { background: %1; border: 1px solid "
        u"%2; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }"
        u"#relanceNiveauDivider { background: %2; border: none; }"_s.arg(sheetColor(c.surfaceRaised),
                                                                      sheetColor(c.border)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageHeaderBar(u"Relances automatiques"_s, this));
    auto* bodyHost = new QWidget(this);
    // show() puts its content in this layout, so it must exist before the first subscription
    // below.
    body_ = new QVBoxLayout(bodyHost);
    body_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bodyHost, 1);

    scope_.listen(
        relancesConfigControllerProvider, this,
        [this](const AsyncValue<RelancesConfig>& value) { show(value); }, FireImmediately);
    // Needed only for later changes of permission, since buildSettings() asks canEdit() itself
    // when it makes the controls.
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { applyPermission(); });
}

// Null while the skeleton or the error view is shown.
RelanceNiveauCard* RelancesAutoPage::niveauCard(NiveauRelance niveau) const {
    return cards_[niveauIndex(niveau)];
}

// Read anew at each call rather than stored, so building and updating both see the current
// permission.
bool RelancesAutoPage::canEdit() const {
    return readPermissionOptimistic(scope_, PermissionCode::relancesConfig);
}

// Sorts the state into four cases: a settled value updates or builds the settings, a refresh over
// a value changes nothing, a settled error shows the error view, and what remains shows the
// skeleton.
void RelancesAutoPage::show(const AsyncValue<RelancesConfig>& value) {
    if (value.hasValue() && !value.isReloading() && !value.hasError()) {
        // The settings shown follow each answer of the server in place.
        if (master_ && content_ && content_->objectName() == u"relancesAutoScroll"_s) {
            // Updating in place keeps the widgets, and with them the scroll position and the
            // focus, when a single setting has been saved.
            applyValues(value.value());
            return;
        }
        // Reached when the skeleton or the error view is on screen, or nothing yet.
        forgetControls();
        showContent(buildSettings(value.value(), false));
        return;
    }
    // A refresh leaves the present content alone, so the page doesn't flash a skeleton over
    // settings it already shows.
    if (value.isRefreshing() && value.hasValue()) {
        return;
    }
    forgetControls();
    // An error that is being retried counts as loading and falls through to the skeleton. Once
    // settled, an error wins even if an older value is still held.
    if (value.hasError() && !value.isLoading()) {
        // The retry callback invalidates the provider, and the new load comes back through show().
        // It captures a copy of the scope, not the page.
        auto* error = new ClientsProErrorView(
            value.error(), [scope = scope_] { scope.invalidate(relancesConfigControllerProvider); });
        error->setObjectName(u"relancesAutoError"_s);
        showContent(error);
        return;
    }
    // The skeleton is drawn from the same builder as the real settings, so the layout doesn't jump
    // when they arrive.
    QWidget* placeholder = buildSettings(placeholderConfig(), true);
    auto* skeleton = new SkeletonView(placeholder);
    skeleton->setObjectName(u"relancesAutoSkeleton"_s);
    showContent(skeleton);
}

// Must run before the content is swapped, or applyPermission() could reach controls that are going
// away. A null master_ is its sign that there is nothing to update.
void RelancesAutoPage::forgetControls() {
    // They go with the content they belong to.
    master_ = nullptr;
    std::fill(std::begin(cards_), std::end(cards_), nullptr);
}

void RelancesAutoPage::showContent(QWidget* content) {
    swapBodyContent(body_, content_, content);
}

// With `placeholder` set, the same layout is built with disabled controls and without callbacks,
// and the members are left alone.
QWidget* RelancesAutoPage::buildSettings(const RelancesConfig& config, bool placeholder) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* scroll = new CenteredScrollColumn(1500);
    // The name is more than a label: show() compares it to know whether the real settings are on
    // screen and can be updated in place.
    scroll->setObjectName(placeholder ? u"relancesAutoSkeletonScroll"_s : u"relancesAutoScroll"_s);
    QVBoxLayout* column = scroll->column();
    column->setSpacing(space::s16);
    QWidget* inner = column->parentWidget();

    auto* masterCard = new QFrame(inner);
    masterCard->setObjectName(u"relancesMasterCard"_s);
    auto* masterRow = new QHBoxLayout(masterCard);
    masterRow->setContentsMargins(space::s20, space::s16, space::s20, space::s16);
    auto* masterLabel = new QLabel(u"Relances automatiques activées"_s, masterCard);
    t.titleMedium.weight(600).withColor(c.textPrimary).applyTo(masterLabel);
    masterRow->addWidget(masterLabel, 1);
    auto* master = new ToggleSwitch(masterCard);
    master->setObjectName(u"relancesMasterSwitch"_s);
    master->setAccessibleName(u"Relances automatiques activées"_s);
    // Set before the signal is connected further down, so filling in the starting value doesn't
    // save it.
    master->setChecked(config.relancesActives);
    masterRow->addWidget(master);
    column->addWidget(masterCard);

    RelanceNiveauCard* cards[3] = {nullptr, nullptr, nullptr};
    for (const NiveauRelance niveau : kNiveauxRelance) {
        RelanceNiveauCard::Config cardConfig{.niveau = niveau,
                                             .active = config.active(niveau),
                                             .delaiJours = config.delai(niveau),
                                             .canEdit = !placeholder && canEdit()};
        // A skeleton's cards get no callbacks, so nothing on them can start a save or open a
        // sheet.
        if (!placeholder) {
            cardConfig.onToggle = [this, niveau](bool on) {
                // The change is wrapped in a function that copies the scope, the level and the new
                // state, because it is called later, inside the task that save() launches.
                save([scope = scope_, niveau, on] {
                    return scope.notifier(relancesConfigControllerProvider).toggleNiveau(niveau, on);
                });
            };
            cardConfig.onEditDelai = [this, niveau] { editDelai(niveau); };
            cardConfig.onEditMail = [this, niveau] { editMail(niveau); };
        }
        cards[niveauIndex(niveau)] = new RelanceNiveauCard(std::move(cardConfig), inner);
        column->addWidget(cards[niveauIndex(niveau)]);
    }

    auto* explication = new QFrame(inner);
    explication->setObjectName(u"relancesExplication"_s);
    auto* explicationColumn = new QVBoxLayout(explication);
    explicationColumn->setContentsMargins(space::s20, space::s16, space::s20, space::s16);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(explication);
    icon->setPixmap(kitIconPixmap(KitIcon::infoCircle, 20, c.primary));
    head->addWidget(icon);
    auto* titre = new QLabel(u"Comment fonctionnent les relances ?\n"_s, explication);
    t.titleMedium.weight(600).withColor(c.textPrimary).applyTo(titre);
    head->addWidget(titre, 1);
    explicationColumn->addLayout(head);
    auto* texte = new WrapLabel(kExplication, explication);
    texte->setWordWrap(true);
    texte->setAlignment(Qt::AlignJustify);
    t.bodyMedium.withColor(c.textSecondary).applyTo(texte);
    explicationColumn->addWidget(texte);
    column->addWidget(explication);
    column->addSpacing(space::pageEnd);

    // Returns before master_ and cards_ are set, so they never point into a skeleton.
    if (placeholder) {
        master->setEnabled(false);
        return scroll;
    }
    // master_ and the three cards are set together here and cleared together in forgetControls(),
    // so testing master_ is enough to know that the cards exist.
    master_ = master;
    std::copy(std::begin(cards), std::end(cards), std::begin(cards_));
    master_->setEnabled(canEdit());
    connect(master_, &ToggleSwitch::toggled, this, [this](bool on) {
        {
            // Puts the switch back where it was until the server has answered. Pressed while off,
            // it arrives here with `on` true, returns to off, and turns on when applyValues()
            // brings the saved value; if the save fails it simply stays off. The blocker keeps
            // this step back from emitting toggled and starting a second save.
            const QSignalBlocker block(master_);
            master_->setChecked(!on);
        }
        save([scope = scope_, on] {
            return scope.notifier(relancesConfigControllerProvider).toggleRelancesActives(on);
        });
    });
    return scroll;
}

// Requires the controls to exist, which show() checks before calling it.
void RelancesAutoPage::applyValues(const RelancesConfig& config) {
    {
        // Without the blocker, writing the server's value would emit toggled, and the page would
        // answer by undoing it and saving the opposite.
        const QSignalBlocker block(master_);
        master_->setChecked(config.relancesActives);
    }
    for (const NiveauRelance niveau : kNiveauxRelance) {
        cards_[niveauIndex(niveau)]->setValues(config.active(niveau), config.delai(niveau));
    }
}

// Does nothing under a skeleton or an error view; the next settings built will read the permission
// themselves.
void RelancesAutoPage::applyPermission() {
    if (!master_) {
        return;
    }
    const bool editable = canEdit();
    master_->setEnabled(editable);
    for (RelanceNiveauCard* card : cards_) {
        card->setCanEdit(editable);
    }
}

// Takes a function that makes the task rather than a running task, so the change starts only
// inside the launched coroutine.
void RelancesAutoPage::save(std::function<QCoro::Task<bool>()> change) {
    launch(this, [this, change = std::move(change)]() -> QCoro::Task<> {
        QPointer<RelancesAutoPage> self(this);
        // The result is optional: both an empty one and false end without the success toast.
        auto saving = attemptAction(this, change(), {.other = u"Modifications non enregistrées."_s});
        const std::optional<bool> saved = co_await saving;
        // A change dropped because another was still being saved is not reported as saved; the
        // controls keep showing the server's values.
        if (!self || !saved.value_or(false)) {
            co_return;
        }
        Toast::success(this, u"Enregistré"_s, u"Mis à jour avec succès."_s);
    });
}

// Asks for a number of days and saves it only if it is new and accepted by the validator. Nothing
// opens while there are no settings to start from.
void RelancesAutoPage::editDelai(NiveauRelance niveau) {
    const AsyncValue<RelancesConfig> value = scope_.read(relancesConfigControllerProvider);
    if (!value.hasValue()) {
        return;
    }
    // Kept to fill in the sheet and to recognise an unchanged answer afterwards.
    const qint64 actuel = value.value().delai(niveau);
    launch(this, [this, niveau, actuel]() -> QCoro::Task<> {
        QPointer<RelancesAutoPage> self(this);
        auto asking = showQtyEditSheet(this, u"Choisissez un délai en nombre de jours."_s, double(actuel),
                                       relanceNiveauTextes(niveau).titreDelai);
        const std::optional<double> choisi = co_await asking;
        // A closed sheet, a page destroyed in the meantime and an answer of 0 all end here without
        // a message.
        if (!choisi || !self || *choisi == 0) {
            co_return;
        }
        // The sheet returns a double and the setting is in whole days, so the fraction is dropped:
        // 7.9 becomes 7. If the delay was already 7, the next test ends it without a request.
        const qint64 jours = static_cast<qint64>(std::trunc(*choisi));
        if (jours == actuel) {
            co_return;
        }
        // plage() returns a validator that works on text, hence the number turned back into a
        // string. It yields a message when it refuses the value and nothing when it accepts it.
        if (const std::optional<QString> message =
                Validators::plage(u"Délai de relance"_s, 180)(QString::number(jours))) {
            Toast::error(this, u"Délai invalide"_s, *message);
            co_return;
        }
        save([scope = scope_, niveau, jours] {
            return scope.notifier(relancesConfigControllerProvider).setDelai(niveau, jours);
        });
    });
}

// Opens the level's subject and body in a sheet and saves what comes back. Unlike editDelai(), it
// doesn't compare with the old texts, so confirming them unchanged still saves.
void RelancesAutoPage::editMail(NiveauRelance niveau) {
    const AsyncValue<RelancesConfig> value = scope_.read(relancesConfigControllerProvider);
    if (!value.hasValue()) {
        return;
    }
    // A copy, so the sheet starts from the texts as they were when it was opened, even if the
    // provider changes during the wait.
    const RelancesConfig config = value.value();
    launch(this, [this, niveau, config]() -> QCoro::Task<> {
        QPointer<RelancesAutoPage> self(this);
        auto editing = showMailTemplateEditSheet(this, relanceNiveauTextes(niveau).libelleModele,
                                                 config.templateObjet(niveau), config.templateCorps(niveau));
        const std::optional<MailTemplate> modele = co_await editing;
        if (!modele || !self) {
            co_return;
        }
        // The template is copied into the function, which save() runs in a task of its own that
        // may outlast this one.
        save([scope = scope_, niveau, modele = *modele] {
            return scope.notifier(relancesConfigControllerProvider)
                .setTemplate(niveau, modele.objet, modele.corps);
        });
    });
}

}  // namespace tavik::clients_pro
