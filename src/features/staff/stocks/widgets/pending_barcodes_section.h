#pragma once

// The barcodes entered while a new article is being created: kept here and attached once the
// article exists. Nothing is sent from this list.

#include "features/staff/stocks/models/barcode_draft.h"

#include <QWidget>

class QVBoxLayout;

namespace tavik::stocks {

class PendingBarcodesSection : public QWidget {
    Q_OBJECT
  public:
    explicit PendingBarcodesSection(QWidget* parent = nullptr);

    const QList<BarcodeDraft>& drafts() const { return drafts_; }

  private:
    void add();
    void render();

    QList<BarcodeDraft> drafts_;
    QVBoxLayout* list_;
};

}  // namespace tavik::stocks
