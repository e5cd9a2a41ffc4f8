#pragma once

// A small bold label on a rounded tinted box (7.5 pt capitals, letter-spaced): a supplier's status
// chip, an invoice's status.

#include "shared/components/kit_badge.h"

namespace tavik::achats {

KitBadgeLabel* newFournisseurBadge(const QString& text, const QColor& foreground, const QColor& background,
                                   int radius = 4, QWidget* parent = nullptr);

// A square with a diagonal two-colour gradient holding the first letter of the trimmed name,
// upper-cased (nothing for a blank name).
class FournisseurAvatar : public QWidget {
    Q_OBJECT
  public:
    FournisseurAvatar(const QString& nom, int side, int radius, QWidget* parent = nullptr);
    const QString& letter() const { return letter_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString letter_;
    int radius_;
};

}  // namespace tavik::achats
