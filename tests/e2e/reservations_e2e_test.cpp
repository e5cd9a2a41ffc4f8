// Taking a booking against the demo back-end, as the owner does: tomorrow
// evening for four, the slot's proposed table, the guest's name and phone, the
// card-imprint link sent by SMS; the booking is then in the restaurant's book,
// holding its table until the guest registers the card.

#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "features/staff/reservations/widgets/create_reservation_sheet.h"
#include "platform/async/launch.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

const QString kHallesBistroId = u"resto-bistrot-halles"_s;

TEST(ReservationsE2e, TheOwnerTakesABookingWithACardImprint) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    auto closed = std::make_shared<bool>(false);
    launch(&demo.app(), [&demo, closed]() -> QCoro::Task<> {
        auto showing = reservations::showCreateReservationSheet(&demo.app(), demo.container().scope());
        co_await showing;
        *closed = true;
    });
    QPointer<QWidget> sheet;
    ASSERT_TRUE(test::waitUntil([&] {
        const auto modals = TavikModalOverlay::openIn(&demo.app());
        sheet = modals.isEmpty() ? nullptr : modals.last()->content();
        return sheet != nullptr;
    }));
    const QDate tomorrow = QDate::currentDate().addDays(1);
    test::click(test::findByName<QPushButton>(sheet, u"partySize-4"_s));
    test::click(test::findByName<QPushButton>(sheet, u"dateChip-"_s + tomorrow.toString(Qt::ISODate)));
    QPushButton* slot = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            slot = test::findByName<QPushButton>(sheet, u"slotChip-20h00"_s);
            // The chips of the day and party chosen, not those of the previous choice that the
            // sheet keeps hidden while it loads.
            return slot != nullptr && slot->isVisible() && slot->isEnabled();
        },
        10s));
    test::click(slot);
    ASSERT_TRUE(test::waitForText(sheet, u"Envoyer un lien d'empreinte par SMS"_s));
    test::typeText(test::findByName<QLineEdit>(sheet, u"createReservationName"_s), u"Marc Dupont"_s);
    test::typeText(test::findByName<QLineEdit>(sheet, u"createReservationPhone"_s), u"06 11 22 33 44"_s);
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_create_reservation"_s);
    ASSERT_TRUE(test::clickText(sheet, u"Créer la réservation"_s));
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }, 10s)) << [&]() -> QString {
        QStringList shown;
        for (const ToastConfig& toast : demo.container().read(toastNotifierProvider)) {
            shown << toast.title + u": "_s + toast.description.value_or(QString());
        }
        return u"toasts: "_s + shown.join(u" | "_s) + u"; sheet: "_s + test::shownTexts(sheet).join(u" | "_s);
    }()
                                                                               .toStdString();

    QStringList titles;
    for (const ToastConfig& toast : demo.container().read(toastNotifierProvider)) {
        titles << toast.title;
    }
    EXPECT_TRUE(titles.contains(u"Lien envoyé par SMS"_s)) << titles.join(u", "_s).toStdString();
    std::optional<QJsonObject> booked;
    for (const QJsonObject& row :
         demo.backend().store().where(u"reservations"_s, u"id_resto"_s, kHallesBistroId)) {
        if (row.value("customer_name"_L1).toString() == u"Marc Dupont") {
            booked = row;
        }
    }
    ASSERT_TRUE(booked);
    EXPECT_EQ(booked->value("status"_L1).toString(), u"PENDING_CARD"_s);
    EXPECT_EQ(booked->value("party_size"_L1).toInt(), 4);
    EXPECT_FALSE(booked->value("table_ids"_L1).toArray().isEmpty());
    EXPECT_EQ(booked->value("hold_link"_L1).toObject().value("sms_status"_L1).toString(), u"SENT"_s);
}

}  // namespace
}  // namespace tavik::e2e
