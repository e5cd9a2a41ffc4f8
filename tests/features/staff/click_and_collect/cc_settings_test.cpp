// The click-and-collect settings page over the stand-in back-end: only the changed keys are sent
// and the page refills from the answer; a refusal keeps the edits; the denial; the windows editor.

#include "cc_fixture.h"
#include "features/staff/click_and_collect/config/pages/click_and_collect_config_page.h"
#include "features/staff/click_and_collect/config/widgets/cc_service_windows_editor.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/widgets/kit_drop_down.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::click_and_collect::test_cc {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Scripted answers for GET and PUT drive the real settings page, and the checks look at both the
// widgets and the recorded requests. An edit makes the bar with the save and discard buttons
// appear, saving sends a PUT, and the answer decides whether the form refills or keeps its edits.
// The answers are registered before the page opens, and a test waits for a text of the loaded page
// before it touches a field. The windows editor is also tested alone, through the lists it hands
// to its callback.
class CcSettingsTest : public ClickAndCollectTest {
  protected:
    ClickAndCollectConfigPage* openSettings() { return place(new ClickAndCollectConfigPage(scope())); }
    DirtyBar* dirtyBar() { return test::findByName<DirtyBar>(w(), u"cc-config-dirty-bar"_s); }
    QLineEdit* prepField() { return test::findByName<QLineEdit>(w(), u"cc-config-prep-time"_s); }
    // The request is dereferenced at once, so a PUT must already have been received when this is
    // called. The tests first wait for the request or for the toast that follows it.
    QJsonObject lastPut() {
        return QJsonDocument::fromJson(backend.lastRequest("PUT", "/click-and-collect/config")->body)
            .object();
    }
};

