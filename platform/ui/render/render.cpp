/*
 * Renders a window tree into real pictures, converts pictures to and from PNG, and compares two
 * pictures. renderWindow swaps in the cairo/pango text painter realGlyphs for one paintWindow
 * pass, restores the previous glyph painter, and crops the window's part with pictureOf. encodePng
 * and decodePng translate between Image, which holds COLORREF pixels plus an optional row-major
 * alpha byte per pixel, and cairo's premultiplied 0xAARRGGBB surfaces. Loading this unit registers
 * writeFailurePicture as the UI layer's picture writer, and that writer reaches back into
 * renderWindowToPng.
 */
#include "platform/ui/render/render.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/ui/driver.h"
#include "platform/ui/paint.h"
#include "platform/win/files.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace ui::render {
namespace {

// The installed fonts that stand in for the desktop's faces.
std::string familyFor(const std::wstring& face) {
  // The face is lowercased so matches ignore case; for example "Courier New" contains "courier"
  // and maps to the mono family.
  const std::wstring f = win::toLower(face);
  if (f.find(L"courier") != std::wstring::npos || f.find(L"consol") != std::wstring::npos || f.find(L"mono") != std::wstring::npos) {
    return "DejaVu Sans Mono";
  }
  if (f.find(L"times") != std::wstring::npos || f.find(L"serif") != std::wstring::npos) return "DejaVu Serif Condensed";
  return "DejaVu Sans Condensed";
}

// Font options fixed so that pictures do not depend on the desktop's settings; unrounded advances
// keep a narrowed line evenly spaced.
cairo_font_options_t* fontOptions() {
  // Built once on first use and shared by every later call; it is never destroyed.
  static cairo_font_options_t* options = [] {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    return o;
  }();
  return options;
}

// Draws one line on a scratch surface slightly larger than `box`, squeezed horizontally to fit,
// then blends it into `target` only where both `clip` and the picture bounds allow.
void realGlyphs(Image& target, const RECT& clip, const RECT& box, const FontRecord& font, COLORREF colour,
                std::wstring_view line) {
  if (line.empty() || box.right <= box.left || box.bottom <= box.top) return;
  const std::string text = win::toUtf8(line);
  const int boxW = box.right - box.left, boxH = box.bottom - box.top;
  // Surface column i lands on box.left+i and row j on box.top+j-2, so this leaves 2 spare rows
  // above and below the box and 2 spare columns on the right.
  const int w = boxW + 2, h = boxH + 4;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_font_options(cr, fontOptions());
  // A fresh layout on this drawing: measured and drawn with the same transformation.
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), fontOptions());
  pango_cairo_context_set_resolution(pango_layout_get_context(layout), 96.0);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, familyFor(font.face).c_str());
  // A zero height falls back to 11, a negative height is taken by size, and anything smaller
  // becomes 6; for example -13 gives 13 and 3 gives 6.
  const int px = std::max(6, std::abs(font.height != 0 ? font.height : 11));
  pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
  pango_font_description_set_weight(desc, font.weight >= 600 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  if (font.underline) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  // A line wider than the layer's box is narrowed to fit it.
  const double scale = logical.width > boxW ? static_cast<double>(boxW) / logical.width : 1.0;
  cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
  cairo_scale(cr, scale, 1.0);
  // Centres the logical rectangle in the box, then adds the 2-row top margin; with boxH 20 and a
  // logical height of 14, y is 5.
  const double y = (boxH - logical.height) / 2.0 + 2;
  // Subtracting logical.x starts the line's logical box at the surface's left edge. With the scale
  // above, a 120-pixel line in a 100-pixel box is drawn at about 0.83 of its width.
  cairo_move_to(cr, -logical.x, y);
  pango_cairo_update_layout(cr, layout);
  pango_cairo_show_layout(cr, layout);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int j = 0; j < h; ++j) {
    const int ty = box.top + j - 2;
    if (ty < clip.top || ty >= clip.bottom || ty < 0 || ty >= target.height) continue;
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(j) * stride);
    for (int i = 0; i < w; ++i) {
      const int tx = box.left + i;
      if (tx < clip.left || tx >= clip.right || tx < 0 || tx >= target.width) continue;
      const std::uint32_t p = row[i];
      const unsigned a = p >> 24;
      // Fully transparent pixels leave the destination as it was.
      if (a == 0) continue;
      std::uint32_t& d = target.at(tx, ty);
      // Premultiplied source over the destination, channel by channel (cairo: 0xAARRGGBB).
      const unsigned sr = (p >> 16) & 0xFF, sg = (p >> 8) & 0xFF, sb = p & 0xFF;
      // COLORREF keeps red in the low byte, which is the reverse of cairo's order.
      const unsigned dr = d & 0xFF, dg = (d >> 8) & 0xFF, db = (d >> 16) & 0xFF;
      // Premultiplied "over" with rounding: the source plus dst*(255-a)/255. For example a=128,
      // sr=128 and dr=0 give 128.
      const unsigned r = sr + (dr * (255 - a) + 127) / 255, g = sg + (dg * (255 - a) + 127) / 255,
                     b = sb + (db * (255 - a) + 127) / 255;
      d = RGB(std::min(255u, r), std::min(255u, g), std::min(255u, b));
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(layout);
}

