/*
 * Shows an establishment's transmissions as a scrolling list of cards, with loading, error and
 * empty views. The page listens to emissionsByRestoProvider, and show() rebuilds the body from the
 * values it accepts; the header button, the retry button, F5 and the pull gesture lead to
 * invalidating that provider, and the new list comes back through the listener. A card refreshes
 * its own transmission through the API, then invalidates the same provider instead of changing its
 * labels. Cards are therefore replaced, not updated, and may go away while their request is
 * running.
 */
#include "features/staff/clients_pro/e_invoice_emission/pages/einvoice_emissions_page.h"

#include "core/api/app_exception.h"
#include "core/utils/date_format.h"
#include "features/staff/clients_pro/e_invoice_emission/data/einvoice_emission_api.h"
#include "features/staff/clients_pro/e_invoice_emission/state/einvoice_emission_providers.h"
#include "features/staff/clients_pro/e_invoice_emission/widgets/einvoice_emission_badge.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/pull_to_refresh.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/ends_wrap_layout.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/page_header_bar.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// Rethrowing is how the type of a stored exception is found, so that the matching handler picks
// the text. The pointer must not be null, as rethrowing a null one is undefined; show() calls this
// when hasError() holds.
QString emissionsLoadMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ForbiddenException&) {
        return u"La facturation électronique n'est pas activée pour votre établissement."_s;
    } catch (const NetworkException&) {
        return u"Connexion impossible. Vérifiez votre réseau et réessayez."_s;
    } catch (...) {
        return u"Une erreur est survenue. Réessayez dans un moment."_s;
    }
}

}  // namespace

// The labels are filled here from the transmission and not changed afterwards. The object names of
// the card and of its error box matter, because the page's style sheet finds them by those names.
EInvoiceEmissionCard::EInvoiceEmissionCard(Scope scope, EInvoiceEmission emission, QWidget* parent)
    : QWidget(parent), scope_(scope), emission_(std::move(emission)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"einvoiceEmissionCard"_s);
    // A QWidget subclass needs this attribute to paint the background and border that a style
    // sheet gives it.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    column->setSpacing(space::s8);

    auto* first = new QHBoxLayout;
    first->setSpacing(space::s10);
    // The number and the status share the line when both fit; on a phone the status goes under
    // the number, which shows whole.
    auto* heading = new QWidget(this);
    auto* ends = new EndsWrapLayout(heading, space::s10, space::s6);
    ends->setContentsMargins(0, 0, 0, 0);
    auto* numero = new ElidedLabel(emission_.numeroFacture.value_or(u"Facture"_s), 1, heading);
    numero->setObjectName(u"einvoiceEmissionNumero"_s);
    numero->setTextStyle(t.bodyLarge.weight(700).withColor(c.textPrimary));
    ends->addWidget(numero);
    ends->addWidget(newEInvoiceEmissionBadge(emission_, heading));
    first->addWidget(heading, 1);
    auto* refresh = new IconButton(KitIcon::refresh, u"Rafraîchir le statut"_s, this, 36);
    refresh->setObjectName(u"einvoiceEmissionRefresh"_s);
    connect(refresh, &QToolButton::clicked, this, [this] { this->refresh(); });
    refreshButton_ = refresh;
    first->addWidget(refresh);
    auto* spinner = new Spinner(18, 2.0, this);
    // Matches the 36 given to the button it stands in for, so the line does not shift when the two
    // swap.
    spinner->setFixedSize(36, 36);
    spinner->hide();
    spinner_ = spinner;
    first->addWidget(spinner);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(space::s6);
    auto* clock = new QLabel(this);
    clock->setPixmap(kitIconPixmap(KitIcon::clock, 14, c.textSecondary));
    second->addWidget(clock);
    // The choice rests on submittedAt, not on statut: without a deposit time the line reads "Pas
    // encore déposée" even if the status has moved on.
    auto* depot =
        new QLabel(emission_.submittedAt ? u"Déposée le "_s + formatFRDateHourMin(*emission_.submittedAt)
                                         : u"Pas encore déposée"_s,
                   this);
    depot->setObjectName(u"einvoiceEmissionDepot"_s);
    t.bodySmall.withColor(c.textSecondary).applyTo(depot);
    second->addWidget(depot, 1);
    column->addLayout(second);

    if (emission_.lastError && !emission_.lastError->isEmpty()) {
        auto* box = new QWidget(this);
        box->setObjectName(u"einvoiceEmissionErreur"_s);
        box->setAttribute(Qt::WA_StyledBackground);
        auto* boxRow = new QHBoxLayout(box);
        boxRow->setContentsMargins(space::s10, space::s8, space::s10, space::s8);
        auto* text = new WrapLabel(*emission_.lastError, box);
        text->setWordWrap(true);
        t.bodySmall.withColor(c.errorText).applyTo(text);
        boxRow->addWidget(text);
        column->addWidget(box);
    }
}