TEST_F(CcSettingsTest, ASaveSendsTheChangedKeysAndShowsWhatTheServerKept) {
    start();
    backend.on("GET", "/click-and-collect/config", StandInResponse::json(ccConfigJson(20)));
    // The PUT answer differs from what was loaded, with 240 minutes and a pickup table number 7,
    // so the page can only show these by reading the answer.
    QJsonObject saved = ccConfigJson(240, u"t7"_s, 7);
    backend.on("PUT", "/click-and-collect/config", StandInResponse::json(saved));
    openSettings();
    // This sentence shows while the configuration has no pickup table yet. Waiting for it also
    // makes sure the form is filled before the edits begin.
    ASSERT_TRUE(
        test::waitForText(w(), u"Le comptoir de retrait sera créé automatiquement à l'activation."_s));
    EXPECT_FALSE(dirtyBar()->isVisible());
    test::saveSnapshot(w(), u"cc_settings_desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // 300 is over the limit, so the body holds 240. The field itself reads 240 once the answer has
    // come back.
    test::replaceText(prepField(), u"300"_s);
    ASSERT_TRUE(test::waitUntil([&] { return dirtyBar()->isVisible(); }));
    test::click(dirtyBar()->saveButton());
    ASSERT_TRUE(backend.waitForRequests("PUT", "/click-and-collect/config", 1));
    // The whole body is compared, so an unchanged key sent along with the time would fail here.
    EXPECT_EQ(lastPut(), (QJsonObject{{"prep_time_minutes", 240}}));
    ASSERT_TRUE(test::waitForText(w(), u"Comptoir de retrait : table n° 7."_s));
    EXPECT_EQ(prepField()->text(), u"240"_s);
    EXPECT_FALSE(dirtyBar()->isVisible());
    EXPECT_TRUE(toasts().contains(u"Enregistré | La configuration du Click & Collect a été mise à jour."_s));

    // An emptied time is no change; a blank message is sent as null.
    test::replaceText(prepField(), QString());
    // There is no change to wait for, so the pending events are run before checking that the bar
    // is still hidden.
    test::flushEvents();
    EXPECT_FALSE(dirtyBar()->isVisible());
    auto* message = test::findByName<QPlainTextEdit>(w(), u"cc-config-pickup-message"_s);
    message->setPlainText(u"   "_s);
    ASSERT_TRUE(test::waitUntil([&] { return dirtyBar()->isVisible(); }));
    test::click(dirtyBar()->saveButton());
    // Requests are counted from the start of the test, so the second save is awaited as number 2.
    // Waiting for 1 would return at once and lastPut would still read the first body.
    ASSERT_TRUE(backend.waitForRequests("PUT", "/click-and-collect/config", 2));
    // The prep time field is still empty at this point, yet its key is not in the body.
    EXPECT_EQ(lastPut(), (QJsonObject{{"pickup_message", QJsonValue::Null}}));
}

TEST_F(CcSettingsTest, ARefusedSaveKeepsTheEdits) {
    start({PermissionCode::clickCollectManage}, {390, 844});
    backend.on("GET", "/click-and-collect/config", StandInResponse::json(ccConfigJson(20, u"t7"_s, 7)));
    backend.on("PUT", "/click-and-collect/config",
               StandInResponse::json(QJsonObject{{"detail", "Conflit"}}, 409));
    openSettings();
    ASSERT_TRUE(test::waitForText(w(), u"Comptoir de retrait : table n° 7."_s));
    // The click turns the feature off, so together with the new time the body must hold exactly
    // two keys.
    test::click(test::findByName<QAbstractButton>(w(), u"cc-config-enabled"_s));
    test::replaceText(prepField(), u"35"_s);
    ASSERT_TRUE(test::waitUntil([&] { return dirtyBar()->isVisible(); }));
    test::saveSnapshot(w(), u"cc_settings_phone_dirty"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(dirtyBar()->saveButton());
    // The status 409 selects the page's own sentence, and the server's detail "Conflit" is not
    // what the toast shows.
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Erreur | Conflit avec l'état actuel de la configuration."_s); }));
    EXPECT_EQ(lastPut(), (QJsonObject{{"enabled", false}, {"prep_time_minutes", 35}}));
    // The toast may come before the save has finished, so the edits are checked only once the bar
    // has stopped saving.
    ASSERT_TRUE(test::waitUntil([&] { return !dirtyBar()->isSaving(); }));
    EXPECT_TRUE(dirtyBar()->isVisible());
    EXPECT_EQ(prepField()->text(), u"35"_s);

    // "Annuler" puts the stored values back and sends nothing.
    test::click(dirtyBar()->discardButton());
    EXPECT_EQ(prepField()->text(), u"20"_s);
    EXPECT_FALSE(dirtyBar()->isVisible());
    EXPECT_EQ(backend.count("PUT", "/click-and-collect/config"), 1);
}

TEST_F(CcSettingsTest, WithoutTheManageRightOnlyTheDenialShows) {
    start({PermissionCode::clickCollectRead});
    // The configuration can be read here, so the denial comes from the right that was not granted
    // and not from a failed request.
    backend.on("GET", "/click-and-collect/config", StandInResponse::json(ccConfigJson()));
    openSettings();
    ASSERT_TRUE(test::waitForText(w(), ClickAndCollectConfigPage::kDeniedMessage));
    EXPECT_EQ(test::findByText(w(), u"Activation"_s), nullptr);
    EXPECT_EQ(test::findByText(w(), u"Fenêtres horaires"_s), nullptr);
}

TEST_F(CcSettingsTest, TheWindowsEditorReportsNewLists) {
    start();
    QList<QList<CcServiceWindow>> reported;
    // Each list the editor reports is kept in order, which lets the checks count the reports as
    // well as compare their content.
    auto* editor = place(new CcServiceWindowsEditor(
        {}, [&](QList<CcServiceWindow> next) { reported << next; }, true));
    EXPECT_NE(
        test::findByText(
            w(), u"Aucune plage configurée — les horaires d'ouverture de l'établissement s'appliquent."_s),
        nullptr);
    test::click(test::findByName<QAbstractButton>(w(), u"cc-window-add"_s));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0], (QList<CcServiceWindow>{{0, u"12:00"_s, u"14:00"_s}}));

    const QList<CcServiceWindow> three{
        {4, u"18:00"_s, u"22:00"_s}, {1, u"12:00"_s, u"14:00"_s}, {9, u"8:30"_s, u"10:00"_s}};
    // The days are out of order on purpose: the rows follow the order of the list, so row 2 is the
    // window whose day is 9.
    editor->setWindows(three);
    test::flushEvents();
    // A day out of range shows Monday and stays as stored.
    EXPECT_EQ(
        test::findByName<QComboBox>(test::findByName<QWidget>(w(), u"cc-window-row-2"_s), u"cc-window-day"_s)
            ->currentText(),
        u"Lundi"_s);
    test::click(test::findByName<QAbstractButton>(w(), u"cc-window-add"_s));
    EXPECT_EQ(reported.last().size(), 4);
    EXPECT_EQ(reported.last().last(), (CcServiceWindow{0, u"12:00"_s, u"14:00"_s}));
    test::click(test::findByName<QAbstractButton>(test::findByName<QWidget>(w(), u"cc-window-row-1"_s),
                                                  u"cc-window-remove"_s));
    // The window added just before is not in this list. The editor works from the last list given
    // to setWindows, so its owner must hand each reported list back for a change to stay.
    EXPECT_EQ(reported.last(), (QList<CcServiceWindow>{three[0], three[2]}));
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // Disabled, nothing reports.
    editor->setEditable(false);
    test::flushEvents();
    // The clicks below are judged by the number of reports, which must not move.
    const qsizetype before = reported.size();
    test::click(test::findByName<QAbstractButton>(w(), u"cc-window-add"_s));
    test::click(test::findByName<QAbstractButton>(test::findByName<QWidget>(w(), u"cc-window-row-0"_s),
                                                  u"cc-window-remove"_s));
    EXPECT_EQ(reported.size(), before);
}

