// The QR codes page as a real widget over the stand-in back-end: counters, search, selection,
// the assign and unassign flows with their toasts, and the columns a phone leaves out.

#include "features/staff/qr_codes/pages/qr_codes_page.h"
#include "features/staff/qr_codes/state/qr_codes_filter.h"
#include "features/staff/qr_codes/widgets/qr_code_row.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace tavik::qr_codes {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;

QJsonObject pageCode(const char* id, const char* label, const char* state, const char* table = nullptr,
                     int num = 0) {
    return QJsonObject{{"id", id},
                       {"token", QString(u"TK-"_s + QString::fromLatin1(id))},
                       {"state", state},
                       {"id_resto", "r1"},
                       {"label", label},
                       {"current_table_id", table ? QJsonValue(table) : QJsonValue()},
                       {"current_table_num", num}};
}

QJsonObject pageStats(int total, int virgin, int assigned) {
    return QJsonObject{
        {"id_resto", "r1"},        {"total", total},        {"nb_virgin", virgin},
        {"nb_assigned", assigned}, {"nb_lost", 1},          {"nb_replaced", 0},
        {"nb_archived", 0},        {"nb_temp_redirect", 0}, {"nb_distinct_tables_with_qr", assigned}};
}

class QrCodesPageTest : public test::StaffScreenTest {
  protected:
    void SetUp() override {
        StaffScreenTest::SetUp();
        backend.on("GET", "/qr-codes/by-resto/r1",
                   StandInResponse::json(QJsonArray{pageCode("q2", "Table-0002", "VIRGIN"),
                                                    pageCode("q1", "Table-0001", "ASSIGNED", "t1", 1),
                                                    pageCode("q3", "Bar", "LOST")}));
        backend.on("GET", "/qr-codes/stats/r1", StandInResponse::json(pageStats(3, 1, 1)));
        backend.on(
            "GET", "/tables/by-resto/r1",
            StandInResponse::json(QJsonArray{QJsonObject{{"id", "t1"}, {"id_resto", "r1"}, {"numero", 1}},
                                             QJsonObject{{"id", "t7"}, {"id_resto", "r1"}, {"numero", 7}}}));
    }
    void open(QSize size = {1280, 800}) {
        start({}, size, QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC));
        page = place(new QrCodesPage(scope()));
        ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 3; }));
    }
    // The rows a person sees, top to bottom: a search hides the rows it leaves out.
    QList<QrCodeRow*> rows() {
        QList<QrCodeRow*> shown;
        for (QrCodeRow* r : page->findChildren<QrCodeRow*>(u"qrCodeRow"_s)) {
            if (r->isVisible()) {
                shown.append(r);
            }
        }
        std::sort(shown.begin(), shown.end(), [&](QrCodeRow* a, QrCodeRow* b) {
            return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
        });
        return shown;
    }
    QrCodeRow* row(const QString& label) {
        for (QrCodeRow* r : rows()) {
            if (r->code().label == label) {
                return r;
            }
        }
        return nullptr;
    }
    // The shown rows lie one under the other, each followed by its divider, across the table and
    // at their full height.
    bool rowsStacked() {
        const QList<QrCodeRow*> shown = rows();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QrCodeRow* r = shown[i];
            if (r->width() != r->parentWidget()->width() || r->height() < r->heightForWidth(r->width()) ||
                (i > 0 && r->mapTo(page, QPoint()).y() !=
                              shown[i - 1]->mapTo(page, QPoint()).y() + shown[i - 1]->height() + 1)) {
                return false;
            }
        }
        return true;
    }
    QCheckBox* selectAll() { return test::findByName<QCheckBox>(page, u"qrSelectAll"_s); }
    void search(const QString& text) {
        test::replaceText(page->searchField()->edit(), text);
        session.clock->advance(150ms);
    }

    QrCodesPage* page = nullptr;
};