// The flag, the button and the spinner change together here. Setting one alone would let a click
// through during a request or leave the wrong widget visible.
void EInvoiceEmissionCard::setRefreshing(bool refreshing) {
    refreshing_ = refreshing;
    refreshButton_->setVisible(!refreshing);
    spinner_->setVisible(refreshing);
}

// Ignores a click while a request is running; otherwise shows the spinner, awaits the request and
// turns its outcome into a toast. After a failure the button comes back for another try, and after
// a success the list reloads.
void EInvoiceEmissionCard::refresh() {
    if (refreshing_) {
        return;
    }
    // Raised before the coroutine is launched, so a second click already finds the flag set.
    setRefreshing(true);
    launch(this, [this]() -> QCoro::Task<> {
        // Taken before the await: the card can be deleted while the coroutine is suspended, for
        // instance when the list is rebuilt, and this pointer then turns null.
        QPointer<EInvoiceEmissionCard> self(this);
        const Scope scope = scope_;
        std::optional<QString> failure;
        bool appFailure = false;
        try {
            // The record that refresh() returns is not used; the reloaded list brings the new
            // status.
            auto refreshing = scope.read(eInvoiceEmissionApiProvider)->refresh(emission_.id);
            co_await refreshing;
        } catch (const NetworkException&) {
            // The handlers just note the outcome. The toast needs the card, so it waits for the
            // check that the card still exists.
            failure = u"Vérifiez votre connexion et réessayez."_s;
            appFailure = true;
        } catch (const AppException&) {
            failure = u"Le statut n'a pas pu être réconcilié pour le moment."_s;
            // Picks the toast's title: an AppException is headed "Rafraîchissement impossible",
            // anything else "Erreur".
            appFailure = true;
        } catch (...) {
            failure = u"Réessayez."_s;
        }
        // After the await the card may be gone, so none of its members may be touched before this
        // test.
        if (!self) {
            co_return;
        }
        if (!failure) {
            Toast::success(this, u"Statut mis à jour"_s);
            // Comes before the invalidation, which can end this card's life; nothing after that
            // reads a member.
            setRefreshing(false);
            // The list reloads and this card gives way to one showing the reconciled status.
            scope.invalidate(emissionsByRestoProvider);
            co_return;
        }
        Toast::error(this, appFailure ? u"Rafraîchissement impossible"_s : u"Erreur"_s, *failure);
        setRefreshing(false);
    });
}

EInvoiceEmissionsPage::EInvoiceEmissionsPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    const AppColors& c = colors(this);
    setObjectName(u"einvoiceEmissionsPage"_s);
    // One sheet on the page styles the cards by object name, so cards created by a later show()
    // are covered without a sheet of their own.
    setStyleSheet(
        u"#einvoiceEmissionCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }"
        u"#einvoiceEmissionErreur { background: %3; border-radius: " TAVIK_SHEET_RADIUS(chip) "; }"_s.arg(
            sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.errorSurface)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new PageHeaderBar(u"Factures émises (e-facturation)"_s, this);
    header->setMinimumHeight(62);
    auto* refresh = new IconButton(KitIcon::refresh, u"Rafraîchir"_s, header, 40);
    refresh->setObjectName(u"einvoiceEmissionsRafraichir"_s);
    connect(refresh, &QToolButton::clicked, this, [this] { reload(); });
    header->addAction(refresh);
    column->addWidget(header);
    auto* bodyHost = new QWidget(this);
    // Must be set before the listen() below: FireImmediately calls show() during construction, and
    // show() fills this layout.
    body_ = new QVBoxLayout(bodyHost);
    body_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bodyHost, 1);

    auto* f5 = new QShortcut(QKeySequence::Refresh, this);
    connect(f5, &QShortcut::activated, this, [this] {
        // pull_ is set while the list view is displayed, so F5 then goes through the pull control;
        // in the loading and error views it is null and the reload is direct.
        if (pull_) {
            pull_->refresh();
        } else {
            reload();
        }
    });
    scope_.listen(
        emissionsByRestoProvider, this,
        [this](const AsyncValue<QList<EInvoiceEmission>>& value) { show(value); }, FireImmediately);
}

