/*
 * Builds the two sheets of the reference catalogue, one for suppliers and one for products, plus
 * the dialog that guards a deletion. A sheet opened with a record shows it read-only with a delete
 * button; opened without one, it shows a creation form. Both derive from one base, which owns the
 * footer, the error banner slot, the busy flag and the sending of requests. A creation goes from
 * the text fields through client-side checks into a value struct, then to the API in a coroutine;
 * a deletion first awaits the retyped label. Success closes the modal with true, while failure
 * leaves the sheet open with a banner and a toast. The base's placeFooter must have run before a
 * message can be shown, because it creates the slot that holds the banner.
 */
#include "features/admin/banque/sheets/banque_sheets.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/toast/toast_notifier.h"
#include "features/admin/banque/data/banque_reference_api.h"
#include "features/admin/banque/utils/banque_textes.h"
#include "features/admin/banque/widgets/banque_composants.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "shared/forms/field_errors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tavik::banque {

using namespace Qt::StringLiterals;

namespace {

// Shared by the supplier and product creation forms, which both show this notice as the last
// element before the footer.
const QString kPorteeTitre = u"Portée de cette création"_s;
const QString kPorteeTexte =
    u"La fiche apparaîtra dans les suggestions de tous les établissements clients. Aucune route ne permet "
    "aujourd’hui de la corriger ensuite : relisez-la avant de valider."_s;

// The seed's presence decides the wording, and its own text goes between the parentheses: a seed
// "base" reads "Jeu de données initial (base)", and nullopt reads "Ajoutée à la main".
QString banqueOrigine(const std::optional<QString>& seed) {
    return seed ? u"Jeu de données initial ("_s + *seed + u")"_s : u"Ajoutée à la main"_s;
}

QString banqueCreeeLe(const std::optional<QDateTime>& createdAt) {
    return createdAt ? createdAt->toString(u"dd/MM/yyyy"_s) : u"—"_s;
}

// An absent value and an empty string are treated alike, so a row never shows a blank: nullopt and
// "" both give the dash, or the caller's fallback such as "Non renseigné". A string made of spaces
// is not empty and is returned as it is.
QString banqueOuTiret(const std::optional<QString>& value, const QString& fallback = u"—"_s) {
    return value && !value->isEmpty() ? *value : fallback;
}

std::optional<QString> banqueSaisie(const QString& text) {
    return text;
}

void addBanqueRows(QVBoxLayout* column, QWidget* parent, const QList<QPair<QString, QString>>& rows) {
    for (const auto& row : rows) {
        column->addWidget(new BanqueLigneInfo(row.first, row.second, parent));
    }
}

void toastBanque(const Scope& scope, const QString& title, const QString& message) {
    scope.notifier(toastNotifierProvider).show(ToastConfig::error(title, message));
}

// A text field of a creation form, named after its key and kept in `champs` under it.
KitTextField* champFormulaireBanque(QMap<QString, KitTextField*>& champs, QVBoxLayout* column,
                                    QWidget* surface, const QString& key, const QString& label,
                                    BanqueChampOptions options) {
    // One key serves three purposes: it ends the object name ("siret" gives "banqueChamp-siret"),
    // it finds the field again in `champs` when the form is read, and it matches the error map
    // handed to showFieldErrors. Renaming a key therefore means renaming it in the build step, in
    // creer() and in the client-side checks together.
    auto* champ = newBanqueField(label, u"banqueChamp-"_s + key, options, surface);
    champs.insert(key, champ);
    column->addWidget(champ);
    column->addSpacing(space::s16);
    return champ;
}

}  // namespace

