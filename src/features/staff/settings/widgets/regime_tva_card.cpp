/*
 * Shows the VAT regime of the establishment and lets Tavik staff change it. fill() picks its
 * layout from the current user: staff get one option per regime on offer, others the stored regime
 * and a note sending them to support. An option leads to onSelect(), which confirms, raises the
 * saving flag inherited from the base class and runs the change through attemptAction() with the
 * texts of regimeChangeFailure(). The card listens to the user as well as showing the fiscal
 * record, since either can change what has to be drawn.
 */
#include "features/staff/settings/widgets/regime_tva_card.h"

#include "core/state/current_context_providers.h"
#include "features/staff/settings/state/parametres_fiscaux_controller.h"
#include "features/staff/settings/utils/settings_error_message.h"
#include "features/staff/settings/utils/vat_settings_texts.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

// A refused change of regime: its conflicts told by their code, the area's reading otherwise.
FailureText regimeChangeFailure() {
    // Starts from the settings area's common failure texts and then sets the parts particular to a
    // regime change, so the order matters: the assignments below replace what the call returned.
    FailureText failure =
        settingsFailure(u"Erreur"_s, u"Unhandled exception in _RegimeTvaCardState._onSelect"_s,
                        u"Le régime n'a pas été modifié, réessayez."_s);
    // The keys are error codes and the sentences say what to do next. For the first, monthly
    // returns finalised up to February would need March as well before a move to quarterly,
    // because the calendar quarter ends in March.
    failure.codes = {
        {u"REGIME_CHANGE_CONFLICT"_s,
         u"Des déclarations CA3 déjà finalisées ne se terminent pas sur une période compatible avec le "
         u"nouveau régime. Finalisez d'abord les déclarations manquantes (jusqu'à une fin de trimestre "
         u"civil pour passer en trimestriel), puis réessayez."_s},
        {u"REGIME_TVA_FIGE"_s,
         u"Le régime est figé : des pièces ou des déclarations sont déjà rattachées à une période de TVA. "
         u"Seule l'équipe Tavik peut encore le corriger — vérifiez que votre session support est toujours "
         u"active."_s}};
    failure.conflict = u"Le régime n'a pas été modifié (conflit avec l'état actuel des données)."_s;
    failure.titles = {{FailureKind::conflict, u"Changement impossible"_s},
                      {FailureKind::validation, u"Données invalides"_s}};
    return failure;
}

}  // namespace

RegimeTvaCard::RegimeTvaCard(Scope scope, QWidget* parent)
    : VatSettingsCard(
          scope, u"regimeTvaCard"_s, u"Régime de TVA"_s,
          u"Détermine le rythme et le format de vos déclarations de TVA dans Tavik (page TVA — CA3)."_s,
          u"Impossible de charger le régime de TVA."_s, parent) {
    // Being staff or not decides between the two layouts, so a change of user has to redraw the
    // card even when the fiscal record stays the same.
    scope_.listen(currentUserProvider, this, [this](const auto&) { refresh(); });
    start();
}

void RegimeTvaCard::fill(QVBoxLayout* content, QWidget* parent, const ParametresFiscaux& record) {
    const RegimeTva current = record.regimeTva;
    const std::optional<UserModel> user = scope_.read(currentUserProvider);
    // A user not yet known counts as not being staff, so the options do not appear until the
    // account is known to belong to the team.
    if (!user || !user->isTavikStaff) {
        const VatChoiceText text = regimeTvaText(current);
        content->addWidget(readOnly(parent, u"Votre régime enregistré"_s, text.label, text.description));
        content->addWidget(note(
            parent,
            u"Le rythme de vos déclarations de TVA est fixé par votre service des impôts, pas dans Tavik : "
            u"c'est lui qui détermine le formulaire et la période que vous voyez dans votre espace "
            u"professionnel. Si le régime affiché ci-dessus ne correspond pas au vôtre, contactez le support "
            u"Tavik : nous le corrigeons pour vous."_s));
    } else {
        for (RegimeTva regime : regimesTvaShown()) {
            const VatChoiceText text = regimeTvaText(regime);
            std::function<void()> tap;
            if (!isSaving()) {
                // Both regimes are captured by value, as the closure runs long after this loop and
                // fill() have ended.
                tap = [this, regime, current] { onSelect(regime, current); };
            }
            content->addWidget(option(parent, u"regime_"_s + wireCode(regime), text.label, text.description,
                                      regime == current, std::move(tap)));
        }
        content->addWidget(note(parent,
                                u"Vous voyez ce choix parce que vous êtes connecté avec un compte de "
                                u"l'équipe Tavik. Le gérant, lui, ne voit que le régime enregistré."_s));
    }
    // Outside the two branches, so the progress row also appears in the read-only layout, for
    // instance if the user changes while a save is running.
    if (isSaving()) {
        content->addWidget(savingRow(parent, u"Changement de régime en cours…"_s));
    }
    content->addWidget(note(parent,
                            u"À partir du 1er janvier 2027, le régime simplifié disparaît : la déclaration "
                            u"trimestrielle devient la règle sous 1 M€ de chiffre d'affaires."_s));
    content->addWidget(note(parent,
                            u"En cas de doute sur votre régime, rapprochez-vous de votre expert-comptable "
                            u"ou de votre service des impôts."_s));
}

void RegimeTvaCard::onSelect(RegimeTva chosen, RegimeTva current) {
    // Pressing the regime already in force does nothing, and a press during a save is dropped.
    if (isSaving() || chosen == current) {
        return;
    }
    launch(this, [this, chosen, current]() -> QCoro::Task<> {
        QPointer<RegimeTvaCard> guard(this);
        // Both labels are taken before the dialog opens, so the question and the success toast
        // name the same regime even if the record is reloaded in between.
        const QString from = regimeTvaText(current).label;
        const QString to = regimeTvaText(chosen).label;
        // The sentence for the chosen regime is joined on with no separator, so any text it
        // returns has to bring its own leading space.
        ConfirmQuestion question{
            .title = u"Changer de régime de TVA ?"_s,
            .message =
                u"Vous allez passer de « "_s + from + u" » à « "_s + to +
                u" ». Ce choix modifie le rythme et le format de vos déclarations de TVA dans Tavik ; les "
                u"déclarations déjà finalisées ne sont jamais modifiées."_s +
                regimeTvaConfirmationSentence(chosen),
            .confirmLabel = u"Changer de régime"_s,
        };
        auto asking = showConfirmDialog(this, std::move(question), true, TavikModalVariant::adaptive);
        const bool yes = co_await asking;
        // No request has been made yet, so a refusal leaves nothing to undo.
        if (!yes || !guard) {
            co_return;
        }
        setSaving(true);
        const Scope scope = scope_;
        // Failure texts are handed over with the request, and the answer comes back as a plain
        // bool: this coroutine adds a toast for success and nothing for false.
        auto changing =
            attemptAction(this, scope.notifier(parametresFiscauxControllerProvider).changeRegimeTva(chosen),
                          regimeChangeFailure());
        const bool changed = co_await changing;
        // If the card is gone, the saving flag went with it and there is nothing to reset.
        if (!guard) {
            co_return;
        }
        if (changed) {
            Toast::success(this, u"Régime de TVA modifié"_s,
                           u"« "_s + to + u" » est désormais le régime appliqué."_s);
        }
        // Reached after success and failure alike, so the options can be used again, for example
        // to retry once the missing returns are finalised.
        setSaving(false);
    });
}

}  // namespace tavik::settings
