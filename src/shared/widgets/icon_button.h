#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QToolButton>

#include <optional>

#include "shared/components/kit_icon.h"

namespace tavik {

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
