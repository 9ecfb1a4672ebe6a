// The fuzz build carries no embedded data files.
#include "common/EmbeddedResources.h"

namespace lumora {
const EmbeddedFile kEmbeddedFiles[] = {{nullptr, nullptr, 0}};
}  // namespace lumora
