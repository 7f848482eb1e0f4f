#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/brush.h"
#include "engine/render/draw_state.h"
#include "engine/render/sprite.h"

// One frame as triangles in world space, batched by texture. Colours are premultiplied, and additive ones have no
// alpha, so both kinds of blending share a batch.
class DrawList {
 public:
  struct Vertex {
    Vec2 position;
    std::array<std::uint8_t, 4> color;
    Vec2 uv;
  };
  struct Batch {
    const Texture* texture;  // null: plain colour
    bool gray;
    // Drawn without filtering: where filtering would read each texel alone, or where the texels that it mixes
    // differ too little for the nearest of them to look any different.
    bool unfiltered;
    // Opaque too: drawn without blending as well, which gives the same pixels for less again.
    bool plain;
    // Nothing of it is drawn outside these pixels.
    std::optional<PixelRect> clip;
    Rect bounds;  // holds all that it draws
    std::vector<int> indices;
  };

  // Replaces the content with the scene as it stands. The scale decides how finely texts are rasterised.
  void Build(float pixelsPerUnit);
  // Adds a convex polygon in front of all before it, drawn only within the clip where there is one. The bounds hold
  // all that it draws; `unfilteredOff` is that of the sprite that it shows (see Sprite::unfilteredOff).
  void Add(const Texture* texture, bool gray, std::span<const Vertex> polygon, const Rect& bounds,
           const std::optional<PixelRect>& clip = std::nullopt, float unfilteredOff = INFINITY);
  // Forgets all before, which something opaque in front of it hides.
  void Cover();
  // The batches of what was drawn as it was in the frame before, from the back on, and their vertices: what lies
  // beneath a popup, or the still layers of a screen. Nothing after them joins them.
  std::size_t BatchesBeneath() const { return beneath_.first; }
  std::size_t VerticesBeneath() const { return beneath_.second; }
  // The opaque boxes drawn in front of what lies beneath, which hide it there.
  std::span<const Rect> HidersAbove() const { return std::span(hiders_).subspan(hidersAbove_); }
  // Still layers drawn over things that move, such as a popup's veil over a lively map: batches and vertices that
  // were drawn as they are in the frames before, from `first` up to `end`. Nothing before or after them joins them.
  // Nothing additive is among them, since its light could not be kept in a picture with alpha.
  struct Run {
    std::size_t firstBatch = 0, endBatch = 0, firstVertex = 0, endVertex = 0;
    bool Empty() const { return endBatch == firstBatch; }
  };
  const Run& StillOver() const { return stillOver_; }
  std::span<const Batch> Batches() const { return {batches_.data(), used_}; }

  Rect view;
  Color background;
  // What a draw costs, in the pixels that blending takes as long for: drawing a turned picture within the rectangles
  // that the boxes over it leave to show takes a draw for each. Its painter knows how many threads blend.
  double pixelsADrawCosts = 128 * 128;
  std::vector<Vertex> vertices;
  // What something opaque hid in this frame, which will most likely show soon.
  std::vector<const Texture*> hidden;

 private:
  static constexpr int kTiles = 48;

  // How a polygon lies on its texture: whether it may be read unfiltered, each texel on a pixel or smooth enough, and
  // whether over only opaque texels too, texel on pixel. And whether all of it is light that adds (no alpha), which
  // gives the same pixels drawn before or after other such light.
  struct Lay {
    bool unfiltered = false, plain = false, additive = false;
    bool operator==(const Lay&) const = default;
  };
  Batch& BatchFor(const Texture* texture, bool gray, const Rect& bounds, const std::optional<PixelRect>& clip, Lay lay);
  std::size_t Place(const Texture* texture, bool gray, const Rect& bounds, const std::optional<PixelRect>& clip,
                    Lay lay);
  void AddTo(Batch& batch, std::span<const Vertex> polygon);
  // The triangles of a convex polygon whose `count` corners are vertices from `first` on.
  void AddIndices(Batch& batch, int first, int count);
  Lay LayOf(const Texture* texture, std::span<const Vertex> polygon, float unfilteredOff) const;
  // Counts a polygon into the extent and the hash of the thing being drawn.
  void NoteDrawn(const Texture* texture, bool gray, std::span<const Vertex> polygon, const Rect& bounds,
                 const std::optional<PixelRect>& clip);
  // Of the hiders found, those that hide enough to pay for their cuts, still in order.
  void KeepLargestHiders();

