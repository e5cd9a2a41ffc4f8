#pragma once

// Asks which filed return a regularisation treats when a correction moved several: one card per
// filed period with the signed VAT differences there. Nothing is chosen in advance; closes with
// the chosen period's id, or with nothing.

#include "features/admin/editeur/models/editeur_correction.h"

#include "shared/widgets/tap_area.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QLabel;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::editeur {

// One filed period to choose among several: a radio mark, filled while chosen, and a surface and
// border that follow the choice. A tap anywhere runs `onTap` when one is given.
class EditeurCartePeriodeRadio : public TapArea {
    Q_OBJECT
  public:
    explicit EditeurCartePeriodeRadio(std::function<void()> onTap, QWidget* parent = nullptr);
    void setChoisie(bool choisie);
    bool choisie() const { return choisie_; }
    // The mark, made on first use; the caller places it.
    QLabel* radio();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool choisie_ = false;
    QLabel* radio_ = nullptr;
};

class EditeurChoixPeriodeFigeeModal : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 560;

    EditeurChoixPeriodeFigeeModal(EditeurCorrection correction, QString titre,
                                  std::optional<QString> introduction = std::nullopt,
                                  QWidget* parent = nullptr);

    const std::optional<QString>& choisie() const { return choisie_; }
    QLabel* erreur() const { return erreur_; }
    TavikSheetFooter* footer() const { return footer_; }
    void choisir(const QString& periodeId);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void confirmer();

    std::optional<QString> choisie_;
    QList<std::pair<QString, std::function<void(bool)>>> cartes_;
    QLabel* erreur_;
    TavikSheetFooter* footer_;
};

// "+12,30 €", "-4,00 €", "0,00 €".
QString montantSigneEditeur(const QString& montant);

}  // namespace tavik::editeur
