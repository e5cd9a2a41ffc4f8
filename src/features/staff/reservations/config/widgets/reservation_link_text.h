#pragma once

// The public booking link as text a user can select and copy by hand: an address has no spaces, so
// it wraps anywhere, shows at most two lines and scrolls inside them when it runs longer.

#include <QTextEdit>

namespace tavik {
struct AppTextStyle;
}

namespace tavik::reservations {

class ReservationLinkText : public QTextEdit {
    Q_OBJECT
  public:
    ReservationLinkText(const AppTextStyle& style, QWidget* parent = nullptr);

    void setLink(const QString& link);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  private:
    int shownLinesAt(int width) const;
    mutable int measuredWidth_ = -1;
    mutable int measuredLines_ = 1;
};

}  // namespace tavik::reservations