  friend class Brush;
  // A polygon that a renderer which may hide drew while its opaque boxes were looked for.
  struct Noted {
    const Texture* texture;
    Rect bounds;
    std::uint32_t first, count;  // of notedCorners_
    bool clearSlants, additive;
    float unfilteredOff;
  };
  struct Item {
    Renderer* renderer;
    Handle handle;  // the renderer's, read once by the walk
    Brush brush;
    // Its polygons were noted while looking for opaque boxes, and are drawn from there: from what it kept, or from
    // noted_ on.
    bool noted = false, notesKept = false;
    std::size_t firstNote = 0, endNote = 0, notedAt = 0;
    // What it drew in the frame before (kept_), where it can tell what it draws from; and whether it and its brush are
    // as they were then.
    std::uint32_t kept = kNoneKept;
    bool same = false;
  };

  // Kept from frame to frame for their storage, as are the batches.
  std::vector<Item> items_;
  // In the order drawn; and as the walk found them, in this frame and the one before, which sort the same where they
  // are the same; and room to merge them in.
  std::vector<std::pair<SortKey, std::size_t>> order_, walked_, walkedBefore_, merged_;
  std::vector<Noted> noted_;
  std::vector<Brush::Corner> notedCorners_;
  // The notes of this frame, counting those that kept draws hold, which are not copied.
  std::size_t notes_ = 0;
  std::vector<Batch> batches_;
  std::size_t used_ = 0;
  // For each batch, the bounds of its first polygons, and which of them add light; and a box around those that do not.
  static constexpr std::size_t kParts = 8;
  struct Parts {
    std::size_t count = 0;  // past kParts, only the box tells
    std::uint32_t light = 0;
    bool solid = false;
    Rect solidBox;
    std::array<Rect, kParts> bounds;
  };
  std::vector<Parts> parts_;
  // Whether what the bounds hold may be drawn before the batch, as it meets none of its polygons, or only light that
  // adds where it adds light itself.
  bool Passes(std::size_t batch, const Rect& bounds, bool additive) const;
  void SetApart();

  // Lets nothing drawn from now on join the batches before.
  void Fence();
  // Of the runs of things drawn as in the frame before, the one whose picture would save the most, to be set apart
  // in the next frame.
  void ChooseStillOver();
  void EndStillOver();

  std::pair<std::size_t, std::size_t> beneath_;
  std::size_t fence_ = 0;  // the first batch that what is drawn now may join
  // The batches of the still run over things that move, which nothing after it joins, though it may go before them
  // where it meets none of them; and the fence before the run.
  std::pair<std::size_t, std::size_t> closed_{};
  std::size_t fenceBeforeOver_ = 0;
  Run stillOver_;
  bool overOpen_ = false;  // its first batch is set, and not yet its end
  // What draws the first and the last of the things that it holds, chosen in the frame before: so the run is found
  // again where things come and go before it, as a busy play's pieces and texts do under its bars.
  std::pair<const Renderer*, const Renderer*> stillOverEnds_{};
  // For each thing drawn, in order: the area that its polygons' bounds cover in the view, the box around them, and
  // whether it drew anything additive.
  struct Extent {
    float area = 0;
    Rect box{Vec2(0), Vec2(0)};
    bool additive = false;
  };
  std::vector<Extent> extents_;

