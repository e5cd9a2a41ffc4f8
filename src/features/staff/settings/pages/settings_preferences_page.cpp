/*
 * Builds one card of switches from a single table and keeps two arrays of booleans beside it: the
 * values last taken from the record and the values now on screen. A toggle writes to the on-screen
 * array, and the difference between the two decides whether the form is dirty and what a save
 * sends. hydrate fills both arrays, and cancelling copies the loaded values back over the edited
 * ones. The row index ties the table, the two arrays and the switch pointers together, so they
 * must all keep the same order.
 */
#include "features/staff/settings/pages/settings_preferences_page.h"

#include "features/staff/settings/state/resto_settings_controller.h"
#include "features/staff/settings/utils/settings_error_message.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_icon.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/help/stock_help_sheets.h"
#include "shared/widgets/settings_form_card.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

// Links a JSON key to the Resto member it mirrors. The member pointer lets hydrate read each value
// in a loop, without naming the field again.
struct PreferenceSwitch {
    const char* key;
    bool Resto::*field;
    QString title;
    QString help;
};

// Built on the first call and then shared. A row's position is also its index in current_, loaded_
// and switches_, whose size of 4 is fixed in the class, so adding a row means enlarging those
// arrays too.
const std::array<PreferenceSwitch, 4>& preferenceSwitches() {
    static const std::array<PreferenceSwitch, 4> switches{{
        {"client_cancel_requires_validation", &Resto::clientCancelRequiresValidation,
         u"Annulation client validée par un serveur (puis cuisine/bar)"_s,
         u"Une annulation demandée par le client doit être validée par un serveur avant d'être transmise en "
         u"cuisine/bar."_s},
        {"is_estimation_for_client_enabled", &Resto::isEstimationForClientEnabled,
         u"Afficher le temps estimé au client"_s,
         u"Le client voit une estimation de préparation de sa commande."_s},
        {"is_notify_client_by_sms_enabled", &Resto::isNotifyClientBySmsEnabled,
         u"Notifier le client par SMS (service au comptoir)"_s,
         u"Envoi d'un SMS au client lorsque sa commande est servie au comptoir (service au comptoir "
         u"uniquement)."_s},
        {"auto_desactivate_stock_if_epuise", &Resto::autoDesactivateStockIfEpuise,
         u"Désactiver automatiquement un produit en rupture"_s,
         u"Un produit dont le stock est épuisé est masqué automatiquement à la vente."_s},
    }};
    return switches;
}

}  // namespace

SettingsPreferencesPage::SettingsPreferencesPage(Scope scope, QWidget* parent)
    : SettingsRecordPage(scope, u"settingsPreferencesPage"_s, parent) {
    // Called from this constructor rather than from the base one, where virtual calls would not
    // yet reach the overrides of this class.
    start();
}

void SettingsPreferencesPage::buildForm(QVBoxLayout* cards, QWidget* column) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* card = new SettingsFormCard(u"Expérience client"_s,
                                      u"Comportements appliqués aux commandes et aux clients."_s, {}, column);
    card->setObjectName(u"preferencesCard"_s);
    cards->addWidget(card);
    const auto& rows = preferenceSwitches();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* row = new QWidget(card);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(space::s12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::s2);
        auto* titleRow = new QHBoxLayout;
        titleRow->setSpacing(space::s4);
        auto* title = new WrapLabel(rows[i].title, row);
        title->setWordWrap(true);
        t.bodyMedium.weight(500).withColor(c.textPrimary).applyTo(title);
        titleRow->addWidget(title, 1);
        // The help button is tied to position 3, the automatic deactivation row. Reordering the
        // table would move it to another switch.
        if (i == 3) {
            auto* help = new QToolButton(row);
            help->setObjectName(u"preferencesAutoDesactivationHelp"_s);
            help->setAutoRaise(true);
            help->setToolTip(u"Aide"_s);
            help->setAccessibleName(u"Aide"_s);
            help->setIcon(kitIconForButton(KitIcon::helpCircle, 18, c.textSecondary, c.textTertiary));
            help->setIconSize({18, 18});
            connect(help, &QToolButton::clicked, this,
                    [this] { launch(this, showInfoDesactivationAutoHelp(this)); });
            titleRow->addWidget(help, 0, Qt::AlignTop);
        }
        texts->addLayout(titleRow);
        auto* helpText = new WrapLabel(rows[i].help, row);
        helpText->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(helpText);
        texts->addWidget(helpText);
        line->addLayout(texts, 1);
        auto* toggle = new ToggleSwitch(row);
        toggle->setObjectName(u"pref_"_s + QString::fromLatin1(rows[i].key));
        toggle->setAccessibleName(rows[i].title);
        // The index is captured by value because the handler runs long after the loop has ended.
        // Only current_ changes here, and loaded_ stays as the reference for the diff and for
        // cancelling.
        connect(toggle, &ToggleSwitch::toggled, this, [this, i](bool on) {
            current_[i] = on;
            syncBar();
        });
        switches_[i] = toggle;
        line->addWidget(toggle, 0, Qt::AlignVCenter);
        card->body()->addWidget(row);
        // Dividers go between rows only, so four rows get three of them.
        if (i + 1 < rows.size()) {
            auto* divider = new QFrame(card);
            divider->setFrameShape(QFrame::HLine);
            divider->setFixedHeight(1);
            QPalette p = divider->palette();
            p.setColor(QPalette::WindowText, c.border);
            divider->setPalette(p);
            card->body()->addSpacing(space::s4);
            card->body()->addWidget(divider);
            card->body()->addSpacing(space::s4);
        }
    }
}

