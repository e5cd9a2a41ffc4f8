/*
 * Shows one cash session: a header with a back button and a status badge, then cards for its
 * identity, its cash drawer and its movements. The page listens to the provider for its session
 * id, and show() rebuilds the badge and the body from each value, so the widgets keep no session
 * state of their own. The content is built by a free function that knows nothing of the router; it
 * receives a callback for opening the Z ticket. The figures at closing and the expected cash are
 * taken from the session as they are, while the rows by movement type are totalled from its
 * movements.
 */
#include "features/staff/ventes/pages/session_caisse_detail_page.h"

#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/ventes/state/sales_list_providers.h"
#include "features/staff/ventes/utils/ventes_labels.h"
#include "features/staff/ventes/widgets/carte_registre.h"
#include "features/staff/ventes/widgets/sales_carte.h"
#include "features/staff/ventes/widgets/sales_page_parts.h"
#include "features/staff/ventes/widgets/sales_rows.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_notice.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::ventes {

namespace {

// A missing moment gives a dash. Otherwise the formatter receives UTC text with milliseconds, such
// as 2026-01-01T12:00:00.000Z, whatever time zone the value was held in.
QString sessionDateText(const std::optional<QDateTime>& moment) {
    return moment ? formatFRDateHourMin(moment->toUTC().toString(Qt::ISODateWithMs)) : QStringLiteral("—");
}

// A status that is not one of the three known ones is shown as received, in the accent tone,
// rather than hidden.
QWidget* badgeStatutSession(const QString& statut) {
    if (statut == u"OUVERTE") {
        return salesPill(QStringLiteral("En cours"), SalesPillTone::success);
    }
    if (statut == u"FERMEE") {
        return salesPill(QStringLiteral("Fermée sans ticket Z"), SalesPillTone::warning);
    }
    return salesPill(statut == u"CLOTUREE" ? QStringLiteral("Clôturée") : statut, SalesPillTone::accent);
}

// The Ignored width policy stops long texts from setting the column widths, so the stretches 2 and
// 3 decide: of 500 pixels left after the gap, the caption gets 200 and the value 300, and both
// wrap.
void addLigneInfo(QVBoxLayout* body, const QString& label, const QString& value, const QString& name = {}) {
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s12);
    auto* caption = new QLabel(label);
    caption->setWordWrap(true);
    caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textStyles().bodyMedium.withColor(colors().textSecondary).applyTo(caption);
    row->addWidget(caption, 2);
    auto* shown = new QLabel(value);
    shown->setObjectName(name);
    shown->setWordWrap(true);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textStyles().bodyMedium.weight(500).withColor(colors().textPrimary).applyTo(shown);
    row->addWidget(shown, 3);
    body->addLayout(row);
}

// The amount keeps its natural width and the caption wraps in what is left, so a figure is not
// broken over two lines. A given colour replaces the usual one on both the caption and the amount;
// emphasis alone changes the weight and the caption's colour.
void addLigneMontant(QVBoxLayout* body, const QString& label, const QString& amount, bool emphasised,
                     std::optional<QColor> colour = std::nullopt, const QString& name = {}) {
    const AppColors& c = colors();
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s12);
    auto* caption = new QLabel(label);
    caption->setWordWrap(true);
    AppTextStyle labelStyle =
        textStyles().bodyMedium.withColor(colour.value_or(emphasised ? c.textPrimary : c.textSecondary));
    (emphasised ? labelStyle.weight(700) : labelStyle).applyTo(caption);
    row->addWidget(caption, 1);
    auto* shown = new QLabel(amount);
    shown->setObjectName(name);
    AppTextStyle amountStyle =
        textStyles().bodyMedium.weight(emphasised ? 700 : 500).withColor(colour.value_or(c.textPrimary));
    amountStyle.applyTo(shown);
    row->addWidget(shown, 0, Qt::AlignRight);
    body->addLayout(row);
}

QWidget* avertissement(const QString& text) {
    return new KitNotice({.kind = KitNotice::Kind::warning,
                          .icon = KitIcon::infoCircle,
                          .text = text,
                          .objectName = QStringLiteral("sessionAvertissement")});
}

