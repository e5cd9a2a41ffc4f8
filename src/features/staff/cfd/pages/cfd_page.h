#pragma once

#include "features/staff/cfd/models/cfd_snapshot.h"
#include "platform/state/scope.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

namespace tavik::cfd {

class CfdTopBar;
struct CfdMirrorState;

// The customer-facing display ("/cfd"): full screen, the screen of the snapshot the mirror shows
// and a discreet bar whose settings button opens the choice of till. A change of screen kind
// cross-fades in 260 ms; a new snapshot of the same kind replaces the content at once.
class CfdPage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kCrossFadeMs = 260;

    explicit CfdPage(Scope scope, QWidget* parent = nullptr);

    CfdScreen shownScreen() const { return kind_; }
    QWidget* shownView() const { return view_; }
    // A cross-fade is running, and how many have started (tests and diagnostics).
    bool isCrossFading() const;
    int crossFadeCount() const { return crossFades_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showMirror(const CfdMirrorState& state);
    QWidget* buildView(CfdScreen kind);
    void fill(QWidget* view, CfdScreen kind, const CfdSnapshotPtr& snapshot);
    void crossFadeTo(QWidget* incoming);
    void openSourceSheet();
    std::optional<QString> restaurantName() const;

    Scope scope_;
    CfdTopBar* topBar_;
    QWidget* body_;
    QWidget* view_ = nullptr;
    CfdScreen kind_ = CfdScreen::idle;
    QPointer<QWidget> outgoing_;
    QPointer<QVariantAnimation> fade_;
    int crossFades_ = 0;
};

}  // namespace tavik::cfd