TEST_F(QrCodesPageTest, ShowsCountersAndCodesSortedWithTheirActions) {
    open();
    ASSERT_TRUE(test::waitForText(page, u"TOTAL QR CODES"_s));
    EXPECT_TRUE(test::waitUntil([&] { return test::findByText(page, u"3"_s) != nullptr; }));
    QStringList labels;
    for (QrCodeRow* r : rows()) {
        labels << r->code().label.value_or(QString());
    }
    EXPECT_EQ(labels, (QStringList{u"Bar"_s, u"Table-0001"_s, u"Table-0002"_s}));
    EXPECT_NE(test::findByText(row(u"Table-0002"_s), u"Assigner"_s), nullptr);
    EXPECT_NE(test::findByText(row(u"Bar"_s), u"Désassigner"_s), nullptr);
    EXPECT_NE(test::findByText(row(u"Table-0001"_s), u"Table 1"_s), nullptr);
    EXPECT_NE(test::findByText(row(u"Bar"_s), u"Perdu"_s), nullptr);
    EXPECT_TRUE(test::waitForText(page, u"TOKEN"_s));
    test::saveSnapshot(w(), u"qr_codes_page"_s);
    test::expectNothingClipped(w());
}

// A code's row tells it by its token's end, the whole token a hover away; a code on a counter
// names the counter, not a "Table 0".
TEST_F(QrCodesPageTest, ARowShowsItsTokensEndAndACounterAsACounter) {
    QJsonObject comptoir = pageCode("q4", "Comptoir à emporter", "ASSIGNED", "c1");
    comptoir.insert("token", "9b1f5e3c7a2d4e6f8a0b1c2d");
    comptoir.insert("current_table_num", QJsonValue());
    backend.on("GET", "/qr-codes/by-resto/r1",
               StandInResponse::json(QJsonArray{comptoir, pageCode("q1", "Table-0001", "ASSIGNED", "t1", 1),
                                                pageCode("q3", "Bar", "LOST")}));
    open();
    QrCodeRow* counter = row(u"Comptoir à emporter"_s);
    ASSERT_NE(counter, nullptr);
    auto* token = test::findByName<QLabel>(counter, u"qrRowToken"_s);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->text(), u"…0b1c2d"_s);
    EXPECT_EQ(token->toolTip(), u"9b1f5e3c7a2d4e6f8a0b1c2d"_s);
    EXPECT_NE(test::findByText(counter, u"Comptoir"_s), nullptr);
    EXPECT_EQ(test::findByText(counter, u"Table 0"_s), nullptr);
    // A short token shows whole.
    EXPECT_NE(test::findByText(row(u"Bar"_s), u"TK-q3"_s), nullptr);
}

TEST_F(QrCodesPageTest, APhoneLeavesOutTokenAndState) {
    open({390, 844});
    ASSERT_TRUE(test::waitForText(page, u"LABEL"_s));
    EXPECT_EQ(test::findByText(page, u"TOKEN"_s), nullptr);
    EXPECT_EQ(test::findByText(page, u"STATUT"_s), nullptr);
    EXPECT_EQ(test::findByText(page, u"TK-q1"_s), nullptr);
    test::saveSnapshot(w(), u"qr_codes_page_phone"_s);
}

TEST_F(QrCodesPageTest, SelectAllThenNarrowTheSearchKeepsTheHiddenCodesToPrint) {
    open();
    test::click(selectAll());
    EXPECT_EQ(page->selection(), (QStringList{u"q3"_s, u"q1"_s, u"q2"_s}));
    search(u"table"_s);
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 2; }));
    EXPECT_FALSE(selectAll()->isChecked());
    EXPECT_EQ(page->idsToPrint(), (QStringList{u"q3"_s, u"q1"_s, u"q2"_s}));

    // Nothing selected: every loaded code, in the server's order, whatever the search.
    test::click(selectAll());
    test::click(selectAll());
    EXPECT_TRUE(page->selection().isEmpty());
    EXPECT_EQ(page->idsToPrint(), (QStringList{u"q2"_s, u"q1"_s, u"q3"_s}));
    test::click(row(u"Table-0002"_s)->checkBox());
    test::click(row(u"Table-0001"_s)->checkBox());
    EXPECT_EQ(page->idsToPrint(), (QStringList{u"q2"_s, u"q1"_s}));
}

TEST_F(QrCodesPageTest, TheHeaderTickSaysTheShownRowsAreTheSelection) {
    open();
    test::click(row(u"Bar"_s)->checkBox());
    // One code selected, one other row shown: not ticked.
    search(u"0002"_s);
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 1; }));
    EXPECT_FALSE(selectAll()->isChecked());
    test::click(row(u"Table-0002"_s)->checkBox());
    EXPECT_FALSE(selectAll()->isChecked());
    search(u"bar"_s);
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 1 && row(u"Bar"_s); }));
    EXPECT_FALSE(selectAll()->isChecked());
    test::click(row(u"Bar"_s)->checkBox());
    test::click(row(u"Bar"_s)->checkBox());
    EXPECT_FALSE(selectAll()->isChecked());
    test::click(selectAll());
    EXPECT_TRUE(selectAll()->isChecked());
    EXPECT_EQ(page->selection(), (QStringList{u"q3"_s}));
}

