#pragma once

#include <QWidget>

namespace tavik::auth {

// The login page's background picture: a warm, softly lit backdrop painted to cover any size.
class AuthBackdrop : public QWidget {
    Q_OBJECT
  public:
    explicit AuthBackdrop(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavik::auth
