// bake_sheet SHEET.svg INDEX.json [--straight]: renders the sheet's sprites into atlas pages beside the index. The
// pages hold premultiplied colours, which the game uploads as they are, unless --straight asks for plain PNG.
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <png.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPageSide = 2048;
constexpr int kMargin = 2;
constexpr int kViewport = 4096;

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
using Piece = std::vector<Point>;

struct Picture {
  std::string id;
  double left = 0, top = 0, width = 0, height = 0;
  double border[4] = {};
  double drawn = 1;  // how many times its size the game draws it where it covers the most, for the shaping
  int pixelWidth = 0, pixelHeight = 0;
  int page = 0, x = 0, y = 0;
  bool apart = false;   // on a page of its own, for a screen that shows it without the rest of the sheet
  bool opaque = false;  // no pixel lets what is behind show through
  // The largest box of texels, from its top left, that filtering reads as opaque wherever it samples; empty if small.
  std::optional<std::array<int, 4>> inside;
  std::vector<Piece> shape;    // convex pieces around its pixels, in texels from its top left; empty: the box
  double unfilteredOff = 255;  // the most that a channel read from the nearest texel is off from filtering
  // Pieces drawn by hand, in the symbol's units, for pictures whose pixels no bands can follow (a star of rays).
  std::vector<Piece> givenShape;
};

struct Page {
  int width = 0, height = 0;
  bool apart = false;
};

// "x,y x,y ...;x,y ..." as pieces.
std::vector<Piece> GivenPieces(std::string_view text) {
  std::vector<Piece> pieces;
  std::istringstream all{std::string(text)};
  for (std::string piece; std::getline(all, piece, ';');) {
    std::istringstream corners(piece);
    Piece& added = pieces.emplace_back();
    for (Point q; corners >> q.x && corners.ignore(1, ',') >> q.y;) added.push_back(q);
  }
  return pieces;
}

