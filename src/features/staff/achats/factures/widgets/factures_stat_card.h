#pragma once

// One figure above a purchase list: a tinted square with its icon, the caption, the amount (after
// "≥ " when it is a lower bound) with the count beside it, and the period when both ends are given.
// Tappable only with a tap action. Painted: its texts are listed in "shownTexts".

#include "shared/components/kit_icon.h"

#include <QColor>
#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavik::achats {

struct FacturesStatCardConfig {
    KitIcon icon = KitIcon::receipt;
    QString label;
    QString montant;
    qint64 compte = 0;
    QColor teinte;
    QColor couleurIcone;
    std::optional<QDate> debut;
    std::optional<QDate> fin;
    std::function<void()> onTap;
    QString unite = QStringLiteral("facture(s)");
    bool montantMinimum = false;
    bool compteMinimum = false;
};

class FacturesStatCard : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 400;

    explicit FacturesStatCard(FacturesStatCardConfig config, QWidget* parent = nullptr);

    // New figures in the same card: the list above which it stands keeps its place.
    void setConfig(FacturesStatCardConfig config);

    QString montantText() const;
    QString compteText() const;
    // Empty without a period.
    QString periodeText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool compact() const;
    void applyConfig();

    FacturesStatCardConfig config_;
};

// The figures above a list, in `host`'s flow layout: the cards already there take the new figures in
// place (a new answer never replaces the widget a finger may be on); the missing ones are added,
// each named by its entry of `names`.
void showFacturesStatCards(QWidget* host, const QList<FacturesStatCardConfig>& configs,
                           const QStringList& names);

}  // namespace tavik::achats
