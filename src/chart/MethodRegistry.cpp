#include "chart/MethodRegistry.h"

namespace lumora {

std::string_view SettingsPageText(SettingsPage page) {
  if (const std::optional<Method> method = MethodOfSettingsPage(page)) return Info(*method).caption;
  return "历法";
}

std::optional<Method> MethodOfSettingsPage(SettingsPage page) {
  for (const MethodInfo& info : kMethods) {
    if (info.settingsPage == page) return info.method;
  }
  return std::nullopt;
}

std::string MethodIconResource(Method method) {
  return "icons/tabs/" + std::string(Info(method).stem) + ".png";
}

std::filesystem::path NoteFolderPath(const std::filesystem::path& dir, Method method) {
  return dir / (std::string(Info(method).stem) + "_f");
}

std::string_view MethodFileName(int index) {
  const std::optional<Method> method = MethodAt(index);
  return method ? Info(*method).stem : std::string_view();
}

std::filesystem::path NoteFolderPath(const std::filesystem::path& dir, int index) {
  const std::optional<Method> method = MethodAt(index);
  return method ? NoteFolderPath(dir, *method) : std::filesystem::path();
}

}  // namespace lumora
