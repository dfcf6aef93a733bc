/*
 * Parses template text into JSON, refusing oversized text before the parser sees it; parser errors
 * are raised as TemplateError.
 */
#include "engine/templates/TemplateJson.h"

#include "engine/json/JsonParse.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

nlohmann::json ParseTemplateJson(std::string_view text, const std::string& file) {
  // Text of exactly kMaxBytes is still accepted.
  if (text.size() > TemplateJsonLimits::kMaxBytes)
    throw TemplateError(file + ": larger than " + std::to_string(TemplateJsonLimits::kMaxBytes) +
                        " bytes");
  return ParseJson<nlohmann::json>(text, {file, &RaiseAs<TemplateError>});
}

}  // namespace engine
