// The export runs' work done by one libvips program, for the benchmarks to set beside the
// runs. Unlike vips-reference.sh, which chains vips processes through uncompressed files,
// each picture here goes through one libvips pipeline in memory, and what every picture
// shares (the look's overlay) is decoded once: the least work vips needs for the same pages.
// The originals are worked on THREADS at a time, each pipeline on one thread, so vips uses
// as many threads as the run it is compared with.
//
//   vips_reference branded THREADS SIDE QUALITY OVERLAY.png FONT TEXT_X TEXT_Y OUT ORIGINAL...
// What a branded batch does to each original: decoded at scale and converted into sRGB,
// the look's colour bar and logo (one overlay of the output's size) and the file's name laid
// over it, encoded into the folder OUT.
//
//   vips_reference spread THREADS FRAME_W FRAME_H PAGE_W PAGE_H PROFILE QUALITY OUT ORIGINAL...
// What the album run does for a spread: each original decoded at scale into a frame, the
// frames laid out on a white page four across, the page converted into PROFILE and encoded
// as the file OUT.

#include <vips/vips.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Unreferences the images it was given when it goes.
class Unref {
 public:
  Unref() = default;
  Unref(const Unref&) = delete;
  Unref& operator=(const Unref&) = delete;
  ~Unref() {
    for (VipsImage* image : mImages) g_object_unref(image);
  }
  VipsImage* operator()(VipsImage* image) {
    if (image != nullptr) mImages.push_back(image);
    return image;
  }

 private:
  std::vector<VipsImage*> mImages;
};

// Says what failed with vips's reason; false, for the work that failed to return.
bool Failed(const char* what) {
  std::fprintf(stderr, "vips_reference: %s: %s\n", what, vips_error_buffer());
  vips_error_clear();
  return false;
}

// Runs work(0) .. work(count - 1) on `threads` threads, each taking the next index; false
// when any failed.
bool OnThreads(int threads, int count, const std::function<bool(int)>& work) {
  std::atomic<int> next{0};
  std::atomic<bool> ok{true};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (int i = next++; i < count; i = next++)
        if (!work(i)) ok = false;
      vips_thread_shutdown();
    });
  for (std::thread& thread : pool) thread.join();
  return ok;
}

std::string BaseName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// One original: decoded at scale into sRGB, the overlay laid over it, its name written at
// (x, y), encoded as OUT/NAME_N.jpg.
bool Branded(const std::string& original, int n, VipsImage* overlay, int side, int quality,
             const char* font, int x, int y, const std::string& out) {
  Unref keep;
  VipsImage *picture = nullptr, *laid = nullptr, *text = nullptr, *page = nullptr;
  const std::string name = BaseName(original) + "_" + std::to_string(n);
  const std::string markup = "<span foreground=\"white\">" + name + "</span>";
  if (vips_thumbnail(original.c_str(), &picture, side, "export_profile", "srgb", nullptr) != 0 ||
      !keep(picture))
    return Failed(original.c_str());
  if (vips_composite2(picture, overlay, &laid, VIPS_BLEND_MODE_OVER, nullptr) != 0 || !keep(laid))
    return Failed("composite");
  if (vips_text(&text, markup.c_str(), "font", font, "dpi", 300, "rgba", TRUE, nullptr) != 0 ||
      !keep(text))
    return Failed("text");
  if (vips_composite2(laid, text, &page, VIPS_BLEND_MODE_OVER, "x", x, "y", y, nullptr) != 0 ||
      !keep(page))
    return Failed("composite");
  const std::string file = out + "/" + name + ".jpg";
  if (vips_jpegsave(page, file.c_str(), "Q", quality, nullptr) != 0) return Failed("jpegsave");
  return true;
}

int RunBranded(int threads, char** argv, int originals) {
  const int side = std::atoi(argv[0]), quality = std::atoi(argv[1]);
  const char* font = argv[3];
  const int x = std::atoi(argv[4]), y = std::atoi(argv[5]);
  const std::string out = argv[6];
  char** files = argv + 7;
  Unref keep;
  // The overlay is the same for every picture: decoded once, into memory.
  VipsImage* loaded = keep(vips_image_new_from_file(argv[2], nullptr));
  VipsImage* overlay = loaded ? keep(vips_image_copy_memory(loaded)) : nullptr;
  if (overlay == nullptr) return Failed(argv[2]) ? 0 : 1;
  return OnThreads(threads, originals, [&](int i) {
           return Branded(files[i], i + 1, overlay, side, quality, font, x, y, out);
         })
             ? 0
             : 1;
}

int RunSpread(int threads, char** argv, int originals) {
  const int frameW = std::atoi(argv[0]), frameH = std::atoi(argv[1]);
  const int pageW = std::atoi(argv[2]), pageH = std::atoi(argv[3]);
  const char* profile = argv[4];
  const int quality = std::atoi(argv[5]);
  const char* out = argv[6];
  char** files = argv + 7;
  std::vector<VipsImage*> frames(static_cast<size_t>(originals), nullptr);
  Unref keep;
  const bool decoded = OnThreads(threads, originals, [&](int i) {
    VipsImage* frame = nullptr;
    if (vips_thumbnail(files[i], &frame, frameW, "height", frameH, "crop",
                       VIPS_INTERESTING_CENTRE, "export_profile", "srgb", nullptr) != 0)
      return Failed(files[i]);
    // Held decoded, as the run holds its frames, for the page to be laid out from.
    frames[static_cast<size_t>(i)] = vips_image_copy_memory(frame);
    g_object_unref(frame);
    return frames[static_cast<size_t>(i)] != nullptr || Failed(files[i]);
  });
  for (VipsImage* frame : frames) keep(frame);
  if (!decoded) return 1;
  // The run converts its one page in bands on several threads; so does vips here.
  vips_concurrency_set(threads);
  VipsImage *joined = nullptr, *page = nullptr, *converted = nullptr;
  double white[] = {255.0};
  VipsArrayDouble* background = vips_array_double_new(white, 1);
  const bool laid =
      vips_arrayjoin(frames.data(), &joined, originals, "across", 4, "shim", 24, "background",
                     background, nullptr) == 0 &&
      keep(joined) &&
      vips_embed(joined, &page, 0, 0, pageW, pageH, "extend", VIPS_EXTEND_BACKGROUND,
                 "background", background, nullptr) == 0 &&
      keep(page) &&
      vips_icc_transform(page, &converted, profile, "input_profile", "srgb", nullptr) == 0 &&
      keep(converted);
  vips_area_unref(VIPS_AREA(background));
  if (!laid) return Failed("page") ? 0 : 1;
  if (vips_jpegsave(converted, out, "Q", quality, nullptr) != 0) return Failed(out) ? 0 : 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (VIPS_INIT(argv[0]) != 0) return Failed("start") ? 0 : 1;
  constexpr int kFixed = 3 + 7;  // program, mode, threads, then the mode's seven
  if (argc <= kFixed) {
    std::fprintf(stderr, "usage: %s branded|spread THREADS ... ORIGINAL...\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  const int threads = std::atoi(argv[2]);
  // Each picture's pipeline runs on its own thread only.
  vips_concurrency_set(1);
  int status = 2;
  if (mode == "branded") status = RunBranded(threads, argv + 3, argc - kFixed);
  if (mode == "spread") status = RunSpread(threads, argv + 3, argc - kFixed);
  vips_shutdown();
  return status;
}
