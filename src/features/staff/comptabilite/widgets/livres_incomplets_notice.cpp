#include "features/staff/comptabilite/widgets/livres_incomplets_notice.h"

#include "features/staff/comptabilite/state/balance_grand_livre_providers.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"
#include "theme/app_metrics.h"

#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

LivresIncompletsNotice::LivresIncompletsNotice(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"livresIncomplets"_s);
    auto* column = new QVBoxLayout(this);
    // Clear of the page's edges as the statement below it is.
    column->setContentsMargins(space::s16, space::s16, space::s16, 0);
    notice_ = new KitNotice({.kind = KitNotice::Kind::warning,
                             .icon = KitIcon::warningTriangle,
                             .title = u"Livres incomplets sur cette période"_s,
                             .objectName = u"livresIncompletsNotice"_s},
                            this);
    column->addWidget(notice_);
    hide();
}

void LivresIncompletsNotice::suivre(const BalanceComptableCle& cle) {
    abonnement_.close();
    hide();
    // Read as the books stand when the page opens on the period: a posting run again since the
    // last look has left the list.
    scope_.invalidate(comptabilisationsEnSuspensProvider(cle));
    abonnement_ = scope_.listen(
        comptabilisationsEnSuspensProvider(cle),
        [this](const AsyncValue<QList<ComptabilisationEnSuspens>>& valeur) {
            if (valeur.isLoading()) {
                return;
            }
            const QList<ComptabilisationEnSuspens> liste =
                valeur.hasValue() ? valeur.value() : QList<ComptabilisationEnSuspens>();
            if (liste.isEmpty()) {
                hide();
                return;
            }
            const qsizetype echecs =
                std::count_if(liste.cbegin(), liste.cend(), [](const auto& c) { return c.enEchec(); });
            QStringList lignes;
            if (echecs > 0) {
                lignes << u"%1 comptabilisation(s) en échec"_s.arg(echecs);
            }
            if (liste.size() > echecs) {
                lignes << u"%1 en attente"_s.arg(liste.size() - echecs);
            }
            QString texte = lignes.join(u", "_s) +
                            u" : ces pièces ne sont pas encore dans les livres de la période. Les états, "
                            "l'export FEC et les à-nouveaux qui en découlent restent incomplets jusqu'à leur "
                            "comptabilisation."_s;
            for (const ComptabilisationEnSuspens& c : liste) {
                texte += u"\n• "_s + c.ligne();
            }
            notice_->setText(texte);
            show();
        },
        FireImmediately);
}

}  // namespace tavik::comptabilite
