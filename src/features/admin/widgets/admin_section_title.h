#pragma once

#include "shared/components/wrap_label.h"

namespace tavik::admin {

// A section heading of the back office: 16 pt, bold, on as many lines as it needs.
class AdminSectionTitle : public WrapLabel {
    Q_OBJECT
  public:
    explicit AdminSectionTitle(const QString& text, QWidget* parent = nullptr);
};

}  // namespace tavik::admin
