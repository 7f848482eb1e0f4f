// bake_sheet SHEET.svg INDEX.json [--straight]: renders the sheet's sprites into atlas pages beside the index. The
// pages hold premultiplied colours, which the game uploads as they are, unless --straight asks for plain PNG.
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <png.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPageSide = 2048;
constexpr int kMargin = 2;
constexpr int kViewport = 4096;

struct Picture {
  std::string id;
  double left = 0, top = 0, width = 0, height = 0;
  double border[4] = {};
  int pixelWidth = 0, pixelHeight = 0;
  int page = 0, x = 0, y = 0;
  bool apart = false;   // on a page of its own, for a screen that shows it without the rest of the sheet
  bool opaque = false;  // no pixel lets what is behind show through
};

struct Page {
  int width = 0, height = 0;
  bool apart = false;
};

// Finds the sprites, and gives each a viewport of its own in the document, so that librsvg can render it alone.
std::vector<Picture> AddViewports(pugi::xml_node root) {
  std::vector<Picture> pictures;
  for (const auto& found : root.select_nodes("//symbol[@viewBox]")) {
    const pugi::xml_node symbol = found.node();
    Picture p{.id = symbol.attribute("id").value(), .apart = symbol.attribute("data-apart").as_bool()};
    std::istringstream(symbol.attribute("viewBox").value()) >> p.left >> p.top >> p.width >> p.height;
    std::istringstream(symbol.attribute("data-border").value()) >> p.border[0] >> p.border[1] >> p.border[2] >>
        p.border[3];
    const double scale = symbol.attribute("data-scale").as_double(std::max(p.width, p.height) > 600 ? 1 : 1.25);
    p.pixelWidth = static_cast<int>(std::ceil(p.width * scale));
    p.pixelHeight = static_cast<int>(std::ceil(p.height * scale));
    if (std::min(p.pixelWidth, p.pixelHeight) < 1 || std::max(p.pixelWidth, p.pixelHeight) > kPageSide - 2 * kMargin) {
      throw std::runtime_error(fmt::format("sprite \"{}\" is {} x {} pixels", p.id, p.pixelWidth, p.pixelHeight));
    }
    const std::string viewport =
        fmt::format(R"x(<g id="bake-{}" transform="scale({} {})"><use href="#{}" width="{}" height="{}"/></g>)x",
                    pictures.size(), p.pixelWidth / p.width, p.pixelHeight / p.height, p.id, p.width, p.height);
    root.append_buffer(viewport.data(), viewport.size());
    pictures.push_back(p);
  }
  for (const char* name : {"viewBox", "width", "height", "stroke-linecap", "stroke-linejoin"})
    root.remove_attribute(name);
  root.append_attribute("width") = kViewport;
  root.append_attribute("height") = kViewport;
  root.append_attribute("stroke-linecap") = "round";
  root.append_attribute("stroke-linejoin") = "round";
  return pictures;
}

// Skyline packing, tallest first, on pages about as wide as they will be high.
std::vector<Page> Pack(std::vector<Picture>& pictures) {
  std::vector<Picture*> order;
  double area = 0;
  int side = 0;
  for (Picture& p : pictures) {
    if (p.apart) continue;
    order.push_back(&p);
    area += (p.pixelWidth + 2 * kMargin) * (p.pixelHeight + 2 * kMargin);
    side = std::max(side, p.pixelWidth + 2 * kMargin);
  }
  std::ranges::stable_sort(order, std::greater(), &Picture::pixelHeight);
  side = std::clamp(static_cast<int>(std::sqrt(area) * 1.15), side, kPageSide);

  std::vector<Page> pages;
  std::vector<int> skyline;
  for (Picture* p : order) {
    const int width = p->pixelWidth + 2 * kMargin, height = p->pixelHeight + 2 * kMargin;
    int x = 0, y = kPageSide;
    for (int left = 0; !pages.empty() && left + width <= side; ++left) {
      if (left > 0 && skyline[left] == skyline[left - 1]) continue;
      const int top = *std::max_element(&skyline[left], &skyline[left] + width);
      if (top < y) x = left, y = top;
    }
    if (y + height > kPageSide) {
      pages.emplace_back();
      skyline.assign(side, 0);
      x = y = 0;
    }
    std::fill_n(&skyline[x], width, y + height);
    p->page = static_cast<int>(pages.size()) - 1;
    p->x = x + kMargin;
    p->y = y + kMargin;
    pages.back() = {std::max(pages.back().width, x + width), std::max(pages.back().height, y + height)};
  }
  for (Picture& p : pictures) {
    if (!p.apart) continue;
    p.page = static_cast<int>(pages.size());
    p.x = p.y = kMargin;
    pages.push_back({p.pixelWidth + 2 * kMargin, p.pixelHeight + 2 * kMargin, true});
  }
  return pages;
}

void Check(GError* error) {
  if (error) throw std::runtime_error(error->message);
}

RsvgHandle* Open(const pugi::xml_document& document, const fs::path& base) {
  std::ostringstream out;
  document.save(out, "", pugi::format_raw);
  const std::string text = out.str();
  GInputStream* stream = g_memory_input_stream_new_from_data(text.data(), static_cast<gssize>(text.size()), nullptr);
  GFile* file = g_file_new_for_path(base.c_str());
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, file, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
  g_object_unref(file);
  g_object_unref(stream);
  Check(error);
  return handle;
}

