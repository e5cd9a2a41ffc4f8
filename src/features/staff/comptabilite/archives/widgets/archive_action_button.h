#pragma once

// The square buttons of an archive's row (32 by 32, corners of 8): outlined for the integrity
// check, filled for the download. While its work runs the button shows a small spinner in place
// of its icon and cannot be pressed.

#include "shared/components/kit_icon.h"

#include <QAbstractButton>

namespace tavik {
class Spinner;
}

namespace tavik::comptabilite {

class ArchiveActionButton : public QAbstractButton {
    Q_OBJECT
  public:
    enum class Style { contour, plein };

    ArchiveActionButton(KitIcon icon, const QString& toolTip, Style style, QWidget* parent = nullptr);

    void setEnCours(bool enCours);
    bool enCours() const { return enCours_; }

    QSize sizeHint() const override { return {32, 32}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitIcon icon_;
    Style style_;
    bool enCours_ = false;
    Spinner* spinner_;
};

}  // namespace tavik::comptabilite