// Asks for the record's label to be typed again before the delete button gets an action. The
// result leaves through closeTavikModal: true from the primary button, false from the cancel
// button. The label is kept in label_ because the comparison runs at each keystroke, long after
// the constructor has returned.
BanqueConfirmationSuppression::BanqueConfirmationSuppression(const QString& label, const QString& question,
                                                             QWidget* parent)
    : QWidget(parent), label_(label) {
    setObjectName(u"banqueConfirmationSuppression"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(0);
    auto* ask = new WrapLabel(question, this);
    ask->setWordWrap(true);
    textStyles(this).titleSmall.weight(700).withColor(c.textPrimary).applyTo(ask);
    column->addWidget(ask);
    column->addSpacing(space::s10);
    auto* warning = new WrapLabel(
        u"Cette fiche disparaîtra des suggestions de TOUS les établissements Tavik. Elle a "
        "été vérifiée à la main et rien ne la sauvegarde ailleurs : la suppression est "
        "définitive."_s,
        this);
    warning->setWordWrap(true);
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(warning);
    column->addWidget(warning);
    column->addSpacing(space::s16);
    auto* retype = new WrapLabel(u"Pour confirmer, retapez le libellé exact :"_s, this);
    retype->setWordWrap(true);
    textStyles(this).bodySmall.weight(600).withColor(c.textPrimary).applyTo(retype);
    column->addWidget(retype);
    column->addSpacing(space::s6);
    auto* shown = new WrapLabel(label, this);
    shown->setObjectName(u"banqueLibelleARetaper"_s);
    shown->setWordWrap(true);
    // Plain text makes characters such as "<" or "&" in a label appear literally. Interpreted as
    // rich text, they would show something other than what the user has to retype.
    shown->setTextFormat(Qt::PlainText);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textStyles(this).bodyMedium.weight(600).withColor(c.textPrimary).applyTo(shown);
    column->addWidget(shown);
    column->addSpacing(space::s10);
    auto* fieldKit = new KitTextField(
        {.objectName = u"banqueLibelleRetape"_s, .look = KitTextField::Look::standard, .bareEdit = true},
        this);
    field_ = fieldKit->lineEdit();
    field_->setPlaceholderText(u"Libellé exact"_s);
    column->addWidget(fieldKit);
    column->addSpacing(space::s20);
    // No onPrimary is set here: the delete button starts without an action and receives one once
    // the typed text matches.
    TavikSheetFooter::Config config;
    config.primaryLabel = u"Supprimer définitivement"_s;
    config.primaryColor = c.danger;
    config.onCancel = [this] { closeTavikModal(this, false); };
    footer_ = new TavikSheetFooter(config, this);
    column->addWidget(footer_);
    // Runs on every change, so the action is also withdrawn when a matching text is edited again.
    // Spaces at both ends are ignored on both sides, but case and inner spaces count: for the
    // label "Farine T55", " Farine T55 " matches while "farine T55" and "Farine  T55" do not. The
    // footer has to exist before this connection is used, as the handler calls it without a check.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.trimmed() == label_.trimmed()) {
            footer_->setOnPrimary([this] { closeTavikModal(this, true); });
        } else {
            footer_->setOnPrimary({});
        }
    });
    field_->setFocus();
}

// Both strings are taken by value because this is a coroutine: references to the caller's strings
// could dangle once it suspends on the dialog. The result has three states: true for a confirmed
// deletion, false for the cancel button, and nullopt when the modal ends without an answer.
QCoro::Task<std::optional<bool>> confirmerSuppressionBanque(QWidget* context, QString label,
                                                            QString question) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto* confirmation = new BanqueConfirmationSuppression(label, question);
    // Ownership of the card, with the confirmation inside it, passes to the modal through the
    // unique_ptr, so nothing here deletes either of them.
    auto asking =
        showTavikModal<bool>(context, std::unique_ptr<QWidget>(new ConfirmDialogCard(confirmation)), options);
    co_return co_await asking;
}

BanqueSheetBase::BanqueSheetBase(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setMaximumWidth(BanqueSheetSurface::kMaxWidth);
}

// Locks or unlocks the sheet around a request. While busy, the footer shows the submitting state
// and a click outside the modal no longer dismisses it; the cancel callback and the create and
// delete methods test busy_ themselves. Both the footer and the overlay are checked first, so the
// call also works before the footer is placed or when the sheet is not inside a modal.
void BanqueSheetBase::setBusy(bool busy) {
    busy_ = busy;
    if (footer_) {
        footer_->setSubmitting(busy);
    }
    if (TavikModalOverlay* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!busy);
    }
}

// Replaces the banner above the footer, or removes it when the message is nullopt, in which case
// the title is not used. placeFooter must have run before, since bannerSlot_ is used without a
// check.
void BanqueSheetBase::setMessageGlobal(const std::optional<QString>& message, const QString& title) {
    message_ = message;
    if (banner_) {
        // deleteLater destroys the banner only when control returns to the event loop, so it is
        // hidden first; otherwise the old and the new message could be visible together for a
        // moment.
        banner_->hide();
        banner_->deleteLater();
    }
    if (message) {
        banner_ =
            new BanqueBandeau(KitNotice::Kind::error, KitIcon::errorCircle, title, *message, bannerSlot_);
        bannerSlot_->layout()->addWidget(banner_);
    }
    // The whole slot is hidden, not just the banner, so that its top margin takes no room when
    // there is no message.
    bannerSlot_->setVisible(message.has_value());
}

// Ends a sheet's content with the banner slot, a gap and the footer. It appends to the existing
// layout, so it has to be the last call of a build method: anything added later would land under
// the buttons. The content's layout must really be a QVBoxLayout, because the static_cast does not
// check it.
void BanqueSheetBase::placeFooter(QWidget* surfaceContent, const QString& primary, KitIcon icon,
                                  const std::optional<QColor>& color, const QString& cancel,
                                  std::function<void()> onPrimary) {
    auto* column = static_cast<QVBoxLayout*>(surfaceContent->layout());
    bannerSlot_ = new QWidget(surfaceContent);
    auto* slot = new QVBoxLayout(bannerSlot_);
    slot->setContentsMargins(0, space::s16, 0, 0);
    bannerSlot_->hide();
    column->addWidget(bannerSlot_);
    column->addSpacing(space::s24);
    TavikSheetFooter::Config config;
    config.primaryLabel = primary;
    config.primaryIcon = icon;
    config.primaryColor = color;
    config.cancelLabel = cancel;
    config.onPrimary = std::move(onPrimary);
    // Cancel is ignored while a request is running, so the user stays on the sheet until the
    // outcome is known. Closing with false tells the opener that nothing was created or deleted.
    config.onCancel = [this] {
        if (!busy_) {
            closeTavikModal(this, false);
        }
    };
    footer_ = new TavikSheetFooter(config, surfaceContent);
    column->addWidget(footer_);
}

