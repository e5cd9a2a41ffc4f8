#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QToolButton>

#include <optional>

#include "shared/components/kit_icon.h"

class QPainter;

namespace tavik {

struct AppColors;

// The state a round icon button shows: a disc under the pointer or while pressed, a ring with the
// keyboard focus, the icon faded when disabled.
struct RoundIconLook {
    bool enabled = true;
    bool hovered = false;
    bool down = false;
    bool focused = false;
};

// Paints the face of the kit's round icon button filling `box` (its disc, ring and icon): for a
// row that paints its button itself rather than holding one.
void paintRoundIconFace(QPainter& painter, const QRect& box, KitIcon icon, const std::optional<QColor>& color,
                        int iconSide, const AppColors& colors, const RoundIconLook& look);

// A round icon button of the kit: the icon in the secondary text colour (or a given one), faded
// when disabled, a soft disc under the pointer and a ring when it has the keyboard focus. Its
// tooltip names what it does.
class IconButton : public QToolButton {
    Q_OBJECT
  public:
    IconButton(KitIcon icon, const QString& toolTip, QWidget* parent = nullptr, int size = 36,
               int iconSize = 20);

    void setIconKind(KitIcon icon);
    KitIcon iconKind() const { return icon_; }
    // None: the theme's secondary text colour.
    void setIconColor(std::optional<QColor> color);

    QSize sizeHint() const override { return {side_, side_}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitIcon icon_;
    std::optional<QColor> color_;
    int side_;
    int iconSide_;
};

// The same round icon button on a plain button, for a row or card built by the hundred: a tool
// button asks the style for its margins and icon size as it is made, which under the
// application's style sheet costs a lookup of its rules before it even shows. It looks and
// answers as `IconButton` does.
class RowIconButton : public QAbstractButton {
    Q_OBJECT
  public:
    RowIconButton(KitIcon icon, const QString& toolTip, QWidget* parent = nullptr, int size = 36,
                  int iconSize = 20);

    KitIcon iconKind() const { return icon_; }
    // None: the theme's secondary text colour.
    void setIconColor(std::optional<QColor> color);
    QSize sizeHint() const override { return {side_, side_}; }

  protected:
    // Painted whole by the kit: not polished against the application's sheet.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    KitIcon icon_;
    std::optional<QColor> color_;
    int side_;
    int iconSide_;
};

}  // namespace tavik
