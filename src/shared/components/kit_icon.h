#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace tavik {

// The kit's line icons, drawn as vectors on a 24-unit grid with rounded ends, so they stay crisp
// at any size and take any colour.
enum class KitIcon {
    // Status and messages.
    checkCircle,
    errorCircle,
    warningTriangle,
    infoCircle,
    helpCircle,
    notificationBell,
    close,
    check,
    // Editing and media.
    backspace,
    editNote,
    photoLibrary,
    camera,
    plus,
    plusCircle,
    trash,
    save,
    // Navigation and display.
    chevronLeft,
    chevronRight,
    chevronDown,
    arrowUpRight,
    arrowUp,
    arrowDown,
    arrowsLeftRight,
    subdirectoryArrow,
    search,
    eye,
    eyeOff,
    link,
    // Documents and files.
    folder,
    document,
    download,
    upload,
    inbox,
    receipt,
    listCheck,
    menuBook,
    emptyCircle,
    speechBubble,
    // People, access and settings.
    person,
    waveHand,
    mail,
    lockOutline,
    padlock,
    lockReset,
    gear,
    sliders,
    // The venue and its equipment.
    storefront,
    tablet,
    till,
    printer,
    qrCode,
    table,
    serviceBell,
    clock,
    cutlery,
    glass,
    fastfood,
    box,
    shelves,
    ruler,
    // Money and sales.
    creditCard,
    banknotes,
    ticket,
    discount,
    split,
    bolt,
    trendingDown,
    // Catalogue forms.
    brokenImage,
    percent,
    accountBalance,
    arrowBack,
    // The till.
    menuLines,
    unfoldMore,
    moreVertical,
    refresh,
    minus,
    send,
    locationSearch,
    coffee,
    desktop,
    shoppingCart,
    // Lists and records.
    searchOff,
    firstPage,
    undo,
    swapVertical,
    playCircle,
    stopCircle,
    minusCircle,
    lockOpen,
    // Payment at the till.
    contactless,
    cloudOff,
    euro,
    savings,
    // Collapsible cards.
    chevronUp,
    // The customer display.
    dashboard,
    fullscreenExit,
    logout,
    employeeBadge,
    checkCircleFilled,
    // The staff navigation.
    liveTv,
    soupKitchen,
    calendar,
    takeout,
    heart,
    currencyExchange,
    heartHand,
    business,
    group,
    barChart,
    localShipping,
    history,
    brightness,
    shield,
    menuOpen,
    switchAccount,
    password,
    devices,
    // Tables, links and their statuses.
    linkOff,
    cleaning,
    floorPlan,
    // Online orders and devices.
    shoppingBag,
    usb,
    wifi,
    lightbulb,
    // The publisher's information.
    verifiedSeal,
    gavel,
    supportAgent,
    megaphone,
    // The customer pages' header menu.
    hourglass,
    bookmark,
    loyaltyTag,
    translate,
    starOutline,
    moon,
    openInNew,
    // The stock help.
    removeShoppingCart,
    calculator,
    documentCheck,
    // The archives vault.
    folderZip,
    pictureAsPdf,
    folderOpen,
    copy,
    article,
    // The customer loyalty and tracking pages.
    gift,
    bellOff,
    // The booking rules.
    seat,
    cancel,
    sms,
    // A telephone number.
    phone,
};

void paintKitIcon(QPainter& painter, KitIcon icon, const QRectF& box, const QColor& color);

// The icon as a square pixmap of `size` logical pixels at the screen's pixel ratio.
QPixmap kitIconPixmap(KitIcon icon, int size, const QColor& color);
// A QIcon for buttons: `color` normally, `disabledColor` in the disabled state.
QIcon kitIconForButton(KitIcon icon, int size, const QColor& color, const QColor& disabledColor);

}  // namespace tavik
