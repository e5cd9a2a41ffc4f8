/*
 * Lets the user choose when collected VAT becomes due and saves the choice once it is confirmed.
 * fill() draws the card from the loaded record, the base class's saving flag and locked_: either a
 * read-only value or two options that lead to onSelect(). onSelect() asks for confirmation, raises
 * the saving flag, sends the change through the fiscal settings controller and turns each kind of
 * failure into a toast. A conflict with the code for a fixed setting also sets locked_, which
 * nothing here clears, so later fills are read-only.
 */
#include "features/staff/settings/widgets/exigibilite_tva_card.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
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

ExigibiliteTvaCard::ExigibiliteTvaCard(Scope scope, QWidget* parent)
    : VatSettingsCard(scope, u"exigibiliteTvaCard"_s, u"Quand votre TVA devient exigible"_s,
                      u"Le moment où la TVA que vous encaissez est due à l'État. Mention portée sur vos "
                      u"déclarations de TVA."_s,
                      u"Impossible de charger ce réglage."_s, parent) {
    // Called from this constructor rather than the base's: during the base constructor a virtual
    // call to fill() would not reach this class.
    start();
}

void ExigibiliteTvaCard::fill(QVBoxLayout* content, QWidget* parent, const ParametresFiscaux& record) {
    const std::optional<ExigibiliteTva> current = record.exigibilite();
    // Two cases are read-only: a stored value that exigibilite() does not recognise, shown as its
    // raw text without a description, and a locked card, which shows the usual label when the
    // value is known.
    if (!current || locked_) {
        const QString value = current ? exigibiliteTvaText(*current).label : record.exigibiliteTva;
        const std::optional<QString> description =
            current ? std::optional<QString>(exigibiliteTvaText(*current).description) : std::nullopt;
        content->addWidget(readOnly(parent, u"Votre réglage enregistré"_s, value, description));
        // The lock is tested first, so a card that is both locked and holding an unknown value
        // explains the lock.
        content->addWidget(note(
            parent,
            locked_ ? u"Une de vos déclarations de TVA est déjà finalisée : elle porte le réglage qui était "
                      u"en place ce jour-là. Les déclarations finalisées ne sont jamais modifiées, ce choix "
                      u"est donc verrouillé."_s
                    : u"Ce réglage n'est pas reconnu par cette version de l'application. Mettez Tavik à "
                      u"jour, ou contactez le support."_s));
        return;
    }
    for (ExigibiliteTva choice : {ExigibiliteTva::encaissements, ExigibiliteTva::debits}) {
        const VatChoiceText text = exigibiliteTvaText(choice);
        // Stays empty while a save is running, so the options are drawn with nothing to call.
        std::function<void()> tap;
        if (!isSaving()) {
            // The current value is copied into the closure because the local it comes from is gone
            // by the time the option is pressed.
            tap = [this, choice, now = *current] { onSelect(choice, now); };
        }
        content->addWidget(option(parent, u"exigibilite_"_s + wireCode(choice), text.label, text.description,
                                  choice == *current, std::move(tap)));
    }
    if (isSaving()) {
        content->addWidget(savingRow(parent, u"Enregistrement en cours…"_s));
    }
    content->addWidget(note(parent,
                            u"Par défaut, Tavik déclare votre TVA quand l'argent rentre — c'est la règle "
                            u"pour un restaurant ou un bar. Ne choisissez l'autre option que si vous avez "
                            u"envoyé à votre service des impôts une lettre d'option pour les débits."_s));
    content->addWidget(note(parent,
                            u"Cette option se demande par simple lettre à votre service des impôts. Elle "
                            u"prend effet le 1er du mois suivant et ne vaut jamais pour le passé."_s));
    content->addWidget(note(parent,
                            u"Ce choix ne change aucun montant dans Tavik : c'est une mention portée sur "
                            u"vos déclarations. Une fois votre première déclaration finalisée, il ne peut "
                            u"plus être modifié."_s));
    content->addWidget(note(parent,
                            u"En cas de doute, rapprochez-vous de votre expert-comptable ou de votre "
                            u"service des impôts."_s));
}

