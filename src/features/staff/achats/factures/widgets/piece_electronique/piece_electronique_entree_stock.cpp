/*
 * Shows at most one banner about the goods receipt tied to an e-invoice, chosen once while the
 * widget is built, and hides the whole widget when there is nothing to say. The outcome stays in
 * lien_, which the buttons do not change. A click launches one of two coroutines, which wait for
 * the entry flow or the pushed screen and then invalidate the purchase's data if the widget still
 * exists. The banner itself is never updated here: a new state needs a new widget.
 */
#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_entree_stock.h"

#include "core/permissions/current_permissions.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_echecs.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_elements.h"
#include "features/staff/achats/widgets/achats_other_area_screens.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/tavik_button_styles.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

PieceElectroniqueEntreeStock::PieceElectroniqueEntreeStock(Scope scope, Facture facture,
                                                           PieceElectronique piece, QWidget* parent)
    : QWidget(parent), scope_(scope), facture_(std::move(facture)), piece_(std::move(piece)) {
    setObjectName(u"pieceElectroniqueEntreeStock"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const PieceEinvoice& e = piece_.einvoice;
    // This first answer rests on supplier, receipt and status alone; the switch may still lower it
    // to aucun, so lien() reports what is really displayed.
    lien_ = lienEntreeStock(e.fournisseurId, piece_.reception, e.statut);
    const auto action = [](const QString& texte, const QString& nom) {
        auto* b = new QPushButton(texte);
        b->setObjectName(nom);
        TavikButtonStyles::small().applyTo(b, ButtonKind::text);
        return b;
    };
    switch (lien_) {
        case LienEntreeStock::aucun:
            break;
        case LienEntreeStock::proposer:
            // Starting an entry touches both stock and purchases, so both permissions are
            // required. With only one of them, lien_ falls back to aucun and no banner is offered.
            if (readPermissionOptimistic(scope_, PermissionCode::stockManage) &&
                readPermissionOptimistic(scope_, PermissionCode::achatsManage)) {
                QPushButton* faire = action(u"Faire une entrée"_s, u"pieceFaireEntree"_s);
                connect(faire, &QPushButton::clicked, this, [this] { launch(this, openFlux()); });
                column->addWidget(newPieceBandeau(KitIcon::box,
                                                  u"Aucune entrée de stock pour cette facture. Vous pouvez "
                                                  u"pointer la livraison pour mettre le stock à jour."_s,
                                                  KitNotice::Kind::information, this, faire));
            } else {
                lien_ = LienEntreeStock::aucun;
            }
            break;
        case LienEntreeStock::reprendre: {
            QPushButton* reprise = action(u"Reprendre"_s, u"pieceReprendreEntree"_s);
            // The id is copied into the lambda when the button is built. Reading it requires a
            // receipt to be present, so lienEntreeStock must answer reprendre only when there is
            // one.
            connect(reprise, &QPushButton::clicked, this,
                    [this, id = piece_.reception->id] { launch(this, reprendre(id)); });
            column->addWidget(newPieceBandeau(
                KitIcon::box,
                u"Une entrée de stock est commencée pour cette facture, et pas encore validée."_s,
                KitNotice::Kind::information, this, reprise));
            break;
        }
        case LienEntreeStock::validee: {
            const std::optional<QString> numero = numeroReceptionAffichable(piece_.reception);
            column->addWidget(newPieceBandeau(
                KitIcon::checkCircle,
                numero
                    ? u"Entrée de stock n°"_s + *numero + u" validée : les quantités sont entrées en stock."_s
                    : u"L'entrée de stock de cette facture est validée : les quantités sont entrées en stock."_s,
                KitNotice::Kind::information, this));
            break;
        }
    }
    // Tested after the switch so that it covers both the plain aucun and the proposal dropped for
    // lack of permission.
    if (lien_ == LienEntreeStock::aucun) {
        hide();
    }
}

QCoro::Task<> PieceElectroniqueEntreeStock::openFlux() {
    // The widget may be destroyed while the flow is awaited. The values needed afterwards are
    // therefore copied into locals, which live in the coroutine frame, and self tells whether the
    // widget is still there.
    QPointer<PieceElectroniqueEntreeStock> self(this);
    const Scope scope = scope_;
    const QString achatId = facture_.id;
    const QString type = facture_.type;
    try {
        auto flux = openEFactureStockEntry(this, scope, piece_.einvoice.fournisseurId, piece_.einvoice.id);
        co_await flux;
    } catch (...) {
        // The flow tells its own failures; the purchase reloads whatever the outcome.
        journaliserEchecPaiement(std::current_exception(), "PieceElectroniqueEntreeStock::openFlux");
    }
    if (self) {
        invaliderApresActionEinvoice(scope, achatId, type);
    }
}

// receptionId is taken by value so that the coroutine owns it across the suspension; a reference
// could outlive the caller's string.
QCoro::Task<> PieceElectroniqueEntreeStock::reprendre(QString receptionId) {
    QPointer<PieceElectroniqueEntreeStock> self(this);
    const Scope scope = scope_;
    const QString achatId = facture_.id;
    const QString type = facture_.type;
    // The router is not held across the wait: it goes with the application.
    auto pushing = scope.read(appRouterProvider)->router().push(eFactureStockEntryLocation(receptionId));
    co_await pushing;
    if (self) {
        invaliderApresActionEinvoice(scope, achatId, type);
    }
}

}  // namespace tavik::achats