// Sends a creation and settles the sheet according to the outcome. The busy flag is raised before
// the coroutine is launched, so a second click finds busy_ already true in creer() and returns.
// After success the flag is not lowered, as the sheet closes; after a failure echecEnvoi lowers it
// so that the user can correct the form and retry.
void BanqueSheetBase::envoyerCreation(std::function<QCoro::Task<>(Scope)> call, QString logMessage) {
    setBusy(true);
    launch(this, [this, call = std::move(call), logMessage]() -> QCoro::Task<> {
        // The sheet may be destroyed while the request is awaited. The QPointer then becomes null
        // and is tested before the sheet is used again, and the local copy of the scope stays
        // usable without reading the member.
        QPointer<BanqueSheetBase> self(this);
        const Scope scope = scope_;
        try {
            auto sending = call(scope);
            co_await sending;
            if (self) {
                closeTavikModal(self, true);
            }
        } catch (...) {
            echecEnvoi(self, scope, std::current_exception(), logMessage,
                       u"Impossible de créer cette fiche."_s, u"Création impossible"_s,
                       u"Création impossible"_s);
        }
    });
}

// Common end of a failed creation or deletion. The sheet comes in as a guarded pointer and the
// scope as a separate argument, so that the logging works even when the sheet no longer exists.
// The default text is handed to messageErreurBanque along with the error; the two titles differ
// because the banner and the toast word the failure separately.
void BanqueSheetBase::echecEnvoi(const QPointer<BanqueSheetBase>& self, const Scope& scope,
                                 const std::exception_ptr& error, const QString& logMessage,
                                 const QString& parDefaut, const QString& titreFiche,
                                 const QString& titreToast) {
    // Logging comes before the test on the sheet, so a failure that arrives after the sheet has
    // gone is still reported.
    ErrorReporter::log(logMessage, log_names::kTavik, error);
    if (self) {
        // Unlocking comes first, so that the sheet is usable again by the time the message
        // appears: the cancel button answers and a new attempt is accepted.
        self->setBusy(false);
        const QString message = messageErreurBanque(error, parDefaut);
        self->setMessageGlobal(message, titreFiche);
        toastBanque(scope, titreToast, message);
    }
}

// Awaits the retyped label, then sends the deletion. The arguments are taken by value and
// captured, because the coroutine outlives this call and the caller's temporaries.
void BanqueSheetBase::confirmerEtSupprimer(QString label, QString question,
                                           std::function<QCoro::Task<>(Scope)> call, QString logMessage) {
    launch(this, [this, label, question, call = std::move(call), logMessage]() -> QCoro::Task<> {
        QPointer<BanqueSheetBase> self(this);
        const Scope scope = scope_;
        auto asking = confirmerSuppressionBanque(this, label, question);
        const std::optional<bool> answer = co_await asking;
        // Comparing the optional with true folds two refusals into one test: nullopt != true and
        // false != true both hold, so a dismissed dialog and a cancelled one stop here. The sheet
        // is tested first because it may have been destroyed while the dialog was open.
        if (!self || answer != true) {
            co_return;
        }
        // Raised only after the confirmation: until then nothing has been sent, and a refusal can
        // simply return without having to unlock the sheet.
        self->setBusy(true);
        try {
            auto deleting = call(scope);
            co_await deleting;
            if (self) {
                closeTavikModal(self, true);
            }
        } catch (...) {
            echecEnvoi(self, scope, std::current_exception(), logMessage,
                       u"Impossible de supprimer cette fiche."_s, u"Action impossible"_s,
                       u"Suppression impossible"_s);
        }
    });
}

// ---- suppliers ----

