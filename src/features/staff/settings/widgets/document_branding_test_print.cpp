/*
 * Offers the test receipt of the document branding page, or explains why the current device cannot
 * print one. Two providers, the counter device context and the printer configuration, feed etat(),
 * and refresh() turns that state and printing_ into the button, spinner, sentence and link.
 * imprimer() builds the payload at the press, sends it in a coroutine and calls refresh() when
 * printing starts and again when it ends. setContenu() supplies what the next ticket will carry
 * and redraws nothing. Both coroutines check a QPointer after waiting, since the widget may have
 * been destroyed meanwhile.
 */
#include "features/staff/settings/widgets/document_branding_test_print.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/printing/printer_service_provider.h"
#include "core/state/current_context_providers.h"
#include "features/staff/settings/state/current_device_printer_config.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/dirty_bar/unsaved_changes_guard.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

DocumentBrandingTestPrint::DocumentBrandingTestPrint(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"documentBrandingTestPrint"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    button_ = new QPushButton(u"Imprimer un ticket test"_s, this);
    button_->setObjectName(u"brandingTestPrintButton"_s);
    TavikButtonStyles::standard().applyTo(button_, ButtonKind::outlined);
    button_->setIcon(kitIconForButton(KitIcon::printer, 18, c.textPrimary, c.textTertiary));
    connect(button_, &QPushButton::clicked, this, [this] { imprimer(); });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(space::s8);
    buttonRow->addWidget(button_);
    spinner_ = new Spinner(16, 2.0, this);
    spinner_->setObjectName(u"brandingTestPrintSpinner"_s);
    spinner_->hide();
    buttonRow->addWidget(spinner_);
    buttonRow->addStretch();
    column->addLayout(buttonRow);
    explication_ = new WrapLabel(QString(), this);
    explication_->setObjectName(u"brandingTestPrintExplication"_s);
    explication_->setWordWrap(true);
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(explication_);
    column->addWidget(explication_);
    // Qt reads a single & in a button's text as a shortcut marker, so it is doubled here to show
    // one.
    terminaux_ = new QPushButton(u"Ouvrir Employés && Terminaux"_s, this);
    terminaux_->setObjectName(u"brandingOuvrirTerminaux"_s);
    TavikButtonStyles::small().applyTo(terminaux_, ButtonKind::text);
    connect(terminaux_, &QPushButton::clicked, this, [this] { ouvrirEmployesTerminaux(); });
    column->addWidget(terminaux_, 0, Qt::AlignLeft);

    // The listeners come last because refresh() uses the child pointers, which hold no valid value
    // until the lines above have run. FireImmediately on the second listener does the first fill;
    // the first needs none, as refresh() reads both providers whichever of them changed.
    scope_.listen(currentDevicePrinterConfigProvider, this, [this](const auto&) { refresh(); });
    scope_.listen(
        encaissementDeviceContextProvider, this, [this](const auto&) { refresh(); }, FireImmediately);
}

EtatImpressionTest DocumentBrandingTestPrint::etat() const {
    // The state is worked out afresh from the providers at each call, so there is no cached copy
    // to keep in step when the device or its printer changes.
    const EncaissementDeviceContext device = scope_.read(encaissementDeviceContextProvider);
    return etatImpressionTest(device.isDeviceLoggedIn, device.hasReceiptPrinter,
                              scope_.read(currentDevicePrinterConfigProvider));
}

