#include "common/EmbeddedResources.h"

namespace lumora {

std::string_view EmbeddedResource(std::string_view path) {
  for (const EmbeddedFile* f = kEmbeddedFiles; f->path != nullptr; ++f) {
    if (path == f->path) return {reinterpret_cast<const char*>(f->data), f->size};
  }
  return {};
}

std::vector<std::string_view> EmbeddedResourcesUnder(std::string_view prefix) {
  std::vector<std::string_view> paths;
  for (const EmbeddedFile* f = kEmbeddedFiles; f->path != nullptr; ++f) {
    if (std::string_view(f->path).starts_with(prefix)) paths.emplace_back(f->path);
  }
  return paths;
}

}  // namespace lumora
