#pragma once

// "/onboarding": the first-run flow, one step at a time, computed from the server's status: the
// owner's first run (legal documents, then the establishment's set-up), another employee's first
// run (welcome, legal documents) or a re-acceptance of new document versions. It ends on
// "/staff/dashboard".

#include "features/onboarding/models/onboarding_status.h"
#include "features/onboarding/utils/onboarding_rules.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QSet>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tavik::onboarding {

// A row of equal segments, those up to the current one in the primary colour.
class OnboardingStepIndicator : public QWidget {
    Q_OBJECT
  public:
    OnboardingStepIndicator(int current, int count, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {200, 6}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int current_;
    int count_;
};

class OnboardingFlowPage : public QWidget {
    Q_OBJECT
  public:
    explicit OnboardingFlowPage(Scope scope, QWidget* parent = nullptr);

    int position() const { return shownPosition_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showStatus(const AsyncValue<OnboardingStatus>& value);
    void buildFlow(bool bodyToo);
    QWidget* buildStepBody(OnboardingStepKind kind);
    QWidget* buildNav(OnboardingStepKind kind);
    QWidget* buildMobileHeader(OnboardingStepKind kind);
    QWidget* buildDesktopHero();
    void go(int target);
    void continuerEtablissement(int next);
    void acceptLegal(QList<LegalDocumentType> types, int next);
    void finish();
    void setBusy(bool busy);

    Scope scope_;
    int index_ = 0;
    int shownPosition_ = -1;
    QSet<QString> ticked_;
    bool busy_ = false;
    std::optional<OnboardingStatus> status_;
    QList<OnboardingStepKind> steps_;
    bool desktop_ = false;

    KitPageStates* stack_;
    QWidget* flow_;
    QHBoxLayout* flowRow_;
    QWidget* hero_ = nullptr;
    QVBoxLayout* column_;
    QWidget* header_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* nav_ = nullptr;
};

}  // namespace tavik::onboarding