// Builds rows from optional fields: a missing date or an empty till name still has its row, with a
// dash, while the comment, the ticket link and the warning appear only when they apply.
SalesCarte* carteIdentite(const SessionCaisse& s, const std::function<void(const QString&)>& onVoirTicketZ,
                          QWidget* parent) {
    auto* carte = new SalesCarte(QStringLiteral("LA SESSION"), parent);
    QVBoxLayout* body = carte->body();
    addLigneInfo(body, QStringLiteral("Caisse"),
                 s.deviceName && !s.deviceName->isEmpty() ? *s.deviceName : QStringLiteral("—"));
    addLigneInfo(body, QStringLiteral("Ouverte le"), sessionDateText(s.ouverteAt));
    addLigneInfo(body, QStringLiteral("Ouverte par"), personne(s.userOuverturePrenom, s.userOuvertureNom),
                 QStringLiteral("sessionOuvertePar"));
    addLigneInfo(body, QStringLiteral("Fermée le"), sessionDateText(s.fermeeAt));
    addLigneInfo(body, QStringLiteral("Fermée par"), personne(s.userFermeturePrenom, s.userFermetureNom),
                 QStringLiteral("sessionFermeePar"));
    // A comment made only of spaces adds no row, and the text shown is trimmed in the same way.
    if (s.commentaireFermeture && !s.commentaireFermeture->trimmed().isEmpty()) {
        addLigneInfo(body, QStringLiteral("Commentaire"), s.commentaireFermeture->trimmed());
    }
    if (s.idTicketZ) {
        auto* link = new QPushButton(QStringLiteral("Voir le ticket Z de cette session"), carte);
        link->setObjectName(QStringLiteral("sessionVoirTicketZ"));
        link->setIcon(kitIconForButton(KitIcon::receipt, 18, colors().primary, colors().textTertiary));
        TavikButtonStyles::standard().applyTo(link, ButtonKind::text);
        // The callback and the id are both copied, since the click comes long after the references
        // to them have ended. The card is the context, so the connection ends with it.
        QObject::connect(link, &QPushButton::clicked, carte,
                         [onVoirTicketZ, id = *s.idTicketZ] { onVoirTicketZ(id); });
        body->addWidget(link, 0, Qt::AlignLeft);
    }
    if (s.statut == u"FERMEE") {
        body->addWidget(
            avertissement(QStringLiteral("Cette journée a été fermée sans ticket Z. Le ticket se rattrape "
                                         "depuis la page Tickets Z — la caisse est "
                                         "fermée, mais la pièce de la journée est encore à émettre.")));
    }
    return carte;
}

// The signs are plain text put before each total and nothing is added up here. With 100 at
// opening, 50 of cash sales and 20 taken out, the rows read 100, + 50 and - 20, but the expected
// cash below is the session's own figure. A new movement type therefore needs its own row here,
// and does not alter that figure.
SalesCarte* carteBilanTiroir(const SessionCaisse& s, QWidget* parent) {
    auto* carte = new SalesCarte(QStringLiteral("LE TIROIR (ESPÈCES)"), parent);
    QVBoxLayout* body = carte->body();
    const auto total = [&s](const char* type) {
        return formatPriceDoubleToFrench(totalType(s.mouvements, QLatin1StringView(type)));
    };
    addLigneMontant(body, QStringLiteral("Fond à l'ouverture de caisse"),
                    formatPriceDoubleToFrench(s.fondOuverture), false);
    addLigneMontant(body, QStringLiteral("Ventes espèces"), QStringLiteral("+ ") + total("VENTE_ESPECES"),
                    false);
    addLigneMontant(body, QStringLiteral("Apports"), QStringLiteral("+ ") + total("APPORT"), false);
    addLigneMontant(body, QStringLiteral("Sorties"), QStringLiteral("- ") + total("SORTIE"), false,
                    std::nullopt, QStringLiteral("tiroirSorties"));
    addLigneMontant(body, QStringLiteral("Dépôt coffre"), QStringLiteral("- ") + total("DEPOT_COFFRE"),
                    false);
    addLigneMontant(body, QStringLiteral("Retrait coffre"), QStringLiteral("+ ") + total("RETRAIT_COFFRE"),
                    false);
    addLigneMontant(body, QStringLiteral("Remboursements espèces"),
                    QStringLiteral("- ") + total("REMBOURSEMENT_ESPECES"), false);
    body->addWidget(new KitDivider(carte, &AppColors::border));
    // An open session has not been counted yet, so the card ends after the expected cash, without
    // the counted amount or the difference.
    if (s.statut == u"OUVERTE") {
        addLigneMontant(body, QStringLiteral("Espèces théoriques à cet instant"),
                        montantOuTiret(s.soldeTheorique), true);
        // Without a figure the row above shows a dash, and this notice explains why.
        if (!s.soldeTheorique) {
            body->addWidget(avertissement(
                QStringLiteral("Montant indisponible pour le moment. Rechargez la page dans un instant.")));
        }
        return carte;
    }
    // Reached for every status other than OUVERTE, an unknown one included; the figures are those
    // recorded at closing, not soldeTheorique.
    addLigneMontant(body, QStringLiteral("Théorique"), montantOuTiret(s.theoriqueFermeture), true);
    addLigneMontant(body, QStringLiteral("Compté à la fermeture"), montantOuTiret(s.comptageFermeture),
                    false);
    body->addWidget(new KitDivider(carte, &AppColors::border));
    // The text and the colour come from the same optional value, so they cannot disagree.
    addLigneMontant(body, QStringLiteral("ÉCART"), montantOuTiret(s.ecartFermeture), true,
                    couleurEcart(s.ecartFermeture, carte), QStringLiteral("tiroirEcart"));
    return carte;
}

}  // namespace

