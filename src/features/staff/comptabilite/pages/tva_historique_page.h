#pragma once

// The VAT history of the current establishment: its periods (months, or quarters for a quarterly
// filer) grouped by year in the vault explorer, whether each return was filed, its figures
// (frozen at filing, or today's estimate) loaded when the period is opened, and, for the
// establishment's manager, the VAT documents of the vault, those still missing and the filing
// of a new one into a period.

#include "core/models/parametres_fiscaux.h"
#include "features/staff/comptabilite/models/legacy_document.h"
#include "features/staff/comptabilite/state/tva_historique_providers.h"
#include "features/staff/comptabilite/widgets/tva_historique_groupes.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/coffre_explorateur.h"

#include <QCoro/QCoroTask>

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik::comptabilite {

class TvaHistoriquePage : public QWidget {
    Q_OBJECT
  public:
    explicit TvaHistoriquePage(Scope scope, QWidget* parent = nullptr);

    // The explorer while the data is shown; none otherwise.
    CoffreExplorateur* explorateur() const { return explorateur_; }
    const QMap<QString, TvaEtatChiffres>& etatsChiffres() const { return etats_; }
    bool depotEnCours() const { return depotEnCours_; }

  private:
    void rebuild();
    void showParametres(const AsyncValue<ParametresFiscaux>& valeur);
    void renderBody();
    void remplacer(QWidget* vue);
    QWidget* barreTitre(QWidget* parent);
    QWidget* enTete(bool responsable, int declarations, int documents);
    QList<CoffreAnneeVue> annees();
    void majExplorateur();
    bool responsable() const;
    std::optional<TvaPeriode> periodeParCle(const QString& cle);

    QCoro::Task<> loadFigures(QString cle);
    QCoro::Task<> download(CoffreDocumentVue vue);
    QCoro::Task<> deposer(QString cle);
    void apercu(const CoffreDocumentVue& vue);

    Scope scope_;
    std::optional<QString> restoId_;
    std::optional<RegimeTva> regime_;
    QMap<QString, TvaEtatChiffres> etats_;
    QSet<QString> clesDemandees_;
    bool premierChargement_ = false;
    bool depotEnCours_ = false;
    std::optional<AsyncValue<Ca3DeclarationsParPeriode>> declarations_;
    std::optional<AsyncValue<QList<LegacyDocument>>> documents_;
    QVBoxLayout* racine_ = nullptr;
    QPointer<QWidget> vue_;
    QPointer<CoffreExplorateur> explorateur_;
    ProviderSubscription abonnementParametres_;
    ProviderSubscription abonnementDeclarations_;
    ProviderSubscription abonnementDocuments_;
};

}  // namespace tavik::comptabilite
