#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace tavik::admin {

// The footer of the back office's offset-paged lists, aligned right: the range ("1–25 sur 60"),
// "Précédent" (from the second page on) and "Suivant" (while rows remain after this page).
class AdminPaginationFooter : public QWidget {
    Q_OBJECT
  public:
    AdminPaginationFooter(int offset, int limit, qint64 total, std::function<void()> onPrevious,
                          std::function<void()> onNext, QWidget* parent = nullptr);

    QLabel* range() const { return range_; }
    QPushButton* previous() const { return previous_; }
    QPushButton* next() const { return next_; }

  private:
    QLabel* range_;
    QPushButton* previous_;
    QPushButton* next_;
};

}  // namespace tavik::admin