// Under real hands: the day of a window picked in its popup leaves the same list there, focused,
// and the form holds the day; a wheel passing over it first changed nothing.
TEST_F(CcSettingsTest, AWindowsDayIsPickedInItsPopupAndAPassingWheelChangesNoDay) {
    start();
    backend.on("GET", "/click-and-collect/config", StandInResponse::json(ccConfigJson(20)));
    backend.on("PUT", "/click-and-collect/config", StandInResponse::json(ccConfigJson(20)));
    openSettings();
    ASSERT_TRUE(
        test::waitForText(w(), u"Le comptoir de retrait sera créé automatiquement à l'activation."_s));
    // A QPointer becomes null when its widget is deleted, so the later checks can tell a list that
    // lived on from one replaced by a rebuilt row.
    QPointer<QComboBox> day =
        test::findByName<QComboBox>(test::findByName<QWidget>(w(), u"cc-window-row-0"_s), u"cc-window-day"_s);
    ASSERT_NE(day, nullptr);
    ASSERT_EQ(day->currentText(), u"Mardi"_s);
    ASSERT_TRUE(test::waitUntil([&] { return day && day->isVisible(); }));
    test::scrollIntoView(day);

    // A wheel turn would normally move a QComboBox to the next entry, here Wednesday. The day must
    // stay and the form must not become dirty.
    test::turnWheel(day, -1);
    test::flushEvents();
    ASSERT_FALSE(day.isNull());
    EXPECT_EQ(day->currentText(), u"Mardi"_s);
    EXPECT_FALSE(dirtyBar()->isVisible());

    ASSERT_TRUE(test::pickEntry(day, u"Jeudi"_s));
    test::flushEvents();
    ASSERT_FALSE(day.isNull()) << "the list answering its own choice was deleted";
    EXPECT_EQ(day->currentText(), u"Jeudi"_s);
    EXPECT_TRUE(day->hasFocus());
    ASSERT_TRUE(test::waitUntil([&] { return dirtyBar()->isVisible(); }));
    test::click(dirtyBar()->saveButton());
    ASSERT_TRUE(backend.waitForRequests("PUT", "/click-and-collect/config", 1));
    // Only the weekday differs, from 1 to 3, but the window is sent whole with its times
    // unchanged.
    EXPECT_EQ(lastPut().value("service_windows"),
              (QJsonArray{QJsonObject{{"weekday", 3}, {"start", "11:30"}, {"end", "14:30"}}}));
}

}  // namespace
}  // namespace tavik::click_and_collect::test_cc