void ExigibiliteTvaCard::onSelect(ExigibiliteTva chosen, ExigibiliteTva current) {
    // Checked again at the press, since the state may have changed after the options were drawn.
    // Pressing the option already in force, such as encaissements when encaissements is stored,
    // opens no dialog and sends nothing.
    if (isSaving() || locked_ || chosen == current) {
        return;
    }
    launch(this, [this, chosen]() -> QCoro::Task<> {
        QPointer<ExigibiliteTvaCard> guard(this);
        // Selects the wording of the question and of the success toast: moving to debits warns
        // about the option letter, moving back describes the usual rule.
        const bool debits = chosen == ExigibiliteTva::debits;
        ConfirmQuestion question{
            .title =
                debits ? u"Confirmer l'option pour les débits ?"_s : u"Revenir à la TVA due au paiement ?"_s,
            .message = debits ? u"À partir de maintenant, toutes vos factures porteront la mention « Option "
                                u"pour le paiement "
                                u"de la taxe d'après les débits », et vos déclarations de TVA indiqueront ce "
                                u"régime. Ne "
                                u"confirmez que si vous avez réellement envoyé la lettre d'option à votre "
                                u"service des impôts : "
                                u"cette mention vous engage vis-à-vis de l'administration et de vos clients, "
                                u"même si l'option "
                                u"n'a pas été déposée. Vos factures déjà émises ne changent pas. Une fois "
                                u"votre première "
                                u"déclaration finalisée, ce réglage ne pourra plus être modifié."_s
                              : u"Vos prochaines factures ne porteront plus la mention « Option pour le "
                                u"paiement de la taxe "
                                u"d'après les débits », et vos déclarations indiqueront de nouveau que votre "
                                u"TVA est due au "
                                u"paiement du client — le cas normal en restauration. Vos factures déjà "
                                u"émises gardent la "
                                u"mention qu'elles portaient. Une fois votre première déclaration finalisée, "
                                u"ce réglage ne "
                                u"pourra plus être modifié."_s,
            .confirmLabel = u"Enregistrer"_s,
        };
        auto asking = showConfirmDialog(this, std::move(question));
        const bool yes = co_await asking;
        // A refusal ends here before anything was sent or flagged. The card may also have gone
        // while the dialog was open, in which case its members must not be touched.
        if (!yes || !guard) {
            co_return;
        }
        // From here until the reset at the end, onSelect() returns early and fill() draws the
        // options without handlers.
        setSaving(true);
        const Scope scope = scope_;
        try {
            auto changing = scope.notifier(parametresFiscauxControllerProvider).changeExigibiliteTva(chosen);
            co_await changing;
            // The request can outlive the card, so the guard is tested again after the wait, here
            // and in each handler, before a toast is attached to this widget.
            if (guard) {
                Toast::success(
                    this, u"Réglage enregistré"_s,
                    debits ? u"Vos déclarations indiqueront que votre TVA est due dès la facture."_s
                           : u"Vos déclarations indiqueront que votre TVA est due au paiement du client."_s);
            }
        } catch (const ConflictException& e) {
            if (guard) {
                // This code alone locks the card. It is set before setSaving(false) below, so a
                // fill that follows already takes the read-only path. Another conflict code shows
                // its message and leaves the options available.
                if (e.code() == u"EXIGIBILITE_TVA_FIGEE"_s) {
                    locked_ = true;
                    Toast::error(
                        this, u"Réglage verrouillé"_s,
                        u"Une de vos déclarations de TVA est déjà finalisée : elle porte le réglage qui "
                        u"était "
                        u"en place ce jour-là, et les déclarations finalisées ne sont jamais modifiées. Ce "
                        u"choix ne peut plus être changé."_s);
                } else {
                    Toast::error(this, u"Réglage verrouillé"_s, settingsErrorMessage(e));
                }
            }
        } catch (const ForbiddenException& e) {
            if (guard) {
                // The known role refusal gets a sentence that names who may change the setting;
                // other refusals use the settings area's general message.
                Toast::error(
                    this, u"Réservé au gérant"_s,
                    e.code() == u"EXIGIBILITE_CHANGE_FORBIDDEN_ROLE"_s
                        ? u"Seul le gérant peut modifier ce réglage : c'est une mention portée sur vos "
                          u"déclarations de TVA."_s
                        : settingsErrorMessage(e));
            }
        } catch (const AppException& e) {
            // C++ takes the first handler that matches, so the general handlers have to stay below
            // the conflict and forbidden ones, or their special messages would be lost.
            if (guard) {
                Toast::error(this, u"Erreur"_s, settingsErrorMessage(e));
            }
        } catch (const std::exception&) {
            // Logged outside the guard, so an unexpected failure is reported even if the card is
            // gone. The handlers above show their message without logging here.
            ErrorReporter::log(u"Unhandled exception in _ExigibiliteTvaCardState._onSelect"_s,
                               log_names::kTavik, std::current_exception());
            if (guard) {
                Toast::error(this, u"Erreur"_s, u"Le réglage n'a pas été modifié, réessayez."_s);
            }
        }
        // Placed after the try block so that success and each handled failure reach it; otherwise
        // the card would stay in its saving state and refuse further choices.
        if (guard) {
            setSaving(false);
        }
    });
}

}  // namespace tavik::settings