BanqueFournisseurSheet::BanqueFournisseurSheet(Scope scope, std::optional<BanqueFournisseurFiche> fiche,
                                               QWidget* parent)
    : BanqueSheetBase(scope, parent), fiche_(std::move(fiche)) {
    // From here on the record is read through fiche_, since the constructor's parameter has been
    // moved from. Its presence selects the mode for the sheet's whole life: a record leads to the
    // read-only view, nullopt to the creation form.
    setObjectName(u"banqueFournisseurSheet"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    BanqueSheetSurface* surface;
    if (fiche_) {
        // A group that is missing or empty gives way to a general subtitle, so the header never
        // reads "Groupe : " with nothing after it.
        surface = new BanqueSheetSurface(fiche_->nom,
                                         fiche_->enseigneGroupe && !fiche_->enseigneGroupe->isEmpty()
                                             ? u"Groupe : "_s + *fiche_->enseigneGroupe
                                             : u"Fiche fournisseur de la banque de référence"_s,
                                         this);
        column->addWidget(surface);
        buildConsultation(surface->contentWidget(), *fiche_);
    } else {
        surface = new BanqueSheetSurface(
            u"Nouveau fournisseur de référence"_s,
            u"Cette fiche sera proposée à tous les établissements Tavik, et à la saisie "
            "des fournisseurs de Tavik elle-même."_s,
            this);
        column->addWidget(surface);
        buildForm(surface->contentWidget());
    }
}

// Lays out the supplier form in display order and registers each text field in champs_, from which
// creer() reads it back by key. The SIREN and VAT fields are also kept as local pointers because a
// warning depends on both of them.
void BanqueFournisseurSheet::buildForm(QWidget* surface) {
    QVBoxLayout* column = static_cast<QVBoxLayout*>(surface->layout());
    // Captures by reference the local `column` and the parameter `surface`, so this helper may be
    // used only while buildForm runs and must not be stored in a callback.
    const auto field = [&](const QString& key, const QString& label, BanqueChampOptions options) {
        return champFormulaireBanque(champs_, column, surface, key, label, options);
    };
    field(u"nom"_s, u"Nom"_s, {.help = u"Le nom tel qu’un gérant le chercherait."_s, .maxLength = 255});
    field(u"enseigne"_s, u"Enseigne ou groupe (facultatif)"_s, {.maxLength = 255});
    field(u"siret"_s, u"SIRET du siège (facultatif)"_s,
          {.help = u"14 chiffres. Un même SIRET ne peut exister qu’une seule fois dans toute la banque."_s,
           .maxLength = 14,
           .digitsOnly = true});
    KitTextField* siren =
        field(u"siren"_s, u"SIREN (facultatif)"_s,
              {.help = u"Les 9 premiers chiffres du SIRET."_s, .maxLength = 9, .digitsOnly = true});
    KitTextField* tva = field(u"tva"_s, u"N° de TVA intracommunautaire (facultatif)"_s, {.maxLength = 15});
    derivation_ = new BanqueBandeau(
        KitNotice::Kind::warning, KitIcon::calculator, u"Sans numéro de TVA, le serveur en calculera un"_s,
        u"Vous renseignez un SIREN sans numéro de TVA : le serveur fabriquera un numéro par formule et le "
        u"proposera "
        "comme s’il était connu, à tous les établissements et à la saisie des achats de Tavik. Si vous ne le "
        "connaissez pas, mieux vaut laisser le SIREN vide lui aussi."_s,
        surface);
    derivation_->setObjectName(u"banqueDerivationTva"_s);
    column->addWidget(derivation_);
    // The gap is a widget rather than layout spacing so that it can be hidden together with the
    // warning; a fixed spacing would leave an empty band when the warning is not shown.
    auto* gap = new QWidget(surface);
    gap->setFixedHeight(16);
    column->addWidget(gap);
    // The warning shows when the SIREN holds at least one digit and the VAT number is blank after
    // trimming. With SIREN "123" and VAT "  " it is visible; typing "FR" in the VAT field or
    // clearing the SIREN hides it. The pointers are captured by value because the callbacks run
    // after buildForm has returned.
    const auto followDerivation = [this, siren, tva, gap] {
        const bool derived = !chiffresBanque(siren->text()).isEmpty() && tva->text().trimmed().isEmpty();
        derivation_->setVisible(derived);
        gap->setVisible(derived);
    };
    siren->onChanged([followDerivation](const QString&) { followDerivation(); });
    tva->onChanged([followDerivation](const QString&) { followDerivation(); });
    // Sets the first state by hand, because the callbacks wait for a change: both fields start
    // empty, so the warning and its gap begin hidden.
    followDerivation();
    field(u"adresse"_s, u"Adresse du siège (facultatif)"_s, {.maxLength = 500, .lines = 2});
    field(u"telephone"_s, u"Téléphone standard (facultatif)"_s, {.maxLength = 20});
    field(u"email"_s, u"E-mail de contact (facultatif)"_s, {});
    field(u"site"_s, u"Site web (facultatif)"_s, {.maxLength = 255});
    column->addWidget(
        new BanqueBandeau(KitNotice::Kind::warning, KitIcon::link, kPorteeTitre, kPorteeTexte, surface));
    placeFooter(surface, u"Créer la fiche"_s, KitIcon::check, std::nullopt, u"Annuler"_s,
                [this] { creer(); });
}

// Shows the record as label and value rows, with missing values replaced by a dash or a wording of
// their own. The delete button takes the primary place in the footer, in the danger colour, and
// leads to supprimer().
void BanqueFournisseurSheet::buildConsultation(QWidget* surface, const BanqueFournisseurFiche& fiche) {
    QVBoxLayout* column = static_cast<QVBoxLayout*>(surface->layout());
    column->addWidget(banqueBandeauLectureSeule(surface));
    column->addSpacing(space::s16);
    // Placed above the rows because the VAT row below would otherwise just read "Non renseigné",
    // without telling that the server will still offer a computed number for this record.
    if (fiche.tvaSeraDerivee()) {
        column->addWidget(new BanqueBandeau(
            KitNotice::Kind::warning, KitIcon::calculator, u"Numéro de TVA calculé, jamais vérifié"_s,
            u"Cette fiche porte un SIREN sans numéro de TVA : le serveur en calcule un par formule au moment "
            u"de la "
            "recherche et le propose au gérant comme s’il était connu. Personne ne l’a vérifié."_s,
            surface));
        column->addSpacing(space::s16);
    }
    addBanqueRows(
        column, surface,
        {{u"SIRET du siège"_s, banqueOuTiret(fiche.siretSiege)},
         {u"SIREN"_s, banqueOuTiret(fiche.siren)},
         {u"N° de TVA intracommunautaire"_s, banqueOuTiret(fiche.tvaIntraCommunautaire, u"Non renseigné"_s)},
         {u"Adresse"_s, banqueOuTiret(fiche.adresseSiege)},
         {u"Téléphone"_s, banqueOuTiret(fiche.telephoneStandard)},
         {u"E-mail"_s, banqueOuTiret(fiche.emailContactGenerique)},
         {u"Site web"_s, banqueOuTiret(fiche.siteWeb)},
         {u"Origine"_s, banqueOrigine(fiche.seed)},
         {u"Créée le"_s, banqueCreeeLe(fiche.createdAt)},
         {u"État"_s, fiche.actif ? u"Active"_s : u"Retirée"_s}});
    placeFooter(surface, u"Supprimer définitivement"_s, KitIcon::trash, colors(this).danger, u"Fermer"_s,
                [this] { supprimer(); });
}

// Reads the form, checks it, then sends it. A call made while a request is running returns at
// once, which prevents a double click from creating two records.
void BanqueFournisseurSheet::creer() {
    if (busy_) {
        return;
    }
    // The lookup is not checked: an unknown key would give a null pointer and then a crash, so
    // each key used here must have been registered by buildForm.
    const auto text = [this](const QString& key) { return champs_.value(key)->text(); };
    const QMap<QString, QString> errors = erreursClientFournisseur({.nom = text(u"nom"_s),
                                                                    .siret = text(u"siret"_s),
                                                                    .siren = text(u"siren"_s),
                                                                    .email = text(u"email"_s)});
    // Runs before the test on the errors, so the fields are refreshed with an empty map too when
    // nothing is wrong. The banner of an earlier failed attempt is removed at the same point, so
    // it does not stay beside the result of the new check.
    showFieldErrors(champs_, errors);
    setMessageGlobal(std::nullopt, QString());
    if (!errors.isEmpty()) {
        return;
    }
    // The values are copied out of the widgets before anything is sent, and the request's lambda
    // captures that copy. What is sent therefore cannot change with later typing and does not need
    // the fields to stay alive.
    BanqueFournisseurCreation fields{.nom = text(u"nom"_s).trimmed(),
                                     .enseigneGroupe = banqueSaisie(text(u"enseigne"_s)),
                                     .siretSiege = chiffresBanque(text(u"siret"_s)),
                                     .siren = chiffresBanque(text(u"siren"_s)),
                                     .tvaIntraCommunautaire = banqueSaisie(text(u"tva"_s)),
                                     .adresseSiege = banqueSaisie(text(u"adresse"_s)),
                                     .telephoneStandard = banqueSaisie(text(u"telephone"_s)),
                                     .emailContactGenerique = banqueSaisie(text(u"email"_s)),
                                     .siteWeb = banqueSaisie(text(u"site"_s))};
    envoyerCreation(
        [fields](Scope scope) -> QCoro::Task<> {
            auto creating = scope.read(banqueReferenceApiProvider)->creerFournisseur(fields);
            co_await creating;
        },
        u"Échec de création d’une fiche fournisseur de la banque"_s);
}

// Does nothing on a creation form, where there is no record, or while a request is running. The
// record's name is the text to retype; its id is copied into the lambda, so the request does not
// read the sheet again after the dialog.
void BanqueFournisseurSheet::supprimer() {
    if (busy_ || !fiche_) {
        return;
    }
    confirmerEtSupprimer(
        fiche_->nom, u"Supprimer définitivement ce fournisseur ?"_s,
        [id = fiche_->id](Scope scope) -> QCoro::Task<> {
            auto deleting = scope.read(banqueReferenceApiProvider)->supprimerFournisseur(id);
            co_await deleting;
        },
        u"Échec de suppression d’une fiche fournisseur de la banque"_s);
}

// ---- products ----

BanqueProduitSheet::BanqueProduitSheet(Scope scope, std::optional<BanqueProduitFiche> fiche, QWidget* parent)
    : BanqueSheetBase(scope, parent), fiche_(std::move(fiche)) {
    // The same choice as for suppliers, made on fiche_ because the parameter has been moved from:
    // a record opens the consultation, nullopt opens the form.
    setObjectName(u"banqueProduitSheet"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (fiche_) {
        auto* surface = new BanqueSheetSurface(fiche_->libelle,
                                               fiche_->marque && !fiche_->marque->isEmpty()
                                                   ? u"Marque : "_s + *fiche_->marque
                                                   : u"Fiche produit de la banque de référence"_s,
                                               this);
        column->addWidget(surface);
        buildConsultation(surface->contentWidget(), *fiche_);
    } else {
        auto* surface =
            new BanqueSheetSurface(u"Nouvelle fiche produit"_s,
                                   u"Cette fiche sera proposée en suggestion à TOUS les établissements "
                                   "Tavik au moment où un gérant crée un article de stock."_s,
                                   this);
        column->addWidget(surface);
        buildForm(surface->contentWidget());
    }
}

// Lays out the product form. Text fields go through champs_, while each selector writes its choice
// to a member as it changes, so creer() gathers its values from both sources. The VAT and account
// lists arrive asynchronously and fill places reserved for them in the layout.
void BanqueProduitSheet::buildForm(QWidget* surface) {
    QVBoxLayout* column = static_cast<QVBoxLayout*>(surface->layout());
    const auto field = [&](const QString& key, const QString& label, BanqueChampOptions options) {
        return champFormulaireBanque(champs_, column, surface, key, label, options);
    };
    field(u"libelle"_s, u"Libellé"_s,
          {.help =
               u"C’est le texte que le gérant tape pour trouver la fiche. Écrivez-le comme lui l’écrirait."_s,
           .maxLength = 255});
    field(u"marque"_s, u"Marque (facultatif)"_s,
          {.help = u"Sert à distinguer deux fiches de même libellé dans la liste de suggestions."_s,
           .maxLength = 255});
    field(
        u"ean"_s, u"Code-barres (facultatif)"_s,
        {.help =
             u"8 à 13 chiffres. Un même code-barres ne peut exister qu’une seule fois dans toute la banque."_s,
         .maxLength = 13,
         .digitsOnly = true});
    QList<QPair<QString, QVariant>> units;
    for (const QString& unit : unitesBanque()) {
        units.append({unit, unit});
    }
    // Kept in a member, unlike the other selectors, because creer() has to display the unit error
    // on it: showFieldErrors works on champs_, where this control is not registered. The text of a
    // unit is also its value.
    unite_ = new BanqueSelecteur(
        u"Unité"_s, units, uniteChoisie_, [this](const QVariant& v) { uniteChoisie_ = v.toString(); },
        u"L’unité est recopiée telle quelle dans l’article du gérant. Seules ces onze valeurs existent dans "
        u"son "
        "propre sélecteur."_s,
        surface);
    column->addWidget(unite_);
    column->addSpacing(space::s16);
    QList<QPair<QString, QVariant>> types;
    // Relies on the enumerators being numbered without gaps from 0 with `autre` last: a type
    // placed after it would be missing from the list. The index travels as the choice's value and
    // is cast back to the enum in the callback. The tax categories below follow the same rule.
    for (int i = 0; i <= int(BanqueTypeProduit::autre); ++i) {
        types.append({stocks::labelOf(BanqueTypeProduit(i)), i});
    }
    const QString helpAutre =
        u"Laisser « Autre » empêche le serveur de proposer un compte de stock, un compte "
        "d’achat et une TVA d’achat au gérant."_s;
    const QString helpType =
        u"Le serveur sait déduire de ce type le compte de stock, le compte d’achat et la TVA "
        "d’achat."_s;
    auto* type = new BanqueSelecteur(
        u"Type comptable"_s, types, int(type_),
        [this, helpAutre, helpType](const QVariant& v) {
            type_ = BanqueTypeProduit(v.toInt());
            // The selector is looked up by name because its pointer is not yet available when this
            // lambda is built. The name must stay equal to the one set just after construction; if
            // they differ, the lookup finds nothing and the help text stops following the type.
            if (auto* selector = findChild<BanqueSelecteur*>(u"banqueSelecteur-type"_s)) {
                selector->setHelp(type_ == BanqueTypeProduit::autre ? helpAutre : helpType);
            }
        },
        helpAutre, surface);
    type->setObjectName(u"banqueSelecteur-type"_s);
    column->addWidget(type);
    column->addSpacing(space::s16);
    QList<QPair<QString, QVariant>> categories;
    for (int i = 0; i <= int(BanqueCategorieFiscale::autre); ++i) {
        categories.append({stocks::labelOf(BanqueCategorieFiscale(i)), i});
    }
    column->addWidget(new BanqueSelecteur(
        u"Catégorie fiscale"_s, categories, int(categorie_),
        [this](const QVariant& v) { categorie_ = BanqueCategorieFiscale(v.toInt()); },
        u"Oriente l’affichage côté gérant. Elle ne fixe AUCUN taux de TVA : le taux à la revente dépend de "
        u"sa carte "
        "et de la vente sur place ou à emporter, et c’est lui qui le choisit."_s,
        surface));
    column->addSpacing(space::s20);
    column->addWidget(
        new BanqueBandeau(KitNotice::Kind::information, KitIcon::lightbulb,
                          u"Les deux champs qui font gagner du temps au gérant"_s,
                          u"Ce sont les seules valeurs que la banque peut lui pré-poser et qu’il devrait "
                          u"sinon chercher lui-même. Ils "
                          "restent des propositions : il garde la main sur sa propre comptabilité."_s,
                          surface));
    column->addSpacing(space::s16);

    // Each slot is an empty container placed now, at the right position. Its content can then be
    // replaced when a list arrives, without moving the description field and the notices that come
    // after it. The zero margins keep it aligned with the other fields.
    auto* tvaSlot = new QWidget(surface);
    new QVBoxLayout(tvaSlot);
    tvaSlot->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tvaSlot);
    column->addSpacing(space::s16);
    auto* compteSlot = new QWidget(surface);
    new QVBoxLayout(compteSlot);
    compteSlot->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(compteSlot);
    column->addSpacing(space::s16);
    // Empties a slot, then puts in the new content. takeAt hands over the layout item, which has
    // to be deleted here, while its widget is a separate object: it is hidden at once and
    // destroyed later by the event loop, so old and new content are not visible together.
    const auto fill = [](QWidget* slot, QWidget* content) {
        while (QLayoutItem* item = slot->layout()->takeAt(0)) {
            if (item->widget()) {
                item->widget()->hide();
                item->widget()->deleteLater();
            }
            delete item;
        }
        slot->layout()->addWidget(content);
    };
    // FireImmediately runs the callback during this call, so the slot and `fill` must be ready
    // beforehand. An error that is not being reloaded shows a notice, and the form stays usable
    // without a VAT suggestion; with no value yet, or an error under reload that has none, a
    // loading placeholder is shown; otherwise the selector is built.
    tvaOptions_ = scope_.listen(
        banqueTvaOptionsProvider,
        [this, tvaSlot, fill](const AsyncValue<QList<BanqueTvaOption>>& value) {
            const QString label = u"TVA d’achat suggérée (facultatif)"_s;
            if (value.hasError() && !value.isLoading()) {
                fill(tvaSlot,
                     new BanqueBandeau(KitNotice::Kind::warning, KitIcon::warningTriangle,
                                       u"Taux de TVA indisponibles"_s,
                                       u"La fiche peut être créée sans suggestion de TVA."_s, tvaSlot));
            } else if (!value.hasValue()) {
                fill(tvaSlot, new BanqueChargementChamp(label, tvaSlot));
            } else {
                // The first choice carries a null QVariant, which the callback below turns into
                // nullopt; a real rate carries its id. "Aucune" therefore means no suggestion
                // rather than an empty id.
                QList<QPair<QString, QVariant>> choices = {{u"Aucune"_s, QVariant()}};
                for (const BanqueTvaOption& option : *value.valueOrNull()) {
                    choices.append({tauxTexte(option.taux) + u" % — "_s + option.libelle, option.id});
                }
                // A new selector is built each time a list arrives, so the current choice is
                // passed in again from tvaChoisie_; without it, a refresh of the list would
                // display "Aucune" while the member still held an id.
                auto* selector = new BanqueSelecteur(
                    label, choices, tvaChoisie_ ? QVariant(*tvaChoisie_) : QVariant(),
                    [this](const QVariant& v) {
                        tvaChoisie_ = v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
                    },
                    std::nullopt, tvaSlot);
                selector->setObjectName(u"banqueSelecteur-tva"_s);
                fill(tvaSlot, selector);
            }
        },
        FireImmediately);
    // Works like the VAT list above, with its own slot and member, so one list can fail or load
    // while the other is already usable.
    comptes_ = scope_.listen(
        banqueComptesAchatProvider,
        [this, compteSlot, fill](const AsyncValue<QList<BanqueLigneCompteOption>>& value) {
            const QString label = u"Compte d’achat suggéré (facultatif)"_s;
            if (value.hasError() && !value.isLoading()) {
                fill(compteSlot,
                     new BanqueBandeau(KitNotice::Kind::warning, KitIcon::warningTriangle,
                                       u"Plan comptable indisponible"_s,
                                       u"La fiche peut être créée sans suggestion de compte."_s, compteSlot));
            } else if (!value.hasValue()) {
                fill(compteSlot, new BanqueChargementChamp(label, compteSlot));
            } else {
                QList<QPair<QString, QVariant>> choices = {{u"Aucun"_s, QVariant()}};
                for (const BanqueLigneCompteOption& option : *value.valueOrNull()) {
                    choices.append({option.numero + u" — "_s + option.libelle, option.id});
                }
                auto* selector = new BanqueSelecteur(
                    label, choices, compteChoisi_ ? QVariant(*compteChoisi_) : QVariant(),
                    [this](const QVariant& v) {
                        compteChoisi_ = v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
                    },
                    u"Comptes de classe 6 uniquement."_s, compteSlot);
                selector->setObjectName(u"banqueSelecteur-compte"_s);
                fill(compteSlot, selector);
            }
        },
        FireImmediately);

    // Added to the layout after both slots, so it appears below them even when their lists arrive
    // later.
    field(u"description"_s, u"Description (facultatif)"_s, {.maxLength = 500, .lines = 3});
    column->addWidget(
        new BanqueBandeau(KitNotice::Kind::warning, KitIcon::link, kPorteeTitre, kPorteeTexte, surface));
    placeFooter(surface, u"Créer la fiche"_s, KitIcon::check, std::nullopt, u"Annuler"_s,
                [this] { creer(); });
}

// Shows the product's values as rows. Type and category are written through the same labelOf as in
// the creation form, so a record reads here as it did when it was chosen there.
void BanqueProduitSheet::buildConsultation(QWidget* surface, const BanqueProduitFiche& fiche) {
    QVBoxLayout* column = static_cast<QVBoxLayout*>(surface->layout());
    column->addWidget(banqueBandeauLectureSeule(surface));
    column->addSpacing(space::s16);
    if (sansValeurComptable(fiche)) {
        column->addWidget(new BanqueBandeau(
            KitNotice::Kind::warning, KitIcon::calculator,
            u"Cette fiche ne propose aucune valeur comptable"_s,
            u"Le gérant qui la choisit récupère le libellé et l’unité, puis doit trouver lui-même sa TVA "
            u"d’achat et "
            "son compte. C’est le principal gain que la banque pourrait lui offrir."_s,
            surface));
        column->addSpacing(space::s16);
    }
    // The account row depends on the number alone: "607" with the label "Achats" gives "607 —
    // Achats", "607" without a label gives "607 — ", and no number gives "Aucun" even if a label
    // exists.
    QList<QPair<QString, QString>> rows = {
        {u"Unité"_s, fiche.unite},
        {u"Type comptable"_s, stocks::labelOf(fiche.type)},
        {u"Catégorie fiscale"_s, stocks::labelOf(fiche.categorieFiscale)},
        {u"Code-barres"_s, banqueOuTiret(fiche.codeEan)},
        {u"TVA d’achat suggérée"_s, tauxTvaTexte(fiche).value_or(u"Aucune"_s)},
        {u"Compte d’achat suggéré"_s,
         fiche.ligneCompteAchatNumero
             ? *fiche.ligneCompteAchatNumero + u" — "_s + fiche.ligneCompteAchatLibelle.value_or(QString())
             : u"Aucun"_s}};
    // The description row is left out when it is missing or empty, instead of showing a dash,
    // which is why the last rows are appended one at a time to keep their order.
    if (fiche.description && !fiche.description->isEmpty()) {
        rows.append({u"Description"_s, *fiche.description});
    }
    rows.append({u"Origine"_s, banqueOrigine(fiche.seed)});
    rows.append({u"Créée le"_s, banqueCreeeLe(fiche.createdAt)});
    rows.append({u"État"_s, fiche.actif ? u"Active"_s : u"Retirée"_s});
    addBanqueRows(column, surface, rows);
    placeFooter(surface, u"Supprimer définitivement"_s, KitIcon::trash, colors(this).danger, u"Fermer"_s,
                [this] { supprimer(); });
}

// Follows the same path as the supplier's creer(), with the unit, type, category, VAT and account
// taken from members that the selectors keep up to date.
void BanqueProduitSheet::creer() {
    if (busy_) {
        return;
    }
    const auto text = [this](const QString& key) { return champs_.value(key)->text(); };
    const QMap<QString, QString> errors =
        erreursClientProduit(text(u"libelle"_s), text(u"ean"_s), uniteChoisie_);
    showFieldErrors(champs_, errors);
    // Passing nullopt when the map has no "unite" entry clears the error of an earlier attempt, so
    // the selector does not stay marked once a unit has been chosen.
    unite_->setError(errors.contains(u"unite"_s) ? std::optional<QString>(errors.value(u"unite"_s))
                                                 : std::nullopt);
    setMessageGlobal(std::nullopt, QString());
    if (!errors.isEmpty()) {
        return;
    }
    BanqueProduitCreation fields{.libelle = text(u"libelle"_s).trimmed(),
                                 .unite = uniteChoisie_,
                                 .type = type_,
                                 .categorieFiscale = categorie_,
                                 .marque = banqueSaisie(text(u"marque"_s)),
                                 .codeEan = banqueSaisie(text(u"ean"_s)),
                                 .description = banqueSaisie(text(u"description"_s)),
                                 .idTvaAchatSuggere = tvaChoisie_,
                                 .idLigneCompteAchatSuggere = compteChoisi_};
    // The struct is captured by value, so the request keeps its own copy of the fields whatever
    // happens to the form while it is being sent.
    envoyerCreation(
        [fields](Scope scope) -> QCoro::Task<> {
            auto creating = scope.read(banqueReferenceApiProvider)->creerProduit(fields);
            co_await creating;
        },
        u"Échec de création d’une fiche produit de la banque"_s);
}

// Returns when there is no record or when a request is running. The product's label is what has to
// be retyped, and the copied id is what the API receives, so two products with the same label are
// still told apart.
void BanqueProduitSheet::supprimer() {
    if (busy_ || !fiche_) {
        return;
    }
    confirmerEtSupprimer(
        fiche_->libelle, u"Supprimer définitivement cette fiche ?"_s,
        [id = fiche_->id](Scope scope) -> QCoro::Task<> {
            auto deleting = scope.read(banqueReferenceApiProvider)->supprimerProduit(id);
            co_await deleting;
        },
        u"Échec de suppression d’une fiche produit de la banque"_s);
}

}  // namespace tavik::banque
