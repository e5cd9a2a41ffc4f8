#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "l10n/plural_rules.h"

namespace tavik {

// How a parameter is inserted: an integer as plain digits (minus sign, no grouping), a text
// unchanged, a value by its text form.
enum class MessageParamType { integer, text, value };

struct MessageParam {
    QString name;
    MessageParamType type = MessageParamType::value;

    bool operator==(const MessageParam&) const = default;
};

// The text of one message in one language: a single text, or one text per plural category
// (a plain message only has `other`).
struct MessageText {
    std::array<std::optional<QString>, 6> forms;  // indexed by PluralCategory

    const std::optional<QString>& form(PluralCategory category) const { return forms[size_t(category)]; }
    const QString& other() const { return *forms[size_t(PluralCategory::other)]; }
};

// The message tables of the customer pages, compiled into the program: every key with its
// parameters, the keys that repeat another key's texts, and the texts of each supported language.
// The keys are loaded on first use, the texts of a language on the first text asked in it (a
// page shows one language: reading the nine tables at its first text was a tenth of the web
// program's first start); nothing loaded changes.
class MessageCatalog {
  public:
    static const MessageCatalog& instance();

    // Every key, in the order of the tables.
    const QStringList& keys() const { return keys_; }
    bool contains(const QString& key) const { return entries_.contains(key); }
    // The key whose texts this key repeats, or an empty text when it has its own.
    QString aliasOf(const QString& key) const;
    // The declared parameters, in call order (an alias has those of its target).
    QList<MessageParam> params(const QString& key) const;
    bool isPlural(const QString& key) const;

    // The text of `key` in `language` (aliases resolved), or null when there is none.
    const MessageText* text(const QString& language, const QString& key) const;
    // Reads the keys and `language`'s texts now unless read already, so that its first text
    // asked later finds them (a page waiting on the network reads them meanwhile).
    void prepare(const QString& language) const;

  private:
    struct Entry {
        QString sameAs;
        QList<MessageParam> params;
        bool plural = false;
    };

    MessageCatalog();
    void loadSchema();
    void loadLanguage(const QString& language) const;
    const Entry* resolved(const QString& key) const;
    // The texts of `language`, read at the first call; null for a language not supported.
    const QHash<QString, MessageText>* textsOf(const QString& language) const;

    QStringList keys_;
    QHash<QString, Entry> entries_;
    mutable QHash<QString, QHash<QString, MessageText>> texts_;  // language -> key -> text
};

}  // namespace tavik