void SettingsPreferencesPage::hydrate(const Resto& resto) {
    const auto& rows = preferenceSwitches();
    // Both arrays take the same value, so the form is clean right after hydration and any edit not
    // yet saved is dropped.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        loaded_[i] = current_[i] = resto.*(rows[i].field);
    }
    showValues();
}

void SettingsPreferencesPage::showValues() {
    for (std::size_t i = 0; i < switches_.size(); ++i) {
        // The pointer is null until buildForm has created the switch, so this can run before the
        // form exists.
        if (switches_[i] && switches_[i]->isChecked() != current_[i]) {
            // Without the blocker, setChecked would emit toggled and run the user's handler,
            // calling syncBar for each switch instead of once at the end.
            const QSignalBlocker quiet(switches_[i]);
            switches_[i]->setChecked(current_[i]);
            switches_[i]->update();
        }
    }
    syncBar();
}

bool SettingsPreferencesPage::isDirty() const {
    return current_ != loaded_;
}

// With loaded values {true, false, true, true} and current values {true, true, true, true}, the
// result holds only is_estimation_for_client_enabled set to true. A switch moved and then moved
// back leaves no key.
Json SettingsPreferencesPage::buildDiff() const {
    Json diff = Json::object();
    const auto& rows = preferenceSwitches();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (current_[i] != loaded_[i]) {
            diff.set(rows[i].key, current_[i]);
        }
    }
    return diff;
}

void SettingsPreferencesPage::onCancel() {
    current_ = loaded_;
    showValues();
}

void SettingsPreferencesPage::onSave() {
    Json diff = buildDiff();
    // An empty diff or a save already running ends here, so no request goes out for nothing or
    // twice.
    if (diff.size() == 0 || isSaving()) {
        return;
    }
    setSaving(true);
    launch(this, [this, diff = std::move(diff)]() mutable -> QCoro::Task<> {
        // The page can be destroyed while the request is awaited. The guard then reads null and
        // the coroutine stops before touching any member.
        QPointer<SettingsPreferencesPage> guard(this);
        const Scope scope = scope_;
        auto saving = attemptAction(
            this, scope.notifier(restoSettingsControllerProvider).savePreferences(std::move(diff)),
            settingsFailure(u"Erreur"_s, u"save preferences"_s));
        const bool saved = co_await saving;
        if (!guard) {
            co_return;
        }
        if (saved) {
            if (heldRecord()) {
                refillFromServer();
            } else {
                // The values on screen become the new baseline, so isDirty turns false.
                loaded_ = current_;
            }
            showValues();
            Toast::success(this, u"Enregistré"_s, u"Vos préférences ont été mises à jour."_s);
        }
        // Reached after a refusal as well. In that case current_ is left alone, so the edits stay
        // on screen and can be sent again.
        setSaving(false);
    });
}

}  // namespace tavik::settings
