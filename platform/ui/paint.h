// Painting the window tree into pictures.
//
// Every top-level window has a picture at its window size. paintWindow repaints it the way a
// screen would: for each visible window, parents before children and children from the bottom of
// the z-order up, it sends WM_NCPAINT (frame and caption of captioned windows), WM_ERASEBKGND with a
// client DC, and WM_PAINT (the handler makes a CPaintDC, which draws into the same picture, clipped
// to the window). Hidden windows and everything in them are not drawn.
//
// What a window looks like is its window procedure's business: the default WM_PAINT handling
// draws with the painter registered for the window's class (the standard controls register theirs
// here; other layers register painters for their classes, as the grid does), and a window of a
// class without a painter is drawn as a labelled frame ("class id"). Colours come from the
// WM_CTLCOLOR* answers of the parent, so handlers that make statics transparent or colour them
// are honoured; the default answers use the system colours.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/export.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"

namespace ui {

// Draws a window of a class into `dc` (client coordinates of the window).
using ClassPainter = std::function<void(HWND window, CDC& dc)>;
// Registers (or replaces) the painter of a window class; names match ignoring case.
PLATUI_API void registerClassPainter(const std::wstring& className, ClassPainter painter);
PLATUI_API bool hasClassPainter(std::wstring_view className);

// Repaints the top-level window of `window` with everything in it and returns its picture.
PLATUI_API const Image& paintWindow(HWND window);
// The part of the top-level picture that `window` covers (its window rectangle), as last painted.
PLATUI_API Image pictureOf(HWND window);

// Draws the standard labelled frame of a window without a painter.
PLATUI_API void paintLabelledFrame(HWND window, CDC& dc);

}  // namespace ui
