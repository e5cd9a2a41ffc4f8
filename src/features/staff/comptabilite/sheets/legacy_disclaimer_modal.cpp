/*
 * Gates the archive vault behind its terms of use. The entry point reads the acceptance status
 * from the server and opens the modal when the terms are not yet accepted; the modal sends the
 * acceptance and closes with true once the call succeeds. Inside the modal, the tick box and the
 * busy flag decide together what the user can do, and one refresh method applies both to the
 * widgets. The coroutines hold guarded pointers across their waits, because the modal or the
 * calling widget may be gone when the answer arrives.
 */
#include "features/staff/comptabilite/sheets/legacy_disclaimer_modal.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/comptabilite/data/legacy_documents_api.h"
#include "features/staff/comptabilite/state/legacy_documents_providers.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

LegacyDisclaimerModal::LegacyDisclaimerModal(Scope scope, QString restoId,
                                             const LegacyDisclaimerStatus& status, QWidget* parent)
    : CoffreSheetCard(u"legacyDisclaimerModal"_s, kLargeur,
                      {.title = u"Coffre d'archives — conditions d'utilisation"_s, .closeButton = false}, 0,
                      parent),
      scope_(scope),
      restoId_(std::move(restoId)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QWidget* contenu = bodyContent();

    // The server's text as sent, plain, scrolling inside its own frame.
    auto* texteField = new KitTextField({.objectName = u"legacyDisclaimerTexte"_s,
                                         .maxLines = 2,
                                         .look = KitTextField::Look::panel,
                                         .bareEdit = true},
                                        contenu);
    auto* texte = texteField->textEdit();
    texte->setReadOnly(true);
    // Plain text, so any markup in the server's terms appears as characters and is not
    // interpreted.
    texte->setPlainText(status.disclaimerText);
    texte->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    t.bodySmall.withColor(c.textPrimary).applyTo(texte);
    // As tall as the text up to 320, then it scrolls inside its frame.
    QTextDocument mesure;
    // Measured in a separate document with the field's font, so the style must already have been
    // applied to the field.
    mesure.setDefaultFont(texte->font());
    mesure.setPlainText(status.disclaimerText);
    // The wrapping width left after the deductions: 560 − 48 − 16 − 12 = 484. If the card's width
    // or paddings change, this must follow, or the height is computed for the wrong number of
    // lines.
    mesure.setTextWidth(kLargeur - 2 * 24 - 2 * 8 - 12);
    // A measured height of 30 gives 58, raised to 80; 200 gives 228; 400 gives 428, cut to 320,
    // and the rest scrolls.
    texte->setFixedHeight(std::clamp(static_cast<int>(mesure.size().height()) + 28, 80, kHauteurTexteMax));
    body()->addWidget(texteField);

    ligneCoche_ = new QWidget(contenu);
    ligneCoche_->setObjectName(u"legacyDisclaimerLigne"_s);
    ligneCoche_->setCursor(Qt::PointingHandCursor);
    auto* ligne = new QHBoxLayout(ligneCoche_);
    ligne->setContentsMargins(0, space::s4, 0, space::s4);
    ligne->setSpacing(space::s10);
    coche_ = new QCheckBox(ligneCoche_);
    coche_->setObjectName(u"legacyDisclaimerCoche"_s);
    ligne->addWidget(coche_, 0, Qt::AlignTop);
    auto* libelle = new WrapLabel(u"J'ai lu et j'accepte ces conditions"_s, ligneCoche_);
    libelle->setWordWrap(true);
    t.bodyMedium.withColor(c.textPrimary).applyTo(libelle);
    ligne->addWidget(libelle, 1);
    // The filter watches the row and its label but not the box, which handles its own clicks.
    // Watching the box too would swallow its release here.
    ligneCoche_->installEventFilter(this);
    libelle->installEventFilter(this);
    // Emitted for a click on the box as well as for the setChecked of the event filter, so both
    // routes reach refresh.
    connect(coche_, &QCheckBox::toggled, this, [this](bool coche) { toggleTicked(coche); });
    body()->addWidget(ligneCoche_);

    pied_ = new TavikSheetFooter({.primaryLabel = u"Accepter et continuer"_s,
                                  .cancelLabel = u"Annuler"_s,
                                  .onCancel = [this] { closeTavikModal(this, std::any(false)); }},
                                 this);
    pied_->setObjectName(u"legacyDisclaimerPied"_s);
    footer()->addWidget(pied_);
    // Last, because it uses both the box and the footer. The box starts unticked, so the modal
    // opens without a primary action.
    refresh();
}

