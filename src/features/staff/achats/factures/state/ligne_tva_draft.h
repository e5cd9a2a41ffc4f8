#pragma once

// One VAT line of the entry form as it is typed: its base and VAT texts, regime, rate and nature,
// and whether its VAT follows base × rate (the padlock closed) or was typed.

#include "features/staff/achats/factures/models/achat_enums.h"
#include "features/staff/achats/factures/models/facture.h"

#include <QString>

#include <optional>

namespace tavik::achats {

class LigneTvaDraft {
  public:
    struct Options {
        bool autoCalcul = true;
        QString baseHt{};
        QString montantTva{};
        AchatNatureTva nature = AchatNatureTva::biensServices;
        AchatRegimeTva regime = AchatRegimeTva::standard;
        std::optional<bool> tvaSaisieManuellement{};  // none: the opposite of autoCalcul
    };

    LigneTvaDraft(QString id, std::optional<QString> taux)
        : LigneTvaDraft(std::move(id), std::move(taux), Options{}) {}
    LigneTvaDraft(QString id, std::optional<QString> taux, Options options);

    const QString& id() const { return id_; }
    QString baseTexte;
    QString tvaTexte;
    AchatRegimeTva regime = AchatRegimeTva::standard;
    std::optional<QString> taux;
    AchatNatureTva nature = AchatNatureTva::biensServices;
    bool tvaSaisieManuellement = false;

    bool autoCalcul() const { return autoCalcul_; }
    // Also sets tvaSaisieManuellement to its opposite.
    void setAutoCalcul(bool value);

    std::optional<double> baseHt() const;
    std::optional<double> montantTva() const;
    std::optional<double> tauxNumerique() const;
    bool estVide() const;

    // With the padlock closed: "0,00" without VAT, else base × rate, or empty when either is missing.
    void refreshTvaAuto();
    AchatLigneTvaRequest toRequest() const;
    // The first problem of the line, or none.
    std::optional<QString> valider() const;

  private:
    QString id_;
    bool autoCalcul_ = true;
};

}  // namespace tavik::achats
