#pragma once

#include <QWidget>

namespace tavik::admin {

// The back office's loading placeholder: a centred progress circle in a 160 px high box.
class AdminLoadingBlock : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 160;

    explicit AdminLoadingBlock(QWidget* parent = nullptr);
};

}  // namespace tavik::admin