// Finds the sprites, and gives each a viewport of its own in the document, so that librsvg can render it alone.
std::vector<Picture> AddViewports(pugi::xml_node root) {
  std::vector<Picture> pictures;
  for (const auto& found : root.select_nodes("//symbol[@viewBox]")) {
    const pugi::xml_node symbol = found.node();
    Picture p{.id = symbol.attribute("id").value(),
              .drawn = symbol.attribute("data-drawn").as_double(1),
              .apart = symbol.attribute("data-apart").as_bool()};
    std::istringstream(symbol.attribute("viewBox").value()) >> p.left >> p.top >> p.width >> p.height;
    p.givenShape = GivenPieces(symbol.attribute("data-pieces").value());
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
  // A rasteriser without a GPU reads a texture whose side is a power of two in ways of its own, which it would have to
  // build for that page alone.
  for (Page& page : pages) {
    page.width += std::has_single_bit(static_cast<unsigned>(page.width));
    page.height += std::has_single_bit(static_cast<unsigned>(page.height));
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

// Filtering mixes the four texels around the point that it reads, the clear margin round the box included, and the
// nearest of them has a quarter of the weight at least. Read alone, it is off from the mix by the most at the middle
// of the four or halfway between two, where the weights stop changing in one direction: the mix is bilinear between.
double UnfilteredOff(cairo_surface_t* surface, const Picture& p) {
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const auto texel = [&](int x, int y) {
    std::uint32_t pixel = 0;
    if (x >= 0 && y >= 0 && x < width && y < height) std::memcpy(&pixel, data + y * stride + 4 * x, sizeof pixel);
    return pixel;
  };
  double off = 0;
  for (int y = p.y - 1; y < p.y + p.pixelHeight; ++y) {
    for (int x = p.x - 1; x < p.x + p.pixelWidth; ++x) {
      const std::uint32_t cell[] = {texel(x, y), texel(x + 1, y), texel(x + 1, y + 1), texel(x, y + 1)};
      for (int shift = 0; shift < 32; shift += 8) {
        double t[4], middle = 0;
        for (int i = 0; i < 4; ++i) middle += (t[i] = cell[i] >> shift & 0xff) / 4;
        for (int i = 0; i < 4; ++i) {
          const double next = t[(i + 1) % 4], before = t[(i + 3) % 4];
          off = std::max({off, std::abs(middle - t[i]), std::abs(next - t[i]) / 2, std::abs(before - t[i]) / 2});
        }
      }
    }
  }
  return off;
}

// Outlines of large translucent pictures: a few convex pieces that hold every pixel that filtering can read as more
// than faint, so that the game blends those pieces instead of the whole box.
constexpr int kReach = 1;                       // texels kept around each visible one, as far as the filter reads
constexpr double kLeastShapedArea = 320 * 320;  // in canvas units as drawn; smaller boxes cost little anyway
// A premultiplied texel moves what lies under it by at most its largest channel, in 255ths, blended over or added,
// and the colour that the game multiplies in never exceeds 1; filtering mixes texels, so it never reads more than the
// strongest of them. Texels no stronger than this may be left out of the pieces, so that a picture changes no pixel by
// more than this; where the faint edges of two pictures overlap, theirs add up, and 2 is still less than shows.
constexpr std::uint32_t kFaint = 1;
constexpr double kLeastSaving = 0.1;  // of the box
constexpr int kMostCorners = 8;       // a piece, as the game's brush takes it
constexpr int kMostBands = 16;
constexpr std::size_t kMostPieces = 40;
// What a piece costs the game beyond its pixels, as the area that it would have to leave out to pay for itself, in
// canvas units: a thousandth of the screen or so.
constexpr double kPieceCost = 1000;
constexpr int kLeastGap = 4;  // in texels, between two pieces side by side

// Where the picture is opaque all through, the game leaves out what lies behind it. The box keeps one texel clear of
// the nearest pixel that is not, as far as the filter reads.
constexpr int kLeastInside = 24;  // in texels, on both sides; smaller insides hide little and cost a cut each

std::optional<std::array<int, 4>> Inside(cairo_surface_t* surface, const Picture& p) {
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // For each column, how many opaque texels end at the present row; then the largest box under that skyline.
  std::vector<int> heights(p.pixelWidth + 1, 0);
  std::array<int, 4> best{};
  long bestArea = 0;
  for (int y = 0; y < p.pixelHeight; ++y) {
    for (int x = 0; x < p.pixelWidth; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, data + (p.y + y) * stride + 4 * (p.x + x), sizeof pixel);
      heights[x] = pixel >> 24 == 0xff ? heights[x] + 1 : 0;
    }
    std::vector<int> rising;
    for (int x = 0; x <= p.pixelWidth; ++x) {
      while (!rising.empty() && heights[rising.back()] >= heights[x]) {
        const int height = heights[rising.back()];
        rising.pop_back();
        const int left = rising.empty() ? 0 : rising.back() + 1;
        if (const long area = long{height} * (x - left); area > bestArea) {
          bestArea = area;
          best = {left, y + 1 - height, x - left, height};
        }
      }
      rising.push_back(x);
    }
  }
  best = {best[0] + kReach, best[1] + kReach, best[2] - 2 * kReach, best[3] - 2 * kReach};
  if (best[2] < kLeastInside || best[3] < kLeastInside) return std::nullopt;
  return best;
}

struct Run {
  int from, to;  // columns, the last one excluded
};

double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double Area(const Piece& piece) {
  double twice = 0;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const Point p = piece[i], q = piece[(i + 1) % piece.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::abs(twice) / 2;
}

// Turning one way all round, with y down: clockwise on the page, counterclockwise as the game sees it.
Piece Hull(std::vector<Point> points) {
  std::ranges::sort(points, [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return {};
  Piece hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (std::size_t i = points.size() - 1, low = k + 1; i-- > 0;) {
    while (k >= low && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

bool Faint(std::uint32_t pixel, std::uint32_t faint) {
  for (int shift = 0; shift < 32; shift += 8) {
    if ((pixel >> shift & 0xff) > faint) return false;
  }
  return true;
}

// The runs of pixels stronger than `faint`, each row grown by kReach texels in every direction and kept within the box.
std::vector<std::vector<Run>> GrownRows(const unsigned char* data, int stride, int left, int top, int width, int height,
                                        std::uint32_t faint) {
  std::vector<std::vector<char>> seen(height, std::vector<char>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, data + (top + y) * stride + 4 * (left + x), sizeof pixel);
      if (Faint(pixel, faint)) continue;
      for (int dy = std::max(0, y - kReach); dy <= std::min(height - 1, y + kReach); ++dy) {
        for (int dx = std::max(0, x - kReach); dx <= std::min(width - 1, x + kReach); ++dx) seen[dy][dx] = 1;
      }
    }
  }
  std::vector<std::vector<Run>> rows(height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width;) {
      if (!seen[y][x]) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < width && seen[y][x]) ++x;
      rows[y].push_back({from, x});
    }
  }
  return rows;
}

struct Cell {
  int top, bottom;  // rows, the last excluded
  int left, right;  // the columns that it may take
  Piece piece;
  std::vector<Point> joins;  // corners of the pieces above and below that lie inside its edges on the band lines
};

// Takes away the side whose two neighbours, drawn on until they meet, add the least area, until the piece has
// `most` corners. Corners on the band lines stay, and no new corner leaves the cell.
bool Reduce(Cell& cell, std::size_t most) {
  Piece& p = cell.piece;
  const auto onLine = [&](Point q) { return q.y == cell.top || q.y == cell.bottom; };
  while (p.size() > most) {
    const std::size_t n = p.size();
    double cheapest = INFINITY;
    std::size_t side = n;
    Point meeting;
    for (std::size_t i = 0; i < n && n > 3; ++i) {
      const Point before = p[(i + n - 1) % n], a = p[i], b = p[(i + 1) % n], after = p[(i + 2) % n];
      if (onLine(a) || onLine(b)) continue;
      const Point d1{a.x - before.x, a.y - before.y}, d2{after.x - b.x, after.y - b.y};
      const double turn = d1.x * d2.y - d1.y * d2.x;
      if (turn <= 1e-9) continue;
      const double t = ((b.x - a.x) * d2.y - (b.y - a.y) * d2.x) / turn;
      // On a grid that the index writes exactly; the reach leaves room for the rounding.
      const Point x{std::round((a.x + t * d1.x) * 256) / 256, std::round((a.y + t * d1.y) * 256) / 256};
      if (t <= 0 || x.y <= cell.top || x.y >= cell.bottom || x.x < cell.left || x.x > cell.right) continue;
      const double added = std::abs(Cross(a, x, b)) / 2;
      if (added < cheapest) cheapest = added, side = i, meeting = x;
    }
    if (side == n) return false;
    p[side] = meeting;
    p.erase(p.begin() + static_cast<std::ptrdiff_t>((side + 1) % n));
  }
  return true;
}

// A piece's extent on a band line, if it has an edge there.
std::optional<std::pair<double, double>> EdgeOn(const Piece& piece, double y) {
  std::optional<std::pair<double, double>> edge;
  for (const Point q : piece) {
    if (q.y != y) continue;
    edge = edge ? std::pair{std::min(edge->first, q.x), std::max(edge->second, q.x)} : std::pair{q.x, q.x};
  }
  return edge && edge->first < edge->second ? edge : std::nullopt;
}

// Where two pieces meet on a band line, each has the corners of the other, so that they share whole edges and the
// rasteriser gives every pixel along the line to exactly one of them.
void AddJoins(Cell& a, double y, const Cell& b) {
  const auto mine = EdgeOn(a.piece, y), theirs = EdgeOn(b.piece, y);
  if (!mine || !theirs) return;
  for (const double x : {theirs->first, theirs->second}) {
    if (x > mine->first && x < mine->second) a.joins.push_back({x, y});
  }
}

// Puts the joins into the edges that hold them, and starts at a corner from which a fan of triangles has every side
// of the piece as a side of its own.
bool Finish(Cell& cell) {
  Piece& p = cell.piece;
  for (const Point join : cell.joins) {
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Point a = p[i], b = p[(i + 1) % p.size()];
      if (a.y == join.y && b.y == join.y && (join.x - a.x) * (join.x - b.x) < 0) {
        p.insert(p.begin() + static_cast<std::ptrdiff_t>(i + 1), join);
        break;
      }
    }
  }
  if (p.size() > kMostCorners) return false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
  }
  for (std::size_t start = 0; start < p.size(); ++start) {
    bool fans = true;
    for (std::size_t i = 1; i + 1 < p.size() && fans; ++i)
      fans = std::abs(Cross(p[start], p[(start + i) % p.size()], p[(start + i + 1) % p.size()])) > 1e-6;
    if (fans) {
      std::ranges::rotate(p, p.begin() + static_cast<std::ptrdiff_t>(start));
      return true;
    }
  }
  return false;
}

// Cuts the rows with pixels into `bands` bands, and each band into columns apart, each with a piece.
std::optional<std::vector<Piece>> Cut(const std::vector<std::vector<Run>>& rows, int width, int first, int last,
                                      int bands) {
  std::vector<std::vector<Cell>> cells(bands);
  for (int band = 0; band < bands; ++band) {
    const int top = first + (last - first) * band / bands, bottom = first + (last - first) * (band + 1) / bands;
    std::vector<char> used(width);
    for (int y = top; y < bottom; ++y) {
      for (const Run run : rows[y]) std::fill(used.begin() + run.from, used.begin() + run.to, 1);
    }
    std::vector<Run> columns;
    for (int x = 0; x < width;) {
      if (!used[x]) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < width && used[x]) ++x;
      if (!columns.empty() && from - columns.back().to < kLeastGap)
        columns.back().to = x;
      else
        columns.push_back({from, x});
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
      Cell cell{top, bottom, i == 0 ? 0 : (columns[i - 1].to + columns[i].from) / 2,
                i + 1 == columns.size() ? width : (columns[i].to + columns[i + 1].from) / 2};
      std::vector<Point> points;
      for (int y = top; y < bottom; ++y) {
        int from = width, to = 0;
        for (const Run run : rows[y]) {
          if (run.to <= columns[i].from || run.from >= columns[i].to) continue;
          from = std::min(from, run.from), to = std::max(to, run.to);
        }
        if (from >= to) continue;
        for (const int at : {y, y + 1})
          points.insert(points.end(), {{double(from), double(at)}, {double(to), double(at)}});
      }
      cell.piece = Hull(std::move(points));
      if (!cell.piece.empty()) cells[band].push_back(std::move(cell));
    }
  }
  for (int band = 0; band + 1 < bands; ++band) {
    for (Cell& above : cells[band]) {
      for (Cell& below : cells[band + 1]) {
        AddJoins(above, above.bottom, below);
        AddJoins(below, below.top, above);
      }
    }
  }
  std::vector<Piece> pieces;
  for (auto& band : cells) {
    for (Cell& cell : band) {
      if (cell.joins.size() + 3 > kMostCorners || !Reduce(cell, kMostCorners - cell.joins.size()) || !Finish(cell))
        return std::nullopt;
      pieces.push_back(std::move(cell.piece));
    }
  }
  return pieces;
}

// The pieces that pay for the picture, or none to draw it as its box. Leaving faint texels out can part the pieces
// where a fainter outline would not, and then cost more, so every strength up to kFaint is tried.
std::vector<Piece> Shape(cairo_surface_t* surface, const Picture& picture) {
  const double drawnArea = picture.width * picture.height * picture.drawn * picture.drawn;
  if (drawnArea < kLeastShapedArea) return {};
  const int left = picture.x, top = picture.y, width = picture.pixelWidth, height = picture.pixelHeight;
  cairo_surface_flush(surface);
  std::vector<Piece> best;
  const double unitsPerTexel = drawnArea / (width * height);
  double bestCost = (1 - kLeastSaving) * drawnArea;
  for (std::uint32_t faint = 0; faint <= kFaint; ++faint) {
    const auto rows = GrownRows(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), left,
                                top, width, height, faint);
    int first = 0, last = height;
    while (first < last && rows[first].empty()) ++first;
    while (last > first && rows[last - 1].empty()) --last;
    for (int bands = 1; bands <= std::min(kMostBands, last - first); ++bands) {
      const auto pieces = Cut(rows, width, first, last, bands);
      if (!pieces || pieces->size() > kMostPieces) continue;
      double cost = 0;
      for (const Piece& piece : *pieces) cost += Area(piece) * unitsPerTexel + kPieceCost;
      if (cost < bestCost) bestCost = cost, best = *pieces;
    }
  }
  return best;
}