TEST_F(QrCodesPageTest, ASearchHidesTheRowsItLeavesOutAndShowsTheSameRowsAgain) {
    open();
    const QPointer<QrCodeRow> bar = row(u"Bar"_s);
    const QPointer<QrCodeRow> first = row(u"Table-0001"_s);
    EXPECT_TRUE(test::waitUntil([&] { return rowsStacked(); }));
    search(u"0002"_s);
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 1; }));
    EXPECT_EQ(rows().first()->code().label, u"Table-0002"_s);
    EXPECT_TRUE(test::waitUntil([&] { return rowsStacked(); }));
    search(u"table"_s);
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 2; }));
    EXPECT_EQ(row(u"Table-0001"_s), first.data());
    EXPECT_TRUE(test::waitUntil([&] { return rowsStacked(); }));
    search(QString());
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 3; }));
    EXPECT_EQ(rows(), (QList<QrCodeRow*>{bar.data(), first.data(), row(u"Table-0002"_s)}));
    EXPECT_TRUE(test::waitUntil([&] { return rowsStacked(); }));
    // Through a search with no result and back.
    search(u"zzz"_s);
    ASSERT_TRUE(test::waitForText(page, u"Aucun résultat"_s));
    EXPECT_TRUE(rows().isEmpty());
    search(QString());
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 3; }));
    EXPECT_EQ(rows().first(), bar.data());
    EXPECT_EQ(test::findByText(page, u"Aucun résultat"_s), nullptr);
    test::expectNothingClipped(w());
}

TEST_F(QrCodesPageTest, AChangedCodeGetsItsNewRowInItsPlace) {
    open();
    const QPointer<QrCodeRow> bar = row(u"Bar"_s);
    backend.on("GET", "/qr-codes/by-resto/r1",
               StandInResponse::json(QJsonArray{pageCode("q2", "Table-0002", "ASSIGNED", "t7", 7),
                                                pageCode("q1", "Table-0001", "ASSIGNED", "t1", 1),
                                                pageCode("q4", "Accueil", "VIRGIN")}));
    backend.on("POST", "/qr-codes/unassign", StandInResponse::json(QJsonObject{}));
    test::clickText(row(u"Bar"_s), u"Désassigner"_s);
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 3 && row(u"Accueil"_s) != nullptr; }));
    EXPECT_TRUE(bar.isNull() || !bar->isVisible());
    QStringList labels;
    for (QrCodeRow* r : rows()) {
        labels << r->code().label.value_or(QString());
    }
    EXPECT_EQ(labels, (QStringList{u"Accueil"_s, u"Table-0001"_s, u"Table-0002"_s}));
    EXPECT_NE(test::findByText(row(u"Table-0002"_s), u"Table 7"_s), nullptr);
    EXPECT_NE(test::findByText(row(u"Table-0002"_s), u"Désassigner"_s), nullptr);
    EXPECT_EQ(test::findByText(row(u"Table-0002"_s), u"Assigner"_s), nullptr);
    test::expectNothingClipped(w());
}

TEST_F(QrCodesPageTest, TheSearchWaitsForThePauseAndClearingAppliesAtOnce) {
    open();
    test::replaceText(page->searchField()->edit(), u"zzz"_s);
    session.clock->advance(100ms);
    EXPECT_EQ(rows().size(), 3);
    session.clock->advance(50ms);
    ASSERT_TRUE(test::waitForText(page, u"Aucun résultat"_s));
    test::saveSnapshot(w(), u"qr_codes_page_no_result"_s);
    test::click(test::findByName<QWidget>(page, u"listSearchClear"_s));
    ASSERT_TRUE(test::waitUntil([&] { return rows().size() == 3; }));
    EXPECT_EQ(scope().read(qrCodesFilterProvider).searchQuery, QString());
}

