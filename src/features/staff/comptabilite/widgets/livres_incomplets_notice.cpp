/*
 * Keeps a warning in step with the postings a period's books still lack, and lets the user run the
 * queued ones again. suivre() subscribes to the period's list, and each loaded value rewrites the
 * text and shows or hides the widget. relancer() takes its ids from the last list received, sends
 * them one by one, reports the outcome in a toast, then invalidates the provider so that the
 * subscription brings the new list.
 */
#include "features/staff/comptabilite/widgets/livres_incomplets_notice.h"

#include "core/api/app_exception.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"
#include "shared/components/toast/toast.h"
#include "theme/app_metrics.h"

#include <QPointer>
#include <QPushButton>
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
                             .actionsBelow = true,
                             .objectName = u"livresIncompletsNotice"_s},
                            this);
    notice_->setAction(u"Relancer"_s, [this] { relancer(); });
    notice_->action()->setObjectName(u"livresIncompletsRelancer"_s);
    column->addWidget(notice_);
    // Nothing is known before suivre() has received a list, so the notice starts hidden.
    hide();
}

namespace {

// A posting of the queue, which can be run again; a received e-invoice waits for what its file
// lacks.
bool relancable(const ComptabilisationEnSuspens& c) {
    return c.sourceType != QLatin1StringView("FACTURE_RECUE");
}

}  // namespace

void LivresIncompletsNotice::relancer() {
    if (enCours_) {
        return;
    }
    // The ids are gathered before the first request, because liste_ can be replaced by the
    // subscription while the requests are under way.
    QStringList ids;
    for (const ComptabilisationEnSuspens& c : std::as_const(liste_)) {
        if (relancable(c)) {
            ids << c.id;
        }
    }
    if (ids.isEmpty()) {
        return;
    }
    // The flag and the disabled button last until every id has been tried, which keeps a second
    // run from sending the same ids again.
    enCours_ = true;
    notice_->action()->setEnabled(false);
    launch(this, [this, ids]() -> QCoro::Task<> {
        // The widget may be destroyed during a co_await. The guard tells whether it still exists,
        // and the scope and the key are copied so that the loop reads no member between requests.
        QPointer<LivresIncompletsNotice> self(this);
        const Scope scope = scope_;
        const BalanceComptableCle cle = cle_;
        int passees = 0;
        for (const QString& id : ids) {
            // The try is inside the loop, so one refusal does not stop the ids that follow.
            try {
                auto sending = scope.read(balanceGrandLivreApiProvider)->relancerComptabilisation(id);
                passees += co_await sending ? 1 : 0;
            } catch (const AppException&) {
                // Refused (gone, already done): it stays or leaves the list as the server says.
            }
        }
        if (!self) {
            co_return;
        }
        enCours_ = false;
        notice_->action()->setEnabled(true);
        // A refusal and an answer of false both count as remaining: with 5 ids sent and 3
        // accepted, the toast says 3 in the books and 2 still pending.
        const qsizetype restantes = ids.size() - passees;
        if (restantes == 0) {
            Toast::success(this, u"Comptabilisations relancées"_s,
                           u"%1 pièce(s) sont maintenant dans les livres."_s.arg(passees));
        } else {
            Toast::warning(
                this, u"Comptabilisations relancées"_s,
                u"%1 pièce(s) dans les livres, %2 toujours en suspens."_s.arg(passees).arg(restantes));
        }
        // The key copied at the start is used, so the list refreshed is that of the period the run
        // was for, even if cle_ has changed since.
        scope.invalidate(comptabilisationsEnSuspensProvider(cle));
    });
}

void LivresIncompletsNotice::suivre(const BalanceComptableCle& cle) {
    // The old subscription is closed first, so a late value of the previous period cannot fill the
    // notice of the new one.
    abonnement_.close();
    cle_ = cle;
    liste_.clear();
    hide();
    // Read as the books stand when the page opens on the period: a posting run again since the
    // last look has left the list.
    scope_.invalidate(comptabilisationsEnSuspensProvider(cle));
    abonnement_ = scope_.listen(
        comptabilisationsEnSuspensProvider(cle),
        [this](const AsyncValue<QList<ComptabilisationEnSuspens>>& valeur) {
            // While a value loads, the text and the list already there stay as they are.
            if (valeur.isLoading()) {
                return;
            }
            // An error gives an empty list, which hides the notice below as an empty answer does.
            const QList<ComptabilisationEnSuspens> liste =
                valeur.hasValue() ? valeur.value() : QList<ComptabilisationEnSuspens>();
            liste_ = liste;
            // The button goes away when the list holds nothing but received e-invoices, as
            // relancer() would have no id to send.
            notice_->action()->setVisible(std::any_of(liste.cbegin(), liste.cend(), relancable));
            if (liste.isEmpty()) {
                hide();
                return;
            }
            // Every entry that has not failed counts as waiting: 5 entries with 2 failures read "2
            // comptabilisation(s) en échec, 3 en attente". A part whose count is zero is left out.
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
