#pragma once

// One figure of a dashboard (the reservations', the click and collect's, the loyalty's): its label
// in capitals with an icon, and the value below in the accent colour.

#include "shared/components/kit_icon.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;

namespace tavik {

class KitKpiCard : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 165;

    KitKpiCard(const QString& label, const QString& value, KitIcon icon,
               std::optional<QColor> accent = std::nullopt, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* value_;
};

}  // namespace tavik
