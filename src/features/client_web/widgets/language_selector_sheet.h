#pragma once

// "Choisir la langue": the nine languages of the customer pages, each with its flag and its own
// name, the one in use marked. Choosing one applies and stores it (localeProvider), then closes.

#include "features/client_web/widgets/client_web_glass_sheet_scaffold.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace tavik::client_web {

struct LanguageOption {
    const char* code;
    const char* flag;
    const char* label;
};

// In the chooser's order: fr, en, es, de, it, pt, nl, zh, ja.
const QList<LanguageOption>& languageOptions();

class LanguageSelectorSheet : public ClientWebGlassSheetScaffold {
    Q_OBJECT
  public:
    explicit LanguageSelectorSheet(Scope scope, QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void onSelect(const QString& code);
    void markCurrent(const QString& code);
    void retranslate();

    Scope scope_;
    QList<QWidget*> tiles_;
};

QCoro::Task<> showLanguageSelectorSheet(QWidget* context, Scope scope);

}  // namespace tavik::client_web