void DocumentBrandingTestPrint::refresh() {
    const EtatImpressionTest state = etat();
    const bool hasConfig = scope_.read(currentDevicePrinterConfigProvider).has_value();
    // In a browser the button disappears and the sentence stands alone. With sansImprimante or
    // sansTerminal it stays visible but disabled, above the link to the terminals.
    button_->setVisible(state != EtatImpressionTest::navigateur);
    // Not disabled while it prints (a second press does nothing then): a disabled button hands its
    // focus on, and the page scrolled to the next control, away from where the user was.
    button_->setEnabled(state == EtatImpressionTest::pret && hasConfig);
    spinner_->setVisible(printing_);
    const AppColors& c = colors(this);
    // The spinner stands in for the icon while a ticket is on its way; the button keeps its text.
    button_->setIcon(printing_ ? QIcon()
                               : kitIconForButton(KitIcon::printer, 18, c.textPrimary, c.textTertiary));
    // There is no default case: a state added to the enum would leave the previous sentence on
    // screen until it gets a case here.
    switch (state) {
        case EtatImpressionTest::pret:
            explication_->setText(
                u"Le ticket de test ne porte ni numéro, ni signature : il ne compte pas dans vos ventes."_s);
            break;
        case EtatImpressionTest::sansImprimante:
            explication_->setText(
                u"Ce terminal n'a pas d'imprimante configurée. Ouvrez sa fiche dans Employés & Terminaux, ou "
                u"vérifiez que l'imprimante est allumée et connectée."_s);
            break;
        case EtatImpressionTest::sansTerminal:
            explication_->setText(
                u"Aucun terminal de caisse détecté sur cet appareil. Configurez-en un dans Employés & Terminaux."_s);
            break;
        case EtatImpressionTest::navigateur:
            explication_->setText(
                u"L'impression n'est pas disponible depuis un navigateur. Ouvrez Tavik sur votre caisse pour "
                u"imprimer un ticket test."_s);
            break;
    }
    terminaux_->setVisible(state == EtatImpressionTest::sansImprimante ||
                           state == EtatImpressionTest::sansTerminal);
}

void DocumentBrandingTestPrint::imprimer() {
    const std::optional<DevicePrinterConfig> config = scope_.read(currentDevicePrinterConfigProvider);
    // The button stays enabled during printing, so printing_ is what stops a second ticket. The
    // configuration is dereferenced below and must be present, and the state is read again rather
    // than taken from the last refresh().
    if (printing_ || !config || etat() != EtatImpressionTest::pret) {
        return;
    }
    printing_ = true;
    refresh();
    // Built before the coroutine is launched, from the values at the moment of the press: a later
    // setContenu() changes the next ticket, not this one.
    Json payload = chargeUtileTicketTest(*config, contenu_, scope_.read(clockProvider)->now());
    launch(this, [this, payload = std::move(payload)]() mutable -> QCoro::Task<> {
        QPointer<DocumentBrandingTestPrint> self(this);
        const std::shared_ptr<PrinterService> printer = scope_.read(printerServiceProvider);
        bool sent = false;
        try {
            auto printing = printer->printTicket(std::move(payload));
            sent = co_await printing;
        } catch (const std::exception&) {
            // An exception ends up as the same error toast as a printer that answers false; the
            // difference is that it is also logged.
            ErrorReporter::log(u"Ticket de test échoué (best-effort)"_s, log_names::kPrinting,
                               std::current_exception());
            sent = false;
        }
        if (!self) {
            co_return;
        }
        // Cleared before refresh(), which reads it, and on success and failure alike. Left true,
        // it would keep the spinner turning and make imprimer() return at once on later presses.
        printing_ = false;
        refresh();
        if (sent) {
            Toast::success(this, u"Ticket de test envoyé"_s, u"Vérifiez le rendu sur l'imprimante."_s);
        } else {
            Toast::error(
                this, u"Échec : vérifiez l'imprimante"_s,
                u"L'imprimante est introuvable ou injoignable. Vérifiez qu'elle est allumée et connectée."_s);
        }
    });
}

void DocumentBrandingTestPrint::ouvrirEmployesTerminaux() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<DocumentBrandingTestPrint> self(this);
        const Scope scope = scope_;
        auto asking = confirmLeaveIfDirty(this, scope);
        const bool leave = co_await asking;
        // The page is left if the user agreed to it and this widget still exists; a refusal keeps
        // the edits where they are.
        if (leave && self) {
            auto going =
                scope.read(appRouterProvider)->router().go(RouteNames::staffEtablissementEmployesTerminaux);
            co_await going;
        }
    });
}

}  // namespace tavik::settings
