/*
 * Shows the allowed deposit rates as options and saves the one tapped. The base class calls fill
 * again when the fiscal parameters or the saving flag change, so the options lose their tap when a
 * save starts and get it back when it ends. A tap runs onSelect, which raises the flag, awaits the
 * controller's change and lowers the flag on either outcome.
 */
#include "features/staff/settings/widgets/taux_tva_acompte_card.h"

#include "features/staff/settings/state/parametres_fiscaux_controller.h"
#include "features/staff/settings/utils/settings_error_message.h"
#include "features/staff/settings/utils/vat_settings_texts.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/toast/toast.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

const QString kTauxRefuse =
    u"Ce taux de TVA ne peut pas être utilisé pour les acomptes. Choisissez-en un dans la liste."_s;

}  // namespace

TauxTvaAcompteCard::TauxTvaAcompteCard(Scope scope, QWidget* parent)
    : VatSettingsCard(scope, u"tauxTvaAcompteCard"_s, u"TVA des acomptes de réservation"_s,
                      u"Taux appliqué à l'acompte encaissé à la réservation, en attendant le repas."_s,
                      u"Impossible de charger ce réglage."_s, parent) {
    // The subscription can reach the virtual fill at once. In this constructor's body the object
    // is already a TauxTvaAcompteCard, so the override below is the one that runs.
    start();
}

void TauxTvaAcompteCard::fill(QVBoxLayout* content, QWidget* parent, const ParametresFiscaux& record) {
    const QStringList& allowed = record.tauxTvaParDefautAutorises;
    if (allowed.isEmpty()) {
        content->addWidget(readOnly(parent, u"Taux enregistré"_s,
                                    libelleTauxEnregistre(record.tauxTvaParDefaut), std::nullopt));
    } else {
        // Without a selected rate the comparison below is false for each rate, and no option is
        // marked.
        const std::optional<QString> selected = tauxSelectionne(allowed, record.tauxTvaParDefaut);
        for (const QString& rate : allowed) {
            std::function<void()> tap;
            if (!isSaving()) {
                // The rate is captured by value because the tap outlives both the loop and the
                // record passed to fill.
                tap = [this, rate] { onSelect(rate); };
            }
            content->addWidget(option(parent, u"taux_"_s + rate, libelleTaux(rate), descriptionTaux(rate),
                                      selected == rate, std::move(tap)));
        }
    }
    if (isSaving()) {
        content->addWidget(savingRow(parent, u"Enregistrement en cours…"_s));
    }
    content->addWidget(note(parent,
                            u"À la réservation, Tavik ne sait pas encore ce que le client va consommer : "
                            u"l'acompte est enregistré à ce taux, puis remis au taux réel de chaque produit "
                            u"au moment de l'addition. La TVA que vous déclarez reste donc celle de la "
                            u"consommation réelle."_s));
    content->addWidget(note(parent, u"Ce choix ne change rien aux acomptes déjà encaissés."_s));
}

void TauxTvaAcompteCard::onSelect(const QString& rate) {
    // Keeps a second save from starting while the first is still awaited.
    if (isSaving()) {
        return;
    }
    setSaving(true);
    launch(this, [this, rate]() -> QCoro::Task<> {
        // The card can be destroyed during the await. The guard is then null, and the coroutine
        // must end before it touches the card for the toast or the flag.
        QPointer<TauxTvaAcompteCard> guard(this);
        const Scope scope = scope_;
        FailureText failure =
            settingsFailure(u"Erreur"_s, u"Unhandled exception in _TauxTvaAcompteCardState._onSelect"_s,
                            u"Le taux n'a pas été modifié, réessayez."_s);
        failure.codes = {{u"TAUX_TVA_DEFAUT_NON_AUTORISE"_s, kTauxRefuse}};
        failure.titles = {{FailureKind::validation, u"Taux refusé"_s}};
        auto changing = attemptAction(
            this, scope.notifier(parametresFiscauxControllerProvider).changeTauxTvaParDefaut(rate),
            std::move(failure));
        const bool changed = co_await changing;
        if (!guard) {
            co_return;
        }
        if (changed) {
            Toast::success(this, u"Taux enregistré"_s,
                           u"Les prochains acomptes de réservation seront enregistrés à "_s +
                               libelleTaux(rate) + u"."_s);
        }
        // Runs whether or not the rate changed, since the rebuild with the flag lowered is what
        // makes the options tappable again.
        setSaving(false);
    });
}

}  // namespace tavik::settings
