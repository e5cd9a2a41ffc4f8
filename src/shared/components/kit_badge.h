#pragma once

// A small painted badge: an optional mark (an icon or a dot) and a one-line text in one colour on
// a fill, with rounded corners or as a stadium. The statuses of received and sent e-invoices, of
// purchases and of purchase orders draw it, each with its own look: the look says the text style,
// the insets, the corners and the colours, so that a feature names a look rather than painting.

#include "shared/components/kit_icon.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <optional>
#include <variant>

namespace tavik {

struct KitBadgeLook {
    QFont font;
    QColor color;  // the text's and the mark's
    QColor fill;
    std::optional<QColor> border;  // a one-pixel outline drawn inside the edge
    int paddingX = 8;              // left of the mark or text, right of the text
    int paddingY = 3;              // above and below the taller of the text and the mark
    std::optional<double> radius;  // the corners; none: half the height, a stadium
    int markSize = 13;
    int markGap = 4;
    // The mark's top on a whole pixel (rounded down), else centred to the half pixel.
    bool markOnWholePixel = false;
    // The text measured with fractional metrics and rounded up, else with whole-pixel metrics.
    bool fractionalMetrics = false;
    int textSpare = 0;  // pixels added after the text, so that rounding never elides it
    Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// A round dot as a badge's mark ("Nouvelle").
struct KitBadgeDot {};
using KitBadgeMark = std::variant<std::monostate, KitBadgeDot, KitIcon>;

class KitBadge : public QWidget {
    Q_OBJECT
  public:
    KitBadge(const QString& text, KitBadgeMark mark, const KitBadgeLook& look, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    const KitBadgeLook& look() const { return look_; }
    // Shows another text in another look in place (a row refilled with another event).
    void setContent(const QString& text, const KitBadgeLook& look);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int markWidth() const;

    QString text_;
    KitBadgeMark mark_;
    KitBadgeLook look_;
};

// The shape a label badge paints under its text: a fill, an optional one-pixel border drawn
// inside the edge, rounded corners or a stadium.
struct KitBadgeLabelLook {
    QColor fill;
    std::optional<QColor> border;
    std::optional<double> radius;  // none: half the height, a stadium
};

// A label on a painted shape: its text style, alignment and insets are the label's own (the
// caller's text style, a page sheet), the shape under it is the look's. A supplier's state, a
// till's state, a restaurant open or closed, a stock-take's status.
class KitBadgeLabel : public QLabel {
    Q_OBJECT
  public:
    KitBadgeLabel(const QString& text, const KitBadgeLabelLook& look, QWidget* parent = nullptr);

    const KitBadgeLabelLook& look() const { return look_; }
    void setLook(const KitBadgeLabelLook& look);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitBadgeLabelLook look_;
};

// The same shape painted behind what a layout holds, for a badge of several parts or of a label
// that wraps or elides: a key figure's tag, a file attached to a message. The owner gives it its
// layout and insets.
class KitBadgeFrame : public QWidget {
    Q_OBJECT
  public:
    explicit KitBadgeFrame(const KitBadgeLabelLook& look, QWidget* parent = nullptr);

    const KitBadgeLabelLook& look() const { return look_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitBadgeLabelLook look_;
};

}  // namespace tavik
