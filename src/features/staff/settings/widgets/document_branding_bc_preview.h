#pragma once

// A purchase order as the establishment's suppliers will receive it, with the logo switch and the
// footer being edited: the server lays a sample out as a PDF and its first page is shown as an
// image. Requests follow the typing 600 ms after the last change, and only the latest answer
// shows. A device that cannot rasterise PDF pages, or a server without the preview (404, 405),
// switches it off for the life of the view.

#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace tavik {
class Spinner;
class Timer;
}  // namespace tavik

namespace tavik::settings {

class DocumentBrandingBcPreview : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPauseMs = 600;

    explicit DocumentBrandingBcPreview(Scope scope, QWidget* parent = nullptr);
    ~DocumentBrandingBcPreview() override;

    // The values being edited (the footer already trimmed). The first call loads once the view is
    // shown; a later call with other values loads after the pause.
    void setValues(const QString& restoId, bool logoShown, const QString& footerText);

    bool isUnavailable() const { return unavailable_; }
    bool isFailed() const { return failed_; }
    bool isLoading() const { return loading_; }
    const QImage& image() const { return image_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QCoro::Task<> load();
    QCoro::Task<bool> rasterSupported();
    void refresh();
    void fitFrame();

    Scope scope_;
    QString restoId_;
    bool logoShown_ = false;
    QString footerText_;
    bool started_ = false;
    std::unique_ptr<Timer> pause_;
    int loadCounter_ = 0;
    QImage image_;
    bool loading_ = false;
    bool unavailable_ = false;
    bool failed_ = false;
    bool askingRaster_ = false;
    std::optional<bool> rasterUsable_;

    Spinner* headerSpinner_;
    QHBoxLayout* header_;
    QWidget* frame_;
    QStackedWidget* content_;
    QWidget* unavailableView_;
    QWidget* failedView_;
    QWidget* waitingView_;
    QWidget* imageView_;
};

}  // namespace tavik::settings
