// The drawing studio's screens around the free page: the category screen, the gallery, and the
// drawing screens of painting pages, decorating scenes, neon canvases and free pages.
// Leaves out the page and its tools, which every drawing screen builds as the free page does.
#pragma once

namespace zorvani {

inline constexpr const char* DRAWING_CATEGORIES_SCENE = "DrawingCategories";
inline constexpr const char* DRAWING_GALLERY_SCENE = "DrawingGallery";
inline constexpr const char* DRAW_PAINT_SCENE = "DrawPaint";
inline constexpr const char* DRAW_DECOR_SCENE = "DrawDecor";
inline constexpr const char* DRAW_NEON_SCENE = "DrawNeon";
inline constexpr const char* DRAWING_CATEGORY_LIST = "Categories";

enum class DrawScreen { Free, Paint, Decor, Neon };

// One card per category, in carousel pages; the choice opens the gallery.
void BuildDrawingCategoriesScene();
// The chosen category's drawings, six to a page; the choice opens its drawing screen.
void BuildDrawingGalleryScene();
// The free page with the chosen drawing's page, its saved picture, snapshot and delete.
void BuildDrawingScreen(DrawScreen screen);
void RegisterStudioScenes();

}  // namespace zorvani
