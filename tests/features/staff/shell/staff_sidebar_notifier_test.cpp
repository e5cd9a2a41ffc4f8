// The sidebar's expanded state: expanded until the device's "sidebar_expanded" is read, kept for
// the next start, and read and write failures logged without losing the user's choice.

#include "features/staff/shell/state/staff_sidebar_notifier.h"
#include "core/observability/log_capture.h"
#include "platform/state/provider_container.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/storage/storage_exception.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik::shell {
namespace {

using namespace Qt::StringLiterals;

// A store whose disk fails.
class FailingPreferenceStore final : public PreferenceStore {
  public:
    void remove(const QString&) override { fail(); }
    bool contains(const QString&) const override { fail(); }
    QStringList keys(const QString&) const override { fail(); }

  protected:
    std::optional<QVariant> value(const QString&) const override { fail(); }
    void setValue(const QString&, const QVariant&) override { fail(); }

  private:
    [[noreturn]] static void fail() { throw StorageException("disque illisible"); }
};

bool expandedIn(ProviderContainer& container) {
    return container.read(staffSidebarExpandedProvider).isExpanded;
}

TEST(StaffSidebarNotifierTest, TheChoiceIsKeptForTheNextStart) {
    auto prefs = std::make_shared<InMemoryPreferenceStore>();
    {
        ProviderContainer container(
            {preferenceStoreProvider.overrideWithValue(std::static_pointer_cast<PreferenceStore>(prefs))});
        EXPECT_TRUE(expandedIn(container));
        test::flushEvents();
        EXPECT_TRUE(expandedIn(container));
        container.notifier(staffSidebarExpandedProvider).toggle();
        EXPECT_FALSE(expandedIn(container));
        EXPECT_EQ(prefs->getBool(u"sidebar_expanded"_s), false);
        EXPECT_EQ(container.read(staffSidebarExpandedProvider).toString(),
                  u"SidebarState(isExpanded: false)"_s);
    }
    ProviderContainer next(
        {preferenceStoreProvider.overrideWithValue(std::static_pointer_cast<PreferenceStore>(prefs))});
    // Expanded until the stored value has been read, right after.
    EXPECT_TRUE(expandedIn(next));
    EXPECT_TRUE(test::waitUntil([&] { return !expandedIn(next); }));
    next.notifier(staffSidebarExpandedProvider).toggle();
    EXPECT_EQ(prefs->getBool(u"sidebar_expanded"_s), true);
}

TEST(StaffSidebarNotifierTest, StoreFailuresAreLoggedAndTheChoiceStands) {
    test::LogCapture log;
    ProviderContainer container({preferenceStoreProvider.overrideWithValue(
        std::static_pointer_cast<PreferenceStore>(std::make_shared<FailingPreferenceStore>()))});
    EXPECT_TRUE(expandedIn(container));
    test::flushEvents();
    EXPECT_TRUE(expandedIn(container));
    EXPECT_EQ(log.count(u"tavik"_s, u"StaffSidebarNotifier: lecture"_s), 1) << log.text().toStdString();
    container.notifier(staffSidebarExpandedProvider).toggle();
    EXPECT_FALSE(expandedIn(container));
    EXPECT_EQ(log.count(u"tavik"_s, u"StaffSidebarNotifier: écriture"_s), 1) << log.text().toStdString();
}

}  // namespace
}  // namespace tavik::shell
