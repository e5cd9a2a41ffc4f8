#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QPainter;

namespace tavik::admin {

// A status label in a pill (corners 10, margins 12 × 6, 12 pt semi-bold). With a colour: the
// colour at 12 % behind, at 30 % around, the label in it. Without: the neutral chip look.
class AdminStatusChip : public QWidget {
    Q_OBJECT
  public:
    AdminStatusChip(const QString& label, std::optional<QColor> color, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    const std::optional<QColor>& color() const { return color_; }
    // What the pill paints: background, border and text.
    QColor backgroundColor() const;
    QColor borderColor() const;
    QColor textColor() const;

    // The pill of `label` as a chip shows it, for a row that paints its chips itself: its font in
    // the theme of `context`, its size in that font, and its face painted in `box` (the chip's
    // place in the painter's coordinates) with the given colours.
    static QFont pillFont(const QWidget* context);
    static QSize pillSize(const QString& label, const QFont& font);
    static void paintPill(QPainter& painter, const QRect& box, const QString& label, const QFont& font,
                          const QColor& background, const QColor& border, const QColor& text);

    QSize sizeHint() const override;
    // The ellipsis alone: used only when the owner lets the chip shrink (see paintEvent).
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont chipFont() const;
    // The label's width and the ellipsis's in the chip's font, measured once for that font: a row
    // of chips is asked its sizes many times per layout pass.
    struct Measures {
        QFont font;
        QSize hint;
        int ellipsisWidth = 0;
    };
    const Measures& measures() const;

    QString label_;
    std::optional<QColor> color_;
    mutable std::optional<Measures> measures_;
};

}  // namespace tavik::admin
