/*
 * Displays the electronic piece behind a purchase as a card with a header, a status badge and a
 * replaceable body. The provider's state drives the body: showState turns it into a spinner, an
 * error with a retry, a notice, or the full body made by buildBody. That body holds the tab chips,
 * the current tab, the stock entry banner and the actions. piece_ keeps the last piece received,
 * so that a tab change or a new purchase can rebuild widgets without asking the server, and
 * onglet_ survives these rebuilds.
 */
#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_tuile.h"

#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/widgets/document_apercu/document_apercu_distant.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_actions.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_detail_onglet.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_entree_stock.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_historique_onglet.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_elements.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_choice_pill.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/painted_text.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// detail leaves the switch and shares the final return, which also gives the function a result for
// a value outside the enum. buildTab follows the same pattern, so both fall back to the detail
// tab.
QString libelleOnglet(PieceOnglet onglet) {
    switch (onglet) {
        case PieceOnglet::pdf:
            return u"PDF"_s;
        case PieceOnglet::historique:
            return u"Historique"_s;
        case PieceOnglet::detail:
            break;
    }
    return u"Détail"_s;
}

// One tab of the tile: a chip, highlighted when selected; its tab in the property "onglet".
KitChoicePill* newOngletPieceChip(PieceOnglet onglet, QWidget* parent) {
    auto* chip = new KitChoicePill(libelleOnglet(onglet),
                                   {.normal = {.fill = &AppColors::surfaceRaised,
                                               .border = &AppColors::chipBorder,
                                               .text = &AppColors::textSecondary},
                                    .checked = {.fill = &AppColors::primaryContainer,
                                                .border = &AppColors::primaryBorder,
                                                .text = &AppColors::textPrimary}},
                                   parent);
    chip->setObjectName(u"pieceOnglet"_s);
    // chooseTab reads this number back to find which chip to check, so the property name and the
    // int cast must match there.
    chip->setProperty("onglet", static_cast<int>(onglet));
    return chip;
}

// The bordered frame of the PDF preview, its content inside the rounded corners.
class CadrePdfPiece : public PieceCadre {
  public:
    explicit CadrePdfPiece(QWidget* parent) : PieceCadre(parent) { setObjectName(u"piecePdfCadre"_s); }

  protected:
    // A child widget paints its own full rectangle and would cover the rounded corners, so the
    // frame clips itself and its children with a mask. The mask depends on the size and has to be
    // computed again at each resize.
    void resizeEvent(QResizeEvent*) override {
        QPainterPath path;
        addRounded(path, QRectF(rect()), radius::card);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
};

// Shows `widget`, just added to `host`, at the width it takes there: shown at its own width first,
// it laid every text of its lines out at a width it never keeps.
void showAtWidthOf(QWidget* widget, const QLayout* host) {
    // Before the host's first layout its width is 0; the widget is then shown as it is and gets
    // its width from the layout later.
    if (const int largeur = host->geometry().width(); largeur > 0) {
        widget->resize(largeur, widget->height());
    }
    widget->show();
}

}  // namespace

// Ends with one of two contents: a notice when there is no PDF to show, or the remote preview in a
// frame of fixed height.
PieceElectroniquePdfOnglet::PieceElectroniquePdfOnglet(Scope scope, const PieceElectronique& piece,
                                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"pieceElectroniquePdfOnglet"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const PieceEinvoice& e = piece.einvoice;
    // The flag alone is not enough: the document id is dereferenced for the preview below, so it
    // must also be present and not empty.
    if (!e.hasPdf || !e.pdfDocumentId || e.pdfDocumentId->isEmpty()) {
        column->addWidget(newPieceBandeau(KitIcon::document,
                                          u"Cette facture est arrivée en XML uniquement, sans PDF joint. Le "
                                          u"XML est le format qui fait foi : son "
                                          u"contenu est restitué dans l’onglet « Détail »."_s,
                                          KitNotice::Kind::information, this));
        return;
    }
    auto* cadre = new CadrePdfPiece(this);
    cadre->setFixedHeight(420);
    auto* inside = new QVBoxLayout(cadre);
    // The hairline margin keeps the preview from covering the frame's border.
    inside->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
    inside->addWidget(new DocumentApercuDistant(scope, *e.pdfDocumentId, cadre));
    column->addWidget(cadre);
}

