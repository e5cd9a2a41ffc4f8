/*
 * Maps the sidebar's own icon names to the kit icons that draw them, in a switch without state. No
 * two cases return the same kit icon, so a new entry should take one that is not used yet.
 */
#include "features/staff/shell/widgets/sidebar_icons.h"

namespace tavik::shell {

KitIcon kitIconOf(SidebarIcon icon) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point to
    // a SidebarIcon value added without a case.
    switch (icon) {
        case SidebarIcon::dashboard:
            return KitIcon::dashboard;
        case SidebarIcon::liveTv:
            return KitIcon::liveTv;
        case SidebarIcon::addShoppingCart:
            return KitIcon::shoppingCart;
        case SidebarIcon::soupKitchen:
            return KitIcon::soupKitchen;
        // One of two bells: this one is the service bell, while reminders take the notification
        // bell.
        case SidebarIcon::roomService:
            return KitIcon::serviceBell;
        case SidebarIcon::event:
            return KitIcon::calendar;
        case SidebarIcon::takeout:
            return KitIcon::takeout;
        case SidebarIcon::loyalty:
            return KitIcon::heart;
        case SidebarIcon::receipt:
            return KitIcon::receipt;
        // Drawn as a document, which keeps it apart from the receipt above.
        case SidebarIcon::summarize:
            return KitIcon::document;
        case SidebarIcon::savings:
            return KitIcon::savings;
        case SidebarIcon::currencyExchange:
            return KitIcon::currencyExchange;
        case SidebarIcon::discount:
            return KitIcon::discount;
        case SidebarIcon::volunteerActivism:
            return KitIcon::heartHand;
        case SidebarIcon::business:
            return KitIcon::business;
        // A clock here, while the event log takes the history icon and balance the account one.
        case SidebarIcon::agedBalance:
            return KitIcon::clock;
        case SidebarIcon::reminders:
            return KitIcon::notificationBell;
        case SidebarIcon::sentInvoices:
            return KitIcon::send;
        case SidebarIcon::menuBook:
            return KitIcon::menuBook;
        case SidebarIcon::happyHour:
            return KitIcon::glass;
        case SidebarIcon::tables:
            return KitIcon::table;
        case SidebarIcon::qrCode:
            return KitIcon::qrCode;
        case SidebarIcon::people:
            return KitIcon::group;
        case SidebarIcon::stockDashboard:
            return KitIcon::barChart;
        case SidebarIcon::movements:
            return KitIcon::swapVertical;
        case SidebarIcon::inventory:
            return KitIcon::shelves;
        case SidebarIcon::suppliers:
            return KitIcon::localShipping;
        case SidebarIcon::purchaseOrders:
            return KitIcon::listCheck;
        // Received and sent invoices do not look alike: sentInvoices has the send icon, this one a
        // folder.
        case SidebarIcon::invoices:
            return KitIcon::folder;
        case SidebarIcon::accountingExport:
            return KitIcon::download;
        case SidebarIcon::vatReturn:
            return KitIcon::percent;
        case SidebarIcon::journals:
            return KitIcon::editNote;
        case SidebarIcon::archives:
            return KitIcon::lockOutline;
        case SidebarIcon::balance:
            return KitIcon::accountBalance;
        case SidebarIcon::eventLog:
            return KitIcon::history;
        case SidebarIcon::settings:
            return KitIcon::gear;
        case SidebarIcon::info:
            return KitIcon::infoCircle;
        case SidebarIcon::liveHelp:
            return KitIcon::helpCircle;
        case SidebarIcon::brightness:
            return KitIcon::brightness;
        case SidebarIcon::shield:
            return KitIcon::shield;
    }
    // Reached only by a value that no case lists, such as a number cast to the enum. The return is
    // still needed, since running off the end of a function that returns a value is undefined
    // behaviour.
    return KitIcon::dashboard;
}

}  // namespace tavik::shell
