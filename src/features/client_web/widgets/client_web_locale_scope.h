#pragma once

// The frame of the customer pages: everything under it, and the sheets they open over the window,
// speaks the guest's language (localeProvider), from the first text a page or sheet builds. A
// change of language builds the pages shown again in it, and reaches the open sheets as a
// LanguageChange event.

#include "platform/state/scope.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::client_web {

// Set (true) on a page that takes its texts again itself on a LanguageChange and must not be built
// again (the entry page, whose building starts the table's chain of requests).
inline constexpr char kRetranslatesInPlace[] = "clientWebRetranslatesInPlace";

class ClientWebLocaleScope : public QWidget {
    Q_OBJECT
  public:
    ClientWebLocaleScope(Scope scope, QWidget* navigator, QWidget* parent = nullptr);
    ~ClientWebLocaleScope() override;

    const QString& language() const { return language_; }

  protected:
    bool event(QEvent* event) override;

  private:
    void apply(const QString& language);
    void claimWindow();

    Scope scope_;
    QString language_;
    QWidget* window_ = nullptr;
    std::weak_ptr<ApiClient> client_;  // told the guest's language, forgotten with this frame
};

}  // namespace tavik::client_web