// Draws nothing itself: the outcome arrives later through the listener, which calls show().
void EInvoiceEmissionsPage::reload() {
    scope_.invalidate(emissionsByRestoProvider);
}

// The order of the tests matters: a quiet refresh leaves first, then come error, loading and list.
// Take a retry after a failure, where isLoading() is true: if showsLoading() is false the error
// view stays, and if it is true the error branch is skipped and the spinner appears.
void EInvoiceEmissionsPage::show(const AsyncValue<QList<EInvoiceEmission>>& value) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // A refresh keeps what shows; a load for another restaurant shows the loading view.
    if (value.isLoading() && !value.showsLoading()) {
        return;
    }
    // Cleared for all the views below, as the list branch alone creates a new one; a stale pointer
    // would send F5 to a list no longer displayed.
    pull_ = nullptr;
    // Tested before the value, so an error replaces the list even when an older value is still
    // held.
    if (value.hasError() && !value.isLoading()) {
        auto* error = new QWidget;
        error->setObjectName(u"einvoiceEmissionsError"_s);
        auto* column = new QVBoxLayout(error);
        column->addStretch(1);
        auto* icon = new QLabel(error);
        icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 48, c.error));
        column->addWidget(icon, 0, Qt::AlignHCenter);
        auto* message = new WrapLabel(emissionsLoadMessage(value.error()), error);
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignHCenter);
        t.bodyMedium.withColor(c.textPrimary).applyTo(message);
        column->addWidget(message);
        auto* retry = new QPushButton(u"Réessayer"_s, error);
        retry->setObjectName(u"einvoiceEmissionsReessayer"_s);
        TavikButtonStyles::standard().applyTo(retry, ButtonKind::outlined);
        connect(retry, &QPushButton::clicked, this, [this] { reload(); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        column->addStretch(1);
        showContent(error);
        return;
    }
    if (value.showsLoading() || !value.hasValue()) {
        auto* loading = new QWidget;
        loading->setObjectName(u"einvoiceEmissionsLoading"_s);
        auto* column = new QVBoxLayout(loading);
        column->addWidget(new Spinner(32, 3.0, loading), 0, Qt::AlignCenter);
        showContent(loading);
        return;
    }
    const QList<EInvoiceEmission>& emissions = value.value();
    auto* scroll = verticalScrollArea();
    scroll->setObjectName(u"einvoiceEmissionsScroll"_s);
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    auto* column = new QVBoxLayout(inner);
    // Read when the list is built, so the margins follow a change of window width at the next
    // rebuild.
    const int side = isDesktop(this) ? 24 : 16;
    column->setContentsMargins(side, space::s16, side, space::s24);
    column->setSpacing(space::s10);
    // With no transmissions the loop below adds nothing. The message sits inside the scroll area,
    // so pulling to refresh is set up for an empty list too.
    if (emissions.isEmpty()) {
        auto* empty =
            new EmptyStateWidget(KitIcon::bolt, u"Aucune facture émise"_s,
                                 u"Les factures que vous transmettez à la plateforme (e-facturation) "
                                 u"apparaîtront ici avec leur statut."_s,
                                 inner);
        empty->setObjectName(u"einvoiceEmissionsEmpty"_s);
        column->addWidget(empty);
    }
    for (const EInvoiceEmission& emission : emissions) {
        column->addWidget(new EInvoiceEmissionCard(scope_, emission, inner));
    }
    // Takes up the spare height, so a short list stays at the top.
    column->addStretch(1);
    showContent(scroll);
    // The ring closes at once: the list reloads on its own.
    pull_ = new PullToRefresh(scroll, [this] {
        reload();
        // Tested again because reload() can lead to show(), which clears pull_.
        if (pull_) {
            pull_->finish();
        }
    });
}

// The error, loading and list views all go through here, so content_ and body_ are handled in one
// place.
void EInvoiceEmissionsPage::showContent(QWidget* content) {
    swapBodyContent(body_, content_, content);
}

}  // namespace tavik::clients_pro
