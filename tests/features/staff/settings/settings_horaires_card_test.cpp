// The weekly opening-hours editor over the stand-in back-end.

#include "features/staff/settings/widgets/settings_horaires_card.h"
#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/time_picker_dialog.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::settings {
namespace {

using test::StandInResponse;

const QString kPath = u"/operating-hours/r1/horaires"_s;

QJsonObject row(const QString& day, const QString& open, const QString& close) {
    return QJsonObject{{"id", QString(u"h-"_s + day + open)},
                       {"resto_id", "r1"},
                       {"day", day},
                       {"open_time", open},
                       {"close_time", close}};
}

QJsonObject sent(const QString& day, const QString& open, const QString& close) {
    return QJsonObject{{"day", day}, {"open_time", open}, {"close_time", close}};
}

// The card sits in the scrolling settings page: laid out at both widths, as tall as it needs.
const QList<test::ScreenSize> kCardScreens{{390, 1600}, {1280, 1600}};

class SettingsHorairesCardTest : public ::testing::Test {
  protected:
    void SetUp() override { applyAppTheme(AppTheme::light()); }
    void TearDown() override {
        window.reset();
        container.reset();
    }

    void show(std::optional<QString> restoId = u"r1"_s) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
        window = std::make_unique<QWidget>();
        window->resize(560, 1300);
        provideScope(window.get(), container->scope());
        auto* column = new QVBoxLayout(window.get());
        card = new SettingsHorairesCard(container->scope(), window.get());
        column->addWidget(card);
        column->addStretch();
        window->show();
        QApplication::setActiveWindow(window.get());
        test::flushEvents();
    }
    QWidget* day(const QString& code) { return card->findChild<QWidget*>(u"horaireDay_"_s + code); }
    QStringList dayTexts(const QString& code) {
        QStringList texts;
        for (QWidget* w : day(code)->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(window.get())) {
                continue;
            }
            if (auto* label = qobject_cast<QLabel*>(w)) {
                texts << label->text();
            } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                texts << (button->text().isEmpty() ? button->toolTip() : button->text());
            }
        }
        return texts;
    }
    QList<QPushButton*> visibleButtons(const QString& code, const QString& name) {
        QList<QPushButton*> out;
        for (QPushButton* b : day(code)->findChildren<QPushButton*>(name)) {
            if (b->isVisibleTo(window.get())) {
                out << b;
            }
        }
        return out;
    }
    QPushButton* saveButton() { return test::findByName<QPushButton>(card, u"horairesSave"_s); }
    QStringList toasts() {
        QStringList out;
        for (const ToastConfig& t : container->read(toastNotifierProvider)) {
            out << t.title + u" | "_s + t.description.value_or(QString());
        }
        return out;
    }
    bool loaded() {
        return test::waitUntil([&] { return saveButton() && saveButton()->isVisibleTo(window.get()); });
    }
    QJsonArray saveAndReadBody() {
        test::click(saveButton());
        EXPECT_TRUE(backend.waitForRequests("PUT", kPath, 1));
        const auto* request = backend.lastRequest("PUT", kPath);
        return request ? request->json().toArray() : QJsonArray();
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    SettingsHorairesCard* card = nullptr;
};

TEST_F(SettingsHorairesCardTest, AnEmptyWeekShowsEveryDayClosedAndSavesAnEmptyArray) {
    backend.on("GET", kPath, StandInResponse::json(QJsonArray{}));
    backend.on("PUT", kPath, StandInResponse::json(QJsonArray{}));
    show();
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(test::findByText<QLabel>(card, u"Horaires d'ouverture"_s));
    for (const QString& code : {u"MONDAY"_s, u"WEDNESDAY"_s, u"SUNDAY"_s}) {
        EXPECT_TRUE(dayTexts(code).contains(u"Fermé"_s)) << code.toStdString();
    }
    EXPECT_EQ(dayTexts(u"SUNDAY"_s).value(0), u"Dimanche"_s);
    test::saveSnapshot(window.get(), u"settings_horaires_empty"_s);
    test::expectNothingClipped(window.get(), kCardScreens);
    EXPECT_EQ(saveAndReadBody(), QJsonArray{});
    ASSERT_TRUE(test::waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts().value(0), u"Horaires enregistrés | Vos horaires d'ouverture ont été mis à jour."_s);
    EXPECT_TRUE(saveButton()->isEnabled());
}

