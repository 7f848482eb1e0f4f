// bake_sheet SHEET.svg INDEX.json: renders the sheet's sprites into atlas pages beside the index.
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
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
};

struct Page {
  int width = 0, height = 0;
};

// Finds the sprites, and gives each a viewport of its own in the document, so that librsvg can render it alone.
std::vector<Picture> AddViewports(pugi::xml_node root) {
  std::vector<Picture> pictures;
  for (const auto& found : root.select_nodes("//symbol[@viewBox]")) {
    const pugi::xml_node symbol = found.node();
    Picture p{.id = symbol.attribute("id").value()};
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

void WritePage(RsvgHandle* svg, const std::vector<Picture>& pictures, int number, Page page, const fs::path& file) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height);
  cairo_t* cairo = cairo_create(surface);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (pictures[i].page == number) Render(svg, i, pictures[i], cairo);
  }
  if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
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

void Bake(const fs::path& sheet, const fs::path& index) {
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
    WritePage(svg, pictures, i, pages[i], index.parent_path() / name);
    pageEntries.push_back(fmt::format(R"({{"file":"{}","size":[{},{}]}})", name, pages[i].width, pages[i].height));
  }
  g_object_unref(svg);
  for (const Picture& p : pictures) {
    spriteEntries.push_back(
        fmt::format(R"({{"id":"{}","page":{},"pixels":[{},{},{},{}],"box":[{},{},{},{}],"border":[{}]}})", p.id, p.page,
                    p.x, p.y, p.pixelWidth, p.pixelHeight, p.left, p.top, p.width, p.height, fmt::join(p.border, ",")));
  }
  WriteDependencies(sheet, index);
  std::ofstream(index) << fmt::format("{{\"pages\":[{}],\"sprites\":[\n{}]}}\n", fmt::join(pageEntries, ","),
                                      fmt::join(spriteEntries, ",\n"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fmt::print(stderr, "usage: bake_sheet SHEET.svg INDEX.json\n");
    return 2;
  }
  try {
    Bake(argv[1], argv[2]);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", argv[1], error.what());
    return 1;
  }
}
