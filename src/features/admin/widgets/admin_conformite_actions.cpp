/*
 * Runs three server actions from one row of buttons, each in a coroutine started by its button's
 * click. A coroutine raises its own flag, calls refresh() to turn the flags into button states,
 * waits for the reply, then lowers the flag and refreshes again. The widget may be destroyed while
 * a coroutine is suspended, so each one holds a QPointer and tests it after a co_await before
 * touching members. Whether a download is offered comes from a provider that the constructor
 * listens to, and a successful emission invalidates that same provider.
 */
#include "features/admin/widgets/admin_conformite_actions.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/admin/data/admin_api.h"
#include "features/admin/sheets/admin_integrity_report_sheet.h"
#include "features/admin/sheets/attestation_emit_form_sheet.h"
#include "features/admin/state/admin_providers.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "theme/context_extensions.h"

#include <QPointer>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

const QString kAttestationToast = u"Attestation 286"_s;

KitButton* actionButton(const QString& label, KitIcon icon, QWidget* parent) {
    auto* button = new KitButton(label, parent);
    TavikButtonStyles::standard().applyTo(button, ButtonKind::outlined);
    const AppColors& c = colors(parent);
    button->setIcon(kitIconForButton(icon, 18, c.textPrimary, c.textTertiary));
    button->setIconSize(QSize(18, 18));
    button->setSpinnerStyle(16, c.textPrimary);
    return button;
}

// Passed to attemptAction as its describe callback. An error without a status code becomes 0 and
// so takes the default text, as does a status not listed, such as 500.
QString emitFailure(const AppException& error) {
    switch (error.statusCode().value_or(0)) {
        case 400:
            return u"La configuration éditeur de l'attestation est incomplète (placeholders, signature ou "
                   u"date de mise "
                   "sur le marché manquante)."_s;
        case 403:
            return u"Émission réservée aux administrateurs Tavik (acte juridique signé par l'éditeur)."_s;
        case 404:
            return u"Resto introuvable."_s;
        default:
            return u"L'émission de l'attestation a échoué. Réessayez plus tard."_s;
    }
}

// Called from the catch block of downloadAttestation(), which does not go through attemptAction. A
// 400 has no text of its own here and takes the default one.
QString downloadFailure(const AppException& error) {
    switch (error.statusCode().value_or(0)) {
        case 403:
            return u"Vous n'avez pas accès à cette attestation."_s;
        case 404:
            return u"Attestation introuvable."_s;
        default:
            return u"Le téléchargement de l'attestation a échoué. Réessayez plus tard."_s;
    }
}

QString verifyFailure(const AppException& error) {
    switch (error.statusCode().value_or(0)) {
        case 403:
            return u"Vérification réservée aux administrateurs Tavik."_s;
        case 400:
            return u"Paramètres de vérification invalides."_s;
        default:
            return u"La vérification d'intégrité a échoué. Réessayez plus tard."_s;
    }
}

}  // namespace

AdminConformiteActions::AdminConformiteActions(Scope scope, QString restoId, QString restoNom,
                                               QWidget* parent)
    : QWidget(parent), scope_(scope), restoId_(std::move(restoId)), restoNom_(std::move(restoNom)) {
    setObjectName(u"adminConformiteActions"_s);
    auto* flow = new FlowLayout(this, 10, 10);
    emit_ = actionButton(u"Générer / Régénérer l'attestation 286"_s, KitIcon::verifiedSeal, this);
    emit_->setObjectName(u"adminEmitAttestation"_s);
    download_ = actionButton(u"Télécharger l'attestation"_s, KitIcon::download, this);
    download_->setObjectName(u"adminDownloadAttestation"_s);
    verify_ = actionButton(u"Vérifier l'intégrité de ce resto"_s, KitIcon::shield, this);
    verify_->setObjectName(u"adminVerifyIntegrity"_s);
    flow->addWidget(emit_);
    flow->addWidget(download_);
    flow->addWidget(verify_);
    connect(emit_, &QPushButton::clicked, this, [this] { launch(this, emitAttestation()); });
    connect(download_, &QPushButton::clicked, this, [this] { launch(this, downloadAttestation()); });
    connect(verify_, &QPushButton::clicked, this, [this] { launch(this, verify()); });
    // Registered after the three buttons are created, because the callback ends in refresh(),
    // which dereferences all of them.
    scope_.listen(
        adminLatestAttestationProvider(restoId_), this,
        [this](const AsyncValue<std::optional<AdminAttestation286>>& value) {
            // True only for a loaded, error-free result that holds an attestation. A load still
            // without a value, a failed one and a successful answer of "none" all leave the
            // download disabled.
            hasAttestation_ = value.hasValue() && !value.hasError() && value.value().has_value();
            refresh();
        },
        FireImmediately);
    refresh();
}

// Recomputes all three buttons from the four flags, so it can be called after any change, in any
// order. Emission and verification depend on their own flag alone; the download also needs
// hasAttestation_, so when its flag drops the button comes back only if an attestation is still
// known.
void AdminConformiteActions::refresh() {
    emit_->setBusy(emitting_);
    emit_->setEnabled(!emitting_);
    download_->setBusy(downloading_);
    download_->setEnabled(hasAttestation_ && !downloading_);
    verify_->setBusy(verifying_);
    verify_->setEnabled(!verifying_);
}

