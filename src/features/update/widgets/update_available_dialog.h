#pragma once

#include "core/update/update_info.h"

#include <QWidget>

#include <functional>

namespace tavik::update {

// The optional update, over the whole window: a half-transparent backdrop (a tap on it dismisses)
// and a card with the new version, its notes, "Plus tard" and "Télécharger".
class UpdateAvailableDialog : public QWidget {
    Q_OBJECT

  public:
    UpdateAvailableDialog(const UpdateInfo& info, std::function<void()> dismiss,
                          std::function<void(const QString&)> download, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::function<void()> dismiss_;
    QWidget* card_;
};

}  // namespace tavik::update