TEST_F(SettingsHorairesCardTest, LoadedTimesAreReadTolerantlyAndSentBackInTheShownOrder) {
    backend.on("GET", kPath,
               StandInResponse::json(QJsonArray{
                   row(u"MONDAY"_s, u"19:00:00"_s, u"01:00:00"_s),
                   row(u"MONDAY"_s, u"12:00:30"_s, u"14:30:00"_s), row(u"TUESDAY"_s, u"25:75"_s, u"abc"_s),
                   row(u"FRIDAY"_s, u"9"_s, u"18"_s), row(u"HOLIDAY"_s, u"10:00:00"_s, u"11:00:00"_s)}));
    backend.on("PUT", kPath, StandInResponse::json(QJsonArray{}));
    show();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(dayTexts(u"MONDAY"_s),
              (QStringList{u"Lundi"_s, u"19:00"_s, u"–"_s, u"01:00"_s, u"Supprimer ce créneau"_s, u"12:00"_s,
                           u"–"_s, u"14:30"_s, u"Supprimer ce créneau"_s, u"Ajouter un créneau"_s}));
    EXPECT_EQ(dayTexts(u"TUESDAY"_s).mid(1, 3), (QStringList{u"23:59"_s, u"–"_s, u"00:00"_s}));
    EXPECT_EQ(dayTexts(u"FRIDAY"_s).mid(1, 3), (QStringList{u"09:00"_s, u"–"_s, u"18:00"_s}));
    test::saveSnapshot(window.get(), u"settings_horaires_loaded"_s);
    test::expectNothingClipped(window.get(), kCardScreens);

    // The unknown day is not shown and is dropped; the rows carry neither id nor establishment.
    EXPECT_EQ(saveAndReadBody(), (QJsonArray{sent(u"MONDAY"_s, u"19:00:00"_s, u"01:00:00"_s),
                                             sent(u"MONDAY"_s, u"12:00:00"_s, u"14:30:00"_s),
                                             sent(u"TUESDAY"_s, u"23:59:00"_s, u"00:00:00"_s),
                                             sent(u"FRIDAY"_s, u"09:00:00"_s, u"18:00:00"_s)}));
}

