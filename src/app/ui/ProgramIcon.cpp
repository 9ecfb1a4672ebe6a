#include "app/ui/ProgramIcon.h"

#include <QPixmap>
#include <string_view>

#include "common/EmbeddedResources.h"

namespace lumora {

QIcon ProgramIcon() {
  QIcon icon;
  // PNG sizes rather than the SVG: Qt's SVG support is a separate module.
  // Only the program icon's own sizes: the pictograms live in subfolders.
  for (std::string_view path : EmbeddedResourcesUnder("icons/lumora-")) {
    if (!path.ends_with(".png")) continue;
    const std::string_view bytes = EmbeddedResource(path);
    QPixmap pixmap;
    if (pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<uint>(bytes.size()), "PNG")) {
      icon.addPixmap(pixmap);
    }
  }
  return icon;
}

}  // namespace lumora
