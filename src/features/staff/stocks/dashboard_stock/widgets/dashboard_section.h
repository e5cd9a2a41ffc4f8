#pragma once

// The sections of the stock dashboard: each follows its own provider and keeps one height while
// it loads (a shimmering block), fails (the message and "Réessayer", which fetches that section
// alone again) and shows its figures. The page hands every section the window's width.

#include "platform/state/future_provider.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavik::stocks {

// A card of `height` in the surface colour: an error icon, the message and a full-width
// "Réessayer" with a refresh icon.
class SectionError : public QWidget {
    Q_OBJECT
  public:
    SectionError(int height, const QString& message, std::function<void()> onRetry,
                 QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The loading blocks: key figures 188 high, the lists and the chart 520, the alerts banner 450.
QWidget* kpiSkeleton();
QWidget* medSkeleton();
QWidget* bannerSkeleton();

class DashboardSectionHost : public QWidget {
    Q_OBJECT
  public:
    explicit DashboardSectionHost(const QString& name, QWidget* parent = nullptr);

    int windowWidth() const { return windowWidth_; }
    // Lays the section out again for a new window width.
    void setWindowWidth(int width);
    void setRender(std::function<void()> render) { render_ = std::move(render); }
    void show(QWidget* content);

  private:
    QVBoxLayout* column_;
    int windowWidth_ = 1280;
    std::function<void()> render_;
};

// The message of a section's failure: an AppException's own, else "Une erreur est survenue.".
QString sectionErrorMessage(const std::exception_ptr& error);

// Fills `host` from `provider`: the skeleton on a first load and when the restaurant or period
// changes, the section error on failure, `build` with the value otherwise. After "Réessayer" the
// section keeps what it shows until the answer.
template <class T>
void followDashboardSection(Scope scope, DashboardSectionHost* host, const FutureProvider<T>& provider,
                            int errorHeight, std::function<QWidget*()> skeleton,
                            std::function<QWidget*(const T&, int windowWidth)> build) {
    auto last = std::make_shared<std::optional<AsyncValue<T>>>();
    const auto render = [scope, host, &provider, errorHeight, skeleton, build, last](bool fromChange) {
        if (!*last) {
            return;
        }
        const AsyncValue<T>& value = **last;
        const bool fresh = !value.hasValue() && !value.hasError();
        if (value.isLoading() && (fresh || value.isReloading())) {
            host->show(skeleton());
            return;
        }
        if (value.isLoading()) {
            if (fromChange) {
                return;  // a retry keeps what is shown until its answer
            }
        }
        if (value.hasError()) {
            host->show(new SectionError(errorHeight, sectionErrorMessage(value.error()),
                                        [scope, &provider] { scope.invalidate(provider); }));
            return;
        }
        if (value.hasValue()) {
            host->show(build(value.value(), host->windowWidth()));
        }
    };
    host->setRender([render] { render(false); });
    scope.listen(
        provider, host,
        [last, render](const AsyncValue<T>& value) {
            *last = value;
            render(true);
        },
        FireImmediately);
}

}  // namespace tavik::stocks