// cairo's PNG write callback; it appends each chunk to the std::string passed as the closure and
// always reports success.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct Reader {
  std::string_view bytes;
  std::size_t at = 0;
};

// cairo's PNG read callback; it serves exactly `length` bytes from the current position. A request
// past the end is a read error, so truncated input makes decodePng fail.
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<Reader*>(closure);
  if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(r->bytes.data() + r->at, length, data);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// The failure-picture writer: PNGs in $WK_TEST_PICTURES, else in the temporary folder.
std::wstring writeFailurePicture(HWND window, const std::wstring& name) {
  std::error_code ec;
  const char* env = std::getenv("WK_TEST_PICTURES");
  // Filesystem errors are collected in `ec` rather than thrown.
  const std::filesystem::path dir = env != nullptr && *env != 0 ? std::filesystem::path(env)
                                                                 : std::filesystem::temp_directory_path(ec) / "wk-test-pictures";
  std::filesystem::create_directories(dir, ec);
  std::string file;
  // Letters, digits and '-' are kept and every other byte becomes '_', including each byte of a
  // multi-byte UTF-8 character; "grid 1/b" becomes grid_1_b.png.
  for (char c : win::toUtf8(name)) file += std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' ? c : '_';
  const std::filesystem::path path = dir / (file + ".png");
  // An empty result tells the caller that no picture was written.
  if (!renderWindowToPng(window, win::fromHost(path))) return L"";
  return win::fromUtf8(path.string());
}

// Registers the writer during static initialisation; renderWindow mentions `installed` so the
// variable stays referenced.
const bool installed = (ui::setPictureWriter(writeFailurePicture), true);

}  // namespace

Image renderWindow(HWND window) {
  // A non-window yields a zero-width Image, which renderWindowToPng treats as failure.
  if (!IsWindow(window)) return Image{};
  (void)installed;
  // The real glyph painter applies only to this paint, so other painting keeps whatever painter
  // was set before.
  GlyphPainter previous = setGlyphPainter(realGlyphs);
  paintWindow(window);
  setGlyphPainter(std::move(previous));
  return pictureOf(window);
}

std::string encodePng(const Image& image) {
  std::string out;
  // An empty picture encodes to an empty string, which savePng treats as failure.
  if (image.width <= 0 || image.height <= 0) return out;
  const bool alpha = !image.alpha.empty();
  // Without an alpha plane the picture is written opaque as RGB24.
  cairo_surface_t* s = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, image.width, image.height);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const COLORREF c = image.at(x, y);
      const unsigned a = alpha ? image.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] : 255u;
      // Cairo keeps premultiplied 0xAARRGGBB.
      const unsigned r = (static_cast<unsigned>(GetRValue(c)) * a + 127) / 255, g = (static_cast<unsigned>(GetGValue(c)) * a + 127) / 255,
                     b = (static_cast<unsigned>(GetBValue(c)) * a + 127) / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  // The pixels were written straight into cairo's buffer, so cairo must be told before it encodes
  // them.
  cairo_surface_mark_dirty(s);
  cairo_surface_write_to_png_stream(s, appendBytes, &out);
  cairo_surface_destroy(s);
  return out;
}

