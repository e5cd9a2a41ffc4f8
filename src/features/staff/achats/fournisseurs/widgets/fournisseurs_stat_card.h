#pragma once

// One figure of the supplier directory: a tinted square with its icon, the label over the value.

#include "shared/components/kit_icon.h"

#include <QWidget>

class QLabel;

namespace tavik::achats {

class FournisseursStatCard : public QWidget {
    Q_OBJECT
  public:
    FournisseursStatCard(KitIcon icon, const QString& label, const QString& value, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString value() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* value_;
};

}  // namespace tavik::achats
