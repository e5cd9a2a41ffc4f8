#include "features/staff/settings/widgets/regime_tva_card.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/settings/state/parametres_fiscaux_controller.h"
#include "features/staff/settings/utils/settings_error_message.h"
#include "features/staff/settings/utils/vat_settings_texts.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/toast/toast.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

RegimeTvaCard::RegimeTvaCard(Scope scope, QWidget* parent)
    : VatSettingsCard(
          scope, u"regimeTvaCard"_s, u"Régime de TVA"_s,
          u"Détermine le rythme et le format de vos déclarations de TVA dans Tavik (page TVA — CA3)."_s,
          u"Impossible de charger le régime de TVA."_s, parent) {
    scope_.listen(currentUserProvider, this, [this](const auto&) { refresh(); });
    start();
}

void RegimeTvaCard::fill(QVBoxLayout* content, QWidget* parent, const ParametresFiscaux& record) {
    const RegimeTva current = record.regimeTva;
    const std::optional<UserModel> user = scope_.read(currentUserProvider);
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
                tap = [this, regime, current] { onSelect(regime, current); };
            }
            content->addWidget(option(parent, u"regime_"_s + wireCode(regime), text.label, text.description,
                                      regime == current, std::move(tap)));
        }
        content->addWidget(note(parent,
                                u"Vous voyez ce choix parce que vous êtes connecté avec un compte de "
                                u"l'équipe Tavik. Le gérant, lui, ne voit que le régime enregistré."_s));
    }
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
    if (isSaving() || chosen == current) {
        return;
    }
    launch(this, [this, chosen, current]() -> QCoro::Task<> {
        QPointer<RegimeTvaCard> guard(this);
        const QString from = regimeTvaText(current).label;
        const QString to = regimeTvaText(chosen).label;
        ConfirmQuestion question{
            .title = u"Changer de régime de TVA ?"_s,
            .message =
                u"Vous allez passer de « "_s + from + u" » à « "_s + to +
                u" ». Ce choix modifie le rythme et le format de vos déclarations de TVA dans Tavik ; les "
                u"déclarations déjà finalisées ne sont jamais modifiées."_s +
                regimeTvaConfirmationSentence(chosen),
            .confirmLabel = u"Changer de régime"_s,
        };
        auto asking = showConfirmDialog(this, std::move(question));
        const bool yes = co_await asking;
        if (!yes || !guard) {
            co_return;
        }
        setSaving(true);
        const Scope scope = scope_;
        try {
            auto changing = scope.notifier(parametresFiscauxControllerProvider).changeRegimeTva(chosen);
            co_await changing;
            if (guard) {
                Toast::success(this, u"Régime de TVA modifié"_s,
                               u"« "_s + to + u" » est désormais le régime appliqué."_s);
            }
        } catch (const ConflictException& e) {
            if (guard) {
                QString text = u"Le régime n'a pas été modifié (conflit avec l'état actuel des données)."_s;
                if (e.code() == u"REGIME_CHANGE_CONFLICT"_s) {
                    text =
                        u"Des déclarations CA3 déjà finalisées ne se terminent pas sur une période "
                        u"compatible "
                        u"avec le nouveau régime. Finalisez d'abord les déclarations manquantes (jusqu'à une "
                        u"fin "
                        u"de trimestre civil pour passer en trimestriel), puis réessayez."_s;
                } else if (e.code() == u"REGIME_TVA_FIGE"_s) {
                    text =
                        u"Le régime est figé : des pièces ou des déclarations sont déjà rattachées à une "
                        u"période de TVA. Seule l'équipe Tavik peut encore le corriger — vérifiez que votre "
                        u"session support est toujours active."_s;
                }
                Toast::error(this, u"Changement impossible"_s, text);
            }
        } catch (const ValidationException& e) {
            if (guard) {
                Toast::error(this, u"Données invalides"_s, settingsErrorMessage(e));
            }
        } catch (const AppException& e) {
            if (guard) {
                Toast::error(this, u"Erreur"_s, settingsErrorMessage(e));
            }
        } catch (const std::exception&) {
            ErrorReporter::log(u"Unhandled exception in _RegimeTvaCardState._onSelect"_s, log_names::kTavik,
                               std::current_exception());
            if (guard) {
                Toast::error(this, u"Erreur"_s, u"Le régime n'a pas été modifié, réessayez."_s);
            }
        }
        if (guard) {
            setSaving(false);
        }
    });
}

}  // namespace tavik::settings
