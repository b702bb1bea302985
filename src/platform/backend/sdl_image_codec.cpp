// JPEG decoding through SDL_image; the size cap has been checked from the header by the caller.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/render/image_codec.h"

namespace zv {

std::optional<DecodedImage> DecodeJpegWithBackend(std::span<const uint8_t> bytes,
                                                  std::string& error) {
    static const bool ready = (IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG) != 0;
    if (!ready) {
        error = std::string("JPEG support unavailable: ") + IMG_GetError();
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The JPEG decoder itself: the generic loader sniffs again and would hand a file that only
    // starts like a JPEG to another decoder (an SVG inside one renders at any size it asks).
    SDL_Surface* loaded = rw ? IMG_LoadJPG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        error = std::string("JPEG data: ") + IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) {
        error = std::string("JPEG conversion: ") + SDL_GetError();
        return std::nullopt;
    }
    DecodedImage image;
    image.width = rgb->w;
    image.height = rgb->h;
    image.format = TextureFormat::RGB24;
    std::size_t rowBytes = static_cast<std::size_t>(rgb->w) * 3;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(rgb->h));
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y) {
        const auto* src = static_cast<const uint8_t*>(rgb->pixels) +
                          static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb->pitch);
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(rgb->h - 1 - y) * rowBytes, src,
                    rowBytes);
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return image;
}

}  // namespace zv
