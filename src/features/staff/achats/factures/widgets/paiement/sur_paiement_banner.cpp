/*
 * Builds the refusal notice and swaps it in and out of a payment form. showSurPaiement works from
 * two variables the caller owns, the current banner and the current refusal, so it can be called
 * again after either one changes.
 */
#include "features/staff/achats/factures/widgets/paiement/sur_paiement_banner.h"

#include "features/staff/achats/factures/widgets/paiement/paiement_sheet_parts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

SurPaiementBanner::SurPaiementBanner(SurPaiementDetails details, std::function<void()> onAjuster,
                                     std::function<void()> onReprendre, QWidget* parent)
    : KitNotice({.kind = Kind::warning,
                 .icon = KitIcon::warningTriangle,
                 .text = surPaiementMessageFr(details),
                 .signalIcon = true,
                 .actionsBelow = true,
                 .objectName = u"surPaiementBanner"_s},
                parent) {
    textLabel()->setObjectName(u"surPaiementMessage"_s);
    // A button needs both a callback and an amount above zero; otherwise its pointer stays null.
    if (onAjuster && details.montantEngageable > 0) {
        ajuster_ =
            addAction(u"Ajuster au montant engageable"_s, [action = std::move(onAjuster)] { action(); });
        ajuster_->setObjectName(u"surPaiementAjuster"_s);
    }
    if (onReprendre && details.montantDejaEngage > 0) {
        reprendre_ =
            addAction(u"Payer le paiement déjà programmé"_s, [action = std::move(onReprendre)] { action(); });
        reprendre_->setObjectName(u"surPaiementReprendre"_s);
    }
}

void showSurPaiement(QPointer<SurPaiementBanner>& banniere, std::optional<SurPaiementDetails>& surPaiement,
                     bool envoi, PaiementSheetCard* card, QWidget* aide, KitTextField* montant,
                     std::function<void()> reafficher, QWidget* sheet) {
    // Hidden at once but destroyed later, because this can run from a click on the banner's own
    // button.
    if (banniere) {
        banniere->hide();
        banniere->deleteLater();
        banniere = nullptr;
    }
    if (surPaiement) {
        std::function<void()> ajuster;
        if (!envoi) {
            // surPaiement is captured by reference, so it must outlive the banner. The amount is
            // read before reset() clears it, and reafficher comes last so it sees no refusal.
            ajuster = [&surPaiement, montant, reafficher = std::move(reafficher)] {
                const double engageable = surPaiement ? surPaiement->montantEngageable : 0;
                montant->lineEdit()->setText(montantDeuxDecimales(engageable));
                surPaiement.reset();
                reafficher();
            };
        }
        // The empty second callback means this path never offers the scheduled payment.
        banniere = new SurPaiementBanner(*surPaiement, std::move(ajuster), {}, sheet);
        QVBoxLayout* body = card->body();
        body->insertWidget(body->indexOf(aide) + 1, banniere);
    }
}

}  // namespace tavik::achats