QCoro::Task<> AdminConformiteActions::emitAttestation() {
    QPointer<AdminConformiteActions> alive(this);
    auto opening = showTavikModal<AttestationEmitRequest>(this, std::make_unique<AttestationEmitFormSheet>(),
                                                          TavikModalOptions{.isScrollControlled = true});
    const std::optional<AttestationEmitRequest> request = co_await opening;
    // Closing the form without a request ends here, before the flag is raised, so there is no busy
    // state to undo.
    if (!alive || !request) {
        co_return;
    }
    emitting_ = true;
    refresh();
    const Scope scope = scope_;
    // The same id serves the request and the two invalidations after it, whatever happens to the
    // widget in between.
    const QString id = restoId_;
    auto sending = attemptAction(
        this, scope.read(adminApiProvider)->emitAttestation(id, request->forceReissue, request->ville),
        {.title = kAttestationToast,
         .describe = emitFailure,
         .faultTitle = kAttestationToast,
         .faultLine = u"emitAttestation failed"_s,
         .faultLogger = log_names::kAdmin});
    // Only success is handled below: the failure texts and the log line were handed to
    // attemptAction with the options above.
    const bool sent = static_cast<bool>(co_await sending);
    if (!alive) {
        co_return;
    }
    if (sent) {
        // restoNom_ is read after the reply, so a setRestoNom() made during the request shows in
        // this toast.
        Toast::success(this, kAttestationToast, u"Attestation émise pour %1."_s.arg(restoNom_));
        // The first provider is the one that feeds hasAttestation_ and gives downloadAttestation()
        // its id; the second is the detail of the same restaurant.
        scope.invalidate(adminLatestAttestationProvider(id));
        scope.invalidate(adminRestoDetailProvider(id));
    }
    emitting_ = false;
    refresh();
}

QCoro::Task<> AdminConformiteActions::downloadAttestation() {
    // Read again at the click instead of relying on hasAttestation_, since the attestation's id is
    // needed too. A value that comes with an error is refused, by the same test as in the
    // constructor's listener.
    const AsyncValue<std::optional<AdminAttestation286>> latest =
        scope_.read(adminLatestAttestationProvider(restoId_));
    if (!latest.hasValue() || latest.hasError() || !latest.value()) {
        Toast::error(this, kAttestationToast, u"Aucune attestation active à télécharger."_s);
        co_return;
    }
    QPointer<AdminConformiteActions> alive(this);
    downloading_ = true;
    refresh();
    const Scope scope = scope_;
    const QString attestationId = latest.value()->id;
    const QString fileName = u"attestation-286-%1.pdf"_s.arg(restoId_);
    // Filled by the catch blocks and shown after them, so that a single alive check covers the
    // error toast and the reset of the flag.
    std::optional<QString> failure;
    try {
        auto reading = scope.read(adminApiProvider)->downloadAttestationPdfBytes(attestationId);
        const QByteArray bytes = co_await reading;
        // The widget may have gone while the bytes were arriving. It is passed on to
        // handOverDocument, so without this test a dangling pointer would be used; in that case
        // the bytes are dropped.
        if (alive) {
            // Success only when the PDF reached the user: opened, or saved where they chose when
            // nothing could open it. A closed save dialog says nothing.
            auto handing = handOverDocument(scope, bytes, fileName, this);
            const DocumentHandOver outcome = co_await handing;
            // Tested a second time because handing the document over suspends as well.
            if (alive) {
                announceHandOver(this, kAttestationToast, u"Téléchargement du PDF lancé."_s, outcome,
                                 u"Le téléchargement de l'attestation a échoué."_s);
            }
        }
    } catch (const AppException& error) {
        // An AppException gets a text chosen by its status and is not logged here; anything else
        // is logged with its exception and gets a fixed text. Neither leaves the coroutine, so the
        // flag is lowered after a failure too.
        failure = downloadFailure(error);
    } catch (...) {
        ErrorReporter::log(u"downloadAttestationPdfBytes failed"_s, log_names::kAdmin,
                           std::current_exception());
        failure = u"Le téléchargement de l'attestation a échoué."_s;
    }
    if (!alive) {
        co_return;
    }
    if (failure) {
        Toast::error(this, kAttestationToast, *failure);
    }
    // Reached after success and failure alike; skipping it would leave the button busy and
    // disabled for the rest of the widget's life.
    downloading_ = false;
    refresh();
}

// The flag goes up before the request and stays up until the wait on the report sheet is over, so
// a second verification cannot be started from the button while the first report is open.
QCoro::Task<> AdminConformiteActions::verify() {
    QPointer<AdminConformiteActions> alive(this);
    verifying_ = true;
    refresh();
    const Scope scope = scope_;
    auto sending = attemptAction(this, scope.read(adminApiProvider)->verifyRestoIntegrity(restoId_),
                                 {.title = u"Intégrité"_s,
                                  .describe = verifyFailure,
                                  .faultTitle = u"Intégrité"_s,
                                  .faultLine = u"verifyRestoIntegrity failed"_s,
                                  .faultLogger = log_names::kAdmin});
    const std::optional<AdminIntegrityReport> report = co_await sending;
    if (!alive) {
        co_return;
    }
    // Without a report there is no sheet to open, and control goes straight to lowering the flag.
    if (report) {
        auto opening =
            showTavikModalAny(this, std::make_unique<AdminIntegrityReportSheet>(*report, restoNom_),
                              TavikModalOptions{.isScrollControlled = true});
        co_await opening;
        // The sheet can stay open for a long time, so the widget is checked again before its
        // members are written.
        if (!alive) {
            co_return;
        }
    }
    verifying_ = false;
    refresh();
}

}  // namespace tavik::admin
