#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/math/geometry.h"

// A texture's atlas pages, one below the other, decoded on a thread of their own and handed over a band of rows at a
// time, so that what is decoded can go up as it comes and no whole copy of the texture is held beside it. The thread
// waits while a few bands wait to be taken.
class AtlasBands {
 public:
  // Memory straight from the system, and back to it when freed: a band is smaller than what the heap maps apart, and
  // the heaps of the threads that decode would keep what their bands took.
  template <class T>
  struct Mapped {
    using value_type = T;
    Mapped() = default;
    template <class U>
    Mapped(const Mapped<U>&) {}
    T* allocate(std::size_t n);
    void deallocate(T* p, std::size_t n);
    bool operator==(const Mapped&) const = default;
  };
  using Pixels = std::vector<std::uint32_t, Mapped<std::uint32_t>>;

  struct Band {
    int top = 0, rows = 0;
    Pixels pixels;      // premultiplied RGBA bytes, the texture's width a row
    bool last = false;  // the texture's bottom
  };

  // Starts at once; what is read ahead of need gives way to the frames.
  AtlasBands(std::vector<std::filesystem::path> files, Vec2Int size, bool premultiplied, bool beforeNeed);
  AtlasBands(const AtlasBands&) = delete;
  // Stops the reading at its next band, without waiting for it.
  ~AtlasBands();

  // The next band, if one is read, or with `wait` once it is; none once the last has been taken. Throws what the
  // reading met, naming the file.
  std::optional<Band> Take(bool wait);
  // Whether a band waits to be taken, or the reading has failed.
  bool HasBand() const;
  // How many bands are read and wait to be taken.
  int BandsWaiting() const;

 private:
  friend struct ReadersLeft;
  // Between the reading thread and the painter's; the thread holds it until it ends.
  struct Shared {
    Vec2Int size;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Band> bands;
    std::exception_ptr error;
    bool over = false, abandoned = false;
    // Hands the band over, waiting while there is no room; false once the reading is abandoned.
    bool Put(Band band);
  };

  static void Read(const std::shared_ptr<Shared>& shared, const std::vector<std::filesystem::path>& files,
                   bool premultiplied, bool beforeNeed);

  std::shared_ptr<Shared> shared_;
};