// The pieces given by hand, turned as Hull turns, each checked to be one that the game's brush can fan out. That
// they hold every pixel that shows is for the tests of the baked sheets to see.
std::vector<Piece> InTexels(const Picture& p) {
  std::vector<Piece> pieces;
  for (Piece piece : p.givenShape) {
    for (Point& q : piece) q = {(q.x - p.left) * p.pixelWidth / p.width, (q.y - p.top) * p.pixelHeight / p.height};
    if (piece.size() >= 3 && Cross(piece[0], piece[1], piece[2]) < 0) std::ranges::reverse(piece);
    bool convex = piece.size() >= 3 && piece.size() <= kMostCorners;
    for (std::size_t i = 0; convex && i < piece.size(); ++i)
      convex = Cross(piece[i], piece[(i + 1) % piece.size()], piece[(i + 2) % piece.size()]) > 1e-6;
    if (!convex) throw std::runtime_error(fmt::format("sprite \"{}\": a given piece is not convex", p.id));
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

void WritePage(RsvgHandle* svg, std::vector<Picture>& pictures, int number, Page page, const fs::path& file,
               bool straight) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height);
  cairo_t* cairo = cairo_create(surface);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (pictures[i].page == number) Render(svg, i, pictures[i], cairo);
  }
  for (Picture& p : pictures) {
    if (p.page != number) continue;
    p.opaque = IsOpaque(surface, p);
    p.unfilteredOff = UnfilteredOff(surface, p);
    if (!p.opaque) p.inside = Inside(surface, p);
    const bool sliced = std::ranges::any_of(p.border, [](double side) { return side > 0; });
    if (!p.givenShape.empty())
      p.shape = InTexels(p);
    else if (!p.opaque && !sliced)
      p.shape = Shape(surface, p);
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
    std::vector<std::string> pieces;
    for (const auto& piece : p.shape) {
      std::vector<double> numbers;
      for (const Point corner : piece) numbers.insert(numbers.end(), {corner.x, corner.y});
      pieces.push_back(fmt::format("[{}]", fmt::join(numbers, ",")));
    }
    const std::string shape = pieces.empty() ? "" : fmt::format(R"(,"shape":[{}])", fmt::join(pieces, ","));
    const std::string inside = p.inside ? fmt::format(R"(,"inside":[{}])", fmt::join(*p.inside, ",")) : "";
    spriteEntries.push_back(fmt::format(
        R"({{"id":"{}","page":{},"pixels":[{},{},{},{}],"box":[{},{},{},{}],"border":[{}],"opaque":{},"unfilteredOff":{:.2f}{}{}}})",
        p.id, p.page, p.x, p.y, p.pixelWidth, p.pixelHeight, p.left, p.top, p.width, p.height, fmt::join(p.border, ","),
        p.opaque, p.unfilteredOff, inside, shape));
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
