#pragma once

// The error notice of the bookkeeping sheets: the kit's error notice with its icon (18) in the
// danger colour, 10 apart from the message, corners of 14.

#include "shared/components/kit_notice.h"

namespace tavik::editeur {

class EditeurBandeauErreur : public KitNotice {
    Q_OBJECT
  public:
    explicit EditeurBandeauErreur(QWidget* parent = nullptr);

    void setMessage(const QString& message) { setText(message); }
    QLabel* message() const { return textLabel(); }
};

}  // namespace tavik::editeur
