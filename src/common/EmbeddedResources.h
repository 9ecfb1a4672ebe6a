#pragma once
// Data files compiled into the program from resources/ (default dat/ files,
// reading texts, tables). Looked up by their path relative to resources/.
#include <cstddef>
#include <string_view>
#include <vector>

namespace lumora {

struct EmbeddedFile {
  const char* path;
  const unsigned char* data;
  std::size_t size;
};

// Terminated by an entry whose path is null; generated at build time.
extern const EmbeddedFile kEmbeddedFiles[];

// The bytes of resources/<path>, or an empty view when no such file is embedded.
std::string_view EmbeddedResource(std::string_view path);

// Paths of all embedded files under a folder prefix ("" for all).
std::vector<std::string_view> EmbeddedResourcesUnder(std::string_view prefix);

}  // namespace lumora