bool LegacyDisclaimerModal::eventFilter(QObject* watched, QEvent* event) {
    // A click anywhere on the row ticks or unticks, unless a request runs.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The check is needed although refresh disables the box: setChecked works on a disabled
        // box too, so a click on the row could otherwise change the tick during a request.
        if (!busy_) {
            coche_->setChecked(!coche_->isChecked());
        }
        return true;
    }
    return CoffreSheetCard::eventFilter(watched, event);
}

void LegacyDisclaimerModal::toggleTicked(bool) {
    refresh();
}

// Derives the widgets' state from the busy flag and the tick, and must be called after either
// changes. The primary action exists just when the box is ticked and no request runs.
void LegacyDisclaimerModal::refresh() {
    coche_->setEnabled(!busy_);
    pied_->setSubmitting(busy_);
    if (coche_->isChecked() && !busy_) {
        pied_->setOnPrimary([this] { launch(this, [this] { return acceptDisclaimer(); }); });
    } else {
        // An empty function removes an action installed by an earlier tick.
        pied_->setOnPrimary({});
    }
}

// Sends the acceptance, then either closes the modal or brings it back to a state where the user
// can try again. A second call during the request returns at once, so one press sends one request.
QCoro::Task<> LegacyDisclaimerModal::acceptDisclaimer() {
    if (busy_) {
        co_return;
    }
    // The modal can be destroyed during the wait; after it, members may be touched only if this
    // pointer is still set.
    QPointer<LegacyDisclaimerModal> encore(this);
    busy_ = true;
    refresh();
    QString erreur;
    try {
        auto envoi = scope_.read(legacyDocumentsApiProvider)->acceptDisclaimer(restoId_);
        co_await envoi;
        if (encore) {
            // The flag stays set: the modal is going away.
            closeTavikModal(this, std::any(true));
        }
        co_return;
    } catch (const NetworkException&) {
        erreur = u"Connexion impossible. Vérifiez votre réseau et réessayez."_s;
    } catch (const AppException& e) {
        // A 403 tells the user that access is lacking; another status, such as 500, gives the
        // advice to retry later.
        erreur = e.statusCode() == 403 ? u"Vous n'avez pas accès au coffre d'archives de cet établissement."_s
                                       : u"L'acceptation a échoué. Réessayez plus tard."_s;
    } catch (const std::exception&) {
        // Just the unforeseen kinds are reported; the two handled above give the user a text.
        // Reporting comes before the check on the modal, so a failure is logged even if the modal
        // has gone.
        ErrorReporter::log(u"Unhandled exception in LegacyDisclaimerModal._accept"_s, log_names::kTavik,
                           std::current_exception());
        erreur = unexpectedFailureMessage();
    }
    if (!encore) {
        co_return;
    }
    // Cleared before refresh, which would otherwise keep the footer submitting. The box is still
    // ticked, so the primary action returns and one press tries again.
    busy_ = false;
    refresh();
    Toast::error(this, u"Acceptation"_s, erreur);
}

// The scope, the id and the status are taken by value, so they remain valid while the coroutine is
// suspended.
QCoro::Task<bool> showLegacyDisclaimerModal(Scope scope, QWidget* context, QString restoId,
                                            LegacyDisclaimerStatus status) {
    auto ouverture =
        showTavikModal<bool>(context, std::make_unique<LegacyDisclaimerModal>(scope, restoId, status),
                             {.barrierDismissible = false,
                              .enableDrag = false,
                              .isScrollControlled = true,
                              .variant = TavikModalVariant::centeredDialog});
    const std::optional<bool> accepte = co_await ouverture;
    // A modal that closes without a value counts as a refusal.
    co_return accepte.value_or(false);
}

QCoro::Task<bool> legacyDisclaimerAccepted(Scope scope, QWidget* context, QString restoId,
                                           FailureText failure) {
    QPointer<QWidget> alive(context);
    auto lecture = attemptAction(context, scope.read(legacyDocumentsApiProvider)->disclaimerStatus(restoId),
                                 std::move(failure));
    const std::optional<LegacyDisclaimerStatus> statut = co_await lecture;
    // No status means that the reading failed; the failure texts went to attemptAction, so no
    // second message is shown here.
    if (!statut || !alive) {
        co_return false;
    }
    if (statut->accepted) {
        co_return true;
    }
    auto modal = showLegacyDisclaimerModal(scope, context, restoId, *statut);
    const bool accepte = co_await modal;
    // The calling widget may have gone while the modal was open. The acceptance is then recorded
    // all the same, but the result is false because the caller has nothing left to act on.
    co_return accepte&& alive;
}

}  // namespace tavik::comptabilite
