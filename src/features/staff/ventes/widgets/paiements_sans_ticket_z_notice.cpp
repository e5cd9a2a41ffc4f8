/*
 * Shows a warning while the watched list of sales holds something, and takes up no room otherwise.
 * The widget starts hidden, then follows the provider: each value either hides it or rebuilds the
 * whole text, a summary sentence followed by one line per sale.
 */
#include "features/staff/ventes/widgets/paiements_sans_ticket_z_notice.h"

#include "features/staff/ventes/state/sessions_sans_ticket_z.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"

#include <QSet>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::ventes {

PaiementsSansTicketZNotice::PaiementsSansTicketZNotice(Scope scope, QMargins marges, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"paiementsSansTicketZ"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(marges);
    notice_ = new KitNotice({.kind = KitNotice::Kind::warning,
                             .icon = KitIcon::warningTriangle,
                             .title = u"Ventes dans aucun ticket Z"_s,
                             .objectName = u"paiementsSansTicketZNotice"_s},
                            this);
    column->addWidget(notice_);
    // Hidden before the listener is set up: a first value delivered during that call may show the
    // notice, and a later hide would undo it.
    hide();
    abonnement_ = scope.listen(
        paiementsSansTicketZProvider,
        [this](const AsyncValue<QList<PaiementSansTicketZ>>& valeur) {
            const QList<PaiementSansTicketZ> liste =
                valeur.hasValue() ? valeur.value() : QList<PaiementSansTicketZ>();
            if (liste.isEmpty()) {
                hide();
                return;
            }
            QStringList terminaux;
            for (const PaiementSansTicketZ& p : liste) {
                // Each terminal is named once, in order of first appearance: sales from A, B, A
                // give "A, B". A sale without a device name still counts in the total.
                if (p.deviceName && !terminaux.contains(*p.deviceName)) {
                    terminaux << *p.deviceName;
                }
            }
            // The names are filled in last, so a "%1" inside a name is not taken for a place
            // marker.
            QString texte =
                u"%1 vente(s) prise(s) alors qu'aucune caisse n'était ouverte ne figurent dans aucun "
                "ticket Z (%2) : ouvrez la caisse avant d'encaisser sur ce terminal."_s.arg(liste.size())
                    .arg(terminaux.join(u", "_s));
            for (const PaiementSansTicketZ& p : liste) {
                texte += u"\n• "_s + p.ligne();
            }
            notice_->setText(texte);
            show();
        },
        FireImmediately);
}

}  // namespace tavik::ventes
