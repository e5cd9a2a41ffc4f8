#pragma once

// The whole application against the demo back-end, both in the test's process: the real
// container (the program's own overrides) pointed at the demo's address, with stores of its own
// so that nothing of an earlier run leaks in, and no update check over the network.

#include "app/tavik_app.h"
#include "backend/demo_backend.h"
#include "platform/state/state.h"

#include <QDateTime>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace tavik::test {
class LivePaintCheck;
}

namespace tavik::pos {
class PosPage;
}

namespace tavik::e2e {

class DemoApp {
  public:
    // `extra` overrides more (the OS services of a test that opens files, for instance).
    // `startAt`: the instant the restaurant's clock and the application's start at, both running
    // on from there; none: the machine's. An instant in the past, so that the tokens the demo
    // issues by the machine's clock never look expired to the application.
    explicit DemoApp(QSize size = {1280, 800}, std::vector<Override> extra = {},
                     std::optional<QDateTime> startAt = {});
    // Another device against `sharing`'s back-end (a table-mate's phone): a window, a container
    // and stores of its own, the same restaurant's rows. `sharing` must outlive it.
    DemoApp(DemoApp& sharing, QSize size);
    ~DemoApp();

    demo::DemoBackend& backend() { return *backend_; }
    ProviderContainer& container() { return *container_; }
    TavikApp& app() { return *app_; }

    QString location() const;
    [[nodiscard]] bool reach(const QString& path);

    // Types into the sign-in page's fields and presses its button.
    void signInWithEmail(const QString& email, const QString& password);
    void signInTerminal(const QString& code, const QString& secret);
    // The PIN sheet of a signed-in terminal once shown and settled; null (the test failed) when
    // it does not come.
    QWidget* pinSheet();
    // Signs the terminal in and types the operator's PIN; true once the operator is signed in.
    [[nodiscard]] bool unlockTerminal(const QString& code, const QString& secret, const QString& pin);

    // Gives the counter's register a network printer on 127.0.0.1 at `printerPort`.
    void giveCounterRegisterAPrinter(quint16 printerPort);
    // Runs the events until a toast with this title is listed (10 s at most).
    [[nodiscard]] bool waitForToast(const QString& title);

    // The counter register signed in with its cashier's PIN, on the till with its products shown
    // and no sheet left open; null (the test failed) when the till does not come.
    pos::PosPage* openCounterTill();

    // The sheet or dialog on top of the window, or null.
    static QWidget* topModal(QWidget* window);

    // Clicks the staff sidebar's entry with this label; false (nothing clicked) when none shows.
    [[nodiscard]] bool openFromStaffSidebar(const QString& label);

    // Saves the window at 1280 and 390 pixels wide (TAVIK_SNAPSHOT_DIR), back to its size after.
    // A page that has a phone form is shown in it at 390 and is a new page afterwards: find it again.
    // Each picture must pass the layout guard (test::faultsAsShown) as it is.
    void snapshotAtBothWidths(const QString& name);
    // The text the demo stores under `key` in the row `id` of `collection` (a seeded order's
    // number, of the year of its date, which the seed counts back from today); empty when none.
    QString storedText(const QString& collection, const QString& id, const char* key);
    // Runs the events until a page resized across its breakpoint has switched form.
    void settleForm();

    // Answers, one step per call, the sheets of a guest's first addition to the cart: joining the
    // table's order, then their name (`guestName`, typed once: `named` remembers it).
    void answerGuestOpeningSheets(bool& named, const QString& guestName);
    // From a table's welcome page to its catalogue ("Voir la carte"), then one `productId` added
    // to the cart by the guest `guestName`, the opening sheets answered; false (the test failed)
    // when a step does not come.
    [[nodiscard]] bool addOneFromTheCatalogue(const QString& productId, const QString& guestName);

    // Resizes the window and waits until the display keeps that size.
    void resizeWindow(QSize size);

  private:
    void startApp(QSize size, std::vector<Override> extra, std::optional<QDateTime> startAt);

    // Null on a device that shares another's.
    std::unique_ptr<demo::DemoBackend> ownBackend_;
    demo::DemoBackend* backend_;
    std::unique_ptr<ProviderContainer> container_;
    std::unique_ptr<TavikApp> app_;
    // On a real display, every sheet, drawer and popover is checked as painted once open.
    std::unique_ptr<test::LivePaintCheck> liveCheck_;
};

}  // namespace tavik::e2e
