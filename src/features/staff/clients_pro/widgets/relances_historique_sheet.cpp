/*
 * Shows the reminders of one invoice in a dialog that follows relancesHistoriqueProvider. Each
 * value of the provider goes to show, which picks one of four bodies: an error with a retry
 * button, a spinner, an empty message or the list. The list is cut into pages in memory by
 * buildListe, so turning a page rebuilds the widgets from the same data without asking the server
 * again. offset_ remembers the page between rebuilds, and each new body is put in place through
 * showContent.
 */
#include "features/staff/clients_pro/widgets/relances_historique_sheet.h"

#include "core/api/app_exception.h"
#include "core/utils/date_format.h"
#include "features/staff/clients_pro/state/relances_facture_providers.h"
#include "features/staff/clients_pro/utils/relance_niveau_textes.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/local_page.h"
#include "shared/widgets/pagination_bar.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// One reminder: a bordered box, red when the e-mail did not leave.
QWidget* relanceTuile(const RelanceFacture& relance, bool compact, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* tile = new QWidget(parent);
    // The object name picks the border: the rules for both names are in the style sheet set by
    // RelancesHistoriqueSheet, so a tile gets its border only inside that sheet.
    tile->setObjectName(relance.estEchec() ? u"relanceTuileEchec"_s : u"relanceTuile"_s);
    tile->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    column->setSpacing(space::s4);
    auto* first = new QHBoxLayout;
    auto* niveau = new QLabel(relanceNiveauTextes(relance.niveau).libelleHistorique, tile);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(niveau);
    first->addWidget(niveau, 1);
    // The time sent is converted to the device's time zone before formatting, so a reminder sent
    // near midnight can show another day than its stored value.
    auto* date = new QLabel(formatDateNumeriqueFr(relance.envoyeeAt.toLocalTime(), compact), tile);
    t.bodySmall.withColor(c.textSecondary).applyTo(date);
    first->addWidget(date);
    column->addLayout(first);
    column->addWidget(kitLabel((relance.estAutomatique() ? u"Envoi automatique"_s : u"Envoi manuel"_s) +
                                   u" · "_s + relance.destinataireEmail,
                               t.bodySmall.withColor(c.textSecondary), tile));
    // A failed reminder gets an extra line in the error colour. The reason is optional: with one,
    // it follows the colon; without one, the sentence ends in a full stop.
    if (relance.estEchec()) {
        column->addWidget(kitLabel(relance.erreurMessage
                                       ? u"Cette relance n'est pas partie : "_s + *relance.erreurMessage
                                       : u"Cette relance n'est pas partie."_s,
                                   t.bodySmall.withColor(c.error), tile));
    }
    return tile;
}

}  // namespace

RelancesHistoriqueSheet::RelancesHistoriqueSheet(Scope scope, QString factureId, QString numeroFacture,
                                                 QWidget* parent)
    : QWidget(parent), scope_(scope), factureId_(std::move(factureId)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"relancesHistoriqueSheet"_s);
    setAttribute(Qt::WA_StyledBackground);
    setMaximumWidth(520);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // One call to arg fills the places of all the rules: %1 is the sheet's background, %2 the
    // border of the sheet and of a normal tile, %3 the border of a failed tile. The tile rules sit
    // here because style sheets reach down to child widgets.
    setStyleSheet(
        u"#relancesHistoriqueSheet { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(sheet) "; }"
        u"#relanceTuile { border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"
        u"#relanceTuileEchec { border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"_s.arg(
            sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.error)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s4);
    column->addWidget(
        kitLabel(u"Relances envoyées"_s, t.titleLarge.weight(700).withColor(c.textPrimary), this));
    column->addWidget(kitLabel(u"Facture "_s + numeroFacture, t.bodyMedium.withColor(c.textSecondary), this));
    column->addSpacing(space::s12);
    auto* bodyHost = new QWidget(this);
    // show fills this layout, so it has to exist before the provider is listened to. The title
    // above and the close button below stay in place while the body changes.
    body_ = new QVBoxLayout(bodyHost);
    body_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bodyHost, 1);
    column->addSpacing(space::s16);
    auto* close = new QPushButton(u"Fermer"_s, this);
    close->setObjectName(u"relancesHistoriqueFermer"_s);
    TavikButtonStyles::sheetCancel(this).applyTo(close, ButtonKind::outlined);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(close);

    // FireImmediately calls show from within this constructor with the provider's current value,
    // which is why this step comes last. Later values, including those that follow a retry, arrive
    // through the same callback.
    scope_.listen(
        relancesHistoriqueProvider(factureId_), this,
        [this](const AsyncValue<QList<RelanceFacture>>& value) { show(value); }, FireImmediately);
}

