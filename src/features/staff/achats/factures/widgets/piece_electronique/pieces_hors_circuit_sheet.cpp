/*
 * Shows the e-invoices whose status is IGNOREE or REFUSEE in a modal sheet, and lets a permitted
 * user put an ignored one back. The constructor builds the fixed frame, then listens to the list
 * provider; each state it receives replaces the whole content with an error, a spinner, an empty
 * message or one tile per piece. A tile's button starts reintegrer(), which calls the API and, on
 * success, invalidates the lists, so the new content arrives through the same listener. The set of
 * ids in progress links the two sides: it stops a second request and keeps the button disabled on
 * a tile rebuilt meanwhile.
 */
#include "features/staff/achats/factures/widgets/piece_electronique/pieces_hors_circuit_sheet.h"

#include "core/permissions/current_permissions.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/achats/e_invoices/data/e_invoices_api.h"
#include "features/staff/achats/e_invoices/state/e_invoices_providers.h"
#include "features/staff/achats/factures/models/piece_electronique.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/state/factures_list_providers.h"
#include "features/staff/achats/factures/utils/einvoice_messages.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_echecs.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_elements.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/actions/run_action.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// The parent must not be null, since the text style is read from it. Unlike PiecePastille, this is
// a plain coloured label with no tinted background.
QLabel* pastilleHorsCircuit(const QString& texte, const QColor& couleur, QWidget* parent) {
    auto* label = new QLabel(texte, parent);
    label->setContentsMargins(space::s6, space::hairline, space::s6, space::hairline);
    AppTextStyle style = textStyles(parent).labelSmall.weight(700).withColor(couleur);
    style.applyTo(label);
    return label;
}

}  // namespace

// The listener and the retry button both come through here, so they reach the same member of the
// family: invalidating a list with another key would leave this sheet as it is.
const FutureProvider<QList<EInvoiceSummary>>& piecesHorsCircuitProvider() {
    return eInvoicesListProvider(QStringList{u"IGNOREE"_s, u"REFUSEE"_s});
}

PiecesHorsCircuitSheet::PiecesHorsCircuitSheet(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"piecesHorsCircuitSheet"_s);
    setMaximumSize(640, 680);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s20, space::s18, space::s20, space::s18);
    column->setSpacing(space::s10);
    auto* entete = new QHBoxLayout;
    auto* titres = new QVBoxLayout;
    titres->setSpacing(space::s2);
    auto* surtitre = new QLabel(u"PIÈCES SORTIES DU CIRCUIT"_s, this);
    t.labelSmall.weight(700).withColor(c.textSecondary).applyTo(surtitre);
    titres->addWidget(surtitre);
    auto* titre = new WrapLabel(u"Factures mises de côté ou refusées"_s, this);
    titre->setWordWrap(true);
    t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(titre);
    titres->addWidget(titre);
    auto* explication = new WrapLabel(
        u"Elles n’ont plus de facture d’achat : c’est ici qu’on les retrouve. Une pièce mise de côté "
        u"se remet dans le circuit ; un refus, lui, est définitif."_s,
        this);
    explication->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(explication);
    titres->addWidget(explication);
    entete->addLayout(titres, 1);
    auto* fermer = new QToolButton(this);
    fermer->setObjectName(u"piecesHorsCircuitFermer"_s);
    fermer->setAutoRaise(true);
    fermer->setToolTip(u"Fermer"_s);
    fermer->setIcon(kitIconForButton(KitIcon::close, 20, c.textSecondary, c.textTertiary));
    connect(fermer, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    entete->addWidget(fermer, 0, Qt::AlignTop);
    column->addLayout(entete);
    auto* scroll = new FittingScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget() gives it to the scroll area, which then owns it.
    auto* body = new QWidget;
    scroll->setWidget(body);
    // This has to follow setWidget(), which turns the automatic background on. With it off here
    // and on the viewport, the surface painted by the sheet shows through.
    body->setAutoFillBackground(false);
    corps_ = new QVBoxLayout(body);
    corps_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll, 1);
    // Listening comes last because FireImmediately calls showState() during the construction, and
    // showState() needs corps_ to exist and to be in place.
    scope_.listen(
        piecesHorsCircuitProvider(), this,
        [this](const AsyncValue<QList<EInvoiceSummary>>& value) { showState(value); }, FireImmediately);
}

void PiecesHorsCircuitSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    addRounded(path, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::block);
    painter.fillPath(path, colors(this).surface);
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(path);
}

// Rebuilds the content from nothing at each state, so no widget of a tile outlives a change of the
// list. Code that waits across a state change has to hold such widgets through a QPointer, as
// reintegrer() does with its button.
void PiecesHorsCircuitSheet::showState(const AsyncValue<QList<EInvoiceSummary>>& value) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    if (contenu_) {
        // The old content may own the button whose click led here, so it is deleted later, from
        // the event loop, and not under its own signal. Hiding it at once takes it out of the
        // layout's space until then.
        contenu_->hide();
        contenu_->deleteLater();
    }
    auto* box = new QWidget(corps_->parentWidget());
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    // The error is tested first, so it wins over any value the state may also carry. The spinner
    // is left for a state with neither.
    if (value.hasError()) {
        auto* texte = new WrapLabel(u"Impossible de charger les pièces mises de côté."_s, box);
        texte->setWordWrap(true);
        t.bodyMedium.withColor(c.textPrimary).applyTo(texte);
        column->addWidget(texte, 0, Qt::AlignCenter);
        auto* reessayer = new QPushButton(u"Réessayer"_s, box);
        reessayer->setObjectName(u"piecesHorsCircuitReessayer"_s);
        TavikButtonStyles::standard().applyTo(reessayer, ButtonKind::outlined);
        connect(reessayer, &QPushButton::clicked, this,
                [this] { scope_.invalidate(piecesHorsCircuitProvider()); });
        column->addWidget(reessayer, 0, Qt::AlignCenter);
    } else if (!value.hasValue()) {
        auto* spinner = new Spinner(28, 3.0, box);
        spinner->setColor(c.primary);
        column->addWidget(spinner, 0, Qt::AlignCenter);
    } else if (value.value().isEmpty()) {
        auto* icone = new QLabel(box);
        icone->setPixmap(kitIconPixmap(KitIcon::inbox, 36, c.textTertiary));
        column->addWidget(icone, 0, Qt::AlignCenter);
        auto* texte = new QLabel(u"Aucune pièce mise de côté"_s, box);
        t.bodyMedium.withColor(c.textSecondary).applyTo(texte);
        column->addWidget(texte, 0, Qt::AlignCenter);
    } else {
        pieces_ = value.value();
        for (const EInvoiceSummary& piece : *pieces_) {
            column->addWidget(tuile(piece, box));
        }
    }
    contenu_ = box;
    corps_->addWidget(box);
}

// Builds one card: number and badges, supplier, date and amount, then what can still be done. A
// refused piece gets the sentence saying that the refusal is final, an ignored one gets the button
// if the user may manage purchases, and any other status gets neither.
QWidget* PiecesHorsCircuitSheet::tuile(const EInvoiceSummary& piece, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool refusee = piece.statut == u"REFUSEE"_s;
    auto* tuile = new PieceCadre(parent);
    tuile->setObjectName(u"pieceHorsCircuit"_s);
    tuile->setProperty("eInvoiceId", piece.id);
    auto* column = new QVBoxLayout(tuile);
    column->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    column->setSpacing(space::s4);
    auto* entete = new QHBoxLayout;
    entete->setSpacing(space::s6);
    auto* numero = new ElidedLabel(piece.numeroFacture, 1, tuile);
    numero->setTextStyle(t.bodyMedium.weight(700).withColor(c.textPrimary));
    entete->addWidget(numero, 1);
    if (piece.typeDocument == u"AVOIR"_s) {
        entete->addWidget(pastilleHorsCircuit(u"AVOIR"_s, c.textSecondary, tuile));
    }
    entete->addWidget(pastilleHorsCircuit(libelleStatutInboxFr(piece.statut).toUpper(),
                                          refusee ? c.error : c.warning, tuile));
    column->addLayout(entete);
    auto* fournisseur = new ElidedLabel(piece.fournisseurNom, 1, tuile);
    fournisseur->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    column->addWidget(fournisseur);
    auto* infos = new QHBoxLayout;
    infos->setSpacing(space::s6);
    const QDateTime maintenant = scope_.read(clockProvider)->now().toLocalTime();
    // Captures by reference, which holds because the lambda is called only within this method.
    const auto info = [&](KitIcon icon, const QString& texte) {
        auto* i = new QLabel(tuile);
        i->setPixmap(kitIconPixmap(icon, 14, c.textSecondary));
        infos->addWidget(i);
        auto* l = new QLabel(texte, tuile);
        t.bodySmall.withColor(c.textSecondary).applyTo(l);
        infos->addWidget(l);
        infos->addSpacing(space::s8);
    };
    info(KitIcon::calendar, formatSmartDateFr(piece.dateFacture, maintenant));
    info(KitIcon::euro, formatPriceDoubleToFrench(piece.montantTtc) + u" TTC"_s);
    infos->addStretch(1);
    column->addLayout(infos);
    if (refusee) {
        auto* definitif = new WrapLabel(
            u"Le refus est définitif : la facture est nulle et non avenue, le fournisseur "
            u"doit en réémettre une nouvelle sous un nouveau numéro."_s,
            tuile);
        definitif->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(definitif);
        column->addWidget(definitif);
    } else if (piece.statut == u"IGNOREE"_s &&
               readPermissionOptimistic(scope_, PermissionCode::achatsManage)) {
        auto* remettre = new QPushButton(u"Remettre dans le circuit"_s, tuile);
        remettre->setObjectName(u"pieceRemettreDansLeCircuit"_s);
        TavikButtonStyles::small().applyTo(remettre, ButtonKind::text);
        // A tile rebuilt while its request is still running starts with the button disabled, since
        // the new button knows nothing of the click made on the old one.
        remettre->setEnabled(!enCours_.contains(piece.id));
        // The id is copied because `piece` is only a reference for the time of the build, while
        // the click comes later.
        connect(remettre, &QPushButton::clicked, this, [this, remettre, id = piece.id] {
            remettre->setEnabled(false);
            launch(this, reintegrer(id, remettre));
        });
        column->addWidget(remettre, 0, Qt::AlignRight);
    }
    return tuile;
}

