#pragma once

// Small views the two chat zones share: the centred hint of an empty conversation, a bubble row
// that keeps its bubble within 70 % of the width, and the French time of a message.

#include "shared/components/kit_icon.h"

#include <QDateTime>
#include <QWidget>

namespace tavik {

// A tinted disc with its icon, a title and a muted text, centred.
QWidget* helpCenteredHint(KitIcon icon, const QString& title, const QString& text, QWidget* parent);

// The width of a bubble's longest line when nothing wraps (its labels' texts, its margins): a
// wrapping label alone would guess a narrower one and wrap even a short message.
int helpBubbleNaturalWidth(QWidget* bubble);

// One bubble against the right edge (own side) or the left edge, at most 70 % of the row wide.
class HelpBubbleRow : public QWidget {
    Q_OBJECT
  public:
    HelpBubbleRow(QWidget* bubble, bool alignRight, QWidget* parent = nullptr);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* bubble_;
    int naturalWidth_;
};

// The rounded fill of a bubble: 16 px corners, 4 px on the author's side at the bottom.
class HelpBubbleFrame : public QWidget {
    Q_OBJECT
  public:
    HelpBubbleFrame(const QColor& fill, const QColor& border, bool authorOnRight, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_;
    QColor border_;
    bool authorOnRight_;
};

// "09:05", in local time.
QString helpMessageTime(const QDateTime& moment);

}  // namespace tavik
