#include "shared/components/kit_icon.h"

#include "shared/utils/painted_copy.h"
#include "shared/utils/svg_drawing.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmapCache>

#include <memory>
#include <unordered_map>

namespace tavik {

namespace {

// The status and editing icons are drawn a little bolder than the rest.
constexpr qreal kBold = 2.0;
constexpr qreal kRegular = 1.8;

// The SVG elements of an icon on the 24-unit grid, stroked in the icon's colour (dots are filled
// with it), and the width of its strokes.
struct Glyph {
    const char* elements;
    qreal strokeWidth;
};

Glyph glyphOf(KitIcon icon) {
    switch (icon) {
        case KitIcon::checkCircle:
            return {R"(<circle cx="12" cy="12" r="9"/><path d="M8 12.5L11 15.5L16.5 9.5"/>)", kBold};
        case KitIcon::errorCircle:
            return {
                R"(<circle cx="12" cy="12" r="9"/><path d="M12 7.5V12.5"/><circle cx="12" cy="16.3" r="1.25" stroke="none" fill="currentColor"/>)",
                kBold};
        case KitIcon::warningTriangle:
            return {
                R"(<path d="M10.3 4.3C11.05 3 12.95 3 13.7 4.3L21.2 17.3C21.95 18.6 21 20.2 19.5 20.2H4.5C3 20.2 2.05 18.6 2.8 17.3z"/>)"
                R"(<path d="M12 9.5V13.5"/><circle cx="12" cy="16.8" r="1.25" stroke="none" fill="currentColor"/>)",
                kBold};
        case KitIcon::infoCircle:
            return {
                R"(<circle cx="12" cy="12" r="9"/><path d="M12 11.5V16.5"/><circle cx="12" cy="8" r="1.25" stroke="none" fill="currentColor"/>)",
                kBold};
        case KitIcon::helpCircle:
            return {
                R"(<circle cx="12" cy="12" r="9"/><path d="M9.6 9.4a2.5 2.5 0 1 1 3.4 2.3c-.7.3-1 .8-1 1.5v.6"/>)"
                R"(<circle cx="12" cy="16.6" r="1.2" stroke="none" fill="currentColor"/>)",
                kBold};
        case KitIcon::notificationBell:
            return {
                R"(<path d="M6 16.5V11A6 6 0 0 1 18 11V16.5L19.5 18H4.5z"/><path d="M10 20.5Q12 22 14 20.5"/><path d="M12 3V5"/>)",
                kBold};
        case KitIcon::close:
            return {R"(<path d="M6 6L18 18"/><path d="M18 6L6 18"/>)", kBold};
        case KitIcon::check:
            return {R"(<path d="M5 12.5l4.5 4.5L19 7.5"/>)", kRegular};
        case KitIcon::backspace:
            return {
                R"(<path d="M8.5 5H19Q21 5 21 7V17Q21 19 19 19H8.5L2.8 12z"/><path d="M11 9.5L16 14.5"/><path d="M16 9.5L11 14.5"/>)",
                kBold};
        case KitIcon::editNote:
            return {
                R"(<path d="M13 20H5.5V3.5H14.5L18.5 7.5V10"/><path d="M8.5 9H13"/><path d="M8.5 12.5H15"/>)"
                R"(<path d="M15 20.5V18.5L19.8 13.7L21.8 15.7L17 20.5z"/>)",
                kBold};
        case KitIcon::photoLibrary:
            return {
                R"(<rect x="7.5" y="3" width="13.5" height="13.5" rx="2"/><path d="M3.5 7.5V19V20.5H16.5"/>)"
                R"(<path d="M8.5 14.5L12 10.5L14.5 13L16 11.5L20 15.5"/><circle cx="16.5" cy="7" r="1.25" stroke="none" fill="currentColor"/>)",
                kBold};
        case KitIcon::camera:
            return {R"(<path d="M3 9V18.5H21V9H17L15.5 6H8.5L7 9z"/><circle cx="12" cy="13.3" r="3.3"/>)",
                    kBold};
        case KitIcon::plus:
            return {R"(<path d="M12 5v14M5 12h14"/>)", kRegular};
        case KitIcon::plusCircle:
            return {R"(<circle cx="12" cy="12" r="9.5"/><path d="M12 8v8M8 12h8"/>)", kRegular};
        case KitIcon::trash:
            return {R"(<path d="M4 6.5h16M9.5 6.5V4h5v2.5M6 6.5l1 13.5h10l1-13.5M10 10.5v6M14 10.5v6"/>)",
                    kRegular};
        case KitIcon::save:
            return {R"(<path d="M4 4h12.5L20 7.5V20H4z"/><path d="M8 4v5h7V4M7.5 20v-6h9v6"/>)", kRegular};
        case KitIcon::chevronLeft:
            return {R"(<path d="M14.5 6l-6 6 6 6"/>)", kRegular};
        case KitIcon::chevronRight:
            return {R"(<path d="M9.5 6l6 6-6 6"/>)", kRegular};
        case KitIcon::chevronDown:
            return {R"(<path d="M6 9.5l6 6 6-6"/>)", kRegular};
        case KitIcon::arrowUp:
            return {R"(<path d="M12 19.5V5M6 11l6-6 6 6"/>)", kRegular};
        case KitIcon::arrowDown:
            return {R"(<path d="M12 4.5V19M6 13l6 6 6-6"/>)", kRegular};
        case KitIcon::arrowUpRight:
            return {R"(<path d="M7 17L17 7M8 7h9v9"/>)", kRegular};
        case KitIcon::arrowsLeftRight:
            return {R"(<path d="M4 8h16M16 4l4 4-4 4M20 16H4M8 12l-4 4 4 4"/>)", kRegular};
        case KitIcon::subdirectoryArrow:
            return {R"(<path d="M6 4.5v7a2.5 2.5 0 0 0 2.5 2.5h10M14.5 10l4 4-4 4"/>)", kRegular};
        case KitIcon::search:
            return {R"(<circle cx="10.5" cy="10.5" r="6"/><path d="M15 15l5 5"/>)", kRegular};
        case KitIcon::eye:
            return {
                R"(<path d="M2 12s3.6-7 10-7 10 7 10 7-3.6 7-10 7S2 12 2 12z"/><circle cx="12" cy="12" r="3"/>)",
                kRegular};
        case KitIcon::eyeOff:
            return {
                R"(<path d="M10.6 5.1A10.6 10.6 0 0 1 12 5c6.4 0 10 7 10 7a17 17 0 0 1-2.6 3.5M6.6 6.6C3.8 8.4 2 12 2 12s3.6 7 10 7c1.9 0 3.6-.6 5-1.5"/><path d="M9.9 9.9a3 3 0 0 0 4.2 4.2"/><path d="M3 3l18 18"/>)",
                kRegular};
        case KitIcon::link:
            return {
                R"(<path d="M10 14a4.5 4.5 0 0 0 6.4 0l3-3a4.5 4.5 0 0 0-6.4-6.4l-1 1"/><path d="M14 10a4.5 4.5 0 0 0-6.4 0l-3 3a4.5 4.5 0 0 0 6.4 6.4l1-1"/>)",
                kRegular};
        case KitIcon::folder:
            return {
                R"(<path d="M3.5 7.5a2 2 0 0 1 2-2h4l2 2.5h7a2 2 0 0 1 2 2v7.5a2 2 0 0 1-2 2h-13a2 2 0 0 1-2-2z"/>)",
                kRegular};
        case KitIcon::document:
            return {
                R"(<path d="M7 3.5h6.5l4.5 4.5v11a1.5 1.5 0 0 1-1.5 1.5h-9.5a1.5 1.5 0 0 1-1.5-1.5v-14a1.5 1.5 0 0 1 1.5-1.5z"/>)"
                R"(<path d="M13.5 3.5v4.5h4.5M8.5 13h7M8.5 16.5h5"/>)",
                kRegular};
        case KitIcon::upload:
            return {R"(<path d="M12 15.5V4.5M7.5 9l4.5-4.5L16.5 9M5 19.5h14"/>)", kRegular};
        case KitIcon::download:
            return {R"(<path d="M12 4v11M7.5 10.5l4.5 4.5 4.5-4.5M5 19.5h14"/>)", kRegular};
        case KitIcon::inbox:
            return {
                R"(<path d="M4 13.5l2.2-7.3a1.5 1.5 0 0 1 1.4-1.2h8.8a1.5 1.5 0 0 1 1.4 1.2l2.2 7.3v4.5a1.5 1.5 0 0 1-1.5 1.5h-13a1.5 1.5 0 0 1-1.5-1.5z"/>)"
                R"(<path d="M4 13.5h4.5l1 2h5l1-2h4.5"/>)",
                kRegular};
        case KitIcon::receipt:
            return {R"(<path d="M6 2.5h12v19l-3-2-3 2-3-2-3 2z"/><path d="M9 7.5h6M9 11.5h6M9 15.5h3"/>)",
                    kRegular};
        case KitIcon::listCheck:
            return {R"(<path d="M3 6.5l1.8 1.8L8 5M3 13.5l1.8 1.8L8 12M11 7h10M11 14h10M11 19.5h10"/>)",
                    kRegular};
        case KitIcon::menuBook:
            return {
                R"(<path d="M12 6.5C10 5 7 4.5 3 4.5v14c4 0 7 .5 9 2 2-1.5 5-2 9-2v-14c-4 0-7 .5-9 2zM12 6.5v14"/>)",
                kRegular};
        case KitIcon::emptyCircle:
            return {R"(<circle cx="12" cy="12" r="8.5"/>)", kRegular};
        case KitIcon::speechBubble:
            return {
                R"(<path d="M5.5 5h13a2 2 0 0 1 2 2v7.5a2 2 0 0 1-2 2h-8l-4.5 3.5v-3.5h-0.5a2 2 0 0 1-2-2v-7.5a2 2 0 0 1 2-2z"/>)",
                kRegular};
        case KitIcon::person:
            return {R"(<circle cx="12" cy="8" r="4"/><path d="M4 21c0-4 3.6-6.5 8-6.5s8 2.5 8 6.5"/>)",
                    kRegular};
        case KitIcon::waveHand:
            return {
                R"(<path d="M8 13V5.5a1.5 1.5 0 0 1 3 0V11M11 10.5V4a1.5 1.5 0 0 1 3 0v6.5M14 10V5.5a1.5 1.5 0 0 1 3 0V13"/><path d="M17 9.5a1.5 1.5 0 0 1 3 0V14a7 7 0 0 1-7 7h-1a7 7 0 0 1-5.6-2.8L3.6 14.6a1.6 1.6 0 0 1 2.5-2L8 14.5"/><path d="M3 6.5A5 5 0 0 1 5 3M20 3.5a4 4 0 0 1 1.5 2.5"/>)",
                kRegular};
        case KitIcon::mail:
            return {
                R"(<rect x="3" y="5" width="18" height="14" rx="2"/><path d="M3.5 6.5l8.5 6.5 8.5-6.5"/>)",
                kRegular};
        case KitIcon::lockOutline:
            return {
                R"(<rect x="5" y="10.5" width="14" height="10" rx="2"/><path d="M8 10.5v-3a4 4 0 0 1 8 0v3"/>)"
                R"(<path d="M12 14.5v2"/>)",
                kRegular};
        case KitIcon::padlock:
            return {
                R"(<rect x="5" y="10.5" width="14" height="10" rx="2"/><path d="M8 10.5V7.5a4 4 0 0 1 8 0v3"/>)",
                kRegular};
        case KitIcon::lockReset:
            return {
                R"(<rect x="6" y="11" width="12" height="9" rx="2"/><path d="M8.5 11V8a3.5 3.5 0 0 1 6.6-1.6"/><path d="M12 14.5v2"/>)",
                kRegular};
        case KitIcon::gear:
            return {
                R"(<circle cx="12" cy="12" r="3"/><path d="M12 2.5v3M12 18.5v3M2.5 12h3M18.5 12h3M5.3 5.3l2.1 2.1M16.6 16.6l2.1 2.1M5.3 18.7l2.1-2.1M16.6 7.4l2.1-2.1"/>)",
                kRegular};
        case KitIcon::sliders:
            return {
                R"(<path d="M4 6h10M18 6h2M4 12h4M12 12h8M4 18h12M20 18h0"/><circle cx="16" cy="6" r="2"/><circle cx="10" cy="12" r="2"/><circle cx="18" cy="18" r="2"/>)",
                kRegular};
        case KitIcon::storefront:
            return {
                R"(<path d="M4 10v10h16V10"/><path d="M3 10l2-6h14l2 6c0 1.7-1.3 3-3 3s-3-1.3-3-3c0 1.7-1.3 3-3 3s-3-1.3-3-3c0 1.7-1.3 3-3 3s-3-1.3-3-3z"/><path d="M10 20v-5h4v5"/>)",
                kRegular};
        case KitIcon::tablet:
            return {R"(<rect x="4" y="2.5" width="16" height="19" rx="2.5"/><path d="M10.5 18.5h3"/>)",
                    kRegular};
        case KitIcon::till:
            return {
                R"(<rect x="3" y="12" width="18" height="8.5" rx="1.5"/><path d="M6 12V4h9v8M8.5 7h4M7 16h2M11 16h2M15 16h2"/>)",
                kRegular};
        case KitIcon::printer:
            return {
                R"(<path d="M6.5 9V3h11v6"/><rect x="3" y="9" width="18" height="8" rx="2"/><path d="M6.5 14h11v7h-11z"/>)",
                kRegular};
        case KitIcon::qrCode:
            return {
                R"(<rect x="3" y="3" width="7" height="7" rx="1"/><rect x="14" y="3" width="7" height="7" rx="1"/><rect x="3" y="14" width="7" height="7" rx="1"/><path d="M14 14h3v3h-3zM20 14v.01M14 20.5h.01M17.5 20.5H21v-3"/>)",
                kRegular};
        case KitIcon::table:
            return {R"(<path d="M3 8h18M5 8v12M19 8v12M5 13h14"/>)", kRegular};
        case KitIcon::serviceBell:
            return {
                R"(<path d="M4 17.5h16M5.5 17.5a6.5 6.5 0 0 1 13 0"/><path d="M12 8.5V6.5M10 6.5h4M3 20.5h18"/>)",
                kRegular};
        case KitIcon::clock:
            return {R"(<circle cx="12" cy="12" r="9.5"/><path d="M12 7v5l3.5 2"/>)", kRegular};
        case KitIcon::cutlery:
            return {R"(<path d="M7 3.5v6a2 2 0 0 0 4 0v-6M9 3.5v17M16.5 20.5v-17c-2 1-3 3.5-3 6.5v4h3"/>)",
                    kRegular};
        case KitIcon::glass:
            return {
                R"(<path d="M6 3h12l-1.6 16.2a2 2 0 0 1-2 1.8H9.6a2 2 0 0 1-2-1.8z"/><path d="M6.6 9h10.8"/>)",
                kRegular};
        case KitIcon::fastfood:
            return {
                R"(<path d="M4 11a8 5 0 0 1 16 0z"/><path d="M3.5 14.5h17M4.5 18h15a0 0 0 0 1 0 0 2.5 2.5 0 0 1-2.5 2.5H7A2.5 2.5 0 0 1 4.5 18z"/>)",
                kRegular};
        case KitIcon::box:
            return {
                R"(<path d="M3.5 7.5L12 3l8.5 4.5v9L12 21l-8.5-4.5z"/><path d="M3.5 7.5L12 12l8.5-4.5M12 12v9"/>)",
                kRegular};
        case KitIcon::shelves:
            return {
                R"(<path d="M4 3v18M20 3v18M4 9h16M4 15h16M4 21h16"/><rect x="7" y="5" width="3" height="4"/><rect x="13" y="11" width="4" height="4"/>)",
                kRegular};
        case KitIcon::ruler:
            return {
                R"(<rect x="2.5" y="7.5" width="19" height="9" rx="1.5"/><path d="M6.5 7.5v3M10 7.5v4.5M13.5 7.5v3M17 7.5v4.5"/>)",
                kRegular};
        case KitIcon::creditCard:
            return {R"(<rect x="2.5" y="5" width="19" height="14" rx="2.5"/><path d="M2.5 10h19M6.5 15h4"/>)",
                    kRegular};
        case KitIcon::banknotes:
            return {
                R"(<rect x="2.5" y="6" width="19" height="12" rx="2"/><circle cx="12" cy="12" r="2.8"/><path d="M6 9.5v5M18 9.5v5"/>)",
                kRegular};
        case KitIcon::ticket:
            return {
                R"(<path d="M3 7.5h18v3a1.5 1.5 0 0 0 0 3v3H3v-3a1.5 1.5 0 0 0 0-3z"/><path d="M14.5 7.5v9" stroke-dasharray="2 2"/>)",
                kRegular};
        case KitIcon::discount:
            return {
                R"(<path d="M3.5 12.5v-7a2 2 0 0 1 2-2h7l8 8a2 2 0 0 1 0 2.8l-6.2 6.2a2 2 0 0 1-2.8 0z"/>)"
                R"(<circle cx="8" cy="8" r="1.3"/>)",
                kRegular};
        case KitIcon::split:
            return {R"(<path d="M12 21v-8L6 7M12 13l6-6M6 11V7h4M18 11V7h-4"/>)", kRegular};
        case KitIcon::bolt:
            return {R"(<path d="M13 2L4.5 13.5H12L11 22l8.5-11.5H12z"/>)", kRegular};
        case KitIcon::trendingDown:
            return {R"(<path d="M3 7l6.5 6.5 4-4L21 17"/><path d="M15 17h6v-6"/>)", kRegular};
        case KitIcon::brokenImage:
            return {
                R"(<path d="M4 13V5.5A1.5 1.5 0 0 1 5.5 4h13A1.5 1.5 0 0 1 20 5.5V11l-3-2-3 3-3-2-3 3z"/>)"
                R"(<path d="M4 17v1.5A1.5 1.5 0 0 0 5.5 20h13a1.5 1.5 0 0 0 1.5-1.5V15l-3-2-3 3-3-2-3 3z"/>)",
                kRegular};
        case KitIcon::percent:
            return {
                R"(<path d="M18.5 5.5L5.5 18.5"/><circle cx="7.5" cy="7.5" r="2.3"/><circle cx="16.5" cy="16.5" r="2.3"/>)",
                kRegular};
        case KitIcon::accountBalance:
            return {
                R"(<path d="M3.5 9L12 4.5 20.5 9z"/><path d="M6 11.5v6M10 11.5v6M14 11.5v6M18 11.5v6M3.5 20h17"/>)",
                kRegular};
        case KitIcon::arrowBack:
            return {R"(<path d="M20 12H4.5M10.5 6L4.5 12l6 6"/>)", kRegular};
        case KitIcon::menuLines:
            return {R"(<path d="M4 6.5h16M4 12h16M4 17.5h16"/>)", kRegular};
        case KitIcon::unfoldMore:
            return {R"(<path d="M7.5 9.5L12 5l4.5 4.5M7.5 14.5L12 19l4.5-4.5"/>)", kRegular};
        case KitIcon::moreVertical:
            return {
                R"(<circle cx="12" cy="5.5" r="1.3"/><circle cx="12" cy="12" r="1.3"/><circle cx="12" cy="18.5" r="1.3"/>)",
                kBold};
        case KitIcon::refresh:
            return {R"(<path d="M19.5 12a7.5 7.5 0 1 1-2.2-5.3"/><path d="M19.5 4.5v4.5H15"/>)", kRegular};
        case KitIcon::minus:
            return {R"(<path d="M5 12h14"/>)", kRegular};
        case KitIcon::send:
            return {R"(<path d="M4 12L20 4.5L15.5 20L11.5 13z"/><path d="M11.5 13L20 4.5"/>)", kRegular};
        case KitIcon::locationSearch:
            return {
                R"(<path d="M12 21s-6.5-6-6.5-11a6.5 6.5 0 0 1 13 0c0 5-6.5 11-6.5 11z"/><circle cx="12" cy="10" r="2.5"/>)",
                kRegular};
        case KitIcon::coffee:
            return {
                R"(<path d="M5 9h11v5.5a4.5 4.5 0 0 1-4.5 4.5h-2A4.5 4.5 0 0 1 5 14.5z"/><path d="M16 10.5h1.5a2.5 2.5 0 0 1 0 5H16M8 3.5v2.5M11.5 3.5v2.5"/>)",
                kRegular};
        case KitIcon::desktop:
            return {R"(<path d="M3.5 5h17v11h-17z"/><path d="M9 20h6M12 16v4"/>)", kRegular};
        case KitIcon::shoppingCart:
            return {
                R"(<path d="M3 4h2.5l2.2 11h10.8L21 7.5H6.6"/><circle cx="9.5" cy="19" r="1.3"/><circle cx="17" cy="19" r="1.3"/>)",
                kRegular};
        case KitIcon::searchOff:
            return {R"(<circle cx="10.5" cy="10.5" r="6"/><path d="M15 15l5 5M4 4l16 16"/>)", kRegular};
        case KitIcon::firstPage:
            return {R"(<path d="M6 5v14M17 6l-6 6 6 6"/>)", kRegular};
        case KitIcon::undo:
            return {R"(<path d="M9 6L4 11l5 5"/><path d="M4 11h10a4.5 4.5 0 0 1 0 9h-3"/>)", kRegular};
        case KitIcon::swapVertical:
            return {R"(<path d="M8 19V5M4.5 8.5L8 5l3.5 3.5M16 5v14M12.5 15.5L16 19l3.5-3.5"/>)", kRegular};
        case KitIcon::playCircle:
            return {R"(<circle cx="12" cy="12" r="8.5"/><path d="M10 8.5v7l5.5-3.5z"/>)", kRegular};
        case KitIcon::stopCircle:
            return {R"(<circle cx="12" cy="12" r="8.5"/><rect x="9" y="9" width="6" height="6" rx="1"/>)",
                    kRegular};
        case KitIcon::minusCircle:
            return {R"(<circle cx="12" cy="12" r="8.5"/><path d="M8 12h8"/>)", kRegular};
        case KitIcon::lockOpen:
            return {
                R"(<rect x="6" y="11" width="12" height="9" rx="2"/><path d="M8.5 11V8a3.5 3.5 0 0 1 7 0"/>)",
                kRegular};
        case KitIcon::contactless:
            return {R"(<path d="M7 8.5a5 5 0 0 1 0 7"/><path d="M10.5 6a8.5 8.5 0 0 1 0 12"/>)"
                    R"(<path d="M14 3.5a12 12 0 0 1 0 17"/>)",
                    kRegular};
        case KitIcon::cloudOff:
            return {R"(<path d="M7 18h10.5a3.5 3.5 0 0 0 1-6.85A6 6 0 0 0 8.2 8.1"/>)"
                    R"(<path d="M6 10.2A4 4 0 0 0 7 18"/><path d="M3 3l18 18"/>)",
                    kRegular};
        case KitIcon::euro:
            return {R"(<path d="M17.5 6.5A6.5 6.5 0 1 0 17.5 17.5"/><path d="M5 10.5h8M5 13.5h8"/>)",
                    kRegular};
        case KitIcon::savings:
            return {
                R"(<path d="M5 11a7 5.5 0 0 1 12.5-2.5H20v4l-2 1v3h-3v-1.5H9V17H6v-2.5A5 5 0 0 1 5 11z"/>)"
                R"(<path d="M11 6.5a2 2 0 1 1 3.5-1.3"/>)",
                kRegular};
        case KitIcon::chevronUp:
            return {R"(<path d="M6 14.5l6-6 6 6"/>)", kRegular};
        case KitIcon::dashboard:
            return {
                R"(<rect x="3.5" y="3.5" width="7" height="9" rx="1.5"/><rect x="13.5" y="3.5" width="7" height="5" rx="1.5"/>)"
                R"(<rect x="13.5" y="11.5" width="7" height="9" rx="1.5"/><rect x="3.5" y="15.5" width="7" height="5" rx="1.5"/>)",
                kRegular};
        case KitIcon::fullscreenExit:
            return {R"(<path d="M9 4v5H4M15 4v5h5M9 20v-5H4M15 20v-5h5"/>)", kRegular};
        case KitIcon::logout:
            return {
                R"(<path d="M14 4.5H6.5a2 2 0 0 0-2 2v11a2 2 0 0 0 2 2H14"/><path d="M10 12h10.5M17 8.5l3.5 3.5-3.5 3.5"/>)",
                kRegular};
        case KitIcon::employeeBadge:
            return {
                R"(<rect x="4.5" y="5" width="15" height="16" rx="2"/><path d="M10 5V3h4v2"/><circle cx="12" cy="11.5" r="2.5"/>)"
                R"(<path d="M8 17.5c.6-1.8 2.1-2.7 4-2.7s3.4.9 4 2.7"/>)",
                kRegular};
        case KitIcon::checkCircleFilled:
            return {R"(<circle cx="12" cy="12" r="9.5" fill="currentColor" stroke="none"/>)"
                    R"(<path d="M8 12.5L11 15.5L16.5 9.5" stroke="#FFFFFF" stroke-opacity="1"/>)",
                    kBold};
        case KitIcon::liveTv:
            return {
                R"(<rect x="2.5" y="7" width="19" height="13" rx="2"/><path d="M8 3l4 4 4-4M10 11v5l4-2.5z"/>)",
                kRegular};
        case KitIcon::soupKitchen:
            return {R"(<path d="M4 12h16v2.5a5.5 5.5 0 0 1-5.5 5.5h-5A5.5 5.5 0 0 1 4 14.5zM2.5 12h19"/>)"
                    R"(<path d="M9 4.5c-.8 1 .8 2 0 3M12 3.5c-.8 1 .8 2 0 3M15 4.5c-.8 1 .8 2 0 3"/>)",
                    kRegular};
        case KitIcon::calendar:
            return {
                R"(<rect x="3.5" y="5" width="17" height="15.5" rx="2"/><path d="M3.5 9.5h17M8 3v4M16 3v4"/>)"
                R"(<rect x="13" y="13" width="4" height="4" rx=".8"/>)",
                kRegular};
        case KitIcon::takeout:
            return {R"(<path d="M5 8h14l-1.2 12.5H6.2zM9 8V6.5a3 3 0 0 1 6 0V8"/>)", kRegular};
        case KitIcon::heart:
            return {
                R"(<path d="M12 20s-7.5-4.6-7.5-10A4.3 4.3 0 0 1 12 7.3 4.3 4.3 0 0 1 19.5 10c0 5.4-7.5 10-7.5 10z"/>)",
                kRegular};
        case KitIcon::currencyExchange:
            return {
                R"(<path d="M4.5 10a7.5 7.5 0 0 1 13.4-3.7M18.5 3v3.5H15M19.5 14a7.5 7.5 0 0 1-13.4 3.7M5.5 21v-3.5H9"/>)"
                R"(<path d="M14 9.7a2.6 2.6 0 1 0 0 4.6M9.5 11.2h3.5M9.5 12.8h3.5"/>)",
                kRegular};
        case KitIcon::heartHand:
            return {
                R"(<path d="M3 14.5h3v6H3zM6 15.5h3.5l3 1.2h2.5a1.3 1.3 0 0 1 0 2.6H11M15 19.3l4.2-2a1.5 1.5 0 0 1 1.3 2.6L14 22H6"/>)"
                R"(<path d="M15 11.5s-3.5-2.2-3.5-4.6A2 2 0 0 1 15 5.5a2 2 0 0 1 3.5 1.4c0 2.4-3.5 4.6-3.5 4.6z"/>)",
                kRegular};
        case KitIcon::business:
            return {
                R"(<path d="M4 20.5V4.5h9v16M13 9.5h7v11M2.5 20.5h19M7 8h3M7 11.5h3M7 15h3M16 13h1.5M16 16.5h1.5"/>)",
                kRegular};
        case KitIcon::group:
            return {R"(<circle cx="9" cy="8" r="3.2"/><path d="M3 19.5c0-3.3 2.7-5.5 6-5.5s6 2.2 6 5.5"/>)"
                    R"(<path d="M15.5 5a3 3 0 0 1 0 6M17.5 14.3c2 .6 3.5 2.4 3.5 5.2"/>)",
                    kRegular};
        case KitIcon::barChart:
            return {
                R"(<path d="M4 20.5h16"/><rect x="5.5" y="11" width="3" height="7" rx=".8"/>)"
                R"(<rect x="10.5" y="5" width="3" height="13" rx=".8"/><rect x="15.5" y="8.5" width="3" height="9.5" rx=".8"/>)",
                kRegular};
        case KitIcon::localShipping:
            return {
                R"(<path d="M2.5 6h11v10.5h-11zM13.5 9.5h4l3 3.5v3.5h-7"/><circle cx="6.5" cy="18" r="1.8"/><circle cx="17" cy="18" r="1.8"/>)",
                kRegular};
        case KitIcon::history:
            return {R"(<path d="M4 12a8 8 0 1 0 2.4-5.7M4 4v4.5h4.5M12 8v4.5l3 2"/>)", kRegular};
        case KitIcon::brightness:
            return {
                R"(<circle cx="12" cy="12" r="8.5"/><path d="M12 3.5a8.5 8.5 0 0 1 0 17z" stroke="none" fill="currentColor"/>)",
                kRegular};
        case KitIcon::shield:
            return {R"(<path d="M12 3l7.5 3v5.5c0 4.5-3.2 8.1-7.5 9.5-4.3-1.4-7.5-5-7.5-9.5V6z"/>)",
                    kRegular};
        case KitIcon::menuOpen:
            return {R"(<path d="M3.5 6.5h11M3.5 12h8M3.5 17.5h11M20.5 8.5L17 12l3.5 3.5"/>)", kRegular};
        case KitIcon::switchAccount:
            return {
                R"(<circle cx="12" cy="10" r="3"/><path d="M7 18.5c.8-2.3 2.7-3.6 5-3.6s4.2 1.3 5 3.6"/>)"
                R"(<path d="M3.5 10a8.5 8.5 0 0 1 14.8-5.2M20.5 14a8.5 8.5 0 0 1-14.8 5.2M18.5 2v3h-3M5.5 22v-3h3"/>)",
                kRegular};
        case KitIcon::password:
            return {
                R"(<rect x="2.5" y="7" width="19" height="10" rx="2"/>)"
                R"(<path d="M7 10v4M5.3 11l3.4 2M8.7 11l-3.4 2M12 10v4M10.3 11l3.4 2M13.7 11l-3.4 2M16 14.5h3"/>)",
                kRegular};
        case KitIcon::devices:
            return {
                R"(<rect x="2.5" y="4.5" width="13" height="10" rx="1.5"/><path d="M5.5 19h9"/><rect x="17" y="8.5" width="4.5" height="11" rx="1"/>)",
                kRegular};
        case KitIcon::linkOff:
            return {
                R"(<path d="M13.5 6.5l.5-.5a4.5 4.5 0 0 1 6.4 6.4l-1.9 1.9"/><path d="M10.5 17.5l-.5.5a4.5 4.5 0 0 1-6.4-6.4l1.9-1.9"/>)"
                R"(<path d="M4 4L20 20"/>)",
                kRegular};
        case KitIcon::cleaning:
            return {
                R"(<path d="M15 3v6"/><path d="M10.5 9h9l1 4h-11z"/><path d="M10.5 13l-1 8h12l-1-8"/><path d="M13.5 17v4M16.5 17v4"/>)"
                R"(<path d="M3.5 8.5l2 1 1-2 1 2 2-1"/><path d="M5.5 13.5v.01M3.5 17v.01"/>)",
                kRegular};
        case KitIcon::floorPlan:
            return {
                R"(<rect x="3" y="3" width="18" height="18" rx="1.5"/><path d="M3 12h7v9M10 3v5M14 12h7M14 12v4"/>)",
                kRegular};
        case KitIcon::shoppingBag:
            return {R"(<path d="M5 8h14l-1 12.5H6z"/><path d="M9 10.5V7a3 3 0 0 1 6 0v3.5"/>)", kRegular};
        case KitIcon::usb:
            return {
                R"(<path d="M12 21V4"/><path d="M9.5 6.5L12 3l2.5 3.5z"/><path d="M12 17l-5-3v-3"/><path d="M12 14.5l5-3V9"/>)"
                R"(<circle cx="7" cy="10" r="1.2"/><rect x="15.8" y="6.6" width="2.4" height="2.4"/><circle cx="12" cy="20" r="1.5" stroke="none" fill="currentColor"/>)",
                kRegular};
        case KitIcon::wifi:
            return {
                R"(<path d="M2.5 9a14 14 0 0 1 19 0"/><path d="M5.5 12.5a9.5 9.5 0 0 1 13 0"/><path d="M8.5 16a5 5 0 0 1 7 0"/>)"
                R"(<circle cx="12" cy="19.3" r="1.4" stroke="none" fill="currentColor"/>)",
                kRegular};
        case KitIcon::lightbulb:
            return {
                R"(<path d="M9 17.5h6M10 21h4"/><path d="M8.5 14.5a6.5 6.5 0 1 1 7 0c-.6.5-1 1.2-1 2v1h-5v-1c0-.8-.4-1.5-1-2z"/>)",
                kRegular};
        case KitIcon::verifiedSeal:
            return {
                R"(<path d="M12 2.5l2.3 1.7 2.8-.2.9 2.7 2.4 1.5-.9 2.7.9 2.7-2.4 1.5-.9 2.7-2.8-.2L12 21.5l-2.3-1.7-2.8.2-.9-2.7-2.4-1.5.9-2.7-.9-2.7 2.4-1.5.9-2.7 2.8.2z"/>)"
                R"(<path d="M8.5 12l2.5 2.5 4.5-5"/>)",
                kRegular};
        case KitIcon::gavel:
            return {
                R"(<path d="M13.5 3.5l7 7"/><path d="M11 6l7 7"/><path d="M12.25 4.75l-3.5 3.5 7 7 3.5-3.5"/><path d="M10.5 10l-7 7 3.5 3.5 7-7"/><path d="M13 21h8"/>)",
                kRegular};
        case KitIcon::supportAgent:
            return {
                R"(<circle cx="12" cy="11" r="4.5"/><path d="M4.5 11a7.5 7.5 0 0 1 15 0v3"/><rect x="3" y="10.5" width="3" height="5" rx="1.2"/>)"
                R"(<rect x="18" y="10.5" width="3" height="5" rx="1.2"/><path d="M19.5 15.5c0 2.5-2 4-5 4h-1.5"/><path d="M5 21.5c.8-2.3 3.8-3.5 7-3.5"/>)",
                kRegular};
        case KitIcon::megaphone:
            return {
                R"(<path d="M3.5 10v4a1 1 0 0 0 1 1h2.5l7.5 4.5v-15L7 9H4.5a1 1 0 0 0-1 1z"/><path d="M7.5 15l1.5 5h2.5l-1-4.2"/>)"
                R"(<path d="M17.5 9.5a3.5 3.5 0 0 1 0 5"/><path d="M19.5 7a7 7 0 0 1 0 10"/>)",
                kRegular};
        case KitIcon::hourglass:
            return {
                R"(<path d="M6.5 3h11M6.5 21h11M7.5 3c0 5 4.5 6 4.5 9s-4.5 4-4.5 9M16.5 3c0 5-4.5 6-4.5 9s4.5 4 4.5 9"/>)",
                kRegular};
        case KitIcon::bookmark:
            return {R"(<path d="M6.5 3.5h11a1 1 0 0 1 1 1v16l-6.5-4.5-6.5 4.5v-16a1 1 0 0 1 1-1z"/>)",
                    kRegular};
        case KitIcon::loyaltyTag:
            return {
                R"(<path d="M3.5 4.5v6.3l9.7 9.7a1.5 1.5 0 0 0 2.1 0l5.2-5.2a1.5 1.5 0 0 0 0-2.1L10.8 3.5H4.5a1 1 0 0 0-1 1z"/>)"
                R"(<circle cx="7.8" cy="7.8" r="1.5"/>)",
                kRegular};
        case KitIcon::translate:
            return {R"(<path d="M3.5 5.5h10M8.5 3.5v2M5.5 5.5c1 4 4 7 7 8.5M11.5 5.5c-1 4-4 7-7.5 8.5"/>)"
                    R"(<path d="M12.5 20.5l4-10 4 10M14 17h5"/>)",
                    kRegular};
        case KitIcon::starOutline:
            return {
                R"(<path d="M12 3.5l2.6 5.4 5.9.8-4.3 4.1 1 5.8L12 16.8l-5.2 2.8 1-5.8-4.3-4.1 5.9-.8z"/>)",
                kRegular};
        case KitIcon::moon:
            return {R"(<path d="M20 14.5A8.5 8.5 0 1 1 9.5 4a6.8 6.8 0 0 0 10.5 10.5z"/>)", kRegular};
        case KitIcon::openInNew:
            return {
                R"(<path d="M13.5 4.5h6v6M19.5 4.5l-8 8"/><path d="M17.5 14v4.5a1 1 0 0 1-1 1h-11a1 1 0 0 1-1-1v-11a1 1 0 0 1 1-1H10"/>)",
                kRegular};
        case KitIcon::removeShoppingCart:
            return {
                R"(<path d="M3 4h2.5l2.2 11h10.8L21 7.5H6.6"/><circle cx="9.5" cy="19" r="1.3"/><circle cx="17" cy="19" r="1.3"/>)"
                R"(<path d="M3 3l18 18"/>)",
                kRegular};
        case KitIcon::calculator:
            return {
                R"(<rect x="5" y="3" width="14" height="18" rx="2"/><path d="M8 6.5h8v3.5H8z"/>)"
                R"(<circle cx="8.8" cy="13.5" r=".9" stroke="none" fill="currentColor"/><circle cx="12" cy="13.5" r=".9" stroke="none" fill="currentColor"/>)"
                R"(<circle cx="15.2" cy="13.5" r=".9" stroke="none" fill="currentColor"/><circle cx="8.8" cy="17" r=".9" stroke="none" fill="currentColor"/>)"
                R"(<circle cx="12" cy="17" r=".9" stroke="none" fill="currentColor"/><circle cx="15.2" cy="17" r=".9" stroke="none" fill="currentColor"/>)",
                kRegular};
        case KitIcon::documentCheck:
            return {
                R"(<path d="M7 3.5h6.5l4.5 4.5v11a1.5 1.5 0 0 1-1.5 1.5h-9.5a1.5 1.5 0 0 1-1.5-1.5v-14a1.5 1.5 0 0 1 1.5-1.5z"/>)"
                R"(<path d="M13.5 3.5v4.5h4.5M9 14l2 2 4-4.5"/>)",
                kRegular};
        case KitIcon::folderZip:
            return {
                R"(<path d="M3.5 7.5v10A1.5 1.5 0 0 0 5 19h14a1.5 1.5 0 0 0 1.5-1.5v-8A1.5 1.5 0 0 0 19 8h-7l-2-2.5H5A1.5 1.5 0 0 0 3.5 7z"/>)"
                R"(<path d="M14 8v2h2v2h-2v2h2v2h-2"/>)",
                kRegular};
        case KitIcon::pictureAsPdf:
            return {
                R"(<path d="M7 3.5h6.5l4.5 4.5v11a1.5 1.5 0 0 1-1.5 1.5h-9.5a1.5 1.5 0 0 1-1.5-1.5v-14a1.5 1.5 0 0 1 1.5-1.5z"/>)"
                R"(<path d="M13.5 3.5v4.5h4.5M8.5 17.5v-4h1.3a1.2 1.2 0 0 1 0 2.4H8.5M12.5 17.5v-4h.8a2 2 0 0 1 0 4zM16.5 13.5h-1.5v4M15 15.5h1.3"/>)",
                kRegular};
        case KitIcon::folderOpen:
            return {
                R"(<path d="M3.5 17.5V7A1.5 1.5 0 0 1 5 5.5h5l2 2.5h6.5A1.5 1.5 0 0 1 20 9.5v1.5"/>)"
                R"(<path d="M3.5 17.5l2.6-6.3A1.5 1.5 0 0 1 7.5 10.2h13.1a1 1 0 0 1 .9 1.4l-2.6 6.5a1.5 1.5 0 0 1-1.4.9H5a1.5 1.5 0 0 1-1.5-1.5z"/>)",
                kRegular};
        case KitIcon::copy:
            return {
                R"(<rect x="8.5" y="8.5" width="11.5" height="11.5" rx="1.8"/>)"
                R"(<path d="M15.5 8.5V5.8A1.8 1.8 0 0 0 13.7 4H5.8A1.8 1.8 0 0 0 4 5.8v7.9a1.8 1.8 0 0 0 1.8 1.8h2.7"/>)",
                kRegular};
        case KitIcon::article:
            return {
                R"(<rect x="4" y="4" width="16" height="16" rx="2"/><path d="M8 8.5h8M8 12h8M8 15.5h5"/>)",
                kRegular};
        case KitIcon::gift:
            return {
                R"(<rect x="3.5" y="8" width="17" height="4" rx="1"/><path d="M5 12v7.5a1 1 0 0 0 1 1h12a1 1 0 0 0 1-1V12M12 8v12.5"/>)"
                R"(<path d="M12 8c-1-2.5-3-4.5-4.8-3.6-1.5.8-.8 3.6 4.8 3.6zM12 8c1-2.5 3-4.5 4.8-3.6 1.5.8.8 3.6-4.8 3.6z"/>)",
                kRegular};
        case KitIcon::bellOff:
            return {R"(<path d="M8.5 5.2A5.5 5.5 0 0 1 17.5 9.5v3.5l1.5 3.5H9M6.5 9.5v3.5L5 16.5h4"/>)"
                    R"(<path d="M10 19.5a2 2 0 0 0 4 0M3.5 3.5l17 17"/>)",
                    kRegular};
        case KitIcon::seat:
            // A chair seen from the side: back, seat and legs.
            return {
                R"(<path d="M7 3.5v10h10M7 13.5V20.5M17 13.5v7M7 17h10"/><path d="M7 9h7.5a1.5 1.5 0 0 1 1.5 1.5v3"/>)",
                kRegular};
        case KitIcon::cancel:
            // A circle struck through: none of them.
            return {R"(<circle cx="12" cy="12" r="8.5"/><path d="M6 6l12 12"/>)", kRegular};
        case KitIcon::sms:
            // A speech bubble holding the three dots of a text message.
            return {
                R"(<path d="M4 5.5h16a1 1 0 0 1 1 1v10a1 1 0 0 1-1 1H9.5L5 21v-3.5H4a1 1 0 0 1-1-1v-10a1 1 0 0 1 1-1z"/>)"
                R"(<circle cx="8" cy="11.5" r="1.1" stroke="none" fill="currentColor"/><circle cx="12" cy="11.5" r="1.1" stroke="none" fill="currentColor"/>)"
                R"(<circle cx="16" cy="11.5" r="1.1" stroke="none" fill="currentColor"/>)",
                kRegular};
        case KitIcon::phone:
            // A handset: the earpiece up left, the mouthpiece down right, joined by a curve.
            return {
                R"(<path d="M6.5 3.5h3l1.5 4-2 1.5a11 11 0 0 0 6.5 6.5l1.5-2 4 1.5v3a2 2 0 0 1-2 2A16.5 16.5 0 0 1 4.5 5.5a2 2 0 0 1 2-2z"/>)",
                kRegular};
    }
    return {"", kRegular};
}

// Draws the icon from its SVG drawing, read once per icon and colour.
void drawKitIcon(QPainter& painter, KitIcon icon, const QRectF& box, const QColor& color) {
    // Reading the drawing is most of the cost of an icon, and rows and cards draw the same few in
    // the same colours on every paint: each one is read once.
    struct IconDrawingKey {
        KitIcon icon;
        QRgb color;
        bool operator==(const IconDrawingKey&) const = default;
    };
    struct IconDrawingKeyHash {
        size_t operator()(const IconDrawingKey& key) const noexcept {
            return qHashMulti(0, int(key.icon), key.color);
        }
    };
    static std::unordered_map<IconDrawingKey, std::unique_ptr<SvgDrawing>, IconDrawingKeyHash> drawings;
    // Colours passing through a theme change are many: past a few hundred, read afresh.
    if (drawings.size() >= 512 && !drawings.contains(IconDrawingKey{icon, color.rgba()})) {
        drawings.clear();
    }
    std::unique_ptr<SvgDrawing>& drawing = drawings[IconDrawingKey{icon, color.rgba()}];
    if (!drawing) {
        const Glyph glyph = glyphOf(icon);
        const QString svg =
            QStringLiteral(
                "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" color=\"%1\" fill=\"none\" "
                "fill-opacity=\"%2\" stroke=\"%1\" stroke-opacity=\"%2\" stroke-width=\"%3\" "
                "stroke-linecap=\"round\" stroke-linejoin=\"round\">%4</svg>")
                .arg(color.name(QColor::HexRgb))
                .arg(color.alphaF())
                .arg(glyph.strokeWidth)
                .arg(QLatin1StringView(glyph.elements));
        drawing = readSvgDrawing(svg.toUtf8());
        if (!drawing) {
            // Without Qt Svg's module (logged), the icon's place stays empty.
            drawings.erase(IconDrawingKey{icon, color.rgba()});
            return;
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    drawing->render(painter, box);
    painter.restore();
}

}  // namespace

void paintKitIcon(QPainter& painter, KitIcon icon, const QRectF& box, const QColor& color) {
    // Rows and cards paint the same few icons by the hundred: from a copy where it shows the same
    // pixels (an icon whose strokes lie apart), drawn otherwise.
    const QRect whole = box.toRect();
    if (QRectF(whole) != box) {
        drawKitIcon(painter, icon, box, color);
        return;
    }
    paintCopied(painter, whole.topLeft(), whole.size(),
                QStringLiteral("tavik.kitIcon.%1.%2").arg(int(icon)).arg(color.rgba(), 0, 16),
                [icon, color, size = whole.size()](QPainter& into) {
                    drawKitIcon(into, icon, QRectF(QPointF(0, 0), size), color);
                });
}

QPixmap kitIconPixmap(KitIcon icon, int size, const QColor& color) {
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    // Screens built often (kitchen cards, list rows) ask for the same few icons again and again.
    const QString key = QStringLiteral("tavik.kitIcon.%1.%2.%3.%4")
                            .arg(int(icon))
                            .arg(size)
                            .arg(color.rgba(), 0, 16)
                            .arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        return pixmap;
    }
    pixmap = QPixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        paintKitIcon(painter, icon, QRectF(0, 0, size, size), color);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon kitIconForButton(KitIcon icon, int size, const QColor& color, const QColor& disabledColor) {
    QIcon result;
    result.addPixmap(kitIconPixmap(icon, size, color), QIcon::Normal);
    result.addPixmap(kitIconPixmap(icon, size, disabledColor), QIcon::Disabled);
    return result;
}

}  // namespace tavik