TEST_F(SettingsHorairesCardTest, SlotsAreAddedPickedAndRemovedBeforeSaving) {
    backend.on("GET", kPath,
               StandInResponse::json(QJsonArray{row(u"MONDAY"_s, u"12:00:00"_s, u"14:00:00"_s)}));
    backend.on("PUT", kPath, StandInResponse::json(QJsonArray{}));
    show();
    ASSERT_TRUE(loaded());
    // A new slot on Wednesday opens 09:00 to 18:00.
    test::click(visibleButtons(u"WEDNESDAY"_s, u"horaireAdd"_s).value(0));
    test::flushEvents();
    EXPECT_EQ(dayTexts(u"WEDNESDAY"_s).mid(1, 3), (QStringList{u"09:00"_s, u"–"_s, u"18:00"_s}));
    // Its closing time is picked in the hour dialog.
    test::click(visibleButtons(u"WEDNESDAY"_s, u"horaireClose"_s).value(0));
    ASSERT_TRUE(test::waitUntil([&] { return !TavikModalOverlay::openIn(window.get()).isEmpty(); }));
    const QPointer picker = TavikModalOverlay::openIn(window.get()).value(0);
    auto* field = test::findByName<QTimeEdit>(picker, u"timePickerField"_s);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->time(), QTime(18, 0));
    field->setTime(QTime(22, 30));
    test::saveSnapshot(window.get(), u"settings_horaires_time_picker"_s);
    test::expectNothingClipped(window.get(), kCardScreens);
    test::clickText(picker, u"OK"_s);
    ASSERT_TRUE(test::waitUntil([&] { return dayTexts(u"WEDNESDAY"_s).value(3) == u"22:30"_s; }));
    // A dismissed picker changes nothing.
    test::click(visibleButtons(u"WEDNESDAY"_s, u"horaireOpen"_s).value(0));
    ASSERT_TRUE(test::waitUntil([&] { return !TavikModalOverlay::openIn(window.get()).isEmpty(); }));
    test::clickText(TavikModalOverlay::openIn(window.get()).value(0), u"Annuler"_s);
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(window.get()).isEmpty(); }));
    EXPECT_EQ(dayTexts(u"WEDNESDAY"_s).value(1), u"09:00"_s);
    // Monday's slot goes.
    test::click(visibleButtons(u"MONDAY"_s, u"horaireRemove"_s).value(0));
    test::flushEvents();
    EXPECT_TRUE(dayTexts(u"MONDAY"_s).contains(u"Fermé"_s));

    EXPECT_EQ(saveAndReadBody(), (QJsonArray{sent(u"WEDNESDAY"_s, u"09:00:00"_s, u"22:30:00"_s)}));
}

TEST_F(SettingsHorairesCardTest, ARefusedSaveKeepsTheWeekAndSaysWhyInFrench) {
    backend.on("GET", kPath,
               StandInResponse::json(QJsonArray{row(u"MONDAY"_s, u"12:00:00"_s, u"14:00:00"_s)}));
    backend.on("PUT", kPath,
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", 0, "open_time"}},
                                                                 {"msg", "Heure invalide"},
                                                                 {"type", "value_error"}}}}},
                   422));
    show();
    ASSERT_TRUE(loaded());
    saveAndReadBody();
    ASSERT_TRUE(test::waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_TRUE(toasts().value(0).startsWith(u"Erreur | "_s)) << toasts().value(0).toStdString();
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_EQ(dayTexts(u"MONDAY"_s).mid(1, 3), (QStringList{u"12:00"_s, u"–"_s, u"14:00"_s}));

    backend.on("PUT", kPath, StandInResponse::json(QJsonObject{{"detail", "boom"}}, 500));
    saveAndReadBody();
    ASSERT_TRUE(test::waitUntil([&] { return toasts().size() >= 2; }));
    EXPECT_EQ(toasts().value(1), u"Erreur | Une erreur serveur est survenue, réessayez dans un moment."_s);
}

TEST_F(SettingsHorairesCardTest, ALoadFailureOffersARetry) {
    backend.on("GET", kPath, StandInResponse::json(QJsonObject{{"detail", "interdit"}}, 403));
    show();
    ASSERT_TRUE(test::waitForText(card, u"Impossible de charger les horaires."_s));
    EXPECT_FALSE(saveButton()->isVisibleTo(window.get()));
    backend.on("GET", kPath,
               StandInResponse::json(QJsonArray{row(u"SUNDAY"_s, u"10:00:00"_s, u"15:00:00"_s)}));
    test::clickText(card, u"Réessayer"_s);
    ASSERT_TRUE(loaded()) << backend.requests("GET", kPath).size();
    EXPECT_EQ(dayTexts(u"SUNDAY"_s).value(1), u"10:00"_s);
}

TEST_F(SettingsHorairesCardTest, WithoutAnEstablishmentTheCardShowsTheLoadErrorAndNoSaveButton) {
    show(std::nullopt);
    ASSERT_TRUE(test::waitForText(card, u"Impossible de charger les horaires."_s));
    EXPECT_FALSE(saveButton()->isVisibleTo(window.get()));
    EXPECT_TRUE(backend.requests().isEmpty());
}

}  // namespace
}  // namespace tavik::settings
