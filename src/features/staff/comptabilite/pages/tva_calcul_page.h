#pragma once

// The CA3 VAT return of one month or quarter as the server pre-computes it for the current
// establishment, laid out like the tax form (frames A, B-1, B-2, B-3 under a summary of what is
// due). The establishment's VAT regime decides whether there is a return, monthly or quarterly;
// the two regimes without one are explained instead. Read-only.

#include "core/models/parametres_fiscaux.h"
#include "features/staff/comptabilite/models/ca3_preview.h"
#include "features/staff/comptabilite/utils/ca3_periode_options.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavik {
class AppException;
}

namespace tavik::comptabilite {

class TvaCalculPage : public QWidget {
    Q_OBJECT
  public:
    explicit TvaCalculPage(Scope scope, QWidget* parent = nullptr);

    // The key whose preview is shown ("2026-02", "2025-T4").
    const QString& periodeCourante() const { return periodeCourante_; }
    // What picking an option of the period list does.
    void choosePeriode(const QString& valeur);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void rebuild();
    void showParametres(const AsyncValue<ParametresFiscaux>& valeur);
    void listenToPreview();
    void showPreview(const AsyncValue<Ca3Preview>& valeur);
    void remplacer(QWidget* vue, bool avecTitre = true);
    QWidget* barreTitre(QWidget* parent);
    QWidget* vueRegimeSansCa3(RegimeTva regime);
    QWidget* corpsDeclaration(const Ca3Preview& preview, bool chargement);
    QWidget* bandeau(const Ca3Preview& preview, QWidget* parent);
    QWidget* hero(const Ca3Preview& preview, QWidget* parent);
    void toasterUneFois(const std::exception_ptr& erreur,
                        const std::function<QString(const AppException&)>& description);
    void recalculer();
    void reessayer();

    Scope scope_;
    QList<Ca3PeriodeOption> optionsMois_;
    QList<Ca3PeriodeOption> optionsTrimestres_;
    std::optional<QString> periodeMensuelle_;
    std::optional<QString> periodeTrimestrielle_;
    QString periodeCourante_;
    std::optional<QString> restoId_;
    bool trimestriel_ = false;
    std::exception_ptr dernierToast_;
    QVBoxLayout* racine_ = nullptr;
    QPointer<QWidget> vue_;
    ProviderSubscription abonnementParametres_;
    ProviderSubscription abonnementPreview_;
};

}  // namespace tavik::comptabilite