// Draws a sprite onto its page with its edge pixels repeated, so that filtering never reads a neighbour.
void Render(RsvgHandle* svg, std::size_t index, const Picture& p, cairo_t* page) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.pixelWidth, p.pixelHeight);
  cairo_t* cairo = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, kViewport, kViewport};
  GError* error = nullptr;
  rsvg_handle_render_layer(svg, cairo, fmt::format("#bake-{}", index).c_str(), &viewport, &error);
  Check(error);
  cairo_set_source_surface(page, surface, p.x, p.y);
  cairo_pattern_set_extend(cairo_get_source(page), CAIRO_EXTEND_PAD);
  cairo_rectangle(page, p.x - kMargin, p.y - kMargin, p.pixelWidth + 2 * kMargin, p.pixelHeight + 2 * kMargin);
  cairo_fill(page);
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
}

// Cairo's pixels as they are, premultiplied, in RGBA order.
void WritePremultiplied(cairo_surface_t* surface, const fs::path& file) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<unsigned char> bytes(4 * width * height);
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) {
    rows[y] = &bytes[4 * width * y];
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, data + y * stride + 4 * x, sizeof pixel);
      for (int channel = 0; channel < 3; ++channel) rows[y][4 * x + channel] = pixel >> (16 - 8 * channel) & 0xff;
      rows[y][4 * x + 3] = pixel >> 24;
    }
  }
  FILE* out = std::fopen(file.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = out && info && [&] {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, out);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
  }();
  png_destroy_write_struct(&png, &info);
  if (out && std::fclose(out) != 0) throw std::runtime_error("cannot write " + file.string());
  if (!written) throw std::runtime_error("cannot write " + file.string());
}

bool IsOpaque(cairo_surface_t* surface, const Picture& p) {
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = p.y; y < p.y + p.pixelHeight; ++y) {
    for (int x = p.x; x < p.x + p.pixelWidth; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, data + y * stride + 4 * x, sizeof pixel);
      if (pixel >> 24 != 0xff) return false;
    }
  }
  return true;
}

void WritePage(RsvgHandle* svg, std::vector<Picture>& pictures, int number, Page page, const fs::path& file,
               bool straight) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height);
  cairo_t* cairo = cairo_create(surface);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (pictures[i].page == number) Render(svg, i, pictures[i], cairo);
  }
  for (Picture& p : pictures) {
    if (p.page == number) p.opaque = IsOpaque(surface, p);
  }
  if (!straight) {
    WritePremultiplied(surface, file);
  } else if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + file.string());
  }
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
}

// Tells the build which other sheets this one borrows from.
void WriteDependencies(const fs::path& sheet, const fs::path& index) {
  std::ostringstream out;
  out << std::ifstream(sheet).rdbuf();
  const std::string text = out.str();
  std::set<std::string> files;
  for (auto end = text.find(".svg#"); end != std::string::npos; end = text.find(".svg#", end + 1)) {
    const auto begin = text.find_last_of("\"'(", end) + 1;
    files.insert((sheet.parent_path() / text.substr(begin, end + 4 - begin)).string());
  }
  const auto escaped = [](const std::string& path) { return std::regex_replace(path, std::regex(" "), "\\ "); };
  std::ofstream rule(index.string() + ".d");
  rule << escaped(index) << ":";
  for (const std::string& file : files) rule << " " << escaped(file);
  rule << "\n";
}

void Bake(const fs::path& sheet, const fs::path& index, bool straight) {
  pugi::xml_document document;
  if (const auto parsed = document.load_file(sheet.c_str()); !parsed) {
    throw std::runtime_error(fmt::format("{} at byte {}", parsed.description(), parsed.offset));
  }
  std::vector<Picture> pictures = AddViewports(document.document_element());
  const std::vector<Page> pages = Pack(pictures);
  RsvgHandle* svg = Open(document, fs::absolute(sheet));

  fs::create_directories(index.parent_path());
  std::vector<std::string> pageEntries, spriteEntries;
  for (int i = 0; i < std::ssize(pages); ++i) {
    const std::string name = fmt::format("{}.{}.png", sheet.stem().string(), i);
    WritePage(svg, pictures, i, pages[i], index.parent_path() / name, straight);
    pageEntries.push_back(fmt::format(R"({{"file":"{}","size":[{},{}],"premultiplied":{},"apart":{}}})", name,
                                      pages[i].width, pages[i].height, !straight, pages[i].apart));
  }
  g_object_unref(svg);
  for (const Picture& p : pictures) {
    spriteEntries.push_back(fmt::format(
        R"({{"id":"{}","page":{},"pixels":[{},{},{},{}],"box":[{},{},{},{}],"border":[{}],"opaque":{}}})", p.id, p.page,
        p.x, p.y, p.pixelWidth, p.pixelHeight, p.left, p.top, p.width, p.height, fmt::join(p.border, ","), p.opaque));
  }
  WriteDependencies(sheet, index);
  std::ofstream(index) << fmt::format("{{\"pages\":[{}],\"sprites\":[\n{}]}}\n", fmt::join(pageEntries, ","),
                                      fmt::join(spriteEntries, ",\n"));
}

}  // namespace

int main(int argc, char** argv) {
  const bool straight = argc == 4 && argv[3] == std::string_view("--straight");
  if (argc != 3 && !straight) {
    fmt::print(stderr, "usage: bake_sheet SHEET.svg INDEX.json [--straight]\n");
    return 2;
  }
  try {
    Bake(argv[1], argv[2], straight);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", argv[1], error.what());
    return 1;
  }
}
