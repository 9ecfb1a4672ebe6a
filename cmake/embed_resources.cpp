// Build helper: writes a C++ source that holds the given files as byte arrays,
// indexed by their path relative to the resources folder.
// Usage: lumora_embed OUT.cpp RESOURCE_DIR FILE...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: lumora_embed OUT.cpp DIR FILE...\n");
    return 2;
  }
  std::string dir = argv[2];
  if (!dir.empty() && dir.back() != '/') dir += '/';
  std::ostringstream out;
  out << "// Generated at build time from resources/. Do not edit.\n"
         "#include \"common/EmbeddedResources.h\"\n\nnamespace lumora {\nnamespace {\n";
  std::ostringstream index;
  for (int i = 3; i < argc; ++i) {
    std::string path = argv[i];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "lumora_embed: cannot read %s\n", path.c_str());
      return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string rel = path.rfind(dir, 0) == 0 ? path.substr(dir.size()) : path;
    out << "const unsigned char kData" << i << "[] = {";
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      if (k % 24 == 0) out << '\n';
      out << static_cast<unsigned>(static_cast<unsigned char>(bytes[k])) << ',';
    }
    out << "0};\n";
    index << "    {\"" << rel << "\", kData" << i << ", " << bytes.size() << "},\n";
  }
  out << "}  // namespace\n\nconst EmbeddedFile kEmbeddedFiles[] = {\n"
      << index.str() << "    {nullptr, nullptr, 0}};\n}  // namespace lumora\n";
  const std::string target = argv[1];
  {
    std::ofstream f(target + ".tmp", std::ios::binary);
    f << out.str();
    if (!f) return 1;
  }
  return std::rename((target + ".tmp").c_str(), target.c_str()) == 0 ? 0 : 1;
}
