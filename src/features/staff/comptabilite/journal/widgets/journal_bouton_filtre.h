#pragma once

// A control of the journal's filter bar: a framed button showing its title, a short divider, the
// current value in the accent colour (one line, cut with an ellipsis) and a drop-down arrow.

#include <QAbstractButton>
#include <QString>

namespace tavik {
class ElidedLabel;
}

namespace tavik::comptabilite {

class JournalBoutonFiltre : public QAbstractButton {
    Q_OBJECT
  public:
    JournalBoutonFiltre(const QString& titre, const QString& valeur, QWidget* parent = nullptr);

    void setValeur(const QString& valeur);
    QString valeur() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ElidedLabel* valeur_;
};

}  // namespace tavik::comptabilite
