/*
 * Declares the sheet that chooses a VAT regime together with its rate, the pair it returns and the
 * opener that awaits it.
 */
#pragma once

// The VAT regime and rate of one line, chosen among what the server's reference publishes (no
// rate is typed by hand). Closes with the chosen pair, or with nothing.

#include "features/staff/achats/factures/models/achat_enums.h"
#include "features/staff/achats/factures/models/taux_tva_referentiel.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::achats {

// Choosing the regime aucune in the sheet clears the rate, so an empty taux is a normal result
// there. The rate stays text, exactly as the reference publishes it.
struct TauxTvaSelection {
    AchatRegimeTva regime = AchatRegimeTva::standard;
    std::optional<QString> taux;
    bool operator==(const TauxTvaSelection&) const = default;
};

class TauxTvaPickerSheet : public QWidget {
    Q_OBJECT
  public:
    TauxTvaPickerSheet(Scope scope, AchatRegimeTva regime, std::optional<QString> taux,
                       QWidget* parent = nullptr);

    // Read the choice in progress, which may still be incomplete; peutValider() tells whether it
    // can be applied.
    AchatRegimeTva regime() const { return regime_; }
    const std::optional<QString>& taux() const { return taux_; }
    bool peutValider() const;
    TavikSheetFooter* footer() const { return footer_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void display();
    void chooseRegime(AchatRegimeTva regime);

    Scope scope_;
    AchatRegimeTva regime_;
    std::optional<QString> taux_;
    AsyncValue<TauxTvaReferentiel> referentiel_;
    QVBoxLayout* zone_;
    // Guarded pointer: the content is destroyed by deleteLater(), after which this must read as
    // null rather than dangle.
    QPointer<QWidget> contenu_;
    // Created before the subscription, then kept across redraws, unlike the content.
    TavikSheetFooter* footer_;
};

QString regimeTvaChipLibelle(AchatRegimeTva regime);
QString regimeTvaDescription(AchatRegimeTva regime);

QCoro::Task<std::optional<TauxTvaSelection>> chooseTauxTva(QWidget* context, Scope scope,
                                                           AchatRegimeTva regime,
                                                           std::optional<QString> taux);

}  // namespace tavik::achats