  // What a renderer drew in the frame before, to be drawn again while it, its brush and the boxes in front of it that
  // meet what it drew stay the same (kept_draws.cpp).
  static constexpr std::uint32_t kNoneKept = ~std::uint32_t{0};
  struct KeptPolygon {
    const Texture* texture;
    bool gray;
    Lay lay;
    std::uint32_t first, count;  // of its vertices
    Rect bounds;
    std::optional<PixelRect> clip;
  };
  struct Kept {
    Handle renderer;
    std::uint64_t frame = 0;  // the last that drew it
    DrawInputs inputs;
    Brush brush{};
    // While the opaque boxes are looked for: its notes, and its boxes each with the note that draws it.
    bool noted = false;
    std::vector<Noted> notes;
    std::vector<Brush::Corner> corners;
    std::vector<std::pair<Rect, std::size_t>> boxes;
    // Then: what it handed to the batches, and what it found hidden; what its polygons reach before they are cut, and
    // the boxes in front that meet that, each with the note that draws it where it is its own. And whether it covered
    // the view before it handed on anything, which lets nothing before it show.
    bool drawn = false, covers = false;
    std::vector<KeptPolygon> polygons;
    std::vector<Vertex> vertices;
    std::vector<const Texture*> hidden;
    Rect reach;
    std::uint64_t cells = 0;  // of the view that its reach meets
    std::vector<std::pair<Rect, std::ptrdiff_t>> met;
    std::uint64_t hash = 0;
    Extent extent;
  };
  std::vector<Kept> kept_;
  std::vector<std::uint32_t> freeKept_;
  std::uint64_t frame_ = 0;
  // What the renderer drawing now is kept in, and whether something it drew covered the view.
  Kept* keeping_ = nullptr;
  std::size_t keepingFrom_ = 0;  // its first vertex
  bool keepingSpoilt_ = false;
  // Those of the frame before, which all that is kept was drawn in.
  Rect keptView_{Vec2(0), Vec2(0)};
  double keptCosts_ = 0;
  void FindKept(Item& item);
  void Keep(const Texture* texture, bool gray, Lay lay, std::span<const Vertex> polygon, const Rect& bounds,
            const std::optional<PixelRect>& clip);
  // Notes again what it noted, or keeps what it notes.
  bool NoteAgain(Item& item);
  void KeepNotes(const Item& item, std::size_t firstHider);
  // The hiders in front of a thing, from `hider` on, that meet its reach, with the notes that draw its own.
  template <class Each>
  void MetBy(const Item& item, std::size_t place, std::size_t hider, const Rect& reach, const Each& each) const;
  bool DrawAgain(Item& item, std::size_t place, std::size_t hider);
  void StartKeeping(Item& item);
  void EndKeeping(Item& item, std::size_t place, std::size_t hider, bool done);
  void LetGoOfKept();
  // For each thing drawn, in order, a hash of what it added; and how many from the back were as in the frame before.
  std::vector<std::uint64_t> drawn_, drawnBefore_;
  // For each renderer, by its slot: what it drew is kept in (kept_), and the hash of what it drew in the last frame
  // that drew it, so that what stayed as it was is told without a search, whatever came or went before it.
  struct BySlot {
    std::uint32_t kept = kNoneKept;
    std::uint32_t generation = 0, frame = 0;  // counted by the choices of a still run
    std::uint64_t hash = 0;
  };
  std::vector<BySlot> slots_;
  std::uint32_t chosen_ = 1;  // so that no slot is yet as drawn in the frame before
  // Opaque boxes, each with the place in the order of the thing that draws it.
  std::vector<Rect> hiders_;
  std::vector<std::size_t> hiderPlaces_;
  std::vector<std::size_t> hiderNotes_;  // the noted polygon that draws it
  // For each hider, the cells of the view that it and those after it reach, one more, of none, after the last; and
  // those that it reaches itself.
  std::vector<std::uint64_t> hiderCellsFrom_, hiderCells_;
  // The cells of the view that an area meets, a bit for each: things that meet meet in a cell.
  std::uint64_t CellsOf(const Rect& area) const;
  std::size_t hidersAbove_ = 0;
  std::size_t steady_ = 0;
  float pixelsPerUnit_ = 1;  // of the frame being built
  // For each tile of the view, the last batch that draws on it, in rows that are read eight tiles at a time.
  alignas(16) std::array<std::array<std::int16_t, kTiles>, kTiles> frontBatch_{};
};
