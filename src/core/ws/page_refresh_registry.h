#pragma once

// Pages kept current by pushed events may miss some while the socket is down or the application
// is in the background. They register a refresh with the channels their content depends on, and
// are refreshed, one after another, when the application returns to the foreground.
//
//   auto registry = scope.read(pageRefreshRegistryProvider);
//   refresh_ = PageRefreshRegistration(registry, QStringLiteral("mapLive"), {QStringLiteral("SERVICE")},
//                                      [this]() -> QCoro::Task<> { co_await reload(); });
//   // refresh_ is a member: the page's registration ends with the page, and only its own.
//
// A later registration under the same key replaces the earlier one at its place; ending the
// earlier registration then leaves the later one alone. A page whose refresh fails is reported
// and the pass goes on with the next page.

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/auth/auth_state.h"
#include "platform/state/provider.h"

#include <functional>
#include <memory>

namespace tavik {

using PageRefresh = std::function<QCoro::Task<>()>;
using ChannelSet = QSet<QString>;

// Names one registration.
struct PageRefreshHandle {
    QString key;
    quint64 id = 0;
    bool operator==(const PageRefreshHandle&) const = default;
};

class PageRefreshRegistry {
  public:
    PageRefreshRegistry();

    // Stores the page under `key`; a key already present takes the new entry at its old place.
    PageRefreshHandle registerPage(const QString& key, ChannelSet channels, PageRefresh refresh);
    // Removes the key's entry only while it is the registration `handle` names.
    void unregister(const PageRefreshHandle& handle);
    // Refreshes, in registration order, each page registered when the pass starts, still
    // registered when its turn comes, and sharing a channel with `channels`. Each refresh is
    // awaited before the next; a failing one is reported and the pass goes on.
    QCoro::Task<> refreshActivePages(ChannelSet channels);

    // Registered keys, in order.
    QStringList keys() const;

    // The channels of the session for page refreshes: a user's allowed channels, an operator's
    // together with the terminal's (a union, unlike the socket's test), nothing otherwise.
    static ChannelSet effectiveChannels(const AuthState& state);

  private:
    struct Entry {
        quint64 id;
        ChannelSet channels;
        std::shared_ptr<const PageRefresh> refresh;
    };
    struct State {
        QStringList order;
        QHash<QString, Entry> entries;
        quint64 nextId = 1;
    };
    static QCoro::Task<> runPass(std::shared_ptr<State> state, ChannelSet channels);

    std::shared_ptr<State> state_;
};

// A page's registration, ended when this object is destroyed (or replaced).
class PageRefreshRegistration {
  public:
    PageRefreshRegistration() = default;
    PageRefreshRegistration(const std::shared_ptr<PageRefreshRegistry>& registry, const QString& key,
                            ChannelSet channels, PageRefresh refresh);
    PageRefreshRegistration(PageRefreshRegistration&& other) noexcept;
    PageRefreshRegistration& operator=(PageRefreshRegistration&& other) noexcept;
    ~PageRefreshRegistration() { reset(); }

    void reset();
    const PageRefreshHandle& handle() const { return handle_; }

  private:
    std::weak_ptr<PageRefreshRegistry> registry_;
    PageRefreshHandle handle_;
};

extern const Provider<std::shared_ptr<PageRefreshRegistry>> pageRefreshRegistryProvider;

}  // namespace tavik
