// Draw lists, textures and render targets on an SDL_Renderer: uploads, geometry, read-back.
// Leaves out the window, events and frame pacing (sdl_display.cpp owns those).
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/backend/sw_triangles.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_cache.h"
#include "platform/render/texture.h"

namespace zv {

class SdlGpu {
  public:
    // With `keepPixels`, uploads leave pictures their CPU pixels (a renderer that another one
    // replaces soon must not take them away from it).
    explicit SdlGpu(SDL_Renderer* renderer, bool keepPixels = false);
    ~SdlGpu();
    SdlGpu(const SdlGpu&) = delete;
    SdlGpu& operator=(const SdlGpu&) = delete;

    // Colours are premultiplied by alpha when the renderer takes custom blend modes: bilinear
    // filtering then never bleeds the black of transparent pixels into edges.
    bool premultiplied() const { return _premultiplied; }

    // The GPU copy of `t`, created or brought up to date (the changed rectangle only); null
    // when empty. For a render target's texture, the target itself.
    SDL_Texture* TextureFor(const Texture2D& t);
    // What the frame cache needs of `t`, uploading it first when it is behind.
    TextureFacts Facts(const Texture2D& t);
    // The render target of `rt`, created (cleared to transparent) on first use.
    SDL_Texture* TargetFor(const RenderTexture& rt);
    // Decodes the pictures `list` shows for the first time, side by side, so that nothing
    // after this (the frame cache's look at them, the draw) decodes them one after another.
    void DecodeFirstShown(const DrawList& list);
    // Draws the list into the current render target of height `targetHeight` pixels.
    void Submit(const DrawList& list, int targetHeight);
    // Draws a few pixels, off screen, in each combination of blend, picture kind, filter and
    // clip that frames use, so a driver that builds its shaders per combination on first use
    // (Mesa's llvmpipe does) builds them now rather than in the frame that first needs one.
    // Leaves the window's back buffer with scraps: the next frame covers all of it.
    void WarmUp(SDL_Texture* frameLike);
    // Clears the current target; the colour is straight (not premultiplied).
    void Clear(Color c);
    // Reads `rect` (bottom-left origin) of the current target into RGBA, bottom row first.
    // Pixels outside the target read as transparent black.
    bool Read(int targetWidth, int targetHeight, RectInt rect, std::vector<Color32>& out);

  private:
    SDL_BlendMode BlendFor(BlendMode mode) const;
    SDL_Texture* TargetOf(const Texture2D& view);
    void Upload(SDL_Texture* texture, const Texture2D& t, RectInt area);
    // The whole of `t` halved `level` times, into a texture of that size.
    void UploadHalved(SDL_Texture* texture, const Texture2D& t, int level);
    void UploadRows(SDL_Texture* texture, const uint8_t* data, std::size_t pitch, RectInt area,
                    bool rgba, bool sourcePremultiplied);
    std::shared_ptr<void> Own(SDL_Texture* texture);
    // SDL's software renderer gets its triangles cut small (see sw_triangles.h).
    // Rectangles among them are copied with SDL's blitters instead.
    void DrawSoftware(SDL_Texture* texture, const SDL_Vertex* vertices, uint32_t indexCount);
    void CopySoftwareRect(SDL_Texture* texture, int w, int h, const SwRect& r);

    SDL_Renderer* _renderer;
    bool _premultiplied = false;
    bool _software = false;
    bool _keepPixels = false;
    SDL_BlendMode _alpha = SDL_BLENDMODE_BLEND;
    SDL_BlendMode _additive = SDL_BLENDMODE_ADD;
    SDL_BlendMode _multiply = SDL_BLENDMODE_MUL;
    uint64_t _owner;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::vector<SDL_Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<SwVertex> _pieces;
    std::vector<const Texture2D*> _firstShown;
    std::vector<uint8_t> _rows;  // packing scratch, given back after a large upload or read
};

}  // namespace zv
