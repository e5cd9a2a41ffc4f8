#include "core/conditions/conditions_version.h"

#include "core/utils/json_reader.h"

namespace tavik {

ConditionsVersion ConditionsVersion::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .idResto = r.string("id_resto"),
        .numero = r.integer("numero"),
        .publishedAt = r.dateTime("published_at"),
        .templateCode = r.string("template_code"),
        .templateVersion = r.string("template_version"),
        .contenuMarkdown = r.string("contenu_markdown"),
        .contenuSha256 = r.string("contenu_sha256"),
        .estActive = r.boolean("est_active"),
        .urlHtml = r.string("url_html"),
    };
}

Json ConditionsVersion::toJson() const {
    return Json::object({
        {"id", id},
        {"id_resto", idResto},
        {"numero", numero},
        {"published_at", publishedAt},
        {"template_code", templateCode},
        {"template_version", templateVersion},
        {"contenu_markdown", contenuMarkdown},
        {"contenu_sha256", contenuSha256},
        {"est_active", estActive},
        {"url_html", urlHtml},
    });
}

QString ConditionsVersion::toString() const {
    return QStringLiteral(
               "ConditionsVersion(id: %1, idResto: %2, numero: %3, publishedAt: %4, templateCode: %5, "
               "templateVersion: %6, contenuMarkdown: %7, contenuSha256: %8, estActive: %9, urlHtml: %10)")
        .arg(id, idResto, QString::number(numero), json::formatInstant(publishedAt), templateCode,
             templateVersion, contenuMarkdown, contenuSha256,
             estActive ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(urlHtml);
}

}  // namespace tavik