PieceElectroniqueTuile::PieceElectroniqueTuile(Scope scope, Facture facture, QWidget* parent)
    : QWidget(parent), scope_(scope), facture_(std::move(facture)) {
    setObjectName(u"pieceElectroniqueTuile"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    contenu_ = new PieceCadre(this, 16, colors(this).surface);
    outer->addWidget(contenu_);
    auto* column = new QVBoxLayout(contenu_);
    column->setContentsMargins(space::s18, space::s16, space::s18, space::s16);
    column->setSpacing(space::s12);
    entete_ = new QHBoxLayout;
    entete_->setSpacing(space::s10);
    auto* titres = new QVBoxLayout;
    titres->setSpacing(space::s2);
    auto* titre = new QLabel(u"Facture électronique"_s, contenu_);
    t.titleSmall.weight(700).withColor(c.textPrimary).applyTo(titre);
    titres->addWidget(titre);
    auto* origine = new WrapLabel(
        u"Reçue par la Plateforme Agréée — ce que le fournisseur a réellement envoyé."_s, contenu_);
    origine->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(origine);
    titres->addWidget(origine);
    entete_->addLayout(titres, 1);
    column->addLayout(entete_);
    corpsHost_ = new QVBoxLayout;
    corpsHost_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(corpsHost_);
    // These two calls come last: majPastille needs entete_ and contenu_, and subscribe may run
    // showState before it returns, which fills corpsHost_.
    majPastille();
    subscribe();
}

// Called at construction and again for each changed purchase. The visibility is set again every
// time, while ecoute_ keeps the listener from being registered twice. A purchase that becomes
// electronic later therefore starts its loading at that moment.
void PieceElectroniqueTuile::subscribe() {
    // Not electronic: nothing shows and nothing is asked of the server.
    contenu_->setVisible(facture_.estElectronique);
    update();
    if (!facture_.estElectronique) {
        return;
    }
    if (ecoute_) {
        return;
    }
    ecoute_ = true;
    scope_.listen(
        pieceElectroniqueProvider(facture_.id), this,
        [this](const AsyncValue<std::optional<PieceElectronique>>& value) { showState(value); },
        FireImmediately);
}

void PieceElectroniqueTuile::setFacture(const Facture& facture) {
    // An equal purchase changes nothing, which spares a rebuild of the body and of whatever the
    // user has open in it.
    if (facture == facture_) {
        return;
    }
    facture_ = facture;
    majPastille();
    subscribe();
    // The stock banner and the actions are built with a copy of the purchase, so the body has to
    // be rebuilt after facture_ is replaced. Without a loaded piece, the spinner or notice on
    // display does not depend on the purchase and stays.
    if (piece_) {
        showBody(buildBody(*piece_));
    }
}

void PieceElectroniqueTuile::majPastille() {
    if (pastille_) {
        // deleteLater only acts once control is back in the event loop, so the old badge is hidden
        // and taken out of the header now; otherwise it would sit beside the new one until then.
        pastille_->hide();
        entete_->removeWidget(pastille_);
        pastille_->setParent(nullptr);
        pastille_->deleteLater();
    }
    // A missing status and an empty one are treated alike: no badge.
    const QString statut = facture_.einvoiceStatut.value_or(QString());
    if (statut.isEmpty()) {
        return;
    }
    const AppColors& c = colors(this);
    pastille_ = new PiecePastille(libelleStatutInboxFr(statut), statut == u"REFUSEE"_s ? c.error : c.accent,
                                  contenu_);
    pastille_->setObjectName(u"pieceStatutPastille"_s);
    entete_->addWidget(pastille_, 0, Qt::AlignTop);
}

// Replaces whatever the card shows. The old body is hidden at once, which frees its place in the
// layout, but deleted later: the call can come from a click on a button inside it, such as
// "Réessayer", whose signal is still being handled.
void PieceElectroniqueTuile::showBody(QWidget* corps) {
    if (corps_) {
        corps_->hide();
        corps_->deleteLater();
    }
    corps_ = corps;
    corpsHost_->addWidget(corps);
    showAtWidthOf(corps, corpsHost_);
}

// The order of the tests matters: a refresh leaves the display alone, then come the error, the
// wait, and last the value. "No value yet" and "a value holding no piece" are different cases: the
// first shows the spinner, the second the notice that the original is no longer accessible.
void PieceElectroniqueTuile::showState(const AsyncValue<std::optional<PieceElectronique>>& value) {
    if (value.isRefreshing()) {
        return;  // what shows stays until the answer
    }
    if (value.hasError()) {
        // Forgets the piece so that setFacture does not replace the error notice with a body built
        // from old data.
        piece_.reset();
        auto* reessayer = new QPushButton(u"Réessayer"_s);
        reessayer->setObjectName(u"pieceReessayer"_s);
        TavikButtonStyles::small().applyTo(reessayer, ButtonKind::text);
        connect(reessayer, &QPushButton::clicked, this,
                [this] { scope_.invalidate(pieceElectroniqueProvider(facture_.id)); });
        showBody(newPieceBandeau(
            KitIcon::errorCircle,
            u"La pièce électronique n’a pas pu être chargée. La facture, elle, reste utilisable."_s,
            KitNotice::Kind::warning, contenu_, reessayer));
        return;
    }
    if (!value.hasValue()) {
        auto* attente = new QWidget(contenu_);
        auto* centre = new QVBoxLayout(attente);
        centre->setContentsMargins(0, space::s8, 0, space::s8);
        auto* spinner = new Spinner(22, 2.5, attente);
        spinner->setColor(colors(this).primary);
        centre->addWidget(spinner, 0, Qt::AlignCenter);
        showBody(attente);
        return;
    }
    piece_ = value.value();
    if (!piece_) {
        showBody(newPieceBandeau(
            KitIcon::linkOff,
            u"Cette facture est marquée comme électronique mais sa pièce d’origine n’est plus accessible."_s,
            KitNotice::Kind::warning, contenu_));
        return;
    }
    showBody(buildBody(*piece_));
}

// Builds a complete new body and points onglets_, ongletHost_ and contenuOnglet_ at its widgets.
// The caller must pass the result to showBody, which puts it in the card and retires the former
// one.
QWidget* PieceElectroniqueTuile::buildBody(const PieceElectronique& piece) {
    auto* corps = new QWidget(contenu_);
    corps->setObjectName(u"pieceCorps"_s);
    auto* column = new QVBoxLayout(corps);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s14);
    auto* barre = new QWidget(corps);
    auto* flow = new FlowLayout(barre, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    // The chips of the former body are about to be deleted with it; keeping their pointers would
    // make chooseTab touch dead widgets.
    onglets_.clear();
    for (const PieceOnglet onglet : {PieceOnglet::detail, PieceOnglet::pdf, PieceOnglet::historique}) {
        auto* chip = newOngletPieceChip(onglet, barre);
        // onglet_ outlives the body, so a reload while "Historique" is open comes back on
        // "Historique".
        chip->setChecked(onglet == onglet_);
        connect(chip, &QAbstractButton::clicked, this, [this, onglet] { chooseTab(onglet); });
        flow->addWidget(chip);
        onglets_.append(chip);
    }
    column->addWidget(barre);
    ongletHost_ = new QVBoxLayout;
    ongletHost_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(ongletHost_);
    contenuOnglet_ = buildTab(piece, corps);
    ongletHost_->addWidget(contenuOnglet_);
    column->addWidget(new PieceElectroniqueEntreeStock(scope_, facture_, piece, corps));
    column->addWidget(new PieceElectroniqueActions(scope_, facture_, piece, corps));
    return corps;
}

QWidget* PieceElectroniqueTuile::buildTab(const PieceElectronique& piece, QWidget* parent) {
    // The clock is read for each tab built, so relative dates are right when the tab opens and
    // then stay as written until the next build.
    const QDateTime maintenant = scope_.read(clockProvider)->now().toLocalTime();
    switch (onglet_) {
        case PieceOnglet::pdf:
            return new PieceElectroniquePdfOnglet(scope_, piece, parent);
        case PieceOnglet::historique:
            return new PieceElectroniqueHistoriqueOnglet(piece, maintenant, parent);
        case PieceOnglet::detail:
            break;
    }
    return new PieceElectroniqueDetailOnglet(piece, maintenant, parent);
}

// Swaps only the tab's content; the stock banner and the actions below keep their widgets and
// state.
void PieceElectroniqueTuile::chooseTab(PieceOnglet onglet) {
    onglet_ = onglet;
    // Every chip is set again, so exactly one ends up checked, even when the click was on the tab
    // already selected. setChecked does not emit clicked, so this loop cannot call chooseTab
    // again.
    for (QWidget* w : onglets_) {
        static_cast<QAbstractButton*>(w)->setChecked(w->property("onglet").toInt() ==
                                                     static_cast<int>(onglet));
    }
    if (!piece_ || !corps_ || !ongletHost_) {
        return;
    }
    // The old tab stays in the layout, hidden, until its deferred deletion; the new one is
    // inserted at index 0, ahead of it.
    if (contenuOnglet_) {
        contenuOnglet_->hide();
        contenuOnglet_->deleteLater();
    }
    contenuOnglet_ = buildTab(*piece_, corps_);
    ongletHost_->insertWidget(0, contenuOnglet_);
    // Shown only once it is in the layout, so that its texts are laid out at the host's width
    // straight away.
    showAtWidthOf(contenuOnglet_, ongletHost_);
}

}  // namespace tavik::achats
