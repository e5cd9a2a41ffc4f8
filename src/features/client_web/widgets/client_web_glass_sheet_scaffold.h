#pragma once

// The frame of the customer pages' sheets: a frosted glass card at the bottom of the window (at
// most `maxWidth` wide and `maxHeightFactor` of the window's height tall, 16 from the sides and
// the bottom), with a drag handle, an optional header and a body that scrolls when it is taller
// than the room left. Open it with TavikModalOptions::transparentSheet: it draws its own card.

#include "features/client_web/widgets/client_web_card_sheet.h"
#include "shared/components/kit_icon.h"

#include <QMargins>
#include <QString>

#include <optional>

class QScrollArea;

namespace tavik::client_web {

// The header line: an icon badge, a title, an optional subtitle and an optional control of the
// caller's at the end (the frame adds no close button of its own).
struct ClientWebGlassSheetHeader {
    KitIcon icon = KitIcon::infoCircle;
    QString title{};
    std::optional<QString> subtitle{};
    // Taken by the frame.
    QWidget* trailing = nullptr;
};

class ClientWebGlassSheetScaffold : public ClientWebCardSheet {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 460;
    // Form-like sheets (help, cancellation, Wi-Fi, terms), and list sheets (language, tickets).
    static constexpr QMargins kFormBodyPadding{20, 8, 20, 24};
    static constexpr QMargins kListBodyPadding{16, 4, 16, 16};

    // `bodyRules`: the rules of what the body shows, joined to the frame's own in the sheet's one
    // style sheet.
    ClientWebGlassSheetScaffold(QWidget* body, std::optional<ClientWebGlassSheetHeader> header = std::nullopt,
                                int maxWidth = kMaxWidth, double maxHeightFactor = 0.82,
                                QMargins bodyPadding = kFormBodyPadding, QWidget* parent = nullptr,
                                const QString& bodyRules = {});

    QScrollArea* bodyArea() const { return bodyArea_; }
    // The body given at construction.
    QWidget* body() const { return body_; }

    // Pins `footer` (a sheet's actions) under the scrolling body, the sides and the foot padded as
    // the body is: when the window shrinks (a phone's on-screen keyboard takes the bottom of the
    // screen) the body gives up its height and scrolls, and the actions stay in view above the
    // keyboard. The frame takes `footer`.
    void setFooter(QWidget* footer, QMargins padding);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QScrollArea* bodyArea_;
    QWidget* body_;
};

}  // namespace tavik::client_web
