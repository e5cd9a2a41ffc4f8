#pragma once

// The legal documents step: one tick box per document waiting for this person, a reader for each
// document, the legal notice, and the way to refuse the terms.

#include "features/onboarding/models/onboarding_status.h"
#include "features/onboarding/utils/onboarding_rules.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>

#include <functional>

class QCheckBox;

namespace tavik::onboarding {

// Opens the document in the application's reader and completes when it is closed.
QCoro::Task<> showLegalDocViewer(QWidget* context, LegalDocEntry entry);

class LegalCheckRow : public QWidget {
    Q_OBJECT
  public:
    LegalCheckRow(const LegalDocEntry& entry, const QString& version, bool checked,
                  std::function<void(bool)> onChanged, std::function<void()> onRead,
                  QWidget* parent = nullptr);
    QCheckBox* box() const { return box_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QCheckBox* box_;
};

// "Je refuse ces conditions", which opens the refusal card.
class LegalRefusalLink : public QWidget {
    Q_OBJECT
  public:
    LegalRefusalLink(Scope scope, std::optional<QString> cgvVersion, QWidget* parent = nullptr);
};

// The refusal card: how to refuse in writing, sign out, or write to the publisher.
class LegalRefusalCard : public QWidget {
    Q_OBJECT
  public:
    LegalRefusalCard(Scope scope, std::optional<QString> cgvVersion, QWidget* parent = nullptr);

  private:
    void seDeconnecter();
    void ecrireATavik();

    Scope scope_;
    std::optional<QString> version_;
};

class LegalStep : public QWidget {
    Q_OBJECT
  public:
    using Toggle = std::function<void(const LegalDocumentType&, bool)>;
    using Read = std::function<void(const LegalDocEntry&)>;
    LegalStep(Scope scope, const OnboardingStatus& status, bool reacceptation, const QSet<QString>& ticked,
              Toggle onToggle, Read onRead, QWidget* parent = nullptr);
};

}  // namespace tavik::onboarding
