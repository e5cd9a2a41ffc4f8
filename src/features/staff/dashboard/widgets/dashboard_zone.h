#pragma once

#include "features/staff/dashboard/utils/dashboard_widths.h"

#include <QWidget>

class QVBoxLayout;

namespace tavik::dashboard {

// A part of the dashboard that shows one provider's state: it builds its content again when the
// state or the window's width class changes (it holds no field a user types in).
class DashboardZone : public QWidget {
    Q_OBJECT
  public:
    explicit DashboardZone(DashboardWidths widths, QWidget* parent = nullptr);

    void setWidths(const DashboardWidths& widths);
    const DashboardWidths& widths() const { return widths_; }
    QWidget* content() const { return content_; }

  protected:
    // The content for the current state and widths.
    virtual QWidget* build() = 0;
    // Replaces the content by a new build.
    void rebuild();

  private:
    DashboardWidths widths_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
};

}  // namespace tavik::dashboard
