#include "features/staff/comptabilite/widgets/etats_comptables_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/utils/date_format.h"
#include "features/staff/comptabilite/state/balance_grand_livre_providers.h"
#include "features/staff/comptabilite/widgets/etats_comptables_shell.h"
#include "features/staff/comptabilite/widgets/etats_vues.h"
#include "features/staff/comptabilite/widgets/livres_incomplets_notice.h"
#include "features/staff/comptabilite/widgets/periode_etats_selector.h"
#include "platform/time/clock_provider.h"
#include "theme/app_breakpoints.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

EtatsComptablesPage::EtatsComptablesPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    const std::optional<PeriodeEtats> choisie = scope_.read(periodeEtatsChoisieProvider);
    const PeriodeEtats periode =
        choisie ? *choisie : periodeEtatsParDefaut(scope_.read(clockProvider)->now());
    debut_ = periode.debut;
    fin_ = periode.fin;
}

EtatsComptablesShell* EtatsComptablesPage::shell() const {
    return shell_;
}

void EtatsComptablesPage::start() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    listenToAccesEtatsComptables(scope_, this, [this] { rebuild(); });
    new WidthClassWatcher(this, [this](WidthClass) {
        if (!erreurAffichee_ && restoId_) {
            relayer();
        }
    });
    rebuild();
}

void EtatsComptablesPage::rebuild() {
    abonnement_.close();
    oublier();
    erreurAffichee_ = false;
    if (shell_) {
        shell_->hide();
        shell_->deleteLater();
    }
    const AccesEtatsComptables acces = accesEtatsComptables(scope_);
    restoId_ = acces.restoId;
    auto* corps = new QWidget;
    corps_ = new QVBoxLayout(corps);
    corps_->setContentsMargins(0, 0, 0, 0);
    corps_->setSpacing(0);
    // Above the statement, whatever it shows: the period's postings the books still lack.
    incomplets_ = new LivresIncompletsNotice(scope_, corps);
    corps_->addWidget(incomplets_);
    vue_ = nullptr;
    QList<QWidget*> actions;
    if (!acces.refus) {
        selector_ = new PeriodeEtatsSelector(
            debut_, fin_, [this](const QDate& debut, const QDate& fin) { applyPeriode(debut, fin); });
        actions = QList<QWidget*>{selector_} + actionsEnPlus();
    }
    shell_ = new EtatsComptablesShell(titre(!acces.refus), std::nullopt, retour(), actions, corps, this);
    layout()->addWidget(shell_);
    if (acces.refus) {
        remplacerCorps(acces.refus);
        return;
    }
    rechercher();
}

void EtatsComptablesPage::rechercher() {
    if (!restoId_) {
        return;
    }
    abonnement_.close();
    erreurAffichee_ = false;
    oublier();
    if (incomplets_) {
        incomplets_->suivre({formatDateKey(debut_), formatDateKey(fin_), *restoId_});
    }
    subscribe();
}

void EtatsComptablesPage::applyPeriode(const QDate& debut, const QDate& fin) {
    scope_.update(periodeEtatsChoisieProvider, std::optional<PeriodeEtats>(PeriodeEtats{debut, fin}));
    debut_ = debut;
    fin_ = fin;
    if (selector_) {
        selector_->setPeriode(debut_, fin_);
    }
    rechercher();
}

void EtatsComptablesPage::showLoading() {
    if (!erreurAffichee_) {
        oublier();
        remplacerCorps(etatsChargement());
    }
}

void EtatsComptablesPage::showError(const QString& titre, const QString& message,
                                    std::function<void()> reessayer) {
    erreurAffichee_ = true;
    remplacerCorps(etatsVueErreur(titre, message, std::move(reessayer)));
}

void EtatsComptablesPage::showContent(QWidget* vue) {
    erreurAffichee_ = false;
    remplacerCorps(vue);
}

void EtatsComptablesPage::remplacerCorps(QWidget* vue) {
    if (vue_) {
        vue_->hide();
        vue_->deleteLater();
    }
    vue_ = vue;
    corps_->addWidget(vue);
}

QString messageErreurEtats(const std::exception_ptr& erreur, const QString& refuse, const QString& autre) {
    return failureMessage(
        erreur,
        {.forbidden = refuse, .notFound = u"Établissement introuvable."_s, .other = autre, .fault = autre});
}

}  // namespace tavik::comptabilite