TEST_F(QrCodesPageTest, AssignsOnTheMapAndReloadsListAndCounters) {
    open();
    backend.on("POST", "/qr-codes/assign", StandInResponse::json(QJsonObject{}));
    const int lists = backend.count("GET", "/qr-codes/by-resto/r1");
    const int stats = backend.count("GET", "/qr-codes/stats/r1");
    test::clickText(row(u"Table-0002"_s), u"Assigner"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] { return topModal() && !page->window()->findChildren<QWidget*>(u"qrMapTile"_s).isEmpty(); }));
    test::saveSnapshot(w(), u"qr_codes_map_pick"_s);
    test::expectNothingClipped(w());
    // Floor 0 shows 1 and 7; floor -1 shows nothing.
    EXPECT_NE(test::findByText(topModal(), u"Tables et comptoirs"_s), nullptr);
    test::click(test::findByName<QWidget>(topModal(), u"qrMapFloorMinus"_s));
    ASSERT_TRUE(test::waitForText(topModal(), u"-1"_s));
    EXPECT_TRUE(topModal()->findChildren<QWidget*>(u"qrMapTile"_s).isEmpty());
    test::click(test::findByName<QWidget>(topModal(), u"qrMapFloorPlus"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return topModal()->findChildren<QWidget*>(u"qrMapTile"_s).size() == 2; }));
    ASSERT_TRUE(test::waitForText(topModal(), u"7"_s));
    test::click(test::findByText(topModal(), u"7"_s));
    ASSERT_TRUE(backend.waitForRequests("POST", "/qr-codes/assign", 1));
    EXPECT_EQ(backend.lastRequest("POST", "/qr-codes/assign")->jsonObject(),
              (QJsonObject{{"table_id", "t7"}, {"qr_ids", QJsonArray{"q2"}}, {"allow_reassign", false}}));
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Enregistré | QR code assigné"_s); }));
    ASSERT_TRUE(backend.waitForRequests("GET", "/qr-codes/by-resto/r1", lists + 1));
    ASSERT_TRUE(backend.waitForRequests("GET", "/qr-codes/stats/r1", stats + 1));
}

TEST_F(QrCodesPageTest, ARefusedAssignToastsByCodeAndAnUnassignNeedsNoConfirmation) {
    open();
    backend.on("POST", "/qr-codes/assign",
               StandInResponse::json(test::errorJson("QR_ALREADY_ASSIGNED", "Déjà posé"), 409));
    test::clickText(row(u"Table-0002"_s), u"Assigner"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] { return topModal() && !topModal()->findChildren<QWidget*>(u"qrMapTile"_s).isEmpty(); }));
    ASSERT_TRUE(test::waitForText(topModal(), u"1"_s));
    test::click(test::findByText(topModal(), u"1"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"QR code déjà assigné | Ce QR code est déjà lié à une table."_s); }));
    const int lists = backend.count("GET", "/qr-codes/by-resto/r1");

    backend.on("POST", "/qr-codes/unassign", StandInResponse::json(QJsonObject{}));
    test::clickText(row(u"Bar"_s), u"Désassigner"_s);
    ASSERT_TRUE(backend.waitForRequests("POST", "/qr-codes/unassign", 1));
    EXPECT_EQ(backend.lastRequest("POST", "/qr-codes/unassign")->jsonObject(),
              (QJsonObject{{"qr_ids", QJsonArray{"q3"}}}));
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Enregistré | QR code désassigné"_s); }));
    ASSERT_TRUE(backend.waitForRequests("GET", "/qr-codes/by-resto/r1", lists + 1));
}

TEST_F(QrCodesPageTest, EmptyAndLoadingStates) {
    backend.on("GET", "/qr-codes/by-resto/r1", StandInResponse::json(QJsonArray{}).heldUntilReleased());
    backend.on("GET", "/qr-codes/stats/r1", StandInResponse::json(pageStats(0, 0, 0)));
    start({}, {1280, 800}, QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC));
    page = place(new QrCodesPage(scope()));
    ASSERT_TRUE(backend.waitForHeld(1));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QWidget>(page, u"qrCodesSkeleton"_s) != nullptr; }));
    test::saveSnapshot(w(), u"qr_codes_page_loading"_s);
    backend.releaseHeld();
    ASSERT_TRUE(test::waitForText(page, u"Aucun QR code"_s));
    EXPECT_NE(test::findByText(page, u"Créez votre premier QR code avec le bouton +."_s), nullptr);
    EXPECT_TRUE(page->idsToPrint().isEmpty());
    test::saveSnapshot(w(), u"qr_codes_page_empty"_s);
    test::expectNothingClipped(w());
}

}  // namespace
}  // namespace tavik::qr_codes