// The order of the tests matters: a settled error comes first, then loading, then the empty list,
// and value() is read only once hasValue() has been checked.
void RelancesHistoriqueSheet::show(const AsyncValue<QList<RelanceFacture>>& value) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // An error that is still held while a new load runs does not count here, so the retry button
    // gives way to the spinner instead of leaving the old message up.
    if (value.hasError() && !value.isLoading()) {
        auto* erreur = new QWidget;
        erreur->setObjectName(u"relancesHistoriqueErreur"_s);
        auto* column = new QVBoxLayout(erreur);
        column->setContentsMargins(0, space::s12, 0, space::s12);
        QString message = u"Impossible de charger les relances envoyées."_s;
        // An exception_ptr does not show its type, so it is rethrown here to tell an AppException,
        // whose own message is displayed, from anything else.
        try {
            std::rethrow_exception(value.error());
        } catch (const AppException& e) {
            message = e.message();
        } catch (...) {
            // Not a server failure (a history that does not read): the generic text stays.
        }
        auto* text = kitLabel(message, t.bodyMedium.withColor(c.error), erreur);
        text->setAlignment(Qt::AlignHCenter);
        column->addWidget(text);
        auto* retry = new QPushButton(u"Réessayer"_s, erreur);
        retry->setObjectName(u"relancesHistoriqueReessayer"_s);
        retry->setIcon(kitIconForButton(KitIcon::refresh, 16, c.primary, c.textTertiary));
        TavikButtonStyles::standard().applyTo(retry, ButtonKind::text);
        // The button only invalidates the provider; the body changes when the listener set in the
        // constructor receives the next value.
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(relancesHistoriqueProvider(factureId_)); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        showContent(erreur);
        return;
    }
    // A refresh that already has a value falls through and keeps the list on screen; a first load,
    // or a load that is not a refresh, shows the spinner.
    if (!value.hasValue() || (value.isLoading() && !value.isRefreshing())) {
        auto* loading = new QWidget;
        loading->setObjectName(u"relancesHistoriqueChargement"_s);
        auto* column = new QVBoxLayout(loading);
        column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
        column->addWidget(new Spinner(24, 2.5, loading), 0, Qt::AlignCenter);
        showContent(loading);
        return;
    }
    // An empty list is a normal answer and gets a neutral message, with no pagination bar.
    if (value.value().isEmpty()) {
        auto* vide = kitLabel(u"Aucune relance n’a encore été envoyée pour cette facture."_s,
                              t.bodyMedium.withColor(c.textSecondary), nullptr);
        vide->setObjectName(u"relancesHistoriqueVide"_s);
        vide->setContentsMargins(0, space::s24, 0, space::s24);
        showContent(vide);
        return;
    }
    showContent(buildListe(value.value()));
}

// Builds the page that offset_ points to. The caller has to pass the result to showContent, since
// the scroll area is not placed in the sheet here.
QWidget* RelancesHistoriqueSheet::buildListe(const QList<RelanceFacture>& relances) {
    const qsizetype n = relances.size();
    // offset_ may date from a longer list, so the offset is worked out again from the current
    // length. Example: with 23 reminders and an offset of 20, shown is min(10, 23 - 20) = 3, and
    // the loop covers the indexes 20 to 22.
    const qsizetype offset = localPageOffset(offset_, n, kPageSize);
    const qsizetype shown = std::min<qsizetype>(kPageSize, n - offset);
    auto* scroll = framelessScrollArea();
    scroll->setObjectName(u"relancesHistoriqueListe"_s);
    auto* inner = new QWidget;
    transparentScrollArea(inner, scroll);
    // The body paints nothing either: the sheet's rounded corners show through it.
    inner->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    const bool compact = isMobile(this);
    for (qsizetype i = offset; i < offset + shown; ++i) {
        column->addWidget(relanceTuile(relances.at(i), compact, inner));
    }
    auto* bar = new PaginationBar(offset, shown, n, kPageSize, inner);
    bar->setObjectName(u"relancesHistoriquePagination"_s);
    // The lambda holds its own copy of the list, which stays valid after the provider's value has
    // been replaced; QList shares its data, so the copy is cheap. From an offset of 10 the next
    // page starts at 20. The rebuilt content brings a new bar with its own offset.
    connect(bar, &PaginationBar::nextRequested, this, [this, offset, relances] {
        offset_ = offset + kPageSize;
        showContent(buildListe(relances));
    });
    connect(bar, &PaginationBar::previousRequested, this, [this, offset, relances] {
        // The lower bound keeps the offset from going negative: from 10 it goes to 0, and from 0
        // it stays at 0.
        offset_ = std::max<qsizetype>(0, offset - kPageSize);
        showContent(buildListe(relances));
    });
    column->addWidget(bar);
    column->addStretch(1);
    // The dialog grows with its tiles, up to 80 % of the window's height.
    const int wanted = inner->sizeHint().height();
    // Example: in a window 1000 high, room is 800 - 220 = 580, so tiles needing 900 get 580 and
    // scroll, while tiles needing 300 get 300. The minimum never drops below 120: a window 400
    // high gives room = 100, which is raised to 120.
    const int room = window() ? int(window()->height() * 0.8) - 220 : 480;
    scroll->setMinimumHeight(std::max(120, std::min(wanted, room)));
    return scroll;
}

// Both show and the page buttons replace the body here, so content_ and body_ are handled in a
// single place.
void RelancesHistoriqueSheet::showContent(QWidget* content) {
    swapBodyContent(body_, content_, content);
}

QCoro::Task<> showRelancesHistoriqueSheet(QWidget* context, Scope scope, QString factureId,
                                          QString numeroFacture) {
    // The sheet takes the scope and both texts, and the modal takes the sheet. The task completes
    // when the dialog closes and carries no result.
    auto showing =
        showTavikModal(context, std::make_unique<RelancesHistoriqueSheet>(scope, factureId, numeroFacture),
                       TavikModalOptions{.variant = TavikModalVariant::centeredDialog});
    co_await showing;
}

}  // namespace tavik::clients_pro
