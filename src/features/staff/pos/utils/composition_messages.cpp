#include "features/staff/pos/utils/composition_messages.h"

#include "features/staff/pos/utils/composition_readings.h"

namespace tavik::pos {
namespace {

QString sectionNameOrDefault(const QString& name) {
    return name.isEmpty() ? QStringLiteral("cette section") : name;
}

// "1 produit", "2 produits" (0 and 1 singular).
QString produitsQuantite(qint64 count) {
    return QString::number(count) + (count < 2 ? QStringLiteral(" produit") : QStringLiteral(" produits"));
}

qint64 payloadCount(JsonView payload, const QString& menuSectionId) {
    for (qsizetype i = 0; i < payload.size(); ++i) {
        const JsonView section = payload.at(i);
        const JsonView id = section["id_section"];
        if (id.isString() && id.toString() == menuSectionId) {
            return section["produits"].size();
        }
    }
    return 0;
}

}  // namespace

QString compositionRuleLine(qint64 minimum, qint64 maximum) {
    if (minimum < maximum) {
        return QStringLiteral("Choisissez entre %1 et %2").arg(minimum).arg(maximum);
    }
    if (minimum == maximum) {
        return QStringLiteral("Choisissez-en %1").arg(maximum);
    }
    return QString::number(maximum);
}

std::optional<QString> firstInvalidSectionMessage(const QList<ProductSection>& sections,
                                                  const std::function<qint64(const QString&)>& sectionTotal) {
    for (const ProductSection& section : sections) {
        if (section.componentsProduit.isEmpty()) {
            continue;
        }
        const qint64 total = sectionTotal(section.id);
        const QString name = sectionNameOrDefault(section.nom);
        if (total < section.quantiteMin) {
            if (section.quantiteMin == section.quantiteMax) {
                return QStringLiteral("Sélectionnez %1 choix dans la section « %2 ».")
                    .arg(section.quantiteMin)
                    .arg(name);
            }
            return QStringLiteral("Sélectionnez au moins %1 choix dans la section « %2 ».")
                .arg(section.quantiteMin)
                .arg(name);
        }
        if (section.quantiteMax > 0 && total > section.quantiteMax) {
            return QStringLiteral("La section « %1 » accepte au maximum %2 choix.")
                .arg(name)
                .arg(section.quantiteMax);
        }
    }
    return std::nullopt;
}

std::optional<bool> menuProductReadiness(JsonView ready, const QString& menuSectionId,
                                         const QString& productId) {
    const JsonView value = ready[QString(menuSectionId + u'-' + productId).toStdString()];
    if (value.isAbsent()) {
        return std::nullopt;
    }
    QString text;
    if (value.isBool()) {
        text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    } else if (value.isString()) {
        text = value.toString().toLower();
    }
    if (text == QStringLiteral("true")) {
        return true;
    }
    if (text == QStringLiteral("false")) {
        return false;
    }
    return std::nullopt;
}

std::optional<QString> premierManqueMessage(const QList<MenuSection>& sections, JsonView payload,
                                            JsonView ready) {
    for (const MenuSection& section : sections) {
        if (section.produitsMenu.isEmpty()) {
            continue;
        }
        const qint64 count = payloadCount(payload, section.id);
        const QString name = sectionNameOrDefault(section.nom);
        if (count < section.minChoix) {
            if (section.minChoix == section.maxChoix) {
                return QStringLiteral("Choisissez %1 dans la section « %2 ».")
                    .arg(produitsQuantite(section.minChoix), name);
            }
            return QStringLiteral("Choisissez au moins %1 dans la section « %2 ».")
                .arg(produitsQuantite(section.minChoix), name);
        }
        if (section.maxChoix > 0 && count > section.maxChoix) {
            return QStringLiteral("La section « %1 » accepte au maximum %2.")
                .arg(name, produitsQuantite(section.maxChoix));
        }
    }
    for (const MenuSection& section : sections) {
        for (const MenuChoice& choice : section.produitsMenu) {
            if (menuProductReadiness(ready, section.id, choice.id) == false) {
                return QStringLiteral("Terminez les choix obligatoires de « %1 » (section « %2 »).")
                    .arg(choice.nom, section.nom);
            }
        }
    }
    return std::nullopt;
}

}  // namespace tavik::pos
