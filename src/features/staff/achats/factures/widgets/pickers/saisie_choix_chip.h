#pragma once

// A choice chip of the entry form's sheets (a regime, a rate, a month): outlined, or tinted with
// a primary border and a bold label when checked.

#include <QAbstractButton>

namespace tavik::achats {

class SaisieChoixChip : public QAbstractButton {
    Q_OBJECT
  public:
    SaisieChoixChip(const QString& libelle, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavik::achats
