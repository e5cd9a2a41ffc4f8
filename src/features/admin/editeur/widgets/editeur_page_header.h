#pragma once

// The bar at the top of every bookkeeping page of the publisher: 62 high on the surface colour,
// the title on one line (ellipsis) after a leading blank of 24 on desktop widths and 64 below
// (the shell's menu button sits there), then each action 10 after the previous element, and 16
// after the last one.

#include "features/admin/widgets/admin_page_header.h"

#include <QList>

namespace tavik::editeur {

class EditeurPageHeader : public admin::AdminPageHeader {
    Q_OBJECT
  public:
    EditeurPageHeader(const QString& titre, const QList<QWidget*>& actions = {}, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavik::editeur
