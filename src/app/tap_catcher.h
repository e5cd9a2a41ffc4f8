#pragma once

#include <QWidget>

namespace tavik {

// Wraps the pages: a press that no control of the page takes (an empty area, a label) reaches it
// and removes the focus from the focused field, which closes the on-screen keyboard. A press on a
// control never reaches it.
class TapCatcher : public QWidget {
    Q_OBJECT

  public:
    explicit TapCatcher(QWidget* child, QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace tavik
