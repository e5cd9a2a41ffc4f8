#pragma once

// Internal: families, providers made on demand for each key.

#include "platform/state/built_provider.h"
#include "platform/state/provider_base.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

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

// The members of a family, whatever their kind and key type: one hash table compiled once rather
// than one per provider kind (Family is instantiated for every provider type of the application).
// Members are found by the key's hash, then by `matches`, which compares the key.
class FamilyMembers {
  public:
    using Matches = bool (*)(const ProviderBase& member, const void* arg);

    FamilyMembers();
    ~FamilyMembers();
    FamilyMembers(const FamilyMembers&) = delete;
    FamilyMembers& operator=(const FamilyMembers&) = delete;

    const ProviderBase* find(std::size_t hash, Matches matches, const void* arg) const;
    const ProviderBase& add(std::size_t hash, std::unique_ptr<ProviderBase> member);
    // In the order they were made.
    void forEach(void (*visit)(const ProviderBase& member, void* context), void* context) const;

  private:
    struct Table;
    std::unique_ptr<Table> table_;
};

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

    // Members are made and compared through functions taken where the family is defined, so a
    // source that only calls a family does not compile the provider's whole element.
    const P& operator()(const Arg& arg) const {
        const std::size_t hash = ArgHash<Arg>{}(arg);
        if (const ProviderBase* found = members_.find(hash, matches_, &arg)) {
            return static_cast<const P&>(*found);
        }
        return static_cast<const P&>(members_.add(hash, makeMember_(*this, arg)));
    }

    // Every member made so far, e.g. to invalidate all of them ("every instance"); a container
    // holds state only for those it used, and invalidating another one does nothing.
    template <class F>
    void forEachMember(F&& visit) const {
        members_.forEach(
            [](const ProviderBase& member, void* context) {
                (*static_cast<std::remove_reference_t<F>*>(context))(static_cast<const P&>(member));
            },
            &visit);
    }

    // Replaces the builder of every member.
    template <class F>
    Override overrideWith(F source) const {
        return Override(this, [s = std::make_shared<const Source>(checked(std::move(source)))](
                                  const ProviderBase& member) {
            const Arg& arg = static_cast<const Member&>(member).arg();
            return static_cast<const P&>(member).elementWith(std::make_shared<const Builder>(bind(s, arg)));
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

    static bool matches(const ProviderBase& member, const void* arg) {
        return static_cast<const Member&>(member).arg() == *static_cast<const Arg*>(arg);
    }
    static std::unique_ptr<ProviderBase> makeMember(const Family& family, const Arg& arg) {
        ProviderInit init{family.name_ + u'(' + argText(arg) + u')', family.autoDispose_, &family};
        return std::make_unique<Member>(arg, std::move(init), bind(family.source_, arg));
    }

    Family(const char* name, bool autoDispose, Source source)
        : name_(QString::fromUtf8(name)),
          autoDispose_(autoDispose),
          source_(std::make_shared<const Source>(std::move(source))),
          matches_(&matches),
          makeMember_(&makeMember) {}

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
    FamilyMembers::Matches matches_;
    std::unique_ptr<ProviderBase> (*makeMember_)(const Family&, const Arg&);
    mutable FamilyMembers members_;
};

}  // namespace tavik::detail
