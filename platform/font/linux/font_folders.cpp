/*
 * Asks fontconfig for its configured font folders and copies them as strings. If the configuration
 * cannot be loaded, the list is empty.
 */
#include "platform/font/font_folders.h"

#include <fontconfig/fontconfig.h>

namespace platform {

std::vector<std::string> system_font_folders() {
    std::vector<std::string> folders;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return folders;
    if (FcStrList* list = FcConfigGetFontDirs(config)) {
        while (FcChar8* folder = FcStrListNext(list)) folders.emplace_back(reinterpret_cast<const char*>(folder));
        // The names are copied before the list and config are freed.
        FcStrListDone(list);
    }
    FcConfigDestroy(config);
    return folders;
}

}  // namespace platform