// Both parameters are taken by value, so the coroutine's frame keeps them across the wait. The id
// is entered in enCours_ before the first suspension: a second call for the same piece returns
// without a request, while other pieces can be put back in parallel.
QCoro::Task<> PiecesHorsCircuitSheet::reintegrer(QString id, QPointer<QPushButton> bouton) {
    if (enCours_.contains(id)) {
        co_return;
    }
    QPointer<PiecesHorsCircuitSheet> self(this);
    enCours_.insert(id);
    const std::shared_ptr<EInvoicesApi> api = scope_.read(eInvoicesApiProvider);
    auto putting = attemptAction(
        this, api->unignore(id),
        paiementFailure(
            u"Action impossible"_s, [](const AppException& e) { return messageErreurEinvoiceFr(e); },
            u"PiecesHorsCircuitSheet._reintegrer"_s));
    const bool reintegree = (co_await putting).has_value();
    // The sheet may be closed and destroyed during the request. What follows uses its members, so
    // only the local QPointer may be read before this test.
    if (!self) {
        co_return;
    }
    if (reintegree) {
        // The piece changes status, so it can leave one list and enter another: all the members of
        // the family are invalidated, the one shown by this sheet included.
        eInvoicesListProvider.forEachMember([this](const auto& member) { scope_.invalidate(member); });
        scope_.invalidate(nbPiecesHorsCircuitProvider);
        // Only the id is known here, not whether the piece is an invoice or a credit note, so the
        // purchase lists of both types are refreshed.
        invaliderListesAchats(scope_, u"FACTURE"_s);
        invaliderListesAchats(scope_, u"AVOIR"_s);
        Toast::success(
            this, u"Facture remise dans le circuit"_s,
            u"Un brouillon à vérifier a été recréé : vous la retrouvez dans la liste des factures d’achat."_s);
    }
    // Removed after the invalidations, so a tile rebuilt during them still gets a disabled button.
    enCours_.remove(id);
    // After a success the button stays disabled, as the lists are being reloaded. It is null when
    // the caller gave none or when its tile has been destroyed.
    if (!reintegree && bouton) {
        bouton->setEnabled(true);
    }
}

// The modal receives the sheet by unique_ptr, so the caller keeps no pointer to it. It closes
// without a result: what the sheet changes reaches the other screens through the invalidated
// providers.
QCoro::Task<> showPiecesHorsCircuitSheet(QWidget* context, Scope scope) {
    auto showing = showTavikModal(context, std::make_unique<PiecesHorsCircuitSheet>(scope),
                                  {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_await showing;
}

}  // namespace tavik::achats
