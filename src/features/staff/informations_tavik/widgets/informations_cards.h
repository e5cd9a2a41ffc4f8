#pragma once

// The building blocks of the publisher information page: the scrolling section frame, the cards
// and rows, and the slot that shows a value being read.

#include "platform/state/state.h"
#include "shared/components/kit_icon.h"
#include "theme/app_text_styles.h"

#include <QDateTime>
#include <QFrame>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace tavik::informations_tavik {

// A section: title, subtitle, then its items 16 px apart, at most 900 px wide, scrolling.
QWidget* sectionScroll(const QString& title, const QString& subtitle, const QList<QWidget*>& items);

// A bordered rounded card on the surface colour; `body()` takes its content.
class InfoCard : public QFrame {
    Q_OBJECT
  public:
    explicit InfoCard(QWidget* parent = nullptr);
    QVBoxLayout* body() const { return body_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QVBoxLayout* body_;
};

// A label in a 140 px column, then its value wrapping.
QWidget* keyValueRow(const QString& label, const QString& value, QWidget* parent);
// A bold heading inside a card.
QWidget* cardHeading(const QString& text, QWidget* parent);
// A wrapping paragraph in the style, its lines `lineHeight` times the font size apart.
QLabel* spacedParagraph(const QString& text, const AppTextStyle& style, double lineHeight, QWidget* parent);
// A paragraph in the secondary colour, at a line height of 1.5.
QWidget* cardParagraph(const QString& text, QWidget* parent);
QWidget* emptyCard(KitIcon icon, const QString& text);
QWidget* errorCard(const QString& text);
QWidget* loadingCard();

QWidget* asyncSlotHost(QWidget* first);
void replaceSlotContent(QWidget* host, QWidget* content);

// Shows a loading card, the error card's text on failure, or what `build` makes of the value,
// following the provider while the slot lives.
template <class T>
QWidget* asyncSlot(Scope scope, const ProviderOf<AsyncValue<T>>& provider, const QString& errorText,
                   std::function<QWidget*(const T&)> build) {
    QWidget* host = asyncSlotHost(loadingCard());
    scope.listen(
        provider, host,
        [host, errorText, build](const AsyncValue<T>& value) {
            if (value.hasError()) {
                replaceSlotContent(host, errorCard(errorText));
            } else if (value.hasValue()) {
                replaceSlotContent(host, build(*value.valueOrNull()));
            } else {
                replaceSlotContent(host, loadingCard());
            }
        },
        FireImmediately);
    return host;
}

// " text " → "text"; "—" when nothing is left.
QString orDash(const QString& text);
// The local date, "05/03/2025".
QString formatDateFr(const QDateTime& moment);

}  // namespace tavik::informations_tavik
