/*
 * Builds the legal and tax form, checks the company numbers, and sends changed values through the
 * settings controller. Each text field registers in form_ under its key, and that one object then
 * answers for loading, dirtiness, restoring and the diff. Every keystroke, load, cancel and
 * successful save ends in edited(), which refreshes the SIRET error and the save bar. Saving runs
 * in a coroutine that can outlive the page, so it checks a guarded pointer before touching any
 * widget.
 */
#include "features/staff/settings/pages/settings_legal_fiscal_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/settings/state/resto_settings_controller.h"
#include "features/staff/settings/utils/settings_error_message.h"
#include "features/staff/settings/utils/siret_luhn.h"
#include "features/staff/settings/widgets/exigibilite_tva_card.h"
#include "features/staff/settings/widgets/regime_tva_card.h"
#include "features/staff/settings/widgets/settings_text_field.h"
#include "features/staff/settings/widgets/taux_tva_acompte_card.h"
#include "platform/async/launch.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/settings_form_card.h"
#include "theme/app_metrics.h"

#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

SettingsLegalFiscalPage::SettingsLegalFiscalPage(Scope scope, QWidget* parent)
    : SettingsRecordPage(scope, u"settingsLegalFiscalPage"_s, parent) {
    // The call sits in this constructor's body because form_ exists by then and virtual calls
    // already reach this class's overrides.
    start();
}

void SettingsLegalFiscalPage::buildForm(QVBoxLayout* cards, QWidget* column) {
    const auto card = [&](const QString& title, const QString& subtitle, const QString& name) {
        auto* made = new SettingsFormCard(title, subtitle, {}, column);
        made->setObjectName(name);
        made->body()->setSpacing(space::s16);
        cards->addWidget(made);
        return made;
    };
    // The key serves twice: form_ looks the field up by it, and the object name is built from it,
    // so "siret" gives "legal_siret". Changing a key also breaks the lookups in edited() and
    // invalidField().
    const auto field = [&](SettingsFormCard* into, const QString& key, SettingsInputDecoration decoration,
                           SettingsFieldOptions options = {}) {
        options.objectName = u"legal_"_s + key;
        auto* made = new KitTextField(settingsFieldConfig(std::move(decoration), options), into);
        made->onChanged([this](const QString&) { edited(); });
        form_.add(key, made);
        into->body()->addWidget(made);
        return made;
    };

    SettingsFormCard* identity =
        card(u"Identité entreprise"_s, u"Numéros d'immatriculation de votre établissement."_s,
             u"legalIdentityCard"_s);
    field(identity, u"siret"_s, settingsInputDecoration(u"SIRET"_s, u"14 chiffres"_s));
    field(identity, u"siren"_s, settingsInputDecoration(u"SIREN"_s, u"9 chiffres"_s));

    SettingsFormCard* fiscal = card(u"Informations fiscales"_s,
                                    u"Mentions légales affichées sur vos documents."_s, u"legalFiscalCard"_s);
    field(fiscal, u"forme_juridique"_s,
          settingsInputDecoration(u"Forme juridique"_s, {}, u"SARL, SAS, EURL…"_s));
    field(fiscal, u"capital"_s, settingsInputDecoration(u"Capital social"_s, {}, u"10 000 €"_s));
    field(fiscal, u"tva_intra"_s,
          settingsInputDecoration(u"N° TVA intracommunautaire"_s,
                                  u"Imprimé sur vos factures et repris dans vos déclarations de TVA"_s,
                                  u"FR12345678901"_s),
          {.maxLength = 20});
    field(fiscal, u"rcs"_s, settingsInputDecoration(u"RCS"_s));

    // These three cards receive the scope but are not added to form_, so their values count
    // neither in isDirty() nor in the diff that onSave() sends.
    cards->addWidget(new RegimeTvaCard(scope_, column));
    cards->addWidget(new ExigibiliteTvaCard(scope_, column));
    cards->addWidget(new TauxTvaAcompteCard(scope_, column));

    SettingsFormCard* bank = card(u"Coordonnées bancaires"_s, {}, u"legalBankCard"_s);
    field(bank, u"iban"_s, settingsInputDecoration(u"IBAN"_s));
    field(bank, u"bic"_s, settingsInputDecoration(u"BIC"_s));

    SettingsFormCard* terms =
        card(u"Conditions générales de vente"_s, u"Texte affiché à vos clients (max 20 000 caractères)."_s,
             u"legalTermsCard"_s);
    field(terms, u"condition_generale_vente"_s, settingsInputDecoration(u"Conditions générales de vente"_s),
          {.maxLines = 6, .maxLength = 20000});
}

