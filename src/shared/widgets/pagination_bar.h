#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace tavik {

class IconButton;

// The position text of a paged list: "51–100 sur 230 · Page 2/5", the range alone when everything
// fits on one page, "0 sur 120" when the page shows nothing (past the end, or an empty list).
QString libellePaginationDetaille(qint64 pageSize, qint64 shownCount, qint64 offset, qint64 total);
// The range alone: "51–51 sur 51", "0–0 sur 0" for an empty list.
QString libellePaginationPlage(qint64 pageSize, qint64 shownCount, qint64 offset, qint64 total);

// The line under a paged list: which rows show out of how many, and previous and next buttons.
// The list's filter keeps the offset and loads the page; the bar shows the position and reports the
// clicks. With neither a previous nor a next page it hides itself (it takes no room).
class PaginationBar : public QWidget {
    Q_OBJECT
  public:
    explicit PaginationBar(QWidget* parent = nullptr);
    PaginationBar(qint64 offset, qint64 shownCount, qint64 total, qint64 pageSize, QWidget* parent = nullptr);

    void setPosition(qint64 offset, qint64 shownCount, qint64 total, qint64 pageSize);
    bool hasPrevious() const { return offset_ > 0; }
    bool hasNext() const { return offset_ + pageSize_ < total_; }
    QString text() const;
    // The position's wording (libellePaginationDetaille unless set), and whether the bar stays
    // shown with neither a previous nor a next page.
    using TextFormat = QString (*)(qint64 pageSize, qint64 shownCount, qint64 offset, qint64 total);
    void setTextFormat(TextFormat format);
    void setAlwaysShown(bool alwaysShown);

  Q_SIGNALS:
    void previousRequested();
    void nextRequested();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void refresh();

    qint64 offset_ = 0;
    qint64 shownCount_ = 0;
    qint64 total_ = 0;
    qint64 pageSize_ = 50;
    TextFormat format_ = &libellePaginationDetaille;
    bool alwaysShown_ = false;
    QLabel* label_;
    IconButton* previous_;
    IconButton* next_;
};

}  // namespace tavik
