#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tavik {

// The loading look of a view built from sample rows: every text of the content is drawn as a
// shimmering placeholder bar over the content's own frames and dividers, until the real rows
// arrive. The content gets no clicks.
class SkeletonView : public QWidget {
    Q_OBJECT
  public:
    explicit SkeletonView(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Veil;

    QWidget* content_;
    Veil* veil_;
};

}  // namespace tavik