void SettingsLegalFiscalPage::hydrate(const Resto& resto) {
    form_.hydrate(resto);
    // Runs after the fields are filled, so that the SIRET error and the bar reflect the loaded
    // values.
    edited();
}

bool SettingsLegalFiscalPage::isDirty() const {
    return form_.isDirty();
}

// Only the SIRET is checked while typing. A wrong SIREN is reported when onSave() calls
// invalidField().
void SettingsLegalFiscalPage::edited() {
    if (KitTextField* siret = form_.field(u"siret"_s)) {
        siret->setError(erreurSiret(siret->text()));
    }
    syncBar();
}

// Returns the first failure only, so a wrong SIRET hides a wrong SIREN until it is corrected.
std::optional<std::pair<QString, QString>> SettingsLegalFiscalPage::invalidField() const {
    if (const std::optional<QString> siret = erreurSiret(form_.text(u"siret"_s))) {
        return std::pair{u"siret"_s, *siret};
    }
    static const QRegularExpression kNeufChiffres(u"^[0-9]{9}$"_s);
    const QString siren = form_.text(u"siren"_s).trimmed();
    // An empty SIREN passes, so the field is optional. Outer spaces are trimmed first: " 123456789
    // " passes, while "12345678" and "123 456 789" fail.
    if (!siren.isEmpty() && !kNeufChiffres.match(siren).hasMatch()) {
        return std::pair{u"siren"_s, u"Le SIREN doit contenir exactement 9 chiffres."_s};
    }
    return std::nullopt;
}

std::optional<QString> SettingsLegalFiscalPage::validate() const {
    if (const auto invalid = invalidField()) {
        return invalid->second;
    }
    return std::nullopt;
}

void SettingsLegalFiscalPage::onCancel() {
    // The fields must be restored first, since edited() reads them to recompute the error and the
    // bar.
    form_.restore();
    edited();
}

void SettingsLegalFiscalPage::onSave() {
    if (isSaving()) {
        return;
    }
    // The field at fault says so under it, as well as the toast; the user's edit clears it.
    if (const auto invalid = invalidField()) {
        if (KitTextField* field = form_.field(invalid->first)) {
            field->setError(invalid->second);
        }
        Toast::error(this, u"Champs invalides"_s, invalid->second);
        return;
    }
    // The diff is taken after validation, and an empty one ends here without a request or a toast.
    Json diff = form_.buildDiff();
    if (diff.size() == 0) {
        return;
    }
    setSaving(true);
    // The lambda owns the diff and is mutable so that the diff can be moved on into saveLegal().
    launch(this, [this, diff = std::move(diff)]() mutable -> QCoro::Task<> {
        // The page may be destroyed during the await. The guard then turns null, and the scope is
        // copied so that the request does not depend on the member.
        QPointer<SettingsLegalFiscalPage> guard(this);
        const Scope scope = scope_;
        try {
            auto saving = scope.notifier(restoSettingsControllerProvider).saveLegal(std::move(diff));
            co_await saving;
            if (guard) {
                // With a held record the form is refilled from it. Otherwise the texts on screen
                // become the new baseline, so the form stops being dirty either way.
                if (heldRecord()) {
                    refillFromServer();
                } else {
                    form_.captureBaseline();
                }
                edited();
                Toast::success(this, u"Enregistré"_s, u"Les informations légales ont été mises à jour."_s);
            }
        } catch (const ConflictException& e) {
            if (guard) {
                Toast::error(this, u"Modification refusée"_s, settingsErrorMessage(e));
            }
        } catch (const ValidationException& e) {
            if (guard) {
                Toast::error(this, u"Champs invalides"_s, settingsErrorMessage(e));
            }
        } catch (const AppException& e) {
            if (guard) {
                // These two codes concern what was typed, so they take the same title as a
                // validation failure. Other codes get the general one.
                const bool fieldCode = e.code() == u"TVA_INTRA_TROP_LONGUE"_s ||
                                       e.code() == u"FORME_JURIDIQUE_REGIME_INCOHERENT"_s;
                Toast::error(this, fieldCode ? u"Champs invalides"_s : u"Erreur"_s, settingsErrorMessage(e));
            }
        } catch (const std::exception&) {
            // Unexpected failures are logged even when the page is gone; only the toast depends on
            // the guard.
            ErrorReporter::log(u"save legal"_s, log_names::kTavik, std::current_exception());
            if (guard) {
                Toast::error(this, u"Erreur"_s, unexpectedFailureMessage());
            }
        }
        // The success path and each handler above lead here, so a failed save also lifts the flag
        // that makes onSave() return early.
        if (guard) {
            setSaving(false);
        }
    });
}

}  // namespace tavik::settings
