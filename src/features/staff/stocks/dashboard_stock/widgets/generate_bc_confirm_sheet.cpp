/*
 * Asks the user to confirm, then has the API create the draft orders and hands their number back
 * to whoever opened the dialog. showGenerateBcConfirmSheet opens the sheet and waits; the value
 * given to closeTavikModal becomes its result. In between, submit checks the current restaurant,
 * marks the sheet as busy through setGenerating and runs the request in a coroutine that may
 * outlive the sheet. A failure leaves the sheet open and ready for another try.
 */
#include "features/staff/stocks/dashboard_stock/widgets/generate_bc_confirm_sheet.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/stocks/dashboard_stock/data/stock_dashboard_api.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// An icon in its colour, then a text, on one line.
QWidget* recapRow(KitIcon icon, const QColor& color, const QString& text, const QString& name) {
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s10);
    auto* iconLabel = new QLabel(row);
    iconLabel->setPixmap(kitIconPixmap(icon, 20, color));
    layout->addWidget(iconLabel);
    auto* textLabel = new QLabel(text, row);
    // A long text wraps within the width left by the icon instead of widening the sheet.
    textLabel->setWordWrap(true);
    textStyles(row).bodyMedium.weight(600).withColor(colors(row).textPrimary).applyTo(textLabel);
    layout->addWidget(textLabel, 1);
    return row;
}

}  // namespace

// French uses the plural from 2 on, so 0 gives "0 article en alerte".
QString articlesEnAlerteText(qint64 count) {
    return QString::number(count) + (count >= 2 ? u" articles"_s : u" article"_s) + u" en alerte"_s;
}

// Noun and adjective both change with the number, so the whole phrase is chosen at once.
QString fournisseursConcernesText(qint64 count) {
    return QString::number(count) + (count >= 2 ? u" fournisseurs concernés"_s : u" fournisseur concerné"_s);
}

// The summary is a snapshot used for the recap texts. The request sends the restaurant id and not
// these figures, so the number of orders created may differ from the number of suppliers shown.
GenerateBcConfirmSheet::GenerateBcConfirmSheet(Scope scope, StockAlertSummary summary, QWidget* parent)
    : KitCard(Fill::card, 480, 20, parent), scope_(scope), summary_(std::move(summary)) {
    setObjectName(u"generateBcConfirmSheet"_s);
    auto* body = new QWidget;
    setContent(body);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s20);
    column->setSpacing(space::s14);
    auto* badge = new QLabel(body);
    badge->setPixmap(kitIconPixmap(KitIcon::bolt, 28, c.primary));
    badge->setAlignment(Qt::AlignCenter);
    column->addWidget(badge);
    auto* title = new QLabel(u"Générer les commandes"_s, body);
    title->setAlignment(Qt::AlignCenter);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    auto* text = new QLabel(
        u"Un bon de commande brouillon sera créé par fournisseur pour les articles sous seuil."_s, body);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    t.bodyMedium.withColor(c.textSecondary).applyTo(text);
    column->addWidget(text);
    auto* recap = new QWidget(body);
    recap->setObjectName(u"generateBcRecap"_s);
    auto* recapColumn = new QVBoxLayout(recap);
    recapColumn->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    recapColumn->setSpacing(space::s8);
    recapColumn->addWidget(recapRow(KitIcon::warningTriangle, c.warning,
                                    articlesEnAlerteText(summary_.totalAlertes), u"recapAlertes"_s));
    recapColumn->addWidget(recapRow(KitIcon::localShipping, c.primary,
                                    fournisseursConcernesText(summary_.fournisseursConcernes),
                                    u"recapFournisseurs"_s));
    column->addWidget(recap);
    auto* note =
        new QLabel(u"Vous pourrez modifier ou supprimer chaque brouillon avant de l'envoyer."_s, body);
    note->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(note);
    column->addWidget(note);
    // footer_ has no value before this line, so setGenerating must not be called earlier in the
    // constructor.
    footer_ = new TavikSheetFooter({.primaryLabel = u"Générer"_s}, body);
    footer_->setOnPrimary([this] { submit(); });
    // Closes without a value, which the opener receives as an empty optional.
    footer_->setOnCancel([this] { closeTavikModal(this); });
    column->addWidget(footer_);
}

// Keeps the flag, the footer and the barrier in step, so change the state through here and not
// through generating_ alone.
void GenerateBcConfirmSheet::setGenerating(bool generating) {
    generating_ = generating;
    footer_->setSubmitting(generating);
    // A sheet that is not inside a modal overlay has no barrier to set.
    if (TavikModalOverlay* overlay = TavikModalOverlay::of(this)) {
        overlay->setBarrierDismissible(!generating);
    }
}

void GenerateBcConfirmSheet::submit() {
    // A second press during the request would ask the server for a second set of drafts.
    if (generating_) {
        return;
    }
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    // An unset id and an empty one are both refused before the sheet turns busy, so the buttons
    // stay usable.
    if (!restoId || restoId->isEmpty()) {
        Toast::error(this, u"Génération impossible"_s, u"Établissement courant indisponible."_s);
        return;
    }
    // Set before the coroutine is launched, so a further press already finds the flag raised.
    setGenerating(true);
    launch(this, [this, id = *restoId]() -> QCoro::Task<> {
        // Turns null when the sheet is destroyed. After the await it must be tested before any use
        // of this.
        QPointer<GenerateBcConfirmSheet> self(this);
        // Held by the coroutine, so the API object lives until the request ends even if the sheet
        // is gone.
        const std::shared_ptr<StockDashboardApi> api = scope_.read(stockDashboardApiProvider);
        // Both catch blocks leave their text here, so the check on the sheet and the toast are
        // written once.
        std::optional<QString> failure;
        try {
            auto generating = api->generateBcFromAlerts(id);
            const QList<achats::BonCommande> created = co_await generating;
            if (self) {
                // The cast matters: the value has the type that showTavikModal<qint64> waits for.
                // The busy state is not reset, since the sheet is closing.
                closeTavikModal(this, static_cast<qint64>(created.size()));
            }
            co_return;
        } catch (const AppException& e) {
            failure = e.message();
        } catch (const std::exception&) {
            // An unexpected exception is logged with its details, while the user sees a general
            // message.
            ErrorReporter::log(u"GenerateBcConfirmSheet._submit unhandled"_s, log_names::kTavik,
                               std::current_exception());
            failure = unexpectedFailureMessage();
        }
        if (!self) {
            co_return;
        }
        // Frees the footer and the barrier again, so the user can retry or leave.
        setGenerating(false);
        // The text is set on both paths that lead here, as success has already returned.
        Toast::error(this, u"Génération impossible"_s, *failure);
    });
}

QCoro::Task<std::optional<qint64>> showGenerateBcConfirmSheet(QWidget* context, Scope scope,
                                                              StockAlertSummary summary) {
    auto sheet = std::make_unique<GenerateBcConfirmSheet>(scope, std::move(summary));
    if (isMobile(context)) {
        // Lifts the width limit, so the card can fill a phone's screen.
        sheet->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // Ownership of the sheet moves into the modal here; the local pointer is empty afterwards.
    auto opening =
        showTavikModal<qint64>(context, std::move(sheet), {.variant = TavikModalVariant::centeredDialog});
    co_return co_await opening;
}

}  // namespace tavik::stocks
