/*
 * Checks that the buffer covers the whole image, then hands it to stb_image_write as tightly
 * packed pixels of four bytes.
 */
#include "platform/window/png_file.h"

#include <stb/stb_image_write.h>

namespace kz {

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width < 1 || height < 1 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace kz
