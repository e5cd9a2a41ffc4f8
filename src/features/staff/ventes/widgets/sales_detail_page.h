#pragma once

// What the detail pages of the sales records share: a column over the page's background, a body
// under the header that one view replaces at a time, the centred spinner of the first read, and the
// scrolling column of cards.

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace tavik::ventes {

class SalesDetailPage : public QWidget {
    Q_OBJECT
  protected:
    explicit SalesDetailPage(QWidget* parent);

    QVBoxLayout* column() const { return column_; }
    // Replaces the body; `isResult` for the content or an error.
    void setBody(QWidget* body, bool isResult = true);
    // The spinner of the first read; false when a result is shown already (a read again after an
    // error keeps it on screen until the answer).
    bool showFirstLoading(int diameter);
    bool hasShownResult() const { return resultShown_; }

    void paintEvent(QPaintEvent* event) override;

  private:
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
    bool resultShown_ = false;
};

// A scrolling area that holds `body` as wide as itself, without a frame or a background.
QScrollArea* salesScrollArea(QWidget* body, const QString& objectName);

}  // namespace tavik::ventes