// On failure `image` is left untouched.
bool decodePng(std::string_view bytes, Image& image) {
  Reader reader{bytes, 0};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return false;
  }
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const cairo_format_t format = cairo_image_surface_get_format(s);
  Image out = Image::filled(w, h, 0);
  const bool alpha = format == CAIRO_FORMAT_ARGB32;
  if (alpha) out.alpha.assign(out.pixels.size(), 255);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      unsigned a = alpha ? p >> 24 : 255u;
      unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Undoes premultiplication, so stored red 100 at alpha 128 gives 199. At alpha 0 the stored
      // channels are kept as they are.
      if (alpha && a > 0 && a < 255) r = r * 255 / a, g = g * 255 / a, b = b * 255 / a;
      out.at(x, y) = RGB(std::min(255u, r), std::min(255u, g), std::min(255u, b));
      if (alpha) out.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(a);
    }
  }
  // A fully opaque result drops its alpha plane, so it matches a picture that never had one.
  if (alpha && std::all_of(out.alpha.begin(), out.alpha.end(), [](std::uint8_t v) { return v == 255; })) out.alpha.clear();
  cairo_surface_destroy(s);
  image = std::move(out);
  return true;
}

bool savePng(const std::wstring& path, const Image& image) {
  const std::string bytes = encodePng(image);
  return !bytes.empty() && win::writeBytesAtomic(path, bytes);
}

bool loadPng(const std::wstring& path, Image& image) {
  std::string bytes;
  return win::readBytes(path, bytes) && decodePng(bytes, image);
}

bool renderWindowToPng(HWND window, const std::wstring& path) {
  const Image img = renderWindow(window);
  return img.width > 0 && savePng(path, img);
}

// Compares two pictures in 2x2 blocks: for each colour byte it averages the absolute difference of
// the block sums. A block counts as differing when any channel's average exceeds the tolerance.
// Pictures of different sizes return the default Comparison before sameSize is set.
Comparison compare(const Image& a, const Image& b, int channelTolerance) {
  Comparison c;
  if (a.width != b.width || a.height != b.height) return c;
  c.sameSize = true;
  c.largestDifference = 0;
  // Odd sizes give partial edge blocks; a 5x3 picture has 3x2 = 6 blocks, and n counts only the
  // pixels actually present.
  const int bw = (a.width + 1) / 2, bh = (a.height + 1) / 2;
  long differing = 0;
  for (int by = 0; by < bh; ++by) {
    for (int bx = 0; bx < bw; ++bx) {
      int worst = 0;
      // Shifts 0, 8 and 16 select red, green and blue; the top byte is never compared.
      for (int shift = 0; shift < 24; shift += 8) {
        int sa = 0, sb = 0, n = 0;
        for (int y = by * 2; y < std::min(a.height, by * 2 + 2); ++y) {
          for (int x = bx * 2; x < std::min(a.width, bx * 2 + 2); ++x) {
            sa += static_cast<int>((a.at(x, y) >> shift) & 0xFF);
            sb += static_cast<int>((b.at(x, y) >> shift) & 0xFF);
            ++n;
          }
        }
        // Differences are summed over the block before averaging, so opposite changes inside one
        // block cancel out.
        worst = std::max(worst, std::abs(sa - sb) / n);
      }
      c.largestDifference = std::max(c.largestDifference, worst);
      if (worst > channelTolerance) ++differing;
    }
  }
  // differingShare is the fraction of blocks over tolerance; pictures with no blocks give 0.
  c.differingShare = bw * bh > 0 ? static_cast<double>(differing) / (static_cast<double>(bw) * bh) : 0.0;
  return c;
}

}  // namespace ui::render
