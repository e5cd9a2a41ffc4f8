#pragma once

#include "core/update/update_info.h"

#include <QWidget>

#include <functional>

namespace tavik::update {

// The required update: an opaque screen over the whole window that cannot be left, with the
// notes and "Télécharger la mise à jour". It stays until the application is replaced.
class UpdateBlockingScreen : public QWidget {
    Q_OBJECT

  public:
    UpdateBlockingScreen(const UpdateInfo& info, std::function<void(const QString&)> download,
                         QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tavik::update
