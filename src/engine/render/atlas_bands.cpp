// An atlas decoded a band at a time. Decoding a texture whole and sending it up held it twice at the moment it went up,
// and the next scene's atlases, decoded side by side under the screen that covers the change, each held a whole copy
// beside the textures of the scene going; in bands, only the few bands that wait are held beside the texture. A band
// is an eighth of a megabyte, and at most four wait: the painter takes them each frame, and the thread reads on
// while it sends them up.

#include "engine/render/atlas_bands.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <thread>

#include "engine/render/atlas_pages.h"

namespace {

constexpr int kBandBytes = 1 << 17;
constexpr std::size_t kMostBandsWaiting = 4;

}  // namespace

template <class T>
T* AtlasBands::Mapped<T>::allocate(std::size_t n) {
  void* memory = mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  return static_cast<T*>(memory);
}

template <class T>
void AtlasBands::Mapped<T>::deallocate(T* p, std::size_t n) {
  munmap(p, n * sizeof(T));
}

template struct AtlasBands::Mapped<std::uint32_t>;

// The readings' threads, joined before the game ends: a thread left running as the process exits, even one past its
// last step, would go on using what exit is taking down (the leak checker's scan of the threads crashes on one).
// Made with the first reading, it goes before the pictures that own the readings.
struct ReadersLeft {
  struct Reader {
    std::thread thread;
    std::shared_ptr<AtlasBands::Shared> shared;
  };
  std::mutex mutex;
  std::vector<Reader> readers;

  // Joins the threads whose reading is over, so that they do not pile up over a long game.
  void JoinEnded() {
    const std::lock_guard lock(mutex);
    std::erase_if(readers, [](Reader& reader) {
      {
        const std::lock_guard over(reader.shared->mutex);
        if (!reader.shared->over) return false;
      }
      reader.thread.join();
      return true;
    });
  }

  ~ReadersLeft() {
    const std::lock_guard lock(mutex);
    for (Reader& reader : readers) {
      {
        const std::lock_guard abandoning(reader.shared->mutex);
        reader.shared->abandoned = true;
      }
      reader.shared->changed.notify_all();
    }
    for (Reader& reader : readers) reader.thread.join();
  }
};

namespace {

ReadersLeft& Readers() {
  static ReadersLeft readers;
  return readers;
}

}  // namespace

AtlasBands::AtlasBands(std::vector<std::filesystem::path> files, Vec2Int size, bool premultiplied, bool beforeNeed)
    : shared_(std::make_shared<Shared>()) {
  shared_->size = size;
  ReadersLeft& readers = Readers();
  readers.JoinEnded();
  const std::lock_guard lock(readers.mutex);
  readers.readers.push_back(
      {std::thread(&AtlasBands::Read, shared_, std::move(files), premultiplied, beforeNeed), shared_});
}

AtlasBands::~AtlasBands() {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->abandoned = true;
    shared_->bands.clear();
  }
  shared_->changed.notify_all();
}

void AtlasBands::Read(const std::shared_ptr<Shared>& shared, const std::vector<std::filesystem::path>& files,
                      bool premultiplied, bool beforeNeed) {
  // On a small machine, the frames come first.
  if (beforeNeed) SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  const Vec2Int size = shared->size;
  const int bandRows = std::clamp(kBandBytes / (4 * std::max(size.x, 1)), 1, std::max(size.y, 1));
  const auto fresh = [&](int top) {
    const int rows = std::min(bandRows, size.y - top);
    return Band{top, rows, Pixels(std::size_t(rows) * size.x)};
  };
  // Thrown where the reading is abandoned between two rows.
  struct Abandoned {};
  try {
    Band band = fresh(0);
    int top = 0;
    for (const std::filesystem::path& file : files) {
      top += ReadAtlasPage(file, size.x, size.y - top, premultiplied, [&, pageTop = top](int row) {
        const int y = pageTop + row;
        if (y >= band.top + band.rows && !shared->Put(std::exchange(band, fresh(y)))) throw Abandoned{};
        return &band.pixels[std::size_t(y - band.top) * size.x];
      });
    }
    // Rows that no page reaches stay clear.
    for (;;) {
      const int next = band.top + band.rows;
      const bool last = band.last = next >= size.y;
      if (!shared->Put(std::exchange(band, last ? Band{} : fresh(next))) || last) break;
    }
  } catch (const Abandoned&) {
  } catch (...) {
    const std::lock_guard lock(shared->mutex);
    shared->error = std::current_exception();
  }
  {
    const std::lock_guard lock(shared->mutex);
    shared->over = true;
  }
  shared->changed.notify_all();
}

bool AtlasBands::Shared::Put(Band band) {
  std::unique_lock lock(mutex);
  changed.wait(lock, [this] { return abandoned || bands.size() < kMostBandsWaiting; });
  if (abandoned) return false;
  bands.push_back(std::move(band));
  lock.unlock();
  changed.notify_all();
  return true;
}

std::optional<AtlasBands::Band> AtlasBands::Take(bool wait) {
  std::unique_lock lock(shared_->mutex);
  if (wait) shared_->changed.wait(lock, [this] { return !shared_->bands.empty() || shared_->over; });
  if (shared_->bands.empty()) {
    if (shared_->error) std::rethrow_exception(std::exchange(shared_->error, nullptr));
    return std::nullopt;
  }
  Band band = std::move(shared_->bands.front());
  shared_->bands.pop_front();
  lock.unlock();
  shared_->changed.notify_all();
  return band;
}

bool AtlasBands::HasBand() const {
  const std::lock_guard lock(shared_->mutex);
  return !shared_->bands.empty() || shared_->error;
}

int AtlasBands::BandsWaiting() const {
  const std::lock_guard lock(shared_->mutex);
  return int(shared_->bands.size());
}