// The returned scroll area holds the whole content. The session is only read while building, so
// the caller need not keep it afterwards.
QWidget* buildSessionCaisseContenu(const SessionCaisse& session,
                                   std::function<void(const QString&)> onVoirTicketZ) {
    auto* body = new QWidget;
    auto* outer = new QHBoxLayout(body);
    outer->setContentsMargins(space::s24, space::s20, space::s24, space::s40);
    auto* cards = new QWidget(body);
    // With 1400 pixels inside the margins, the cards take 1000 and each side is left 200; under
    // 1000 they take the full width.
    cards->setMaximumWidth(1000);
    auto* column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);
    column->addWidget(carteIdentite(session, onVoirTicketZ, cards));
    column->addWidget(carteBilanTiroir(session, cards));
    column->addWidget(new CarteRegistre(session.mouvements, cards));
    // Takes the spare height on a tall window, so the cards stay at the top instead of being
    // spread out.
    column->addStretch(1);
    // Centred, at most 1000 wide: the blanks on each side take what the cards cannot.
    outer->addStretch(0);
    outer->addWidget(cards, 1);
    outer->addStretch(0);
    return salesScrollArea(body, QStringLiteral("sessionContenu"));
}

// The id is moved into id_, so the body must use id_ and not the emptied parameter.
SessionCaisseDetailPage::SessionCaisseDetailPage(Scope scope, QString sessionId, QWidget* parent)
    : SalesDetailPage(parent), scope_(scope), id_(std::move(sessionId)) {
    setObjectName(QStringLiteral("sessionCaisseDetailPage"));
    const AppColors& c = colors(this);
    // The page's one style sheet.
    setStyleSheet(salesPillRules(c));
    auto* back = new IconButton(KitIcon::arrowBack, QStringLiteral("Retour"), this);
    back->setObjectName(QStringLiteral("sessionRetour"));
    connect(back, &QToolButton::clicked, this, [this] { goBack(); });
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("sessionHeader"));
    header->setMinimumHeight(60);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(space::s16, space::s8, space::s24, space::s8);
    row->setSpacing(space::s8);
    row->addWidget(back);
    auto* title = new ElidedLabel(QStringLiteral("Session de caisse"), 1, header);
    title->setTextStyle(textStyles(this).titleLarge.weight(600).withColor(colors(this).textPrimary));
    row->addWidget(title, 1, Qt::AlignVCenter);
    // Created empty, and before the listener is set up, because show() empties and fills it from
    // its first call.
    badgeHolder_ = new QHBoxLayout;
    row->addLayout(badgeHolder_);
    column()->addWidget(header);
    column()->addWidget(new KitDivider(this, &AppColors::border));
    // The provider is keyed by the session id, so the error view's retry has to use the same id to
    // reach this session's value.
    scope.listen(
        sessionCaisseDetailProvider(id_), this, [this](const AsyncValue<SessionCaisse>& v) { show(v); },
        FireImmediately);
}

// Goes back in the history when there is one; a page opened directly has nothing to pop and goes
// to the sessions list instead. The navigation is launched on the router and not on the page,
// because leaving can destroy the page before it ends.
void SessionCaisseDetailPage::goBack() {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    if (router->router().canPop()) {
        launch(router.get(), router->router().pop());
    } else {
        launch(router.get(), router->router().go(RouteNames::staffVentesSessionsCaisse));
    }
}

void SessionCaisseDetailPage::show(const AsyncValue<SessionCaisse>& value) {
    // takeAt() hands over the layout item but does not delete its widget, so both are deleted
    // here. Without this, every new value would add one more badge.
    while (QLayoutItem* old = badgeHolder_->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    // Tested apart from loading and error, so a value still held during a reload or after a
    // failure keeps its badge in the header.
    if (value.hasValue()) {
        QWidget* badge = badgeStatutSession(value.value().statut);
        badge->setObjectName(QStringLiteral("badgeStatut"));
        badgeHolder_->addWidget(badge);
        // The header may already be on screen, and a widget added to a visible parent is not shown
        // by itself at once.
        badge->show();
    }
    // Loading is tested before the error, so a retry that still carries the old error shows
    // progress and not the error again.
    if (value.isLoading()) {
        showFirstLoading(36);
        return;
    }
    if (value.error()) {
        setBody(new ListErrorView(listErrorMessage(value.error()), [scope = scope_, id = id_] {
            scope.invalidate(sessionCaisseDetailProvider(id));
        }));
        return;
    }
    // The callback holds a copy of the scope and reads the router only on the click, so it does
    // not need the page.
    const Scope scope = scope_;
    setBody(buildSessionCaisseContenu(value.value(), [scope](const QString& ticketZId) {
        const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
        launch(router.get(), router->router().push(RouteNames::staffVentesTicketZDetailFor(ticketZId)));
    }));
}

}  // namespace tavik::ventes
