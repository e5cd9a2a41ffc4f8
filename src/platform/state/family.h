#pragma once

// Internal: families, providers made on demand for each key.

#include "platform/state/built_provider.h"
#include "platform/state/provider_base.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>

namespace tavik::detail {

// Hashes a family key with std::hash when there is one, otherwise with qHash.
template <class A>
struct ArgHash {
    std::size_t operator()(const A& arg) const {
        if constexpr (requires { std::hash<A>{}(arg); }) {
            return std::hash<A>{}(arg);
        } else {
            return static_cast<std::size_t>(qHash(arg, 0));
        }
    }
};

// A key as it shows in a member's name ("lignesProvider(3)").
template <class A>
QString argText(const A& arg) {
    if constexpr (std::is_same_v<A, QString>) {
        return arg;
    } else if constexpr (std::is_same_v<A, bool>) {
        return arg ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_enum_v<A>) {
        return QString::number(static_cast<long long>(arg));
    } else if constexpr (std::is_arithmetic_v<A>) {
        return QString::number(arg);
    } else if constexpr (requires {
                             arg.has_value();
                             *arg;
                         }) {
        return arg.has_value() ? argText(*arg) : QStringLiteral("null");
    } else {
        return QStringLiteral("...");
    }
}

// A family of providers of kind P keyed by Arg. `family(arg)` gives the same provider for equal
// keys; members live as long as the family (their state lives in each container).
template <class P, class Arg>
class Family {
  public:
    using Source = typename P::template FamilySource<Arg>;
    using Builder = typename P::Builder;

    template <class F>
    Family(const char* name, F source) : Family(name, false, checked(std::move(source))) {}
    template <class F>
    Family(const char* name, AutoDisposeTag, F source) : Family(name, true, checked(std::move(source))) {}
    // Notifier families whose notifier is constructed from the key.
    explicit Family(const char* name) requires requires {
        P::template keyedFactory<Arg>();
    } : Family(name, false, P::template keyedFactory<Arg>()) {
    }
    Family(const char* name, AutoDisposeTag) requires requires {
        P::template keyedFactory<Arg>();
    } : Family(name, true, P::template keyedFactory<Arg>()) {
    }
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;

    const P& operator()(const Arg& arg) const {
        auto it = members_.find(arg);
        if (it == members_.end()) {
            ProviderInit init{name_ + u'(' + argText(arg) + u')', autoDispose_, this};
            it = members_.emplace(arg, std::make_unique<Member>(arg, std::move(init), bind(source_, arg)))
                     .first;
        }
        return *it->second;
    }

    // Every member made so far, e.g. to invalidate all of them ("every instance"); a container
    // holds state only for those it used, and invalidating another one does nothing.
    template <class F>
    void forEachMember(F&& visit) const {
        for (const auto& entry : members_) {
            visit(static_cast<const P&>(*entry.second));
        }
    }

    // Replaces the builder of every member.
    template <class F>
    Override overrideWith(F source) const {
        return Override(this, [s = std::make_shared<const Source>(checked(std::move(source)))](
                                  const ProviderBase& member) {
            const Arg& arg = static_cast<const Member&>(member).arg();
            return P::makeElement(member, std::make_shared<const Builder>(bind(s, arg)));
        });
    }

  private:
    class Member final : public P {
      public:
        Member(Arg arg, ProviderInit init, Builder builder)
            : P(std::move(init), std::move(builder)), arg_(std::move(arg)) {}
        const Arg& arg() const { return arg_; }

      private:
        Arg arg_;
    };

    Family(const char* name, bool autoDispose, Source source)
        : name_(QString::fromUtf8(name)),
          autoDispose_(autoDispose),
          source_(std::make_shared<const Source>(std::move(source))) {}

    template <class F>
    static Source checked(F source) {
        rejectLazyResult<F, Ref&, const Arg&>();
        return Source(std::move(source));
    }

    // The member's builder: the family's with the key bound (kept by value, so a coroutine that
    // takes the key by reference can hold on to it).
    static Builder bind(std::shared_ptr<const Source> source, const Arg& arg) {
        return [source = std::move(source), arg](auto&... args) { return (*source)(args..., arg); };
    }

    QString name_;
    bool autoDispose_;
    std::shared_ptr<const Source> source_;
    mutable std::unordered_map<Arg, std::unique_ptr<Member>, ArgHash<Arg>> members_;
};

}  // namespace tavik::detail
